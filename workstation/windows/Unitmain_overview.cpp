// The main window's commands that open the overview and the Delete Slots dialog.
#include "Unitmain.h"

#include "Unitdelt.h"
#include "Unitover.h"
#include "WindowOrder.h"

#include <QAction>

// A window command shows its window, or closes it; a minimised one is brought back instead.
void Tmainform::OverallView1Click()
{
    if (!overForm)
        return;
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
    if (!overForm)
        return;
    if (!overForm->isVisible() || overForm->isMinimized())
        ShowInFront(overForm);
    else
        overForm->close();
}

void Tmainform::DeleteslotsClick()
{
    if (!deltform)
        return;
    TieToOwner(deltform);
    ShowInFront(deltform);
}
