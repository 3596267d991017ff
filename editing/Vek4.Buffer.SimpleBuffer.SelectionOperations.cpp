/*
 * Turns one request for a range of symbols into a list of text replacements, leaving the model
 * itself unchanged. The pitch operations share one path: they check their arguments, hand
 * PlanPitchMap a mapping from old pitch to new, and an invalid answer for one pitch refuses the
 * range. The duration, underline, style and drum operations walk the symbols by index and ask a
 * per-note planner for an item. The item list is emptied at the start, and a plan without items is
 * reported as false, so a caller can take true to mean there is text to replace.
 */
#include "Vek4.Buffer.SimpleBuffer.SelectionOperations.h"

#include "Vek4.Basic.PitchEdit.h"
#include "Vek4.Buffer.SimpleBuffer.ClipBoard.h"
#include "Vek4.Buffer.SimpleBuffer.Durations.h"
#include "Vek4.Buffer.SimpleBuffer.EditProtocol.h"
#include "Vek4.Buffer.SimpleBuffer.NoteEntry.h"
#include "Vek4.Buffer.SimpleBuffer.SpacingPlanners.h"
#include "Vek4.Symbol.Note.h"
#include "Vek4.Symbol.RowEdit.h"

namespace {

// A note that has pitches to move or re-spell: no rest, no drum.
const TVek4SymbolNote *PitchedNote(const TVek4SimpleBuffer &Model, int32_t i) {
    const TVek4SymbolNote *Note = Model.Basic_GetNote(i);
    return Note && !Note->IsRest() && !Note->IsDrum() ? Note : nullptr;
}

// Each pitched note of the range with its pitches mapped by AMap; a note whose pitches stay is left
// out. One pitch that AMap cannot map (an invalid answer) fails the whole range.
template <typename TMap>
bool PlanPitchMap(const TVek4SimpleBuffer &Model, const TKtRange &ARange, TMap AMap,
                  TVek4ABCTextReplaceItems &TextReplaceItems) {
    // Emptied before the range check, so a refusal does not hand back the items of an earlier
    // plan.
    Plan_Clear(TextReplaceItems);
    if (!Model.Basic_CheckIndex(ARange)) return false;
    for (int32_t i = ARange.StartIndex; i <= ARange.GetEndIndex(); ++i) {
        const TVek4SymbolNote *Note = PitchedNote(Model, i);
        if (!Note) continue;
        // The mapping works on this local set of pitches; the note keeps its own until the caller
        // applies the replacement text.
        TVek4Pitches P = Note->GetPitches();
        bool bChanged = false;
        for (TrecVek4Pitch &Pitch : P) {
            const TrecVek4Pitch New = AMap(Pitch);
            // Items planned for earlier notes are dropped too: moving only part of the range would
            // change the intervals between its notes.
            if (!New.IsValid()) {
                Plan_Clear(TextReplaceItems);
                return false;
            }
            // Compared by written text, not by sound: #4 turned into b5 is the same key on a
            // keyboard but counts as changed, while a pitch that would be written the same does
            // not cause an item by itself.
            bChanged = bChanged || New.ToABCText() != Pitch.ToABCText();
            Pitch = New;
        }
        TrecVek4ABCTextReplaceItem Item;
        // A chord is planned as one item with its full set of pitches, even when only one of them
        // changed. A refusal here leaves out this note and does not fail the range.
        if (bChanged && CanChangeNote_Pitches(Model, i, P, Item))
            ABC_TextReplaceItems_Add(TextReplaceItems, Item);
    }
    // False as well when the range is valid but holds no pitched note, or when the mapping changed
    // nothing.
    return !TextReplaceItems.empty();
}

// The five black-key pairs: the digit spelled with a sharp and the one spelled with a flat.
constexpr TVek4Digit PairSharpDigit[5] = {Digit1, Digit2, Digit4, Digit5, Digit6};
// Both tables and the rewrite data share one index: entry 2 of each is the pair #4/b5. A sharpened
// 3 or 7 and a flattened 1 or 4 are in neither table, so Pitch_RewriteAccidental returns them as
// they came.
constexpr TVek4Digit PairFlatDigit[5] = {Digit2, Digit3, Digit5, Digit6, Digit7};

} // namespace

// ---------------------------------------------------------------------------------------------------
// Pitches

bool CanTransposeSemitone_Range(const TVek4SimpleBuffer &Model, const TKtRange &ABasicIndexRange,
                                int32_t Offset, TVek4ABCTextReplaceItems &TextReplaceItems) {
    Plan_Clear(TextReplaceItems);
    if (Offset == 0 || Offset < -12 || Offset > 12) return false;
    return PlanPitchMap(
        Model, ABasicIndexRange,
        [Offset](const TrecVek4Pitch &P) {
            TrecVek4Pitch New = P;
            // PlanPitchMap knows only one sign of failure, an invalid pitch, so a failed
            // transposition is turned into one here.
            if (!New.Transpose_Semitone(Offset)) New.SetToInvalid();
            return New;
        },
        TextReplaceItems);
}

// The tests read APitch and not R, so a pitch rewritten for one pair is not taken up again by a
// later one. With flat chosen for pair 2, #4 becomes b5. The octave is left alone, which is right
// because both digits of a pair lie in the same octave. AData must not hold more entries than the
// five of the pair tables.
TrecVek4Pitch Pitch_RewriteAccidental(const TrecVek4Pitch &APitch, const TVek4RewriteAccidentData &AData) {
    TrecVek4Pitch R = APitch;
    for (size_t k = 0; k < AData.size(); ++k) {
        if (AData[k] == aditFlat && APitch.Accidental == ssSharp && APitch.Digit == PairSharpDigit[k]) {
            R.Digit = PairFlatDigit[k];
            R.Accidental = ssFlat;
        } else if (AData[k] == aditSharp && APitch.Accidental == ssFlat && APitch.Digit == PairFlatDigit[k]) {
            R.Digit = PairSharpDigit[k];
            R.Accidental = ssSharp;
        }
    }
    return R;
}

bool CanRewriteAccidental_Range(const TVek4SimpleBuffer &Model, const TKtRange &ABasicIndexRange,
                                const TrecVek4RewriteAccidentAttr &AAttr,
                                TVek4ABCTextReplaceItems &TextReplaceItems) {
    Plan_Clear(TextReplaceItems);
    // Relies on rmCustom being the last enumerator; a mode added after it would be refused here.
    if (AAttr.Mode > rmCustom) return false;
    TVek4RewriteAccidentData Data = AAttr.Data;
    // The caller's data counts only for the custom mode; for the others the copy is overwritten,
    // so stale data in the record does no harm.
    if (AAttr.Mode != rmCustom)
        TrecVek4RewriteAccidentAttr::GetDataFromModeForRewriteAddident(AAttr.Mode, Data);
    // Runs after the mode's data is filled in, so that data is checked as well as the caller's.
    // One entry out of bounds refuses the request before a note is looked at.
    for (TVek4RewriteAccidentDataItemType D : Data)
        if (D > aditFlat) return false;
    return PlanPitchMap(
        Model, ABasicIndexRange, [&Data](const TrecVek4Pitch &P) { return Pitch_RewriteAccidental(P, Data); },
        TextReplaceItems);
}

bool CanStaffToJP_Range(const TVek4SimpleBuffer &Model, const TKtRange &ABasicIndexRange, int32_t SharpCount,
                        bool bConvertToShouDiao, TVek4ABCTextReplaceItems &TextReplaceItems) {
    Plan_Clear(TextReplaceItems);
    if (SharpCount == 0 || SharpCount < -7 || SharpCount > 7) return false;
    return PlanPitchMap(
        Model, ABasicIndexRange,
        [SharpCount, bConvertToShouDiao](const TrecVek4Pitch &P) {
            // An invalid answer from StaffToJP passes straight through and makes PlanPitchMap
            // refuse the range.
            return P.StaffToJP(SharpCount, bConvertToShouDiao);
        },
        TextReplaceItems);
}

// ---------------------------------------------------------------------------------------------------
// Durations and underlines

bool CanZoomDuration_Range(const TVek4SimpleBuffer &Model, const TKtRange &ABasicIndexRange, float Factor,
                           TVek4ABCTextReplaceItems &TextReplaceItems) {
    Plan_Clear(TextReplaceItems);
    // Exact comparison is sound here: 2 and 0.5 have exact binary forms, so a caller passing
    // either literal matches without a tolerance.
    if ((Factor != 2.0f && Factor != 0.5f) || !Model.Basic_CheckIndex(ABasicIndexRange)) return false;
    for (int32_t i = ABasicIndexRange.StartIndex; i <= ABasicIndexRange.GetEndIndex(); ++i) {
        const TVek4SymbolNote *Note = Model.Basic_GetNote(i);
        if (!Note) continue;
        TVek4Duration New = sdNone;
        TrecVek4ABCTextReplaceItem Item;
        // Stricter than the pitch planners: a refusal by CanChangeNote_SetDuration also fails the
        // range, not only a length that cannot be written. If one note kept its old length, the
        // rhythm against its neighbours would change.
        if (!Duration_FromDV(New, Duration_ToDV(Note->GetDuration()) * Factor) ||
            !CanChangeNote_SetDuration(Model, i, New, Item)) {
            Plan_Clear(TextReplaceItems);
            return false;
        }
        ABC_TextReplaceItems_Add(TextReplaceItems, Item);
    }
    return !TextReplaceItems.empty();
}

namespace {

// The beam group holding a place (in eighths from the measure's start), numbered through the measure:
// the sizes repeat until the place is reached.
int32_t UnderlineGroupOf(const std::vector<int32_t> &AGroups, double APos8th) {
    // With sizes 3 and 2, place 3.5 is not below 3 but is below 5, so it gets group 1; place 5.5
    // is below 8 and gets group 2. The sizes must be non-empty and positive, or the loop could not
    // advance to an end.
    int32_t Group = 0;
    double End = 0;
    // Only k wraps round. Group keeps counting, so the same size met in a second pass gets another
    // number and two distant notes are not taken for one group.
    for (size_t k = 0;; k = (k + 1) % AGroups.size(), ++Group) {
        End += AGroups[k];
        // Places are sums of note lengths: a hair below a boundary is on it.
        if (APos8th < End - 1e-4) return Group;
    }
}

} // namespace

bool CanSetUnderlineGroup_Range(const TVek4SimpleBuffer &Model, const TKtRange &ABasicIndexRange,
                                const std::vector<int32_t> &AUnderlineGroup,
                                TVek4ABCTextReplaceItems &TextReplaceItems) {
    Plan_Clear(TextReplaceItems);
    if (AUnderlineGroup.empty() || !Model.Basic_CheckIndex(ABasicIndexRange)) return false;
    // Sizes of 1 or more are what lets the search in UnderlineGroupOf end, since its boundary then
    // grows with each step.
    for (int32_t Size : AUnderlineGroup)
        if (Size < 1 || Size > 64) return false;
    // Works on neighbouring pairs, so it stops one before the end: the last symbol's link to what
    // follows the range is left as it is. A range of one symbol therefore plans nothing and
    // answers false.
    for (int32_t i = ABasicIndexRange.StartIndex; i < ABasicIndexRange.GetEndIndex(); ++i) {
        const TVek4SymbolNote *Note = Model.Basic_GetNote(i);
        const TVek4SymbolNote *Next = Model.Basic_GetNote(i + 1);
        // Both sides must be notes with an underline. When something else stands between two
        // notes, such as a barline, neither pair qualifies and no link is written across it.
        if (!Note || !Next || !Note->WithUnderline() || !Next->WithUnderline()) continue;
        // Positions come in beats and are doubled into eighths. With groups 3, 3, 2, notes at
        // beats 1 and 1.5 lie at eighths 2 and 3, thus in groups 0 and 1, and are parted.
        const float Here = Model.GetBeatPos(i), There = Model.GetBeatPos(i + 1);
        // A next note at the start of a new measure is never in this note's group.
        const bool bSameGroup = There > Here && UnderlineGroupOf(AUnderlineGroup, double(Here) * 2) ==
                                                    UnderlineGroupOf(AUnderlineGroup, double(There) * 2);
        TrecVek4ABCTextReplaceItem Item;
        // The link between two notes is stored with the first of them, and both outcomes are
        // written as a forced type, so parting is as explicit as joining.
        if (CanSetUnderlineConnectType(Model, i, bSameGroup ? ulctAlwaysConnect : ulctAlwaysUnconnect, Item))
            ABC_TextReplaceItems_Add(TextReplaceItems, Item);
    }
    return !TextReplaceItems.empty();
}

bool CanSetUnderlineConnectType_Range(const TVek4SimpleBuffer &Model, const TKtRange &ABasicIndexRange,
                                      TVek4UnderlineConnectType NewValue,
                                      TVek4ABCTextReplaceItems &TextReplaceItems) {
    Plan_Clear(TextReplaceItems);
    if (NewValue > ulctAlwaysUnconnect || !Model.Basic_CheckIndex(ABasicIndexRange)) return false;
    return Row_PlanEach(
        Model, ABasicIndexRange,
        [&](int32_t i, TrecVek4ABCTextReplaceItem &Item) {
            return Model.Basic_IsNote(i) && CanSetUnderlineConnectType(Model, i, NewValue, Item);
        },
        TextReplaceItems);
}

bool CanSetStyleAndColor_Range(const TVek4SimpleBuffer &Model, const TKtRange &ABasicIndexRange,
                               bool bForceUseSubStyle, TVek4NoteSubStyle SubStyleToForceUse, uint32_t Color,
                               bool bAutoColor, TVek4ABCTextReplaceItems &TextReplaceItems) {
    Plan_Clear(TextReplaceItems);
    if (SubStyleToForceUse > nssItalicGrace || !Model.Basic_CheckIndex(ABasicIndexRange)) return false;
    return Row_PlanEach(
        Model, ABasicIndexRange,
        [&](int32_t i, TrecVek4ABCTextReplaceItem &Item) {
            if (!Model.Basic_IsNote(i)) return false;
            // Starts from the note's present options and replaces four fields, so the others, such
            // as a locked width, are carried over into the new text.
            TrecVek4SymbolControlOptions Options = Row_ControlOptionsOf(Model, i);
            Options.bForceSubStyle = bForceUseSubStyle;
            // The unused value is reset along with its flag. A sub-style left behind by an earlier
            // setting would otherwise remain in the options although it is not forced.
            Options.SubStyle = bForceUseSubStyle ? SubStyleToForceUse : nssNormal;
            Options.bForceColor = !bAutoColor;
            // The alpha byte is filled in whatever the caller passed: 0x00FF0000 becomes
            // 0xFFFF0000. The automatic colour is stored as opaque black.
            Options.Color = bAutoColor ? 0xFF000000u : (Color | 0xFF000000u);
            return CanChangeControlOptions(Model, i, Options, Item);
        },
        TextReplaceItems);
}

// ---------------------------------------------------------------------------------------------------
// Drum notes

namespace {

// The pitch a drum character makes of a note; invalid for a character that leaves the note.
TrecVek4Pitch DrumCharToPitch(QChar C) {
    // Shared by the conversion of existing notes and the typing of new ones, so both read a
    // character the same way. A null character and a small x give the same plain mark as X.
    TrecVek4Pitch P;
    if (C == u' ' || C == u'/')
        P.SetToInvalid();
    else if (C == u'0')
        P.Initialize_ToRest();
    else if (C.unicode() == 0 || C == u'X' || C == u'x')
        P.Initialize_ToDrumPitch(QChar(), false);
    else
        P.Initialize_ToDrumPitch(C, false);
    return P;
}

} // namespace

bool CanConvertNoteToDrum_Range(const TVek4SimpleBuffer &Model, const TKtRange &ABasicIndexRange,
                                const QString &sDrum, TVek4ABCTextReplaceItems &TextReplaceItems) {
    Plan_Clear(TextReplaceItems);
    if (sDrum.isEmpty() || !Model.Basic_CheckIndex(ABasicIndexRange)) return false;
    int32_t Notes = 0;
    for (int32_t i = ABasicIndexRange.StartIndex; i <= ABasicIndexRange.GetEndIndex(); ++i)
        Notes += Model.Basic_IsNote(i) ? 1 : 0;
    // More characters than notes: the user meant another run, and the rest of the text would be lost.
    if (sDrum.size() > Notes) return false;
    // Counts characters used and advances only at notes, so barlines take none. For "X /0" over
    // four notes the first becomes a drum mark, the second and third stay and the fourth becomes a
    // rest.
    int32_t k = 0;
    for (int32_t i = ABasicIndexRange.StartIndex; i <= ABasicIndexRange.GetEndIndex() && k < sDrum.size();
         ++i) {
        if (!Model.Basic_IsNote(i)) continue;
        // The character is consumed before it is known whether the note can change, so a skipped
        // or refused note does not shift the rest of the text. Notes after the last character stay
        // as they are.
        const TrecVek4Pitch P = DrumCharToPitch(sDrum[k++]);
        TrecVek4ABCTextReplaceItem Item;
        if (P.IsValid() && CanChangeNote_Pitch(Model, i, P, Item))
            ABC_TextReplaceItems_Add(TextReplaceItems, Item);
    }
    return !TextReplaceItems.empty();
}

// A skipped character leaves no gap here, because there is no existing note for it to stand for:
// "X 0" gives two entries, the mark and the rest.
QString DrumChars_ToVoiceText(const QString &sDrum) {
    QStringList Notes;
    for (QChar C : sDrum) {
        const TrecVek4Pitch P = DrumCharToPitch(C);
        if (P.IsValid()) Notes << P.ToABCText();
    }
    return Notes.join(u' ');
}

bool CanInsertDrumChars_Caret(const TVek4SimpleBuffer &Model, const QString &sDrum,
                              TVek4ABCTextReplaceItems &TextReplaceItems, TrecVek4Selection &NewSelection) {
    Plan_Clear(TextReplaceItems);
    // Set before the tests, so that after a refusal at this point the caller still gets the
    // current selection and not an unset one.
    NewSelection = Model.Selection_Get();
    const QString Text = DrumChars_ToVoiceText(sDrum);
    // A text made up only of blanks and slashes gives no notes and is refused in the same way as
    // an empty one.
    if (Text.isEmpty() || !Model.Selection_IsEmpty()) return false;
    // Handing the notes over as clipboard data leaves the insertion and the resulting caret to the
    // paste planner, so typed and pasted notes follow the same rules.
    return ClipBoard_StandardMode_CanPaste(Model, ClipBoardData_StandardMode_FromVoiceText(Text), false,
                                           TextReplaceItems, NewSelection);
}
