#pragma once
// Reading voice texts for the tests: the whole text is one content piece, and the records come back
// as their dump lines.

#include "AbcTestText.h"
#include "Vek4.ABC.SymbolCommon.h"
#include "Vek4.ABC.VoiceDump.h"

inline TVek4ABCParseInfoList ReadVoice(const QString &Text, TKtRange *RangeAll = nullptr) {
    TVek4ABCParseInfoList records;
    TKtRange all;
    ABC_SectionVoice_ParsePieces(Text, {WholeRange(Text)}, records, all);
    if (RangeAll) *RangeAll = all;
    return records;
}

inline std::string VoiceDump(const QString &Text, bool bWithTokens = false) {
    return ABC_VoiceSymbols_DumpText(Text, ReadVoice(Text), bWithTokens).toStdString();
}
