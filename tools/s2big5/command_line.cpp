// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_line.h"

#include <getopt.h>
#include <strings.h>

#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "piece_pipeline.h"

namespace s2big5 {
namespace {

// Turns the arguments into Options, or answers --help and --version, or reports a usage error in
// one line on standard error. ParseCommandLine walks argv with getopt_long, checks each value as
// it comes and stops at the first one it refuses. When it returns no options the program is to end
// with `exit_code`: 2 for a usage error, otherwise what Answer returned; when it does return
// options, `exit_code` has no meaning. The parsing goes through getopt's global variables, so two
// calls must not run at the same time.
constexpr const char* kHelp = R"(Usage: s2big5 [OPTION]... [FILE]...
Convert Simplified Chinese text to Traditional Chinese in Big5.

With no FILE, or when FILE is -, read standard input. Each FILE is converted
on its own, and the results are written one after the other.

  -f, --from-code=NAME  the input's encoding: GBK (code page 936, the default)
                        or UTF-8
  -t, --to-code=NAME    the output's encoding: BIG5 (code page 950, the
                        default) or UTF-8 (the same text, for reading)
  -o, --output=FILE     write to FILE instead of standard output; a regular
                        FILE is replaced only when every input has converted
      --strict          stop with exit status 1 at the first byte that is not
                        valid in the input's encoding or the first character
                        that Big5 lacks, instead of replacing it
  -j, --jobs=N          convert N pieces of the input at once (default: one
                        for each processor, at most 8); 1 converts on one
                        thread
  -q, --quiet           do not report replaced bytes and characters
  -h, --help            show this help and exit
  -V, --version         show the version and exit

Bytes that are not valid in the input's encoding and characters that Big5
lacks are replaced (by '?' or a similar character); a line on standard error
says how many and where the first one is. A NUL byte is copied through.

Exit status: 0 when every input was converted, 1 on a read, write or
conversion error (or with --strict, a replacement), 2 on a usage error.
)";

// The macro must expand to a string literal, since the three pieces are joined as adjacent
// literals.
constexpr const char* kVersion = "s2big5 (zorvane) " ZORVANE_VERSION "\n";

struct Name {
  const char* name;
  Encoding encoding;
};

// Each direction has its own table, so BIG5 is refused as an input and GBK as an output. Both end
// in one Encoding type.
constexpr Name kInputNames[] = {{"GBK", Encoding::kGbk},
                                {"CP936", Encoding::kGbk},
                                {"UTF-8", Encoding::kUtf8},
                                {"UTF8", Encoding::kUtf8}};
constexpr Name kOutputNames[] = {{"BIG5", Encoding::kBig5},
                                 {"CP950", Encoding::kBig5},
                                 {"UTF-8", Encoding::kUtf8},
                                 {"UTF8", Encoding::kUtf8}};

// Takes the table by reference to keep its length, so a table can grow without a count to update.
// Case is ignored: "gbk" finds GBK.
template <std::size_t kCount>
std::optional<Encoding> EncodingNamed(const char* name, const Name (&names)[kCount]) {
  for (const Name& known : names) {
    if (strcasecmp(name, known.name) == 0) return known.encoding;
  }
  return std::nullopt;
}

// A count of threads as written: digits only, at least 1.
std::optional<unsigned> ThreadCount(const char* text) {
  // strtoul by itself would take leading blanks and a sign, and would turn "-1" into a huge count;
  // "4x" would pass as 4.
  if (*text == '\0' || std::strspn(text, "0123456789") != std::strlen(text)) return std::nullopt;
  // strtoul sets errno on overflow but does not clear it on success, so an older error would look
  // like one here.
  errno = 0;
  const unsigned long count = std::strtoul(text, nullptr, 10);
  // Where unsigned long is wider than unsigned, 4294967296 is read without an error and the cast
  // below would make it 0.
  if (errno != 0 || count == 0 || count > UINT_MAX) return std::nullopt;
  return static_cast<unsigned>(count);
}

void UsageError(const char* message, const std::string& what) {
  std::fprintf(stderr, "s2big5: %s%s; try 's2big5 --help'\n", message, what.c_str());
}

// Writes the answer to --help or --version; the exit code.
int Answer(const char* text) {
  // Output may sit in the stdio buffer, so a full disk may show only at the flush.
  if (std::fputs(text, stdout) < 0 || std::fflush(stdout) != 0) {
    std::fprintf(stderr, "s2big5: cannot write standard output: %s\n", std::strerror(errno));
    return 1;
  }
  return 0;
}

// The leading colon makes getopt_long return ':' for a missing value instead of '?', which keeps
// the two errors apart. A colon after a letter means that it takes a value.
constexpr const char* kShortOptions = ":f:t:o:j:qhV";

// The range check comes first because strchr would find 0 at the string's terminator, and a value
// past 255 stands for a long option without a letter.
bool IsShortOption(int option) {
  return option > 0 && option < 256 && option != ':' &&
         std::strchr(kShortOptions + 1, option) != nullptr;
}

// The option that getopt_long refused, as it was written. getopt_long reorders
// argv and leaves no trace of where a short option stood in a group, but a long
// option always takes its whole argument, which optind has just passed, and a
// short one is known by its letter.
std::string RefusedOption(char** argv, bool missing_value) {
  const std::string last = argv[optind - 1];
  // optopt is 0 for an unknown long option and 256 or more for a long one without a letter. A
  // letter is ambiguous: "--quiet=1" leaves 'q', a known letter, and so is shown whole, while
  // "-qx" leaves 'x' and is shown as "-x". With a value missing, the dashes decide: "--output" is
  // shown whole, "-qo" as "-o".
  const bool long_option = optopt == 0 || optopt >= 256 ||
                           (missing_value ? last.starts_with("--") : IsShortOption(optopt));
  // The braces make a string of two characters; parentheses would ask for a repeat count.
  return long_option ? last : std::string{'-', static_cast<char>(optopt)};
}

}  // namespace

std::optional<Options> ParseCommandLine(int argc, char** argv, int& exit_code) {
  // 256 is past every character code, so it cannot clash with a short option's letter.
  enum { kStrict = 256 };
  // With a null flag pointer getopt_long returns the last field, so a long option and its letter
  // reach the same case below. The entry of zeros ends the table.
  static const option kLong[] = {
      {"from-code", required_argument, nullptr, 'f'},
      {"to-code", required_argument, nullptr, 't'},
      {"output", required_argument, nullptr, 'o'},
      {"quiet", no_argument, nullptr, 'q'},
      {"strict", no_argument, nullptr, kStrict},
      {"help", no_argument, nullptr, 'h'},
      {"version", no_argument, nullptr, 'V'},
      {"jobs", required_argument, nullptr, 'j'},
      {nullptr, 0, nullptr, 0},
  };
  Options options;
  options.threads = DefaultThreads();
  // Stands for each usage error below; only --help and --version replace it.
  exit_code = 2;
  opterr = 0;  // the messages below say it in one line
  // Starts the scan at the first argument, even if getopt has run before in this process.
  optind = 1;
  for (;;) {
    const int option = getopt_long(argc, argv, kShortOptions, kLong, nullptr);
    if (option == -1) break;
    switch (option) {
      case 'f':
      case 't': {
        const auto encoding = option == 'f' ? EncodingNamed(optarg, kInputNames)
                                            : EncodingNamed(optarg, kOutputNames);
        if (!encoding) {
          UsageError(option == 'f' ? "unknown input encoding (GBK or UTF-8): "
                                   : "unknown output encoding (BIG5 or UTF-8): ",
                     optarg);
          return std::nullopt;
        }
        (option == 'f' ? options.from : options.to) = *encoding;
        break;
      }
      case 'o':
        if (*optarg == '\0') {
          UsageError("the output file name is empty", "");
          return std::nullopt;
        }
        options.output = optarg;
        break;
      case 'j': {
        const auto threads = ThreadCount(optarg);
        if (!threads) {
          UsageError("the number of jobs is a whole number from 1: ", optarg);
          return std::nullopt;
        }
        options.threads = *threads;
        break;
      }
      case 'q':
        options.quiet = true;
        break;
      case kStrict:
        options.strict = true;
        break;
      case 'h':
      case 'V':
        // Answered as soon as it is met: "-h -x" shows the help, while "-x -h" is a usage error.
        exit_code = Answer(option == 'h' ? kHelp : kVersion);
        return std::nullopt;
      case ':':
        UsageError("option needs a value: ", RefusedOption(argv, true));
        return std::nullopt;
      default:
        // A known option refused here is a long one given a value it does not take.
        UsageError(
            IsShortOption(optopt) || optopt >= 256 ? "option takes no value: " : "unknown option: ",
            RefusedOption(argv, false));
        return std::nullopt;
    }
  }
  // getopt_long leaves optind at the first argument that is not an option. The inputs keep their
  // order, in which the results are written.
  for (int i = optind; i < argc; ++i) options.inputs.emplace_back(argv[i]);
  if (options.inputs.empty()) options.inputs.emplace_back("-");
  return options;
}

}  // namespace s2big5
