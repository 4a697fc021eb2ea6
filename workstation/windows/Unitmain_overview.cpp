// The main window's commands that open the overview and the Delete Slots dialog.
#include "Unitmain.h"

#include "Unitdelt.h"
#include "Unitover.h"
#include "WindowOnDemand.h"
#include "WindowOrder.h"

#include <QAction>

// A window command shows its window, or closes it; a minimised one is brought back instead.
void Tmainform::OverallView1Click()
{
    WindowOnDemand(overForm);
    if (!overForm->isVisible() || overForm->isMinimized()) {
        ShowInFront(overForm);
        OverallView1->setChecked(true);
    } else {
        overForm->close();
        OverallView1->setChecked(false);
    }
}

void Tmainform::BitBtn3Click()
{
    WindowOnDemand(overForm);
    if (!overForm->isVisible() || overForm->isMinimized())
        ShowInFront(overForm);
    else
        overForm->close();
}

void Tmainform::DeleteslotsClick()
{
    WindowOnDemand(deltform);
    TieToOwner(deltform);
    ShowInFront(deltform);
}
