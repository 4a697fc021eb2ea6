// Open time of a 200,000-row position table and the time of one position look-up.
#include "AppPaths.h"
#include "BenchProgram.h"
#include "DbfTable.h"
#include "InfoLine.h"
#include "PositionResolution.h"
#include "SqlQuery.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int Rows = 200000;

double Milliseconds(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;

    QElapsedTimer timer;
    timer.start();
    DbfTable::CreateTable(dir.path(), QStringLiteral("AIRDATA.DBF"),
                          {{QStringLiteral("name"), 'C', 9, 0},
                           {QStringLiteral("comment"), 'C', 30, 0},
                           {QStringLiteral("longitude"), 'N', 19, 11},
                           {QStringLiteral("latitude"), 'N', 19, 11}});
    {
        DbfTable table;
        table.setDatabaseName(dir.path());
        table.setTableName(QStringLiteral("AIRDATA.DBF"));
        table.open();
        for (int row = 0; row < Rows; ++row) {
            table.append();
            table.setFieldAsString(0, QStringLiteral("P%1").arg(row, 6, 10, QLatin1Char('0')));
            table.setFieldAsString(1, QStringLiteral("generated position %1").arg(row));
            table.setFieldAsFloat(2, -180.0 + (row % 3600) / 10.0);
            table.setFieldAsFloat(3, -90.0 + (row % 1800) / 10.0);
            table.post();
        }
    }
    std::printf("build: %d rows in %.0f ms\n", Rows, Milliseconds(timer));

    timer.restart();
    DbfTable table;
    table.setDatabaseName(dir.path() + QLatin1Char('/'));
    table.setTableName(QStringLiteral("AIRDATA.DBF"));
    table.open();
    std::printf("table open: %.2f ms (%d records; goal under 100 ms)\n", Milliseconds(timer),
                table.recordCount());

    SetProgramFolder(dir.path());
    long double latitude = 0;
    long double longitude = 0;
    bool error = false;
    QString comment;
    timer.restart();
    LookupPosition(QStringLiteral("P199990"), latitude, longitude, error, comment);
    std::printf("first look-up (builds the name index): %.2f ms\n", Milliseconds(timer));

    auto measure = [&](const QString& name, bool expectError) {
        std::vector<double> times;
        for (int run = 0; run < 200; ++run) {
            timer.restart();
            LookupPosition(name, latitude, longitude, error, comment);
            times.push_back(Milliseconds(timer));
            if (error != expectError)
                std::printf("unexpected result for %s\n", qPrintable(name));
        }
        return Median(times);
    };
    std::printf("look-up near the end: %.3f ms median (goal under 1 ms)\n",
                measure(QStringLiteral("P199990"), false));
    std::printf("look-up of a missing name: %.3f ms median (goal under 1 ms)\n",
                measure(QStringLiteral("NOWHERE"), true));
    PositionQuery().close();
    return 0;
}
