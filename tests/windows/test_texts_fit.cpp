/*
 * Shows the program's windows and measures whether their captions, headings, list lines, grid
 * columns and tabs have the room they need; two further tests look at the pixels of menu ticks and
 * button icons. The windows are made once, in initTestCase, over a few tables in a separate
 * program folder, and the tests share them through the global form pointers. A test that needs a
 * window on screen brings it up with ShowActive, measures, and hides it again. TextRoom gives the
 * pixels a control leaves for text, TextLines gives the lines it has to hold, and VerifyTextFits
 * holds one against the other.
 */
#include "DataRow.h"
#include "DbGrid.h"
#include "FlightSlots.h"
#include "KestroApplication.h"
#include "Memo.h"
#include "MessageBox.h"
#include "Startup.h"
#include "TabbedNotebook.h"
#include "TestProgramFolder.h"
#include "TestTables.h"
#include "Unitabt.h"
#include "Unitairp.h"
#include "Unitcord.h"
#include "Unitdelt.h"
#include "Unitdibe.h"
#include "Unitfreq.h"
#include "Unitlogf.h"
#include "Unitmain.h"
#include "Unitoptz.h"
#include "Unitover.h"
#include "Unitposi.h"
#include "Unitrota.h"
#include "Unitselc.h"
#include "Unitspc2.h"
#include "Unitspec.h"
#include "Unittab2.h"
#include "Unittabm.h"
#include "Unittime.h"
#include "Unitvari.h"
#include "WorkstationHooks.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

namespace {

// A mnemonic mark takes no room of its own on screen, so "&Find" is measured as "Find".
QString Caption(const QAbstractButton* button)
{
    return QString(button->text()).remove(QLatin1Char('&'));
}

// The width a control gives its text, as its style lays the control out.
int TextRoom(const QWidget* widget)
{
    // QPushButton and QToolButton both derive from QAbstractButton, so they are tried before the
    // general button branch. In the other order they would be measured as check boxes.
    if (const auto* button = qobject_cast<const QPushButton*>(widget)) {
        QStyleOptionButton option;
        // initFrom copies what widgets have in common, such as rectangle, font metrics and enabled
        // state. It knows nothing of buttons, so text and icon are added by hand before the style
        // is asked.
        option.initFrom(button);
        option.text = button->text();
        option.icon = button->icon();
        option.iconSize = button->iconSize();
        int room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width();
        // iconSize has a value even on a button without an icon, so the deduction depends on the
        // icon itself. With a 16 pixel icon the text loses 20 pixels.
        if (!button->icon().isNull())
            room -= button->iconSize().width() + 4; // the icon stands before the text
        return room;
    }
    if (const auto* tool = qobject_cast<const QToolButton*>(widget)) {
        // Beside or under its glyph, within the button's frame.
        int room =
            tool->width() - 2 * tool->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, tool);
        // A text under its icon shares no row with it, so the icon's width is taken off only in
        // the beside style.
        if (tool->toolButtonStyle() == Qt::ToolButtonTextBesideIcon && !tool->icon().isNull())
            room -= tool->iconSize().width();
        return room;
    }
    if (const auto* box = qobject_cast<const QAbstractButton*>(widget)) {
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = box->text();
        // A button that is no push, tool or radio button is measured with the check box layout.
        const QStyle::SubElement element = qobject_cast<const QRadioButton*>(box)
                                               ? QStyle::SE_RadioButtonContents
                                               : QStyle::SE_CheckBoxContents;
        // A text that ends on the control's edge runs into whatever stands beside it.
        const int spacing = box->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, &option, box);
        // With a contents rectangle 90 pixels wide and a spacing of 6, the caption may take 84.
        return box->style()->subElementRect(element, &option, box).width() - spacing;
    }
    // contentsRect already leaves out the frame and the contents margins, but not the label's own
    // margin, which stands on both sides: 100 pixels with a margin of 2 leave 96.
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->contentsRect().width() - 2 * label->margin();
    return widget->width();
}

// A button's caption counts as one line, while a label breaks at its line feeds. A widget that is
// neither gives an empty list, and VerifyTextFits then has nothing to check.
QStringList TextLines(const QWidget* widget)
{
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return {Caption(button)};
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text().split(QLatin1Char('\n'));
    return {};
}

// Every line of the control's text, measured with the control's own font, has room.
void VerifyTextFits(const QWidget* widget)
{
    // Font and room are read once for the control, and its lines are then held against the same
    // width, so a label of two lines fails if either is too wide.
    const QFontMetrics metrics(widget->font());
    const int room = TextRoom(widget);
    for (const QString& line : TextLines(widget))
        QVERIFY2(metrics.horizontalAdvance(line) <= room,
                 qPrintable(QStringLiteral("\"%1\" needs %2 pixels, has %3")
                                .arg(line)
                                .arg(metrics.horizontalAdvance(line))
                                .arg(room)));
    // The last line needs no leading below it, so one leading is allowed on top of the height.
    // With a line spacing of 15, of which 2 is leading, two lines come to 30 and fit a label 28
    // pixels high.
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        QVERIFY2(int(TextLines(widget).size()) * metrics.lineSpacing() <=
                     label->contentsRect().height() + metrics.leading(),
                 qPrintable(label->text()));
}

// Waits until the window system has made the window active, since sizes read before that may not
// be the final ones. A timeout is recorded as a failure of the running test.
void ShowActive(QWidget* window)
{
    window->show();
    window->raise();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
}

// The default rectangle, with its size of -1 by -1, is how QWidget::grab is told to take the whole
// widget. Bringing pictures to RGB32 lets two grabs be compared by their pixels, with no
// difference in format or alpha.
QImage Grab(QWidget* widget, const QRect& area = QRect(QPoint(0, 0), QSize(-1, -1)))
{
    return widget->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

// Texts seen whole at the windows' own sizes, with the fonts and the style the program uses.
class TestTextsFit final : public QObject {
    Q_OBJECT
private slots:
    // Runs once, before the first test and the first _data function, so the data tables can hold
    // pointers to forms that already exist.
    void initTestCase();
    void cleanupTestCase();

    // Qt Test runs these slots in the order they stand here. A slot ending in _data is no test
    // itself but supplies the rows for the test of the same name.
    void everyWindowShowsItsCaptions_data();
    void everyWindowShowsItsCaptions();
    void controlTextsFit_data();
    void controlTextsFit();
    void headingsStandOnTheirFrames_data();
    void headingsStandOnTheirFrames();
    void overviewLinesShowWhole_data();
    void overviewLinesShowWhole();
    void airportGridsTakeTheWidth();
    void presentGroupStandsClearOfTheEdits();
    void frequencyTabsShowAtOnce();
    void checkableMenuItems_data();
    void checkableMenuItems();
    void helpButtonsShowAQuestionMark();

private:
    // Being a plain member, the folder is there before initTestCase and lasts until
    // cleanupTestCase has destroyed the windows.
    TestProgramFolder folder;
    // Spans the life of the windows: made just before CreateWindows and released just after
    // DestroyWindows.
    std::unique_ptr<ScriptedAnswerer> answerer;
};

void TestTextsFit::initTestCase()
{
    QVERIFY(folder.isValid());
    // Comes before CreateWindows, so that the windows are built with the look they are later
    // measured in.
    InstallApplicationLook();
    // London Heathrow, the third value of the first record, is the text airportGridsTakeTheWidth
    // measures in the grid.
    WriteTable(folder.path(), QStringLiteral("AIRPORT.DBF"), AirportFields(),
               {{QStringLiteral("EGLL"), QStringLiteral("LHR"), QStringLiteral("London Heathrow"),
                 QStringLiteral("United Kingdom")},
                {QStringLiteral("KJFK"), QStringLiteral("JFK"), QStringLiteral("John F Kennedy"),
                 QStringLiteral("United States")}});
    // The choosers are made only when their tables open.
    WritePositionTable(folder.path(), {{QStringLiteral("BANCS"), QStringLiteral("FIX"), -30.0, 53.0}});
    // A field is given by name, type, width and decimals. The company has 30 places, of which
    // BRITISH AIRWAYS takes 15.
    WriteTable(folder.path(), QStringLiteral("SELCAL.DBF"),
               {{QStringLiteral("selcal"), 'C', 4, 0},
                {QStringLiteral("regist"), 'C', 8, 0},
                {QStringLiteral("type"), 'C', 4, 0},
                {QStringLiteral("company"), 'C', 30, 0}},
               {{QStringLiteral("ABCD"), QStringLiteral("G-BOAC"), QStringLiteral("B744"),
                 QStringLiteral("BRITISH AIRWAYS")}});
    answerer = std::make_unique<ScriptedAnswerer>(); // start-up errors of the bare program folder
    CreateWindows();
    QVERIFY(mainform);
    // With both timers stopped, their handlers cannot change a window between its showing and its
    // measuring.
    mainform->Timer1->stop();
    mainform->Timer3->stop();
}

void TestTextsFit::cleanupTestCase()
{
    // The windows go first, while the answerer and the program folder still exist for anything
    // they do on closing.
    DestroyWindows();
    answerer.reset();
}

void TestTextsFit::everyWindowShowsItsCaptions_data()
{
    QTest::addColumn<QWidget*>("window");
    // The pointers are read when this function runs, after CreateWindows has set them. A new
    // window has its captions checked only once it is entered in this list.
    const QList<QWidget*> windows = {mainform, abtform,  logfform, optzform, deltform, overForm, specform,
                                     cordForm, posiform, freqform, variform, selcform, tab2form, spc2form,
                                     tabmForm, dibeForm, rotaform, timeform, airpform};
    for (QWidget* window : windows) {
        // A null pointer ends the table here with a failure, before the row's name is read through
        // it.
        QVERIFY(window);
        QTest::newRow(window->metaObject()->className()) << window;
    }
}

// Beyond the texts known to have been cut: no caption of any window is.
void TestTextsFit::everyWindowShowsItsCaptions()
{
    QFETCH(QWidget*, window);
    ShowActive(window);
    // The search goes down the whole tree, so controls inside group boxes and tab pages are found
    // too.
    for (QWidget* control : window->findChildren<QWidget*>()) {
        // isVisibleTo follows the chain of parents up to the window, so the controls of a tab page
        // that is not in front are skipped.
        if (!control->isVisibleTo(window))
            continue;
        const auto* label = qobject_cast<const QLabel*>(control);
        // A wrapping label breaks its lines by itself, so the width of its unbroken text proves
        // nothing. An empty label, or one that shows a picture, has no text to measure.
        if (label && (label->wordWrap() || label->text().isEmpty() || !label->pixmap().isNull()))
            continue;
        if (!label && !qobject_cast<const QAbstractButton*>(control))
            continue;
        if (const auto* button = qobject_cast<const QAbstractButton*>(control);
            button && button->text().isEmpty())
            continue;
        VerifyTextFits(control);
    }
    // Hidden again so that it does not stand in the way when the next row's window has to become
    // active.
    window->hide();
}

void TestTextsFit::controlTextsFit_data()
{
    QTest::addColumn<QWidget*>("window");
    QTest::addColumn<QWidget*>("control");
    // The casts are needed because Qt Test compares the type of a value with the type of its
    // column: a pointer to a derived class would not be accepted for a QWidget* column.
    QTest::newRow("overview: Delete SBY Slots")
        << static_cast<QWidget*>(overForm) << static_cast<QWidget*>(overForm->Button1);
    QTest::newRow("overview: Manual Mode")
        << static_cast<QWidget*>(overForm) << static_cast<QWidget*>(overForm->BitBtn3);
    QTest::newRow("SELCAL: table count")
        << static_cast<QWidget*>(selcform) << static_cast<QWidget*>(selcform->Label6);
    QTest::newRow("SELCAL: by REGISTRATION")
        << static_cast<QWidget*>(selcform) << static_cast<QWidget*>(selcform->RadioButton2);
    QTest::newRow("SELCAL: by COMPANY")
        << static_cast<QWidget*>(selcform) << static_cast<QWidget*>(selcform->RadioButton4);
    QTest::newRow("positions: LONGITUDE W### ##.#")
        << static_cast<QWidget*>(posiform) << static_cast<QWidget*>(posiform->Label3);
    QTest::newRow("positions: LATITUDE N## ##.#")
        << static_cast<QWidget*>(posiform) << static_cast<QWidget*>(posiform->Label4);
    QTest::newRow("positions: table count")
        << static_cast<QWidget*>(posiform) << static_cast<QWidget*>(posiform->Label6);
    QTest::newRow("distance: Show in NM")
        << static_cast<QWidget*>(dibeForm) << static_cast<QWidget*>(dibeForm->RadioButton1);
    QTest::newRow("distance: Show in Km")
        << static_cast<QWidget*>(dibeForm) << static_cast<QWidget*>(dibeForm->RadioButton2);
    QTest::newRow("configuration: Difference between PC Time and UTC")
        << static_cast<QWidget*>(optzform) << static_cast<QWidget*>(optzform->Label8);
    QTest::newRow("configuration: Interval between Aircraft Calculations")
        << static_cast<QWidget*>(optzform) << static_cast<QWidget*>(optzform->Label11);
}

void TestTextsFit::controlTextsFit()
{
    QFETCH(QWidget*, window);
    QFETCH(QWidget*, control);
    ShowActive(window);
    // Unlike isVisibleTo, isVisible also requires the window itself to be shown, so a control
    // hidden in the form fails here instead of being measured unseen.
    QVERIFY(control->isVisible());
    VerifyTextFits(control);
    // Nor does a control run into its neighbour or out of its window.
    const QRect place(control->mapTo(window, QPoint(0, 0)), control->size());
    // place is in the window's coordinates, since the control may sit in a nested parent. The
    // sibling check below needs no such mapping, as both geometries are relative to the same
    // parent.
    QVERIFY2(window->rect().contains(place), qPrintable(control->objectName()));
    // Only sibling buttons count as a clash; a frame or group box may well lie around or beneath
    // the control.
    for (QWidget* sibling :
         control->parentWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (sibling != control && sibling->isVisible() && qobject_cast<QAbstractButton*>(sibling))
            QVERIFY2(!sibling->geometry().intersects(control->geometry()),
                     qPrintable(TextLines(sibling).join(' ')));
    window->hide();
}

void TestTextsFit::headingsStandOnTheirFrames_data()
{
    QTest::addColumn<QLabel*>("heading");
    QTest::addColumn<QFrame*>("frame");
    QTest::newRow("Flight Label's Configuration:") << optzform->Label1 << optzform->Bevel1;
    QTest::newRow("Postion Label's font and color:") << optzform->Label5 << optzform->Bevel2;
    QTest::newRow("Background Color") << optzform->Label7 << optzform->Bevel3;
    QTest::newRow("Map lines color:") << optzform->Label9 << optzform->Bevel5;
}

// Heading and frame are compared by geometry(), and the heading's rectangle is also used to cut
// the picture out of optzform. Both therefore have to be direct children of the dialog; inside
// another parent the coordinates would no longer agree.
void TestTextsFit::headingsStandOnTheirFrames()
{
    QFETCH(QLabel*, heading);
    QFETCH(QFrame*, frame);
    ShowActive(optzform);
    VerifyTextFits(heading);
    // The heading sits on the frame's top line...
    QVERIFY(heading->geometry().top() < frame->geometry().top());
    // Together the two checks put the frame's top line within the heading's height: a frame
    // starting at y 40 suits a heading from 33 to 46.
    QVERIFY(heading->geometry().bottom() > frame->geometry().top());
    // ...and the dialog shows it exactly as the heading alone draws itself: no line through it.
    QCOMPARE(Grab(optzform, heading->geometry()), Grab(heading));
    optzform->hide();
}

// The time left empty decides the status: no next time gives SBY, no present time gives ERR, and
// with both set the line shows TRK and the next time. The callsigns with W and M make the line
// wide.
void TestTextsFit::overviewLinesShowWhole_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("callsign");
    QTest::addColumn<QString>("presentTime");
    QTest::addColumn<QString>("nextTime");
    QTest::addColumn<QString>("status");
    DataRow("tracking with an estimated time", 50, "BAW117WMM", "23:50", "23:59:58", "TRK...23:59:58");
    DataRow("tracking with a typed time", 48, "UAL1234", "12:00", "13:45", "TRK...13:45");
    DataRow("standing by", 49, "KLM6043MW", "12:00", "", "SBY");
    DataRow("error", 47, "DLH400WM", "", "13:45", "ERR");
}

void TestTextsFit::overviewLinesShowWhole()
{
    QFETCH(int, slot);
    QFETCH(QString, callsign);
    QFETCH(QString, presentTime);
    QFETCH(QString, nextTime);
    QFETCH(QString, status);
    ResetSlots();
    // Slots are counted from 1 to SlotCount. Clearing them here keeps the previous row's flight
    // out of the list.
    for (int k = 1; k <= SlotCount; ++k)
        ClearSlot(k);
    Slots[slot].Callsign = callsign.toLatin1().constData();
    // Present holds an index as text: "0" goes with PosTime[0], where the present time is put, and
    // the next time follows in PosTime[1].
    Slots[slot].Present = "0";
    Slots[slot].PosTime[0] = presentTime.toLatin1().constData();
    Slots[slot].PosTime[1] = nextTime.toLatin1().constData();
    ShowActive(overForm);
    // Has to follow the filling of the slot, since the list's text is read straight afterwards.
    RefreshOverviewList();
    QListWidget* list = overForm->ListBox1;
    // List rows count from 0 and slots from 1, so slot 50 is row 49.
    const QString line = list->item(slot - 1)->text();
    QVERIFY2(line.endsWith(callsign + QStringLiteral("........") + status), qPrintable(line));
    list->scrollToItem(list->item(slot - 1));
    QCoreApplication::processEvents();
    // An item view sets its text in from both edges by the focus frame margin plus one pixel. A
    // metric of 2 thus gives 3, and the line loses 6 pixels in all.
    const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    QVERIFY2(QFontMetrics(list->font()).horizontalAdvance(line) + 2 * margin <= list->viewport()->width(),
             qPrintable(QStringLiteral("%1 pixels in %2")
                            .arg(QFontMetrics(list->font()).horizontalAdvance(line))
                            .arg(list->viewport()->width())));
    QVERIFY(!list->horizontalScrollBar()->isVisible());
    // A bar can be invisible because it is switched off. A maximum of 0 shows that there really is
    // nothing to scroll sideways.
    QCOMPARE(list->horizontalScrollBar()->maximum(), 0);
    QVERIFY(QFontMetrics(list->font()).height() <= list->visualItemRect(list->item(slot - 1)).height());
    overForm->hide();
}

void TestTextsFit::airportGridsTakeTheWidth()
{
    ShowActive(airpform);
    // The size fixes the numbers for what follows: at 548 pixels the first grid has to be wider
    // than 548 / 2 + 60 = 334.
    QCOMPARE(airpform->size(), QSize(548, 509));
    // The right-hand controls keep their own width; the grids take the rest.
    QVERIFY(airpform->DBGrid1->width() > airpform->width() / 2 + 60);
    QCOMPARE(airpform->DBGrid2->width(), airpform->DBGrid1->width());
    const QHeaderView* header = airpform->DBGrid1->horizontalHeader();
    QCOMPARE(header->count(), 4);
    // Where the third column starts in the viewport. Adding the width of the airport's name tells
    // whether that name ends before the grid does.
    const int nameAt = header->sectionViewportPosition(2);
    QVERIFY2(nameAt + QFontMetrics(airpform->DBGrid1->font())
                          .horizontalAdvance(QStringLiteral("London Heathrow")) <=
                 airpform->DBGrid1->viewport()->width(),
             qPrintable(QString::number(nameAt)));
    // The last column need only begin inside the viewport; its text may be cut.
    QVERIFY(header->sectionViewportPosition(3) < airpform->DBGrid1->viewport()->width());
    airpform->hide();
}

// The present radio group's caption and buttons lie on no other control of the window.
void TestTextsFit::presentGroupStandsClearOfTheEdits()
{
    ShowActive(logfform);
    const QRect group = logfform->GroupBox1->geometry();
    for (QWidget* sibling : logfform->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (sibling != logfform->GroupBox1 && sibling->isVisible() && !sibling->isWindow())
            QVERIFY2(!sibling->geometry().intersects(group), sibling->metaObject()->className());
    // Each radio button stands level with its row of the grid (below the headings row).
    for (int i = 0; i < 10; ++i) {
        // The radio buttons may be nested deeper than the grid, so both rectangles are brought
        // into the form's coordinates before they are compared.
        const QRect button(logfform->RadioButton[i]->mapTo(logfform, QPoint(0, 0)),
                           logfform->RadioButton[i]->size());
        // visualRect is relative to the grid's viewport, hence the shift. Row 0 holds the
        // headings, so button 0 belongs to row 1 and button 9 to row 10.
        const QRect row = logfform->StringGrid1->visualRect(logfform->StringGrid1->model()->index(i + 1, 0))
                              .translated(logfform->StringGrid1->viewport()->mapTo(logfform, QPoint(0, 0)));
        // Centres up to 6 pixels apart still count as level: 118 against 123 passes, 118 against
        // 125 does not.
        QVERIFY2(
            qAbs(button.center().y() - row.center().y()) <= 6,
            qPrintable(QStringLiteral("%1: %2 %3").arg(i).arg(button.center().y()).arg(row.center().y())));
    }
    logfform->hide();
}

void TestTextsFit::frequencyTabsShowAtOnce()
{
    ShowActive(freqform);
    TTabbedNotebook* notebook = freqform->TabbedNotebook1;
    QCOMPARE(notebook->count(), 8);
    QCOMPARE(notebook->tabText(notebook->currentIndex()), QStringLiteral("EUR - Europe"));
    const QFontMetrics metrics(notebook->font());
    for (int k = 0; k < notebook->count(); ++k) {
        QVERIFY2(notebook->rect().contains(notebook->tabRect(k)), qPrintable(notebook->tabText(k)));
        QVERIFY2(metrics.horizontalAdvance(notebook->tabText(k)) <= notebook->tabTextRect(k).width(),
                 qPrintable(notebook->tabText(k)));
        // Comparing with the earlier tabs alone covers each pair once, 28 pairs for 8 tabs.
        for (int other = 0; other < k; ++other)
            QVERIFY(!notebook->tabRect(k).intersects(notebook->tabRect(other)));
    }
    // The current tab's row lies next to its page, and a click on a tab in another row
    // brings that tab's page and row forward.
    const QRect page(notebook->currentWidget()->mapTo(notebook, QPoint(0, 0)),
                     notebook->currentWidget()->size());
    QVERIFY(notebook->tabRect(notebook->currentIndex()).bottom() < page.top());
    // y grows downwards, so the first tab's row lies above the current one and thus farther from
    // the page.
    QVERIFY(notebook->tabRect(0).bottom() < notebook->tabRect(notebook->currentIndex()).top());
    QTest::mouseClick(notebook, Qt::LeftButton, {}, notebook->tabRect(0).center());
    QCOMPARE(notebook->tabText(notebook->currentIndex()), QStringLiteral("CAR - Caribbean"));
    QCOMPARE(notebook->currentWidget(), freqform->Memo2->parentWidget());
    // tabRect is asked again because the click has moved the rows: now EUR, at index 5, lies above
    // CAR.
    QVERIFY(notebook->tabRect(5).bottom() < notebook->tabRect(0).top());
    // The form is shared with the other tests, so the tab that was in front at the start is put
    // back.
    notebook->setCurrentIndex(5);
    freqform->hide();
}

void TestTextsFit::checkableMenuItems_data()
{
    QTest::addColumn<QAction*>("item");
    QTest::addColumn<bool>("ticked");
    // The two switches are set here so that the expected values do not depend on the program's
    // defaults. The Track item is taken as start-up left it.
    mainform->MachNumber1->setChecked(false);
    mainform->FlightNumber->setChecked(true);
    QTest::newRow("unticked switch") << mainform->MachNumber1 << false;
    QTest::newRow("ticked switch") << mainform->FlightNumber << true;
    QTest::newRow("unticked Track item") << mainform->menu_manual_mode << false;
}

void TestTextsFit::checkableMenuItems()
{
    QFETCH(QAction*, item);
    QFETCH(bool, ticked);
    QVERIFY(item->isCheckable());
    QCOMPARE(item->isChecked(), ticked);
    // Works only for an action whose parent is the menu itself, as QMenu::addAction makes it when
    // given a text.
    QMenu* menu = qobject_cast<QMenu*>(item->parent());
    QVERIFY(menu);
    // popup returns at once, where exec would hold the test until the menu closed.
    menu->popup(QPoint(0, 0));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    const QRect place = menu->actionGeometry(item);
    // Left of the caption stands the tick alone: nothing at all for an unticked item.
    const QImage picture = Grab(menu, QRect(place.left() + 1, place.top() + 1, 21, place.height() - 2));
    // The strip's corner pixel stands for the background, and pixels of another colour count as
    // ink. The strip starts one pixel inside the item, which keeps the item's edge out of the
    // count.
    const QRgb background = picture.pixel(0, 0);
    int inked = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            inked += picture.pixel(x, y) != background ? 1 : 0;
    if (ticked)
        QVERIFY(inked > 0);
    else
        QCOMPARE(inked, 0);
    menu->hide();
}

void TestTextsFit::helpButtonsShowAQuestionMark()
{
    for (QPushButton* button : {optzform->BitBtn3, posiform->BitBtn2, selcform->BitBtn2}) {
        // ARGB32 keeps the transparency, which tells the glyph's pixels from the empty ground
        // around them.
        const QImage glyph = button->icon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
        int drawn = 0;
        int red = 0;
        for (int y = 0; y < glyph.height(); ++y) {
            for (int x = 0; x < glyph.width(); ++x) {
                const QColor pixel = glyph.pixelColor(x, y);
                if (pixel.alpha() < 128)
                    continue;
                ++drawn;
                // The conditions are joined before the choice of 1 or 0, so a pixel adds one only
                // if all three hold: (200, 30, 30) counts as red, (200, 200, 200) does not.
                red += pixel.red() > 150 && pixel.green() < 100 && pixel.blue() < 100 ? 1 : 0;
            }
        }
        // Without this check an empty icon would pass the next line, having no red pixels either.
        QVERIFY(drawn > 10);
        QCOMPARE(red, 0);
    }
}

QTEST_MAIN(TestTextsFit)
#include "test_texts_fit.moc"
