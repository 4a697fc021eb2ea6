// The code lists and frequency notes of the "data" folder: read as lines, and what is saved
// from them reads back as the same lines.
#include "FuzzSupport.h"

#include "DataTexts.h"
#include "Errors.h"

void PrepareFuzzTarget() {}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QStringList lines = LoadTextLines(WriteFuzzFile(QStringLiteral("2code.dat"), data, size));
    const QString saved = FuzzPath(QStringLiteral("saved.dat"));
    SaveTextLines(saved, lines);
    if (LoadTextLines(saved) != lines)
        FuzzFailure("saved lines do not read back as the same lines");
    return 0;
}
