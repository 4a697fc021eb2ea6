#pragma once

#include "DbfDataSet.h"

#include <QAbstractTableModel>
#include <QPointer>

// The rows of a table or query for a view: one column per field, headed by the field name.
// An edited cell goes into the record being edited, which enters edit mode on its first
// change; submit() posts the record and revert() cancels it, as the view asks when an editor
// closes. The model follows the data set's changes row by row, so a view keeps its current
// cell and its open editor while the record changes state.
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

    // Posts the record being edited or inserted (a new record nothing was typed into is
    // dropped); an error is shown and the record's edits are cancelled.
    bool submit() override;
    // Cancels the record being edited or inserted.
    void revert() override;

private:
    int liveRows() const;
    int liveColumns() const;
    // Brings the rows and columns shown up to the data set's; allChanged also reports every
    // row's values as changed.
    void follow(bool allChanged);
    void rowChanged(int row);

    QPointer<DbfDataSet> set;
    int shownRows = 0;
    int shownColumns = 0;
};
