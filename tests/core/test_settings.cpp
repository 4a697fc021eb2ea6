/*
 * Checks how the program's settings travel between global variables and an ini file, and how that
 * file is parsed and rewritten. Most tests write raw bytes, call LoadSettings, look at the
 * globals, and often call SaveSettings and compare the bytes on disk. The globals and the open ini
 * file outlive a single test, so init and cleanup reset both and point XDG_CONFIG_HOME at a fresh
 * folder. Within a test, ResetSettingsToDefaults and FreeIniFile before a second LoadSettings play
 * the part of a new program start. The last tests use ProfileFile directly, without the globals.
 */
#include "DataRow.h"
#include "Errors.h"
#include "OwnerPermissionsOnly.h"
#include "ProfileFile.h"
#include "Settings.h"

#include <QtTest>

#include <algorithm>

// Every test runs on its own configuration folder, so "kestro.ini" is the test's own file.
class TestSettings final : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void missingFileGivesDefaults();
    void missingKeysGiveDefaults();
    void colorSpellings_data();
    void colorSpellings();
    void unreadableColorCostsThatKeyAlone_data();
    void unreadableColorCostsThatKeyAlone();
    void integersAndSwitches_data();
    void integersAndSwitches();
    void fontFaceName();
    void fontNameCutToBlanksReadsBackAsWritten();
    void colorTexts_data();
    void colorTexts();
    void newFileHoldsEveryKeyInOrder();
    void writeKeepsRestOfFile();
    void lineEndsAndByteOrderMark_data();
    void lineEndsAndByteOrderMark();
    void fileFoundWithoutRegardToCase();
    void stylesAreNotStored();
    void failedWriteLeavesNothing();
    void readOnlyFolderWritesFileInPlace();
    void profileLookup_data();
    void profileLookup();
    void writtenValuesReadBack_data();
    void writtenValuesReadBack();

private:
    QString iniPath() const { return config->path() + QStringLiteral("/kestro.ini"); }
    void writeIni(const QByteArray& bytes, const QString& name = QStringLiteral("kestro.ini")) const;
    QByteArray readIni(const QString& name = QStringLiteral("kestro.ini")) const;

    std::unique_ptr<QTemporaryDir> config;
};

// Qt Test runs this before each data row too, so rows cannot see each other's files or values. The
// variable is set before anything is loaded, so that the first LoadSettings of the test already
// looks in the new folder.
void TestSettings::init()
{
    config = std::make_unique<QTemporaryDir>();
    QVERIFY(config->isValid());
    qputenv("XDG_CONFIG_HOME", config->path().toLocal8Bit());
    FreeIniFile();
    ResetSettingsToDefaults();
}

void TestSettings::cleanup()
{
    FreeIniFile();
    ResetSettingsToDefaults();
    qunsetenv("XDG_CONFIG_HOME");
    // Destroying the QTemporaryDir deletes the folder with its files, so this comes last, when the
    // settings no longer point there.
    config.reset();
}

// Writes the bytes as they are, since the file is not opened in text mode; the line-end tests
// depend on that. The name is relative to the test's folder and may hold a subfolder, such as
// "ro/kestro.ini". The local QFile closes on return, so the bytes are on disk before LoadSettings
// runs. A failed QVERIFY here leaves only this helper: the calling test is marked as failed but
// runs on.
void TestSettings::writeIni(const QByteArray& bytes, const QString& name) const
{
    QFile file(config->path() + QLatin1Char('/') + name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that cannot be opened gives an empty array, the same as an empty file.
QByteArray TestSettings::readIni(const QString& name) const
{
    QFile file(config->path() + QLatin1Char('/') + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

namespace {

void VerifyDefaults()
{
    // Map layers are numbered from 1 to MapLayerCount, matching the keys mapcolor1 to mapcolor8;
    // element 0 is not looked at.
    for (int layer = 1; layer <= MapLayerCount; ++layer)
        QCOMPARE(MapColors[layer], clRed);
    QCOMPARE(AlertColor, clRed);
    QCOMPARE(NormalColor, clRed);
    QCOMPARE(BackColor, clRed);
    for (const TFont* font : {&PositionFont, &FlightFont}) {
        QCOMPARE(font->Color, clRed);
        QCOMPARE(font->family(), QStringLiteral("arial"));
        QCOMPARE(font->pointSize(), 5);
    }
    // QCOMPARE wants the same type on both sides, and these settings are shorts, hence the casts.
    QCOMPARE(AlertTime, short(60));
    QCOMPARE(UtcOffset, short(0));
    QCOMPARE(CalcInterval, short(1));
    QVERIFY(Switches.ShowCallsign);
    QVERIFY(Switches.ShowFlightLevel);
    QVERIFY(!Switches.ShowMachNumber);
    QVERIFY(!Switches.ShowAircraftType);
    QVERIFY(Switches.Sound);
    QVERIFY(Switches.SearchForAircraftType);
}

// Settings that differ from every default, to see what a reading overwrites.
void SetNonDefaults()
{
    std::fill(std::begin(MapColors), std::end(MapColors), clGreen);
    AlertColor = NormalColor = BackColor = clGreen;
    FlightFont.Color = PositionFont.Color = clGreen;
    FlightFont.setFamily(QStringLiteral("Courier"));
    FlightFont.setPointSize(12);
    AlertTime = 99;
    UtcOffset = 3;
    CalcInterval = 7;
    // The values follow the order of the struct's fields, and each is the opposite of what
    // VerifyDefaults expects. A switch added to the struct needs its value here and a check there.
    Switches = TOptionSwitches{false, false, true, true, false, false};
}

} // namespace

void TestSettings::missingFileGivesDefaults()
{
    // init has already set the defaults, so without this step the test would pass even if
    // LoadSettings left the globals untouched.
    SetNonDefaults();
    LoadSettings();
    VerifyDefaults();
    QVERIFY(!QFileInfo::exists(iniPath())); // reading creates no file
}

void TestSettings::missingKeysGiveDefaults()
{
    // Covers three kinds of gap: a section without keys, a section with only an unknown key, and
    // sections that are absent, such as the two fonts.
    writeIni("[map_colors]\n[time]\nother=1\n[show]\n");
    SetNonDefaults();
    LoadSettings();
    VerifyDefaults();
}

void TestSettings::colorSpellings_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<TColor>("color");
    QTest::newRow("default spelling") << "clred" << clRed;
    QTest::newRow("upper case") << "CLRED" << clRed;
    QTest::newRow("mixed case") << "ClBlUe" << clBlue;
    // Red is the lowest byte of a TColor, so $000000FF and the decimal 255 below both mean clRed.
    QTest::newRow("dollar hex of red") << "$000000FF" << clRed;
    QTest::newRow("lower-case hex digits") << "$00804080" << TColor(0x804080);
    QTest::newRow("decimal") << "255" << clRed;
    QTest::newRow("system colour name") << "clbtnface" << clBtnFace;
    // The system colours are negative numbers that end at -21; -22 is refused in
    // unreadableColorCostsThatKeyAlone. The upper limit in the next row is tested the same way,
    // with $3000000 as the first value refused.
    QTest::newRow("last system colour by number") << "-21" << clBtnHighlight;
    QTest::newRow("highest value") << "$2FFFFFF" << TColor(0x2FFFFFF);
    QTest::newRow("hex with leading zeros beyond eight digits") << "$00000000FF" << clRed;
    QTest::newRow("blanks around") << "  clLime  " << clLime;
}

void TestSettings::colorSpellings()
{
    QFETCH(QString, text);
    QFETCH(TColor, color);
    // The same text goes to a map colour and to a font colour, so both places are held to the same
    // spellings. mapcolor2 is left out and must stay at its default.
    writeIni("[map_colors]\nmapcolor1=" + text.toLatin1() + "\n[voofnt]\ncolor=" + text.toLatin1() + "\n");
    LoadSettings();
    QCOMPARE(MapColors[1], color);
    QCOMPARE(FlightFont.Color, color);
    QCOMPARE(MapColors[2], clRed);
}

namespace {

// Every key away from its default, in the shape SaveSettings writes.
const QByteArray EveryKeySet =
    "[map_colors]\nmapcolor1=clGreen\nmapcolor2=clNavy\nmapcolor3=clOlive\nmapcolor4=clTeal\n"
    "mapcolor5=clGray\nmapcolor6=clBlue\nmapcolor7=clAqua\nmapcolor8=clPurple\n"
    "\n[label_colors]\nalertcolor=clYellow\nnormalcolor=clLime\nbackcolor=$00402010\n"
    "\n[posifnt]\ncolor=clWhite\nname=Courier\nsize=9\n"
    "\n[voofnt]\ncolor=clSilver\nname=Times\nsize=11\n"
    "\n[time]\nalerttime=300\ndifutc=-5\nintcalc=5\n"
    "\n[show]\ncallsign=0\nlevel=0\nmach=1\ntype=1\nsound=0\nsearch=0\n";

} // namespace

void TestSettings::unreadableColorCostsThatKeyAlone_data()
{
    // goodLine must occur just once in EveryKeySet, because replace changes each match. The key
    // "color" stands in both font sections, so the value is needed to tell them apart:
    // color=clWhite is found only in [posifnt].
    QTest::addColumn<QByteArray>("goodLine");
    QTest::addColumn<QByteArray>("badLine");
    QTest::addColumn<QString>("message");
    QTest::newRow("word for a layer colour") << QByteArray("mapcolor2=clNavy") << QByteArray("mapcolor2=blue")
                                             << "'blue' is not a valid integer value";
    QTest::newRow("empty value") << QByteArray("mapcolor8=clPurple") << QByteArray("mapcolor8=")
                                 << "'' is not a valid integer value";
    // Integer keys do accept this prefix, as intcalc=0x1E in the next test shows; colours take $
    // or decimal only.
    QTest::newRow("0x is no colour prefix")
        << QByteArray("color=clWhite") << QByteArray("color=0xFF") << "'0xFF' is not a valid integer value";
    // The text is a number but lies outside the colour range, so the message speaks of a color
    // value and not of an integer value.
    QTest::newRow("above range") << QByteArray("color=clSilver") << QByteArray("color=$3000000")
                                 << "'$3000000' is not a valid color value";
    QTest::newRow("below the system colours")
        << QByteArray("backcolor=$00402010") << QByteArray("backcolor=-22")
        << "'-22' is not a valid color value";
}

// The error box still tells of the typo, but only that key takes its default: the exit
// writes every other value back as it was read.
void TestSettings::unreadableColorCostsThatKeyAlone()
{
    QFETCH(QByteArray, goodLine);
    QFETCH(QByteArray, badLine);
    QFETCH(QString, message);
    QByteArray file = EveryKeySet;
    // Guards the test data: if the line were not there, replace would do nothing and the file
    // would hold no error.
    QVERIFY(file.contains(goodLine + '\n'));
    file.replace(goodLine + '\n', badLine + '\n');
    writeIni(file);
    try {
        LoadSettings();
        QFAIL("no error raised");
    } catch (const EConvertError& error) {
        QCOMPARE(error.message(), message);
    }
    // [time] and [show] come after all the colours in the file, yet they are loaded although an
    // exception was raised. The error must therefore wait until the remaining keys have been read.
    QCOMPARE(AlertTime, short(300));
    QCOMPARE(CalcInterval, short(5));
    QVERIFY(Switches.ShowMachNumber);

    SaveSettings();
    QByteArray expected = EveryKeySet;
    // Keeps the key with its equals sign and puts the default behind it: mapcolor2=clNavy becomes
    // mapcolor2=clRed.
    expected.replace(goodLine + '\n', goodLine.left(goodLine.indexOf('=') + 1) + "clRed\n");
    // Lines are written in CR LF, whatever ended them in the file read.
    QCOMPARE(readIni(), expected.replace("\n", "\r\n"));
}

void TestSettings::integersAndSwitches_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("alertTime");
    QTest::addColumn<int>("calcInterval");
    QTest::addColumn<bool>("callsign");
    QTest::addColumn<bool>("mach");

    // A switch need not be 1 to be on: mach=2 reads as true. Keys left out of a row fall back to
    // their defaults, which is why the expected values of later rows are often 60, 1, true and
    // false.
    QTest::newRow("decimal, switches of 2 and 0")
        << QByteArray("[time]\nalerttime=120\nintcalc=60\n[show]\ncallsign=0\nmach=2") << 120 << 60 << false
        << true;
    // $78 is 7 * 16 + 8 = 120 and 0x1E is 16 + 14 = 30.
    QTest::newRow("dollar and 0x hex")
        << QByteArray("[time]\nalerttime=$78\nintcalc=0x1E\n[show]\nmach=$1") << 120 << 30 << true << true;
    // Unlike a bad colour, a bad integer or switch raises no error; the default is taken silently,
    // even for 12a, which starts with digits.
    QTest::newRow("not numbers read as defaults")
        << QByteArray("[time]\nalerttime=12a\nintcalc=x\n[show]\ncallsign=x\nmach=yes") << 60 << 1 << true
        << false;
    QTest::newRow("negative alert time kept")
        << QByteArray("[time]\nalerttime=-30") << -30 << 1 << true << false;
    // Only the interval is limited: 0 is raised to 1 and 3600 is lowered to 60, while the alert
    // time in the row above may even be negative.
    QTest::newRow("interval held to 1..60") << QByteArray("[time]\nintcalc=0") << 60 << 1 << true << false;
    QTest::newRow("interval above 60") << QByteArray("[time]\nintcalc=3600") << 60 << 60 << true << false;
    QTest::newRow("names in any case")
        << QByteArray("[TIME]\nAlertTime=7\n[Show]\nCALLSIGN=0") << 7 << 1 << false << false;
}

void TestSettings::integersAndSwitches()
{
    QFETCH(QByteArray, file);
    QFETCH(int, alertTime);
    QFETCH(int, calcInterval);
    QFETCH(bool, callsign);
    QFETCH(bool, mach);
    writeIni(file + "\n");
    LoadSettings();
    QCOMPARE(int(AlertTime), alertTime);
    QCOMPARE(int(CalcInterval), calcInterval);
    QCOMPARE(Switches.ShowCallsign, callsign);
    QCOMPARE(Switches.ShowMachNumber, mach);
}

void TestSettings::fontFaceName()
{
    // Face names are cut at 31 characters, and "Times New Roman Extra Condensed" is exactly 31
    // long, so " Bold Italic" is lost.
    writeIni("[posifnt]\nname=\nsize=9\n[voofnt]\nname=Times New Roman Extra Condensed Bold Italic\n");
    // Courier is not the default face, so the check can tell a kept name from one reset to arial.
    PositionFont.setFamily(QStringLiteral("Courier"));
    LoadSettings();
    QCOMPARE(PositionFont.family(), QStringLiteral("Courier")); // an empty name keeps the face
    QCOMPARE(PositionFont.pointSize(), 9);
    QCOMPARE(FlightFont.family(), QStringLiteral("Times New Roman Extra Condensed"));
}

void TestSettings::fontNameCutToBlanksReadsBackAsWritten()
{
    LoadSettings();
    // The cut at 31 characters ends in the blank before "Bold".
    FlightFont.setFamily(QStringLiteral("Kestro Test Face Number 123456 Bold"));
    SaveSettings();
    ResetSettingsToDefaults();
    FreeIniFile();
    LoadSettings();
    // Lookup trims blanks around a bare value, so the blank at the end survives only if the save
    // protects it, as quotes do.
    QCOMPARE(FlightFont.family(), QStringLiteral("Kestro Test Face Number 123456 "));
}

void TestSettings::colorTexts_data()
{
    QTest::addColumn<TColor>("color");
    QTest::addColumn<QString>("text");
    QTest::newRow("red has a name") << clRed << "clRed";
    QTest::newRow("system colour") << clInactiveCaptionText << "clInactiveCaptionText";
    // 0x804080 is blue 80, green 40 and red 80. Eight digits are written, so the unused top byte
    // appears as 00.
    QTest::newRow("no name: zero, blue, green, red bytes") << TColor(0x804080) << "$00804080";
    QTest::newRow("no name, palette byte") << TColor(0x2000001) << "$02000001";
}

void TestSettings::colorTexts()
{
    QFETCH(TColor, color);
    QFETCH(QString, text);
    QCOMPARE(ColorToString(color), text);
    QCOMPARE(StringToColor(text), color);
}

void TestSettings::newFileHoldsEveryKeyInOrder()
{
    // There is no file yet, so the defaults are loaded; two values are then changed to show that
    // the save takes the current globals.
    LoadSettings();
    MapColors[3] = TColor(0x804080);
    Switches.Sound = false;
    SaveSettings();
    // The whole file is compared, which fixes the order of sections and keys, the blank line
    // between sections, CR LF, and 1 or 0 for switches.
    QCOMPARE(
        readIni(),
        QByteArray(
            "[map_colors]\r\nmapcolor1=clRed\r\nmapcolor2=clRed\r\nmapcolor3=$00804080\r\n"
            "mapcolor4=clRed\r\nmapcolor5=clRed\r\nmapcolor6=clRed\r\nmapcolor7=clRed\r\nmapcolor8=clRed\r\n"
            "\r\n[label_colors]\r\nalertcolor=clRed\r\nnormalcolor=clRed\r\nbackcolor=clRed\r\n"
            "\r\n[posifnt]\r\ncolor=clRed\r\nname=arial\r\nsize=5\r\n"
            "\r\n[voofnt]\r\ncolor=clRed\r\nname=arial\r\nsize=5\r\n"
            "\r\n[time]\r\nalerttime=60\r\ndifutc=0\r\nintcalc=1\r\n"
            "\r\n[show]\r\ncallsign=1\r\nlevel=1\r\nmach=0\r\ntype=0\r\nsound=0\r\nsearch=1\r\n"));
    // What was written reads back as it was.
    ResetSettingsToDefaults();
    // The file is let go as well as the globals reset, so the values checked below come from the
    // file on disk.
    FreeIniFile();
    LoadSettings();
    QCOMPARE(MapColors[3], TColor(0x804080));
    QVERIFY(!Switches.Sound);
}

void TestSettings::writeKeepsRestOfFile()
{
    // Hand-edited: comments, another program's section, names in other cases, a key of
    // our section that we do not know, line breaks as written on the old platform.
    writeIni("; kestro settings\r\n[Other]\r\nkey=value\r\n\r\n[TIME]\r\n; seconds\r\nAlertTime = 30\r\n"
             "extra=keep me\r\n\r\n; the switches\r\n[show]\r\nsound=0\r\n");
    LoadSettings();
    QCOMPARE(AlertTime, short(30));
    QVERIFY(!Switches.Sound);
    AlertTime = 45;
    Switches.Sound = true;
    SaveSettings();
    const QByteArray written = readIni();
    // A known key is rewritten where it stands, in the program's own spelling: "AlertTime = 30"
    // becomes "alerttime=45". Keys the section lacks follow its last line, before the blank line,
    // so "; the switches" stays above [show]. Whole sections that are missing go to the end of the
    // file.
    QVERIFY2(written.startsWith(
                 "; kestro settings\r\n[Other]\r\nkey=value\r\n\r\n[TIME]\r\n; seconds\r\nalerttime=45\r\n"
                 "extra=keep me\r\ndifutc=0\r\nintcalc=1\r\n\r\n; the "
                 "switches\r\n[show]\r\nsound=1\r\ncallsign=1\r\n"
                 "level=1\r\nmach=0\r\ntype=0\r\nsearch=1\r\n\r\n[map_colors]\r\nmapcolor1=clRed\r\n"),
             written.constData());
    QVERIFY(written.endsWith("[voofnt]\r\ncolor=clRed\r\nname=arial\r\nsize=5\r\n"));
    QVERIFY(!written.contains("\n\n"));
}

void TestSettings::lineEndsAndByteOrderMark_data()
{
    QTest::addColumn<QByteArray>("lineEnds"); // the ends of the file's four lines
    QTest::addColumn<QByteArray>("start");
    QTest::newRow("CR only") << QByteArray("\r\r\r\r") << QByteArray();
    QTest::newRow("LF only") << QByteArray("\n\n\n\n") << QByteArray();
    QTest::newRow("a lone CR among CR LF") << QByteArray("\r\n\r\r\n\r\n") << QByteArray();
    // The four characters hold three ends: LF, CR and CR LF. Nothing is left for the fourth line,
    // which ends with the file.
    QTest::newRow("mixed, no end at the end") << QByteArray("\n\r\r\n") << QByteArray();
    QTest::newRow("byte-order mark") << QByteArray("\r\n\r\n\r\n\r\n") << QByteArray("\xEF\xBB\xBF");
}

void TestSettings::lineEndsAndByteOrderMark()
{
    QFETCH(QByteArray, lineEnds);
    QFETCH(QByteArray, start);
    const QByteArray lines[] = {"[map_colors]", "mapcolor1=clBlue", "[TIME]", "alerttime=300"};
    // Each line takes the next end of the list: CR LF, or one character.
    QByteArray text = start;
    int at = 0;
    for (const QByteArray& line : lines) {
        text += line;
        // CR LF is tested first, or it would be split into two ends. In "\r\n\r\r\n\r\n" the lines
        // take CR LF, a lone CR, CR LF and CR LF, with at moving through 0, 2, 3 and 5.
        const int length = lineEnds.mid(at).startsWith("\r\n") ? 2 : (at < lineEnds.size() ? 1 : 0);
        text += lineEnds.mid(at, length);
        at += length;
    }
    writeIni(text);
    LoadSettings();
    QCOMPARE(MapColors[1], clBlue);
    QCOMPARE(AlertTime, short(300));

    // Written back in CR LF, the mark dropped, each section once.
    SaveSettings();
    const QByteArray written = readIni();
    // startsWith also shows that the byte-order mark is gone. The header [TIME] keeps the spelling
    // it was read with.
    QVERIFY2(written.startsWith("[map_colors]\r\nmapcolor1=clBlue\r\n"), written.constData());
    QCOMPARE(written.count("[map_colors]"), 1);
    QVERIFY(written.contains("[TIME]\r\nalerttime=300\r\n"));
    // A lone CR kept beside the written CR LF ends would upset this count.
    QCOMPARE(written.count('\r'), written.count('\n'));
    QVERIFY(!written.contains("\r\r") && !written.contains("\n\n"));
}

void TestSettings::fileFoundWithoutRegardToCase()
{
    writeIni("[time]\nintcalc=9\n", QStringLiteral("KESTRO.INI"));
    LoadSettings();
    QCOMPARE(CalcInterval, short(9));
    SaveSettings();
    // On a file system that tells case apart, a save under the usual name would leave two files;
    // the save must go to the file that was found.
    QVERIFY(!QFileInfo::exists(iniPath()));
    QVERIFY(readIni(QStringLiteral("KESTRO.INI")).contains("intcalc=9"));
}

void TestSettings::stylesAreNotStored()
{
    LoadSettings();
    FlightFont.setBold(true);
    FlightFont.setItalic(true);
    // The size does have a key, so its return after the reload proves that the save took place and
    // only the styles were dropped.
    FlightFont.setPointSize(14);
    SaveSettings();
    // The next program start.
    ResetSettingsToDefaults();
    FreeIniFile();
    LoadSettings();
    QVERIFY(!FlightFont.bold());
    QVERIFY(!FlightFont.italic());
    QCOMPARE(FlightFont.pointSize(), 14);
}

void TestSettings::failedWriteLeavesNothing()
{
    // A folder where the file should be: the rename at the end of the write must fail.
    QVERIFY(QDir(config->path()).mkdir(QStringLiteral("kestro.ini")));
    // Loading stands outside the try block: a folder in place of the file must not raise an error
    // on reading, only on saving.
    LoadSettings();
    try {
        SaveSettings();
        QFAIL("no error raised");
    } catch (const EInOutError& error) {
        QVERIFY2(error.message().contains(iniPath()), qPrintable(error.message()));
    }
    // Hidden entries are listed too, so a temporary file left by the failed write would show up
    // whatever its name.
    QCOMPARE(QDir(config->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{QStringLiteral("kestro.ini")});
    QVERIFY(QFileInfo(iniPath()).isDir());
}

void TestSettings::readOnlyFolderWritesFileInPlace()
{
    const QString folder = config->path() + QStringLiteral("/ro");
    QVERIFY(QDir().mkdir(folder));
    // Replaces the folder set by init. This must come before LoadSettings; cleanup clears the
    // variable afterwards.
    qputenv("XDG_CONFIG_HOME", folder.toLocal8Bit());
    writeIni("[time]\nalerttime=300\n", QStringLiteral("ro/kestro.ini"));
    LoadSettings();
    AlertTime = 45;
    const auto saveReadOnly = [&] {
        // Without write permission on the folder no file can be created or renamed in it, but the
        // existing kestro.ini can still be overwritten.
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        // The guard gives the write permission back even when SaveSettings throws. The removal of
        // the file further down and the deletion of the temporary folder both need it.
        const auto writable = qScopeGuard(
            [&] { QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); });
        // Permission bits do not hold root back, so the save runs with those rights given up;
        // false means that this was not possible. The EInOutError from SaveSettings must pass
        // through this call to reach the catch block below.
        QVERIFY2(RunWithOwnerPermissionsOnly([] { SaveSettings(); }), "cannot give up root's file rights");
    };
    saveReadOnly();
    QVERIFY(readIni(QStringLiteral("ro/kestro.ini"))
                .startsWith("[time]\r\nalerttime=45\r\ndifutc=0\r\nintcalc=1\r\n"));
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{QStringLiteral("kestro.ini")});

    // Without a file to write in place the save fails, naming the file, and leaves nothing.
    QVERIFY(QFile::remove(folder + QStringLiteral("/kestro.ini")));
    try {
        saveReadOnly();
        QFAIL("no error raised");
    } catch (const EInOutError& error) {
        QVERIFY2(error.message().contains(folder + QStringLiteral("/kestro.ini")),
                 qPrintable(error.message()));
    }
    QVERIFY(QDir(folder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

void TestSettings::profileLookup_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    const QByteArray file = "top=before any section\n[a]\nk=1\n;c=commented\n[ B ]\n  k  =  two words  \n"
                            "q=\"quoted \"\nempty=\nk=duplicate\n[a]\nlater=second a\n";
    DataRow("plain", file, "a", "k", "1");
    // The header is "[ B ]" and the key is indented, yet both are found in either case. The
    // section holds k twice and the first one wins, so the result is not "duplicate".
    DataRow("blanks trimmed, case ignored", file, "b", "K", "two words");
    // The quotes go but the blank inside them stays, which is how a value can keep blanks at its
    // ends.
    DataRow("one pair of quotes removed", file, "b", "q", "quoted ");
    DataRow("empty value is no default", file, "b", "empty", "");
    DataRow("comment is no key", file, "a", "c", "<default>");
    DataRow("key of another section", file, "a", "q", "<default>");
    // Lines above the first header belong to no section, not even to one with an empty name.
    DataRow("key before any section", file, "", "top", "<default>");
    // The second [a] is not merged with the first, so a key that stands only there is not found.
    DataRow("first of repeated sections", file, "a", "later", "<default>");
}

void TestSettings::profileLookup()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    writeIni(file);
    const ProfileFile profile(iniPath());
    // The default is a text that no value in the file has, so a missing key can be told from an
    // empty value.
    QCOMPARE(profile.ReadString(section, key, QStringLiteral("<default>")), value);
}

void TestSettings::writtenValuesReadBack_data()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("plain") << "Arial";
    QTest::newRow("empty") << "";
    QTest::newRow("trailing blank") << "Arial ";
    QTest::newRow("leading blanks") << "  Arial";
    QTest::newRow("only blanks") << "   ";
    // Lookup removes one pair of quotes, so a value that has its own pair would lose it if written
    // bare. The row with a single quote holds no pair and must come back unchanged too.
    QTest::newRow("in double quotes") << "\"Arial\"";
    QTest::newRow("in single quotes") << "'Arial'";
    QTest::newRow("a quote at one end") << "\"Arial";
}

void TestSettings::writtenValuesReadBack()
{
    QFETCH(QString, value);
    {
        ProfileFile profile(iniPath());
        profile.WriteString(QStringLiteral("s"), QStringLiteral("k"), value);
        // WriteString alone is not relied on to reach the disk. The first object is gone before
        // the second is built, so the value compared has been through the file.
        profile.UpdateFile();
    }
    const ProfileFile profile(iniPath());
    QCOMPARE(profile.ReadString(QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("<default>")),
             value);
}

QTEST_GUILESS_MAIN(TestSettings)
#include "test_settings.moc"
