#include "SpinEdit.h"

#include "ProfileFile.h"

#include <QLineEdit>

#include <algorithm>
#include <limits>

TSpinEdit::TSpinEdit(QWidget* parent) : QSpinBox(parent)
{
    // The range proper is kept by the owner's handler, so typing is never refused.
    setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    setKeyboardTracking(true);
}

int TSpinEdit::Value() const
{
    return valueFromText(lineEdit()->text());
}

int TSpinEdit::BoundedValue() const
{
    return std::clamp(Value(), minValue, std::max(minValue, maxValue));
}

void TSpinEdit::SetValue(int value)
{
    const QString text = textFromValue(value);
    if (value == this->value() && lineEdit()->text() != text)
        lineEdit()->setText(text);
    else
        setValue(value);
}

void TSpinEdit::stepBy(int steps)
{
    SetValue(std::clamp(Value() + steps, minValue, std::max(minValue, maxValue)));
}

void TSpinEdit::focusOutEvent(QFocusEvent* event)
{
    if (BoundedValue() != Value())
        SetValue(BoundedValue());
    QSpinBox::focusOutEvent(event);
}

QValidator::State TSpinEdit::validate(QString&, int&) const
{
    return QValidator::Acceptable;
}

int TSpinEdit::valueFromText(const QString& text) const
{
    const QString trimmed = text.trimmed();
    qint32 value = 0;
    if (TryStrToInt(trimmed, value))
        return value;
    if (IsWholeNumber(trimmed))
        return trimmed.startsWith(QLatin1Char('-')) ? minValue : std::max(minValue, maxValue);
    return minValue;
}

void TSpinEdit::fixup(QString&) const {}
