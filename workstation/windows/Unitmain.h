#pragma once

#include "WorkstationHooks.h"

#include <QHash>
#include <QKeySequence>
#include <QMainWindow>

class QAction;
class QCloseEvent;
class QContextMenuEvent;
class QFileDialog;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QTimer;
class QToolButton;
class TGauge;
class TMapImage;
class TMediaPlayer;

// The main window: the radar view with the terminal panel along its foot and the clock
// panel at its top right. Its handlers are split over several files, one per concern
// (Unitmain_*.cpp).
class Tmainform final : public QMainWindow {
    Q_OBJECT
public:
    explicit Tmainform(QWidget* parent = nullptr);
    ~Tmainform() override;

    // The client area: Image1, Bevelmap, the panels and the flight labels live on it.
    QWidget* ClientArea = nullptr;

    // Controls, with the names the rest of the program knows them by.
    TMapImage* Image1 = nullptr;
    QFrame* Bevelmap = nullptr;
    QFrame* Panel2 = nullptr;
    QLineEdit* termedit = nullptr;
    QLabel* infolabel = nullptr;
    QToolButton* BitBtn1 = nullptr;
    QToolButton* BitBtn4 = nullptr;
    QToolButton* BitBtn2 = nullptr;
    QToolButton* BitBtn3 = nullptr;
    QPushButton* BitBtn7 = nullptr;
    TGauge* Gauge1 = nullptr;
    TGauge* Gauge2 = nullptr;
    QFrame* Panel3 = nullptr;
    QLabel* Image4 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* utclabel = nullptr;
    QLabel* utcLabel2 = nullptr;
    QLabel* curlat = nullptr;
    QLabel* curlong = nullptr;
    QFrame* Panel4 = nullptr;
    QLineEdit* noteedit = nullptr;
    QPushButton* BitBtn8 = nullptr;
    QPushButton* BitBtn9 = nullptr;
    QPushButton* BitBtn10 = nullptr;
    QPushButton* BitBtn11 = nullptr;
    TMediaPlayer* MediaPlayer1 = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* Timer3 = nullptr;

    // File dialogs for session logs, map files and the text export.
    QFileDialog* OpenDialog1 = nullptr;
    QFileDialog* SaveDialog1 = nullptr;
    QFileDialog* OpenDialog2 = nullptr;
    QFileDialog* SaveDialog2 = nullptr;
    QFileDialog* SaveDialog3 = nullptr;

    // Main menu.
    QMenuBar* MainMenu1 = nullptr;
    QAction* menu_file = nullptr;
    QAction* NewLogFile1 = nullptr;
    QAction* OpenLogFile1 = nullptr;
    QAction* Savelogfile1 = nullptr;
    QAction* SaveLogFileas1 = nullptr;
    QAction* ExportLogtoTXT1 = nullptr;
    QAction* Exit1 = nullptr;
    QAction* MapChnage1 = nullptr;
    QAction* NewMapFile1 = nullptr;
    QAction* TabularMap1 = nullptr;
    QAction* NewBlankMap1 = nullptr;
    QAction* RectangularMap1 = nullptr;
    QAction* Open1 = nullptr;
    QAction* SaveMapFile1 = nullptr;
    QAction* SaveMapFileAs1 = nullptr;
    QAction* ReloadCurrentMap1 = nullptr;
    QAction* NewWorldMap1 = nullptr;
    QAction* WorldMap = nullptr;
    QAction* Tracking1 = nullptr;
    QAction* menu_manual_mode = nullptr;
    QAction* TerminalMode1 = nullptr;
    QAction* OverallView1 = nullptr;
    QAction* Deleteslots = nullptr;
    QAction* EstimateALLTimes1 = nullptr;
    QAction* EstimateALLWaypoints1 = nullptr;
    QAction* EstimateALLTimesandWaypoints1 = nullptr;
    QAction* PresenttoFirstALL1 = nullptr;
    QAction* UpdateALL1 = nullptr;
    QAction* StartTracking1 = nullptr;
    QAction* Display1 = nullptr;
    QAction* ShowGeographicCoordinates1 = nullptr;
    QAction* DrawPositions1 = nullptr;
    QAction* DrawDigitalisedMap1 = nullptr;
    QAction* submenu_repaint = nullptr;
    QAction* Tools1 = nullptr;
    QAction* PositionExplorer1 = nullptr;
    QAction* SELCALRegistrationExplorer1 = nullptr;
    QAction* RouteExplorer1 = nullptr;
    QAction* FrequencyInformation1 = nullptr;
    QAction* TwoLetterCodeInforamation1 = nullptr;
    QAction* ThreeLetterCodeInformation1 = nullptr;
    QAction* AirportsInformation1 = nullptr;
    QAction* Distanceandbearing1 = nullptr;
    QAction* SetSystemTimeandDate1 = nullptr;
    QAction* menu_options = nullptr;
    QAction* submenu_Optimize = nullptr;
    QAction* FlightNumber = nullptr;
    QAction* FlightLevel1 = nullptr;
    QAction* MachNumber1 = nullptr;
    QAction* AircraftType1 = nullptr;
    QAction* Sound1 = nullptr;
    QAction* SearchbySELCAL1 = nullptr;
    QAction* menu_help = nullptr;
    QAction* Contents1 = nullptr;
    QAction* TopicSearch1 = nullptr;
    QAction* GettingStarted1 = nullptr;
    QAction* submenu_about = nullptr;

    // Pop-up menu of the map.
    QMenu* Popupmain = nullptr;
    QAction* Center111 = nullptr;
    QAction* Center211 = nullptr;
    QAction* Center311 = nullptr;
    QAction* Center411 = nullptr;
    QAction* Center511 = nullptr;
    QAction* AddPosition1 = nullptr;
    QAction* CalculateDistance1 = nullptr;
    QAction* NewRectMap1 = nullptr;
    QAction* AbortRectMap = nullptr;

    // Help context of a menu item (0 where it has none).
    int HelpContextOfAction(const QAction* action) const;

    // Builds the window caption from the current log and map files.
    void UpdateMainCaption();

public slots:
    void FormCreate();
    void FormActivate();

    // File
    void NewLogFile1Click();
    void OpenLogFile1Click();
    void Savelogfile1Click();
    void SaveLogFileas1Click();
    void ExportLogtoTXT1Click();
    void Exit1Click();
    // Maps
    void TabularMap1Click();
    void NewBlankMap1Click();
    void RectangularMap1Click();
    void Open1Click();
    void SaveMapFile1Click();
    void SaveMapFileAs1Click();
    void ReloadCurrentMap1Click();
    void NewWorldMap1Click();
    void WorldMapClick();
    // Track
    void menu_manual_modeClick();
    void TerminalMode1Click();
    void OverallView1Click();
    void DeleteslotsClick();
    void EstimateALLTimes1Click();
    void EstimateALLWaypoints1Click();
    void EstimateALLTimesandWaypoints1Click();
    void PresenttoFirstALL1Click();
    void UpdateALL1Click();
    void StartTracking1Click();
    // Draw
    void ShowGeographicCoordinates1Click();
    void DrawPositions1Click();
    void DrawDigitalisedMap1Click();
    void submenu_repaintClick();
    // Utilities
    void PositionExplorer1Click();
    void SELCALRegistrationExplorer1Click();
    void RouteExplorer1Click();
    void FrequencyInformation1Click();
    void TwoLetterCodeInforamation1Click();
    void ThreeLetterCodeInformation1Click();
    void AirportsInformation1Click();
    void Distanceandbearing1Click();
    void SetSystemTimeandDate1Click();
    // Options
    void submenu_OptimizeClick();
    void FlightNumberClick();
    void FlightLevel1Click();
    void MachNumber1Click();
    void AircraftType1Click();
    void Sound1Click();
    void SearchbySELCAL1Click();
    // Help
    void Contents1Click();
    void TopicSearch1Click();
    void GettingStarted1Click();
    void submenu_aboutClick();
    // Pop-up menu
    void Center111Click();
    void Center211Click();
    void Center311Click();
    void Center411Click();
    void Center511Click();
    void AddPosition1Click();
    void CalculateDistance1Click();
    void NewRectMap1Click();
    void AbortRectMapClick();
    // Panels
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void BitBtn7Click();
    void BitBtn8Click();
    void BitBtn9Click();
    void BitBtn10Click();
    void BitBtn11Click();
    void termeditClick();
    void termeditKeyDown(QKeyEvent* event);
    // Map picture: x and y are picture pixels.
    void Image2MouseDown(Qt::MouseButton button, int x, int y);
    void Image2MouseMove(int x, int y);
    // Timers
    void Timer1Timer();
    void Timer3Timer();

protected:
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void buildMenus();
    void buildFileDialogs();
    void alignBottomPanels();
    QAction* addItem(QMenu* menu, const char* caption, int helpContext, void (Tmainform::*handler)(),
                     const QKeySequence& shortcut = {}, bool checkable = false);
    // The Options ticks and the switch values they stand for, kept the same both ways.
    void showOptionsFromSettings();
    void storeOptionsToSettings();

    // Creation and exit steps, written beside the handlers of their concern.
    void DisarmClickModes();   // the map click modes off
    void CreateFlightLabels(); // the 50 flight labels, hidden
    void FreeFlightLabels();   // the 50 flight labels

    QHash<const QAction*, int> actionHelpContexts;
    HookBinding stopTimersHook{&WorkstationHooks::stopTimers};
    HookBinding startTimersHook{&WorkstationHooks::startTimers};
};

// The main window, created first at start-up; closing it ends the program.
extern Tmainform* mainform;
