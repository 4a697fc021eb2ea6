#include "FlightLabel.h"

#include "AppPaths.h"
#include "Errors.h"
#include "MapImage.h"
#include "MapState.h"
#include "MediaPlayer.h"
#include "Settings.h"
#include "Unitmain.h"
#include "WorkstationHooks.h"

#include <QAction>
#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

QPointer<TFlightLabel> FlightLabels[SlotCount + 1];

namespace {
constexpr QChar LineBreak = QLatin1Char('\r');

// The five segments of a glyph, each without its end point, in the label's pen.
void DrawGlyph(QPainter& painter, const HeadingGlyph& glyph)
{
    for (const QPoint& pixel : GlyphPixels(glyph))
        painter.drawPoint(pixel);
}

// A failure of the alert sound is reported once; until a sound plays again the same failure
// passes silently, so a missing file does not bring up a box at every pass.
QString& reportedSoundFailure()
{
    static QString message;
    return message;
}
} // namespace

TFlightLabel::TFlightLabel(QWidget* parent) : QWidget(parent)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);
    setAutoFillBackground(false);
    setAttribute(Qt::WA_NoSystemBackground);
    adjustToCaption();
}

void TFlightLabel::setCaption(const QString& caption)
{
    if (caption == captionText)
        return;
    captionText = caption;
    adjustToCaption();
    update();
}

void TFlightLabel::setHint(const QString& hint)
{
    hintText = hint;
    setToolTip(QString(hint).replace(LineBreak, QLatin1Char('\n')));
}

void TFlightLabel::setFontColor(TColor color)
{
    if (color == textColor)
        return;
    textColor = color;
    update();
}

void TFlightLabel::setPenColor(TColor color)
{
    if (color == symbolColor)
        return;
    symbolColor = color;
    update();
}

void TFlightLabel::setFontNameAndSize(const QFont& source)
{
    QFont f = font();
    f.setFamily(source.family());
    if (source.pixelSize() > 0)
        f.setPixelSize(source.pixelSize());
    else
        f.setPointSizeF(source.pointSizeF());
    setFont(f);
}

void TFlightLabel::setHeadingSector(int headingSector)
{
    if (headingSector == sector)
        return;
    sector = headingSector;
    update();
}

void TFlightLabel::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        adjustToCaption();
}

void TFlightLabel::adjustToCaption()
{
    const QFontMetrics metrics(font());
    const QStringList lines = captionText.split(LineBreak);
    int width = 0;
    for (const QString& line : lines)
        width = qMax(width, metrics.horizontalAdvance(line));
    resize(qMax(width, 1), int(lines.size()) * metrics.height());
}

void TFlightLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(ToQColor(textColor));
    const QFontMetrics metrics(font());
    const QStringList lines = captionText.split(LineBreak);
    for (int i = 0; i < lines.size(); ++i)
        painter.drawText(0, i * metrics.height() + metrics.ascent(), lines[i]);
    if (sector >= 0) {
        painter.setPen(ToQColor(symbolColor));
        DrawGlyph(painter, HeadingGlyphOf(sector));
    }
}

void CreateFlightLabels(Tmainform* form)
{
    for (int k = 1; k <= SlotCount; ++k) {
        auto* label = new TFlightLabel(form->ClientArea);
        label->setObjectName(QStringLiteral("FlightLabel%1").arg(k));
        label->setFont(FlightFont);
        label->setFontColor(FlightFont.Color);
        label->setPenColor(FlightFont.Color);
        label->hide();
        FlightLabels[k] = label;
    }
    // Above the map picture and below the panels, later slots over earlier ones.
    for (int k = SlotCount; k >= 1; --k)
        FlightLabels[k]->lower();
    form->Image1->lower();
    Hooks().hideFlightLabels = HideFlightLabels;
}

void FreeFlightLabels()
{
    Hooks().hideFlightLabels = {};
    for (int k = 1; k <= SlotCount; ++k)
        delete FlightLabels[k].data();
}

void HideFlightLabels()
{
    for (int k = 1; k <= SlotCount; ++k) {
        if (FlightLabels[k])
            FlightLabels[k]->hide();
    }
}

void EstimateFlight(short k, double T1, double T2, const QString& NameA, const QString& NameB, Real48 LongA,
                    Real48 LatA, Real48 LongB, Real48 LatB, double Now)
{
    TFlightLabel* label = FlightLabels[k];
    if (!label)
        return;
    TFlightLeg leg;
    leg.T1 = T1;
    leg.T2 = T2;
    leg.NameA = NameA;
    leg.NameB = NameB;
    leg.LongA = LongA;
    leg.LatA = LatA;
    leg.LongB = LongB;
    leg.LatB = LatB;
    const TMapImage* image = mainform->Image1;
    const FlightEstimate est =
        EstimateFlightPosition(Slots[k], leg, Now, AlertTime, GeoToPixel, image->width(), image->height());
    if (!est.onPicture) {
        label->hide();
        return;
    }

    if (!est.alert) {
        label->setFontColor(FlightFont.Color);
        label->setFontNameAndSize(FlightFont);
        label->setPenColor(FlightFont.Color);
    } else {
        // Still in the normal colour: the flight enters its alert on this pass.
        if (mainform->Sound1->isChecked() && label->fontColor() == FlightFont.Color)
            PlaySoundFile(QStringLiteral("alert.wav"));
        label->setFontNameAndSize(FlightFont);
        label->setFontColor(AlertColor);
        label->setPenColor(AlertColor);
    }
    UpdateFlightLabel(k);
    label->move(image->x() + est.x - 5, image->y() + est.y - 5);
    DrawHeadingSymbol(label, est.bearing);
    label->setHint(est.hint);
    label->show();
}

void UpdateFlightLabel(int k)
{
    if (!FlightLabels[k])
        return;
    FlightLabelItems items;
    items.callsign = mainform->FlightNumber->isChecked();
    items.flightLevel = mainform->FlightLevel1->isChecked();
    items.mach = mainform->MachNumber1->isChecked();
    items.aircraftType = mainform->AircraftType1->isChecked();
    FlightLabels[k]->setCaption(FlightLabelCaption(Slots[k], items));
}

void DrawHeadingSymbol(TFlightLabel* label, Real48 bearing)
{
    label->setHeadingSector(HeadingSector(bearing));
}

void PlaySoundFile(const QString& name)
{
    if (!mainform->Sound1->isChecked())
        return;
    if (!mainform->MediaPlayer1)
        mainform->MediaPlayer1 = new TMediaPlayer(mainform);
    TMediaPlayer* player = mainform->MediaPlayer1;
    player->FileName = FindFileCaseInsensitive(ProgramFolder(), name);
    try {
        player->Open();
        player->Play();
        reportedSoundFailure().clear();
    } catch (const KestroError& error) {
        if (error.message() == reportedSoundFailure())
            return;
        reportedSoundFailure() = error.message();
        throw;
    }
}
