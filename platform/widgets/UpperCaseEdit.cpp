#include "UpperCaseEdit.h"

#include <QLineEdit>

#include <algorithm>

QChar Latin1UpperCase(QChar c) {
    const QChar upper = c.toUpper();
    return upper.unicode() <= 0xFF ? upper : c;
}

QString Latin1UpperCase(const QString& text) {
    QString result = text;
    for (QChar& c : result)
        c = Latin1UpperCase(c);
    return result;
}

bool IsLatin1(const QString& text) {
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() <= 0xFF; });
}

Latin1Validator::Latin1Validator(bool upper, QObject* parent) : QValidator(parent), upperCase(upper) {}

QValidator::State Latin1Validator::validate(QString& input, int&) const {
    if (!IsLatin1(input))
        return Invalid;
    if (upperCase)
        input = Latin1UpperCase(input);
    return Acceptable;
}

void MakeUpperCase(QLineEdit* edit) {
    edit->setValidator(new Latin1Validator(true, edit));
}

void MakeLatin1Only(QLineEdit* edit) {
    edit->setValidator(new Latin1Validator(false, edit));
}
