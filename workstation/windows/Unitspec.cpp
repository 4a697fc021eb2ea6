#include "Unitspec.h"

#include "PositionResolution.h"
#include "SqlQuery.h"

Tspecform* specform = nullptr;

Tspecform::Tspecform(QWidget* parent)
    : TChooserForm({QStringLiteral("Please specify the Position you are refering to..."),
                    QStringLiteral("Kestro 1.11 - Position Specify"), QStringLiteral("AIRDATA.DBF"), 70},
                   PositionQuery(), parent)
{
    SetPositionChooser([this](SqlQuery&) { choose(); });
}

Tspecform::~Tspecform()
{
    SetPositionChooser(nullptr);
    if (specform == this)
        specform = nullptr;
}
