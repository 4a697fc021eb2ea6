#include "DbTableModel.h"

#include "ConnectHandler.h"
#include "DbfDataSet.h"
#include "Errors.h"
#include "KestroApplication.h"

#include <algorithm>

DbTableModel::DbTableModel(DbfDataSet* dataSet, QObject* parent) : QAbstractTableModel(parent)
{
    setDataSet(dataSet);
}

void DbTableModel::setDataSet(DbfDataSet* dataSet)
{
    if (dataSet == set)
        return;
    beginResetModel();
    if (set)
        disconnect(set, nullptr, this, nullptr);
    set = dataSet;
    if (set) {
        ConnectHandler(set, &DbfDataSet::rowsReset, this, [this] { follow(true); });
        ConnectHandler(set, &DbfDataSet::stateChanged, this, [this] { follow(false); });
        ConnectHandler(set, &DbfDataSet::rowChanged, this, &DbTableModel::rowChanged);
        ConnectHandler(set, &QObject::destroyed, this, [this] { follow(true); });
    }
    shownRows = liveRows();
    shownColumns = liveColumns();
    endResetModel();
}

int DbTableModel::liveRows() const
{
    if (!set || !set->active())
        return 0;
    // A record being inserted shows as an extra last row.
    return set->recordCount() + (set->state() == DataSetState::Insert ? 1 : 0);
}

int DbTableModel::liveColumns() const
{
    return set && set->active() ? set->fieldCount() : 0;
}

// The data set tells after it changed. Rows come and go one at a time at known places (an
// appended record at the end, a deleted or cancelled one at the current row), so the view
// is told exactly that and keeps its current cell; only other fields mean a new model.
void DbTableModel::follow(bool allChanged)
{
    const int rows = liveRows();
    const int columns = liveColumns();
    if (columns != shownColumns) {
        beginResetModel();
        shownRows = rows;
        shownColumns = columns;
        endResetModel();
        return;
    }
    if (rows > shownRows) {
        beginInsertRows(QModelIndex(), shownRows, rows - 1);
        shownRows = rows;
        endInsertRows();
    } else if (rows < shownRows) {
        const int first = std::clamp(set ? set->recNo() : 0, 0, rows);
        beginRemoveRows(QModelIndex(), first, first + shownRows - rows - 1);
        shownRows = rows;
        endRemoveRows();
    }
    if (allChanged && shownRows > 0 && shownColumns > 0)
        emit dataChanged(index(0, 0), index(shownRows - 1, shownColumns - 1));
}

void DbTableModel::rowChanged(int row)
{
    if (row >= 0 && row < shownRows && shownColumns > 0)
        emit dataChanged(index(row, 0), index(row, shownColumns - 1));
}

int DbTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : shownRows;
}

int DbTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : shownColumns;
}

QVariant DbTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !set || !set->active() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    try {
        return set->valueAt(index.row(), index.column());
    } catch (const KestroError&) {
        return {};
    }
}

QVariant DbTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || !set || !set->active() ||
        section >= set->fieldCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    return set->fieldName(section);
}

Qt::ItemFlags DbTableModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags result = QAbstractTableModel::flags(index);
    if (index.isValid() && set && set->canModify())
        result |= Qt::ItemIsEditable;
    return result;
}

bool DbTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !set || !set->canModify())
        return false;
    try {
        const QString text = value.toString();
        if (text == set->valueAt(index.row(), index.column()))
            return true; // an editor closed unchanged leaves the record as it is
        // A value the field cannot hold is refused before it touches the record.
        set->checkFieldValue(index.column(), text);
        if (set->recNo() != index.row())
            set->setRecNo(index.row());
        if (set->state() == DataSetState::Browse)
            set->edit();
        set->setFieldAsString(index.column(), text);
        return true;
    } catch (const KestroError& error) {
        ShowException(error);
        return false;
    }
}

bool DbTableModel::submit()
{
    if (!set || !set->active() || set->state() == DataSetState::Browse)
        return true;
    try {
        set->leaveEditing();
        return true;
    } catch (const KestroError& error) {
        // A record the file refuses is left as it was stored.
        if (set->active() && set->state() != DataSetState::Browse)
            set->cancel();
        ShowException(error);
        return false;
    }
}

void DbTableModel::revert()
{
    if (set && set->active() && set->state() != DataSetState::Browse)
        set->cancel();
}
