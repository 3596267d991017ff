#pragma once
// Lyric verses that follow inserted, deleted and merged notes, and the planners they use: a verse start
// moves by rewriting its prefix, a syllable inside a verse moves by rewriting the skip marks after the
// syllable before it, and a deleted note takes its syllable along.
//
// Verse starts are rewritten in the note-index form "@1,n": it counts notes only, so a barline or a
// Return inserted or deleted before the verse leaves it on its note, where "@measure,note" would not.

#include "Vek4.Buffer.SimpleBuffer.h"

// What lyric verses do when notes are inserted, deleted or merged; each appends to the list.
void Lyric_GetReplaceItems_WhenInsert(const TVek4SimpleBuffer &Model, int32_t ABasicIndex, int32_t NoteOffset,
                                      TVek4ABCTextReplaceItems &TextReplaceItems);
void Lyric_GetReplaceItems_WhenDeleteSymbol(const TVek4SimpleBuffer &Model, int32_t ABasicIndex,
                                            int32_t NoteOffset, TVek4ABCTextReplaceItems &TextReplaceItems);
void Lyric_GetReplaceItems_WhenDeleteRange(const TVek4SimpleBuffer &Model, const TKtRange &ABasicIndexRange,
                                           int32_t NoteOffset, TVek4ABCTextReplaceItems &TextReplaceItems);
bool ProcessLyric_WhenConvertRangeToGraceOrChord(const TVek4SimpleBuffer &Model, const TKtRange &BasicRange,
                                                 bool bForChord, TVek4ABCTextReplaceItems &TextReplaceItems);

// ---- Lyric verse planners: verse starts, syllable moves, skip marks and deletions
// The verse starts at the NewNoteIndex-th note of the score, or NoteOffset notes from where it starts;
// the prefix is rewritten in the note-index form "@1,n".
bool Lyrics_CanMoveVerse_FromNoteIndex(const TVek4SimpleBuffer &Model, int32_t VerseIndex,
                                       int32_t NewNoteIndex, TrecVek4ABCTextReplaceItem &TextReplaceItem);
bool Lyrics_CanMoveVerse_FromNoteOffset(const TVek4SimpleBuffer &Model, int32_t VerseIndex,
                                        int32_t NoteOffset, TrecVek4ABCTextReplaceItem &TextReplaceItem);
// The syllable and every later one of its verse move ANoteOffset notes: the verse prefix for its
// first syllable, else the skip marks after the syllable before it.
bool Lyrics_CanMoveLyrics(const TVek4SimpleBuffer &Model, int32_t ALyric, int32_t ANoteOffset,
                          TrecVek4ABCTextReplaceItem &TextReplaceItem);
// As above; with bMoveAllOfAfter the later verses of the same number move their starts as well.
bool Lyrics_CanMoveLyrics_All_FromLyric(const TVek4SimpleBuffer &Model, int32_t ALyric, int32_t ANoteOffset,
                                        bool bMoveAllOfAfter, TVek4ABCTextReplaceItems &TextReplaceItems);
// The skip marks after a syllable become the relative location's text. New marks go right after the
// syllable's last non-blank character; marks removed after an English word leave one blank.
bool Lyrics_CanChangeLyricRightLocation(const TVek4SimpleBuffer &Model,
                                        const TrecVek4ABCParseInfo_Lyric *APLyricParseInfo,
                                        const TrecVek4HorzLocation &NewHorzLocation,
                                        TrecVek4ABCTextReplaceItem &TextReplaceItem);
bool Lyrics_CanChangeLyricRightLocation(const TVek4SimpleBuffer &Model, int32_t ALyric,
                                        const TrecVek4HorzLocation &NewHorzLocation,
                                        TrecVek4ABCTextReplaceItem &TextReplaceItem);
// The verse loses the syllable of the basic symbol at DeletePos, which is being deleted: a verse of
// one syllable goes whole; a verse losing its first syllable starts at its next one; the syllable
// before closes the gap. False when the verse does not reach DeletePos.
bool Lyrics_CanDeleteLyric(const TVek4SimpleBuffer &Model, int32_t VerseIndex, int32_t DeletePos,
                           TVek4ABCTextReplaceItems &TextReplaceItems);
bool CanDeleteLyric_FromLyric(const TVek4SimpleBuffer &Model, int32_t ALyric,
                              TrecVek4ABCTextReplaceItem &TextReplaceItem);
bool CanDeleteLyric_FromNote(const TVek4SimpleBuffer &Model, int32_t VerseIndex, int32_t ANote,
                             TrecVek4ABCTextReplaceItem &TextReplaceItem);
// The verse's syllables whose notes lie in the range, as attach indexes; empty when none.
TKtRange _Lyric_GetAttachIndexRangeFromBasicIndexRange(const TVek4SimpleBuffer &Model,
                                                       int32_t AVerseBufferIndex,
                                                       const TKtRange &ABasicIndexRange);
// The verse's whole text goes.
bool CanDeleteLyricsVerse(const TVek4SimpleBuffer &Model, int32_t ALyricVerseBufferIndex,
                          TrecVek4ABCTextReplaceItem &TextReplaceItem);
// A verse that a deleted range cuts into loses the syllables of the range and keeps the others on
// their notes.
void _Lyric_GetReplaceItems_WhenDeleteRangeInVerse(const TVek4SimpleBuffer &Model, int32_t AVerseBufferIndex,
                                                   const TKtRange &ABasicIndexRange,
                                                   TVek4ABCTextReplaceItems &TextReplaceItems);
