#include "HelpProgram.h"
#include "KestroApplication.h"

int main(int argc, char** argv)
{
    KestroApplication app(argc, argv);
    if (!ShowHelpContents())
        return 1;
    // Closing the help window ends the program.
    return app.exec();
}
