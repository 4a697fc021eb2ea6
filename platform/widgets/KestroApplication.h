#pragma once

#include <QApplication>

#include <exception>
#include <functional>

// The application's default error box. Handlers run as steps of their own (ConnectHandler,
// RunStep), so no error travels through Qt's code; one that still reaches the event loop is
// shown in an error box here and the message loop goes on.
class KestroApplication final : public QApplication {
    Q_OBJECT
public:
    KestroApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// Shows an error in the application's error box.
void ShowException(const std::exception& error);

// Runs one step of a longer sequence (a window's creation, an activation, the start-up): an
// error the step raises is shown in the error box and ends that step alone, so the caller
// goes on. Returns whether the step ran through.
bool RunStep(const std::function<void()>& step);

// Frees a window created once at start-up and forgets it, as the program's end does for each.
template <typename Window> void DestroyWindow(Window*& window)
{
    delete window;
    window = nullptr;
}

// Installs the on-screen message box presenter.
void InstallWidgetMessagePresenter();

// The look every window is laid out for: the widget style, the stand-in of the platform's
// system font and the classic menu check marks. The application object installs it; tests
// that measure what a window shows install it too.
void InstallApplicationLook();
