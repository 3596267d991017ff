// The edit planners of a temporary voice. The editor never changes the inner symbols: every edit becomes
// replacements of the voice text the data was built from, which the caller applies, writes back into the
// attachment and rebuilds.

#include "Vek4.Symbol.AttachBranch.h"

#include "Vek4.ABC.DataToText.h"
#include "Vek4.Basic.PitchEdit.h"
#include "Vek4.Symbol.ArcIndex.h"
#include "Vek4.Symbol.AccompMarker.h"
#include "Vek4.Symbol.Barline.h"
#include "Vek4.Symbol.Note.h"
#include "Vek4.Symbol.RowEdit.h"
#include "Vek4.Symbol.RowLayout.h"
#include "Vek4.Symbol.RowText.h"

#include <algorithm>

namespace {

// Null and symbols of other kinds both give nullptr, so the planners below can pass a lookup
// result straight in and test once.
const TVek4SymbolNote *AsNote(const TVek4Symbol *S) {
    return S && S->IsNote() ? static_cast<const TVek4SymbolNote *>(S) : nullptr;
}

bool IsAccompMarker(const TVek4Symbol *S, bool bStart) {
    if (!S || !S->IsAccompMarker()) return false;
    const auto *M = static_cast<const TVek4SymbolAccompMarker *>(S);
    return bStart ? M->IsStart() : M->IsEnd();
}

// A replacement of zero length is an insertion: nothing is removed at APos.
bool Insert(int32_t APos, const QString &ANewText, TrecVek4ABCTextReplaceItem &Item) {
    return ABC_TextReplaceItem_Plan(TKtRange::Create(APos, 0), ANewText, Item);
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Symbols

bool TrecVek4AttachBranchData::_CanEditSymbol(TVek4SymbolEditType AEditType, int32_t ABasicIndex,
                                              const QString &SymbolText,
                                              TrecVek4ABCTextReplaceItem &TextReplaceItem) const {
    // Plans one edit without touching the data. For setAdd the index is the place to insert
    // before, and a value past the last symbol appends; for the other two it names an existing
    // symbol. The item is invalidated first, so a refusal never leaves an earlier plan in it.
    TextReplaceItem.SetToInvalid();
    if (ABasicIndex < 0) return false;
    switch (AEditType) {
    case setAdd: {
        if (Basic_IsEmpty() || ABasicIndex > Basic_GetLast()) {
            // Nothing to append, or no text to append to: nothing happens, and the answer says so.
            if (SymbolText.isEmpty() || ABCBuf_Voice.empty()) return false;
            // Items after the last symbol (a return and what follows it) ended the melody; a symbol
            // appended behind them would never be seen.
            if (Basic_IsEmpty())
                return Insert(ABCBuf_Voice.front()->ABCTextRange.StartIndex, SymbolText + u' ',
                              TextReplaceItem);
            // An insert position equal to the symbol count means behind the last symbol. The blank
            // goes in front here, so "5" becomes " 5".
            const int32_t End = GetABCTextInsertPosFromBufferInsertPos(Basic_GetCount());
            if (End < 0) return false;
            return Insert(End, u' ' + SymbolText, TextReplaceItem);
        }
        const int32_t c = GetABCTextInsertPosFromBufferInsertPos(ABasicIndex);
        if (c < 0) return false;
        // Notes need no blank between them; any other symbol is kept apart from what follows it.
        if (Basic_IsNote(ABasicIndex)) return Insert(c, SymbolText, TextReplaceItem);
        if (ABasicIndex == 0) return Insert(c, SymbolText + u' ', TextReplaceItem);
        if (Basic_IsNote(ABasicIndex - 1)) {
            // Between a note and a symbol of another kind the text goes directly behind the note.
            // End indices are inclusive, so a note at 4 with length 2 ends at 5 and the insertion
            // is at 6.
            const TKtRange Prev = GetABCTextRangeFromBasicSymbol(*this, Basic_GetSymbol(ABasicIndex - 1));
            if (!Prev.IsNonEmpty()) return false;
            return Insert(Prev.GetEndIndex() + 1, SymbolText, TextReplaceItem);
        }
        // A text that already ends in a blank, such as " | ", is not given a second one.
        return Insert(c, SymbolText.endsWith(u' ') ? SymbolText : SymbolText + u' ', TextReplaceItem);
    }
    case setChange:
    case setRemove: {
        // Changing and removing cover the same range; removing replaces it with empty text.
        const TKtRange R = GetABCTextRangeFromBasicSymbol(*this, Basic_GetSymbol(ABasicIndex));
        if (!R.IsNonEmpty()) return false;
        return ABC_TextReplaceItem_Plan(R, AEditType == setChange ? SymbolText : QString(), TextReplaceItem);
    }
    default:
        return false;
    }
}

bool TrecVek4AttachBranchData::CanInsertSymbol_PureNote(int32_t AInsertPos,
                                                        const TrecVek4MusicPureNote &APureNote,
                                                        TrecVek4ABCTextReplaceItem &TextReplaceItem) const {
    return _CanEditSymbol(setAdd, AInsertPos, DataToText_MusicPureNote(APureNote), TextReplaceItem);
}

bool TrecVek4AttachBranchData::CanInsertSymbol_Barline(int32_t AInsertPos,
                                                       TrecVek4ABCTextReplaceItem &TextReplaceItem) const {
    return _CanEditSymbol(setAdd, AInsertPos, QStringLiteral(" | "), TextReplaceItem);
}

bool TrecVek4AttachBranchData::CanInsertSymbol_AccompMarker(
    int32_t AInsertPos, bool bRight, TrecVek4ABCTextReplaceItem &TextReplaceItem) const {
    return _CanEditSymbol(setAdd, AInsertPos, bRight ? QStringLiteral(" ) ") : QStringLiteral(" ( "),
                          TextReplaceItem);
}

// Toggles the bar line just before the insert position if there is one, and otherwise inserts a
// new one. bToggled reports which was attempted, even if the plan then fails.
bool TrecVek4AttachBranchData::CanInsertOrToggleBarline(int32_t AInsertPos, bool &bToggled,
                                                        TrecVek4ABCTextReplaceItem &TextReplaceItem) const {
    bToggled = false;
    // A position past the end looks at the last symbol: with five symbols, 5 or more gives 4,
    // while 3 gives 2. Position 0 gives -1, where there is no symbol.
    const int32_t Before = AInsertPos > Basic_GetLast() ? Basic_GetLast() : AInsertPos - 1;
    if (Basic_IsBarline(Before)) {
        bToggled = true;
        return CanToggleBarlineStyle(Before, TextReplaceItem);
    }
    return CanInsertSymbol_Barline(AInsertPos, TextReplaceItem);
}

bool TrecVek4AttachBranchData::CanToggleBarlineStyle(int32_t ABarline,
                                                     TrecVek4ABCTextReplaceItem &TextReplaceItem) const {
    TextReplaceItem.SetToInvalid();
    if (!Basic_IsBarline(ABarline)) return false;
    const auto *B = static_cast<const TVek4SymbolBarline *>(Basic_GetSymbol(ABarline));
    TrecVek4SymbolBarline Rec;
    // The next style is written out as the text of a new record and replaces the whole text range
    // of the old bar line.
    Rec.Initialize(BarlineStyle_Next(B->GetStyle()));
    return _CanEditSymbol(setChange, ABarline, Rec.ToABCText(false), TextReplaceItem);
}

// Brings the markers at both ends of the voice to the wanted state, where hidden ones carry an
// option in their text. Returns true if at least one side needs a replacement that could be
// planned.
bool TrecVek4AttachBranchData::CanSetupAccompMarkerOfTwoSides(
    bool bWithLeft, bool bLeftIsHide, bool bWithRight, bool bRightIsHide,
    TVek4ABCTextReplaceItems &TextReplaceItems) const {
    TextReplaceItems.clear();
    // Only the very first and the very last symbol are looked at; markers further inside do not
    // count.
    const bool L = IsAccompMarker(Basic_GetSymbol(0), true);
    const bool R = IsAccompMarker(Basic_GetSymbol(Basic_GetLast()), false);
    TrecVek4ABCTextReplaceItem Item;
    if (bWithLeft || L) {
        const QString Text = bLeftIsHide ? QStringLiteral(" ({C:0,None} ") : QStringLiteral(" ( ");
        // Not wanted but present is removed, wanted and present is rewritten, wanted but absent is
        // added. Neither wanted nor present does not get this far.
        const TVek4SymbolEditType Edit = !bWithLeft ? setRemove : L ? setChange : setAdd;
        if (_CanEditSymbol(Edit, 0, Text, Item)) ABC_TextReplaceItems_Add(TextReplaceItems, Item);
    }
    if (bWithRight || R) {
        const QString Text = bRightIsHide ? QStringLiteral(" ){C:0,None} ") : QStringLiteral(" ) ");
        const TVek4SymbolEditType Edit = !bWithRight ? setRemove : R ? setChange : setAdd;
        // Adding needs the place behind the last symbol; changing or removing needs the last
        // symbol itself. With five symbols that is 5 against 4.
        const int32_t Index = Edit == setAdd ? Basic_GetCount() : Basic_GetLast();
        if (_CanEditSymbol(Edit, Index, Text, Item)) ABC_TextReplaceItems_Add(TextReplaceItems, Item);
    }
    return !TextReplaceItems.empty();
}

// ---------------------------------------------------------------------------------------------------
// Deleting

bool TrecVek4AttachBranchData::CanDeleteBasicSymbol(int32_t ABasicIndex,
                                                    TVek4ABCTextReplaceItems &TextReplaceItems) const {
    TextReplaceItems.clear();
    // At least two symbols are required, so the only symbol of a voice cannot be deleted this way.
    if (Basic_GetCount() < 2 || !Basic_CheckIndex(ABasicIndex)) return false;
    // A deleted note takes its arcs with it: the other end of each goes too.
    TextReplaceItems = ABC_TextReplaceItems_FromDeleteRanges(
        GetABCTextRangeArrayFromBasicIndex_WithArcAnotherEnds(*this, ABasicIndex));
    return !TextReplaceItems.empty();
}

// Maps a cursor position to the symbol to delete and to the cursor's place afterwards. Backspace
// takes the symbol the cursor belongs to, and forward delete takes the one after it. On failure
// NewEditPos is the old position.
bool TrecVek4AttachBranchData::CanDeleteBasicSymbol_FromEditPos(
    int32_t EditPos, bool bForBackspace, int32_t &NewEditPos,
    TVek4ABCTextReplaceItems &TextReplaceItems) const {
    TextReplaceItems.clear();
    NewEditPos = EditPos;
    if (EditPosIsHome(EditPos)) {
        // At home nothing lies before the cursor, so only forward delete works; it removes symbol
        // 0 and the cursor stays at home.
        if (bForBackspace || !CanDeleteBasicSymbol(0, TextReplaceItems)) return false;
        NewEditPos = -1;
        return true;
    }
    const int32_t s = GetBasicIndexFromEditPos(EditPos);
    if (s < 0) return false;
    if (EditPosIsEnd(EditPos) && !bForBackspace) return false;
    if (bForBackspace) {
        // The cursor ends where the removed symbol began, also at the end of the voice: the edit positions
        // of the symbols before it are unchanged.
        if (!CanDeleteBasicSymbol(s, TextReplaceItems)) return false;
        // One symbol may own several edit positions. If it owns 4 to 6, backspace from any of them
        // leads to 3.
        NewEditPos = GetEditPos_First_OfSameSymbol(EditPos) - 1;
        return true;
    }
    if (!CanDeleteBasicSymbol(s + 1, TextReplaceItems)) return false;
    // The cursor moves to the last position of its own symbol, which lies before the deleted one
    // and keeps its number.
    NewEditPos = GetEditPos_End_OfSameSymbol(EditPos);
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Notes

bool TrecVek4AttachBranchData::CanChangeNote_Digit(int32_t ABasicIndex, TVek4Digit NewDigit,
                                                   TrecVek4ABCTextReplaceItem &TextReplaceItem) const {
    TextReplaceItem.SetToInvalid();
    const TVek4SymbolNote *Note = AsNote(Basic_GetSymbol(ABasicIndex));
    // Digits from DigitHide upwards are refused, whatever the note.
    if (Basic_IsEmpty() || NewDigit >= DigitHide || !Note) return false;
    // Starts from a copy of the main pitch, so what is not reset below, the accidental among it,
    // is kept. That single pitch is written over the range of the note's pitches.
    TrecVek4Pitch P = Note->GetMainNotePitch();
    P.Digit = NewDigit;
    P.Octave = 0;
    P.DrumPitch.SetToDefault();
    return ABC_TextReplaceItem_Plan(GetABCTextRangeForNote_Pitches(*this, Note), DataToText_Pitch(P),
                                    TextReplaceItem);
}

// Replaces the pitches with a newly made drum pitch; unlike CanChangeNote_Digit it carries nothing
// over from the old one.
bool TrecVek4AttachBranchData::CanChangeNoteToDrum(int32_t ANote, QChar DrumChar, bool bUseCoreFont,
                                                   TrecVek4ABCTextReplaceItem &TextReplaceItem) const {
    TextReplaceItem.SetToInvalid();
    const TKtRange R = GetABCTextRangeForNote_Pitches(*this, Basic_GetSymbol(ANote));
    if (!Basic_IsNote(ANote) || !R.IsNonEmpty()) return false;
    TrecVek4Pitch P;
    P.Initialize_ToDrumPitch(DrumChar, bUseCoreFont);
    return ABC_TextReplaceItem_Plan(R, DataToText_Pitch(P), TextReplaceItem);
}

// Like the two planners after it, changes a copy of the duration and leaves the text to
// CanChangeNote_SetDuration; the note itself is untouched until the caller applies the plan and
// rebuilds.
bool TrecVek4AttachBranchData::CanChangeNote_ToggleRightDot(
    int32_t ANote, TrecVek4ABCTextReplaceItem &TextReplaceItem) const {
    TextReplaceItem.SetToInvalid();
    const TVek4SymbolNote *Note = AsNote(Basic_GetSymbol(ANote));
    if (!Note) return false;
    TVek4Duration D = Note->GetDuration();
    Duration_ToggleDot(D);
    return CanChangeNote_SetDuration(ANote, D, TextReplaceItem);
}

// Goes through Duration_AddRightLine, so the step is an added dash rather than a plain on and off.
bool TrecVek4AttachBranchData::CanChangeNote_ToggleRightline(
    int32_t ANote, TrecVek4ABCTextReplaceItem &TextReplaceItem) const {
    TextReplaceItem.SetToInvalid();
    const TVek4SymbolNote *Note = AsNote(Basic_GetSymbol(ANote));
    if (!Note) return false;
    TVek4Duration D = Note->GetDuration();
    Duration_AddRightLine(D);
    return CanChangeNote_SetDuration(ANote, D, TextReplaceItem);
}

// Steps to the next duration in the cycle of Duration_CycleShorter instead of switching one
// underline.
bool TrecVek4AttachBranchData::CanChangeNote_ToggleUnderline(
    int32_t ANote, TrecVek4ABCTextReplaceItem &TextReplaceItem) const {
    TextReplaceItem.SetToInvalid();
    const TVek4SymbolNote *Note = AsNote(Basic_GetSymbol(ANote));
    if (!Note) return false;
    TVek4Duration D = Note->GetDuration();
    Duration_CycleShorter(D);
    return CanChangeNote_SetDuration(ANote, D, TextReplaceItem);
}

bool TrecVek4AttachBranchData::CanChangeNote_ToggleAccidental_FromEditPos(
    int32_t EditPos, TrecVek4ABCTextReplaceItem &TextReplaceItem) const {
    TextReplaceItem.SetToInvalid();
    const int32_t i = GetBasicIndexFromEditPos(EditPos);
    const TVek4SymbolNote *Note = AsNote(Basic_GetSymbol(i));
    // Just the main pitch is written back over the whole pitch range, so a chord would lose its
    // other notes; it is refused, as is a drum note.
    if (!Note || Note->IsChord()) return false;
    TrecVek4Pitch P = Note->GetMainNotePitch();
    if (P.IsDrum()) return false;
    Accidental_Toggle(P.Accidental);
    return ABC_TextReplaceItem_Plan(GetABCTextRangeForNote_Pitches(*this, Note), DataToText_Pitch(P),
                                    TextReplaceItem);
}

bool TrecVek4AttachBranchData::CanChangeNote_ToggleArticulation(
    int32_t ABasicIndex, TrecVek4ABCTextReplaceItem &TextReplaceItem) const {
    return Row_CanChangeNote_ToggleArticulation(*this, ABasicIndex, TextReplaceItem);
}

bool TrecVek4AttachBranchData::CanTranspose_Range(const TKtRange &ABasicIndexRange, int32_t Offset,
                                                  bool bSemitone,
                                                  TVek4ABCTextReplaceItems &TextReplaceItems) const {
    TextReplaceItems.clear();
    // The range is checked before any symbol is planned. The items are all planned against the
    // present text, so the caller has to apply them together.
    return Basic_CheckIndex(ABasicIndexRange) && Row_PlanEach(
                                                     *this, ABasicIndexRange,
                                                     [&](int32_t i, TrecVek4ABCTextReplaceItem &Item) {
                                                         return CanTranspose(i, Offset, bSemitone, Item);
                                                     },
                                                     TextReplaceItems);
}

bool TrecVek4AttachBranchData::CanSetUnderline_Range(const TKtRange &ABasicIndexRange, int32_t Count,
                                                     TVek4ABCTextReplaceItems &TextReplaceItems) const {
    TextReplaceItems.clear();
    // One duration is made from Count and used for the whole range; what the notes had before is
    // not consulted.
    const TVek4Duration D = Duration_FromUnderlineCount(Count);
    return Basic_CheckIndex(ABasicIndexRange) && Row_PlanEach(
                                                     *this, ABasicIndexRange,
                                                     [&](int32_t i, TrecVek4ABCTextReplaceItem &Item) {
                                                         return CanChangeNote_SetDuration(i, D, Item);
                                                     },
                                                     TextReplaceItems);
}

// Maps the characters of DrumString to the notes of the range in order. With "X/o" over four notes
// the first becomes the drum digit, the second stays, the third gets the drum character o, and the
// fourth stays because the string has run out.
bool TrecVek4AttachBranchData::CanConvertNoteToDrum_Range(const TKtRange &ABasicIndexRange,
                                                          const QString &DrumString,
                                                          TVek4ABCTextReplaceItems &TextReplaceItems) const {
    TextReplaceItems.clear();
    if (DrumString.isEmpty() || !Basic_CheckIndex(ABasicIndexRange)) return false;
    TrecVek4ABCTextReplaceItem Item;
    int32_t k = 0; // notes met so far
    for (int32_t i = ABasicIndexRange.StartIndex; i <= ABasicIndexRange.GetEndIndex(); ++i) {
        // Bar lines and other symbols use up no character, so the string lines up with the notes
        // alone.
        if (!Basic_IsNote(i)) continue;
        const QChar C = k < DrumString.size() ? DrumString[k] : QChar(u'/');
        // Counted before the character is looked at, so a note left unchanged still uses up its
        // character.
        ++k;
        bool bMade = false;
        // X in either case, or a null character, means the plain drum digit; a blank or a slash
        // keeps the note, and 0 makes it a rest digit.
        if (C.unicode() == 0 || C == u'X' || C == u'x')
            bMade = CanChangeNote_Digit(i, DigitDrum, Item);
        else if (C == u' ' || C == u'/')
            continue;
        else if (C == u'0')
            bMade = CanChangeNote_Digit(i, Digit0, Item);
        else
            bMade = CanChangeNoteToDrum(i, C, false, Item);
        if (bMade) ABC_TextReplaceItems_Add(TextReplaceItems, Item);
    }
    return !TextReplaceItems.empty();
}

// ---------------------------------------------------------------------------------------------------
// Arcs. Arc starts pair with the endings after them as brackets do, and at one note the shorter arcs are
// written nearer the pitch; a start must therefore go outside the arcs it encloses and inside the others.

bool TrecVek4AttachBranchData::CanAddTupletArc_Range(const TKtRange &ABasicIndexRange,
                                                     TVek4ABCTextReplaceItems &TextReplaceItems,
                                                     int32_t TupletNumber) const {
    TextReplaceItems.clear();
    // Every symbol from the first to the last must be a note, and there must be 2 to 31 of them,
    // the same limits the number below is held to.
    if (!_AllIsNote(ABasicIndexRange) || ABasicIndexRange.Length < 2 || ABasicIndexRange.Length > 31)
        return false;
    if (!ArcInfoArray_CanAddTupletArc(ArcInfoArray, ABasicIndexRange)) return false;
    const int32_t Last = ABasicIndexRange.GetEndIndex();
    // The arc's last note is passed in because the right place among the starts already at this
    // note depends on how far the new arc reaches.
    const int32_t StartPos = ArcText_GetNewStartPos(
        ArcInfoArray, ABasicIndexRange.StartIndex, Basic_GetSymbol(ABasicIndexRange.StartIndex),
        GetABCTextRangeForNote_ArcStartings(*this, Basic_GetSymbol(ABasicIndexRange.StartIndex)), Last);
    const TKtRange Endings = GetABCTextRangeForNote_ArcEndings(*this, Basic_GetSymbol(Last));
    // The endings range may be empty and still valid: it then marks where a first ending goes, so
    // only an invalid one is refused.
    if (StartPos < 0 || !Endings.IsValid()) return false;
    // A negative number stands for the count of notes: three notes with -1 give 3. Other values
    // are clamped, so 1 becomes 2 and 40 becomes 31.
    const int32_t n = std::clamp(TupletNumber < 0 ? ABasicIndexRange.Length : TupletNumber, 2, 31);
    TrecVek4ABCTextReplaceItem Start, End;
    // For three notes this writes "{(3}" among the starts of the first note and ")" behind the
    // endings of the last.
    Start.InitializeForInsert(StartPos, QStringLiteral("{(%1}").arg(n));
    End.InitializeForInsert(Endings.StartIndex + Endings.Length, QStringLiteral(")"));
    ABC_TextReplaceItems_SetTwo(TextReplaceItems, Start, End);
    // An arc needs both halves, so anything but two items counts as failure.
    return TextReplaceItems.size() == 2;
}

bool TrecVek4AttachBranchData::CanAdd3TupletArc_From(int32_t From,
                                                     TVek4ABCTextReplaceItems &TextReplaceItems) const {
    TextReplaceItems.clear();
    // The arc spans From and the two symbols after it: 4 covers 4, 5 and 6.
    return Basic_IsNote(From) && CanAddArc_Range(TKtRange::Create(From, 3), TextReplaceItems, true);
}

bool TrecVek4AttachBranchData::CanDeleteArc(int32_t ABasicIndex_ArcStart, int32_t ABasicIndex_ArcEnd,
                                            TKtRange &ABCTextRange_ArcStart,
                                            TKtRange &ABCTextRange_ArcEnd) const {
    // The helper takes the ending's range before the start's, the reverse of this method's own
    // order, so the arguments are crossed on purpose.
    return GetABCTextRangeForArc_FromArcBasicIndexRange(*this, ABasicIndex_ArcStart, ABasicIndex_ArcEnd,
                                                        ABCTextRange_ArcEnd, ABCTextRange_ArcStart);
}

bool TrecVek4AttachBranchData::CanExtendArc_From(int32_t From,
                                                 TVek4ABCTextReplaceItems &TextReplaceItems) const {
    TextReplaceItems.clear();
    const std::vector<int32_t> Starts = ArcInfoArray_GetArcArray_StartsFrom(From);
    // Exactly one arc must start at the note; with two or more it would be unclear which to
    // extend.
    return Basic_IsNote(From) && Starts.size() == 1 &&
           Row_CanExtendArc(*this, Starts.front(), Basic_GetLast(), false, TextReplaceItems);
}

// This and the two planners after it only turn the edit position into the index of the symbol it
// belongs to; the planners by index make the checks.
bool TrecVek4AttachBranchData::CanAddArc_FromEditPos(int32_t EditPos,
                                                     TVek4ABCTextReplaceItems &TextReplaceItems) const {
    return CanAddArc_From(GetBasicIndexFromEditPos(EditPos), TextReplaceItems);
}

bool TrecVek4AttachBranchData::CanAdd3TupletArc_FromEditPos(
    int32_t EditPos, TVek4ABCTextReplaceItems &TextReplaceItems) const {
    return CanAdd3TupletArc_From(GetBasicIndexFromEditPos(EditPos), TextReplaceItems);
}

bool TrecVek4AttachBranchData::CanExtendArc_FromEditPos(int32_t EditPos,
                                                        TVek4ABCTextReplaceItems &TextReplaceItems) const {
    return CanExtendArc_From(GetBasicIndexFromEditPos(EditPos), TextReplaceItems);
}

// ---------------------------------------------------------------------------------------------------
// Control options

bool TrecVek4AttachBranchData::CanToggleHideLevel(int32_t ABasicIndex,
                                                  TrecVek4ABCTextReplaceItem &TextReplaceItem) const {
    // Any level other than shlNone counts as hidden, so a partly hidden symbol is shown again and
    // not hidden further.
    const TVek4SymbolHideLevel Now = Row_ControlOptionsOf(*this, ABasicIndex).GetHideLevel();
    return CanChangeHideLevel(ABasicIndex, Now == shlNone ? shlAll : shlNone, TextReplaceItem);
}

bool TrecVek4AttachBranchData::CanToggleAllBarlineHideLevel(
    TVek4ABCTextReplaceItems &TextReplaceItems) const {
    TextReplaceItems.clear();
    int32_t First = 0;
    // The first bar line decides for the rest: if it is hidden they are all to be shown, otherwise
    // all hidden, so a mixed voice becomes uniform in one step.
    while (First < Basic_GetCount() && !Basic_IsBarline(First))
        ++First;
    if (First >= Basic_GetCount()) return false;
    const TVek4SymbolHideLevel Level = Basic_GetSymbol(First)->Hided() ? shlNone : shlAll;
    TrecVek4ABCTextReplaceItem Item;
    for (int32_t i = First; i < Basic_GetCount(); ++i)
        if (Basic_IsBarline(i) && CanChangeHideLevel(i, Level, Item))
            ABC_TextReplaceItems_Add(TextReplaceItems, Item);
    return !TextReplaceItems.empty();
}

// An invalid range is false, not trivially true. The end is inclusive: start 2 with length 3 tests
// 2, 3 and 4.
bool TrecVek4AttachBranchData::_AllIsNote(const TKtRange &ABasicIndexRange) const {
    if (!Basic_CheckIndex(ABasicIndexRange)) return false;
    for (int32_t i = ABasicIndexRange.StartIndex; i <= ABasicIndexRange.GetEndIndex(); ++i)
        if (!Basic_IsNote(i)) return false;
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Spacing

bool TrecVek4AttachBranchData::CanChangeAWCoef(int32_t ABasicIndex, TVek4InlineChangeAction_AWCoef AAction,
                                               float NewValue,
                                               TrecVek4ABCTextReplaceItem &TextReplaceItem) const {
    TextReplaceItem.SetToInvalid();
    // The symbol has to exist before its width and grid steps are read below.
    if (!Basic_GetSymbol(ABasicIndex)) return false;
    // The grid is that of the next symbol's place: the width ends there.
    const std::optional<float> Value = AWCoef_ApplyAction(
        AAction, Row_GetAWCoefFromPos(*this, ABasicIndex), NewValue,
        Row_GetAWCoefDelta(*this, ABasicIndex + 1, AAction), Row_GetAWCoefDelta(*this, ABasicIndex, AAction));
    // The action has been resolved to a plain value by now; the overload without an action writes
    // it. No value means the action does not apply, and nothing is planned.
    return Value && CanChangeAWCoef(ABasicIndex, *Value, TextReplaceItem);
}

// Applies the same factor to the width of one symbol after another and collects the replacements;
// a symbol whose width cannot be changed is passed over.
bool TrecVek4AttachBranchData::CanZoomAWCoef_All(float ZoomFactor,
                                                 TVek4ABCTextReplaceItems &TextReplaceItems) const {
    TextReplaceItems.clear();
    // The last symbol has no width to the next; alone, only a note with dashes has one of its own.
    int32_t Count = Basic_GetLast();
    // Count was the last index, so with five symbols the loop covers 0 to 3. A single symbol gives
    // 0 and no pass at all, unless this exception raises it to 1.
    if (Basic_GetCount() == 1 && Basic_IsNote(0) && Buf_Basic.front()->WithRightline()) Count = 1;
    TrecVek4ABCTextReplaceItem Item;
    for (int32_t i = 0; i < Count; ++i)
        if (CanChangeAWCoef(i, nicaAWCoef_Zoom, ZoomFactor, Item))
            ABC_TextReplaceItems_Add(TextReplaceItems, Item);
    return !TextReplaceItems.empty();
}

// Spreads a change in millimetres over the whole voice by turning it into one zoom factor.
bool TrecVek4AttachBranchData::CanAdjustAWCoef_All(float Delta_mm,
                                                   TVek4ABCTextReplaceItems &TextReplaceItems) const {
    TextReplaceItems.clear();
    const float Sum = Row_GetAWCoefSumFromPos(*this);
    // The sum is the divisor below.
    if (Sum == 0) return false;
    // With a sum of 20, a change worth 5 gives 25 / 20 = 1.25. A change worth -18 would give 0.1
    // and is raised to 0.3, which also keeps a large negative change from producing a negative
    // factor.
    return CanZoomAWCoef_All(std::max((Sum + WidthToDigitCoef(Delta_mm)) / Sum, 0.3f), TextReplaceItems);
}

bool TrecVek4AttachBranchData::CanChangeAWCoefAndRightlineSpacingCoef(
    int32_t ABasicIndex, float NewValue_AWCoef,
    const TRightLineSpacingCoefArray &NewValue_RightlineSpacingCoef,
    TrecVek4ABCTextReplaceItem &TextReplaceItem) const {
    // Starting from the symbol's present options keeps its other settings, such as the hide level;
    // only the two spacing values are replaced.
    TrecVek4SymbolControlOptions Options = Row_ControlOptionsOf(*this, ABasicIndex);
    Options.AWCoef.AWCoef = NewValue_AWCoef;
    Options.AWCoef.RightLineSpacingCoefArray = NewValue_RightlineSpacingCoef;
    return Row_CanChangeControlOptions(*this, ABasicIndex, Options, TextReplaceItem);
}

// Moves one dash of a note, or the room after its last dash, by one step of the action. Both the
// dash spacing and the note's whole width are written in a single replacement.
bool TrecVek4AttachBranchData::CanAdjustRightlineSpacingCoef(
    TVek4InlineChangeAction_AWCoef AAction, int32_t ABasicIndex, int32_t ARightlineIndex,
    TrecVek4ABCTextReplaceItem &TextReplaceItem) const {
    TextReplaceItem.SetToInvalid();
    const TVek4SymbolNote *Note = AsNote(Basic_GetSymbol(ABasicIndex));
    const int32_t Count = Note ? Note->RightlineCount() : 0;
    // Only a note with at least one dash qualifies. An index equal to the dash count or above
    // means the room after the last dash.
    if (Count < 1 || ARightlineIndex < 0) return false;
    TRightLineSpacingCoefArray Spacing = Note->GetRightLineSpacingCoefArray();
    // A dash moves by the change at its own x, the room after the last one by that at the next symbol;
    // neither gets narrower than a digit.
    const bool bDash = ARightlineIndex < Count;
    const float Old = bDash ? Spacing[size_t(ARightlineIndex)] : Note->GetAWCoef();
    const float Delta =
        bDash ? GetDelta_ForInlineChangeAction_AWCoef_FromPosX(
                    AAction, float(Note->GetPos().x()) + Note->GetRighlineOffsetX(ARightlineIndex))
              : Row_GetAWCoefDelta(*this, ABasicIndex + 1, AAction);
    // The step is already worked out, so it is applied as a plain delta with zero for both grid
    // steps.
    const std::optional<float> Moved = AWCoef_ApplyAction(nicaAWCoef_Delta, Old, Delta, 0, 0);
    if (!Moved) return false;
    // A dash keeps a spacing of at least 1. The whole width must reach one digit past the last
    // dash: if that dash lies at 2.5, the least is 3.5.
    const float New = std::max(*Moved, bDash ? 1.0f : Note->GetRighlineOffsetCoefX(Count - 1) + 1.0f);
    if (bDash) Spacing[size_t(ARightlineIndex)] = New;
    // The note's width changes by what the dash really moved, after the minimum, so the spacing
    // behind it is kept. From 1.5 to 2.0 a width of 4.0 becomes 4.5; a step of -1 is held at 1.0,
    // and the width becomes 3.5.
    const float AWCoef = bDash ? New - Old + Note->GetAWCoef() : New;
    return CanChangeAWCoefAndRightlineSpacingCoef(ABasicIndex, AWCoef, Spacing, TextReplaceItem);
}

// Returns true for any valid, non-empty range even if no symbol had a width to unlock, so unlike
// with the other range planners a caller may get true with an empty list.
bool TrecVek4AttachBranchData::CanUnlockAWCoef_Range(const TKtRange &ABasicIndexRange,
                                                     TVek4ABCTextReplaceItems &TextReplaceItems) const {
    TextReplaceItems.clear();
    if (!Basic_CheckIndex(ABasicIndexRange) || ABasicIndexRange.Length < 1) return false;
    Row_PlanEach(
        *this, ABasicIndexRange,
        [&](int32_t i, TrecVek4ABCTextReplaceItem &Item) {
            return Row_CanUnlockAWCoef(*this, i, true, Item);
        },
        TextReplaceItems);
    return true;
}

bool TrecVek4AttachBranchData::CanUnlockAWCoef_All(TVek4ABCTextReplaceItems &TextReplaceItems) const {
    // An empty voice gives a range of length 0, which the range planner refuses.
    return CanUnlockAWCoef_Range(TKtRange::Create(0, Basic_GetCount()), TextReplaceItems);
}
