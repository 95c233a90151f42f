object dlgCfg: TdlgCfg
  Left = 180
  Top = 110
  BorderIcons = [biSystemMenu]
  BorderStyle = bsDialog
  Caption = 'Vexlor Einstellungen'
  ClientHeight = 397
  ClientWidth = 442
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Position = poScreenCenter
  Visible = False
  OnClose = FormClose
  OnCreate = FormCreate
  OnShow = FormShow
  object pgMain: TPageControl
    Left = 4
    Top = 4
    Width = 434
    Height = 360
    ActivePage = tabClockSrc
    HotTrack = True
    TabWidth = 85
    TabOrder = 0
    object tabClockSrc: TTabSheet
      Caption = 'Clock'
      object grpClockSrc: TExtGroupBox
        Left = 4
        Top = 2
        Width = 418
        Height = 328
        TabOrder = 0
        object pnSyncBus: TPanel
          Left = 8
          Top = 12
          Width = 402
          Height = 100
          BevelOuter = bvLowered
          BevelInner = bvNone
          Color = $00E1E1E1
          Caption = ''
          object lbSyncBus: TExtLabel
            Left = 8
            Top = 6
            Caption = 'SyncBus:'
            Font.Charset = DEFAULT_CHARSET
            Font.Color = clBlue
            Font.Height = -11
            Font.Name = 'MS Sans Serif'
            Font.Style = [fsBold]
            ParentFont = False
            Transparent = True
            CaptionEnglish = 'SyncBus:'
            CaptionGerman = 'SyncBus:'
          end
          object chkMaster: TExtCheckBox
            Left = 16
            Top = 30
            Width = 140
            Height = 16
            Caption = 'Karte ist Master'
            ParentColor = True
            TabOrder = 0
            OnClick = chkMasterClick
            CaptionEnglish = 'Card is Master'
            CaptionGerman = 'Karte ist Master'
          end
          object chkSyncBusClock_Clock1: TExtRadioButton
            Left = 168
            Top = 30
            Width = 226
            Height = 16
            Enabled = False
            Tag = 0
            Caption = 'Clock 1 auf SyncBus geben'
            ParentColor = True
            TabOrder = 1
            OnClick = chkSyncBusClock_Clock1Click
            CaptionEnglish = 'Clock 1 To SyncBus'
            CaptionGerman = 'Clock 1 auf SyncBus geben'
          end
          object chkSyncBusClock_Clock2: TExtRadioButton
            Left = 168
            Top = 50
            Width = 226
            Height = 16
            Enabled = False
            Tag = 1
            Caption = 'Clock 2 auf SyncBus geben'
            ParentColor = True
            TabOrder = 2
            OnClick = chkSyncBusClock_Clock2Click
            CaptionEnglish = 'Clock 2 To SyncBus'
            CaptionGerman = 'Clock 2 auf SyncBus geben'
          end
          object chkSyncBusClock_DINP: TExtRadioButton
            Left = 168
            Top = 70
            Width = 226
            Height = 16
            Enabled = False
            Tag = 2
            Caption = 'Digital Input Clock auf SyncBus geben'
            ParentColor = True
            TabOrder = 3
            OnClick = chkSyncBusClock_DINPClick
            CaptionEnglish = 'Digital Input Clock To SyncBus'
            CaptionGerman = 'Digital Input Clock auf SyncBus geben'
          end
        end
        object pnClock1: TPanel
          Left = 8
          Top = 118
          Width = 198
          Height = 128
          BevelOuter = bvLowered
          BevelInner = bvNone
          Color = $00E1E1E1
          Caption = ''
          object lbClock1: TExtLabel
            Left = 8
            Top = 6
            Caption = 'Clock 1:'
            Font.Charset = DEFAULT_CHARSET
            Font.Color = clBlue
            Font.Height = -11
            Font.Name = 'MS Sans Serif'
            Font.Style = [fsBold]
            ParentFont = False
            Transparent = True
            CaptionEnglish = 'Clock 1:'
            CaptionGerman = 'Clock 1:'
          end
          object lbRange1: TExtLabel
            Left = 16
            Top = 28
            Caption = '29 kHz bis 105 kHz '
            Transparent = True
            CaptionEnglish = '29 kHz to 105 kHz '
            CaptionGerman = '29 kHz bis 105 kHz '
          end
          object lbPitch1: TExtLabel
            Left = 16
            Top = 44
            Caption = 'Pitchbar: Ja'
            Transparent = True
            CaptionEnglish = 'Pitchable: Yes'
            CaptionGerman = 'Pitchbar: Ja'
          end
          object chkSyncToWc: TExtCheckBox
            Left = 16
            Top = 66
            Width = 170
            Height = 16
            Caption = 'Sync auf Wordclock'
            ParentColor = True
            TabOrder = 0
            OnClick = chkSyncToWcClick
            CaptionEnglish = 'Sync to Wordclock'
            CaptionGerman = 'Sync auf Wordclock'
          end
          object lbDefault1: TLabel
            Left = 16
            Top = 99
            Caption = 'Default:'
            Transparent = True
          end
          object edDefaultRate1: TEdit
            Left = 64
            Top = 95
            Width = 64
            Height = 21
            Text = '44100'
            TabOrder = 1
            OnChange = edDefaultRate1Change
            OnExit = edDefaultRate1Exit
          end
          object lbHz1: TLabel
            Left = 134
            Top = 99
            Caption = 'Hz'
            Transparent = True
          end
        end
        object pnClock2: TPanel
          Left = 212
          Top = 118
          Width = 198
          Height = 128
          BevelOuter = bvLowered
          BevelInner = bvNone
          Color = $00E1E1E1
          Caption = ''
          object lbClock2: TExtLabel
            Left = 8
            Top = 6
            Caption = 'Clock 2:'
            Font.Charset = DEFAULT_CHARSET
            Font.Color = clBlue
            Font.Height = -11
            Font.Name = 'MS Sans Serif'
            Font.Style = [fsBold]
            ParentFont = False
            Transparent = True
            CaptionEnglish = 'Clock 2:'
            CaptionGerman = 'Clock 2:'
          end
          object lbRange2: TExtLabel
            Left = 16
            Top = 28
            Caption = '29 kHz bis 105 kHz '
            Transparent = True
            CaptionEnglish = '29 kHz to 105 kHz '
            CaptionGerman = '29 kHz bis 105 kHz '
          end
          object lbPitch2: TExtLabel
            Left = 16
            Top = 44
            Caption = 'Pitchbar: Ja'
            Transparent = True
            CaptionEnglish = 'Pitchable: Yes'
            CaptionGerman = 'Pitchbar: Ja'
          end
          object chkSyncToAdat: TExtCheckBox
            Left = 16
            Top = 66
            Width = 170
            Height = 16
            Caption = 'Sync auf ADAT'
            ParentColor = True
            TabOrder = 0
            OnClick = chkSyncToAdatClick
            CaptionEnglish = 'Sync to ADAT'
            CaptionGerman = 'Sync auf ADAT'
          end
          object lbDefault2: TLabel
            Left = 16
            Top = 99
            Caption = 'Default:'
            Transparent = True
          end
          object edDefaultRate2: TEdit
            Left = 64
            Top = 95
            Width = 64
            Height = 21
            Text = '44100'
            TabOrder = 1
            OnChange = edDefaultRate2Change
            OnExit = edDefaultRate2Exit
          end
          object lbHz2: TLabel
            Left = 134
            Top = 99
            Caption = 'Hz'
            Transparent = True
          end
        end
        object pnNote: TPanel
          Left = 8
          Top = 252
          Width = 402
          Height = 66
          BevelOuter = bvLowered
          BevelInner = bvNone
          Color = $00E1E1E1
          Caption = ''
          object lbPreNote: TExtLabel
            Left = 8
            Top = 14
            Caption = 'Hinweis:'
            Font.Charset = DEFAULT_CHARSET
            Font.Color = clMaroon
            Font.Height = -11
            Font.Name = 'MS Sans Serif'
            Font.Style = [fsBold]
            ParentFont = False
            Transparent = True
            CaptionEnglish = 'Note:'
            CaptionGerman = 'Hinweis:'
          end
          object lbNote: TExtLabel
            Left = 64
            Top = 14
            Caption = 'Während einer Adat-Aufnahme ist Clock 2 automatisch auf Adat Input synchronisiert !'
            Width = 326
            Height = 30
            AutoSize = False
            WordWrap = True
            Font.Charset = DEFAULT_CHARSET
            Font.Color = clMaroon
            Font.Height = -11
            Font.Name = 'MS Sans Serif'
            Font.Style = []
            ParentFont = False
            Transparent = True
            CaptionEnglish = 'During Adat recording Clock 2 is synchronized to the Adat input automatically !'
            CaptionGerman = 'Während einer Adat-Aufnahme ist Clock 2 automatisch auf Adat Input synchronisiert !'
          end
        end
      end
    end
    object tabDevices: TTabSheet
      Caption = 'Geräte'
      object grpDevices: TExtGroupBox
        Left = 4
        Top = 2
        Width = 418
        Height = 328
        TabOrder = 0
        object pnAnaPlay: TPanel
          Left = 8
          Top = 12
          Width = 122
          Height = 152
          BevelOuter = bvLowered
          BevelInner = bvNone
          Color = $00E1E1E1
          Caption = ''
          object lbAnaPlay: TExtLabel
            Left = 8
            Top = 6
            Caption = 'Analog Wiedergabe:'
            Font.Charset = DEFAULT_CHARSET
            Font.Color = clBlue
            Font.Height = -11
            Font.Name = 'MS Sans Serif'
            Font.Style = [fsBold]
            ParentFont = False
            Transparent = True
            CaptionEnglish = 'Analog Playback:'
            CaptionGerman = 'Analog Wiedergabe:'
          end
          object lbAnaPlayClock: TExtLabel
            Left = 8
            Top = 24
            Caption = 'Clock von:'
            Transparent = True
            CaptionEnglish = 'Clock from:'
            CaptionGerman = 'Clock von:'
          end
          object pnAnaPlayClock: TPanel
            Left = 14
            Top = 38
            Width = 104
            Height = 64
            BevelOuter = bvNone
            BevelInner = bvNone
            ParentColor = True
            Caption = ''
            object btnAnaOutClock1: TRadioButton
              Left = 0
              Top = 0
              Width = 104
              Height = 16
              Tag = 0
              Caption = 'Clock 1'
              ParentColor = True
              TabOrder = 0
              OnClick = btnAnaOutClockClick
            end
            object btnAnaOutClock2: TRadioButton
              Left = 0
              Top = 16
              Width = 104
              Height = 16
              Tag = 1
              Caption = 'Clock 2'
              ParentColor = True
              TabOrder = 1
              OnClick = btnAnaOutClockClick
            end
            object btnAnaOutDREC: TRadioButton
              Left = 0
              Top = 32
              Width = 104
              Height = 16
              Tag = 2
              Caption = 'Digital Input'
              ParentColor = True
              TabOrder = 2
              OnClick = btnAnaOutClockClick
            end
            object btnAnaOutSyncBus: TExtRadioButton
              Left = 0
              Top = 48
              Width = 104
              Height = 16
              Tag = 3
              Caption = 'SyncBus'
              ParentColor = True
              TabOrder = 3
              OnClick = btnAnaOutClockClick
              CaptionEnglish = 'SyncBus'
              CaptionGerman = 'SyncBus'
            end
          end
          object lbAnaPlayStart: TLabel
            Left = 8
            Top = 106
            Caption = 'Start/Stop:'
            Transparent = True
          end
          object pnAnaPlayStart: TPanel
            Left = 14
            Top = 120
            Width = 104
            Height = 32
            BevelOuter = bvNone
            BevelInner = bvNone
            ParentColor = True
            Caption = ''
            object chkAnaOut_Autonom: TExtRadioButton
              Left = 0
              Top = 0
              Width = 104
              Height = 16
              Caption = 'Autonom'
              Checked = True
              ParentColor = True
              TabOrder = 0
              OnClick = chkAnaOut_AutonomClick
              CaptionEnglish = 'Autonomous'
              CaptionGerman = 'Autonom'
            end
            object chkAnaOut_SyncBus: TExtRadioButton
              Left = 0
              Top = 16
              Width = 104
              Height = 16
              Caption = 'SyncBus'
              ParentColor = True
              TabOrder = 1
              OnClick = chkAnaOut_SyncBusClick
              CaptionEnglish = 'SyncBus'
              CaptionGerman = 'SyncBus'
            end
          end
        end
        object pnDigPlay: TPanel
          Left = 134
          Top = 12
          Width = 122
          Height = 152
          BevelOuter = bvLowered
          BevelInner = bvNone
          Color = $00E1E1E1
          Caption = ''
          object lbDigPlay: TExtLabel
            Left = 8
            Top = 6
            Caption = 'Digital Wiedergabe:'
            Font.Charset = DEFAULT_CHARSET
            Font.Color = clBlue
            Font.Height = -11
            Font.Name = 'MS Sans Serif'
            Font.Style = [fsBold]
            ParentFont = False
            Transparent = True
            CaptionEnglish = 'Digital Playback:'
            CaptionGerman = 'Digital Wiedergabe:'
          end
          object lbDigPlayClock: TExtLabel
            Left = 8
            Top = 24
            Caption = 'Clock von:'
            Transparent = True
            CaptionEnglish = 'Clock from:'
            CaptionGerman = 'Clock von:'
          end
          object pnDigPlayClock: TPanel
            Left = 14
            Top = 38
            Width = 104
            Height = 64
            BevelOuter = bvNone
            BevelInner = bvNone
            ParentColor = True
            Caption = ''
            object btnDigOutClock1: TRadioButton
              Left = 0
              Top = 0
              Width = 104
              Height = 16
              Tag = 0
              Caption = 'Clock 1'
              ParentColor = True
              TabOrder = 0
              OnClick = btnDigOutClockClick
            end
            object btnDigOutClock2: TRadioButton
              Left = 0
              Top = 16
              Width = 104
              Height = 16
              Tag = 1
              Caption = 'Clock 2'
              ParentColor = True
              TabOrder = 1
              OnClick = btnDigOutClockClick
            end
            object btnDigOutDRec: TRadioButton
              Left = 0
              Top = 32
              Width = 104
              Height = 16
              Tag = 2
              Caption = 'Digital Input'
              ParentColor = True
              TabOrder = 2
              OnClick = btnDigOutClockClick
            end
            object btnDigOutSyncBus: TExtRadioButton
              Left = 0
              Top = 48
              Width = 104
              Height = 16
              Tag = 3
              Caption = 'SyncBus'
              ParentColor = True
              TabOrder = 3
              OnClick = btnDigOutClockClick
              CaptionEnglish = 'SyncBus'
              CaptionGerman = 'SyncBus'
            end
          end
          object lbDigPlayStart: TLabel
            Left = 8
            Top = 106
            Caption = 'Start/Stop:'
            Transparent = True
          end
          object pnDigPlayStart: TPanel
            Left = 14
            Top = 120
            Width = 104
            Height = 32
            BevelOuter = bvNone
            BevelInner = bvNone
            ParentColor = True
            Caption = ''
            object chkDigOut_Autonom: TExtRadioButton
              Left = 0
              Top = 0
              Width = 104
              Height = 16
              Caption = 'Autonom'
              Checked = True
              ParentColor = True
              TabOrder = 0
              OnClick = chkDigOut_AutonomClick
              CaptionEnglish = 'Autonomous'
              CaptionGerman = 'Autonom'
            end
            object chkDigOut_SyncBus: TExtRadioButton
              Left = 0
              Top = 16
              Width = 104
              Height = 16
              Caption = 'SyncBus'
              ParentColor = True
              TabOrder = 1
              OnClick = chkDigOut_SyncBusClick
              CaptionEnglish = 'SyncBus'
              CaptionGerman = 'SyncBus'
            end
          end
        end
        object pnAdatPlay: TPanel
          Left = 260
          Top = 12
          Width = 150
          Height = 152
          BevelOuter = bvLowered
          BevelInner = bvNone
          Color = $00E1E1E1
          Caption = ''
          object lbAdatPlay: TExtLabel
            Left = 8
            Top = 6
            Caption = 'Adat Wiedergabe:'
            Font.Charset = DEFAULT_CHARSET
            Font.Color = clBlue
            Font.Height = -11
            Font.Name = 'MS Sans Serif'
            Font.Style = [fsBold]
            ParentFont = False
            Transparent = True
            CaptionEnglish = 'Adat Playback:'
            CaptionGerman = 'Adat Wiedergabe:'
          end
          object lbAdatPlayClock: TExtLabel
            Left = 8
            Top = 24
            Caption = 'Clock von:'
            Transparent = True
            CaptionEnglish = 'Clock from:'
            CaptionGerman = 'Clock von:'
          end
          object pnAdatPlayClock: TPanel
            Left = 14
            Top = 38
            Width = 132
            Height = 48
            BevelOuter = bvNone
            BevelInner = bvNone
            ParentColor = True
            Caption = ''
            object btnAdatOutClock1: TRadioButton
              Left = 0
              Top = 0
              Width = 132
              Height = 16
              Tag = 0
              Caption = 'Clock 1'
              ParentColor = True
              TabOrder = 0
              OnClick = btnAdatOutClockClick
            end
            object btnAdatOutClock2: TRadioButton
              Left = 0
              Top = 16
              Width = 132
              Height = 16
              Tag = 1
              Caption = 'Clock 2'
              ParentColor = True
              TabOrder = 1
              OnClick = btnAdatOutClockClick
            end
            object btnAdatOutSyncBus: TExtRadioButton
              Left = 0
              Top = 32
              Width = 132
              Height = 16
              Tag = 3
              Caption = 'SyncBus'
              ParentColor = True
              TabOrder = 2
              OnClick = btnAdatOutClockClick
              CaptionEnglish = 'SyncBus'
              CaptionGerman = 'SyncBus'
            end
          end
          object lbAdatPlayStart: TLabel
            Left = 8
            Top = 90
            Caption = 'Start/Stop:'
            Transparent = True
          end
          object pnAdatPlayStart: TPanel
            Left = 14
            Top = 104
            Width = 132
            Height = 48
            BevelOuter = bvNone
            BevelInner = bvNone
            ParentColor = True
            Caption = ''
            object chkAdatOut_AllAutonom: TExtRadioButton
              Left = 0
              Top = 0
              Width = 132
              Height = 16
              Caption = 'Alle Geräte autonom'
              ParentColor = True
              TabOrder = 0
              OnClick = chkAdatOut_AllAutonomClick
              CaptionEnglish = 'All devices autonomous'
              CaptionGerman = 'Alle Geräte autonom'
            end
            object chkAdatOut_AllSynchron: TRadioButton
              Left = 0
              Top = 16
              Width = 132
              Height = 16
              Caption = 'Alle Geräte synchron'
              Checked = True
              ParentColor = True
              TabOrder = 1
              OnClick = chkAdatOut_AllSynchronClick
            end
            object chkAdatOut_SyncBus: TExtRadioButton
              Left = 0
              Top = 32
              Width = 132
              Height = 16
              Caption = 'SyncBus'
              ParentColor = True
              TabOrder = 2
              OnClick = chkAdatOut_SyncBusClick
              CaptionEnglish = 'SyncBus'
              CaptionGerman = 'SyncBus'
            end
          end
        end
        object pnAnaRec: TPanel
          Left = 8
          Top = 168
          Width = 122
          Height = 152
          BevelOuter = bvLowered
          BevelInner = bvNone
          Color = $00E1E1E1
          Caption = ''
          object lbAnaRec: TExtLabel
            Left = 8
            Top = 6
            Caption = 'Analog Aufnahme:'
            Font.Charset = DEFAULT_CHARSET
            Font.Color = clBlue
            Font.Height = -11
            Font.Name = 'MS Sans Serif'
            Font.Style = [fsBold]
            ParentFont = False
            Transparent = True
            CaptionEnglish = 'Analog Record:'
            CaptionGerman = 'Analog Aufnahme:'
          end
          object lbAnaRecClock: TExtLabel
            Left = 8
            Top = 24
            Caption = 'Clock von:'
            Transparent = True
            CaptionEnglish = 'Clock from:'
            CaptionGerman = 'Clock von:'
          end
          object pnAnaRecClock: TPanel
            Left = 14
            Top = 38
            Width = 104
            Height = 64
            BevelOuter = bvNone
            BevelInner = bvNone
            ParentColor = True
            Caption = ''
            object btnAnaInpClock1: TRadioButton
              Left = 0
              Top = 0
              Width = 104
              Height = 16
              Tag = 0
              Caption = 'Clock 1'
              ParentColor = True
              TabOrder = 0
              OnClick = btnAnaInpClockClick
            end
            object btnAnaInpClock2: TRadioButton
              Left = 0
              Top = 16
              Width = 104
              Height = 16
              Tag = 1
              Caption = 'Clock 2'
              ParentColor = True
              TabOrder = 1
              OnClick = btnAnaInpClockClick
            end
            object btnAnaInpDREC: TRadioButton
              Left = 0
              Top = 32
              Width = 104
              Height = 16
              Tag = 2
              Caption = 'Digital Input'
              ParentColor = True
              TabOrder = 2
              OnClick = btnAnaInpClockClick
            end
            object btnAnaInpSyncBus: TExtRadioButton
              Left = 0
              Top = 48
              Width = 104
              Height = 16
              Tag = 3
              Caption = 'SyncBus'
              ParentColor = True
              TabOrder = 3
              OnClick = btnAnaInpClockClick
              CaptionEnglish = 'SyncBus'
              CaptionGerman = 'SyncBus'
            end
          end
          object lbAnaRecStart: TLabel
            Left = 8
            Top = 106
            Caption = 'Start/Stop:'
            Transparent = True
          end
          object pnAnaRecStart: TPanel
            Left = 14
            Top = 120
            Width = 104
            Height = 32
            BevelOuter = bvNone
            BevelInner = bvNone
            ParentColor = True
            Caption = ''
            object chkAnaInp_Autonom: TExtRadioButton
              Left = 0
              Top = 0
              Width = 104
              Height = 16
              Caption = 'Autonom'
              Checked = True
              ParentColor = True
              TabOrder = 0
              OnClick = chkAnaInp_AutonomClick
              CaptionEnglish = 'Autonomous'
              CaptionGerman = 'Autonom'
            end
            object chkAnaInp_SyncBus: TExtRadioButton
              Left = 0
              Top = 16
              Width = 104
              Height = 16
              Caption = 'SyncBus'
              ParentColor = True
              TabOrder = 1
              OnClick = chkAnaInp_SyncBusClick
              CaptionEnglish = 'SyncBus'
              CaptionGerman = 'SyncBus'
            end
          end
        end
        object pnDigRec: TPanel
          Left = 134
          Top = 168
          Width = 122
          Height = 152
          BevelOuter = bvLowered
          BevelInner = bvNone
          Color = $00E1E1E1
          Caption = ''
          object lbDigRec: TExtLabel
            Left = 8
            Top = 6
            Caption = 'Digital Aufnahme:'
            Font.Charset = DEFAULT_CHARSET
            Font.Color = clBlue
            Font.Height = -11
            Font.Name = 'MS Sans Serif'
            Font.Style = [fsBold]
            ParentFont = False
            Transparent = True
            CaptionEnglish = 'Digital Record:'
            CaptionGerman = 'Digital Aufnahme:'
          end
          object lbDigRecClock: TExtLabel
            Left = 8
            Top = 24
            Caption = 'Clock von Digital Input'
            Transparent = True
            CaptionEnglish = 'Clock from Digital Input'
            CaptionGerman = 'Clock von Digital Input'
          end
          object lbDigRecStart: TLabel
            Left = 8
            Top = 44
            Caption = 'Start/Stop:'
            Transparent = True
          end
          object pnDigRecStart: TPanel
            Left = 14
            Top = 58
            Width = 104
            Height = 32
            BevelOuter = bvNone
            BevelInner = bvNone
            ParentColor = True
            Caption = ''
            object chkDigInp_Autonom: TExtRadioButton
              Left = 0
              Top = 0
              Width = 104
              Height = 16
              Caption = 'Autonom'
              Checked = True
              ParentColor = True
              TabOrder = 0
              OnClick = chkDigInp_AutonomClick
              CaptionEnglish = 'Autonomous'
              CaptionGerman = 'Autonom'
            end
            object chkDigInp_SyncBus: TExtRadioButton
              Left = 0
              Top = 16
              Width = 104
              Height = 16
              Caption = 'SyncBus'
              ParentColor = True
              TabOrder = 1
              OnClick = chkDigInp_SyncBusClick
              CaptionEnglish = 'SyncBus'
              CaptionGerman = 'SyncBus'
            end
          end
        end
        object pnAdatRec: TPanel
          Left = 260
          Top = 168
          Width = 150
          Height = 152
          BevelOuter = bvLowered
          BevelInner = bvNone
          Color = $00E1E1E1
          Caption = ''
          object lbAdatRec: TExtLabel
            Left = 8
            Top = 6
            Caption = 'Adat Aufnahme:'
            Font.Charset = DEFAULT_CHARSET
            Font.Color = clBlue
            Font.Height = -11
            Font.Name = 'MS Sans Serif'
            Font.Style = [fsBold]
            ParentFont = False
            Transparent = True
            CaptionEnglish = 'Adat Record:'
            CaptionGerman = 'Adat Aufnahme:'
          end
          object lbAdatRecClock: TExtLabel
            Left = 8
            Top = 24
            Caption = 'Clock von Clock 2'
            Transparent = True
            CaptionEnglish = 'Clock from Clock 2'
            CaptionGerman = 'Clock von Clock 2'
          end
          object lbAdatRecStart: TLabel
            Left = 8
            Top = 44
            Caption = 'Start/Stop:'
            Transparent = True
          end
          object pnAdatRecStart: TPanel
            Left = 14
            Top = 58
            Width = 132
            Height = 48
            BevelOuter = bvNone
            BevelInner = bvNone
            ParentColor = True
            Caption = ''
            object chkAdatInp_AllAutonom: TExtRadioButton
              Left = 0
              Top = 0
              Width = 132
              Height = 16
              Caption = 'Alle Geräte autonom'
              ParentColor = True
              TabOrder = 0
              OnClick = chkAdatInp_AllAutonomClick
              CaptionEnglish = 'All devices autonomous'
              CaptionGerman = 'Alle Geräte autonom'
            end
            object chkAdatInp_AllSynchron: TRadioButton
              Left = 0
              Top = 16
              Width = 132
              Height = 16
              Caption = 'Alle Geräte synchron'
              Checked = True
              ParentColor = True
              TabOrder = 1
              OnClick = chkAdatInp_AllSynchronClick
            end
            object chkAdatInp_SyncBus: TExtRadioButton
              Left = 0
              Top = 32
              Width = 132
              Height = 16
              Caption = 'SyncBus'
              ParentColor = True
              TabOrder = 2
              OnClick = chkAdatInp_SyncBusClick
              CaptionEnglish = 'SyncBus'
              CaptionGerman = 'SyncBus'
            end
          end
        end
      end
    end
    object tabDsnd: TTabSheet
      Caption = 'Direct Sound'
      object grpDsnd: TExtGroupBox
        Left = 4
        Top = 2
        Width = 418
        Height = 328
        TabOrder = 0
        object pnDsnd: TPanel
          Left = 8
          Top = 12
          Width = 402
          Height = 306
          BevelOuter = bvLowered
          BevelInner = bvNone
          Color = $00E1E1E1
          Caption = ''
          object btnAutoLatency: TExtRadioButton
            Left = 16
            Top = 14
            Width = 250
            Height = 17
            Caption = ' Automatische &Latenz Erkennung'
            ParentColor = True
            TabOrder = 0
            OnClick = btnAutoLatencyClick
            CaptionEnglish = ' Automatic &Latency Adjustment'
            CaptionGerman = ' Automatische &Latenz Erkennung'
          end
          object btnManLatency: TExtRadioButton
            Left = 16
            Top = 36
            Width = 180
            Height = 17
            Caption = ' Latenz manuell &einstellen:'
            ParentColor = True
            TabOrder = 1
            OnClick = btnManLatencyClick
            CaptionEnglish = ' Adj&ust Latency Manually:'
            CaptionGerman = ' Latenz manuell &einstellen:'
          end
          object lbMs: TLabel
            Left = 196
            Top = 38
            Width = 24
            Height = 13
            Alignment = taRightJustify
            AutoSize = False
            Caption = '60'
            Transparent = True
          end
          object lbMsLabel: TLabel
            Left = 224
            Top = 38
            Caption = 'ms'
            Transparent = True
          end
          object barLatency: TTrackBar
            Left = 40
            Top = 58
            Width = 340
            Height = 28
            Max = 100
            Min = 1
            PageSize = 10
            Frequency = 1
            Position = 60
            TickMarks = tmBottomRight
            TickStyle = tsAuto
            ParentColor = True
            TabOrder = 2
            OnChange = barLatencyChange
          end
          object lb1ms: TLabel
            Left = 41
            Top = 88
            Width = 24
            Height = 13
            Alignment = taCenter
            AutoSize = False
            Caption = '1'
            Transparent = True
          end
          object lb10ms: TLabel
            Left = 69
            Top = 88
            Width = 24
            Height = 13
            Alignment = taCenter
            AutoSize = False
            Caption = '10'
            Transparent = True
          end
          object lb20ms: TLabel
            Left = 101
            Top = 88
            Width = 24
            Height = 13
            Alignment = taCenter
            AutoSize = False
            Caption = '20'
            Transparent = True
          end
          object lb30ms: TLabel
            Left = 132
            Top = 88
            Width = 24
            Height = 13
            Alignment = taCenter
            AutoSize = False
            Caption = '30'
            Transparent = True
          end
          object lb40ms: TLabel
            Left = 164
            Top = 88
            Width = 24
            Height = 13
            Alignment = taCenter
            AutoSize = False
            Caption = '40'
            Transparent = True
          end
          object lb50ms: TLabel
            Left = 195
            Top = 88
            Width = 24
            Height = 13
            Alignment = taCenter
            AutoSize = False
            Caption = '50'
            Transparent = True
          end
          object lb60ms: TLabel
            Left = 227
            Top = 88
            Width = 24
            Height = 13
            Alignment = taCenter
            AutoSize = False
            Caption = '60'
            Transparent = True
          end
          object lb70ms: TLabel
            Left = 259
            Top = 88
            Width = 24
            Height = 13
            Alignment = taCenter
            AutoSize = False
            Caption = '70'
            Transparent = True
          end
          object lb80ms: TLabel
            Left = 290
            Top = 88
            Width = 24
            Height = 13
            Alignment = taCenter
            AutoSize = False
            Caption = '80'
            Transparent = True
          end
          object lb90ms: TLabel
            Left = 322
            Top = 88
            Width = 24
            Height = 13
            Alignment = taCenter
            AutoSize = False
            Caption = '90'
            Transparent = True
          end
          object lb100ms: TLabel
            Left = 354
            Top = 88
            Width = 24
            Height = 13
            Alignment = taCenter
            AutoSize = False
            Caption = '100'
            Transparent = True
          end
          object chkWriteIsPlayCursor: TExtCheckBox
            Left = 16
            Top = 124
            Width = 250
            Height = 17
            Caption = ' &Optimiertes Cursor Handling'
            ParentColor = True
            TabOrder = 3
            OnClick = chkWriteIsPlayCursorClick
            CaptionEnglish = ' &Optimized Cursor Handling'
            CaptionGerman = ' &Optimiertes Cursor Handling'
          end
          object chkRestricted: TExtCheckBox
            Left = 16
            Top = 160
            Width = 196
            Height = 17
            Caption = ' Wiedergabe Format begrenzen auf:'
            ParentColor = True
            TabOrder = 4
            OnClick = chkRestrictedClick
            CaptionEnglish = ' Restrict Playback Format to:'
            CaptionGerman = ' Wiedergabe Format begrenzen auf:'
          end
          object lbstereo: TLabel
            Left = 216
            Top = 162
            Caption = 'Stereo'
            Transparent = True
          end
          object boxRestrictedRes: TComboBox
            Left = 254
            Top = 158
            Width = 56
            Height = 21
            Style = csDropDownList
            Items.Strings = (
              '8 bit'
              '16 bit')
            TabOrder = 5
            OnChange = boxRestrictedResChange
          end
          object boxRestrictedRate: TComboBox
            Left = 314
            Top = 158
            Width = 80
            Height = 21
            Style = csDropDownList
            Items.Strings = (
              '44100 Hz'
              '48000 Hz')
            TabOrder = 6
            OnChange = boxRestrictedRateChange
          end
          object chkRestrictedDev: TExtCheckBox
            Left = 16
            Top = 196
            Width = 300
            Height = 17
            Caption = ' Verfügbare Wiedergabegeräte begrenzen auf:'
            ParentColor = True
            TabOrder = 7
            OnClick = chkRestrictedDevClick
            CaptionEnglish = ' Available Playback Devices limited to:'
            CaptionGerman = ' Verfügbare Wiedergabegeräte begrenzen auf:'
          end
          object boxDevices: TComboBox
            Left = 36
            Top = 218
            Width = 180
            Height = 21
            Style = csDropDownList
            TabOrder = 8
            OnChange = boxDevicesChange
          end
        end
      end
    end
    object tabMisc: TTabSheet
      Caption = 'Sonstiges/Info'
      object grpMisc: TExtGroupBox
        Left = 4
        Top = 2
        Width = 418
        Height = 328
        TabOrder = 0
        object pnMisc: TPanel
          Left = 8
          Top = 12
          Width = 402
          Height = 78
          BevelOuter = bvLowered
          BevelInner = bvNone
          Color = $00E1E1E1
          Caption = ''
          object lbErrorMessages: TExtLabel
            Left = 8
            Top = 6
            Caption = 'Fehlermeldungen:'
            Font.Charset = DEFAULT_CHARSET
            Font.Color = clBlue
            Font.Height = -11
            Font.Name = 'MS Sans Serif'
            Font.Style = [fsBold]
            ParentFont = False
            Transparent = True
            CaptionEnglish = 'Error Messages:'
            CaptionGerman = 'Fehlermeldungen:'
          end
          object chkNoMsgRate: TExtCheckBox
            Left = 16
            Top = 28
            Width = 378
            Height = 17
            Caption = ' Deaktiviere Meldungen zu Samplerate Konflikten'
            ParentColor = True
            TabOrder = 0
            OnClick = chkNoMsgRateClick
            CaptionEnglish = ' Disable Messages about Samplerate Conflicts'
            CaptionGerman = ' Deaktiviere Meldungen zu Samplerate Konflikten'
          end
          object chkNoMsgDevConflict: TExtCheckBox
            Left = 16
            Top = 50
            Width = 378
            Height = 17
            Caption = ' Deaktiviere Meldungen zu Gerätekonflikten (ADAT gegen Digital)'
            ParentColor = True
            TabOrder = 1
            OnClick = chkNoMsgDevConflictClick
            CaptionEnglish = ' Disable Messages about Device Conflicts (ADAT against Digital)'
            CaptionGerman = ' Deaktiviere Meldungen zu Gerätekonflikten (ADAT gegen Digital)'
          end
        end
        object btnInfo: TExtButton
          Left = 8
          Top = 98
          Width = 90
          Height = 23
          Caption = 'Info ...'
          TabOrder = 1
          OnClick = btnInfoClick
          CaptionEnglish = 'About ...'
          CaptionGerman = 'Info ...'
        end
      end
    end
  end
  object btnNext: TButton
    Left = 4
    Top = 368
    Width = 40
    Height = 23
    Caption = '>>'
    TabOrder = 1
    OnClick = btnNextClick
  end
  object btnCancel: TExtButton
    Left = 201
    Top = 368
    Width = 75
    Height = 23
    Caption = '&Abbruch'
    Cancel = True
    TabOrder = 2
    OnClick = btnCancelClick
    CaptionEnglish = '&Cancel'
    CaptionGerman = '&Abbruch'
  end
  object btnApply: TExtButton
    Left = 282
    Top = 368
    Width = 75
    Height = 23
    Caption = 'Ü&bernehmen'
    Enabled = False
    TabOrder = 3
    OnClick = btnApplyClick
    CaptionEnglish = '&Apply'
    CaptionGerman = 'Ü&bernehmen'
  end
  object btnOk: TButton
    Left = 363
    Top = 368
    Width = 75
    Height = 23
    Caption = '&Ok'
    Default = True
    TabOrder = 4
    OnClick = btnOkClick
  end
end
