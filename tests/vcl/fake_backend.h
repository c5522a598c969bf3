// SPDX-License-Identifier: GPL-3.0-or-later
// A back end without windows that records what the class library asks of it.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "vcl/backend.h"

namespace vcl_test {

// Stands in for a window system in tests by writing requests down instead of drawing. A test makes
// one FakeLog and hands it to FakeApplicationPeer, and the peers created from there get the same
// reference. The log must therefore outlive all of them. Tests read the log afterwards, or go the
// other way and press last_button to send a click into the class library.
struct FakeLog {
  std::vector<std::string> created;  // "form", "memo TntMemo1", "button Button1"
  std::vector<vcl::backend::FormSpec> forms;
  std::vector<vcl::backend::MemoSpec> memos;
  std::vector<vcl::backend::ButtonSpec> buttons;
  std::vector<std::pair<std::u16string, std::u16string>> error_boxes;  // caption, text
  std::u16string title;
  std::string icon;
  int shows = 0;
  // Counts SetText calls only. The initial text arrives through the constructor, so a memo that
  // was just created has added nothing here.
  int memo_writes = 0;
  int memo_reads = 0;                  // whole texts copied out
  std::vector<std::string> languages;  // what the back end says the user prefers
  // "name: accessible name / description", with the number of shows before it.
  std::vector<std::pair<std::u16string, int>> accessible_texts;
};

inline void LogAccessibleText(FakeLog& log, const std::string& control, std::u16string_view name,
                              std::u16string_view description) {
  // Each char becomes one UTF-16 unit, which suits ASCII control names. Control "Memo" with name
  // "Input" and no description gives "Memo: Input / ".
  std::u16string entry(control.begin(), control.end());
  entry += u": ";
  entry += name;
  entry += u" / ";
  entry += description;
  // A count of 0 shows that the text was set before the form was first shown.
  log.accessible_texts.emplace_back(entry, log.shows);
}

class FakeMemoPeer final : public vcl::backend::MemoPeer {
 public:
  FakeMemoPeer(FakeLog& log, std::string name, std::u16string text)
      : log_(log), name_(std::move(name)), text_(std::move(text)) {}
  void SetFocus() override {}
  bool Focused() const override { return false; }
  std::u16string GetText() const override {
    // The method is const, but the log is held by reference and may still be changed.
    ++log_.memo_reads;
    return text_;
  }
  // Compares in place and leaves memo_reads alone, so a test can tell a comparison from a copy.
  bool HoldsText(std::u16string_view text) const override { return text_ == text; }
  void SetText(std::u16string_view text) override {
    ++log_.memo_writes;
    text_ = text;
  }
  void SetAccessibleNameAndDescription(std::u16string_view name,
                                       std::u16string_view description) override {
    LogAccessibleText(log_, name_, name, description);
  }

 private:
  FakeLog& log_;
  std::string name_;
  std::u16string text_;
};

class FakeButtonPeer final : public vcl::backend::ButtonPeer {
 public:
  FakeButtonPeer(FakeLog& log, std::string name) : log_(log), name_(std::move(name)) {}
  void SetFocus() override {}
  bool Focused() const override { return false; }
  void SetAccessibleNameAndDescription(std::u16string_view name,
                                       std::u16string_view description) override {
    LogAccessibleText(log_, name_, name, description);
  }

 private:
  FakeLog& log_;
  std::string name_;
};

// The last button peer made, so a test can press it.
extern FakeButtonPeer* last_button;

// Not final, so a test can derive from it and replace a single call such as ShowErrorBox.
class FakeApplicationPeer : public vcl::backend::ApplicationPeer {
 public:
  FakeApplicationPeer(FakeLog& log, std::u16string path) : log_(log), path_(std::move(path)) {}
  std::u16string ExecutablePath() const override { return path_; }
  void SetTitle(std::u16string_view title) override { log_.title = title; }
  void LoadIcon(std::string_view name) override { log_.icon = name; }
  std::unique_ptr<vcl::backend::FormPeer> CreateForm(const vcl::backend::FormSpec& spec) override;
  // Returns at once: there is no message loop, and tests cause events by calling the peers'
  // callbacks themselves.
  void Run(vcl::backend::FormPeer&) override {}
  void Terminate() override {}
  // Here the log is input: a test fills languages before the library asks.
  std::vector<std::string> UiLanguages() const override { return log_.languages; }
  void ShowErrorBox(std::u16string_view caption, std::u16string_view text) override {
    log_.error_boxes.emplace_back(caption, text);
  }

 private:
  FakeLog& log_;
  std::u16string path_;
};

}  // namespace vcl_test
