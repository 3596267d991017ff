#pragma once
// Key-and-meters groups, as texts and the title block write key changes: "{1=C,2/4}", "{1=bB,3/4,2/4}",
// "{2/4}", "{1=D}"; and the first key, meter and tempo found in a bare text.

#include "Vek4.ABC.SymbolCommon.h"

#include "Vek4.Basic.KeySignature.h"

// Has no head of its own: it is always part of a larger record.
struct TrecVek4ABCParseInfo_KeyAndMeters {
    TKtRange ABCTextRange;
    TVek4ABCTokenInfoItems TokenItems;
    TrecVek4KeyAndMeters KeyAndMeters;

    // A key or at least one meter was read.
    bool IsValid() const { return KeyAndMeters.Key.IsValid() || !KeyAndMeters.Meters.empty(); }
    void SetToInvalid() {
        ABCTextRange.SetToInvalid();
        TokenItems.clear();
        KeyAndMeters.SetToInvalid();
    }
};

// A range that is one braced group loses its braces; the rest is a comma list whose first item may be
// a key and whose next items are meters up to the first item that is not one ('{1=C,2/4,xyz,3/4}' is C
// and 2/4). Every item must read whole. EndPos is the last character of the last item read.
bool ABC_KeyAndMeters_Parse(const QString &Text, const TKtRange &Range,
                            TrecVek4ABCParseInfo_KeyAndMeters &Info, int32_t &EndPos);

// The key (when valid) and the meters, separated by ",": "1=C,2/4"; bWithDaKuoHao wraps it in braces.
QString ABC_KeyAndMeters_ToABCText(const TrecVek4KeyAndMeters &KeyAndMeters, bool bWithDaKuoHao);

// The inside of a tempo item: "J=", "J_=", "J.=", "J2=" or "J2.=" in any case (quarter, eighth, dotted
// quarter, half, dotted half) and a whole number from 10 to 500.
bool ABC_ParseTempoPrefix(const QString &Text, const TKtRange &Range, int32_t &Tempo,
                          TVek4TempoIsType &TempoIsType, int32_t &EndPos);

// The first valid key, the first meter and the first tempo (in quarter-note beats per minute) among the
// elements of a bare text such as "{1=C,2/4}" or "{J.=60}Allegro"; every part not found stays unset
// (SetToInvalid).
void ABC_Text_GetMeterAndKeyAndTempo(const QString &Text, TrecVek5MeterAndKeyAndTempo &Value);
