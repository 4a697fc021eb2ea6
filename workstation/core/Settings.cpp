#include "Settings.h"

#include "AppPaths.h"
#include "Errors.h"
#include "ProfileFile.h"

#include <QDir>

#include <algorithm>
#include <exception>
#include <limits>

TColor MapColors[MapLayerCount + 1];
TColor AlertColor;
TColor NormalColor;
TColor BackColor;
TFont PositionFont;
TFont FlightFont;
short AlertTime;
short UtcOffset;
short CalcInterval;
TOptionSwitches Switches;
ProfileFile* IniFile = nullptr;

namespace {

const QString DefaultColor = QStringLiteral("clred");
const QString DefaultFontName = QStringLiteral("arial");
constexpr int DefaultFontSize = 5;
constexpr int FontNameCapacity = 31;

// Everything the file holds, gathered before any of it is applied.
struct SettingsValues {
    TColor mapColors[MapLayerCount + 1] = {};
    TColor alertColor = clRed;
    TColor normalColor = clRed;
    TColor backColor = clRed;
    TFont positionFont;
    TFont flightFont;
    short alertTime = 60;
    short utcOffset = 0;
    short calcInterval = 1;
    TOptionSwitches switches;
};

TFont DefaultFont()
{
    TFont font;
    font.setFamily(DefaultFontName);
    font.setPointSize(DefaultFontSize);
    font.Color = clRed;
    return font;
}

SettingsValues DefaultValues()
{
    SettingsValues values;
    std::fill(std::begin(values.mapColors), std::end(values.mapColors), clRed);
    values.positionFont = DefaultFont();
    values.flightFont = DefaultFont();
    return values;
}

SettingsValues CurrentValues()
{
    SettingsValues values;
    std::copy(std::begin(MapColors), std::end(MapColors), std::begin(values.mapColors));
    values.alertColor = AlertColor;
    values.normalColor = NormalColor;
    values.backColor = BackColor;
    values.positionFont = PositionFont;
    values.flightFont = FlightFont;
    values.alertTime = AlertTime;
    values.utcOffset = UtcOffset;
    values.calcInterval = CalcInterval;
    values.switches = Switches;
    return values;
}

void Store(const SettingsValues& values)
{
    std::copy(std::begin(values.mapColors), std::end(values.mapColors), std::begin(MapColors));
    AlertColor = values.alertColor;
    NormalColor = values.normalColor;
    BackColor = values.backColor;
    PositionFont = values.positionFont;
    FlightFont = values.flightFont;
    AlertTime = values.alertTime;
    UtcOffset = values.utcOffset;
    CalcInterval = values.calcInterval;
    Switches = values.switches;
}

// An unreadable colour takes the default and reading goes on; the first such error is kept
// to be raised once every other key has been read, so one typo costs that key alone.
struct ColorReader {
    std::exception_ptr firstError;

    TColor operator()(const QString& section, const QString& key)
    {
        try {
            return StringToColor(IniFile->ReadString(section, key, DefaultColor));
        } catch (const EConvertError&) {
            if (!firstError)
                firstError = std::current_exception();
            return StringToColor(DefaultColor);
        }
    }
};

short ReadBounded(const QString& section, const QString& key, int defaultValue, int lowest, int highest)
{
    return static_cast<short>(std::clamp(IniFile->ReadInteger(section, key, defaultValue), lowest, highest));
}

void ReadFont(const QString& section, TFont& font, ColorReader& readColor)
{
    font.Color = readColor(section, QStringLiteral("color"));
    const QString name =
        IniFile->ReadString(section, QStringLiteral("name"), DefaultFontName).left(FontNameCapacity);
    if (!name.isEmpty())
        font.setFamily(name);
    // A point size below 1 is no font at all; above that the file is trusted.
    font.setPointSize(
        ReadBounded(section, QStringLiteral("size"), DefaultFontSize, 1, std::numeric_limits<short>::max()));
}

void WriteFont(const QString& section, const TFont& font)
{
    IniFile->WriteString(section, QStringLiteral("color"), ColorToString(font.Color));
    IniFile->WriteString(section, QStringLiteral("name"), font.family().left(FontNameCapacity));
    IniFile->WriteInteger(section, QStringLiteral("size"), font.pointSize());
}

const QString MapColorsSection = QStringLiteral("map_colors");
const QString LabelColorsSection = QStringLiteral("label_colors");
const QString PositionFontSection = QStringLiteral("posifnt");
const QString FlightFontSection = QStringLiteral("voofnt");
const QString TimeSection = QStringLiteral("time");
const QString ShowSection = QStringLiteral("show");

QString MapColorKey(int layer)
{
    return QStringLiteral("mapcolor%1").arg(layer);
}

struct SwitchKey {
    const char* key;
    bool TOptionSwitches::*value;
};

constexpr SwitchKey SwitchKeys[] = {
    {"callsign", &TOptionSwitches::ShowCallsign}, {"level", &TOptionSwitches::ShowFlightLevel},
    {"mach", &TOptionSwitches::ShowMachNumber},   {"type", &TOptionSwitches::ShowAircraftType},
    {"sound", &TOptionSwitches::Sound},           {"search", &TOptionSwitches::SearchForAircraftType},
};

} // namespace

QString SettingsFileName()
{
    return FindFileCaseInsensitive(ConfigFolder(), QStringLiteral("kestro.ini"));
}

void CreateIniFile()
{
    FreeIniFile();
    IniFile = new ProfileFile(SettingsFileName());
}

void FreeIniFile()
{
    delete IniFile;
    IniFile = nullptr;
}

void LoadSettings()
{
    if (!IniFile)
        CreateIniFile();
    // Every key has its default; only an empty face name keeps what the font had.
    SettingsValues values = CurrentValues();
    ColorReader readColor;
    for (int layer = 1; layer <= MapLayerCount; ++layer)
        values.mapColors[layer] = readColor(MapColorsSection, MapColorKey(layer));
    values.alertColor = readColor(LabelColorsSection, QStringLiteral("alertcolor"));
    values.normalColor = readColor(LabelColorsSection, QStringLiteral("normalcolor"));
    values.backColor = readColor(LabelColorsSection, QStringLiteral("backcolor"));
    ReadFont(PositionFontSection, values.positionFont, readColor);
    ReadFont(FlightFontSection, values.flightFont, readColor);
    // The file is hand-editable: values are held in the ranges the dialog offers, so the
    // timer never runs at a zero or negative period.
    values.alertTime = ReadBounded(TimeSection, QStringLiteral("alerttime"), 60,
                                   std::numeric_limits<short>::min(), std::numeric_limits<short>::max());
    values.utcOffset = ReadBounded(TimeSection, QStringLiteral("difutc"), 0, -12, 12);
    values.calcInterval = ReadBounded(TimeSection, QStringLiteral("intcalc"), 1, 1, 60);
    TOptionSwitches defaults;
    for (const SwitchKey& entry : SwitchKeys)
        values.switches.*entry.value =
            IniFile->ReadBool(ShowSection, QString::fromLatin1(entry.key), defaults.*entry.value);
    Store(values);
    if (readColor.firstError)
        std::rethrow_exception(readColor.firstError);
}

void SaveSettings()
{
    if (!IniFile)
        CreateIniFile();
    // Other programs or the user may have changed the file since the start.
    IniFile->Reload();
    for (int layer = 1; layer <= MapLayerCount; ++layer)
        IniFile->WriteString(MapColorsSection, MapColorKey(layer), ColorToString(MapColors[layer]));
    IniFile->WriteString(LabelColorsSection, QStringLiteral("alertcolor"), ColorToString(AlertColor));
    IniFile->WriteString(LabelColorsSection, QStringLiteral("normalcolor"), ColorToString(NormalColor));
    IniFile->WriteString(LabelColorsSection, QStringLiteral("backcolor"), ColorToString(BackColor));
    WriteFont(PositionFontSection, PositionFont);
    WriteFont(FlightFontSection, FlightFont);
    IniFile->WriteInteger(TimeSection, QStringLiteral("alerttime"), AlertTime);
    IniFile->WriteInteger(TimeSection, QStringLiteral("difutc"), UtcOffset);
    IniFile->WriteInteger(TimeSection, QStringLiteral("intcalc"), CalcInterval);
    for (const SwitchKey& entry : SwitchKeys)
        IniFile->WriteBool(ShowSection, QString::fromLatin1(entry.key), Switches.*entry.value);
    QDir().mkpath(ConfigFolder());
    IniFile->UpdateFile();
}

void ResetSettingsToDefaults()
{
    Store(DefaultValues());
}

// The program starts with the defaults until the settings file is read.
static const bool settingsInitialised = (ResetSettingsToDefaults(), true);
