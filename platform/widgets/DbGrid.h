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

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;
    void hideEvent(QHideEvent* event) override;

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
};
