#pragma once
// "查看自动保存的文件": every backup copy, newest first, by its document name and number, with the copy the
// caller names selected (else the newest); the one selected shows its age, its last write time and its
// size. "打开选中的文件" closes the window with that copy; Enter confirms and Esc cancels without one.

#include "Vek4.FormInfo.Documents.h"
#include "Vek4.HMI.ModalDialog.h"

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

class TVek5FormViewAutoSaveFiles : public TVek4ModalDialog {
public:
    TVek5FormViewAutoSaveFiles();

    void SetHMIFromInfo(const TrecVek5FormInfo_ViewAutoSaveFiles &AInfo);
    void GetInfoFromHMI(TrecVek5FormInfo_ViewAutoSaveFiles &AInfo) const;

    QListWidget *lstFiles;
    QLabel *lblAge;
    QLabel *lblEditTime;
    QLabel *lblSize;
    QPlainTextEdit *memNote;
    QPushButton *btnOpenSelected;

private:
    QStringList FFiles;
    QString FChosen;
    void ShowSelected();
};
