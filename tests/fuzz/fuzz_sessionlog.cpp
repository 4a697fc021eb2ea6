// A session log: 50 slot records, read into the slots. What was read must save and read again.
#include "FuzzSupport.h"

#include "Errors.h"
#include "SessionLog.h"

void PrepareFuzzTarget() {}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    LogFileName = WriteFuzzFile(QStringLiteral("input.log"), data, size);
    try {
        LoadLogFile();
    } catch (const KestroError&) {
        // Reported in the error box; the slots read before the fault stay.
    }
    LogFileName = FuzzPath(QStringLiteral("saved.log"));
    try {
        SaveLogFile();
        LoadLogFile();
    } catch (const KestroError&) {
        FuzzFailure("a log the program saved does not read back");
    }
    return 0;
}
