// A back end without windows that records what the class library asks of it.
#pragma once

#include <string>
#include <vector>

#include "vcl/backend.h"

namespace vcl_test {

struct FakeLog {
  std::vector<std::string> created;  // "form", "memo TntMemo1", "button Button1"
  std::vector<vcl::backend::FormSpec> forms;
  std::vector<vcl::backend::MemoSpec> memos;
  std::vector<vcl::backend::ButtonSpec> buttons;
  std::vector<std::pair<std::u16string, std::u16string>> error_boxes;  // caption, text
  std::u16string title;
  std::string icon;
  int shows = 0;
  int memo_writes = 0;
  int memo_reads = 0;  // whole texts copied out
};

class FakeMemoPeer final : public vcl::backend::MemoPeer {
 public:
  FakeMemoPeer(FakeLog& log, std::u16string text) : log_(log), text_(std::move(text)) {}
  void SetFocus() override {}
  bool Focused() const override { return false; }
  std::u16string GetText() const override {
    ++log_.memo_reads;
    return text_;
  }
  bool HoldsText(std::u16string_view text) const override { return text_ == text; }
  void SetText(std::u16string_view text) override {
    ++log_.memo_writes;
    text_ = text;
  }

 private:
  FakeLog& log_;
  std::u16string text_;
};

class FakeButtonPeer final : public vcl::backend::ButtonPeer {
 public:
  void SetFocus() override {}
  bool Focused() const override { return false; }
};

// The last button peer made, so a test can press it.
extern FakeButtonPeer* last_button;

class FakeApplicationPeer : public vcl::backend::ApplicationPeer {
 public:
  FakeApplicationPeer(FakeLog& log, std::u16string path) : log_(log), path_(std::move(path)) {}
  std::u16string ExecutablePath() const override { return path_; }
  void SetTitle(std::u16string_view title) override { log_.title = title; }
  void LoadIcon(std::string_view name) override { log_.icon = name; }
  std::unique_ptr<vcl::backend::FormPeer> CreateForm(const vcl::backend::FormSpec& spec) override;
  void Run(vcl::backend::FormPeer&) override {}
  void Terminate() override {}
  void ShowErrorBox(std::u16string_view caption, std::u16string_view text) override {
    log_.error_boxes.emplace_back(caption, text);
  }

 private:
  FakeLog& log_;
  std::u16string path_;
};

}  // namespace vcl_test
