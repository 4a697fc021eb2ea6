#pragma once

#include <QTableView>

class DbTableModel;
class DbfDataSet;

// The data-aware grid: shows a table or query and keeps its current row on the data set's
// current record, both ways.
class TDBGrid final : public QTableView {
    Q_OBJECT
  public:
    explicit TDBGrid(QWidget* parent = nullptr);

    void setDataSet(DbfDataSet* dataSet);
    DbfDataSet* dataSet() const;
    DbTableModel* tableModel() const { return rows; }

  protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

  private:
    void followRecord();

    DbTableModel* rows = nullptr;
    bool following = false;
};
