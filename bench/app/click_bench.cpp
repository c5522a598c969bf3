// SPDX-License-Identifier: GPL-3.0-or-later
// Pastes 1 MB and 10 MB of Chinese text into the input box, clicks the button
// and times until the output box holds the result, on Qt's offscreen platform;
// prints the conversion filter's time for the same text beside it.
// Timed by hand with steady_clock: each figure is one whole user action or one
// whole process, which a benchmark library's loop would not fit.
#include <fcntl.h>
#include <locale.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryFile>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "Unit_Zorvane.h"
#include "vcl/application.h"
#include "vcl/qt/peers.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

std::string Command(const char* command) {
  std::string out;
  if (FILE* pipe = popen(command, "r")) {
    char buffer[4096];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    pclose(pipe);
  }
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

// One of the benchmark's texts, made at build time by bench/common/corpus.py:
// the manual pages' prose in code page 936. Empty when it cannot be read.
QString ReadText(const char* path) {
  QFile file(QString::fromUtf8(path));
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = file.readAll();
  const rtl::WideString wide = rtl::NarrowToWide(
      std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  return QString::fromStdU16String(static_cast<std::u16string>(wide));
}

double RunFilter(const char* filter, const std::string& input_path) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, input_path.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  char* argv[] = {const_cast<char*>(filter), nullptr};
  pid_t pid;
  const auto start = Clock::now();
  if (posix_spawn(&pid, filter, &actions, nullptr, argv, environ) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  const auto end = Clock::now();
  posix_spawn_file_actions_destroy(&actions);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? Milliseconds(end - start) : -1;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main() {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  locale_t gbk = newlocale(LC_ALL_MASK, "zh_CN.GBK", nullptr);
  if (gbk == nullptr) {
    std::fprintf(stderr, "the zh_CN.GBK locale is missing (scripts/setup makes it)\n");
    return 1;
  }
  std::printf("%s\n",
              Command("python3 '" ZORVANE_SOURCE_DIR "/bench/common/run_context.py'").c_str());

  vcl::Application->Initialize();
  uselocale(gbk);  // default code page 936
  vcl::Application->CreateForm(Frm_Zorvane);
  QWidget* window = dynamic_cast<vcl::qt::FormPeer*>(Frm_Zorvane->Peer())->widget();
  auto* input = window->findChild<QPlainTextEdit*>(QStringLiteral("TntMemo1"));
  auto* button = window->findChild<QPushButton*>(QStringLiteral("Button1"));
  (void)QTest::qWaitForWindowExposed(window);

  constexpr int kRuns = 3;
  constexpr struct {
    std::size_t megabytes;
    const char* file;
  } kTexts[] = {{1, ZORVANE_BENCH_1MB}, {10, ZORVANE_BENCH_10MB}};
  for (const auto& [megabytes, file] : kTexts) {
    const QString text = ReadText(file);
    if (text.isEmpty()) {
      std::fprintf(stderr, "cannot read the benchmark text %s\n", file);
      return 1;
    }
    rtl::NarrowString gbk_bytes;
    std::u16string expected;

    std::vector<double> paste, click, filter;
    for (int run = 0; run < kRuns; ++run) {
      Frm_Zorvane->TntMemo1->Text = u"";
      Frm_Zorvane->TntMemo2->Text = u"";
      QApplication::clipboard()->setText(text);
      input->setFocus();
      QCoreApplication::processEvents();
      auto start = Clock::now();
      QTest::keyClick(input, Qt::Key_V, Qt::ControlModifier);
      QCoreApplication::processEvents();
      paste.push_back(Milliseconds(Clock::now() - start));
      if (run == 0) {
        // What the box holds after the paste (lines end in CR LF), converted as a click does.
        const rtl::WideString pasted = Frm_Zorvane->TntMemo1->Text;
        gbk_bytes = rtl::WideToNarrow(pasted);
        if (gbk_bytes.size() < megabytes * 1000 * 1000) {
          std::fprintf(stderr, "the paste did not reach the input box\n");
          return 1;
        }
        rtl::NarrowString big5;
        SimplifiedToBig5(gbk_bytes, big5);
        expected = rtl::NarrowToWide(big5);
      }

      start = Clock::now();
      QTest::mouseClick(button, Qt::LeftButton);
      QCoreApplication::processEvents();
      click.push_back(Milliseconds(Clock::now() - start));
      if (static_cast<std::u16string>(Frm_Zorvane->TntMemo2->Text) != expected) {
        std::fprintf(stderr, "the output box does not hold the conversion\n");
        return 1;
      }
    }
#ifdef S2BIG5_PATH
    // The filter's input, in the system's temporary directory; removed when the scope ends.
    QTemporaryFile input_file;
    const auto size = static_cast<qint64>(gbk_bytes.size());
    if (!input_file.open() || input_file.write(gbk_bytes.data(), size) != size ||
        !input_file.flush()) {
      std::fprintf(stderr, "cannot write the filter's input to a temporary file\n");
      return 1;
    }
    const std::string path = QFile::encodeName(input_file.fileName()).toStdString();
    for (int run = 0; run < kRuns; ++run) filter.push_back(RunFilter(S2BIG5_PATH, path));
#endif
    std::printf(
        "%zu MB (%zu GBK bytes, %lld UTF-16 units): paste %.1f ms, click to display %.1f ms",
        megabytes, gbk_bytes.size(), static_cast<long long>(text.size()), Median(paste),
        Median(click));
    if (!filter.empty() && Median(filter) > 0) {
      std::printf(", s2big5 filter %.1f ms; widgets' share of the click %.0f%%\n", Median(filter),
                  100.0 * (Median(click) - Median(filter)) / Median(click));
    } else {
      std::printf(", s2big5 filter not available\n");
    }
  }
  std::printf("(median of %d runs each)\n", kRuns);
  vcl::Application->Shutdown();
  freelocale(gbk);
  return 0;
}
