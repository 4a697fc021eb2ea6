#include "FormActivation.h"

#include "ConnectHandler.h"
#include "KestroApplication.h"

#include <QApplication>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace {

const char* const anotherProgramProperty = "standsForAnotherProgram";

// The program's active form, followed from the focus window as the platform moves it.
class ActiveFormTracker final : public QObject {
public:
    static ActiveFormTracker& instance()
    {
        if (!tracker()) {
            tracker() = new ActiveFormTracker(qApp);
            ConnectHandler(qApp, &QGuiApplication::focusWindowChanged, tracker().data(),
                           &ActiveFormTracker::focusWindowChanged);
        }
        return *tracker();
    }
    // Null once the application is gone.
    static ActiveFormTracker* existing() { return tracker(); }

    void add(FormActivation* activation) { activations.append(activation); }
    void remove(FormActivation* activation) { activations.removeAll(activation); }

    void formHidden(QWidget* form)
    {
        // Only while the user is in the program: another program keeps its activation.
        const QWindow* focus = QGuiApplication::focusWindow();
        const bool wasActive =
            QApplication::activeWindow() == form || (focus && focus == form->windowHandle());
        if (activeForm && activeForm == form->windowHandle())
            activeForm = nullptr;
        if (wasActive && mainForm && mainForm != form && mainForm->isVisible())
            mainForm->activateWindow();
    }

    QWidget* lastActiveForm() const
    {
        if (!activeForm || !activeForm->isVisible())
            return nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->windowHandle() == activeForm)
                return widget;
        return nullptr;
    }

    QPointer<QWidget> mainForm;

private:
    using QObject::QObject;

    static QPointer<ActiveFormTracker>& tracker()
    {
        static QPointer<ActiveFormTracker> pointer;
        return pointer;
    }

    FormActivation* activationOf(const QWindow* window) const
    {
        for (FormActivation* activation : activations)
            if (activation->form()->windowHandle() == window)
                return activation;
        return nullptr;
    }

    static const QWidget* widgetOf(const QWindow* window)
    {
        for (const QWidget* widget : QApplication::topLevelWidgets())
            if (widget->windowHandle() == window)
                return widget;
        return nullptr;
    }

    // Windows with an activation step are forms; of the others, menus, modal boxes, windows
    // that belong to another window (made as its child) and the help window are not. A form
    // shown in front of the window it was opened from does not belong to it.
    static bool isForm(const QWindow* window)
    {
        if (window->type() == Qt::Popup || window->type() == Qt::ToolTip)
            return false;
        if (window->modality() != Qt::NonModal)
            return false;
        const QWidget* widget = widgetOf(window);
        if (!widget)
            return window->transientParent() == nullptr;
        return !widget->parentWidget() && !widget->property(anotherProgramProperty).toBool();
    }

    void focusWindowChanged(QWindow* window)
    {
        if (!window)
            return; // another program took the focus
        FormActivation* activation = activationOf(window);
        if ((!activation && !isForm(window)) || window == activeForm)
            return;
        activeForm = window;
        if (activation)
            activation->run();
    }

    QList<FormActivation*> activations;
    QPointer<QWindow> activeForm;
};

} // namespace

FormActivation::FormActivation(QWidget* form, std::function<void()> activationStep)
    : QObject(form->window()), step(std::move(activationStep))
{
    parent()->installEventFilter(this);
    ActiveFormTracker::instance().add(this);
}

FormActivation::~FormActivation()
{
    if (ActiveFormTracker* tracker = ActiveFormTracker::existing())
        tracker->remove(this);
}

QWidget* FormActivation::form() const
{
    return static_cast<QWidget*>(parent());
}

void FormActivation::run()
{
    RunStep(step);
}

bool FormActivation::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent() && event->type() == QEvent::Hide)
        ActiveFormTracker::instance().formHidden(form());
    return QObject::eventFilter(watched, event);
}

void StandForAnotherProgram(QWidget* window)
{
    window->setProperty(anotherProgramProperty, true);
}

void SetMainForm(QWidget* form)
{
    ActiveFormTracker::instance().mainForm = form;
}

QWidget* MainForm()
{
    ActiveFormTracker* tracker = ActiveFormTracker::existing();
    return tracker ? tracker->mainForm.data() : nullptr;
}

QWidget* LastActiveForm()
{
    ActiveFormTracker* tracker = ActiveFormTracker::existing();
    return tracker ? tracker->lastActiveForm() : nullptr;
}
