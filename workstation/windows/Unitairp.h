#pragma once

#include "ExplorerControls.h"

class DbTableModel;
class DbfTable;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class SqlQuery;
class TDBGrid;
class TDBNavigator;

// The airport explorer: the airport table in an editable grid, searched by exact ICAO or
// IATA identifier, name or country.
class Tairpform final : public TReferenceWindow {
    Q_OBJECT
public:
    explicit Tairpform(QWidget* parent = nullptr);
    ~Tairpform() override;

    DbfTable* Table1 = nullptr;
    DbTableModel* DataSource1 = nullptr;
    TDBGrid* DBGrid1 = nullptr;
    TDBNavigator* DBNavigator1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QLabel* Label1 = nullptr; // search count
    QLineEdit* Edit1 = nullptr;
    QPushButton* BitBtn3 = nullptr; // search
    QGroupBox* GroupBox1 = nullptr;
    QRadioButton* RadioButton1 = nullptr; // by ICAO id
    QRadioButton* RadioButton2 = nullptr; // by IATA id
    QRadioButton* RadioButton3 = nullptr; // by airport name
    QRadioButton* RadioButton4 = nullptr; // by country
    SqlQuery* Query1 = nullptr;
    DbTableModel* DataSource2 = nullptr;
    TDBGrid* DBGrid2 = nullptr;

public slots:
    void FormCreate();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
};

extern Tairpform* airpform;
