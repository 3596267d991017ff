#include "Vek4.ABC.SymbolCommon.h"

int32_t ABC_TokenItems_Add(TVek4ABCTokenInfoItems &Items, TVek4ABCTokenType AType, const TKtRange &ARange) {
    TrecVek4ABCTokenInfoItem item;
    item.Initialize(AType, ARange);
    Items.push_back(item);
    return static_cast<int32_t>(Items.size()) - 1;
}

void ABC_TokenItems_AddArray(TVek4ABCTokenInfoItems &Items, const TVek4ABCTokenInfoItems &Other) {
    Items.insert(Items.end(), Other.begin(), Other.end());
}

const TrecVek4ABCTokenInfoItem *ABC_TokenItems_Find(const TVek4ABCTokenInfoItems &Items,
                                                     TVek4ABCTokenType AType) {
    for (const TrecVek4ABCTokenInfoItem &item : Items)
        if (item.aType == AType) return &item;
    return nullptr;
}

bool ABC_TokenItems_GetRange(const TVek4ABCTokenInfoItems &Items, TVek4ABCTokenType AType, TKtRange &ARange) {
    const TrecVek4ABCTokenInfoItem *item = ABC_TokenItems_Find(Items, AType);
    ARange = item ? item->ABCTextRange : TKtRange::Invalid();
    return item != nullptr;
}

PVek4ABCParseInfo_SymbolHeader ABC_ParseVoiceSymbol(const QString &Text, const TKtRange &Range,
                                                    int32_t &EndPos) {
    EndPos = -1;
    return nullptr;
}
