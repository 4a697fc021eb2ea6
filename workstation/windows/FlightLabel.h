#pragma once

#include "Colors.h"
#include "Estimation.h"
#include "FlightSlots.h"
#include "Real48.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class Tmainform;

// A flight's label on the radar view: a transparent text label, sized to its caption, whose
// first line holds the heading symbol. The symbol is painted with the label, so no repaint
// of its area loses it.
class TFlightLabel final : public QWidget {
    Q_OBJECT
public:
    explicit TFlightLabel(QWidget* parent);

    // Line breaks are single carriage returns.
    QString caption() const { return captionText; }
    void setCaption(const QString& caption);
    QString hint() const { return hintText; }
    void setHint(const QString& hint);

    // The text colour; it also tells a label in alert from a normal one.
    TColor fontColor() const { return textColor; }
    void setFontColor(TColor color);
    // The colour the heading symbol is drawn in.
    TColor penColor() const { return symbolColor; }
    void setPenColor(TColor color);
    // The face name and size of font, the style kept.
    void setFontNameAndSize(const QFont& font);

    // The heading symbol of a sector, -1 for none.
    int headingSector() const { return sector; }
    void setHeadingSector(int headingSector);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void adjustToCaption();

    QString captionText;
    QString hintText;
    TColor textColor = clBlack;
    TColor symbolColor = clBlack;
    int sector = -1;
};

// One label per slot, FlightLabels[1] .. FlightLabels[50]; empty until created.
extern QPointer<TFlightLabel> FlightLabels[SlotCount + 1];

// The 50 labels, hidden, on the main window's client area in slot order.
void CreateFlightLabels(Tmainform* form);
void FreeFlightLabels();
void HideFlightLabels();

// Places, colours, captions and hints label k for UTC time of day Now, or hides it when the
// estimate lies beyond the right or bottom edge of the map picture.
void EstimateFlight(short k, double T1, double T2, const QString& NameA, const QString& NameB, Real48 LongA,
                    Real48 LatA, Real48 LongB, Real48 LatB, double Now);
// The caption of label k from its slot and the Show items of the Options menu.
void UpdateFlightLabel(int k);
void DrawHeadingSymbol(TFlightLabel* label, Real48 bearing);
// Plays a file of the program folder when Options|Sound is ticked.
void PlaySoundFile(const QString& name);
