#include "SpinEdit.h"

#include <QLineEdit>

#include <algorithm>
#include <limits>

TSpinEdit::TSpinEdit(QWidget* parent) : QSpinBox(parent) {
    // The range proper is kept by the owner's handler, so typing is never refused.
    setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    setKeyboardTracking(true);
}

int TSpinEdit::Value() const {
    return valueFromText(lineEdit()->text());
}

void TSpinEdit::SetValue(int value) {
    const QString text = textFromValue(value);
    if (value == this->value() && lineEdit()->text() != text)
        lineEdit()->setText(text);
    else
        setValue(value);
}

void TSpinEdit::stepBy(int steps) {
    SetValue(std::clamp(Value() + steps, minValue, std::max(minValue, maxValue)));
}

QValidator::State TSpinEdit::validate(QString&, int&) const {
    return QValidator::Acceptable;
}

int TSpinEdit::valueFromText(const QString& text) const {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : minValue;
}

void TSpinEdit::fixup(QString&) const {}
