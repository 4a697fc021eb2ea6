#include "Unitfreq.h"

#include "ConnectHandler.h"
#include "DataTexts.h"
#include "Help.h"
#include "KestroApplication.h"
#include "Memo.h"
#include "PixelFont.h"
#include "TabbedNotebook.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <QVBoxLayout>

Tfreqform* freqform = nullptr;

namespace {

constexpr int HelpContextFrequencies = 52;
constexpr int HelpContextFrequencyPage = 20;

} // namespace

Tfreqform::Tfreqform(QWidget* parent) : TReferenceWindow(HelpContextFrequencies, false, parent)
{
    setFixedSize(698, 501);

    TabbedNotebook1 = new TTabbedNotebook(this);
    TabbedNotebook1->setGeometry(0, 0, 698, 461);
    SetHelpContext(TabbedNotebook1, HelpContextFrequencies);

    const QFont memoFont = PixelFont(QStringLiteral("Times New Roman"), 13);
    QFont labelFont = font();
    labelFont.setBold(true);

    struct Page {
        const char* caption;
        TMemo* Tfreqform::*memo;
        QLabel* Tfreqform::*label;
    };
    static constexpr Page pages[] = {
        {"CAR - Caribbean", &Tfreqform::Memo2, &Tfreqform::Label2},
        {"AFI - Africa", &Tfreqform::Memo1, &Tfreqform::Label1},
        {"CEP - Central East Pacific", &Tfreqform::Memo3, &Tfreqform::Label3},
        {"CWP - Central West Pacific", &Tfreqform::Memo4, &Tfreqform::Label4},
        {"EA - East Asia", &Tfreqform::Memo5, &Tfreqform::Label5},
        {"EUR - Europe", &Tfreqform::Memo6, &Tfreqform::Label6},
        {"MID - Middle East", &Tfreqform::Memo8, &Tfreqform::Label8},
        {"NAT - North atlantic", &Tfreqform::Memo9, &Tfreqform::Label9},
    };
    for (const Page& page : pages) {
        auto* widget = new QWidget;
        SetHelpContext(widget, HelpContextFrequencyPage);
        auto* memo = new TMemo(widget);
        memo->setFont(memoFont);
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        memo->setLineWrapMode(QPlainTextEdit::NoWrap);
        auto* label = new QLabel(widget);
        label->setFont(labelFont);
        label->setWordWrap(true);
        label->setAutoFillBackground(true);
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, QColor(192, 192, 192));
        label->setPalette(palette);
        label->setFixedHeight(64);
        auto* layout = new QVBoxLayout(widget);
        layout->addWidget(memo);
        layout->addWidget(label);
        TabbedNotebook1->addTab(widget, QString::fromLatin1(page.caption));
        this->*page.memo = memo;
        this->*page.label = label;
    }
    TabbedNotebook1->setCurrentWidget(Memo6->parentWidget());

    BitBtn1 = MakeCloseButton(QRect(500, 468, 92, 28));
    BitBtn2 = MakeHelpButton(QRect(598, 468, 92, 28));
    disconnect(BitBtn2, nullptr, this, nullptr);
    ConnectHandler(BitBtn2, &QPushButton::clicked, this, &Tfreqform::BitBtn2Click);

    RunStep([this] { FormCreate(); });
}

Tfreqform::~Tfreqform()
{
    if (freqform == this)
        freqform = nullptr;
}

void Tfreqform::FormCreate()
{
    setWindowTitle(QStringLiteral("Kestro 1.11 - Frequency Information"));
    TMemo* const memos[] = {Memo1, Memo2, Memo3, Memo4, Memo5, Memo6, Memo8, Memo9};
    for (int k = 0; k < 8; ++k)
        memos[k]->setText(
            LoadTextLines(DataFile(QStringLiteral("freq%1.dat").arg(k + 1))).join(QLatin1Char('\n')));

    const QString inKhz = QStringLiteral("General frequencies (in KHz):\n");
    Label1->setText(inKhz +
                    QStringLiteral("2851, 2878, 3419, 3425, 3467, 4657, 5493, 5652, 5658, 6559, 6574, 6673, "
                                   "8894, 8903, 11300, 11330, 13273, 13288, 13294, 17961"));
    Label2->setText(
        inKhz + QStringLiteral("2887, 3455, 5520, 5550, 6577, 6586, 8846, 8918, 11387, 11396, 13297, 17907"));
    Label3->setText(inKhz +
                    QStringLiteral("2869,  3413, 4657, 5547, 5574, 6673, 8843, 10057, 11282, 13300, 17904"));
    Label4->setText(
        inKhz + QStringLiteral("2998, 3455, 4666, 5652, 5661, 6532, 5661, 6532, 6562, 8903, 10081, 11384, "
                               "13300, 17904"));
    Label5->setText(
        inKhz +
        QStringLiteral("3016, 3485, 5649, 5655, 6571, 8897, 8942, 10042, 11396, 13309, 17907, 17958"));
    Label6->setText(QStringLiteral("General frequencies:\n3479, 5661, 6598, 10084, 13288, 17961"));
    Label8->setText(inKhz +
                    QStringLiteral("2944, 2992, 3467, 3473, 4669, 5658, 5667, 6625, 6631, 8918, 8951, 10018, "
                                   "11375, 13288, 13312, 17961"));
    Label9->setText(inKhz +
                    QStringLiteral("2872, 2899, 2962, 2971, 3016, 3476, 4675, 5598, 5616, 5649, 6622, 6628, "
                                   "8825, 8831, 8864, 8879, 8891, 8906, 11279, 11309, 11336, 13291, 13306, "
                                   "17946"));
}

void Tfreqform::BitBtn2Click()
{
    HelpCommand(HELP_CONTEXT, HelpContextFrequencies);
}
