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
#include <QStyle>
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
    ConnectHandler(rows, &QAbstractItemModel::modelReset, this, &TDBGrid::layOutColumns);
    ConnectHandler(rows, &QAbstractItemModel::columnsInserted, this, &TDBGrid::layOutColumns);
    ConnectHandler(rows, &QAbstractItemModel::columnsRemoved, this, &TDBGrid::layOutColumns);
    ConnectHandler(rows, &QAbstractItemModel::rowsInserted, this, [this] {
        if (fitTexts)
            layOutColumns();
    });
    // A width the user gives the filling column is where it starts from afterwards.
    ConnectHandler(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        if (!layingOut && column == fillColumn)
            fillBaseWidth = size;
    });
}

void TDBGrid::setColumnsFitTheirTexts(bool on)
{
    fitTexts = on;
    layOutColumns();
}

void TDBGrid::layOutColumns()
{
    if (layingOut)
        return;
    const QScopedValueRollback guard(layingOut, true);
    DbfDataSet* set = rows->dataSet();
    QHeaderView* header = horizontalHeader();
    const int columns = rows->columnCount();
    fillColumn = -1;
    if (!set || !set->active() || columns == 0)
        return;
    int widestText = 0;
    const QFontMetrics metrics(font());
    const QFontMetrics headerMetrics(header->font());
    // The cell's and the header's own margins around the text.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) * 2 + 8;
    const int headerMargin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this) * 2 + 8;
    // A chooser shows a handful of rows; a look at more would only cost time.
    const int measuredRows = std::min(rows->rowCount(), 1000);
    for (int column = 0; column < columns; ++column) {
        const DbfFieldDef def = set->fieldDef(column);
        const int headerWidth = headerMetrics.horizontalAdvance(def.name) + headerMargin;
        int width = header->defaultSectionSize();
        if (def.kind == 'N' || def.kind == 'F') {
            width = metrics.horizontalAdvance(QString(def.width, QLatin1Char('0'))) + margin;
        } else if (fitTexts) {
            width = 0;
            for (int row = 0; row < measuredRows; ++row)
                width = std::max(width,
                                 metrics.horizontalAdvance(rows->data(rows->index(row, column)).toString()));
            width += margin;
        } else {
            // A short code needs no more than its letters.
            width = std::min(width, metrics.horizontalAdvance(QString(def.width, QLatin1Char('X'))) + margin);
        }
        header->resizeSection(column, std::max(width, headerWidth));
        // The widest text field (an airport's name, a position's comment) has the most to show.
        if (def.kind == 'C' && def.width >= widestText) {
            widestText = def.width;
            fillColumn = column;
            fillMinimumWidth = headerWidth;
        }
    }
    if (fillColumn >= 0) {
        fillBaseWidth = header->sectionSize(fillColumn);
        // Texts measured to fit are never cut.
        if (fitTexts)
            fillMinimumWidth = fillBaseWidth;
    }
    layingOut = false;
    updateGeometries();
}

void TDBGrid::updateGeometries()
{
    QTableView::updateGeometries();
    if (layingOut || fillColumn < 0 || fillColumn >= rows->columnCount())
        return;
    const QScopedValueRollback guard(layingOut, true);
    QHeaderView* header = horizontalHeader();
    int others = 0;
    for (int column = 0; column < rows->columnCount(); ++column)
        if (column != fillColumn && !header->isSectionHidden(column))
            others += header->sectionSize(column);
    // It gives up room down to its heading where that lets every column fit the grid.
    const int room = viewport()->width() - others;
    const int width = room >= fillMinimumWidth ? room : fillBaseWidth;
    if (header->sectionSize(fillColumn) != width) {
        header->resizeSection(fillColumn, width);
        QTableView::updateGeometries();
    }
}

TDBGrid::~TDBGrid()
{
    if (DbfDataSet* set = rows->dataSet())
        set->removePendingEditSource(this);
}

void TDBGrid::setDataSet(DbfDataSet* dataSet)
{
    if (DbfDataSet* old = rows->dataSet()) {
        disconnect(old, nullptr, this, nullptr);
        old->removePendingEditSource(this);
    }
    rows->setDataSet(dataSet);
    if (dataSet) {
        ConnectHandler(dataSet, &DbfDataSet::currentChanged, this, &TDBGrid::followRecord);
        // Whoever moves or posts the record (another window's command, the navigator) first
        // takes what is typed in the open cell.
        dataSet->addPendingEditSource(this, [this] { takeOpenEditor(); });
    }
    followRecord();
}

void TDBGrid::takeOpenEditor()
{
    DbfDataSet* set = rows->dataSet();
    const QModelIndex cell = currentIndex();
    auto* editor = qobject_cast<QLineEdit*>(indexWidget(cell));
    if (!editor || !set || !set->active() || cell.row() != set->recNo())
        return;
    const QString text = editor->text();
    if (text != set->valueAt(cell.row(), cell.column())) {
        set->checkFieldValue(cell.column(), text);
        if (set->state() == DataSetState::Browse)
            set->edit();
        set->setFieldAsString(cell.column(), text);
    }
    closeEditor(editor, QAbstractItemDelegate::NoHint);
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
