// SPDX-License-Identifier: GPL-3.0-or-later
// s2big5: converts Simplified Chinese text, GBK or UTF-8, to Traditional
// Chinese in Big5 (or UTF-8) with SimplifiedToBig5, streaming: the input is
// converted piece by piece, in bounded memory, with the result of converting
// it whole. See s2big5(1).
#include <fcntl.h>
#include <malloc.h>
#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "code_page_facts.h"
#include "command_line.h"
#include "exception_reserve.h"
#include "piece_pipeline.h"
#include "piece_reader.h"
#include "replaced_file.h"
#include "replacement_tally.h"
#include "text_converter.h"

namespace s2big5 {
namespace {

class FileSource final : public ByteSource {
 public:
  explicit FileSource(int fd) : fd_(fd), terminal_(isatty(fd) != 0) {}
  std::size_t Read(char* buffer, std::size_t size) override {
    for (;;) {
      const ssize_t got = read(fd_, buffer, size);
      if (got >= 0) return static_cast<std::size_t>(got);
      if (errno != EINTR) throw ReadFailure{errno};
    }
  }
  bool Ready() override {
    pollfd request{fd_, POLLIN, 0};
    return poll(&request, 1, 0) > 0;
  }
  bool ReadsArePushed() override {
    termios settings{};
    return terminal_ && tcgetattr(fd_, &settings) == 0 && (settings.c_lflag & ICANON) != 0;
  }

 private:
  int fd_;
  bool terminal_;
};

struct WriteFailure {
  int error;
};

void WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t put = write(fd, text.data(), text.size());
    if (put < 0) {
      if (errno == EINTR) continue;
      throw WriteFailure{errno};
    }
    text.remove_prefix(static_cast<std::size_t>(put));
  }
}

// A line on standard error, at most five times a second, while a large file
// is converted and someone watches.
class Progress {
 public:
  Progress(const std::string& name, int fd) : name_(name) {
    struct stat status {};
    constexpr off_t kLarge = off_t{64} << 20;
    if (isatty(STDERR_FILENO) && fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
        status.st_size >= kLarge) {
      size_ = static_cast<double>(status.st_size);
    }
  }
  ~Progress() {
    if (shown_) std::fprintf(stderr, "\r%*s\r", static_cast<int>(name_.size()) + 16, "");
  }
  void Update(std::size_t done) {
    if (size_ == 0) return;
    done_ += done;
    const auto now = std::chrono::steady_clock::now();
    if (shown_ && now - last_ < std::chrono::milliseconds(200)) return;
    last_ = now;
    shown_ = true;
    std::fprintf(stderr, "\rs2big5: %s: %3.0f%%", name_.c_str(),
                 100.0 * static_cast<double>(done_) / size_);
  }

 private:
  const std::string& name_;
  double size_ = 0;
  std::size_t done_ = 0;
  bool shown_ = false;
  std::chrono::steady_clock::time_point last_;
};

const char* EncodingName(Encoding encoding) {
  return encoding == Encoding::kUtf8 ? "UTF-8" : encoding == Encoding::kGbk ? "GBK" : "Big5";
}

std::string Describe(const Replaced& replaced, const char* what) {
  char text[160];
  std::snprintf(text, sizeof text, "%llu %s (first at line %llu, column %llu)",
                static_cast<unsigned long long>(replaced.count), what,
                static_cast<unsigned long long>(replaced.first.line),
                static_cast<unsigned long long>(replaced.first.column));
  return text;
}

// "in.txt: replaced 2 bytes not valid GBK (first at line 3, column 1), ..."
void Summarize(const std::string& name, const Replacements& replaced, Encoding from) {
  std::vector<std::string> parts;
  const std::string invalid = std::string("not valid ") + EncodingName(from);
  const auto add = [&](const Replaced& r, const char* one, const char* many, const char* rest) {
    if (r.count != 0)
      parts.push_back(Describe(r, (std::string(r.count == 1 ? one : many) + rest).c_str()));
  };
  add(replaced.invalid, "byte ", "bytes ", invalid.c_str());
  add(replaced.not_in_gbk, "character ", "characters ", "not in GBK");
  add(replaced.not_in_big5, "character ", "characters ", "not in Big5");
  std::string line = "s2big5: " + name + ": replaced ";
  for (std::size_t i = 0; i < parts.size(); ++i) line += (i == 0 ? "" : ", ") + parts[i];
  std::fprintf(stderr, "%s\n", line.c_str());
}

// The first replacement that --strict refuses.
void RefuseStrictly(const std::string& name, const Replacements& replaced, Encoding from) {
  const Replaced* first = nullptr;
  std::string what;
  const auto consider = [&](const Replaced& r, std::string text) {
    const bool earlier =
        first == nullptr || r.first.line < first->first.line ||
        (r.first.line == first->first.line && r.first.column < first->first.column);
    if (r.count != 0 && earlier) {
      first = &r;
      what = std::move(text);
    }
  };
  consider(replaced.invalid, std::string("byte not valid ") + EncodingName(from));
  consider(replaced.not_in_gbk, "character not in GBK");
  consider(replaced.not_in_big5, "character not in Big5");
  std::fprintf(stderr, "s2big5: %s: line %llu, column %llu: %s\n", name.c_str(),
               static_cast<unsigned long long>(first->first.line),
               static_cast<unsigned long long>(first->first.column), what.c_str());
}

// A file by its device and inode.
struct FileId {
  dev_t device;
  ino_t inode;
  bool operator==(const FileId&) const = default;
};

FileId IdOf(const struct stat& status) { return {status.st_dev, status.st_ino}; }

struct Output {
  int fd = STDOUT_FILENO;
  std::string name = "standard output";
  // The regular files that are written (the temporary file, the file it
  // replaces, standard output), which no input may be.
  std::vector<FileId> written;
};

struct Input {
  std::string path;  // "-": standard input
  std::string name;
  bool usable = true;
};

// Opens an input and makes sure it is not the output; -1 when it cannot be
// opened or is the output, having said why.
int OpenInput(const Input& input, const Output& output, bool& is_output) {
  is_output = false;
  const bool is_stdin = input.path == "-";
  const int fd = is_stdin ? STDIN_FILENO : open(input.path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    std::fprintf(stderr, "s2big5: cannot open %s: %s\n", input.name.c_str(), std::strerror(errno));
    return -1;
  }
  struct stat status {};
  if (fstat(fd, &status) == 0 && std::find(output.written.begin(), output.written.end(),
                                           IdOf(status)) != output.written.end()) {
    std::fprintf(stderr, "s2big5: %s: input file is output file (%s)\n", input.name.c_str(),
                 output.name.c_str());
    if (!is_stdin) close(fd);
    is_output = true;
    return -1;
  }
  return fd;
}

// Converts one input; returns false when the program must stop.
bool ConvertFile(const Options& options, const std::string& name, int fd, const Output& output,
                 int& status) {
  FileSource source(fd);
  ReplacementTally tally(options.from);
  bool go_on = true;
  bool out_of_memory = false;
  try {
    Progress progress(name, fd);
    const PieceRun run{options.from, options.to, options.threads,
                       PieceLimits::For(options.threads)};
    ConvertPieces(
        source, run, tally,
        [&](std::string_view converted, const ReplacementTally& so_far, std::size_t read) {
          if (options.strict && so_far.replacements().Any()) {
            RefuseStrictly(name, so_far.replacements(), options.from);
            status = 1;
            go_on = false;
            return false;
          }
          try {
            WriteAll(output.fd, converted);
          } catch (const WriteFailure& failure) {
            std::fprintf(stderr, "s2big5: cannot write %s: %s\n", output.name.c_str(),
                         std::strerror(failure.error));
            status = 1;
            go_on = false;
            return false;
          }
          progress.Update(read);
          return true;
        });
  } catch (const ReadFailure& failure) {
    std::fprintf(stderr, "s2big5: cannot read %s: %s\n", name.c_str(),
                 std::strerror(failure.error));
    status = 1;
  } catch (const ConversionFailure& failure) {
    std::fprintf(stderr, "s2big5: %s: %s\n", name.c_str(),
                 failure.out_of_memory ? "out of memory" : "the conversion failed");
    status = 1;
    go_on = false;
    out_of_memory = failure.out_of_memory;
  } catch (const CodePageUnavailable&) {
    std::fprintf(stderr, "s2big5: %s: code page 936 or 950 is not available\n", name.c_str());
    status = 1;
    go_on = false;
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "s2big5: %s: out of memory\n", name.c_str());
    status = 1;
    go_on = false;
    out_of_memory = true;
  }
  // (Saying more would take memory that is not there.)
  if (!options.quiet && !options.strict && !out_of_memory && tally.replacements().Any()) {
    Summarize(name, tally.replacements(), options.from);
  }
  return go_on;
}

// Before any output is made: each input that cannot be opened or read, or is
// the output itself, is reported. A FIFO is left to its turn, as opening it
// would wait for its writer. Returns false when an input is the output.
bool CheckInputs(std::vector<Input>& inputs, const Output& output) {
  bool none_is_output = true;
  for (Input& input : inputs) {
    struct stat status {};
    if (input.path != "-" && stat(input.path.c_str(), &status) == 0 && S_ISFIFO(status.st_mode)) {
      continue;
    }
    bool is_output = false;
    const int fd = OpenInput(input, output, is_output);
    if (fd < 0) {
      input.usable = false;
      if (is_output) none_is_output = false;
      continue;
    }
    if (fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) {
      std::fprintf(stderr, "s2big5: cannot read %s: %s\n", input.name.c_str(),
                   std::strerror(EISDIR));
      input.usable = false;
    }
    if (fd != STDIN_FILENO) close(fd);
  }
  return none_is_output;
}

int Run(int argc, char** argv) {
  int exit_code = 0;
  const auto options = ParseCommandLine(argc, argv, exit_code);
  if (!options) return exit_code;

  Output output;
  std::optional<ReplacedFile> replaced;
  struct stat status {};
  if (options->output.empty()) {
    if (fstat(STDOUT_FILENO, &status) == 0 && S_ISREG(status.st_mode)) {
      output.written.push_back(IdOf(status));
    }
  } else {
    output.name = options->output;
    const bool exists = stat(output.name.c_str(), &status) == 0;
    if (!exists && errno != ENOENT) {
      std::fprintf(stderr, "s2big5: cannot open %s: %s\n", output.name.c_str(),
                   std::strerror(errno));
      return 1;
    }
    // A regular file, or none yet, is replaced at the end; a FIFO or a device
    // is written as it comes, like standard output. (So is a file reached
    // through a link whose text does not name it, as /dev/stdout's.)
    const std::string target = FollowLinks(output.name);
    struct stat followed {};
    const bool named = stat(target.c_str(), &followed) == 0 && IdOf(followed) == IdOf(status);
    if (!exists || (S_ISREG(status.st_mode) && named)) {
      if (exists) {
        // Replacing a file must not do what writing to it could not.
        const int fd = open(target.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0) {
          std::fprintf(stderr, "s2big5: cannot open %s: %s\n", output.name.c_str(),
                       std::strerror(errno));
          return 1;
        }
        close(fd);
        output.written.push_back(IdOf(status));
      }
      replaced.emplace(output.name);
    }
  }

  std::vector<Input> inputs;
  for (const std::string& path : options->inputs) {
    inputs.push_back({path, path == "-" ? "standard input" : path});
  }
  int result = 0;
  const bool none_is_output = CheckInputs(inputs, output);
  const bool all_usable =
      std::all_of(inputs.begin(), inputs.end(), [](const Input& input) { return input.usable; });
  if (!none_is_output || (replaced && !all_usable)) return 1;
  if (!all_usable) result = 1;

  if (replaced) {
    std::string failure;
    if (!replaced->Create(failure)) {
      std::fprintf(stderr, "s2big5: %s\n", failure.c_str());
      return 1;
    }
    output.fd = replaced->fd();
    if (fstat(output.fd, &status) == 0) output.written.push_back(IdOf(status));
  } else if (!options->output.empty()) {
    output.fd = open(output.name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (output.fd < 0) {
      std::fprintf(stderr, "s2big5: cannot open %s: %s\n", output.name.c_str(),
                   std::strerror(errno));
      return 1;
    }
  }

  for (const Input& input : inputs) {
    if (!input.usable) continue;
    bool is_output = false;
    const int fd = OpenInput(input, output, is_output);
    if (fd < 0) {
      result = 1;
      if (replaced || is_output) break;
      continue;
    }
    const bool go_on = ConvertFile(*options, input.name, fd, output, result);
    if (fd != STDIN_FILENO) close(fd);
    // A file replaced at the end is not replaced after a failure: stop at once.
    if (!go_on || (replaced && result != 0)) break;
  }
  if (replaced) {
    std::string failure;
    if (result == 0 && !replaced->Commit(failure)) {
      std::fprintf(stderr, "s2big5: %s\n", failure.c_str());
      result = 1;
    }
  } else if (output.fd != STDOUT_FILENO && close(output.fd) != 0) {
    // A file's last blocks may only fail to be written when it is closed.
    std::fprintf(stderr, "s2big5: cannot write %s: %s\n", output.name.c_str(),
                 std::strerror(errno));
    result = 1;
  }
  return result;
}

}  // namespace
}  // namespace s2big5

int main(int argc, char** argv) {
  // Every piece takes buffers of a few megabytes: kept in the heap instead of
  // mapped afresh for each piece, they cost no page faults after the first.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
  // Threads share one heap: a heap for each would keep its own freed pieces,
  // and the conversion allocates too seldom for them to wait on each other.
  mallopt(M_ARENA_MAX, 1);
  if (!s2big5::KeepExceptionReserve()) {
    std::fputs("s2big5: out of memory\n", stderr);
    return 1;
  }
  try {
    return s2big5::Run(argc, argv);
  } catch (const std::bad_alloc&) {
    std::fputs("s2big5: out of memory\n", stderr);
    return 1;
  }
}
