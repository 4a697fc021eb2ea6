#pragma once

#include <QApplication>

#include <exception>

// The application's default error box: an error that escapes an event handler is shown in
// an error box and the message loop goes on.
class KestroApplication final : public QApplication {
    Q_OBJECT
public:
    KestroApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// Shows an error in the application's error box (used for errors raised during start-up).
void ShowException(const std::exception& error);
void ShowUnknownException();

// Installs the on-screen message box presenter.
void InstallWidgetMessagePresenter();

// The look every window is laid out for: the widget style, the stand-in of the platform's
// system font and the classic menu check marks. The application object installs it; tests
// that measure what a window shows install it too.
void InstallApplicationLook();
