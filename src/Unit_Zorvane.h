// The main window and the conversion it runs.
#pragma once

#include "rtl/strings.h"
#include "vcl/controls.h"
#include "vcl/forms.h"
#include "vcl/resource_strings.h"

class TFrm_Zorvane : public vcl::TForm {
 public:
  vcl::TTntMemo* TntMemo2 = nullptr;
  vcl::TTntMemo* TntMemo1 = nullptr;
  vcl::TButton* Button1 = nullptr;
  void Button1Click(vcl::TObject* Sender);
  void FormCreate(vcl::TObject* Sender);
  explicit TFrm_Zorvane(vcl::TComponent* Owner);
};

extern TFrm_Zorvane* Frm_Zorvane;

// Converts code page 936 text to Traditional Chinese in code page 950 (Big5).
// Reads Source up to its first NUL; Result receives the Big5 bytes.
void SimplifiedToBig5(rtl::NarrowString Source, rtl::NarrowString& Result);
