#include "Memo.h"

#include "Latin1Text.h"
#include "UpperCaseEdit.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>

#include <algorithm>

namespace {

// Longer than any line a memo of this width breaks into words for a reader.
constexpr qsizetype LongestWordWrappedLine = 4096;

bool HasLongLine(const QString& text)
{
    qsizetype start = 0;
    while (start <= text.size()) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = text.size();
        if (end - start > LongestWordWrappedLine)
            return true;
        start = end + 1;
    }
    return false;
}

} // namespace

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent) {}

void TMemo::setText(const QString& text)
{
    // Breaking a line at words looks for the end of each word, so a line without blanks would
    // be scanned again for every row it wraps into.
    if (lineWrapMode() != NoWrap)
        setWordWrapMode(HasLongLine(text) ? QTextOption::WrapAnywhere
                                          : QTextOption::WrapAtWordBoundaryOrAnywhere);
    setPlainText(text);
}

void TMemo::keyPressEvent(QKeyEvent* event)
{
    if (!isReadOnly() && !event->text().isEmpty() && !IsLatin1(event->text()) &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        RefuseKey();
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TMemo::inputMethodEvent(QInputMethodEvent* event)
{
    if (!isReadOnly() && !IsLatin1(event->commitString())) {
        RefuseKey();
        QInputMethodEvent cleared(QString(), {});
        QPlainTextEdit::inputMethodEvent(&cleared);
        return;
    }
    QPlainTextEdit::inputMethodEvent(event);
}

bool TMemo::canInsertFromMimeData(const QMimeData* source) const
{
    return source->hasText() && QPlainTextEdit::canInsertFromMimeData(source);
}

void TMemo::insertFromMimeData(const QMimeData* source)
{
    const QString text = source->text();
    if (!IsLatin1(text)) {
        RefuseKey();
        return;
    }
    if (lineWrapMode() != NoWrap && HasLongLine(text))
        setWordWrapMode(QTextOption::WrapAnywhere);
    QMimeData plain;
    plain.setText(text);
    QPlainTextEdit::insertFromMimeData(&plain);
}
