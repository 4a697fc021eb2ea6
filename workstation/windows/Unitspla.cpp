#include "Unitspla.h"

#include "ColoredLabel.h"
#include "PixelFont.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QScreen>

Tsplashform* splashform = nullptr;

namespace {

QLabel* makeLabel(QWidget* parent, const QString& text, const QFont& font, const QColor& color, QPoint at)
{
    QLabel* label = MakeColoredLabel(parent, text, font, color);
    label->move(at);
    label->adjustSize();
    return label;
}

QPixmap logo()
{
    QPixmap pixmap(60, 60);
    pixmap.fill(Qt::black);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 255, 0), 2));
    p.drawEllipse(3, 3, 54, 54);
    p.drawEllipse(16, 16, 28, 28);
    p.drawLine(30, 30, 52, 14);
    p.setBrush(QColor(255, 255, 0));
    p.setPen(Qt::NoPen);
    p.drawEllipse(38, 36, 6, 6);
    return pixmap;
}

} // namespace

Tsplashform::Tsplashform(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("splashform"));
    setFixedSize(396, 202);

    auto* panel = new QFrame(this);
    panel->setGeometry(rect());
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(2);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, Qt::black);
    panel->setPalette(palette);
    panel->setAutoFillBackground(true);

    Image1 = new QLabel(panel);
    Image1->setGeometry(50, 30, 60, 60);
    Image1->setPixmap(logo());
    Label3 =
        makeLabel(panel, QString(), PixelFont("Arial", 32, true, true), QColor(0, 255, 0), QPoint(120, 35));
    Label1 = makeLabel(panel, QStringLiteral("HF position report tracking"),
                       PixelFont("Arial", 15, false, true), QColor(0, 255, 0), QPoint(126, 79));
    auto* line = new QFrame(panel);
    line->setGeometry(33, 123, 333, 2);
    line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    Label2 = makeLabel(panel, QStringLiteral("Loading..."), PixelFont("Arial", 19, false, true),
                       QColor(255, 0, 0), QPoint(160, 149));

    if (const QScreen* screen = this->screen())
        move(screen->geometry().center() - rect().center());

    FormCreate();
}

void Tsplashform::FormCreate()
{
    Label3->setText(QStringLiteral("Kestro 1.11"));
    Label3->adjustSize();
}
