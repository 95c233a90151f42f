object frmTest: TfrmTest
  Left = 128
  Top = 44
  BorderStyle = bsDialog
  Caption = 'Analog Input'
  ClientHeight = 87
  ClientWidth = 275
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  OnCreate = FormCreate
  OnShow = FormShow
  PixelsPerInch = 96
  TextHeight = 13
  object pnOuter: TPanel
    Left = 0
    Top = 0
    Width = 275
    Height = 60
    Align = alTop
    BevelOuter = bvNone
    Tag = 2
    object pnInner: TPanel
      Left = 8
      Top = 4
      Width = 120
      Height = 50
      BevelInner = bvLowered
      Color = $00E1E1E1
      object chkPeak: TTwoLanguageBox
        Left = 4
        Top = 4
        Width = 100
        Height = 17
        EnglishCaption = 'Peak '#38' Hold'
        GermanCaption = 'Spitze f'#252'r'#13#10'Halten'
        Checked = True
        Tag = -1
        OnClick = chkPeakClick
      end
    end
  end
  object boxRate: TComboBox
    Left = 8
    Top = 64
    Width = 100
    Height = 21
    Style = csDropDownList
    ItemIndex = 1
    Items.Strings = (
      '44100'
      '48000')
    OnChange = boxRateChange
  end
  object btnOk: TButton
    Left = 190
    Top = 62
    Width = 75
    Height = 25
    Caption = '&OK'
    Default = True
    ModalResult = 1
    OnClick = chkPeakClick
  end
  object pcPages: TPageControl
    Left = 130
    Top = 64
    Width = 60
    Height = 20
    ActivePage = tsTwo
    object tsOne: TTabSheet
      Caption = 'One'
    end
    object tsTwo: TTabSheet
      Caption = 'Two'
    end
  end
  object tmRate: TTimer
    Interval = 1000
    OnTimer = tmRateTimer
  end
end
