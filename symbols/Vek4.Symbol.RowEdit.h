#pragma once
// Edit rules of one row of basic symbols, shared by the page model's planners and a temporary voice's:
// each turns one edit into replacements of the text the row was read from and changes nothing itself.
// True when the items are valid; on false a single item is invalid and a list is empty. An index outside
// the row is refused.

#include "MyUtils.Range.h"
#include "Vek4.ABC.Common.h"
#include "Vek4.Symbol.RowView.h"

#include <cstdint>
#include <functional>

class TVek4SymbolNote;

// One item per symbol of the range that APlanner plans for; the range is cut to the row. True when any.
using TVek4RowItemPlanner = std::function<bool(int32_t ABasicIndex, TrecVek4ABCTextReplaceItem &Item)>;
bool Row_PlanEach(const IVek4RowView &View, const TKtRange &ARange, const TVek4RowItemPlanner &APlanner,
                  TVek4ABCTextReplaceItems &TextReplaceItems);

const TVek4SymbolNote *Row_NoteAt(const IVek4RowView &View, int32_t AIndex);

// ---------------------------------------------------------------------------------------------------
// Control options

// The options the symbol's text holds; the defaults for a kind without them.
TrecVek4SymbolControlOptions Row_ControlOptionsOf(const IVek4RowView &View, int32_t ABasicIndex);
// Refused for a return, which takes no options in the text.
bool Row_CanChangeControlOptions(const IVek4RowView &View, int32_t ABasicIndex,
                                 const TrecVek4SymbolControlOptions &NewValue,
                                 TrecVek4ABCTextReplaceItem &TextReplaceItem);
// Refused for a return, which takes no options in the text, and for a level past shlOther.
bool Row_CanChangeHideLevel(const IVek4RowView &View, int32_t ABasicIndex, TVek4SymbolHideLevel AHideLevel,
                            TrecVek4ABCTextReplaceItem &TextReplaceItem);
// A locked coefficient keeps the symbol's advance width; 0 unlocks it.
bool Row_CanSetAWCoef(const IVek4RowView &View, int32_t ABasicIndex, float NewValue,
                      TrecVek4ABCTextReplaceItem &TextReplaceItem);
// Without bUnlockRightlineSpacing a locked dash and dot spacing stays as the user set it.
bool Row_CanUnlockAWCoef(const IVek4RowView &View, int32_t ABasicIndex, bool bUnlockRightlineSpacing,
                         TrecVek4ABCTextReplaceItem &TextReplaceItem);

// ---------------------------------------------------------------------------------------------------
// Notes

bool Row_CanChangeNote_Pitch(const IVek4RowView &View, int32_t ANote, const TrecVek4Pitch &NewPitch,
                             TrecVek4ABCTextReplaceItem &TextReplaceItem);
// Refused for no pitch at all: "[]" reads as no note, and the note would vanish.
bool Row_CanChangeNote_Pitches(const IVek4RowView &View, int32_t ANote, const TVek4Pitches &NewPitches,
                               TrecVek4ABCTextReplaceItem &TextReplaceItem);
bool Row_CanChangeNote_SetDuration(const IVek4RowView &View, int32_t ANote, TVek4Duration NewDuration,
                                   TrecVek4ABCTextReplaceItem &TextReplaceItem);
// The grace pitches move with the note, so both are written again; refused for a rest and a drum note.
bool Row_CanChangeNote_Octave(const IVek4RowView &View, int32_t ANote, bool bDecrease,
                              TrecVek4ABCTextReplaceItem &TextReplaceItem);
// Removes the last grace pitch when it is APitch, else adds APitch.
bool Row_CanChangeNote_AddOrRemoveGracePitch(const IVek4RowView &View, int32_t ANote,
                                             const TrecVek4Pitch &APitch,
                                             TrecVek4ABCTextReplaceItem &TextReplaceItem);
// Removes APitch from a chord, or adds it; bEnableSamePitch lets a chord hold a pitch twice.
bool Row_CanChangeNote_AddOrRemoveChordPitch(const IVek4RowView &View, int32_t ANote,
                                             const TrecVek4Pitch &APitch, bool bEnableSamePitch,
                                             TrecVek4ABCTextReplaceItem &TextReplaceItem);
// The articulation cycle: an unmarked note gets BoYin, a single mark steps BoYin, ZhongYin, DunYin,
// BaoChiYin, YanYin, ChanYin and then goes (as DunYin2 and BoYin2 go at once); two or more refuse.
bool Row_CanChangeNote_ToggleArticulation(const IVek4RowView &View, int32_t ANote,
                                          TrecVek4ABCTextReplaceItem &TextReplaceItem);
// Every pitch moved; with bAllowDrumChar a drum note steps to the next (Offset > 0) or previous drum
// character instead of being refused.
bool Row_CanTranspose(const IVek4RowView &View, int32_t ANote, int32_t Offset, bool bSemitone,
                      bool bAllowDrumChar, TrecVek4ABCTextReplaceItem &TextReplaceItem);

// ---------------------------------------------------------------------------------------------------
// Arcs. Arc starts pair with the endings after them as brackets do, and at one note the shorter arcs are
// written nearer the pitch; a start must therefore go outside the arcs it encloses and inside the others.

// Every arc start and every ")" of the row belongs to one of its arcs.
bool Row_ArcMarksArePaired(const IVek4RowView &View);
// Where the start and the ")" of a new arc between two notes go; refused for an arc that exists, one that
// would cross another, and a row whose arc marks do not all pair (a stray mark would pair with the new
// one and make another arc than the one planned).
bool Row_CanAddArc(const IVek4RowView &View, int32_t ABasicIndex_ArcStart, int32_t ABasicIndex_ArcEnd,
                   int32_t &ABCTextInsertPos_ArcStart, int32_t &ABCTextInsertPos_ArcEnd);
// With bWithTuplet the start carries the number of notes in the range.
bool Row_CanAddArc_Range(const IVek4RowView &View, const TKtRange &ABasicIndexRange, bool bWithTuplet,
                         TVek4ABCTextReplaceItems &TextReplaceItems);
// The shortest arc from the note, forward; backward, the shortest arc to it. Refused when one already
// starts (ends) there.
bool Row_CanAddArc_From(const IVek4RowView &View, int32_t From, bool bBackward,
                        TVek4ABCTextReplaceItems &TextReplaceItems);
// Both marks of arc AArcInfoIndex deleted.
bool Row_CanDeleteArc(const IVek4RowView &View, int32_t AArcInfoIndex,
                      TVek4ABCTextReplaceItems &TextReplaceItems);
// Deletes the arc lying exactly on the range, or adds one.
bool Row_CanToggleArc_Range(const IVek4RowView &View, const TKtRange &ABasicIndexRange, bool bWithTuplet,
                            TVek4ABCTextReplaceItems &TextReplaceItems);
// The arc reaches the next note it can (the previous one, bBackward), no further than ALimit; only the
// moved mark changes.
bool Row_CanExtendArc(const IVek4RowView &View, int32_t AArcInfoIndex, int32_t ALimit, bool bBackward,
                      TVek4ABCTextReplaceItems &TextReplaceItems);
