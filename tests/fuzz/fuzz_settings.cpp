// The settings file "kestro.ini": read at start, written at exit. Whatever was read must be
// written so that the next start reads it without an error and writes the same file again
// (its line breaks may settle on one kind: a file with a lone CR is written with a CR LF).
#include "FuzzSupport.h"

#include "Errors.h"
#include "ProfileFile.h"
#include "Settings.h"

#include <QFile>

void PrepareFuzzTarget() {}

namespace {

QByteArray SettingsBytes()
{
    QFile file(SettingsFileName());
    return file.open(QIODevice::ReadOnly) ? file.readAll().replace("\r\n", "\n") : QByteArray();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FreeIniFile();
    ResetSettingsToDefaults();
    WriteFuzzFile(QStringLiteral("kestro.ini"), data, size);
    try {
        LoadSettings();
    } catch (const EConvertError&) {
        // The error box names the unreadable colour; that key took its default.
    }
    try {
        SaveSettings();
        const QByteArray saved = SettingsBytes();
        FreeIniFile();
        ResetSettingsToDefaults();
        LoadSettings();
        SaveSettings();
        if (SettingsBytes() != saved)
            FuzzFailure("the settings written do not read back as written");
    } catch (const KestroError&) {
        FuzzFailure("the settings written do not read back");
    }
    return 0;
}
