/*
 * Tests the masked edit by typing, setting text, pasting and clicking, and compares the resulting
 * text or cursor place with tables of expected values. Most slots build a fresh edit from a mask,
 * feed it input and read back its text; the typing slot also compares what is displayed, where
 * unfilled places may look different. Locale separators are shared by the whole process, so they
 * are reset after each row.
 */
#include "DataRow.h"
#include "LocaleSettings.h"
#include "MaskEdit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QtTest>

namespace {

// Key clicks for any text; QTest's own take ASCII only.
void typeText(QWidget* widget, const QString& text)
{
    for (QChar c : text) {
        // An ASCII letter's Qt key code equals its upper-case character, so "n" is sent as Key_N.
        // The text argument still carries the character as typed, which leaves any change of case
        // to the edit.
        const auto key = c.unicode() < 0x80 ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, widget, key, QString(c), Qt::NoModifier);
    }
}

} // namespace

class TestMaskEdit final : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs this after every data row, so separators set by one settingText row do not reach
    // the next.
    void cleanup() { LocaleSettings::current().resetToDefaults(); }

    void typing_data();
    void typing();
    void settingText_data();
    void settingText();
    void forcedUpperCase_data();
    void forcedUpperCase();
    void pasting_data();
    void pasting();
    void clickAfterTheTextGoesToItsEnd_data();
    void clickAfterTheTextGoesToItsEnd();
};

void TestMaskEdit::typing_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    // After the mask come two fields: 1 keeps literals in the text and 0 drops them, then the
    // character shown in unfilled places. In the text those places read as spaces, hence the
    // different last two columns.
    DataRow("latitude, empty", ">L00 00.0;1;_", "", "      . ", "___ __._");
    DataRow("latitude upper-cases its letter", ">L00 00.0;1;_", "n23452", "N23 45.2", "N23 45.2");
    DataRow("typing the literals steps over them", ">L00 00.0;1;_", "s00 30.0", "S00 30.0", "S00 30.0");
    DataRow("a digit is refused for the letter", ">L00 00.0;1;_", "123", "      . ", "___ __._");
    // A refused key leaves the cursor where it was: "x" is dropped and "2" fills the first digit
    // place.
    DataRow("a letter is refused for a digit", ">L00 00.0;1;_", "nx2", "N2    . ", "N2_ __._");
    DataRow("longitude", ">L000 00.0;1;_", "w056127", "W056 12.7", "W056 12.7");
    DataRow("any first character, then digits", "c000", "x123", "x123", "x123");
    // With no fields given, literals are kept and the blank is an underscore.
    DataRow("unfilled places read as blanks", "c000", "-1", "-1  ", "-1__");
    DataRow("upper-cased characters", ">ccccccccc", "baw123", "BAW123   ", "BAW123___");
    DataRow("letters after any character", "cLLL", "1ab2c", "1abc", "1abc");
    // A backslash makes the next character a literal, needed here for letters such as L. The blank
    // is a space, so text and display are the same.
    DataRow("literal text with a blank character", "00\\.00 \\N\\M\\ \\p\\e\\r \\p\\i\\x\\e\\l;1; ", "",
            "  .   NM per pixel", "  .   NM per pixel");
    DataRow("literal text filled", "00\\.00 \\N\\M\\ \\p\\e\\r \\p\\i\\x\\e\\l;1; ", "0150",
            "01.50 NM per pixel", "01.50 NM per pixel");
    DataRow("literals dropped from the text", ">L00 00.0;0;_", "n23452", "N23452", "N23 45.2");
    DataRow("outside Latin-1 refused", ">ccccccccc", QString::fromUtf8("\u0415IN118"), "IN118    ",
            "IN118____");
    // The capitals of U+00FF and U+00B5 lie outside Latin-1, so these two stay as typed. U+00E9
    // becomes U+00C9, while U+00DF has no single-character capital in Qt's mapping.
    DataRow("upper case stays within Latin-1", ">cccc", QString::fromUtf8("\u00ff\u00b5\u00e9\u00df"),
            QString::fromUtf8("\u00ff\u00b5\u00c9\u00df"), QString::fromUtf8("\u00ff\u00b5\u00c9\u00df"));
}

void TestMaskEdit::typing()
{
    QFETCH(QString, mask);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    TMaskEdit edit(mask);
    edit.setCursorPosition(0);
    typeText(&edit, keys);
    QCOMPARE(edit.text(), text);
    QCOMPARE(edit.displayText(), shown);
}

void TestMaskEdit::settingText_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("separators"); // time, then date separator
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("text");
    DataRow("coordinate", ">L00 00.0;1;_", ":/", "N23 45.2", "N23 45.2");
    DataRow("blank places stay blank", ">L00 00.0;1;_", ":/", "N2  4 .2", "N2  4 .2");
    // The refused X turns into a blank in its own place, so the 6 and everything after it keep
    // their positions.
    DataRow("a refused character does not slide", ">L000 00.0;1;_", ":/", "W0X6 12.7", "W0 6 12.7");
    DataRow("date", "!99/99/00;1;_", ":/", "21/12/26", "21/12/26");
    DataRow("date with the locale's separator", "!99/99/00;1;_", ":.", "21.12.26", "21.12.26");
    // A separator closes a group early, and its single digit moves to the right: "1/" becomes "
    // 1/".
    DataRow("short date groups get leading blanks", "!99/99/00;1;_", ":/", "1/2/99", " 1/ 2/99");
    DataRow("time", "!90:00:00;1;_", ":/", "09:05:07", "09:05:07");
    DataRow("time with one hour digit", "!90:00:00;1;_", ":/", "9:05:07", " 9:05:07");
    DataRow("time with the locale's separator", "!90:00:00;1;_", "./", "23.59.00", "23.59.00");
    DataRow("text without literals", ">L00 00.0;0;_", ":/", "S12345", "S12345");
    DataRow("a short text upper-cased", ">ccccccccc", ":/", "baw12", "BAW12    ");
}

void TestMaskEdit::settingText()
{
    QFETCH(QString, mask);
    QFETCH(QString, separators);
    QFETCH(QString, value);
    QFETCH(QString, text);
    // Set before the mask is assigned, so that the edit meets the row's separators from the start.
    LocaleSettings::current().TimeSeparator = separators.at(0);
    LocaleSettings::current().DateSeparator = separators.at(1);
    TMaskEdit edit;
    edit.setEditMask(mask);
    edit.setText(value);
    QCOMPARE(edit.text(), text);
    // The mask reads back as given, with its own "/" and ":", even when the text shows the
    // locale's separators.
    QCOMPARE(edit.editMask(), mask);
}

void TestMaskEdit::forcedUpperCase_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    // Ten places: three letters and seven blanks.
    DataRow("letters after any character", "cLLLLLLLLL", "abc", "ABC       ");
    DataRow("without a mask", "", QString::fromUtf8("ab1\u00ff"), QString::fromUtf8("AB1\u00ff"));
    // A "<" in the mask takes precedence over the forced upper case.
    DataRow("the mask's own lower case wins", "<cc", "AB", "ab");
}

void TestMaskEdit::forcedUpperCase()
{
    QFETCH(QString, mask);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    TMaskEdit edit(mask);
    edit.setForceUpperCase(true);
    edit.setCursorPosition(0);
    typeText(&edit, keys);
    QCOMPARE(edit.text(), text);
}

void TestMaskEdit::pasting_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("text");
    // One character outside Latin-1 cancels the whole paste, A and B included. Typing differs:
    // there only the offending key is dropped.
    DataRow("outside Latin-1 takes the paste back", ">ccccc", QString::fromUtf8("AB\u0415"), "X    ");
    DataRow("upper-cased by the mask", ">ccccc", "ab", "XAB  ");
    DataRow("without a mask, outside Latin-1", "", QString::fromUtf8("\u0415IN"), "X");
}

void TestMaskEdit::pasting()
{
    QFETCH(QString, mask);
    QFETCH(QString, pasted);
    QFETCH(QString, text);
    TMaskEdit edit(mask);
    edit.setCursorPosition(0);
    // This X is in place before the paste, so a cancelled paste can be told from a cleared edit,
    // and an accepted one must land after it.
    QTest::keyClicks(&edit, QStringLiteral("X"));
    QGuiApplication::clipboard()->setText(pasted);
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit.text(), text);
}

void TestMaskEdit::clickAfterTheTextGoesToItsEnd_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("clickedPlace"); // -1: the far right of the edit
    QTest::addColumn<int>("cursor");
    // Nothing has been typed, so a click at the far right must still put the cursor at the first
    // place.
    QTest::newRow("empty edit") << "" << -1 << 0;
    QTest::newRow("after the text") << "ab" << -1 << 2;
    QTest::newRow("inside the text, where clicked") << "abcdef" << 2 << 2;
}

void TestMaskEdit::clickAfterTheTextGoesToItsEnd()
{
    QFETCH(QString, typed);
    QFETCH(int, clickedPlace);
    QFETCH(int, cursor);
    TMaskEdit edit(QStringLiteral(">ccccccccc;1; "));
    edit.resize(200, 22);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    edit.setCursorPosition(0);
    QTest::keyClicks(&edit, typed);
    QPoint at(edit.width() - 4, edit.height() / 2);
    if (clickedPlace >= 0) {
        // The cursor is moved to the wanted place only to ask for its rectangle, whose centre
        // becomes the click point. It then goes back to 0, so that the click itself has to move
        // it.
        edit.setCursorPosition(clickedPlace);
        at = edit.inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
        edit.setCursorPosition(0);
    }
    QTest::mouseClick(&edit, Qt::LeftButton, Qt::NoModifier, at);
    QCOMPARE(edit.cursorPosition(), cursor);
    QTest::keyClicks(&edit, QStringLiteral("z"));
    // The mask turns "z" into "Z", which is not among the typed letters, so its index shows where
    // input really lands after the click.
    QCOMPARE(edit.text().indexOf(QLatin1Char('Z')), cursor);
}

QTEST_MAIN(TestMaskEdit)
#include "test_maskedit.moc"
