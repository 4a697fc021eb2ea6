#include "UpperCaseEdit.h"

#include "AutoSelect.h"
#include "Latin1Text.h"

#include <QLineEdit>

Latin1Validator::Latin1Validator(bool upper, QObject* parent) : QValidator(parent), upperCase(upper) {}

QValidator::State Latin1Validator::validate(QString& input, int&) const
{
    if (!IsLatin1(input))
        return Invalid;
    if (upperCase)
        input = Latin1UpperCase(input);
    return Acceptable;
}

void MakeUpperCase(QLineEdit* edit)
{
    edit->setValidator(new Latin1Validator(true, edit));
    MakeAutoSelect(edit);
}

void MakeLatin1Only(QLineEdit* edit)
{
    edit->setValidator(new Latin1Validator(false, edit));
    MakeAutoSelect(edit);
}
