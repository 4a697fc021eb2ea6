// A dBASE table: opened, every field of the first records read as text and as a number, and
// one record edited and posted, as the explorers' grids do.
#include "FuzzSupport.h"

#include "DbfSnapshot.h"
#include "DbfTable.h"
#include "Errors.h"

#include <algorithm>

void PrepareFuzzTarget() {}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Each input read afresh, not through what the table layer kept of the previous one, so a
    // finding reproduces from its input alone.
    InvalidateDbfSnapshot(WriteFuzzFile(QStringLiteral("FUZZ.DBF"), data, size));
    DbfTable table;
    table.setDatabaseName(FuzzFolder());
    table.setTableName(QStringLiteral("FUZZ.DBF"));
    try {
        table.open();
        const int fields = table.fieldCount();
        const int rows = std::min(table.recordCount(), 200);
        for (int row = 0; row < rows; ++row)
            for (int field = 0; field < fields; ++field)
                table.valueAt(row, field);
        for (table.first(); !table.eof() && table.recNo() < 50; table.next())
            for (int field = 0; field < fields; ++field) {
                table.fieldAsString(field);
                table.fieldAsFloat(field);
            }
        if (table.recordCount() > 0 && fields > 0) {
            table.first();
            table.edit();
            table.setFieldAsString(0, QStringLiteral("1"));
            table.post();
        }
    } catch (const KestroError&) {
        // A damaged table, or a value its field cannot hold, is refused with a message.
    }
    return 0;
}
