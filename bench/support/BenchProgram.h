#pragma once

#include "KestroApplication.h"
#include "MessageBox.h"

#include <QTemporaryDir>

#include <vector>

// The middle value of a benchmark's runs: one slow run (a page fault, another process) does
// not move it.
double Median(std::vector<double> values);

// The workstation's application on the built program folder, offscreen unless the caller's
// environment names a platform, with a configuration folder of its own and every box answered
// and kept. StartProgram() then makes the windows as the program does.
class BenchProgram final {
public:
    BenchProgram(int& argc, char** argv);

    // Prints the text of every box the run raised, so a figure that hides an error shows it.
    void printMessages() const;

private:
    QTemporaryDir configFolder;
    KestroApplication app;
    ScriptedAnswerer answerer;
};
