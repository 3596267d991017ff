#pragma once
// The ".Words" section (called "Lyrics" in names): a run of verses, each opened by a verse prefix and
// continued by syllables that the engine puts under the notes one after another.
//
//   W1@1,1: la la li|// li          verse 1 from the first note; "li" skips to the 3rd note after a bar
//   W2-3(True)@3,2(False,Lyric,0.80): {((爱[我]))} 你    verses 2 and 3 together, numbered, scaled
//
// A verse prefix is "W" [n ["-" c]] ":" in its short form; in its long form optional vertical
// information in parentheses, a horizontal location (required) and optional extra data in parentheses
// come before the ":". A syllable is plain ("la", "la-", "(ni", "hao,", one CJK character) or braced
// ("{a__}" with two extension lines, "[" and "]" around the centred part); skip marks after it ("|" per
// barline, "/" per note) say how far the next syllable moves on.

#include "MyUtils.OnDemand.h"
#include "Vek4.ABC.SymbolCommon.h"
#include "Vek4.Symbol.LyricRecord.h"

#include <QString>

#include <utility>
#include <vector>

// ---------------------------------------------------------------------------------------------------
// Verse prefixes

// The last verse index (from 0) a verse can have: larger verse numbers are refused when read.
constexpr int32_t Lyric_MaxVerseIndex = 1000;

// Which verses a prefix stands for and how their number and line show.
struct TrecVek4LyricVersePrefix_VertInfo {
    int32_t VerseNumber = 0; // the first verse, from 0
    int32_t VerseCount = 1;  // verses that share the lyrics
    bool bShowVerseNumber = false;
    bool bLockVertLocation = false;
    float VertLocation_Locked = 0; // the fixed line, from 0

    void Initialize(int32_t AVerseNumber, int32_t AVerseCount, bool AbShowVerseNumber,
                    bool AbLockVertLocation, float AVertLocation_Locked);
    void SetToDefault() { *this = TrecVek4LyricVersePrefix_VertInfo(); }
    TKtRange GetVerseNumberRange() const { return TKtRange::Create(VerseNumber, VerseCount); }
    bool IncludeFirstVerse() const { return VerseNumber == 0; }
    bool IsCompound() const { return VerseNumber == 0 && VerseCount > 1; }
    // The locked line when locked, else the verse number.
    float GetRealVertLocation() const;
    bool RealVertLocationNotSameWithVerseNumber() const;
    // "W" and the number ("W2", "W2-3"), then "(show,lock,line)" when locked or "(show)" when only the
    // number shows. Numbers and counts the reader cannot take are written as the nearest it can: a
    // count above 9 as 9, a count below 1 as 1, a verse below the first as the first.
    QString ToABCText() const;

    friend bool operator==(const TrecVek4LyricVersePrefix_VertInfo &,
                           const TrecVek4LyricVersePrefix_VertInfo &) = default;
};

struct TrecVek4LyricVersePrefix {
    TrecVek4LyricVersePrefix_VertInfo VertInfo;
    TrecVek4HorzLocation HorzLocation; // default "@1,1", the first note
    TrecVek4LyricExtraData ExtraInfo;

    void Initialize(const TrecVek4LyricVersePrefix_VertInfo &AVertInfo,
                    const TrecVek4HorzLocation &AHorzLocation, const TrecVek4LyricExtraData &AExtraInfo);
    void SetToDefault();
    float GetRealVertLocation() const { return VertInfo.GetRealVertLocation(); }
    // The vertical information, the location and the extra data (nothing when default), then ":".
    // Without vertical information and extra data a prefix without location is "W1:"; with them it
    // gets the default location, which the long form requires.
    QString ToABCText() const;

    friend bool operator==(const TrecVek4LyricVersePrefix &, const TrecVek4LyricVersePrefix &) = default;
};

struct TrecVek4LyricVersePrefix_WithParseInfo {
    TrecVek4ABCParseInfo_SymbolHeader Header; // pitLocationPrefix when valid
    TrecVek4LyricVersePrefix Value;

    bool IsValid() const { return Header.IsValid(); }
    void SetToInvalid();
    // The default prefix of lyrics written before any prefix, standing at ARange.
    void SetToDefaultForLyrics(const TKtRange &ARange);
};

// A verse as the editing dialogs hand it over.
struct TrecVek4LyricVerseInfo {
    TrecVek4LyricVersePrefix_VertInfo VertInfo;
    TrecVek4HorzLocation HorzLocation;
    TrecVek4LyricExtraData ExtraData;
    bool bAutoRightLocate = false;
    QString ABCText_Lyrics;

    void SetToDefault();
    QString ToABCText_VersePrefix() const;
};

// ---------------------------------------------------------------------------------------------------
// Lyric items

struct TrecVek4ABCParseInfo_PureLyric {
    TrecVek4ABCParseInfo_SymbolHeader Header; // pitPureLyric
    TrecVek4SymbolPureLyricData Data;
    bool bLineBreak = false; // a line break follows the syllable in the score text

    void SetToInvalid();
    QString ToABCText(bool bAddSpace) const { return Data.ToABCText(bAddSpace); }
};

struct TrecVek4ABCParseInfo_BarlinesAndNotesToSkip {
    TrecVek4ABCParseInfo_SymbolHeader Header; // pitBarlinesAndNotesToSkip
    int32_t BarlinesCount = 0;
    int32_t NotesCount = 0;

    void SetToInvalid();
    TrecVek4HorzLocation ToHorzLocation() const;
    bool IsEmpty() const { return BarlinesCount <= 0 && NotesCount <= 0; }
};

struct TrecVek4ABCParseInfo_Lyric {
    TrecVek4ABCParseInfo_SymbolHeader Header; // pitLyric
    TrecVek4ABCParseInfo_PureLyric Text;

    // The barlines and notes skipped after this syllable. Few syllables have skip marks, and a long song
    // keeps tens of thousands of syllables from the reading of its words to the build: the record is made
    // when first written, and reads as unread (no skip) until then.
    const TrecVek4ABCParseInfo_BarlinesAndNotesToSkip &RightLocation() const { return FRightLocation.Read(); }
    TrecVek4ABCParseInfo_BarlinesAndNotesToSkip &RightLocation_Write() { return FRightLocation.Write(); }
    void RightLocation_SetToInvalid() {
        if (TrecVek4ABCParseInfo_BarlinesAndNotesToSkip *Skip = FRightLocation.IfMade()) Skip->SetToInvalid();
    }

    void SetToInvalid();
    // The syllable (with a trailing space after a word when no skip marks follow) and the skip marks;
    // with bWithLineBreak and a line break after the syllable, CR LF (bCRLF) or CR.
    QString ToABCText(bool bWithLineBreak, bool bCRLF) const;

private:
    TKtOnDemand<TrecVek4ABCParseInfo_BarlinesAndNotesToSkip> FRightLocation;
};

// ---------------------------------------------------------------------------------------------------
// Verses and the section

struct TrecVek4ABCParseInfo_Lyrics_Verse {
    TrecVek4LyricVersePrefix_WithParseInfo VersePrefix;
    std::vector<TrecVek4ABCParseInfo_Lyric> LyricsArray;
    TKtRange ABCTextRange;
    TKtRange AttachIndexRange; // filled by the engine
    int32_t FromBasicIndex = -1;

    void Initialize(const TrecVek4LyricVersePrefix_WithParseInfo &AVersePrefix,
                    const std::vector<TrecVek4ABCParseInfo_Lyric> &ALyricsArray,
                    const TKtRange &AABCTextRange);
    void SetToInvalid();
    void AddItem(TrecVek4ABCParseInfo_Lyric AItem) { LyricsArray.push_back(std::move(AItem)); }
    // Reads lyric items from Range and appends them; True when one was read at least.
    bool AppendToLyricsArray(const QString &Text, const TKtRange &Range);
    bool IsValid() const { return VersePrefix.IsValid(); }
    bool IsEmpty() const { return LyricsArray.empty(); }
    bool IsCompound() const { return IsValid() && !IsEmpty() && VersePrefix.Value.VertInfo.IsCompound(); }
    TrecVek4LyricVersePrefix_VertInfo *GetVertInfoPtr() { return &VersePrefix.Value.VertInfo; }
    // "1." for one verse, "1.2." for two, "1-3." for more; empty when the number is hidden.
    QString GetVerseNumberText() const;
    // The items joined, a space between two only where the first would otherwise take the next along
    // (a word and a word, a word and "-", anything and closing punctuation);
    // ItemRanges receives each item's range in the result.
    QString ToABCText_Lyrics(TKtRangeArray &ItemRanges) const;
    // The prefix, CR, then the lyrics.
    QString ToABCText() const;
};

struct TrecVek4ABCSectionCalcInfo_Lyrics {
    int32_t TotalVerseCount = 0;
    std::vector<int32_t> CompoundVerseArray;

    void SetToDefault() { *this = TrecVek4ABCSectionCalcInfo_Lyrics(); }
};

struct TrecVek4ABCParseInfo_Section_Lyrics {
    TKtRange ABCTextRange_SectionName;
    TKtRange ABCTextRange_All;
    TKtRange ABCTextRange_Line;
    std::vector<TrecVek4ABCParseInfo_Lyrics_Verse> VerseBuffer; // in text order
    TrecVek4ABCSectionCalcInfo_Lyrics CalcInfo;                 // filled by the engine

    void Clear();
    void AddItem(TrecVek4ABCParseInfo_Lyrics_Verse AVerse) { VerseBuffer.push_back(std::move(AVerse)); }
    int32_t GetBufferItemCount() const { return static_cast<int32_t>(VerseBuffer.size()); }
    // The last syllable of the last verse that has syllables; nullptr when none has.
    TrecVek4ABCParseInfo_Lyric *GetLastLyricPtr();
};

// ---------------------------------------------------------------------------------------------------
// Readers. Each reads at the start of Range, never past its end, and resets its result first.

// The prefix runs from the "W" to the ":", which is EndPos.
bool ABC_ParseLyricVersePrefix(const QString &Text, const TKtRange &Range,
                               TrecVek4LyricVersePrefix_WithParseInfo &APrefix, int32_t &EndPos);
// The inside of the parentheses: show (required), lock, line (written from 1); reading stops at the
// first item that does not read.
bool ABC_ParseLyricVerseVertInfo(const QString &Text, const TKtRange &Range,
                                 TrecVek4LyricVersePrefix_VertInfo &Info, int32_t &EndPos);
// The inside of the parentheses: at least three items, occupy, font role, scale; reading stops at the
// first that does not read, and a fourth is ignored (the compress type is the document's).
bool ABC_ParseLyricExtraData(const QString &Text, const TKtRange &Range, TrecVek4LyricExtraData &Data,
                             int32_t &EndPos);
// A syllable with the blanks after it, then optional skip marks with the blanks after them. Passing a
// line break sets bLineBreak. EndPos is the last character taken.
bool ABC_Lyric_Parse(const QString &Text, const TKtRange &Range, TrecVek4ABCParseInfo_Lyric &AItem,
                     int32_t &EndPos);
// A braced syllable when the range starts with "{", else a plain one; tidied, with the blanks after it.
bool ABC_Lyric_ParsePureLyric(const QString &Text, const TKtRange &Range,
                              TrecVek4ABCParseInfo_PureLyric &ALyric, int32_t &EndPos);
// EndPos is the last character of the syllable itself.
bool ABC_Lyric_ParsePlain(const QString &Text, const TKtRange &Range, TrecVek4SymbolPureLyricData &Data,
                          int32_t &EndPos);
bool ABC_Lyric_ParseBraced(const QString &Text, const TKtRange &Range, TrecVek4SymbolPureLyricData &Data,
                           int32_t &EndPos);
// A relative location ("|//") with the blanks after it.
bool ABC_Lyric_ParseBarlinesAndNotesToSkip(const QString &Text, const TKtRange &Range,
                                           TrecVek4ABCParseInfo_BarlinesAndNotesToSkip &Info,
                                           int32_t &EndPos);
