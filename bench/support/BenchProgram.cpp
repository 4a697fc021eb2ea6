#include "BenchProgram.h"

#include "AppPaths.h"
#include "LocaleSettings.h"

#include <algorithm>
#include <cstdio>

namespace {

// Before the application exists: the platform it starts on and the folder of its settings.
int& PrepareEnvironment(int& argc, const QTemporaryDir& configFolder)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("XDG_CONFIG_HOME", configFolder.path().toLocal8Bit());
    return argc;
}

} // namespace

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

BenchProgram::BenchProgram(int& argc, char** argv) : app(PrepareEnvironment(argc, configFolder), argv)
{
    LocaleSettings::current().loadFromSystem();
    SetProgramFolder(QStringLiteral(KESTRO_PROGRAM_DIR));
}

void BenchProgram::printMessages() const
{
    for (const MessageRecord& record : answerer.records())
        std::printf("message: %s\n", qPrintable(record.text));
}
