#pragma once
// "开始工作": where to begin. The recent documents and the practice and demo songs as links (a file that
// is gone is shown disabled), links to a new document and to the open dialog, a tip from the operating
// instructions and what the user has achieved so far. A link closes the window with its choice; "关闭",
// Enter and Esc close it without one. The window stays in front of the others while it is shown.

#include "Vek4.FormInfo.Documents.h"
#include "Vek4.HMI.ModalDialog.h"

class QGridLayout;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class TVek4HMIImage;

class TVek4FormStartWork : public TVek4ModalDialog {
public:
    TVek4FormStartWork();

    void SetHMIFromInfo(const TrecVek4FormInfo_StartWork &AInfo);
    void GetInfoFromHMI(TrecVek4FormInfo_StartWork &AInfo) const;

    QGridLayout *RecentRows;
    QGridLayout *DemoRows;
    QLabel *lnkNew;
    QLabel *lnkOpen;
    QPlainTextEdit *memTip;
    QLabel *lblFirstRun;
    QLabel *lblRunTime;
    QLabel *lblNoteCount;
    TVek4HMIImage *imgScore;
    TVek4HMIImage *imgLevel;
    QPushButton *btnClose;

protected:
    void UpdatePreview() override;
    void showEvent(QShowEvent *AEvent) override;
    void hideEvent(QHideEvent *AEvent) override;

private:
    TVek4FormInfo_StartWork_ReturnValue FReturnValue;
    QTimer *FFrontTimer;
    // A row of a list: "#nn" and, 30 pixels on, the link (or a disabled label when AbLink is false).
    void AddRow(QGridLayout *ARows, int32_t ANumber, const QString &AName, const QString &AText,
                const QString &AHint, bool bLink, TVek4FormInfo_StartWork_ReturnValue AChoice);
    // A label that shows ACaption as a link and closes the window with AChoice when followed.
    QLabel *CreateLink(const QString &AName, const QString &ACaption,
                       TVek4FormInfo_StartWork_ReturnValue AChoice);
};

// Draws an achievement picture: ACaption small and grey above AValue large and blue, centred on white.
void StartWork_DrawAchievement(QImage &ABitmap, const QString &ACaption, const QString &AValue);
