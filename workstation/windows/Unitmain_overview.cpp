// The main window's commands that open the overview and the Delete Slots dialog.
#include "Unitmain.h"

#include "Unitdelt.h"
#include "Unitover.h"
#include "WindowOnDemand.h"

#include <QAction>

void Tmainform::OverallView1Click()
{
    WindowOnDemand(overForm);
    if (!overForm->isVisible()) {
        overForm->show();
        OverallView1->setChecked(true);
    } else {
        overForm->close();
        OverallView1->setChecked(false);
    }
}

void Tmainform::BitBtn3Click()
{
    WindowOnDemand(overForm);
    if (!overForm->isVisible())
        overForm->show();
    else
        overForm->close();
}

void Tmainform::DeleteslotsClick()
{
    WindowOnDemand(deltform);
    deltform->show();
    deltform->raise();
    deltform->activateWindow();
}
