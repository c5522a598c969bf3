#include "accessible_text.h"

namespace vcl::qt {
namespace {

struct AccessibleText {
  std::string_view control_name;
  const char* name;
  const char* description;
};

constexpr AccessibleText kTexts[] = {
    {"TntMemo1", "Input", "Simplified Chinese text to convert"},
    {"TntMemo2", "Output", "The converted text: Big5 bytes read in the locale's code page"},
    {"Button1", "Convert", "Converts the input box's text into the output box"},
};

}  // namespace

void SetAccessibleText(QWidget& control, std::string_view control_name) {
  for (const AccessibleText& text : kTexts) {
    if (text.control_name == control_name) {
      control.setAccessibleName(QString::fromLatin1(text.name));
      control.setAccessibleDescription(QString::fromLatin1(text.description));
      return;
    }
  }
}

}  // namespace vcl::qt
