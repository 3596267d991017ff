#pragma once
// Notes typed into the voice and the pitch part of existing notes: entry at the caret with the automatic
// barline, notes given as text, octaves, pitches, accidentals, grace and chord pitches, transposition.
// A note is rewritten only in its pitch tokens, so its duration, marks, arcs and options stay.

#include "Vek4.Buffer.SimpleBuffer.h"

// A note typed at an insertion point, written as its pitch and duration marks.
bool CanInsertSymbol_PureNote(const TVek4SimpleBuffer &Model, int32_t InsertPos,
                              const TrecVek4MusicPureNote &APPureNote,
                              TVek4ABCTextReplaceItems &TextReplaceItems);
// The note at the caret, led by " | " when barlines come by themselves, no note has been typed since
// the count was reset and the measure before the caret is full. The caret ends right of the note.
bool CanInsertSymbol_PureNote_Caret(const TVek4SimpleBuffer &Model, const TrecVek4MusicPureNote &APPureNote,
                                    TVek4ABCTextReplaceItems &TextReplaceItems, bool &bBarlineInsertted,
                                    TrecVek4Selection &NewSelection);
// A normal barline at the caret when the symbol left of it fills its measure (never in a free meter).
bool CanAutoInsertBarline_Caret(const TVek4SimpleBuffer &Model, TVek4ABCTextReplaceItems &TextReplaceItems,
                                TrecVek4Selection &NewSelection);
// A note given as score text inserted at an insertion point, put in place of a note, or deleted.
bool CanEditNote(const TVek4SimpleBuffer &Model, TVek4SymbolEditType AEditType, int32_t ABasicIndex,
                 TVek4ABCTextReplaceItems &TextReplaceItems, const QString &NewValue_ABCText);
// One octave down or up, grace notes with it; refused for rests, drums and at the outer octaves.
bool CanChangeNote_Octave(const TVek4SimpleBuffer &Model, int32_t ABasicIndex, bool bDecrease,
                          TrecVek4ABCTextReplaceItem &TextReplaceItem);
bool CanChangeNote_Octave_Caret(const TVek4SimpleBuffer &Model, bool bDecrease,
                                TrecVek4ABCTextReplaceItem &TextReplaceItem);
bool CanChangeNote_Octave_Selection(const TVek4SimpleBuffer &Model, bool bDecrease,
                                    TVek4ABCTextReplaceItems &TextReplaceItems);
// The pitches of any note (rests, drums and chords included) replaced by one pitch or a chord.
bool CanChangeNote_Pitch(const TVek4SimpleBuffer &Model, int32_t ANote, const TrecVek4Pitch &NewPitch,
                         TrecVek4ABCTextReplaceItem &TextReplaceItem);
bool CanChangeNote_Pitches(const TVek4SimpleBuffer &Model, int32_t ANote, const TVek4Pitches &NewPitches,
                           TrecVek4ABCTextReplaceItem &TextReplaceItem);
bool CanChangeNote_Pitch_Range(const TVek4SimpleBuffer &Model, const TKtRange &ABasicIndexRange,
                               const TrecVek4Pitch &NewPitch, TVek4ABCTextReplaceItems &TextReplaceItems);
// The caret ends at the selection's tail.
bool CanChangeNote_Pitch_Selection(const TVek4SimpleBuffer &Model, const TrecVek4Pitch &NewPitch,
                                   TVek4ABCTextReplaceItems &TextReplaceItems,
                                   TrecVek4Selection &NewSelection);
// Accidentals go on single pitched notes only: chords, rests and drums are passed over.
bool CanChangeNote_SetAccidental(const TVek4SimpleBuffer &Model, int32_t ANote, TVek4Accidental NewValue,
                                 TrecVek4ABCTextReplaceItem &TextReplaceItem);
bool CanChangeNote_SetAccidental_Range(const TVek4SimpleBuffer &Model, const TKtRange &ABasicIndexRange,
                                       TVek4Accidental NewValue, TVek4ABCTextReplaceItems &TextReplaceItems);
bool CanChangeNote_SetAccidental_CaretOrSelection(const TVek4SimpleBuffer &Model, TVek4Accidental NewValue,
                                                  TVek4ABCTextReplaceItems &TextReplaceItems);
// The accidental after the first eligible note's, set on every eligible note.
bool CanChangeNote_ToggleAccidental_CaretOrSelection(const TVek4SimpleBuffer &Model,
                                                     TVek4ABCTextReplaceItems &TextReplaceItems);
// By Offset scale steps or semitones; a drum note steps its character when bAllowDrumChar. Grace
// pitches stay; a chord moves whole or not at all.
bool CanTranspose(const TVek4SimpleBuffer &Model, int32_t ANote, int32_t Offset,
                  TrecVek4ABCTextReplaceItem &TextReplaceItem, bool bAllowDrumChar, bool bSemitone);
// Drum characters step only when the range is one symbol.
bool CanTranspose_Range(const TVek4SimpleBuffer &Model, const TKtRange &ABasicIndexRange, int32_t Offset,
                        TVek4ABCTextReplaceItems &TextReplaceItems, bool bSemitone);
bool CanTranspose_CaretOrSelection(const TVek4SimpleBuffer &Model, int32_t Offset, bool bSemitone,
                                   TrecVek4Selection &NewSelection,
                                   TVek4ABCTextReplaceItems &TextReplaceItems, bool bAllDocWhenNoSelection);
// Grace pitches: the same pitch again takes the last one back, else it is appended (at most 8).
bool CanChangeNote_AddOrRemoveGracePitch(const TVek4SimpleBuffer &Model, int32_t ABasicIndex,
                                         const TrecVek4Pitch &APitch,
                                         TrecVek4ABCTextReplaceItem &TextReplaceItem);
bool CanChangeNote_AddOrRemoveGracePitch_Caret(const TVek4SimpleBuffer &Model, const TrecVek4Pitch &APitch,
                                               TrecVek4ABCTextReplaceItem &TextReplaceItem);
// The left grace pitches replaced by APitches; an empty array removes them.
bool CanSetPitchesOfLeftGrace(const TVek4SimpleBuffer &Model, int32_t ABasicIndex,
                              const TVek4Pitches &APitches, TrecVek4ABCTextReplaceItem &TextReplaceItem);
// A chord pitch added, or removed when it is there (never the only one; at most 8).
bool CanChangeNote_AddOrRemoveChordPitch(const TVek4SimpleBuffer &Model, int32_t ABasicIndex,
                                         const TrecVek4Pitch &APitch,
                                         TrecVek4ABCTextReplaceItem &TextReplaceItem);
bool CanChangeNote_AddOrRemoveChordPitch_Caret(const TVek4SimpleBuffer &Model, const TrecVek4Pitch &APitch,
                                               TrecVek4ABCTextReplaceItem &TextReplaceItem);
// The voice text with its notes from NoteOffset_FullBeat on turned into the drums of sDrum (one
// character a note), for a preview; the text unchanged when nothing converts.
bool ABCText_ConvertNoteToDrum_ForPreview(const QString &ABCText_Voice, int32_t NoteOffset_FullBeat,
                                          QString &Result, const QString &sDrum);
