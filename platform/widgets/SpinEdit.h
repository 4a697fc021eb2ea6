#pragma once

#include <QSpinBox>

// A spin edit whose arrows stay within MinValue..MaxValue while its text takes any typing:
// the owner's change handler sees every text and corrects it. A text that is not a whole
// number reads as MinValue. Leaving the edit brings a number outside the range to the
// nearer bound, and shows a text that is no number as MinValue.
class TSpinEdit final : public QSpinBox {
    Q_OBJECT
public:
    explicit TSpinEdit(QWidget* parent = nullptr);

    void setMinValue(int value) { minValue = value; }
    void setMaxValue(int value) { maxValue = value; }
    int MinValue() const { return minValue; }
    int MaxValue() const { return maxValue; }

    // The value the text shows (MinValue for a text that is not a whole number; the nearer
    // bound for one beyond 32 bits).
    int Value() const;
    // The value brought into MinValue..MaxValue, as leaving the edit brings it.
    int BoundedValue() const;
    // Shows the value, firing textChanged whenever the text changes.
    void SetValue(int value);

    void stepBy(int steps) override;

protected:
    void focusOutEvent(QFocusEvent* event) override;
    QValidator::State validate(QString& input, int& pos) const override;
    int valueFromText(const QString& text) const override;
    void fixup(QString& input) const override;

private:
    int minValue = 0;
    int maxValue = 100;
};
