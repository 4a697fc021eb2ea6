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
    return app.exec();
}
