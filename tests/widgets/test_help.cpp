/*
 * Tests the help system at three levels: the content of the shipped help file, the parser on small
 * hand-written documents, and the commands and F1 key that open the viewer. The setup slot loads
 * the shipped file into a document of the test's own and points the program at the same folder, so
 * content checks read that document directly while command checks go through the program's own
 * lookup. Program folder, last help request and viewer are shared by the whole process, so a slot
 * that moves the folder ends by setting it back.
 */
#include "AppPaths.h"
#include "Help.h"
#include "HelpDocument.h"
#include "HelpViewer.h"
#include "MessageBox.h"

#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {
const QString shippedFolder = QStringLiteral(KESTRO_SOURCE_DIR "/data/program");

// Every help context number that a window, control or menu item of the program carries.
const QList<int> namedContexts = {1,  2,  3,  4,  5,  6,  10, 11, 12, 13, 14, 15, 19, 20, 21, 22,
                                  23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 40, 41,
                                  42, 43, 50, 51, 52, 53, 54, 55, 56, 57, 58, 60, 61, 70, 71, 80};

// Gathers link targets in page order, repeats included. Only double-quoted attributes match, so
// href="topic:31" yields topic:31, and links in the help file have to be written that way to be
// checked.
QStringList topicLinks(const QString& html)
{
    QStringList links;
    static const QRegularExpression href(QStringLiteral("href=\"([^\"]*)\""));
    for (auto it = href.globalMatch(html); it.hasNext();)
        links.append(it.next().captured(1));
    return links;
}

void writeFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(data);
}
} // namespace

class TestHelp final : public QObject {
    Q_OBJECT
    HelpDocument shipped;

private slots:
    void initTestCase()
    {
        QString error;
        // On failure the reason left in error is printed. A failure here also makes QtTest skip
        // the test slots, which rely on this document.
        QVERIFY2(shipped.load(shippedFolder + QStringLiteral("/kestro.hlp"), error), qPrintable(error));
        SetProgramFolder(shippedFolder);
        SetHelpFile(QStringLiteral("KESTRO.HLP")); // found without regard to case
        // The F1 slot sends real key events and relies on this being installed beforehand.
        InstallHelpKey();
    }

    void everyNamedContextHasATopic_data()
    {
        QTest::addColumn<int>("context");
        for (int context : namedContexts)
            QTest::newRow(qPrintable(QStringLiteral("context %1").arg(context))) << context;
    }
    void everyNamedContextHasATopic()
    {
        QFETCH(int, context);
        const HelpTopic* topic = shipped.topic(context);
        // Ends the row when the number has no topic, because the checks below dereference the
        // pointer.
        QVERIFY(topic);
        QVERIFY(!topic->title.isEmpty());
        QVERIFY(!topic->keywords.isEmpty());
        QVERIFY(topic->html.contains(QStringLiteral("<p>")));
    }

    void everyLinkReachesATopic()
    {
        // The contents page is held apart from the numbered topics, so it is added by hand. The
        // first string of a pair only labels the page in a failure message.
        QList<QPair<QString, QString>> pages{{QStringLiteral("contents"), shipped.contents().html}};
        for (const HelpTopic& topic : shipped.topics())
            pages.append({QString::number(topic.context), topic.html});
        for (const auto& [page, html] : pages) {
            for (const QString& link : topicLinks(html)) {
                const int target = HelpDocument::linkTarget(link);
                // Zero means the contents page and needs no lookup. A positive target must be the
                // context of an existing topic, and a negative one fails.
                QVERIFY2(target == 0 || (target > 0 && shipped.topic(target)),
                         qPrintable(page + QStringLiteral(" links to ") + link));
            }
        }
        // Every topic can be reached from the contents topic.
        const QStringList fromContents = topicLinks(shipped.contents().html);
        // The contents page itself must hold the link: topic 80 needs a literal topic:80 there,
        // and a path through another topic does not count.
        for (const HelpTopic& topic : shipped.topics())
            QVERIFY2(fromContents.contains(QStringLiteral("topic:%1").arg(topic.context)),
                     qPrintable(QString::number(topic.context)));
    }

    void badFilesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("not xml") << QByteArray("plain text");
        QTest::newRow("other root") << QByteArray("<html><body/></html>");
        // The topic itself is well formed, so the refusal has to come from the missing contents
        // element. The next two rows do include contents, which leaves the context attribute as
        // the cause.
        QTest::newRow("no contents") << QByteArray(
            "<kestrohelp><topic context=\"1\" title=\"A\"/></kestrohelp>");
        QTest::newRow("duplicate context") << QByteArray("<kestrohelp><contents/><topic context=\"1\"/>"
                                                         "<topic context=\"1\"/></kestrohelp>");
        QTest::newRow("context not a number")
            << QByteArray("<kestrohelp><contents/><topic context=\"x\"/></kestrohelp>");
        // The input stops inside a CDATA section, as a file cut off halfway would.
        QTest::newRow("truncated") << QByteArray("<kestrohelp><contents><![CDATA[<p>");
    }
    void badFilesAreRefused()
    {
        QFETCH(QByteArray, data);
        HelpDocument document;
        QString error;
        QVERIFY(!document.parse(data, error));
        QVERIFY(!error.isEmpty());
    }

    void keywordSearchIsByPrefixIgnoringCase()
    {
        HelpDocument document;
        QString error;
        QVERIFY(document.parse(
            "<kestrohelp><contents/>"
            "<topic context=\"5\"><keyword>Terminal line</keyword><keyword>Time</keyword></topic>"
            "<topic context=\"7\"><keyword>terminal LINE</keyword></topic>"
            "</kestrohelp>",
            error));
        // Both topics carry this keyword in different case, yet it is listed once, in the spelling
        // of the later topic. "Time" drops out because its second letter differs.
        QCOMPARE(document.keywordsStartingWith(QStringLiteral("te")),
                 QStringList{QStringLiteral("terminal LINE")});
        // Two entries: the merged "terminal line" and "Time".
        QCOMPARE(document.keywordsStartingWith(QStringLiteral("T")).size(), 2);
        // The merged keyword still leads to both topics, whichever spelling is asked for.
        QCOMPARE(document.topicsWithKeyword(QStringLiteral("TERMINAL line")), (QList<int>{5, 7}));
        QVERIFY(document.keywordsStartingWith(QStringLiteral("x")).isEmpty());
    }

    void commandsOpenTheirTopics()
    {
        // Keeps a record of message boxes raised during the slot, and the last check requires that
        // record to be empty.
        ScriptedAnswerer answers;
        QVERIFY(HelpCommand(HELP_CONTEXT, 31));
        // The pointer is fetched once and used to the end, so later commands have to reuse this
        // window and not open another.
        HelpViewer* viewer = HelpWindow();
        QVERIFY(viewer && viewer->isVisible());
        QCOMPARE(viewer->currentTopic(), 31);
        QVERIFY(viewer->browser()->toPlainText().contains(QStringLiteral("TAP123 50N30W/1230 F350")));
        QCOMPARE(LastHelpRequest().command, HELP_CONTEXT);
        QCOMPARE(LastHelpRequest().data, 31);

        QVERIFY(HelpCommand(HELP_CONTENTS));
        QCOMPARE(viewer->currentTopic(), 0);
        QCOMPARE(viewer->tabs()->currentIndex(), 0);
        // One entry more than there are topics, for the contents page itself.
        QCOMPARE(viewer->contentsList()->count(), shipped.topics().size() + 1);

        // A link of the contents topic leads to its topic.
        emit viewer->browser()->anchorClicked(QUrl(QStringLiteral("topic:80")));
        QCOMPARE(viewer->currentTopic(), 80);
        emit viewer->browser()->anchorClicked(QUrl(QStringLiteral("topic:contents")));
        QCOMPARE(viewer->currentTopic(), 0);

        QVERIFY(HelpCommand(HELP_PARTIALKEY));
        QCOMPARE(LastHelpRequest().command, HELP_PARTIALKEY);
        QCOMPARE(viewer->tabs()->currentIndex(), 1);
        QTest::keyClicks(viewer->searchEdit(), QStringLiteral("delete sl"));
        // The typed prefix must narrow the list to a single keyword, so that Return has one topic
        // to open, 34.
        QCOMPARE(viewer->keywordList()->count(), 1);
        QTest::keyClick(viewer->searchEdit(), Qt::Key_Return);
        QCOMPARE(viewer->currentTopic(), 34);
        QCOMPARE(viewer->foundTopicsList()->count(), 1);
        QVERIFY(answers.records().isEmpty());
    }

    void missingFileOrTopicGivesAMessage()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        ScriptedAnswerer answers;

        SetProgramFolder(dir.path());
        // The folder is still empty, so the file lookup fails. Each of the three failures in this
        // slot must add exactly one message, taking the count from 1 to 3.
        QVERIFY(!HelpCommand(HELP_CONTEXT, 31));
        QCOMPARE(answers.records().size(), 1);
        QCOMPARE(answers.records().last().kind, MsgKind::Error);
        QVERIFY(answers.lastText().contains(QStringLiteral("cannot be found")));

        writeFile(dir.filePath(QStringLiteral("kestro.hlp")), "<kestrohelp><contents");
        // The file now exists but breaks off inside a tag. The earlier failure must not be
        // remembered: this call has to look again and give the other message.
        QVERIFY(!HelpCommand(HELP_CONTENTS));
        QCOMPARE(answers.records().size(), 2);
        QVERIFY(answers.lastText().contains(QStringLiteral("cannot be read")));

        SetProgramFolder(shippedFolder);
        QVERIFY(!HelpCommand(HELP_CONTEXT, 9999));
        QCOMPARE(answers.records().size(), 3);
        QVERIFY(answers.lastText().contains(QStringLiteral("9999")));
        // A request is recorded even when it is refused.
        QCOMPARE(LastHelpRequest().data, 9999);
    }

    // Images come from regular files of a bounded size; others are told as help-file errors
    // and the topic is shown without them.
    void imagesAreReadFromBoundedRegularFiles()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QFile huge(dir.filePath(QStringLiteral("huge.png")));
        QVERIFY(huge.open(QIODevice::WriteOnly));
        // One byte over the limit, the smallest size that must be refused.
        QVERIFY(huge.resize(HelpImageLimit + 1)); // sparse: no disk taken
        huge.close();
        QImage small(3, 2, QImage::Format_RGB32);
        small.fill(Qt::red);
        QVERIFY(small.save(dir.filePath(QStringLiteral("small.png"))));
        // The device is an endless source of bytes on Unix, so it has to be refused by its kind
        // and not by reading up to a limit. The good image comes last to show that loading goes on
        // after two failures.
        writeFile(dir.filePath(QStringLiteral("kestro.hlp")),
                  "<kestrohelp><contents title=\"C\"><![CDATA[<p>Pictures</p><img src=\"/dev/zero\">"
                  "<img src=\"huge.png\"><img src=\"small.png\">]]></contents></kestrohelp>");
        ScriptedAnswerer answers;
        SetProgramFolder(dir.path());
        // Bad images do not fail the command; they only add messages.
        QVERIFY(HelpCommand(HELP_CONTENTS));
        HelpViewer* viewer = HelpWindow();
        QVERIFY(viewer && viewer->isVisible());
        QVERIFY(viewer->browser()->toPlainText().contains(QStringLiteral("Pictures")));
        // Two errors for three images, checked below in the order the images stand on the page.
        QCOMPARE(answers.records().size(), 2);
        for (const MessageRecord& record : answers.records())
            QCOMPARE(record.kind, MsgKind::Error);
        QVERIFY2(answers.records().at(0).text.contains(
                     QStringLiteral("\"/dev/zero\" cannot be read: not a regular file")),
                 qPrintable(answers.records().at(0).text));
        QVERIFY2(answers.records().at(1).text.contains(
                     QStringLiteral("huge.png\" cannot be read: larger than 32 MB")),
                 qPrintable(answers.records().at(1).text));
        const QVariant shown = viewer->browser()->document()->resource(QTextDocument::ImageResource,
                                                                       QUrl(QStringLiteral("small.png")));
        // The 3 x 2 size shows that the real picture was loaded and stored under its relative
        // name.
        QCOMPARE(shown.value<QImage>().size(), QSize(3, 2));
        viewer->close();
        SetProgramFolder(shippedFolder);
    }

    void f1OpensTheNearestEnclosingContext()
    {
        ScriptedAnswerer answers;
        QWidget window;
        SetHelpContext(&window, 55);
        auto* layout = new QVBoxLayout(&window);
        auto* panel = new QWidget;
        layout->addWidget(panel);
        auto* outer = new QLineEdit;
        layout->addWidget(outer);
        auto* inner = new QLineEdit(panel);
        SetHelpContext(panel, 19);
        // The panel's 19 is found before the window's 55. The other edit sits directly in the
        // window and so gets 55.
        QCOMPARE(HelpContextOf(inner), 19);
        QCOMPARE(HelpContextOf(outer), 55);

        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));

        inner->setFocus();
        QTest::keyClick(inner, Qt::Key_F1);
        QCOMPARE(LastHelpRequest().data, 19);
        QCOMPARE(HelpWindow()->currentTopic(), 19);

        // The viewer opened by the first F1 may have taken the activation, so the window is made
        // active again before focus moves.
        QApplication::setActiveWindow(&window);
        outer->setFocus();
        QTest::keyClick(outer, Qt::Key_F1);
        QCOMPARE(LastHelpRequest().data, 55);
        QCOMPARE(HelpWindow()->currentTopic(), 55);

        // A control with no context anywhere up its parents opens nothing.
        QLineEdit loose;
        loose.show();
        QApplication::setActiveWindow(&loose);
        loose.setFocus();
        QTest::keyClick(&loose, Qt::Key_F1);
        // Still 55 from the previous key press, so F1 on this edit made no new request.
        QCOMPARE(LastHelpRequest().data, 55);
        QVERIFY(answers.records().isEmpty());
    }
};

QTEST_MAIN(TestHelp)
#include "test_help.moc"
