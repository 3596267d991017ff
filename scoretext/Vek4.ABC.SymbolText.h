#pragma once
// Text symbols: in the voice a text stands in double quotes ('"Allegro"', with "\s" for a space, since
// a blank would end the token), followed by optional control options. The text is kept as written;
// cutting it into its elements (words, white space, braced items) belongs to the text language.

#include "Vek4.ABC.SymbolCommon.h"

struct TrecVek4ABCParseInfo_Text : TrecVek4ABCParseInfo_SymbolHeader {
    TrecVek4SymbolText Value;

    void SetToInvalid() {
        TrecVek4ABCParseInfo_SymbolHeader::SetToInvalid();
        Value.SetToDefault();
    }
};

// With bInVoice the range must start with a quoted text, and the symbol covers the quotes (and the
// control options after them); otherwise the whole range is the text. An empty text ('""') is no text.
bool ABC_Text_Parse(const QString &Text, const TKtRange &Range, bool bInVoice, int32_t &EndPos,
                    TrecVek4ABCParseInfo_Text &AText);
