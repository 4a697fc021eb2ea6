#pragma once

#include "WorkstationHooks.h"

#include <QString>
#include <QWidget>

class QAction;
class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QTableWidget;
class TSpinEdit;

// The manual-mode window: one flight slot, CurrentSlot, as a form. Nothing typed here
// reaches the slot until Save or Clear Slot.
class Tlogfform final : public QWidget {
    Q_OBJECT
public:
    explicit Tlogfform(QWidget* parent = nullptr);
    ~Tlogfform() override;

    QLineEdit* vnumber = nullptr;
    QLabel* Label1 = nullptr;
    TSpinEdit* nvooactivo = nullptr;
    QLabel* lblfl = nullptr;
    QComboBox* vfl = nullptr;
    QLabel* lblmach = nullptr;
    QComboBox* vmach = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* VSELCAL = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* vregist = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* vairtype = nullptr;
    QTableWidget* StringGrid1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QRadioButton* RadioButton[10] = {}; // RadioButton1 .. RadioButton10
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;

    QMenuBar* MainMenu1 = nullptr;
    QAction* ClearSlot1 = nullptr;
    QAction* DeletePosition1 = nullptr;
    QAction* PresenttoFirst1 = nullptr;
    QAction* EstimateTime1 = nullptr;
    QAction* EstimateWaypoints1 = nullptr;
    QAction* EstimateTimesandWaypoints1 = nullptr;
    QAction* SaveSlot1 = nullptr;

    // The grid's cells as columns and rows, row 0 and column 0 fixed.
    QString Cells(int col, int row) const;
    void SetCells(int col, int row, const QString& text);
    // True when the cell holds what the user typed since the program last filled it.
    bool CellTyped(int col, int row) const;

    void SlotToManualForm();
    void ManualFormToSlot();
    QString StringGrid1GetEditMask(int col, int row) const;

public slots:
    void FormCreate();
    void FormActivate();
    void nvooactivoChange();
    void ClearSlot1Click();
    void DeletePosition1Click();
    void PresenttoFirst1Click();
    void EstimateTime1Click();
    void EstimateWaypoints1Click();
    void EstimateTimesandWaypoints1Click();
    void SaveSlot1Click();
    void BitBtn1Click();
    void BitBtn2Click();

private:
    void buildControls();
    void buildMenu();
    // The index of the first selected radio button; -1 when none is.
    int selectedPresent() const;

    HookBinding slotHook{&WorkstationHooks::slotToManualForm};
};

extern Tlogfform* logfform;
