#include "Unitmain.h"

#include "ColoredLabel.h"
#include "Colors.h"
#include "ConnectHandler.h"
#include "FormActivation.h"
#include "Gauge.h"
#include "Help.h"
#include "InfoLine.h"
#include "KestroApplication.h"
#include "LocaleSettings.h"
#include "MapImage.h"
#include "MapState.h"
#include "MediaPlayer.h"
#include "PixelFont.h"
#include "SessionLog.h"
#include "Settings.h"
#include "SharedShortcuts.h"
#include "Unitabt.h"
#include "UpperCaseEdit.h"
#include "WindowOnDemand.h"
#include "WindowOrder.h"
#include "WorkstationHooks.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <functional>

Tmainform* mainform = nullptr;

namespace {

constexpr int MainHelpContext = 31;

// The widest text a clock shows in the locale's long time format, its suffix included.
QString WidestClockText(const QFontMetrics& metrics, const QString& suffix)
{
    QString widest;
    for (const QTime& time : {QTime(0, 0), QTime(12, 0), QTime(23, 59, 59)}) {
        const QString text = FormatLongTime(time) + suffix;
        if (metrics.horizontalAdvance(text) > metrics.horizontalAdvance(widest))
            widest = text;
    }
    return widest;
}
constexpr int NotesMaxLength = 255;
constexpr int TerminalPanelHeight = 49;
constexpr int NotesPanelHeight = 28;

// Sets both pairs of palette roles because widgets differ in which they read: labels and frames
// use Window and WindowText, line edits use Base and Text. It can be called again at any time to
// recolour, as the info line listener does on every message.
void paint(QWidget* widget, const QColor& background, const QColor& text)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::Base, background);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Text, text);
    widget->setPalette(palette);
    // Without this a child label or frame would let its parent's background show through instead
    // of its own Window colour.
    widget->setAutoFillBackground(true);
}

QFrame* makePanel(QWidget* parent, const QColor& background)
{
    auto* panel = new QFrame(parent);
    panel->setFrameStyle(QFrame::Box | QFrame::Plain);
    panel->setLineWidth(1);
    paint(panel, background, ToQColor(clBlack));
    return panel;
}

QLineEdit* makeUpperCaseEdit(QWidget* parent, const QColor& text, const QString& initial)
{
    auto* edit = new QLineEdit(parent);
    MakeUpperCase(edit);
    paint(edit, ToQColor(clGreen), text);
    edit->setFont(PixelFont("Arial", 11));
    edit->setText(initial);
    return edit;
}

// Button glyphs, drawn here to keep the program free of picture files.
QIcon glyph(const std::function<void(QPainter&)>& draw)
{
    QPixmap pixmap(18, 18);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    return QIcon(pixmap);
}

QIcon helpGlyph()
{
    return glyph([](QPainter& p) {
        p.setBrush(QColor(0, 0, 128));
        p.setPen(Qt::NoPen);
        p.drawEllipse(1, 1, 16, 16);
        p.setPen(Qt::white);
        p.setFont(PixelFont("Arial", 13, true));
        p.drawText(QRect(1, 1, 16, 16), Qt::AlignCenter, QStringLiteral("?"));
    });
}

QIcon addGlyph()
{
    return glyph([](QPainter& p) {
        p.setPen(QPen(QColor(0, 128, 0), 4));
        p.drawLine(9, 2, 9, 16);
        p.drawLine(2, 9, 16, 9);
    });
}

QIcon manualGlyph()
{
    return glyph([](QPainter& p) {
        p.setPen(QColor(0, 0, 128));
        p.setBrush(Qt::white);
        p.drawRect(3, 1, 12, 16);
        // Gives three text lines, at y = 5, 9 and 13, inside the sheet that spans 1 to 17.
        for (int y = 5; y <= 13; y += 4)
            p.drawLine(5, y, 13, y);
    });
}

QIcon overviewGlyph()
{
    return glyph([](QPainter& p) {
        p.setPen(QColor(128, 0, 0));
        p.setBrush(QColor(255, 255, 192));
        p.drawRect(1, 3, 16, 12);
        p.drawLine(1, 7, 17, 7);
        p.drawLine(6, 3, 6, 15);
    });
}

QPixmap clockIcon()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ToQColor(clLime), 2));
    p.setBrush(QColor(0, 64, 0));
    p.drawEllipse(2, 2, 28, 28);
    // The two hands start at the centre (16, 16): the long one goes 9 pixels up, the short one 7
    // pixels right, so the clock reads three.
    p.drawLine(16, 16, 16, 7);
    p.drawLine(16, 16, 23, 16);
    return pixmap;
}

QToolButton* makeGlyphButton(QWidget* parent, const QString& caption, const QIcon& icon, QRect place)
{
    auto* button = new QToolButton(parent);
    button->setText(caption);
    button->setIcon(icon);
    button->setIconSize(QSize(18, 18));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setFont(PixelFont("Small Fonts", 8));
    button->setGeometry(place);
    // Tab reaches the button but a mouse click does not move the focus to it, so the caret stays
    // in the edit line the user was typing in.
    button->setFocusPolicy(Qt::TabFocus);
    SetHelpContext(button, MainHelpContext);
    return button;
}

QPushButton* makeButton(QWidget* parent, const QString& caption, QRect place)
{
    auto* button = new QPushButton(caption, parent);
    button->setFont(PixelFont("Small Fonts", 9));
    button->setGeometry(place);
    SetHelpContext(button, MainHelpContext);
    return button;
}

} // namespace

Tmainform::Tmainform(QWidget* parent) : QMainWindow(parent)
{
    mainform = this;
    SetMainForm(this);
    setObjectName(QStringLiteral("mainform"));
    SetHelpContext(this, MainHelpContext);

    buildControls();
    buildMenus();
    ShareMenuShortcuts(this, MainMenu1->findChildren<QAction*>());
    buildFileDialogs();

    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    ConnectHandler(Timer1, &QTimer::timeout, this, &Tmainform::Timer1Timer);
    Timer1->start();
    Timer3 = new QTimer(this);
    Timer3->setInterval(1000);
    ConnectHandler(Timer3, &QTimer::timeout, this, &Tmainform::Timer3Timer);
    Timer3->start();

    // Design size, until the window is maximized.
    resize(664, 411 + MainMenu1->sizeHint().height());
    setWindowState(Qt::WindowMaximized);
    termedit->setFocus();
    // The prompt is selected, so the first report typed replaces it.
    termedit->selectAll();
    new FormActivation(this, [this] { FormActivate(); });

    // A failing creation step is shown; the window stays, set up as far as it got.
    RunStep([this] { FormCreate(); });
}

Tmainform::~Tmainform()
{
    SetInfoLineListener({});
    if (mainform == this)
        mainform = nullptr;
}

void Tmainform::buildControls()
{
    ClientArea = new QWidget(this);
    ClientArea->setObjectName(QStringLiteral("ClientArea"));
    paint(ClientArea, ToQColor(8421440), ToQColor(clBlack));
    ClientArea->installEventFilter(this);
    setCentralWidget(ClientArea);

    Image1 = new TMapImage(this, ClientArea);

    Bevelmap = new QFrame(ClientArea);
    Bevelmap->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Bevelmap->setGeometry(190, 111, 261, 190);
    // The band only shows where the cut goes; presses reach the map beneath it.
    Bevelmap->setAttribute(Qt::WA_TransparentForMouseEvents);
    Bevelmap->hide();

    MediaPlayer1 = new TMediaPlayer(this);

    Panel3 = makePanel(ClientArea, ToQColor(clBlack));
    Panel3->setGeometry(515, 5, 276, 71);
    Image4 = new QLabel(Panel3);
    Image4->setGeometry(24, 5, 32, 32);
    Image4->setPixmap(clockIcon());
    Label1 = MakeColoredLabel(Panel3, QString(), PixelFont("Arial", 19, true, true), ToQColor(clLime));
    Label1->setGeometry(62, 10, 142, 26);
    Label1->setAlignment(Qt::AlignCenter);
    paint(Label1, ToQColor(clBlack), ToQColor(clLime));
    utclabel =
        MakeColoredLabel(Panel3, QStringLiteral("00:00:00 UTC"), PixelFont("Arial", 21), ToQColor(clWhite));
    utcLabel2 = MakeColoredLabel(Panel3, QStringLiteral("00:00:00 LOCAL"), PixelFont("Arial", 15, true),
                                 ToQColor(clSilver));
    // Room for the whole clock texts, as the labels follow their captions. A 12-hour time is
    // wider: the local clock then moves right of the UTC text and the panel grows to the left,
    // keeping its right edge and the read-out there.
    const QFontMetrics utcMetrics = utclabel->fontMetrics();
    const QString widestUtc = WidestClockText(utcMetrics, QStringLiteral(" UTC"));
    const QString widestLocal = WidestClockText(utcLabel2->fontMetrics(), QStringLiteral(" LOCAL"));
    const int utcWidth = utcMetrics.horizontalAdvance(widestUtc) + 2;
    const int localLeft = qMax(150, 10 + utcWidth + 6);
    const int localWidth = utcLabel2->fontMetrics().horizontalAdvance(widestLocal) + 2;
    utclabel->setGeometry(10, 40, utcWidth, utcMetrics.height());
    utcLabel2->setGeometry(localLeft, 45, localWidth, utcLabel2->fontMetrics().height());
    const int grow = qMax(0, localLeft + localWidth + 6 - Panel3->width());
    curlat =
        MakeColoredLabel(Panel3, QStringLiteral("00 00.0"), PixelFont("Small Fonts", 9), ToQColor(clYellow));
    curlat->setGeometry(215, 10, 51, 16);
    curlong =
        MakeColoredLabel(Panel3, QStringLiteral("000 00.0"), PixelFont("Small Fonts", 9), ToQColor(clYellow));
    curlong->setGeometry(215, 25, 51, 11);
    if (grow > 0) {
        Panel3->setGeometry(Panel3->x() - grow, Panel3->y(), Panel3->width() + grow, Panel3->height());
        curlat->move(curlat->x() + grow, curlat->y());
        curlong->move(curlong->x() + grow, curlong->y());
    }

    Panel2 = makePanel(ClientArea, ToQColor(clSilver));
    Panel2->setObjectName(QStringLiteral("Panel2"));
    SetHelpContext(Panel2, MainHelpContext);
    termedit = makeUpperCaseEdit(Panel2, ToQColor(clLime), QStringLiteral("TERMINAL MODE"));
    termedit->setObjectName(QStringLiteral("termedit"));
    termedit->setGeometry(265, 5, 404, 21);
    SetHelpContext(termedit, MainHelpContext);
    termedit->installEventFilter(this);
    infolabel = MakeColoredLabel(Panel2, InfoLine().caption, PixelFont("Arial", 11), ToQColor(clLime));
    infolabel->setGeometry(50, 28, 619, 14);
    infolabel->setAlignment(Qt::AlignCenter);
    paint(infolabel, InfoLine().background, ToQColor(clLime));
    BitBtn1 = makeGlyphButton(Panel2, QStringLiteral("&Help"), helpGlyph(), QRect(8, 4, 37, 39));
    BitBtn4 = makeGlyphButton(Panel2, QStringLiteral("ADD"), addGlyph(), QRect(674, 6, 37, 37));
    BitBtn2 = makeGlyphButton(Panel2, QStringLiteral("Manual"), manualGlyph(), QRect(716, 6, 37, 37));
    BitBtn3 = makeGlyphButton(Panel2, QStringLiteral("Overview"), overviewGlyph(), QRect(758, 7, 37, 37));
    BitBtn7 = makeButton(Panel2, QStringLiteral("&Note Book"), QRect(55, 4, 206, 22));
    Gauge1 = new TGauge(ToQColor(clRed), Panel2);
    Gauge1->setGeometry(678, 6, 110, 15);
    Gauge1->hide();
    Gauge2 = new TGauge(ToQColor(clOlive), Panel2);
    Gauge2->setGeometry(678, 26, 110, 15);
    Gauge2->hide();
    ConnectHandler(BitBtn1, &QToolButton::clicked, this, &Tmainform::BitBtn1Click);
    ConnectHandler(BitBtn2, &QToolButton::clicked, this, &Tmainform::BitBtn2Click);
    ConnectHandler(BitBtn3, &QToolButton::clicked, this, &Tmainform::BitBtn3Click);
    ConnectHandler(BitBtn4, &QToolButton::clicked, this, &Tmainform::BitBtn4Click);
    ConnectHandler(BitBtn7, &QPushButton::clicked, this, &Tmainform::BitBtn7Click);

    Panel4 = makePanel(ClientArea, ToQColor(clBtnFace));
    Panel4->setObjectName(QStringLiteral("Panel4"));
    SetHelpContext(Panel4, MainHelpContext);
    noteedit = makeUpperCaseEdit(Panel4, ToQColor(clYellow), QStringLiteral("NOTES"));
    noteedit->setObjectName(QStringLiteral("noteedit"));
    noteedit->setGeometry(295, 4, 497, 20);
    noteedit->installEventFilter(this);
    BitBtn8 = makeButton(Panel4, QStringLiteral("&Clear Notes"), QRect(10, 4, 66, 20));
    BitBtn9 = makeButton(Panel4, QStringLiteral("T&er <-> Not"), QRect(80, 4, 66, 20));
    BitBtn10 = makeButton(Panel4, QStringLiteral("Term -> &Not"), QRect(150, 4, 66, 20));
    BitBtn11 = makeButton(Panel4, QStringLiteral("Not -> &Term"), QRect(220, 4, 66, 20));
    ConnectHandler(BitBtn8, &QPushButton::clicked, this, &Tmainform::BitBtn8Click);
    ConnectHandler(BitBtn9, &QPushButton::clicked, this, &Tmainform::BitBtn9Click);
    ConnectHandler(BitBtn10, &QPushButton::clicked, this, &Tmainform::BitBtn10Click);
    ConnectHandler(BitBtn11, &QPushButton::clicked, this, &Tmainform::BitBtn11Click);
    Panel4->hide();

    // The terminal line comes first in the tab order.
    setTabOrder(termedit, BitBtn7);
    setTabOrder(BitBtn7, BitBtn1);
    setTabOrder(BitBtn1, BitBtn4);
    setTabOrder(BitBtn4, BitBtn2);
    setTabOrder(BitBtn2, BitBtn3);
}

QAction* Tmainform::addItem(QMenu* menu, const char* caption, int helpContext, void (Tmainform::*handler)(),
                            const QKeySequence& shortcut, bool checkable)
{
    QAction* action = menu->addAction(QString::fromLatin1(caption));
    action->setShortcut(shortcut);
    actionHelpContexts.insert(action, helpContext);
    if (checkable) {
        action->setCheckable(true);
        // The handlers set their own tick, so the one Qt flips on a click is put back first.
        ConnectHandler(action, &QAction::triggered, this, [this, action, handler] {
            action->setChecked(!action->isChecked());
            (this->*handler)();
        });
    } else {
        ConnectHandler(action, &QAction::triggered, this, handler);
    }
    return action;
}

// Builds the menu bar and the map's context menu. Checkable items rely on their handlers to set
// the tick, so a handler that does nothing leaves the item as it was.
void Tmainform::buildMenus()
{
    MainMenu1 = menuBar();
    // Adds a menu to the bar when parentMenu is null, else a submenu. The event filter on the menu
    // is what makes F1 work while it is open, and the topic filed under its menuAction serves as
    // the fallback for items without one.
    const auto addMenu = [this](QMenu* parentMenu, const char* caption, int helpContext) {
        QMenu* menu = parentMenu ? parentMenu->addMenu(QString::fromLatin1(caption))
                                 : MainMenu1->addMenu(QString::fromLatin1(caption));
        menu->installEventFilter(this);
        actionHelpContexts.insert(menu->menuAction(), helpContext);
        return menu;
    };
    const auto key = [](const char* text) { return QKeySequence(QString::fromLatin1(text)); };

    QMenu* file = addMenu(nullptr, "&File", 1);
    menu_file = file->menuAction();
    NewLogFile1 = addItem(file, "&New Log", 10, &Tmainform::NewLogFile1Click);
    OpenLogFile1 = addItem(file, "&Open Log...", 11, &Tmainform::OpenLogFile1Click);
    Savelogfile1 = addItem(file, "&Save Log", 12, &Tmainform::Savelogfile1Click);
    SaveLogFileas1 = addItem(file, "&Save Log &As...", 13, &Tmainform::SaveLogFileas1Click);
    file->addSeparator();
    ExportLogtoTXT1 = addItem(file, "Export Log to TXT...", 15, &Tmainform::ExportLogtoTXT1Click);
    file->addSeparator();
    Exit1 = addItem(file, "&Exit Program", 14, &Tmainform::Exit1Click);

    QMenu* maps = addMenu(nullptr, "&Maps", 2);
    MapChnage1 = maps->menuAction();
    QMenu* newMap = addMenu(maps, "&New Map", 20);
    NewMapFile1 = newMap->menuAction();
    TabularMap1 = addItem(newMap, "&Tabular Map...", 21, &Tmainform::TabularMap1Click);
    NewBlankMap1 = addItem(newMap, "&Centered Map...", 22, &Tmainform::NewBlankMap1Click);
    RectangularMap1 = addItem(newMap, "&OnScreen Map", 23, &Tmainform::RectangularMap1Click);
    Open1 = addItem(maps, "&Open Map...", 24, &Tmainform::Open1Click);
    SaveMapFile1 = addItem(maps, "&Save Map", 25, &Tmainform::SaveMapFile1Click);
    SaveMapFileAs1 = addItem(maps, "&Save Map As...", 26, &Tmainform::SaveMapFileAs1Click);
    maps->addSeparator();
    ReloadCurrentMap1 = addItem(maps, "&Reload Current Map", 28, &Tmainform::ReloadCurrentMap1Click);
    NewWorldMap1 = addItem(maps, "&New World Map", 29, &Tmainform::NewWorldMap1Click);
    maps->addSeparator();
    WorldMap = addItem(maps, "&World Map Show", 27, &Tmainform::WorldMapClick);

    QMenu* track = addMenu(nullptr, "&Track", 3);
    Tracking1 = track->menuAction();
    menu_manual_mode =
        addItem(track, "&Manual Mode...", 30, &Tmainform::menu_manual_modeClick, key("F2"), true);
    TerminalMode1 = addItem(track, "&Terminal Mode", 31, &Tmainform::TerminalMode1Click, key("F3"), true);
    // Matches the starting state: Panel2 is visible from the start, and TerminalMode1Click decides
    // from this tick whether to hide or show it.
    TerminalMode1->setChecked(true);
    OverallView1 = addItem(track, "&Overview...", 32, &Tmainform::OverallView1Click, key("F4"), true);
    track->addSeparator();
    Deleteslots = addItem(track, "&Delete Slots...", 34, &Tmainform::DeleteslotsClick);
    track->addSeparator();
    EstimateALLTimes1 = addItem(track, "Estimate ALL T&imes", 36, &Tmainform::EstimateALLTimes1Click);
    EstimateALLWaypoints1 =
        addItem(track, "Estimate ALL &Waypoints", 36, &Tmainform::EstimateALLWaypoints1Click);
    EstimateALLTimesandWaypoints1 = addItem(track, "Estimate &ALL (Times and Waypoints)", 36,
                                            &Tmainform::EstimateALLTimesandWaypoints1Click);
    PresenttoFirstALL1 = addItem(track, "&Present to First ALL", 36, &Tmainform::PresenttoFirstALL1Click);
    UpdateALL1 = addItem(track, "&Update ALL", 36, &Tmainform::UpdateALL1Click);
    track->addSeparator();
    StartTracking1 = addItem(track, "&Tracking", 35, &Tmainform::StartTracking1Click, key("F12"), true);

    QMenu* draw = addMenu(nullptr, "&Draw", 4);
    Display1 = draw->menuAction();
    ShowGeographicCoordinates1 = addItem(draw, "Draw &Geographic Coordinates...", 40,
                                         &Tmainform::ShowGeographicCoordinates1Click, key("Ctrl+G"));
    DrawPositions1 = addItem(draw, "Draw &Positions", 41, &Tmainform::DrawPositions1Click, key("Ctrl+P"));
    DrawDigitalisedMap1 =
        addItem(draw, "Draw &Digitalized Map", 42, &Tmainform::DrawDigitalisedMap1Click, key("Ctrl+D"));
    draw->addSeparator();
    submenu_repaint = addItem(draw, "&Fill Current Map", 43, &Tmainform::submenu_repaintClick);

    QMenu* tools = addMenu(nullptr, "&Utilities", 5);
    Tools1 = tools->menuAction();
    PositionExplorer1 =
        addItem(tools, "&Position Explorer...", 50, &Tmainform::PositionExplorer1Click, key("F5"));
    SELCALRegistrationExplorer1 = addItem(tools, "&SELCAL / Registration Explorer...", 51,
                                          &Tmainform::SELCALRegistrationExplorer1Click, key("F6"));
    RouteExplorer1 = addItem(tools, "&Route Explorer...", 58, &Tmainform::RouteExplorer1Click);
    tools->addSeparator();
    FrequencyInformation1 =
        addItem(tools, "&Frequency Information", 52, &Tmainform::FrequencyInformation1Click);
    TwoLetterCodeInforamation1 = addItem(tools, "&Two Letter Code Information", 53,
                                         &Tmainform::TwoLetterCodeInforamation1Click, key("F7"));
    ThreeLetterCodeInformation1 = addItem(tools, "T&hree Letter Code Information", 54,
                                          &Tmainform::ThreeLetterCodeInformation1Click, key("F8"));
    AirportsInformation1 =
        addItem(tools, "&Airport Information...", 56, &Tmainform::AirportsInformation1Click);
    tools->addSeparator();
    Distanceandbearing1 =
        addItem(tools, "&Distance and Bearing...", 55, &Tmainform::Distanceandbearing1Click);
    tools->addSeparator();
    SetSystemTimeandDate1 =
        addItem(tools, "&Set System Time and Date...", 57, &Tmainform::SetSystemTimeandDate1Click);

    QMenu* options = addMenu(nullptr, "&Options", 6);
    menu_options = options->menuAction();
    submenu_Optimize = addItem(options, "&Configuration...", 60, &Tmainform::submenu_OptimizeClick);
    options->addSeparator();
    FlightNumber = addItem(options, "Show &Callsign", 61, &Tmainform::FlightNumberClick, key("Ctrl+C"), true);
    FlightLevel1 =
        addItem(options, "Show Flight &Level", 61, &Tmainform::FlightLevel1Click, key("Ctrl+F"), true);
    MachNumber1 =
        addItem(options, "Show &Mach Number", 61, &Tmainform::MachNumber1Click, key("Ctrl+M"), true);
    AircraftType1 =
        addItem(options, "Show &Aircraft Type", 61, &Tmainform::AircraftType1Click, key("Ctrl+T"), true);
    options->addSeparator();
    Sound1 = addItem(options, "&Sound", 61, &Tmainform::Sound1Click, {}, true);
    options->addSeparator();
    SearchbySELCAL1 =
        addItem(options, "Search for Aircraft &Type", 61, &Tmainform::SearchbySELCAL1Click, {}, true);

    QMenu* help = addMenu(nullptr, "&Help", 0);
    menu_help = help->menuAction();
    Contents1 = addItem(help, "&Contents", 0, &Tmainform::Contents1Click);
    TopicSearch1 = addItem(help, "&Topic Search", 0, &Tmainform::TopicSearch1Click);
    GettingStarted1 = addItem(help, "&Getting Started", 0, &Tmainform::GettingStarted1Click);
    help->addSeparator();
    submenu_about = addItem(help, "&About...", 0, &Tmainform::submenu_aboutClick);

    // Made directly rather than through addMenu, so it has no event filter and F1 over it is not
    // handled by this window.
    Popupmain = new QMenu(this);
    Popupmain->setObjectName(QStringLiteral("Popupmain"));
    Center111 = addItem(Popupmain, "Center (same zoom)", 0, &Tmainform::Center111Click);
    Center211 = addItem(Popupmain, "Center (0.5NM/pixel)", 0, &Tmainform::Center211Click);
    Center311 = addItem(Popupmain, "Center (1NM/pixel)", 0, &Tmainform::Center311Click);
    Center411 = addItem(Popupmain, "Center (10NM/pixel)", 0, &Tmainform::Center411Click);
    Center511 = addItem(Popupmain, "Center (30NM/pixel)", 0, &Tmainform::Center511Click);
    Popupmain->addSeparator();
    AddPosition1 = addItem(Popupmain, "Add Position (with mouse)", 0, &Tmainform::AddPosition1Click);
    CalculateDistance1 =
        addItem(Popupmain, "Distance and Bearing (with mouse)", 0, &Tmainform::CalculateDistance1Click);
    Popupmain->addSeparator();
    NewRectMap1 = addItem(Popupmain, "New OnScreen  Map", 0, &Tmainform::NewRectMap1Click);
    AbortRectMap = addItem(Popupmain, "Abort OnScreen Map", 0, &Tmainform::AbortRectMapClick);
}

// Prepares the five dialogs once, for reuse by the menu handlers. A name typed without an
// extension gets the default suffix, so "flight" in the log dialogs becomes "flight.log".
void Tmainform::buildFileDialogs()
{
    const auto makeDialog = [this](const char* title, const char* suffix, const char* filter, int helpContext,
                                   bool opening) {
        auto* dialog = new QFileDialog(this, QString::fromLatin1(title));
        // Qt's own dialog, so it behaves the same everywhere and tests can drive it.
        dialog->setOption(QFileDialog::DontUseNativeDialog);
        dialog->setDefaultSuffix(QString::fromLatin1(suffix));
        dialog->setNameFilter(QString::fromLatin1(filter));
        dialog->setAcceptMode(opening ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
        // The file must exist for opening; saving asks before overwriting.
        dialog->setFileMode(opening ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        // The TXT export passes 0 and so gets no help topic of its own.
        if (helpContext != 0)
            SetHelpContext(dialog, helpContext);
        return dialog;
    };
    OpenDialog1 = makeDialog("Open Log File", "log", "Log Files (*.log)", 11, true);
    SaveDialog1 = makeDialog("Save Log File As", "log", "Log Files (*.log)", 13, false);
    OpenDialog2 = makeDialog("Open Map File", "map", "Map Files (*.map)", 24, true);
    SaveDialog2 = makeDialog("Save Map File As", "map", "Map Files (*.map)", 26, false);
    SaveDialog3 = makeDialog("Export Log to TXT", "txt", "Text files (*.txt)", 0, false);
}

// Returns 0 for an action that was never filed, and for null, which is what a menu reports when
// nothing is highlighted.
int Tmainform::HelpContextOfAction(const QAction* action) const
{
    return actionHelpContexts.value(action, 0);
}

void Tmainform::FormCreate()
{
    Timer3->stop();
    setWindowState(Qt::WindowMaximized);
    Label1->setText(QStringLiteral("Kestro 1.11"));

    SetInfoLineListener([this](const InfoLineState& state) {
        // The strip holds one line: a line break in a message shows as a blank.
        infolabel->setText(QString(state.caption).replace(QLatin1Char('\r'), QLatin1Char(' ')));
        paint(infolabel, state.background, ToQColor(clLime));
    });
    stopTimersHook.set([this] {
        Timer1->stop();
        Timer3->stop();
    });
    startTimersHook.set([this] {
        Timer1->start();
        Timer3->start();
    });

    // The fonts are program-wide values that exist from the start. A step that fails is
    // shown and the next one still runs, so the program never starts without its labels,
    // log name or timers.
    RunStep([] { CreateIniFile(); });
    RunStep([] { LoadSettings(); });
    showOptionsFromSettings();
    LogFileName = DefaultLogFileName();
    RunStep([this] { DisarmClickModes(); });
    RunStep([this] { Timer1->setInterval(CalcInterval * 1000); });
    MapModified = false;
    RunStep([this] { WorldMapClick(); });
    RunStep([this] { UpdateMainCaption(); });
    RunStep([this] { CreateFlightLabels(); });
    RunStep([] { LoadLogFile(); });
    Timer3->start();
}

// Fits the controls to the current client width; vertical positions stay as built. At width 1000
// the clock panel moves to x = 709, and the terminal line becomes 604 wide and ends at 265 + 604 =
// 869. The three buttons follow at 874, 916 and 958, the last ending 5 pixels from the edge.
void Tmainform::FormActivate()
{
    const int width = ClientArea->width();
    Panel3->move(width - Panel3->width() - 15, Panel3->y());
    termedit->resize(width - 396, termedit->height());
    noteedit->resize(width - 303, noteedit->height());
    const int editRight = termedit->x() + termedit->width();
    BitBtn4->move(editRight + 5, BitBtn4->y());
    BitBtn2->move(editRight + 47, BitBtn2->y());
    BitBtn3->move(editRight + 89, BitBtn3->y());
    Gauge1->move(editRight + 9, Gauge1->y());
    Gauge2->move(editRight + 9, Gauge2->y());
    // The strip starts at x = 50, so at width 1000 it is 819 wide and ends at 869, level with the
    // terminal line.
    infolabel->resize(width - 181, infolabel->height());
}

// Works upwards from the bottom edge, taking off the height of each shown panel. At a client
// height of 600 with both shown, Panel2 is at y = 551 and Panel4 at 523.
void Tmainform::alignBottomPanels()
{
    // Both panels hang from the bottom edge, the notes panel directly above the terminal panel.
    const int width = ClientArea->width();
    int bottom = ClientArea->height();
    // isHidden() tells whether the panel itself was hidden. isVisible() would also be false while
    // the main window is not on screen yet, and the panels would then be left unplaced.
    if (!Panel2->isHidden()) {
        bottom -= TerminalPanelHeight;
        Panel2->setGeometry(0, bottom, width, TerminalPanelHeight);
    }
    if (!Panel4->isHidden()) {
        bottom -= NotesPanelHeight;
        Panel4->setGeometry(0, bottom, width, NotesPanelHeight);
    }
    // A hidden terminal panel is still moved to its docked place, so it appears there when shown
    // again.
    if (Panel2->isHidden())
        Panel2->setGeometry(0, ClientArea->height() - TerminalPanelHeight, width, TerminalPanelHeight);
}

// Ends the program in order. Settings are saved first, and if that fails the method returns with
// timers, labels and windows untouched, so the user can go on working.
void Tmainform::Exit1Click()
{
    if (!RunStep([] { SaveSettings(); }))
        return;
    // The timers stop before the flight labels are freed, so no tick can run against labels that
    // are gone.
    Timer1->stop();
    Timer3->stop();
    // The list is a copy taken before the first close, so closing windows does not disturb the
    // loop. This window is left out because it has to close last.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != this && window->isVisible())
            window->close();
    }
    FreeFlightLabels();
    // Comes after SaveSettings, as the ini file must last until the settings are stored.
    FreeIniFile();
    // Leads to closeEvent, which quits the application.
    close();
}

void Tmainform::submenu_aboutClick()
{
    ExecModal(WindowOnDemand(abtform));
}

// Switches the terminal panel on or off, going by the tick from before the click, which addItem
// restored. Switching off also hides the notes panel; switching on brings back only the terminal
// panel, and the notes return through the Note Book button.
void Tmainform::TerminalMode1Click()
{
    if (TerminalMode1->isChecked()) {
        TerminalMode1->setChecked(false);
        Panel2->hide();
        Panel4->hide();
    } else {
        TerminalMode1->setChecked(true);
        Panel2->show();
        termedit->setFocus();
    }
    alignBottomPanels();
}

// Shows or hides the notes panel. Hiding needs no realignment, because the terminal panel is
// placed first from the bottom and does not move.
void Tmainform::BitBtn7Click()
{
    if (Panel4->isVisible()) {
        Panel4->hide();
        return;
    }
    // Puts the panel directly above the terminal panel before it is shown, so it does not flash up
    // at its old place; alignBottomPanels then sets the final geometry.
    Panel4->setGeometry(Panel2->x(), Panel2->y() - Panel4->height(), Panel2->width(), Panel4->height());
    Panel4->show();
    Panel4->raise();
    alignBottomPanels();
}

void Tmainform::BitBtn8Click()
{
    noteedit->clear();
}

void Tmainform::BitBtn9Click()
{
    // The terminal text is kept aside because the next line overwrites it; without the copy both
    // lines would end up with the notes.
    const QString terminal = termedit->text();
    termedit->setText(noteedit->text());
    noteedit->setText(terminal);
}

void Tmainform::BitBtn10Click()
{
    // Appends without a separator and cuts at the end: 250 characters of notes and 20 from the
    // terminal make 270, of which the last 15 are dropped. The terminal line keeps its text.
    noteedit->setText((noteedit->text() + termedit->text()).left(NotesMaxLength));
}

void Tmainform::BitBtn11Click()
{
    // Replaces the terminal text, unlike the opposite button, which appends. The notes stay as
    // they are.
    termedit->setText(noteedit->text());
}

// The option handlers share one pattern: flip the tick that addItem put back, then copy the whole
// set of ticks into Switches.
void Tmainform::FlightNumberClick()
{
    FlightNumber->setChecked(!FlightNumber->isChecked());
    storeOptionsToSettings();
}

void Tmainform::FlightLevel1Click()
{
    FlightLevel1->setChecked(!FlightLevel1->isChecked());
    storeOptionsToSettings();
}

void Tmainform::MachNumber1Click()
{
    MachNumber1->setChecked(!MachNumber1->isChecked());
    storeOptionsToSettings();
}

void Tmainform::AircraftType1Click()
{
    AircraftType1->setChecked(!AircraftType1->isChecked());
    storeOptionsToSettings();
}

void Tmainform::Sound1Click()
{
    Sound1->setChecked(!Sound1->isChecked());
    storeOptionsToSettings();
}

// Despite its name this item controls Switches.SearchForAircraftType, as its caption says.
void Tmainform::SearchbySELCAL1Click()
{
    SearchbySELCAL1->setChecked(!SearchbySELCAL1->isChecked());
    storeOptionsToSettings();
}

// The ticks are set with setChecked, which does not emit triggered, so no option handler runs and
// half-updated ticks are never copied back into Switches.
void Tmainform::showOptionsFromSettings()
{
    FlightNumber->setChecked(Switches.ShowCallsign);
    FlightLevel1->setChecked(Switches.ShowFlightLevel);
    MachNumber1->setChecked(Switches.ShowMachNumber);
    AircraftType1->setChecked(Switches.ShowAircraftType);
    Sound1->setChecked(Switches.Sound);
    SearchbySELCAL1->setChecked(Switches.SearchForAircraftType);
}

// Copies the six ticks together, whichever one changed. A new option needs a line here and one in
// showOptionsFromSettings, or its tick and its setting drift apart. Nothing is written to disk
// here; Exit1Click calls SaveSettings.
void Tmainform::storeOptionsToSettings()
{
    Switches.ShowCallsign = FlightNumber->isChecked();
    Switches.ShowFlightLevel = FlightLevel1->isChecked();
    Switches.ShowMachNumber = MachNumber1->isChecked();
    Switches.ShowAircraftType = AircraftType1->isChecked();
    Switches.Sound = Sound1->isChecked();
    Switches.SearchForAircraftType = SearchbySELCAL1->isChecked();
}

void Tmainform::Contents1Click()
{
    HelpCommand(HELP_CONTENTS, 0);
}

void Tmainform::TopicSearch1Click()
{
    HelpCommand(HELP_PARTIALKEY, 0);
}

void Tmainform::GettingStarted1Click()
{
    HelpCommand(HELP_CONTEXT, 80);
}

void Tmainform::BitBtn1Click()
{
    HelpCommand(HELP_CONTEXT, MainHelpContext);
}

void Tmainform::closeEvent(QCloseEvent* event)
{
    // Closing the main window in any way ends the program, tool windows open or not.
    event->accept();
    QCoreApplication::quit();
}

void Tmainform::contextMenuEvent(QContextMenuEvent* event)
{
    // popup() returns at once instead of waiting for a choice, so the timers and the map go on
    // while the menu is open; the chosen item arrives through its own handler.
    Popupmain->popup(event->globalPos());
}

bool Tmainform::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ClientArea && event->type() == QEvent::Resize) {
        alignBottomPanels();
    } else if (watched == termedit && event->type() == QEvent::KeyPress) {
        RunStep([this, event] { termeditKeyDown(static_cast<QKeyEvent*>(event)); });
    } else if (watched == termedit && event->type() == QEvent::MouseButtonRelease) {
        RunStep([this] { termeditClick(); });
    } else if ((watched == termedit || watched == noteedit) && event->type() == QEvent::ShortcutOverride) {
        // Menu shortcuts win over the edits' own keys (Ctrl+C is Show Callsign here).
        auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence pressed(key->keyCombination());
        for (const QAction* action : actionHelpContexts.keys()) {
            if (!action->shortcut().isEmpty() && action->shortcut() == pressed) {
                event->ignore();
                return true;
            }
        }
    } else if (event->type() == QEvent::KeyPress && qobject_cast<QMenu*>(watched)) {
        // F1 over an open menu opens the topic of the highlighted item, else of the menu.
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F1) {
            auto* menu = static_cast<QMenu*>(watched);
            int context = HelpContextOfAction(menu->activeAction());
            if (context == 0)
                context = HelpContextOfAction(menu->menuAction());
            if (context != 0)
                HelpCommand(HELP_CONTEXT, context);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}
