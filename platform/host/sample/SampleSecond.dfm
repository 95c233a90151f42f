object frmSampleSecond: TfrmSampleSecond
  Left = 450
  Top = 150
  BorderStyle = bsToolWindow
  Caption = 'Zweites Fenster'
  ClientHeight = 40
  ClientWidth = 160
  OnClose = FormClose
  object lbHello: TLabel
    Left = 8
    Top = 12
    Width = 144
    Height = 13
    Caption = 'Ein zweites Fenster.'
  end
end
