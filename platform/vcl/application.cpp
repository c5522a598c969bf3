// SPDX-License-Identifier: GPL-3.0-or-later
#include "application.h"

#include <cstdio>
#include <cstdlib>
#include <new>
#include <stdexcept>

#include "description.h"
#include "utf8.h"

namespace vcl {
namespace {

// The busy cursor for one scope.
class BusyCursor {
 public:
  explicit BusyCursor(backend::ApplicationPeer* peer) : peer_(peer) {
    if (peer_) peer_->SetBusyCursor(true);
  }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
  ~BusyCursor() {
    if (peer_) peer_->SetBusyCursor(false);
  }

 private:
  backend::ApplicationPeer* peer_;
};

TApplication& TheApplication() {
  static TApplication application;
  return application;
}

}  // namespace

TApplication* Application = &TheApplication();

TApplication::TApplication() : TComponent(nullptr) {}

TApplication::~TApplication() { Shutdown(); }

void TApplication::Shutdown() {
  // Forms and their windows go before the back end that made them.
  DestroyComponents();
  peer_.reset();
}

void TApplication::Initialize(int argc, char* argv[]) {
  try {
    if (!peer_) InitializeWith(backend::CreateApplicationPeer(argc, argv));
  } catch (const std::bad_alloc&) {
    CannotStart();
  }
}

void TApplication::CannotStart() {
  std::fprintf(stderr, "%s: not enough memory to start\n",
               Title.empty() ? "the program" : ToUtf8(Title).c_str());
  // Not through the exit handlers: they would tear down a half-made window
  // with the memory that is missing.
  std::fflush(stderr);
  std::_Exit(EXIT_FAILURE);
}

void TApplication::InitializeWith(std::unique_ptr<backend::ApplicationPeer> peer) {
  DestroyComponents();
  peer_ = std::move(peer);
  Title = TitleFromExecutablePath(peer_->ExecutablePath());
  peer_->SetTitle(Title);
  peer_->LoadIcon("MAINICON");
}

backend::ApplicationPeer& TApplication::Peer() {
  if (!peer_) throw std::logic_error("Application->Initialize() has not run");
  return *peer_;
}

void TApplication::LoadForm(TForm& form) {
  // The description is built in under the form's class name; resource names ignore case.
  const std::string class_name = form.ClassName();
  try {
    const EmbeddedResource* description = FindResource(class_name);
    if (description == nullptr) {
      throw DescriptionError("(built in)", 0, class_name,
                             "no description is built into the program");
    }
    form.LoadDescription(description->bytes, description->file);
  } catch (const std::bad_alloc&) {
    CannotStart();
  } catch (const DescriptionError& error) {
    // Never a half-built window: say what is wrong and end.
    std::fprintf(stderr, "%s: cannot create the window: %s\n", ToUtf8(Title).c_str(), error.what());
    delete &form;
    if (peer_) {
      peer_->ShowErrorBox(Title, FromUtf8Replacing(error.what()));
    }
    std::exit(EXIT_FAILURE);
  }
  if (main_form_ == nullptr) main_form_ = &form;
}

void TApplication::FormDestroyed(TForm* form) {
  if (main_form_ == form) main_form_ = nullptr;
}

void TApplication::Run() {
  if (peer_ && main_form_ != nullptr && main_form_->Peer() != nullptr) {
    peer_->Run(*main_form_->Peer());
  }
  Shutdown();
}

void TApplication::Terminate() {
  if (peer_) peer_->Terminate();
}

void TApplication::DispatchEvent(const std::function<void()>& handler) noexcept {
  std::exception_ptr error;
  try {
    const BusyCursor busy(peer_.get());
    // The locale is looked up once for the event, not at each conversion.
    const rtl::FixedDefaultCodePage code_page;
    handler();
  } catch (...) {
    error = std::current_exception();
  }
  if (error) ShowException(error);
}

void TApplication::ShowException(std::exception_ptr error) {
  try {
    rtl::WideString text = ExceptionMessage(error);
    text += u'.';
    if (peer_) peer_->ShowErrorBox(Title, text);
  } catch (...) {
    // Nothing is left to show it with; the program goes on regardless.
  }
}

rtl::WideString ExceptionMessage(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::bad_alloc&) {
    return u"Out of memory";
  } catch (const std::exception& e) {
    return rtl::NarrowToWide(e.what());
  } catch (...) {
    return u"Unknown error";
  }
}

rtl::WideString TitleFromExecutablePath(std::u16string_view path) {
  const auto slash = path.find_last_of(u"/\\");
  std::u16string_view name = slash == std::u16string_view::npos ? path : path.substr(slash + 1);
  const auto dot = name.rfind(u'.');
  if (dot != std::u16string_view::npos && dot > 0) name = name.substr(0, dot);
  return rtl::WideString(name);
}

}  // namespace vcl
