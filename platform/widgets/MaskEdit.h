#pragma once

#include <QLineEdit>
#include <QList>
#include <QString>

// A line edit that takes an edit mask in the notation the forms use: ">" upper case, "<" lower
// case, "<>" neither; "L"/"l" letter required/optional, "A"/"a" letter or digit, "C"/"c" any
// character, "0"/"9" digit required/optional, "#" digit or sign; ":" and "/" the locale's time
// and date separators, "_" a blank, "\" the next character as it stands, a leading "!" for
// optional places shown as leading blanks; then ";1" (literals kept in the text, "0" drops
// them) and ";_" (the blank character shown in unfilled places).
//
// Qt's input-mask letters mean other things (its "0" and "9" are the other way round), so the
// mask is translated, never passed through.
class TMaskEdit final : public QLineEdit {
    Q_OBJECT
public:
    explicit TMaskEdit(QWidget* parent = nullptr);
    explicit TMaskEdit(const QString& mask, QWidget* parent = nullptr);

    void setEditMask(const QString& mask);
    QString editMask() const { return mask; }

    // The text as the mask keeps it: literals kept (unless the mask drops them), unfilled
    // places as blanks.
    QString text() const;
    // Places a text of the mask's shape character by character; a text of another length is
    // matched to the mask as typing it would be.
    void setText(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    enum class Kind { Literal, Letter, LetterOrDigit, Any, Digit, DigitOrSign };
    struct Place {
        Kind kind;
        QChar literal;
    };
    bool accepts(const Place& place, QChar c) const;
    void placeText(const QString& full);
    QString expandedText(const QString& text) const;

    QString mask;
    QList<Place> places; // one per character of the edit text
    bool keepLiterals = true;
    bool leadingBlanks = false;
    QChar blank = QLatin1Char('_');
};
