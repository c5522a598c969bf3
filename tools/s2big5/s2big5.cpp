// s2big5: reads GBK (code page 936) text on standard input and writes it in
// Traditional Chinese, Big5 (code page 950), on standard output, converted by
// SimplifiedToBig5 in one piece. Like the program, it converts up to the first
// NUL byte.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "Unit_Zorvane.h"

namespace {

// The text is read and written in whole blocks of many megabytes: backing them
// with huge pages where the system allows it saves a page fault per 4 KiB.
void AdviseHugePages(std::string& text) {
  constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
  const auto start = reinterpret_cast<std::uintptr_t>(text.data());
  const std::uintptr_t first = (start + kHugePage - 1) & ~(kHugePage - 1);
  const std::uintptr_t last = (start + text.capacity()) & ~(kHugePage - 1);
  if (first < last) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

bool ReadAll(int fd, std::string& text) {
  // A regular file tells its size, so that the text is read in place at once;
  // the byte to spare lets the first read already meet the end.
  std::size_t size = std::size_t{1} << 16;
  struct stat status {};
  if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0) {
    size = static_cast<std::size_t>(status.st_size) + 1;
  }
  text.reserve(size);
  AdviseHugePages(text);
  std::size_t length = 0;
  for (;;) {
    if (length == text.size()) {
      text.resize(length == 0 ? size : 2 * length);  // a pipe: grow by doubling
    }
    const ssize_t got = read(fd, text.data() + length, text.size() - length);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    length += static_cast<std::size_t>(got);
  }
  text.resize(length);
  return true;
}

bool WriteAll(int fd, const std::string& text) {
  const char* p = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    const ssize_t put = write(fd, p, left);
    if (put < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += put;
    left -= static_cast<std::size_t>(put);
  }
  return true;
}

int Complain(const char* what) {
  std::fprintf(stderr, "s2big5: %s: %s\n", what, std::strerror(errno));
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  (void)argv;
  if (argc != 1) {
    std::fputs("usage: s2big5 < gbk-text > big5-text\n", stderr);
    return 2;
  }
  std::string input;
  if (!ReadAll(STDIN_FILENO, input)) return Complain("cannot read standard input");
  const std::size_t nul = input.find('\0');
  if (nul != std::string::npos) {
    std::fprintf(stderr, "s2big5: the input holds a NUL byte at offset %zu; converting up to it\n",
                 nul);
  }
  // Each character read gives at most two bytes of Big5: with this much room
  // the result is written in place, in a block that is already advised.
  std::string output;
  output.reserve(2 * std::min(nul, input.size()) + 1);
  AdviseHugePages(output);
  SimplifiedToBig5(std::move(input), output);
  if (!WriteAll(STDOUT_FILENO, output)) return Complain("cannot write standard output");
  return 0;
}
