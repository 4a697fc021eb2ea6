#include "Unittab2.h"

#include "ConnectHandler.h"
#include "Geodesy.h"
#include "Help.h"
#include "KestroApplication.h"
#include "LocaleSettings.h"
#include "MapCommands.h"
#include "MapState.h"
#include "MaskEdit.h"
#include "Unitmain.h"

#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>

Ttab2form* tab2form = nullptr;

namespace {
constexpr int CenteredMapHelpContext = 22;

// A real as the platform reads one: blanks allowed around it, nothing else.
std::optional<long double> TextToReal(const QString& text)
{
    const QString separator = QRegularExpression::escape(QString(LocaleSettings::current().DecimalSeparator));
    const QRegularExpression number(
        QStringLiteral("^[+-]?(\\d+(%1\\d*)?|%1\\d+)([eE][+-]?\\d+)?$").arg(separator));
    const QString trimmed = text.trimmed();
    if (!number.match(trimmed).hasMatch())
        return std::nullopt;
    QString plain = trimmed;
    plain.replace(LocaleSettings::current().DecimalSeparator, QLatin1Char('.'));
    bool ok = false;
    const double value = plain.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}
} // namespace

std::optional<long double> CenteredMapScale(const QString& zoomText)
{
    const QString padded = zoomText.leftJustified(5, QLatin1Char(' '));
    const auto zoom =
        TextToReal(padded.mid(0, 2) + LocaleSettings::current().DecimalSeparator + padded.mid(3, 2));
    if (!zoom || *zoom == 0.0L)
        return std::nullopt;
    return 60.0L / *zoom;
}

void NewCenteredMap(Real48 Lat, Real48 Long, Real48 Scale)
{
    MakeBlankMapPicture();
    MapScale = Scale;
    MapCenterLong = Long;
    MapCenterLat = Lat;
    MapFileName = QDir::current().absoluteFilePath(QStringLiteral("map1.map"));
    mainform->UpdateMainCaption();
    ShowDrawHint();
}

Ttab2form::Ttab2form(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("tab2form"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(false);
    setFixedSize(320, 210);
    SetHelpContext(this, CenteredMapHelpContext);

    const auto addRow = [this](int top, const char* caption, const char* mask, int maxLength, int width,
                               QLabel*& label) {
        label = new QLabel(QString::fromLatin1(caption), this);
        label->setGeometry(16, top + 3, 120, 17);
        auto* edit = new TMaskEdit(QString::fromLatin1(mask), this);
        edit->setMaxLength(maxLength);
        edit->setGeometry(140, top, width, 22);
        return edit;
    };
    edit1 = addRow(14, "Center Latitude", ">L00 00.0;1;_", 8, 100, Label1);
    Edit2 = addRow(44, "Center Longitude", ">L000 00.0;1;_", 9, 100, Label2);
    MaskEdit1 = addRow(74, "Zoom ", "00\\.00 \\N\\M\\ \\p\\e\\r \\p\\i\\x\\e\\l;1; ", 18, 160, Label3);
    SetHelpContext(MaskEdit1, CenteredMapHelpContext);

    Bevel1 = new QFrame(this);
    Bevel1->setFrameShape(QFrame::Box);
    Bevel1->setFrameShadow(QFrame::Sunken);
    Bevel1->setGeometry(16, 108, 288, 38);
    Label5 = new QLabel(QStringLiteral("Coordinates in the form"), Bevel1);
    Label5->setGeometry(8, 3, 270, 15);
    Label6 = new QLabel(QStringLiteral("N## ##.# - W### ##.#"), Bevel1);
    Label6->setGeometry(8, 19, 270, 15);

    const auto addButton = [this](int left, const QString& caption) {
        auto* button = new QPushButton(caption, this);
        button->setGeometry(left, 164, 88, 28);
        return button;
    };
    BitBtn1 = addButton(16, QStringLiteral("OK"));
    BitBtn1->setDefault(true);
    BitBtn2 = addButton(116, QStringLiteral("Cancel"));
    BitBtn3 = addButton(216, QStringLiteral("&Help"));
    ConnectHandler(BitBtn1, &QPushButton::clicked, this, &Ttab2form::BitBtn1Click);
    ConnectHandler(BitBtn2, &QPushButton::clicked, this, &Ttab2form::BitBtn2Click);
    ConnectHandler(BitBtn3, &QPushButton::clicked, this, &Ttab2form::BitBtn3Click);

    // A failing creation step is shown; the window stays, set up as far as it got.
    RunStep([this] { FormCreate(); });
}

void Ttab2form::FormCreate()
{
    setWindowTitle(QStringLiteral("Kestro 1.11 - Centered Map"));
}

void Ttab2form::BitBtn1Click()
{
    Real48 latitude;
    Real48 longitude;
    if (TextToLatitude(latitude, edit1->text()) || TextToLongitude(longitude, Edit2->text()))
        return;
    if (MapModified)
        AskToSaveMap();
    MapModified = true;
    // A zoom that is no number, or a failure while the map is built, only closes the dialog.
    try {
        if (const auto scale = CenteredMapScale(MaskEdit1->text()))
            NewCenteredMap(latitude, longitude, *scale);
    } catch (...) {
    }
    close();
}

void Ttab2form::BitBtn2Click()
{
    close();
}

void Ttab2form::BitBtn3Click()
{
    HelpCommand(HELP_CONTEXT, CenteredMapHelpContext);
}
