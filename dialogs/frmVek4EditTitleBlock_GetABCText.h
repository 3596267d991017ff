#pragma once
// The format pickers of three title-block items: "编辑调号拍号", "编辑速度表情" and "编辑词曲作者". Each
// lists ready-made formats that teach the brace syntax of its item by example; choosing one puts its text
// into an editable field, which is what the dialog returns, with a preview of the item as the title block
// draws it. Every picker opens on its first format.

#include "Vek4.FormInfo.TitleTexts.h"
#include "Vek4.HMI.ModalDialog.h"
#include "Vek4.TitleBlock.h"

#include <QStringList>

class QPlainTextEdit;
class QVBoxLayout;
class TVek4HMIImage;
class TVek4HMILabeledEdit;
class TVek4HMIRadioGroup;

struct TrecVek4TitleTextFormat {
    QString Caption;
    QString Text;
};
// The formats of each picker, in their list order.
const std::vector<TrecVek4TitleTextFormat> &TitleTextFormats_KeyAndMeters();
const std::vector<TrecVek4TitleTextFormat> &TitleTextFormats_Expression();
const std::vector<TrecVek4TitleTextFormat> &TitleTextFormats_WordsByAndMusicBy();

// The column the pickers and the credits builder share: the final text "ABC代码：", its preview and the tips.
QVBoxLayout *HMI_CreateTitleTextColumn(QWidget *AForm, const QStringList &ATips,
                                       TVek4HMILabeledEdit *&AFinalText, TVek4HMIImage *&APreview,
                                       QPlainTextEdit *&AMemTips);

class TVek4FormEditTitleBlock_GetABCTextBase : public TVek4ModalDialog {
public:
    void SetHMIFromInfo(const TrecVek4FormInfo_GetABCTextOfTitleItem &AInfo);
    void GetInfoFromHMI(TrecVek4FormInfo_GetABCTextOfTitleItem &AInfo) const;

    TVek4HMIRadioGroup *rdgFormat;
    TVek4HMILabeledEdit *ledFinalText;
    TVek4HMIImage *imgPreview;
    QPlainTextEdit *memTips;

protected:
    TVek4FormEditTitleBlock_GetABCTextBase(const QString &AName, const QString &ACaption,
                                           TVek4SectionTitleItemType AItemType,
                                           const std::vector<TrecVek4TitleTextFormat> &AFormats,
                                           const QStringList &ATips);
    void UpdatePreview() override;

private:
    void ApplyFormat();
    TVek4SectionTitleItemType FItemType;
    const std::vector<TrecVek4TitleTextFormat> &FFormats;
};

class TVek4FormEditTitleBlock_KeyAndMeters_GetABCText : public TVek4FormEditTitleBlock_GetABCTextBase {
public:
    TVek4FormEditTitleBlock_KeyAndMeters_GetABCText();
};

class TVek4FormEditTitleBlock_Expression_GetABCText : public TVek4FormEditTitleBlock_GetABCTextBase {
public:
    TVek4FormEditTitleBlock_Expression_GetABCText();
};

// F1 puts an ideographic space at the caret, the filler of aligned credits.
class TVek4FormEditTitleBlock_WordsByAndMusicBy_GetABCText : public TVek4FormEditTitleBlock_GetABCTextBase {
public:
    TVek4FormEditTitleBlock_WordsByAndMusicBy_GetABCText();
};
