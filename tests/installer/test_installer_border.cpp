#include "AppPaths.h"
#include "MessageBox.h"
#include "Setup.h"
#include "Unitback.h"
#include "Unitcopy.h"
#include "Unitdir.h"
#include "Unitfeat.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// An X server of the test's own (Xvfb), with openbox managing it when that is installed: what
// a window asks of the window manager can only be seen there.
class XDisplay final {
public:
    bool start()
    {
        const QString server = QStandardPaths::findExecutable("Xvfb");
        if (server.isEmpty())
            return false;
        // The server writes its display number when it is ready.
        xvfb.start(server, {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1024x768x24"});
        if (!xvfb.waitForStarted())
            return false;
        QByteArray number;
        while (!number.contains('\n') && xvfb.waitForReadyRead(10000))
            number += xvfb.readAllStandardOutput();
        number = number.trimmed();
        if (number.isEmpty())
            return false;
        qputenv("DISPLAY", ":" + number);
        qputenv("QT_QPA_PLATFORM", "xcb");
        const QString openbox = QStandardPaths::findExecutable("openbox");
        if (!openbox.isEmpty()) {
            wm.start(openbox, {"--sm-disable"});
            managed = wm.waitForStarted();
        }
        return true;
    }

    ~XDisplay()
    {
        for (QProcess* process : {&wm, &xvfb}) {
            process->terminate();
            process->waitForFinished(5000);
        }
    }

    bool managed = false;

private:
    QProcess xvfb;
    QProcess wm;
};

QString xProperty(const QString& window, const QString& name)
{
    QProcess xprop;
    xprop.start("xprop", window.isEmpty() ? QStringList{"-root", name} : QStringList{"-id", window, name});
    xprop.waitForFinished();
    return QString::fromLatin1(xprop.readAllStandardOutput()).trimmed();
}

} // namespace

// What the installer's windows ask of a real window manager.
class TestInstallerBorder final : public QObject {
    Q_OBJECT
public:
    TestInstallerBorder(bool withDisplay, bool withManager) : display(withDisplay), managed(withManager) {}

private slots:
    void initTestCase();
    void cleanupTestCase();
    void borderIcons_data();
    void borderIcons();

private:
    bool display;
    bool managed;
    QTemporaryDir folder;
    std::unique_ptr<ScriptedAnswerer> answerer;
    QString previousCurrent;
};

void TestInstallerBorder::initTestCase()
{
    if (!display)
        QSKIP("Xvfb is not installed: no window manager to ask");
    QVERIFY2(!QStandardPaths::findExecutable("xprop").isEmpty(),
             "xprop (x11-utils) reads the window's hints");
    QVERIFY(folder.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.filePath("config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(folder.filePath("share")));
    qputenv("HOME", QFile::encodeName(folder.path()));
    QFile features(folder.filePath("features.txt"));
    QVERIFY(features.open(QIODevice::WriteOnly));
    features.write("Kestro 1.11\n");
    features.close();
    SetProgramFolder(folder.path());
    previousCurrent = QDir::currentPath();
    QDir::setCurrent(folder.path());
    answerer = std::make_unique<ScriptedAnswerer>();
    CreateInstallerWindows();
    QVERIFY(backform && featuresform && dirform && installform);
    if (managed) {
        // The window manager is up once it manages a window: one shown until it does.
        QWidget probe;
        bool up = false;
        for (int attempt = 0; attempt < 50 && !up; ++attempt) {
            probe.show();
            QTest::qWait(100);
            up = xProperty(QString::number(probe.winId()), "_NET_WM_ALLOWED_ACTIONS")
                     .contains("_NET_WM_ACTION");
            probe.hide();
        }
        QVERIFY2(up, "openbox did not manage a window");
    }
}

void TestInstallerBorder::cleanupTestCase()
{
    DestroyInstallerWindows();
    answerer.reset();
    SetProgramFolder(QString());
    if (!previousCurrent.isEmpty())
        QDir::setCurrent(previousCurrent);
}

void TestInstallerBorder::borderIcons_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("features") << "featuresform";
    QTest::newRow("folder") << "dirform";
    QTest::newRow("copy") << "installform";
}

// Each asks for a title and a border and no command but moving: no system menu, no minimise,
// maximise or close. Openbox keeps its minimise and close buttons whatever a window asks (it
// reads only the moving and sizing commands of these hints); it does take maximise away from a
// window of fixed size.
void TestInstallerBorder::borderIcons()
{
    QFETCH(QString, window);
    QWidget* widget = nullptr;
    for (QWidget* candidate : QApplication::topLevelWidgets())
        if (candidate->objectName() == window)
            widget = candidate;
    QVERIFY(widget);
    widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(widget));
    const QString id = QString::number(widget->winId());
    // Flags (commands and decorations given), commands (move), decorations (border and title).
    const QString hints = xProperty(id, "_MOTIF_WM_HINTS");
    QVERIFY2(hints.contains("= 0x3, 0x4, 0xa"), qPrintable(hints));
    if (managed) {
        QTRY_VERIFY(xProperty(id, "_NET_WM_ALLOWED_ACTIONS").contains("_NET_WM_ACTION_MOVE"));
        const QString actions = xProperty(id, "_NET_WM_ALLOWED_ACTIONS");
        QVERIFY2(!actions.contains("_NET_WM_ACTION_MAXIMIZE"), qPrintable(actions));
        QVERIFY2(!actions.contains("_NET_WM_ACTION_RESIZE"), qPrintable(actions));
    }
    widget->hide();
}

int main(int argc, char** argv)
{
    XDisplay display;
    const bool up = display.start();
    QApplication app(argc, argv);
    TestInstallerBorder test(up, display.managed);
    return QTest::qExec(&test, argc, argv);
}

#include "test_installer_border.moc"
