#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The About box, shown modally by Help|About...
class Tabtform final : public QDialog {
    Q_OBJECT
public:
    explicit Tabtform(QWidget* parent = nullptr);

    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QPushButton* SpeedButton1 = nullptr;

public slots:
    void FormCreate();
    void SpeedButton1Click();
};

extern Tabtform* abtform;
