#include "Unitspc2.h"

#include "AircraftLookup.h"
#include "SqlQuery.h"

Tspc2form* spc2form = nullptr;

Tspc2form::Tspc2form(QWidget* parent)
    : TChooserForm({QStringLiteral("Please specify the Aircraft you are refering to..."),
                    QStringLiteral("Kestro 1.11 - Aircraft Specify"), QStringLiteral("SELCAL.DBF"), 71},
                   AircraftQuery(), parent)
{
    SetAircraftChooser([this](SqlQuery&) { choose(); });
}

Tspc2form::~Tspc2form()
{
    SetAircraftChooser(nullptr);
    if (spc2form == this)
        spc2form = nullptr;
}
