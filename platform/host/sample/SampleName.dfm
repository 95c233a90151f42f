object dlgSampleName: TdlgSampleName
  BorderStyle = bsDialog
  Caption = 'Name'
  ClientHeight = 70
  ClientWidth = 200
  Position = poScreenCenter
  object edName: TEdit
    Left = 8
    Top = 8
    Width = 184
    Height = 21
    TabOrder = 0
  end
  object btnOK: TButton
    Left = 36
    Top = 38
    Width = 75
    Height = 25
    Caption = 'OK'
    Default = True
    ModalResult = 1
    TabOrder = 1
  end
  object btnCancel: TButton
    Left = 117
    Top = 38
    Width = 75
    Height = 25
    Cancel = True
    Caption = 'Abbrechen'
    ModalResult = 2
    TabOrder = 2
  end
end
