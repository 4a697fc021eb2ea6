/*
 * Reads a dBASE table file whole into memory and shares the result by path until the file on disk
 * changes. DbfSnapshotOf() compares the file's stat data with the cached version; on a difference
 * it reads the bytes, has CheckDbfLayout() verify them and lists the records not marked deleted.
 * field() and matching() do no range checks of their own and rely on that verification. A holder's
 * shared pointer keeps its snapshot alive after the cache has moved on.
 */
#include "DbfSnapshot.h"

#include "Errors.h"

#include <QFile>

#include <sys/stat.h>

namespace {

int ReadUInt16(const QByteArray& bytes, int at)
{
    // The casts keep a byte of 128 or more from turning negative where char is signed; bytes 65
    // and 1 give 65 + 256 = 321.
    return uint8_t(bytes[at]) | (uint8_t(bytes[at + 1]) << 8);
}

qint64 ReadUInt32(const QByteArray& bytes, int at)
{
    return qint64(uint8_t(bytes[at])) | (qint64(uint8_t(bytes[at + 1])) << 8) |
           (qint64(uint8_t(bytes[at + 2])) << 16) | (qint64(uint8_t(bytes[at + 3])) << 24);
}

std::unordered_map<QString, std::shared_ptr<const DbfSnapshot>>& Snapshots()
{
    static std::unordered_map<QString, std::shared_ptr<const DbfSnapshot>> snapshots;
    return snapshots;
}

} // namespace

void ThrowDbfError(const QString& path, const QString& reason)
{
    throw EDatabaseError(QStringLiteral("Cannot open table \"%1\": %2.").arg(path, reason));
}

QByteArray TrimTrailingBlanks(const QByteArray& bytes)
{
    qsizetype n = bytes.size();
    while (n > 0 && (bytes[n - 1] == ' ' || bytes[n - 1] == '\0'))
        --n;
    return bytes.left(n);
}

DbfLayout CheckDbfLayout(const QString& path, const QByteArray& bytes)
{
    const qint64 fileSize = bytes.size();
    if (fileSize < 32)
        ThrowDbfError(path, QStringLiteral("the file is damaged (its header is incomplete)"));
    DbfLayout layout;
    const qint64 recordCount = ReadUInt32(bytes, 4);
    layout.headerLength = ReadUInt16(bytes, 8);
    layout.recordLength = ReadUInt16(bytes, 10);
    // 33 is the 32 fixed bytes plus at least one more. The upper bound lets the field loop read
    // descriptions without leaving the file.
    if (layout.headerLength < 33 || layout.headerLength > fileSize)
        ThrowDbfError(path, QStringLiteral("the file is damaged (its header is incomplete)"));
    if (layout.recordLength < 2)
        ThrowDbfError(path, QStringLiteral("the file is damaged (bad record length)"));

    // Byte 0 of a record is its deletion mark, so fields start at 1: widths 10 and 8 get offsets 1
    // and 11 and end at 19, the least record length then accepted.
    int offset = 1;
    for (int at = 32; at + 32 <= layout.headerLength && bytes[at] != '\r'; at += 32) {
        DbfFieldDef def;
        const QByteArray name = bytes.mid(at, 11);
        const qsizetype nul = name.indexOf('\0');
        def.name = QString::fromLatin1(nul < 0 ? name : name.left(nul)).trimmed();
        def.kind = bytes[at + 11];
        def.width = uint8_t(bytes[at + 16]);
        def.decimals = uint8_t(bytes[at + 17]);
        // Character fields wider than 255 keep the high byte of the width in the decimals.
        if (def.kind == 'C') {
            // Bytes 44 and 1 give 44 + 256 = 300.
            def.width += def.decimals * 256;
            def.decimals = 0;
        }
        if (def.width < 1 || def.name.isEmpty())
            ThrowDbfError(path, QStringLiteral("the file is damaged (bad field description)"));
        layout.offsets.push_back(offset);
        offset += def.width;
        layout.fields.append(def);
    }
    if (layout.fields.isEmpty())
        ThrowDbfError(path, QStringLiteral("the file is damaged (no fields)"));
    if (offset > layout.recordLength)
        ThrowDbfError(path, QStringLiteral("the file is damaged (fields longer than the record)"));
    // The product is taken in 64 bits, as a damaged count could overflow an int. Extra bytes after
    // the last record are accepted.
    if (layout.headerLength + recordCount * layout.recordLength > fileSize)
        ThrowDbfError(path, QStringLiteral("the file is damaged (records are missing)"));
    layout.recordCount = int(recordCount);
    return layout;
}

QByteArray DbfSnapshot::field(int record, int fieldIndex) const
{
    const qsizetype at = qsizetype(layout.headerLength) + qsizetype(record) * layout.recordLength +
                         layout.offsets[size_t(fieldIndex)];
    // fromRawData() copies nothing, and a text with no blanks to trim may still point into the
    // snapshot's bytes, so the caller must keep the snapshot alive while using it.
    return TrimTrailingBlanks(
        QByteArray::fromRawData(bytes.constData() + at, layout.fields[fieldIndex].width));
}

const std::vector<int>& DbfSnapshot::matching(int fieldIndex, const QByteArray& key) const
{
    auto found = indexes.find(fieldIndex);
    // The first lookup on a field indexes all live records, and later ones reuse that index.
    // Record numbers in a hit ascend, as they do in live, and deleted records are never found.
    if (found == indexes.end()) {
        QHash<QByteArray, std::vector<int>> index;
        index.reserve(qsizetype(live.size()));
        for (int record : live)
            index[field(record, fieldIndex)].push_back(record);
        found = indexes.emplace(fieldIndex, std::move(index)).first;
    }
    static const std::vector<int> none;
    const auto hit = found->second.constFind(TrimTrailingBlanks(key));
    return hit == found->second.cend() ? none : *hit;
}

std::shared_ptr<const DbfSnapshot> DbfSnapshotOf(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        ThrowDbfError(path, QStringLiteral("the file does not exist"));
    // The version is taken before the read: a write in between leaves the older version recorded,
    // so the next call can see the difference and read again.
    DbfSnapshot::Version version;
    version.device = quint64(info.st_dev);
    version.inode = quint64(info.st_ino);
    version.size = qint64(info.st_size);
    version.modifiedNs = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    version.changedNs = qint64(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec;
    auto& snapshots = Snapshots();
    const auto cached = snapshots.find(path);
    if (cached != snapshots.end() && cached->second->version == version)
        return cached->second;

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        ThrowDbfError(path, file.errorString());
    auto snapshot = std::make_shared<DbfSnapshot>();
    snapshot->path = path;
    snapshot->version = version;
    snapshot->bytes = file.readAll();
    snapshot->layout = CheckDbfLayout(path, snapshot->bytes);
    snapshot->live.reserve(size_t(snapshot->layout.recordCount));
    const char* data = snapshot->bytes.constData() + snapshot->layout.headerLength;
    for (int record = 0; record < snapshot->layout.recordCount; ++record)
        if (data[qsizetype(record) * snapshot->layout.recordLength] != '*')
            snapshot->live.push_back(record);
    snapshots[path] = snapshot;
    return snapshot;
}

void InvalidateDbfSnapshot(const QString& path)
{
    // Snapshots already handed out stay valid; the next DbfSnapshotOf() for this path reads the
    // file again.
    Snapshots().erase(path);
}
