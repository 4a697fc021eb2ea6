#pragma once

#include <QDialog>

class DbTableModel;
class DbfTable;
class QLabel;
class QPushButton;
class SqlQuery;
class TDBGrid;

// The Position Specify chooser: shown modally by the position look-up when several positions
// share a name. It never refuses: however it closes, the query's current row is taken.
class Tspecform final : public QDialog {
    Q_OBJECT
  public:
    explicit Tspecform(QWidget* parent = nullptr);
    ~Tspecform() override;

    QLabel* Label1 = nullptr;
    TDBGrid* DBGrid1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    SqlQuery* Query1 = nullptr;          // the look-up's own query
    DbTableModel* DataSource2 = nullptr; // on Query1, shown by DBGrid1
    DbfTable* Table1 = nullptr;
    DbTableModel* DataSource1 = nullptr; // on Table1

  public slots:
    void FormCreate();
    void BitBtn1Click();
    void BitBtn2Click();

  private:
    void choose();
};

extern Tspecform* specform;
