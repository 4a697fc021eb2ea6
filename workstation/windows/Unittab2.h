#pragma once

#include "Real48.h"

#include <QDialog>

#include <optional>

class QFrame;
class QLabel;
class QPushButton;
class TMaskEdit;

// The zoom field's text ("01.50 NM per pixel") as a scale in pixels per degree; nothing for
// a zoom that is not a number or is zero.
std::optional<long double> CenteredMapScale(const QString& zoomText);

// Replaces the map by a blank one of the main window's size around the centre at the scale,
// named "map1.map" in the current folder.
void NewCenteredMap(Real48 Lat, Real48 Long, Real48 Scale);

// The Centered Map dialog: created once, shown without being modal; its fields keep what was
// typed last.
class Ttab2form final : public QDialog {
    Q_OBJECT
public:
    explicit Ttab2form(QWidget* parent = nullptr);

    TMaskEdit* edit1 = nullptr;     // centre latitude
    TMaskEdit* Edit2 = nullptr;     // centre longitude
    TMaskEdit* MaskEdit1 = nullptr; // zoom, NM per pixel
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* BitBtn1 = nullptr; // OK
    QPushButton* BitBtn2 = nullptr; // Cancel
    QPushButton* BitBtn3 = nullptr; // Help
    QFrame* Bevel1 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;

public slots:
    void FormCreate();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
};

extern Ttab2form* tab2form;
