/*
 * Reads a "$" return and its optional bracketed options into a parse record. The parser first
 * resets the record, then looks for the bracket that closes the list, and hands the
 * comma-separated items to a loop that picks the target field by position. A field is written only
 * once its item has read, so the defaults from the reset survive for what is missing or
 * unreadable.
 */
#include "Vek4.ABC.SymbolReturn.h"

#include "Vek4.ABC.Common.h"

namespace {

// The end position must fall on the item's last character, so a boolean with something behind it
// fails and leaves Value alone.
bool ReadBool(const QString &Text, const TKtRange &Item, bool &Value) {
    int32_t Last = -1;
    bool V = false;
    if (!ABC_ParseBoolean(Text, Item, V, true, Last) || Last != Item.GetEndIndex()) return false;
    Value = V;
    return true;
}

bool ReadFloat(const QString &Text, const TKtRange &Item, float &Value) {
    int32_t Last = -1;
    float V = 0;
    if (!ABC_ParseFloat(Text, Item, V, true, Last)) return false;
    Value = V;
    return true;
}

// The options in written order; reading stops at the first item that does not read.
void ReadPrivateOptions(const QString &Text, const TKtRangeArray &Items,
                        TrecVek4SymbolReturnPrivateOptions &O) {
    for (size_t I = 0; I < Items.size(); ++I) {
        const TKtRange &Item = Items[I];
        // An empty item ends the list as an unreadable one does: "$(true,,2)" sets bJustifyHorz
        // and never gets to the 2.
        if (!Item.IsNonEmpty()) return;
        bool bRead = false;
        switch (I) {
        case 0:
            bRead = ReadBool(Text, Item, O.bJustifyHorz);
            break;
        case 1:
            bRead = ReadFloat(Text, Item, O.IndentValue);
            break;
        case 2:
            bRead = ReadFloat(Text, Item, O.ParagraphGapCoef);
            break;
        case 3:
            bRead = ReadBool(Text, Item, O.bPageBreak);
            break;
        case 4:
            bRead = ReadBool(Text, Item, O.bJustifyVert);
            break;
        case 5:
            bRead = ReadBool(Text, Item, O.bNewSection);
            break;
        case 6:
            bRead = ReadBool(Text, Item, O.bForceColor);
            break;
        case 7: {
            uint32_t Color = 0;
            int32_t Last = -1;
            bRead = Text[Item.StartIndex] == u'$' && ABC_ParseColor(Text, Item, Color, Last);
            if (bRead) O.Color = Color;
            break;
        }
        default:
            return;
        }
        if (!bRead) return;
    }
}

} // namespace

bool ABC_Return_Parse(const QString &Text, const TKtRange &Range, TrecVek4ABCParseInfo_Return &Return,
                      int32_t &EndPos) {
    Return.SetToInvalid();
    EndPos = -1;
    if (!ABC_RangeIsValid(Text, Range) || Text[Range.StartIndex] != u'$') return false;
    Return.aType = pitReturn;
    int32_t Last = Range.StartIndex;
    const int32_t Open = Last + 1;
    if (Open <= Range.GetEndIndex() && Text[Open] == u'(') {
        // Without a matching ")" the return is just the "$", and the "(" stays outside EndPos for
        // whoever reads on from there.
        const int32_t Close = ABC_FindMatchingClose(Text, TKtRange::Create2(Open, Range.GetEndIndex()),
                                                    QStringLiteral("("), QStringLiteral(")"));
        if (Close >= 0) {
            // "$()" has nothing to split, so it keeps the defaults, yet both brackets still count
            // as part of the return.
            if (Close > Open + 1)
                ReadPrivateOptions(
                    Text,
                    ABC_SplitRangeByChar(Text, TKtRange::Create2(Open + 1, Close - 1), u',', true, true),
                    Return.Value.PrivateOptions);
            Last = Close;
        }
    }
    Return.ABCTextRange = TKtRange::Create2(Range.StartIndex, Last);
    ABC_TokenItems_Add(Return.TokenItems, ttReturn, Return.ABCTextRange);
    EndPos = Last;
    return true;
}
