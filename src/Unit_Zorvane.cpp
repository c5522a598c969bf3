// SPDX-License-Identifier: GPL-3.0-or-later
#include "Unit_Zorvane.h"

#include "SimplifiedToBig5.h"

TFrm_Zorvane* Frm_Zorvane = nullptr;

TFrm_Zorvane::TFrm_Zorvane(vcl::TComponent* Owner) : vcl::TForm(Owner) {
  // The description loader finds the controls and the handler by these names.
  BindField("TntMemo2", TntMemo2);
  BindField("TntMemo1", TntMemo1);
  BindField("Button1", Button1);
  BindEvent("Button1Click", this, &TFrm_Zorvane::Button1Click);
}

void TFrm_Zorvane::Button1Click(vcl::TObject* Sender) {
  (void)Sender;
  // Both bridges go through the default code page. Each copy of the text is
  // given back once the next one is made: when the output box takes its text,
  // the output text is the only copy left.
  rtl::WideString InputText = TntMemo1->Text;
  rtl::NarrowString NarrowInput = rtl::WideToNarrow(InputText);
  rtl::Release(InputText);
  rtl::NarrowString ConvertedText;
  SimplifiedToBig5(NarrowInput, ConvertedText);
  rtl::Release(NarrowInput);
  rtl::WideString OutputText = rtl::NarrowToWide(ConvertedText);
  rtl::Release(ConvertedText);
  // The memo leaves itself untouched when the text is unchanged.
  TntMemo2->Text = OutputText;
}
