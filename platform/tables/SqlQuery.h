#pragma once

#include "DbfDataSet.h"

#include <QHash>
#include <QStringList>

#include <memory>
#include <vector>

struct DbfSnapshot;

// A read-only query on one dBASE table of its folder, in the small SQL the program uses:
//   select <fields or *> from "<file>" [where <field> = :<parameter> {and ...}]
// Parameters are bound as values, never put into the text. Character fields match when they
// are equal, trailing blanks not counting; other fields when both hold the same number. Any
// other SQL raises EDatabaseError.
class SqlQuery final : public DbfDataSet {
    Q_OBJECT
public:
    explicit SqlQuery(QObject* parent = nullptr);
    ~SqlQuery() override;

    void setDatabaseName(const QString& folder);

    // The text, one line per entry; lines are joined by a blank when the query runs.
    void setSql(const QStringList& lines);
    void clearSql();
    void addSql(const QString& line);
    QStringList sql() const { return lines; }

    void setParamByName(const QString& name, const QString& value);

    void open() override;
    void close() override;
    // Runs the query again, staying on the same row where it can.
    void refresh() override;

    int recordCount() const override;
    int fieldCount() const override;
    DbfFieldDef fieldDef(int field) const override;
    QString valueAt(int row, int field) const override;

private:
    QString folder;
    QStringList lines;
    QHash<QString, QString> params; // by lower-case name
    std::shared_ptr<const DbfSnapshot> snapshot;
    std::vector<int> selected; // table field of each result field
    std::vector<int> rows;     // table record of each result row
};
