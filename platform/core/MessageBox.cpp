#include "MessageBox.h"

namespace {
MessagePresenter& presenter()
{
    static MessagePresenter current;
    return current;
}

ModalResult defaultAnswer(MsgButtons buttons)
{
    if (buttons & mbOK)
        return mrOk;
    if (buttons & mbYes)
        return mrYes;
    if (buttons & mbCancel)
        return mrCancel;
    if (buttons & mbNo)
        return mrNo;
    return mrOk;
}
} // namespace

ModalResult MessageDlg(const QString& text, MsgKind kind, MsgButtons buttons, int helpContext)
{
    const MessageRecord record{kind, text, buttons, helpContext, QString()};
    if (presenter())
        return presenter()(record);
    return defaultAnswer(buttons);
}

void ShowMessage(const QString& text)
{
    MessageDlg(text, MsgKind::Plain, mbOK);
}

void SetMessagePresenter(MessagePresenter p)
{
    presenter() = std::move(p);
}
ScriptedAnswerer::ScriptedAnswerer() : previous(presenter())
{
    presenter() = [this](const MessageRecord& record) { return respond(record); };
}

ScriptedAnswerer::~ScriptedAnswerer()
{
    presenter() = previous;
}

ModalResult ScriptedAnswerer::respond(const MessageRecord& record)
{
    shown.append(record);
    if (!queue.isEmpty())
        return queue.takeFirst();
    return defaultAnswer(record.buttons);
}
