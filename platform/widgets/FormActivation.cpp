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
        if (activeForm && activeForm == form->windowHandle())
            activeForm = nullptr;
    }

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

    static bool standsForAnotherProgram(const QWindow* window)
    {
        for (const QWidget* widget : QApplication::topLevelWidgets())
            if (widget->windowHandle() == window)
                return widget->property(anotherProgramProperty).toBool();
        return false;
    }

    // Windows with an activation step are forms; of the others, menus, modal boxes, windows
    // that belong to another window and the help window are not.
    static bool isForm(const QWindow* window)
    {
        if (window->type() == Qt::Popup || window->type() == Qt::ToolTip)
            return false;
        if (window->modality() != Qt::NonModal || window->transientParent())
            return false;
        return !standsForAnotherProgram(window);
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
