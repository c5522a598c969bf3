// s2big5: reads GBK (code page 936) text on standard input and writes it in
// Traditional Chinese, Big5 (code page 950), on standard output, converted by
// SimplifiedToBig5 in one piece. Like the program, it converts up to the first
// NUL byte.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "Unit_Zorvane.h"

namespace {

bool ReadAll(std::FILE* in, std::string& text) {
  // A regular file tells its size, so that the text is read in place at once.
  std::size_t size = 1 << 16;
  if (std::fseek(in, 0, SEEK_END) == 0) {
    const long end = std::ftell(in);
    if (end > 0) size = static_cast<std::size_t>(end) + 1;
    std::rewind(in);
  }
  std::size_t length = 0;
  for (;;) {
    text.resize(length + size);
    const std::size_t got = std::fread(text.data() + length, 1, size, in);
    length += got;
    if (got < size) break;
    size = length;  // a pipe: grow by doubling
  }
  text.resize(length);
  return std::ferror(in) == 0;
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
  if (!ReadAll(stdin, input)) return Complain("cannot read standard input");
  if (const std::size_t nul = input.find('\0'); nul != std::string::npos) {
    std::fprintf(stderr, "s2big5: the input holds a NUL byte at offset %zu; converting up to it\n",
                 nul);
  }
  std::string output;
  SimplifiedToBig5(std::move(input), output);
  if (std::fwrite(output.data(), 1, output.size(), stdout) != output.size() ||
      std::fflush(stdout) != 0) {
    return Complain("cannot write standard output");
  }
  return 0;
}
