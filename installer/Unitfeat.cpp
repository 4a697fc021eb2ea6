#include "Unitfeat.h"

#include "AppPaths.h"
#include "ConnectHandler.h"
#include "Errors.h"
#include "KestroApplication.h"
#include "PixelFont.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTextEdit>

#include <cerrno>

Tfeaturesform* featuresform = nullptr;

Tfeaturesform::Tfeaturesform(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("featuresform"));
    setWindowTitle(QStringLiteral("Kestro - Installation"));
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(510, 491); // its memo and button stand where they are: sizing would only add blank space
    setFont(PixelFont(QStringLiteral("Arial"), 13, true));

    Memo1 = new QTextEdit(this);
    Memo1->setGeometry(25, 15, 451, 391);
    Memo1->setReadOnly(true);
    // A long line wraps within the memo, which has a vertical scroll bar only.
    Memo1->setLineWrapMode(QTextEdit::WidgetWidth);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    showCentred(QStringLiteral("Memo1"));
    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setGeometry(205, 415, 89, 33);
    BitBtn1->setDefault(true);
    ConnectHandler(BitBtn1, &QPushButton::clicked, this, &Tfeaturesform::BitBtn1Click);

    RunStep([this] { FormCreate(); });
}

void Tfeaturesform::FormCreate()
{
    // The text is looked for in the current folder, wherever the installer itself lies.
    const QString path = FindFileCaseInsensitive(QDir::currentPath(), QStringLiteral("features.txt"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EInOutError(ENOENT, QStringLiteral("Cannot open file %1").arg(QDir::toNativeSeparators(path)));
    QString text = QString::fromLatin1(file.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    showCentred(text);
}

void Tfeaturesform::BitBtn1Click()
{
    accept();
}

void Tfeaturesform::showCentred(const QString& text)
{
    Memo1->setPlainText(text);
    QTextCursor cursor(Memo1->document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    cursor.mergeBlockFormat(centred);
}
