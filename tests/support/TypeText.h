#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

// Types text as a keyboard of the letters' own script would: one key press and release per
// character, the key code being the capital's code point as Qt gives it. QTest's key clicks
// take only ASCII, which leaves out the letters that matter most here (ü, ÿ, µ, Cyrillic).
inline void TypeText(QWidget* widget, const QString& text)
{
    for (const QChar c : text)
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, int(c.toUpper().unicode()), Qt::NoModifier, QString(c));
            QApplication::sendEvent(widget, &event);
        }
}
