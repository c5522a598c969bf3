#include <QApplication>
#include <QClipboard>
#include <QIcon>
#include <QMessageBox>
#include <QPixmap>
#include <QShortcut>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "command_line.h"
#include "display_check.h"
#include "error_box.h"
#include "memory_check.h"
#include "peers.h"
#include "translations.h"
#include "vcl/resources.h"

namespace vcl::qt {
namespace {

class ApplicationPeer final : public backend::ApplicationPeer {
 public:
  ApplicationPeer() {
    AnswerHelpOrVersion();
    if (PlatformArgument().empty() && !DisplayReachable(DisplayArgument())) {
      // Qt would abort with a longer message; say it in one line and end.
      std::fprintf(stderr,
                   "%s: no display to open the window on (DISPLAY is unset or unreachable); "
                   "start it from a desktop session, or without one as: xvfb-run %s\n",
                   program_invocation_short_name, program_invocation_short_name);
      std::exit(EXIT_FAILURE);
    }
    app_ = std::make_unique<QApplication>(ArgumentCount(), Arguments());
    RejectUnknownArguments();
    LoadQtTranslations(*app_);
    // The main form's closing ends the loop, not the last window's (an error box).
    QApplication::setQuitOnLastWindowClosed(false);
  }

  std::u16string ExecutablePath() const override {
    return QCoreApplication::applicationFilePath().toStdU16String();
  }

  void SetTitle(std::u16string_view title) override {
    const QString name = QString::fromStdU16String(std::u16string(title));
    QCoreApplication::setApplicationName(name);
    QGuiApplication::setDesktopFileName(name);
  }

  void LoadIcon(std::string_view resource_name) override {
    const EmbeddedResource* resource = FindResource(resource_name);
    if (resource == nullptr) return;
    QPixmap pixmap;
    if (pixmap.loadFromData(reinterpret_cast<const uchar*>(resource->bytes.data()),
                            static_cast<uint>(resource->bytes.size()))) {
      QApplication::setWindowIcon(QIcon(pixmap));
    }
  }

  std::unique_ptr<backend::FormPeer> CreateForm(const backend::FormSpec& spec) override {
    return std::make_unique<FormPeer>(spec);
  }

  void Run(backend::FormPeer& main_form) override {
    auto previous = main_form.on_close;
    main_form.on_close = [previous] {
      if (previous) previous();
      QCoreApplication::quit();
    };
    QApplication::exec();
  }

  void Terminate() override { QCoreApplication::quit(); }

  void SetBusyCursor(bool busy) override {
    if (busy) {
      QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
      QApplication::restoreOverrideCursor();
    }
  }

  void ShowErrorBox(std::u16string_view caption, std::u16string_view text) override {
    // The box is often shown because memory ran out: it is built from the reserve.
    reserve_.Give();
    qt::ShowErrorBox(QString::fromUtf16(caption.data(), static_cast<qsizetype>(caption.size())),
                     QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())));
    reserve_.Take();
  }

 private:
  std::unique_ptr<QApplication> app_;
  MemoryReserve reserve_;
};

}  // namespace
}  // namespace vcl::qt

namespace vcl::backend {

std::unique_ptr<ApplicationPeer> CreateApplicationPeer() {
  return std::make_unique<vcl::qt::ApplicationPeer>();
}

}  // namespace vcl::backend
