#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

// A field of a dBASE table: C character, N numeric, F float, L logical, D date (yyyymmdd).
struct DbfFieldDef {
    QString name;
    char kind = 'C';
    int width = 10;
    int decimals = 0;
};

// What a data set is doing with its current record.
enum class DataSetState { Inactive, Browse, Edit, Insert };

// A set of rows with a current record, as tables and queries both present them to the
// data-aware grid and navigator. Rows are numbered from 0 in the order they are shown;
// deleted records of a table are never among them. Texts are Latin-1 with trailing blanks
// trimmed; an empty numeric field reads as 0.
class DbfDataSet : public QObject {
    Q_OBJECT
public:
    explicit DbfDataSet(QObject* parent = nullptr);
    ~DbfDataSet() override;

    virtual void open() = 0;
    virtual void close() = 0;
    bool active() const { return state() != DataSetState::Inactive; }
    DataSetState state() const { return currentState; }

    virtual int recordCount() const = 0;
    virtual int fieldCount() const = 0;
    virtual DbfFieldDef fieldDef(int field) const = 0;
    QString fieldName(int field) const { return fieldDef(field).name; }
    // Field names compare without regard to letter case; -1 when there is no such field.
    int fieldIndex(const QString& name) const;
    // The index of a field that must exist; raises EDatabaseError naming it otherwise.
    int fieldByName(const QString& name) const;

    // Navigation. eof() is true after next() from the last row and on an empty set, bof()
    // after prior() from the first row and on an empty set.
    void first();
    void next();
    void prior();
    void last();
    bool eof() const { return atEof; }
    bool bof() const { return atBof; }
    int recNo() const { return currentRow; } // current row, -1 when the set is empty
    void setRecNo(int row);
    // Moves to the first row whose field equals value (trailing blanks not counting).
    bool locate(const QString& fieldName, const QString& value);

    // The current record's fields; while editing or inserting, the values being edited.
    QString fieldAsString(int field) const;
    QString fieldAsString(const QString& name) const;
    double fieldAsFloat(int field) const;
    double fieldAsFloat(const QString& name) const;
    // Any row's field, as shown by the grid.
    virtual QString valueAt(int row, int field) const = 0;
    // Any row's field read as a floating value, as fieldAsFloat reads the current record's.
    virtual double floatAt(int row, int field) const;

    // Editing. A set that cannot be modified raises EDatabaseError.
    virtual bool canModify() const { return false; }
    virtual void append();
    virtual void edit();
    virtual void post();
    virtual void cancel();
    virtual void deleteRecord();
    virtual void refresh();
    // Moving away from a record being edited posts it, as data-aware grids expect; a new
    // record that nothing was typed into is dropped rather than stored blank.
    void leaveEditing();
    // Text typed for the record but not yet in it (a grid's open cell editor): the source
    // hands it to the record before the set leaves or posts the record, and raises
    // EDatabaseError for a value the field refuses, which stops the move.
    void addPendingEditSource(QObject* owner, std::function<void()> take);
    void removePendingEditSource(QObject* owner);
    void takePendingEdits();
    void setFieldAsString(int field, const QString& value);
    void setFieldAsString(const QString& name, const QString& value);
    // Raises EDatabaseError, as a post would, when the field cannot hold the text (not a
    // number, a number too wide); changes nothing.
    virtual void checkFieldValue(int field, const QString& value) const;
    void setFieldAsFloat(int field, double value);
    void setFieldAsFloat(const QString& name, double value);

signals:
    // The rows or fields changed (opened, closed, appended, deleted, refreshed).
    void rowsReset();
    // One row's values changed in place.
    void rowChanged(int row);
    // The current record moved.
    void currentChanged(int row);
    void stateChanged(DataSetState state);

protected:
    void setState(DataSetState value);
    // Puts the set on a row after its rows changed, keeping eof/bof consistent.
    void placeOn(int row);
    void checkActive() const;
    void checkEditing() const;
    QString fieldText(int field) const;
    void requireModifiable() const;
    // The number a field's text holds, as fieldAsFloat reads it; raises EConvertError.
    static double FloatOfText(const QString& text);

    // Values of the record being edited or inserted, by field.
    QList<QString> editBuffer;
    QList<bool> editTouched;
    int currentRow = -1;
    bool atEof = true;
    bool atBof = true;

private:
    DataSetState currentState = DataSetState::Inactive;
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> pendingEditSources;
    bool takingPendingEdits = false;
};
