#include "Unitabt.h"

#include "ColoredLabel.h"
#include "ConnectHandler.h"
#include "KestroApplication.h"
#include "PixelFont.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

Tabtform* abtform = nullptr;

namespace {

QLabel* makeLabel(QWidget* parent, const QString& text, const QFont& font, const QColor& color, QRect place)
{
    QLabel* label = MakeColoredLabel(parent, text, font, color);
    label->setGeometry(place);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QPixmap banner()
{
    QPixmap pixmap = BannerBackground(QSize(601, 105));
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 160, 0), 1));
    for (int y = 12; y <= 105; y += 30)
        p.drawLine(0, y, 601, y);
    p.setPen(QPen(QColor(255, 255, 0), 2, Qt::DashLine));
    p.drawLine(40, 90, 560, 20);
    p.setPen(QColor(0, 255, 0));
    p.setFont(PixelFont("Arial", 40, true, true));
    p.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("Kestro"));
    return pixmap;
}

} // namespace

Tabtform::Tabtform(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("abtform"));
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(653, 486);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);
    setAutoFillBackground(true);

    Image1 = new QLabel(this);
    Image1->setGeometry(6, 21, 601, 105);
    Image1->setPixmap(banner());
    Label1 = makeLabel(this, QStringLiteral("Kestro, the HF position report tracking workstation"),
                       PixelFont("Arial", 19, true), QColor(0, 255, 0), QRect(6, 150, 641, 26));
    Label2 = makeLabel(this, QStringLiteral("Questions and suggestions are welcome by e-mail:"),
                       PixelFont("Arial", 15), Qt::white, QRect(6, 195, 641, 20));
    Label4 = makeLabel(this, QStringLiteral("kestro@example.org"), PixelFont("Arial", 17, true),
                       QColor(0, 255, 255), QRect(6, 220, 641, 22));
    Label5 = makeLabel(this, QStringLiteral("https://kestro.example.org"), PixelFont("Arial", 17, true),
                       QColor(0, 255, 255), QRect(6, 250, 641, 22));
    Label3 = makeLabel(this, QString(), PixelFont("Arial", 21, true), QColor(255, 255, 0),
                       QRect(6, 295, 641, 100));

    SpeedButton1 = new QPushButton(QStringLiteral("OK"), this);
    SpeedButton1->setGeometry(237, 421, 194, 50);
    SpeedButton1->setDefault(true);
    ConnectHandler(SpeedButton1, &QPushButton::clicked, this, &Tabtform::SpeedButton1Click);

    // A failing creation step is shown; the window stays, set up as far as it got.
    RunStep([this] { FormCreate(); });
}

void Tabtform::FormCreate()
{
    setWindowTitle(QStringLiteral("Kestro 1.11 - About"));
    Label3->setText(QStringLiteral("Kestro Radio Software\nPO Box 1000\nShanwick Road, Ballygirreen"));
}

void Tabtform::SpeedButton1Click()
{
    accept();
}
