object AboutBox: TAboutBox
  Left = 200
  Top = 120
  BorderIcons = [biSystemMenu]
  BorderStyle = bsDialog
  Caption = 'Info'
  ClientHeight = 296
  ClientWidth = 294
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Position = poScreenCenter
  Visible = False
  OnCreate = FormCreate
  OnShow = FormShow
  object Panel1: TPanel
    Left = 4
    Top = 2
    Width = 285
    Height = 257
    BevelInner = bvRaised
    BevelOuter = bvLowered
    TabOrder = 0
    object Panel2: TPanel
      Left = 8
      Top = 8
      Width = 269
      Height = 241
      BevelInner = bvLowered
      BevelOuter = bvNone
      Color = $00E1E1E1
      TabOrder = 0
      object lbName: TLabel
        Left = 6
        Top = 8
        Width = 257
        Height = 24
        AutoSize = False
        Alignment = taCenter
        Caption = 'Vexlor'
        Font.Charset = DEFAULT_CHARSET
        Font.Color = clNavy
        Font.Height = -24
        Font.Name = 'Arial'
        Font.Style = [fsBold, fsItalic]
        ParentFont = False
        Transparent = True
      end
      object Bevel1: TBevel
        Left = 6
        Top = 32
        Width = 257
        Height = 2
        Shape = bsTopLine
      end
      object lbsytem: TLabel
        Left = 20
        Top = 44
        Caption = 'Sound System'
        Font.Charset = DEFAULT_CHARSET
        Font.Color = clWindowText
        Font.Height = -13
        Font.Name = 'MS Sans Serif'
        Font.Style = []
        ParentFont = False
        Transparent = True
      end
      object lbSys: TExtLabel
        Left = 112
        Top = 44
        Caption = 'für Windows 95/98 (TM)'
        CaptionEnglish = 'for Windows 95/98 (TM)'
        CaptionGerman = 'für Windows 95/98 (TM)'
        Font.Charset = DEFAULT_CHARSET
        Font.Color = clWindowText
        Font.Height = -13
        Font.Name = 'MS Sans Serif'
        Font.Style = []
        ParentFont = False
        Transparent = True
      end
      object lbVersion: TLabel
        Left = 6
        Top = 64
        Width = 257
        Height = 13
        AutoSize = False
        Alignment = taCenter
        Caption = 'Version 3.00'
        Transparent = True
      end
      object Bevel2: TBevel
        Left = 6
        Top = 80
        Width = 257
        Height = 2
        Shape = bsTopLine
      end
      object ExtLabel2: TExtLabel
        Left = 6
        Top = 96
        Width = 257
        Height = 13
        AutoSize = False
        Alignment = taCenter
        Caption = 'designed && developed by'
        CaptionEnglish = 'designed && developed by'
        CaptionGerman = 'designed && developed by'
        Transparent = True
      end
      object Image1: TImage
        Left = 70
        Top = 114
        Width = 119
        Height = 33
      end
      object Label2: TLabel
        Left = 6
        Top = 154
        Width = 257
        Height = 13
        AutoSize = False
        Alignment = taCenter
        Caption = 'with special thanks to'
        Transparent = True
      end
      object lbTax: TLabel
        Left = 6
        Top = 170
        Width = 257
        Height = 14
        AutoSize = False
        Alignment = taCenter
        Caption = 'all our beta testers'
        Font.Charset = DEFAULT_CHARSET
        Font.Color = clWindowText
        Font.Height = -14
        Font.Name = 'Arial'
        Font.Style = [fsItalic]
        ParentFont = False
        Transparent = True
      end
      object Label1: TLabel
        Left = 6
        Top = 190
        Width = 257
        Height = 14
        AutoSize = False
        Alignment = taCenter
        Caption = 'and the friendly support crew'
        Font.Charset = DEFAULT_CHARSET
        Font.Color = clWindowText
        Font.Height = -14
        Font.Name = 'Arial'
        Font.Style = [fsItalic]
        ParentFont = False
        Transparent = True
      end
      object ExtLabel1: TExtLabel
        Left = 58
        Top = 220
        Caption = 'Kontakt:'
        CaptionEnglish = 'Contact:'
        CaptionGerman = 'Kontakt:'
        Transparent = True
      end
      object lbmail: TLabel
        Left = 102
        Top = 220
        Caption = 'kontakt@example.com'
        Font.Charset = DEFAULT_CHARSET
        Font.Color = clBlue
        Font.Height = -11
        Font.Name = 'MS Sans Serif'
        Font.Style = [fsUnderline]
        ParentFont = False
        Transparent = True
      end
    end
  end
  object OKButton: TButton
    Left = 110
    Top = 266
    Width = 75
    Height = 25
    Caption = 'OK'
    Default = True
    ModalResult = 1
    TabOrder = 1
  end
end
