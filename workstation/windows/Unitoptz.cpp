#include "Unitoptz.h"

#include "AutoSelect.h"
#include "ConnectHandler.h"
#include "FormActivation.h"
#include "Help.h"
#include "KestroApplication.h"
#include "MessageBox.h"
#include "PixelFont.h"
#include "ProfileFile.h"
#include "SpinEdit.h"
#include "Unitmain.h"
#include "WindowOrder.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

TColor EditMapColors[MapLayerCount + 1];
TColor EditAlertColor;
TColor EditBackColor;
short EditAlertTime;
TFont EditPositionFont;
TFont EditFlightFont;

Toptzform* optzform = nullptr;

namespace {

constexpr int HelpContextConfiguration = 60;

ColorChooser& CurrentColorChooser()
{
    static ColorChooser chooser;
    return chooser;
}

FontChooser& CurrentFontChooser()
{
    static FontChooser chooser;
    return chooser;
}

// The colour dialog, tied to the window it comes from.
QColor ChooseColor(const QColor& initial, QWidget* parent)
{
    QColorDialog dialog(initial, parent);
    return ExecModal(&dialog) == QDialog::Accepted ? dialog.selectedColor() : QColor();
}

void SetSwatch(QWidget* swatch, QPalette::ColorRole role, TColor color)
{
    QPalette palette = swatch->palette();
    palette.setColor(role, ToQColor(color));
    swatch->setPalette(palette);
}

// The font dialog with a colour choice beside it: the stored fonts carry their colour.
bool ShowFontDialog(QWidget* parent, TFont& font)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Font"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* fontDialog = new QFontDialog(font, &dialog);
    fontDialog->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    fontDialog->setWindowFlags(Qt::Widget);
    layout->addWidget(fontDialog);
    TColor color = font.Color;
    auto* colorButton = new QPushButton(QStringLiteral("&Color..."), &dialog);
    auto* swatch = new QFrame(&dialog);
    swatch->setFrameShape(QFrame::Box);
    swatch->setFixedSize(60, 21);
    swatch->setAutoFillBackground(true);
    SetSwatch(swatch, QPalette::Window, color);
    auto* colorRow = new QHBoxLayout;
    colorRow->addWidget(colorButton);
    colorRow->addWidget(swatch);
    colorRow->addStretch();
    layout->addLayout(colorRow);
    ConnectHandler(colorButton, &QPushButton::clicked, &dialog, [&] {
        const QColor chosen = ChooseColor(ToQColor(color), &dialog);
        if (chosen.isValid()) {
            color = FromQColor(chosen);
            SetSwatch(swatch, QPalette::Window, color);
        }
    });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // The embedded font widget is a dialog of its own that Escape (or Enter) would close
    // alone, leaving an empty window: its ending ends the whole dialog.
    QObject::connect(fontDialog, &QDialog::finished, &dialog, &QDialog::done);
    // The dialog shows a face that stands in for a stored name it lacks ("Arial" shown as
    // "Liberation Sans"), and the nearest size it offers: what the user left as shown keeps
    // the stored value.
    const QFont shown = fontDialog->currentFont();
    if (ExecModal(&dialog) != QDialog::Accepted)
        return false;
    QFont chosen = fontDialog->currentFont();
    if (chosen.family() == shown.family())
        chosen.setFamily(font.family());
    if (chosen.pointSize() == shown.pointSize() && font.pointSize() > 0)
        chosen.setPointSize(font.pointSize());
    static_cast<QFont&>(font) = chosen;
    font.Color = color;
    return true;
}

} // namespace

void SetColorChooser(ColorChooser chooser)
{
    CurrentColorChooser() = std::move(chooser);
}

void SetFontChooser(FontChooser chooser)
{
    CurrentFontChooser() = std::move(chooser);
}

bool ExecuteColorDialog(QWidget* parent, TColor& color)
{
    if (CurrentColorChooser())
        return CurrentColorChooser()(parent, color);
    const QColor chosen = ChooseColor(ToQColor(color), parent);
    if (!chosen.isValid())
        return false;
    color = FromQColor(chosen);
    return true;
}

bool ExecuteFontDialog(QWidget* parent, TFont& font)
{
    if (CurrentFontChooser())
        return CurrentFontChooser()(parent, font);
    return ShowFontDialog(parent, font);
}

Toptzform::Toptzform(QWidget* parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(469, 346);
    setFont(PixelFont(QStringLiteral("Times New Roman"), 13));
    QPalette formPalette = palette();
    formPalette.setColor(QPalette::WindowText, Qt::black);
    setPalette(formPalette);
    buildControls();
    SetHelpContext(this, HelpContextConfiguration);
    for (QPushButton* button : findChildren<QPushButton*>())
        SetHelpContext(button, HelpContextConfiguration);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    new FormActivation(this, [this] { FormActivate(); });
    // A failing creation step is shown; the window stays, set up as far as it got.
    RunStep([this] { FormCreate(); });
}

Toptzform::~Toptzform()
{
    if (optzform == this)
        optzform = nullptr;
}

void Toptzform::buildControls()
{
    auto bevel = [this](int left, int top, int width, int height) {
        auto* frame = new QFrame(this);
        frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        frame->setGeometry(left, top, width, height);
        frame->lower();
        return frame;
    };
    auto label = [this](int left, int top, const QString& text) {
        auto* created = new QLabel(text, this);
        created->move(left, top);
        created->adjustSize();
        return created;
    };
    // A group's heading stands on its frame's top line and hides it, as an opaque label does.
    auto heading = [&label](int left, int top, const QString& text) {
        QLabel* created = label(left, top, text);
        created->setAutoFillBackground(true);
        return created;
    };
    auto sample = [this](int left, int top, int width, int height, const QString& text) {
        auto* created = new QLabel(text, this);
        created->setGeometry(left, top, width, height);
        created->setAlignment(Qt::AlignCenter);
        created->setAutoFillBackground(true);
        return created;
    };
    auto button = [this](int left, int top, int width, int height, const QString& text) {
        auto* created = new QPushButton(text, this);
        created->setGeometry(left, top, width, height);
        created->setAutoDefault(false);
        return created;
    };
    auto swatch = [this](int left, int top, int width, int height) {
        auto* created = new QFrame(this);
        created->setFrameShape(QFrame::Box);
        created->setGeometry(left, top, width, height);
        created->setAutoFillBackground(true);
        return created;
    };
    auto spinEdit = [this](int left, int top, int lowest, int highest, int value) {
        auto* created = new TSpinEdit(this);
        created->setGeometry(left, top, 66, 24);
        created->setMinValue(lowest);
        created->setMaxValue(highest);
        created->SetValue(value);
        return created;
    };

    Bevel1 = bevel(6, 17, 233, 119);
    Label1 = heading(14, 9, QStringLiteral("Flight Label's Configuration:"));
    Button1 = button(20, 35, 107, 21, QStringLiteral("Label Font..."));
    Label2 = sample(134, 41, 97, 17, QStringLiteral("FLIGHT200"));
    Button2 = button(20, 67, 107, 21, QStringLiteral("Alert Color..."));
    Label4 = sample(134, 69, 97, 17, QStringLiteral("FLIGHT200"));
    Edit1 = new QLineEdit(this);
    Edit1->setGeometry(45, 97, 51, 22);
    MakeAutoSelect(Edit1);
    Label3 = label(103, 102, QStringLiteral("Alert time (in sec.)"));

    Bevel2 = bevel(9, 153, 225, 49);
    Label5 = heading(21, 143, QStringLiteral("Postion Label's font and color:"));
    Button3 = button(21, 173, 79, 21, QStringLiteral("Choose..."));
    Label6 = sample(111, 173, 115, 16, QStringLiteral("NEW YORK"));

    Bevel3 = bevel(9, 217, 225, 49);
    Label7 = heading(15, 209, QStringLiteral("Background Color"));
    backcolorbtn = button(21, 233, 81, 21, QStringLiteral("Choose..."));
    Shape9 = swatch(114, 225, 97, 33);

    Bevel6 = bevel(13, 275, 216, 56);
    Label11 = label(20, 280, QStringLiteral("Interval between Aircraft Calculations"));
    Label12 = label(50, 305, QStringLiteral("(in seconds)"));
    SpinEdit2 = spinEdit(125, 300, 1, 60, 1);

    Bevel5 = bevel(255, 22, 201, 214);
    Label9 = heading(271, 14, QStringLiteral("Map lines color:"));
    struct LayerRow {
        QPushButton* Toptzform::*button;
        const char* caption;
        int layer;
        int colorDialog;
        QFrame* Toptzform::*swatch;
    };
    static constexpr LayerRow rows[8] = {
        {&Toptzform::Button5, "Coast lines...", 1, 2, &Toptzform::Shape1},
        {&Toptzform::Button6, "Country Borders...", 2, 4, &Toptzform::Shape2},
        {&Toptzform::Button7, "Canadian Prov...", 3, 5, &Toptzform::Shape3},
        {&Toptzform::Button8, "US State Borders...", 4, 6, &Toptzform::Shape4},
        {&Toptzform::Button12, "Australian States...", 8, 7, &Toptzform::Shape5},
        {&Toptzform::Button9, "Islands...", 5, 8, &Toptzform::Shape6},
        {&Toptzform::Button10, "Lakes...", 6, 9, &Toptzform::Shape7},
        {&Toptzform::Button11, "Rivers...", 7, 10, &Toptzform::Shape8},
    };
    for (int k = 0; k < 8; ++k) {
        const LayerRow& row = rows[k];
        this->*row.button = button(263, 38 + 24 * k, 145, 21, QString::fromLatin1(row.caption));
        this->*row.swatch = swatch(415, 38 + 24 * k, 33, 21);
        layerControls[k] = {this->*row.button, row.layer, row.colorDialog, this->*row.swatch};
    }

    Bevel4 = bevel(245, 245, 216, 56);
    Label8 = label(250, 250, QStringLiteral("Difference between PC Time and UTC: "));
    Label10 = label(255, 270, QStringLiteral("(PC Time + x = UTC)"));
    SpinEdit1 = spinEdit(380, 270, -12, 12, 0);

    BitBtn1 = button(245, 310, 71, 26, QStringLiteral("OK"));
    BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    BitBtn1->setAutoDefault(true);
    BitBtn1->setDefault(true);
    BitBtn2 = button(319, 310, 72, 26, QStringLiteral("Cancel"));
    BitBtn2->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    BitBtn3 = button(393, 310, 68, 26, QStringLiteral("&Help"));
    BitBtn3->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));

    ConnectHandler(Button1, &QPushButton::clicked, this, &Toptzform::Button1Click);
    ConnectHandler(Button2, &QPushButton::clicked, this, &Toptzform::Button2Click);
    ConnectHandler(Button3, &QPushButton::clicked, this, &Toptzform::Button3Click);
    ConnectHandler(backcolorbtn, &QPushButton::clicked, this, &Toptzform::backcolorbtnClick);
    ConnectHandler(Button5, &QPushButton::clicked, this, &Toptzform::Button5Click);
    ConnectHandler(Button6, &QPushButton::clicked, this, &Toptzform::Button6Click);
    ConnectHandler(Button7, &QPushButton::clicked, this, &Toptzform::Button7Click);
    ConnectHandler(Button8, &QPushButton::clicked, this, &Toptzform::Button8Click);
    ConnectHandler(Button9, &QPushButton::clicked, this, &Toptzform::Button9Click);
    ConnectHandler(Button10, &QPushButton::clicked, this, &Toptzform::Button10Click);
    ConnectHandler(Button11, &QPushButton::clicked, this, &Toptzform::Button11Click);
    ConnectHandler(Button12, &QPushButton::clicked, this, &Toptzform::Button12Click);
    ConnectHandler(BitBtn1, &QPushButton::clicked, this, &Toptzform::BitBtn1Click);
    ConnectHandler(BitBtn2, &QPushButton::clicked, this, &Toptzform::BitBtn2Click);
    ConnectHandler(BitBtn3, &QPushButton::clicked, this, &Toptzform::BitBtn3Click);
}

void Toptzform::FormCreate()
{
    setWindowTitle(QStringLiteral("Kestro 1.11 - Configuration"));
    EditPositionFont = PositionFont;
    EditFlightFont = FlightFont;
}

void Toptzform::FormActivate()
{
    SpinEdit2->SetValue(CalcInterval);
    SpinEdit1->SetValue(UtcOffset);
    Edit1->setText(QString::number(AlertTime));

    std::copy(std::begin(MapColors), std::end(MapColors), std::begin(EditMapColors));
    EditAlertColor = AlertColor;
    EditBackColor = BackColor;
    EditAlertTime = AlertTime;
    EditPositionFont = PositionFont;
    EditFlightFont = FlightFont;

    for (const LayerControl& control : layerControls) {
        SetSwatch(control.swatch, QPalette::Window, MapColors[control.layer]);
        ColorDialogColors[control.colorDialog] = MapColors[control.layer];
    }
    SetSwatch(Shape9, QPalette::Window, BackColor);
    showSamples();

    ColorDialogColors[1] = BackColor;
    ColorDialogColors[3] = AlertColor;
    FontDialog1Font = FlightFont;
    FontDialog2Font = PositionFont;
}

void Toptzform::showSamples()
{
    Label2->setFont(EditFlightFont);
    SetSwatch(Label2, QPalette::WindowText, EditFlightFont.Color);
    Label4->setFont(EditFlightFont);
    SetSwatch(Label4, QPalette::WindowText, EditAlertColor);
    Label6->setFont(EditPositionFont);
    SetSwatch(Label6, QPalette::WindowText, EditPositionFont.Color);
    for (QLabel* sampleLabel : {Label2, Label4, Label6})
        SetSwatch(sampleLabel, QPalette::Window, EditBackColor);
}

void Toptzform::Button1Click()
{
    const bool chosen = ExecuteFontDialog(this, FontDialog1Font);
    if (!chosen)
        return;
    EditFlightFont = FontDialog1Font;
    showSamples();
}

void Toptzform::Button2Click()
{
    const bool chosen = ExecuteColorDialog(this, ColorDialogColors[3]);
    if (!chosen)
        return;
    EditAlertColor = ColorDialogColors[3];
    SetSwatch(Label4, QPalette::WindowText, EditAlertColor);
}

void Toptzform::Button3Click()
{
    const bool chosen = ExecuteFontDialog(this, FontDialog2Font);
    if (!chosen)
        return;
    EditPositionFont = FontDialog2Font;
    showSamples();
}

void Toptzform::backcolorbtnClick()
{
    const bool chosen = ExecuteColorDialog(this, ColorDialogColors[1]);
    if (!chosen)
        return;
    EditBackColor = ColorDialogColors[1];
    SetSwatch(Shape9, QPalette::Window, EditBackColor);
    showSamples();
}

void Toptzform::chooseLayerColor(int k)
{
    const LayerControl& control = layerControls[k];
    const bool chosen = ExecuteColorDialog(this, ColorDialogColors[control.colorDialog]);
    if (!chosen)
        return;
    EditMapColors[control.layer] = ColorDialogColors[control.colorDialog];
    SetSwatch(control.swatch, QPalette::Window, EditMapColors[control.layer]);
}

void Toptzform::Button5Click()
{
    chooseLayerColor(0);
}
void Toptzform::Button6Click()
{
    chooseLayerColor(1);
}
void Toptzform::Button7Click()
{
    chooseLayerColor(2);
}
void Toptzform::Button8Click()
{
    chooseLayerColor(3);
}
void Toptzform::Button12Click()
{
    chooseLayerColor(4);
}
void Toptzform::Button9Click()
{
    chooseLayerColor(5);
}
void Toptzform::Button10Click()
{
    chooseLayerColor(6);
}
void Toptzform::Button11Click()
{
    chooseLayerColor(7);
}

void Toptzform::BitBtn1Click()
{
    ApplyConfiguration();
}

void Toptzform::BitBtn2Click()
{
    close();
}

void Toptzform::BitBtn3Click()
{
    HelpCommand(HELP_CONTEXT, HelpContextConfiguration);
}

bool Toptzform::ReadAlertTime()
{
    qint32 value = 0;
    const bool integer = TryStrToInt(Edit1->text(), value);
    // The alert time is held in 16 bits: a larger number is refused, not wrapped.
    constexpr int lowest = std::numeric_limits<short>::min();
    constexpr int highest = std::numeric_limits<short>::max();
    if (!integer || value < lowest || value > highest) {
        const QString reason = integer || IsWholeNumber(Edit1->text())
                                   ? QStringLiteral("it must be between %1 and %2.").arg(lowest).arg(highest)
                                   : QStringLiteral("it most be an integer.");
        MessageDlg(Edit1->text() + QLatin1Char('\r') + QStringLiteral("Invalid alert time 2 value: ") +
                       reason,
                   MsgKind::Warning, mbOK);
        Edit1->setFocus();
        return false;
    }
    EditAlertTime = static_cast<short>(value);
    return true;
}

void Toptzform::ApplyConfiguration()
{
    const ModalResult answer = MessageDlg(QStringLiteral("Are you sure you want to save the changes?"),
                                          MsgKind::Confirmation, mbYes | mbNo);
    if (answer != mrYes) {
        close();
        return;
    }
    if (!ReadAlertTime())
        return;
    UtcOffset = static_cast<short>(SpinEdit1->BoundedValue());
    CalcInterval = static_cast<short>(SpinEdit2->BoundedValue());
    if (mainform && mainform->Timer1)
        mainform->Timer1->setInterval(CalcInterval * 1000);
    std::copy(std::begin(EditMapColors), std::end(EditMapColors), std::begin(MapColors));
    AlertColor = EditAlertColor;
    BackColor = EditBackColor;
    PositionFont = EditPositionFont;
    FlightFont = EditFlightFont;
    AlertTime = EditAlertTime;
    close();
}
