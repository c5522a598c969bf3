object Frm_Zorvane: TFrm_Zorvane
  Left = 289
  Top = 206
  BorderStyle = bsSingle
  Caption = 'Frm_Zorvane'
  ClientHeight = 270
  ClientWidth = 343
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Position = poDefault
  PixelsPerInch = 96
  TextHeight = 13
  Visible = True
  object TntMemo2: TTntMemo
    Left = 32
    Top = 160
    Width = 281
    Height = 97
    Font.Charset = GB2312_CHARSET
    Font.Color = clWindowText
    Font.Height = -11
    Font.Name = 'MS Sans Serif'
    Font.Style = []
    ParentFont = False
    TabOrder = 0
    AccessibleName = 'Output'
    AccessibleDescription = 'The converted text: Big5 bytes read in the locale''s code page'
  end
  object TntMemo1: TTntMemo
    Left = 32
    Top = 16
    Width = 281
    Height = 81
    Font.Charset = GB2312_CHARSET
    Font.Color = clWindowText
    Font.Height = -11
    Font.Name = 'MS Sans Serif'
    Font.Style = []
    Lines.Strings = (
      '简体转繁体')
    ParentFont = False
    TabOrder = 1
    AccessibleName = 'Input'
    AccessibleDescription = 'Simplified Chinese text to convert'
  end
  object Button1: TButton
    Left = 88
    Top = 104
    Width = 121
    Height = 49
    Caption = '簡體轉繁體'
    TabOrder = 2
    AccessibleName = 'Convert'
    AccessibleDescription = 'Converts the input box''s text into the output box'
    OnClick = Button1Click
  end
end
