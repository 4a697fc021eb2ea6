#include "DbGrid.h"

#include "ConnectHandler.h"
#include "DbTableModel.h"
#include "DbfDataSet.h"
#include "Errors.h"
#include "KestroApplication.h"
#include "UpperCaseEdit.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QScopedValueRollback>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

// The in-place editor of a cell: Latin-1 text no wider than the field; the first change
// typed puts the record into edit mode, so the navigator offers Post and Cancel.
class CellDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override
    {
        auto* editor = new QLineEdit(parent);
        editor->setFrame(false);
        MakeLatin1Only(editor);
        const auto* model = qobject_cast<const DbTableModel*>(index.model());
        DbfDataSet* set = model ? model->dataSet() : nullptr;
        if (!set || !set->active())
            return editor;
        const DbfFieldDef def = set->fieldDef(index.column());
        if (def.kind == 'C')
            editor->setMaxLength(def.width);
        const QPersistentModelIndex cell(index);
        ConnectHandler(editor, &QLineEdit::textEdited, editor, [set = QPointer<DbfDataSet>(set), cell] {
            if (!set || !set->active() || set->state() != DataSetState::Browse || !cell.isValid())
                return;
            try {
                if (set->recNo() != cell.row())
                    set->setRecNo(cell.row());
                set->edit();
            } catch (const KestroError& error) {
                ShowException(error);
            }
        });
        return editor;
    }
};

} // namespace

TDBGrid::TDBGrid(QWidget* parent) : QTableView(parent), rows(new DbTableModel(nullptr, this))
{
    setModel(rows);
    setItemDelegate(new CellDelegate(this));
    // A view submits its model whenever its cursor changes rows; here the data set decides
    // when a record is left (the grid's own moves, or another window's), and a move that
    // only follows the data set must not post or drop the record it arrives at.
    disconnect(selectionModel(), SIGNAL(currentRowChanged(QModelIndex, QModelIndex)), rows, SLOT(submit()));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    ConnectHandler(rows, &QAbstractItemModel::modelReset, this, &TDBGrid::followRecord);
}

void TDBGrid::setDataSet(DbfDataSet* dataSet)
{
    if (DbfDataSet* old = rows->dataSet())
        disconnect(old, nullptr, this, nullptr);
    rows->setDataSet(dataSet);
    if (dataSet)
        ConnectHandler(dataSet, &DbfDataSet::currentChanged, this, &TDBGrid::followRecord);
    followRecord();
}

DbfDataSet* TDBGrid::dataSet() const
{
    return rows->dataSet();
}

void TDBGrid::showError(const KestroError& error)
{
    DbfDataSet* set = rows->dataSet();
    if (set && set->active() && set->state() != DataSetState::Browse)
        set->cancel();
    ShowException(error);
}

void TDBGrid::followRecord()
{
    DbfDataSet* set = rows->dataSet();
    if (!set || following)
        return;
    const QScopedValueRollback guard(following, true);
    const int row = set->active() ? set->recNo() : -1;
    if (row >= 0 && row < rows->rowCount()) {
        const int column = std::clamp(currentIndex().isValid() ? currentIndex().column() : lastColumn, 0,
                                      std::max(rows->columnCount() - 1, 0));
        const QModelIndex target = rows->index(row, column);
        // Not selectRow(): it would also put the cursor into the row's first column.
        if (currentIndex() != target || !selectionModel()->isRowSelected(row))
            selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect |
                                                          QItemSelectionModel::Rows);
        scrollTo(target);
    } else {
        clearSelection();
    }
}

void TDBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // The view first hands an open editor's text to the record it was typed into, and posts
    // that record when the cursor leaves its row.
    QTableView::currentChanged(current, previous);
    if (current.isValid())
        lastColumn = current.column();
    DbfDataSet* set = rows->dataSet();
    if (following || !set || !set->active() || !current.isValid() || current.row() == set->recNo())
        return;
    {
        const QScopedValueRollback guard(following, true);
        try {
            set->setRecNo(current.row());
        } catch (const KestroError& error) {
            // The record left behind could not be posted: its edits are undone and the
            // cursor still goes where the user put it.
            showError(error);
            if (set->active())
                set->setRecNo(current.row());
        }
    }
    // The cursor goes where the data set ended, whatever leaving the record did to the rows.
    followRecord();
}

void TDBGrid::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end)
{
    // The view would move its cursor off the rows going; the data set says where it goes.
    const QScopedValueRollback guard(following, true);
    QTableView::rowsAboutToBeRemoved(parent, start, end);
}

void TDBGrid::hideEvent(QHideEvent* event)
{
    // A window closed over a record being typed keeps what was typed.
    if (QWidget* editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    DbfDataSet* set = rows->dataSet();
    if (set && set->active() && set->state() != DataSetState::Browse) {
        try {
            set->leaveEditing();
        } catch (const KestroError& error) {
            showError(error);
        }
    }
    QTableView::hideEvent(event);
}
