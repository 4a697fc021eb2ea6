#include "AutoSelect.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>

namespace {

class AutoSelectFilter final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::FocusIn)
            return QObject::eventFilter(watched, event);
        switch (static_cast<QFocusEvent*>(event)->reason()) {
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::ShortcutFocusReason:
        case Qt::OtherFocusReason:
            break;
        default:
            return QObject::eventFilter(watched, event);
        }
        // The edit's own handling first: it places the cursor, which would undo the selection.
        watched->event(event);
        static_cast<QLineEdit*>(watched)->selectAll();
        return true;
    }
};

} // namespace

void MakeAutoSelect(QLineEdit* edit)
{
    const char* const installed = "autoSelect";
    if (edit->property(installed).toBool())
        return;
    edit->setProperty(installed, true);
    edit->installEventFilter(new AutoSelectFilter(edit));
}
