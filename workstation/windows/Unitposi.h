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
class TMaskEdit;

// The Position Explorer: the position table in an editable grid, searched by exact name or
// comment, with new positions appended from typed coordinates or a click on the map. Its
// table is the program's open view of the position table.
class Tposiform final : public TReferenceWindow {
    Q_OBJECT
public:
    explicit Tposiform(QWidget* parent = nullptr);
    ~Tposiform() override;

    DbfTable* Table1 = nullptr;
    DbTableModel* DataSource1 = nullptr; // on Table1, shown by DBGrid1
    TDBGrid* DBGrid1 = nullptr;
    TDBNavigator* DBNavigator1 = nullptr;
    SqlQuery* Query1 = nullptr;          // by name
    SqlQuery* Query2 = nullptr;          // by comment
    DbTableModel* DataSource2 = nullptr; // on the query run last, shown by DBGrid2
    TDBGrid* DBGrid2 = nullptr;

    QLineEdit* edit2 = nullptr; // name
    QLineEdit* Edit3 = nullptr; // comment
    TMaskEdit* edit4 = nullptr; // latitude
    TMaskEdit* Edit5 = nullptr; // longitude
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QPushButton* Button2 = nullptr; // insert
    QPushButton* Button3 = nullptr; // point position with mouse
    QLabel* Label6 = nullptr;       // table count
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QLineEdit* Edit1 = nullptr; // search text
    QPushButton* Button1 = nullptr;
    QRadioButton* RadioButton1 = nullptr; // by name
    QRadioButton* RadioButton2 = nullptr; // by comment
    QLabel* Label5 = nullptr;             // search count

    // The open position table, walked by the drawing of all positions.
    DbfTable* PositionTable() const { return Table1; }

    // A point picked on the map: its coordinate texts go into the latitude and longitude
    // edits and the explorer comes back, waiting for the name.
    void ShowClickedPosition(const QString& latitudeText, const QString& longitudeText);

    void FormActivate() override;

public slots:
    void FormCreate();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void BitBtn1Click();
    void BitBtn2Click();

private:
    void showTableCount(const QString& secondLine);
};

extern Tposiform* posiform;
