// The program's command line on Linux: Qt's own options (-style, -reverse,
// -platform, ...) and --help and --version, as in other Qt programs. The entry
// takes no arguments of its own, so the back end takes them from the process.
#pragma once

#include <string_view>

namespace vcl::qt {

// The process's argc and argv, for QApplication, which keeps both for its
// whole life and takes its own options out of them.
int& ArgumentCount();
char** Arguments();

// Prints the help or the version on standard output and ends the program
// with status 0 when the command line asks for either; no display is needed.
void AnswerHelpOrVersion();

// What Qt will open the window on, when the command line says: the argument
// of -platform, or of -display (an X display); empty when it does not say.
std::string_view PlatformArgument();
std::string_view DisplayArgument();

// Ends the program with status 2 when arguments are left that neither Qt
// (which has taken out its own by now) nor the program knows.
void RejectUnknownArguments();

}  // namespace vcl::qt
