#pragma once

#include "SetTimeDate.h"

#include <QDialog>

class QLabel;
class QPushButton;
class TMaskEdit;

// System Date and Time: sets the PC's date or time from the typed text.
class Ttimeform final : public QDialog {
    Q_OBJECT
public:
    explicit Ttimeform(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    TMaskEdit* MaskEdit1 = nullptr;
    QLabel* Label2 = nullptr;
    TMaskEdit* MaskEdit2 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    TSetTimeDate SetTimeDate1;

public slots:
    void FormCreate();
    void Button1Click();
    void Button2Click();
    void BitBtn1Click();
    void BitBtn2Click();
};

extern Ttimeform* timeform;
