#pragma once

#include <QFile>
#include <QString>

// A file written whole or not at all: the bytes go to a temporary file beside the target,
// named after it ("kestro.ini" -> "kestro.ini.saving"), which commit() renames over the
// target. The name is always the same, so a copy left behind by a save that was killed is
// removed by the next save of the same file. Used in place of QSaveFile, whose random
// temporary names a kill leaves behind for good.
class SaveFile final : public QFile {
public:
    explicit SaveFile(const QString& target);
    ~SaveFile() override; // an uncommitted temporary file is removed

    // Opens the temporary file for writing, after removing one left by an earlier save.
    // Only write modes are taken.
    bool open(OpenMode mode) override;
    // Closes the temporary file and renames it over the target; false, with error() and
    // errorString() set, when any write or the rename failed. The temporary file is gone
    // either way.
    bool commit();
    // Drops what was written; the target stays as it was.
    void cancelWriting();

    // A writable target in a folder that takes no new file is written in place: saved, but
    // not whole or not at all.
    void setDirectWriteFallback(bool enabled) { directFallback = enabled; }

    QString targetName() const { return target; }
    FileError error() const { return failure != NoError ? failure : QFile::error(); }

    static QString TemporaryName(const QString& target);

private:
    void fail(FileError kind, const QString& text);

    QString target;
    bool directFallback = false;
    bool direct = false;
    bool cancelled = false;
    FileError failure = NoError;
};
