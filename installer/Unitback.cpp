#include "Unitback.h"

#include "AppPaths.h"
#include "ColoredLabel.h"
#include "FormActivation.h"
#include "KestroApplication.h"
#include "LZCopy.h"
#include "MessageBox.h"
#include "PixelFont.h"
#include "Unitcopy.h"
#include "Unitdir.h"
#include "Unitfeat.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QStorageInfo>

#include <sys/statvfs.h>

std::array<QString, FileTableSize + 1> FileTable;
QString TargetDir;
int InstallError = 0;
Tbackform* backform = nullptr;

namespace {

const QChar LineBreak(13);
const QString GroupName = QStringLiteral("Kestro 1.11");

DiskSpaceQuery& diskSpaceQuery()
{
    static DiskSpaceQuery query;
    return query;
}

ProgramStarter& programStarter()
{
    static ProgramStarter starter;
    return starter;
}

// The path itself when it exists, otherwise the nearest path above it that does.
QString nearestExisting(const QString& path)
{
    QString existing = QDir::cleanPath(path);
    while (!QFileInfo::exists(existing) && existing != QDir::rootPath())
        existing = QFileInfo(existing).absolutePath();
    return existing;
}

// The folders MakeFolders will make: the target with any missing folders above it, and its
// sub-folders.
QStringList foldersToMake(const QString& target)
{
    QStringList folders;
    if (!QDir::isAbsolutePath(target))
        return folders;
    for (QString path = QDir::cleanPath(target); !QFileInfo::exists(path) && path != QDir::rootPath();
         path = QFileInfo(path).absolutePath())
        folders.append(path);
    for (const char* sub : {"data", "log", "map"})
        if (!QFileInfo::exists(target + QLatin1Char('/') + QLatin1String(sub)))
            folders.append(target + QLatin1Char('/') + QLatin1String(sub));
    return folders;
}

// The three menu commands with their failure texts, as they are sent for a target folder.
struct ProgmanCommand {
    QString command;
    QString failure;
};
QList<ProgmanCommand> progmanCommands(const QString& target)
{
    const QString crlf = QStringLiteral("\r\n");
    return {
        {QStringLiteral("[CreateGroup(%1)]").arg(GroupName) + crlf,
         QStringLiteral("Unable to create group.")},
        // The paths in quotes: a comma in the target folder would part them.
        {QStringLiteral("[additem(%1, Kestro 1.11)]")
                 .arg(QuoteCommandArgument(target + QStringLiteral("/kestro"))) +
             crlf,
         QStringLiteral("Unable to create item Kestro 1.11.")},
        {QStringLiteral("[additem(%1, Kestro 1.11 Help)]")
                 .arg(QuoteCommandArgument(target + QStringLiteral("/kestro.hlp"))) +
             crlf,
         QStringLiteral("Unable to create item Kestro 1.11 Help.")},
    };
}

void closeWindow(QWidget* window)
{
    if (window)
        window->close();
}

QPixmap bannerPicture()
{
    QPixmap pixmap = BannerBackground(QSize(651, 101));
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(0, 255, 0));
    p.setFont(PixelFont(QStringLiteral("Arial"), 44, true));
    p.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("Kestro 1.11 Setup"));
    return pixmap;
}

QPixmap installPicture()
{
    QPixmap pixmap(276, 61);
    pixmap.fill(Qt::black);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 255, 0), 3));
    p.setBrush(QColor(0, 96, 0));
    p.drawRoundedRect(QRectF(2, 2, 272, 57), 10, 10);
    p.setPen(Qt::white);
    p.setFont(PixelFont(QStringLiteral("Arial"), 30, true));
    p.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("Install"));
    return pixmap;
}

} // namespace

DiskSpace QueryDiskSpace(const QString& folder)
{
    if (diskSpaceQuery())
        return diskSpaceQuery()(folder);
    DiskSpace space;
    if (!QDir::isAbsolutePath(folder))
        return space;
    // The folder need not exist yet: measure the nearest folder above it that does.
    const QString existing = nearestExisting(folder);
    struct statvfs status {};
    const QStorageInfo storage(existing);
    if (!QFileInfo(existing).isDir() || ::statvfs(QFile::encodeName(existing).constData(), &status) != 0 ||
        !storage.isValid())
        return space;
    // Files take whole fragments (the allocation unit), which is the block size everywhere here.
    const qint64 unit = status.f_frsize > 0 ? qint64(status.f_frsize) : qint64(status.f_bsize);
    space.freeBytes = qint64(status.f_bavail) * unit;
    space.blockSize = unit;
    space.rootPath = storage.rootPath();
    return space;
}

void SetDiskSpaceQuery(DiskSpaceQuery query)
{
    diskSpaceQuery() = std::move(query);
}

void SetProgramStarter(ProgramStarter starter)
{
    programStarter() = std::move(starter);
}

void FillFileTable()
{
    for (int i = 1; i <= FileTableSize; ++i)
        if (FileTableEntries[i].name)
            FileTable[i] = QString::fromLatin1(FileTableEntries[i].name);
}

qint64 PayloadBytes()
{
    // A file that cannot be read counts nothing here: its copy fails and says so.
    qint64 total = 0;
    for (int slot = 1; slot <= FileTableSize; ++slot)
        if (!FileTable[slot].isEmpty())
            total += qMax<qint64>(0, LZExpandedSize(SourceOf(slot)));
    return total;
}

qint64 RequiredBytes(qint64 blockSize)
{
    if (blockSize <= 1)
        return PayloadBytes();
    qint64 total = 0;
    for (int slot = 1; slot <= FileTableSize; ++slot)
        if (!FileTable[slot].isEmpty()) {
            const qint64 size = qMax<qint64>(0, LZExpandedSize(SourceOf(slot)));
            total += (size + blockSize - 1) / blockSize * blockSize;
        }
    return total + blockSize * foldersToMake(TargetDir).size();
}

QString TargetRefusal(const QString& target)
{
    const QString another = QStringLiteral("Please choose another folder.");
    if (QDir::isAbsolutePath(target)) {
        const QString existing = nearestExisting(target);
        if (!QFileInfo(existing).isDir())
            return existing + QStringLiteral(" is a file, not a folder.") + LineBreak + another;
    }
    // The menu entries cannot name a program whose path holds a "%" so that it starts.
    if (target.contains(QLatin1Char('%')))
        return QStringLiteral("The folder name may not contain the character %.") + LineBreak + another;
    bool fits = target.size() <= 255;
    for (int slot = 1; slot <= FileTableSize; ++slot)
        if (!FileTable[slot].isEmpty() &&
            QLatin1String(FileTableEntries[slot].folder) != QLatin1String("config"))
            fits = fits && DestinationOf(slot, target).size() <= 255;
    for (const ProgmanCommand& command : progmanCommands(target))
        fits = fits && command.command.size() <= 255;
    if (!fits)
        return QStringLiteral("The folder name is too long:") + LineBreak +
               QStringLiteral("its files and menu items must fit in 255 characters.") + LineBreak +
               QStringLiteral("Please choose a shorter folder.");
    return QString();
}

int CheckDiskSpace()
{
    const DiskSpace space = QueryDiskSpace(TargetDir);
    const qint64 required = RequiredBytes(space.blockSize);
    if (space.freeBytes >= required)
        return 0;
    // A path with no file system has no root to name: its first characters stand for it.
    const QString drive = space.rootPath.isEmpty() ? TargetDir.left(3) : space.rootPath;
    MessageDlg(QStringLiteral("Insufficient disk space in drive ") + drive + LineBreak +
                   QStringLiteral("Please free some disk space and run Kestro 1.11 setup again.") +
                   LineBreak + QStringLiteral("(Kestro needs ") + QString::number(required) +
                   QStringLiteral(" bytes disk space)"),
               MsgKind::Error, mbOK);
    return 1;
}

void MakeFolders()
{
    // Each folder is tried on its own; one that is not made shows up later as a failed copy.
    // Folders missing above the target are made too: a typed path need not exist yet.
    QDir dir;
    dir.mkpath(TargetDir);
    dir.mkdir(TargetDir + QStringLiteral("/data"));
    dir.mkdir(TargetDir + QStringLiteral("/log"));
    dir.mkdir(TargetDir + QStringLiteral("/map"));
}

int CreateProgmanGroup()
{
    int failed = 0;
    ProgramManagerConversation& link = backform->DDEClient;
    link.OpenLink();
    for (const ProgmanCommand& command : progmanCommands(TargetDir)) {
        // The folder dialog refuses a target whose commands would not fit.
        if (!link.ExecuteMacro(command.command.left(255))) {
            MessageDlg(command.failure, MsgKind::Information, mbOK);
            failed = 1;
        }
    }
    link.CloseLink();
    return failed;
}

void InstallationAborted()
{
    MessageDlg(QStringLiteral("Installation aborted."), MsgKind::Error, mbOK);
    closeWindow(installform);
    closeWindow(dirform);
    closeWindow(featuresform);
    closeWindow(backform);
}

void RunInstallation()
{
    InstallError = 0;
    featuresform->exec();
    dirform->exec();
    if (InstallError == 1)
        return InstallationAborted();
    if (CheckDiskSpace() == 1)
        return InstallationAborted();
    MakeFolders();
    installform->exec();
    if (InstallError == 1)
        return InstallationAborted();
    if (CreateProgmanGroup() == 1)
        return InstallationAborted();
    const ModalResult answer = MessageDlg(
        QStringLiteral("You have sucessfully installed Kestro 1.11") + LineBreak +
            QStringLiteral("Click OK to install BORLAND DATABASE ENGINE needed to run Kestro 1.11") +
            LineBreak + QStringLiteral("If you have this database already installed click cancel."),
        MsgKind::Information, mbOK | mbCancel);
    if (answer == mrOk) {
        // Whether it starts is not reported: the installation itself is complete.
        const QString program = ProgramFolder() + QStringLiteral("/bde");
        if (programStarter())
            programStarter()(program);
        else
            QProcess::startDetached(program, {});
    }
    backform->close();
}

Tbackform::Tbackform(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("backform"));
    setWindowTitle(QStringLiteral("Kestro - Installation"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    new FormActivation(this, [this] { FormActivate(); });
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);
    setAutoFillBackground(true);
    resize(800, 600);

    Image1 = new QLabel(this);
    Image1->setGeometry(10, 10, 651, 101);
    Image1->setPixmap(bannerPicture());
    Image2 = new QLabel(this);
    Image2->resize(276, 61);
    Image2->setPixmap(installPicture());
    Image2->setCursor(Qt::ArrowCursor);
    Image2->installEventFilter(this);
    Label1 = new QLabel(QStringLiteral("Click Install or Press Enter to Start Installation"), this);
    QFont font = Label1->font();
    font.setBold(true);
    Label1->setFont(font);
    QPalette labelPalette = Label1->palette();
    labelPalette.setColor(QPalette::WindowText, QColor(0, 255, 0));
    Label1->setPalette(labelPalette);
    Label1->adjustSize();
    setFocusPolicy(Qt::StrongFocus);
    // The menu conversation opens when the group is made, so a cancelled run leaves the
    // menu folders untouched.
}

void Tbackform::FormActivate()
{
    Image2->move(width() - Image2->width() - 15, height() - Image2->height() - 25);
    Label1->move(Image2->x() - 15, Image2->y() - 25);
}

void Tbackform::keyPressEvent(QKeyEvent* e)
{
    RunStep([this, e] { FormKeyDown(e); });
}

void Tbackform::FormKeyDown(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        Image2Click();
}

bool Tbackform::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == Image2 && e->type() == QEvent::MouseButtonRelease) {
        RunStep([this] { Image2Click(); });
        return true;
    }
    return QWidget::eventFilter(watched, e);
}

void Tbackform::Image2Click()
{
    FillFileTable();
    Image2->hide();
    Label1->hide();
    const ModalResult answer =
        MessageDlg(QStringLiteral("This program will install  ") + LineBreak +
                       QStringLiteral("Kestro 1.11 onto your computer.") + LineBreak +
                       QStringLiteral("Press the OK button to start the Installation.") + LineBreak +
                       QStringLiteral("You can press the Cancel button if you") + LineBreak +
                       QStringLiteral("do not want to install this software."),
                   MsgKind::Information, mbOK | mbCancel);
    if (answer == mrOk)
        RunInstallation();
    else
        close();
}
