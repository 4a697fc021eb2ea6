#include "Unitover.h"

#include "ConnectHandler.h"
#include "FlightSlots.h"
#include "FormActivation.h"
#include "Help.h"
#include "KestroApplication.h"
#include "MessageBox.h"
#include "PixelFont.h"
#include "Unitlogf.h"
#include "WindowOnDemand.h"
#include "WindowOrder.h"
#include "WorkstationHooks.h"

#include <QEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>

ToverForm* overForm = nullptr;

namespace {
void paintBackground(QWidget* widget, const QColor& color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

QPushButton* makeButton(QWidget* parent, const QString& caption, QRect place)
{
    auto* button = new QPushButton(caption, parent);
    button->setGeometry(place);
    button->setAutoDefault(false);
    return button;
}

void ShowManualForm()
{
    ShowInFront(WindowOnDemand(logfform));
}
} // namespace

ToverForm::ToverForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("overForm"));
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint);
    setFixedSize(216, 287);
    move(558, 220);
    paintBackground(this, QColor(64, 128, 128));
    SetHelpContext(this, 32);

    ListBox1 = new QListWidget(this);
    ListBox1->setGeometry(6, 8, 204, 200);
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    // A narrow face shows a whole line, status word and time included, in the narrow list.
    ListBox1->setFont(PixelFont(QStringLiteral("Arial Narrow"), 11));
    ListBox1->setStyleSheet(QStringLiteral("QListWidget { background: rgb(192, 192, 192); color: blue; }"
                                           "QListWidget::item { height: 15px; }"));
    ListBox1->installEventFilter(this);
    ListBox1->viewport()->installEventFilter(this);

    BitBtn3 = makeButton(this, QStringLiteral("&Manual Mode"), QRect(6, 216, 100, 28));
    Button1 = makeButton(this, QStringLiteral("&Delete SBY Slots"), QRect(110, 216, 100, 28));
    BitBtn1 = makeButton(this, QStringLiteral("Close"), QRect(6, 251, 100, 28));
    BitBtn2 = makeButton(this, QStringLiteral("Help"), QRect(110, 251, 100, 28));
    ConnectHandler(BitBtn3, &QPushButton::clicked, this, &ToverForm::BitBtn3Click);
    ConnectHandler(Button1, &QPushButton::clicked, this, &ToverForm::Button1Click);
    ConnectHandler(BitBtn1, &QPushButton::clicked, this, &ToverForm::BitBtn1Click);
    ConnectHandler(BitBtn2, &QPushButton::clicked, this, &ToverForm::BitBtn2Click);

    refreshHook.set([this] { RefreshOverviewList(); });
    new FormActivation(this, [this] { FormActivate(); });
    // A slot that cannot be listed abandons the rest of the set-up, not the window.
    RunStep([this] { FormCreate(); });
}

ToverForm::~ToverForm() = default;

QString ToverForm::SlotLine(int slot)
{
    const QString number = slot <= 9 ? QStringLiteral("   0") + QString::number(slot)
                                     : QStringLiteral("   ") + QString::number(slot);
    return number + QStringLiteral(" ->  ") + Slots[slot].Callsign.text() + QStringLiteral("........") +
           SlotStatus(slot);
}

void ToverForm::RefreshOverviewList()
{
    ListBox1->clear();
    for (int k = 1; k <= SlotCount; ++k)
        ListBox1->addItem(SlotLine(k));
    int highest = 0;
    for (int k = 1; k <= SlotCount; ++k)
        if (IsNotBlank(Slots[k].Callsign))
            highest = k;
    if (highest > 0)
        ListBox1->setCurrentRow(highest - 1);
}

int ToverForm::ItemIndex() const
{
    // The current row alone is no selection: the list makes its first row current on focus.
    const QList<QListWidgetItem*> selected = ListBox1->selectedItems();
    return selected.isEmpty() ? -1 : ListBox1->row(selected.constFirst());
}

void ToverForm::FormCreate()
{
    setWindowTitle(QStringLiteral("Kestro 1.11 - OverView"));
    RefreshOverviewList();
}

void ToverForm::FormActivate()
{
    RefreshOverviewList();
}

void ToverForm::ListBox1DblClick()
{
    Button2Click();
}

void ToverForm::Button2Click()
{
    const int index = ItemIndex();
    if (index < 0) {
        MessageDlg(QStringLiteral("No slot is selected."), MsgKind::Warning, mbOK);
        return;
    }
    CurrentSlot = static_cast<short>(index + 1);
    ShowManualForm();
    SlotToManualForm();
}

void ToverForm::BitBtn3Click()
{
    Button2Click();
}

void ToverForm::Button1Click()
{
    for (int k = 1; k <= SlotCount; ++k) {
        const TFlightSlot& slot = Slots[k];
        const int present = PresentValue(slot);
        const bool hasNext = present < PositionsPerSlot - 1 && IsNotBlank(slot.PosTime[present + 1]);
        if (IsNotBlank(slot.PosTime[present]) && !hasNext)
            ClearSlot(k);
    }
    RefreshOverviewList();
}

void ToverForm::BitBtn1Click()
{
    close();
}

void ToverForm::BitBtn2Click()
{
    HelpCommand(HELP_CONTEXT, 32);
}

bool ToverForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ListBox1->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        // The press before it has already selected the line under the mouse.
        RunStep([this] { ListBox1DblClick(); });
        return true;
    }
    if (watched == ListBox1 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            RunStep([this] { Button2Click(); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
