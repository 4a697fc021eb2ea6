// Draw menu: the coordinate grid dialog and the marks of the reference positions.
#include "Unitmain.h"

#include "DbfTable.h"
#include "Gauge.h"
#include "GridMarks.h"
#include "MapImage.h"
#include "MapState.h"
#include "Unitcord.h"
#include "Unitposi.h"
#include "WindowOnDemand.h"
#include "WindowOrder.h"

#include <QToolButton>

void Tmainform::ShowGeographicCoordinates1Click()
{
    ShowInFront(WindowOnDemand(cordForm));
}

void Tmainform::DrawPositions1Click()
{
    WindowOnDemand(posiform);
    BitBtn2->hide();
    BitBtn3->hide();
    BitBtn4->hide();
    Gauge1->SetProgress(0);
    Gauge1->show();
    // Marks drawn before a failing row stay on the picture, so it is shown either way.
    struct ShowPicture {
        TMapImage* image;
        ~ShowPicture() { image->pictureChanged(); }
    } showPicture{Image1};
    // The bar paints itself at once whenever its percentage changes.
    DrawAllPositions(Image1->picture(), *posiform->Table1,
                     [this](int progress) { Gauge1->SetProgress(progress); });
    Gauge1->hide();
    BitBtn2->show();
    BitBtn3->show();
    BitBtn4->show();
    MapModified = true;
}
