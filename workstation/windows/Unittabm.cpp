#include "Unittabm.h"

#include "AppPaths.h"
#include "Help.h"
#include "MapCommands.h"
#include "MapImage.h"
#include "MapState.h"
#include "MaskEdit.h"
#include "MessageBox.h"
#include "Unitmain.h"

#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <optional>

TtabmForm* tabmForm = nullptr;

namespace {
constexpr int TabularMapHelpContext = 22;

struct BoundForm {
    QChar positive;
    QChar negative;
    int degreeDigits;
    long double limit;
    QString badLetter;
    QString badDigits;
    QString outOfRange;
    MsgKind formatBoxKind; // of the letter and digit boxes; the range box is always an error
};

// Digits with blanks allowed only in front; nothing when the group is not a number.
std::optional<long> GroupValue(const QString& group) {
    qsizetype i = 0;
    while (i < group.size() && group.at(i) == QLatin1Char(' '))
        ++i;
    if (i == group.size())
        return std::nullopt;
    long value = 0;
    for (; i < group.size(); ++i) {
        const char16_t c = group.at(i).unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c - u'0');
    }
    return value;
}

// The coordinate text read as the geodesy routines read it, failures reported in the box
// kind of the form, and the error flag set instead of a result.
void BoundTextToCoordinate(const QString& text, const BoundForm& form, Real48& value, bool& errorFlag) {
    const auto refuse = [&](const QString& message, MsgKind kind) {
        MessageDlg(message, kind, mbOK);
        errorFlag = true;
    };
    long double sign = 0;
    if (!text.isEmpty() && text.at(0) == form.positive)
        sign = 1;
    else if (!text.isEmpty() && text.at(0) == form.negative)
        sign = -1;
    else
        return refuse(form.badLetter, form.formatBoxKind);
    const int minutesAt = form.degreeDigits + 2;
    const int tenthsAt = minutesAt + 3;
    if (text.size() <= tenthsAt)
        return refuse(form.badDigits, form.formatBoxKind);
    const auto degrees = GroupValue(text.mid(1, form.degreeDigits));
    const auto tenths = GroupValue(text.mid(minutesAt, 2) + text.at(tenthsAt));
    if (!degrees || !tenths)
        return refuse(form.badDigits, form.formatBoxKind);
    const Real48 result = sign * (*degrees + *tenths / 10.0L / 60.0L);
    if (result < -form.limit || result > form.limit)
        return refuse(form.outOfRange, MsgKind::Error);
    value = result;
}

void BoundTextToLatitude(const QString& text, Real48& value, bool& errorFlag) {
    static const BoundForm form{
        QLatin1Char('N'),
        QLatin1Char('S'),
        2,
        90,
        QStringLiteral("Bad Latitude specifying: it most have a N or a S in the first character"),
        QStringLiteral("Bad Latitude specifying: the format most be N## ##.# (ex: N23 45.2)"),
        QStringLiteral("Latitude must be between N90 00.0 and S90 00.0"),
        MsgKind::Warning};
    BoundTextToCoordinate(text, form, value, errorFlag);
}

void BoundTextToLongitude(const QString& text, Real48& value, bool& errorFlag) {
    static const BoundForm form{
        QLatin1Char('E'),
        QLatin1Char('W'),
        3,
        180,
        QStringLiteral("Bad Longitude specifying: it most have a E or a W in the first character"),
        QStringLiteral("Bad Logitude specifying: the format most be W### ##.# (ex: W056 12.7)"),
        QStringLiteral("Longitude must be between E180 00.0 and W180 00.0"),
        MsgKind::Error};
    BoundTextToCoordinate(text, form, value, errorFlag);
}
} // namespace

bool CheckMapBounds(const QString& TopText, const QString& BottomText, const QString& LeftText,
                    const QString& RightText, Real48& Top, Real48& Bottom, Real48& Left, Real48& Right) {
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

void NewTabularMap(Real48 Top, Real48 Bottom, Real48 Left, Real48 Right) {
    MakeBlankMapPicture();
    const long double width = MapPictureWidth;
    const long double height = MapPictureHeight;
    const Real48 centerLat = Bottom + (Top - Bottom) / 2;
    // Across the 180th meridian the middle is taken half a turn away and left unfolded: the
    // projection's wrap copes with it.
    Real48 centerLong = Left;
    if (Right > Left)
        centerLong = Left + (Right - Left) / 2;
    else if (Right < Left)
        centerLong = Left + (Right - Left) / 2 - 180;
    if (tabmForm->RadioButton2->isChecked()) {
        const long double span = Right > Left ? Right - Left : 360 - (Left - Right);
        MapScale = width / span;
    }
    if (tabmForm->RadioButton1->isChecked())
        MapScale = height / (Top - Bottom);
    MapCenterLong = centerLong;
    MapCenterLat = centerLat;
    mainform->UpdateMainCaption();
}

TtabmForm::TtabmForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("tabmForm"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(false);
    setFixedSize(300, 292);
    SetHelpContext(this, TabularMapHelpContext);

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
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(BitBtn1); });
    connect(BitBtn2, &QPushButton::clicked, this, &TtabmForm::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this,
            [this] { HelpCommand(HELP_CONTEXT, HelpContextOf(BitBtn3)); });

    FormCreate();
}

void TtabmForm::FormCreate() {
    setWindowTitle(QStringLiteral("Kestro 1.11 - Tabular Map"));
}

void TtabmForm::FormActivate() {
    Edit1->setFocus();
}

bool TtabmForm::event(QEvent* event) {
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return handled;
}

void TtabmForm::BitBtn1Click(QObject* sender) {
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

void TtabmForm::BitBtn2Click() {
    close();
}
