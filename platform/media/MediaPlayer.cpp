/*
 * Plays wave files through QSoundEffect and logs the play requests made on an open player. Open()
 * checks the file and remembers its full path, Play() needs that and raises an error otherwise,
 * and Close() forgets it. The request log is one list shared by all players.
 */
#include "MediaPlayer.h"

#include <QAudioDevice>
#include <QFile>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

namespace {
QStringList& requests()
{
    static QStringList log;
    return log;
}

// A RIFF file of form WAVE with a format chunk: anything else the wave device refuses.
bool IsWaveFile(QFile& file)
{
    const QByteArray header = file.read(12);
    if (header.size() != 12 || !header.startsWith("RIFF") || header.mid(8, 4) != "WAVE")
        return false;
    while (!file.atEnd()) {
        const QByteArray chunk = file.read(8);
        if (chunk.size() != 8)
            return false;
        if (chunk.startsWith("fmt "))
            return true;
        // The size is little-endian, and a chunk of odd size is followed by a pad byte: bytes 27 0
        // 0 0 give 27, so the seek skips 28 to reach the next chunk.
        const quint32 size = quint32(uchar(chunk[4])) | quint32(uchar(chunk[5])) << 8 |
                             quint32(uchar(chunk[6])) << 16 | quint32(uchar(chunk[7])) << 24;
        if (!file.seek(file.pos() + size + (size & 1)))
            return false;
    }
    return false;
}
} // namespace

TMediaPlayer::TMediaPlayer(QObject* parent) : QObject(parent) {}

TMediaPlayer::~TMediaPlayer() = default;

void TMediaPlayer::Open()
{
    // Closing first means that a failed Open() leaves the player closed, not on the previous file.
    Close();
    QFile file(FileName);
    if (!QFileInfo(FileName).isFile())
        throw EMCIDeviceError(QStringLiteral("Cannot find the sound file %1.").arg(FileName));
    if (!file.open(QIODevice::ReadOnly))
        throw EMCIDeviceError(
            QStringLiteral("Cannot open the sound file %1: %2.").arg(FileName, file.errorString()));
    if (!IsWaveFile(file))
        throw EMCIDeviceError(QStringLiteral("The sound file %1 is not a wave audio file.").arg(FileName));
    // The absolute path is kept, so a later change of FileName or of the working directory does
    // not alter what Play() plays.
    openedFile = QFileInfo(FileName).absoluteFilePath();
    opened = true;
}

void TMediaPlayer::Play()
{
    if (!opened)
        throw EMCIDeviceError(QStringLiteral("The sound device is not open."));
    requests().append(openedFile);
    // A machine without an audio output (a headless build server) plays nothing.
    if (QMediaDevices::defaultAudioOutput().isNull())
        return;
    if (!effect)
        effect = new QSoundEffect(this);
    const QUrl source = QUrl::fromLocalFile(openedFile);
    if (effect->source() != source)
        effect->setSource(source);
    // A sound still running is cut off, so that play() starts it again from the beginning.
    effect->stop();
    effect->play();
}

void TMediaPlayer::Close()
{
    opened = false;
    openedFile.clear();
}

const QStringList& TMediaPlayer::RequestLog()
{
    return requests();
}

void TMediaPlayer::ClearRequestLog()
{
    requests().clear();
}
