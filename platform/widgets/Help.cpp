#include "Help.h"

#include "AppPaths.h"
#include "HelpDocument.h"
#include "HelpViewer.h"
#include "MessageBox.h"

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPointer>
#include <QTextBrowser>
#include <QVariant>
#include <QWidget>

namespace {
const char* const contextProperty = "helpContext";

struct HelpState {
    QString fileName;
    HelpRequest last{HELP_CONTENTS, 0};
    QPointer<HelpViewer> viewer;
    QString loadedPath;
    QDateTime loadedStamp;
};

HelpState& state()
{
    static HelpState s;
    return s;
}

QString helpFilePath()
{
    const QString name = state().fileName;
    if (name.contains(QLatin1Char('/')))
        return name;
    return FindFileCaseInsensitive(ProgramFolder(), name);
}

// The window, with the help file read again whenever it changed on disk.
HelpViewer* viewerWithDocument()
{
    HelpState& s = state();
    if (s.fileName.isEmpty()) {
        MessageDlg(QStringLiteral("No help file has been named."), MsgKind::Error, mbOK);
        return nullptr;
    }
    const QString path = helpFilePath();
    const QFileInfo info(path);
    if (!info.isFile()) {
        MessageDlg(QStringLiteral("The help file \"%1\" cannot be found.").arg(path), MsgKind::Error, mbOK);
        return nullptr;
    }
    if (!s.viewer) {
        s.viewer = new HelpViewer;
        s.loadedPath.clear();
    }
    if (s.loadedPath != path || s.loadedStamp != info.lastModified()) {
        HelpDocument document;
        QString error;
        if (!document.load(path, error)) {
            MessageDlg(QStringLiteral("The help file \"%1\" cannot be read: %2").arg(path, error),
                       MsgKind::Error, mbOK);
            s.loadedPath.clear();
            return nullptr;
        }
        // Images of the topics are named relative to the help file.
        s.viewer->browser()->setSearchPaths({info.absolutePath()});
        s.viewer->setDocument(document);
        s.loadedPath = path;
        s.loadedStamp = info.lastModified();
    }
    return s.viewer;
}

void reparentViewer(HelpViewer* viewer, QWidget* parent)
{
    const QRect place = viewer->geometry();
    const bool shown = viewer->isVisible();
    viewer->setParent(parent, Qt::Window);
    viewer->setGeometry(place);
    if (shown)
        viewer->show();
}

// Takes the help window out of the dialog it went with when that dialog closes, so that it
// neither vanishes with a dialog made for one question nor stays tied to a hidden one.
class DialogEndWatch final : public QObject {
public:
    DialogEndWatch(QWidget* dialog, HelpViewer* viewer) : QObject(dialog), help(viewer)
    {
        dialog->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide && watched == parent()) {
            if (help && help->parentWidget() == watched)
                reparentViewer(help, nullptr);
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<HelpViewer> help;
};

// A window that a modal dialog blocks cannot be used, so the help window goes with the
// dialog while one is open.
void present(HelpViewer* viewer)
{
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != viewer->parentWidget() && modal != viewer) {
        reparentViewer(viewer, modal);
        if (modal)
            new DialogEndWatch(modal, viewer);
    }
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
}

class HelpKeyFilter final : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier)
            return QObject::eventFilter(watched, event);
        // An open menu answers F1 itself, with the context of its highlighted item.
        if (QApplication::activePopupWidget())
            return QObject::eventFilter(watched, event);
        QWidget* target = QApplication::focusWidget();
        if (!target)
            target = qobject_cast<QWidget*>(watched);
        const int context = HelpContextOf(target);
        if (context != 0)
            HelpCommand(HELP_CONTEXT, context);
        return true;
    }
};
} // namespace

void SetHelpFile(const QString& fileName)
{
    state().fileName = fileName;
    state().loadedPath.clear();
}

bool HelpCommand(HelpCommandKind command, int data)
{
    state().last = {command, data};
    HelpViewer* viewer = viewerWithDocument();
    if (!viewer)
        return false;
    switch (command) {
    case HELP_CONTEXT:
        if (!viewer->showTopic(data)) {
            MessageDlg(QStringLiteral("The help file \"%1\" has no topic for help context %2.")
                           .arg(NamePart(helpFilePath()))
                           .arg(data),
                       MsgKind::Error, mbOK);
            return false;
        }
        break;
    case HELP_CONTENTS:
        viewer->showContents();
        break;
    case HELP_PARTIALKEY:
        viewer->showSearch();
        break;
    }
    present(viewer);
    return true;
}

void SetHelpContext(QWidget* widget, int context)
{
    widget->setProperty(contextProperty, context);
}

int HelpContextOf(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const int context = w->property(contextProperty).toInt();
        if (context != 0)
            return context;
    }
    return 0;
}

void InstallHelpKey()
{
    static QPointer<HelpKeyFilter> filter;
    if (!filter && qApp) {
        filter = new HelpKeyFilter(qApp);
        qApp->installEventFilter(filter);
    }
}

HelpRequest LastHelpRequest()
{
    return state().last;
}

HelpViewer* HelpWindow()
{
    return state().viewer;
}
