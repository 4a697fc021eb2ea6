#pragma once

#include "Real48.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TMaskEdit;

// The distance and bearing tool: great-circle distance and initial true bearing between two
// points typed as coordinates or as position names, or picked on the map. Created once,
// shown without being modal; its edits keep their text.
class TdibeForm final : public QDialog {
    Q_OBJECT
public:
    explicit TdibeForm(QWidget* parent = nullptr);

    QLabel* Label3 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    TMaskEdit* edit1 = nullptr; // origin latitude
    TMaskEdit* edit6 = nullptr; // origin longitude
    TMaskEdit* edit2 = nullptr; // destination latitude
    TMaskEdit* edit7 = nullptr; // destination longitude
    QPushButton* BitBtn1 = nullptr;
    QLabel* Label8 = nullptr;
    QLineEdit* Edit8 = nullptr; // origin position name
    QLineEdit* Edit9 = nullptr; // destination position name
    QPushButton* BitBtn4 = nullptr;
    QPushButton* Button1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QRadioButton* RadioButton1 = nullptr; // NM
    QRadioButton* RadioButton2 = nullptr; // Km
    QLineEdit* Edit3 = nullptr;           // the result
    QPushButton* BitBtn3 = nullptr;
    QPushButton* BitBtn2 = nullptr;

public slots:
    void FormCreate();
    // Calculate from the coordinates; the map's distance mode runs it with the picture as sender.
    void BitBtn1Click(QObject* sender = nullptr);
    void BitBtn4Click();
    void Button1Click();
    void BitBtn2Click();

private:
    void ShowResult(Real48 originLat, Real48 originLong, Real48 destLat, Real48 destLong);
};

// The result line: "Distance: 600NM / Bearing: 180degrees", or the fixed text for one point.
QString DistanceBearingText(Real48 originLat, Real48 originLong, Real48 destLat, Real48 destLong,
                            bool kilometres);

extern TdibeForm* dibeForm;
