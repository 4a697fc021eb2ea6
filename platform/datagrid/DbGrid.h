#pragma once

#include <QTableView>

class DbTableModel;
class DbfDataSet;
class KestroError;

// The data-aware grid: shows a table or query and keeps its current row on the data set's
// current record, both ways. Typing into a cell of a table puts the table into edit mode on
// that record; Enter or leaving the record posts it, Escape cancels it, and Tab and the arrow
// keys move from cell to cell. Cell editors take only what a dBASE text field can hold.
class TDBGrid final : public QTableView {
    Q_OBJECT
public:
    explicit TDBGrid(QWidget* parent = nullptr);
    ~TDBGrid() override;

    void setDataSet(DbfDataSet* dataSet);
    DbfDataSet* dataSet() const;
    DbTableModel* tableModel() const { return rows; }
    // Each column as wide as the widest text it shows (for a chooser's few rows) rather than
    // the default width of a text column.
    void setColumnsFitTheirTexts(bool on);

    // The last text column takes the room the others leave; numeric columns are as wide as
    // their field's digits, short text fields as their letters.
    void layOutColumns();

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;
    void hideEvent(QHideEvent* event) override;
    void updateGeometries() override;

private:
    void followRecord();
    // Hands the open cell editor's text to the record and closes the editor; a value the
    // field refuses raises EDatabaseError and leaves the editor open.
    void takeOpenEditor();
    // Shows an error of the data set and undoes the edits of its record.
    void showError(const KestroError& error);

    DbTableModel* rows = nullptr;
    int lastColumn = 0;
    bool following = false;
    bool fitTexts = false;
    bool layingOut = false;
    int fillColumn = -1;      // the widest text field's column, which takes the room left
    int fillBaseWidth = 0;    // its width before it takes the room left
    int fillMinimumWidth = 0; // its heading's width
};
