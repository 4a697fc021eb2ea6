#include "KestroApplication.h"
#include "LocaleSettings.h"

#include <QMainWindow>

int main(int argc, char** argv)
{
    KestroApplication app(argc, argv);
    LocaleSettings::current().loadFromSystem();
    QMainWindow window;
    window.show();
    return app.exec();
}
