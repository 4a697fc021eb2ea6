// The main window's map commands: map files and their pictures, the caption, the
// coastline drawing and the world map.
#include "Unitmain.h"

#include "AppPaths.h"
#include "Coastline.h"
#include "Colors.h"
#include "Errors.h"
#include "FileDialog.h"
#include "Gauge.h"
#include "MapCommands.h"
#include "MapImage.h"
#include "MapState.h"
#include "MessageBox.h"
#include "SessionLog.h"
#include "Settings.h"
#include "Unittabm.h"
#include "WindowOrder.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QRadioButton>
#include <QToolButton>

#include "MaskEdit.h"
#include "WindowOnDemand.h"

namespace {
// Open Map and Save Map As open their dialog in the map folder and leave it current.
void MakeMapFolderCurrent()
{
    // Throwing here stops the command before its dialog opens, with the map name and picture
    // untouched.
    const QString folder = MapFolder();
    if (!QFileInfo(folder).isDir() || !QDir::setCurrent(folder))
        throw EInOutError(3, QStringLiteral("Path not found: %1").arg(QDir::toNativeSeparators(folder)));
}

// Saves the picture and the caption after the map file: Save Map's steps 2 to 4.
void SaveMapUnderCurrentName()
{
    SaveMapWithPicture(mainform->Image1->picture(), MapFileName);
    mainform->UpdateMainCaption();
}

void ReadMapFileAndCaption(const QString& fileName)
{
    ReadMapFile(fileName);
    mainform->UpdateMainCaption();
}
} // namespace

// Pictures in another format are converted, so that the painting code works on 32-bit RGB whatever
// the file held. The size is recorded in the same step, to keep the map state in line with the
// picture shown.
void SetMapPicture(const QImage& picture)
{
    mainform->Image1->setPicture(
        picture.format() == QImage::Format_RGB32 ? picture : picture.convertToFormat(QImage::Format_RGB32));
    SetMapPictureSize(picture.width(), picture.height());
}

// Gives the caller no answer: No means carry on without saving. Yes saves under the present
// MapFileName, so callers ask before they change the name or the picture.
void AskToSaveMap()
{
    const QString text = QStringLiteral("Do you wish to save changes in the currently \rused Map File (") +
                         NamePart(MapFileName) + QStringLiteral(") ?");
    if (MessageDlg(text, MsgKind::Confirmation, mbYes | mbNo, 0) == mrYes)
        mainform->SaveMapFile1Click();
}

void MakeBlankMapPicture()
{
    const QSize client = mainform->ClientArea->size();
    QImage picture(client, QImage::Format_RGB32);
    // A new QImage of a given size starts with undefined pixels, so the whole of it is filled
    // before it is shown.
    QPainter painter(&picture);
    painter.fillRect(QRect(QPoint(0, 0), client), ToQColor(BackColor));
    painter.end();
    SetMapPicture(picture);
}

void ShowDrawHint()
{
    MessageDlg(
        QStringLiteral("To draw the map press 'Draw digitalised map'.\rTo draw the positions press 'Draw "
                       "Positions'. Both in the Draw menu."),
        MsgKind::Information, mbOK, 0);
}

// Draws over the picture as it stands, without blanking it first, so earlier marks remain beneath
// the coastlines. The three buttons give way to the gauge for the duration.
void DrawWorldMap()
{
    Tmainform* form = mainform;
    MapModified = true;
    form->BitBtn2->hide();
    form->BitBtn3->hide();
    form->BitBtn4->hide();
    form->Gauge2->SetProgress(0);
    form->Gauge2->show();
    // What was drawn before a failure stays on the picture, so it is shown either way.
    struct ShowPicture {
        Tmainform* form;
        ~ShowPicture() { form->Image1->pictureChanged(); }
    } showPicture{form};
    DrawWdbFile(form->Image1->picture(), QStringLiteral("WORLD.wdb"), [form](int value) {
        form->Gauge2->SetProgress(value);
        // Painted at once: the drawing keeps the event loop waiting, and an ordinary update
        // request would not show until it was over.
        form->Gauge2->repaint();
    });
    form->BitBtn2->show();
    form->BitBtn3->show();
    form->BitBtn4->show();
    form->Gauge2->hide();
}

void Tmainform::UpdateMainCaption()
{
    setWindowTitle(MainCaptionText(LogFileName));
}

void Tmainform::Open1Click()
{
    MakeMapFolderCurrent();
    const QString chosen = RunFileDialog(OpenDialog2);
    if (chosen.isEmpty())
        return;
    if (MapModified)
        AskToSaveMap();
    // A map that fails to open, file or picture, changes nothing: the old map keeps its name,
    // place and scale, so a later Save goes where the caption says.
    const QString previousName = MapFileName;
    const Real48 previousLat = MapCenterLat;
    const Real48 previousLong = MapCenterLong;
    const Real48 previousScale = MapScale;
    try {
        MapFileName = QFileInfo(chosen).absoluteFilePath();
        ReadMapFile(MapFileName);
        SetMapPicture(LoadMapPicture(MapPictureFileName(MapFileName)));
    } catch (...) {
        MapFileName = previousName;
        MapCenterLat = previousLat;
        MapCenterLong = previousLong;
        MapScale = previousScale;
        throw;
    }
    UpdateMainCaption();
    MapModified = false;
}

void Tmainform::SaveMapFile1Click()
{
    // A save that fails leaves the changes marked as unsaved, so the next map command asks.
    const bool modified = MapModified;
    MapModified = false;
    try {
        SaveMapUnderCurrentName();
    } catch (...) {
        MapModified = modified;
        throw;
    }
}

void Tmainform::SaveMapFileAs1Click()
{
    MakeMapFolderCurrent();
    const QString chosen = RunFileDialog(SaveDialog2);
    if (chosen.isEmpty())
        return;
    // Nothing is written when the save fails: the map keeps its old name, and its changes
    // stay marked as unsaved.
    const bool modified = MapModified;
    const QString previousName = MapFileName;
    MapModified = false;
    MapFileName = QFileInfo(chosen).absoluteFilePath();
    try {
        SaveMapUnderCurrentName();
    } catch (...) {
        MapModified = modified;
        MapFileName = previousName;
        throw;
    }
}

// Reads the map file and its picture again without asking, so whatever was drawn since the last
// save is replaced.
void Tmainform::ReloadCurrentMap1Click()
{
    ReadMapFileAndCaption(MapFileName);
    SetMapPicture(LoadMapPicture(MapPictureFileName(MapFileName)));
}

// Goes the same way as Open, with a fixed file name in place of the dialog.
void Tmainform::WorldMapClick()
{
    if (MapModified)
        AskToSaveMap();
    MapFileName = WorldMapFileName();
    ReadMapFileAndCaption(MapFileName);
    SetMapPicture(LoadMapPicture(MapPictureFileName(MapFileName)));
    UpdateMainCaption();
    MapModified = false;
}

// Clears the drawing only: centre, scale and file name stay, so the map can be drawn again in the
// same place.
void Tmainform::submenu_repaintClick()
{
    // The window's client area, not the picture's: a larger picture keeps the rest.
    QPainter painter(&Image1->picture());
    painter.fillRect(QRect(QPoint(0, 0), ClientArea->size()), ToQColor(BackColor));
    painter.end();
    Image1->pictureChanged();
    MapModified = true;
}

void Tmainform::DrawDigitalisedMap1Click()
{
    DrawWorldMap();
    MapModified = true;
}

namespace {
void TabularMapDialog()
{
    WindowOnDemand(tabmForm, mainform);
}
} // namespace

void Tmainform::TabularMap1Click()
{
    TabularMapDialog();
    ShowInFront(tabmForm);
}

void Tmainform::NewWorldMap1Click()
{
    if (MessageDlg(
            QStringLiteral("This procedure will draw a new world map that fits your screen and save it in "
                           "world.map/world.bmp. This may take a minute. Want to continue?"),
            MsgKind::Information, mbYes | mbNo, 0) != mrYes)
        return;
    MapModified = true;
    TabularMapDialog();
    tabmForm->Edit1->setText(QStringLiteral("N90 00.0"));
    tabmForm->edit2->setText(QStringLiteral("S90 00.0"));
    tabmForm->Edit3->setText(QStringLiteral("W180 00.0"));
    tabmForm->Edit4->setText(QStringLiteral("E180 00.0"));
    tabmForm->RadioButton2->setChecked(true);
    tabmForm->BitBtn1Click(NewWorldMap1);
    for (TMaskEdit* edit : {tabmForm->Edit1, tabmForm->edit2, tabmForm->Edit3, tabmForm->Edit4})
        edit->setText(QString());
    DrawDigitalisedMap1Click();
    MapFileName = WorldMapFileName();
    SaveMapWithPicture(Image1->picture(), MapFileName);
    UpdateMainCaption();
}
