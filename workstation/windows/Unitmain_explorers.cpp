// Utilities menu: the reference explorers and the text viewers.
#include "Unitmain.h"

#include "Unitairp.h"
#include "Unitfreq.h"
#include "Unitposi.h"
#include "Unitrota.h"
#include "Unitselc.h"
#include "Unitvari.h"
#include "WindowOnDemand.h"

namespace {

// Takes the window pointer by reference so that WindowOnDemand works on the global itself, not a
// copy. Each window type used here needs its own ShowWindow method.
template <typename Window> void Show(Window*& window)
{
    WindowOnDemand(window)->ShowWindow();
}

} // namespace

void Tmainform::PositionExplorer1Click()
{
    Show(posiform);
}

void Tmainform::SELCALRegistrationExplorer1Click()
{
    Show(selcform);
}

void Tmainform::RouteExplorer1Click()
{
    Show(rotaform);
}

void Tmainform::FrequencyInformation1Click()
{
    Show(freqform);
}

void Tmainform::TwoLetterCodeInforamation1Click()
{
    // Set before the window is shown: both code lists share variform, and only this name differs
    // between the two commands.
    InfoTextFileName = QStringLiteral("2code.dat");
    Show(variform);
}

void Tmainform::ThreeLetterCodeInformation1Click()
{
    InfoTextFileName = QStringLiteral("3code.dat");
    Show(variform);
}

void Tmainform::AirportsInformation1Click()
{
    Show(airpform);
}
