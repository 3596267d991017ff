#pragma once
// "程序选项": the program-wide settings on eight pages, edited on a copy of the application options. On OK
// the copy replaces the options (the default template excepted), the options file is written and the
// owner refreshes its page background and part names. The only dialog that stores what it edits itself.

#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.HMI.ModalDialog.h"
#include "frmVek5EditPageNumber.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QToolButton;
class TVek4HMIColorBox;
class TVek4HMIImage;
class TVek4HMILabeledEdit;
class TVek4HMIRadioGroup;
class TVek4HMIUpDown;

// The folder picker: starts in APath and, when a folder is chosen, puts it there ending in "/". False (path
// unchanged) when cancelled.
bool SelectFolder_Execute(QString &APath);

// The lines of a part-name list without blank ones (no character above a blank), each ended by a line
// break, cut at 1000 characters.
QString ApplicationOptions_CleanPartNameList(const QString &AText);
// A folder path that the options file can keep: every character in code page 936, and at most 250 bytes
// there.
bool ApplicationOptions_PathFitsFile(const QString &APath);

// What the dialog needs of its owner.
struct TVek4ApplicationOptionsDialogHooks {
    // Draws the page-number preview of the format picker.
    TVek4DrawPageNumberForPreview DrawPageNumber;
    // Redraws the owner's view after the colour dialog's "应用".
    std::function<void()> Redraw;
    // After confirmation, the file written: rebuild the page background and reload the part names.
    std::function<void()> AfterConfirm;
};

class TVek4FormEditApplicationOptions : public TVek4ModalDialog {
public:
    TVek4FormEditApplicationOptions();

    void SetHMIFromInfo(const TrecVek4ApplicationOptions &AInfo);
    // The copy with every page read into it; fields no page shows keep their values.
    void GetInfoFromHMI(TrecVek4ApplicationOptions &AInfo) const;
    // A folder path the options file cannot keep keeps the dialog open with a message.
    bool Check_Main(bool bShowMessage) override;

    TVek4ApplicationOptionsDialogHooks Hooks;
    // Replaceable choosers, so that a test needs no file dialog.
    std::function<bool(QString &)> ChooseFolder = SelectFolder_Execute;
    std::function<bool(QString &)> ChoosePicture;

    QTabWidget *PageControl = nullptr;
    // Page 0
    QCheckBox *cbShowHint, *cbKeepLastWindowPosAndSizeWhenStartup, *cbShowStartWorkWindowWhenStartup;
    QComboBox *cbbViewScale, *cbbImeMode, *cbbOperationHint;
    QCheckBox *cbFangZiAlwaysOcupy, *cbFangZiUseOldStyle, *cbDynamicMoreBigger;
    // Page 1
    TVek4HMIColorBox *ColorBox_ForeGnd, *ColorBox_BackGnd;
    TVek4HMIRadioGroup *rdgHighlightedModeGroup = nullptr;
    QCheckBox *cbHighlightMode_BackGndIsGradientFill = nullptr;
    QPushButton *sbtnSetColorGroupForHighlightedMode, *sbtnRestoreDefaultColor;
    // Page 2
    QCheckBox *cbEnablePageNumber, *cbEnableWaterMark, *cbEnableSignMarker;
    TVek4HMILabeledEdit *edPageNumberText, *ledWaterMarkText, *ledSignMarkerFile, *ledScaleForSignMarker;
    QToolButton *sbtnEditPageNumber, *sbtnOpenSignMarkerFile;
    TVek4HMIColorBox *ColorBoxWaterMark = nullptr;
    QSpinBox *sedWaterMarkTransparency = nullptr;
    QComboBox *cbbSignMarkerDrawPos = nullptr;
    // Page 3
    QCheckBox *cbUseBkGndImage, *cbUseTransparency, *cbUseTransparentColor;
    TVek4HMILabeledEdit *ledBkGndImage, *ledAnyPos_PosX, *ledAnyPos_PosY, *ledAnyPos_ScaleX,
        *ledAnyPos_ScaleY;
    QToolButton *sbtnOpenBkGndImageFile = nullptr;
    QComboBox *cbbBkGndImageDrawPos = nullptr;
    QSpinBox *sedBkImageTransparency = nullptr;
    TVek4HMIColorBox *ColorBoxBkImageTransparentColor = nullptr;
    // Page 4
    QPlainTextEdit *memPartNameList = nullptr;
    TVek4HMIRadioGroup *rdgDefaultBraceStyle = nullptr;
    TVek4HMIImage *imgPreview_Brace = nullptr;
    // Page 5
    TVek4HMILabeledEdit *ledFileLocation_Vekabc, *ledFileLocation_Image, *ledFileLocation_Pdf,
        *ledFileLocation_Midi;
    // Page 6
    QCheckBox *cbIncludeBkgndWhenExportEmf, *cbNoFolderWhenExport, *cbModifyOffsetWhenLocalPrint;
    QCheckBox *cbSoundAfterInsertSingleNote, *cbLimitTransposeRange, *cbHideAuxInfoWhenPlay,
        *cbLetIndicatorMiddleWhenPlay;
    // Page 7
    QCheckBox *cbNoteKeysHaveFourOctave, *cbAutoInsertBarline, *cbPopupMenuForDVGroupShortCutKey;
    QSpinBox *sedTempoScale, *sedKeyAndMeterScale;
    QLabel *lblTitleBlockGap = nullptr;
    TVek4HMIUpDown *udTitleBlockGap = nullptr;
    QPushButton *btnRestoreDefault = nullptr;

protected:
    void UpdatePreview() override;
    bool eventFilter(QObject *AObject, QEvent *AEvent) override;

private:
    QWidget *MakePage(const QString &ACaption);
    void BuildGeneralPage();
    void BuildColorPage();
    void BuildDecorationPage();
    void BuildBackgroundPage();
    void BuildPartsPage();
    void BuildFileLocationPage();
    void BuildPlayExportPage();
    void BuildOtherPage();
    // Writes every page from tmpApplicationOptions, silently.
    void FillPages();
    void FillColorPage();
    void ReadColorPage(TrecVek4ApplicationOptions &AInfo) const;
    void EditColorGroup();
    void ChoosePictureFor(QLineEdit *AEdit);
    void ChooseFolderFor(QLineEdit *AEdit);

    TrecVek4ApplicationOptions tmpApplicationOptions;
};

bool ShowDialog_EditApplicationOptions(int32_t AInitTabIndex,
                                       const TVek4ApplicationOptionsDialogHooks &AHooks,
                                       QWidget *ACentreOn = nullptr);
