#include "DataRow.h"
#include "Help.h"
#include "HelpViewer.h"
#include "MessageBox.h"
#include "Settings.h"
#include "SpinEdit.h"
#include "TestProgramFolder.h"
#include "Unitmain.h"
#include "Unitoptz.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <optional>

namespace {

QColor Shown(const QWidget* widget, QPalette::ColorRole role = QPalette::Window)
{
    return widget->palette().color(role);
}

} // namespace

// The real dialog beside the real main window; colour and font dialogs answer from queues
// (an empty answer is Cancel in the platform dialog).
class TestOptz final : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void activationShowsAppliedSettings();
    void layerButtonsEditTheirLayer_data();
    void layerButtonsEditTheirLayer();
    void samplesFollowChoices();
    void cancelKeepsSettings();
    void noAppliesNothing();
    void invalidAlertTimeAppliesNothing_data();
    void invalidAlertTimeAppliesNothing();
    void leavingSpinEditBringsValueIntoRange_data();
    void leavingSpinEditBringsValueIntoRange();
    void yesAppliesAndRetimesTimer();
    void activationReplacesUnappliedEdits();
    void ownColorDialogKeepsEdits();
    void helpContext();
    void fontDialogEscapeOkAndHelp();

private:
    void activate(QWidget* window);
    void openDialog();
    void typeInto(QWidget* edit, const QString& text);

    TestProgramFolder folder;
    std::unique_ptr<ScriptedAnswerer> answerer;
    QList<std::optional<TColor>> colorAnswers;
    QList<std::optional<TFont>> fontAnswers;
    // The font chooser takes the next of fontAnswers; none left, or an empty one, cancels.
    void AnswerFontsFromScript();
    bool showWindowInChooser = false;
};

void TestOptz::initTestCase()
{
    QVERIFY(folder.isValid());
    answerer = std::make_unique<ScriptedAnswerer>(); // start-up errors of the empty program folder
    new Tmainform;
    QVERIFY(mainform);
    mainform->Timer1->stop();
    mainform->Timer3->stop();
    mainform->show();
    optzform = new Toptzform;

    SetColorChooser([this](QWidget* parent, TColor& color) {
        if (showWindowInChooser) {
            QDialog platformDialog(parent);
            platformDialog.show();
            platformDialog.activateWindow();
            if (!QTest::qWaitFor(
                    [&] { return QGuiApplication::focusWindow() == platformDialog.windowHandle(); }))
                qWarning("colour dialog not active");
        }
        if (colorAnswers.isEmpty())
            return false;
        const std::optional<TColor> answer = colorAnswers.takeFirst();
        if (answer)
            color = *answer;
        return answer.has_value();
    });
    AnswerFontsFromScript();
}

void TestOptz::AnswerFontsFromScript()
{
    SetFontChooser([this](QWidget*, TFont& font) {
        if (fontAnswers.isEmpty())
            return false;
        const std::optional<TFont> answer = fontAnswers.takeFirst();
        if (answer)
            font = *answer;
        return answer.has_value();
    });
}

void TestOptz::init()
{
    ResetSettingsToDefaults();
    std::fill(std::begin(MapColors), std::end(MapColors), clNavy);
    MapColors[8] = clOlive;
    AlertColor = clYellow;
    BackColor = clTeal;
    AlertTime = 60;
    CalcInterval = 5;
    UtcOffset = 2;
    mainform->Timer1->setInterval(CalcInterval * 1000);
    colorAnswers.clear();
    fontAnswers.clear();
    showWindowInChooser = false;
    answerer.reset(); // before the next one, which installs itself over the current presenter
    answerer = std::make_unique<ScriptedAnswerer>();
}

void TestOptz::cleanup()
{
    optzform->hide();
    QVERIFY2(colorAnswers.isEmpty() && fontAnswers.isEmpty(), "a chooser was not asked");
}

void TestOptz::cleanupTestCase()
{
    SetColorChooser({});
    SetFontChooser({});
    delete optzform;
    delete mainform;
    answerer.reset();
}

void TestOptz::activate(QWidget* window)
{
    window->show();
    window->raise();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QCoreApplication::processEvents();
}

void TestOptz::openDialog()
{
    activate(mainform);
    mainform->submenu_OptimizeClick();
    QVERIFY(QTest::qWaitForWindowActive(optzform));
    QCoreApplication::processEvents();
}

// A click into the edit, its text selected and cleared, then the typed text.
void TestOptz::typeInto(QWidget* edit, const QString& text)
{
    QTest::mouseClick(edit, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), edit->focusProxy() ? edit->focusProxy() : edit);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    QTest::keyClicks(QApplication::focusWidget(), text);
}

void TestOptz::activationShowsAppliedSettings()
{
    openDialog();
    QCOMPARE(optzform->windowTitle(), QStringLiteral("Kestro 1.11 - Configuration"));
    QCOMPARE(optzform->SpinEdit2->value(), 5);
    QCOMPARE(optzform->SpinEdit1->value(), 2);
    QCOMPARE(optzform->Edit1->text(), QStringLiteral("60"));
    QCOMPARE(Shown(optzform->Shape1), ToQColor(clNavy));
    QCOMPARE(Shown(optzform->Shape5), ToQColor(clOlive)); // Australian states, layer 8
    QCOMPARE(Shown(optzform->Shape9), ToQColor(clTeal));
    QCOMPARE(Shown(optzform->Label4, QPalette::WindowText), ToQColor(clYellow));
    QCOMPARE(Shown(optzform->Label2, QPalette::WindowText), ToQColor(FlightFont.Color));
    for (const QLabel* sample : {optzform->Label2, optzform->Label4, optzform->Label6})
        QCOMPARE(Shown(sample), ToQColor(clTeal));
    QCOMPARE(optzform->ColorDialogColors[1], clTeal);
    QCOMPARE(optzform->ColorDialogColors[3], clYellow);
    QCOMPARE(optzform->ColorDialogColors[7], clOlive);
}

void TestOptz::layerButtonsEditTheirLayer_data()
{
    QTest::addColumn<int>("k");
    QTest::addColumn<int>("layer");
    QTest::addColumn<QString>("caption");
    QTest::newRow("coast lines") << 0 << 1 << "Coast lines...";
    QTest::newRow("country borders") << 1 << 2 << "Country Borders...";
    QTest::newRow("US states") << 3 << 4 << "US State Borders...";
    QTest::newRow("Australian states edit layer 8") << 4 << 8 << "Australian States...";
    QTest::newRow("islands edit layer 5") << 5 << 5 << "Islands...";
    QTest::newRow("rivers edit layer 7") << 7 << 7 << "Rivers...";
}

void TestOptz::layerButtonsEditTheirLayer()
{
    QFETCH(int, k);
    QFETCH(int, layer);
    QFETCH(QString, caption);
    openDialog();
    QPushButton* buttons[] = {optzform->Button5,  optzform->Button6, optzform->Button7,  optzform->Button8,
                              optzform->Button12, optzform->Button9, optzform->Button10, optzform->Button11};
    QFrame* swatches[] = {optzform->Shape1, optzform->Shape2, optzform->Shape3, optzform->Shape4,
                          optzform->Shape5, optzform->Shape6, optzform->Shape7, optzform->Shape8};
    QPushButton* button = buttons[k];
    QCOMPARE(button->text(), caption);
    QCOMPARE(button->geometry(), QRect(263, 38 + 24 * k, 145, 21));

    colorAnswers = {std::nullopt, clLime}; // Cancel in the colour dialog first
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(EditMapColors[layer], MapColors[layer]);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(EditMapColors[layer], clLime);
    QCOMPARE(Shown(swatches[k]), ToQColor(clLime));
    for (int other = 1; other <= MapLayerCount; ++other)
        if (other != layer)
            QCOMPARE(EditMapColors[other], MapColors[other]);
    QVERIFY(MapColors[layer] != clLime);
}

void TestOptz::samplesFollowChoices()
{
    openDialog();
    TFont bold;
    bold.setFamily(QStringLiteral("Courier"));
    bold.setPointSize(11);
    bold.setBold(true);
    bold.Color = clMaroon;
    fontAnswers = {bold};
    colorAnswers = {clFuchsia, clWhite};
    QTest::mouseClick(optzform->Button2, Qt::LeftButton); // alert colour first
    QTest::mouseClick(optzform->Button1, Qt::LeftButton);
    QCOMPARE(optzform->Label2->font().family(), QStringLiteral("Courier"));
    QVERIFY(optzform->Label4->font().bold());
    QCOMPARE(Shown(optzform->Label2, QPalette::WindowText), ToQColor(clMaroon));
    QCOMPARE(Shown(optzform->Label4, QPalette::WindowText), ToQColor(clFuchsia)); // the alert colour stays
    QTest::mouseClick(optzform->backcolorbtn, Qt::LeftButton);
    QCOMPARE(EditBackColor, clWhite);
    QCOMPARE(Shown(optzform->Shape9), ToQColor(clWhite));
    QCOMPARE(Shown(optzform->Label6), ToQColor(clWhite));
    QCOMPARE(AlertColor, clYellow);
}

void TestOptz::cancelKeepsSettings()
{
    openDialog();
    colorAnswers = {clLime};
    QTest::mouseClick(optzform->Button5, Qt::LeftButton);
    QCOMPARE(EditMapColors[1], clLime);
    QTest::mouseClick(optzform->BitBtn2, Qt::LeftButton);
    QVERIFY(optzform->isHidden());
    QCOMPARE(MapColors[1], clNavy);
    QVERIFY(answerer->records().isEmpty());

    openDialog();
    QCOMPARE(EditMapColors[1], clNavy);
    QCOMPARE(Shown(optzform->Shape1), ToQColor(clNavy));
    QCOMPARE(optzform->ColorDialogColors[2], clNavy);
}

void TestOptz::noAppliesNothing()
{
    openDialog();
    colorAnswers = {clLime};
    QTest::mouseClick(optzform->Button5, Qt::LeftButton);
    optzform->Edit1->setText(QStringLiteral("90"));
    optzform->SpinEdit2->setValue(30);
    answerer->answer(mrNo);
    QTest::mouseClick(optzform->BitBtn1, Qt::LeftButton);
    QCOMPARE(answerer->records().size(), 1);
    QCOMPARE(answerer->records()[0].kind, MsgKind::Confirmation);
    QCOMPARE(answerer->records()[0].text, QStringLiteral("Are you sure you want to save the changes?"));
    QCOMPARE(answerer->records()[0].buttons, mbYes | mbNo);
    QVERIFY(optzform->isHidden());
    QCOMPARE(MapColors[1], clNavy);
    QCOMPARE(AlertTime, short(60));
    QCOMPARE(CalcInterval, short(5));
    QCOMPARE(mainform->Timer1->interval(), 5000);
}

void TestOptz::invalidAlertTimeAppliesNothing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reason");
    const QString notInteger = QStringLiteral("it most be an integer.");
    const QString outOfRange = QStringLiteral("it must be between -32768 and 32767.");
    QTest::newRow("letters after digits") << "12a" << notInteger;
    QTest::newRow("empty") << "" << notInteger;
    QTest::newRow("beyond 16 bits") << "40000" << outOfRange;
    QTest::newRow("below 16 bits") << "-32769" << outOfRange;
    QTest::newRow("beyond 32 bits") << "99999999999" << outOfRange;
}

void TestOptz::invalidAlertTimeAppliesNothing()
{
    QFETCH(QString, text);
    QFETCH(QString, reason);
    openDialog();
    colorAnswers = {clLime};
    QTest::mouseClick(optzform->Button5, Qt::LeftButton);
    optzform->SpinEdit1->SetValue(-7);
    typeInto(optzform->Edit1, text);
    answerer->answer(mrYes);
    QTest::keyClick(optzform->Edit1, Qt::Key_Return); // the OK button is the default
    QCOMPARE(answerer->records().size(), 2);
    const MessageRecord& warning = answerer->records()[1];
    QCOMPARE(warning.kind, MsgKind::Warning);
    QCOMPARE(warning.buttons, MsgButtons(mbOK));
    QCOMPARE(warning.text, text + QStringLiteral("\rInvalid alert time 2 value: ") + reason);
    QVERIFY(optzform->isVisible());
    QCOMPARE(QApplication::focusWidget(), optzform->Edit1);
    QCOMPARE(MapColors[1], clNavy);
    QCOMPARE(UtcOffset, short(2));
    QCOMPARE(AlertTime, short(60));
    QCOMPARE(EditMapColors[1], clLime); // the edits are still there to correct
}

void TestOptz::leavingSpinEditBringsValueIntoRange_data()
{
    QTest::addColumn<bool>("interval"); // the interval's spin edit, else the UTC difference's
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    DataRow("interval above 60", true, "99", "60");
    DataRow("interval of 0", true, "0", "1");
    DataRow("interval beyond 32 bits", true, "99999999999", "60");
    DataRow("difference below -12", false, "-13", "-12");
    DataRow("difference above 12", false, "40", "12");
    DataRow("in range stays", false, "-5", "-5");
    DataRow("no number reads as the lower bound", false, "x", "-12");
}

void TestOptz::leavingSpinEditBringsValueIntoRange()
{
    QFETCH(bool, interval);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    openDialog();
    TSpinEdit* spinEdit = interval ? optzform->SpinEdit2 : optzform->SpinEdit1;
    typeInto(spinEdit, typed);
    QCOMPARE(spinEdit->text(), typed);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(!spinEdit->hasFocus());
    QCOMPARE(spinEdit->text(), shown);

    answerer->answer(mrYes);
    QTest::mouseClick(optzform->BitBtn1, Qt::LeftButton);
    QCOMPARE(int(interval ? CalcInterval : UtcOffset), shown.toInt());
}

void TestOptz::yesAppliesAndRetimesTimer()
{
    openDialog();
    TFont font;
    font.setFamily(QStringLiteral("Courier"));
    font.setPointSize(8);
    font.Color = clBlue;
    fontAnswers = {font};
    colorAnswers = {clLime, clAqua, clSilver, clPurple};
    QTest::mouseClick(optzform->Button12, Qt::LeftButton);
    QTest::mouseClick(optzform->Button2, Qt::LeftButton);
    QTest::mouseClick(optzform->backcolorbtn, Qt::LeftButton);
    QTest::mouseClick(optzform->Button6, Qt::LeftButton);
    QTest::mouseClick(optzform->Button3, Qt::LeftButton);
    optzform->Edit1->setText(QStringLiteral("-15"));
    optzform->SpinEdit1->setValue(-12);
    optzform->SpinEdit2->setValue(60);
    answerer->answer(mrYes);
    QTest::mouseClick(optzform->BitBtn1, Qt::LeftButton);

    QVERIFY(optzform->isHidden());
    QCOMPARE(answerer->records().size(), 1);
    QCOMPARE(MapColors[8], clLime);
    QCOMPARE(MapColors[2], clPurple);
    QCOMPARE(MapColors[1], clNavy);
    QCOMPARE(AlertColor, clAqua);
    QCOMPARE(BackColor, clSilver);
    QCOMPARE(PositionFont.family(), QStringLiteral("Courier"));
    QCOMPARE(PositionFont.Color, clBlue);
    QCOMPARE(AlertTime, short(-15));
    QCOMPARE(UtcOffset, short(-12));
    QCOMPARE(CalcInterval, short(60));
    QCOMPARE(mainform->Timer1->interval(), 60000);
    QVERIFY(!QFileInfo::exists(SettingsFileName())); // nothing written until the exit
}

void TestOptz::activationReplacesUnappliedEdits()
{
    openDialog();
    colorAnswers = {clLime};
    QTest::mouseClick(optzform->Button5, Qt::LeftButton);
    optzform->Edit1->setText(QStringLiteral("5"));
    optzform->SpinEdit2->setValue(40);

    activate(mainform); // the dialog stays open behind the main window
    QVERIFY(optzform->isVisible());
    activate(optzform);
    QCOMPARE(EditMapColors[1], clNavy);
    QCOMPARE(Shown(optzform->Shape1), ToQColor(clNavy));
    QCOMPARE(optzform->Edit1->text(), QStringLiteral("60"));
    QCOMPARE(optzform->SpinEdit2->value(), 5);
}

void TestOptz::ownColorDialogKeepsEdits()
{
    openDialog();
    optzform->Edit1->setText(QStringLiteral("5"));
    showWindowInChooser = true;
    colorAnswers = {clLime};
    QTest::mouseClick(optzform->Button5, Qt::LeftButton);
    // The focus comes back from the closed colour dialog.
    optzform->activateWindow();
    QTRY_COMPARE(QGuiApplication::focusWindow(), optzform->windowHandle());
    QCoreApplication::processEvents();
    QCOMPARE(EditMapColors[1], clLime);
    QCOMPARE(optzform->Edit1->text(), QStringLiteral("5"));
}

void TestOptz::helpContext()
{
    QCOMPARE(HelpContextOf(optzform), 60);
    for (const QPushButton* button : optzform->findChildren<QPushButton*>())
        QCOMPARE(HelpContextOf(button), 60);
    optzform->BitBtn3Click();
    QCOMPARE(LastHelpRequest().command, HELP_CONTEXT);
    QCOMPARE(LastHelpRequest().data, 60);
}

// The platform's own font dialog, driven by keys and clicks while it runs.
void TestOptz::fontDialogEscapeOkAndHelp()
{
    SetFontChooser({});
    const auto restoreChooser = qScopeGuard([this] { AnswerFontsFromScript(); });
    folder.writeFile(QStringLiteral("kestro.hlp"),
                     "<kestrohelp title=\"Kestro\"><contents title=\"C\"/>"
                     "<topic context=\"60\" title=\"Configuration\"><body>Configuration help</body></topic>"
                     "</kestrohelp>");
    SetHelpFile(QStringLiteral("kestro.hlp"));
    InstallHelpKey();
    FlightFont.setFamily(QStringLiteral("Arial"));
    FlightFont.setPointSize(9);
    openDialog();
    const QString shownFamily = optzform->Label2->font().family();

    // Runs the step on the font dialog once it is the active window.
    const auto onFontDialog = [](std::function<void(QDialog*)> step) {
        QTimer::singleShot(0, [step] {
            QDialog* dialog = nullptr;
            QVERIFY(QTest::qWaitFor([&] {
                dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                return dialog && dialog->findChild<QFontDialog*>() && QApplication::activeWindow() == dialog;
            }));
            step(dialog);
        });
    };

    // Escape ends the whole dialog and changes nothing.
    bool escaped = false;
    onFontDialog([&](QDialog* dialog) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        escaped = dialog->isHidden();
        if (!escaped)
            dialog->reject();
    });
    QTest::mouseClick(optzform->Button1, Qt::LeftButton);
    QVERIFY(escaped);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(optzform->Label2->font().family(), shownFamily);

    // F1 inside it opens help that outlives it; OK without a change keeps the stored name.
    onFontDialog([](QDialog* dialog) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        QVERIFY(HelpWindow() && HelpWindow()->isVisible());
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        auto* buttons = dialog->findChildren<QDialogButtonBox*>().last();
        QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    QTest::mouseClick(optzform->Button1, Qt::LeftButton);
    QTRY_VERIFY(HelpWindow() && HelpWindow()->isVisible());
    QCOMPARE(HelpWindow()->currentTopic(), 60);
    HelpWindow()->close();
    answerer->answer(mrYes);
    activate(optzform);
    QTest::mouseClick(optzform->BitBtn1, Qt::LeftButton);
    QCOMPARE(FlightFont.family(), QStringLiteral("Arial"));
    QCOMPARE(FlightFont.pointSize(), 9);
}

QTEST_MAIN(TestOptz)
#include "test_optz.moc"
