// The map's mouse modes: re-centring, the on-screen map cut out with a rubber band, points
// handed to the Position Explorer and to the distance window; the pointer's read-out.
#include "Unitmain.h"

#include "ClickModes.h"
#include "Colors.h"
#include "Errors.h"
#include "Geodesy.h"
#include "MapCommands.h"
#include "MapImage.h"
#include "MapState.h"
#include "MaskEdit.h"
#include "MessageBox.h"
#include "Settings.h"
#include "Unitdibe.h"
#include "Unitposi.h"
#include "Unittab2.h"
#include "WindowOnDemand.h"
#include "WindowOrder.h"

#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

#include <algorithm>

namespace {
const char* const NotValidText = "Not a valid location. Please try again.";

void WarnNotValid()
{
    MessageDlg(QString::fromLatin1(NotValidText), MsgKind::Warning, mbOK);
}

// Only arms the mode: the scale waits in NewMapScale, and MapScale stays as it is until the click
// in Image2MouseDown has been converted to a position.
void ArmCentring(long double scale)
{
    NewMapScale = scale;
    MapModified = true;
    CenterOnClickPending = true;
}

TdibeForm* DistanceWindow()
{
    return WindowOnDemand(dibeForm);
}

void ShowWindow(QWidget* window)
{
    ShowInFront(window);
}
} // namespace

void Tmainform::DisarmClickModes()
{
    ResetClickModes();
}

void Tmainform::Center111Click()
{
    // Hands on the current scale, so the click moves the centre without zooming.
    ArmCentring(MapScale);
}
void Tmainform::Center211Click()
{
    ArmCentring(120);
}
void Tmainform::Center311Click()
{
    ArmCentring(60);
}
void Tmainform::Center411Click()
{
    ArmCentring(6);
}
void Tmainform::Center511Click()
{
    ArmCentring(2);
}

void Tmainform::AddPosition1Click()
{
    MessageDlg(QStringLiteral("Click on the map location you want to add the position."),
               MsgKind::Information, mbOK);
    // Armed once the message has been answered, so the next click on the map is the one that
    // counts.
    AddPositionPending = true;
}

void Tmainform::CalculateDistance1Click()
{
    MessageDlg(QStringLiteral("Click on the map location where the origin location is."),
               MsgKind::Information, mbOK);
    DistanceClickStage = 1;
}

void Tmainform::NewRectMap1Click()
{
    // Asked before MapModified is set below, so an unchanged map raises no question.
    if (MapModified)
        AskToSaveMap();
    OnScreenMapPending = true;
    MapModified = true;
}

void Tmainform::AbortRectMapClick()
{
    OnScreenMapPending = false;
    Bevelmap->hide();
    MapModified = false;
}

void Tmainform::RectangularMap1Click()
{
    NewRectMap1Click();
}

// The modes are tested independently, not as alternatives: one click serves every mode that is
// armed. The order of the blocks matters, since some of them change the state that a later one
// tests.
void Tmainform::Image2MouseDown(Qt::MouseButton, int x, int y)
{
    Real48 latitude;
    Real48 longitude;

    // Tested before stage 1. The other way round, the click that sets the origin would move the
    // stage to 2 and at once count as the destination too.
    if (DistanceClickStage == 2) {
        // Cleared before the conversion, so an exception from ClickedPoint leaves the mode off. A
        // point that is merely not valid puts the stage back, and the user can click again.
        DistanceClickStage = 0;
        if (ClickedPoint(x, y, latitude, longitude)) {
            TdibeForm* window = DistanceWindow();
            window->edit2->setText(PointedLatitudeText(latitude));
            window->edit7->setText(PointedLongitudeText(longitude));
            ShowWindow(window);
            window->BitBtn1Click(Image1);
        } else {
            WarnNotValid();
            DistanceClickStage = 2;
        }
    }

    if (DistanceClickStage == 1) {
        DistanceClickStage = 2;
        if (ClickedPoint(x, y, latitude, longitude)) {
            TdibeForm* window = DistanceWindow();
            window->edit1->setText(PointedLatitudeText(latitude));
            window->edit6->setText(PointedLongitudeText(longitude));
            MessageDlg(QStringLiteral("Click on the map location where the destination location is."),
                       MsgKind::Information, mbOK);
        } else {
            WarnNotValid();
            DistanceClickStage = 1;
        }
    }

    if (AddPositionPending) {
        AddPositionPending = false;
        if (ClickedPoint(x, y, latitude, longitude)) {
            WindowOnDemand(posiform);
            posiform->edit4->setText(LatitudeToText(latitude));
            posiform->Edit5->setText(LongitudeToText(longitude));
            ShowWindow(posiform);
            posiform->edit2->setFocus();
        } else {
            WarnNotValid();
            AddPositionPending = true;
        }
    }

    if (CenterOnClickPending) {
        // Comes before the picture is erased and the centre and scale change, so a Yes saves the
        // old map as it was.
        AskToSaveMap();
        QPainter painter(&Image1->picture());
        painter.fillRect(QRect(QPoint(0, 0), ClientArea->size()), ToQColor(BackColor));
        painter.end();
        setCursor(Qt::ArrowCursor);
        // The projection in force before the new scale places the new centre.
        ClickedPoint(x, y, latitude, longitude);
        MapCenterLong = longitude;
        MapCenterLat = latitude;
        MapScale = NewMapScale;
        Image1->pictureChanged();
        repaint();
        UpdateMainCaption();
        ShowDrawHint();
        CenterOnClickPending = false;
    }

    // A band that has not grown to the right of its first corner selects nothing yet.
    if (OnScreenMapPending && !Bevelmap->isHidden() && Bevelmap->width() > 0) {
        const OnScreenSelection selection =
            SelectOnScreenMap(x, y, Bevelmap->width(), Bevelmap->height(), MapScale, ClientArea->width());
        // Converted while the old scale, centre and picture are still in place; the selection's
        // centre is a pixel of that picture.
        ClickedPoint(selection.centerX, selection.centerY, latitude, longitude);
        MakeBlankMapPicture();
        Bevelmap->hide();
        // Must be cleared before the last block: with the band now hidden and the mode still
        // armed, this same click would open a new band.
        OnScreenMapPending = false;
        MapScale = selection.newScale;
        MapCenterLong = longitude;
        MapCenterLat = latitude;
        // Only names the new map, in the current folder; no file is written here.
        MapFileName = QDir::current().absoluteFilePath(QStringLiteral("map1.map"));
        UpdateMainCaption();
        ShowDrawHint();
    }

    // First click of the mode. It stands after the finishing block because the new band is already
    // 5 pixels wide, and the same click would otherwise complete it.
    if (OnScreenMapPending && Bevelmap->isHidden()) {
        const int width = 5;
        Bevelmap->setGeometry(x, y, width, BandHeightForWidth(width, Image1->width(), Image1->height()));
        Bevelmap->show();
        Bevelmap->raise();
    }
}

void Tmainform::Image2MouseMove(int x, int y)
{
    Real48 latitude;
    Real48 longitude;
    bool valid = false;
    try {
        valid = ClickedPoint(x, y, latitude, longitude);
    } catch (const EOverflow&) {
        // A damaged map file's scale can put the pointer beyond what a position holds: the
        // read-out stays, as off the earth, rather than an error box at every move.
    }
    if (valid) {
        curlong->setText(LongitudeToText(longitude));
        curlat->setText(LatitudeToText(latitude));
    }
    if (OnScreenMapPending && !Bevelmap->isHidden()) {
        // The first corner stays fixed and the pointer sets the width, from which the height
        // follows. With the corner at 200, a pointer at 350 gives 150; at 180 it gives -20, held
        // to 0, and a click then selects nothing.
        const int width = x - Bevelmap->x();
        Bevelmap->resize(std::max(width, 0),
                         std::max(BandHeightForWidth(width, Image1->width(), Image1->height()), 0));
    }
}

void Tmainform::NewBlankMap1Click()
{
    ShowWindow(WindowOnDemand(tab2form));
}

void Tmainform::Distanceandbearing1Click()
{
    ShowWindow(DistanceWindow());
}
