#pragma once

#include "Real48.h"

#include <QDialog>

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TMaskEdit;

// Reads the four edges of a tabular map; true when a check failed, after its box was shown.
bool CheckMapBounds(const QString& TopText, const QString& BottomText, const QString& LeftText,
                    const QString& RightText, Real48& Top, Real48& Bottom, Real48& Left, Real48& Right);

// Replaces the map by a blank one of the main window's size over the given edges.
void NewTabularMap(Real48 Top, Real48 Bottom, Real48 Left, Real48 Right);

// The Tabular Map dialog: a new blank map given by its edges. Created once, shown without
// being modal; its fields and its radio choice keep their last state.
class TtabmForm final : public QDialog {
    Q_OBJECT
public:
    explicit TtabmForm(QWidget* parent = nullptr);

    TMaskEdit* Edit1 = nullptr; // top latitude
    TMaskEdit* edit2 = nullptr; // bottom latitude
    TMaskEdit* Edit3 = nullptr; // left longitude
    TMaskEdit* Edit4 = nullptr; // right longitude
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QGroupBox* RadioGroup1 = nullptr;
    QRadioButton* RadioButton1 = nullptr; // fix latitudes
    QRadioButton* RadioButton2 = nullptr; // fix longitudes
    QPushButton* BitBtn1 = nullptr;       // OK
    QPushButton* BitBtn2 = nullptr;       // Cancel
    QPushButton* BitBtn3 = nullptr;       // Help
    QFrame* Bevel1 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;

public slots:
    void FormCreate();
    void FormActivate();
    // OK; New World Map runs it with its menu item as sender while the dialog stays hidden.
    void BitBtn1Click(QObject* sender = nullptr);
    void BitBtn2Click();
};

extern TtabmForm* tabmForm;
