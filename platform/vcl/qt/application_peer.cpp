// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QBuffer>
#include <QIcon>
#include <QImageReader>
#include <QLocale>
#include <QPixmap>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "command_line.h"
#include "display_check.h"
#include "error_box.h"
#include "memory_check.h"
#include "peers.h"
#include "platform_check.h"
#include "translations.h"
#include "vcl/resources.h"

namespace vcl::qt {
namespace {

// Every image of an icon file (an ICO holds several sizes), the deepest one of
// each size, so that the window manager and the task bar take the size they
// draw rather than scaling one.
QIcon IconWithEverySize(std::string_view bytes) {
  QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  QImageReader reader(&buffer);
  std::map<std::pair<int, int>, QImage> images;
  do {
    QImage image = reader.read();
    if (image.isNull()) break;
    QImage& kept = images[{image.width(), image.height()}];
    if (kept.isNull() || image.depth() > kept.depth()) kept = std::move(image);
  } while (reader.jumpToNextImage());
  QIcon icon;
  for (const auto& [size, image] : images) icon.addPixmap(QPixmap::fromImage(image));
  return icon;
}

class ApplicationPeer final : public backend::ApplicationPeer {
 public:
  ApplicationPeer(int argc, char** argv) : command_line_(argc, argv) {
    const QByteArray program = command_line_.ProgramName().toLocal8Bit();
    const QString platform = command_line_.Platform().isEmpty()
                                 ? qEnvironmentVariable("QT_QPA_PLATFORM")
                                 : command_line_.Platform();
    // Qt would abort with a longer message for either; say it in one line and end.
    if (!platform.isEmpty()) {
      const QStringList available = AvailablePlatforms(command_line_.PluginPath());
      const QString missing = MissingPlatform(platform, available);
      if (!missing.isEmpty()) {
        std::fprintf(stderr, "%s: no Qt platform plug-in is named '%s' (installed: %s)\n",
                     program.constData(), missing.toLocal8Bit().constData(),
                     available.join(u", ").toLocal8Bit().constData());
        std::exit(EXIT_FAILURE);
      }
    } else if (!DisplayReachable(command_line_.Display().toStdString())) {
      std::fprintf(stderr,
                   "%s: no display to open the window on (DISPLAY is unset or unreachable); "
                   "start it from a desktop session, or without one as: xvfb-run %s\n",
                   program.constData(), program.constData());
      std::exit(EXIT_FAILURE);
    }
    app_ = std::make_unique<QApplication>(command_line_.QtArgumentCount(),
                                          command_line_.QtArguments());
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
    const QIcon icon = IconWithEverySize(resource->bytes);
    if (!icon.isNull()) QApplication::setWindowIcon(icon);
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

  // From LANGUAGE, LC_ALL, LC_MESSAGES and LANG, as Qt's own translations.
  std::vector<std::string> UiLanguages() const override {
    std::vector<std::string> languages;
    for (QString language : QLocale().uiLanguages()) {
      languages.push_back(language.replace(u'-', u'_').toStdString());
    }
    return languages;
  }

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
  CommandLine command_line_;  // QApplication keeps its arguments
  std::unique_ptr<QApplication> app_;
  MemoryReserve reserve_;
};

}  // namespace
}  // namespace vcl::qt

namespace vcl::backend {

std::unique_ptr<ApplicationPeer> CreateApplicationPeer(int argc, char** argv) {
  return std::make_unique<vcl::qt::ApplicationPeer>(argc, argv);
}

}  // namespace vcl::backend
