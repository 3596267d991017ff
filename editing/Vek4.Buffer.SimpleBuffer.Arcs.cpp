/*
 * Plans edits to the arcs of a voice as replacements of its text; the model is read, not changed.
 * Entry points working from a highlight, caret, selection or attach index narrow their input to a
 * basic index or an index into ArcInfoArray, and the Row_ functions then work out most of the
 * marks to insert, move or remove. Options and tuplet numbers are planned here, since they rewrite
 * or add the start mark itself. Positions in a plan refer to the text as the model holds it now,
 * so a plan is of use only until that text changes.
 */
#include "Vek4.Buffer.SimpleBuffer.Arcs.h"

#include "Vek4.Buffer.SimpleBuffer.Durations.h"
#include "Vek4.Buffer.SimpleBuffer.EditProtocol.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Edit.Globals.h"
#include "Vek4.Symbol.ArcIndex.h"
#include "Vek4.Symbol.AttachBranch.h"
#include "Vek4.Symbol.RowEdit.h"
#include "Vek4.Symbol.RowText.h"

#include <algorithm>

namespace {

// The tuplet numbers a tuplet arc may carry, as the tuplet dialog offers them.
constexpr int32_t TupletNumber_Min = 2;
constexpr int32_t TupletNumber_Max = 32;

// Both bounds are included: 2 and 32 pass, 1 and 33 do not.
bool TupletNumber_IsValid(int32_t N) {
    return N >= TupletNumber_Min && N <= TupletNumber_Max;
}

// N = 3 gives "{(3}", an arc start carrying its number; the matching end is a plain ")" whatever
// the number.
QString TupletStartText(int32_t N) {
    return QStringLiteral("{(%1}").arg(N);
}

// The note length of a tuplet of N typed quarter notes.
TVek4Duration TupletDuration(int32_t N) {
    // From 2 to 31 the length is picked so that the largest power of two not above N fills one
    // quarter: 3 notes become eighths (two to a quarter), 5 become 16ths (four), 9 become 32nds
    // (eight) and 17 become 64ths (sixteen).
    if (N <= 3) return sd8th;
    if (N <= 7) return sd16th;
    if (N <= 15) return sd32th;
    if (N <= 31) return sd64th;
    return sd16th;
}

// Callers take both positions from the same unchanged text, so AEndPos is not moved on by the
// length of AStartText.
TVek4ABCTextReplaceItems InsertTwo(int32_t AStartPos, const QString &AStartText, int32_t AEndPos) {
    TrecVek4ABCTextReplaceItem Start, End;
    Start.InitializeForInsert(AStartPos, AStartText);
    End.InitializeForInsert(AEndPos, QStringLiteral(")"));
    TVek4ABCTextReplaceItems R;
    ABC_TextReplaceItems_SetTwo(R, Start, End);
    return R;
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Adding

bool CanAddArc(const TVek4SimpleBuffer &Model, int32_t ABasicIndex_ArcStart, int32_t ABasicIndex_ArcEnd,
               int32_t &ABCTextInsertPos_ArcEnd, int32_t &ABCTextInsertPos_ArcStart) {
    // The end position comes first in this signature but second in Row_CanAddArc. Both are int32_t
    // references, so swapping them would still compile and would put the ")" where the start
    // belongs.
    return Row_CanAddArc(Model, ABasicIndex_ArcStart, ABasicIndex_ArcEnd, ABCTextInsertPos_ArcStart,
                         ABCTextInsertPos_ArcEnd);
}

// Asks only whether an arc fits: the two positions are computed and dropped. The empty range is
// turned away first, as it has no first and last note to pass on.
bool CanAddArc(const TVek4SimpleBuffer &Model, const TKtRange &ABasicIndexRange) {
    int32_t EndPos = -1, StartPos = -1;
    return ABasicIndexRange.IsNonEmpty() &&
           CanAddArc(Model, ABasicIndexRange.StartIndex, ABasicIndexRange.GetEndIndex(), EndPos, StartPos);
}

bool CanAddArc_Range(const TVek4SimpleBuffer &Model, const TKtRange &ABasicIndexRange,
                     TVek4ABCTextReplaceItems &TextReplaceItems, bool bWithTuplet) {
    return Row_CanAddArc_Range(Model, ABasicIndexRange, bWithTuplet, TextReplaceItems);
}

bool CanToggleArc_Range(const TVek4SimpleBuffer &Model, const TKtRange &ABasicIndexRange, bool bWithTuplet,
                        TVek4ABCTextReplaceItems &TextReplaceItems) {
    return Row_CanToggleArc_Range(Model, ABasicIndexRange, bWithTuplet, TextReplaceItems);
}

bool CanToggleArc_Selection(const TVek4SimpleBuffer &Model, bool bWithTuplet,
                            TVek4ABCTextReplaceItems &TextReplaceItems, TrecVek4Selection &NewSelection) {
    Plan_Clear(TextReplaceItems);
    // Set before the empty check, so the caller gets a defined selection on False too.
    NewSelection = Model.Selection_GetNewSelectionForClear();
    if (Model.Selection_IsEmpty()) return false;
    return CanToggleArc_Range(Model, Model.Selection_GetBasicRange(), bWithTuplet, TextReplaceItems);
}

bool CanAddArc_From_Forward(const TVek4SimpleBuffer &Model, int32_t from,
                            TVek4ABCTextReplaceItems &TextReplaceItems) {
    // The flag is the direction: false looks for a later note to end the arc on, while the
    // backward twin passes true and looks for an earlier note to start it on.
    return Row_CanAddArc_From(Model, from, false, TextReplaceItems);
}

bool CanAddArc_From_Backward(const TVek4SimpleBuffer &Model, int32_t from,
                             TVek4ABCTextReplaceItems &TextReplaceItems) {
    return Row_CanAddArc_From(Model, from, true, TextReplaceItems);
}

bool CanAddArc_From_Highlight_Forward(const TVek4SimpleBuffer &Model,
                                      TVek4ABCTextReplaceItems &TextReplaceItems) {
    // Without a highlighted basic symbol the && stops before the planner runs, so the list has to
    // be emptied here or the caller would keep items of an earlier plan.
    Plan_Clear(TextReplaceItems);
    return Model.Highlight_IsBasic() &&
           CanAddArc_From_Forward(Model, Model.Highlight_GetBasicIndex(), TextReplaceItems);
}

bool CanAddArc_From_Highlight_Backward(const TVek4SimpleBuffer &Model,
                                       TVek4ABCTextReplaceItems &TextReplaceItems) {
    Plan_Clear(TextReplaceItems);
    return Model.Highlight_IsBasic() &&
           CanAddArc_From_Backward(Model, Model.Highlight_GetBasicIndex(), TextReplaceItems);
}

// ---------------------------------------------------------------------------------------------------
// Extending

bool _CanExtendArc(const TVek4SimpleBuffer &Model, int32_t AArcInfoIndex, bool bCanCrossLine,
                   TVek4ABCTextReplaceItems &TextReplaceItems, bool bBackward) {
    Plan_Clear(TextReplaceItems);
    // Callers pass on the result of a lookup unchecked; an index outside ArcInfoArray is refused
    // here before it is used as a subscript.
    if (AArcInfoIndex < 0 || size_t(AArcInfoIndex) >= Model.ArcInfoArray.size()) return false;
    // Without bCanCrossLine the arc stays on the line where it starts.
    const TKtRange R = Model.ArcInfoArray[size_t(AArcInfoIndex)].BasicIndexRange;
    // The line is that of the arc's first note in both directions. For an arc that already ends on
    // a later line, the forward limit therefore lies before its present end.
    const TKtRange Line = Model.Line_GetBasicIndexRange(Model.GetLineIndexFromBasicIndex(R.StartIndex));
    // An empty line range has no ends to limit by, so the whole voice is taken instead.
    const bool bWhole = bCanCrossLine || !Line.IsNonEmpty();
    // Limit is the outermost basic index the moving end may reach. With an arc over 14..16 on a
    // line of 10..19, it is 19 forward and 10 backward; with crossing allowed, it is the voice's
    // last symbol forward and 0 backward.
    const int32_t Limit =
        bBackward ? (bWhole ? 0 : Line.StartIndex) : (bWhole ? Model.Basic_GetLast() : Line.GetEndIndex());
    return Row_CanExtendArc(Model, AArcInfoIndex, Limit, bBackward, TextReplaceItems);
}

bool CanExtendArc_FromAttachIndex(const TVek4SimpleBuffer &Model, int32_t AArc, bool bCanCrossLine,
                                  TVek4ABCTextReplaceItems &TextReplaceItems, bool bBackward) {
    Plan_Clear(TextReplaceItems);
    if (!Model.Attach_IsArc(AArc)) return false;
    // Attach indexes and ArcInfoArray indexes are separate numberings, so the arc is looked up
    // before the shared planner gets it.
    return _CanExtendArc(Model, ArcInfoArray_IndexOfAttach(Model, AArc), bCanCrossLine, TextReplaceItems,
                         bBackward);
}

bool CanExtendArc_FromBasicIndex(const TVek4SimpleBuffer &Model, int32_t from, bool bCanCrossLine,
                                 TVek4ABCTextReplaceItems &TextReplaceItems, bool bBackward) {
    Plan_Clear(TextReplaceItems);
    if (!Model.Basic_IsNote(from)) return false;
    // The given note is the end that stays put: forward it starts the arc and the ")" moves on,
    // backward it ends the arc and the start moves back.
    const std::vector<int32_t> Arcs = bBackward ? Model.ArcInfoArray_GetArcArray_EndsFrom(from)
                                                : Model.ArcInfoArray_GetArcArray_StartsFrom(from);
    // With two or more arcs at the note there is no telling which one is meant, so that is refused
    // just as having none is.
    if (Arcs.size() != 1) return false;
    return _CanExtendArc(Model, Arcs.front(), bCanCrossLine, TextReplaceItems, bBackward);
}

bool CanExtendArc_From_Highlight_Forward(const TVek4SimpleBuffer &Model,
                                         TVek4ABCTextReplaceItems &TextReplaceItems) {
    Plan_Clear(TextReplaceItems);
    // From the highlight an arc may always cross into another line; callers that must keep it on
    // its line use CanExtendArc_FromBasicIndex with bCanCrossLine false.
    return Model.Highlight_IsBasic() &&
           CanExtendArc_FromBasicIndex(Model, Model.Highlight_GetBasicIndex(), true, TextReplaceItems, false);
}

bool CanExtendArc_From_Highlight_Backward(const TVek4SimpleBuffer &Model,
                                          TVek4ABCTextReplaceItems &TextReplaceItems) {
    Plan_Clear(TextReplaceItems);
    return Model.Highlight_IsBasic() &&
           CanExtendArc_FromBasicIndex(Model, Model.Highlight_GetBasicIndex(), true, TextReplaceItems, true);
}

// ---------------------------------------------------------------------------------------------------
// Deleting

bool CanDeleteArc_FromArcInfoIndex(const TVek4SimpleBuffer &Model, int32_t AArcInfoIndex,
                                   TVek4ABCTextReplaceItems &TextReplaceItems) {
    return Row_CanDeleteArc(Model, AArcInfoIndex, TextReplaceItems);
}

bool CanDeleteArc_FromBasicIndexRange(const TVek4SimpleBuffer &Model, const TKtRange &ABasicIndexRange,
                                      TVek4ABCTextReplaceItems &TextReplaceItems) {
    Plan_Clear(TextReplaceItems);
    if (ABasicIndexRange.IsInvalidOrEmpty()) return false;
    // The lookup wants an arc with exactly these ends: for 3..5, an arc over 3..6 does not count.
    return CanDeleteArc_FromArcInfoIndex(Model, Model.ArcInfoArray_BasicIndexOf(ABasicIndexRange),
                                         TextReplaceItems);
}

bool CanDeleteArc_FromInternalBasicIndex(const TVek4SimpleBuffer &Model, int32_t ABasicIndex_ArcPassBy,
                                         TVek4ABCTextReplaceItems &TextReplaceItems) {
    Plan_Clear(TextReplaceItems);
    // Picks the arc with the greatest start index. Over note 6, arcs 2..9 and 5..8 give the
    // second, as 5 > 2; among equal starts the one listed first stays. When no arc passes by, -1
    // goes on to Row_CanDeleteArc, which is left to refuse it.
    int32_t Innermost = -1;
    for (int32_t a : Model.ArcInfoArray_GetArcsPassBy(ABasicIndex_ArcPassBy))
        if (Innermost < 0 || Model.ArcInfoArray[size_t(a)].BasicIndexRange.StartIndex >
                                 Model.ArcInfoArray[size_t(Innermost)].BasicIndexRange.StartIndex)
            Innermost = a;
    return CanDeleteArc_FromArcInfoIndex(Model, Innermost, TextReplaceItems);
}

bool CanDeleteArc_FromCaret(const TVek4SimpleBuffer &Model, TVek4ABCTextReplaceItems &TextReplaceItems) {
    Plan_Clear(TextReplaceItems);
    // A selection makes the caret's note ambiguous as a target, so nothing is planned while one
    // exists.
    if (!Model.Selection_IsEmpty()) return false;
    return CanDeleteArc_FromInternalBasicIndex(Model, Model.GetCaretEditPos(), TextReplaceItems);
}

bool CanDeleteArc_All(const TVek4SimpleBuffer &Model, TVek4ABCTextReplaceItems &TextReplaceItems) {
    Plan_Clear(TextReplaceItems);
    // Holds the marks of one arc at a time, which are then appended to the full plan. An arc whose
    // deletion is refused is skipped without spoiling the rest, and False means that no arc gave
    // any items.
    TVek4ABCTextReplaceItems One;
    for (size_t a = 0; a < Model.ArcInfoArray.size(); ++a)
        if (!Model.ArcInfoArray[a].WithTuplet() && CanDeleteArc_FromArcInfoIndex(Model, int32_t(a), One))
            ABC_TextReplaceItems_AddArray(TextReplaceItems, One);
    return !TextReplaceItems.empty();
}

// ---------------------------------------------------------------------------------------------------
// Options

bool CanSetArcABCInfo(const TVek4SimpleBuffer &Model, int32_t AAttachIndex,
                      const TrecVek4ArcABCInfo &NewValue, TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    Plan_Clear(TextReplaceItem);
    if (!Model.Attach_IsArc(AAttachIndex)) return false;
    const int32_t a = ArcInfoArray_IndexOfAttach(Model, AAttachIndex);
    TKtRange Start, End;
    // Both marks must be found, though only the start is rewritten: the options stand there and
    // the ")" carries none.
    if (!GetABCTextRangeForArc_FromArcInfoIndex(Model, a, Start, End)) return false;
    const TrecVek4ArcInfoItem &Arc = Model.ArcInfoArray[size_t(a)];
    // A number written anew must be one a tuplet can have; one already there is left as it is.
    const int32_t N = NewValue.TupletNumber;
    // An arc already numbered 40 can have its other options changed as long as 40 is passed back,
    // but changing a 3 to 40 is refused. 0 stands for no number and passes.
    if (N != Arc.ABCInfo.TupletNumber && N != 0 && !TupletNumber_IsValid(N)) return false;
    // The number stands over the middle of a whole arc: a piece at a line end has no middle to carry it.
    if (Arc.bWrap && N != 0) return false;
    return ABC_TextReplaceItem_Plan(Start, NewValue.ToABCText_ArcStarting(), TextReplaceItem);
}

bool CanSetArcABCInfo_Highlight(const TVek4SimpleBuffer &Model, const TrecVek4ArcABCInfo &NewValue,
                                TrecVek4ABCTextReplaceItem &TextReplaceItem,
                                TrecVek4Highlight &NewHighlight) {
    Plan_Clear(TextReplaceItem);
    // The highlight is handed back as it is now, on False too, since rewriting options leaves the
    // arc in place.
    NewHighlight = Model.Highlight_Get();
    if (!Model.Highlight_IsArc()) return false;
    return CanSetArcABCInfo(Model, Model.Highlight_GetAttachIndex(), NewValue, TextReplaceItem);
}

bool CanEditSymbol_Arc(const TVek4SimpleBuffer &Model, TVek4SymbolEditType AEditType, int32_t AArc,
                       TVek4ABCTextReplaceItems &TextReplaceItems, const TrecVek4ArcABCInfo &NewValue) {
    Plan_Clear(TextReplaceItems);
    if (!Model.Attach_IsArc(AArc)) return false;
    switch (AEditType) {
    case setChange: {
        // NewValue matters in this case alone; setRemove ignores it.
        TrecVek4ABCTextReplaceItem Item;
        if (!CanSetArcABCInfo(Model, AArc, NewValue, Item)) return false;
        ABC_TextReplaceItems_Add(TextReplaceItems, Item);
        return true;
    }
    case setRemove:
        // A voice arc is its two marks: removing the symbol removes both.
        return CanDeleteArc_FromArcInfoIndex(Model, ArcInfoArray_IndexOfAttach(Model, AArc),
                                             TextReplaceItems);
    default:
        return false;
    }
}

bool CanEditSymbol_Arc_Highlight(const TVek4SimpleBuffer &Model, TVek4SymbolEditType AEditType,
                                 TVek4ABCTextReplaceItems &TextReplaceItems,
                                 const TrecVek4ArcABCInfo &NewValue, TrecVek4Highlight &NewHighlight) {
    Plan_Clear(TextReplaceItems);
    // The highlight comes back empty for a change as well as for a removal, unlike in
    // CanSetArcABCInfo_Highlight, which keeps it.
    NewHighlight.Clear();
    if (!Model.Highlight_IsArc()) return false;
    return CanEditSymbol_Arc(Model, AEditType, Model.Highlight_GetAttachIndex(), TextReplaceItems, NewValue);
}

// ---------------------------------------------------------------------------------------------------
// Tuplets

bool CanAddTupletArc(const TVek4SimpleBuffer &Model, const TKtRange &ABasicIndexRange) {
    // CanAddArc looks at the two ends and the arcs around them; the second test adds the symbols
    // in between, so a rest or barline inside the range rules the tuplet out.
    return CanAddArc(Model, ABasicIndexRange) && Model._AllIsNote(ABasicIndexRange);
}

bool CanAddTupletArc_Caret(const TVek4SimpleBuffer &Model, TVek4ABCTextReplaceItems &TextReplaceItems) {
    Plan_Clear(TextReplaceItems);
    if (!Model.Highlight_IsEmpty() || !Model.Selection_IsEmpty()) return false;
    const int32_t Last = Model.GetCaretEditPos();
    // Counts the unbroken run of quarter notes back from the caret. A negative caret position
    // leaves the count at 0, which the test for at least 2 notes then refuses.
    int32_t Run = 0;
    for (int32_t i = Last;
         i >= 0 && Model.Basic_IsNote(i) && Model.Basic_GetSymbol(i)->GetDuration() == sd4th; --i)
        ++Run;
    // Only notes typed in a row become the tuplet: those before them were meant as they stand.
    const int32_t N = std::min(Run, Edit_GetNotesEnteredCount());
    if (N < 2) return false;
    const TKtRange Range = TKtRange::Create2(Last - N + 1, Last);
    const TVek4Symbol *First = Model.Basic_GetSymbol(Range.StartIndex);
    if (!First->CalcInfo.DV.bAtFullBeat_Before) return false;
    // The bracket must nest with the arcs already there, as any arc does.
    if (!ArcInfoArray_CanAddTupletArc(Model.ArcInfoArray, Range) || !Row_ArcMarksArePaired(Model))
        return false;
    const TVek4Duration D = TupletDuration(N);
    TrecVek4ABCTextReplaceItem Item;
    // Each note gets its own duration item. One refusal empties the whole plan, because a tuplet
    // with only some of its notes shortened would not add up.
    for (int32_t i = Range.StartIndex; i <= Last; ++i) {
        if (!CanChangeNote_SetDuration(Model, i, D, Item)) {
            Plan_Clear(TextReplaceItems);
            return false;
        }
        ABC_TextReplaceItems_Add(TextReplaceItems, Item);
    }
    // The first note may already start other arcs. Last is passed along so that the new start can
    // be placed among them by where each arc ends, which keeps the brackets nested.
    const int32_t StartPos = ArcText_GetNewStartPos(Model.ArcInfoArray, Range.StartIndex, First,
                                                    GetABCTextRangeForNote_ArcStartings(Model, First), Last);
    const TKtRange Endings = GetABCTextRangeForNote_ArcEndings(Model, Model.Basic_GetSymbol(Last));
    // The duration items are already in the plan by now, so a missing position must clear them;
    // otherwise False would come with half an edit.
    if (StartPos < 0 || !Endings.IsValid()) {
        Plan_Clear(TextReplaceItems);
        return false;
    }
    // The ")" goes where the reader takes arc endings, behind any control options of the last note.
    ABC_TextReplaceItems_AddArray(TextReplaceItems,
                                  InsertTwo(StartPos, TupletStartText(N), Endings.StartIndex));
    return true;
}

bool CanAddOrReplaceArcWithTupletArc_FromBasicIndexRange(const TVek4SimpleBuffer &Model,
                                                         const TKtRange &ABasicIndexRange,
                                                         int32_t TupletNumber,
                                                         TVek4ABCTextReplaceItems &TextReplaceItems) {
    Plan_Clear(TextReplaceItems);
    // TupletNumber is checked by itself and not against the range: a 3 over two symbols passes, as
    // a tuplet may mix note lengths.
    if (!Model.Basic_CheckIndex(ABasicIndexRange) || ABasicIndexRange.Length < 2 ||
        !TupletNumber_IsValid(TupletNumber))
        return false;
    const int32_t First = ABasicIndexRange.StartIndex, Last = ABasicIndexRange.GetEndIndex();
    // An arc with exactly these ends is reused, since a second one on the same span would be
    // refused. Its start text is replaced whole, so options it carried besides the number are
    // dropped.
    if (const int32_t a = Model.ArcInfoArray_BasicIndexOf(First, Last); a >= 0) {
        TKtRange Start, End;
        if (!GetABCTextRangeForArc_FromArcInfoIndex(Model, a, Start, End)) return false;
        TrecVek4ABCTextReplaceItem StartItem, EndItem;
        StartItem.Initialize(Start, TupletStartText(TupletNumber));
        EndItem.Initialize(End, QStringLiteral(")"));
        ABC_TextReplaceItems_SetTwo(TextReplaceItems, StartItem, EndItem);
        return TextReplaceItems.size() == 2;
    }
    int32_t EndPos = -1, StartPos = -1;
    if (!CanAddArc(Model, First, Last, EndPos, StartPos)) return false;
    TextReplaceItems = InsertTwo(StartPos, TupletStartText(TupletNumber), EndPos);
    return TextReplaceItems.size() == 2;
}

bool ABCText_AddTupletArc_ForPreview(const QString &ABCText, int32_t UnderlineCount, QString &Result,
                                     int32_t TupletNumber) {
    // Set first so that every early return leaves the caller with the unchanged text.
    Result = ABCText;
    // Each temporary voice is built apart from any score and freed when this returns.
    const std::unique_ptr<TVek4SymbolAttachBranch> Voice =
        TVek4SymbolAttachBranch::Create(ABCText, QString());
    if (!Voice) return false;
    // The data belongs to Voice and is used only while Voice lives.
    const TrecVek4AttachBranchData *Data = Voice->GetDataPtr(true);
    if (!Data || Data->Basic_IsEmpty()) return false;
    TVek4ABCTextReplaceItems Items;
    QString WithArc;
    // The items count positions in the voice's own text, so they are applied to Voice->ABCText()
    // and not to the string passed in.
    if (!Data->CanAddTupletArc_Range(TKtRange::Create(0, Data->Basic_GetCount()), Items, TupletNumber) ||
        !ABC_ReplaceTextInString(Voice->ABCText(), Items, WithArc))
        return false;
    const std::unique_ptr<TVek4SymbolAttachBranch> Again =
        TVek4SymbolAttachBranch::Create(WithArc, QString());
    // The inserted marks have shifted the notes, so positions from the first voice no longer fit.
    // The underlines are planned on a second voice built from the text with the arc.
    const TrecVek4AttachBranchData *Data2 = Again ? Again->GetDataPtr(true) : nullptr;
    if (!Data2 || Data2->Basic_IsEmpty()) return false;
    if (!Data2->CanSetUnderline_Range(TKtRange::Create(0, Data2->Basic_GetCount()), UnderlineCount, Items))
        return false;
    QString WithDurations;
    if (!ABC_ReplaceTextInString(Again->ABCText(), Items, WithDurations)) return false;
    // Reached only when both steps have worked, so Result never holds a tuplet without its
    // underlines.
    Result = WithDurations;
    return true;
}
