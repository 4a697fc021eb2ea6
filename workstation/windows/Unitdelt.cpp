#include "Unitdelt.h"

#include "ConnectHandler.h"
#include "FlightSlots.h"
#include "Help.h"
#include "KestroApplication.h"
#include "SpinEdit.h"
#include "WorkstationHooks.h"

#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

Tdeltform* deltform = nullptr;

namespace {
TSpinEdit* makeSpinEdit(QWidget* parent, int start)
{
    auto* edit = new TSpinEdit(parent);
    edit->setMinValue(1);
    edit->setMaxValue(SlotCount);
    edit->SetValue(start);
    return edit;
}

// A slot number typed outside 1..50 counts as the nearer bound.
int SlotNumber(const TSpinEdit* edit)
{
    return edit->BoundedValue();
}
} // namespace

Tdeltform::Tdeltform(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("deltform"));
    setModal(false);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(274, 193);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    SetHelpContext(this, 34);

    GroupBox1 = new QGroupBox(QStringLiteral("What slots to delete?"), this);
    GroupBox1->setGeometry(8, 8, 258, 129);
    RadioButton1 = new QRadioButton(QStringLiteral("Only this slot"), GroupBox1);
    RadioButton1->setGeometry(12, 24, 110, 22);
    SpinEdit1 = makeSpinEdit(GroupBox1, 1);
    SpinEdit1->setGeometry(128, 22, 50, 24);
    RadioButton2 = new QRadioButton(QStringLiteral("Slots"), GroupBox1);
    RadioButton2->setGeometry(12, 60, 70, 22);
    SpinEdit2 = makeSpinEdit(GroupBox1, 1);
    SpinEdit2->setGeometry(84, 58, 50, 24);
    Label1 = new QLabel(QStringLiteral("to"), GroupBox1);
    Label1->setGeometry(142, 60, 20, 22);
    SpinEdit3 = makeSpinEdit(GroupBox1, 50);
    SpinEdit3->setGeometry(166, 58, 50, 24);
    RadioButton3 = new QRadioButton(QStringLiteral("All slots"), GroupBox1);
    RadioButton3->setGeometry(12, 96, 110, 22);
    RadioButton3->setChecked(true);

    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setGeometry(8, 151, 80, 32);
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(QStringLiteral("Cancel"), this);
    BitBtn2->setGeometry(97, 151, 80, 32);
    BitBtn2->setAutoDefault(false);
    BitBtn3 = new QPushButton(QStringLiteral("Help"), this);
    BitBtn3->setGeometry(186, 151, 80, 32);
    BitBtn3->setAutoDefault(false);

    ConnectHandler(BitBtn1, &QPushButton::clicked, this, &Tdeltform::BitBtn1Click);
    ConnectHandler(BitBtn2, &QPushButton::clicked, this, &Tdeltform::BitBtn2Click);
    ConnectHandler(BitBtn3, &QPushButton::clicked, this, &Tdeltform::BitBtn3Click);
    ConnectHandler(SpinEdit1, &QSpinBox::textChanged, this, &Tdeltform::SpinEdit1Change);
    ConnectHandler(SpinEdit2, &QSpinBox::textChanged, this, &Tdeltform::SpinEdit2Change);
    ConnectHandler(SpinEdit3, &QSpinBox::textChanged, this, &Tdeltform::SpinEdit3Change);
    for (TSpinEdit* edit : {SpinEdit1, SpinEdit2, SpinEdit3}) {
        edit->installEventFilter(this);
        edit->findChild<QLineEdit*>()->installEventFilter(this);
    }

    // A failing creation step is shown; the window stays, set up as far as it got.
    RunStep([this] { FormCreate(); });
}

void Tdeltform::FormCreate()
{
    setWindowTitle(QStringLiteral("Kestro 1.11 - Delete Slot"));
}

void Tdeltform::BitBtn1Click()
{
    if (RadioButton1->isChecked()) {
        const int slot = SlotNumber(SpinEdit1);
        ClearSlot(slot);
        CurrentSlot = static_cast<short>(slot);
    } else if (RadioButton2->isChecked()) {
        const int first = SlotNumber(SpinEdit2);
        const int last = SlotNumber(SpinEdit3);
        if (first > last) {
            SpinEdit3->setFocus();
            return;
        }
        for (int slot = first; slot <= last; ++slot)
            ClearSlot(slot);
    } else {
        for (int slot = 1; slot <= SlotCount; ++slot)
            ClearSlot(slot);
        CurrentSlot = 1;
    }
    SlotToManualForm();
    RefreshOverviewList();
    close();
}

void Tdeltform::BitBtn2Click()
{
    close();
}

void Tdeltform::BitBtn3Click()
{
    HelpCommand(HELP_CONTEXT, 34);
}

void Tdeltform::SpinEdit1Change()
{
    RadioButton1->setChecked(true);
}

void Tdeltform::SpinEdit1Click()
{
    RadioButton1->setChecked(true);
}

void Tdeltform::SpinEdit2Change()
{
    RadioButton2->setChecked(true);
}

void Tdeltform::SpinEdit2Click()
{
    RadioButton2->setChecked(true);
}

void Tdeltform::SpinEdit3Change()
{
    RadioButton2->setChecked(true);
}

void Tdeltform::SpinEdit3Click()
{
    RadioButton2->setChecked(true);
}

bool Tdeltform::eventFilter(QObject* watched, QEvent* event)
{
    for (TSpinEdit* edit : {SpinEdit1, SpinEdit2, SpinEdit3}) {
        if (watched != edit && watched != edit->findChild<QLineEdit*>())
            continue;
        if (event->type() == QEvent::MouseButtonPress) {
            if (edit == SpinEdit1)
                RunStep([this] { SpinEdit1Click(); });
            else if (edit == SpinEdit2)
                RunStep([this] { SpinEdit2Click(); });
            else
                RunStep([this] { SpinEdit3Click(); });
        } else if (event->type() == QEvent::FocusOut) {
            // Leaving the edit shows the number that will be used.
            RunStep([edit] { edit->SetValue(SlotNumber(edit)); });
        }
        break;
    }
    return QDialog::eventFilter(watched, event);
}
