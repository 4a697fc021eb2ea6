#pragma once

#include "DbfTable.h"

#include <QAbstractTableModel>
#include <QPointer>

// The rows of a table or query for a view: one column per field, headed by the field name.
// A cell edited in the view is posted to the file at once.
class DbTableModel final : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit DbTableModel(DbfDataSet* dataSet = nullptr, QObject* parent = nullptr);

    // Which data set the model shows, as a data source is pointed at a table or a query.
    void setDataSet(DbfDataSet* dataSet);
    DbfDataSet* dataSet() const { return set; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

  private:
    void reset();
    void rowChanged(int row);

    QPointer<DbfDataSet> set;
};
