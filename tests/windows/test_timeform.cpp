#include "Clock.h"
#include "DataRow.h"
#include "Errors.h"
#include "FakeTimeService.h"
#include "Help.h"
#include "LocaleSettings.h"
#include "MaskEdit.h"
#include "MessageBox.h"
#include "SetTimeDate.h"
#include "Unittime.h"

#include <QApplication>
#include <QLocale>
#include <QPushButton>
#include <QTest>

class TestTimeform final : public QObject {
    Q_OBJECT
private slots:
    // Runs after each data row too, so the formats set by one row do not reach the next row or
    // test.
    void cleanup() { LocaleSettings::current().resetToDefaults(); }

    void editsShowStartAndSetItBack_data();
    void editsShowStartAndSetItBack();
    void cLocaleDateIsNumeric();
    void badTextSetsNothing();
    void badDateClickedShowsErrorAndWindowGoesOn();
    void helpButton();
};

void TestTimeform::editsShowStartAndSetItBack_data()
{
    QTest::addColumn<QString>("dateFormat");
    QTest::addColumn<QString>("timeFormat");
    QTest::addColumn<QString>("dateText");
    QTest::addColumn<QString>("timeText");
    DataRow("four-digit year cut to fit the mask", "dd/mm/yyyy", "hh:nn:ss", "05/02/26", "21:07:03");
    DataRow("single digits as leading blanks", "m/d/yy", "h:nn:ss", " 2/ 5/26", "21:07:03");
    DataRow("year first", "yyyy/mm/dd", "hh:nn:ss", "26/02/05", "21:07:03");
    DataRow("12-hour locale written as 24 hours", "dd/mm/yy", "h:nn:ss ampm", "05/02/26", "21:07:03");
}

// The edits hold the moment the window was made, in a shape the mask keeps and the setting
// reads back as that same moment; each button sets only its own half.
void TestTimeform::editsShowStartAndSetItBack()
{
    QFETCH(QString, dateFormat);
    QFETCH(QString, timeFormat);
    QFETCH(QString, dateText);
    QFETCH(QString, timeText);
    LocaleSettings::current().ShortDateFormat = dateFormat;
    LocaleSettings::current().LongTimeFormat = timeFormat;
    FakeClock clock(QDateTime(QDate(2026, 2, 5), QTime(21, 7, 3)));
    FakeTimeService service;
    Ttimeform form;
    // An hour passes after the form is built. The edits must still show 21:07:03, not 22:07:03,
    // which proves the clock is read once and not at the click.
    clock.advanceSeconds(3600);
    QCOMPARE(form.MaskEdit1->text(), dateText);
    QCOMPARE(form.MaskEdit2->text(), timeText);

    form.Button1->click();
    // The two-digit year 26 has to be read back as 2026.
    QCOMPARE(service.dates, QList<QDate>{QDate(2026, 2, 5)});
    QVERIFY(service.times.isEmpty());
    form.Button2->click();
    QCOMPARE(service.times, QList<QTime>{QTime(21, 7, 3)});
    QCOMPARE(service.dates.size(), 1);
}

// The C locale writes its short date with a month name and blanks; the window shows numbers
// with a real separator, and a month of one digit typed through the mask sets that month.
void TestTimeform::cLocaleDateIsNumeric()
{
    LocaleSettings::current().loadFrom(QLocale::c());
    FakeClock clock(QDateTime(QDate(2026, 12, 26), QTime(9, 30, 0)));
    FakeTimeService service;
    Ttimeform form;
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(form.MaskEdit1->text(), QStringLiteral("26/12/26"));

    QTest::mouseClick(form.MaskEdit1, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), form.MaskEdit1);
    // Empties the edit through the keyboard and returns to its first position, so that the typing
    // below passes through the mask as a user's would.
    QTest::keyClick(form.MaskEdit1, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(form.MaskEdit1, Qt::Key_Backspace);
    QTest::keyClick(form.MaskEdit1, Qt::Key_Home);
    // The digits 26 fill the day, and the 1 jumps the separator into the first place of the month.
    // The Right key then skips the second place and leaves it blank, giving "26/1 /26".
    QTest::keyClicks(form.MaskEdit1, QStringLiteral("261"));
    QTest::keyClick(form.MaskEdit1, Qt::Key_Right);
    QTest::keyClicks(form.MaskEdit1, QStringLiteral("26"));
    QCOMPARE(form.MaskEdit1->text(), QStringLiteral("26/1 /26"));
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    QCOMPARE(service.dates, QList<QDate>{QDate(2026, 1, 26)});
}

// Each handler must raise before it reaches the service, so both lists stay empty. The handlers
// are called directly to let the exception reach the macro instead of Qt's event delivery.
void TestTimeform::badTextSetsNothing()
{
    FakeTimeService service;
    Ttimeform form;
    // Well formed for the mask but not a date: April has 30 days, and read month first there is no
    // month 31.
    form.MaskEdit1->setText("31/04/26");
    QVERIFY_THROWS_EXCEPTION(EConvertError, form.Button1Click());
    form.MaskEdit2->setText("25:00:00");
    QVERIFY_THROWS_EXCEPTION(EConvertError, form.Button2Click());
    QVERIFY(service.dates.isEmpty());
    QVERIFY(service.times.isEmpty());
}

// The error a button's handler raises is shown in the error box from within the handler: it
// never travels back through the button's signal, and the window takes the next click.
void TestTimeform::badDateClickedShowsErrorAndWindowGoesOn()
{
    FakeClock clock(QDateTime(QDate(2026, 12, 26), QTime(9, 30, 0)));
    FakeTimeService service;
    ScriptedAnswerer answerer;
    Ttimeform form;
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.MaskEdit1->setText(QStringLiteral("31/04/26"));
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    QCOMPARE(answerer.records().size(), 1);
    QCOMPARE(answerer.records().first().kind, MsgKind::Error);
    QVERIFY2(answerer.lastText().contains(QStringLiteral("31/04/26")), qPrintable(answerer.lastText()));
    QVERIFY(service.dates.isEmpty());
    QVERIFY(form.isVisible());
    form.MaskEdit1->setText(QStringLiteral("30/04/26"));
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    QCOMPARE(service.dates, QList<QDate>{QDate(2026, 4, 30)});
    QCOMPARE(answerer.records().size(), 1);
}

// The number asked of the help system must be the same context, 57, that the time edit carries.
void TestTimeform::helpButton()
{
    Ttimeform form;
    QCOMPARE(form.windowTitle(), QString("System Date and Time"));
    QCOMPARE(HelpContextOf(form.MaskEdit2), 57);
    form.BitBtn2Click();
    QCOMPARE(LastHelpRequest().command, HELP_CONTEXT);
    QCOMPARE(LastHelpRequest().data, 57);
}

QTEST_MAIN(TestTimeform)
#include "test_timeform.moc"
