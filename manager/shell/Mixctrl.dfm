object MixControlWnd: TMixControlWnd
  Left = 40
  Top = 120
  Width = 176
  Height = 200
  BorderIcons = [biSystemMenu, biMinimize]
  BorderStyle = bsSingle
  Caption = 'Vexlor'
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clBlack
  Font.Height = -11
  Font.Name = 'Arial'
  Font.Style = []
  FormStyle = fsMDIForm
  Visible = False
  OnActivate = FormActiveChanged
  OnClose = FormClose
  OnCreate = FormCreate
  OnDeactivate = FormActiveChanged
  OnShow = FormShow
  object Panel1: TPanel
    Left = 0
    Top = 0
    Width = 168
    Height = 117
    Align = alTop
    BevelInner = bvRaised
    BevelOuter = bvLowered
    TabOrder = 0
    object chkAnalogInputs: TExtCheckBox
      Left = 8
      Top = 4
      Width = 100
      Height = 17
      Tag = -1
      Caption = ' Analog Inputs'
      TabOrder = 0
      OnClick = chkAnalogInputsClick
      CaptionEnglish = ' Analog Inputs'
      CaptionGerman = ' Analog Inputs'
    end
    object chkDigitalInputs: TExtCheckBox
      Left = 8
      Top = 21
      Width = 100
      Height = 17
      Tag = -1
      Caption = ' Digital Inputs'
      TabOrder = 1
      OnClick = chkDigitalInputsClick
      CaptionEnglish = ' Digital Inputs'
      CaptionGerman = ' Digital Inputs'
    end
    object chkAdatInputs: TExtCheckBox
      Left = 8
      Top = 38
      Width = 100
      Height = 17
      Tag = -1
      Caption = ' ADAT Inputs'
      TabOrder = 2
      OnClick = chkAdatInputsClick
      CaptionEnglish = ' ADAT Inputs'
      CaptionGerman = ' ADAT Inputs'
    end
    object chkAnalogOutputs: TExtCheckBox
      Left = 8
      Top = 59
      Width = 100
      Height = 17
      Tag = -1
      Caption = ' Analog Outputs'
      TabOrder = 3
      OnClick = chkAnalogOutputsClick
      CaptionEnglish = ' Analog Outputs'
      CaptionGerman = ' Analog Outputs'
    end
    object chkDigitalOutputs: TExtCheckBox
      Left = 8
      Top = 76
      Width = 100
      Height = 17
      Tag = -1
      Caption = ' Digital Outputs'
      TabOrder = 4
      OnClick = chkDigitalOutputsClick
      CaptionEnglish = ' Digital Outputs'
      CaptionGerman = ' Digital Outputs'
    end
    object chkAdatOutputs: TExtCheckBox
      Left = 8
      Top = 92
      Width = 100
      Height = 17
      Tag = -1
      Caption = ' ADAT Outputs'
      TabOrder = 5
      OnClick = chkAdatOutputsClick
      CaptionEnglish = ' ADAT Outputs'
      CaptionGerman = ' ADAT Outputs'
    end
  end
  object Panel3: TPanel
    Left = 0
    Top = 0
    Width = 168
    Height = 29
    Align = alClient
    BevelInner = bvRaised
    BevelOuter = bvLowered
    TabOrder = 1
    object chkSettings: TExtCheckBox
      Left = 8
      Top = 8
      Width = 97
      Height = 14
      Caption = ' &Einstellungen'
      TabOrder = 0
      OnClick = chkSettingsClick
      CaptionEnglish = ' &Settings'
      CaptionGerman = ' &Einstellungen'
    end
  end
  object Panel2: TPanel
    Left = 0
    Top = 0
    Width = 168
    Height = 27
    Align = alBottom
    BevelInner = bvRaised
    BevelOuter = bvLowered
    TabOrder = 2
    object chkStayOnTop: TExtCheckBox
      Left = 8
      Top = 6
      Width = 129
      Height = 17
      Tag = -1
      Caption = ' Immer im &Vordergrund'
      TabOrder = 0
      OnClick = chkStayOnTopClick
      CaptionEnglish = ' Always On &Top'
      CaptionGerman = ' Immer im &Vordergrund'
    end
  end
end
