#include "Unitcopy.h"

#include "AppPaths.h"
#include "Colors.h"
#include "ConnectHandler.h"
#include "FormActivation.h"
#include "Gauge.h"
#include "LZCopy.h"
#include "MessageBox.h"
#include "PixelFont.h"
#include "Unitback.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>

#include <sys/stat.h>

Tinstallform* installform = nullptr;

namespace {

// part × 100 / whole to the nearest whole number, a half to the even one.
qint64 percentRounded(qint64 part, qint64 whole)
{
    const qint64 quotient = part * 100 / whole;
    const qint64 twiceRest = 2 * (part * 100 % whole);
    return twiceRest > whole || (twiceRest == whole && quotient % 2 == 1) ? quotient + 1 : quotient;
}

QString withSeparator(const QString& folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

} // namespace

qint64 CopyOneFile(const QString& source, const QString& destination)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return LZERROR_BADINHANDLE;
    // Written beside the old file and renamed over it, so a failed copy leaves no half file.
    QSaveFile out(destination);
    if (!out.open(QIODevice::WriteOnly))
        return LZERROR_BADOUTHANDLE;
    // The program must stay runnable: the copy takes the source's permission bits.
    struct stat status {};
    if (::fstat(in.handle(), &status) == 0)
        ::fchmod(out.handle(), status.st_mode & 07777);
    const qint64 result = LZCopy(in.handle(), out.handle());
    if (result < 0) {
        out.cancelWriting();
        return result;
    }
    return out.commit() ? result : qint64(LZERROR_WRITE);
}

QString SourceOf(int slot)
{
    return FileTable[slot].isEmpty() ? QString() : FindFileCaseInsensitive(ProgramFolder(), FileTable[slot]);
}

QString DestinationOf(int slot)
{
    return DestinationOf(slot, TargetDir);
}

QString DestinationOf(int slot, const QString& targetDir)
{
    if (slot < 1 || slot > FileTableSize || FileTable[slot].isEmpty() || !FileTableEntries[slot].folder)
        return QString();
    const QString folder = QString::fromLatin1(FileTableEntries[slot].folder);
    if (folder == QLatin1String("config"))
        return withSeparator(ConfigFolder()) + FileTable[slot];
    const QString target = withSeparator(targetDir);
    return folder == QLatin1String(".") ? target + FileTable[slot]
                                        : target + folder + QLatin1Char('/') + FileTable[slot];
}

void CopyAllFiles()
{
    const qint64 total = PayloadBytes();
    qint64 copied = 0;
    for (int slot = 1; slot <= FileTableSize; ++slot) {
        const QString& name = FileTable[slot];
        if (installform) {
            installform->Label1->setText(QStringLiteral("Copying file\n") + name);
            installform->repaint();
        }
        if (name.isEmpty())
            continue;
        // The configuration folder may not exist yet on a fresh account.
        if (QLatin1String(FileTableEntries[slot].folder) == QLatin1String("config"))
            QDir().mkpath(ConfigFolder());
        const qint64 result = CopyOneFile(SourceOf(slot), DestinationOf(slot));
        if (result < 0) {
            MessageDlg(QStringLiteral("Couldn't copy file ") + name, MsgKind::Error, mbOK);
            InstallError = 1;
            return;
        }
        copied += result;
        if (installform && total > 0) {
            // Each file's share is taken from the running total, so the roundings do not add
            // up and the last file brings the gauge to 100.
            const qint64 progress = percentRounded(copied, total);
            if (progress <= 100 && progress >= installform->Gauge1->Progress())
                installform->Gauge1->SetProgress(static_cast<int>(progress));
            installform->repaint();
        }
    }
}

Tinstallform::Tinstallform(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("installform"));
    setWindowTitle(QStringLiteral("Kestro - Installation"));
    setModal(true);
    new FormActivation(this, [this] { FormActivate(); });
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint);
    setFixedSize(307, 110);
    setFont(PixelFont(QStringLiteral("Arial"), 13, true));

    Label1 = new QLabel(this);
    Label1->move(25, 15);
    Label1->resize(260, 34);
    Gauge1 = new TGauge(Qt::blue, this);
    Gauge1->SetBackColor(ToQColor(clSilver));
    Gauge1->setGeometry(20, 55, 266, 41);
    Gauge1->setFont(PixelFont(QStringLiteral("Arial"), 35, false));
    BitBtn1 = new QPushButton(this);
    BitBtn1->setGeometry(5, 5, 296, 101);
    BitBtn1->setFont(PixelFont(QStringLiteral("Times New Roman"), 48, false));
    BitBtn1->hide();
    ConnectHandler(BitBtn1, &QPushButton::clicked, this, &Tinstallform::BitBtn1Click);
}

void Tinstallform::FormActivate()
{
    if (MessageDlg(QStringLiteral("Click OK button to start copying program files."), MsgKind::Information,
                   mbOK) == mrOk)
        CopyAllFiles();
    if (InstallError == 1) {
        BitBtn1->setText(QStringLiteral("Cancel"));
        BitBtn1->setDefault(false);
    } else {
        BitBtn1->setText(QStringLiteral("Continue"));
        BitBtn1->setDefault(true);
    }
    BitBtn1->show();
    BitBtn1->raise();
    BitBtn1->setFocus();
}

void Tinstallform::BitBtn1Click()
{
    // The sequence goes on by InstallError, not by how this window closed.
    if (InstallError == 1)
        reject();
    else
        accept();
}
