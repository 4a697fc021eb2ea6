#include "Unittabm.h"

#include "AppPaths.h"
#include "ConnectHandler.h"
#include "FormActivation.h"
#include "Geodesy.h"
#include "Help.h"
#include "KestroApplication.h"
#include "MapCommands.h"
#include "MapImage.h"
#include "MapState.h"
#include "MaskEdit.h"
#include "MessageBox.h"
#include "Unitmain.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

TtabmForm* tabmForm = nullptr;

namespace {
constexpr int TabularMapHelpContext = 22;

// The map dialog reads coordinates as the geodesy routines do, but shows a bad latitude text
// as a warning.
void BoundTextToLatitude(const QString& text, Real48& value, bool& errorFlag)
{
    if (TextToLatitude(value, text, MsgKind::Warning))
        errorFlag = true;
}

void BoundTextToLongitude(const QString& text, Real48& value, bool& errorFlag)
{
    if (TextToLongitude(value, text, MsgKind::Error))
        errorFlag = true;
}
} // namespace

bool CheckMapBounds(const QString& TopText, const QString& BottomText, const QString& LeftText,
                    const QString& RightText, Real48& Top, Real48& Bottom, Real48& Left, Real48& Right)
{
    bool errorFlag = false;
    BoundTextToLatitude(TopText, Top, errorFlag);
    if (!errorFlag)
        BoundTextToLatitude(BottomText, Bottom, errorFlag);
    if (!errorFlag)
        BoundTextToLongitude(LeftText, Left, errorFlag);
    if (!errorFlag)
        BoundTextToLongitude(RightText, Right, errorFlag);
    if (!errorFlag && Top <= Bottom) {
        MessageDlg(QStringLiteral("Top Latitude must be higher than bottom Latitude"), MsgKind::Error, mbOK);
        errorFlag = true;
    }
    if (!errorFlag && Right == Left) {
        MessageDlg(QStringLiteral("Right and Left Longitudes most be different"), MsgKind::Error, mbOK);
        errorFlag = true;
    }
    return errorFlag;
}

void NewTabularMap(Real48 Top, Real48 Bottom, Real48 Left, Real48 Right)
{
    MakeBlankMapPicture();
    const bool fixLongitudes = tabmForm->RadioButton2->isChecked();
    const TabularMapView view =
        TabularMapFromEdges(Top, Bottom, Left, Right, fixLongitudes, MapPictureWidth, MapPictureHeight);
    MapScale = view.scale;
    MapCenterLong = view.centerLong;
    MapCenterLat = view.centerLat;
    mainform->UpdateMainCaption();
}

TtabmForm::TtabmForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("tabmForm"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(false);
    setFixedSize(300, 292);
    SetHelpContext(this, TabularMapHelpContext);
    new FormActivation(this, [this] { FormActivate(); });

    const auto addRow = [this](int top, const char* caption, const char* mask, int maxLength,
                               TMaskEdit*& edit, QLabel*& label) {
        label = new QLabel(QString::fromLatin1(caption), this);
        label->setGeometry(16, top + 3, 140, 17);
        edit = new TMaskEdit(QString::fromLatin1(mask), this);
        edit->setMaxLength(maxLength);
        edit->setGeometry(170, top, 100, 22);
    };
    addRow(14, "Top Map Latitude", ">L00 00.0;1;_", 8, Edit1, Label1);
    addRow(44, "Bottom Map Latitude", ">L00 00.0;1;_", 8, edit2, Label2);
    addRow(74, "Left Map Longitude", ">L000 00.0;1;_", 9, Edit3, Label3);
    addRow(104, "Right Map Longitude", ">L000 00.0;1;_", 9, Edit4, Label4);

    RadioGroup1 = new QGroupBox(this);
    RadioGroup1->setGeometry(16, 136, 268, 62);
    SetHelpContext(RadioGroup1, TabularMapHelpContext);
    RadioButton1 = new QRadioButton(QStringLiteral("Fix Latitude Specification"), RadioGroup1);
    RadioButton1->setGeometry(12, 10, 240, 20);
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton(QStringLiteral("Fix Longitude Specification"), RadioGroup1);
    RadioButton2->setGeometry(12, 34, 240, 20);

    Bevel1 = new QFrame(this);
    Bevel1->setFrameShape(QFrame::Box);
    Bevel1->setFrameShadow(QFrame::Sunken);
    Bevel1->setGeometry(16, 206, 268, 38);
    Label5 = new QLabel(QStringLiteral("Coordinates in the form"), Bevel1);
    Label5->setGeometry(8, 3, 250, 15);
    Label6 = new QLabel(QStringLiteral("N## ##.# - W### ##.#"), Bevel1);
    Label6->setGeometry(8, 19, 250, 15);

    const auto addButton = [this](int left, const char* caption) {
        auto* button = new QPushButton(QString::fromLatin1(caption), this);
        button->setGeometry(left, 254, 84, 28);
        SetHelpContext(button, TabularMapHelpContext);
        return button;
    };
    BitBtn1 = addButton(16, "OK");
    BitBtn1->setDefault(true);
    BitBtn2 = addButton(108, "Cancel");
    BitBtn3 = addButton(200, "&Help");
    ConnectHandler(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(BitBtn1); });
    ConnectHandler(BitBtn2, &QPushButton::clicked, this, &TtabmForm::BitBtn2Click);
    ConnectHandler(BitBtn3, &QPushButton::clicked, this,
                   [this] { HelpCommand(HELP_CONTEXT, HelpContextOf(BitBtn3)); });

    // A failing creation step is shown; the window stays, set up as far as it got.
    RunStep([this] { FormCreate(); });
}

void TtabmForm::FormCreate()
{
    setWindowTitle(QStringLiteral("Kestro 1.11 - Tabular Map"));
}

void TtabmForm::FormActivate()
{
    Edit1->setFocus();
}

void TtabmForm::BitBtn1Click(QObject* sender)
{
    Real48 top, bottom, left, right;
    if (CheckMapBounds(Edit1->text(), edit2->text(), Edit3->text(), Edit4->text(), top, bottom, left, right))
        return;
    if (MapModified)
        AskToSaveMap();
    NewTabularMap(top, bottom, left, right);
    MapModified = true;
    if (sender != mainform->NewWorldMap1)
        ShowDrawHint();
    MapFileName = ProgramFile(QStringLiteral("map/map1.map"));
    mainform->UpdateMainCaption();
    close();
}

void TtabmForm::BitBtn2Click()
{
    close();
}
