#pragma once

#include "DbfDataSet.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <memory>
#include <unordered_map>
#include <vector>

// The checked layout of a table file: where each field lies in a record.
struct DbfLayout {
    int headerLength = 0;
    int recordLength = 0;
    int recordCount = 0;
    QList<DbfFieldDef> fields;
    std::vector<int> offsets; // of each field inside a record, after the deletion flag
};

// Checks a table file's header against its own size, since the file may come from any
// writer or be cut short. Raises EDatabaseError naming the file.
DbfLayout CheckDbfLayout(const QString& path, const QByteArray& bytes);

// The error for a table file that cannot be used.
[[noreturn]] void ThrowDbfError(const QString& path, const QString& reason);

// The bytes of a table file as last read, with its live records and, per field, an index
// from trimmed value to the live records holding it. Shared by the tables and queries opened
// on the file and read again only when the file's identity, size or time stamps change, so
// look-ups stay fast on big tables.
struct DbfSnapshot {
    // What tells one version of the file from the next: its file-system identity, its size and
    // its time stamps to the nanosecond.
    struct Version {
        quint64 device = 0;
        quint64 inode = 0;
        qint64 size = 0;
        qint64 modifiedNs = 0;
        qint64 changedNs = 0;
        bool operator==(const Version&) const = default;
    };

    QString path;
    Version version;
    QByteArray bytes;
    DbfLayout layout;
    std::vector<int> live;

    // The field's bytes of a record, trailing blanks trimmed.
    QByteArray field(int record, int field) const;
    // Live records whose field equals key (trailing blanks trimmed), in record order.
    const std::vector<int>& matching(int field, const QByteArray& key) const;

private:
    mutable std::unordered_map<int, QHash<QByteArray, std::vector<int>>> indexes;
};

// The file's snapshot, taken afresh when the file has changed since the last one. Raises
// EDatabaseError naming the file when it is missing, unreadable or damaged.
std::shared_ptr<const DbfSnapshot> DbfSnapshotOf(const QString& path);
// Forgets the file's snapshot, so the next table or query opened on it reads it again. The
// layer calls it after each of its own writes.
void InvalidateDbfSnapshot(const QString& path);

// The bytes without the trailing blanks and NULs that pad a field.
QByteArray TrimTrailingBlanks(const QByteArray& bytes);
