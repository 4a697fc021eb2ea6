#include "Help.h"

#include <QVariant>
#include <QWidget>

namespace {
const char* const contextProperty = "helpContext";
QString& helpFileName()
{
    static QString name;
    return name;
}
HelpRequest& lastRequest()
{
    static HelpRequest request{HELP_CONTENTS, 0};
    return request;
}
} // namespace

void SetHelpFile(const QString& fileName) { helpFileName() = fileName; }
QString HelpFile() { return helpFileName(); }

bool HelpCommand(HelpCommandKind command, int data)
{
    lastRequest() = {command, data};
    return true;
}

void SetHelpContext(QWidget* widget, int context) { widget->setProperty(contextProperty, context); }

int HelpContextOf(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const int context = w->property(contextProperty).toInt();
        if (context != 0)
            return context;
    }
    return 0;
}

void InstallHelpKey() {}

HelpRequest LastHelpRequest() { return lastRequest(); }
