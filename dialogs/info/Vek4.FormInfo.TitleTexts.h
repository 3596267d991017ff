#pragma once
// The records of the small dialogs that give the text of one title-block item: the auto-correction of a
// typed text, the quick setups of the title, the key and meters and the credits (the tempo one is with the
// attachment records), the three format pickers and the credits builder. Each quick setup writes its item
// text with ToABCText; the pickers return the text itself.

#include <QString>
#include <QStringList>

#include <cstdint>

// "自动更正": the text to correct and its correction.
struct TrecVek5FormInfo_DetectABCText {
    QString ABCText_Old;
    QString ABCText_New;

    void SetToDefault() { *this = TrecVek5FormInfo_DetectABCText(); }
};

// The correction on QString (see Vek4.DetectABCText.h).
QString DetectABCText(const QString &AText);

// "简易设定标题".
struct TrecVek4FormInfo_EditTitleBlock_SimpleSetup_Title {
    QString sTitle;
    bool bScatterAlign = false;

    void SetToDefault() { *this = TrecVek4FormInfo_EditTitleBlock_SimpleSetup_Title(); }
    // The title, braced when it is spread over the block's width.
    QString ToABCText() const;
};

// The 15 meters of the key-and-meters quick setup, "1/2" to "12/8".
const QStringList &Meter15DisplayNames();

// "简易设定调号拍号": indexes into Key17DisplayNames and Meter15DisplayNames; -1 (or any index outside the
// list) is none.
struct TrecVek4FormInfo_EditTitleBlock_SimpleSetup_KeyAndMeters {
    int32_t Key = 0;
    int32_t ExtraKey = -1;
    bool bUseKuoHaoForExtraKey = false;
    int32_t Meter = 5; // 4/4
    int32_t ExtraMeter1 = -1;
    int32_t ExtraMeter2 = -1;

    void SetToDefault() { *this = TrecVek4FormInfo_EditTitleBlock_SimpleSetup_KeyAndMeters(); }
    // "{1=K,M,...}", or with an extra key "{1=K} 或 {X}" (or "{1=K} ( {X} )") two blanks and the meters in
    // braces; empty without a key or a meter.
    QString ToABCText() const;
};

// "简易设定词曲作者".
struct TrecVek4FormInfo_EditTitleBlock_SimpleSetup_WordsByAndMusicBy {
    QString sWordsBy;
    QString sMusicBy;

    void SetToDefault() { *this = TrecVek4FormInfo_EditTitleBlock_SimpleSetup_WordsByAndMusicBy(); }
    // "{words,music}"; empty unless both names are there.
    QString ToABCText() const;
};

// The pickers "编辑调号拍号", "编辑速度表情", "编辑词曲作者" and the credits builder: the chosen text.
struct TrecVek4FormInfo_GetABCTextOfTitleItem {
    QString ABCText;

    void SetToDefault() { ABCText.clear(); }
};
struct TrecVek4FormInfo_GetABCTextOfKeyAndMeters : TrecVek4FormInfo_GetABCTextOfTitleItem {};
struct TrecVek4FormInfo_GetABCTextOfExpression : TrecVek4FormInfo_GetABCTextOfTitleItem {};
struct TrecVek4FormInfo_GetABCTextOfWordsByAndMusicBy : TrecVek4FormInfo_GetABCTextOfTitleItem {};
struct TrecVek4FormInfo_GetABCTextOfWordsByAndMusicBy_New : TrecVek4FormInfo_GetABCTextOfTitleItem {};
