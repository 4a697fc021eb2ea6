#pragma once

#include "Errors.h"

#include <QObject>
#include <QString>
#include <QStringList>

class QSoundEffect;

// A sound file that the media player cannot open or play.
class EMCIDeviceError final : public KestroError {
public:
    using KestroError::KestroError;
};

// The invisible wave-audio player of a window: FileName, Open, Play. Every play request is
// recorded, so the alert sound can be checked on machines without audio; without an audio
// device the request still counts and only the sound is missing.
class TMediaPlayer final : public QObject {
    Q_OBJECT
public:
    explicit TMediaPlayer(QObject* parent = nullptr);
    ~TMediaPlayer() override;

    QString FileName;

    // Checks that FileName is a readable wave file; raises EMCIDeviceError when it is not.
    void Open();
    // Starts playing the opened file from its beginning.
    void Play();
    void Close();
    bool isOpen() const { return opened; }

    // The full file names of the play requests of every player, oldest first.
    static const QStringList& RequestLog();
    static void ClearRequestLog();

private:
    QSoundEffect* effect = nullptr;
    QString openedFile;
    bool opened = false;
};
