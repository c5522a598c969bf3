#include "command_line.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vcl::qt {
namespace {

int argument_count = 0;  // QApplication keeps a reference to it
char** arguments = nullptr;
char* no_arguments[] = {nullptr};

// glibc calls the functions of .init_array with main's own argc and argv; the
// argv array stays valid for the life of the process.
void CaptureArguments(int, char** argv, char**) { arguments = argv; }
using InitFunction = void (*)(int, char**, char**);
[[gnu::used, gnu::section(".init_array")]] const InitFunction capture_arguments = CaptureArguments;

// Counted up to the first null pointer when asked, so that arguments that a
// main() of its own took out (a test framework's) are not seen again.
int CurrentCount() {
  int count = 0;
  while (arguments != nullptr && arguments[count] != nullptr) ++count;
  return count;
}

bool Is(const char* argument, const char* option) { return std::strcmp(argument, option) == 0; }

// Qt reads its options with one dash or two.
std::string_view QtOptionValue(const char* option) {
  const int count = CurrentCount();
  for (int i = 1; i + 1 < count; ++i) {
    const char* argument = arguments[i];
    if (argument[0] == '-' && argument[1] == '-') ++argument;
    if (Is(argument, option)) return arguments[i + 1];
  }
  return {};
}

void PrintHelp(const char* program) {
  std::printf(
      "Usage: %s [QT-OPTION]...\n"
      "Opens the window that converts Simplified Chinese text to Traditional Chinese\n"
      "in Big5: type or paste into the upper box, press the button, and the lower box\n"
      "receives the converted text.\n"
      "\n"
      "  -h, --help        print this help and exit\n"
      "      --version     print the version and exit\n"
      "\n"
      "Qt's own options work as in other Qt programs, among them:\n"
      "  -style STYLE      draw the window in the given widget style, such as Fusion\n"
      "  -reverse          lay the window out from right to left\n"
      "  -platform NAME    use the given Qt platform plug-in: xcb, wayland, offscreen\n"
      "  -display DISPLAY  open the window on the given X display\n"
      "\n"
      "The locale's character set chooses the code page that the text passes through\n"
      "on its way from the upper box to the lower one; see %s(1).\n",
      program, program);
}

void PrintVersion(const char* program) {
  std::printf(
      "%s %s\n"
      "Copyright (C) 2026 Zorvane developers\n"
      "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
      "This is free software: you are free to change and redistribute it.\n"
      "There is NO WARRANTY, to the extent permitted by law.\n",
      program, ZORVANE_VERSION);
}

void Finish() {
  const bool written = std::fflush(stdout) == 0 && std::ferror(stdout) == 0;
  if (!written) {
    std::fprintf(stderr, "%s: cannot write to standard output: %s\n", program_invocation_short_name,
                 std::strerror(errno));
  }
  std::exit(written ? EXIT_SUCCESS : EXIT_FAILURE);
}

}  // namespace

int& ArgumentCount() {
  argument_count = CurrentCount();
  if (arguments == nullptr) arguments = no_arguments;
  return argument_count;
}

char** Arguments() { return arguments != nullptr ? arguments : no_arguments; }

void AnswerHelpOrVersion() {
  const int count = CurrentCount();
  for (int i = 1; i < count; ++i) {
    if (Is(arguments[i], "--help") || Is(arguments[i], "-h")) {
      PrintHelp(program_invocation_short_name);
      Finish();
    }
    if (Is(arguments[i], "--version")) {
      PrintVersion(program_invocation_short_name);
      Finish();
    }
  }
}

std::string_view PlatformArgument() { return QtOptionValue("-platform"); }

std::string_view DisplayArgument() { return QtOptionValue("-display"); }

void RejectUnknownArguments() {
  const int count = CurrentCount();
  if (count <= 1) return;
  std::fprintf(stderr, "%s: unknown argument '%s'\nTry '%s --help' for more information.\n",
               program_invocation_short_name, arguments[1], program_invocation_short_name);
  std::exit(2);
}

}  // namespace vcl::qt
