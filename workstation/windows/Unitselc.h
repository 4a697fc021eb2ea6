#pragma once

#include "ExplorerControls.h"

class DbTableModel;
class DbfTable;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class SqlQuery;
class TDBGrid;
class TDBNavigator;

// The SELCAL / Registration Explorer: the aircraft table in an editable grid, searched by
// exact SELCAL, registration, type or company.
class Tselcform final : public TReferenceWindow {
    Q_OBJECT
public:
    explicit Tselcform(QWidget* parent = nullptr);
    ~Tselcform() override;

    DbfTable* Table1 = nullptr;
    DbTableModel* DataSource1 = nullptr;
    TDBGrid* DBGrid1 = nullptr;
    TDBNavigator* DBNavigator1 = nullptr;
    SqlQuery* Query1 = nullptr; // by SELCAL
    SqlQuery* Query2 = nullptr; // by registration
    SqlQuery* Query3 = nullptr; // by type
    SqlQuery* Query4 = nullptr; // by company
    DbTableModel* DataSource2 = nullptr;
    TDBGrid* DBGrid2 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QLabel* Label6 = nullptr; // table count
    QLineEdit* Edit5 = nullptr;
    QPushButton* Button1 = nullptr;
    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QRadioButton* RadioButton3 = nullptr;
    QRadioButton* RadioButton4 = nullptr;
    QLabel* Label5 = nullptr; // search count

    void FormActivate() override;

public slots:
    void FormCreate();
    void Button1Click();
    void BitBtn2Click();
};

extern Tselcform* selcform;
