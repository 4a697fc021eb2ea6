// csv2dbf: writes a dBASE table from a CSV file, through the program's own table layer, so
// the shipped tables are exactly what the workstation writes itself.
//
//   csv2dbf input.csv output-folder TABLE.DBF
//
// The CSV is UTF-8 with a header row naming each field as name:kind width[.decimals]
// ("name:C9", "latitude:N11.6"); the table is built beside the output and renamed over it
// only when complete.

#include "DbfTable.h"
#include "Errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <cstdio>
#include <filesystem>

namespace {

// Splits one CSV record (RFC 4180 quoting) starting at pos; pos ends after its line break.
QStringList ReadCsvRecord(const QString& text, qsizetype& pos)
{
    // The parser has two states. Inside quotes only a quote character is special, so commas and
    // line breaks there stay part of the value.
    QStringList fields;
    QString field;
    bool quoted = false;
    while (pos < text.size()) {
        const QChar c = text[pos++];
        if (quoted) {
            if (c == u'"') {
                // A doubled quote inside quotes stands for one quote character: "a ""b""" read
                // from the file gives a "b". A single one closes the quoted part.
                if (pos < text.size() && text[pos] == u'"') {
                    field += u'"';
                    ++pos;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            fields << field;
            field.clear();
        } else if (c == u'\n' || c == u'\r') {
            // CR, LF and CR LF each end one record. Without the extra step the LF of a CR LF pair
            // would be read as a blank record of its own.
            if (c == u'\r' && pos < text.size() && text[pos] == u'\n')
                ++pos;
            break;
        } else {
            field += c;
        }
    }
    // The last field has no comma after it, so it is added here. A blank line therefore gives a
    // list of one empty string, never an empty list, and Convert relies on this to skip blank
    // lines.
    fields << field;
    return fields;
}

DbfFieldDef ParseFieldDef(const QString& text)
{
    // A name is 1 to 10 letters, digits or underscores and does not start with a digit. For
    // "latitude:N11.6" the groups give name latitude, kind N, width 11 and decimals 6; for
    // "name:C9" the fourth group is empty and decimals become 0.
    static const QRegularExpression shape(
        QStringLiteral("^([A-Za-z_][A-Za-z0-9_]{0,9}):([CNFLD])(\\d+)(?:\\.(\\d+))?$"));
    const QRegularExpressionMatch m = shape.match(text.trimmed());
    if (!m.hasMatch())
        throw KestroError(
            QStringLiteral("bad field definition \"%1\" (want name:kind width[.decimals])").arg(text));
    DbfFieldDef def;
    def.name = m.captured(1);
    def.kind = m.captured(2).at(0).toLatin1();
    def.width = m.captured(3).toInt();
    def.decimals = m.captured(4).isEmpty() ? 0 : m.captured(4).toInt();
    return def;
}

void Convert(const QString& csvPath, const QString& folder, const QString& tableName)
{
    QFile csv(csvPath);
    if (!csv.open(QIODevice::ReadOnly))
        throw KestroError(QStringLiteral("cannot read %1: %2").arg(csvPath, csv.errorString()));
    const QString text = QString::fromUtf8(csv.readAll());
    // The header and the data loop share this position: reading the header leaves it at the first
    // data record.
    qsizetype pos = 0;
    QList<DbfFieldDef> fields;
    for (const QString& column : ReadCsvRecord(text, pos))
        fields << ParseFieldDef(column);

    // Built in a folder of its own beside the output, so a failed run leaves the old table.
    const QString scratch = QDir(folder).filePath(QStringLiteral(".csv2dbf-") + tableName);
    // An exception below leaves the scratch folder behind, so the remains of an earlier run are
    // cleared first.
    QDir(scratch).removeRecursively();
    if (!QDir().mkpath(scratch))
        throw KestroError(QStringLiteral("cannot create %1").arg(scratch));
    DbfTable::CreateTable(scratch, tableName, fields);
    {
        // The inner block ends the table object's life before its file is moved.
        DbfTable table;
        table.setDatabaseName(scratch);
        table.setTableName(tableName);
        table.open();
        int line = 1;
        while (pos < text.size()) {
            ++line;
            const QStringList values = ReadCsvRecord(text, pos);
            if (values.size() == 1 && values[0].isEmpty())
                continue;
            if (values.size() != fields.size())
                throw KestroError(QStringLiteral("%1 line %2: %3 values for %4 fields")
                                      .arg(csvPath)
                                      .arg(line)
                                      .arg(values.size())
                                      .arg(fields.size()));
            // Characters outside Latin-1 do not survive the round trip, so the comparison finds
            // them: "é" passes, "€" is refused. Checking before append means no record is begun
            // for a bad row.
            for (qsizetype i = 0; i < values.size(); ++i)
                if (QString::fromLatin1(values[i].toLatin1()) != values[i])
                    throw KestroError(QStringLiteral("%1 line %2: \"%3\" is not Latin-1 text")
                                          .arg(csvPath)
                                          .arg(line)
                                          .arg(values[i]));
            table.append();
            for (int i = 0; i < int(values.size()); ++i)
                table.setFieldAsString(i, values[i]);
            table.post();
        }
        table.close();
    }
    std::error_code error;
    const std::filesystem::path built = QFile::encodeName(QDir(scratch).filePath(tableName)).toStdString();
    const std::filesystem::path target = QFile::encodeName(QDir(folder).filePath(tableName)).toStdString();
    // The scratch folder lies inside the output folder, so this is normally a move within one file
    // system. The error_code form does not throw a filesystem error; a failure becomes a
    // KestroError, the type main catches.
    std::filesystem::rename(built, target, error);
    if (error)
        throw KestroError(QStringLiteral("cannot move the table into %1: %2")
                              .arg(folder, QString::fromStdString(error.message())));
    QDir(scratch).removeRecursively();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The program name counts as the first argument, so three real ones make four.
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: csv2dbf input.csv output-folder TABLE.DBF\n");
        return 2;
    }
    try {
        Convert(args[1], args[2], args[3]);
    } catch (const KestroError& e) {
        std::fprintf(stderr, "csv2dbf: %s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
