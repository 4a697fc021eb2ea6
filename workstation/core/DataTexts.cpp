#include "DataTexts.h"

#include "AppPaths.h"
#include "Errors.h"
#include "SaveFile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

constexpr int FileNotFound = 2;
constexpr int AccessDenied = 5;

} // namespace

QString DataFile(const QString& fileName)
{
    return ProgramFile(QStringLiteral("data/") + fileName);
}

QStringList LoadTextLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EInOutError(FileNotFound,
                          QStringLiteral("Cannot open file %1").arg(QDir::toNativeSeparators(path)));
    const QString text = QString::fromLatin1(file.readAll());
    // A line ends at a CR, an LF or the pair of them; the last line break ends no empty line.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(lineBreak);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

void SaveTextLines(const QString& path, const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += line.toLatin1();
        bytes += "\r\n";
    }
    SaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw EInOutError(AccessDenied,
                          QStringLiteral("Cannot create file %1").arg(QDir::toNativeSeparators(path)));
}
