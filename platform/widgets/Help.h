#pragma once

#include <QString>

class HelpViewer;
class QWidget;

// The help layer: "kestro.hlp" holds topics keyed by help context number, a contents
// topic and keywords; they show in the help window.
enum HelpCommandKind : int {
    HELP_CONTEXT = 1,
    HELP_CONTENTS = 3,
    HELP_PARTIALKEY = 0x105,
};

// The help file, looked up in the program folder when it has no folder.
void SetHelpFile(const QString& fileName);

// Runs a help command; returns false when the help file or topic cannot be shown.
bool HelpCommand(HelpCommandKind command, int data = 0);

// Help context numbers of windows and controls.
void SetHelpContext(QWidget* widget, int context);
// The context of the widget, or of the nearest enclosing widget that has one; 0 for none.
int HelpContextOf(const QWidget* widget);

// Makes F1 open the topic of the focused control's context, application-wide.
void InstallHelpKey();

// What the last help command asked for, for tests.
struct HelpRequest {
    HelpCommandKind command;
    int data;
};
HelpRequest LastHelpRequest();

// The help window, once a help command has opened it; null before.
HelpViewer* HelpWindow();
