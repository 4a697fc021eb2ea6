#pragma once

#include <QObject>

#include <functional>

class QWidget;

// A form's activation step: it runs each time the form becomes the active form of the
// program, also when the user comes back to it from another form.
//
// Only forms take the activation away from each other. Other programs, the help window
// (which stands for one), modal boxes and dialogs (message boxes, colour, font and file
// dialogs, choosers), the non-modal windows that belong to a window (its find dialog) and
// menus do not, so coming back from them leaves the form as the user left it. A form that
// is hidden stops being the active form: shown again, it is activated again.
class FormActivation final : public QObject {
    Q_OBJECT
public:
    // Installs the step on the form; the object lives as long as the form.
    FormActivation(QWidget* form, std::function<void()> step);
    ~FormActivation() override;

    QWidget* form() const;
    // Runs the step; an error it raises is shown in the error box, as the step runs outside
    // any event handler.
    void run();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> step;
};

// Marks a window that stands for another program: going to it and back is no activation.
void StandForAnotherProgram(QWidget* window);

// The program's main form: a form that is closed while active hands the activation to it,
// not to whichever window happens to lie beneath.
void SetMainForm(QWidget* form);
QWidget* MainForm();

// The form that was active last, while it is shown; null otherwise.
QWidget* LastActiveForm();
