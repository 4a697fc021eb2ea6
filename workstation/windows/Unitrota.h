#pragma once

#include "ExplorerControls.h"

class DbTableModel;
class DbfTable;
class QPushButton;
class TDBGrid;
class TDBNavigator;

// The Route Explorer: the route table in an editable grid, with a check that every position
// named by the current route is known. Its table is the program's open view of the routes.
class Trotaform final : public TReferenceWindow {
    Q_OBJECT
public:
    explicit Trotaform(QWidget* parent = nullptr);
    ~Trotaform() override;

    DbfTable* Table1 = nullptr;
    DbTableModel* DataSource1 = nullptr;
    TDBGrid* DBGrid1 = nullptr;
    TDBNavigator* DBNavigator1 = nullptr;
    QPushButton* BitBtn3 = nullptr; // verify
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;

    // The open route table, read (and moved) by the waypoint estimate.
    DbfTable* RouteTable() const { return Table1; }

public slots:
    void FormCreate();
    void BitBtn1Click();
    void BitBtn3Click();
};

extern Trotaform* rotaform;
