// The main window's commands that open the overview and the Delete Slots dialog.
#include "Unitmain.h"

#include "Unitdelt.h"
#include "Unitover.h"

#include <QAction>

void Tmainform::OverallView1Click()
{
    if (!overForm)
        return;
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
    if (!overForm)
        return;
    if (!overForm->isVisible())
        overForm->show();
    else
        overForm->close();
}

void Tmainform::DeleteslotsClick()
{
    if (!deltform)
        return;
    deltform->show();
    deltform->raise();
    deltform->activateWindow();
}
