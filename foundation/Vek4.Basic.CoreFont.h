#pragma once
// The glyphs of the core music font that the score draws by name: each with its code point, its ink box and
// its reference point in font design units (1000 per em, y pointing up from the baseline). A glyph is built
// so that its ink box gets a requested size and its reference point lands on the origin; a variant (another
// digit of a run, another accidental) is a copy of an entry with another code point.

#include "MyUtils.GDIPlus.Types.h"

#include <QString>

#include <array>
#include <vector>

struct TrecVek4CoreFontSymbolInfoItem {
    // The glyph's name in the program's vocabulary.
    QString ShortName;
    QString DetailName;
    char16_t Unicode = 0;
    // X = left edge, Y = top edge measured upwards from the baseline, Width, Height: the bottom edge lies at
    // Y - Height.
    TGPRectF BlackBox;
    // X to the right, Y upwards from the baseline.
    TGPPointF RefPt;

    // A copy with another code point.
    TrecVek4CoreFontSymbolInfoItem WithUnicode(char16_t AUnicode) const {
        TrecVek4CoreFontSymbolInfoItem r = *this;
        r.Unicode = AUnicode;
        return r;
    }
};

// The ink width of "Digit0": glyphs sized by the digit scale with the digit width over this.
constexpr float CoreFont_DigitInkWidth = 400;
// Design units from the top of a line of core-font text down to its baseline.
constexpr float CoreFont_LineAscent = 500;

extern const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_ScriptVert;
extern const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_ScriptHorz;
extern const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_ScriptDot;
extern const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_Digit0;
extern const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_Natural;
extern const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_DunYin;
extern const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_ZhongYin;
extern const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_BaoChiYin;
extern const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_YanYin;
extern const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_BoYin;
extern const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_DunYin2;
extern const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_BoYin2;
extern const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_ChanYin;
extern const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_BoYin_Down;
extern const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_AccompMarkerStart;
extern const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_GeneralDigit0;
extern const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_GeneralDigit2_0;
extern const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_KeyLetterC;
extern const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_KeyPrefix1;
extern const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_Tempo4th;
extern const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_Tempo8th;
extern const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_Tempo4thDot;
extern const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_Tempo2th;
extern const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_Tempo2thDot;
extern const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_FreeMeter;
extern const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_Breath;
extern const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_Dynamic_ppp;
extern const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_Dynamic_pp;
extern const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_Dynamic_p;
extern const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_Dynamic_mp;
extern const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_Dynamic_mf;
extern const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_Dynamic_f;
extern const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_Dynamic_ff;
extern const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_Dynamic_fff;
extern const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_Repeat_DS;
extern const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_Repeat_DC;
extern const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_Repeat_Fine;
extern const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_Repeat_Coda;
extern const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_Repeat_Segno;
extern const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_LeftParen;
extern const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_RightParen;
extern const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_SlideUp_Arrow;
extern const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_SlideDown_Arrow;
extern const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_SlideUp_Wave;
extern const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_SlideDown_Wave;
extern const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_MicroUp;
extern const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_MicroDown;
extern const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_Return;
extern const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_Return_Section;
extern const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_HuaKuoHao;
extern const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_ZhenYin;
extern const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_Wave_Vert;
extern const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_Line_Vert;
extern const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_Wave_Horz;
extern const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_Wave2_Horz;
extern const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_Wave3_Horz;
extern const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_Wave4_Horz;
extern const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_Wave5_Horz;
extern const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_Line_Horz;
extern const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_Ring;
extern const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_Circle;
extern const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_Rit;
extern const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_Repeat_DS1;
extern const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_Repeat_DS2;
extern const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_Repeat_Segno1;
extern const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_Repeat_Segno2;
extern const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_Repeat_DS3;
extern const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_Repeat_DS12;
extern const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_Repeat_DS13;
extern const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_Repeat_DS23;
extern const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_Repeat_Segno3;
extern const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_Repeat_Segno12;
extern const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_Repeat_Segno13;
extern const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_Repeat_Segno23;

constexpr int CoreFontSymbol_Count = 74;
// Every entry, in the order of the table (for checks and listings; code names the entry it needs).
const std::array<const TrecVek4CoreFontSymbolInfoItem *, CoreFontSymbol_Count> &CoreFontSymbols();

// ---------------------------------------------------------------------------------------------
// Code points set as text
//
// Glyphs the program sets as text in the core font's role instead of sizing them by an ink box: their box
// is the advance times the 500-unit line, so what they need of the font is an advance width. Code names
// them by these constants, and CoreFont_TextCodeRuns lists every one of them, so that the font can be
// checked against the list.

// Chord names: a run shifted from "!" to "~" (U+0021 + offset) and the single-code glyphs.
constexpr char16_t CoreFontText_ChordFirst = 0xF780;    // "!" of the shifted run
constexpr char16_t CoreFontText_ChordOrder = 0xF70D;    // "o1" .. "o7"
constexpr char16_t CoreFontText_ChordLetter = 0xF716;   // "A" .. "G"
constexpr char16_t CoreFontText_ChordRomanUp = 0xF71D;  // "R1" .. "R7"
constexpr char16_t CoreFontText_ChordRomanLow = 0xF724; // "r1" .. "r7"
// Signs of text elements and brackets of a note with a circle.
constexpr char16_t CoreFontText_InsideMeasure = 0xF008;
constexpr char16_t CoreFontText_CircleBracketLeft = 0xF00D;
constexpr char16_t CoreFontText_CircleBracketRight = 0xF00E;
// Extension signs the engine's rules look for: the line and the square bracket of a brace.
constexpr char16_t CoreFontText_Line = 0xF00C;
constexpr char16_t CoreFontText_SquareBracket = 0xF0D4;
// Repeat dots on a system brace; guzheng slides (straight and wavy, up and down).
constexpr char16_t CoreFontText_RepeatDots = 0xF02C;
constexpr char16_t CoreFontText_SlideUp = 0xF062;
constexpr char16_t CoreFontText_SlideDown = 0xF063;
constexpr char16_t CoreFontText_WavySlideUp = 0xF20B;
constexpr char16_t CoreFontText_WavySlideDown = 0xF20D;
// Drum characters: the star of the favourite drum pitches and the one of the options preview.
constexpr char16_t CoreFontText_DrumStar = 0xF523;
constexpr char16_t CoreFontText_DrumPreview = 0xF522;

struct TrecVek4CoreFontCodeRun {
    char16_t First;
    int32_t Count;
    const char *What;
};
// Every code point the program draws as text through the core font, as runs in no particular order:
// chord names, the signs above, key prefixes used as extension signs, and the extension signs and drum
// characters of the demonstration sets of favourite keys and drum pitches. Runs may overlap glyphs that
// are also drawn by ink box.
const std::vector<TrecVek4CoreFontCodeRun> &CoreFont_TextCodeRuns();
// The same, one code point each, ascending and without repeats.
std::vector<char16_t> CoreFont_TextCodePoints();
