// SPDX-License-Identifier: GPL-3.0-or-later
// The program's command line on Linux: Qt's own options (-style, -reverse,
// -platform, ...) and -h/--help and -v/--version, as in other Qt programs.
#pragma once

#include <QString>
#include <vector>

namespace vcl::qt {

class CommandLine {
 public:
  // Reads main's arguments before any Qt object exists, so that none of this
  // needs a display: answers --help and --version on standard output and ends
  // the program with status 0; ends it with status 2 and a usage error for an
  // argument that neither the program nor Qt takes ("--" ends the options,
  // and the program takes no other argument).
  CommandLine(int argc, char** argv);
  CommandLine(const CommandLine&) = delete;
  CommandLine& operator=(const CommandLine&) = delete;

  // The arguments for QApplication, which keeps both for its whole life and
  // takes its own options out of them: the program's name and Qt's options.
  int& QtArgumentCount() { return qt_argument_count_; }
  char** QtArguments() { return qt_arguments_.data(); }

  // The file name the program was started by, for messages.
  const QString& ProgramName() const { return program_name_; }
  // What the command line says Qt is to open the window on: the argument of
  // -platform, or of -display (an X display); empty when it does not say.
  const QString& Platform() const { return platform_; }
  const QString& Display() const { return display_; }
  // Where -platformpluginpath says the platform plug-ins are; empty when it does not say.
  const QString& PluginPath() const { return plugin_path_; }

 private:
  QString program_name_;
  QString platform_;
  QString display_;
  QString plugin_path_;
  std::vector<char*> qt_arguments_;
  int qt_argument_count_ = 0;
};

}  // namespace vcl::qt
