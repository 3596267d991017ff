#include "Vek4.Basic.PureNote.h"

#include "Vek4.Basic.DocOptions.h"

#include <algorithm>

void RightLineSpacingCoefArray_Clear(TRightLineSpacingCoefArray &A) {
    A.fill(0.0f);
}

void RightLineSpacingCoefArray_FillEven(int32_t Count, TRightLineSpacingCoefArray &A, float Total) {
    RightLineSpacingCoefArray_Clear(A);
    if (Total < 0 || Count < 1) return;
    const size_t N = std::min<size_t>(size_t(Count), A.size());
    for (size_t I = 0; I < N; ++I)
        A[I] = Total / float(Count + 1);
}

void TrecVek4PureNoteOptions::SetToDefault(bool bForRightDot) {
    StyleIndex.SetToDefault();
    const TrecVek4DocOptions &O = DocOptions();
    RightLineSpacingCoefArray.fill(bForRightDot ? float(O.RightDot_DefaultPosCoef.x())
                                                : O.RightLine_SpacingCoef_Default);
}

float TrecVek4PureNoteOptions::GetRightLinePosCoefX_Center(int32_t RightLineIndex) const {
    if (RightLineIndex < 0 || RightLineIndex > 6) return 0.0f;
    float Sum = 0;
    for (int32_t I = 0; I <= RightLineIndex; ++I)
        Sum += RightLineSpacingCoefArray[I];
    return Sum;
}

void TrecVek4PureNote::Initialize(const TrecVek4Pitch &APitch, TVek4Duration ADuration) {
    MusicNote.Initialize(APitch, ADuration);
    Options.SetToDefault(WithRightDot());
}

void TrecVek4PureNote::Initialize_ToDrumPitch(QChar ADrumChar, bool AUseCoreFont, TVek4Duration ADuration) {
    MusicNote.Initialize_ToDrumNote(ADrumChar, AUseCoreFont, ADuration);
    Options.SetToDefault(WithRightDot());
}

void TrecVek4PureNote::SetToDefault() {
    MusicNote.SetToDefault();
    Options.SetToDefault(WithRightDot());
}

void TrecVek4PureNote::SetDuration(TVek4Duration ADuration) {
    MusicNote.SetDuration(ADuration);
    Options.SetToDefault(WithRightDot());
}
