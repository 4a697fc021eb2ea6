#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class TGauge;

// Copies one file, expanding it when it is compressed: the bytes written, or a negative
// error code. The destination is replaced whole or left as it was.
qint64 CopyOneFile(const QString& source, const QString& destination);
// Where a slot of the file table comes from (the installer's folder) and where it goes
// ("" for the empty slot 13).
QString SourceOf(int slot);
QString DestinationOf(int slot);
QString DestinationOf(int slot, const QString& target); // as if the target were that folder
// Copies the whole file table into place; a failed copy stops it and sets InstallError.
void CopyAllFiles();

// The copy window: asks, copies with a progress gauge, then offers Continue or Cancel.
class Tinstallform final : public QDialog {
    Q_OBJECT
public:
    explicit Tinstallform(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    TGauge* Gauge1 = nullptr;
    QPushButton* BitBtn1 = nullptr;

public slots:
    void FormActivate();
    void BitBtn1Click();
};

extern Tinstallform* installform;
