#pragma once
// The quick setups of three title-block items from plain fields, for users who do not know the score
// language: "简易设定标题" (the title, optionally spread over the block), "简易设定调号拍号" (a key, an extra
// key, a meter and two extra meters from lists) and "简易设定词曲作者" (the two credits). Each opens on its
// record's defaults; the key-and-meters and credits dialogs preview the item as the title block draws it.

#include "Vek4.FormInfo.TitleTexts.h"
#include "Vek4.HMI.ModalDialog.h"
#include "Vek4.TitleBlock.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class TVek4HMIImage;
class TVek4HMILabeledEdit;

class TVek4FormEditTitleBlock_SimpleSetup_Title : public TVek4ModalDialog {
public:
    TVek4FormEditTitleBlock_SimpleSetup_Title();
    void SetHMIFromInfo(const TrecVek4FormInfo_EditTitleBlock_SimpleSetup_Title &AInfo);
    void GetInfoFromHMI(TrecVek4FormInfo_EditTitleBlock_SimpleSetup_Title &AInfo) const;

    TVek4HMILabeledEdit *ledTitle;
    QCheckBox *cbScatterAlign;
};

class TVek4FormEditTitleBlock_SimpleSetup_KeyAndMeters : public TVek4ModalDialog {
public:
    TVek4FormEditTitleBlock_SimpleSetup_KeyAndMeters();
    // An extra index outside its list shows the list's first key or 4/4, with its box cleared.
    void SetHMIFromInfo(const TrecVek4FormInfo_EditTitleBlock_SimpleSetup_KeyAndMeters &AInfo);
    void GetInfoFromHMI(TrecVek4FormInfo_EditTitleBlock_SimpleSetup_KeyAndMeters &AInfo) const;

    QComboBox *cbbKey;
    QCheckBox *cbExtraKey;
    QComboBox *cbbExtraKey;
    QCheckBox *cbUseKuoHaoForExtraKey;
    QComboBox *cbbMeter;
    QCheckBox *cbExtraMeter1;
    QComboBox *cbbExtraMeter1;
    QCheckBox *cbExtraMeter2;
    QComboBox *cbbExtraMeter2;
    TVek4HMIImage *imgPreview;

protected:
    void UpdatePreview() override;

private:
    void UpdateEnabled();
};

class TVek4FormEditTitleBlock_SimpleSetup_WordsByAndMusicBy : public TVek4ModalDialog {
public:
    TVek4FormEditTitleBlock_SimpleSetup_WordsByAndMusicBy();
    void SetHMIFromInfo(const TrecVek4FormInfo_EditTitleBlock_SimpleSetup_WordsByAndMusicBy &AInfo);
    void GetInfoFromHMI(TrecVek4FormInfo_EditTitleBlock_SimpleSetup_WordsByAndMusicBy &AInfo) const;

    TVek4HMILabeledEdit *ledWordsBy;
    TVek4HMILabeledEdit *ledMusicBy;
    QPushButton *btnSample;
    TVek4HMIImage *imgPreview;

protected:
    void UpdatePreview() override;
};

// The item text drawn fitted and framed in black on white; nothing for a text without a visible character.
void HMI_DrawTitleItemPreview(TVek4HMIImage *AImage, TVek4SectionTitleItemType AItemType,
                              const QString &AText);

// Entries that open the three quick setups; True on OK. A result whose item text is empty (the credits with
// a name missing) answers as Cancel, so the caller keeps the item's text.
bool ShowDialog_EditTitleBlock_SimpleSetup_Title(TrecVek4FormInfo_EditTitleBlock_SimpleSetup_Title &AInfo,
                                                 QWidget *ACentreOn = nullptr);
bool ShowDialog_EditTitleBlock_SimpleSetup_KeyAndMeters(
    TrecVek4FormInfo_EditTitleBlock_SimpleSetup_KeyAndMeters &AInfo, QWidget *ACentreOn = nullptr);
bool ShowDialog_EditTitleBlock_SimpleSetup_WordsByAndMusicBy(
    TrecVek4FormInfo_EditTitleBlock_SimpleSetup_WordsByAndMusicBy &AInfo, QWidget *ACentreOn = nullptr);
