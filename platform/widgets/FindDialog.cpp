#include "FindDialog.h"

#include "ConnectHandler.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TFindDialog::TFindDialog(QWidget* owner)
    : QDialog(owner,
              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Find"));
    setModal(false);

    auto* label = new QLabel(QStringLiteral("Fi&nd what:"), this);
    FindEdit = new QLineEdit(this);
    label->setBuddy(FindEdit);
    WholeWordBox = new QCheckBox(QStringLiteral("Match &whole word only"), this);
    MatchCaseBox = new QCheckBox(QStringLiteral("Match &case"), this);
    auto* direction = new QGroupBox(QStringLiteral("Direction"), this);
    UpButton = new QRadioButton(QStringLiteral("&Up"), direction);
    DownButton = new QRadioButton(QStringLiteral("&Down"), direction);
    DownButton->setChecked(true);
    auto* directionLayout = new QHBoxLayout(direction);
    directionLayout->addWidget(UpButton);
    directionLayout->addWidget(DownButton);

    FindNextButton = new QPushButton(QStringLiteral("&Find Next"), this);
    FindNextButton->setDefault(true);
    FindNextButton->setEnabled(false);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);

    auto* layout = new QGridLayout(this);
    layout->addWidget(label, 0, 0);
    layout->addWidget(FindEdit, 0, 1, 1, 2);
    layout->addWidget(FindNextButton, 0, 3);
    layout->addWidget(WholeWordBox, 1, 0, 1, 2);
    layout->addWidget(direction, 1, 2, 2, 1);
    layout->addWidget(CancelButton, 1, 3);
    layout->addWidget(MatchCaseBox, 2, 0, 1, 2);

    ConnectHandler(FindEdit, &QLineEdit::textChanged, this,
                   [this](const QString& text) { FindNextButton->setEnabled(!text.isEmpty()); });
    connect(FindNextButton, &QPushButton::clicked, this, &TFindDialog::Find);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::close);
}

QString TFindDialog::FindText() const
{
    return FindEdit->text();
}

FindOptions TFindDialog::Options() const
{
    FindOptions options = 0;
    if (DownButton->isChecked())
        options |= frDown;
    if (MatchCaseBox->isChecked())
        options |= frMatchCase;
    if (WholeWordBox->isChecked())
        options |= frWholeWord;
    return options;
}

void TFindDialog::SetOptions(FindOptions options)
{
    (options & frDown ? DownButton : UpButton)->setChecked(true);
    MatchCaseBox->setChecked(options & frMatchCase);
    WholeWordBox->setChecked(options & frWholeWord);
}

void TFindDialog::Execute()
{
    show();
    raise();
    activateWindow();
    FindEdit->setFocus();
    FindEdit->selectAll();
}
