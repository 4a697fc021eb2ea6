#include "KestroApplication.h"
#include "LocaleSettings.h"
#include "Startup.h"
#include "Unitmain.h"

int main(int argc, char** argv)
{
    KestroApplication app(argc, argv);
    LocaleSettings::current().loadFromSystem();
    StartProgram();
    if (!mainform)
        return 1;
    const int result = app.exec();
    DestroyWindows();
    return result;
}
