/*
 * Serves one dBASE file through shapelib as numbered rows, where a row is an index into
 * liveRecords and each entry there is a physical record number. openFile pairs shapelib's handle
 * with the layout and live list of a DbfSnapshot and accepts them only when both agree, so the
 * field offsets can be applied straight to shapelib's record buffer. append and edit work in
 * editBuffer, post turns the touched fields into fixed-width bytes and writes them, and cancel
 * drops the buffer. After a write the shared snapshot is invalidated, so later readers load the
 * new bytes.
 */
#include "DbfTable.h"

#include "AppPaths.h"
#include "Clock.h"
#include "DbfSnapshot.h"
#include "Errors.h"
#include "SaveFile.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <shapefil.h>

#include <cmath>
#include <cstdio>

namespace {

// shapelib builds the file name itself from the name it is given (and looks for a code
// page file beside it); these hooks make it open exactly the file we looked up.
QByteArray& RedirectedPath()
{
    // One path for the whole process, because the open hook receives only a name and a mode. Each
    // call of RedirectingHooks overwrites it, so the shapelib open has to follow its own call
    // directly.
    static QByteArray path;
    return path;
}

// Ignores the name shapelib built, except to refuse the code page file: redirecting that request
// as well would hand shapelib the table itself as code page text.
SAFile RedirectedOpen(const char* filename, const char* access)
{
    const QByteArray name(filename);
    if (name.endsWith(".cpg") || name.endsWith(".CPG"))
        return nullptr;
    return reinterpret_cast<SAFile>(std::fopen(RedirectedPath().constData(), access));
}

// Reports success without deleting anything, so a shapelib request to remove a side file leaves
// the folder untouched.
int NoRemove(const char*)
{
    return 0;
}

// Keeps shapelib's default read, write and seek functions and replaces just opening and removing.
// The hooks open the path given here until the next call sets another.
SAHooks RedirectingHooks(const QString& path)
{
    RedirectedPath() = QFile::encodeName(path);
    SAHooks hooks;
    SASetupDefaultHooks(&hooks);
    hooks.FOpen = RedirectedOpen;
    hooks.Remove = NoRemove;
    return hooks;
}

// Turns "data//" into "data". The last character is kept, so the root "/" does not become an empty
// name.
QString StripTrailingSeparator(QString folder)
{
    while (folder.size() > 1 && (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))))
        folder.chop(1);
    return folder;
}

// CreateTable only asks whether the result is FTInvalid, so a kind missing here, such as 'M',
// cannot be created.
DBFFieldType ShapelibKind(char kind)
{
    switch (kind) {
    case 'C':
    case 'D':
        return FTString;
    case 'N':
    case 'F':
        return FTDouble;
    case 'L':
        return FTLogical;
    default:
        return FTInvalid;
    }
}

} // namespace

// Owns the shapelib handle: resetting the pointer, or an exception while openFile still holds it,
// closes the file.
struct DbfTable::OpenTableFile {
    DBFHandle handle = nullptr;
    QString path;
    // A copy of the snapshot's layout, so it outlives the snapshot when that is invalidated.
    DbfLayout layout;
    // How the handle was really opened, which can be less than the file's permissions promise.
    bool writable = false;

    ~OpenTableFile()
    {
        if (handle)
            DBFClose(handle);
    }
};

DbfTable::DbfTable(QObject* parent) : DbfDataSet(parent) {}

DbfTable::~DbfTable() = default;

void DbfTable::setDatabaseName(const QString& value)
{
    folder = value;
}

void DbfTable::setTableName(const QString& name)
{
    fileName = name;
}

QString DbfTable::filePath() const
{
    const QString base = folder.isEmpty() ? QStringLiteral(".") : StripTrailingSeparator(folder);
    return FindFileCaseInsensitive(base, fileName);
}

void DbfTable::open()
{
    if (active())
        return;
    openFile(filePath());
    // Set only after openFile has succeeded, so a failed open leaves the table inactive.
    setState(DataSetState::Browse);
    emit rowsReset();
    placeOn(0);
    // Comes after placeOn, so a freshly opened table stands at its beginning whatever placeOn did
    // to the flag.
    atBof = true;
}

namespace {

// Whether shapelib reads the file with the layout the snapshot checked: a file rewritten with
// the same size within the time stamps' resolution keeps its old snapshot, whose offsets
// would then lie outside shapelib's record buffer.
bool HandleMatchesLayout(DBFHandle handle, const DbfLayout& layout)
{
    if (handle->nRecords != layout.recordCount || handle->nFields != layout.fields.size() ||
        handle->nRecordLength != layout.recordLength || handle->nHeaderLength != layout.headerLength)
        return false;
    // Offsets count the deletion flag as byte 0: fields of width 10 and 8 lie at 1 and 11. Widths
    // are compared too, since reads take offset and width from the layout.
    for (int i = 0; i < handle->nFields; ++i)
        if (handle->panFieldOffset[i] != layout.offsets[size_t(i)] ||
            handle->panFieldSize[i] != layout.fields[i].width)
            return false;
    return true;
}

} // namespace

void DbfTable::openFile(const QString& path)
{
    // Runs at most twice. A first mismatch drops the snapshot and closes the handle by leaving the
    // scope; a second one raises.
    for (int attempt = 0;; ++attempt) {
        const auto snapshot = DbfSnapshotOf(path);
        auto opened = std::make_unique<OpenTableFile>();
        opened->path = path;
        opened->layout = snapshot->layout;
        opened->writable = QFileInfo(path).isWritable();
        SAHooks hooks = RedirectingHooks(path);
        opened->handle =
            DBFOpenLL(QFile::encodeName(path).constData(), opened->writable ? "rb+" : "rb", &hooks);
        // Permissions may allow writing while the open still fails, for example on a locked file.
        // The table then opens read-only and canModify returns false.
        if (!opened->handle && opened->writable) {
            opened->writable = false;
            opened->handle = DBFOpenLL(QFile::encodeName(path).constData(), "rb", &hooks);
        }
        if (!opened->handle)
            ThrowDbfError(path, QStringLiteral("the file cannot be read"));
        if (!HandleMatchesLayout(opened->handle, opened->layout)) {
            // Read the file again once: it may have changed since its snapshot was taken.
            InvalidateDbfSnapshot(path);
            if (attempt == 0)
                continue;
            ThrowDbfError(path, QStringLiteral("the file is damaged"));
        }
        if (opened->writable) {
            const QDate today = Clock::current().now().date();
            // The year is passed as years since 1900, so 2024 goes in as 124. The date stays in
            // the handle until a header update writes it.
            DBFSetLastModifiedDate(opened->handle, today.year() - 1900, today.month(), today.day());
        }
        // Both members change only after all checks have passed, so an exception above leaves them
        // as they were.
        liveRecords = snapshot->live;
        file = std::move(opened);
        return;
    }
}

// Also the clean-up after a failed reopen, when file is already null. The signals come last, so
// listeners see an inactive table with no rows.
void DbfTable::close()
{
    if (!active())
        return;
    file.reset();
    liveRecords.clear();
    editBuffer.clear();
    editTouched.clear();
    setState(DataSetState::Inactive);
    currentRow = -1;
    atEof = atBof = true;
    emit rowsReset();
    emit currentChanged(-1);
}

void DbfTable::CreateTable(const QString& folderName, const QString& name, const QList<DbfFieldDef>& fields)
{
    const QString path = FindFileCaseInsensitive(StripTrailingSeparator(folderName), name);
    if (fields.isEmpty())
        throw EDatabaseError(QStringLiteral("Cannot create table \"%1\": no fields.").arg(path));
    // Built in a scratch file first, so a failure leaves any old table as it was.
    QTemporaryDir scratch;
    if (!scratch.isValid())
        throw EDatabaseError(
            QStringLiteral("Cannot create table \"%1\": %2.").arg(path, scratch.errorString()));
    const QString scratchPath = scratch.filePath(QStringLiteral("new.dbf"));
    SAHooks hooks = RedirectingHooks(scratchPath);
    // A code page given as "LDID/" is stored in the table's own header, so no code page file is
    // needed beside it.
    DBFHandle handle = DBFCreateLL(QFile::encodeName(scratchPath).constData(), "LDID/87", &hooks);
    if (!handle)
        throw EDatabaseError(QStringLiteral("Cannot create table \"%1\".").arg(path));
    for (const DbfFieldDef& def : fields) {
        const QByteArray fieldName = def.name.left(10).toLatin1();
        // Decimals must be fewer than the width: at width 8, 7 pass and 8 are refused. Kinds other
        // than 'N' and 'F' must have none.
        const bool bad = ShapelibKind(def.kind) == FTInvalid || def.width < 1 || def.width > 254 ||
                         (def.kind != 'N' && def.kind != 'F' && def.decimals != 0) || def.decimals < 0 ||
                         def.decimals >= def.width;
        if (bad ||
            DBFAddNativeFieldType(handle, fieldName.constData(), def.kind, def.width, def.decimals) < 0) {
            // The handle has no owner in this function, so it must be closed by hand before
            // raising.
            DBFClose(handle);
            throw EDatabaseError(
                QStringLiteral("Cannot create table \"%1\": bad field %2.").arg(path, def.name));
        }
    }
    // Writes the header, so an empty table is complete.
    const QDate today = Clock::current().now().date();
    DBFSetLastModifiedDate(handle, today.year() - 1900, today.month(), today.day());
    DBFUpdateHeader(handle);
    DBFClose(handle);

    QFile built(scratchPath);
    if (!built.open(QIODevice::ReadOnly))
        throw EDatabaseError(
            QStringLiteral("Cannot create table \"%1\": %2.").arg(path, built.errorString()));
    QByteArray bytes = built.readAll();
    // The dBASE end-of-file mark, added only when the bytes do not already end with it.
    if (!bytes.endsWith('\x1a'))
        bytes.append('\x1a');
    SaveFile target(path);
    // A short write counts as a failure too, and commit is then not reached.
    if (!target.open(QIODevice::WriteOnly) || target.write(bytes) != bytes.size() || !target.commit())
        throw EDatabaseError(
            QStringLiteral("Cannot create table \"%1\": %2.").arg(path, target.errorString()));
    InvalidateDbfSnapshot(path);
}

int DbfTable::recordCount() const
{
    return active() ? int(liveRecords.size()) : 0;
}

int DbfTable::fieldCount() const
{
    return file ? int(file->layout.fields.size()) : 0;
}

DbfFieldDef DbfTable::fieldDef(int field) const
{
    checkActive();
    if (field < 0 || field >= fieldCount())
        throw EDatabaseError(QStringLiteral("Field index out of range."));
    return file->layout.fields[field];
}

// Takes a physical record number, not a row, and checks no ranges, so callers must. The record
// pointer leads into shapelib's own buffer, which the next read may overwrite; the returned string
// is a copy.
QString DbfTable::rawValue(int physicalRecord, int field) const
{
    const char* record = DBFReadTuple(file->handle, physicalRecord);
    if (!record)
        throw EDatabaseError(QStringLiteral("Cannot read table \"%1\".").arg(file->path));
    // Trimmed in place: a walk over a big table reads every field of it.
    QByteArrayView bytes(record + file->layout.offsets[size_t(field)], file->layout.fields[field].width);
    while (!bytes.isEmpty() && (bytes.back() == ' ' || bytes.back() == '\0'))
        bytes.chop(1);
    return QString::fromLatin1(bytes);
}

QString DbfTable::valueAt(int row, int field) const
{
    checkActive();
    // Must precede the range test: a row being inserted has the index recordCount(), which that
    // test would reject.
    if (state() == DataSetState::Insert && row == currentRow)
        return editBuffer.value(field);
    if (row < 0 || row >= recordCount() || field < 0 || field >= fieldCount())
        return QString();
    if (state() == DataSetState::Edit && row == currentRow)
        return editBuffer.value(field);
    return rawValue(liveRecords[size_t(row)], field);
}

double DbfTable::floatAt(int row, int field) const
{
    checkActive();
    // During an edit or insert the current value may exist only in the buffer, so the direct read
    // is limited to Browse.
    if (row < 0 || row >= recordCount() || field < 0 || field >= fieldCount() ||
        state() != DataSetState::Browse)
        return DbfDataSet::floatAt(row, field);
    // Read in place: a walk over a big table reads every number of it.
    const char* record = DBFReadTuple(file->handle, liveRecords[size_t(row)]);
    if (!record)
        throw EDatabaseError(QStringLiteral("Cannot read table \"%1\".").arg(file->path));
    QByteArrayView bytes(record + file->layout.offsets[size_t(field)], file->layout.fields[field].width);
    while (!bytes.isEmpty() && (bytes.back() == ' ' || bytes.back() == '\0'))
        bytes.chop(1);
    // Numbers are right-aligned in their field, so leading blanks go as well: "   12.50" becomes
    // "12.50". A blank field counts as 0.
    bytes = bytes.trimmed();
    if (bytes.isEmpty())
        return 0;
    bool ok = false;
    const double value = bytes.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return FloatOfText(QString::fromLatin1(bytes));
    return value;
}

bool DbfTable::canModify() const
{
    return file && file->writable;
}

// Posts any edit in progress, then shows an empty row one past the last: with 5 rows currentRow
// becomes 5 while recordCount() stays 5. Nothing reaches the file before post.
void DbfTable::append()
{
    requireModifiable();
    if (state() != DataSetState::Browse)
        post();
    const int count = fieldCount();
    editBuffer = QList<QString>(count);
    editTouched = QList<bool>(count, false);
    rowBeforeInsert = currentRow;
    setState(DataSetState::Insert);
    currentRow = recordCount();
    atEof = atBof = false;
    emit rowsReset();
    emit currentChanged(currentRow);
}

void DbfTable::edit()
{
    requireModifiable();
    if (state() != DataSetState::Browse)
        return;
    if (currentRow < 0)
        throw EDatabaseError(QStringLiteral("Cannot edit an empty table."));
    const int count = fieldCount();
    editBuffer.clear();
    // Copies every field, since valueAt reads the whole row from the buffer once the state is
    // Edit.
    for (int field = 0; field < count; ++field)
        editBuffer.append(rawValue(liveRecords[size_t(currentRow)], field));
    editTouched = QList<bool>(count, false);
    setState(DataSetState::Edit);
}

namespace {

// Returns exactly def.width bytes, which post relies on when it replaces a field in place. Numbers
// are padded on the left, other kinds on the right.
QByteArray FormattedValue(const DbfFieldDef& def, const QString& value, const QString& path)
{
    QByteArray text;
    if (def.kind == 'N' || def.kind == 'F') {
        const QString trimmed = value.trimmed();
        if (!trimmed.isEmpty()) {
            bool ok = false;
            const double number = trimmed.toDouble(&ok);
            if (!ok || !std::isfinite(number))
                throw EDatabaseError(QStringLiteral("'%1' is not a valid number for field %2 of \"%3\".")
                                         .arg(value, def.name, path));
            // Fewer decimals when the number does not fit, as long as its whole part does.
            for (int decimals = def.decimals; decimals >= 0; --decimals) {
                text = QByteArray::number(number, 'f', decimals);
                if (text.size() <= def.width)
                    break;
            }
            if (text.size() > def.width)
                throw EDatabaseError(QStringLiteral("Value %1 out of range for field %2 of \"%3\".")
                                         .arg(value, def.name, path));
        }
        return QByteArray(def.width - text.size(), ' ') + text;
    }
    if (def.kind == 'L') {
        // The first letter decides: "yes" gives 'T', "no" gives 'F', and blank or other text gives
        // '?'.
        const QChar c = value.trimmed().isEmpty() ? QLatin1Char('?') : value.trimmed().at(0).toUpper();
        text = QByteArray(1, QStringLiteral("TY").contains(c)   ? 'T'
                             : QStringLiteral("FN").contains(c) ? 'F'
                                                                : '?');
    } else {
        text = value.toLatin1().left(def.width);
    }
    return text + QByteArray(def.width - text.size(), ' ');
}

} // namespace

// Formats the value only for the errors this raises, so a value is refused by the same rules post
// will apply.
void DbfTable::checkFieldValue(int field, const QString& value) const
{
    DbfDataSet::checkFieldValue(field, value);
    FormattedValue(file->layout.fields[field], value, file->path);
}

void DbfTable::followAppendsOfOthers()
{
    // Another table object (or program) may have appended since this one opened; writing at
    // our own stale count would overwrite its record.
    QFile raw(file->path);
    if (!raw.open(QIODevice::ReadOnly))
        return;
    const QByteArray header = raw.read(8);
    if (header.size() < 8)
        return;
    // The count is little-endian: bytes 2C 01 00 00 give 44 + 256 = 300. The uint8_t casts keep
    // bytes above 7F from turning negative.
    const qint64 onDisk = qint64(uint8_t(header[4])) | qint64(uint8_t(header[5])) << 8 |
                          qint64(uint8_t(header[6])) << 16 | qint64(uint8_t(header[7])) << 24;
    if (onDisk == DBFGetRecordCount(file->handle))
        return;
    // Copied first, because resetting file destroys the string it is read from.
    const QString path = file->path;
    file.reset();
    try {
        openFile(path);
    } catch (...) {
        editBuffer.clear();
        editTouched.clear();
        close();
        throw;
    }
    // The pending row must stay one past the last: if 2 records were added to 5, it moves from 5
    // to 7.
    currentRow = recordCount();
}

void DbfTable::post()
{
    checkActive();
    takePendingEdits();
    if (state() == DataSetState::Browse)
        return;
    const bool inserting = state() == DataSetState::Insert;
    if (inserting)
        followAppendsOfOthers();
    // Taken only after followAppendsOfOthers, which may replace file and with it the layout.
    const DbfLayout& layout = file->layout;
    // Records are numbered from 0, so the count is the number of the next new one.
    const int record = inserting ? DBFGetRecordCount(file->handle) : liveRecords[size_t(currentRow)];
    QByteArray tuple;
    if (inserting) {
        // All blanks: the first byte marks the record as not deleted, and fields left untouched
        // stay empty.
        tuple = QByteArray(layout.recordLength, ' ');
    } else {
        const char* old = DBFReadTuple(file->handle, record);
        if (!old)
            throw EDatabaseError(QStringLiteral("Cannot read table \"%1\".").arg(file->path));
        // Starts from the stored bytes, so fields that were not touched keep them exactly.
        tuple = QByteArray(old, layout.recordLength);
    }
    for (int field = 0; field < layout.fields.size(); ++field)
        if (editTouched.value(field)) {
            const QByteArray value = FormattedValue(layout.fields[field], editBuffer[field], file->path);
            tuple.replace(layout.offsets[size_t(field)], value.size(), value);
        }
    // On failure the buffer and state are still intact, so the edit can be posted again or
    // cancelled.
    if (!DBFWriteTuple(file->handle, record, tuple.data()))
        throw EDatabaseError(QStringLiteral("Cannot write to table \"%1\".").arg(file->path));
    DBFUpdateHeader(file->handle);
    InvalidateDbfSnapshot(file->path);
    // The new number is higher than those before it, so liveRecords stays in record order.
    if (inserting)
        liveRecords.push_back(record);
    editBuffer.clear();
    editTouched.clear();
    setState(DataSetState::Browse);
    if (inserting) {
        emit rowsReset();
        placeOn(int(liveRecords.size()) - 1);
    } else {
        emit rowChanged(currentRow);
    }
}

// Nothing was written yet, so dropping the buffer is enough. A cancelled insert also removes a
// row, hence the full reset and the return to rowBeforeInsert.
void DbfTable::cancel()
{
    checkActive();
    if (state() == DataSetState::Browse)
        return;
    const bool inserting = state() == DataSetState::Insert;
    editBuffer.clear();
    editTouched.clear();
    setState(DataSetState::Browse);
    if (inserting) {
        emit rowsReset();
        placeOn(rowBeforeInsert);
    } else {
        emit rowChanged(currentRow);
    }
}

void DbfTable::deleteRecord()
{
    requireModifiable();
    if (state() == DataSetState::Insert) {
        // A row being inserted is not in the file yet, so there is nothing to mark.
        cancel();
        return;
    }
    if (currentRow < 0)
        throw EDatabaseError(QStringLiteral("Cannot delete from an empty table."));
    editBuffer.clear();
    editTouched.clear();
    setState(DataSetState::Browse);
    const int record = liveRecords[size_t(currentRow)];
    // Only sets the deletion flag, so other records keep their numbers. Deleting row 1 of {0, 1,
    // 2, 3} leaves {0, 2, 3}, and row 1 then shows record 2.
    if (!DBFMarkRecordDeleted(file->handle, record, 1))
        throw EDatabaseError(QStringLiteral("Cannot write to table \"%1\".").arg(file->path));
    DBFUpdateHeader(file->handle);
    InvalidateDbfSnapshot(file->path);
    liveRecords.erase(liveRecords.begin() + currentRow);
    const int row = currentRow;
    emit rowsReset();
    placeOn(row);
}

// Saves any edit, then reopens the file to pick up changes by others. If that fails no handle is
// left, so the table is closed before the error goes on.
void DbfTable::refresh()
{
    checkActive();
    if (state() != DataSetState::Browse)
        post();
    const int row = currentRow;
    const QString path = file->path;
    file.reset();
    try {
        openFile(path);
    } catch (...) {
        close();
        throw;
    }
    emit rowsReset();
    placeOn(row);
}
