/*
 * Plans small edits of articulations and attached items as replacements of score text; the model
 * is read through const references and the result goes into the caller's output item or list. A
 * planner clears that output, checks that the target has the form it handles, works out the new
 * value on a copy and passes it to a writer, and false means there is no plan. Articulation edits
 * meet in CanEditArticulation, except the toggle, which goes to the row planner. Text steps end in
 * PlanNewText. The caret, highlight and range forms pick the target and leave the rest to the
 * indexed form.
 */
#include "Vek4.Buffer.SimpleBuffer.Articulations.h"

#include "Vek4.ABC.DataToText.h"
#include "Vek4.ABC.SectionAttachments.h"
#include "Vek4.ABC.SymbolNote.h"
#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.Buffer.SimpleBuffer.AttachPlanners.h"
#include "Vek4.Buffer.SimpleBuffer.EditProtocol.h"
#include "Vek4.Symbol.AttachExtend.h"
#include "Vek4.Symbol.Note.h"
#include "Vek4.Symbol.RowEdit.h"
#include "Vek4.Symbol.RowText.h"
#include "Vek4.Symbol.Text.h"

#include <algorithm>
#include <limits>

// ---------------------------------------------------------------------------------------------------
// Articulations

namespace {

// The type test has to come before the static_cast, which checks nothing itself. Any other symbol
// gives null, which callers must test. Rests have no test of their own here, so setAdd asks IsRest
// itself.
const TVek4SymbolNote *ArticulationNote(const TVek4SimpleBuffer &M, int32_t ABasicIndex) {
    return M.Basic_IsNote(ABasicIndex) ? static_cast<const TVek4SymbolNote *>(M.Basic_GetSymbol(ABasicIndex))
                                       : nullptr;
}

// The note's list written anew at its articulations token (or where that token would go).
bool PlanArticulations(const TVek4SimpleBuffer &M, const TVek4SymbolNote *ANote, const TVek4Articulations &A,
                       TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    // The whole list is written in one replacement, so adding, changing and removing a mark all
    // take the same path and differ only in A.
    return ABC_TextReplaceItem_Plan(GetABCTextRangeForNote_Articulations(M, ANote),
                                    DataToText_Articulations(A), TextReplaceItem);
}

} // namespace

// Which index counts depends on the edit type: setAdd reads only ABasicIndex, while setChange and
// setRemove read only AAttachIndex and find the note from it. Callers pass -1 for the one that is
// not used.
bool CanEditArticulation(const TVek4SimpleBuffer &Model, TVek4SymbolEditType AEditType, int32_t ABasicIndex,
                         int32_t AAttachIndex, TVek4Articulation NewValue,
                         TrecVek4ABCTextReplaceItem &TextReplaceItem, bool bRemoveDuplicateWhenAdd) {
    Plan_Clear(TextReplaceItem);
    // This runs before the edit type is looked at, so setRemove must also come with a value in
    // range although it does not use it.
    if (NewValue > mfsaChanYin) return false;
    if (AEditType == setAdd) {
        const TVek4SymbolNote *Note = ArticulationNote(Model, ABasicIndex);
        if (!Note || Note->IsRest()) return false;
        // A is a local copy; the note keeps its list, and the change exists only in the planned
        // text.
        TVek4Articulations A = Note->ABCAttachmentsInfo().GetArticulationArray();
        const auto Found = std::find(A.begin(), A.end(), NewValue);
        // With the list {BoYin}, adding DunYin gives {BoYin,DunYin}. Adding BoYin gives an empty
        // list if duplicates are to be removed, otherwise no plan. New marks go to the end, so the
        // order of the others is kept.
        if (Found == A.end())
            A.push_back(NewValue);
        else if (bRemoveDuplicateWhenAdd)
            A.erase(Found);
        else
            return false;
        return PlanArticulations(Model, Note, A, TextReplaceItem);
    }
    if (AEditType != setChange && AEditType != setRemove) return false;
    if (!Model.Attach_IsArticulation(AAttachIndex)) return false;
    // The attachment leads back to the note that carries it, so the caller needs to know only the
    // highlighted mark.
    const TVek4SymbolNote *Note = ArticulationNote(Model, Model.Attach_GetBasicIndex(AAttachIndex));
    if (!Note) return false;
    // The note's articulation symbols are built in the order of its list.
    const auto &Indexes = Note->CalcInfo.AttachmentsInfo().Articulations().AttachIndexArray;
    // The place of the symbol among the note's articulation symbols serves as the place in the
    // written list. With symbol indexes {14,15} and AAttachIndex 15, k is 1 and the second mark is
    // edited.
    const auto Pos = std::find(Indexes.begin(), Indexes.end(), AAttachIndex);
    TVek4Articulations A = Note->ABCAttachmentsInfo().GetArticulationArray();
    const size_t k = size_t(Pos - Indexes.begin());
    // Both tests are needed: the first refuses an attachment that is not among the note's symbols,
    // the second keeps k inside the written list, which is a separate array. The indexing and the
    // erase below rely on it.
    if (Pos == Indexes.end() || k >= A.size()) return false;
    if (AEditType == setChange)
        A[k] = NewValue;
    else
        A.erase(A.begin() + std::ptrdiff_t(k));
    return PlanArticulations(Model, Note, A, TextReplaceItem);
}

bool CanAddArticulation_Caret(const TVek4SimpleBuffer &Model, TVek4Articulation NewValue,
                              TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    Plan_Clear(TextReplaceItem);
    if (!Model.Selection_IsEmpty() || !Model.Highlight_IsEmpty()) return false;
    // With the last argument false, a mark that the note carries already makes the plan fail
    // instead of being taken off.
    return CanEditArticulation(Model, setAdd, Model.GetCaretEditPos(), -1, NewValue, TextReplaceItem, false);
}

bool CanAddArticulation_Highlight(const TVek4SimpleBuffer &Model, TVek4Articulation NewValue,
                                  TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    Plan_Clear(TextReplaceItem);
    // The test on the highlight's kind comes first, so its basic index is used only when a note is
    // highlighted.
    if (!Model.Highlight_IsNote()) return false;
    return CanEditArticulation(Model, setAdd, Model.Highlight_GetBasicIndex(), -1, NewValue, TextReplaceItem,
                               false);
}

bool CanAddArticulation_CaretOrSelection(const TVek4SimpleBuffer &Model, TVek4Articulation NewValue,
                                         TVek4ABCTextReplaceItems &TextReplaceItems,
                                         bool bRemoveDuplicateWhenAdd) {
    Plan_Clear(TextReplaceItems);
    if (!Model.Highlight_IsEmpty()) return false;
    return CanAddArticulation_Range(Model, Model.GetBasicIndexRangeFromSelection(false), NewValue,
                                    TextReplaceItems, bRemoveDuplicateWhenAdd);
}

bool CanAddArticulation_Range(const TVek4SimpleBuffer &Model, const TKtRange &ABasicIndexRange,
                              TVek4Articulation NewValue, TVek4ABCTextReplaceItems &TextReplaceItems,
                              bool bRemoveDuplicateWhenAdd) {
    Plan_Clear(TextReplaceItems);
    // The highlight is tested here as well as in the selection form, because this function can be
    // called directly with a range.
    if (ABasicIndexRange.IsInvalidOrEmpty() || !Model.Highlight_IsEmpty()) return false;
    // Each index is decided by itself. With bRemoveDuplicateWhenAdd a mixed range therefore does
    // not become uniform: notes that have the mark lose it and notes without it gain it.
    return Row_PlanEach(
        Model, ABasicIndexRange,
        [&](int32_t i, TrecVek4ABCTextReplaceItem &Item) {
            return CanEditArticulation(Model, setAdd, i, -1, NewValue, Item, bRemoveDuplicateWhenAdd);
        },
        TextReplaceItems);
}

bool CanChangeOrRemoveArticulation_Highlight(const TVek4SimpleBuffer &Model, TVek4SymbolEditType AEditType,
                                             TVek4Articulation NewValue,
                                             TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    Plan_Clear(TextReplaceItem);
    // setAdd is refused because it works from a basic index, and the call below passes only the
    // attachment index.
    if (AEditType == setAdd || !Model.Highlight_IsArticulation()) return false;
    return CanEditArticulation(Model, AEditType, -1, Model.Highlight_GetAttachIndex(), NewValue,
                               TextReplaceItem, false);
}

bool CanChangeNote_ToggleArticulation(const TVek4SimpleBuffer &Model, int32_t ABasicIndex,
                                      TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    Plan_Clear(TextReplaceItem);
    if (!Model.Selection_IsEmpty()) return false;
    // Only the selection is checked here; the step through the cycle and the refusal of unsuitable
    // notes are left to the row planner.
    return Row_CanChangeNote_ToggleArticulation(Model, ABasicIndex, TextReplaceItem);
}

bool CanChangeNote_ToggleArticulation_Caret(const TVek4SimpleBuffer &Model,
                                            TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    return CanChangeNote_ToggleArticulation(Model, Model.GetCaretEditPos(), TextReplaceItem);
}

// ---------------------------------------------------------------------------------------------------
// Steps of attached texts

namespace {

// The attachment's line rewritten with a new text; location, offset, font and transform stay.
bool PlanNewText(const TVek4SimpleBuffer &M, int32_t AAttachIndex, const QString &ANewText_ABC,
                 TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    // The pointer is null when there is no such attachment, and the kind is tested before the Text
    // part of the item is used.
    const TrecVek4SectionItem_Attachments *P = M.Attachments_GetPtr_FromAttachIndex(AAttachIndex);
    if (!P || !P->IsText()) return false;
    // Working on a full copy is what keeps the other settings: only the text is replaced before
    // the item is written back.
    TrecVek4SectionItem_Attachments Item = *P;
    // ANewText_ABC must already be in the escaped form of the score text. A caller that puts in a
    // plain character has to escape it first, as the first-character step does.
    Item.Text.SetABCTextFromEscapedText(ANewText_ABC);
    return CanEditAttachText(M, setChange, -1, AAttachIndex, Item, TextReplaceItem);
}

// The pitch is changed in place, so callers pass a copy of their own. On false they must give up
// the plan.
bool StepPitch(TrecVek4Pitch &APitch, bool bDecrease) {
    return bDecrease ? APitch.Adjust_Natural_1th_Down() : APitch.Adjust_Natural_1th_Up();
}

// Characters that a step never writes as the first one: halves of surrogate pairs, the C0 and C1
// controls and the two Unicode line breaks.
bool IsSkippedInStep(char16_t u) {
    // The range from 0x7F also takes in DELETE, which lies just below the C1 controls.
    return (u >= 0xD800 && u <= 0xDFFF) || u < 0x20 || (u >= 0x7F && u <= 0x9F) || u == 0x2028 || u == 0x2029;
}

} // namespace

bool CanChangeAttachText_BarNumber(const TVek4SimpleBuffer &Model, int32_t AAttachIndex, bool bDecrease,
                                   TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    Plan_Clear(TextReplaceItem);
    QString Text;
    int32_t FrameType = 0;
    if (!Model.Attach_IsAttachText_BarNumber(AAttachIndex, Text, FrameType)) return false;
    bool bOk = false;
    // bOk is false for text that is not a decimal number and for one too large for the type, so
    // neither gets as far as the step.
    const int32_t N = Text.toInt(&bOk);
    // The step must stay a number the text can hold.
    if (!bOk ||
        (bDecrease ? N == std::numeric_limits<int32_t>::min() : N == std::numeric_limits<int32_t>::max()))
        return false;
    // The width comes from the old text: "007" asks for three digits and becomes 008, "100"
    // stepped down becomes 099, and "5" asks for the minimum of two and becomes 06. FrameType is
    // handed on unchanged.
    const int32_t Digits = std::max<int32_t>(2, int32_t(Text.size()));
    return PlanNewText(Model, AAttachIndex,
                       TVek4SymbolText::GetABCText_BarNumber(bDecrease ? N - 1 : N + 1, FrameType, Digits),
                       TextReplaceItem);
}

bool CanChangeAttachText_ChordName(const TVek4SimpleBuffer &Model, int32_t AAttachIndex, bool bDecrease,
                                   TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    Plan_Clear(TextReplaceItem);
    QString Name;
    const TrecVek4SectionItem_Attachments *P = Model.Attachments_GetPtr_FromAttachIndex(AAttachIndex);
    // Name is only filled by the test. The tokens are replaced in the stored text, so whatever
    // stands around them is kept.
    if (!P || !Model.Attach_IsAttachText_ChordName(AAttachIndex, Name)) return false;
    QString Text = P->Text.Text_ABC;
    // Replacing in this order moves every token by exactly one: a token is never moved twice.
    for (const QChar O : {QChar(u'o'), QChar(u'O')})
        for (int32_t k = 1; k <= 6; ++k) {
            // Stepping up runs 6 to 7, then 5 to 6, down to 1 to 2; stepping down runs 2 to 1,
            // then 3 to 2, up to 7 to 6. In the opposite order a 1 stepped up would be carried on
            // to 7. QString::replace is case-sensitive by default, so each letter needs its own
            // pass.
            const int32_t From = bDecrease ? k + 1 : 7 - k;
            const int32_t To = bDecrease ? k : 8 - k;
            Text.replace(QStringLiteral("[%1%2]").arg(O).arg(From), QStringLiteral("[%1%2]").arg(O).arg(To));
        }
    return PlanNewText(Model, AAttachIndex, Text, TextReplaceItem);
}

bool CanChangeAttachText_NoteWithCircle(const TVek4SimpleBuffer &Model, int32_t AAttachIndex, bool bDecrease,
                                        TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    Plan_Clear(TextReplaceItem);
    QString Inner;
    if (!Model.Attach_IsAttachText_NoteWithCircle(AAttachIndex, Inner)) return false;
    // The inner text is a pitch and, after a comma, an optional number. Only the pitch is stepped.
    const TKtRangeArray Parts =
        ABC_SplitRangeByChar(Inner, TKtRange::Create(0, int32_t(Inner.size())), u',', true, true);
    if (Parts.empty()) return false;
    const TVek4Pitches Pitches = Pitches_FromABCText(Inner.mid(Parts[0].StartIndex, Parts[0].Length));
    if (Pitches.empty()) return false;
    TrecVek4Pitch Pitch = Pitches.front();
    int32_t Number = 0, Last = -1;
    // The number counts only if the parser used up the whole second part: "3" gives 3, while "3x"
    // stops before the end and falls back to 0. A missing second part gives 0 too.
    if (Parts.size() > 1 &&
        (!ABC_ParseInteger(Inner, Parts[1], Number, Last) || Last != Parts[1].GetEndIndex()))
        Number = 0;
    if (!StepPitch(Pitch, bDecrease)) return false;
    // The text is built anew from the pitch and the number, so a note that had no number is
    // written with an explicit 0.
    return PlanNewText(Model, AAttachIndex, QStringLiteral("{nwc:%1,%2}").arg(Pitch.ToABCText()).arg(Number),
                       TextReplaceItem);
}

bool CanChangeAttachText_PureNote(const TVek4SimpleBuffer &Model, int32_t AAttachIndex, bool bDecrease,
                                  TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    Plan_Clear(TextReplaceItem);
    TrecVek4MusicPureNote Note;
    // The order matters: the test on the left fills Note, and only then can its pitch be stepped.
    if (!Model.Attach_IsAttachText_PureNote(AAttachIndex, Note) || !StepPitch(Note.Pitch, bDecrease))
        return false;
    return PlanNewText(Model, AAttachIndex, TVek4SymbolText::GetABCText_PureNote(Note), TextReplaceItem);
}

bool CanChangeAttachText_Chord_SingleNote(const TVek4SimpleBuffer &Model, int32_t AAttachIndex,
                                          bool bDecrease, TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    Plan_Clear(TextReplaceItem);
    TrecVek4Pitch Pitch;
    TVek4NoteSubStyle SubStyle = nssNormal;
    const TrecVek4SectionItem_Attachments *P = Model.Attachments_GetPtr_FromAttachIndex(AAttachIndex);
    if (!P || !Model.Attach_IsAttachText_Chord_SingleNote(AAttachIndex, Pitch, SubStyle)) return false;
    // The chord is the text's one element: written again with the note a natural step away, its sub
    // style as it was.
    TVek4TextElementArray Elements = P->Text.GetElementArray();
    // Only the first element is written back, so a text with more would lose the others. The size
    // tests also make the front() calls valid, which they are not on an empty array.
    if (Elements.size() != 1 || Elements.front().ChordPitches.size() != 1) return false;
    if (!StepPitch(Elements.front().ChordPitches.front(), bDecrease)) return false;
    return PlanNewText(Model, AAttachIndex, Elements.front().ToABCText(), TextReplaceItem);
}

bool CanChangeAttachText_NormalText_ChangeFirstChar(const TVek4SimpleBuffer &Model, int32_t AAttachIndex,
                                                    bool bDecrease,
                                                    TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    Plan_Clear(TextReplaceItem);
    QString RealText;
    const TrecVek4SectionItem_Attachments *P = Model.Attachments_GetPtr_FromAttachIndex(AAttachIndex);
    if (!P || !Model.Attach_IsAttachText_NormalText(AAttachIndex, RealText) || RealText.isEmpty())
        return false;
    const char16_t First = RealText[0].unicode();
    // Half of a surrogate pair is not a character by itself, so it cannot be stepped alone.
    if (QChar::isSurrogate(First)) return false;
    // Only the first character of the stored text changes; the rest stays as it was written.
    const QString &Raw = P->Text.Text_ABC;
    int32_t LastPos = -1;
    bool bEscaped = false;
    // The first character may be stored as an escape of several characters. LastPos receives the
    // position where it ends, so the whole escape can be replaced.
    const QChar Stored =
        ABC_ReadCharOrEscape(Raw, TKtRange::Create(0, int32_t(Raw.size())), LastPos, bEscaped);
    // The stored character must be the one the text shows; otherwise the step would replace
    // something other than the visible first character.
    if (LastPos < 0 || Stored.unicode() != First) return false;
    char16_t u = First;
    // The step is taken before the test, so the character always changes. From "~" (0x7E) upwards
    // it passes 0x7F to 0x9F and stops at 0xA0; downwards from 0xA0 it returns to 0x7E.
    do
        u = char16_t(bDecrease ? u - 1 : u + 1);
    while (IsSkippedInStep(u));
    // A character that means something to the score language is written as its code.
    const QChar C(u);
    const QString NewFirst = ABC_EscapeChar(C, false, !C.isLetterOrNumber(), false);
    // For "abc" stepped up, LastPos is 0 and the result is "b" followed by "bc".
    return PlanNewText(Model, AAttachIndex, NewFirst + Raw.mid(LastPos + 1), TextReplaceItem);
}

// Builds the highlight form of a step by pasting NAME into both function names, so NAME must match
// the indexed function exactly. The highlight may be of any kind; the indexed function refuses one
// that is not of its form.
#define VEK4_STEP_HIGHLIGHT(NAME)                                                                            \
    bool CanChangeAttachText_##NAME##_Highlight(const TVek4SimpleBuffer &Model, bool bDecrease,              \
                                                TrecVek4ABCTextReplaceItem &TextReplaceItem) {               \
        Plan_Clear(TextReplaceItem);                                                                         \
        return !Model.Highlight_IsEmpty() &&                                                                 \
               CanChangeAttachText_##NAME(Model, Model.Highlight_GetAttachIndex(), bDecrease,                \
                                          TextReplaceItem);                                                  \
    }
// A new step needs a line here as well as its declaration in the header.
VEK4_STEP_HIGHLIGHT(BarNumber)
VEK4_STEP_HIGHLIGHT(ChordName)
VEK4_STEP_HIGHLIGHT(NoteWithCircle)
VEK4_STEP_HIGHLIGHT(PureNote)
VEK4_STEP_HIGHLIGHT(Chord_SingleNote)
VEK4_STEP_HIGHLIGHT(NormalText_ChangeFirstChar)
#undef VEK4_STEP_HIGHLIGHT

// ---------------------------------------------------------------------------------------------------
// Extension signs, attached arcs, colours

bool CanEditAttachExtend_ChangeFirstChar(const TVek4SimpleBuffer &Model, int32_t AAttachExtend,
                                         bool bPrevChar, TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    Plan_Clear(TextReplaceItem);
    const TrecVek4SectionItem_Attachments *P = Model.Attachments_GetPtr_FromAttachIndex(AAttachExtend);
    if (!P || !P->IsExtend() || !Model.Attach_IsAttachExtend(AAttachExtend)) return false;
    TrecVek4SectionItem_Attachments Item = *P;
    // The edit works on the copy's Extend. When there is no further character it returns false and
    // the plan stays empty.
    if (!(bPrevChar ? AttachExtend_EditFirstChar_Prev(Item.Extend)
                    : AttachExtend_EditFirstChar_Next(Item.Extend)))
        return false;
    return CanEditAttachExtend(Model, setChange, -1, AAttachExtend, Item, TextReplaceItem);
}

bool CanEditAttachExtend_ChangeFirstChar_Highlight(const TVek4SimpleBuffer &Model, bool bPrevChar,
                                                   TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    Plan_Clear(TextReplaceItem);
    return !Model.Highlight_IsEmpty() &&
           CanEditAttachExtend_ChangeFirstChar(Model, Model.Highlight_GetAttachIndex(), bPrevChar,
                                               TextReplaceItem);
}

bool CanChangeAttachArc_TupletNumber(const TVek4SimpleBuffer &Model, int32_t AAttachArc, int32_t Value,
                                     TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    Plan_Clear(TextReplaceItem);
    // The same numbers a tuplet written in the voice may carry.
    if (Value != 0 && (Value < 2 || Value > 32)) return false;
    const TrecVek4SectionItem_Attachments *P = Model.Attachments_GetPtr_FromAttachIndex(AAttachArc);
    if (!P || !P->IsArc() || !P->Arc.IsFull() || !Model.Attach_IsAttachArc(AAttachArc)) return false;
    TrecVek4SectionItem_Attachments Item = *P;
    Item.Arc.TupletNumber = Value;
    return CanEditAttachArc(Model, setChange, -1, AAttachArc, Item, TextReplaceItem);
}

bool CanChangeAttachArc_TupletNumber_Highlight(const TVek4SimpleBuffer &Model, int32_t Value,
                                               TrecVek4ABCTextReplaceItem &TextReplaceItem,
                                               TrecVek4Highlight &NewHighlight) {
    Plan_Clear(TextReplaceItem);
    // Set before any check, so the caller gets a usable highlight even when the plan is refused.
    NewHighlight = Model.Highlight_Get();
    return Model.Selection_IsEmpty() &&
           CanChangeAttachArc_TupletNumber(Model, Model.Highlight_GetAttachIndex(), Value, TextReplaceItem);
}

bool CanChangeColor_AttachText(const TVek4SimpleBuffer &Model, int32_t AAttachText, TGPColor NewColor,
                               TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    Plan_Clear(TextReplaceItem);
    const TrecVek4SectionItem_Attachments *P = Model.Attachments_GetPtr_FromAttachIndex(AAttachText);
    if (!P || !P->IsText()) return false;
    TrecVek4SectionItem_Attachments Item = *P;
    // 0 is the sign for automatic, so it cannot be chosen as a colour. The colour field is still
    // filled in that case, with the page's normal foreground colour.
    Item.Text.bAutoColor = NewColor == 0;
    Item.Text.Color =
        NewColor == 0 ? ApplicationOptions().Page.Color.NonHighlightedMode_GetColor_ForeGnd() : NewColor;
    return CanEditAttachText(Model, setChange, -1, AAttachText, Item, TextReplaceItem);
}
