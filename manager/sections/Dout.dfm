object frmDigOut: TfrmDigOut
  Left = 285
  Top = 106
  Width = 161
  Height = 475
  HorzScrollBar.Visible = False
  VertScrollBar.Visible = False
  Caption = 'Digital Output'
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
    Width = 153
    Height = 397
    Align = alTop
    BevelInner = bvRaised
    BevelOuter = bvLowered
    object ScrollBox: TScrollBox
      Left = 2
      Top = 2
      Width = 149
      Height = 393
      HorzScrollBar.Increment = 143
      HorzScrollBar.Margin = 4
      VertScrollBar.Visible = False
      Align = alClient
      BorderStyle = bsNone
      object pnHeader: TPanel
        Left = 0
        Top = 0
        Width = 149
        Height = 21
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
      object pnPlaybackSel: TPanel
        Left = 0
        Top = 21
        Width = 149
        Height = 149
        Align = alTop
        BevelOuter = bvNone
        object pnRouteParent: TPanel
          Left = 0
          Top = 0
          Width = 137
          Height = 137
          BevelOuter = bvNone
          object lbPlayback: TExtLabel
            Left = 4
            Top = 2
            Caption = ' Wiedergabe:'
            CaptionEnglish = ' Playback:'
            CaptionGerman = ' Wiedergabe:'
          end
          object btnProgram: TExtRadioButton
            Left = 8
            Top = 18
            Width = 125
            Height = 15
            Caption = ' Anwender&programm'
            OnClick = btnRouteClick
            OnExit = btnRouteExit
            CaptionEnglish = ' Application &Program'
            CaptionGerman = ' Anwender&programm'
          end
          object btnAnaOut: TExtRadioButton
            Left = 8
            Top = 34
            Width = 125
            Height = 15
            Caption = ' Analog &Output'
            OnClick = btnRouteClick
            OnExit = btnRouteExit
            CaptionEnglish = ' Analog &Output'
            CaptionGerman = ' Analog &Output'
          end
          object btnAnaInp: TExtRadioButton
            Left = 8
            Top = 50
            Width = 125
            Height = 15
            Caption = ' &Analog Input'
            OnClick = btnRouteClick
            OnExit = btnRouteExit
            CaptionEnglish = ' &Analog Input'
            CaptionGerman = ' &Analog Input'
          end
          object btnDigInp: TExtRadioButton
            Left = 8
            Top = 66
            Width = 125
            Height = 15
            Caption = ' Digital &Input'
            OnClick = btnRouteClick
            OnExit = btnRouteExit
            CaptionEnglish = ' Digital &Input'
            CaptionGerman = ' Digital &Input'
          end
          object pnFormat: TPanel
            Left = 0
            Top = 82
            Width = 145
            Height = 55
            BevelOuter = bvNone
            object lbFormat: TExtLabel
              Left = 4
              Top = 4
              Caption = ' Format:'
              CaptionEnglish = ' Format:'
              CaptionGerman = ' Format:'
            end
            object btnCons: TExtRadioButton
              Left = 8
              Top = 20
              Width = 125
              Height = 15
              Tag = 0
              Caption = ' &S/PDIF'
              OnClick = btnFormatClick
              CaptionEnglish = ' &S/PDIF'
              CaptionGerman = ' &S/PDIF'
            end
            object btnProf: TExtRadioButton
              Left = 8
              Top = 36
              Width = 125
              Height = 15
              Tag = 1
              Caption = ' AES/&EBU'
              OnClick = btnFormatClick
              CaptionEnglish = ' AES/&EBU'
              CaptionGerman = ' AES/&EBU'
            end
          end
        end
        object bvLine: TBevel
          Left = 0
          Top = 139
          Width = 149
          Height = 10
          Align = alBottom
          Shape = bsBottomLine
        end
      end
      object pnLevel: TPanel
        Left = 3
        Top = 172
        Width = 142
        Height = 217
        BevelOuter = bvNone
        object lbLevelScale1: TLabel
          Left = 62
          Top = 12
          Width = 16
          Height = 13
          Alignment = taRightJustify
          AutoSize = False
          Caption = '0'
        end
        object lbLevelScale2: TLabel
          Left = 62
          Top = 32
          Width = 16
          Height = 13
          Alignment = taRightJustify
          AutoSize = False
          Caption = '-5'
        end
        object lbLevelScale3: TLabel
          Left = 62
          Top = 56
          Width = 16
          Height = 13
          Alignment = taRightJustify
          AutoSize = False
          Caption = '-10'
        end
        object lbLevelScale4: TLabel
          Left = 62
          Top = 104
          Width = 16
          Height = 13
          Alignment = taRightJustify
          AutoSize = False
          Caption = '-20'
        end
        object lbLevelScale5: TLabel
          Left = 62
          Top = 136
          Width = 16
          Height = 13
          Alignment = taRightJustify
          AutoSize = False
          Caption = '-30'
        end
        object lbLevelScale6: TLabel
          Left = 62
          Top = 152
          Width = 16
          Height = 13
          Alignment = taRightJustify
          AutoSize = False
          Caption = '-40'
        end
        object lbLevelScale7: TLabel
          Left = 62
          Top = 164
          Width = 16
          Height = 13
          Alignment = taRightJustify
          AutoSize = False
          Caption = '-60'
        end
        object lbLevelScale8: TLabel
          Left = 62
          Top = 181
          Width = 16
          Height = 13
          Alignment = taRightJustify
          AutoSize = False
          Caption = 'dB'
        end
        object lbLeft: TLabel
          Left = 14
          Top = 192
          Width = 13
          Height = 13
          Tag = 1
          Alignment = taCenter
          AutoSize = False
          Caption = 'L'
        end
        object lbRight: TLabel
          Left = 36
          Top = 192
          Width = 13
          Height = 13
          Tag = 2
          Alignment = taCenter
          AutoSize = False
          Caption = 'R'
        end
        object Panel10: TPanel
          Left = 4
          Top = 4
          Width = 53
          Height = 185
          BevelOuter = bvNone
          Color = clSilver
          object lbLevelGuide1: TLabel
            Left = 2
            Top = 1
            Font.Color = clGray
            Font.Style = [fsItalic]
            Caption = '-----------'
            Transparent = True
          end
          object lbLevelGuide2: TLabel
            Left = 2
            Top = 24
            Font.Color = clGray
            Font.Style = [fsItalic]
            Caption = '-----------'
            Transparent = True
          end
          object lbLevelGuide3: TLabel
            Left = 2
            Top = 48
            Font.Color = clGray
            Font.Style = [fsItalic]
            Caption = '-----------'
            Transparent = True
          end
          object lbLevelGuide4: TLabel
            Left = 2
            Top = 96
            Font.Color = clGray
            Font.Style = [fsItalic]
            Caption = '-----------'
            Transparent = True
          end
          object lbLevelGuide5: TLabel
            Left = 2
            Top = 128
            Font.Color = clGray
            Font.Style = [fsItalic]
            Caption = '-----------'
            Transparent = True
          end
          object lbLevelGuide6: TLabel
            Left = 2
            Top = 144
            Font.Color = clGray
            Font.Style = [fsItalic]
            Caption = '-----------'
            Transparent = True
          end
          object lbLevelGuide7: TLabel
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
            Hint = '0'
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
    Top = 397
    Width = 153
    Height = 51
    Tag = -1
    Align = alClient
    BevelInner = bvRaised
    BevelOuter = bvLowered
    object chkPlaybackSel: TExtCheckBox
      Left = 8
      Top = 8
      Width = 137
      Height = 17
      Tag = -1
      Caption = ' &Wiedergabeauswahl'
      Checked = True
      OnClick = chkPlaybackSelClick
      CaptionEnglish = ' Playback &Select'
      CaptionGerman = ' &Wiedergabeauswahl'
    end
    object chkPeakMeter: TExtCheckBox
      Left = 8
      Top = 28
      Width = 137
      Height = 17
      Tag = -1
      Caption = ' Peak &Meter'
      Checked = True
      OnClick = chkPeakMeterClick
      CaptionEnglish = ' Peak &Meter'
      CaptionGerman = ' Peak &Meter'
    end
  end
  object SecTimer: TTimer
    Enabled = False
    Interval = 1000
    OnTimer = SecTimerTimer
  end
end
