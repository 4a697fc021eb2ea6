#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TSpinEdit;

// Delete Slots: clears one slot, a range of slots or all of them. Not modal; keeps its
// choices from one showing to the next.
class Tdeltform final : public QDialog {
    Q_OBJECT
public:
    explicit Tdeltform(QWidget* parent = nullptr);

    QGroupBox* GroupBox1 = nullptr;
    QRadioButton* RadioButton1 = nullptr;
    TSpinEdit* SpinEdit1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    TSpinEdit* SpinEdit2 = nullptr;
    QLabel* Label1 = nullptr;
    TSpinEdit* SpinEdit3 = nullptr;
    QRadioButton* RadioButton3 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QPushButton* BitBtn3 = nullptr;

public slots:
    void FormCreate();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void SpinEdit1Change();
    void SpinEdit1Click();
    void SpinEdit2Change();
    void SpinEdit2Click();
    void SpinEdit3Change();
    void SpinEdit3Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

extern Tdeltform* deltform;
