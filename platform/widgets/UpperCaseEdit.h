#pragma once

#include <QValidator>

class QLineEdit;

// Refuses input holding a character outside Latin-1, so it is never typed, pasted or dropped
// into the edit; the upper-casing kind also turns every letter into its Latin-1 capital.
class Latin1Validator final : public QValidator {
public:
    explicit Latin1Validator(bool upperCase, QObject* parent = nullptr);
    State validate(QString& input, int& pos) const override;

private:
    bool upperCase;
};

// An edit that turns what is typed into upper case and refuses characters outside Latin-1.
void MakeUpperCase(QLineEdit* edit);
// An edit that keeps letter case and refuses characters outside Latin-1.
void MakeLatin1Only(QLineEdit* edit);
