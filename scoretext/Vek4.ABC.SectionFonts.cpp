#include "Vek4.ABC.SectionFonts.h"

#include "Vek4.ABC.DataToText.h"

void TrecVek4ABCParseInfo_FontInfo::SetToInvalid() {
    Header.SetToInvalid();
    FontInfo.SetToInvalid();
    FontUsage = fuDefault;
}

QString TrecVek4ABCParseInfo_FontInfo::ToABCText() const {
    return DataToText_FontUsage(FontUsage) + QStringLiteral(" = ") + FontInfo.ToABCText(false);
}

void TrecVek4ABCParseInfo_Section_Fonts::Clear() {
    ABCTextRange_SectionName.SetToInvalid();
    ABCTextRange_All.SetToInvalid();
    ABCTextRange_Line.SetToInvalid();
    Buffer.clear();
}

const std::vector<TVek4FontUsage> &SectionFonts_TitleBlockRoles() {
    static const std::vector<TVek4FontUsage> roles = {
        fuIntro, fuTitle, fuSubTitle, fuSubTitle2, fuKeyAndMeters, fuWordsByAndMusicBy, fuExpression};
    return roles;
}

bool ABC_SectionFonts_ParseItem(const QString &Text, const std::vector<TKtRange> &Pieces,
                                TrecVek4ABCParseInfo_FontInfo &Item, int32_t &LastPos) {
    Item.SetToInvalid();
    LastPos = -1;
    if (Pieces.empty() || !Pieces[0].IsNonEmpty()) return false;
    TKtRange key;
    TKtRangeArray values;
    int32_t splitLast = -1;
    if (!ABC_ParseKeyAndValueList(Text, Pieces[0], u',', u'=', true, true, key, values, splitLast))
        return false;
    int32_t keyLast = -1, index = -1;
    if (!ABC_RangeStartsWithOneOf(Text, key, ABC_FontUsageNames(), true, true, keyLast, index)) return false;
    TrecVek4ABCParseInfo_FontInfo r;
    r.FontUsage = static_cast<TVek4FontUsage>(index);
    r.Header.aType = pitFontInfo;
    ABC_TokenItems_Add(r.Header.TokenItems, ttFontUsage, TKtRange::Create2(key.StartIndex, keyLast));
    if (values.size() < 2 || !values[0].IsNonEmpty()) return false;
    r.FontInfo.FamilyName = ABC_GetRangeText(Text, values[0]);
    ABC_TokenItems_Add(r.Header.TokenItems, ttString, values[0]);
    int32_t last = -1;
    if (!ABC_ParseFloat(Text, values[1], r.FontInfo.Size, false, last) || !(r.FontInfo.Size > 0))
        return false;
    ABC_TokenItems_Add(r.Header.TokenItems, ttNumber, values[1]);
    r.Header.ABCTextRange = TKtRange::Create2(key.StartIndex, values[1].GetEndIndex());
    LastPos = values[1].GetEndIndex();
    int32_t style = 0;
    if (values.size() >= 3 && ABC_ParseBracketedList(Text, values[2], style, last)) {
        r.FontInfo.Style = style;
        ABC_TokenItems_Add(r.Header.TokenItems, ttFontStyle, values[2]);
        r.Header.ABCTextRange.SetEndIndex(values[2].GetEndIndex());
        LastPos = values[2].GetEndIndex();
    }
    Item = r;
    return true;
}
