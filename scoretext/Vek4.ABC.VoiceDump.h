#pragma once
// Readable dumps of the voice parse records, one line per symbol: its kind, where it starts, the text
// it covers, the record written back in canonical form and, when asked, every token with its range.
// Developer tools print them, and tests compare them as text so that a failure shows a readable diff.
//
//   note@4 "{(3}1_" => {(3}1_  {Note_ArcStartings@4 "{(3}", Note_Pitches@8 "1", Note_Duration@9 "_"}

#include "Vek4.ABC.SymbolCommon.h"

#include <QString>

// "Note_Pitches" for ttNote_Pitches; the enumeration's names without their prefix.
QString ABC_TokenType_Name(TVek4ABCTokenType AType);
// "note", "barline", "accomp", "meter", "text", "return"; "?" for other kinds.
QString ABC_VoiceSymbol_KindName(TVek4ABCParseInfoType AType);
// The record written back as the score text would hold it.
QString ABC_VoiceSymbol_ToABCText(const TrecVek4ABCParseInfo_SymbolHeader &Info);
QString ABC_VoiceSymbol_DumpText(const QString &Text, const TrecVek4ABCParseInfo_SymbolHeader &Info,
                                 bool bWithTokens);
// One line per record, each ended by "\n".
QString ABC_VoiceSymbols_DumpText(const QString &Text, const TVek4ABCParseInfoList &Records,
                                  bool bWithTokens);
