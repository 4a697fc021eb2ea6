#include "AppPaths.h"
#include "FileDialog.h"
#include "KestroApplication.h"
#include "MessageBox.h"
#include "Startup.h"
#include "Unitmain.h"

#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The program's own application object, so that the test sees where the program keeps what
// Qt's dialogs remember.
class TestConfigFolder final : public QObject {
    Q_OBJECT
public:
    TestConfigFolder(const QString& configPath, const QString& statePath)
        : configFolder(configPath), stateFolder(statePath)
    {
    }

private slots:
    void fileDialogStateStaysOutOfConfigFolder();

private:
    QString configFolder;
    QString stateFolder;
};

void TestConfigFolder::fileDialogStateStaysOutOfConfigFolder()
{
    QTemporaryDir programFolder;
    QVERIFY(QDir(programFolder.path()).mkdir(QStringLiteral("log")));
    SetProgramFolder(programFolder.path());
    ScriptedAnswerer answerer; // start-up errors of the empty program folder
    CreateWindows();
    QVERIFY(mainform);

    // The real dialog, shown and cancelled with Esc as a user would.
    bool shown = false;
    SetFileDialogAnswerer([&](QFileDialog* dialog) {
        dialog->show();
        shown = QTest::qWaitForWindowExposed(dialog);
        QTest::keyClick(dialog, Qt::Key_Escape);
        return QString();
    });
    mainform->OpenLogFile1Click();
    SetFileDialogAnswerer({});
    QVERIFY(shown);
    DestroyWindows(); // the file dialogs write their state as they go
    SetProgramFolder(QString());

    QCOMPARE(QDir(configFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList());
    QVERIFY(QFileInfo::exists(stateFolder + QStringLiteral("/kestro/QtProject.conf")));
}

int main(int argc, char** argv)
{
    // The folders must be set before the application object decides where state goes.
    QTemporaryDir config;
    QTemporaryDir state;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    qputenv("XDG_STATE_HOME", state.path().toLocal8Bit());
    KestroApplication app(argc, argv);
    TestConfigFolder test(config.path(), state.path());
    return QTest::qExec(&test, argc, argv);
}

#include "test_configfolder.moc"
