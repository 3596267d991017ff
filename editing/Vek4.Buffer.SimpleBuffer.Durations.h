#pragma once
// How long notes are and how they are grouped or ornamented: durations and underlines written into a
// note's duration token, the connection of underlines in its control options, rhythm patterns over the
// notes of one beat, notes turned into the left or right grace notes of a neighbour, and notes joined
// into a chord.

#include "Vek4.Buffer.SimpleBuffer.h"

// The duration token of any note (rests and drums too) written anew; where the note has none it goes
// right after the pitches.
bool CanChangeNote_SetDuration(const TVek4SimpleBuffer &Model, int32_t ANote, TVek4Duration NewDuration,
                               TrecVek4ABCTextReplaceItem &TextReplaceItem);
// The note left of the caret; refused with a highlight or a selection.
bool CanChangeNote_SetDuration_Caret(const TVek4SimpleBuffer &Model, TVek4Duration NewDuration,
                                     TrecVek4ABCTextReplaceItem &TextReplaceItem);
// Every note of the range; other symbols are passed over.
bool CanChangeNote_SetDuration_Range(const TVek4SimpleBuffer &Model, const TKtRange &ABasicIndexRange,
                                     TVek4Duration NewDuration, TVek4ABCTextReplaceItems &TextReplaceItems);
// The selection, or the note left of the caret; refused with a highlight.
bool CanChangeNote_SetDuration_CaretOrSelection(const TVek4SimpleBuffer &Model, TVek4Duration NewDuration,
                                                TVek4ABCTextReplaceItems &TextReplaceItems);
// The caret note one underline shorter, from a thirty-second or sixty-fourth back to a quarter.
bool CanChangeNote_ToggleUnderline_Caret(const TVek4SimpleBuffer &Model,
                                         TrecVek4ABCTextReplaceItem &TextReplaceItem);
// One underline more for the range's common duration (a quarter for notes of different durations, an
// eighth for quarters, a quarter again after sixty-fourths), written to every note.
bool CanToggleUnderline_Range(const TVek4SimpleBuffer &Model, const TKtRange &ABasicIndexRange,
                              TVek4ABCTextReplaceItems &TextReplaceItems);
bool CanToggleUnderline_Selection(const TVek4SimpleBuffer &Model, TVek4ABCTextReplaceItems &TextReplaceItems,
                                  TrecVek4Selection &NewSelection);
// Every note gets ACount underlines (0 to 4; any other count a quarter).
bool CanSetUnderline_Range(const TVek4SimpleBuffer &Model, const TKtRange &ABasicIndexRange, int32_t ACount,
                           TVek4ABCTextReplaceItems &TextReplaceItems);
// The selection or the caret note; the new selection is the caret without a selection.
bool CanSetUnderline_CaretOrSelection(const TVek4SimpleBuffer &Model, int32_t ACount,
                                      TVek4ABCTextReplaceItems &TextReplaceItems,
                                      TrecVek4Selection &NewSelection);
// The connection of a note's underlines with the next note's, set or flipped (both notes with
// underlines); the caret form flips it for the note left of the caret.
bool CanSetUnderlineConnectType(const TVek4SimpleBuffer &Model, int32_t ABasicIndex,
                                TVek4UnderlineConnectType NewValue,
                                TrecVek4ABCTextReplaceItem &TextReplaceItem);
bool CanToggleUnderlineConnectType(const TVek4SimpleBuffer &Model, int32_t ABasicIndex,
                                   TrecVek4ABCTextReplaceItem &TextReplaceItem);
bool CanToggleUnderlineConnectType_Caret(const TVek4SimpleBuffer &Model,
                                         TrecVek4ABCTextReplaceItem &TextReplaceItem);
// The notes of one beat regrouped: the next often-used rhythm pattern of their beat unit and count,
// or (bSetDVGroup) NewDVGroupItemForSet, which must have as many notes as the range symbols. A tuplet
// pattern comes with its tuplet arc and is refused when the arc cannot be written; a plain pattern
// takes away a tuplet arc that lies on exactly these notes.
bool CanToggleOrSetDVGroup_Range(const TVek4SimpleBuffer &Model, const TKtRange &ABasicIndexRange,
                                 bool bSetDVGroup, TVek4ABCTextReplaceItems &TextReplaceItems,
                                 const TrecVek4DVGroupItem &NewDVGroupItemForSet, bool bStartAtFullBeat,
                                 bool bAllNotesMustBe4th);
// The beat ending at the note left of the caret regrouped; or, when barlines come by themselves and
// the notes just typed fill the measure, that barline (bBarlineInsertted).
bool CanToggleDVGroup_Caret(const TVek4SimpleBuffer &Model, TVek4ABCTextReplaceItems &TextReplaceItems,
                            TrecVek4Selection &NewSelection, bool &bBarlineInsertted);
bool CanToggleDVGroup_Selection(const TVek4SimpleBuffer &Model, TVek4ABCTextReplaceItems &TextReplaceItems);
bool CanSetDVGroup_CaretOrSelection(const TVek4SimpleBuffer &Model,
                                    const TrecVek4DVGroupItem &NewDVGroupItemForSet,
                                    TVek4ABCTextReplaceItems &TextReplaceItems,
                                    TrecVek4Selection &NewSelection);
// Notes of one duration (no chords) become the left grace notes of the note after them, which loses
// any it had: the range's text deleted and that note's grace token written, with the far marks of arcs
// the range cuts and the attachments on it. An empty range at a note deletes the note's grace notes.
bool CanConvertRangeToGrace(const TVek4SimpleBuffer &Model, const TKtRange &ABasicIndexRange,
                            TVek4ABCTextReplaceItems &TextReplaceItems);
// The caret ends right of the note that carries the grace notes.
bool CanConvertRangeToGrace_Selection(const TVek4SimpleBuffer &Model,
                                      TVek4ABCTextReplaceItems &TextReplaceItems,
                                      TrecVek4Selection &NewSelection);
// A right-grace text attachment on the note, placed just right of it; the group is measured on the
// current measuring surface (or on one of its own when there is none).
bool CanAddRightGrace(const TVek4SimpleBuffer &Model, int32_t ABasicIndex, const TVek4Pitches &APitches,
                      TrecVek4ABCTextReplaceItem &TextReplaceItem);
// Notes of one duration (no chords) become right grace notes of the note just before them.
bool CanConvertRangeToRightGrace(const TVek4SimpleBuffer &Model, const TKtRange &ABasicIndexRange,
                                 TVek4ABCTextReplaceItems &TextReplaceItems);
bool CanConvertSelectionToRightGrace(const TVek4SimpleBuffer &Model,
                                     TVek4ABCTextReplaceItems &TextReplaceItems,
                                     TrecVek4Selection &NewSelection);
// The note's pitches set to a chord of APitches (at most 8), the note's main pitch first when it is
// among them; refused for drum notes.
bool CanSetPitchesOfChord(const TVek4SimpleBuffer &Model, int32_t ABasicIndex, const TVek4Pitches &APitches,
                          TrecVek4ABCTextReplaceItem &TextReplaceItem);
// Pitched notes become one chord on the first of them: their pitches join its own (repeated pitches
// once, unless the document allows them twice; at most 8), the others are deleted.
bool CanConvertRangeToChord(const TVek4SimpleBuffer &Model, const TKtRange &ABasicIndexRange,
                            TVek4ABCTextReplaceItems &TextReplaceItems);
// The caret ends right of the chord.
bool CanConvertRangeToChord_Selection(const TVek4SimpleBuffer &Model,
                                      TVek4ABCTextReplaceItems &TextReplaceItems,
                                      TrecVek4Selection &NewSelection);
