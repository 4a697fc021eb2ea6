#include "DbTableModel.h"

#include "DbfTable.h"
#include "Errors.h"
#include "KestroApplication.h"

DbTableModel::DbTableModel(DbfDataSet* dataSet, QObject* parent) : QAbstractTableModel(parent) {
    setDataSet(dataSet);
}

void DbTableModel::setDataSet(DbfDataSet* dataSet) {
    if (dataSet == set)
        return;
    beginResetModel();
    if (set)
        disconnect(set, nullptr, this, nullptr);
    set = dataSet;
    if (set) {
        connect(set, &DbfDataSet::rowsReset, this, &DbTableModel::reset);
        connect(set, &DbfDataSet::rowChanged, this, &DbTableModel::rowChanged);
        connect(set, &DbfDataSet::stateChanged, this, &DbTableModel::reset);
        connect(set, &QObject::destroyed, this, &DbTableModel::reset);
    }
    endResetModel();
}

void DbTableModel::reset() {
    // The data set tells after it changed; a reset is the only honest report of that.
    beginResetModel();
    endResetModel();
}

void DbTableModel::rowChanged(int row) {
    if (row >= 0 && row < rowCount())
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

int DbTableModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || !set || !set->active())
        return 0;
    // A record being inserted shows as an extra last row.
    return set->recordCount() + (set->state() == DataSetState::Insert ? 1 : 0);
}

int DbTableModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid() || !set || !set->active())
        return 0;
    return set->fieldCount();
}

QVariant DbTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !set || !set->active() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    try {
        return set->valueAt(index.row(), index.column());
    } catch (const KestroError&) {
        return {};
    }
}

QVariant DbTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || !set || !set->active() ||
        section >= set->fieldCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    return set->fieldName(section);
}

Qt::ItemFlags DbTableModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags result = QAbstractTableModel::flags(index);
    if (index.isValid() && set && set->canModify())
        result |= Qt::ItemIsEditable;
    return result;
}

bool DbTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || !set || !set->canModify())
        return false;
    try {
        if (set->recNo() != index.row() && set->state() != DataSetState::Insert)
            set->setRecNo(index.row());
        if (set->state() == DataSetState::Browse)
            set->edit();
        set->setFieldAsString(index.column(), value.toString());
        set->post();
        return true;
    } catch (const KestroError& error) {
        // A refused value leaves the record as it was stored.
        if (set->state() != DataSetState::Browse && set->state() != DataSetState::Inactive)
            set->cancel();
        ShowException(error);
        return false;
    }
}
