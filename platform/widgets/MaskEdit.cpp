#include "MaskEdit.h"

#include "LocaleSettings.h"

#include <QKeyEvent>

TMaskEdit::TMaskEdit(QWidget* parent) : QLineEdit(parent) {}

TMaskEdit::TMaskEdit(const QString& editMask, QWidget* parent) : QLineEdit(parent) { setEditMask(editMask); }

void TMaskEdit::setEditMask(const QString& newMask)
{
    mask = newMask;
    places.clear();
    keepLiterals = true;
    leadingBlanks = false;
    blank = QLatin1Char('_');

    // Split into the mask, the keep-literals field and the blank field; "\;" is a literal.
    QStringList fields{QString()};
    for (qsizetype i = 0; i < newMask.size(); ++i) {
        const QChar c = newMask.at(i);
        if (c == QLatin1Char('\\') && i + 1 < newMask.size() && fields.size() == 1) {
            fields.last() += c;
            fields.last() += newMask.at(++i);
        } else if (c == QLatin1Char(';') && fields.size() < 3) {
            fields.append(QString());
        } else {
            fields.last() += c;
        }
    }
    if (fields.size() > 1 && !fields.at(1).isEmpty())
        keepLiterals = fields.at(1).at(0) != QLatin1Char('0');
    if (fields.size() > 2 && !fields.at(2).isEmpty())
        blank = fields.at(2).at(0);

    const QString& body = fields.first();
    const LocaleSettings& locale = LocaleSettings::current();
    QString qt;
    const auto literal = [&](QChar c) {
        places.append({Kind::Literal, c});
        qt += QLatin1Char('\\');
        qt += c;
    };
    const auto input = [&](Kind kind, char qtLetter) {
        places.append({kind, QChar()});
        qt += QLatin1Char(qtLetter);
    };
    for (qsizetype i = 0; i < body.size(); ++i) {
        switch (body.at(i).unicode()) {
        case '\\':
            if (i + 1 < body.size())
                literal(body.at(++i));
            break;
        case '!': leadingBlanks = true; break;
        case '>': qt += QLatin1Char('>'); break;
        case '<':
            if (i + 1 < body.size() && body.at(i + 1) == QLatin1Char('>')) {
                qt += QLatin1Char('!');
                ++i;
            } else {
                qt += QLatin1Char('<');
            }
            break;
        case 'L': input(Kind::Letter, 'A'); break;
        case 'l': input(Kind::Letter, 'a'); break;
        case 'A': input(Kind::LetterOrDigit, 'N'); break;
        case 'a': input(Kind::LetterOrDigit, 'n'); break;
        case 'C': input(Kind::Any, 'X'); break;
        case 'c': input(Kind::Any, 'x'); break;
        case '0': input(Kind::Digit, '9'); break;
        case '9': input(Kind::Digit, '0'); break;
        case '#': input(Kind::DigitOrSign, '#'); break;
        case ':': literal(locale.TimeSeparator); break;
        case '/': literal(locale.DateSeparator); break;
        case '_': literal(QLatin1Char(' ')); break;
        default: literal(body.at(i)); break;
        }
    }
    if (places.isEmpty()) {
        setInputMask(QString());
        return;
    }
    setInputMask(qt + QLatin1Char(';') + blank);
}

QString TMaskEdit::text() const
{
    if (places.isEmpty())
        return QLineEdit::text();
    const QString shown = displayText();
    QString out;
    for (qsizetype i = 0; i < places.size() && i < shown.size(); ++i) {
        if (places.at(i).kind == Kind::Literal) {
            if (keepLiterals)
                out += places.at(i).literal;
        } else {
            out += shown.at(i) == blank ? QLatin1Char(' ') : shown.at(i);
        }
    }
    return out;
}

bool TMaskEdit::accepts(const Place& place, QChar c) const
{
    switch (place.kind) {
    case Kind::Literal: return false;
    case Kind::Letter: return c.isLetter();
    case Kind::LetterOrDigit: return c.isLetterOrNumber();
    case Kind::Any: return c.isPrint();
    case Kind::Digit: return c.isDigit();
    case Kind::DigitOrSign: return c.isDigit() || c == QLatin1Char('+') || c == QLatin1Char('-');
    }
    return false;
}

// A text without its literals, as a mask that drops them gives it, takes them back.
QString TMaskEdit::expandedText(const QString& value) const
{
    qsizetype inputs = 0;
    for (const Place& place : places)
        inputs += place.kind != Kind::Literal;
    if (keepLiterals || value.size() != inputs)
        return value;
    QString full;
    qsizetype next = 0;
    for (const Place& place : places)
        full += place.kind == Kind::Literal ? place.literal : value.at(next++);
    return full;
}

void TMaskEdit::placeText(const QString& full)
{
    // Each character goes into its own place; one the place refuses leaves it unfilled
    // instead of sliding into a later place.
    QLineEdit::setText(QString());
    for (qsizetype i = 0; i < places.size() && i < full.size(); ++i) {
        const QChar c = full.at(i);
        if (c != blank && accepts(places.at(i), c)) {
            setCursorPosition(int(i));
            insert(QString(c));
        }
    }
    setCursorPosition(0);
}

void TMaskEdit::setText(const QString& value)
{
    if (places.isEmpty()) {
        QLineEdit::setText(value);
        return;
    }
    const QString full = expandedText(value);
    if (full.size() == places.size()) {
        placeText(full);
        return;
    }
    QLineEdit::setText(value);
    if (!leadingBlanks)
        return;
    // Optional places left empty go in front of what was entered in each group.
    QString shown = displayText();
    for (qsizetype start = 0; start < places.size();) {
        if (places.at(start).kind == Kind::Literal) {
            ++start;
            continue;
        }
        qsizetype end = start;
        QString entered;
        for (; end < places.size() && places.at(end).kind != Kind::Literal; ++end)
            if (shown.at(end) != blank)
                entered += shown.at(end);
        const QString group = QString(end - start - entered.size(), blank) + entered;
        shown.replace(start, end - start, group);
        start = end;
    }
    placeText(shown);
}

void TMaskEdit::keyPressEvent(QKeyEvent* event)
{
    // A character the place under the cursor refuses is refused, rather than slid into a
    // later place that would take it; typing a literal steps over it as before.
    const QString typed = event->text();
    const bool plainKey = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (!places.isEmpty() && plainKey && typed.size() == 1 && typed.at(0).isPrint() && !isReadOnly()) {
        const QChar c = typed.at(0);
        qsizetype at = hasSelectedText() ? selectionStart() : cursorPosition();
        bool literalTyped = false;
        for (; at < places.size() && places.at(at).kind == Kind::Literal; ++at)
            literalTyped = literalTyped || places.at(at).literal == c;
        if (!literalTyped && (at >= places.size() || !accepts(places.at(at), c))) {
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}
