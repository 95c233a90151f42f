object frmAnalogOut: TfrmAnalogOut
  Left = 240
  Top = 120
  Width = 205
  Height = 486
  HorzScrollBar.Visible = False
  VertScrollBar.Visible = False
  Caption = 'Analog Output'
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
    Width = 197
    Height = 409
    Align = alTop
    BevelInner = bvRaised
    BevelOuter = bvLowered
    object ScrollBox: TScrollBox
      Left = 2
      Top = 2
      Width = 193
      Height = 405
      HorzScrollBar.Increment = 187
      HorzScrollBar.Margin = 4
      VertScrollBar.Visible = False
      Align = alClient
      BorderStyle = bsNone
      object pnHeader: TPanel
        Left = 0
        Top = 0
        Width = 193
        Height = 21
        Align = alTop
        BevelOuter = bvNone
        object lbLabel: TExtLabel
          Left = 6
          Top = 4
          Caption = 'Karte #1'
          CaptionEnglish = 'Card #1'
          CaptionGerman = 'Karte #1'
        end
      end
      object pnPlaybackSel: TPanel
        Left = 0
        Top = 21
        Width = 193
        Height = 156
        Align = alTop
        BevelOuter = bvNone
        object pnRouteParent: TPanel
          Left = 2
          Top = 0
          Width = 187
          Height = 147
          BevelOuter = bvNone
          Ctl3D = False
          object lbPlayback: TExtLabel
            Left = 3
            Top = 4
            Caption = ' Wiedergabe:'
            CaptionEnglish = ' Playback:'
            CaptionGerman = ' Wiedergabe:'
          end
          object btnProgram: TExtRadioButton
            Left = 8
            Top = 20
            Width = 170
            Height = 15
            Caption = ' Anwender&programm'
            OnClick = btnRouteClick
            OnExit = btnRouteExit
            CaptionEnglish = ' Application &Program'
            CaptionGerman = ' Anwender&programm'
          end
          object btnDigOut: TExtRadioButton
            Left = 8
            Top = 36
            Width = 170
            Height = 15
            Caption = ' Di&gital Output'
            OnClick = btnRouteClick
            OnExit = btnRouteExit
            CaptionEnglish = ' Di&gital Output'
            CaptionGerman = ' Di&gital Output'
          end
          object btnAnaInp: TExtRadioButton
            Left = 8
            Top = 52
            Width = 170
            Height = 15
            Caption = ' &Analog Input'
            OnClick = btnRouteClick
            OnExit = btnRouteExit
            CaptionEnglish = ' &Analog Input'
            CaptionGerman = ' &Analog Input'
          end
          object btnDigInp: TExtRadioButton
            Left = 8
            Top = 68
            Width = 170
            Height = 15
            Caption = ' Digital &Input'
            OnClick = btnRouteClick
            OnExit = btnRouteExit
            CaptionEnglish = ' Digital &Input'
            CaptionGerman = ' Digital &Input'
          end
          object ExtGroupBox1: TExtGroupBox
            Left = 8
            Top = 86
            Width = 173
            Height = 61
            Caption = '                      '
            Ctl3D = False
            ParentCtl3D = False
            CaptionEnglish = '                      '
            CaptionGerman = '                      '
            object lbAdatLeft: TLabel
              Left = 10
              Top = 21
              Caption = 'L:'
            end
            object lbAdatRight: TLabel
              Left = 10
              Top = 38
              Caption = 'R:'
            end
            object SpeedButton1: TExtSpeedButton
              Left = 24
              Top = 20
              Width = 16
              Height = 16
              Tag = 0
              GroupIndex = 1
              Down = True
              Caption = '1'
              OnDown = btnAdatChnDown
              CaptionEnglish = '1'
              CaptionGerman = '1'
            end
            object SpeedButton2: TExtSpeedButton
              Left = 42
              Top = 20
              Width = 16
              Height = 16
              Tag = 1
              GroupIndex = 1
              Caption = '2'
              OnDown = btnAdatChnDown
              CaptionEnglish = '2'
              CaptionGerman = '2'
            end
            object SpeedButton3: TExtSpeedButton
              Left = 60
              Top = 20
              Width = 16
              Height = 16
              Tag = 2
              GroupIndex = 1
              Caption = '3'
              OnDown = btnAdatChnDown
              CaptionEnglish = '3'
              CaptionGerman = '3'
            end
            object SpeedButton4: TExtSpeedButton
              Left = 78
              Top = 20
              Width = 16
              Height = 16
              Tag = 3
              GroupIndex = 1
              Caption = '4'
              OnDown = btnAdatChnDown
              CaptionEnglish = '4'
              CaptionGerman = '4'
            end
            object SpeedButton5: TExtSpeedButton
              Left = 96
              Top = 20
              Width = 16
              Height = 16
              Tag = 4
              GroupIndex = 1
              Caption = '5'
              OnDown = btnAdatChnDown
              CaptionEnglish = '5'
              CaptionGerman = '5'
            end
            object SpeedButton6: TExtSpeedButton
              Left = 114
              Top = 20
              Width = 16
              Height = 16
              Tag = 5
              GroupIndex = 1
              Caption = '6'
              OnDown = btnAdatChnDown
              CaptionEnglish = '6'
              CaptionGerman = '6'
            end
            object SpeedButton7: TExtSpeedButton
              Left = 132
              Top = 20
              Width = 16
              Height = 16
              Tag = 6
              GroupIndex = 1
              Caption = '7'
              OnDown = btnAdatChnDown
              CaptionEnglish = '7'
              CaptionGerman = '7'
            end
            object SpeedButton8: TExtSpeedButton
              Left = 150
              Top = 20
              Width = 16
              Height = 16
              Tag = 7
              GroupIndex = 1
              Caption = '8'
              OnDown = btnAdatChnDown
              CaptionEnglish = '8'
              CaptionGerman = '8'
            end
            object SpeedButton9: TExtSpeedButton
              Left = 24
              Top = 37
              Width = 16
              Height = 16
              Tag = 65536
              GroupIndex = 2
              Caption = '1'
              OnDown = btnAdatChnDown
              CaptionEnglish = '1'
              CaptionGerman = '1'
            end
            object SpeedButton10: TExtSpeedButton
              Left = 42
              Top = 37
              Width = 16
              Height = 16
              Tag = 65537
              GroupIndex = 2
              Down = True
              Caption = '2'
              OnDown = btnAdatChnDown
              CaptionEnglish = '2'
              CaptionGerman = '2'
            end
            object SpeedButton11: TExtSpeedButton
              Left = 60
              Top = 37
              Width = 16
              Height = 16
              Tag = 65538
              GroupIndex = 2
              Caption = '3'
              OnDown = btnAdatChnDown
              CaptionEnglish = '3'
              CaptionGerman = '3'
            end
            object SpeedButton12: TExtSpeedButton
              Left = 78
              Top = 37
              Width = 16
              Height = 16
              Tag = 65539
              GroupIndex = 2
              Caption = '4'
              OnDown = btnAdatChnDown
              CaptionEnglish = '4'
              CaptionGerman = '4'
            end
            object SpeedButton13: TExtSpeedButton
              Left = 96
              Top = 37
              Width = 16
              Height = 16
              Tag = 65540
              GroupIndex = 2
              Caption = '5'
              OnDown = btnAdatChnDown
              CaptionEnglish = '5'
              CaptionGerman = '5'
            end
            object SpeedButton14: TExtSpeedButton
              Left = 114
              Top = 37
              Width = 16
              Height = 16
              Tag = 65541
              GroupIndex = 2
              Caption = '6'
              OnDown = btnAdatChnDown
              CaptionEnglish = '6'
              CaptionGerman = '6'
            end
            object SpeedButton15: TExtSpeedButton
              Left = 132
              Top = 37
              Width = 16
              Height = 16
              Tag = 65542
              GroupIndex = 2
              Caption = '7'
              OnDown = btnAdatChnDown
              CaptionEnglish = '7'
              CaptionGerman = '7'
            end
            object SpeedButton16: TExtSpeedButton
              Left = 150
              Top = 37
              Width = 16
              Height = 16
              Tag = 65543
              GroupIndex = 2
              Caption = '8'
              OnDown = btnAdatChnDown
              CaptionEnglish = '8'
              CaptionGerman = '8'
            end
          end
          object btnAdatInp: TExtRadioButton
            Left = 20
            Top = 86
            Width = 73
            Height = 15
            Caption = ' A&dat Input'
            OnClick = btnRouteClick
            OnExit = btnRouteExit
            CaptionEnglish = ' A&dat Input'
            CaptionGerman = ' A&dat Input'
          end
        end
        object bvLine: TBevel
          Left = 0
          Top = 146
          Width = 193
          Height = 10
          Align = alBottom
          Shape = bsBottomLine
        end
      end
      object pnLevel: TPanel
        Left = 2
        Top = 180
        Width = 187
        Height = 217
        BevelOuter = bvNone
        object lbLevelScale1: TLabel
          Left = 72
          Top = 12
          Caption = '0'
        end
        object lbLevelScale2: TLabel
          Left = 68
          Top = 32
          Caption = '-5'
        end
        object lbLevelScale3: TLabel
          Left = 62
          Top = 56
          Caption = '-10'
        end
        object lbLevelScale4: TLabel
          Left = 62
          Top = 104
          Caption = '-20'
        end
        object lbLevelScale5: TLabel
          Left = 62
          Top = 136
          Caption = '-30'
        end
        object lbLevelScale6: TLabel
          Left = 62
          Top = 152
          Caption = '-40'
        end
        object lbLevelScale7: TLabel
          Left = 62
          Top = 164
          Caption = '-60'
        end
        object lbLevelScale8: TLabel
          Left = 65
          Top = 181
          Caption = 'dB'
        end
        object lbLeft: TLabel
          Left = 14
          Top = 192
          Tag = 1
          Caption = 'L'
        end
        object lbRight: TLabel
          Left = 36
          Top = 192
          Tag = 2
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
    Top = 409
    Width = 197
    Height = 50
    Tag = -1
    Align = alClient
    BevelInner = bvRaised
    BevelOuter = bvLowered
    object chkPlaybackSel: TExtCheckBox
      Left = 8
      Top = 8
      Width = 150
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
      Width = 150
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
