object frmMain: TfrmMain
  Left = 200
  Top = 108
  BorderIcons = [biSystemMenu, biMinimize]
  BorderStyle = bsDialog
  Caption = 'frmMain'
  ClientHeight = 87
  ClientWidth = 275
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Position = poScreenCenter
  OnActivate = FormActivate
  OnCreate = FormCreate
  PixelsPerInch = 96
  TextHeight = 13
  object Panel1: TPanel
    Left = 0
    Top = 0
    Width = 275
    Height = 87
    Align = alClient
    BevelInner = bvRaised
    BevelOuter = bvLowered
    TabOrder = 0
    object Label1: TLabel
      Left = 9
      Top = 9
      Width = 164
      Height = 13
      Caption = 'Progress of deinstallation process:'
    end
    object ProgressBar: TProgressBar
      Left = 9
      Top = 30
      Width = 257
      Height = 18
      Min = 0
      Max = 100
      TabOrder = 0
    end
    object lbAction: TLabel
      Left = 9
      Top = 60
      Width = 257
      Height = 13
      AutoSize = False
    end
  end
end
