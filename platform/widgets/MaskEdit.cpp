#include "MaskEdit.h"

#include "AutoSelect.h"
#include "ConnectHandler.h"
#include "Latin1Text.h"
#include "LocaleSettings.h"
#include "UpperCaseEdit.h"

#include <QKeyEvent>
#include <QMouseEvent>

TMaskEdit::TMaskEdit(QWidget* parent) : QLineEdit(parent)
{
    ConnectHandler(this, &QLineEdit::textEdited, this, &TMaskEdit::textEditedByUser);
    ConnectHandler(this, &QLineEdit::textChanged, this, [this] {
        // Text set by the program, or an edit that needs nothing more, is where a refused edit
        // goes back to.
        if (!placing && checkedText(displayText()) == displayText()) {
            lastGoodText = displayText();
            lastGoodCursor = cursorPosition();
        }
    });
}

TMaskEdit::TMaskEdit(const QString& editMask, QWidget* parent) : TMaskEdit(parent)
{
    // A window's masked edit selects its text on entry; a grid's cell editor, made without a
    // mask, keeps the grid's own way of opening.
    MakeAutoSelect(this);
    setEditMask(editMask);
}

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
    Case letterCase = Case::AsTyped;
    const auto literal = [&](QChar c) {
        places.append({Kind::Literal, c});
        qt += QLatin1Char('\\');
        qt += c;
    };
    const auto input = [&](Kind kind, char qtLetter) {
        places.append({kind, QChar(), letterCase});
        qt += QLatin1Char(qtLetter);
    };
    for (qsizetype i = 0; i < body.size(); ++i) {
        switch (body.at(i).unicode()) {
        case '\\':
            if (i + 1 < body.size())
                literal(body.at(++i));
            break;
        case '!':
            leadingBlanks = true;
            break;
        case '>':
            letterCase = Case::Upper;
            break;
        case '<':
            if (i + 1 < body.size() && body.at(i + 1) == QLatin1Char('>')) {
                letterCase = Case::AsTyped;
                ++i;
            } else {
                letterCase = Case::Lower;
            }
            break;
        case 'L':
            input(Kind::Letter, 'A');
            break;
        case 'l':
            input(Kind::Letter, 'a');
            break;
        case 'A':
            input(Kind::LetterOrDigit, 'N');
            break;
        case 'a':
            input(Kind::LetterOrDigit, 'n');
            break;
        case 'C':
            input(Kind::Any, 'X');
            break;
        case 'c':
            input(Kind::Any, 'x');
            break;
        case '0':
            input(Kind::Digit, '9');
            break;
        case '9':
            input(Kind::Digit, '0');
            break;
        case '#':
            input(Kind::DigitOrSign, '#');
            break;
        case ':':
            literal(locale.TimeSeparator);
            break;
        case '/':
            literal(locale.DateSeparator);
            break;
        case '_':
            literal(QLatin1Char(' '));
            break;
        default:
            literal(body.at(i));
            break;
        }
    }
    placing = true;
    setInputMask(places.isEmpty() ? QString() : qt + QLatin1Char(';') + blank);
    placing = false;
    lastGoodText = displayText();
    lastGoodCursor = cursorPosition();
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
    if (!IsLatin1(c))
        return false;
    switch (place.kind) {
    case Kind::Literal:
        return false;
    case Kind::Letter:
        return c.isLetter();
    case Kind::LetterOrDigit:
        return c.isLetterOrNumber();
    case Kind::Any:
        return c.isPrint();
    case Kind::Digit:
        return c.isDigit();
    case Kind::DigitOrSign:
        return c.isDigit() || c == QLatin1Char('+') || c == QLatin1Char('-');
    }
    return false;
}

QChar TMaskEdit::cased(const Place& place, QChar c) const
{
    const Case letterCase =
        place.letterCase == Case::AsTyped && forceUpperCase ? Case::Upper : place.letterCase;
    if (letterCase == Case::AsTyped)
        return c;
    return letterCase == Case::Upper ? Latin1UpperCase(c) : Latin1LowerCase(c);
}

QChar TMaskEdit::casedUnmasked(QChar c) const
{
    return forceUpperCase ? Latin1UpperCase(c) : c;
}

QString TMaskEdit::checkedText(const QString& shown) const
{
    QString out;
    out.reserve(shown.size());
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const QChar c = shown.at(i);
        if (places.isEmpty()) {
            if (!IsLatin1(c))
                return QString();
            out += casedUnmasked(c);
        } else if (i >= places.size() || places.at(i).kind == Kind::Literal || c == blank) {
            out += c;
        } else if (!accepts(places.at(i), c)) {
            return QString();
        } else {
            out += cased(places.at(i), c);
        }
    }
    return out;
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
    placing = true;
    QLineEdit::setText(QString());
    for (qsizetype i = 0; i < places.size() && i < full.size(); ++i) {
        const QChar c = full.at(i);
        if (c != blank && accepts(places.at(i), c)) {
            setCursorPosition(int(i));
            insert(QString(cased(places.at(i), c)));
        }
    }
    setCursorPosition(0);
    placing = false;
    lastGoodText = displayText();
    lastGoodCursor = 0;
}

void TMaskEdit::setText(const QString& value)
{
    placeValue(value);
    // Text the program sets is not the user's edit, however it was placed.
    setModified(false);
}

void TMaskEdit::placeValue(const QString& value)
{
    if (places.isEmpty()) {
        QString shown = value;
        for (QChar& c : shown)
            c = casedUnmasked(c);
        QLineEdit::setText(shown);
        return;
    }
    const QString full = expandedText(value);
    if (full.size() == places.size()) {
        placeText(full);
        return;
    }
    // Qt matches a text of another length to the mask as typing would; the places then check
    // and case what it put where.
    placing = true;
    QLineEdit::setText(value);
    placing = false;
    QString shown = displayText();
    if (!leadingBlanks) {
        placeText(shown);
        return;
    }
    // Optional places left empty go in front of what was entered in each group.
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
    const QString typed = event->text();
    const bool plainKey = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (!plainKey || typed.isEmpty() || isReadOnly()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    for (QChar c : typed) {
        if (!IsLatin1(c)) {
            RefuseKey();
            event->accept();
            return;
        }
    }
    if (typed.size() != 1 || !typed.at(0).isPrint()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QChar c = typed.at(0);
    QChar shaped = casedUnmasked(c);
    if (!places.isEmpty()) {
        // A character the place under the cursor refuses is refused, rather than slid into a
        // later place that would take it; typing a literal steps over it as before.
        qsizetype at = hasSelectedText() ? selectionStart() : cursorPosition();
        bool literalTyped = false;
        for (; at < places.size() && places.at(at).kind == Kind::Literal; ++at)
            literalTyped = literalTyped || places.at(at).literal == c;
        if (literalTyped) {
            shaped = c;
        } else if (at >= places.size() || !accepts(places.at(at), c)) {
            RefuseKey();
            event->accept();
            return;
        } else {
            shaped = cased(places.at(at), c);
        }
    }
    if (shaped == c) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    QKeyEvent shapedKey(event->type(), event->key(), event->modifiers(), QString(shaped),
                        event->isAutoRepeat(), quint16(event->count()));
    QLineEdit::keyPressEvent(&shapedKey);
    event->setAccepted(shapedKey.isAccepted());
}

void TMaskEdit::mousePressEvent(QMouseEvent* event)
{
    QLineEdit::mousePressEvent(event);
    if (places.isEmpty() || event->button() != Qt::LeftButton || hasSelectedText())
        return;
    // A click into the unfilled places after the text puts the cursor where the next
    // character goes, not where the click happened to land.
    const QString shown = displayText();
    qsizetype end = 0;
    for (qsizetype i = 0; i < places.size() && i < shown.size(); ++i)
        if (places.at(i).kind != Kind::Literal && shown.at(i) != blank)
            end = i + 1;
    if (cursorPosition() > end)
        setCursorPosition(int(end));
}

// A text as the edit shows it, put back in place.
void TMaskEdit::showAgain(const QString& shown)
{
    if (!places.isEmpty()) {
        placeText(shown);
        return;
    }
    placing = true;
    QLineEdit::setText(shown);
    placing = false;
}

// Pasted, dropped or composed text has not passed the key check: a character a place refuses
// takes the edit back, and the places' letter case is applied.
void TMaskEdit::textEditedByUser()
{
    if (placing)
        return;
    const QString shown = displayText();
    const QString checked = checkedText(shown);
    if (checked.size() != shown.size()) {
        RefuseKey();
        showAgain(lastGoodText);
        setCursorPosition(lastGoodCursor);
        return;
    }
    if (checked != shown) {
        const int cursor = cursorPosition();
        showAgain(checked);
        setCursorPosition(cursor);
        setModified(true);
    }
    lastGoodText = displayText();
    lastGoodCursor = cursorPosition();
}
