#pragma once

#include <QList>
#include <QString>

#include <functional>

// One function for every message box of the program, so tests can answer boxes from a
// script and read what they said.
// Plain: the platform's simple message, captioned with the application title and no icon.
enum class MsgKind { Information, Warning, Error, Confirmation, Plain };

enum MsgButton : int {
    mbOK = 1 << 0,
    mbCancel = 1 << 1,
    mbYes = 1 << 2,
    mbNo = 1 << 3,
    mbHelp = 1 << 4,
};
using MsgButtons = int;

// Results, as the buttons pressed.
enum ModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

struct MessageRecord {
    MsgKind kind;
    QString text;
    MsgButtons buttons;
    int helpContext;
    QString caption;
};

using MessagePresenter = std::function<ModalResult(const MessageRecord&)>;

// Shows a box and returns the button pressed. Line breaks are single carriage returns.
ModalResult MessageDlg(const QString& text, MsgKind kind, MsgButtons buttons, int helpContext = 0);
// Shows a plain box with an OK button.
void ShowMessage(const QString& text);

// The presenter that shows boxes on screen; installed by the widget layer.
void SetMessagePresenter(MessagePresenter presenter);

// Answers boxes from a queue instead of showing them, and records every box. While one
// exists it replaces the presenter; with an empty queue it answers with the first of
// OK, Yes, Cancel, No that the box offers.
class ScriptedAnswerer final {
public:
    ScriptedAnswerer();
    ~ScriptedAnswerer();
    ScriptedAnswerer(const ScriptedAnswerer&) = delete;
    ScriptedAnswerer& operator=(const ScriptedAnswerer&) = delete;

    void answer(ModalResult result) { queue.append(result); }
    const QList<MessageRecord>& records() const { return shown; }
    void clear() { shown.clear(); }
    QString lastText() const { return shown.isEmpty() ? QString() : shown.last().text; }

private:
    ModalResult respond(const MessageRecord& record);
    QList<ModalResult> queue;
    QList<MessageRecord> shown;
    MessagePresenter previous;
};
