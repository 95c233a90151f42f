object frmAdatInp: TfrmAdatInp
  Left = 128
  Top = 84
  Width = 330
  Height = 297
  HorzScrollBar.Visible = False
  VertScrollBar.Visible = False
  Caption = 'ADAT Inputs'
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clBlack
  Font.Height = -11
  Font.Name = 'Arial'
  Font.Style = []
  Visible = False
  OnClose = FormClose
  OnCreate = FormCreate
  OnDestroy = FormDestroy
  OnShow = FormShow
  object grpInput: TPanel
    Left = 0
    Top = 0
    Width = 322
    Height = 237
    Align = alTop
    BevelInner = bvRaised
    BevelOuter = bvLowered
    object ScrollBox1: TScrollBox
      Left = 2
      Top = 2
      Width = 318
      Height = 233
      HorzScrollBar.Increment = 78
      HorzScrollBar.Margin = 2
      VertScrollBar.Visible = False
      Align = alClient
      BorderStyle = bsNone
      object pnMeters: TPanel
        Left = 2
        Top = 6
        Width = 314
        Height = 185
        BevelOuter = bvNone
        object pnMeter12: TPanel
          Left = 4
          Top = 0
          Width = 53
          Height = 185
          BevelOuter = bvNone
          Color = clSilver
          object lbMeterGuide1: TLabel
            Left = 2
            Top = 1
            Font.Color = clGray
            Font.Style = [fsItalic]
            Caption = '-----------'
            Transparent = True
          end
          object lbMeterGuide2: TLabel
            Left = 2
            Top = 24
            Font.Color = clGray
            Font.Style = [fsItalic]
            Caption = '-----------'
            Transparent = True
          end
          object lbMeterGuide3: TLabel
            Left = 2
            Top = 48
            Font.Color = clGray
            Font.Style = [fsItalic]
            Caption = '-----------'
            Transparent = True
          end
          object lbMeterGuide4: TLabel
            Left = 2
            Top = 96
            Font.Color = clGray
            Font.Style = [fsItalic]
            Caption = '-----------'
            Transparent = True
          end
          object lbMeterGuide5: TLabel
            Left = 2
            Top = 128
            Font.Color = clGray
            Font.Style = [fsItalic]
            Caption = '-----------'
            Transparent = True
          end
          object lbMeterGuide6: TLabel
            Left = 2
            Top = 144
            Font.Color = clGray
            Font.Style = [fsItalic]
            Caption = '-----------'
            Transparent = True
          end
          object lbMeterGuide7: TLabel
            Left = 2
            Top = 156
            Font.Color = clGray
            Font.Style = [fsItalic]
            Caption = '-----------'
            Transparent = True
          end
          object Meter1: TLevelMeter
            Left = 6
            Top = 6
            Height = 163
            Tag = 0
            LumiHeight = 5
            NumLumisRed = 1
            NumLumisOrange = 12
            TimerInterval = 40
            LevelMaxHold = 3000
          end
          object Meter2: TLevelMeter
            Left = 28
            Top = 6
            Height = 163
            Tag = 1
            LumiHeight = 5
            NumLumisRed = 1
            NumLumisOrange = 12
            TimerInterval = 40
            LevelMaxHold = 3000
          end
        end
        object lbMeterScale1: TLabel
          Left = 58
          Top = 3
          Width = 20
          Height = 14
          Alignment = taRightJustify
          AutoSize = False
          Caption = '0'
        end
        object lbMeterScale2: TLabel
          Left = 58
          Top = 24
          Width = 20
          Height = 14
          Alignment = taRightJustify
          AutoSize = False
          Caption = '-5'
        end
        object lbMeterScale3: TLabel
          Left = 58
          Top = 48
          Width = 20
          Height = 14
          Alignment = taRightJustify
          AutoSize = False
          Caption = '-10'
        end
        object lbMeterScale4: TLabel
          Left = 58
          Top = 96
          Width = 20
          Height = 14
          Alignment = taRightJustify
          AutoSize = False
          Caption = '-20'
        end
        object lbMeterScale5: TLabel
          Left = 58
          Top = 128
          Width = 20
          Height = 14
          Alignment = taRightJustify
          AutoSize = False
          Caption = '-30'
        end
        object lbMeterScale6: TLabel
          Left = 58
          Top = 144
          Width = 20
          Height = 14
          Alignment = taRightJustify
          AutoSize = False
          Caption = '-40'
        end
        object lbMeterScale7: TLabel
          Left = 58
          Top = 156
          Width = 20
          Height = 14
          Alignment = taRightJustify
          AutoSize = False
          Caption = '-60'
        end
        object lbMeterScale8: TLabel
          Left = 58
          Top = 172
          Width = 20
          Height = 14
          Alignment = taRightJustify
          AutoSize = False
          Caption = 'dB'
        end
        object pnMeter34: TPanel
          Left = 82
          Top = 0
          Width = 53
          Height = 185
          BevelOuter = bvNone
          Color = clSilver
          object lbMeterGuide8: TLabel
            Left = 2
            Top = 1
            Font.Color = clGray
            Font.Style = [fsItalic]
            Caption = '-----------'
            Transparent = True
          end
          object lbMeterGuide9: TLabel
            Left = 2
            Top = 24
            Font.Color = clGray
            Font.Style = [fsItalic]
            Caption = '-----------'
            Transparent = True
          end
          object lbMeterGuide10: TLabel
            Left = 2
            Top = 48
            Font.Color = clGray
            Font.Style = [fsItalic]
            Caption = '-----------'
            Transparent = True
          end
          object lbMeterGuide11: TLabel
            Left = 2
            Top = 96
            Font.Color = clGray
            Font.Style = [fsItalic]
            Caption = '-----------'
            Transparent = True
          end
          object lbMeterGuide12: TLabel
            Left = 2
            Top = 128
            Font.Color = clGray
            Font.Style = [fsItalic]
            Caption = '-----------'
            Transparent = True
          end
          object lbMeterGuide13: TLabel
            Left = 2
            Top = 144
            Font.Color = clGray
            Font.Style = [fsItalic]
            Caption = '-----------'
            Transparent = True
          end
          object lbMeterGuide14: TLabel
            Left = 2
            Top = 156
            Font.Color = clGray
            Font.Style = [fsItalic]
            Caption = '-----------'
            Transparent = True
          end
          object Meter3: TLevelMeter
            Left = 6
            Top = 6
            Height = 163
            Tag = 2
            LumiHeight = 5
            NumLumisRed = 1
            NumLumisOrange = 12
            TimerInterval = 40
            LevelMaxHold = 3000
          end
          object Meter4: TLevelMeter
            Left = 28
            Top = 6
            Height = 163
            Tag = 3
            LumiHeight = 5
            NumLumisRed = 1
            NumLumisOrange = 12
            TimerInterval = 40
            LevelMaxHold = 3000
          end
        end
        object lbMeterScale9: TLabel
          Left = 136
          Top = 3
          Width = 20
          Height = 14
          Alignment = taRightJustify
          AutoSize = False
          Caption = '0'
        end
        object lbMeterScale10: TLabel
          Left = 136
          Top = 24
          Width = 20
          Height = 14
          Alignment = taRightJustify
          AutoSize = False
          Caption = '-5'
        end
        object lbMeterScale11: TLabel
          Left = 136
          Top = 48
          Width = 20
          Height = 14
          Alignment = taRightJustify
          AutoSize = False
          Caption = '-10'
        end
        object lbMeterScale12: TLabel
          Left = 136
          Top = 96
          Width = 20
          Height = 14
          Alignment = taRightJustify
          AutoSize = False
          Caption = '-20'
        end
        object lbMeterScale13: TLabel
          Left = 136
          Top = 128
          Width = 20
          Height = 14
          Alignment = taRightJustify
          AutoSize = False
          Caption = '-30'
        end
        object lbMeterScale14: TLabel
          Left = 136
          Top = 144
          Width = 20
          Height = 14
          Alignment = taRightJustify
          AutoSize = False
          Caption = '-40'
        end
        object lbMeterScale15: TLabel
          Left = 136
          Top = 156
          Width = 20
          Height = 14
          Alignment = taRightJustify
          AutoSize = False
          Caption = '-60'
        end
        object lbMeterScale16: TLabel
          Left = 136
          Top = 172
          Width = 20
          Height = 14
          Alignment = taRightJustify
          AutoSize = False
          Caption = 'dB'
        end
        object pnMeter56: TPanel
          Left = 160
          Top = 0
          Width = 53
          Height = 185
          BevelOuter = bvNone
          Color = clSilver
          object lbMeterGuide15: TLabel
            Left = 2
            Top = 1
            Font.Color = clGray
            Font.Style = [fsItalic]
            Caption = '-----------'
            Transparent = True
          end
          object lbMeterGuide16: TLabel
            Left = 2
            Top = 24
            Font.Color = clGray
            Font.Style = [fsItalic]
            Caption = '-----------'
            Transparent = True
          end
          object lbMeterGuide17: TLabel
            Left = 2
            Top = 48
            Font.Color = clGray
            Font.Style = [fsItalic]
            Caption = '-----------'
            Transparent = True
          end
          object lbMeterGuide18: TLabel
            Left = 2
            Top = 96
            Font.Color = clGray
            Font.Style = [fsItalic]
            Caption = '-----------'
            Transparent = True
          end
          object lbMeterGuide19: TLabel
            Left = 2
            Top = 128
            Font.Color = clGray
            Font.Style = [fsItalic]
            Caption = '-----------'
            Transparent = True
          end
          object lbMeterGuide20: TLabel
            Left = 2
            Top = 144
            Font.Color = clGray
            Font.Style = [fsItalic]
            Caption = '-----------'
            Transparent = True
          end
          object lbMeterGuide21: TLabel
            Left = 2
            Top = 156
            Font.Color = clGray
            Font.Style = [fsItalic]
            Caption = '-----------'
            Transparent = True
          end
          object Meter5: TLevelMeter
            Left = 6
            Top = 6
            Height = 163
            Tag = 4
            LumiHeight = 5
            NumLumisRed = 1
            NumLumisOrange = 12
            TimerInterval = 40
            LevelMaxHold = 3000
          end
          object Meter6: TLevelMeter
            Left = 28
            Top = 6
            Height = 163
            Tag = 5
            LumiHeight = 5
            NumLumisRed = 1
            NumLumisOrange = 12
            TimerInterval = 40
            LevelMaxHold = 3000
          end
        end
        object lbMeterScale17: TLabel
          Left = 214
          Top = 3
          Width = 20
          Height = 14
          Alignment = taRightJustify
          AutoSize = False
          Caption = '0'
        end
        object lbMeterScale18: TLabel
          Left = 214
          Top = 24
          Width = 20
          Height = 14
          Alignment = taRightJustify
          AutoSize = False
          Caption = '-5'
        end
        object lbMeterScale19: TLabel
          Left = 214
          Top = 48
          Width = 20
          Height = 14
          Alignment = taRightJustify
          AutoSize = False
          Caption = '-10'
        end
        object lbMeterScale20: TLabel
          Left = 214
          Top = 96
          Width = 20
          Height = 14
          Alignment = taRightJustify
          AutoSize = False
          Caption = '-20'
        end
        object lbMeterScale21: TLabel
          Left = 214
          Top = 128
          Width = 20
          Height = 14
          Alignment = taRightJustify
          AutoSize = False
          Caption = '-30'
        end
        object lbMeterScale22: TLabel
          Left = 214
          Top = 144
          Width = 20
          Height = 14
          Alignment = taRightJustify
          AutoSize = False
          Caption = '-40'
        end
        object lbMeterScale23: TLabel
          Left = 214
          Top = 156
          Width = 20
          Height = 14
          Alignment = taRightJustify
          AutoSize = False
          Caption = '-60'
        end
        object lbMeterScale24: TLabel
          Left = 214
          Top = 172
          Width = 20
          Height = 14
          Alignment = taRightJustify
          AutoSize = False
          Caption = 'dB'
        end
        object pnMeter78: TPanel
          Left = 238
          Top = 0
          Width = 53
          Height = 185
          BevelOuter = bvNone
          Color = clSilver
          object lbMeterGuide22: TLabel
            Left = 2
            Top = 1
            Font.Color = clGray
            Font.Style = [fsItalic]
            Caption = '-----------'
            Transparent = True
          end
          object lbMeterGuide23: TLabel
            Left = 2
            Top = 24
            Font.Color = clGray
            Font.Style = [fsItalic]
            Caption = '-----------'
            Transparent = True
          end
          object lbMeterGuide24: TLabel
            Left = 2
            Top = 48
            Font.Color = clGray
            Font.Style = [fsItalic]
            Caption = '-----------'
            Transparent = True
          end
          object lbMeterGuide25: TLabel
            Left = 2
            Top = 96
            Font.Color = clGray
            Font.Style = [fsItalic]
            Caption = '-----------'
            Transparent = True
          end
          object lbMeterGuide26: TLabel
            Left = 2
            Top = 128
            Font.Color = clGray
            Font.Style = [fsItalic]
            Caption = '-----------'
            Transparent = True
          end
          object lbMeterGuide27: TLabel
            Left = 2
            Top = 144
            Font.Color = clGray
            Font.Style = [fsItalic]
            Caption = '-----------'
            Transparent = True
          end
          object lbMeterGuide28: TLabel
            Left = 2
            Top = 156
            Font.Color = clGray
            Font.Style = [fsItalic]
            Caption = '-----------'
            Transparent = True
          end
          object Meter7: TLevelMeter
            Left = 6
            Top = 6
            Height = 163
            Tag = 6
            LumiHeight = 5
            NumLumisRed = 1
            NumLumisOrange = 12
            TimerInterval = 40
            LevelMaxHold = 3000
          end
          object Meter8: TLevelMeter
            Left = 28
            Top = 6
            Height = 163
            Tag = 7
            LumiHeight = 5
            NumLumisRed = 1
            NumLumisOrange = 12
            TimerInterval = 40
            LevelMaxHold = 3000
          end
        end
        object lbMeterScale25: TLabel
          Left = 292
          Top = 3
          Width = 20
          Height = 14
          Alignment = taRightJustify
          AutoSize = False
          Caption = '0'
        end
        object lbMeterScale26: TLabel
          Left = 292
          Top = 24
          Width = 20
          Height = 14
          Alignment = taRightJustify
          AutoSize = False
          Caption = '-5'
        end
        object lbMeterScale27: TLabel
          Left = 292
          Top = 48
          Width = 20
          Height = 14
          Alignment = taRightJustify
          AutoSize = False
          Caption = '-10'
        end
        object lbMeterScale28: TLabel
          Left = 292
          Top = 96
          Width = 20
          Height = 14
          Alignment = taRightJustify
          AutoSize = False
          Caption = '-20'
        end
        object lbMeterScale29: TLabel
          Left = 292
          Top = 128
          Width = 20
          Height = 14
          Alignment = taRightJustify
          AutoSize = False
          Caption = '-30'
        end
        object lbMeterScale30: TLabel
          Left = 292
          Top = 144
          Width = 20
          Height = 14
          Alignment = taRightJustify
          AutoSize = False
          Caption = '-40'
        end
        object lbMeterScale31: TLabel
          Left = 292
          Top = 156
          Width = 20
          Height = 14
          Alignment = taRightJustify
          AutoSize = False
          Caption = '-60'
        end
        object lbMeterScale32: TLabel
          Left = 292
          Top = 172
          Width = 20
          Height = 14
          Alignment = taRightJustify
          AutoSize = False
          Caption = 'dB'
        end
      end
      object pnNumbers: TPanel
        Left = 6
        Top = 192
        Width = 285
        Height = 19
        BevelOuter = bvNone
        object lbNumber1: TLabel
          Left = 10
          Top = 6
          Width = 13
          Height = 13
          Tag = 1
          Alignment = taCenter
          AutoSize = False
          Caption = '1'
        end
        object lbNumber2: TLabel
          Left = 32
          Top = 6
          Width = 13
          Height = 13
          Tag = 2
          Alignment = taCenter
          AutoSize = False
          Caption = '2'
        end
        object lbNumber3: TLabel
          Left = 88
          Top = 6
          Width = 13
          Height = 13
          Tag = 3
          Alignment = taCenter
          AutoSize = False
          Caption = '3'
        end
        object lbNumber4: TLabel
          Left = 110
          Top = 6
          Width = 13
          Height = 13
          Tag = 4
          Alignment = taCenter
          AutoSize = False
          Caption = '4'
        end
        object lbNumber5: TLabel
          Left = 166
          Top = 6
          Width = 13
          Height = 13
          Tag = 5
          Alignment = taCenter
          AutoSize = False
          Caption = '5'
        end
        object lbNumber6: TLabel
          Left = 190
          Top = 6
          Width = 13
          Height = 13
          Tag = 6
          Alignment = taCenter
          AutoSize = False
          Caption = '6'
        end
        object lbNumber7: TLabel
          Left = 244
          Top = 6
          Width = 13
          Height = 13
          Tag = 7
          Alignment = taCenter
          AutoSize = False
          Caption = '7'
        end
        object lbNumber8: TLabel
          Left = 264
          Top = 6
          Width = 13
          Height = 13
          Tag = 8
          Alignment = taCenter
          AutoSize = False
          Caption = '8'
        end
      end
    end
  end
  object pnChecks: TPanel
    Left = 0
    Top = 237
    Width = 322
    Height = 33
    Tag = -1
    Align = alClient
    BevelInner = bvRaised
    BevelOuter = bvLowered
    object chkPeakMeter: TExtCheckBox
      Left = 8
      Top = 9
      Width = 110
      Height = 17
      Tag = -1
      Caption = ' &Peak Meter'
      Checked = True
      OnClick = chkPeakMeterClick
      CaptionEnglish = ' &Peak Meter'
      CaptionGerman = ' &Peak Meter'
    end
  end
end
