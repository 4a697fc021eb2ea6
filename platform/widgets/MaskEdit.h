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
// mask is translated, never passed through. Letter case is done here, not by Qt's mask, so that
// it stays within Latin-1, the slots' character set; characters outside it are refused.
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

    // Upper case in every place the mask leaves as typed, as the forms' upper-casing edits.
    void setForceUpperCase(bool on) { forceUpperCase = on; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    enum class Kind { Literal, Letter, LetterOrDigit, Any, Digit, DigitOrSign };
    enum class Case { AsTyped, Upper, Lower };
    struct Place {
        Kind kind;
        QChar literal;
        Case letterCase = Case::AsTyped;
    };
    bool accepts(const Place& place, QChar c) const;
    QChar cased(const Place& place, QChar c) const;
    QChar casedUnmasked(QChar c) const;
    // The shown text with every character in its place's case; empty when a place refuses its
    // character.
    QString checkedText(const QString& shown) const;
    void placeText(const QString& full);
    void placeValue(const QString& value);
    void showAgain(const QString& shown);
    QString expandedText(const QString& text) const;
    void textEditedByUser();

    QString mask;
    QList<Place> places; // one per character of the edit text
    bool keepLiterals = true;
    bool leadingBlanks = false;
    QChar blank = QLatin1Char('_');
    bool forceUpperCase = false;
    bool placing = false;
    QString lastGoodText; // the last text every place accepted, shown as it is
    int lastGoodCursor = 0;
};
