#pragma once

#include "DbfDataSet.h"

#include <QList>
#include <QString>

#include <memory>
#include <vector>

// A dBASE table in a folder. The file name is looked up without regard to letter case.
// Every post or delete writes the record and the header, so the file stays valid for other readers.
class DbfTable final : public DbfDataSet {
    Q_OBJECT
public:
    explicit DbfTable(QObject* parent = nullptr);
    ~DbfTable() override;

    // The folder (a trailing separator is allowed) and the file name of the table.
    void setDatabaseName(const QString& folder);
    void setTableName(const QString& name);
    QString tableName() const { return fileName; }
    // The file the table opens: the file name looked up in the folder.
    QString filePath() const;

    // Raises EDatabaseError naming the file when it is missing or damaged.
    void open() override;
    void close() override;

    // Writes a new empty table (replacing any file of that name) with these fields.
    // Field names are cut to 10 characters, as dBASE holds them.
    static void CreateTable(const QString& folder, const QString& fileName, const QList<DbfFieldDef>& fields);

    int recordCount() const override;
    int fieldCount() const override;
    DbfFieldDef fieldDef(int field) const override;
    QString valueAt(int row, int field) const override;
    double floatAt(int row, int field) const override;

    bool canModify() const override;
    void append() override;
    void edit() override;
    void post() override;
    void cancel() override;
    void deleteRecord() override;
    void refresh() override;
    void checkFieldValue(int field, const QString& value) const override;

private:
    // The file as shapelib holds it open, with the layout checked when it was opened.
    struct OpenTableFile;

    void openFile(const QString& path);
    void followAppendsOfOthers();
    QString rawValue(int physicalRecord, int field) const;

    QString folder;
    QString fileName;
    std::unique_ptr<OpenTableFile> file;
    std::vector<int> liveRecords; // physical record numbers of the rows shown
    int rowBeforeInsert = -1;     // where a cancelled insert goes back to
};
