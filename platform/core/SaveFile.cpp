#include "SaveFile.h"

#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {
// A link is saved through: the file it names is replaced, the link stays.
QString ResolvedTarget(const QString& path)
{
    const QFileInfo info(path);
    return info.isSymLink() ? info.symLinkTarget() : path;
}
} // namespace

SaveFile::SaveFile(const QString& targetPath) : target(ResolvedTarget(targetPath)) {}

SaveFile::~SaveFile()
{
    if (isOpen() && !direct)
        cancelWriting();
}

QString SaveFile::TemporaryName(const QString& targetPath)
{
    return targetPath + QStringLiteral(".saving");
}

void SaveFile::fail(FileError kind, const QString& text)
{
    failure = kind;
    setErrorString(text);
}

bool SaveFile::open(OpenMode mode)
{
    failure = NoError;
    cancelled = false;
    direct = false;
    if (!(mode & WriteOnly) || (mode & (ReadOnly | Append))) {
        fail(OpenError, QStringLiteral("A file to save is opened for writing only"));
        return false;
    }
    if (QFileInfo(target).isDir()) {
        fail(OpenError, QStringLiteral("Is a directory"));
        return false;
    }
    const QString temporary = TemporaryName(target);
    QFile::remove(temporary);
    setFileName(temporary);
    if (QFile::open(WriteOnly | Truncate | (mode & (Text | Unbuffered)))) {
        // The saved file keeps the permissions the old one had.
        if (QFile::exists(target))
            setPermissions(QFile::permissions(target));
        return true;
    }
    if (directFallback && QFileInfo::exists(target)) {
        setFileName(target);
        direct = QFile::open(WriteOnly | Truncate | (mode & (Text | Unbuffered)));
        return direct;
    }
    return false;
}

bool SaveFile::commit()
{
    if (!isOpen())
        return false;
    if (direct) {
        flush();
        const bool written = QFile::error() == NoError;
        close();
        return written && !cancelled && QFile::error() == NoError;
    }
    const QString temporary = fileName();
    const bool written = !cancelled && flush() && QFile::error() == NoError;
    close();
    if (!written || QFile::error() != NoError) {
        if (failure == NoError)
            fail(WriteError, errorString());
        QFile::remove(temporary);
        return false;
    }
    // rename() replaces the target in one step, so the target is either the old or the new file.
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) != 0) {
        fail(RenameError, QString::fromLocal8Bit(std::strerror(errno)));
        QFile::remove(temporary);
        return false;
    }
    return true;
}

void SaveFile::cancelWriting()
{
    if (!isOpen())
        return;
    cancelled = true;
    if (direct)
        return;
    const QString temporary = fileName();
    close();
    QFile::remove(temporary);
}
