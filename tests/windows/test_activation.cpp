#include "FlightSlots.h"
#include "Help.h"
#include "HelpViewer.h"
#include "MaskEdit.h"
#include "Memo.h"
#include "MessageBox.h"
#include "Settings.h"
#include "Startup.h"
#include "TestProgramFolder.h"
#include "Unitlogf.h"
#include "Unitmain.h"
#include "Unitoptz.h"
#include "Unitover.h"
#include "Unittabm.h"
#include "Unitvari.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {

// Ways of leaving a window without going to another window of the program.
enum class Away { HelpKey, HelpButton, ModalBox };

// One window with an activation step, as a user meets it.
struct WindowCase {
    std::function<QWidget*()> window;
    std::function<void()> open; // from the active main window, as the user opens it
    std::function<void()> edit; // something the activation step would undo
    std::function<bool()> editKept;
    std::function<bool()> stepRan; // the step's own result, once it has run again
    std::function<QAbstractButton*()> helpButton;
    std::function<QWidget*()> otherWindow = [] { return static_cast<QWidget*>(mainform); };
};

bool activate(QWidget* window)
{
    window->show();
    window->raise();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        return false;
    QCoreApplication::processEvents();
    return true;
}

} // namespace

Q_DECLARE_METATYPE(Away)

// Every window with an activation step, on the real start-up: help and back, and a box and
// back, leave it as the user left it; coming back from another window of the program runs
// the step.
class TestActivation final : public QObject {
    Q_OBJECT
    TestProgramFolder folder;
    std::unique_ptr<ScriptedAnswerer> answerer;
    QMap<QString, WindowCase> cases;

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();

    void awayAndBackKeepsTheWindow_data();
    void awayAndBackKeepsTheWindow();
    void closedWindowOpenedAgainRunsItsStep();
};

void TestActivation::initTestCase()
{
    QVERIFY(folder.isValid());
    folder.writeFile(QStringLiteral("data/2code.dat"), "AF AIR FRANCE\nBA BRITISH AIRWAYS\n");
    ResetSettingsToDefaults();
    ResetSlots();
    answerer = std::make_unique<ScriptedAnswerer>(); // start-up errors of the bare program folder
    CreateWindows();
    QVERIFY(mainform && logfform && optzform && overForm && variform && tabmForm);
    mainform->Timer1->stop();
    mainform->Timer3->stop();
    answerer->clear();
    SetHelpFile(QStringLiteral(KESTRO_SOURCE_DIR "/data/program/kestro.hlp"));
    InstallHelpKey();

    cases[QStringLiteral("configuration")] = {
        [] { return optzform; },
        [] { mainform->submenu_OptimizeClick(); },
        [] {
            optzform->Edit1->setFocus();
            optzform->Edit1->selectAll();
            QTest::keyClicks(optzform->Edit1, QStringLiteral("999"));
        },
        [] { return optzform->Edit1->text() == QStringLiteral("999"); },
        [] { return optzform->Edit1->text() == QString::number(AlertTime); },
        [] { return optzform->BitBtn3; },
    };
    cases[QStringLiteral("manual mode")] = {
        [] { return logfform; },
        [] { QTest::keyClick(mainform->termedit, Qt::Key_F2); },
        [] {
            logfform->vnumber->setFocus();
            QTest::keyClicks(logfform->vnumber, QStringLiteral("TAP123"));
        },
        [] { return logfform->vnumber->text() == QStringLiteral("TAP123"); },
        [] {
            // The grid's cell editor is always open, so the focus lands in it.
            QWidget* focus = QApplication::focusWidget();
            return logfform->vnumber->text().isEmpty() && focus &&
                   (focus == logfform->StringGrid1 || logfform->StringGrid1->isAncestorOf(focus));
        },
        [] { return logfform->BitBtn1; },
    };
    cases[QStringLiteral("overview")] = {
        [] { return overForm; },
        [] { QTest::keyClick(mainform->termedit, Qt::Key_F4); },
        [] {
            QListWidget* list = overForm->ListBox1;
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(list->item(2)).center());
        },
        [] { return overForm->ItemIndex() == 2; },
        [] { return overForm->ItemIndex() == -1; }, // rebuilt: no slot is used
        [] { return overForm->BitBtn2; },
    };
    cases[QStringLiteral("code viewer")] = {
        [] { return variform; },
        [] { QTest::keyClick(mainform->termedit, Qt::Key_F7); },
        [] {
            variform->Memo1->setFocus();
            variform->Memo1->moveCursor(QTextCursor::End);
            QTest::keyClicks(variform->Memo1, QStringLiteral("IB IBERIA"));
        },
        [] { return variform->Memo1->toPlainText().endsWith(QStringLiteral("IB IBERIA")); },
        [] { return variform->Memo1->toPlainText() == QStringLiteral("AF AIR FRANCE\nBA BRITISH AIRWAYS"); },
        [] { return variform->BitBtn4; },
    };
    cases[QStringLiteral("tabular map")] = {
        [] { return tabmForm; },
        [] { mainform->TabularMap1Click(); },
        [] { QTest::mouseClick(tabmForm->Edit3, Qt::LeftButton); },
        [] { return QApplication::focusWidget() == tabmForm->Edit3; },
        [] { return QApplication::focusWidget() == tabmForm->Edit1; },
        [] { return tabmForm->BitBtn3; },
    };
    // The main window lays out its bottom strip at activation only, not when it is resized.
    cases[QStringLiteral("main window")] = {
        [] { return mainform; },
        [] {},
        [] { mainform->resize(1024, 600); },
        [] { return mainform->termedit->width() == 800 - 396; },
        [] { return mainform->termedit->width() == 1024 - 396; },
        [] { return mainform->BitBtn1; },
        [] { return overForm; },
    };
}

void TestActivation::cleanup()
{
    if (HelpWindow())
        HelpWindow()->close();
    for (QWidget* window :
         {static_cast<QWidget*>(optzform), static_cast<QWidget*>(logfform), static_cast<QWidget*>(overForm),
          static_cast<QWidget*>(variform), static_cast<QWidget*>(tabmForm)})
        window->hide();
    mainform->resize(800, 600);
    activate(mainform);
}

void TestActivation::cleanupTestCase()
{
    DestroyWindows();
    answerer.reset();
}

void TestActivation::awayAndBackKeepsTheWindow_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Away>("away");
    QTest::newRow("configuration, F1 and back") << "configuration" << Away::HelpKey;
    QTest::newRow("configuration, Help button and back") << "configuration" << Away::HelpButton;
    QTest::newRow("configuration, a modal box and back") << "configuration" << Away::ModalBox;
    QTest::newRow("manual mode, F1 and back") << "manual mode" << Away::HelpKey;
    QTest::newRow("manual mode, Help button and back") << "manual mode" << Away::HelpButton;
    QTest::newRow("manual mode, a modal box and back") << "manual mode" << Away::ModalBox;
    QTest::newRow("overview, Help button and back") << "overview" << Away::HelpButton;
    QTest::newRow("code viewer, F1 and back") << "code viewer" << Away::HelpKey;
    QTest::newRow("tabular map, F1 and back") << "tabular map" << Away::HelpKey;
    QTest::newRow("main window, F1 and back") << "main window" << Away::HelpKey;
}

void TestActivation::awayAndBackKeepsTheWindow()
{
    QFETCH(QString, name);
    QFETCH(Away, away);
    const WindowCase& c = cases[name];
    QWidget* window = c.window();

    mainform->setWindowState(Qt::WindowNoState);
    mainform->resize(800, 600);
    QVERIFY(activate(mainform));
    c.open();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QCoreApplication::processEvents();
    c.edit();
    QVERIFY(c.editKept());

    switch (away) {
    case Away::HelpKey:
    case Away::HelpButton: {
        if (away == Away::HelpKey)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        else
            QTest::mouseClick(c.helpButton(), Qt::LeftButton);
        HelpViewer* help = HelpWindow();
        QVERIFY(help);
        QCOMPARE(help->currentTopic(), HelpContextOf(window));
        QVERIFY(QTest::qWaitForWindowActive(help));
        help->close();
        break;
    }
    case Away::ModalBox: {
        // A box of no window in particular, as message boxes and choosers are.
        QDialog box;
        box.setModal(true);
        QVERIFY(activate(&box));
        box.close();
        break;
    }
    }
    QVERIFY(activate(window)); // the platform gives the focus back to the window
    QVERIFY(c.editKept());

    // Back from another window of the program, the activation step runs.
    QVERIFY(activate(c.otherWindow()));
    QVERIFY(activate(window));
    QVERIFY(c.stepRan());
    QVERIFY2(answerer->records().isEmpty(), qPrintable(answerer->lastText()));
}

// Closed while it was the active window, the dialog is activated again when it is opened
// again, even when no other window of the program had the focus in between.
void TestActivation::closedWindowOpenedAgainRunsItsStep()
{
    const WindowCase& c = cases[QStringLiteral("configuration")];
    QVERIFY(activate(mainform));
    c.open();
    QVERIFY(QTest::qWaitForWindowActive(optzform));
    c.edit();
    QTest::mouseClick(optzform->BitBtn2, Qt::LeftButton); // Cancel
    QVERIFY(optzform->isHidden());
    c.open();
    QVERIFY(QTest::qWaitForWindowActive(optzform));
    QCoreApplication::processEvents();
    QVERIFY(c.stepRan());
}

QTEST_MAIN(TestActivation)
#include "test_activation.moc"
