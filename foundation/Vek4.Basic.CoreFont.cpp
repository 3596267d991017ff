/*
 * Holds the measurements of the music glyphs drawn from the core font, and lists the code points
 * of that font that are set as text. Each glyph is a constant built by one helper during static
 * initialisation, with names, a code point, a rectangle and a reference point. One accessor hands
 * out the addresses of these constants in definition order. Separately, a table of code runs, each
 * a first code, a length and a label, is expanded into a sorted list of distinct code points. The
 * two lists overlap without matching: 0xF040 is both a measured glyph and a text code, while the
 * measured 0xF070 lies in no run written out with a literal start.
 */
#include "Vek4.Basic.CoreFont.h"

#include <algorithm>

namespace {

// The reference points fit Y as the upper edge of the glyph with values growing upwards, so the
// lower edge is Y - H. An accent with Y 500 and H 264 ends at 236, which is its RY. The braces
// fill the record by position, so the arguments must follow the order of its fields. Creating the
// strings at run time makes every constant below dynamically initialised, in the order written.
TrecVek4CoreFontSymbolInfoItem Item(const char16_t *AShortName, const char16_t *ADetailName,
                                    char16_t AUnicode, float X, float Y, float W, float H, float RX,
                                    float RY) {
    return {QString::fromUtf16(AShortName), QString::fromUtf16(ADetailName), AUnicode, TGPRectF(X, Y, W, H),
            TGPPointF(RX, RY)};
}

} // namespace

// The three Script glyphs take their upper left corner as reference point, so RX and RY repeat X
// and Y, here -1 and 708.
const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_ScriptVert =
    Item(u"ScriptVert", u"ScriptVert", 0xF011, -1, 708, 73, 716, -1, 708);
const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_ScriptHorz =
    Item(u"ScriptHorz", u"ScriptHorz", 0xF012, 0, 87, 713, 73, 0, 87);
const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_ScriptDot =
    Item(u"ScriptDot", u"ScriptDot", 0xF013, 80, 423, 33, 42, 80, 423);
// Reference at the middle of the lower edge: 400 / 2 = 200 and 500 - 500 = 0.
const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_Digit0 =
    Item(u"Digit0", u"Face0_Digit0", 0x0030, 0, 500, 400, 500, 200, 0);
// Reference at the centre of the rectangle, because the glyph reaches below zero: 500 - 593 = -93,
// and halfway down 500 - 296.5 = 203.5, written as 204.
const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_Natural =
    Item(u"Natural", u"变音记号-还原", 0x0021, 0, 500, 200, 593, 200, 204);
// The articulation marks from here to the trill are anchored at the middle of their lower edge:
// 226 / 2 = 113 and 500 - 318 = 182. A changed height therefore needs a new RY as well.
const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_DunYin =
    Item(u"DunYin", u"顿音(Staccato)", 0x0024, 0, 500, 226, 318, 113, 182);
const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_ZhongYin =
    Item(u"ZhongYin", u"重音(Accent)", 0x0025, 0, 500, 345, 264, 172, 236);
const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_BaoChiYin =
    Item(u"BaoChiYin", u"保持音(Tenuto)", 0x0026, 0, 500, 400, 50, 200, 450);
const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_YanYin =
    Item(u"YanYin", u"延音(任意延长)(Fermata)", 0x0027, 0, 500, 450, 271, 225, 229);
const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_BoYin =
    Item(u"BoYin", u"波音(Mordent)", 0x0028, 0, 500, 450, 186, 225, 314);
const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_DunYin2 =
    Item(u"DunYin2", u"顿音2(空心)", 0x002A, 0, 500, 226, 318, 113, 182);
// Uses the same code point, 0x002B, as CoreFontSymbol_BoYin_Down, with a rectangle one unit wider.
// A search by code point cannot tell the two apart.
const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_BoYin2 =
    Item(u"BoYin2", u"波音2(下波音)", 0x002B, 0, 500, 451, 186, 226, 314);
// The rectangle starts left of the origin, so the middle is -12 + 500 / 2 = 238, not 250.
const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_ChanYin =
    Item(u"ChanYin", u"颤音(tr)", 0x0029, -12, 500, 500, 266, 238, 234);
const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_BoYin_Down =
    Item(u"BoYin-Down", u"下波音", 0x002B, 0, 500, 450, 186, 225, 314);
// Anchored at its centre: 111 / 2 = 55.5, written as 56, and 500 - 250 = 250.
const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_AccompMarkerStart =
    Item(u"左括号", u"左圆括号(AccompMarkerStart)", 0x002D, 0, 500, 111, 500, 56, 250);
// From here to the free-meter sign the reference is the upper left corner, (0, 500), whatever the
// size of the glyph.
const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_GeneralDigit0 =
    Item(u"通用数字-0", u"通用数字0(Meter以及Tuplet)", 0x0054, 0, 500, 400, 400, 0, 500);
const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_GeneralDigit2_0 =
    Item(u"通用数字2-0", u"通用数字2-0(序号、Tempo等)", 0x005E, 0, 500, 400, 500, 0, 500);
const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_KeyLetterC =
    Item(u"调号-C", u"调号-C", 0x0068, 0, 500, 500, 500, 0, 500);
// The table of text code runs reads this code point and counts two codes from it, 0xF0A0 and
// 0xF0A1, so changing it moves that run too.
const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_KeyPrefix1 =
    Item(u"调号-1=", u"调号-1=", 0xF0A0, 0, 500, 1100, 500, 0, 500);
// The tempo glyphs have scattered code points and widths from 1100 to 1300. Choose one by its
// constant, not by adding an offset to this code.
const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_Tempo4th =
    Item(u"速度-J=(4th)", u"速度-J=(4th)", 0x007E, 0, 500, 1100, 500, 0, 500);
// The code point is U+0020, the ordinary space, so text handling that trims or skips blanks would
// lose this glyph.
const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_Tempo8th =
    Item(u"速度-J=(8th)", u"速度-J=(8th)", 0x0020, 0, 500, 1200, 500, 0, 500);
const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_Tempo4thDot =
    Item(u"速度-J=(4thDot)", u"速度-J=(4thDot)", 0x00B6, 0, 500, 1300, 500, 0, 500);
const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_Tempo2th =
    Item(u"速度-J=(2th)", u"速度-J=(2th)", 0x00B7, 0, 500, 1100, 500, 0, 500);
const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_Tempo2thDot =
    Item(u"速度-J=(2thDot)", u"速度-J=(2thDot)", 0x00B9, 0, 500, 1300, 500, 0, 500);
const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_FreeMeter =
    Item(u"拍号-自由节拍", u"拍号-自由节拍", 0x006F, 0, 500, 400, 500, 0, 500);
const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_Breath =
    Item(u"换气", u"换气", 0x002C, 0, 345, 264, 345, 132, 0);
// The dynamics are anchored on their lower edge, near the middle: 436 - 438 = -2, and 1197 / 2 =
// 598.5, written as 598.
const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_Dynamic_ppp =
    Item(u"力度-ppp", u"力度-ppp", 0x0075, 0, 436, 1197, 438, 598, -2);
const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_Dynamic_pp =
    Item(u"力度-pp", u"力度-pp", 0x0076, 0, 436, 821, 438, 410, -2);
// The left offset counts towards the middle: 20 + 445 / 2 = 242.5, written as 242.
const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_Dynamic_p =
    Item(u"力度-p", u"力度-p", 0x0077, 20, 436, 445, 438, 242, -2);
const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_Dynamic_mp =
    Item(u"力度-mp", u"力度-mp", 0x0078, 0, 436, 800, 438, 400, -2);
// RX is 417 although half the width is 400, so it cannot be recomputed from the rectangle.
const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_Dynamic_mf =
    Item(u"力度-mf", u"力度-mf", 0x0079, 0, 583, 800, 585, 417, -2);
// The lower edge lies above zero here, 603 - 598 = 5, so RY is positive, unlike that of the softer
// dynamics.
const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_Dynamic_f =
    Item(u"力度-f", u"力度-f", 0x007A, 22, 603, 473, 598, 258, 5);
const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_Dynamic_ff =
    Item(u"力度-ff", u"力度-ff", 0x007B, 30, 593, 801, 585, 430, 8);
const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_Dynamic_fff =
    Item(u"力度-fff", u"力度-fff", 0x007C, 0, 583, 1087, 585, 544, -2);
// The repeat signs are again anchored at the lower edge: 363 - 366 = -3, and 8 + 907 / 2 = 461.5,
// written as 462.
const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_Repeat_DS =
    Item(u"反复-DS", u"反复-DS", 0x0070, 8, 363, 907, 366, 462, -3);
const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_Repeat_DC =
    Item(u"反复-DC", u"反复-DC", 0x0071, 1, 366, 926, 369, 464, -3);
const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_Repeat_Fine =
    Item(u"反复-Fine", u"反复-Fine", 0x0072, 23, 355, 993, 356, 520, -1);
const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_Repeat_Coda =
    Item(u"反复-Coda", u"反复-Coda", 0x0073, 0, 630, 551, 630, 276, 0);
// RX is 200 while half the width is 178, another value set independently of the rectangle.
const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_Repeat_Segno =
    Item(u"反复-Segno", u"反复-Segno", 0x0074, 0, 537, 356, 537, 200, 0);
// A separate glyph from CoreFontSymbol_AccompMarkerStart: code 0x00A8 instead of 0x002D, 700 high
// instead of 500, and anchored at the lower edge instead of the centre.
const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_LeftParen =
    Item(u"左圆括号", u"左圆括号(AccompStart)", 0x00A8, 0, 700, 155, 700, 78, 0);
const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_RightParen =
    Item(u"右圆括号", u"右圆括号(AccompEnd)", 0x00A9, 0, 700, 155, 700, 78, 0);
const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_SlideUp_Arrow =
    Item(u"上滑音(箭头)", u"上滑音(箭头)", 0x00A2, 0, 500, 233, 500, 116, 0);
const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_SlideDown_Arrow =
    Item(u"下滑音(箭头)", u"下滑音(箭头)", 0x00A3, 0, 500, 233, 500, 116, 0);
const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_SlideUp_Wave =
    Item(u"上滑音(波浪线)", u"上滑音(波浪线)", 0x00A4, 0, 500, 252, 500, 126, 0);
const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_SlideDown_Wave =
    Item(u"下滑音(波浪线)", u"下滑音(波浪线)", 0x00A5, 0, 500, 252, 500, 126, 0);
const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_MicroUp =
    Item(u"微升", u"微升(向上箭头)", 0x00A6, 0, 500, 150, 500, 75, 0);
const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_MicroDown =
    Item(u"微降", u"微降(向下箭头)", 0x00A7, 0, 500, 150, 500, 75, 0);
// The reference point lies outside the rectangle, 50 units left of its edge, so code must not
// assume that it falls within the glyph.
const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_Return =
    Item(u"Return", u"回车(Return)", 0x002F, 0, 286, 266, 286, -50, 50);
const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_Return_Section =
    Item(u"Return_Section", u"回车(Return),新Section", 0x00B8, 0, 441, 441, 441, -50, 100);
// Anchored at the upper left corner; the brace reaches down to 859 - 1000 = -141.
const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_HuaKuoHao =
    Item(u"HuaKuoHao", u"连谱号-花括号(Brace)", 0x00A0, 0, 859, 141, 1000, 0, 859);
// Anchored at the middle of the left edge: 500 - 324 / 2 = 338.
const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_ZhenYin =
    Item(u"ZhenYin", u"震音", 0x00AF, 0, 500, 280, 324, 0, 338);
// The vertical wave and the vertical line are anchored at their upper right corner, so RX equals
// the width.
const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_Wave_Vert =
    Item(u"Wave_Vert", u"竖波浪线", 0x00B0, 0, 500, 125, 476, 125, 500);
const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_Line_Vert =
    Item(u"Line_Vert", u"竖线", 0x00B1, 0, 500, 35, 500, 35, 500);
// The horizontal waves are anchored at their lower left corner: 500 - 125 = 375.
const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_Wave_Horz =
    Item(u"Wave_Horz", u"横波浪线", 0x00B2, 0, 500, 476, 125, 0, 375);
const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_Wave2_Horz =
    Item(u"Wave2_Horz", u"横波浪线2-锯齿状", 0xF070, 0, 500, 320, 115, 0, 385);
const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_Wave3_Horz =
    Item(u"Wave3_Horz", u"横波浪线3-锯齿2", 0xF071, 0, 500, 360, 296, 0, 204);
const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_Wave4_Horz =
    Item(u"Wave4_Horz", u"横波浪线4-正弦", 0xF072, 0, 500, 406, 326, 0, 174);
const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_Wave5_Horz =
    Item(u"Wave5_Horz", u"横波浪线4-半圆", 0xF073, 0, 500, 316, 148, 0, 352);
// Unlike the horizontal waves, the line is anchored at its upper left corner, so swapping one for
// the other shifts the drawing by the glyph's height.
const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_Line_Horz =
    Item(u"Line_Horz", u"横线", 0x00B3, 0, 500, 400, 35, 0, 500);
// Anchored at the centre, as is the filled circle below: 180 / 2 = 90 and 500 - 90 = 410.
const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_Ring =
    Item(u"ring", u"圆圈", 0x00B4, 0, 500, 180, 180, 90, 410);
const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_Circle =
    Item(u"Circle", u"圆点", 0x00B5, 0, 500, 125, 125, 62, 438);
// The reference (308, 397) is close to the centre of the rectangle, (353, 392), but not on it.
const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_Rit =
    Item(u"rit.", u"rit(渐慢)", 0xF05E, -29, 646, 764, 508, 308, 397);
// The numbered repeat signs fill 0xF040 to 0xF04B without a gap, the same twelve codes that one
// run of the text table covers.
const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_Repeat_DS1 =
    Item(u"重复-DS1", u"重复-DS1", 0xF040, 8, 363, 1153, 366, 584, -3);
const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_Repeat_DS2 =
    Item(u"重复-DS2", u"重复-DS2", 0xF041, 8, 363, 1153, 366, 584, -3);
// The single-number Segno signs keep RX at 328, left of the middle at 357, whereas the two-number
// ones use the middle, 562.
const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_Repeat_Segno1 =
    Item(u"重复-Segno1", u"重复-Segno1", 0xF042, 0, 537, 714, 537, 328, 0);
const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_Repeat_Segno2 =
    Item(u"重复-Segno2", u"重复-Segno2", 0xF043, 0, 537, 714, 537, 328, 0);
const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_Repeat_DS3 =
    Item(u"重复-DS3", u"重复-DS3", 0xF044, 8, 363, 1232, 373, 624, -10);
const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_Repeat_DS12 =
    Item(u"重复-DS12", u"重复-DS12", 0xF045, 8, 363, 1615, 366, 816, -3);
const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_Repeat_DS13 =
    Item(u"重复-DS13", u"重复-DS13", 0xF046, 8, 363, 1615, 366, 816, -3);
const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_Repeat_DS23 =
    Item(u"重复-DS23", u"重复-DS23", 0xF047, 8, 363, 1615, 366, 816, -3);
const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_Repeat_Segno3 =
    Item(u"重复-Segno3", u"重复-Segno3", 0xF048, 0, 537, 714, 537, 328, 0);
const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_Repeat_Segno12 =
    Item(u"重复-Segno12", u"重复-Segno12", 0xF049, 0, 537, 1123, 537, 562, 0);
const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_Repeat_Segno13 =
    Item(u"重复-Segno13", u"重复-Segno13", 0xF04A, 0, 537, 1123, 537, 562, 0);
const TrecVek4CoreFontSymbolInfoItem CoreFontSymbol_Repeat_Segno23 =
    Item(u"重复-Segno23", u"重复-Segno23", 0xF04B, 0, 537, 1123, 537, 562, 0);

// The pointers refer to the constants above and stay valid for the whole program; nobody may
// delete them. A new glyph needs a definition, an entry here and a higher CoreFontSymbol_Count:
// with too many entries the array does not compile, while with too few the remaining slots are
// silently null.
const std::array<const TrecVek4CoreFontSymbolInfoItem *, CoreFontSymbol_Count> &CoreFontSymbols() {
    static const std::array<const TrecVek4CoreFontSymbolInfoItem *, CoreFontSymbol_Count> all = {
        &CoreFontSymbol_ScriptVert,
        &CoreFontSymbol_ScriptHorz,
        &CoreFontSymbol_ScriptDot,
        &CoreFontSymbol_Digit0,
        &CoreFontSymbol_Natural,
        &CoreFontSymbol_DunYin,
        &CoreFontSymbol_ZhongYin,
        &CoreFontSymbol_BaoChiYin,
        &CoreFontSymbol_YanYin,
        &CoreFontSymbol_BoYin,
        &CoreFontSymbol_DunYin2,
        &CoreFontSymbol_BoYin2,
        &CoreFontSymbol_ChanYin,
        &CoreFontSymbol_BoYin_Down,
        &CoreFontSymbol_AccompMarkerStart,
        &CoreFontSymbol_GeneralDigit0,
        &CoreFontSymbol_GeneralDigit2_0,
        &CoreFontSymbol_KeyLetterC,
        &CoreFontSymbol_KeyPrefix1,
        &CoreFontSymbol_Tempo4th,
        &CoreFontSymbol_Tempo8th,
        &CoreFontSymbol_Tempo4thDot,
        &CoreFontSymbol_Tempo2th,
        &CoreFontSymbol_Tempo2thDot,
        &CoreFontSymbol_FreeMeter,
        &CoreFontSymbol_Breath,
        &CoreFontSymbol_Dynamic_ppp,
        &CoreFontSymbol_Dynamic_pp,
        &CoreFontSymbol_Dynamic_p,
        &CoreFontSymbol_Dynamic_mp,
        &CoreFontSymbol_Dynamic_mf,
        &CoreFontSymbol_Dynamic_f,
        &CoreFontSymbol_Dynamic_ff,
        &CoreFontSymbol_Dynamic_fff,
        &CoreFontSymbol_Repeat_DS,
        &CoreFontSymbol_Repeat_DC,
        &CoreFontSymbol_Repeat_Fine,
        &CoreFontSymbol_Repeat_Coda,
        &CoreFontSymbol_Repeat_Segno,
        &CoreFontSymbol_LeftParen,
        &CoreFontSymbol_RightParen,
        &CoreFontSymbol_SlideUp_Arrow,
        &CoreFontSymbol_SlideDown_Arrow,
        &CoreFontSymbol_SlideUp_Wave,
        &CoreFontSymbol_SlideDown_Wave,
        &CoreFontSymbol_MicroUp,
        &CoreFontSymbol_MicroDown,
        &CoreFontSymbol_Return,
        &CoreFontSymbol_Return_Section,
        &CoreFontSymbol_HuaKuoHao,
        &CoreFontSymbol_ZhenYin,
        &CoreFontSymbol_Wave_Vert,
        &CoreFontSymbol_Line_Vert,
        &CoreFontSymbol_Wave_Horz,
        &CoreFontSymbol_Wave2_Horz,
        &CoreFontSymbol_Wave3_Horz,
        &CoreFontSymbol_Wave4_Horz,
        &CoreFontSymbol_Wave5_Horz,
        &CoreFontSymbol_Line_Horz,
        &CoreFontSymbol_Ring,
        &CoreFontSymbol_Circle,
        &CoreFontSymbol_Rit,
        &CoreFontSymbol_Repeat_DS1,
        &CoreFontSymbol_Repeat_DS2,
        &CoreFontSymbol_Repeat_Segno1,
        &CoreFontSymbol_Repeat_Segno2,
        &CoreFontSymbol_Repeat_DS3,
        &CoreFontSymbol_Repeat_DS12,
        &CoreFontSymbol_Repeat_DS13,
        &CoreFontSymbol_Repeat_DS23,
        &CoreFontSymbol_Repeat_Segno3,
        &CoreFontSymbol_Repeat_Segno12,
        &CoreFontSymbol_Repeat_Segno13,
        &CoreFontSymbol_Repeat_Segno23,
    };
    return all;
}

// ---------------------------------------------------------------------------------------------
// Code points set as text

const std::vector<TrecVek4CoreFontCodeRun> &CoreFont_TextCodeRuns() {
    // Each row is a first code, the number of consecutive codes and a label. The count includes
    // both ends: 0x7E - 0x21 + 1 is 94. Rows may overlap, as 0xF300 with 3 codes and 0xF300 with
    // 28 do, because the expansion below removes repeats. The table is built on the first call and
    // reads CoreFontSymbol_KeyPrefix1, so that call must not come from another file's static
    // initialiser, which could run before the constant is set and would fix a zero code in the
    // table.
    static const std::vector<TrecVek4CoreFontCodeRun> Runs = {
        {CoreFontText_ChordFirst, 0x7E - 0x21 + 1, "chord names: \"!\" to \"~\" shifted"},
        {CoreFontText_ChordOrder, 7, "chord names: o1 to o7"},
        {CoreFontText_ChordLetter, 7, "chord names: A to G"},
        {CoreFontText_ChordRomanUp, 7, "chord names: R1 to R7"},
        {CoreFontText_ChordRomanLow, 7, "chord names: r1 to r7"},
        {CoreFontText_InsideMeasure, 1, "inside-measure glyph sign"},
        {CoreFontText_CircleBracketLeft, 1, "left bracket of a note with a circle"},
        {CoreFontText_CircleBracketRight, 1, "right bracket of a note with a circle"},
        {CoreFontText_Line, 1, "line extension sign"},
        {CoreFontText_SquareBracket, 1, "square-bracket extension sign"},
        {CoreFontText_RepeatDots, 1, "repeat dots on a system brace"},
        {CoreFontText_SlideUp, 1, "guzheng slide up"},
        {CoreFontText_SlideDown, 1, "guzheng slide down"},
        {CoreFontText_WavySlideUp, 1, "guzheng wavy slide up"},
        {CoreFontText_WavySlideDown, 1, "guzheng wavy slide down"},
        {CoreFontSymbol_KeyPrefix1.Unicode, 2, "key prefixes 1= and 2= as extension signs"},
        {CoreFontText_DrumStar, 1, "drum star"},
        {CoreFontText_DrumPreview, 1, "drum character of the options preview"},
        // The demonstration favourite keys: extension signs on keys 1 to 0, Q to U.
        {0xF300, 3, "demonstration favourite signs R, T (and U), Y"},
        {0xF304, 2, "demonstration favourite signs 6, 7"},
        {0xF30A, 5, "demonstration favourite signs 1 to 5"},
        {0xF508, 2, "demonstration favourite signs 8, 9"},
        {0xF50D, 2, "demonstration favourite signs 0, Q"},
        {0xF52C, 1, "demonstration favourite sign W"},
        {0xF52F, 1, "demonstration favourite sign E"},
        // The demonstration drum pitches drawn in the core font.
        {0xF148, 1, "demonstration drum character"},
        {0xF14B, 2, "demonstration drum characters"},
        {0xF5CE, 3, "demonstration drum characters"},
        // The catalogue of extension signs, page by page (tools/vek4core/extension-signs.tsv names each).
        {0xF000, 17, "extension signs: general 1"},
        {0xF020, 13, "extension signs: general 1"},
        {0xF030, 15, "extension signs: general 1"},
        {0xF040, 12, "extension signs: general 1"},
        {0xF050, 15, "extension signs: general 2"},
        {0xF060, 16, "extension signs: general 2"},
        {0xF080, 23, "extension signs: general 2"},
        {0xF0B0, 14, "extension signs: general 3"},
        {0xF0C0, 16, "extension signs: general 3"},
        {0xF0D0, 23, "extension signs: general 3"},
        {0xF0F0, 15, "extension signs: notes 1"},
        {0xF100, 32, "extension signs: notes 1"},
        {0xF120, 14, "extension signs: notes 1"},
        {0xF130, 14, "extension signs: notes 1"},
        {0xF13F, 9, "extension signs: notes 1"},
        {0xF240, 2, "extension signs: notes 1"},
        {0xF148, 7, "extension signs: notes 1"},
        {0xF580, 35, "extension signs: notes 2"},
        {0xF150, 50, "extension signs: numbering"},
        {0xF182, 6, "extension signs: numbering"},
        {0xF190, 92, "extension signs: letters"},
        {0xF200, 43, "extension signs: figures"},
        {0xF300, 28, "extension signs: Chinese instruments 1"},
        {0xF341, 7, "extension signs: Chinese instruments 1"},
        {0xF500, 63, "extension signs: Chinese instruments 1"},
        {0xF480, 84, "extension signs: Chinese instruments 2"},
        {0xF600, 220, "extension signs: staff notation"},
        {0xF5C0, 51, "extension signs: other"},
    };
    return Runs;
}

// Builds a new vector on every call, so a caller that needs the codes repeatedly should keep the
// result.
std::vector<char16_t> CoreFont_TextCodePoints() {
    std::vector<char16_t> Codes;
    // A run of 2 from 0xF0A0 gives 0xF0A0 and 0xF0A1; a count of zero would add nothing. The sum
    // is computed in a wider integer type and cut back to 16 bits, so a run must end at or below
    // 0xFFFF or it would wrap to low codes.
    for (const TrecVek4CoreFontCodeRun &R : CoreFont_TextCodeRuns())
        for (int32_t i = 0; i < R.Count; ++i)
            Codes.push_back(char16_t(R.First + i));
    // Sorting must come first, since std::unique only drops equal neighbours. The codes 0xF300 to
    // 0xF302, for instance, come from two runs far apart in the table and meet only after the
    // sort.
    std::sort(Codes.begin(), Codes.end());
    // std::unique only moves the distinct codes to the front and returns their end; the erase cuts
    // off the leftover tail.
    Codes.erase(std::unique(Codes.begin(), Codes.end()), Codes.end());
    return Codes;
}
