#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// What the reference windows (explorers and text viewers) share: their Close and Help
// buttons, their keys and their activation step (see FormActivation).
class TReferenceWindow : public QDialog {
    Q_OBJECT
public:
    explicit TReferenceWindow(int helpContext, bool stayOnTop = false, QWidget* parent = nullptr);
    ~TReferenceWindow() override;

    // The window's activation step.
    virtual void FormActivate() {}

    // Shows the window without blocking and makes it the active window.
    void ShowWindow();

protected:
    // A Close-kind button hides the window; a Help-kind button opens the window's help topic.
    QPushButton* MakeCloseButton(const QRect& geometry);
    QPushButton* MakeHelpButton(const QRect& geometry);
    QLabel* MakeLabel(const QString& text, const QRect& geometry, bool white = false);
    // An edit that turns what is typed into upper case.
    QLineEdit* MakeUpperCaseEdit(const QRect& geometry);

    // Escape does nothing unless the window has a cancel button; Enter presses only the
    // button that has the focus.
    void keyPressEvent(QKeyEvent* event) override;
    virtual void EscapePressed() {}
};

// The program folder with a trailing separator, as the reference tables are bound to it.
QString ProgramDatabaseFolder();
