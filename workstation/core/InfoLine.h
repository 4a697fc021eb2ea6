#pragma once

#include <QColor>
#include <QString>

#include <functional>

// The info line at the foot of the main window: every check of flight data reports here.
// The core keeps its caption and colour; the main window's infolabel shows them.
struct InfoLineState {
    QString caption = QStringLiteral("Info Label");
    QColor background = QColor(0, 64, 0);
};

InfoLineState& InfoLine();
// Called after every change, so the label can follow.
void SetInfoLineListener(std::function<void(const InfoLineState&)> listener);

void ShowInfoError(const QString& message, bool& errorFlag);
void ShowInfoOk(const QString& message);
void ShowInfoWarning(const QString& message);
void ShowInfoNote(const QString& message);
