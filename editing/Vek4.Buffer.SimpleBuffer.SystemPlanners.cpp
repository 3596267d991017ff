/*
 * Works out the score-text replacements that draw or remove barlines through all parts of a
 * system, that add, hide, move, resize or refit braces, and that rename parts. The model is only
 * read; results go to the caller's replace items, and False means there is nothing to apply.
 * Larger plans gather in TLinesPlan, where new attachments wait as text lines beside changes and
 * deletions until Finish joins them. As planning leaves the model alone, the deletion helpers find
 * just the attachments that stood there before, so new ones may be planned first. The highlight
 * variants look up the highlighted attachment and pass it to the plain function.
 */
#include "Vek4.Buffer.SimpleBuffer.SystemPlanners.h"

#include "Vek4.ABC.Buffer.h"
#include "Vek4.ABC.SectionAttachments.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Buffer.SimpleBuffer.AttachPlanners.h"
#include "Vek4.Buffer.SimpleBuffer.BasicSymbols.h"
#include "Vek4.Buffer.SimpleBuffer.EditProtocol.h"
#include "Vek4.Buffer.SimpleBuffer.InlineEdit.h"
#include "Vek4.Symbol.AttachBrace.h"
#include "Vek4.Symbol.AttachExtend.h"
#include "Vek4.Symbol.Barline.h"

#include <algorithm>
#include <cmath>

namespace {

// ---------------------------------------------------------------------------------------------------
// Solid barlines

struct TSolidLine {
    float X;     // digit widths right of the barline
    float Scale; // the line's horizontal scale
};

// The lines of a barline style drawn through all parts and where its repeat dots stand (digit widths;
// none when the flag is clear). Dashed and invisible barlines get none.
struct TSolidStyle {
    // The order is not left to right: blsRepeatBoth lists 0, 0.7 and then the thick line at 0.35
    // between them.
    std::vector<TSolidLine> Lines;
    bool bLeftDots = false;
    bool bRightDots = false;
};

// Both are measured from the barline, with negative to the left. The right dots at 1.2 clear the
// farthest line of any style here, the one at 0.7 in blsRepeatBoth.
constexpr float LeftDotsX = -0.5f;
constexpr float RightDotsX = 1.2f;
// Repeat dots are this share of the barline's digit height tall, and stand this far (digit heights) above
// their part's baseline.
constexpr float RepeatDotsHeightCoef = 0.8f;
constexpr float RepeatDotsOffsetY = -0.9f;
// Braces at a line start stand left of this distance from the left margin, in mm.
constexpr float LineStartBraceReach = 30.0f;
// A bracket is never shorter than this, in mm, with this tolerance.
constexpr float BraceMinLength = 4.0f;
constexpr float BraceLengthTolerance = 0.01f;

// S is reset before the style is looked at, so a style without a case leaves it with no lines and
// no dots as well as returning False. A scale of 3 makes the thick line of a repeat or final
// barline, 1 a thin one.
bool SolidStyleOf(TVek4BarlineStyle AStyle, TSolidStyle &S) {
    S = TSolidStyle();
    switch (AStyle) {
    case blsNormal:
        S.Lines = {{0, 1.0f}};
        return true;
    case blsRepeatStart:
        S.Lines = {{0, 3.0f}, {0.35f, 1.0f}};
        S.bRightDots = true;
        return true;
    case blsRepeatEnd:
        S.Lines = {{0, 1.0f}, {0.35f, 3.0f}};
        S.bLeftDots = true;
        return true;
    case blsFinal:
        S.Lines = {{0, 1.0f}, {0.35f, 3.0f}};
        return true;
    case blsDouble:
        S.Lines = {{0, 1.0f}, {0.25f, 1.0f}};
        return true;
    case blsRepeatBoth:
        S.Lines = {{0, 1.0f}, {0.7f, 1.0f}, {0.35f, 3.0f}};
        S.bLeftDots = S.bRightDots = true;
        return true;
    default:
        return false;
    }
}

// What a plan of several new ".Attachments" lines and other edits gathers before the new lines are
// written as one insertion (a section that does not exist yet is made once).
struct TLinesPlan {
    // Kept apart from Items because an insertion of new lines depends on whether the section
    // exists; Finish asks the buffer for it once, with the full list.
    QStringList NewLines;
    TVek4ABCTextReplaceItems Items;

    bool IsEmpty() const { return NewLines.isEmpty() && Items.empty(); }
    void Add(const TrecVek4ABCTextReplaceItem &AItem) { ABC_TextReplaceItems_Add(Items, AItem); }
    void Add(const TVek4ABCTextReplaceItems &AItems) {
        for (const TrecVek4ABCTextReplaceItem &I : AItems)
            Add(I);
    }
    // AValue as a new line at ABasicIndex, as the item planner of its kind would add it.
    bool AddNew(const TVek4SimpleBuffer &M, int32_t ABasicIndex, TrecVek4SectionItem_Attachments AValue) {
        // Item only shows whether the planner accepts the attachment and is then dropped. The line
        // itself is taken from AValue, so that Finish can place all new lines together; using Item
        // as well would add the attachment twice.
        TrecVek4ABCTextReplaceItem Item;
        if (!_CanEditAttachItem(M, AValue.Header.aType, setAdd, ABasicIndex, -1, AValue, Item)) return false;
        NewLines.append(AValue.ToABCText());
        return true;
    }
    // Replaces whatever the caller's list held. The insertion made for the new lines may itself
    // consist of several items, so each is added in turn. An empty plan gives an empty list and
    // False.
    bool Finish(const TVek4SimpleBuffer &M, TVek4ABCTextReplaceItems &TextReplaceItems) const {
        TextReplaceItems = Items;
        if (!NewLines.isEmpty())
            for (const TrecVek4ABCTextReplaceItem &I : M.GetABCBuffer().SectionAttachments_AddItems(NewLines))
                ABC_TextReplaceItems_Add(TextReplaceItems, I);
        return !TextReplaceItems.empty();
    }
};

// Recognises a text that is nothing but one solid line. A text with a second element, such as a
// line followed by words, is not a match and so survives the deletions below. Orientation and
// length are filled in by the call but not tested.
bool IsSolidLineText(const TVek4SimpleBuffer &M, int32_t AAttach) {
    const TrecVek4SectionItem_Attachments *P = M.Attachments_GetPtr_FromAttachIndex(AAttach);
    if (!P || !P->IsText()) return false;
    const TVek4TextElementArray &E = P->Text.Elements();
    bool bVert = false;
    float Length = 0;
    return E.size() == 1 && E.front().IsSolidLine(bVert, Length);
}

// The repeat dots hanging on a basic symbol deleted.
void DeleteRepeatDotsAt(const TVek4SimpleBuffer &M, int32_t ABasicIndex, TLinesPlan &P) {
    if (!M.Basic_CheckIndex(ABasicIndex)) return;
    TVek4ABCTextReplaceItems Items;
    for (int32_t a : M.Attach_GetAttachmentsArray(ABasicIndex, sbstAttachExtend))
        if (M.Attach_IsAttachExtend(a, SystemRepeatDotsChar) && CanDeleteAttachSymbol(M, a, Items))
            P.Add(Items);
}

// The solid-line texts (and, when asked, the repeat dots) hanging on a basic symbol deleted.
void DeleteSolidLinesAt(const TVek4SimpleBuffer &M, int32_t ABasicIndex, bool bWithRepeatDots,
                        TLinesPlan &P) {
    if (!M.Basic_CheckIndex(ABasicIndex)) return;
    TVek4ABCTextReplaceItems Items;
    // The model's attachments are walked, not the plan's new lines, so a line added to P earlier
    // in the same plan is not removed here.
    for (int32_t a : M.Attach_GetAttachmentsArray(ABasicIndex, sbstAttachText))
        if (IsSolidLineText(M, a) && CanDeleteAttachSymbol(M, a, Items)) P.Add(Items);
    if (bWithRepeatDots) DeleteRepeatDotsAt(M, ABasicIndex, P);
}

// The scale that makes the repeat dots RepeatDotsHeightCoef of the symbol's digit height tall.
float RepeatDotsScale(const TVek4Symbol &ASymbol) {
    TrecVek4SymbolAttachExtend Rec;
    Rec.Initialize(SystemRepeatDotsChar, 1, 1, TVek4AttachmentsOcupyTypes());
    TGPRectF Bounds, BlackBox;
    AttachExtend_GetPathes(Rec, Bounds, BlackBox, true);
    const float GlyphHeight = float(Bounds.height());
    const float Scale = RepeatDotsHeightCoef * float(ASymbol.DigitSize().height()) / GlyphHeight;
    // A glyph with no height, or a result that is not finite, falls back to scale 1, so an
    // unusable number never reaches the score text.
    return GlyphHeight > 0 && std::isfinite(Scale) ? Scale : 1.0f;
}

// Repeat dots for every part of the system at x (digit widths from ABasicIndex), each part's dots at its
// baseline's height.
bool AddRepeatDots(const TVek4SimpleBuffer &M, const TrecVek4SystemLineInfoItem &S, int32_t ABasicIndex,
                   float X, TLinesPlan &P) {
    const TVek4Symbol *Anchor = M.Basic_GetSymbol(ABasicIndex);
    if (!Anchor || S.NonEmptyLineArray.empty()) return false;
    const float Scale = RepeatDotsScale(*Anchor);
    // The first non-empty line is the zero of the vertical offsets, so its dots stand at
    // RepeatDotsOffsetY exactly. A part whose baseline lies 3 digit heights lower gets 3 - 0.9 =
    // 2.1.
    const float BaseY0 = M.LineInfoArray[size_t(S.NonEmptyLineArray.front())].BaselineY;
    for (int32_t Line : S.NonEmptyLineArray) {
        const float Y =
            HeightToDigitCoef(M.LineInfoArray[size_t(Line)].BaselineY - BaseY0) + RepeatDotsOffsetY;
        TrecVek4SectionItem_Attachments Dots;
        Dots.InitializeToExtend(SystemRepeatDotsChar, X, Y, Scale, Scale, TVek4AttachmentsOcupyTypes());
        if (!P.AddNew(M, ABasicIndex, Dots)) return false;
    }
    return true;
}

// The solid lines of one system measure; False (and P as it was) when the measure cannot take them.
bool PlanSolidLineAtMeasure(const TVek4SimpleBuffer &M, int32_t AMeasureIndex, TLinesPlan &P) {
    if (!M.Measure_CheckIndex(AMeasureIndex)) return false;
    int32_t System = -1, Part = -1, SystemMeasure = -1, Within = -1;
    if (!M.System_GetSystemInfoFromMeasureIndex(AMeasureIndex, System, Part, SystemMeasure, Within))
        return false;
    const TrecVek4SystemLineInfoItem *S = M.System_GetLineInfoPtr(System);
    if (!S || !S->IsMultiParts()) return false;
    const int32_t Measure0 = M.System_GetMeasureIndexFromSystemMeasureIndex(SystemMeasure, 0);
    const TKtRange R = M.Measure_GetBasicIndexRange(Measure0);
    if (R.IsInvalidOrEmpty()) return false;
    const int32_t Barline = R.GetEndIndex();
    const auto *B = dynamic_cast<const TVek4SymbolBarline *>(M.Basic_GetSymbol(Barline));
    TSolidStyle Style;
    if (!B || !SolidStyleOf(B->GetStyle(), Style)) return false;
    // The line runs from the barline top of the first non-empty line to the barline bottom of the
    // last: with 40 and 95 it is 55 long. Empty lines at either end of the system do not stretch
    // it.
    const float H = M.Line_GetBarlineBottom(S->NonEmptyLineArray.back()) -
                    M.Line_GetBarlineTop(S->NonEmptyLineArray.front());
    if (!std::isfinite(H) || H <= 0) return false;
    // Everything is planned on a copy and handed back at the end. A refusal halfway would
    // otherwise leave a caller that walks many measures with a half-drawn barline from this one.
    TLinesPlan Plan = P;
    // Negative is upwards: the line starts above the anchor symbol's own position, by the part of
    // the barline that rises over it.
    const float OffsetY = -DocOptions().BarlineHeightCoef_Top;
    for (const TSolidLine &L : Style.Lines) {
        TrecVek4SectionItem_Attachments Line;
        Line.SetToDefaultForText();
        Line.Header.OffsetCoef = QPointF(L.X, OffsetY);
        Line.Text.SetABCTextToSolidLine(true, H);
        // Only the horizontal scale changes, so a thick line gets wider without getting longer.
        Line.Text.Transform.Sx = L.Scale;
        Line.Text.Ocupy = TVek4AttachmentsOcupyTypes();
        if (!Plan.AddNew(M, Barline, Line)) return false;
    }
    if (Style.bLeftDots && !AddRepeatDots(M, *S, Barline, LeftDotsX, Plan)) return false;
    if (Style.bRightDots && !AddRepeatDots(M, *S, Barline, RightDotsX, Plan)) return false;
    // Each part's own closing barline gives way to the line drawn through them all.
    for (int32_t p = 0; p < S->GetPartsCount(); ++p) {
        const int32_t Closing =
            M.Measure_GetRightBarline(M.System_GetMeasureIndexFromSystemMeasureIndex(SystemMeasure, p));
        const TVek4Symbol *C = M.Basic_GetSymbol(Closing);
        TrecVek4ABCTextReplaceItem Item;
        if (C && C->GetHideLevel() != shlAll && CanChangeHideLevel(M, Closing, shlAll, Item)) Plan.Add(Item);
    }
    // Takes away the lines and dots of an earlier run, so that repeating the command replaces them
    // rather than stacking a second set. The ones just planned are not in the model yet and are
    // therefore not touched.
    DeleteSolidLinesAt(M, Barline, true, Plan);
    P = Plan;
    return true;
}

// The caller's list is cleared even when nothing was planned, and P is written out only if at
// least one measure took its lines.
bool FinishSolidPlan(const TVek4SimpleBuffer &M, bool bPlanned, const TLinesPlan &P,
                     TVek4ABCTextReplaceItems &TextReplaceItems) {
    Plan_Clear(TextReplaceItems);
    return bPlanned && P.Finish(M, TextReplaceItems);
}

// The closing barlines of the system's parts, at the measure positions of its first part, shown again.
void ShowPartBarlines(const TVek4SimpleBuffer &M, const TrecVek4SystemLineInfoItem &S, TLinesPlan &P) {
    const TKtRange First = M.Line_GetMeasureRange(S.GetLineIndex(0));
    if (First.IsInvalidOrEmpty()) return;
    for (int32_t Line : S.NonEmptyLineArray) {
        const TKtRange Measures = M.Line_GetMeasureRange(Line);
        if (Measures.IsInvalidOrEmpty()) continue;
        for (int32_t k = 0; k < std::min(First.Length, Measures.Length); ++k) {
            const int32_t Closing = M.Measure_GetRightBarline(Measures.StartIndex + k);
            const TVek4Symbol *C = M.Basic_GetSymbol(Closing);
            TrecVek4ABCTextReplaceItem Item;
            if (C && C->GetHideLevel() != shlNone && CanChangeHideLevel(M, Closing, shlNone, Item))
                P.Add(Item);
        }
    }
}

// The solid lines (and repeat dots) at the measure ends of the system's first part removed and the
// parts' barlines shown.
void RemoveSolidLinesOfSystem(const TVek4SimpleBuffer &M, const TrecVek4SystemLineInfoItem &S,
                              bool bWithRepeatDots, TLinesPlan &P) {
    const TKtRange Measures = M.Line_GetMeasureRange(S.GetLineIndex(0));
    if (Measures.IsInvalidOrEmpty()) return;
    for (int32_t m = Measures.StartIndex; m <= Measures.GetEndIndex(); ++m)
        DeleteSolidLinesAt(M, M.Measure_GetBasicIndexRange(m).GetEndIndex(), bWithRepeatDots, P);
    ShowPartBarlines(M, S, P);
}

// ---------------------------------------------------------------------------------------------------
// Braces

const TrecVek4SectionItem_Attachments *BraceItem(const TVek4SimpleBuffer &M, int32_t ABrace) {
    if (!M.Attach_IsAttachBrace(ABrace)) return nullptr;
    const TrecVek4SectionItem_Attachments *P = M.Attachments_GetPtr_FromAttachIndex(ABrace);
    return P && P->IsBrace() ? P : nullptr;
}

// The symbol is the page model's own; its bounds are measured on demand, which is why it is not const.
TVek4SymbolAttachBrace *BraceSymbol(const TVek4SimpleBuffer &M, int32_t ABrace) {
    return BraceItem(M, ABrace) ? dynamic_cast<TVek4SymbolAttachBrace *>(M.Attach_GetSymbol(ABrace))
                                : nullptr;
}

// A style without a case of its own, absZhiKuoHao among them, takes the hidden bracket style.
TVek4AttachBraceStyle HiddenStyleOf(TVek4AttachBraceStyle AStyle) {
    switch (AStyle) {
    case absHuaKuoHao:
        return absHuaKuoHao_Hide;
    case absHuaKuoHao2:
        return absHuaKuoHao2_Hide;
    case absHuaKuoHao3:
        return absHuaKuoHao3_Hide;
    default:
        return absZhiKuoHao_Hide;
    }
}

// The brace over the lines for a group, hung on AttachTo.
bool GroupedBraceValue(const TVek4SimpleBuffer &M, const TKtRange &ALineRange, int32_t AttachTo,
                       bool bIsHuaKao, float OffsetCoefX, TrecVek4SectionItem_Attachments &AValue) {
    const TVek4AttachBraceStyle Style = bIsHuaKao ? absHuaKuoHao3 : absZhiKuoHao;
    TrecVek4BracePosInfo Place;
    // The place is worked out by the model for these lines and this style; if it finds none, no
    // brace is made and AValue is left as it was.
    if (!M.GetBracePosInfo_ForAutoPlacement_FromLineRange(ALineRange, 0, Place, Style)) return false;
    const TVek4Symbol *First = M.Basic_GetSymbol(Place.FirstBasicIndex);
    const TVek4Symbol *Anchor = M.Basic_GetSymbol(AttachTo);
    if (!First || !Anchor) return false;
    AValue.SetToDefaultForBrace();
    // The placement is relative to the first symbol of the group's lines, but the brace hangs on
    // AttachTo, so the distance between the two is added. With the first symbol at y 80 and the
    // anchor at 50, the offset grows by 30 converted to digit heights. Without this, a lower
    // group's brace would be drawn too high, beside the anchor's line.
    AValue.Header.OffsetCoef =
        QPointF(OffsetCoefX,
                Place.OffsetCoef.y() + HeightToDigitCoef(float(First->GetPos().y() - Anchor->GetPos().y())));
    AValue.Brace.Initialize(Place.GetTotalLength(), Style, abdRight, 0);
    return true;
}

// The vertical line at a brace, as a text item to hang on the brace's symbol.
bool VertLineValue(const TVek4SimpleBuffer &M, int32_t ABrace, bool bForGroupedBrace,
                   TrecVek4SectionItem_Attachments &AValue) {
    TVek4SymbolAttachBrace *B = BraceSymbol(M, ABrace);
    if (!B) return false;
    const TGPPointF Offset = M.Attach_GetOffsetCoef(ABrace);
    // The length comes from the measured bounds of the brace. For a height of 50, the grouped form
    // starts at offset 0 and is 50 - 9 = 41 long; the other form starts half-way down the brace
    // and is 50 / 2 + 15 = 40 long.
    const float Height = float(B->Bounds().height());
    const float X = float(Offset.x()) + WidthToDigitCoef(B->GetThickLineOffsetX());
    const float Y = bForGroupedBrace ? 0 : float(Offset.y()) + HeightToDigitCoef(Height / 2);
    const float Length = bForGroupedBrace ? Height - 9.0f : Height / 2 + 15.0f;
    // A grouped brace with a height of 9 or less leaves no length for the line and is refused.
    if (!std::isfinite(X) || !std::isfinite(Y) || !std::isfinite(Length) || Length <= 0) return false;
    AValue.InitializeToText(QString(), fuAttachText1, X, Y, 1, 1, TVek4AttachmentsOcupyTypes());
    AValue.Text.SetABCText(TrecVek4SymbolAttachText::GetABCTextOfVertLine(Length));
    return true;
}

bool HideBraceItem(const TVek4SimpleBuffer &M, int32_t ABrace, TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    const TrecVek4SectionItem_Attachments *P = BraceItem(M, ABrace);
    if (!P) return false;
    // The copy differs in style only. Offset and length stay, so the brace keeps its place in the
    // score and can still be found as an attachment.
    TrecVek4SectionItem_Attachments V = *P;
    V.Brace.Style = HiddenStyleOf(V.Brace.Style);
    return CanEditAttachBrace(M, setChange, -1, ABrace, V, TextReplaceItem);
}

// Compares each pair once, both ends included. Parts 0-1 and 1-2 share part 1 and fail; 0-1 and
// 2-3 pass. A single item passes, and so does an empty list, which the caller refuses separately.
bool PartRangesAreApart(const TVek5GroupedBraceItems &AItems) {
    for (size_t i = 0; i < AItems.size(); ++i)
        for (size_t j = i + 1; j < AItems.size(); ++j) {
            const TKtRange &A = AItems[i].PartRange, &B = AItems[j].PartRange;
            if (A.StartIndex <= B.GetEndIndex() && B.StartIndex <= A.GetEndIndex()) return false;
        }
    return true;
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Solid barlines

bool System_CanAddSolidLineToBarline_FromMeasureIndex(const TVek4SimpleBuffer &Model, int32_t AMeasureIndex,
                                                      TVek4ABCTextReplaceItems &TextReplaceItems) {
    TLinesPlan P;
    // P is passed by reference and all arguments are evaluated before the body runs, so
    // FinishSolidPlan sees the plan already filled.
    return FinishSolidPlan(Model, PlanSolidLineAtMeasure(Model, AMeasureIndex, P), P, TextReplaceItems);
}

bool System_CanAddSolidLineToBarline_FromMeasure(const TVek4SimpleBuffer &Model, int32_t AMeasureIndex,
                                                 TVek4ABCTextReplaceItems &TextReplaceItems) {
    Plan_Clear(TextReplaceItems);
    // Stricter than the function it calls: a measure without a right barline is turned away first.
    if (!Model.Measure_CheckIndex(AMeasureIndex) || Model.Measure_GetRightBarline(AMeasureIndex) < 0)
        return false;
    return System_CanAddSolidLineToBarline_FromMeasureIndex(Model, AMeasureIndex, TextReplaceItems);
}

bool System_CanAddSolidLineToBarline_FromSystemLineIndex(const TVek4SimpleBuffer &Model,
                                                         int32_t ASystemLineIndex, bool bOnlyForLineEnd,
                                                         TVek4ABCTextReplaceItems &TextReplaceItems) {
    return System_CanAddSolidLineToBarline_FromSystemLines(Model, {ASystemLineIndex}, bOnlyForLineEnd,
                                                           TextReplaceItems);
}

bool System_CanAddSolidLineToBarline_FromSystemLines(const TVek4SimpleBuffer &Model,
                                                     const std::vector<int32_t> &ASystemLineIndexes,
                                                     bool bOnlyForLineEnd,
                                                     TVek4ABCTextReplaceItems &TextReplaceItems) {
    // One plan is shared by all systems, so their new lines end up in a single insertion. Systems
    // that do not exist, have one part or have no measures are skipped.
    TLinesPlan P;
    bool bPlanned = false;
    for (int32_t s : ASystemLineIndexes) {
        const TrecVek4SystemLineInfoItem *S = Model.System_GetLineInfoPtr(s);
        if (!S || !S->IsMultiParts()) continue;
        const TKtRange Measures = Model.Line_GetMeasureRange(S->GetLineIndex(0));
        if (Measures.IsInvalidOrEmpty()) continue;
        // With bOnlyForLineEnd the loop starts at its own end and runs once: for measures 12 to
        // 15, only 15 is planned.
        for (int32_t m = bOnlyForLineEnd ? Measures.GetEndIndex() : Measures.StartIndex;
             m <= Measures.GetEndIndex(); ++m)
            bPlanned |= PlanSolidLineAtMeasure(Model, m, P);
    }
    return FinishSolidPlan(Model, bPlanned, P, TextReplaceItems);
}

bool System_CanAddSolidLineToBarline_FromBrace(const TVek4SimpleBuffer &Model, int32_t ABrace,
                                               bool bOnlyForLineEnd,
                                               TVek4ABCTextReplaceItems &TextReplaceItems) {
    Plan_Clear(TextReplaceItems);
    // Checked first, so that an attachment of another kind is never used to look up a system.
    if (!BraceItem(Model, ABrace)) return false;
    return System_CanAddSolidLineToBarline_FromSystemLineIndex(
        Model, Model.System_GetSystemLineIndexFromBrace(ABrace), bOnlyForLineEnd, TextReplaceItems);
}

bool System_CanAddSolidLineToBarline_FromBrace_Highlight(const TVek4SimpleBuffer &Model, bool bOnlyForLineEnd,
                                                         TVek4ABCTextReplaceItems &TextReplaceItems,
                                                         TrecVek4Highlight &NewHighlight) {
    Plan_Clear(TextReplaceItems);
    // Cleared before any refusal, so the caller gets an empty highlight whether or not the plan
    // succeeds.
    NewHighlight.Clear();
    if (!Model.Highlight_IsAttach()) return false;
    return System_CanAddSolidLineToBarline_FromBrace(Model, Model.Highlight_GetAttachIndex(), bOnlyForLineEnd,
                                                     TextReplaceItems);
}

bool DeleteAllSolidLines_LineRange(const TVek4SimpleBuffer &Model, const TKtRange &ALineRange,
                                   TVek4ABCTextReplaceItems &TextReplaceItems) {
    Plan_Clear(TextReplaceItems);
    if (ALineRange.IsInvalidOrEmpty() || !Model.Line_CheckIndex(ALineRange)) return false;
    TLinesPlan P;
    for (int32_t s = 0; s < Model.GetSystemLineCount(); ++s) {
        const TrecVek4SystemLineInfoItem &S = *Model.System_GetLineInfoPtr(s);
        const int32_t First = S.GetLineIndex(0);
        if (First < ALineRange.StartIndex) continue;
        if (First > ALineRange.GetEndIndex()) break;
        // Repeat dots are kept here; System_CanRemoveSolidLinesAndRepeatDots_FromBrace is the
        // variant that removes them too.
        RemoveSolidLinesOfSystem(Model, S, false, P);
    }
    return P.Finish(Model, TextReplaceItems);
}

bool System_CanRemoveSolidLinesAndRepeatDots_FromBrace(const TVek4SimpleBuffer &Model, int32_t ABrace,
                                                       TVek4ABCTextReplaceItems &TextReplaceItems) {
    Plan_Clear(TextReplaceItems);
    const TrecVek4SystemLineInfoItem *S =
        BraceItem(Model, ABrace)
            ? Model.System_GetLineInfoPtr(Model.System_GetSystemLineIndexFromBrace(ABrace))
            : nullptr;
    if (!S) return false;
    TLinesPlan P;
    RemoveSolidLinesOfSystem(Model, *S, true, P);
    // Dots made by System_CanAddRepeatDotsToBrace hang on the brace's own anchor, which the walk
    // over the measure ends does not look at.
    DeleteRepeatDotsAt(Model, Model.Attach_GetBasicIndex(ABrace), P);
    return P.Finish(Model, TextReplaceItems);
}

bool System_CanAddRepeatDotsToBrace(const TVek4SimpleBuffer &Model, int32_t ABrace,
                                    TVek4ABCTextReplaceItems &TextReplaceItems) {
    Plan_Clear(TextReplaceItems);
    TVek4SymbolAttachBrace *B = BraceSymbol(Model, ABrace);
    const TrecVek4SystemLineInfoItem *S =
        B ? Model.System_GetLineInfoPtr(Model.System_GetSystemLineIndexFromBrace(ABrace)) : nullptr;
    if (!S || !S->IsMultiParts()) return false;
    const int32_t Anchor = Model.Attach_GetBasicIndex(ABrace);
    // Just right of the brace's widest reach.
    const float X =
        float(Model.Attach_GetOffsetCoef(ABrace).x()) + WidthToDigitCoef(float(B->Bounds().right())) + 0.3f;
    TLinesPlan P;
    if (!std::isfinite(X) || !AddRepeatDots(Model, *S, Anchor, X, P)) return false;
    // Old dots on the anchor go only after the new ones were accepted, so a refusal ends with the
    // score unchanged. As the model does not hold the new dots yet, they are not caught by this.
    DeleteRepeatDotsAt(Model, Anchor, P);
    return P.Finish(Model, TextReplaceItems);
}

// ---------------------------------------------------------------------------------------------------
// Braces

bool DeleteAllBraces_LineRange(const TVek4SimpleBuffer &Model, const TKtRange &ALineRange,
                               TVek4ABCTextReplaceItems &TextReplaceItems) {
    Plan_Clear(TextReplaceItems);
    if (ALineRange.IsInvalidOrEmpty() || !Model.Line_CheckIndex(ALineRange)) return false;
    // Separates braces at the line start from those further into the line. With a left margin of
    // 20 the limit is 50: a brace at 35 is deleted, one at 50 or beyond stays.
    const float Reach = DocOptions().Param_Paper.MarginLeft + LineStartBraceReach;
    TVek4ABCTextReplaceItems Items;
    for (int32_t a = 0; a < Model.Attach_GetCount(); ++a) {
        if (!Model.Attach_IsAttachBrace(a) || !ALineRange.Include(Model.GetLineIndexFromAttachIndex(a)))
            continue;
        // Written as a negated comparison so that a position that is not a number counts as out of
        // reach and the brace is kept.
        if (!(Model.Attach_GetSymbol(a)->GetPos().x() < Reach)) continue;
        // A brace that may not be deleted is passed over, and the others still go.
        if (!CanDeleteAttachSymbol(Model, a, Items)) continue;
        for (const TrecVek4ABCTextReplaceItem &I : Items)
            ABC_TextReplaceItems_Add(TextReplaceItems, I);
    }
    return !TextReplaceItems.empty();
}

bool CanAddAttachBrace_HuaKuoHao(const TVek4SimpleBuffer &Model, int32_t ABasicIndex, bool bDirectionIsLeft,
                                 TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    TrecVek4SectionItem_Attachments V;
    V.SetToDefaultForBrace();
    // Positive x is to the right, so a brace with direction left stands right of the symbol and
    // one with direction right stands left of it. Length and height are the same for both.
    V.Header.OffsetCoef = QPointF(bDirectionIsLeft ? 0.9 : -1.4, 1.25);
    V.Brace.Initialize(7.0f, absHuaKuoHao, bDirectionIsLeft ? abdLeft : abdRight, 0);
    return CanEditAttachBrace(Model, setAdd, ABasicIndex, -1, V, TextReplaceItem);
}

bool CanAddAttachBrace_LineRange_ForGroupedBrace(const TVek4SimpleBuffer &Model, const TKtRange &ALineRange,
                                                 int32_t AttachTo,
                                                 TrecVek4ABCTextReplaceItem &TextReplaceItem, bool bIsHuaKao,
                                                 float OffsetCoefX) {
    // Cleared here because GroupedBraceValue can fail before the edit planner gets to see the
    // item.
    Plan_Clear(TextReplaceItem);
    TrecVek4SectionItem_Attachments V;
    if (!GroupedBraceValue(Model, ALineRange, AttachTo, bIsHuaKao, OffsetCoefX, V)) return false;
    return CanEditAttachBrace(Model, setAdd, AttachTo, -1, V, TextReplaceItem);
}

// Splits a system brace into one brace per group of parts. The group braces and a vertical line
// are added on the same anchor symbol, and the total brace is hidden rather than deleted. It is
// all or nothing: the plan is local, so any refusal leaves the result list empty.
bool CanAddAGroupedBraces(const TVek4SimpleBuffer &Model, int32_t ATotalBrace,
                          const TVek5GroupedBraceItems &GroupedBraceItemArray,
                          TVek4ABCTextReplaceItems &TextReplaceItems) {
    Plan_Clear(TextReplaceItems);
    const TrecVek4SystemLineInfoItem *S =
        BraceItem(Model, ATotalBrace)
            ? Model.System_GetLineInfoPtr(Model.System_GetSystemLineIndexFromBrace(ATotalBrace))
            : nullptr;
    // Groups that share a part are refused before anything is planned, since their braces would
    // lie on top of each other at the same x.
    if (!S || GroupedBraceItemArray.empty() || !PartRangesAreApart(GroupedBraceItemArray)) return false;
    const int32_t Anchor = Model.Attach_GetBasicIndex(ATotalBrace);
    const float X = float(Model.Attach_GetOffsetCoef(ATotalBrace).x());
    TLinesPlan P;
    for (const TVek5GroupedBraceItem &G : GroupedBraceItemArray) {
        // Part numbers count within the system, while the placement needs line indexes of the
        // score. A group that maps to no lines fails the whole plan.
        const TKtRange Lines = S->GetLineRangeFromPartRange(G.PartRange);
        TrecVek4SectionItem_Attachments V;
        if (Lines.IsInvalidOrEmpty() || !GroupedBraceValue(Model, Lines, Anchor, G.bIsHuaKao, X, V))
            return false;
        if (!P.AddNew(Model, Anchor, V)) return false;
    }
    TrecVek4SectionItem_Attachments Line;
    TrecVek4ABCTextReplaceItem Hide;
    // The line takes its x and length from the total brace as it is drawn now. The hiding is only
    // planned, so the measurement still sees the visible style.
    if (!VertLineValue(Model, ATotalBrace, true, Line) || !P.AddNew(Model, Anchor, Line) ||
        !HideBraceItem(Model, ATotalBrace, Hide))
        return false;
    P.Add(Hide);
    return P.Finish(Model, TextReplaceItems);
}

bool CanAddAGroupedBraces_Highlight(const TVek4SimpleBuffer &Model,
                                    const TVek5GroupedBraceItems &GroupedBraceItemArray,
                                    TVek4ABCTextReplaceItems &TextReplaceItems,
                                    TrecVek4Highlight &NewHighlight) {
    Plan_Clear(TextReplaceItems);
    NewHighlight.Clear();
    if (!Model.Highlight_IsAttach()) return false;
    return CanAddAGroupedBraces(Model, Model.Highlight_GetAttachIndex(), GroupedBraceItemArray,
                                TextReplaceItems);
}

bool CanAddVertLineToBrace(const TVek4SimpleBuffer &Model, int32_t ABrace, bool bForGroupedBrace,
                           TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    Plan_Clear(TextReplaceItem);
    TrecVek4SectionItem_Attachments V;
    // The line is computed from the drawn brace, but hangs on the basic symbol the brace hangs on,
    // not on the brace itself.
    if (!VertLineValue(Model, ABrace, bForGroupedBrace, V)) return false;
    return CanEditAttachText(Model, setAdd, Model.Attach_GetBasicIndex(ABrace), -1, V, TextReplaceItem);
}

bool CanHideAttachBrace(const TVek4SimpleBuffer &Model, int32_t ABrace,
                        TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    Plan_Clear(TextReplaceItem);
    return HideBraceItem(Model, ABrace, TextReplaceItem);
}

// In this file's calls an added brace gives its basic symbol and -1 for the brace, a changed one
// gives the brace and -1 for the symbol.
bool CanEditAttachBrace(const TVek4SimpleBuffer &Model, TVek4SymbolEditType AEditType, int32_t ABasicIndex,
                        int32_t AAttachBrace, TrecVek4SectionItem_Attachments &NewValue,
                        TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    return _CanEditAttachItem(Model, satitBrace, AEditType, ABasicIndex, AAttachBrace, NewValue,
                              TextReplaceItem);
}

bool CanEditAttachBrace_Highlight(const TVek4SimpleBuffer &Model, TVek4SymbolEditType AEditType,
                                  TrecVek4SectionItem_Attachments &NewValue,
                                  TrecVek4ABCTextReplaceItem &TextReplaceItem,
                                  TrecVek4Highlight &NewHighlight) {
    return _CanEditAttachItem_Highlight(Model, satitBrace, AEditType, NewValue, TextReplaceItem,
                                        NewHighlight);
}

// Applies one step to a copy of the brace and replaces its text in place, without going through
// CanEditAttachBrace. An action that has no effect on this brace still returns True, with the
// unchanged values written again.
bool CanInlineEditAttachBrace(const TVek4SimpleBuffer &Model, int32_t AAttachBrace,
                              TVek4InlineChangeAction Action, TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    Plan_Clear(TextReplaceItem);
    const TrecVek4SectionItem_Attachments *P = BraceItem(Model, AAttachBrace);
    if (!P || int32_t(Action) >= InlineChangeAction_Count) return false;
    TrecVek4SectionItem_Attachments V = *P;
    // These are references into V, so the steps below change the copy that is written out at the
    // end.
    QPointF &Offset = V.Header.OffsetCoef;
    float &Length = V.Brace.BracketLength;
    // The length runs along the brace: a brace facing left or right is measured vertically and
    // reacts to the SizeY actions only, the others react to SizeX only.
    const bool bVert = V.Brace.Direction == abdLeft || V.Brace.Direction == abdRight;
    switch (Action) {
    case aticaMoveUp_Small:
        // The y offset grows downwards, so moving up subtracts.
        Offset.ry() -= 0.1;
        break;
    case aticaMoveUp_Large:
        Offset.ry() -= 1.0;
        break;
    case aticaMoveDown_Small:
        Offset.ry() += 0.1;
        break;
    case aticaMoveDown_Large:
        Offset.ry() += 1.0;
        break;
    case aticaMoveLeft_Small:
        Offset.rx() -= 0.1;
        break;
    case aticaMoveLeft_Large:
        Offset.rx() -= 1.0;
        break;
    case aticaMoveRight_Small:
        Offset.rx() += 0.1;
        break;
    case aticaMoveRight_Large:
        Offset.rx() += 1.0;
        break;
    case aticaSizeX_Enlarge_Small:
        if (!bVert) Length += 0.5f;
        break;
    case aticaSizeX_Enlarge_Large:
        if (!bVert) Length += 5.0f;
        break;
    case aticaSizeX_Narrow_Small:
        if (!bVert) Length -= 0.5f;
        break;
    case aticaSizeX_Narrow_Large:
        if (!bVert) Length -= 5.0f;
        break;
    case aticaSizeY_Enlarge_Small:
        if (bVert) Length += 0.5f;
        break;
    case aticaSizeY_Enlarge_Large:
        if (bVert) Length += 5.0f;
        break;
    case aticaSizeY_Narrow_Small:
        if (bVert) Length -= 0.5f;
        break;
    case aticaSizeY_Narrow_Large:
        if (bVert) Length -= 5.0f;
        break;
    default:
        break;
    }
    // The tolerance absorbs rounding from repeated steps. From 4.5, a small step down gives 4.0
    // and passes; from 4.4 it gives 3.9, below 3.99, and is refused. Moves are tested as well, so
    // a brace already shorter than this is not moved either.
    if (Length < BraceMinLength - BraceLengthTolerance) return false;
    const TKtRange R = Model.GetABCTextRangeFromAttachIndex(AAttachBrace, TGPPointF(0, 0));
    // Without a text range there is nothing to replace, and writing anyway would put the brace's
    // text at an undefined place.
    if (R.IsInvalidOrEmpty()) return false;
    TextReplaceItem.Initialize(R, V.ToABCText());
    return true;
}

bool CanInlineEditAttachBrace_Highlight(const TVek4SimpleBuffer &Model, TVek4InlineChangeAction Action,
                                        TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    Plan_Clear(TextReplaceItem);
    if (!Model.Highlight_IsAttachBrace()) return false;
    return CanInlineEditAttachBrace(Model, Model.Highlight_GetAttachIndex(), Action, TextReplaceItem);
}

// ---------------------------------------------------------------------------------------------------
// Refitting a system brace

int32_t _FindNextNonEmpty_WithOffset(const TVek4SimpleBuffer &Model, int32_t Line_from, int32_t LineOffset) {
    if (LineOffset <= 0 || !Model.Line_CheckIndex(Line_from)) return -1;
    // The counter goes down only on non-empty lines, because the second condition is not evaluated
    // for an empty one.
    for (int32_t l = Line_from; l < Model.Line_GetCount(); ++l)
        if (!Model.Line_IsEmpty(l) && --LineOffset == 0) return l;
    return -1;
}

// Computes the brace that covers LineRange when hung on AttachTo: its length, the part for the
// extra lines, and its vertical offset. Both outputs are reset first, so a failure does not leave
// old values in them.
bool SystemBrace_GetSymbolRecAndOffsetCoefY(const TVek4SimpleBuffer &Model, const TKtRange &LineRange,
                                            int32_t AttachTo, float &OffsetCoefY,
                                            TrecVek4SymbolAttachBrace &BraceSymbolRec, bool bDirectionIsLeft,
                                            TVek4AttachBraceStyle Style, int32_t PartsCount_Extraline,
                                            float OffsetCoefX) {
    (void)OffsetCoefX; // the horizontal place is the caller's; kept for the callers that pass it along
    OffsetCoefY = 0;
    BraceSymbolRec.SetToDefault();
    float Top = 0, Extra = 0, Length = 0;
    if (!Model.SystemBrace_GetYInfoFromLineInfo(LineRange, PartsCount_Extraline,
                                                BraceStyle_IsZhiKuoHao(Style), Top, Extra, Length))
        return false;
    const TVek4Symbol *Anchor = Model.Basic_GetSymbol(AttachTo);
    // The anchor must stand on the first line of the range, as the offset is taken from that
    // line's symbol to the brace's top.
    if (!Anchor || Model.GetLineIndexFromBasicIndex(AttachTo) != LineRange.StartIndex) return false;
    // With the top at 60 and the anchor at 66 the difference is -6, so the offset is negative and
    // the brace starts above the symbol.
    OffsetCoefY = HeightToDigitCoef(Top - float(Anchor->GetPos().y()));
    if (!std::isfinite(OffsetCoefY)) return false;
    BraceSymbolRec.Initialize(Length, Style, bDirectionIsLeft ? abdLeft : abdRight, Extra);
    return true;
}

bool SystemBrace_CanUpdate_FromPartsCount(const TVek4SimpleBuffer &Model, int32_t ABrace,
                                          int32_t NewPartsCount_Total,
                                          TrecVek4ABCTextReplaceItem &TextReplaceItem,
                                          bool NewbDirectionIsLeft, TVek4AttachBraceStyle NewStyle,
                                          int32_t NewPartsCount_Extraline, float NewOffsetCoefX) {
    Plan_Clear(TextReplaceItem);
    const TrecVek4SectionItem_Attachments *P = BraceItem(Model, ABrace);
    // The extra lines are part of the total and must leave at least one line for the bracket
    // itself: 1 of 3 is accepted, 3 of 3 is not. This also rules out a total of zero or less.
    if (!P || NewPartsCount_Extraline < 0 || NewPartsCount_Extraline >= NewPartsCount_Total) return false;
    const int32_t Anchor = Model.Attach_GetBasicIndex(ABrace);
    const int32_t First = Model.GetLineIndexFromBasicIndex(Anchor);
    // The brace's own line counts as the first part, so a total of 3 ends on the third non-empty
    // line from there. Too few lines below refuse the update.
    const int32_t Last = _FindNextNonEmpty_WithOffset(Model, First, NewPartsCount_Total);
    if (Last < 0) return false;
    float OffsetY = 0;
    TrecVek4SymbolAttachBrace Rec;
    if (!SystemBrace_GetSymbolRecAndOffsetCoefY(Model, TKtRange::Create2(First, Last), Anchor, OffsetY, Rec,
                                                NewbDirectionIsLeft, NewStyle, NewPartsCount_Extraline,
                                                NewOffsetCoefX))
        return false;
    TrecVek4SectionItem_Attachments V = *P;
    // The brace is tied to its anchor symbol anew, because the offsets set next are measured from
    // that symbol and would be wrong against another horizontal location.
    V.Header.HorzLocation.InitializeToAbsLocate_BasicIndex(Anchor);
    V.Header.OffsetCoef = QPointF(NewOffsetCoefX, OffsetY);
    V.Brace.Initialize(Rec.BracketLength, Rec.Style, Rec.Direction, Rec.Length_ExtraLine);
    return CanEditAttachBrace(Model, setChange, -1, ABrace, V, TextReplaceItem);
}

// Takes the current line counts from the drawn brace and refits its top and length to them. A
// positive total replaces the measured one, 0 keeps it, and a negative one keeps it but lets it
// grow by one line. An extra-line count of 0 or more replaces the measured one. Direction, style
// and x stay.
bool SystemBrace_CanUpdatePosYAndLength_Auto(const TVek4SimpleBuffer &Model, int32_t ABrace,
                                             int32_t NewTotalPartsCount,
                                             TrecVek4ABCTextReplaceItem &TextReplaceItem,
                                             int32_t NewExtralinePartsCount) {
    Plan_Clear(TextReplaceItem);
    TrecVek5BraceBasicInfo Basic;
    TrecVek5BraceLineInfo Lines;
    if (!BraceItem(Model, ABrace) || !Model.BraceIsSystemBrace_FromGlyph(ABrace, Basic, Lines)) return false;
    int32_t Total = Lines.GetPartsCount_Total();
    int32_t Extra = Lines.GetPartsCount_Extraline();
    if (NewTotalPartsCount > 0) Total = NewTotalPartsCount;
    if (NewExtralinePartsCount >= 0) Extra = NewExtralinePartsCount;
    if (NewTotalPartsCount < 0) {
        // The search starts below the last covered part. If that line begins at or above the
        // bracket's bottom edge and has no system brace of its own, it is taken in: a brace
        // measured at 3 parts becomes 4. Just one line is added per call.
        const int32_t Next = _FindNextNonEmpty_WithOffset(Model, Lines.GetLine_LastPart() + 1, 1);
        if (Next >= 0 && Model.Line_GetBarlineTop(Next) <= float(Basic.BracketBounds.bottom()) &&
            Model.FindSystemBraceAtLine(Next) < 0)
            ++Total;
    }
    return SystemBrace_CanUpdate_FromPartsCount(Model, ABrace, Total, TextReplaceItem,
                                                Basic.SymbolRec.Direction == abdLeft, Basic.SymbolRec.Style,
                                                Extra, float(Basic.OffsetCoef.x()));
}

bool System_CanUpdateLengthAndPos_ForBrace(const TVek4SimpleBuffer &Model, int32_t ABrace,
                                           TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    // Both counts are left to be measured, which also allows the one-line growth.
    return SystemBrace_CanUpdatePosYAndLength_Auto(Model, ABrace, -1, TextReplaceItem, -1);
}

bool System_CanUpdateLengthAndPos_ForBrace_Highlight(const TVek4SimpleBuffer &Model,
                                                     TrecVek4ABCTextReplaceItem &TextReplaceItem,
                                                     TrecVek4Highlight &NewHighlight) {
    Plan_Clear(TextReplaceItem);
    NewHighlight.Clear();
    if (!Model.Highlight_IsAttach()) return false;
    return System_CanUpdateLengthAndPos_ForBrace(Model, Model.Highlight_GetAttachIndex(), TextReplaceItem);
}

// The reverse of fitting: from the drawn edges of a brace it finds how many non-empty lines it
// spans and how many of them belong to the extra part. Both counts are 0 when it fails.
bool SystemBrace_GetLineInfoFromYInfo(const TVek4SimpleBuffer &Model, int32_t PageIndex,
                                      bool bStyleIsZhiKuoHao, int32_t &PartsCount_Extraline,
                                      int32_t &PartsCount_Total, float Y_BracketTop, float Length_Extraline,
                                      float Length_Bracket) {
    PartsCount_Extraline = PartsCount_Total = 0;
    if (PageIndex < 0 || PageIndex >= Model.GetPagesCount()) return false;
    // The brace sticks out past the barlines by this gap, so it is added at the top and taken off
    // at the bottom to get back to barline heights.
    const float G = TVek4SymbolAttachBrace::GetGapBetweenBarlineAndTop(bStyleIsZhiKuoHao);
    const float BraceTop = Y_BracketTop + G;
    // Without an extra part both tops are equal, so a and b find the same line and the extra count
    // stays 0.
    const float ExtraTop = Length_Extraline > 0 ? Y_BracketTop - Length_Extraline : BraceTop;
    const int32_t a = Model._GetBraceLineIndexFromBraceTop(PageIndex, ExtraTop);
    const int32_t b = Model._GetBraceLineIndexFromBraceTop(PageIndex, BraceTop);
    const int32_t c = Model._GetBraceLineIndexFromBraceBottom(PageIndex, Y_BracketTop + Length_Bracket - G);
    // A missing bottom line is caught here too when its index is negative, since a is at least 0
    // by then.
    if (a < 0 || c < a) return false;
    PartsCount_Total = int32_t(Model.GetNonEmptyLineArrayFromLineIndexRange(TKtRange::Create2(a, c)).size());
    if (b > a)
        PartsCount_Extraline =
            int32_t(Model.GetNonEmptyLineArrayFromLineIndexRange(TKtRange::Create2(a, b - 1)).size());
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Part names

bool System_CanChangePartName(const TVek4SimpleBuffer &Model, int32_t APartName, const QString &NewPartName,
                              TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    Plan_Clear(TextReplaceItem);
    QString Current;
    // Current is only needed by the call; the old name plays no part, so any text the model takes
    // for a part name can be changed.
    if (NewPartName.isEmpty() || !Model.Attach_IsAttachText_PartName(APartName, Current)) return false;
    const TrecVek4SectionItem_Attachments *P = Model.Attachments_GetPtr_FromAttachIndex(APartName);
    if (!P) return false;
    // A name the text cannot hold whole is refused rather than cut.
    const QString Escaped = ABC_EscapeUserText(NewPartName, false);
    // The limit applies to the escaped form, as that is what gets stored.
    if (Escaped.size() > AttachText_MaxLength) return false;
    // Only the text content is replaced, so the name keeps its position and the rest of its
    // settings.
    TrecVek4SectionItem_Attachments V = *P;
    V.Text.SetABCText(Escaped);
    return CanEditAttachText(Model, setChange, -1, APartName, V, TextReplaceItem);
}

bool System_CanChangePartName_Highlight(const TVek4SimpleBuffer &Model, const QString &NewPartName,
                                        TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    Plan_Clear(TextReplaceItem);
    if (!Model.Highlight_IsAttach()) return false;
    return System_CanChangePartName(Model, Model.Highlight_GetAttachIndex(), NewPartName, TextReplaceItem);
}

// Steps through the names as a ring. An empty list returns an empty string, which also keeps the
// modulo below from dividing by zero.
QString PartName_Toggle(const QStringList &APartNames, const QString &ACurrent, bool bDecrease) {
    const int32_t n = int32_t(APartNames.size());
    if (n == 0) return QString();
    const int32_t i = int32_t(APartNames.indexOf(ACurrent));
    // With three names, going back from index 0 gives 3 + 0 - 1 = 2, the last one, and going
    // forward from index 2 gives 3, which wraps to 0. Going forward from a name not in the list
    // starts at the first, as the search returns -1.
    const int32_t k = bDecrease ? n + i - 1 : i + 1;
    return APartNames[((k % n) + n) % n];
}
