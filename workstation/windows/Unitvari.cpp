#include "Unitvari.h"

#include "ConnectHandler.h"
#include "DataTexts.h"
#include "FindDialog.h"
#include "Help.h"
#include "Memo.h"
#include "MessageBox.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

QString InfoTextFileName;
Tvariform* variform = nullptr;

namespace {

constexpr int HelpContextCodeViewer = 53;
constexpr int HelpContextSaveQuestion = 36;

} // namespace

bool FindInMemo(QPlainTextEdit* memo, const QString& searchText, const TextSearchOptions& options)
{
    const QString buffer = memo->toPlainText();
    if (searchText.isEmpty() || buffer.isEmpty())
        return false;
    const QTextCursor selection = memo->textCursor();
    const int position =
        FindInBuffer(buffer, int(buffer.size()), selection.selectionStart(),
                     selection.selectionEnd() - selection.selectionStart(), searchText, options);
    if (position < 0)
        return false;
    QTextCursor match(memo->document());
    match.setPosition(position);
    match.setPosition(position + int(searchText.size()), QTextCursor::KeepAnchor);
    memo->setTextCursor(match);
    return true;
}

Tvariform::Tvariform(QWidget* parent) : TReferenceWindow(HelpContextCodeViewer, false, parent)
{
    setFixedSize(440, 511);

    Memo1 = new TMemo(this);
    Memo1->setGeometry(10, 10, 421, 441);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("OK"), this);
    BitBtn1->setGeometry(10, 468, 96, 30);
    BitBtn1->setAutoDefault(false);
    ConnectHandler(BitBtn1, &QPushButton::clicked, this, &Tvariform::BitBtn1Click);
    BitBtn2 = MakeCloseButton(QRect(118, 468, 96, 30));
    BitBtn4 = MakeHelpButton(QRect(226, 468, 96, 30));
    disconnect(BitBtn4, nullptr, this, nullptr);
    ConnectHandler(BitBtn4, &QPushButton::clicked, this, &Tvariform::BitBtn4Click);
    BitBtn3 = new QPushButton(QStringLiteral("&Search"), this);
    BitBtn3->setGeometry(334, 468, 96, 30);
    BitBtn3->setAutoDefault(false);
    ConnectHandler(BitBtn3, &QPushButton::clicked, this, &Tvariform::BitBtn3Click);

    finddialog1 = new TFindDialog(this);
    SetHelpContext(finddialog1, HelpContextCodeViewer);
    ConnectHandler(finddialog1, &TFindDialog::Find, this, &Tvariform::finddialog1Find);
}

Tvariform::~Tvariform()
{
    if (variform == this)
        variform = nullptr;
}

void Tvariform::FormActivate()
{
    if (InfoTextFileName == QLatin1String("2code.dat")) {
        Memo1->setText(LoadTextLines(DataFile(InfoTextFileName)).join(QLatin1Char('\n')));
        setWindowTitle(QStringLiteral("Kestro 1.11 - Two Letter Code Information"));
    } else if (InfoTextFileName == QLatin1String("3code.dat")) {
        Memo1->setText(LoadTextLines(DataFile(InfoTextFileName)).join(QLatin1Char('\n')));
        setWindowTitle(QStringLiteral("Kestro 1.11 - Three Letter Code Information"));
    } else {
        return;
    }
    Memo1->document()->setModified(false);
}

void Tvariform::BitBtn1Click()
{
    if (Memo1->document()->isModified() &&
        MessageDlg(QStringLiteral("Data has been modified. Want to save changes?"), MsgKind::Confirmation,
                   mbYes | mbNo, HelpContextSaveQuestion) == mrYes) {
        SaveTextLines(DataFile(InfoTextFileName), Memo1->toPlainText().split(QLatin1Char('\n')));
        Memo1->document()->setModified(false);
    }
    hide();
}

void Tvariform::BitBtn3Click()
{
    finddialog1->Execute();
}

void Tvariform::BitBtn4Click()
{
    HelpCommand(HELP_CONTEXT, HelpContextCodeViewer);
}

void Tvariform::EscapePressed()
{
    BitBtn3Click();
}

void Tvariform::finddialog1Find()
{
    const FindOptions chosen = finddialog1->Options();
    TextSearchOptions options;
    options.down = chosen & frDown;
    options.matchCase = chosen & frMatchCase;
    options.wholeWord = chosen & frWholeWord;
    if (FindInMemo(Memo1, finddialog1->FindText(), options)) {
        activateWindow();
        Memo1->setFocus();
    } else {
        ShowMessage(QStringLiteral("Cannot find \"") + finddialog1->FindText() + QStringLiteral("\"."));
    }
}
