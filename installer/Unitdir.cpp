#include "Unitdir.h"

#include "ConnectHandler.h"
#include "DirectoryListBox.h"
#include "MessageBox.h"
#include "PixelFont.h"
#include "Unitback.h"

#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

Tdirform* dirform = nullptr;

Tdirform::Tdirform(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dirform"));
    setWindowTitle(QStringLiteral("Kestro - Installation"));
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint);
    setFixedSize(256, 387);
    setFont(PixelFont(QStringLiteral("Arial"), 13, true));

    Panel1 = new QFrame(this);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setGeometry(10, 10, 236, 86);
    Label1 = new QLabel(Panel1);
    Label1->setGeometry(0, 0, 236, 86);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true); // the fixed-width label must show the whole instruction
    Edit1 = new QLineEdit(this);
    Edit1->setGeometry(10, 105, 236, 24);
    DirectoryListBox1 = new TDirectoryListBox(this);
    DirectoryListBox1->setGeometry(10, 140, 236, 191);
    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setGeometry(35, 340, 89, 33);
    BitBtn1->setDefault(true);
    BitBtn1->setAutoDefault(true);
    BitBtn2 = new QPushButton(QStringLiteral("Cancel"), this);
    BitBtn2->setGeometry(140, 340, 89, 33);
    BitBtn2->setAutoDefault(false);

    ConnectHandler(DirectoryListBox1, &TDirectoryListBox::DblClick, this,
                   &Tdirform::DirectoryListBox1DblClick);
    ConnectHandler(DirectoryListBox1, &TDirectoryListBox::Change, this, &Tdirform::DirectoryListBox1Change);
    ConnectHandler(BitBtn1, &QPushButton::clicked, this, &Tdirform::BitBtn1Click);
    ConnectHandler(BitBtn2, &QPushButton::clicked, this, &Tdirform::BitBtn2Click);

    FormCreate();
}

void Tdirform::FormCreate()
{
    // The list starts in the home folder, so the proposal is a folder of the user's own rather
    // than one in the setup folder, where the program file "kestro" lies.
    DirectoryListBox1->SetDirectory(QDir::homePath());
    DirectoryListBox1DblClick();
    Label1->setText(
        QStringLiteral("\nChoose the directory to install\nKestro 1.11by doubleclicking or typing it.\n"
                       "Then press OK button"));
}

void Tdirform::DirectoryListBox1DblClick()
{
    const QString folder = DirectoryListBox1->Directory();
    // A root ends in its separator already.
    Edit1->setText(
        folder + (folder.endsWith(QLatin1Char('/')) ? QStringLiteral("kestro") : QStringLiteral("/kestro")));
}

void Tdirform::DirectoryListBox1Change()
{
    DirectoryListBox1DblClick();
}

void Tdirform::BitBtn1Click()
{
    // Refused here, before anything is written; the dialog stays for another choice.
    const QString refusal = TargetRefusal(Edit1->text());
    if (!refusal.isEmpty()) {
        MessageDlg(refusal, MsgKind::Error, mbOK);
        Edit1->setFocus();
        return;
    }
    TargetDir = Edit1->text();
    accept();
}

void Tdirform::BitBtn2Click()
{
    InstallError = 1;
    QDialog::reject();
}

// Escape presses Cancel.
void Tdirform::reject()
{
    BitBtn2Click();
}
