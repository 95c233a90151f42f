object frmMain: TfrmMain
  Left = 0
  Top = 0
  Width = 120
  Height = 40
  Caption = 'Vexlor Manager'
  Visible = False
  OnCreate = FormCreate
end
