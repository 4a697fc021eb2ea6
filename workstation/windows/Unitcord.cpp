#include "Unitcord.h"

#include "ConnectHandler.h"
#include "GridMarks.h"
#include "Help.h"
#include "KestroApplication.h"
#include "MapImage.h"
#include "MapState.h"
#include "Unitmain.h"
#include "Unitoptz.h"

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>

TcordForm* cordForm = nullptr;

namespace {
constexpr int GridHelpContext = 40;

// A spin edit that keeps any whole number typed into it; the arrows stay within its bounds,
// and the drawing brings what was typed into them.
class GridSpinEdit final : public QSpinBox {
public:
    GridSpinEdit(int minimum, int maximum, QWidget* parent)
        : QSpinBox(parent), lowest(minimum), highest(maximum)
    {
        setRange(-99999, 99999);
    }
    QString typedText() const { return cleanText(); }
    void stepBy(int steps) override { setValue(std::clamp(value() + steps, lowest, highest)); }

protected:
    StepEnabled stepEnabled() const override
    {
        StepEnabled enabled = StepNone;
        if (value() < highest)
            enabled |= StepUpEnabled;
        if (value() > lowest)
            enabled |= StepDownEnabled;
        return enabled;
    }

private:
    int lowest;
    int highest;
};

int SpacingOf(const QSpinBox* edit, int maximum)
{
    return GridSpacing(static_cast<const GridSpinEdit*>(edit)->typedText(), maximum);
}

void ShowSwatch(QLabel* swatch, TColor color)
{
    QPalette palette = swatch->palette();
    palette.setColor(QPalette::Window, ToQColor(color));
    swatch->setPalette(palette);
}
} // namespace

TcordForm::TcordForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("cordForm"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(false);
    setFixedSize(330, 200);
    SetHelpContext(this, GridHelpContext);

    const auto addSpin = [this](int top, const char* caption, int maximum, QLabel*& label) {
        label = new QLabel(QString::fromLatin1(caption), this);
        label->setGeometry(16, top + 3, 220, 17);
        auto* edit = new GridSpinEdit(1, maximum, this);
        edit->setValue(5);
        edit->setGeometry(250, top, 60, 22);
        return static_cast<QSpinBox*>(edit);
    };
    SpinEdit1 = addSpin(14, "Space between meridians (degrees)", MaxMeridianSpacing, Label2);
    SpinEdit2 = addSpin(44, "Space between paralels (degrees)", MaxParallelSpacing, Label1);

    Button3 = new QPushButton(QStringLiteral("Choose Coordinate lines color..."), this);
    Button3->setGeometry(16, 80, 220, 28);
    Label4 = new QLabel(QStringLiteral("Present color"), this);
    Label4->setGeometry(16, 118, 120, 17);
    Label3 = new QLabel(this);
    Label3->setAutoFillBackground(true);
    Label3->setGeometry(140, 116, 40, 20);

    const auto addButton = [this](int left, const QString& caption) {
        auto* button = new QPushButton(caption, this);
        button->setGeometry(left, 160, 88, 28);
        return button;
    };
    BitBtn1 = addButton(16, QStringLiteral("OK"));
    BitBtn1->setDefault(true);
    BitBtn2 = addButton(116, QStringLiteral("Cancel"));
    BitBtn3 = addButton(216, QStringLiteral("&Help"));
    ConnectHandler(Button3, &QPushButton::clicked, this, &TcordForm::Button3Click);
    ConnectHandler(BitBtn1, &QPushButton::clicked, this, &TcordForm::BitBtn1Click);
    ConnectHandler(BitBtn2, &QPushButton::clicked, this, &TcordForm::BitBtn2Click);
    ConnectHandler(BitBtn3, &QPushButton::clicked, this, &TcordForm::BitBtn3Click);
    for (QWidget* child : findChildren<QWidget*>())
        SetHelpContext(child, GridHelpContext);

    // A failing creation step is shown; the window stays, set up as far as it got.
    RunStep([this] { FormCreate(); });
}

void TcordForm::FormCreate()
{
    setWindowTitle(QStringLiteral("Kestro 1.11 - Coordinates"));
    ColorDialog1Color = clRed;
    GridColor = clRed;
    ShowSwatch(Label3, GridColor);
}

int TcordForm::MeridianSpacing() const
{
    return SpacingOf(SpinEdit1, MaxMeridianSpacing);
}

int TcordForm::ParallelSpacing() const
{
    return SpacingOf(SpinEdit2, MaxParallelSpacing);
}

void TcordForm::Button3Click()
{
    TColor chosen = ColorDialog1Color;
    if (!ExecuteColorDialog(this, chosen))
        return;
    ColorDialog1Color = chosen;
    GridColor = chosen;
    ShowSwatch(Label3, GridColor);
}

void TcordForm::BitBtn1Click()
{
    close();
    QImage& picture = mainform->Image1->picture();
    DrawMeridians(picture, MeridianSpacing());
    DrawParallels(picture, ParallelSpacing());
    mainform->Image1->pictureChanged();
    MapModified = true;
}

void TcordForm::BitBtn2Click()
{
    close();
}

void TcordForm::BitBtn3Click()
{
    HelpCommand(HELP_CONTEXT, GridHelpContext);
}
