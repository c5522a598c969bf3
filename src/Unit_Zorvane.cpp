#include "Unit_Zorvane.h"

#include "SimplifiedToBig5.h"

TFrm_Zorvane* Frm_Zorvane = nullptr;

TFrm_Zorvane::TFrm_Zorvane(vcl::TComponent* Owner) : vcl::TForm(Owner) {
  // The description loader finds the controls and the handler by these names.
  BindField("TntMemo2", TntMemo2);
  BindField("TntMemo1", TntMemo1);
  BindField("Button1", Button1);
  BindEvent("Button1Click", this, &TFrm_Zorvane::Button1Click);
  BindEvent("FormCreate", this, &TFrm_Zorvane::FormCreate);
}

void TFrm_Zorvane::FormCreate(vcl::TObject* Sender) {
  (void)Sender;
  // What a screen reader says for each control, in the user's language
  // (res/translations): without names both boxes would sound alike.
  using vcl::LoadResString;
  TntMemo1->AccessibleName = LoadResString(u"Input");
  TntMemo1->AccessibleDescription = LoadResString(u"Simplified Chinese text to convert");
  TntMemo2->AccessibleName = LoadResString(u"Output");
  TntMemo2->AccessibleDescription =
      LoadResString(u"The converted text: Big5 bytes read in the locale's code page");
  Button1->AccessibleName = LoadResString(u"Convert");
  Button1->AccessibleDescription =
      LoadResString(u"Converts the input box's text into the output box");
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
