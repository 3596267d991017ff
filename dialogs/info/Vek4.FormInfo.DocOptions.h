#pragma once
// The records of the document option dialogs. Each holds one parameter of the document options; the
// SetToDefault of a record copies that parameter of the document that is open (not the factory values),
// which is what a dialog opened over the document starts from.

#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Basic.FontInfo.h"

#include <QString>

#include <cstdint>

// ---- "设置音符字体": the main note digit; the caller copies the document's digit into it.
struct TrecVek4FormInfo_EditNoteFonts {
    TrecVek4DocOptionsParam_Digit Value;
};

// ---- "设置水平定位(全局间距)"
struct TrecVek4FormInfo_EditOptions_HorzSpacing_Value {
    TrecVek4DocOptionsParam_HorzSpacing_AWCoef AW;
    TrecVek4DocOptionsParam_HorzSpacing_MinGapCoef Gap;

    // The document's two records.
    void SetToDefault();
    // The factory values of both.
    void SetToDefault_Init();
    // One of the seven presets (TVek4HorzSpacingFavorites by index); another index changes nothing.
    void SetHorzSpacingFavoriteIndex(int32_t FavoriteIndex);
    // Both records wider by ZoomFactor, or narrower by it when bNarrow.
    void Scale(bool bNarrow, float ZoomFactor);

    friend bool operator==(const TrecVek4FormInfo_EditOptions_HorzSpacing_Value &,
                           const TrecVek4FormInfo_EditOptions_HorzSpacing_Value &) = default;
};

struct TrecVek4FormInfo_EditOptions_HorzSpacing {
    TrecVek4FormInfo_EditOptions_HorzSpacing_Value Value;
    void SetToDefault() { Value.SetToDefault(); }
};

// ---- "设置垂直定位(全局行距)"
struct TrecVek4FormInfo_EditOptions_VertSpacing_Value {
    TrecVek4DocOptionsParam_VertSpacing VertSpacingParam;

    // The document's line spacing.
    void SetToDefault();
    // The factory values 1.0, 0.3, 0.2, 2.0.
    void SetToDefault_Init() { VertSpacingParam.SetToDefault(); }
    // The compact style 0.2, 0.1, 0.1, 0.2.
    void SetToCompact_Init() { VertSpacingParam.SetToCompactStyle(); }
};

struct TrecVek4FormInfo_EditOptions_VertSpacing {
    TrecVek4FormInfo_EditOptions_VertSpacing_Value Value;
    void SetToDefault() { Value.SetToDefault(); }
};

// ---- "设置撑满算法", "设置伴奏", "设置锣鼓经": bare parameters, filled from the document.
void EditOptions_FitFactor_SetInfoToDefault(TrecVek4DocOptionsParam_FitFactor &AInfo);
void EditOptions_Accomp_SetInfoToDefault(TrecVek4DocOptionsParam_Accomp &AInfo);
void EditOptions_DrumPitchChar_SetInfoToDefault(TrecVek4DocOptionsParam_DrumPitchChar &AInfo);

// ---- "设置弧线", "设置和弦", "设置歌词", "设置特殊拍子"
struct TrecVek4FormInfo_EditOptions_Arc {
    TrecVek4DocOptionsParam_Arc Value;
    void SetToDefault();
};

struct TrecVek4FormInfo_EditOptions_Chord {
    TrecVek4DocOptionsParam_Chord Value;
    void SetToDefault();
};

struct TrecVek4FormInfo_EditOptions_Lyric {
    TrecVek4DocOptionsParam_Lyric Value;
    void SetToDefault();
};

struct TrecVek4FormInfo_EditOptions_SpecialMeter {
    TrecVek4DocOptionsParam_SpecialMeter Value;
    void SetToDefault();
};

// ---- "设置文本字体": the font of every role, and the tab shown first.
struct TrecVek4FormInfo_EditTextFonts {
    TrecVek4FontInfos Value;
    int32_t InitPageIndex = 0;
};

// ---- "选择页码格式": the format chosen, with its placeholders.
struct TrecFormInfo_EditPageNumber {
    QString Value;
    void SetToDefault() { Value.clear(); }
};
