#include "Unitmain.h"

#include "InfoLine.h"
#include "TerminalInterpreter.h"

#include <QKeyEvent>
#include <QLineEdit>

// button ADD
void Tmainform::BitBtn4Click()
{
    InterpretTerminalLine(termedit->text());
}

// A reminder of the line's format on the info line.
void Tmainform::termeditClick()
{
    ShowInfoNote(
        QStringLiteral("Callsign Position/Time Mmach Sselcal Rregistration Flevel Ttype (Callsign First)"));
}

// Enter interprets the line; every other key goes on to the edit.
void Tmainform::termeditKeyDown(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        BitBtn4Click();
}
