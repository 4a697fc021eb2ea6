#include "KestroApplication.h"

#include "Errors.h"
#include "MessageBox.h"

#include <QDir>
#include <QFont>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>

namespace {

// Qt's file and colour dialogs keep their own state (last folders, custom colours) in the
// user's settings; the settings folder holds "kestro.ini" alone, so that state lives in the
// program's state folder instead: $XDG_STATE_HOME, or ~/.local/state when it is unset.
void KeepDialogStateOutOfConfigFolder()
{
    QString stateHome = qEnvironmentVariable("XDG_STATE_HOME");
    if (!QDir::isAbsolutePath(stateHome))
        stateHome = QDir::homePath() + QStringLiteral("/.local/state");
    // On this platform the dialogs' native format is the ini format, with a path of its own.
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, stateHome + QStringLiteral("/kestro"));
}

} // namespace

KestroApplication::KestroApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    KeepDialogStateOutOfConfigFolder();
    // "Small Fonts" is a narrow face for tiny captions; fontconfig knows no stand-in for it.
    QFont::insertSubstitution(QStringLiteral("Small Fonts"), QStringLiteral("Liberation Sans Narrow"));
    InstallWidgetMessagePresenter();
}

bool KestroApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ShowException(error);
    } catch (...) {
        ShowUnknownException();
    }
    return false;
}

void ShowException(const std::exception& error)
{
    MessageDlg(QString::fromStdString(error.what()), MsgKind::Error, mbOK);
}

void ShowUnknownException() { MessageDlg(QStringLiteral("Unknown error"), MsgKind::Error, mbOK); }

void InstallWidgetMessagePresenter()
{
    SetMessagePresenter([](const MessageRecord& record) {
        QMessageBox box;
        QString caption = record.caption;
        if (caption.isEmpty()) {
            switch (record.kind) {
            case MsgKind::Information: caption = QStringLiteral("Information"); break;
            case MsgKind::Warning: caption = QStringLiteral("Warning"); break;
            case MsgKind::Error: caption = QStringLiteral("Error"); break;
            case MsgKind::Confirmation: caption = QStringLiteral("Confirm"); break;
            }
        }
        box.setWindowTitle(caption);
        box.setText(QString(record.text).replace(QLatin1Char('\r'), QLatin1Char('\n')));
        switch (record.kind) {
        case MsgKind::Information: box.setIcon(QMessageBox::Information); break;
        case MsgKind::Warning: box.setIcon(QMessageBox::Warning); break;
        case MsgKind::Error: box.setIcon(QMessageBox::Critical); break;
        case MsgKind::Confirmation: box.setIcon(QMessageBox::Question); break;
        }
        QMessageBox::StandardButtons buttons;
        if (record.buttons & mbYes) buttons |= QMessageBox::Yes;
        if (record.buttons & mbNo) buttons |= QMessageBox::No;
        if (record.buttons & mbOK) buttons |= QMessageBox::Ok;
        if (record.buttons & mbCancel) buttons |= QMessageBox::Cancel;
        if (!buttons)
            buttons = QMessageBox::Ok;
        box.setStandardButtons(buttons);
        switch (box.exec()) {
        case QMessageBox::Yes: return mrYes;
        case QMessageBox::No: return mrNo;
        case QMessageBox::Cancel: return mrCancel;
        case QMessageBox::Ok: return mrOk;
        default: return (record.buttons & mbCancel) ? mrCancel : (record.buttons & mbNo) ? mrNo : mrOk;
        }
    });
}
