#include "Unitmain.h"

#include "RouteEstimates.h"
#include "Unitlogf.h"
#include "WindowOnDemand.h"
#include "WindowOrder.h"

#include <QAction>

// Track|Manual Mode... (F2): shows or closes the manual-mode window, with the check mark.
void Tmainform::menu_manual_modeClick()
{
    WindowOnDemand(logfform);
    if (!logfform->isVisible() || logfform->isMinimized()) {
        ShowInFront(logfform);
        menu_manual_mode->setChecked(true);
    } else {
        logfform->close();
        menu_manual_mode->setChecked(false);
    }
}

// button Manual: the same, leaving the check mark alone.
void Tmainform::BitBtn2Click()
{
    WindowOnDemand(logfform);
    if (!logfform->isVisible() || logfform->isMinimized())
        ShowInFront(logfform);
    else
        logfform->close();
}

// Track|Estimate ALL Times
void Tmainform::EstimateALLTimes1Click()
{
    EstimateAllTimes();
}

// Track|Estimate ALL Waypoints
void Tmainform::EstimateALLWaypoints1Click()
{
    EstimateAllWaypoints();
}

// Track|Estimate ALL (Times and Waypoints)
void Tmainform::EstimateALLTimesandWaypoints1Click()
{
    EstimateAllTimesAndWaypoints();
}

// Track|Present to First ALL
void Tmainform::PresenttoFirstALL1Click()
{
    PresentToFirstAll();
}

// Track|Update ALL
void Tmainform::UpdateALL1Click()
{
    UpdateAll();
}
