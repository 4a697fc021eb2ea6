#include "LocaleSettings.h"
#include "MaskEdit.h"

#include <QtTest>

class TestMaskEdit final : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { LocaleSettings::current().resetToDefaults(); }

    void typing_data();
    void typing();
    void settingText_data();
    void settingText();
};

void TestMaskEdit::typing_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("latitude, empty") << ">L00 00.0;1;_" << "" << "      . " << "___ __._";
    QTest::newRow("latitude upper-cases its letter") << ">L00 00.0;1;_" << "n23452" << "N23 45.2" << "N23 45.2";
    QTest::newRow("typing the literals steps over them") << ">L00 00.0;1;_" << "s00 30.0" << "S00 30.0"
                                                          << "S00 30.0";
    QTest::newRow("a digit is refused for the letter") << ">L00 00.0;1;_" << "123" << "      . " << "___ __._";
    QTest::newRow("a letter is refused for a digit") << ">L00 00.0;1;_" << "nx2" << "N2    . " << "N2_ __._";
    QTest::newRow("longitude") << ">L000 00.0;1;_" << "w056127" << "W056 12.7" << "W056 12.7";
    QTest::newRow("any first character, then digits") << "c000" << "x123" << "x123" << "x123";
    QTest::newRow("unfilled places read as blanks") << "c000" << "-1" << "-1  " << "-1__";
    QTest::newRow("upper-cased characters") << ">ccccccccc" << "baw123" << "BAW123   " << "BAW123___";
    QTest::newRow("letters after any character") << "cLLL" << "1ab2c" << "1abc" << "1abc";
    QTest::newRow("literal text with a blank character") << "00\\.00 \\N\\M\\ \\p\\e\\r \\p\\i\\x\\e\\l;1; " << ""
                                                         << "  .   NM per pixel" << "  .   NM per pixel";
    QTest::newRow("literal text filled") << "00\\.00 \\N\\M\\ \\p\\e\\r \\p\\i\\x\\e\\l;1; " << "0150"
                                         << "01.50 NM per pixel" << "01.50 NM per pixel";
    QTest::newRow("literals dropped from the text") << ">L00 00.0;0;_" << "n23452" << "N23452" << "N23 45.2";
}

void TestMaskEdit::typing()
{
    QFETCH(QString, mask);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    TMaskEdit edit(mask);
    edit.setCursorPosition(0);
    QTest::keyClicks(&edit, keys);
    QCOMPARE(edit.text(), text);
    QCOMPARE(edit.displayText(), shown);
}

void TestMaskEdit::settingText_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("separators"); // time, then date separator
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("coordinate") << ">L00 00.0;1;_" << ":/" << "N23 45.2" << "N23 45.2";
    QTest::newRow("blank places stay blank") << ">L00 00.0;1;_" << ":/" << "N2  4 .2" << "N2  4 .2";
    QTest::newRow("a refused character does not slide") << ">L000 00.0;1;_" << ":/" << "W0X6 12.7" << "W0 6 12.7";
    QTest::newRow("date") << "!99/99/00;1;_" << ":/" << "21/12/26" << "21/12/26";
    QTest::newRow("date with the locale's separator") << "!99/99/00;1;_" << ":." << "21.12.26" << "21.12.26";
    QTest::newRow("short date groups get leading blanks") << "!99/99/00;1;_" << ":/" << "1/2/99" << " 1/ 2/99";
    QTest::newRow("time") << "!90:00:00;1;_" << ":/" << "09:05:07" << "09:05:07";
    QTest::newRow("time with one hour digit") << "!90:00:00;1;_" << ":/" << "9:05:07" << " 9:05:07";
    QTest::newRow("time with the locale's separator") << "!90:00:00;1;_" << "./" << "23.59.00" << "23.59.00";
    QTest::newRow("text without literals") << ">L00 00.0;0;_" << ":/" << "S12345" << "S12345";
}

void TestMaskEdit::settingText()
{
    QFETCH(QString, mask);
    QFETCH(QString, separators);
    QFETCH(QString, value);
    QFETCH(QString, text);
    LocaleSettings::current().TimeSeparator = separators.at(0);
    LocaleSettings::current().DateSeparator = separators.at(1);
    TMaskEdit edit;
    edit.setEditMask(mask);
    edit.setText(value);
    QCOMPARE(edit.text(), text);
    QCOMPARE(edit.editMask(), mask);
}

QTEST_MAIN(TestMaskEdit)
#include "test_maskedit.moc"
