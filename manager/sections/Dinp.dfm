object frmDigInp: TfrmDigInp
  Left = 128
  Top = 44
  Width = 155
  Height = 537
  HorzScrollBar.Visible = False
  VertScrollBar.Visible = False
  Caption = 'Digital Input'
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
  object pnGround: TPanel
    Left = 0
    Top = 0
    Width = 147
    Height = 457
    Align = alTop
    BevelInner = bvRaised
    BevelOuter = bvLowered
    object ScrollBox: TScrollBox
      Left = 2
      Top = 2
      Width = 143
      Height = 453
      HorzScrollBar.Increment = 134
      HorzScrollBar.Margin = 4
      VertScrollBar.Visible = False
      Align = alClient
      BorderStyle = bsNone
      object pnHeader: TPanel
        Left = 0
        Top = 0
        Width = 143
        Height = 19
        Align = alTop
        BevelOuter = bvNone
        object lbLabel: TExtLabel
          Left = 6
          Top = 4
          Font.Style = [fsBold]
          Caption = 'Karte #1'
          CaptionEnglish = 'Card #1'
          CaptionGerman = 'Karte #1'
        end
      end
      object pnInpStat: TPanel
        Left = 0
        Top = 19
        Width = 143
        Height = 204
        Align = alTop
        BevelOuter = bvNone
        object pnInpSelParent: TPanel
          Left = 4
          Top = 0
          Width = 135
          Height = 66
          BevelOuter = bvNone
          object lbSelect: TExtLabel
            Left = 0
            Top = 2
            Font.Style = [fsBold]
            Caption = ' Eingangsauswahl:'
            CaptionEnglish = ' Input Select:'
            CaptionGerman = ' Eingangsauswahl:'
          end
          object btnOptical: TExtRadioButton
            Left = 8
            Top = 16
            Width = 120
            Height = 15
            Caption = ' &Optisch'
            OnClick = btnRouteClick
            CaptionEnglish = ' &Optical'
            CaptionGerman = ' &Optisch'
          end
          object btnElectrical: TExtRadioButton
            Left = 8
            Top = 32
            Width = 120
            Height = 15
            Caption = ' &Elektrisch'
            OnClick = btnRouteClick
            CaptionEnglish = ' &Electrical'
            CaptionGerman = ' &Elektrisch'
          end
          object btnCd: TExtRadioButton
            Left = 8
            Top = 48
            Width = 120
            Height = 15
            Caption = ' &CD'
            OnClick = btnRouteClick
            CaptionEnglish = ' &CD'
            CaptionGerman = ' &CD'
          end
        end
        object lbR: TLabel
          Left = 6
          Top = 66
          Caption = ' Sample Rate:'
        end
        object lbRate: TLabel
          Left = 82
          Top = 66
          Tag = 1
          Caption = '44100 Hz'
        end
        object pnRouteParent: TPanel
          Left = 4
          Top = 82
          Width = 133
          Height = 53
          BevelOuter = bvNone
          object lbPunch: TExtLabel
            Left = 0
            Top = 2
            Font.Style = [fsBold]
            Caption = ' Monitor:'
            CaptionEnglish = ' Monitor:'
            CaptionGerman = ' Monitor:'
          end
          object btnAnaMon: TExtRadioButton
            Left = 8
            Top = 18
            Width = 120
            Height = 15
            Caption = ' &Analog Ausgang'
            OnClick = btnMonRouteClick
            CaptionEnglish = ' &Analog Output'
            CaptionGerman = ' &Analog Ausgang'
          end
          object btnDigMon: TExtRadioButton
            Left = 8
            Top = 34
            Width = 120
            Height = 15
            Caption = ' &Digital Ausgang'
            OnClick = btnMonRouteClick
            CaptionEnglish = ' &Digital Output'
            CaptionGerman = ' &Digital Ausgang'
          end
        end
        object pnWhenToMonParent: TPanel
          Left = 0
          Top = 132
          Width = 141
          Height = 67
          BevelOuter = bvNone
          object lbWhereToMon: TExtLabel
            Left = 4
            Top = 2
            Font.Style = [fsBold]
            Caption = ' Aktiv:'
            CaptionEnglish = ' Active:'
            CaptionGerman = ' Aktiv:'
          end
          object btnNever: TExtRadioButton
            Left = 12
            Top = 18
            Width = 128
            Height = 15
            Caption = '&Niemals'
            OnClick = btnWhenToMonClick
            CaptionEnglish = '&Never'
            CaptionGerman = '&Niemals'
          end
          object btnOnRec: TExtRadioButton
            Left = 12
            Top = 32
            Width = 128
            Height = 15
            Caption = 'bei Au&fnahmen'
            OnClick = btnWhenToMonClick
            CaptionEnglish = 'while &Record'
            CaptionGerman = 'bei Au&fnahmen'
          end
          object btnOnPunch: TExtRadioButton
            Left = 12
            Top = 50
            Width = 128
            Height = 15
            Caption = 'bei &Punch Aufnahmen'
            OnClick = btnWhenToMonClick
            CaptionEnglish = 'while &Punch Record'
            CaptionGerman = 'bei &Punch Aufnahmen'
          end
        end
        object bvLine: TBevel
          Left = 0
          Top = 199
          Width = 143
          Height = 5
          Align = alBottom
          Shape = bsBottomLine
        end
      end
      object pnLevel: TPanel
        Left = 4
        Top = 228
        Width = 134
        Height = 217
        BevelOuter = bvNone
        object lbMeterScale1: TLabel
          Left = 58
          Top = 8
          Width = 20
          Height = 14
          Alignment = taRightJustify
          AutoSize = False
          Caption = '0'
        end
        object lbMeterScale2: TLabel
          Left = 58
          Top = 28
          Width = 20
          Height = 14
          Alignment = taRightJustify
          AutoSize = False
          Caption = '-5'
        end
        object lbMeterScale3: TLabel
          Left = 58
          Top = 52
          Width = 20
          Height = 14
          Alignment = taRightJustify
          AutoSize = False
          Caption = '-10'
        end
        object lbMeterScale4: TLabel
          Left = 58
          Top = 100
          Width = 20
          Height = 14
          Alignment = taRightJustify
          AutoSize = False
          Caption = '-20'
        end
        object lbMeterScale5: TLabel
          Left = 58
          Top = 132
          Width = 20
          Height = 14
          Alignment = taRightJustify
          AutoSize = False
          Caption = '-30'
        end
        object lbMeterScale6: TLabel
          Left = 58
          Top = 147
          Width = 20
          Height = 14
          Alignment = taRightJustify
          AutoSize = False
          Caption = '-40'
        end
        object lbMeterScale7: TLabel
          Left = 58
          Top = 159
          Width = 20
          Height = 14
          Alignment = taRightJustify
          AutoSize = False
          Caption = '-60'
        end
        object lbMeterScale8: TLabel
          Left = 58
          Top = 175
          Width = 20
          Height = 14
          Alignment = taRightJustify
          AutoSize = False
          Caption = 'dB'
        end
        object lbLeft: TLabel
          Left = 16
          Top = 192
          Caption = 'L'
        end
        object lbRight: TLabel
          Left = 40
          Top = 192
          Caption = 'R'
        end
        object Panel10: TPanel
          Left = 4
          Top = 4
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
          object PlayLvMeter1: TLevelMeter
            Left = 6
            Top = 6
            Height = 163
            LumiHeight = 5
            NumLumisRed = 1
            NumLumisOrange = 12
            TimerInterval = 40
            LevelMaxHold = 3000
          end
          object PlayLvMeter2: TLevelMeter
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
      end
    end
  end
  object pnChecks: TPanel
    Left = 0
    Top = 457
    Width = 147
    Height = 53
    Tag = -1
    Align = alClient
    BevelInner = bvRaised
    BevelOuter = bvLowered
    object chkInpSelRate: TExtCheckBox
      Left = 8
      Top = 8
      Width = 130
      Height = 17
      Tag = -1
      Caption = ' Monitoring / &Routing'
      Checked = True
      OnClick = chkInpSelRateClick
      CaptionEnglish = ' Monitoring / &Routing'
      CaptionGerman = ' Monitoring / &Routing'
    end
    object chkPeakMeter: TExtCheckBox
      Left = 8
      Top = 28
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
  object RateTimer: TTimer
    Enabled = False
    Interval = 1000
    OnTimer = RateTimerTimer
  end
end
