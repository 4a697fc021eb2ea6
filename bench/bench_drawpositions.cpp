// Draw|Draw Positions over the shipped position table, with the Position Explorer shown, beside
// its floor: the same marks drawn from rows already in memory. Goal: under 1 s, within 1.5
// times the floor.
#include "AppPaths.h"
#include "BenchProgram.h"
#include "DbfTable.h"
#include "GridMarks.h"
#include "KestroApplication.h"
#include "LocaleSettings.h"
#include "MapImage.h"
#include "MessageBox.h"
#include "Startup.h"
#include "Unitmain.h"
#include "Unitposi.h"

#include <QAction>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int Runs = 5;

struct Mark {
    double latitude;
    double longitude;
    QString name;
    QString comment;
};

} // namespace

int main(int argc, char** argv)
{
    BenchProgram program(argc, argv);
    StartProgram();
    if (!mainform || !posiform) {
        std::fprintf(stderr, "the windows were not created\n");
        return 1;
    }
    posiform->ShowWindow();
    QApplication::processEvents();

    const QImage original = mainform->Image1->picture();
    QElapsedTimer timer;
    // The first run also fills the font's glyph caches and is not counted; the median of the
    // others is.
    std::vector<double> commands;
    for (int run = 0; run <= Runs; ++run) {
        mainform->Image1->picture() = original;
        timer.restart();
        mainform->DrawPositions1->trigger();
        if (run > 0)
            commands.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    const double command = Median(commands);
    const int rows = posiform->Table1->recordCount();

    std::vector<Mark> marks;
    {
        DbfTable table;
        table.setDatabaseName(ProgramDatabaseFolder());
        table.setTableName(QStringLiteral("AIRDATA.DBF"));
        table.open();
        marks.reserve(size_t(table.recordCount()));
        for (int row = 0; row < table.recordCount(); ++row)
            marks.push_back({table.valueAt(row, 3).toDouble(), table.valueAt(row, 2).toDouble(),
                             table.valueAt(row, 0), table.valueAt(row, 1)});
    }
    std::vector<double> floors;
    for (int run = 0; run < Runs; ++run) {
        QImage picture = original;
        timer.restart();
        PositionMarkPainter painter(picture);
        for (const Mark& mark : marks)
            painter.draw(mark.latitude, mark.longitude, mark.name, mark.comment);
        floors.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    const double floor = Median(floors);
    std::printf("Draw Positions, %d rows: median %.0f ms (goal under 1000 ms and 1.5 x the floor)\n", rows,
                command);
    std::printf("floor, the same marks from memory: median %.0f ms (ratio %.2f)\n", floor, command / floor);
    program.printMessages();
    DestroyWindows();
    return 0;
}
