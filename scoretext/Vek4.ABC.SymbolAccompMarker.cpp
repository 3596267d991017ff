/*
 * Reads one parenthesis as a start or end marker, then lets the shared options reader extend it.
 */
#include "Vek4.ABC.SymbolAccompMarker.h"

#include "Vek4.ABC.Common.h"

bool ABC_AccompMarker_Parse(const QString &Text, const TKtRange &Range,
                            TrecVek4ABCParseInfo_AccompMarker &Marker, int32_t &EndPos) {
    Marker.SetToInvalid();
    EndPos = -1;
    if (!ABC_RangeIsValid(Text, Range)) return false;
    const QChar C = Text[Range.StartIndex];
    if (C != u'(' && C != u')') return false;
    Marker.aType = pitAccompMarker;
    Marker.Value.aType = C == u'(' ? sctStart : sctEnd;
    Marker.ABCTextRange = TKtRange::Create(Range.StartIndex, 1);
    ABC_TokenItems_Add(Marker.TokenItems, ttAccompMarker, Marker.ABCTextRange);
    EndPos = Range.StartIndex;
    // EndPos already names the parenthesis, so a marker without options is complete; success does
    // not depend on this call.
    ABC_ParseTrailingControlOptions(Text, Range, EndPos + 1, Marker.Value.ControlOptions, Marker, EndPos);
    return true;
}
