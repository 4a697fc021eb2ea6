#include "Unitdibe.h"

#include "ConnectHandler.h"
#include "Geodesy.h"
#include "Help.h"
#include "KestroApplication.h"
#include "LocaleSettings.h"
#include "MaskEdit.h"
#include "PositionResolution.h"
#include "Unitmain.h"
#include "UpperCaseEdit.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>

TdibeForm* dibeForm = nullptr;

namespace {
constexpr int DistanceHelpContext = 55;
constexpr long double KmPerNm = 1.852L;

QString WholeNumber(long double value)
{
    return FormatFixed(value, 0);
}
} // namespace

QString DistanceBearingText(Real48 originLat, Real48 originLong, Real48 destLat, Real48 destLong,
                            bool kilometres)
{
    if (originLat == destLat && originLong == destLong)
        return QStringLiteral("Distance: 0 / Bearing: 0");
    Real48 distance;
    Real48 bearing;
    DistanceAndBearing(originLat, originLong, destLat, destLong, distance, bearing);
    QString text = kilometres
                       ? QStringLiteral("Distance: ") + WholeNumber(distance * KmPerNm) + QStringLiteral("Km")
                       : QStringLiteral("Distance: ") + WholeNumber(distance) + QStringLiteral("NM");
    return text + QStringLiteral(" / Bearing: ") + WholeNumber(bearing) + QStringLiteral("degrees");
}

TdibeForm::TdibeForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dibeForm"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(false);
    setFixedSize(470, 300);
    SetHelpContext(this, DistanceHelpContext);

    Label3 = new QLabel(QStringLiteral("WITH COORDINATES (LEFT) OR POSITIONS (RIGHT)"), this);
    Label3->setGeometry(16, 8, 440, 17);

    const auto addCoordinate = [this](int left, int top, const char* caption, const char* mask,
                                      int maxLength) {
        auto* label = new QLabel(QString::fromLatin1(caption), this);
        label->setGeometry(left, top + 3, 90, 17);
        auto* edit = new TMaskEdit(QString::fromLatin1(mask), this);
        edit->setMaxLength(maxLength);
        edit->setGeometry(left + 95, top, 90, 22);
        return edit;
    };
    edit1 = addCoordinate(16, 34, "ORIGIN LAT", ">L00 00.0;1;_", 8);
    edit6 = addCoordinate(16, 62, "ORIGIN LONG", ">L000 00.0;1;_", 9);
    edit2 = addCoordinate(16, 90, "DEST LAT", ">L00 00.0;1;_", 8);
    edit7 = addCoordinate(16, 118, "DEST LONG", ">L000 00.0;1;_", 9);

    Label5 = new QLabel(QStringLiteral("Coordinates in the form"), this);
    Label5->setGeometry(16, 146, 200, 15);
    Label6 = new QLabel(QStringLiteral("N## ##.# - W### ##.#"), this);
    Label6->setGeometry(16, 162, 200, 15);

    BitBtn1 = new QPushButton(QStringLiteral("Ca&lculate"), this);
    BitBtn1->setGeometry(16, 184, 185, 28);

    Label8 = new QLabel(QStringLiteral("USE POSITIONS NAMES"), this);
    Label8->setGeometry(250, 34, 200, 17);
    const auto addName = [this](int top) {
        auto* edit = new QLineEdit(this);
        MakeUpperCase(edit);
        edit->setGeometry(250, top, 120, 22);
        return edit;
    };
    Edit8 = addName(62);
    Edit9 = addName(90);
    BitBtn4 = new QPushButton(QStringLiteral("Calcu&late"), this);
    BitBtn4->setGeometry(250, 118, 120, 28);
    Button1 = new QPushButton(QStringLiteral("&Point Position with Mouse"), this);
    Button1->setGeometry(250, 150, 200, 28);

    GroupBox1 = new QGroupBox(QStringLiteral("NM/Km"), this);
    GroupBox1->setGeometry(250, 182, 200, 40);
    RadioButton1 = new QRadioButton(QStringLiteral("Show in NM"), GroupBox1);
    RadioButton1->setGeometry(8, 16, 92, 20);
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton(QStringLiteral("Show in Km"), GroupBox1);
    RadioButton2->setGeometry(104, 16, 92, 20);

    Edit3 = new QLineEdit(QStringLiteral("Distance:          / Bearing:"), this);
    Edit3->setReadOnly(true);
    Edit3->setGeometry(16, 230, 434, 22);

    BitBtn3 = new QPushButton(QStringLiteral("&Close"), this);
    BitBtn3->setGeometry(16, 262, 84, 28);
    BitBtn2 = new QPushButton(QStringLiteral("&Help"), this);
    BitBtn2->setGeometry(108, 262, 84, 28);

    ConnectHandler(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(BitBtn1); });
    ConnectHandler(BitBtn4, &QPushButton::clicked, this, &TdibeForm::BitBtn4Click);
    ConnectHandler(Button1, &QPushButton::clicked, this, &TdibeForm::Button1Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TdibeForm::close);
    ConnectHandler(BitBtn2, &QPushButton::clicked, this, &TdibeForm::BitBtn2Click);

    // A failing creation step is shown; the window stays, set up as far as it got.
    RunStep([this] { FormCreate(); });
}

void TdibeForm::FormCreate()
{
    setWindowTitle(QStringLiteral("Kestro 1.11 - Distance & Bearing"));
}

void TdibeForm::BitBtn1Click(QObject*)
{
    Real48 originLat;
    Real48 originLong;
    Real48 destLat;
    Real48 destLong;
    if (TextToLatitude(originLat, edit1->text()) || TextToLongitude(originLong, edit6->text()) ||
        TextToLatitude(destLat, edit2->text()) || TextToLongitude(destLong, edit7->text()))
        return;
    ShowResult(originLat, originLong, destLat, destLong);
}

void TdibeForm::BitBtn4Click()
{
    long double originLat = 0;
    long double originLong = 0;
    long double destLat = 0;
    long double destLong = 0;
    bool failed = false;
    QString comment;
    ParsePosition(Edit8->text(), originLat, originLong, failed, comment);
    if (failed)
        return;
    ParsePosition(Edit9->text(), destLat, destLong, failed, comment);
    if (failed)
        return;
    ShowResult(originLat, originLong, destLat, destLong);
}

void TdibeForm::ShowResult(Real48 originLat, Real48 originLong, Real48 destLat, Real48 destLong)
{
    Edit3->setText(DistanceBearingText(originLat, originLong, destLat, destLong, RadioButton2->isChecked()));
}

void TdibeForm::Button1Click()
{
    close();
    mainform->CalculateDistance1Click();
}

void TdibeForm::BitBtn2Click()
{
    HelpCommand(HELP_CONTEXT, DistanceHelpContext);
}
