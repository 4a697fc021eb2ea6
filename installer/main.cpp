#include "KestroApplication.h"
#include "Setup.h"
#include "Unitback.h"

int main(int argc, char** argv)
{
    KestroApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Kestro 1.00 - Setup"));
    CreateInstallerWindows();
    if (!backform)
        return 1;
    backform->showMaximized();
    const int result = app.exec();
    DestroyInstallerWindows();
    return result;
}
