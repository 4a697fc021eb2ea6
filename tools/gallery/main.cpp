// Draws every window of the workstation and of the installer as it stands after start-up,
// each into "<output folder>/<form class>.png", so a person can look at all of them at once.
// The program runs offscreen on copies of the laid-out program and setup folders, with a
// configuration folder of its own: the shipped files and the user's settings stay untouched.

#include "AppPaths.h"
#include "Clock.h"
#include "FindDialog.h"
#include "Help.h"
#include "HelpViewer.h"
#include "KestroApplication.h"
#include "LocaleSettings.h"
#include "MessageBox.h"
#include "Setup.h"
#include "Startup.h"
#include "Unitabt.h"
#include "Unitairp.h"
#include "Unitback.h"
#include "Unitcopy.h"
#include "Unitcord.h"
#include "Unitdelt.h"
#include "Unitdibe.h"
#include "Unitdir.h"
#include "Unitfeat.h"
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
#include "Unitspla.h"
#include "Unittab2.h"
#include "Unittabm.h"
#include "Unittime.h"
#include "Unitvari.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>

namespace {

QTextStream& err()
{
    static QTextStream stream(stderr);
    return stream;
}

bool CopyFolder(const QString& from, const QString& to)
{
    if (!QDir(from).exists()) {
        err() << "no folder " << from << " (build the program first)\n";
        return false;
    }
    QDirIterator files(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString source = files.next();
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(source);
        if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(source, target)) {
            err() << "cannot copy " << source << " to " << target << '\n';
            return false;
        }
    }
    // Empty folders ("log" before any session) belong to the layout too.
    QDirIterator folders(from, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (folders.hasNext())
        QDir().mkpath(to + QLatin1Char('/') + QDir(from).relativeFilePath(folders.next()));
    return true;
}

// Lets queued showing, activation and painting happen.
void Settle()
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 100)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

class Gallery final {
public:
    explicit Gallery(const QString& folder) : output(folder) {}

    void save(QWidget* widget, const QString& name)
    {
        const QString path = output.filePath(name + QStringLiteral(".png"));
        if (widget->grab().save(path))
            err() << "wrote " << path << '\n';
        else
            fail(QStringLiteral("cannot write ") + path);
    }

    // Shows a window as its command does, lets its activation step run, draws it, hides it.
    void capture(QWidget* window)
    {
        if (!window) {
            fail(QStringLiteral("a window was not created"));
            return;
        }
        window->show();
        window->raise();
        window->activateWindow();
        Settle();
        save(window, QString::fromLatin1(window->metaObject()->className()));
        window->hide();
        Settle();
    }

    // A window whose activation step does work the gallery must not do (the copy window
    // starts copying) is drawn as laid out, without being shown.
    void captureUnshown(QWidget* window)
    {
        if (!window) {
            fail(QStringLiteral("a window was not created"));
            return;
        }
        window->ensurePolished();
        save(window, QString::fromLatin1(window->metaObject()->className()));
    }

    // Each drop-down of a menu bar, and a pop-up menu, as they open.
    void captureMenu(QMenu* menu, const QString& name)
    {
        menu->popup(QPoint(0, 0));
        Settle();
        save(menu, name);
        menu->hide();
        Settle();
    }

    void fail(const QString& message)
    {
        err() << message << '\n';
        ++failures;
    }

    int failureCount() const { return failures; }

private:
    QDir output;
    int failures = 0;
};

// The offscreen platform says so for every raise and size hint; nothing else is dropped.
QtMessageHandler defaultHandler = nullptr;
void QuietOffscreenNotes(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!message.startsWith(QLatin1String("This plugin does not support")))
        defaultHandler(type, context, message);
}

QString MenuName(const QString& caption)
{
    return QString(caption).remove(QLatin1Char('&')).remove(QLatin1Char(' '));
}

void CaptureWorkstation(Gallery& gallery)
{
    StartProgram();
    if (!mainform) {
        gallery.fail(QStringLiteral("the main window was not created"));
        return;
    }
    mainform->activateWindow();
    Settle();
    gallery.save(mainform, QStringLiteral("Tmainform"));
    {
        // The clocks after a tick, at a time that is widest in a 12-hour locale.
        FakeClock clock(QDateTime(QDate(2026, 1, 1), QTime(12, 58, 58)));
        mainform->Timer3Timer();
        Settle();
        gallery.save(mainform, QStringLiteral("Tmainform-clocks"));
    }
    for (QAction* action : mainform->menuBar()->actions())
        if (action->menu())
            gallery.captureMenu(action->menu(), QStringLiteral("Tmainform-menu-") + MenuName(action->text()));
    gallery.captureMenu(mainform->Popupmain, QStringLiteral("Tmainform-menu-Popupmain"));

    // The splash window is gone once the start is over: draw a new one.
    splashform = new Tsplashform;
    gallery.capture(splashform);
    delete splashform;
    splashform = nullptr;

    InfoTextFileName = QStringLiteral("2code.dat"); // as Utilities|Two Letter Code Information
    const QList<QWidget*> windows = {abtform,  logfform, optzform, deltform, overForm, specform,
                                     cordForm, posiform, freqform, variform, selcform, tab2form,
                                     spc2form, tabmForm, dibeForm, rotaform, timeform, airpform};
    for (QWidget* window : windows)
        gallery.capture(window);
    if (variform) {
        variform->show();
        gallery.capture(variform->finddialog1);
        variform->hide();
    }
    HelpCommand(HELP_CONTENTS);
    gallery.capture(HelpWindow());
    DestroyWindows();
}

void CaptureInstaller(Gallery& gallery)
{
    CreateInstallerWindows();
    if (!backform) {
        gallery.fail(QStringLiteral("the start screen was not created"));
        return;
    }
    // The start screen fills the screen, as the installer shows it.
    if (QScreen* screen = backform->screen())
        backform->setGeometry(screen->availableGeometry());
    backform->showMaximized();
    gallery.capture(backform);
    gallery.capture(featuresform);
    gallery.capture(dirform);
    gallery.captureUnshown(installform);
    DestroyInstallerWindows();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT-FOLDER\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    defaultHandler = qInstallMessageHandler(QuietOffscreenNotes);
    QTemporaryDir work;
    if (!work.isValid()) {
        std::fprintf(stderr, "cannot make a temporary folder\n");
        return 1;
    }
    qputenv("XDG_CONFIG_HOME", work.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", work.filePath(QStringLiteral("share")).toLocal8Bit());
    const QString runtime = work.filePath(QStringLiteral("runtime"));
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
    KestroApplication app(argc, argv);
    const QString output = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    if (!QDir().mkpath(output)) {
        err() << "cannot make " << output << '\n';
        return 1;
    }
    const QString programFolder = work.filePath(QStringLiteral("kestro"));
    const QString setupFolder = work.filePath(QStringLiteral("setup"));
    if (!CopyFolder(QStringLiteral(KESTRO_PROGRAM_DIR), programFolder) ||
        !CopyFolder(QStringLiteral(KESTRO_SETUP_DIR), setupFolder))
        return 1;
    QDir().mkpath(work.filePath(QStringLiteral("config")));
    // The workstation reads the settings file its installation puts in the configuration folder.
    QFile::copy(setupFolder + QStringLiteral("/kestro.ini"),
                work.filePath(QStringLiteral("config/kestro.ini")));

    // Boxes are answered and listed, not shown: a start-up error must not stop the gallery.
    ScriptedAnswerer answerer;
    Gallery gallery(output);
    LocaleSettings::current().loadFromSystem();
    SetProgramFolder(programFolder);
    QDir::setCurrent(programFolder);
    CaptureWorkstation(gallery);

    SetProgramFolder(setupFolder);
    QDir::setCurrent(setupFolder);
    CaptureInstaller(gallery);

    for (const MessageRecord& box : answerer.records())
        err() << "message box: " << QString(box.text).replace(QLatin1Char('\r'), QLatin1Char(' ')) << '\n';
    err().flush();
    return gallery.failureCount() == 0 ? 0 : 1;
}
