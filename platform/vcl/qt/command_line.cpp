// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vcl::qt {
namespace {

// The options that Qt 6 takes out of the arguments (QGuiApplication,
// QApplication and the xcb platform), so that they pass the first reading.
constexpr const char* kQtOptionsWithValue[] = {"platform",        "platformpluginpath",
                                               "platformtheme",   "plugin",
                                               "qwindowgeometry", "geometry",
                                               "qwindowtitle",    "title",
                                               "qwindowicon",     "icon",
                                               "session",         "style",
                                               "stylesheet",      "qmljsdebugger",
                                               "display",         "name",
                                               "visual"};
// These take no value, so the argument after one is read on its own. An option that has a value
// must stand in the list above instead, or its value would be refused as an unexpected argument.
constexpr const char* kQtFlags[] = {"reverse", "testability", "nograb",
                                    "dograb",  "widgetcount", "sync"};

void PrintHelp(const QByteArray& program) {
  std::printf(
      "Usage: %s [QT-OPTION]...\n"
      "Opens the window that converts Simplified Chinese text to Traditional Chinese\n"
      "in Big5: type or paste into the upper box, press the button, and the lower box\n"
      "receives the converted text.\n"
      "\n"
      "  -h, --help        print this help and exit\n"
      "  -v, --version     print the version and exit\n"
      "\n"
      "Qt's own options work as in other Qt programs, among them:\n"
      "  -style STYLE      draw the window in the given widget style, such as Fusion\n"
      "  -reverse          lay the window out from right to left\n"
      "  -platform NAME    use the given Qt platform plug-in: xcb, wayland, offscreen\n"
      "  -display DISPLAY  open the window on the given X display\n"
      "\n"
      "The locale's character set chooses the code page that the text passes through\n"
      "on its way from the upper box to the lower one; see %s(1).\n",
      program.constData(), program.constData());
}

void PrintVersion(const QByteArray& program) {
  std::printf(
      "%s %s\n"
      "Copyright (C) 2026 Zorvane developers\n"
      "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
      "This is free software: you are free to change and redistribute it.\n"
      "There is NO WARRANTY, to the extent permitted by law.\n",
      program.constData(), ZORVANE_VERSION);
}

// Output to stdout is buffered, so a full disk may show only at the flush; ferror also catches a
// write that failed earlier. Either one turns the exit status into a failure, so a script does not
// take lost output for success.
[[noreturn]] void Finish(const QByteArray& program) {
  const bool written = std::fflush(stdout) == 0 && std::ferror(stdout) == 0;
  if (!written) {
    std::fprintf(stderr, "%s: cannot write to standard output: %s\n", program.constData(),
                 std::strerror(errno));
  }
  std::exit(written ? EXIT_SUCCESS : EXIT_FAILURE);
}

// Status 2 sets a wrong command line apart from the EXIT_FAILURE that Finish gives for failed
// output.
[[noreturn]] void UsageError(const QByteArray& program, const QString& message) {
  std::fprintf(stderr, "%s: %s\nTry '%s --help' for more information.\n", program.constData(),
               message.toLocal8Bit().constData(), program.constData());
  std::exit(2);
}

// The option's name as the parser reports it: without its dashes and value.
QString OptionName(const QString& argument) {
  // For "--style=Fusion" this leaves "style=Fusion", and the next line cuts it to "style". Without
  // a '=' indexOf gives -1, and left(-1) returns the whole name.
  QString name = argument.mid(argument.startsWith(u"--") ? 2 : 1);
  return name.left(name.indexOf(u'='));
}

// Says what is wrong with the arguments the parser refused, naming the
// argument as it was given.
QString Refusal(const QCommandLineParser& parser, const QStringList& arguments) {
  // Called only when parsing failed or left positional arguments, so at least one of the cases
  // below has something to report.
  const QStringList unknown = parser.unknownOptionNames();
  const QStringList positional = parser.positionalArguments();
  // Starts at 1 to pass over the program's name, and stops at "--" because nothing after it is
  // read as an option.
  for (qsizetype i = 1; i < arguments.size() && arguments[i] != u"--"; ++i) {
    const QString& argument = arguments[i];
    if (argument.size() < 2 || !argument.startsWith(u'-')) {
      if (!positional.isEmpty()) return QStringLiteral("unexpected argument '%1'").arg(argument);
      continue;
    }
    if (!unknown.isEmpty() && OptionName(argument) == unknown.first()) {
      return QStringLiteral("unknown option '%1'").arg(argument);
    }
  }
  // Qt's own wording ("Missing value after '-platform'.") in the form of the others.
  QString text = parser.errorText();
  // Reached with a text when an option lacks its value: the final full stop goes and the first
  // letter becomes small, giving "missing value after '-platform'".
  if (!text.isEmpty()) {
    if (text.endsWith(u'.')) text.chop(1);
    text[0] = text[0].toLower();
    return text;
  }
  // With no error text the parse itself succeeded, so the call came from a positional argument and
  // the list is not empty. For "-- file" the loop ends at once and this line names 'file'.
  return QStringLiteral("unexpected argument '%1'").arg(positional.first());
}

}  // namespace

CommandLine::CommandLine(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  // Takes what follows the last slash: "/usr/bin/tool" gives "tool", and a name without a slash is
  // kept whole.
  program_name_ =
      arguments.isEmpty() ? QStringLiteral("the program") : arguments.first().section(u'/', -1);
  const QByteArray program = program_name_.toLocal8Bit();

  // Used through parse(), which only reports errors. process() would print and exit by itself, and
  // it needs an application object, which does not exist yet.
  QCommandLineParser parser;
  // Qt's options have one dash and a word; they are read with two as well.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
  const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
  parser.addOption(help);
  parser.addOption(version);
  // The value name, the third argument, is what makes an option take a value. With it "-style
  // Fusion" is read as one option; without it "Fusion" would count as a positional argument.
  for (const char* name : kQtOptionsWithValue) {
    parser.addOption(
        QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("value")));
  }
  for (const char* name : kQtFlags) parser.addOption(QCommandLineOption(QString::fromLatin1(name)));

  // An empty command line (no program name either) is the one a test gives.
  if (!arguments.isEmpty()) {
    // Positional arguments do not make parse() fail, so they are tested separately. This comes
    // before the help and version options, so "--help --bogus" is a usage error and prints no
    // help.
    if (!parser.parse(arguments) || !parser.positionalArguments().isEmpty()) {
      UsageError(program, Refusal(parser, arguments));
    }
    // Finish does not return, so help wins when both help and version are given.
    if (parser.isSet(help)) {
      PrintHelp(program);
      Finish(program);
    }
    if (parser.isSet(version)) {
      PrintVersion(program);
      Finish(program);
    }
    // Read here because QApplication later removes its own options from the arguments. An option
    // that was not given yields an empty string.
    platform_ = parser.value(QStringLiteral("platform"));
    display_ = parser.value(QStringLiteral("display"));
    plugin_path_ = parser.value(QStringLiteral("platformpluginpath"));
  }

  // Qt reads its options wherever they are, also after "--": it gets only those before.
  for (int i = 0; i < argc; ++i) {
    // Index 0 is the program's name and is kept whatever it is.
    if (i > 0 && std::strcmp(argv[i], "--") == 0) break;
    // The pointers are those of argv, not copies, so argv must outlive this object.
    qt_arguments_.push_back(argv[i]);
  }
  // Counted before the closing null is added, as main's own argc leaves out argv[argc]. "tool
  // -reverse --" gives a count of 2 and three entries.
  qt_argument_count_ = static_cast<int>(qt_arguments_.size());
  qt_arguments_.push_back(nullptr);
}

}  // namespace vcl::qt
