#include "Vek4.ABC.SectionOptions.h"

#include "Vek4.ABC.Common.h"

namespace {

struct TKeyInfo {
    const char *Name;
    int32_t Min, Max;
};
constexpr TKeyInfo kKeys[SectionOption_Count] = {
    {"Digit", 1, 3},
    {"Paper", 1, 6},
    {"HorzSpacing_AW", 1, 12},
    {"HorzSpacing_Gap", 1, 8},
    {"VertSpacing", 1, 4},
    {"FitFactor", 4, 4},
    {"Arc", 1, 5},
    {"Accomp", 1, 2},
    {"Chord", 1, 7},
    {"DrumChar", 5, 6},
    {"Lyric", 3, 4},
    {"SpecialMeter", 1, 1},
};

} // namespace

QStringList ABC_SectionOptions_GetItemNames() {
    static const QStringList names = [] {
        QStringList r;
        for (const TKeyInfo &k : kKeys)
            r.append(QString::fromLatin1(k.Name));
        return r;
    }();
    return names;
}

int32_t ABC_SectionOptions_MinValueCount(TVek4SectionOptionItemType AItemType) {
    return kKeys[AItemType].Min;
}

int32_t ABC_SectionOptions_MaxValueCount(TVek4SectionOptionItemType AItemType) {
    return kKeys[AItemType].Max;
}

void TrecVek4ABCParseInfo_OptionItem::AddTokenItem(TVek4ABCTokenType AType, const TKtRange &ARange) {
    ABC_TokenItems_Add(Header.TokenItems, AType, ARange);
}

void TrecVek4ABCParseInfo_OptionItem::SetToInvalid() {
    Header.SetToInvalid();
    NameRange.SetToInvalid();
    ValueRanges.clear();
    bApplicable = false;
}

QString TrecVek4ABCParseInfo_OptionItem::ToABCText() const {
    return QString();
}

void TrecVek4ABCParseInfo_Section_Options::Clear() {
    ABCTextRange_SectionName.SetToInvalid();
    ABCTextRange_All.SetToInvalid();
    ABCTextRange_Line.SetToInvalid();
    Buffer.clear();
}

bool ABC_SectionOptions_ParseItem(const QString &Text, const std::vector<TKtRange> &Pieces,
                                  TrecVek4ABCParseInfo_OptionItem &Item, int32_t &LastPos) {
    Item.SetToInvalid();
    LastPos = -1;
    if (Pieces.empty() || !Pieces[0].IsNonEmpty()) return false;
    TKtRange key;
    TKtRangeArray values;
    int32_t splitLast = -1;
    if (!ABC_ParseKeyAndValueList(Text, Pieces[0], u',', u'=', true, true, key, values, splitLast))
        return false;
    int32_t keyLast = -1, index = -1;
    if (!ABC_RangeStartsWithOneOf(Text, key, ABC_SectionOptions_GetItemNames(), true, true, keyLast, index))
        return false;
    Item.NameRange = TKtRange::Create2(key.StartIndex, keyLast);
    Item.ValueRanges = values;
    Item.ItemType = static_cast<TVek4SectionOptionItemType>(index);
    Item.Header.aType = pitOption;
    Item.Header.ABCTextRange = Item.NameRange;
    Item.AddTokenItem(ttOpionName, Item.NameRange);
    LastPos = keyLast;
    if (Item.ItemType == soitFitFactor && values.size() < 4) {
        Item.SetToInvalid();
        LastPos = -1;
        return false;
    }
    return true;
}
