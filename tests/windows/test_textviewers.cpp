/*
 * Tests the frequency window, the code list viewer with its find dialog, and the search function
 * FindInBuffer by itself. Before each test, and before each row of a data table, init writes fresh
 * data files into a new program folder; cleanup then destroys the windows and the folder. The
 * viewer takes its file from the global InfoTextFileName when it is activated, so a test sets the
 * name first and then calls FormActivate or shows the window. Message boxes go to the
 * ScriptedAnswerer, which supplies the replies and keeps records for the tests to check.
 */
#include "AppPaths.h"
#include "Errors.h"
#include "FindDialog.h"
#include "Memo.h"
#include "MessageBox.h"
#include "TabbedNotebook.h"
#include "TestProgramFolder.h"
#include "TextSearch.h"
#include "TypeText.h"
#include "Unitfreq.h"
#include "Unitmain.h"
#include "Unitvari.h"
#include "UpperCaseEdit.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBlock>
#include <QtTest>

#include <memory>

namespace {

// Replaces an existing file, since WriteOnly truncates it. Without the Text flag the bytes go out
// unchanged, so the line ends are exactly those in the literal; the file is closed as the function
// returns.
void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that cannot be opened reads as empty, so callers cannot tell it from a file of no bytes.
QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ProgramFolder is asked at each call, as the folder changes from test to test. An empty name
// gives the data folder itself.
QString DataPath(const QString& name)
{
    return ProgramFolder() + QStringLiteral("/data/") + name;
}

// Gives start and length, not start and end: characters 3 to 5 come back as (3, 3). The start is
// the lower position whichever way the selection was made.
QPair<int, int> Selection(const QPlainTextEdit* memo)
{
    const QTextCursor cursor = memo->textCursor();
    return {cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart()};
}

// The first setPosition places the anchor, the second stretches the selection from it; a length of
// 0 just sets the caret. The cursor is a separate object, so the memo changes only with
// setTextCursor.
void Select(QPlainTextEdit* memo, int start, int length)
{
    QTextCursor cursor(memo->document());
    cursor.setPosition(start);
    cursor.setPosition(start + length, QTextCursor::KeepAnchor);
    memo->setTextCursor(cursor);
}

} // namespace

class TestTextViewers final : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void frequencyPagesLoad();
    void missingFrequencyFileStopsTheSetUp();
    void findInBuffer_data();
    void findInBuffer();
    void viewerFindsThroughItsDialog();
    void viewerSearchUpEndsAtTheStart();
    void viewerSaveQuestion_data();
    void viewerSaveQuestion();
    void viewerSaveThatFailsKeepsFileAndText();
    void missingCodeListRaises();
    void menuItemsSwitchTheList();
    void returningFromFindDialogKeepsEdits();
    void viewerRefusesWhatTheFileCannotHold();
    void aLineOfAMegabyteOpens();

private:
    // Held by pointer because init replaces it for each test, giving the test files that no
    // earlier one has touched.
    std::unique_ptr<TestProgramFolder> programFolder;
    std::unique_ptr<ScriptedAnswerer> answerer;
};

void TestTextViewers::init()
{
    programFolder = std::make_unique<TestProgramFolder>();
    QVERIFY(programFolder->isValid());
    // The files differ in their number, which is how frequencyPagesLoad can tell which file landed
    // on which page.
    for (int k = 1; k <= 8; ++k)
        WriteBytes(DataPath(QStringLiteral("freq%1.dat").arg(k)),
                   QByteArray("Region ") + QByteArray::number(k) + "\r\nSHANWICK 8864\r\n");
    // The list holds "Air" both as a word and at the start of "Airways" for the search test. \xe9
    // is a Latin-1 e acute; the escape ends there because the next character is no hex digit.
    WriteBytes(DataPath(QStringLiteral("2code.dat")),
               "AF Air France\r\nBA British Airways\r\nAI Air India\r\nT\xe9l\xe9 ok\r\n");
    WriteBytes(DataPath(QStringLiteral("3code.dat")), "AFR Air France\r\nBAW British Airways\r\n");
    // The name is global and outlives the windows, so the previous test's choice is wiped here.
    InfoTextFileName.clear();
    answerer = std::make_unique<ScriptedAnswerer>();
}

// Runs after a failed test as well. Deleting a null pointer does nothing, so a test need not make
// all three windows; this relies on the globals being null again once their windows are gone. The
// windows go before the answerer and the folder.
void TestTextViewers::cleanup()
{
    delete freqform;
    delete variform;
    delete mainform;
    answerer.reset();
    programFolder.reset();
}

void TestTextViewers::frequencyPagesLoad()
{
    // The constructor alone loads the pages; the window is not shown in this test.
    freqform = new Tfreqform;
    QVERIFY(answerer->records().isEmpty());
    QCOMPARE(freqform->windowTitle(), QStringLiteral("Kestro 1.11 - Frequency Information"));
    QStringList tabs;
    for (int k = 0; k < freqform->TabbedNotebook1->count(); ++k)
        tabs.append(freqform->TabbedNotebook1->tabText(k));
    QCOMPARE(tabs, (QStringList{"CAR - Caribbean", "AFI - Africa", "CEP - Central East Pacific",
                                "CWP - Central West Pacific", "EA - East Asia", "EUR - Europe",
                                "MID - Middle East", "NAT - North atlantic"}));
    QCOMPARE(freqform->TabbedNotebook1->tabText(freqform->TabbedNotebook1->currentIndex()),
             QStringLiteral("EUR - Europe"));

    // Each file shows on its own region's page.
    const QList<QPair<QPlainTextEdit*, QLabel*>> pages{
        {freqform->Memo1, freqform->Label1}, {freqform->Memo2, freqform->Label2},
        {freqform->Memo3, freqform->Label3}, {freqform->Memo4, freqform->Label4},
        {freqform->Memo5, freqform->Label5}, {freqform->Memo6, freqform->Label6},
        {freqform->Memo8, freqform->Label8}, {freqform->Memo9, freqform->Label9}};
    // Listed in the order of the memos, not of the tabs, which begin with CAR. There is no Memo7
    // in the list above, so freq7.dat belongs to Memo8 and freq8.dat to Memo9.
    const QStringList captions{
        "AFI - Africa",   "CAR - Caribbean", "CEP - Central East Pacific", "CWP - Central West Pacific",
        "EA - East Asia", "EUR - Europe",    "MID - Middle East",          "NAT - North atlantic"};
    for (int k = 0; k < 8; ++k) {
        // The file's CR LF pairs become single line feeds, and the one after the last line leaves
        // no empty line at the end.
        QCOMPARE(pages[k].first->toPlainText(), QStringLiteral("Region %1\nSHANWICK 8864").arg(k + 1));
        // The tab is looked up through the memo's page, so the check holds whatever place that
        // page has among the tabs.
        const int tab = freqform->TabbedNotebook1->indexOf(pages[k].first->parentWidget());
        QCOMPARE(freqform->TabbedNotebook1->tabText(tab), captions[k]);
        QVERIFY(pages[k].second->parentWidget() == pages[k].first->parentWidget());
    }
    QCOMPARE(freqform->Label3->text(),
             QStringLiteral(
                 "General frequencies (in KHz):\n2869,  3413, 4657, 5547, 5574, 6673, 8843, 10057, 11282, "
                 "13300, 17904"));
    QCOMPARE(freqform->Label6->text(),
             QStringLiteral("General frequencies:\n3479, 5661, 6598, 10084, 13288, 17961"));
    QVERIFY(freqform->Label4->text().contains(QStringLiteral("6532, 5661, 6532, 6562")));
}

// The files are read in order and the first failure ends the work. With freq3.dat gone, page 2 is
// filled, pages 3 and 9 stay empty, and the labels are not filled in either, not even the one
// beside the loaded first page.
void TestTextViewers::missingFrequencyFileStopsTheSetUp()
{
    QVERIFY(QFile::remove(DataPath(QStringLiteral("freq3.dat"))));
    freqform = new Tfreqform;
    // One record shows that the later files raise no further messages. The constructor itself
    // returns normally.
    QCOMPARE(answerer->records().size(), 1);
    QCOMPARE(answerer->records().first().kind, MsgKind::Error);
    QVERIFY(answerer->lastText().startsWith(QStringLiteral("Cannot open file ")));
    QVERIFY(answerer->lastText().endsWith(QStringLiteral("freq3.dat")));
    QCOMPARE(freqform->windowTitle(), QStringLiteral("Kestro 1.11 - Frequency Information"));
    QCOMPARE(freqform->Memo2->toPlainText(), QStringLiteral("Region 2\nSHANWICK 8864"));
    QVERIFY(freqform->Memo3->toPlainText().isEmpty());
    QVERIFY(freqform->Memo9->toPlainText().isEmpty());
    QVERIFY(freqform->Label1->text().isEmpty());
}

void TestTextViewers::findInBuffer_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selectionStart");
    QTest::addColumn<int>("selectionLength");
    QTest::addColumn<QString>("search");
    QTest::addColumn<bool>("down");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<bool>("wholeWord");
    QTest::addColumn<int>("found");
    // The matches for "AB" stand at 3, at 6 inside ABC, and at 10. A downward search starts behind
    // the selection, an upward one before it: with 3 and 4 selected, down gives 6, or 10 for whole
    // words.
    const QString text = QStringLiteral("XY AB ABC AB");
    QTest::newRow("whole word, first match") << text << 0 << 0 << "AB" << true << false << true << 3;
    QTest::newRow("whole word skips ABC") << text << 3 << 2 << "AB" << true << false << true << 10;
    QTest::newRow("whole word, nothing after the last")
        << text << 10 << 2 << "AB" << true << false << true << -1;
    // A whole word search downwards first passes the word it starts in, so a caret right before XY
    // does not find XY. A plain search does take a match at its start, as the row with the
    // accented capitals shows.
    QTest::newRow("whole word never takes the word under the start")
        << text << 0 << 0 << "XY" << true << false << true << -1;
    QTest::newRow("down, inside a word") << text << 3 << 2 << "AB" << true << false << false << 6;
    QTest::newRow("up, inside a word") << text << 10 << 2 << "AB" << false << false << false << 6;
    QTest::newRow("up, whole word skips ABC") << text << 10 << 2 << "AB" << false << false << true << 3;
    QTest::newRow("up from the start") << text << 0 << 0 << "AB" << false << false << false << -1;
    QTest::newRow("without case") << text << 0 << 0 << "ab" << true << false << false << 3;
    QTest::newRow("with case") << text << 0 << 0 << "ab" << true << true << false << -1;
    QTest::newRow("longer than the rest") << text << 8 << 0 << "ABCD" << true << false << false << -1;
    // Ignoring case has to reach beyond A to Z: the small and the capital accented letters are
    // taken as equal.
    QTest::newRow("accented capitals without case")
        << QStringLiteral("t\u00e9l\u00e9") << 0 << 0 << QStringLiteral("T\u00c9L\u00c9") << true << false
        << false << 0;
    // For whole words an accented letter counts as a separator, so the AB at 3 is a word of its
    // own although a letter stands directly before it.
    QTest::newRow("accented letter ends a word")
        << QStringLiteral("x \u00e9AB") << 0 << 0 << "AB" << true << false << true << 3;
    QTest::newRow("empty buffer") << QString() << 0 << 0 << "AB" << true << false << false << -1;
    // Upwards for a whole word the search ends at the start of the text, whatever stands there.
    QTest::newRow("up, whole word, text begins with a blank")
        << QStringLiteral(" AB CD") << 6 << 0 << "XY" << false << false << true << -1;
    QTest::newRow("up, whole word, text begins with a full stop")
        << QStringLiteral(".AB CD") << 6 << 0 << "XY" << false << false << true << -1;
    QTest::newRow("up, whole word, text begins with an accented letter")
        << QStringLiteral("\u00e9AB CD") << 6 << 0 << "XY" << false << false << true << -1;
    // The caret is at the end, 6. Going up, CD is passed and AB is found at 1, bounded by the
    // blank at 0.
    QTest::newRow("up, whole word, first word after a blank")
        << QStringLiteral(" AB CD") << 6 << 0 << "AB" << false << false << true << 1;
}

void TestTextViewers::findInBuffer()
{
    QFETCH(QString, text);
    QFETCH(int, selectionStart);
    QFETCH(int, selectionLength);
    QFETCH(QString, search);
    QFETCH(bool, down);
    QFETCH(bool, matchCase);
    QFETCH(bool, wholeWord);
    QFETCH(int, found);
    // The values are set by position, in the order down, matchCase, wholeWord.
    const TextSearchOptions options{down, matchCase, wholeWord};
    QCOMPARE(FindInBuffer(text, int(text.size()), selectionStart, selectionLength, search, options), found);
}

void TestTextViewers::viewerFindsThroughItsDialog()
{
    variform = new Tvariform;
    // Has to be set before FormActivate, which picks the file and the caption by it.
    InfoTextFileName = QStringLiteral("2code.dat");
    variform->FormActivate();
    variform->show();
    QTest::keyClick(variform, Qt::Key_Escape); // the Search button is the cancel button
    QVERIFY(variform->finddialog1->isVisible());

    TFindDialog* dialog = variform->finddialog1;
    QTest::keyClicks(dialog->FindEdit, QStringLiteral("air"));
    // Case is not asked for, so the typed "air" matches "Air" in the list.
    dialog->SetOptions(frDown | frWholeWord);
    Select(variform->Memo1, 0, 0);
    QTest::mouseClick(dialog->FindNextButton, Qt::LeftButton);
    // "AF Air France" has its Air at 3. A line end counts as one character in the memo, so the
    // second line starts at 14 and the third at 33, which puts its Air at 36; the "Airways" at 25
    // is passed over.
    QCOMPARE(Selection(variform->Memo1), qMakePair(3, 3));
    QVERIFY(answerer->records().isEmpty());
    QTest::mouseClick(dialog->FindNextButton, Qt::LeftButton);
    QCOMPARE(Selection(variform->Memo1), qMakePair(36, 3)); // past "Airways", not a whole word

    // Nothing more further down: the message, and the selection stays.
    QTest::mouseClick(dialog->FindNextButton, Qt::LeftButton);
    QCOMPARE(answerer->lastText(), QStringLiteral("Cannot find \"air\"."));
    QCOMPARE(answerer->records().constLast().kind, MsgKind::Plain);
    QCOMPARE(Selection(variform->Memo1), qMakePair(36, 3));
    dialog->close();
}

void TestTextViewers::viewerSearchUpEndsAtTheStart()
{
    // Rewrites the list with a leading blank, so that the upward search reaches a text whose first
    // character belongs to no word.
    WriteBytes(DataPath(QStringLiteral("3code.dat")), " AFR Air France\r\nBAW British Airways\r\n");
    variform = new Tvariform;
    InfoTextFileName = QStringLiteral("3code.dat");
    variform->FormActivate();
    variform->show();
    QTest::keyClick(variform, Qt::Key_Escape);
    TFindDialog* dialog = variform->finddialog1;
    QTest::keyClicks(dialog->FindEdit, QStringLiteral("KLM"));
    dialog->SetOptions(frWholeWord); // upwards
    // The caret goes behind the last character, so the search has the whole text to cross before
    // it gives up.
    const int end = int(variform->Memo1->toPlainText().size());
    Select(variform->Memo1, end, 0);
    QTest::mouseClick(dialog->FindNextButton, Qt::LeftButton);
    QCOMPARE(answerer->lastText(), QStringLiteral("Cannot find \"KLM\"."));
    // A failed search leaves the caret where it was.
    QCOMPARE(Selection(variform->Memo1), qMakePair(end, 0));
    dialog->close();
}

void TestTextViewers::viewerSaveQuestion_data()
{
    QTest::addColumn<bool>("modify");
    QTest::addColumn<ModalResult>("answer");
    QTest::addColumn<bool>("saved");
    // Only modified rows script an answer; mrNone in the last row is a filler, as no question is
    // expected there.
    QTest::newRow("modified, yes") << true << mrYes << true;
    QTest::newRow("modified, no") << true << mrNo << false;
    QTest::newRow("unmodified asks nothing") << false << mrNone << false;
}

void TestTextViewers::viewerSaveQuestion()
{
    QFETCH(bool, modify);
    QFETCH(ModalResult, answer);
    QFETCH(bool, saved);
    // Read before the viewer opens, so the file can later be compared byte for byte.
    const QByteArray before = ReadBytes(DataPath(QStringLiteral("2code.dat")));
    variform = new Tvariform;
    InfoTextFileName = QStringLiteral("2code.dat");
    variform->FormActivate();
    QCOMPARE(variform->windowTitle(), QStringLiteral("Kestro 1.11 - Two Letter Code Information"));
    QCOMPARE(variform->Memo1->toPlainText(),
             QStringLiteral("AF Air France\nBA British Airways\nAI Air India\nT\u00e9l\u00e9 ok"));
    variform->show();
    if (modify) {
        variform->Memo1->moveCursor(QTextCursor::End);
        QTest::keyClick(variform->Memo1, Qt::Key_Return);
        QTest::keyClicks(variform->Memo1, QStringLiteral("ZZ Zed"));
        // The answer is given in advance, because the question comes up and is settled while the
        // click on the button is still being handled.
        answerer->answer(answer);
    }
    QTest::mouseClick(variform->BitBtn1, Qt::LeftButton);
    QVERIFY(!variform->isVisible());
    if (modify) {
        QCOMPARE(answerer->records().size(), 1);
        const MessageRecord& question = answerer->records().first();
        QCOMPARE(question.text, QStringLiteral("Data has been modified. Want to save changes?"));
        QCOMPARE(question.kind, MsgKind::Confirmation);
        QCOMPARE(question.buttons, mbYes | mbNo);
        QCOMPARE(question.helpContext, 36);
    } else {
        QVERIFY(answerer->records().isEmpty());
    }
    const QByteArray after = ReadBytes(DataPath(QStringLiteral("2code.dat")));
    // The memo drops the file's final line end and a save writes one after the last line, so the
    // new line adds exactly "ZZ Zed" and CR LF. After a no, or with nothing typed, the bytes are
    // unchanged.
    QCOMPARE(after, saved ? before + "ZZ Zed\r\n" : before);

    // The next activation shows the file as it stands.
    variform->FormActivate();
    // Activation reads the file again, so text refused with "no" is gone from the viewer as well.
    QCOMPARE(variform->Memo1->toPlainText().endsWith(QStringLiteral("ZZ Zed")), saved);
}

void TestTextViewers::viewerSaveThatFailsKeepsFileAndText()
{
    variform = new Tvariform;
    InfoTextFileName = QStringLiteral("3code.dat");
    variform->FormActivate();
    variform->show();
    variform->Memo1->moveCursor(QTextCursor::End);
    QTest::keyClick(variform->Memo1, Qt::Key_Return);
    QTest::keyClicks(variform->Memo1, QStringLiteral("ZZZ"));
    // A folder where the file was cannot be replaced by the save.
    QVERIFY(QFile::remove(DataPath(QStringLiteral("3code.dat"))));
    QVERIFY(QDir(ProgramFolder()).mkpath(QStringLiteral("data/3code.dat")));
    answerer->answer(mrYes);
    // The handler is called directly, so the exception reaches the macro; through a simulated
    // click it would have to pass Qt's event handling, which does not support that.
    QVERIFY_THROWS_EXCEPTION(EInOutError, variform->BitBtn1Click());
    // The window stays open with the typed text, so the user loses nothing when the save fails.
    QVERIFY(variform->isVisible());
    QVERIFY(variform->Memo1->toPlainText().endsWith(QStringLiteral("ZZZ")));
    QVERIFY(QFileInfo(DataPath(QStringLiteral("3code.dat"))).isDir());
    // The folder named 3code.dat is no file and is not listed. An empty result therefore means
    // that the failed save left no file with such a name behind.
    QCOMPARE(QDir(DataPath(QString())).entryList(QDir::Files).filter(QStringLiteral("3code")), QStringList());
}

void TestTextViewers::missingCodeListRaises()
{
    variform = new Tvariform;
    QVERIFY(QFile::remove(DataPath(QStringLiteral("3code.dat"))));
    InfoTextFileName = QStringLiteral("3code.dat");
    QVERIFY_THROWS_EXCEPTION(EInOutError, variform->FormActivate());
    // Any other name loads nothing and keeps the caption.
    InfoTextFileName = QStringLiteral("other.dat");
    // A caption that loading would not set, so that the last check notices whether one was
    // written.
    variform->setWindowTitle(QStringLiteral("kept"));
    variform->FormActivate();
    QCOMPARE(variform->windowTitle(), QStringLiteral("kept"));
}

void TestTextViewers::menuItemsSwitchTheList()
{
    // The result is not stored here: the constructor is expected to set mainform, which the next
    // line checks.
    new Tmainform;
    QVERIFY(mainform);
    variform = new Tvariform;
    mainform->show();
    QVERIFY(QTest::qWaitForWindowActive(mainform));
    // Drops whatever start-up reported, so that the final check concerns the two menu items alone.
    answerer->clear();

    mainform->TwoLetterCodeInforamation1Click();
    QVERIFY(QTest::qWaitForWindowActive(variform));
    QCOMPARE(variform->windowTitle(), QStringLiteral("Kestro 1.11 - Two Letter Code Information"));
    QVERIFY(variform->Memo1->toPlainText().startsWith(QStringLiteral("AF Air France")));

    // The viewer loads on activation, so the main window has to become active first; otherwise the
    // second menu item would find the viewer already active.
    mainform->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(mainform));
    mainform->ThreeLetterCodeInformation1Click();
    // The caption changes once the activation event arrives, so the comparison is repeated until
    // it holds or time runs out.
    QTRY_COMPARE(variform->windowTitle(), QStringLiteral("Kestro 1.11 - Three Letter Code Information"));
    QVERIFY(variform->Memo1->toPlainText().startsWith(QStringLiteral("AFR Air France")));
    QVERIFY(answerer->records().isEmpty());
}

// The find dialog and the viewer's own boxes are part of the viewer: coming back from them
// must not reload the list over what the user typed.
void TestTextViewers::returningFromFindDialogKeepsEdits()
{
    variform = new Tvariform;
    InfoTextFileName = QStringLiteral("2code.dat");
    // Goes through the real showing of the window rather than a direct call of FormActivate, since
    // this test is about which activations load the file.
    variform->ShowWindow();
    QVERIFY(QTest::qWaitForWindowActive(variform));
    QVERIFY(variform->Memo1->toPlainText().startsWith(QStringLiteral("AF Air France")));
    // The text differs from the file, so a reload on the way back would show as "AF Air France".
    variform->Memo1->setPlainText(QStringLiteral("edited"));

    variform->BitBtn3Click();
    QVERIFY(QTest::qWaitForWindowActive(variform->finddialog1));
    QTest::keyClicks(variform->finddialog1->FindEdit, QStringLiteral("nothing"));
    QTest::mouseClick(variform->finddialog1->FindNextButton, Qt::LeftButton);
    QCOMPARE(answerer->lastText(), QStringLiteral("Cannot find \"nothing\"."));
    // The activation under test: the viewer becomes active again after both its find dialog and a
    // message box.
    variform->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(variform));
    QCOMPARE(variform->Memo1->toPlainText(), QStringLiteral("edited"));
    variform->finddialog1->close();
}

// What the viewer shows is what the file gets: a letter outside Latin-1, typed or pasted, is
// refused with a beep.
void TestTextViewers::viewerRefusesWhatTheFileCannotHold()
{
    int beeps = 0;
    // Counts the refusals in place of an audible beep. The callback refers to the local counter.
    SetKeyRefusal([&beeps] { ++beeps; });
    variform = new Tvariform;
    InfoTextFileName = QStringLiteral("3code.dat");
    variform->ShowWindow();
    QVERIFY(QTest::qWaitForWindowActive(variform));
    variform->Memo1->setFocus();
    // The keys go to whatever has the focus, as a user's would; the next line makes sure that this
    // is the memo.
    QWidget* memo = QApplication::focusWidget();
    QCOMPARE(memo, static_cast<QWidget*>(variform->Memo1));
    QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(memo, Qt::Key_Return);
    TypeText(memo, QString::fromUtf8("ZZZ  Zürich Аэрофлот, Russia"));
    // The eight Cyrillic letters are refused one by one, while the u umlaut is in Latin-1 and goes
    // in.
    QCOMPARE(beeps, 8);
    QApplication::clipboard()->setText(QString::fromUtf8(" Москва"));
    QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
    // A paste is refused as a whole, with one beep however many letters do not fit; its leading
    // blank does not go in either.
    QCOMPARE(beeps, 9);
    QApplication::clipboard()->setText(QString::fromUtf8(" Genève"));
    QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
    // The e grave is in Latin-1, so this paste goes in and the count stays at 9.
    QCOMPARE(beeps, 9);
    QVERIFY(variform->Memo1->toPlainText().endsWith(QString::fromUtf8("ZZZ  Zürich , Russia Genève")));
    answerer->answer(mrYes);
    QTest::mouseClick(variform->BitBtn1, Qt::LeftButton);
    // Takes the callback out while the counter it refers to still exists.
    SetKeyRefusal({});
    // The accented letters are stored as one byte each, \xfc and \xe8. The blank before the comma
    // is the one typed ahead of the refused word, and the two blanks after ZZZ are kept.
    QCOMPARE(ReadBytes(DataPath(QStringLiteral("3code.dat"))),
             QByteArray("AFR Air France\r\nBAW British Airways\r\nZZZ  Z\xfcrich , Russia Gen\xe8ve\r\n"));
}

// A line of a megabyte without a blank opens whole, in both windows.
void TestTextViewers::aLineOfAMegabyteOpens()
{
    // 1 << 20 is 1,048,576 characters, with no blank at which the line could be broken.
    const QByteArray line(1 << 20, 'X');
    WriteBytes(DataPath(QStringLiteral("2code.dat")),
               "AF Air France\r\n" + line + "\r\nBA British Airways\r\n");
    WriteBytes(DataPath(QStringLiteral("freq1.dat")), "Region 1\r\n" + line + "\r\n");
    variform = new Tvariform;
    InfoTextFileName = QStringLiteral("2code.dat");
    variform->ShowWindow();
    QVERIFY(QTest::qWaitForWindowActive(variform));
    // Three blocks mean that the long line was neither split nor cut off from the line after it.
    // Blocks count from 0, so the long one is number 1.
    QCOMPARE(variform->Memo1->blockCount(), 3);
    QCOMPARE(variform->Memo1->document()->findBlockByNumber(1).text().size(), line.size());
    // repaint draws at once rather than at the next turn of the event loop, so laying out and
    // painting the long line is part of the test.
    variform->repaint();

    freqform = new Tfreqform;
    QVERIFY(answerer->records().isEmpty());
    freqform->show();
    // The window opens on the EUR page, so the page holding the long line has to be brought
    // forward before it can be painted.
    freqform->TabbedNotebook1->setCurrentWidget(freqform->Memo1->parentWidget());
    freqform->repaint();
    QCOMPARE(freqform->Memo1->document()->findBlockByNumber(1).text().size(), line.size());
}

QTEST_MAIN(TestTextViewers)
#include "test_textviewers.moc"
