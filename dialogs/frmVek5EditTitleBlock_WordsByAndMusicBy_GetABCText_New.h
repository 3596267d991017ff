#pragma once
// "编辑词曲作者", the credits builder: up to four lines of credits composed either in the standard format
// (names and a role per line, laid out by the title block in columns) or as free lines aligned left, right
// or spread. Braces typed into the fields are dropped, so the builder's own brace structure cannot break.

#include "Vek4.FormInfo.TitleTexts.h"
#include "Vek4.HMI.ModalDialog.h"

#include <array>

class QComboBox;
class QGroupBox;
class QMenu;
class QPlainTextEdit;
class QRadioButton;
class QToolButton;
class TVek4HMIImage;
class TVek4HMILabeledEdit;

class TVek5FormEditTitleBlock_WordsByAndMusicBy_GetABCText_New : public TVek4ModalDialog {
public:
    TVek5FormEditTitleBlock_WordsByAndMusicBy_GetABCText_New();

    // Only the final text is taken; the fields keep their designed contents.
    void SetHMIFromInfo(const TrecVek4FormInfo_GetABCTextOfWordsByAndMusicBy_New &AInfo);
    void GetInfoFromHMI(TrecVek4FormInfo_GetABCTextOfWordsByAndMusicBy_New &AInfo) const;

    // The text of the fields as they stand, in the chosen format.
    QString FinalText() const;
    // The sample menus' items, from 0.
    void FillStandardSample(int32_t AItem);
    void FillOtherSample(int32_t AItem);
    void CopyFromStandardFormat();
    void CopyFromOtherFormat();
    void UseStandardFormat(bool bStandard);

    QRadioButton *rbUseStandardFormat;
    QRadioButton *rbUseOtherFormat;
    QGroupBox *gbFormatStandard;
    QGroupBox *gbFormatOther;
    std::array<TVek4HMILabeledEdit *, 4> ledStandardFormatAuthor;
    std::array<QComboBox *, 4> cbbStandardFormatOperation;
    std::array<TVek4HMILabeledEdit *, 4> ledOtherFormatLine;
    QComboBox *cbbAlignMode;
    QToolButton *sbtnStandardFormatDemoFill;
    QToolButton *sbtnOtherFormatDemoFill;
    QToolButton *sbtnCopyFromOtherFormat;
    QToolButton *sbtnCopyFromStandardFormat;
    QMenu *PopupMenuStandardFormat;
    QMenu *PopupMenuOtherFormat;
    TVek4HMILabeledEdit *ledFinalText;
    TVek4HMIImage *imgPreview;
    QPlainTextEdit *memTips;

protected:
    void UpdatePreview() override;

private:
    void Recompute();
};
