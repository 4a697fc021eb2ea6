#include "UpperCaseEdit.h"

#include "AutoSelect.h"
#include "Latin1Text.h"

#include <QApplication>
#include <QLineEdit>

namespace {
std::function<void()>& KeyRefusal()
{
    static std::function<void()> refusal;
    return refusal;
}

void BeepAtRefusals(QLineEdit* edit)
{
    QObject::connect(edit, &QLineEdit::inputRejected, edit, &RefuseKey);
}
} // namespace

void RefuseKey()
{
    if (KeyRefusal())
        KeyRefusal()();
    else
        QApplication::beep();
}

void SetKeyRefusal(std::function<void()> refusal)
{
    KeyRefusal() = std::move(refusal);
}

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
    BeepAtRefusals(edit);
}

void MakeLatin1Only(QLineEdit* edit)
{
    edit->setValidator(new Latin1Validator(false, edit));
    MakeAutoSelect(edit);
    BeepAtRefusals(edit);
}
