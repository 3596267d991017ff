#pragma once
// The glyphs of the core music font that the score draws by name: each with its code point, its ink box and
// its reference point in font design units (1000 per em, y pointing up from the baseline). A glyph is built
// so that its ink box gets a requested size and its reference point lands on the origin; a variant (another
// digit of a run, another accidental) is a copy of an entry with another code point.

#include "MyUtils.GDIPlus.Types.h"

#include <QString>

#include <array>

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
