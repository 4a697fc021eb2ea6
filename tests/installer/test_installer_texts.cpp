/*
 * Puts the installer's real windows on the screen and measures what they show: whether texts fit,
 * how long lines wrap, and which colours the gauge paints. The windows are created once, from a
 * temporary program folder holding a features.txt of known content, and the test functions share
 * them. So each test shows the window it needs and leaves it hidden, or its gauge at 0, for the
 * next one. A scripted answerer stands in for the user from before the windows are created until
 * after they are destroyed.
 */
#include "AppPaths.h"
#include "Gauge.h"
#include "KestroApplication.h"
#include "MessageBox.h"
#include "Setup.h"
#include "Unitback.h"
#include "Unitcopy.h"
#include "Unitdir.h"
#include "Unitfeat.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>

#include <memory>

namespace {
const QString LongLine = QStringLiteral(
    "- Keeps up to 50 flights, each with up to ten positions, typed in terminal mode as you hear them");
// Split at the newlines, LongLine is block 3: 0 is the title, 1 is blank, 2 is "What it does". The
// wrapping test looks it up by that number.
const QString Features =
    QStringLiteral("Kestro 1.11\n\nWhat it does\n") + LongLine + QStringLiteral("\n- Small tools\n");
} // namespace

// What the installer's windows show, at their own sizes, with the program's fonts and style.
class TestInstallerTexts final : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void startScreenLabelShowsWhole();
    void featuresLinesWrapWithinTheMemo();
    void gaugeColours_data();
    void gaugeColours();

private:
    QTemporaryDir folder;
    std::unique_ptr<ScriptedAnswerer> answerer;
    QString previousCurrent;
};

void TestInstallerTexts::initTestCase()
{
    QVERIFY(folder.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.filePath(QStringLiteral("config"))));
    qputenv("XDG_DATA_HOME", QFile::encodeName(folder.filePath(QStringLiteral("share"))));
    QFile features(folder.filePath(QStringLiteral("features.txt")));
    // The file has to exist before CreateInstallerWindows, since the memo is later expected to
    // hold exactly this text.
    QVERIFY(features.open(QIODevice::WriteOnly));
    features.write(Features.toLatin1());
    features.close();
    SetProgramFolder(folder.path());
    previousCurrent = QDir::currentPath();
    QDir::setCurrent(folder.path());
    InstallApplicationLook();
    answerer = std::make_unique<ScriptedAnswerer>();
    CreateInstallerWindows();
    QVERIFY(backform && featuresform && dirform && installform);
    // No message box came up while the windows were being created.
    QVERIFY(answerer->records().isEmpty());
}

void TestInstallerTexts::cleanupTestCase()
{
    DestroyInstallerWindows();
    answerer.reset();
    SetProgramFolder(QString());
    // The current folder has to move out of the temporary one, which is removed when this object
    // goes.
    QDir::setCurrent(previousCurrent);
}

void TestInstallerTexts::startScreenLabelShowsWhole()
{
    backform->setGeometry(backform->screen()->availableGeometry());
    backform->show();
    backform->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(backform));
    QLabel* label = backform->Label1;
    // The activation placed it over the install picture, at the bottom right.
    QCOMPARE(label->x(), backform->Image2->x() - 15);
    // The advance is the width the text needs on one line; on failure it is the number printed.
    const int advance = QFontMetrics(label->font()).horizontalAdvance(label->text());
    QVERIFY2(advance <= label->contentsRect().width(), qPrintable(QString::number(advance)));
    QVERIFY2(
        backform->rect().contains(label->geometry()),
        qPrintable(
            QStringLiteral("label ends at %1 of %2").arg(label->geometry().right()).arg(backform->width())));
    backform->hide();
}

void TestInstallerTexts::featuresLinesWrapWithinTheMemo()
{
    featuresform->show();
    QVERIFY(QTest::qWaitForWindowExposed(featuresform));
    QTextEdit* memo = featuresform->Memo1;
    QCOMPARE(memo->toPlainText(), Features);
    QVERIFY(!memo->horizontalScrollBar()->isVisible());
    // A maximum of 0 means there is nothing to scroll to sideways, which a hidden bar alone would
    // not prove.
    QCOMPARE(memo->horizontalScrollBar()->maximum(), 0);
    QVERIFY(memo->verticalScrollBar()->isVisible());
    // The long line breaks into several lines, each within the memo and centred.
    const QTextBlock block = memo->document()->findBlockByNumber(3);
    QCOMPARE(block.text(), LongLine);
    QTextLayout* layout = block.layout();
    QVERIFY(layout->lineCount() > 1);
    for (int k = 0; k < layout->lineCount(); ++k)
        QVERIFY(layout->lineAt(k).naturalTextWidth() <= memo->viewport()->width());
    // The mask drops the vertical flags, so only the horizontal alignment is compared.
    QCOMPARE(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    featuresform->hide();
}

void TestInstallerTexts::gaugeColours_data()
{
    QTest::addColumn<int>("progress");
    QTest::addColumn<QColor>("left");
    QTest::addColumn<QColor>("right");
    QTest::newRow("empty gauge is silver") << 0 << QColor(192, 192, 192) << QColor(192, 192, 192);
    QTest::newRow("blue bar on silver") << 60 << QColor(0, 0, 255) << QColor(192, 192, 192);
}

void TestInstallerTexts::gaugeColours()
{
    QFETCH(int, progress);
    QFETCH(QColor, left);
    QFETCH(QColor, right);
    TGauge* gauge = installform->Gauge1;
    gauge->SetProgress(progress);
    const QImage picture = gauge->grab().toImage();
    const int middle = picture.height() / 2;
    // The samples lie four pixels in from either edge: in a picture 200 wide, at x = 4 and x =
    // 195. At 60 the bar's end falls between them.
    QCOMPARE(picture.pixelColor(4, middle), left);
    QCOMPARE(picture.pixelColor(picture.width() - 5, middle), right);
    // The gauge outlives this data row, so it goes back to empty.
    gauge->SetProgress(0);
}

QTEST_MAIN(TestInstallerTexts)
#include "test_installer_texts.moc"
