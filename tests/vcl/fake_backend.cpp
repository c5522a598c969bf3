// SPDX-License-Identifier: GPL-3.0-or-later
#include "fake_backend.h"

namespace vcl_test {
namespace {

// Makes the peers of one form and logs each request. Data runs one way: the class library passes a
// spec in, its name and the whole spec go into the log, and only then is the peer built. Since
// every Create call appends to the same list, the order of the entries is the order of creation.
class FakeFormPeer final : public vcl::backend::FormPeer {
 public:
  explicit FakeFormPeer(FakeLog& log) : log_(log) {}
  std::unique_ptr<vcl::backend::MemoPeer> CreateMemo(const vcl::backend::MemoSpec& spec) override {
    log_.created.push_back("memo " + spec.name);
    log_.memos.push_back(spec);
    return std::make_unique<FakeMemoPeer>(log_, spec.name, spec.initial_text);
  }
  std::unique_ptr<vcl::backend::ButtonPeer> CreateButton(
      const vcl::backend::ButtonSpec& spec) override {
    log_.created.push_back("button " + spec.name);
    log_.buttons.push_back(spec);
    auto button = std::make_unique<FakeButtonPeer>(log_, spec.name);
    // The caller owns the button, so this pointer is good only while that peer lives.
    last_button = button.get();
    return button;
  }
  void Show() override { ++log_.shows; }
  void Close() override {}

 private:
  FakeLog& log_;
};

}  // namespace

FakeButtonPeer* last_button = nullptr;

std::unique_ptr<vcl::backend::FormPeer> FakeApplicationPeer::CreateForm(
    const vcl::backend::FormSpec& spec) {
  log_.created.push_back("form");
  log_.forms.push_back(spec);
  return std::make_unique<FakeFormPeer>(log_);
}

}  // namespace vcl_test
