#pragma once
// Planners of syllables across a verse: a syllable joined with the one before it, the pieces of one verse
// entered as separate entries joined into one, the skip marks re-computed from a syllable on, the next
// syllable to edit in a direction, and the slurs the first verse's melismas call for.

#include "Vek4.Buffer.SimpleBuffer.h"

#include "Vek4.ABC.SectionLyrics.h"
#include "Vek4.Buffer.SimpleBuffer.Status.h"
#include "Vek4.Symbol.LyricRecord.h"

// ---- Joining syllables
// Extension lines under a syllable joined onto a note of this duration: 3 up to a double-dotted
// sixteenth, 2 for the eighths, 1 for anything longer (a duration-less note counts as a quarter).
int32_t Lyric_MergedUnderlineCount(TVek4Duration ADuration);
// The syllable joined into the one before it in its verse (the hull of both texts rewritten as one
// syllable, with the extension lines its note's duration asks for). Refused at a verse's first syllable,
// across verses and when the earlier syllable's symbol is no note.
bool Lyrics_CanMergeLyric(const TVek4SimpleBuffer &Model, int32_t ALyric,
                          TrecVek4ABCTextReplaceItem &TextReplaceItem);
// The highlighted syllable; the highlight moves one attach index back, onto the joined syllable.
bool Lyrics_CanMergeLyric_Highlight(const TVek4SimpleBuffer &Model,
                                    TrecVek4ABCTextReplaceItem &TextReplaceItem,
                                    TrecVek4Highlight &NewHighlight);

// ---- Joining verse entries
// Verse 2's syllables appended to verse 1's record, the last syllable so far pointing over the notes up to
// verse 2's first one. LastBasicIndexOfVerse1 (negative: taken from verse 1's last syllable) becomes the
// note of verse 2's last syllable, so calls chain. Refused when verse 2 starts before verse 1.
bool _MergeVerse(const TVek4SimpleBuffer &Model, TrecVek4ABCParseInfo_Lyrics_Verse *APVerse1,
                 const TrecVek4ABCParseInfo_Lyrics_Verse *APVerse2, int32_t &LastBasicIndexOfVerse1);
// The entries of one verse number over the range, in start order up to the first compound entry, locked
// entry, or (for a range over several lines) entry in a multi-part system, become the first of them; the
// others are deleted. Refused for fewer than two such entries.
bool CanMergeAllVersesWithSameVerseNumber(const TVek4SimpleBuffer &Model, int32_t VerseNumber,
                                          TVek4ABCTextReplaceItems &TextReplaceItems,
                                          const TKtRange &BasicIndexRange);
// The same for every verse number of the entries starting in the range, lowest first; True when one
// number merged at least.
bool CanMergeAllVerses(const TVek4SimpleBuffer &Model, TVek4ABCTextReplaceItems &TextReplaceItems,
                       const TKtRange &VerseStartBasicIndexRange);
bool CanMergeAllVerses_Range(const TVek4SimpleBuffer &Model, TVek4ABCTextReplaceItems &TextReplaceItems,
                             const TKtRange &VerseStartBasicIndexRange);

// ---- Skip marks from a syllable on
// Each syllable from fromLyric to its verse's end gets the skip marks that put the next one on the next
// note that takes a syllable (past slurs, accompaniments and rests). True for a usable syllable even when
// the verse is in shape already and nothing is planned.
bool CanReformatLyricsVerseFromPos(const TVek4SimpleBuffer &Model, int32_t fromLyric,
                                   TVek4ABCTextReplaceItems &TextReplaceItems);
bool CanReformatLyricsVerseFromPos_Highlight(const TVek4SimpleBuffer &Model,
                                             TVek4ABCTextReplaceItems &TextReplaceItems);

// ---- The syllable to edit next
// Left and right step through the verse; up and down choose on the page; line start and end stay in the
// verse on From's line; document start and end go to the verse's ends. NewHighlightPos is -1 on False.
bool _SelectLyricToEdit2(const TVek4SimpleBuffer &Model, int32_t From, TVek4MoveDirection ADirection,
                         int32_t &NewHighlightPos);
// The geometric choice among the lyrics on From's page: left and right in its row, up and down the nearest
// row within 10 mm horizontally and in it the horizontally nearest.
bool _SelectLyricToEdit(const TVek4SimpleBuffer &Model, int32_t From, TVek4MoveDirection ADirection,
                        int32_t &NewHighlightPos);
bool CanSelectLyricToEdit_Highlight(const TVek4SimpleBuffer &Model, TVek4MoveDirection ADirection,
                                    TrecVek4Highlight &NewHighlight);

// ---- Slurs and prefixes
// A slur over the notes of each syllable of the verses that the first verse sings in (from the syllable's
// note to the last note before the next syllable), where none lies on or across them; slurs already there
// stay. True when one slur is planned at least.
bool CanAddArcToFitLyric_AllVerseIncludeFirstVerse(const TVek4SimpleBuffer &Model,
                                                   TVek4ABCTextReplaceItems &TextReplaceItems);
// The prefixes a syllable is offered: the fixed ones, then those the document's syllables use, each once.
QStringList Lyric_GetPrefixChoices(const TVek4SimpleBuffer &Model);
