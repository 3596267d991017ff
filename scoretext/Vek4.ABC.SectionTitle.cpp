/*
 * Hands the first piece of a title line to the item's own reader, and merges finished items and
 * their tokens into the section's record.
 */
#include "Vek4.ABC.SectionTitle.h"

void TrecVek4ABCParseInfo_Section_Title::SetToDefault() {
    TokenItems.clear();
    ABCTextRange_SectionName.SetToInvalid();
    ABCTextRange_All.SetToInvalid();
    ABCTextRange_Line.SetToInvalid();
    Buffer.SetToDefault();
}

void TrecVek4ABCParseInfo_Section_Title::AddItem(const TrecVEk4SectionTitleItem &Item,
                                                 const TVek4ABCTokenInfoItems &ItemTokens) {
    Buffer.UpdateFromItem(Item);
    ABC_TokenItems_AddArray(TokenItems, ItemTokens);
}

bool ABC_SectionTitle_ParseItem(const QString &Text, const std::vector<TKtRange> &Pieces,
                                TVek4ABCTokenInfoItems &TokenItems, int32_t &LastPos,
                                TrecVEk4SectionTitleItem &Item) {
    TokenItems.clear();
    LastPos = -1;
    // With no usable piece Item stays untouched, but tokens and LastPos are already reset, so
    // nothing from an earlier line lingers.
    if (Pieces.empty() || !Pieces[0].IsNonEmpty()) return false;
    return Item.FromABCText(Text, Pieces[0], LastPos, TokenItems);
}
