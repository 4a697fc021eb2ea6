#pragma once

#include <QString>
#include <QValidator>

class QLineEdit;

// Upper case of single-byte text: a letter whose capital lies outside Latin-1 (ÿ, µ) stays as
// it is, and no letter becomes two (ß), so the text keeps its length and its code page.
QChar Latin1UpperCase(QChar c);
QString Latin1UpperCase(const QString& text);

// True when every character of the text is a Latin-1 character, which the slots, the log files
// and the dBASE tables can hold.
bool IsLatin1(const QString& text);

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
