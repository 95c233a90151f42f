object frmSample: TfrmSample
  Left = 200
  Top = 150
  BorderStyle = bsSingle
  BorderIcons = [biSystemMenu, biMinimize]
  Caption = 'Vexlor Beispiel'
  ClientHeight = 105
  ClientWidth = 233
  OnClose = FormClose
  OnCreate = FormCreate
  object btnMessage: TButton
    Left = 8
    Top = 8
    Width = 105
    Height = 25
    Caption = 'Nachricht'
    OnClick = btnMessageClick
  end
  object btnName: TButton
    Left = 120
    Top = 8
    Width = 105
    Height = 25
    Caption = 'Name...'
    OnClick = btnNameClick
  end
  object chkSecond: TCheckBox
    Left = 8
    Top = 44
    Width = 217
    Height = 17
    Caption = 'Zweites Fenster'
    OnClick = chkSecondClick
  end
  object lbResult: TLabel
    Left = 8
    Top = 72
    Width = 150
    Height = 13
    AutoSize = False
    Caption = '-'
  end
  object lbTicks: TLabel
    Left = 180
    Top = 72
    Width = 45
    Height = 13
    Alignment = taRightJustify
    AutoSize = False
    Caption = '0'
  end
  object TickTimer: TTimer
    OnTimer = TickTimerTimer
  end
end
