object frmAnalogInp: TfrmAnalogInp
  Left = 220
  Top = 110
  Width = 155
  Height = 572
  HorzScrollBar.Visible = False
  VertScrollBar.Visible = False
  Caption = 'Analog Input'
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
    Width = 147
    Height = 531
    Align = alTop
    BevelInner = bvRaised
    BevelOuter = bvLowered
    object ScrollBox: TScrollBox
      Left = 2
      Top = 2
      Width = 143
      Height = 527
      HorzScrollBar.Increment = 140
      HorzScrollBar.Margin = 2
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
      object pnInpMon: TPanel
        Left = 0
        Top = 19
        Width = 143
        Height = 122
        Align = alTop
        BevelOuter = bvNone
        object pnRouteParent: TPanel
          Left = 0
          Top = 0
          Width = 141
          Height = 53
          BevelOuter = bvNone
          object lbPunch: TExtLabel
            Left = 4
            Top = 2
            Font.Style = [fsBold]
            Caption = ' Monitor:'
            CaptionEnglish = ' Monitor:'
            CaptionGerman = ' Monitor:'
          end
          object btnAnaMon: TExtRadioButton
            Left = 12
            Top = 18
            Width = 128
            Height = 15
            Caption = ' &Analog Ausgang'
            OnClick = btnMonRouteClick
            CaptionEnglish = ' &Analog Output'
            CaptionGerman = ' &Analog Ausgang'
          end
          object btnDigMon: TExtRadioButton
            Left = 12
            Top = 34
            Width = 128
            Height = 15
            Caption = ' &Digital Ausgang'
            OnClick = btnMonRouteClick
            CaptionEnglish = ' &Digital Output'
            CaptionGerman = ' &Digital Ausgang'
          end
        end
        object pnWhenToMonParent: TPanel
          Left = 0
          Top = 50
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
          Top = 113
          Width = 143
          Height = 9
          Align = alBottom
          Shape = bsBottomLine
        end
      end
      object pnMeters: TPanel
        Left = 8
        Top = 146
        Width = 133
        Height = 185
        BevelOuter = bvNone
        object lbMeterScale1: TLabel
          Left = 58
          Top = 3
          Width = 16
          Height = 14
          Alignment = taRightJustify
          AutoSize = False
          Caption = '0'
        end
        object lbMeterScale2: TLabel
          Left = 58
          Top = 24
          Width = 16
          Height = 14
          Alignment = taRightJustify
          AutoSize = False
          Caption = '-5'
        end
        object lbMeterScale3: TLabel
          Left = 58
          Top = 48
          Width = 16
          Height = 14
          Alignment = taRightJustify
          AutoSize = False
          Caption = '-10'
        end
        object lbMeterScale4: TLabel
          Left = 58
          Top = 96
          Width = 16
          Height = 14
          Alignment = taRightJustify
          AutoSize = False
          Caption = '-20'
        end
        object lbMeterScale5: TLabel
          Left = 58
          Top = 128
          Width = 16
          Height = 14
          Alignment = taRightJustify
          AutoSize = False
          Caption = '-30'
        end
        object lbMeterScale6: TLabel
          Left = 58
          Top = 144
          Width = 16
          Height = 14
          Alignment = taRightJustify
          AutoSize = False
          Caption = '-40'
        end
        object lbMeterScale7: TLabel
          Left = 58
          Top = 156
          Width = 16
          Height = 14
          Alignment = taRightJustify
          AutoSize = False
          Caption = '-60'
        end
        object lbMeterScale8: TLabel
          Left = 58
          Top = 171
          Width = 16
          Height = 14
          Alignment = taRightJustify
          AutoSize = False
          Caption = 'dB'
        end
        object pnMeter12: TPanel
          Left = 0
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
            Hint = '0'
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
      end
      object pnSliders: TPanel
        Left = 8
        Top = 331
        Width = 133
        Height = 164
        BevelOuter = bvNone
        object lbSliderScale1: TLabel
          Left = 52
          Top = 10
          Width = 16
          Height = 14
          Alignment = taRightJustify
          AutoSize = False
          Caption = '35'
        end
        object lbSliderScale2: TLabel
          Left = 52
          Top = 32
          Width = 16
          Height = 14
          Alignment = taRightJustify
          AutoSize = False
          Caption = '20'
        end
        object lbSliderScale3: TLabel
          Left = 52
          Top = 44
          Width = 16
          Height = 14
          Alignment = taRightJustify
          AutoSize = False
          Caption = '10'
        end
        object lbSliderScale4: TLabel
          Left = 52
          Top = 58
          Width = 16
          Height = 14
          Alignment = taRightJustify
          AutoSize = False
          Caption = '0'
        end
        object lbSliderScale5: TLabel
          Left = 52
          Top = 71
          Width = 16
          Height = 14
          Alignment = taRightJustify
          AutoSize = False
          Caption = '-10'
        end
        object lbSliderScale6: TLabel
          Left = 52
          Top = 84
          Width = 16
          Height = 14
          Alignment = taRightJustify
          AutoSize = False
          Caption = '-20'
        end
        object lbSliderScale7: TLabel
          Left = 52
          Top = 98
          Width = 16
          Height = 14
          Alignment = taRightJustify
          AutoSize = False
          Caption = '-30'
        end
        object lbSliderScale8: TLabel
          Left = 52
          Top = 110
          Width = 16
          Height = 14
          Alignment = taRightJustify
          AutoSize = False
          Caption = '-40'
        end
        object lbSliderDb: TLabel
          Left = 60
          Top = 147
          Caption = 'dB'
        end
        object pnSlider12: TPanel
          Left = 0
          Top = 0
          Width = 53
          Height = 160
          BevelOuter = bvNone
          Color = clSilver
          object lbSliderGuide1: TLabel
            Left = 2
            Top = 9
            Font.Color = clGray
            Font.Style = [fsItalic]
            Caption = '-----------'
            Transparent = True
          end
          object lbSliderGuide2: TLabel
            Left = 2
            Top = 29
            Font.Color = clGray
            Font.Style = [fsItalic]
            Caption = '-----------'
            Transparent = True
          end
          object lbSliderGuide3: TLabel
            Left = 2
            Top = 42
            Font.Color = clGray
            Font.Style = [fsItalic]
            Caption = '-----------'
            Transparent = True
          end
          object lbSliderGuide4: TLabel
            Left = 2
            Top = 56
            Font.Color = clGray
            Font.Style = [fsItalic]
            Caption = '-----------'
            Transparent = True
          end
          object lbSliderGuide5: TLabel
            Left = 2
            Top = 70
            Font.Color = clGray
            Font.Style = [fsItalic]
            Caption = '-----------'
            Transparent = True
          end
          object lbSliderGuide6: TLabel
            Left = 2
            Top = 83
            Font.Color = clGray
            Font.Style = [fsItalic]
            Caption = '-----------'
            Transparent = True
          end
          object lbSliderGuide7: TLabel
            Left = 2
            Top = 97
            Font.Color = clGray
            Font.Style = [fsItalic]
            Caption = '-----------'
            Transparent = True
          end
          object lbSliderGuide8: TLabel
            Left = 2
            Top = 109
            Font.Color = clGray
            Font.Style = [fsItalic]
            Caption = '-----------'
            Transparent = True
          end
          object Slider0: TSlider
            Left = 12
            Top = 12
            Height = 112
            Min = 108
            Max = 255
            Position = 108
            BtnHeight = 26
            BtnWidth = 18
            MoveRestriction = 6
            Number = 0
            LinkCheck = chkLink12
            OnChange = Slider3Change
          end
          object Slider1: TSlider
            Left = 36
            Top = 12
            Height = 112
            Tag = 1
            Min = 108
            Max = 255
            Position = 108
            BtnHeight = 26
            BtnWidth = 18
            MoveRestriction = 6
            Number = 1
            LinkCheck = chkLink12
            OnChange = Slider3Change
          end
          object lbBracketLeft: TLabel
            Left = 13
            Top = 133
            Font.Charset = SYMBOL_CHARSET
            Font.Name = 'Symbol'
            Caption = #235
            Transparent = True
          end
          object lbBracketRight: TLabel
            Left = 35
            Top = 133
            Font.Charset = SYMBOL_CHARSET
            Font.Name = 'Symbol'
            Caption = #251
            Transparent = True
          end
          object chkLink12: TExtCheckBox
            Left = 21
            Top = 139
            Width = 15
            Height = 17
            Tag = -1
            Checked = True
            OnClick = chkLinkClick
          end
        end
      end
      object pnNumbers: TPanel
        Left = 10
        Top = 493
        Width = 71
        Height = 20
        BevelOuter = bvNone
        object lbLeft: TLabel
          Left = 10
          Top = 2
          Width = 13
          Height = 14
          Tag = 1
          Alignment = taCenter
          AutoSize = False
          Caption = 'L'
        end
        object lbRight: TLabel
          Left = 32
          Top = 2
          Width = 13
          Height = 14
          Tag = 2
          Alignment = taCenter
          AutoSize = False
          Caption = 'R'
        end
      end
    end
  end
  object pnChecks: TPanel
    Left = 0
    Top = 531
    Width = 147
    Height = 14
    Tag = -1
    Align = alClient
    BevelInner = bvRaised
    BevelOuter = bvLowered
    object chkRouting: TExtCheckBox
      Left = 8
      Top = 10
      Width = 110
      Height = 17
      Tag = -1
      Caption = ' &Monitoring'
      Checked = True
      OnClick = chkRoutingClick
      CaptionEnglish = ' &Monitoring'
      CaptionGerman = ' &Monitoring'
    end
    object chkPeakMeter: TExtCheckBox
      Left = 8
      Top = 26
      Width = 110
      Height = 17
      Tag = -1
      Caption = ' P&eak Meter'
      Checked = True
      OnClick = chkPeakMeterClick
      CaptionEnglish = ' &Peak Meter'
      CaptionGerman = ' P&eak Meter'
    end
    object chkGainSlider: TExtCheckBox
      Left = 8
      Top = 44
      Width = 110
      Height = 17
      Tag = -1
      Caption = ' Fa&der'
      Checked = True
      OnClick = chkGainSliderClick
      CaptionEnglish = ' &Fader'
      CaptionGerman = ' Fa&der'
    end
  end
end
