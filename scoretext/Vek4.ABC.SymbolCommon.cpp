/*
 * Turns score text into parse records and small values. ABC_SectionVoice_ParsePieces cuts the
 * voice into tokens and calls ABC_ParseVoiceSymbol repeatedly along each one; that function picks
 * the readers to try by the first character and hands the finished record to the caller. The small
 * grammars below it work alike: they reset their output and EndPos, read at the very start of
 * Range, and on success leave EndPos on the last character they used, so the next piece begins at
 * EndPos + 1. ABC_ParseTrailingControlOptions differs in leaving its outputs untouched when no
 * options follow.
 */
#include "Vek4.ABC.SymbolCommon.h"

#include "Vek4.ABC.Common.h"
#include "Vek4.ABC.SymbolAccompMarker.h"
#include "Vek4.ABC.SymbolBarline.h"
#include "Vek4.ABC.SymbolMeter.h"
#include "Vek4.ABC.SymbolNote.h"
#include "Vek4.ABC.SymbolReturn.h"
#include "Vek4.ABC.SymbolText.h"
#include "MyUtils.Format.h"
#include "Vek4.Basic.DocOptions.h"

#include <algorithm>

// Token ranges are positions in the whole text, not offsets into the record, so they need the same
// shift as the record's own range. Only starts move; lengths stay as they are.
void TrecVek4ABCParseInfo_SymbolHeader::ShiftTextPositions(int32_t ADelta) {
    ABC_ShiftRange(ABCTextRange, ADelta);
    for (TrecVek4ABCTokenInfoItem &Token : TokenItems)
        ABC_ShiftRange(Token.ABCTextRange, ADelta);
}

void ABC_TokenItems_AddArray(TVek4ABCTokenInfoItems &Items, const TVek4ABCTokenInfoItems &Other) {
    if (&Items == &Other) {
        Items.insert(Items.end(), Other.begin(), Other.end());
        return;
    }
    // Mostly one or two items, put straight after the others.
    Items.reserve(Items.size() + Other.size());
    for (const TrecVek4ABCTokenInfoItem &item : Other)
        Items.push_back(item);
}

const TrecVek4ABCTokenInfoItem *ABC_TokenItems_Find(const TVek4ABCTokenInfoItems &Items,
                                                    TVek4ABCTokenType AType) {
    for (const TrecVek4ABCTokenInfoItem &item : Items)
        if (item.aType == AType) return &item;
    return nullptr;
}

// ARange is written in both cases, so a range left over from an earlier lookup does not survive a
// failed one.
bool ABC_TokenItems_GetRange(const TVek4ABCTokenInfoItems &Items, TVek4ABCTokenType AType, TKtRange &ARange) {
    const TrecVek4ABCTokenInfoItem *item = ABC_TokenItems_Find(Items, AType);
    ARange = item ? item->ABCTextRange : TKtRange::Invalid();
    return item != nullptr;
}

namespace {

// The rest of Range from Pos on, with the same inclusive end. The callers here first make sure
// that Pos does not lie past that end.
inline TKtRange From(const TKtRange &Range, int32_t Pos) {
    return TKtRange::Create2(Pos, Range.GetEndIndex());
}

// A parse record of kind R on the heap, when its reader reads at the start of Range.
template <typename R, typename Reader> PVek4ABCParseInfo_SymbolHeader TryRead(Reader Read, int32_t &EndPos) {
    auto Record = std::make_unique<R>();
    // A failed read frees the record here, and the nullptr lets ABC_ParseVoiceSymbol go on to the
    // next kind.
    if (!Read(*Record, EndPos)) return nullptr;
    return Record;
}

// The same for a kind that seldom reads where it is tried: the record is read on the stack and goes to
// the heap only when it reads.
template <typename R, typename Reader>
PVek4ABCParseInfo_SymbolHeader TryReadSeldom(Reader Read, int32_t &EndPos) {
    R Record;
    if (!Read(Record, EndPos)) return nullptr;
    return std::make_unique<R>(std::move(Record));
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// The voice

PVek4ABCParseInfo_SymbolHeader ABC_ParseVoiceSymbol(const QString &Text, const TKtRange &Range,
                                                    int32_t &EndPos) {
    EndPos = -1;
    if (!ABC_RangeIsValid(Text, Range)) return nullptr;
    // Each reader needs one of a few first characters; the others are not even tried, so that no
    // record is made for nothing.
    const char16_t C = Text[Range.StartIndex].unicode();
    // The flags overlap: a digit may open a meter or a note, "[" a note or a barline, "(" a note
    // or a marker. The order of the attempts below settles which one wins, so changing that order
    // changes what the same text means.
    const bool bDigit = C >= u'0' && C <= u'9';
    const bool bMeter = bDigit || C == u'-';
    const bool bNote =
        bDigit || C == u'#' || C == u'b' || C == u'X' || C == u'x' || C == u'[' || C == u'(' || C == u'{';
    const bool bBarline = C == u'|' || C == u':' || C == u'[';
    const bool bMarker = C == u'(' || C == u')';
    PVek4ABCParseInfo_SymbolHeader Result;
    // Every digit is tried as a meter first, and nearly every one is a note: a meter's first number
    // ends at its "/", which is looked for before any record is made. A number longer than a meter's is
    // not read to its end, or a long run of digits would take quadratic time to read.
    const auto SlashAfterNumber = [&]() {
        const QChar *const T = Text.constData();
        // The slash may stand at most kMaxMeterNumberChars characters after the start. For "2/4" P
        // stops on the "/" and the meter is tried; for "1_" it stops on the "_" and the meter is
        // passed over. A lone "-" at the end of the range puts P past End, which the tests on P
        // catch before T is read.
        const int32_t End = std::min(Range.GetEndIndex(), Range.StartIndex + kMaxMeterNumberChars);
        int32_t P = Range.StartIndex + (C == u'-' ? 1 : 0);
        while (P <= End && ABC_IsDigitChar(T[P]))
            ++P;
        return P <= End && T[P] == u'/';
    };
    // The slash only makes a meter possible. When ABC_Meter_Parse refuses the text, Result stays
    // null and the same characters are tried as a note next.
    if (bMeter && SlashAfterNumber() &&
        (Result = TryReadSeldom<TrecVek4ABCParseInfo_Meter>(
             [&](auto &R, int32_t &E) { return ABC_Meter_Parse(Text, Range, R, E); }, EndPos)))
        return Result;
    if (bNote && (Result = TryRead<TrecVek4ABCParseInfo_Note>(
                      [&](TrecVek4ABCParseInfo_Note &R, int32_t &E) {
                          if (!ABC_Note_Parse(Text, Range, R, E)) return false;
                          // A note written without duration marks is a quarter.
                          if (R.Duration.Value == sdNone) R.Duration.Value = sd4th;
                          return true;
                      },
                      EndPos)))
        return Result;
    if (bBarline && (Result = TryRead<TrecVek4ABCParseInfo_Barline>(
                         [&](auto &R, int32_t &E) { return ABC_Barline_Parse(Text, Range, R, E); }, EndPos)))
        return Result;
    if (bMarker &&
        (Result = TryRead<TrecVek4ABCParseInfo_AccompMarker>(
             [&](auto &R, int32_t &E) { return ABC_AccompMarker_Parse(Text, Range, R, E); }, EndPos)))
        return Result;
    if (C == u'"' &&
        (Result = TryRead<TrecVek4ABCParseInfo_Text>(
             [&](auto &R, int32_t &E) { return ABC_Text_Parse(Text, Range, true, E, R); }, EndPos)))
        return Result;
    if (C == u'$' && (Result = TryRead<TrecVek4ABCParseInfo_Return>(
                          [&](auto &R, int32_t &E) { return ABC_Return_Parse(Text, Range, R, E); }, EndPos)))
        return Result;
    // A reader that was tried and failed may have written EndPos, so it is cleared again for the
    // caller.
    EndPos = -1;
    return nullptr;
}

void ABC_SectionVoice_ParsePieces(const QString &Text, const TKtRangeArray &Pieces,
                                  TVek4ABCParseInfoList &Records, TKtRange &ABCTextRange_All) {
    const QChar *const T = Text.constData();
    for (const TKtRange &Piece : Pieces) {
        // The loops below read through a raw pointer without bounds checks, so only pieces that
        // pass this test may reach them.
        if (!ABC_RangeIsValid(Text, Piece)) continue;
        // The tokens as ABC_SplitRangeToTokens cuts them with braces kept, taken one by one.
        const int32_t End = Piece.GetEndIndex();
        int32_t Next = Piece.StartIndex;
        for (;;) {
            while (Next <= End && ABC_IsSpaceChar(T[Next]))
                ++Next;
            if (Next > End) break;
            const int32_t TokenStart = Next;
            while (Next <= End && T[Next] != u' ' && T[Next] != u'\t') {
                if (T[Next] == u'{') {
                    // A braced group is jumped over whole, so blanks between its braces do not cut
                    // the token. Without a matching "}" the token takes the rest of the piece.
                    const int32_t Close = ABC_FindMatchingClose(Text, TKtRange::Create2(Next, End),
                                                                QStringLiteral("{"), QStringLiteral("}"));
                    Next = Close < 0 ? End + 1 : Close + 1;
                } else {
                    ++Next;
                }
            }
            // Next is one past the token, hence the form with a length; Create2 takes an inclusive
            // end instead.
            const TKtRange Token = TKtRange::Create(TokenStart, Next - TokenStart);
            int32_t P = Token.StartIndex;
            while (P <= Token.GetEndIndex()) {
                int32_t Last = -1;
                // Each read gets everything from P to the token's end and takes only its own
                // symbol. In "1_2_|" starting at 0, P goes to 0, 2 and 4 when each note ends at
                // its "_".
                PVek4ABCParseInfo_SymbolHeader Symbol = ABC_ParseVoiceSymbol(Text, From(Token, P), Last);
                // An end before P would leave P in place or move it back, and the loop would never
                // finish.
                if (!Symbol || Last < P) break; // the rest of the token does not read
                // The range comes from the caller and is only widened, so the results of several
                // calls add up. The first symbol has to set it outright, because an invalid range
                // has no bounds to compare with.
                ABCTextRange_All = ABCTextRange_All.IsValid()
                                       ? TKtRange::Create2(std::min(ABCTextRange_All.StartIndex, P),
                                                           std::max(ABCTextRange_All.GetEndIndex(), Last))
                                       : TKtRange::Create2(P, Last);
                Records.push_back(std::move(Symbol));
                P = Last + 1;
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------------
// Horizontal locations

void TrecVek4HorzLocation::InitializeToAbsLocate_Barline(int32_t BarlineIndex, bool bLeft) {
    // Clearing first puts the fields of the other kinds back to their defaults, here and in the
    // four initializers that follow. The comparison operator looks at every field, so a value left
    // from an earlier kind would make two equal locations differ.
    SetToInvalid();
    aType = hltAbsLocate_Barline;
    AbsLocate_Barline_MeasurePos = BarlineIndex;
    AbsLocate_Barline_bLeft = bLeft;
}

void TrecVek4HorzLocation::InitializeToAbsLocate_MeasurePos(float AMeasurePos) {
    SetToInvalid();
    aType = hltAbsLocate_MeasurePos;
    AbsLocate_MeasurePos_MeasurePos = AMeasurePos;
}

void TrecVek4HorzLocation::InitializeToAbsLocate_BarlineAndNote(int32_t BarlinePos, int32_t NotePos) {
    SetToInvalid();
    aType = hltAbsLocate_BarlineAndNote;
    AbsLocate_BarlineAndNote_BarlinePos = BarlinePos;
    AbsLocate_BarlineAndNote_NotePos = NotePos;
}

void TrecVek4HorzLocation::InitializeToAbsLocate_BasicIndex(int32_t ABasicIndex) {
    SetToInvalid();
    aType = hltAbsLocate_BasicIndex;
    AbsLocate_BasicIndex_BasicIndex = ABasicIndex;
}

void TrecVek4HorzLocation::InitializeToRelLocate_BarlineAndNote(int32_t BarlinesCount, int32_t NotesCount) {
    SetToInvalid();
    aType = hltRelLocate_BarlineAndNote;
    RelLocate_BarlineAndNote_BarlinesCount = BarlinesCount;
    RelLocate_BarlineAndNote_NotesCount = NotesCount;
}

TrecVek4HorzLocation TrecVek4HorzLocation::AdjustForRelBarlineNote(int32_t NoteCountOffset) const {
    TrecVek4HorzLocation Result = *this;
    // A negative offset can take the count below zero. It is kept that way, and ToABCText then
    // writes no "/" at all.
    if (IsRelLocate_BarlineAndNote()) Result.RelLocate_BarlineAndNote_NotesCount += NoteCountOffset;
    return Result;
}

QString TrecVek4HorzLocation::ToABCText() const {
    switch (aType) {
    case hltAbsLocate_Barline:
        return QLatin1Char('@') + QString::number(AbsLocate_Barline_MeasurePos + 1) +
               QLatin1Char(AbsLocate_Barline_bLeft ? 'L' : 'R');
    case hltAbsLocate_MeasurePos:
        // ABC_ParseHorzLocation knows this form by the "." after the number, so the decimals must
        // be written even for a whole position. A stored 1.5 becomes "@2.50".
        return QLatin1Char('@') + FloatToFixedText(AbsLocate_MeasurePos_MeasurePos + 1, 2);
    case hltAbsLocate_BarlineAndNote:
        return QLatin1Char('@') + QString::number(AbsLocate_BarlineAndNote_BarlinePos + 1) +
               QLatin1Char(',') + QString::number(AbsLocate_BarlineAndNote_NotePos + 1);
    case hltAbsLocate_BasicIndex:
        return QStringLiteral("@@") + QString::number(AbsLocate_BasicIndex_BasicIndex + 1);
    case hltRelLocate_BarlineAndNote:
        // The barlines come first whatever order was read: "/|/" is kept as 1 barline and 2 notes
        // and comes back as "|//". Two zero counts give an empty text, the same as no location.
        return QString(std::max(RelLocate_BarlineAndNote_BarlinesCount, 0), QLatin1Char('|')) +
               QString(std::max(RelLocate_BarlineAndNote_NotesCount, 0), QLatin1Char('/'));
    default:
        return QString();
    }
}

bool ABC_ParseHorzLocation(const QString &Text, const TKtRange &Range, TrecVek4HorzLocation &Location,
                           int32_t &EndPos) {
    Location.SetToInvalid();
    EndPos = -1;
    if (!ABC_RangeIsValid(Text, Range)) return false;
    const int32_t Start = Range.StartIndex, End = Range.GetEndIndex();
    const QChar First = Text[Start];
    int32_t N = 0, Last = -1;
    // The double "@" has to be tested first, since the single "@" branch would look for its number
    // at the second "@".
    if (First == u'@' && Start < End && Text[Start + 1] == u'@') {
        if (Start + 2 > End || !ABC_ParseInteger(Text, From(Range, Start + 2), N, Last) || N < 1)
            return false;
        Location.InitializeToAbsLocate_BasicIndex(N - 1);
        EndPos = Last;
        return true;
    }
    if (First == u'@') {
        // N must be at least 1 because N - 1 is what gets stored. The test of Last against End
        // keeps the read of Text[Last + 1] inside the range.
        if (Start + 1 > End || !ABC_ParseInteger(Text, From(Range, Start + 1), N, Last) || N < 1 ||
            Last >= End)
            return false;
        const QChar Next = Text[Last + 1];
        if (Next == u',') {
            int32_t M = 0;
            // Last now becomes the end of the second number, so EndPos covers both. "@2,3" at 0 is
            // stored as 1 and 2 and ends at 3.
            if (Last + 2 > End || !ABC_ParseInteger(Text, From(Range, Last + 2), M, Last) || M < 1)
                return false;
            Location.InitializeToAbsLocate_BarlineAndNote(N - 1, M - 1);
        } else if (Next == u'.') {
            float X = 0;
            // The integer read stopped before the point, so the number is read again from just
            // after the "@", now with its fraction. "@2.50" reads as 2.5 and is stored as 1.5.
            if (!ABC_ParseFloat(Text, From(Range, Start + 1), X, false, Last)) return false;
            Location.InitializeToAbsLocate_MeasurePos(X - 1);
        } else if (Next == u'L' || Next == u'R' || Next == u'l' || Next == u'r') {
            Location.InitializeToAbsLocate_Barline(N - 1, Next == u'L' || Next == u'l');
            // Last still stands on the last digit here; the letter belongs to the location and is
            // taken in.
            ++Last;
        } else {
            return false;
        }
        EndPos = Last;
        return true;
    }
    if (First == u'|' || First == u'/') {
        int32_t Barlines = 0, Notes = 0, P = Start;
        for (; P <= End && (Text[P] == u'|' || Text[P] == u'/'); ++P)
            (Text[P] == u'|' ? Barlines : Notes) += 1;
        Location.InitializeToRelLocate_BarlineAndNote(Barlines, Notes);
        // The loop leaves P one past the run. At least one mark was counted, because First was
        // already "|" or "/", so EndPos is never before Start.
        EndPos = P - 1;
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------------
// Offsets, rotations, transforms

bool ABC_ParseOffsetCoef(const QString &Text, const TKtRange &Range, QPointF &Offset, int32_t &EndPos) {
    Offset = QPointF(0, 0);
    EndPos = -1;
    // Five characters is the shortest text that can read, as in "(0,0)".
    if (!ABC_RangeIsValid(Text, Range) || Range.Length < 5 || Text[Range.StartIndex] != u'(') return false;
    const int32_t End = Range.GetEndIndex();
    float X = 0, Y = 0;
    int32_t Last = -1;
    // The bound is tested before the comma is looked at, and it also asks for one character after
    // the comma, where the second number starts. In "(1.5,2)" at 0 the first number ends at 3, the
    // comma is at 4 and the second number starts at 5.
    if (!ABC_ParseFloat(Text, From(Range, Range.StartIndex + 1), X, false, Last) || Last + 2 > End ||
        Text[Last + 1] != u',')
        return false;
    if (!ABC_ParseFloat(Text, From(Range, Last + 2), Y, false, Last) || Last + 1 > End ||
        Text[Last + 1] != u')')
        return false;
    // X and Y stay local until the ")" is found, so a pair that breaks off halfway does not leave
    // one of its numbers in Offset.
    Offset = QPointF(X, Y);
    EndPos = Last + 1;
    return true;
}

bool ABC_ParseRotate(const QString &Text, const TKtRange &Range, TrecVek4Rotate &Rotate, int32_t &EndPos) {
    Rotate.SetToDefault();
    EndPos = -1;
    static const QString Word = QStringLiteral("Rotate");
    // The length test turns away the bare word and guarantees at least one character for the
    // angle.
    if (!ABC_RangeStartsWith(Text, Range, Word, false, true) || Range.Length <= Word.size()) return false;
    float Angle = 0;
    int32_t Last = -1;
    if (!ABC_ParseFloat(Text, From(Range, Range.StartIndex + int32_t(Word.size())), Angle, false, Last))
        return false;
    Rotate.FromAngle(Angle);
    EndPos = Last;
    return true;
}

bool ABC_ParseTransform(const QString &Text, const TKtRange &Range, TrecVek4SymbolTransform2 &Transform,
                        int32_t &EndPos, TVek4ABCTokenInfoItems &TokenItems) {
    // Transform is reset but TokenItems is only added to, so the tokens the caller already
    // recorded stay in front.
    Transform.SetToDefault();
    EndPos = -1;
    TKtRange Inner;
    int32_t Close = -1;
    if (!ABC_RangeIsValid(Text, Range) || Range.Length < 2 || Text[Range.StartIndex] != u'{' ||
        !ABC_GetEnclosedRange(Text, Range, QStringLiteral("{"), QStringLiteral("}"), Inner, Close))
        return false;
    if (Inner.Length > 0) {
        // The split keeps empty pieces, because the place of a piece decides its meaning: in
        // "{,2}" the first piece is empty, Sx keeps its default and the 2 is read as Sy. Pieces
        // after the fifth are not looked at.
        const TKtRangeArray Items = ABC_SplitRangeByChar(Text, Inner, u',', true, true);
        for (size_t I = 0; I < Items.size() && I < 5; ++I) {
            const TKtRange &Item = Items[I];
            if (!Item.IsNonEmpty()) continue;
            int32_t Last = -1;
            TVek4ABCTokenType Token = ttNumber;
            bool bRead = false;
            switch (I) {
            case 0:
            case 1: {
                float V = 0;
                bRead = ABC_ParseFloat(Text, Item, V, false, Last);
                // A scale of the symbol's glyphs, capped as glyph ratios are.
                if (bRead)
                    (I == 0 ? Transform.Sx : Transform.Sy) =
                        std::clamp(V, -DocOption_MaxGlyphRatio, DocOption_MaxGlyphRatio);
                break;
            }
            case 2:
            case 3: {
                bool V = false;
                bRead = ABC_ParseBoolean(Text, Item, V, true, Last);
                if (bRead) (I == 2 ? Transform.bMirror : Transform.bItalic) = V;
                Token = ttBool;
                break;
            }
            default:
                bRead = ABC_ParseRotate(Text, Item, Transform.Rotate, Last);
                Token = ttRotate;
                break;
            }
            // The token ends where the reader stopped, not at the next comma, so characters it did
            // not use stay outside the token.
            if (bRead) ABC_TokenItems_Add(TokenItems, Token, TKtRange::Create2(Item.StartIndex, Last));
        }
    }
    // Matching braces are enough for success, even when none of the items could be read.
    EndPos = Close;
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Control options

bool ABC_ParseAWCoef(const QString &Text, const TKtRange &Range, TrecVek4SymbolControlOptions_AWCoef &AWCoef,
                     int32_t &EndPos) {
    AWCoef.SetToDefault();
    EndPos = -1;
    float Value = 0;
    int32_t Last = -1;
    // A value of -0.005 passes and is stored as 0 below; -0.5 is refused and AWCoef keeps its
    // defaults.
    if (!ABC_ParseFloat(Text, Range, Value, false, Last) || Value < -0.01f) return false;
    // Slightly negative values are rounding noise around the automatic width.
    AWCoef.AWCoef = std::max(Value, 0.0f);
    // The width already counts as read by itself. The early returns below leave EndPos on its last
    // character, so a "(" without its ")" is left for whoever reads on.
    EndPos = Last;
    const int32_t Open = Last + 1;
    if (Open > Range.GetEndIndex() || Text[Open] != u'(') return true;
    const int32_t Close = ABC_FindTextInRange(Text, From(Range, Open), QStringLiteral(")"));
    if (Close < 0) return true;
    // For "()" Close is Open + 1 and there is nothing between them to split; the range would end
    // before it starts.
    if (Close > Open + 1) {
        const TKtRangeArray Items =
            ABC_SplitRangeByChar(Text, TKtRange::Create2(Open + 1, Close - 1), u',', false, true);
        for (size_t I = 0; I < Items.size() && I < AWCoef.RightLineSpacingCoefArray.size(); ++I) {
            float Coef = 0;
            int32_t ItemLast = -1;
            // Entries read before the stop are kept and the later ones are not tried: "(1,x,2)"
            // sets only the first spacing. EndPos still moves to the ")".
            if (!Items[I].IsNonEmpty() || !ABC_ParseFloat(Text, Items[I], Coef, false, ItemLast) || Coef < 0)
                break;
            AWCoef.RightLineSpacingCoefArray[I] = Coef;
        }
    }
    EndPos = Close;
    return true;
}

bool ABC_ParseControlOptions(const QString &Text, const TKtRange &Range,
                             TrecVek4SymbolControlOptions &Options, int32_t &EndPos) {
    Options.SetToDefault();
    EndPos = -1;
    if (!ABC_RangeStartsWith(Text, Range, QStringLiteral("C:"), false, true) || Range.Length < 3)
        return false;
    // The options are gathered in a local, so Options keeps its defaults when the width does not
    // read.
    TrecVek4SymbolControlOptions Result;
    int32_t Last = -1;
    if (!ABC_ParseAWCoef(Text, From(Range, Range.StartIndex + 2), Result.AWCoef, Last)) return false;
    if (Last < Range.GetEndIndex() && Text[Last + 1] == u',') {
        // The split starts on the comma itself. For "C:1.2,a,b" the pieces are an empty one, "a"
        // and "b", which puts the first name at index 1.
        const TKtRangeArray Items = ABC_SplitRangeByChar(Text, From(Range, Last + 1), u',', true, true);
        // Items[0] is the empty piece before the comma.
        int32_t KeywordEnd = -1;
        // The conditions form a chain in which each piece is tried only after the one before it
        // has read. An empty or unknown hide level therefore also stops the connection, the
        // sub-style and the colour from being read.
        if (Items.size() > 1 && Items[1].IsNonEmpty() &&
            HideLevel_ParseKeyword(Text, Items[1], Result.HideLevel, KeywordEnd) && Items.size() > 2 &&
            Items[2].IsNonEmpty() &&
            UnderlineConnect_ParseKeyword(Text, Items[2], Result.UnderlineConnectType, KeywordEnd) &&
            Items.size() > 3 && ControlOptions_ParseSubStyle(Text, Items[3], Result) && Items.size() > 4)
            ControlOptions_ParseColor(Text, Items[4], Result);
        // Once a comma follows the width, everything up to the end of the range counts as read,
        // whether or not the names matched, so an unknown name does not make the options fail.
        Last = Range.GetEndIndex();
    }
    Options = Result;
    EndPos = Last;
    return true;
}

bool ABC_ParseControlOptionsGroup(const QString &Text, const TKtRange &Range,
                                  TrecVek4SymbolControlOptions &Options, int32_t &EndPos) {
    Options.SetToDefault();
    EndPos = -1;
    TKtRange Inner;
    int32_t Close = -1, Last = -1;
    // An empty group is refused, since the options need at least their "C:" and a width.
    if (!ABC_RangeIsValid(Text, Range) || Text[Range.StartIndex] != u'{' ||
        !ABC_GetEnclosedRange(Text, Range, QStringLiteral("{"), QStringLiteral("}"), Inner, Close) ||
        Inner.Length <= 0 || !ABC_ParseControlOptions(Text, Inner, Options, Last))
        return false;
    // Last is not compared with the end of Inner, so characters between the end of the options and
    // the "}" are passed over with the group.
    EndPos = Close;
    return true;
}

bool ABC_ParseTrailingControlOptions(const QString &Text, const TKtRange &Range, int32_t Pos,
                                     TrecVek4SymbolControlOptions &Options,
                                     TrecVek4ABCParseInfo_SymbolHeader &Header, int32_t &EndPos) {
    // Callers give the position right after the symbol, which lies past the end when nothing
    // follows. That is the ordinary case of a symbol without options.
    if (Pos < Range.StartIndex || Pos > Range.GetEndIndex()) return false;
    // ABC_ParseControlOptionsGroup resets its output even when it fails, so it reads into a local
    // and the caller's Options keep their value.
    TrecVek4SymbolControlOptions Read;
    int32_t Close = -1;
    if (!ABC_ParseControlOptionsGroup(Text, From(Range, Pos), Read, Close)) return false;
    Options = Read;
    // Only the end of the range moves, so the caller must have set its start before this call, as
    // ABC_Barline_ParsePure does. For "|{C:1.2}" at 0 the barline's range grows from 0..0 to 0..7
    // and the options token covers 1..7.
    Header.ABCTextRange = TKtRange::Create2(Header.ABCTextRange.StartIndex, Close);
    ABC_TokenItems_Add(Header.TokenItems, ttControlOptions, TKtRange::Create2(Pos, Close));
    EndPos = Close;
    return true;
}
