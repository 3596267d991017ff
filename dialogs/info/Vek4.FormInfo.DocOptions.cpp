/*
 * Fills the records of the document option dialogs from DocOptions(), read at the moment of each
 * call, so a record reflects the options as they stand when its dialog is prepared. The horizontal
 * spacing record alone has further ways to be filled here: factory values, a preset by index and
 * scaling. Each of these works on AW and Gap together, so the two stay a matching pair.
 */
#include "Vek4.FormInfo.DocOptions.h"

void TrecVek4FormInfo_EditOptions_HorzSpacing_Value::SetToDefault() {
    AW = DocOptions().Param_HorzSpacing_AW;
    Gap = DocOptions().Param_HorzSpacing_Gap;
}

void TrecVek4FormInfo_EditOptions_HorzSpacing_Value::SetToDefault_Init() {
    AW.SetToDefault();
    Gap.SetToDefault();
}

void TrecVek4FormInfo_EditOptions_HorzSpacing_Value::SetHorzSpacingFavoriteIndex(int32_t FavoriteIndex) {
    // Tested before the cast, so TVek4HorzSpacingFavorites is made only from an index between
    // hsfVeryNarrow and hsfSameGap.
    if (FavoriteIndex < hsfVeryNarrow || FavoriteIndex > hsfSameGap) return;
    HorzSpacingFavorite_Apply(TVek4HorzSpacingFavorites(FavoriteIndex), AW, Gap);
}

void TrecVek4FormInfo_EditOptions_HorzSpacing_Value::Scale(bool bNarrow, float ZoomFactor) {
    HorzSpacing_AdjustScale(bNarrow, AW, Gap, ZoomFactor);
}

void TrecVek4FormInfo_EditOptions_VertSpacing_Value::SetToDefault() {
    VertSpacingParam = DocOptions().Param_VertSpacing;
}

void EditOptions_FitFactor_SetInfoToDefault(TrecVek4DocOptionsParam_FitFactor &AInfo) {
    AInfo = DocOptions().Param_FitFactor;
}

void EditOptions_Accomp_SetInfoToDefault(TrecVek4DocOptionsParam_Accomp &AInfo) {
    AInfo = DocOptions().Param_Accomp;
}

void EditOptions_DrumPitchChar_SetInfoToDefault(TrecVek4DocOptionsParam_DrumPitchChar &AInfo) {
    AInfo = DocOptions().Param_DrumPitchChar;
}

void TrecVek4FormInfo_EditOptions_Arc::SetToDefault() {
    Value = DocOptions().Param_Arc;
}

void TrecVek4FormInfo_EditOptions_Chord::SetToDefault() {
    Value = DocOptions().Param_Chord;
}

void TrecVek4FormInfo_EditOptions_Lyric::SetToDefault() {
    Value = DocOptions().Param_Lyric;
}

void TrecVek4FormInfo_EditOptions_SpecialMeter::SetToDefault() {
    Value = DocOptions().Param_SpecialMeter;
}
