// SQL text: the query layer's parser and its run on a small position table.
#include "FuzzSupport.h"

#include "Errors.h"
#include "SqlQuery.h"
#include "TestTables.h"

void PrepareFuzzTarget()
{
    WritePositionTable(FuzzFolder(), {{QStringLiteral("DOGAL"), QStringLiteral("OCEANIC ENTRY"), -15.0, 54.0},
                                      {QStringLiteral("RESNO"), QString(), -15.0, 55.0},
                                      {QStringLiteral("RESNO"), QStringLiteral("SECOND"), -14.0, 55.0}});
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SqlQuery query;
    query.setDatabaseName(FuzzFolder() + QLatin1Char('/'));
    // A line break starts another line of the query's text, as the forms hold it.
    query.setSql(QString::fromLatin1(FuzzBytes(data, size)).split(QLatin1Char('\n')));
    query.setParamByName(QStringLiteral("benfica"), QStringLiteral("RESNO"));
    query.setParamByName(QStringLiteral("procura"), QStringLiteral("DOGAL"));
    try {
        query.open();
        for (int row = 0; row < query.recordCount(); ++row)
            for (int field = 0; field < query.fieldCount(); ++field)
                query.valueAt(row, field);
        query.refresh();
    } catch (const KestroError&) {
        // Text outside the small SQL is refused, naming what is not supported.
    }
    return 0;
}
