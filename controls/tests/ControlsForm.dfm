object frmControls: TfrmControls
  Left = 100
  Top = 80
  BorderStyle = bsSingle
  Caption = 'Regler'
  ClientHeight = 200
  ClientWidth = 180
  object grpInput: TExtGroupBox
    Left = 4
    Top = 2
    Width = 172
    Height = 196
    Caption = 'Input'
    CaptionEnglish = 'Input'
    CaptionGerman = 'Eingang'
    object Meter0: TLevelMeter
      Left = 12
      Top = 18
      Height = 163
      LumiHeight = 5
      NumLumisRed = 1
      NumLumisOrange = 12
      TimerInterval = 40
      LevelMaxHold = 3000
    end
    object pnSlider: TPanel
      Left = 40
      Top = 16
      Width = 53
      Height = 160
      BevelOuter = bvNone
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
        LinkCheck = chkLink
        OnChange = Slider0Change
      end
      object chkLink: TExtCheckBox
        Left = 21
        Top = 139
        Width = 15
        Height = 17
        CaptionEnglish = 'Link'
      end
    end
    object lbScale: TExtLabel
      Left = 100
      Top = 18
      Caption = '0 dB'
      CaptionEnglish = '0 dB'
    end
    object btnAdat1: TExtSpeedButton
      Left = 100
      Top = 40
      Width = 30
      Height = 20
      Caption = '1'
      GroupIndex = 1
      Down = True
      OnDown = btnAdatChnDown
      HintEnglish = 'Channel 1'
      HintGerman = 'Kanal 1'
      CaptionEnglish = 'One'
      CaptionGerman = 'Eins'
    end
    object btnAdat2: TExtSpeedButton
      Left = 134
      Top = 40
      Width = 30
      Height = 20
      GroupIndex = 1
      OnDown = btnAdatChnDown
      CaptionGerman = 'Zwei'
    end
    object btnOptical: TExtRadioButton
      Left = 100
      Top = 70
      Width = 68
      Height = 17
      Caption = ' &Optical'
      CaptionEnglish = ' &Optical'
      CaptionGerman = ' &Optisch'
    end
    object btnApply: TExtButton
      Left = 100
      Top = 160
      Width = 64
      Height = 25
      CaptionEnglish = 'Apply'
      CaptionGerman = #220'bernehmen'
    end
  end
end
