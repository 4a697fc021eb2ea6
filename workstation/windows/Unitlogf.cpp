#include "Unitlogf.h"

#include "AircraftLookup.h"
#include "ConnectHandler.h"
#include "FlightSlots.h"
#include "FormActivation.h"
#include "Help.h"
#include "InfoLine.h"
#include "KestroApplication.h"
#include "LocaleSettings.h"
#include "MaskEdit.h"
#include "PixelFont.h"
#include "PositionResolution.h"
#include "RouteEstimates.h"
#include "Settings.h"
#include "SpinEdit.h"
#include "TerminalInterpreter.h"
#include "UpperCaseEdit.h"
#include "WorkstationHooks.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>

Tlogfform* logfform = nullptr;

namespace {

constexpr int HelpContextManualMode = 30;
constexpr int GridRows = 11;
constexpr int GridColumns = 4;
constexpr int NameColumn = 1;
constexpr int TimeColumn = 2;
constexpr int CommentColumn = 3;

QString WithoutTrailingBlanks(QString text)
{
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}

// The text before the first "*", as a word of a terminal line carries it.
QString BeforeStar(const QString& text)
{
    const qsizetype star = text.indexOf(QLatin1Char('*'));
    return star < 0 ? text : text.left(star);
}

// Marks a cell whose text the user typed, as against one the program filled.
constexpr int TypedRole = Qt::UserRole;

// Cell editors that take the grid's masks; unfilled places come back as blanks, which the
// cell does not keep at its end. What was typed stays in the grid however the editor closes,
// complete for its mask or not: Save is where a value is checked.
class MaskedCellDelegate final : public QStyledItemDelegate {
public:
    MaskedCellDelegate(const Tlogfform* owner, QObject* parent) : QStyledItemDelegate(parent), form(owner) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override
    {
        const QString mask = form->StringGrid1GetEditMask(index.column(), index.row());
        auto* editor = new TMaskEdit(parent);
        editor->setFrame(false);
        editor->setForceUpperCase(true);
        if (!mask.isEmpty())
            editor->setEditMask(mask + QStringLiteral(";1; "));
        return editor;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* edit = static_cast<TMaskEdit*>(editor);
        const QString text = index.data(Qt::EditRole).toString();
        // The editor's own commit comes back here: leave its cursor where it is.
        if (WithoutTrailingBlanks(edit->text()) != text)
            edit->setText(text);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        // An editor the user only passed through leaves the cell as the program filled it.
        auto* edit = static_cast<TMaskEdit*>(editor);
        if (!edit->isModified())
            return;
        model->setData(index, WithoutTrailingBlanks(edit->text()), Qt::EditRole);
        model->setData(index, true, TypedRole);
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* editor = qobject_cast<TMaskEdit*>(object);
        if (!editor)
            return QStyledItemDelegate::eventFilter(object, event);
        // Qt's own handling keeps an editor whose mask is not complete open on Tab and Enter,
        // and closes it without its text when the focus leaves.
        if (event->type() == QEvent::KeyPress) {
            EndEditHint hint = NoHint;
            switch (static_cast<QKeyEvent*>(event)->key()) {
            case Qt::Key_Tab:
                hint = EditNextItem;
                break;
            case Qt::Key_Backtab:
                hint = EditPreviousItem;
                break;
            case Qt::Key_Enter:
            case Qt::Key_Return:
                hint = SubmitModelCache;
                break;
            default:
                return QStyledItemDelegate::eventFilter(object, event);
            }
            emit commitData(editor);
            emit closeEditor(editor, hint);
            return true;
        }
        if (event->type() == QEvent::FocusOut && !editor->isAncestorOf(QApplication::focusWidget()))
            emit commitData(editor);
        const bool handled = QStyledItemDelegate::eventFilter(object, event);
        // The grid opens an editor with all its text selected and the cursor after it; with the
        // mask's blank places that scrolls the text's start out of view.
        if (event->type() == QEvent::FocusIn && editor->hasSelectedText() &&
            editor->selectedText().size() == editor->displayText().size()) {
            const int length = int(editor->displayText().size());
            editor->setSelection(length, -length);
        }
        return handled;
    }

private:
    const Tlogfform* form;
};

// The edits keep keys such as Ctrl+A and Ctrl+C for themselves; in this window the menu's
// shortcuts come first, from whichever control has the focus.
class MenuShortcutsFirst final : public QObject {
public:
    explicit MenuShortcutsFirst(QWidget* form) : QObject(form), window(form) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ShortcutOverride) {
            const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
            for (const QAction* action : window->actions()) {
                if (action->isEnabled() && action->shortcut() == pressed) {
                    event->ignore();
                    return true;
                }
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* window;
};

// The cell being typed into keeps its text in its editor until the editor closes; a command
// that reads the grid takes that text as the cell's.
void CommitCellEditor(QTableWidget* grid)
{
    const QModelIndex index = grid->currentIndex();
    if (QWidget* editor = grid->indexWidget(index))
        grid->itemDelegateForIndex(index)->setModelData(editor, grid->model(), index);
}

} // namespace

Tlogfform::Tlogfform(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setGeometry(18, 162, 248, 446);
    setFixedSize(248, 446);
    setAutoFillBackground(true);
    QPalette windowPalette = palette();
    windowPalette.setColor(QPalette::Window, QColor(64, 128, 128));
    setPalette(windowPalette);
    // A face in which the grid's headings and a position name fit its narrow columns whole.
    setFont(PixelFont(QStringLiteral("Arial"), 11));
    SetHelpContext(this, HelpContextManualMode);
    new FormActivation(this, [this] { FormActivate(); });

    buildMenu();
    buildControls();
    auto* shortcutsFirst = new MenuShortcutsFirst(this);
    ConnectHandler(qApp, &QApplication::focusChanged, this, [this, shortcutsFirst](QWidget*, QWidget* now) {
        if (!now || !isAncestorOf(now))
            return;
        now->installEventFilter(shortcutsFirst);
        // The grid's cell editor is always shown: the grid's focus goes into it.
        const QModelIndex current = StringGrid1->currentIndex();
        if (now == StringGrid1 && current.isValid() && !StringGrid1->indexWidget(current))
            StringGrid1->edit(current);
    });
    // A slot that cannot be shown abandons the rest of the set-up, not the window: it stays
    // for the session, as far as it was filled.
    RunStep([this] { FormCreate(); });
    slotHook.set([this] { SlotToManualForm(); });
}

Tlogfform::~Tlogfform()
{
    if (logfform == this)
        logfform = nullptr;
}

void Tlogfform::buildMenu()
{
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setGeometry(0, 0, 248, 22);
    QMenu* deleteMenu = MainMenu1->addMenu(QStringLiteral("&Delete"));
    auto item = [this](QMenu* menu, const char* caption, const char* shortcut, void (Tlogfform::*handler)()) {
        QAction* action = menu->addAction(QString::fromLatin1(caption));
        action->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
        action->setShortcutContext(Qt::WindowShortcut);
        ConnectHandler(action, &QAction::triggered, this, handler);
        return action;
    };
    ClearSlot1 = item(deleteMenu, "Clear Slot", "Ctrl+C", &Tlogfform::ClearSlot1Click);
    DeletePosition1 = item(deleteMenu, "Delete First Position", "Ctrl+D", &Tlogfform::DeletePosition1Click);
    PresenttoFirst1 = item(deleteMenu, "Present to First", "Ctrl+F", &Tlogfform::PresenttoFirst1Click);
    QMenu* estimations = MainMenu1->addMenu(QStringLiteral("&Estimations"));
    EstimateTime1 = item(estimations, "Estimate Times", "Ctrl+T", &Tlogfform::EstimateTime1Click);
    EstimateWaypoints1 =
        item(estimations, "Estimate Waypoints", "Ctrl+W", &Tlogfform::EstimateWaypoints1Click);
    EstimateTimesandWaypoints1 = item(estimations, "Estimate Times and Waypoints", "Ctrl+A",
                                      &Tlogfform::EstimateTimesandWaypoints1Click);
    SaveSlot1 = MainMenu1->addAction(QStringLiteral("&Save"));
    SaveSlot1->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    SaveSlot1->setShortcutContext(Qt::WindowShortcut);
    addAction(SaveSlot1); // the shortcut works without the menu bar's help
    ConnectHandler(SaveSlot1, &QAction::triggered, this, &Tlogfform::SaveSlot1Click);
    for (QAction* action : {ClearSlot1, DeletePosition1, PresenttoFirst1, EstimateTime1, EstimateWaypoints1,
                            EstimateTimesandWaypoints1})
        addAction(action);
}

void Tlogfform::buildControls()
{
    auto label = [this](const char* caption, int x, int y, int width) {
        auto* l = new QLabel(QString::fromLatin1(caption), this);
        l->setGeometry(x, y, width, 14);
        return l;
    };
    auto edit = [this](int x, int y, int width) {
        auto* e = new QLineEdit(this);
        e->setGeometry(x, y, width, 22);
        MakeUpperCase(e);
        return e;
    };
    auto combo = [this](QStringList items, int x, int y, int width) {
        auto* c = new QComboBox(this);
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->addItems(items);
        c->setGeometry(x, y, width, 22);
        MakeUpperCase(c->lineEdit());
        return c;
    };

    vnumber = edit(4, 26, 160);
    vnumber->setGeometry(4, 26, 160, 30);
    vnumber->setFont(PixelFont(QStringLiteral("Arial"), 20, true));
    QPalette callsignPalette = vnumber->palette();
    callsignPalette.setColor(QPalette::Base, Qt::black);
    callsignPalette.setColor(QPalette::Text, QColor(0, 255, 0));
    vnumber->setPalette(callsignPalette);

    Label1 = label("SLOT", 172, 24, 40);
    nvooactivo = new TSpinEdit(this);
    nvooactivo->setMinValue(1);
    nvooactivo->setMaxValue(50);
    nvooactivo->SetValue(1);
    nvooactivo->setGeometry(172, 38, 70, 20);
    ConnectHandler(nvooactivo, &QSpinBox::textChanged, this, &Tlogfform::nvooactivoChange);

    QStringList levels;
    for (int level = 250; level <= 430; level += 20)
        levels << QString::number(level);
    QStringList machs;
    for (int mach = 71; mach <= 85; ++mach)
        machs << QStringLiteral("0%1").arg(mach);
    lblfl = label("FLEVEL", 4, 62, 60);
    vfl = combo(levels, 4, 76, 62);
    lblmach = label("MACH", 72, 62, 60);
    vmach = combo(machs, 72, 76, 62);
    Label2 = label("SELCAL", 140, 62, 60);
    VSELCAL = edit(140, 76, 102);
    Label4 = label("REGIST.", 4, 102, 60);
    vregist = edit(4, 116, 92);
    Label3 = label("TYPE", 102, 102, 60);
    vairtype = edit(102, 116, 140);

    StringGrid1 = new QTableWidget(GridRows, GridColumns, this);
    StringGrid1->setGeometry(4, 144, 212, 226);
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setTabKeyNavigation(true);
    StringGrid1->setEditTriggers(QAbstractItemView::AllEditTriggers);
    StringGrid1->setItemDelegate(new MaskedCellDelegate(this, StringGrid1));
    // The fixed column is narrower than a header's default least section.
    StringGrid1->horizontalHeader()->setMinimumSectionSize(0);
    StringGrid1->verticalHeader()->setMinimumSectionSize(0);

    GroupBox1 = new QGroupBox(QStringLiteral("P"), this);
    // Below the TYPE edit, its radio buttons level with the grid rows.
    GroupBox1->setGeometry(218, 140, 28, 232);
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < 10; ++i) {
        RadioButton[i] = new QRadioButton(GroupBox1);
        RadioButton[i]->setGeometry(6, 8 + 20 * (i + 1), 18, 18);
        group->addButton(RadioButton[i], i);
    }

    BitBtn1 =
        new QPushButton(style()->standardIcon(QStyle::SP_DialogHelpButton), QStringLiteral("&Help"), this);
    BitBtn1->setGeometry(20, 386, 96, 30);
    ConnectHandler(BitBtn1, &QPushButton::clicked, this, &Tlogfform::BitBtn1Click);
    BitBtn2 =
        new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("&Close"), this);
    BitBtn2->setGeometry(132, 386, 96, 30);
    ConnectHandler(BitBtn2, &QPushButton::clicked, this, &Tlogfform::BitBtn2Click);
}

QString Tlogfform::Cells(int col, int row) const
{
    const QTableWidgetItem* item = StringGrid1->item(row, col);
    return item ? item->text() : QString();
}

void Tlogfform::SetCells(int col, int row, const QString& text)
{
    QTableWidgetItem* item = StringGrid1->item(row, col);
    if (!item) {
        item = new QTableWidgetItem;
        if (row == 0 || col == 0) {
            // Fixed cells are never current: Tab, the arrows and clicks pass them by.
            item->setFlags(Qt::NoItemFlags);
            item->setBackground(palette().color(QPalette::Button));
            item->setForeground(palette().color(QPalette::ButtonText));
        }
        StringGrid1->setItem(row, col, item);
    }
    item->setText(text);
    item->setData(TypedRole, QVariant());
    // An open editor shows what the program fills in, also over text typed into it.
    const QModelIndex index = StringGrid1->model()->index(row, col);
    if (QWidget* editor = StringGrid1->indexWidget(index))
        StringGrid1->itemDelegateForIndex(index)->setEditorData(editor, index);
}

bool Tlogfform::CellTyped(int col, int row) const
{
    const QTableWidgetItem* item = StringGrid1->item(row, col);
    return item && item->data(TypedRole).toBool();
}

void Tlogfform::FormCreate()
{
    setWindowTitle(QStringLiteral("Kestro 1.11 - Manual Mode"));
    CurrentSlot = 1;
    const int widths[GridColumns] = {20, 60, 40, 86};
    for (int col = 0; col < GridColumns; ++col)
        StringGrid1->setColumnWidth(col, widths[col]);
    for (int row = 0; row < GridRows; ++row) {
        StringGrid1->setRowHeight(row, 20);
        for (int col = 0; col < GridColumns; ++col)
            SetCells(col, row, QString());
    }
    SetCells(NameColumn, 0, QStringLiteral("Waypoint"));
    SetCells(TimeColumn, 0, QStringLiteral("Time"));
    SetCells(CommentColumn, 0, QStringLiteral("Comment"));
    for (int row = 1; row < GridRows; ++row)
        SetCells(0, row, QStringLiteral("  ") + QString::number(row - 1));
    StringGrid1->setCurrentCell(1, NameColumn);
    SlotToManualForm();
}

void Tlogfform::FormActivate()
{
    SlotToManualForm();
    StringGrid1->setFocus();
}

QString Tlogfform::StringGrid1GetEditMask(int col, int) const
{
    switch (col) {
    case NameColumn:
        return QStringLiteral(">ccccccccc");
    case TimeColumn:
        return QStringLiteral("c000");
    case CommentColumn:
        return QStringLiteral("cLLLLLLLLLLLLLLLLLLL");
    default:
        return QString();
    }
}

void Tlogfform::SlotToManualForm()
{
    const TFlightSlot& s = Slots[CurrentSlot];
    vmach->setEditText(s.Mach);
    vfl->setEditText(s.FlightLevel);
    vnumber->setText(s.Callsign);
    vairtype->setText(s.AircraftType);
    VSELCAL->setText(s.Selcal);
    vregist->setText(s.Registration);
    for (int row = 1; row < GridRows; ++row) {
        const int i = row - 1;
        SetCells(NameColumn, row, s.PosName[i]);
        SetCells(TimeColumn, row,
                 IsNotBlank(s.PosTime[i]) ? FormatTime(StrToTime(s.PosTime[i]), QStringLiteral("hhnn"))
                                          : QString());
        SetCells(CommentColumn, row, s.PosComment[i]);
    }
    if (nvooactivo->Value() != CurrentSlot)
        nvooactivo->SetValue(CurrentSlot);
    const int present = PresentValue(Slots[CurrentSlot]);
    if (present >= 0 && present < PositionsPerSlot)
        RadioButton[present]->setChecked(true);
}

int Tlogfform::selectedPresent() const
{
    for (int i = 0; i < PositionsPerSlot; ++i)
        if (RadioButton[i]->isChecked())
            return i;
    return -1;
}

void Tlogfform::ManualFormToSlot()
{
    TFlightSlot& s = Slots[CurrentSlot];
    s.Mach = vmach->currentText();
    s.FlightLevel = vfl->currentText();
    s.Callsign = vnumber->text();
    s.AircraftType = vairtype->text();
    s.Selcal = VSELCAL->text();
    s.Registration = vregist->text();
    for (int row = 1; row < GridRows; ++row) {
        const int i = row - 1;
        s.PosName[i] = Cells(NameColumn, row);
        const QString time = Cells(TimeColumn, row);
        s.PosTime[i] = IsNotBlank(time) ? InsertTimeSeparator(time) : QString();
        s.PosComment[i] = Cells(CommentColumn, row);
    }
    const int present = selectedPresent();
    if (present >= 0)
        s.Present = QString::number(present);
}

void Tlogfform::nvooactivoChange()
{
    // A slot that cannot be shown leaves the window as far as it was filled, silently.
    try {
        const int value = nvooactivo->Value();
        if (value > nvooactivo->MaxValue()) {
            nvooactivo->SetValue(nvooactivo->MaxValue());
        } else if (value < nvooactivo->MinValue()) {
            nvooactivo->SetValue(nvooactivo->MinValue());
        } else {
            CurrentSlot = short(value);
            SlotToManualForm();
        }
    } catch (...) {
    }
}

void Tlogfform::ClearSlot1Click()
{
    for (QLineEdit* edit : {vnumber, VSELCAL, vregist, vairtype})
        edit->clear();
    vfl->setEditText(QString());
    vmach->setEditText(QString());
    for (int row = 1; row < GridRows; ++row)
        for (int col = NameColumn; col <= CommentColumn; ++col)
            SetCells(col, row, QString());
    Slots[CurrentSlot].Present = "0";
    RadioButton[0]->setChecked(true);
    ManualFormToSlot();
}

void Tlogfform::DeletePosition1Click()
{
    DeleteFirstPosition(CurrentSlot);
}

void Tlogfform::PresenttoFirst1Click()
{
    PresentToFirst(CurrentSlot);
}

void Tlogfform::EstimateTime1Click()
{
    EstimateTimes(CurrentSlot);
}

void Tlogfform::EstimateWaypoints1Click()
{
    EstimateWaypoints(CurrentSlot);
}

void Tlogfform::EstimateTimesandWaypoints1Click()
{
    EstimateWaypoints(CurrentSlot);
    EstimateTimes(CurrentSlot);
}

void Tlogfform::SaveSlot1Click()
{
    CommitCellEditor(StringGrid1);
    const int k = CurrentSlot;
    TFlightSlot& s = Slots[k];
    bool failed = false;

    const QString callsign = vnumber->text();
    if (IsNotBlank(callsign)) {
        if (callsign.size() > 9) {
            ShowInfoError(QStringLiteral("Flight Callsign must have up to 9 characters"), failed);
            return;
        }
        s.Callsign = callsign;
    }

    struct FlightValueCheck {
        QString text;
        QChar prefix;
        bool (*check)(const QString&);
    };
    const FlightValueCheck checks[] = {
        {VSELCAL->text(), QLatin1Char('S'), &CheckSelcalToken},
        {vmach->currentText(), QLatin1Char('M'), &CheckMachToken},
        {vregist->text(), QLatin1Char('R'), &CheckRegistrationToken},
        {vfl->currentText(), QLatin1Char('L'), &CheckLevelToken},
        {vairtype->text(), QLatin1Char('T'), &CheckTypeToken},
    };
    for (const FlightValueCheck& value : checks) {
        if (IsNotBlank(value.text) && value.check(value.prefix + BeforeStar(value.text)))
            return;
    }

    for (int row = 1; row < GridRows; ++row) {
        const int i = row - 1;
        const QString name = Cells(NameColumn, row);
        if (!IsNotBlank(name)) {
            s.PosName[i].clear();
            s.PosComment[i].clear();
        } else if (name.compare(s.PosName[i], Qt::CaseInsensitive) != 0) {
            long double latitude = s.PosLat[i];
            long double longitude = s.PosLong[i];
            QString comment = s.PosComment[i];
            ParsePosition(name, latitude, longitude, failed, comment);
            if (failed)
                return;
            // Compared as the slot will hold them.
            latitude = RoundToReal48(latitude);
            longitude = RoundToReal48(longitude);
            if (IsRepeatedPosition(name, k, i, latitude, longitude)) {
                ShowInfoError(QStringLiteral("Cannot insert two consecutive positions"), failed);
                return;
            }
            s.PosLat[i] = latitude;
            s.PosLong[i] = longitude;
            s.PosComment[i] = comment;
        }
        // A comment the user typed for a position is theirs, over the stored or looked-up one.
        if (IsNotBlank(name) && CellTyped(CommentColumn, row))
            s.PosComment[i] = Cells(CommentColumn, row);
        s.PosName[i] = name;
        const QString time = Cells(TimeColumn, row);
        if (IsNotBlank(time) && time.compare(s.PosTime[i], Qt::CaseInsensitive) != 0 && CheckTimeToken(time))
            return;
        s.PosTime[i] = IsNotBlank(time) ? InsertTimeSeparator(time) : QString();
    }

    const int present = selectedPresent();
    if (present >= 0)
        s.Present = QString::number(present);
    s.Mach = vmach->currentText();
    s.FlightLevel = vfl->currentText();
    s.Callsign = vnumber->text();
    s.Selcal = VSELCAL->text();
    s.Registration = vregist->text();
    s.AircraftType = vairtype->text();
    ShowInfoOk(s.Callsign.text() + QStringLiteral(": Flight data correctly inserted via MANUAL MODE"));
    if (Switches.SearchForAircraftType && !IsNotBlank(s.AircraftType))
        LookupSelcal(s.Callsign, s.AircraftType, s.Selcal, s.Registration);
    SlotToManualForm();
    RefreshOverviewList();
}

void Tlogfform::BitBtn1Click()
{
    HelpCommand(HELP_CONTEXT, HelpContextManualMode);
}

void Tlogfform::BitBtn2Click()
{
    close();
}
