#pragma once
// The adapters by which rows of the planner registry call their planners: one per result shape, and the
// readers of the integers a row takes. Shared by the files that hold rows of the registry.

#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Edit.PlannerRegistry.h"

namespace PlannerRows {
using TArgs = std::span<const int32_t>;

// Ranges are given as their first and last basic index; any two integers make a range without
// overflowing (the length saturates).
inline TKtRange RangeArg(TArgs A) {
    return TKtRange::Create2(A[0], A[1]);
}

// One small adapter per result shape: ACall runs the planner on the outputs it is given.
template <typename TCall> TrecVek4PlanResult PlanList(TCall &&ACall) {
    TrecVek4PlanResult R;
    R.bResult = ACall(R.TextReplaceItems);
    return R;
}

template <typename TCall> TrecVek4PlanResult PlanItem(TCall &&ACall) {
    TrecVek4ABCTextReplaceItem Item;
    TrecVek4PlanResult R;
    R.bResult = ACall(Item);
    ABC_TextReplaceItems_Add(R.TextReplaceItems, Item);
    return R;
}

template <typename TCall> TrecVek4PlanResult PlanWithSelection(TCall &&ACall) {
    TrecVek4PlanResult R;
    R.bWithSelection = true;
    R.bResult = ACall(R.TextReplaceItems, R.NewSelection);
    return R;
}

template <typename TCall> TrecVek4PlanResult PlanItemWithSelection(TCall &&ACall) {
    TrecVek4ABCTextReplaceItem Item;
    TrecVek4PlanResult R;
    R.bWithSelection = true;
    R.bResult = ACall(Item, R.NewSelection);
    ABC_TextReplaceItems_Add(R.TextReplaceItems, Item);
    return R;
}

// A planner whose only answer is a new highlight.
inline TrecVek4PlanResult HighlightResult(TVek4SimpleBuffer &M,
                                          bool (*APlanner)(const TVek4SimpleBuffer &, TrecVek4Highlight &)) {
    TrecVek4PlanResult R;
    R.bWithHighlight = true;
    R.bResult = APlanner(M, R.NewHighlight);
    return R;
}

// A pitch as three integers: digit (0 rest .. 7), octave (-3..3), accidental (-1 flat, 1 sharp,
// 2 natural, else none).
inline TrecVek4Pitch PitchArg(TArgs A, size_t First) {
    TrecVek4Pitch P;
    P.Initialize_ToNormalPitch(TVek4Digit(A[First]), TVek4Octave(A[First + 1]), A[First + 2]);
    return P;
}

// Middle-octave pitches without accidentals, one decimal digit each: 35 is {3, 5}, 0 none.
inline TVek4Pitches DigitsArg(int32_t ADigits) {
    TVek4Pitches R;
    for (; ADigits > 0; ADigits /= 10) {
        TrecVek4Pitch P;
        P.Initialize_ToNormalPitch(TVek4Digit(ADigits % 10), 0, ssNone);
        R.insert(R.begin(), P);
    }
    return R;
}

} // namespace PlannerRows

// The rows of the planners of non-note basic symbols, voltas and line deletion.
std::span<const TrecVek4PlannerEntry> Edit_Planners_BasicSymbols();

// The rows of the attachment planners.
std::span<const TrecVek4PlannerEntry> Edit_Planners_Attachments();

// The rows of the too-far check, section clearing and long rests.
std::span<const TrecVek4PlannerEntry> Edit_Planners_AttachChecks();
// The rows of the planners that add ready-made attachments.
std::span<const TrecVek4PlannerEntry> Edit_Planners_AttachAdd();

// The rows of the lyric verse planners and of the verse-following procedures.
std::span<const TrecVek4PlannerEntry> Edit_Planners_Lyrics();
// The rows of the planners of whole verses: adding, breaking, vertical places.
std::span<const TrecVek4PlannerEntry> Edit_Planners_LyricVerses();

// The rows of the planners of syllables across a verse: joins, skip marks, the next syllable, slurs.
std::span<const TrecVek4PlannerEntry> Edit_Planners_LyricSyllables();

// The rows of the page symbol planners.
std::span<const TrecVek4PlannerEntry> Edit_Planners_PageSymbols();
// The rows of the in-place nudges and the resizes of line symbols.
std::span<const TrecVek4PlannerEntry> Edit_Planners_InlineEdit();
// The rows of the repairs of symbols off the paper.
std::span<const TrecVek4PlannerEntry> Edit_Planners_OutOfPage();
// The rows of the document-option presets and size steps.
std::span<const TrecVek4PlannerEntry> Edit_Planners_DocOptions();
// The rows of the clipboard planners and the voice-text wrapping.
std::span<const TrecVek4PlannerEntry> Edit_Planners_ClipBoard();
// The rows of the articulation planners, the steps of attachment values and the bar numbers.
std::span<const TrecVek4PlannerEntry> Edit_Planners_Articulations();
// The rows of the system planners: solid barlines, braces and part names.
std::span<const TrecVek4PlannerEntry> Edit_Planners_System();
// The rows of the spacing planners over ranges, lines, measures and the selection, and of the dot and
// dash spacing.
std::span<const TrecVek4PlannerEntry> Edit_Planners_Spacing();
// The rows of the planners that change every note of a range at once.
std::span<const TrecVek4PlannerEntry> Edit_Planners_SelectionOperations();

// The rows of the temporary voice planners and the voice check.
std::span<const TrecVek4PlannerEntry> Edit_Planners_AttachBranch();
