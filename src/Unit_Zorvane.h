// SPDX-License-Identifier: GPL-3.0-or-later
// The main window and the conversion it runs.
#pragma once

#include "SimplifiedToBig5.h"
#include "rtl/strings.h"
#include "vcl/controls.h"
#include "vcl/forms.h"

class TFrm_Zorvane : public vcl::TForm {
 public:
  vcl::TTntMemo* TntMemo2 = nullptr;
  vcl::TTntMemo* TntMemo1 = nullptr;
  vcl::TButton* Button1 = nullptr;
  void Button1Click(vcl::TObject* Sender);
  explicit TFrm_Zorvane(vcl::TComponent* Owner);
};

extern TFrm_Zorvane* Frm_Zorvane;
