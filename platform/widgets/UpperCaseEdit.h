#pragma once

#include <QValidator>

#include <functional>

class QLineEdit;

// The answer to a key an edit refuses: the platform's beep, so the user knows the key was
// seen. Tests put their own in its place (an empty one brings the beep back).
void RefuseKey();
void SetKeyRefusal(std::function<void()> refusal);

// Refuses input holding a character outside Latin-1, so it is never typed, pasted or dropped
// into the edit; the upper-casing kind also turns every letter into its Latin-1 capital.
class Latin1Validator final : public QValidator {
public:
    explicit Latin1Validator(bool upperCase, QObject* parent = nullptr);
    State validate(QString& input, int& pos) const override;

private:
    bool upperCase;
};

// An edit that turns what is typed into upper case and refuses characters outside Latin-1
// (and keys beyond its length), beeping at each refusal.
void MakeUpperCase(QLineEdit* edit);
// An edit that keeps letter case and refuses characters outside Latin-1.
void MakeLatin1Only(QLineEdit* edit);
