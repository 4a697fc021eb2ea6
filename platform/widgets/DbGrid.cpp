#include "DbGrid.h"

#include "DbTableModel.h"
#include "DbfTable.h"

#include <QHeaderView>

TDBGrid::TDBGrid(QWidget* parent) : QTableView(parent), rows(new DbTableModel(nullptr, this)) {
    setModel(rows);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    connect(rows, &QAbstractItemModel::modelReset, this, &TDBGrid::followRecord);
}

void TDBGrid::setDataSet(DbfDataSet* dataSet) {
    if (DbfDataSet* old = rows->dataSet())
        disconnect(old, nullptr, this, nullptr);
    rows->setDataSet(dataSet);
    if (dataSet)
        connect(dataSet, &DbfDataSet::currentChanged, this, &TDBGrid::followRecord);
    followRecord();
}

DbfDataSet* TDBGrid::dataSet() const {
    return rows->dataSet();
}

void TDBGrid::followRecord() {
    DbfDataSet* set = rows->dataSet();
    if (!set || following)
        return;
    following = true;
    const int row = set->active() ? set->recNo() : -1;
    if (row >= 0 && row < rows->rowCount()) {
        const int column = std::max(currentIndex().column(), 0);
        const QModelIndex target = rows->index(row, column);
        setCurrentIndex(target);
        selectRow(row);
        scrollTo(target);
    } else {
        clearSelection();
    }
    following = false;
}

void TDBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    DbfDataSet* set = rows->dataSet();
    if (following || !set || !set->active() || !current.isValid() || current.row() == set->recNo())
        return;
    following = true;
    set->setRecNo(current.row());
    following = false;
}
