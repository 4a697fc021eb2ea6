/*
 * Keeps the current row, the eof/bof flags and the edit buffer of a data set, while subclasses
 * supply the rows. Each move first calls leaveEditing(), which collects text from open editors and
 * then posts or cancels the record; an error there stops the move before the row changes. The
 * current record is read from the edit buffer while editing or inserting, and through valueAt()
 * otherwise.
 */
#include "DbfDataSet.h"

#include "DbfSnapshot.h"
#include "Errors.h"

#include <QScopedValueRollback>

#include <algorithm>
#include <cmath>

DbfDataSet::DbfDataSet(QObject* parent) : QObject(parent) {}

DbfDataSet::~DbfDataSet() = default;

int DbfDataSet::fieldIndex(const QString& name) const
{
    const int count = active() ? fieldCount() : 0;
    for (int field = 0; field < count; ++field)
        if (fieldDef(field).name.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return field;
    return -1;
}

int DbfDataSet::fieldByName(const QString& name) const
{
    checkActive();
    const int field = fieldIndex(name);
    if (field < 0)
        throw EDatabaseError(QStringLiteral("Field '%1' not found.").arg(name));
    return field;
}

void DbfDataSet::checkActive() const
{
    if (!active())
        throw EDatabaseError(QStringLiteral("Cannot perform this operation on a closed dataset."));
}

void DbfDataSet::checkEditing() const
{
    if (state() != DataSetState::Edit && state() != DataSetState::Insert)
        throw EDatabaseError(QStringLiteral("Dataset not in edit or insert mode."));
}

void DbfDataSet::requireModifiable() const
{
    checkActive();
    if (!canModify())
        throw EDatabaseError(QStringLiteral("Cannot modify a read-only dataset."));
}

void DbfDataSet::setState(DataSetState value)
{
    if (value == currentState)
        return;
    // Stored before the signal, so that slots asking state() see the new value.
    currentState = value;
    emit stateChanged(value);
}

void DbfDataSet::placeOn(int row)
{
    const int count = active() ? recordCount() : 0;
    // Rows out of range are pulled in: with 4 rows left, row 4 becomes 3 and -1 becomes 0. Only an
    // empty set gets -1, with both flags true.
    currentRow = count == 0 ? -1 : std::clamp(row, 0, count - 1);
    atEof = count == 0;
    atBof = count == 0;
    emit currentChanged(currentRow);
}

void DbfDataSet::addPendingEditSource(QObject* owner, std::function<void()> take)
{
    // One source per owner: a second call replaces the first. The removal also drops sources whose
    // owner has been destroyed.
    removePendingEditSource(owner);
    pendingEditSources.emplace_back(owner, std::move(take));
}

void DbfDataSet::removePendingEditSource(QObject* owner)
{
    std::erase_if(pendingEditSources,
                  [owner](const auto& source) { return !source.first || source.first == owner; });
}

void DbfDataSet::takePendingEdits()
{
    // A source writing into the record may lead back here, and the flag ends that recursion; the
    // guard resets it even when a source raises. The loop runs over a copy because a source may
    // add or remove entries.
    if (takingPendingEdits)
        return;
    const QScopedValueRollback guard(takingPendingEdits, true);
    const auto sources = pendingEditSources;
    for (const auto& [owner, take] : sources)
        if (owner)
            take();
}

void DbfDataSet::leaveEditing()
{
    // Pending text goes in first, since setting it marks the field as touched; otherwise a new
    // record whose only text is still in an open editor would count as untouched and be cancelled.
    // The state is read afterwards, because taking the text may change it.
    if (active())
        takePendingEdits();
    if (state() == DataSetState::Insert && !editTouched.contains(true))
        cancel();
    else if (state() == DataSetState::Edit || state() == DataSetState::Insert)
        post();
}

void DbfDataSet::first()
{
    checkActive();
    leaveEditing();
    placeOn(0);
    // placeOn() clears both flags on a non-empty set, so this has to follow it.
    atBof = true;
}

void DbfDataSet::last()
{
    checkActive();
    leaveEditing();
    placeOn(recordCount() - 1);
    atEof = true;
}

void DbfDataSet::next()
{
    checkActive();
    leaveEditing();
    // With 5 rows, next() on row 3 moves to 4 with eof() false; another call stays on 4 and only
    // sets the flag, without a signal. A loop until eof() thus sees the last row once.
    if (currentRow + 1 < recordCount()) {
        ++currentRow;
        atBof = false;
        atEof = false;
        emit currentChanged(currentRow);
    } else {
        atEof = true;
    }
}

void DbfDataSet::prior()
{
    checkActive();
    leaveEditing();
    if (currentRow > 0) {
        --currentRow;
        atBof = false;
        atEof = false;
        emit currentChanged(currentRow);
    } else {
        atBof = true;
    }
}

void DbfDataSet::setRecNo(int row)
{
    checkActive();
    if (row == currentRow && state() == DataSetState::Browse)
        return;
    leaveEditing();
    placeOn(row);
}

bool DbfDataSet::locate(const QString& name, const QString& value)
{
    // The name is resolved first, so an unknown field raises while the edit is still open. When no
    // row matches, the set is not moved, but the edit has ended by then.
    const int field = fieldByName(name);
    leaveEditing();
    const QString wanted = QString::fromLatin1(TrimTrailingBlanks(value.toLatin1()));
    const int count = recordCount();
    for (int row = 0; row < count; ++row)
        if (valueAt(row, field) == wanted) {
            placeOn(row);
            return true;
        }
    return false;
}

QString DbfDataSet::fieldText(int field) const
{
    checkActive();
    if (field < 0 || field >= fieldCount())
        throw EDatabaseError(QStringLiteral("Field index out of range."));
    if (state() == DataSetState::Edit || state() == DataSetState::Insert)
        return editBuffer.value(field);
    return currentRow < 0 ? QString() : valueAt(currentRow, field);
}

QString DbfDataSet::fieldAsString(int field) const
{
    return fieldText(field);
}

QString DbfDataSet::fieldAsString(const QString& name) const
{
    return fieldText(fieldByName(name));
}

double DbfDataSet::FloatOfText(const QString& field)
{
    const QString text = field.trimmed();
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const double value = text.toDouble(&ok);
    // "nan" and "inf" in a damaged table are no numbers to the platform's conversion either.
    if (!ok || !std::isfinite(value))
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    return value;
}

double DbfDataSet::fieldAsFloat(int field) const
{
    return FloatOfText(fieldText(field));
}

double DbfDataSet::floatAt(int row, int field) const
{
    checkActive();
    return FloatOfText(valueAt(row, field));
}

double DbfDataSet::fieldAsFloat(const QString& name) const
{
    return fieldAsFloat(fieldByName(name));
}

void DbfDataSet::append()
{
    // This and the base versions below only check; the work itself is left to an override.
    requireModifiable();
}

void DbfDataSet::edit()
{
    requireModifiable();
}

void DbfDataSet::post()
{
    requireModifiable();
}

void DbfDataSet::cancel()
{
    requireModifiable();
}

void DbfDataSet::deleteRecord()
{
    requireModifiable();
}

void DbfDataSet::refresh()
{
    checkActive();
}

void DbfDataSet::setFieldAsString(int field, const QString& value)
{
    checkActive();
    checkEditing();
    if (field < 0 || field >= fieldCount())
        throw EDatabaseError(QStringLiteral("Field index out of range."));
    // Only the buffer changes, and it must already have an entry for each field. Writing the same
    // text again still counts as touched, and the value itself is not checked here.
    editBuffer[field] = value;
    editTouched[field] = true;
    if (currentRow >= 0)
        emit rowChanged(currentRow);
}

void DbfDataSet::checkFieldValue(int field, const QString&) const
{
    checkActive();
    if (field < 0 || field >= fieldCount())
        throw EDatabaseError(QStringLiteral("Field index out of range."));
}

void DbfDataSet::setFieldAsString(const QString& name, const QString& value)
{
    setFieldAsString(fieldByName(name), value);
}

void DbfDataSet::setFieldAsFloat(int field, double value)
{
    checkActive();
    const DbfFieldDef def = fieldDef(field);
    const bool numeric = def.kind == 'N' || def.kind == 'F';
    // A numeric field with 2 decimals gets 3.14159 as "3.14"; other kinds get up to 15 significant
    // digits.
    setFieldAsString(field,
                     numeric ? QString::number(value, 'f', def.decimals) : QString::number(value, 'g', 15));
}

void DbfDataSet::setFieldAsFloat(const QString& name, double value)
{
    setFieldAsFloat(fieldByName(name), value);
}
