#include "Unittime.h"

#include "Clock.h"
#include "ConnectHandler.h"
#include "Help.h"
#include "KestroApplication.h"
#include "LocaleSettings.h"
#include "MaskEdit.h"

#include <QLabel>
#include <QPushButton>

Ttimeform* timeform = nullptr;

namespace {

constexpr int TimeHelpContext = 57;

// The date edit holds two-digit fields; a single-digit field is padded with a blank (the
// mask's leading blanks) and a four-digit year is cut to two so the text fits the mask.
QString dateForMask(const QDate& date)
{
    QString format = LocaleSettings::current().ShortDateFormat.toLower();
    format.replace(QStringLiteral("yyyy"), QStringLiteral("yy"));
    const QStringList fields = FormatShortDate(date, format).split(LocaleSettings::current().DateSeparator);
    QStringList padded;
    for (const QString& field : fields)
        padded.append(field.rightJustified(2, QLatin1Char(' ')));
    return padded.join(LocaleSettings::current().DateSeparator);
}

} // namespace

Ttimeform::Ttimeform(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("timeform"));
    setWindowTitle(QStringLiteral("System Date and Time"));
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(290, 150);
    SetHelpContext(this, TimeHelpContext);

    Label1 = new QLabel(QStringLiteral("Date"), this);
    Label1->setGeometry(16, 16, 60, 20);
    MaskEdit1 = new TMaskEdit(QStringLiteral("!99/99/00;1;_"), this);
    MaskEdit1->setMaxLength(8);
    MaskEdit1->setGeometry(80, 14, 80, 24);
    Label2 = new QLabel(QStringLiteral("Time"), this);
    Label2->setGeometry(16, 52, 60, 20);
    MaskEdit2 = new TMaskEdit(QStringLiteral("!90:00:00;1;_"), this);
    MaskEdit2->setMaxLength(8);
    MaskEdit2->setGeometry(80, 50, 80, 24);

    Button1 = new QPushButton(QStringLiteral("Set System &Date"), this);
    Button1->setGeometry(170, 12, 110, 28);
    Button2 = new QPushButton(QStringLiteral("Set System &Time"), this);
    Button2->setGeometry(170, 48, 110, 28);
    BitBtn1 = new QPushButton(QStringLiteral("&Close"), this);
    BitBtn1->setGeometry(60, 106, 80, 28);
    BitBtn2 = new QPushButton(QStringLiteral("&Help"), this);
    BitBtn2->setGeometry(150, 106, 80, 28);

    ConnectHandler(Button1, &QPushButton::clicked, this, &Ttimeform::Button1Click);
    ConnectHandler(Button2, &QPushButton::clicked, this, &Ttimeform::Button2Click);
    ConnectHandler(BitBtn1, &QPushButton::clicked, this, &Ttimeform::BitBtn1Click);
    ConnectHandler(BitBtn2, &QPushButton::clicked, this, &Ttimeform::BitBtn2Click);

    // A failing creation step is shown; the window stays, set up as far as it got.
    RunStep([this] { FormCreate(); });
}

void Ttimeform::FormCreate()
{
    const QDateTime now = Clock::current().now();
    MaskEdit1->setText(dateForMask(now.date()));
    // The time edit takes the 24-hour form that Set reads back, whatever the long time format.
    MaskEdit2->setText(FormatStoredTime(now.time()));
}

void Ttimeform::Button1Click()
{
    SetTimeDate1.Newdate = MaskEdit1->text();
    SetTimeDate1.SetDate();
}

void Ttimeform::Button2Click()
{
    SetTimeDate1.NewTime = MaskEdit2->text();
    SetTimeDate1.SetTime();
}

void Ttimeform::BitBtn1Click()
{
    close();
}

void Ttimeform::BitBtn2Click()
{
    HelpCommand(HELP_CONTEXT, TimeHelpContext);
}
