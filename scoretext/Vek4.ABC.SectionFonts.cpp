/*
 * Turns a line of the form "role = family, size, style" into a font record with its tokens and
 * text range, and carries fonts to and from the music font by role. The service can bracket a
 * batch of changes: a reset inside the bracket is only noted, each font set in it is applied at
 * once and cancels the noted default for its role, and closing the bracket applies the defaults
 * still outstanding.
 */
#include "Vek4.ABC.SectionFonts.h"

#include "Vek4.ABC.DataToText.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Basic.MusicFont.h"

#include <algorithm>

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

// ---------------------------------------------------------------------------------------------
// Font services

bool TVek4FontRoleService::FamilyTaken(TVek4FontUsage AUsage, const QString &AFamilyName) const {
    return GetFont(AUsage).FamilyName.compare(AFamilyName, Qt::CaseInsensitive) == 0;
}

void TVek4MusicFontRoleService::BeginUpdate() {
    FbUpdating = true;
    FbDefaultPending.fill(false);
}

// Without a matching BeginUpdate this does nothing. The flag drops before the defaults are
// written, so a reset from here on acts at once again.
void TVek4MusicFontRoleService::EndUpdate() {
    if (!FbUpdating) return;
    FbUpdating = false;
    for (int32_t k = 0; k < FontUsage_Count; ++k)
        if (FbDefaultPending[size_t(k)]) FontInfo_SetFromRec(TVek4FontUsage(k), FDefaults.Value[size_t(k)]);
    FbDefaultPending.fill(false);
}

// Inside an update the reset must come before the SetFont calls: it marks the roles again, so a
// font set earlier would be replaced by its default in EndUpdate.
void TVek4MusicFontRoleService::ResetToDefault() {
    if (!FbUpdating) {
        FontInfos_ResetToDefault();
        return;
    }
    // Held back until EndUpdate: a role that a line sets goes straight from its old font to the line's.
    FDefaults = FontInfos_GetDefault();
    for (int32_t k = fuDefault; k <= fuWaterMark; ++k)
        FbDefaultPending[size_t(k)] = true;
}

void TVek4MusicFontRoleService::SetFont(TVek4FontUsage AUsage, const TrecVek4FontInfo &AFontInfo) {
    if (AUsage >= FontUsage_Count) return;
    FontInfo_SetFromRec(AUsage, AFontInfo);
    FbDefaultPending[AUsage] = false;
}

// With no music font or a role out of range the result is a default-constructed record, not an
// error.
TrecVek4FontInfo TVek4MusicFontRoleService::GetFont(TVek4FontUsage AUsage) const {
    const TVek4MusicFont *mf = MusicFont();
    if (!mf || AUsage >= FontUsage_Count) return TrecVek4FontInfo();
    return mf->GetFontInfos()[AUsage];
}

bool TVek4MusicFontRoleService::FamilyTaken(TVek4FontUsage AUsage, const QString &AFamilyName) const {
    const TVek4MusicFont *mf = MusicFont();
    if (!mf || AUsage >= FontUsage_Count) return false;
    // Compares the family name as first requested, ignoring case; Check() runs last, so only for
    // an assigned font whose name matches.
    const TrecVek4CachedFontInfoItem *info = mf->GetFontInfoPtr(AUsage);
    return info && info->IsAssigned() &&
           info->FamilyName_Init.compare(AFamilyName, Qt::CaseInsensitive) == 0 && info->Check();
}

// ---------------------------------------------------------------------------------------------

const std::vector<TVek4FontUsage> &SectionFonts_TitleBlockRoles() {
    static const std::vector<TVek4FontUsage> roles = {
        fuIntro, fuTitle, fuSubTitle, fuSubTitle2, fuKeyAndMeters, fuWordsByAndMusicBy, fuExpression};
    return roles;
}

bool ABC_SectionFonts_ParseItem(const QString &Text, const std::vector<TKtRange> &Pieces,
                                TrecVek4ABCParseInfo_FontInfo &Item, int32_t &LastPos) {
    // Item is cleared first and filled from r only at the end, so a line that fails leaves it
    // invalid and LastPos at -1.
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
    // The index in the name list is cast straight to the role, so ABC_FontUsageNames() must keep
    // the order of TVek4FontUsage.
    r.FontUsage = static_cast<TVek4FontUsage>(index);
    r.Header.aType = pitFontInfo;
    ABC_TokenItems_Add(r.Header.TokenItems, ttFontUsage, TKtRange::Create2(key.StartIndex, keyLast));
    if (values.size() < 2 || !values[0].IsNonEmpty()) return false;
    r.FontInfo.FamilyName = ABC_GetRangeText(Text, values[0]);
    ABC_TokenItems_Add(r.Header.TokenItems, ttString, values[0]);
    int32_t last = -1;
    // Written as !(Size > 0) so that a NaN is refused along with zero and negative sizes; too
    // large a size is capped below instead of refused.
    if (!ABC_ParseFloat(Text, values[1], r.FontInfo.Size, false, last) || !(r.FontInfo.Size > 0))
        return false;
    r.FontInfo.Size = std::min(r.FontInfo.Size, DocOption_MaxFontSize);
    ABC_TokenItems_Add(r.Header.TokenItems, ttNumber, values[1]);
    r.Header.ABCTextRange = TKtRange::Create2(key.StartIndex, values[1].GetEndIndex());
    LastPos = values[1].GetEndIndex();
    int32_t style = 0;
    // The style is optional: for the values "Arial", "12", "x", where "x" does not read as a
    // bracketed list, the item still succeeds with the default style, and LastPos stays on the "2"
    // of the size.
    if (values.size() >= 3 && ABC_ParseBracketedList(Text, values[2], style, last)) {
        r.FontInfo.Style = style;
        ABC_TokenItems_Add(r.Header.TokenItems, ttFontStyle, values[2]);
        r.Header.ABCTextRange.SetEndIndex(values[2].GetEndIndex());
        LastPos = values[2].GetEndIndex();
    }
    Item = r;
    return true;
}
