#include "Vek4.Buffer.SimpleBuffer.RightSpacing.h"

#include "Vek4.Buffer.SimpleBuffer.SpacingLines.h"
#include "Vek4.Buffer.SimpleBuffer.SpacingPlanners.h"
#include "Vek4.Buffer.SimpleBuffer.h"

#include "Vek4.Symbol.EngineInfo.h"
#include "Vek4.Symbol.Note.h"
#include "Vek4.Symbol.RowEdit.h"
#include "Vek4.Symbol.RowLayout.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {
constexpr float MinRightDotCoef = 0.5f;
constexpr float MinRightlineCoef = 1.0f;
constexpr float MinAWCoef = 0.01f;
constexpr int32_t LastSpacingIndex = 6;

// The spacing after the action: grid and step actions move by the step at page x APosX, the value
// actions as for a coefficient; never below AMin. nullopt for "none" and a result that is no number.
std::optional<float> StepSpacing(TVek4InlineChangeAction_AWCoef AAction, float ACurrent, float AValue,
                                 float APosX, float AMin) {
    if (AAction == nicaAWCoef_None) return std::nullopt;
    // Unlocking a coefficient leaves the spacing where it is.
    if (AAction == nicaAWCoef_Unlock) return ACurrent;
    const float Step = GetDelta_ForInlineChangeAction_AWCoef_FromPosX(AAction, APosX);
    const std::optional<float> R = AWCoef_ApplyAction(AAction, ACurrent, AValue, Step, Step);
    if (!R || !std::isfinite(*R)) return std::nullopt;
    return std::max(*R, AMin);
}

// The note's options with the spacing array and the advance-width coefficient written, locked.
bool PlanNote(const TVek4SimpleBuffer &M, int32_t ANote, const TRightLineSpacingCoefArray &ASpacing,
              float AAWCoef, TVek4ABCTextReplaceItems &Items) {
    if (!std::isfinite(AAWCoef)) return false;
    TrecVek4SymbolControlOptions Options = Row_ControlOptionsOf(M, ANote);
    Options.AWCoef.AWCoef = std::max(AAWCoef, MinAWCoef);
    Options.AWCoef.RightLineSpacingCoefArray = ASpacing;
    TrecVek4ABCTextReplaceItem Item;
    if (!CanChangeControlOptions(M, ANote, Options, Item)) return false;
    ABC_TextReplaceItems_Add(Items, Item);
    return true;
}

// Every symbol of ARange but ANote locked where it stands. With bAllMustLock a symbol that can be
// neither locked nor is locked already refuses the whole.
bool LockOthers(const TVek4SimpleBuffer &M, const TKtRange &ARange, int32_t ANote, bool bAllMustLock,
                TVek4ABCTextReplaceItems &Items) {
    if (ARange.IsInvalidOrEmpty()) return !bAllMustLock;
    TrecVek4ABCTextReplaceItem Item;
    for (int32_t I = ARange.StartIndex; I <= ARange.GetEndIndex(); ++I) {
        if (I == ANote) continue;
        if (CanLockAWCoef(M, I, Item))
            ABC_TextReplaceItems_Add(Items, Item);
        else if (bAllMustLock && !Row_ControlOptionsOf(M, I).AWCoefIsLocked())
            return false;
    }
    return true;
}

const TVek4SymbolNote *NoteAt(const TVek4SimpleBuffer &M, int32_t AIndex) {
    return Row_NoteAt(M, AIndex);
}

bool CaretParagraphJustified(const TVek4SimpleBuffer &M) {
    return M.ParagraphIsJustifyHorzFromLineIndex(M.GetLineIndexFromBasicIndex(M.GetCaretEditPos()));
}
} // namespace

bool CanAdjustRightDotSpacingCoef(const TVek4SimpleBuffer &Model, TVek4InlineChangeAction_AWCoef AAction,
                                  int32_t ABasicIndex, bool bKeepWidth,
                                  TVek4ABCTextReplaceItems &TextReplaceItems, float AValue) {
    TextReplaceItems.clear();
    const TVek4SymbolNote *Note = NoteAt(Model, ABasicIndex);
    if (!Note || !Note->WithRightDot()) return false;
    const TrecVek4SymbolControlOptions Options = Row_ControlOptionsOf(Model, ABasicIndex);
    TRightLineSpacingCoefArray Spacing = Note->GetRightLineSpacingCoefArray();
    // A spacing written in the text is the one to start from; a locked width alone writes none, and
    // then the dot stands where the layout put it.
    const float C = Options.AWCoefIsLocked() && Options.RightLineSpacingCoefIsLocked()
                        ? Options.AWCoef.RightLineSpacingCoefArray[0]
                        : Spacing[0];
    const std::optional<float> NewC = StepSpacing(
        AAction, C, AValue, float(Note->GetPos().x()) + Note->GetRighlineOffsetX(0), MinRightDotCoef);
    if (!NewC) return false;
    Spacing[0] = *NewC;
    const float AW = Note->GetAWCoef();
    if (!PlanNote(Model, ABasicIndex, Spacing, bKeepWidth ? AW : AW + (*NewC - C), TextReplaceItems))
        return false;
    const int32_t Line = Model.GetLineIndexFromBasicIndex(ABasicIndex);
    if (Model.ParagraphIsJustifyHorzFromLineIndex(Line))
        LockOthers(Model, Model.Line_GetBasicIndexRange_NoReturn(Line), ABasicIndex, false, TextReplaceItems);
    return true;
}

bool CanAdjustRightDotSpacingCoef_Caret(const TVek4SimpleBuffer &Model,
                                        TVek4InlineChangeAction_AWCoef AAction, float AValue,
                                        TVek4ABCTextReplaceItems &TextReplaceItems, bool bKeepWidth) {
    TextReplaceItems.clear();
    if (!Model.Highlight_IsEmpty() || !Model.Selection_IsEmpty() || CaretParagraphJustified(Model))
        return false;
    return CanAdjustRightDotSpacingCoef(Model, AAction, Model.GetCaretEditPos(), bKeepWidth, TextReplaceItems,
                                        AValue);
}

bool CanAdjustRightlineSpacingCoef(const TVek4SimpleBuffer &Model, TVek4InlineChangeAction_AWCoef AAction,
                                   int32_t ABasicIndex, bool bKeepWidth,
                                   TVek4ABCTextReplaceItems &TextReplaceItems, int32_t ARightlineIndex,
                                   float AValue) {
    TextReplaceItems.clear();
    const TVek4SymbolNote *Note = NoteAt(Model, ABasicIndex);
    const int32_t Count = Note ? Note->RightlineCount() : 0;
    const int32_t Line = Model.GetLineIndexFromBasicIndex(ABasicIndex);
    if (Count < 1 || ARightlineIndex < 0 || !Model.Line_CheckIndex(Line)) return false;
    TRightLineSpacingCoefArray Spacing = Note->GetRightLineSpacingCoefArray();
    const float AW = Note->GetAWCoef();
    if (ARightlineIndex >= Count) {
        // The room after the last dash, which ends where the next symbol stands.
        if (bKeepWidth) return false;
        const std::optional<float> Widened =
            AWCoef_ApplyAction(AAction, AW, AValue, Row_GetAWCoefDelta(Model, ABasicIndex + 1, AAction),
                               Row_GetAWCoefDelta(Model, ABasicIndex, AAction));
        if (!Widened || AAction == nicaAWCoef_Unlock) return false;
        return PlanNote(Model, ABasicIndex, Spacing,
                        std::max(*Widened, Note->GetRighlineOffsetCoefX(Count - 1) + MinRightlineCoef),
                        TextReplaceItems);
    }
    const size_t K = size_t(ARightlineIndex);
    const float C = Spacing[K];
    const std::optional<float> NewC =
        StepSpacing(AAction, C, AValue, float(Note->GetPos().x()) + Note->GetRighlineOffsetX(ARightlineIndex),
                    MinRightlineCoef);
    if (!NewC) return false;
    const float Moved = *NewC - C;
    Spacing[K] = *NewC;
    if (!bKeepWidth) return PlanNote(Model, ABasicIndex, Spacing, AW + Moved, TextReplaceItems);

    if (ARightlineIndex + 1 < Count && ARightlineIndex < LastSpacingIndex) {
        // The next dash keeps its place, so its distance from this one shrinks by as much.
        Spacing[K + 1] -= Moved;
        if (!(Spacing[K + 1] >= MinRightlineCoef - 1e-4f)) return false;
    } else if (AW - Note->GetRighlineOffsetCoefX(Count - 1) - Moved < MinRightlineCoef - 1e-4f) {
        // The last dash keeps a digit width from the next symbol.
        return false;
    }
    if (!PlanNote(Model, ABasicIndex, Spacing, AW, TextReplaceItems)) return false;
    if (Model.ParagraphIsJustifyHorzFromLineIndex(Line)) {
        TKtRange Others;
        _ChangeAWCoef_GetBasicIndexRangeFromLine(Model, Line, Others);
        if (!LockOthers(Model, Others, ABasicIndex, true, TextReplaceItems)) {
            TextReplaceItems.clear();
            return false;
        }
    }
    return true;
}

bool CanAdjustRightlineSpacingCoef_Caret(const TVek4SimpleBuffer &Model,
                                         TVek4InlineChangeAction_AWCoef AAction, int32_t ARightlineIndex,
                                         float AValue, TVek4ABCTextReplaceItems &TextReplaceItems,
                                         bool bKeepWidth) {
    TextReplaceItems.clear();
    if (!Model.Highlight_IsEmpty() || !Model.Selection_IsEmpty()) return false;
    if (!bKeepWidth && CaretParagraphJustified(Model)) return false;
    return CanAdjustRightlineSpacingCoef(Model, AAction, Model.GetCaretEditPos(), bKeepWidth,
                                         TextReplaceItems, ARightlineIndex, AValue);
}
