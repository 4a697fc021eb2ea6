#pragma once

#include "Colors.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QSpinBox;

// The coordinate grid dialog: spacings of meridians and parallels and the grid colour. Created
// once, shown without being modal; its values last while the program runs.
class TcordForm final : public QDialog {
    Q_OBJECT
public:
    explicit TcordForm(QWidget* parent = nullptr);

    QLabel* Label2 = nullptr;
    QSpinBox* SpinEdit1 = nullptr; // meridian spacing
    QLabel* Label1 = nullptr;
    QSpinBox* SpinEdit2 = nullptr; // parallel spacing
    QPushButton* Button3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label3 = nullptr; // swatch of the grid colour
    TColor ColorDialog1Color = clRed;
    QPushButton* BitBtn1 = nullptr; // OK
    QPushButton* BitBtn2 = nullptr; // Cancel
    QPushButton* BitBtn3 = nullptr; // Help

    // The spacings as the drawing reads them.
    int MeridianSpacing() const;
    int ParallelSpacing() const;

public slots:
    void FormCreate();
    void Button3Click();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
};

extern TcordForm* cordForm;
