/*
 * Turns parsed voice symbols into readable text, one line per symbol, for printing and for
 * comparing as text. The list dump calls the single dump for the records it holds, and that joins
 * the kind word, the start position, the covered source text and the record written back as score
 * text. The kind stored in the record's head picks both the word and the derived record to write
 * back, so the two switches have to know the same kinds. Nothing is kept between calls. The Text
 * passed in must be the one the records were read from, because their ranges are indexes into it.
 */
#include "Vek4.ABC.VoiceDump.h"

#include "Vek4.ABC.Common.h"
#include "Vek4.ABC.SymbolAccompMarker.h"
#include "Vek4.ABC.SymbolBarline.h"
#include "Vek4.ABC.SymbolMeter.h"
#include "Vek4.ABC.SymbolNote.h"
#include "Vek4.ABC.SymbolReturn.h"
#include "Vek4.ABC.SymbolText.h"

#include <iterator>

namespace {

QString Quoted(const QString &Text, const TKtRange &Range) {
    if (!ABC_RangeIsValid(Text, Range)) return QStringLiteral("<none>");
    return QLatin1Char('"') + Text.mid(Range.StartIndex, Range.Length) + QLatin1Char('"');
}

} // namespace

QString ABC_TokenType_Name(TVek4ABCTokenType AType) {
    // Indexed by the value of the token type, so the order here must follow the enumeration.
    static const char *const Names[] = {"Unknown",
                                        "General",
                                        "ControlOptions",
                                        "TitleItemName",
                                        "TitleItemText",
                                        "SectionName",
                                        "SectionItemName",
                                        "HorzLocation",
                                        "PageLocation",
                                        "FontUsage",
                                        "AttachOftenTypeName",
                                        "FontInfo_Param",
                                        "String",
                                        "Number",
                                        "Bool",
                                        "FontStyle",
                                        "Ocupy",
                                        "NoteSubStyle",
                                        "Offset",
                                        "Rotate",
                                        "LineSymbolContinueStyle",
                                        "OpionName",
                                        "OptionValue",
                                        "AttachBranchAutoAlign",
                                        "AttachBranchVoice",
                                        "AttachBranchLyrics",
                                        "Barline_Pure",
                                        "Barline_Pure_Barline",
                                        "Barline_FangZi",
                                        "AccompMarker",
                                        "Text",
                                        "Return",
                                        "LyricPrefix",
                                        "KeyAndMeters",
                                        "Note_Pitches",
                                        "Note_Duration",
                                        "Note_Grace",
                                        "Note_Articulations",
                                        "Note_ArcStartings",
                                        "Note_ArcEndings",
                                        "BarlinesAndNotesToSkip",
                                        "PureLyric",
                                        "SectionAttachmentsItemHeader",
                                        "SectionPageItemHeader",
                                        "Reserved"};
    // Stops the build when a token type is added without a name. It compares the count alone, so
    // two names in the wrong order still compile.
    static_assert(std::size(Names) == ttReserved + 1);
    // A value past ttReserved gives "?" instead of reading beyond the table.
    return QString::fromLatin1(AType <= ttReserved ? Names[AType] : "?");
}

// A new kind needs a case here and one in ABC_VoiceSymbol_ToABCText, otherwise its line shows "?"
// and nothing after the arrow.
QString ABC_VoiceSymbol_KindName(TVek4ABCParseInfoType AType) {
    switch (AType) {
    case pitNote:
        return QStringLiteral("note");
    case pitBarline:
        return QStringLiteral("barline");
    case pitAccompMarker:
        return QStringLiteral("accomp");
    case pitMeter:
        return QStringLiteral("meter");
    case pitText:
        return QStringLiteral("text");
    case pitReturn:
        return QStringLiteral("return");
    default:
        return QStringLiteral("?");
    }
}

// The casts are unchecked: aType must name the record type that Info really is, or the wrong
// fields are read.
QString ABC_VoiceSymbol_ToABCText(const TrecVek4ABCParseInfo_SymbolHeader &Info) {
    // The kind says which record extends the head.
    switch (Info.aType) {
    case pitNote:
        return static_cast<const TrecVek4ABCParseInfo_Note &>(Info).ToABCText();
    case pitBarline:
        return static_cast<const TrecVek4ABCParseInfo_Barline &>(Info).Value.ToABCText(false);
    case pitAccompMarker:
        return static_cast<const TrecVek4ABCParseInfo_AccompMarker &>(Info).Value.ToABCText(false);
    case pitMeter:
        return static_cast<const TrecVek4ABCParseInfo_Meter &>(Info).Value.ToABCText(false);
    case pitText:
        return static_cast<const TrecVek4ABCParseInfo_Text &>(Info).Value.ToABCText(false);
    case pitReturn:
        return static_cast<const TrecVek4ABCParseInfo_Return &>(Info).Value.ToABCText(false);
    default:
        return QString();
    }
}

// An unknown kind that covers "x" at position 7 gives: ?@7 "x" => with nothing after the arrow.
QString ABC_VoiceSymbol_DumpText(const QString &Text, const TrecVek4ABCParseInfo_SymbolHeader &Info,
                                 bool bWithTokens) {
    QString S = ABC_VoiceSymbol_KindName(Info.aType) + QLatin1Char('@') +
                QString::number(Info.ABCTextRange.StartIndex) + QLatin1Char(' ') +
                Quoted(Text, Info.ABCTextRange) + QStringLiteral(" => ") + ABC_VoiceSymbol_ToABCText(Info);
    // A symbol without tokens still gets "{}", so the line shows that tokens were asked for.
    if (bWithTokens) {
        S += QStringLiteral("  {");
        for (size_t I = 0; I < Info.TokenItems.size(); ++I) {
            const TrecVek4ABCTokenInfoItem &T = Info.TokenItems[I];
            if (I) S += QStringLiteral(", ");
            // Token positions count from the start of Text, not from the start of the symbol.
            S += ABC_TokenType_Name(T.aType) + QLatin1Char('@') + QString::number(T.ABCTextRange.StartIndex) +
                 QLatin1Char(' ') + Quoted(Text, T.ABCTextRange);
        }
        S += QLatin1Char('}');
    }
    return S;
}

QString ABC_VoiceSymbols_DumpText(const QString &Text, const TVek4ABCParseInfoList &Records,
                                  bool bWithTokens) {
    QString S;
    // Null entries are skipped without a line, so line numbers can lag behind indexes in Records.
    for (const PVek4ABCParseInfo_SymbolHeader &R : Records)
        if (R) S += ABC_VoiceSymbol_DumpText(Text, *R, bWithTokens) + QLatin1Char('\n');
    return S;
}
