#pragma once
// Planners of whole lyric verses: a verse added from the verse dialog's record, rewritten or deleted, broken
// in two at a syllable, a stretch of it locked to a verse line, the verse lines of a line's verses moved or
// set from a verse number on, the ".Words" section cleared, one syllable rewritten, and the lyric font's
// size step.
//
// Verse numbers and verse lines are counted from 0 here, as the parsed prefixes hold them; the score text
// writes both from 1 (a verse locked on line 1.5 reads "(False,True,2.5)"). Every prefix is written by the
// prefix's own writer, so the two countings never meet by hand. New prefixes name their first note in the
// measure-and-note form ("@2,1").

#include "Vek4.Buffer.SimpleBuffer.h"

#include "Vek4.ABC.SectionFonts.h"
#include "Vek4.ABC.SectionLyrics.h"
#include "Vek4.Basic.FontInfo.h"
#include "Vek4.Symbol.LyricRecord.h"

// Verse numbers (from 0) that the planners working from a verse number on reach: 0 up to this, exclusive.
inline constexpr int32_t Lyric_VertPlannerVerseNumberEnd = 19;
// The automatic verse lines: the first verse's, and the second verse's below a first verse that stands
// lower than Lyric_AutoVertThreshold lines (else Lyric_AutoVertPos_SecondVerse).
inline constexpr float Lyric_AutoVertPos_FirstVerse = 2.3f;
inline constexpr float Lyric_AutoVertPos_SecondVerse = 3.3f;
inline constexpr float Lyric_AutoVertPos_SecondVerseLow = 4.6f;
inline constexpr float Lyric_AutoVertThreshold = 1.5f;

// The verse written whole (prefix and syllables), without blanks after its last syllable: a rewritten
// verse ends where its text ends.
QString Lyric_GetVerseTextWhole(const TrecVek4ABCParseInfo_Lyrics_Verse &AVerse);

// ---- Adding, rewriting, deleting
// The verse the record describes appended to ".Words". Refused for a record without syllables, with a
// verse number, count or locked line the prefix cannot carry, or with more syllables than the song has
// notes for from the verse's start. From and bUseBarlineCountToSkip do not change the plan.
bool CanAddLyricsVerse(const TVek4SimpleBuffer &Model, int32_t From,
                       const TrecVek4LyricVerseInfo &ALyricVerseInfo, bool bUseBarlineCountToSkip,
                       TrecVek4ABCTextReplaceItem &TextReplaceItem);
// The verse's whole text replaced by the record's verse (its syllables read from the record's text and
// reformatted when the record asks for automatic skips); refused as CanAddLyricsVerse refuses, and for a
// verse index outside the verses.
bool CanEditLyricVerse_Change(const TVek4SimpleBuffer &Model, int32_t ALyricVerseBufferIndex,
                              const TrecVek4LyricVerseInfo &NewValue,
                              TrecVek4ABCTextReplaceItem &TextReplaceItem);
// setAdd adds (at from), setChange rewrites, setRemove deletes the verse.
bool CanEditLyricVerse(const TVek4SimpleBuffer &Model, TVek4SymbolEditType AEditType, int32_t from,
                       int32_t ALyricVerseBufferIndex, const TrecVek4LyricVerseInfo &NewValue,
                       TrecVek4ABCTextReplaceItem &TextReplaceItem);
// From the caret (an empty selection; a new verse starts at the first note from the caret on its line).
bool CanEditLyricVerse_Caret(const TVek4SimpleBuffer &Model, TVek4SymbolEditType AEditType,
                             int32_t ALyricVerseBufferIndex, const TrecVek4LyricVerseInfo &NewValue,
                             TrecVek4ABCTextReplaceItem &TextReplaceItem);
// From the highlight: setAdd needs a highlighted note, setChange and setRemove a highlighted lyric.
bool CanEditLyricVerse_Highlight(const TVek4SimpleBuffer &Model, TVek4SymbolEditType AEditType,
                                 int32_t ALyricVerseBufferIndex, const TrecVek4LyricVerseInfo &NewValue,
                                 TrecVek4ABCTextReplaceItem &TextReplaceItem);

// ---- Breaking a verse
// From the syllable at BreakPosWithinVerseBuffer (not the first) on, the syllables form a verse of their own
// with the same number, its number hidden: a prefix line is inserted before that syllable.
bool CanBreakLyricVerse(const TVek4SimpleBuffer &Model, int32_t ALyricVerseBufferIndex,
                        int32_t BreakPosWithinVerseBuffer, TrecVek4ABCTextReplaceItem &TextReplaceItem);
// The same at a lyric symbol that lies in a line.
bool CanBreakLyricVerse(const TVek4SimpleBuffer &Model, int32_t ALyric,
                        TrecVek4ABCTextReplaceItem &TextReplaceItem);
// At the highlighted lyric, with an empty selection; the highlight is cleared.
bool CanBreakLyricVerse_Highlight(const TVek4SimpleBuffer &Model, TrecVek4ABCTextReplaceItem &TextReplaceItem,
                                  TrecVek4Highlight &NewHighlight);

// ---- Vertical places
// The syllables at the positions of the range stand locked on line NewVertLocationLocked; the syllables
// after the range keep their place. One prefix inserted before the range (or the verse's own prefix
// rewritten when the range starts the verse), one more after it when the range ends before the verse does.
bool CanChangeLyricVerseVertLocationOfPartial(const TVek4SimpleBuffer &Model, int32_t ALyricVerseBufferIndex,
                                              const TKtRange &BreakRangeWithinVerseBuffer,
                                              float NewVertLocationLocked,
                                              TVek4ABCTextReplaceItems &TextReplaceItems);
// The verse's part on the line to line Delta_VertPos (bForSet) or moved by it.
bool CanAdjustLyricVerseVertPos_WithinOneLine(const TVek4SimpleBuffer &Model, int32_t ALineIndex,
                                              int32_t ALyricVerseBufferIndex, float Delta_VertPos,
                                              TVek4ABCTextReplaceItems &TextReplaceItems, bool bForSet);
// The same for the verse and line of a lyric symbol.
bool CanAdjustLyricVerseVertPos_WithinOneLine(const TVek4SimpleBuffer &Model, int32_t ALyric,
                                              float Delta_VertPos, TVek4ABCTextReplaceItems &TextReplaceItems,
                                              bool bForSet);
// Every verse of exactly that one number with syllables on the line.
bool CanAdjustAllLyricVersesVertPos_WithSameVerseNumber_WithinOneLine(
    const TVek4SimpleBuffer &Model, int32_t ALineIndex, int32_t AVerseNumber, float Delta_VertPos,
    TVek4ABCTextReplaceItems &TextReplaceItems, bool bForSet);
// Every verse number from VerseNumber_from on moved by the delta.
bool CanAdjustAllLyricVersesVertPos_AfterVerseNumber_WithinOneLine(
    const TVek4SimpleBuffer &Model, int32_t ALineIndex, int32_t VerseNumber_from, float Delta_VertPos,
    TVek4ABCTextReplaceItems &TextReplaceItems);
// Verse number n from VerseNumber_from on set to VertPosForVerseNumberFrom + (n - VerseNumber_from).
bool CanAdjustAllLyricVersesVertPos_AfterVerseNumber_WithinOneLine_ForAuto(
    const TVek4SimpleBuffer &Model, int32_t ALineIndex, int32_t VerseNumber_from,
    float VertPosForVerseNumberFrom, TVek4ABCTextReplaceItems &TextReplaceItems);
// The automatic form from the lyric's verse (the first or the second verse only); with bUseDefaultPos the
// automatic lines take the place of VertPosForVerseNumberFrom.
bool CanAdjustAllLyricVersesVertPos_AfterVerseNumber_WithinOneLine_ForAuto_FromLyric(
    const TVek4SimpleBuffer &Model, int32_t ALyric, float VertPosForVerseNumberFrom, bool bUseDefaultPos,
    TVek4ABCTextReplaceItems &TextReplaceItems);
bool CanAdjustAllLyricVersesVertPos_AfterVerseNumber_WithinOneLine_ForAuto_Highlight(
    const TVek4SimpleBuffer &Model, TVek4ABCTextReplaceItems &TextReplaceItems);
// The lyric's verse number and every later one on its line moved by the delta.
bool CanMoveAllLyricVersesVertPos_AfterVerseNumber_WithinOneLine_FromLyric(
    const TVek4SimpleBuffer &Model, int32_t ALyric, float Delta_VertPos,
    TVek4ABCTextReplaceItems &TextReplaceItems);
bool CanMoveAllLyricVersesVertPos_AfterVerseNumber_WithinOneLine_Highlight(
    const TVek4SimpleBuffer &Model, float Delta_VertPos, TVek4ABCTextReplaceItems &TextReplaceItems);

// The verse line a verse stands on in a line, counted in verse lines (a compound verse that the line
// spreads over the separate verses counts at the middle of them); 0 for an unusable verse or line.
float Lyric_GetActualVerseLine(const TVek4SimpleBuffer &Model, int32_t AVerseBufferIndex, int32_t ALineIndex);
// The nearest lyric above ALyric on its page: the next row up within 10 mm horizontally, and in it the
// horizontally nearest; -1 when none.
int32_t Lyric_FindLyricAbove(const TVek4SimpleBuffer &Model, int32_t ALyric);

// ---- The section, one syllable, the font
// ".Words" left with its keyword line.
bool CanClearSection_Lyric(const TVek4SimpleBuffer &Model, TrecVek4ABCTextReplaceItem &TextReplaceItem);
// The syllable's text (without its skip marks) rewritten.
bool CanChangePureLyric(const TVek4SimpleBuffer &Model, int32_t ALyric,
                        const TrecVek4SymbolPureLyricData &NewValue,
                        TrecVek4ABCTextReplaceItem &TextReplaceItem);
// The highlighted syllable (empty selection); the highlight stays.
bool CanChangePureLyric_Highlight(const TVek4SimpleBuffer &Model, const TrecVek4SymbolPureLyricData &NewValue,
                                  TrecVek4ABCTextReplaceItem &TextReplaceItem,
                                  TrecVek4Highlight &NewHighlight);
// One size step of the lyric font as AFonts holds it (larger, or smaller with bNarrow); refused when it
// would leave 4 to 72 pt.
bool CanZoomFontSize_Lyric(const TVek4SimpleBuffer &Model, const TVek4FontRoleService &AFonts, bool bNarrow,
                           TVek4ABCTextReplaceItems &TextReplaceItems);
