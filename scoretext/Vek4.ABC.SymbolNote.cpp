/*
 * Reads notes of the voice text and note items inside texts, and writes the pieces of a note back
 * as text. ABC_Note_Parse walks the text, chooses a piece parser by the next character and keeps a
 * state that says what may still follow; all pieces land in one note record with their ranges and
 * tokens. Brace groups are first classified by trial parsing and then parsed again into the
 * record. The parsers report the last character taken in EndPos, so the next piece starts one
 * behind it.
 */
#include "Vek4.ABC.SymbolNote.h"

#include "Vek4.ABC.Common.h"
#include "Vek4.ABC.DataToText.h"
#include "Vek4.Basic.DocOptions.h"

#include <algorithm>

namespace {

// The rest of Range from Pos on; the caller knows Pos lies inside it.
inline TKtRange From(const TKtRange &Range, int32_t Pos) {
    return TKtRange::Create2(Pos, Range.GetEndIndex());
}

// In this test and the next two the letters j, f and z count the same as "_", "." and "-", so
// "5jf" reads like "5_.".
inline bool IsUnderlineMark(QChar C) {
    return C == u'_' || C == u'j';
}
inline bool IsDotMark(QChar C) {
    return C == u'.' || C == u'f';
}
inline bool IsDashMark(QChar C) {
    return C == u'-' || C == u'z';
}
inline bool IsDurationMark(QChar C) {
    return IsUnderlineMark(C) || IsDotMark(C) || IsDashMark(C);
}
// Characters that begin a pitch or a chord in a note ("8" and "9" begin nothing that reads, but they
// still end the note before them).
inline bool IsPitchStartChar(QChar C) {
    const char16_t U = C.unicode();
    return U == u'#' || U == u'b' || (U >= u'0' && U <= u'9') || U == u'X' || U == u'x' || U == u'[';
}

// The token goes into the note's own list, not the piece's, so the tokens stand in reading order.
// The caller fills the piece's value itself.
void AddPiece(TrecVek4ABCParseInfo_Note &ANote, TrecVek4ABCParseInfo_SymbolHeader &Piece,
              TVek4ABCParseInfoType AType, TVek4ABCTokenType ATokenType, const TKtRange &ARange) {
    Piece.aType = AType;
    Piece.ABCTextRange = ARange;
    ABC_TokenItems_Add(ANote.TokenItems, ATokenType, ARange);
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Parse record

void TrecVek4ABCParseInfo_Note::ShiftTextPositions(int32_t ADelta) {
    // Every range kept in the record has to move by the same amount, or positions of some pieces
    // would point at the wrong text. A new piece that stores ranges must be added here.
    TrecVek4ABCParseInfo_SymbolHeader::ShiftTextPositions(ADelta);
    Pitches.ShiftTextPositions(ADelta);
    Duration.ShiftTextPositions(ADelta);
    // Parts that were never made are skipped, not created. The items of arc starts and
    // articulations hold ranges of their own, hence the inner loops.
    if (auto *A = FArcStartings.IfMade()) {
        A->ShiftTextPositions(ADelta);
        for (TrecVek4ABCArcStartingsInfoItem &Item : A->Value)
            ABC_ShiftRange(Item.TextRange, ADelta);
    }
    if (auto *A = FArticulations.IfMade()) {
        A->ShiftTextPositions(ADelta);
        for (TrecVek4ArticulationInfoItem &Item : A->Value)
            ABC_ShiftRange(Item.TextRange, ADelta);
    }
    if (auto *G = FGrace.IfMade()) G->ShiftTextPositions(ADelta);
    if (auto *C = FControlOptions.IfMade()) C->ShiftTextPositions(ADelta);
    if (auto *E = FArcEndings.IfMade()) E->ShiftTextPositions(ADelta);
}

void TrecVek4ABCParseInfo_Note::SetToInvalid() {
    // Runs for every token of the voice: clear in place, keeping what the arrays already hold.
    TrecVek4ABCParseInfo_SymbolHeader::SetToInvalid();
    Pitches.TrecVek4ABCParseInfo_SymbolHeader::SetToInvalid();
    Pitches.Value.clear();
    Duration.TrecVek4ABCParseInfo_SymbolHeader::SetToInvalid();
    Duration.Value = sdNone;
    // A part once made stays made with an empty value, so a result from IfMade does not show that
    // the current text has that part.
    if (auto *A = FArcStartings.IfMade()) {
        A->TrecVek4ABCParseInfo_SymbolHeader::SetToInvalid();
        A->Value.clear();
    }
    if (auto *A = FArticulations.IfMade()) {
        A->TrecVek4ABCParseInfo_SymbolHeader::SetToInvalid();
        A->Value.clear();
    }
    if (auto *G = FGrace.IfMade()) {
        G->TrecVek4ABCParseInfo_SymbolHeader::SetToInvalid();
        G->Value.clear();
        G->Value2.clear();
    }
    if (auto *C = FControlOptions.IfMade()) C->SetToInvalid();
    if (auto *E = FArcEndings.IfMade()) {
        E->TrecVek4ABCParseInfo_SymbolHeader::SetToInvalid();
        E->Value = 0;
    }
}

void TrecVek4ABCParseInfo_Note::ToSymbolRecNote(TrecVek4SymbolNote &ARec) const {
    ARec.SetToDefault();
    FillSymbolRecNote(ARec);
}

// Overwrites just these four parts and leaves the rest of ARec as it was; ToSymbolRecNote resets
// the record first. Arcs, articulations and the grace pitches after ";" are not passed on here, so
// whoever needs them reads the parse record.
void TrecVek4ABCParseInfo_Note::FillSymbolRecNote(TrecVek4SymbolNote &ARec) const {
    ARec.SetDuration(Duration.Value);
    ARec.SetPitches_Main(Pitches.Value, true);
    ARec.SetGrace(Grace().Value);
    ARec.ControlOptions = ControlOptions().Value;
}

// The order is the one ABC_Note_Parse accepts: arc starts, articulations and grace before the
// pitch, the duration directly after it. A duration written behind the control options would make
// the note unreadable.
QString TrecVek4ABCParseInfo_Note::ToABCText() const {
    return ABC_Note_ArcStartingsToABCText(ArcStartings().Value) +
           ABC_Note_ArticulationsToABCText(Articulations().Value) + DataToText_GracePitches(Grace().Value) +
           DataToText_Pitches(Pitches.Value) + Duration_ToABCText(Duration.Value) +
           ControlOptions().Value.ToABCText() + ABC_Note_ArcEndingsToABCText(ArcEndings().Value);
}

// ---------------------------------------------------------------------------------------------------
// Pitches and durations

bool ABC_Note_ParsePitch(const QString &Text, const TKtRange &Range, TrecVek4Pitch &Pitch, int32_t &EndPos) {
    // A pitch is any number of accidentals, then one digit or drum sign, then any number of octave
    // marks. Accidentals and octave marks are summed during the loop and applied after it, because
    // the Initialize calls set up Result anew. Pitch is written only on success and otherwise
    // stays at its default.
    Pitch.SetToDefault();
    EndPos = -1;
    if (!ABC_RangeIsValid(Text, Range)) return false;
    const int32_t End = Range.GetEndIndex();
    int32_t P = Range.StartIndex;
    int32_t AccidentalSum = 0, OctaveSum = 0;
    bool bAccidental = false, bDigit = false;
    TrecVek4Pitch Result;
    while (P <= End) {
        const QChar C = Text[P];
        const char16_t U = C.unicode();
        if (U == u'#' || U == u'b') {
            if (bDigit) break; // the next pitch's accidental
            AccidentalSum += U == u'#' ? 1 : -1;
            bAccidental = true;
            ++P;
        } else if (U >= u'0' && U <= u'7') {
            // A second digit belongs to the next pitch, so "12" yields 1 here and leaves the 2 to
            // the caller.
            if (bDigit) break;
            Result.Initialize_ToNormalPitch(static_cast<TVek4Digit>(U - u'0'), 0, ssNone);
            bDigit = true;
            ++P;
        } else if (U == u'X' || U == u'x') {
            if (bDigit) break;
            char16_t DrumChar = 0;
            int32_t Next = P + 1;
            if (Next <= End) {
                const QChar N = Text[Next];
                // A character from U+0100 up directly behind the X is the drum character itself.
                if (N.unicode() >= 0x100) {
                    DrumChar = N.unicode();
                    ++Next;
                } else {
                    // Characters below U+0100 would read as marks or symbols, so they come escaped.
                    int32_t EscapeEnd = -1;
                    char16_t Code = 0;
                    // If the escape does not read, DrumChar stays 0 and Next stays on the
                    // backslash, where the next turn of the loop ends the pitch.
                    if (N == u'\\' && ABC_ParseEscape(Text, From(Range, Next), Code, EscapeEnd)) {
                        DrumChar = Code;
                        Next = EscapeEnd + 1;
                    }
                }
            }
            // The lower-case form counts only together with a drum character; a bare "x" and a
            // bare "X" give the same pitch.
            Result.Initialize_ToDrumPitch(QChar(DrumChar), U == u'x' && DrumChar != 0);
            bDigit = true;
            P = Next;
        } else if (U == u'g' || U == u'\'' || U == u'd' || U == u',') {
            // Octave marks need a digit or drum sign before them, so "g5" is no pitch.
            if (!bDigit) return false;
            OctaveSum += (U == u'g' || U == u'\'') ? 1 : -1;
            ++P;
        } else {
            if (!bDigit) return false;
            break;
        }
    }
    // The range held accidentals only, as with "#".
    if (!bDigit) return false;
    // The sign of the sum decides, not its size: "##5" is sharp, and "#b5" sums to 0 and becomes a
    // natural. Without any accidental Result keeps what Initialize gave it.
    if (bAccidental) Result.Accidental = AccidentalSum < 0 ? ssFlat : AccidentalSum > 0 ? ssSharp : ssNatural;
    // Marks cancel out and the sum is held to three octaves: "5g," gives 0 and "5gggg" gives 3.
    Result.Octave = static_cast<TVek4Octave>(std::clamp(OctaveSum, -3, 3));
    Pitch = Result;
    EndPos = P - 1;
    return true;
}

// Reads as many pitches as fit and succeeds with one or more, even when text is left over. "1abc"
// gives the single pitch 1 with EndPos on the "1", so callers that need the whole range must
// compare EndPos.
bool ABC_Note_ParsePitches(const QString &Text, const TKtRange &Range, TVek4Pitches &Pitches,
                           int32_t &EndPos) {
    Pitches.clear();
    EndPos = -1;
    if (!ABC_RangeIsValid(Text, Range)) return false;
    int32_t P = Range.StartIndex;
    while (P <= Range.GetEndIndex()) {
        TrecVek4Pitch Pitch;
        int32_t Last = -1;
        if (!ABC_Note_ParsePitch(Text, From(Range, P), Pitch, Last)) break;
        Pitches.push_back(Pitch);
        EndPos = Last;
        P = Last + 1;
    }
    return !Pitches.empty();
}

bool ABC_Note_ParseChord(const QString &Text, const TKtRange &Range, TVek4Pitches &Pitches, int32_t &EndPos) {
    Pitches.clear();
    EndPos = -1;
    const int32_t Close = ABC_FindMatchingClose(Text, Range, QStringLiteral("["), QStringLiteral("]"));
    // Without a closing bracket there is no chord, and "[]" is refused because nothing stands
    // between the brackets.
    if (Close < 0 || Close == Range.StartIndex + 1) return false;
    int32_t Last = -1;
    if (!ABC_Note_ParsePitches(Text, TKtRange::Create2(Range.StartIndex + 1, Close - 1), Pitches, Last))
        return false;
    // EndPos is the bracket even when the pitches stop short of it, so whatever follows them
    // inside the brackets is passed over.
    EndPos = Close;
    return true;
}

// Any dash takes precedence over underlines and dots. Three dashes give Dashes[2], sd1th, and
// seven or more give sd1thPlus4.
TVek4Duration ABC_Note_DurationFromMarks(int32_t UnderlineCount, int32_t DotCount, int32_t DashCount) {
    static constexpr TVek4Duration Dashes[7] = {sd2th,      sd2thDot,   sd1th,     sd1thPlus1,
                                                sd1thPlus2, sd1thPlus3, sd1thPlus4};
    // Rows count underlines and columns count dots: one underline and one dot give sd8thDot. A
    // repeated entry means that further dots change nothing, so two underlines with three dots
    // still give sd16thDotDot. The clamps below keep both indexes inside the table.
    static constexpr TVek4Duration Table[5][4] = {
        {sd4th, sd4thDot, sd4thDotDot, sd4thDotDotDot},
        {sd8th, sd8thDot, sd8thDotDot, sd8thDotDotDot},
        {sd16th, sd16thDot, sd16thDotDot, sd16thDotDot},
        {sd32th, sd32thDot, sd32thDot, sd32thDot},
        {sd64th, sd64th, sd64th, sd64th},
    };
    if (DashCount > 0) return Dashes[std::min(DashCount, 7) - 1];
    return Table[std::clamp(UnderlineCount, 0, 4)][std::clamp(DotCount, 0, 3)];
}

bool ABC_Note_ParseDuration(const QString &Text, const TKtRange &Range, TVek4Duration &Duration,
                            int32_t &EndPos) {
    Duration = sdNone;
    EndPos = -1;
    // The first character must be a mark, so at least one is counted below and EndPos never falls
    // before the range.
    if (!ABC_RangeIsValid(Text, Range) || !IsDurationMark(Text[Range.StartIndex])) return false;
    const int32_t End = Range.GetEndIndex();
    int32_t P = Range.StartIndex, Underlines = 0, Dots = 0, Dashes = 0;
    // Dashes do not mix with the other marks: "-." gives one dash and leaves the dot. Underlines
    // and dots may come in any order, so "_._" counts two and one.
    if (IsDashMark(Text[P])) {
        while (P <= End && IsDashMark(Text[P])) {
            ++Dashes;
            ++P;
        }
    } else {
        for (; P <= End; ++P) {
            if (IsUnderlineMark(Text[P]))
                ++Underlines;
            else if (IsDotMark(Text[P]))
                ++Dots;
            else
                break;
        }
    }
    Duration = ABC_Note_DurationFromMarks(Underlines, Dots, Dashes);
    EndPos = P - 1;
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Arcs, grace notes, articulations

bool ABC_Note_ParseArcStartInfo(const QString &Text, const TKtRange &Range, TrecVek4ArcABCInfo &Info,
                                int32_t &EndPos) {
    // Range is the inside of a brace group, without the braces. "(3:2,0.5" gives tuplet number 3,
    // duration 2 and offset 0.5. The first item is strict and its failure refuses the group, while
    // later items that do not read keep their defaults.
    Info.SetToDefault();
    EndPos = -1;
    if (!ABC_RangeIsValid(Text, Range) || Text[Range.StartIndex] != u'(') return false;
    TrecVek4ArcABCInfo Result;
    if (Range.Length > 1) {
        const TKtRangeArray Items =
            ABC_SplitRangeByChar(Text, From(Range, Range.StartIndex + 1), u',', true, true);
        // An empty first item is allowed: "(,0.5" sets the offset alone.
        if (!Items.empty() && Items[0].IsNonEmpty()) {
            // The tuplet number and its duration must make up the whole first item.
            const TKtRange Item = Items[0];
            int32_t Last = -1;
            if (!ABC_ParseInteger(Text, Item, Result.TupletNumber, Last)) return false;
            if (Last < Item.GetEndIndex()) {
                if (Text[Last + 1] != u':') return false;
                // For "3:" this range is empty, and the test below refuses it.
                const TKtRange DurationText = From(Item, Last + 2);
                if (!DurationText.IsNonEmpty() ||
                    !ABC_ParseInteger(Text, DurationText, Result.Duration, Last) ||
                    Last != Item.GetEndIndex())
                    return false;
            }
        }
        if (Items.size() > 1 && Items[1].IsNonEmpty()) {
            float Offset = 0;
            int32_t Last = -1;
            if (ABC_ParseFloat(Text, Items[1], Offset, true, Last)) Result.ExtraVertOffsetCoef = Offset;
        }
        if (Items.size() > 2 && Items[2].IsNonEmpty()) {
            int32_t Arrow = 0, Last = -1;
            if (ABC_ParseInteger(Text, Items[2], Arrow, Last)) {
                // The low byte, kept inside the table so that no drawing code can index past it.
                const int32_t LowByte = Arrow & 0xFF;
                Result.ArrowStyle = static_cast<TVek4ArcArrowStyle>(std::min(LowByte, ArcArrowStyle_Last));
            }
        }
    }
    Info = Result;
    // The whole range is claimed, including items behind the third.
    EndPos = Range.GetEndIndex();
    return true;
}

// Takes a run of plain "(" and braced arc starts in any mixture. A brace group of another kind
// ends the run without making it fail: from "({56}" one arc is read and the group is left to the
// caller.
bool ABC_Note_ParseArcStartings(const QString &Text, const TKtRange &Range,
                                TVek4ABCArcStartingsInfoItems &Items, int32_t &EndPos) {
    Items.clear();
    EndPos = -1;
    if (!ABC_RangeIsValid(Text, Range)) return false;
    int32_t P = Range.StartIndex;
    while (P <= Range.GetEndIndex()) {
        TrecVek4ABCArcStartingsInfoItem Item;
        if (Text[P] == u'(') {
            Item.TextRange = TKtRange::Create(P, 1);
        } else if (Text[P] == u'{') {
            TKtRange Inner;
            int32_t Close = -1, Last = -1;
            if (!ABC_GetEnclosedRange(Text, From(Range, P), QStringLiteral("{"), QStringLiteral("}"), Inner,
                                      Close) ||
                !ABC_Note_ParseArcStartInfo(Text, Inner, Item.ABCInfo, Last))
                break;
            Item.TextRange = TKtRange::Create2(P, Close);
        } else {
            break;
        }
        Items.push_back(Item);
        P = Item.TextRange.GetEndIndex() + 1;
    }
    // The first arc written is the outermost and the last has depth 0, so "(((" gets 2, 1, 0.
    // Depths can be set only now, when the length of the run is known.
    const int32_t N = static_cast<int32_t>(Items.size());
    for (int32_t I = 0; I < N; ++I)
        Items[size_t(I)].Depth = N - 1 - I;
    if (N == 0) return false;
    EndPos = P - 1;
    return true;
}

bool ABC_Note_ParseArcEndings(const QString &Text, const TKtRange &Range, int32_t &Count, int32_t &EndPos) {
    Count = 0;
    EndPos = -1;
    if (!ABC_RangeIsValid(Text, Range)) return false;
    int32_t P = Range.StartIndex;
    while (P <= Range.GetEndIndex() && Text[P] == u')')
        ++P;
    Count = P - Range.StartIndex;
    if (Count == 0) return false;
    EndPos = P - 1;
    return true;
}

bool ABC_Note_ParseGrace(const QString &Text, const TKtRange &Range, TVek4Pitches &Before,
                         TVek4Pitches &After, int32_t &EndPos) {
    Before.clear();
    After.clear();
    EndPos = -1;
    if (!ABC_RangeIsValid(Text, Range)) return false;
    const int32_t Semicolon = ABC_FindTextInRange(Text, Range, QStringLiteral(";"));
    const int32_t BeforeEnd = Semicolon < 0 ? Range.GetEndIndex() : Semicolon - 1;
    // Pitches before the ";" are required, so ";3" is refused.
    if (BeforeEnd < Range.StartIndex) return false;
    // The pitches must fill the part before the ";": "{1abc}" is no grace group.
    int32_t Last = -1;
    if (!ABC_Note_ParsePitches(Text, TKtRange::Create2(Range.StartIndex, BeforeEnd), Before, Last) ||
        Last != BeforeEnd) {
        Before.clear();
        return false;
    }
    // The part after ";" is optional and is not checked for being read whole: "12;3" gives 1 and 2
    // before and 3 after, and "12;" leaves After empty.
    if (Semicolon >= 0 && Semicolon < Range.GetEndIndex())
        ABC_Note_ParsePitches(Text, From(Range, Semicolon + 1), After, Last);
    EndPos = Range.GetEndIndex();
    return true;
}

// Unknown names are skipped, and one known name is enough to make the group an articulation group.
// Case does not matter.
bool ABC_Note_ParseArticulations(const QString &Text, const TKtRange &Range,
                                 TVek4ArticulationInfoItems &Items, int32_t &EndPos) {
    Items.clear();
    EndPos = -1;
    if (!ABC_RangeIsValid(Text, Range)) return false;
    for (const TKtRange &Item : ABC_SplitRangeByChar(Text, Range, u',', true, true)) {
        if (!Item.IsNonEmpty()) continue;
        const QStringList &Names = ABC_ArticulationNames();
        qsizetype Index = 0;
        while (Index < Names.size() && !ABC_RangeTextEqualsIgnoreCase(Text, Item, Names[Index]))
            ++Index;
        if (Index == Names.size()) continue;
        TrecVek4ArticulationInfoItem Info;
        // The position in the name table becomes the enum value, so the two must keep the same
        // order. Item is stored as a position in Text, which is why ShiftTextPositions has to move
        // it.
        Info.Initialize(static_cast<TVek4Articulation>(Index), Item);
        Items.push_back(Info);
    }
    if (Items.empty()) return false;
    EndPos = Range.GetEndIndex();
    return true;
}

// The kinds are tried in a fixed order and the first that reads wins, so a new kind must be placed
// with care for what the earlier ones accept. The values read on trial are dropped; only the kind,
// Inner and EndPos go back.
TVek4ABCNoteBraceGroupType ABC_Note_ClassifyBraceGroup(const QString &Text, const TKtRange &Range,
                                                       TKtRange &Inner, int32_t &EndPos) {
    Inner = TKtRange::Invalid();
    EndPos = -1;
    int32_t Close = -1;
    if (!ABC_RangeIsValid(Text, Range) || Text[Range.StartIndex] != u'{' ||
        !ABC_GetEnclosedRange(Text, Range, QStringLiteral("{"), QStringLiteral("}"), Inner, Close)) {
        Inner = TKtRange::Invalid();
        return nbgtNotAGroup;
    }
    // Set for every closed group, also an empty or unknown one, so that the caller can step over
    // it.
    EndPos = Close;
    if (Inner.Length == 0) return nbgtEmpty;
    int32_t Last = -1;
    TrecVek4ArcABCInfo ArcInfo;
    if (ABC_Note_ParseArcStartInfo(Text, Inner, ArcInfo, Last)) return nbgtArcStartInfo;
    TVek4Pitches Before, After;
    if (ABC_Note_ParseGrace(Text, Inner, Before, After, Last)) return nbgtGrace;
    TVek4ArticulationInfoItems Articulations;
    if (ABC_Note_ParseArticulations(Text, Inner, Articulations, Last)) return nbgtArticulations;
    TrecVek4SymbolControlOptions Options;
    if (ABC_ParseControlOptions(Text, Inner, Options, Last)) return nbgtControlOptions;
    return nbgtUnknown;
}

// ---------------------------------------------------------------------------------------------------
// The note

bool ABC_Note_Parse(const QString &Text, const TKtRange &Range, TrecVek4ABCParseInfo_Note &ANote,
                    int32_t &EndPos) {
    // Expects arc starts, articulations and grace groups in any order, then one pitch or chord,
    // then an optional duration, with control options and arc endings behind. After the pitch, a
    // character that can begin no further piece usually ends the note instead of refusing it.
    ANote.SetToInvalid();
    EndPos = -1;
    if (!ABC_RangeIsValid(Text, Range)) return false;

    // What has been read so far; durations may only follow the pitch itself.
    enum TState { nsBeforePitch, nsAfterPitch, nsAfterDuration, nsAfterControlOptions, nsAfterArcEndings };
    TState State = nsBeforePitch;
    const int32_t End = Range.GetEndIndex();
    int32_t P = Range.StartIndex;
    int32_t LastUsed = -1;
    // Parts may already be filled when a later piece fails, so the whole record is cleared and no
    // half-read note gets out.
    const auto Fail = [&]() {
        ANote.SetToInvalid();
        EndPos = -1;
        return false;
    };

    while (P <= End) {
        const QChar C = Text[P];
        const bool bComplete = State != nsBeforePitch;
        int32_t Last = -1;
        if (IsPitchStartChar(C)) {
            if (bComplete) break; // the next note
            TVek4Pitches &Pitches = ANote.Pitches.Value;
            bool bRead = false;
            if (C == u'[') {
                bRead = ABC_Note_ParseChord(Text, From(Range, P), Pitches, Last);
            } else if (C != u'8' && C != u'9') {
                // Reads straight into the only element; the list was emptied by SetToInvalid
                // above. For "8" and "9" bRead stays false and the note fails.
                Pitches.resize(1);
                bRead = ABC_Note_ParsePitch(Text, From(Range, P), Pitches[0], Last);
            }
            if (!bRead) return Fail();
            AddPiece(ANote, ANote.Pitches, pitNote_Pithces, ttNote_Pitches, TKtRange::Create2(P, Last));
            ANote.aType = pitNote;
            State = nsAfterPitch;
        } else if (C == u'(') {
            // Behind a pitch, "(" belongs to the note that follows.
            if (bComplete) break;
            TVek4ABCArcStartingsInfoItems Items;
            // Takes the whole run in one call, because the depths are counted over the run.
            if (!ABC_Note_ParseArcStartings(Text, From(Range, P), Items, Last)) return Fail();
            TrecVek4ABCParseInfo_Note_ArcStartings &Starts = ANote.ArcStartings_Write();
            Starts.Value = std::move(Items);
            AddPiece(ANote, Starts, pitNote_ArcStartings, ttNote_ArcStartings, TKtRange::Create2(P, Last));
        } else if (C == u')') {
            if (!bComplete) return Fail();
            TrecVek4ABCParseInfo_Note_ArcEndings &Ends = ANote.ArcEndings_Write();
            // The result needs no test: the character at P is ")", so at least one is counted.
            ABC_Note_ParseArcEndings(Text, From(Range, P), Ends.Value, Last);
            AddPiece(ANote, Ends, pitNote_ArcEndings, ttNote_ArcEndings, TKtRange::Create2(P, Last));
            State = nsAfterArcEndings;
        } else if (IsDurationMark(C)) {
            // Only a pitch may stand directly before a duration. In "5-_" the dash is read as the
            // duration and the "_" then refuses the whole note.
            if (State != nsAfterPitch) return Fail();
            ABC_Note_ParseDuration(Text, From(Range, P), ANote.Duration.Value, Last);
            AddPiece(ANote, ANote.Duration, pitNote_Duration, ttNote_Duration, TKtRange::Create2(P, Last));
            State = nsAfterDuration;
        } else if (C == u'{') {
            TKtRange Inner;
            const TVek4ABCNoteBraceGroupType Kind =
                ABC_Note_ClassifyBraceGroup(Text, From(Range, P), Inner, Last);
            // For nbgtNotAGroup Last is -1 and this range goes unused.
            const TKtRange Group = TKtRange::Create2(P, Last);
            // A "{" without its close refuses the note even when the pitch has been read.
            if (Kind == nbgtNotAGroup) return Fail();
            if (Kind == nbgtEmpty) {
                // Skipped wherever it stands.
            } else if (!bComplete) {
                // Receives the end position of the second parse, which counts inside the braces.
                // Last has to stay on the closing brace, or the walk would go on at the brace
                // itself.
                int32_t Dummy = -1;
                switch (Kind) {
                case nbgtGrace: {
                    TrecVek4ABCParseInfo_Note_Grace &Grace = ANote.Grace_Write();
                    ABC_Note_ParseGrace(Text, Inner, Grace.Value, Grace.Value2, Dummy);
                    AddPiece(ANote, Grace, pitNote_Grace, ttNote_Grace, Group);
                    break;
                }
                case nbgtArcStartInfo: {
                    TVek4ABCArcStartingsInfoItems Items;
                    // Reads from P and not from Inner, since the run may go on behind this group:
                    // "{(3}(5" has two arc starts. Last moves to the end of the run.
                    if (!ABC_Note_ParseArcStartings(Text, From(Range, P), Items, Last)) return Fail();
                    TrecVek4ABCParseInfo_Note_ArcStartings &Starts = ANote.ArcStartings_Write();
                    Starts.Value = std::move(Items);
                    AddPiece(ANote, Starts, pitNote_ArcStartings, ttNote_ArcStartings,
                             TKtRange::Create2(P, Last));
                    break;
                }
                case nbgtArticulations: {
                    TrecVek4ABCParseInfo_Note_Articulations &Articulations = ANote.Articulations_Write();
                    ABC_Note_ParseArticulations(Text, Inner, Articulations.Value, Dummy);
                    AddPiece(ANote, Articulations, pitNote_Articulations, ttNote_Articulations, Group);
                    break;
                }
                default: // control options and unknown groups mean nothing before the pitch
                    break;
                }
            } else if (Kind == nbgtControlOptions) {
                int32_t Dummy = -1;
                TrecVek4ABCParseInfo_SymbolControlOptions &Options = ANote.ControlOptions_Write();
                ABC_ParseControlOptions(Text, Inner, Options.Value, Dummy);
                AddPiece(ANote, Options, pitSymbolControlOptions, ttControlOptions, Group);
                State = nsAfterControlOptions;
            } else {
                break; // a group that is no part of a note follows it
            }
        } else {
            if (!bComplete) return Fail();
            break;
        }
        // Reached only when a piece was taken, so after a break LastUsed is still the end of the
        // last piece and the text that ended the note stays unread.
        LastUsed = Last;
        P = Last + 1;
    }
    // The range ended with nothing but leading pieces, as with "((".
    if (State == nsBeforePitch) return Fail();
    ANote.ABCTextRange = TKtRange::Create2(Range.StartIndex, LastUsed);
    EndPos = LastUsed;
    return true;
}

// Reads the first note and ignores any text behind it. ARec is left untouched on failure.
bool ABC_Note_TextToSymbolRec(const QString &Text, TrecVek4SymbolNote &ARec) {
    TrecVek4ABCParseInfo_Note Note;
    int32_t EndPos = -1;
    if (!ABC_Note_Parse(Text, TKtRange::Create(0, static_cast<int32_t>(Text.size())), Note, EndPos))
        return false;
    Note.ToSymbolRecNote(ARec);
    return true;
}

// Gives the pitches of the first note only: "[135]" yields three and "135" yields one. An empty
// list means that no note could be read.
TVek4Pitches Pitches_FromABCText(const QString &Text) {
    TrecVek4ABCParseInfo_Note Note;
    int32_t EndPos = -1;
    if (!ABC_Note_Parse(Text, TKtRange::Create(0, static_cast<int32_t>(Text.size())), Note, EndPos))
        return {};
    return Note.Pitches.Value;
}

// ---------------------------------------------------------------------------------------------------
// Note items inside texts

bool ABC_Note_ParsePureNote(const QString &Text, const TKtRange &Range, TrecVek4MusicPureNote &ANote,
                            int32_t &EndPos) {
    ANote.SetToDefault();
    EndPos = -1;
    TrecVek4Pitch Pitch;
    int32_t Last = -1;
    // This call also checks the range, so it has to come before any use of Range below.
    if (!ABC_Note_ParsePitch(Text, Range, Pitch, Last)) return false;
    ANote.SetPitch(Pitch);
    if (Last < Range.GetEndIndex()) {
        TVek4Duration Duration = sdNone;
        int32_t DurationEnd = -1;
        // The duration is optional. When none reads, the note keeps its default one and EndPos
        // stays at the end of the pitch; "#5_." gives a sharp 5 with sd8thDot.
        if (ABC_Note_ParseDuration(Text, From(Range, Last + 1), Duration, DurationEnd)) {
            ANote.SetDuration(Duration);
            Last = DurationEnd;
        }
    }
    EndPos = Last;
    return true;
}

bool ABC_Note_ParseGraceItem(const QString &Text, const TKtRange &Range, bool &bRight, bool &b8th,
                             TVek4Pitches &Pitches, int32_t &EndPos) {
    bRight = false;
    b8th = false;
    Pitches.clear();
    EndPos = -1;
    static const QStringList Prefixes = {QStringLiteral("qyy:"), QStringLiteral("hyy:")};
    int32_t PrefixEnd = -1, Which = -1;
    if (!ABC_RangeStartsWithOneOf(Text, Range, Prefixes, false, true, PrefixEnd, Which) ||
        PrefixEnd >= Range.GetEndIndex())
        return false;
    const TKtRange Rest = From(Range, PrefixEnd + 1);
    // ",true" has to be cut off before the pitches are read, because "," is also an octave mark.
    // "qyy:12,true" leaves "12" for the pitches and sets b8th.
    const int32_t TrueAt = ABC_FindTextInRange(Text, Rest, QStringLiteral(",true"));
    const TKtRange PitchText = TrueAt < 0 ? Rest : TKtRange::Create2(Rest.StartIndex, TrueAt - 1);
    int32_t Last = -1;
    // Pitches are required, so "qyy:,true" is refused.
    if (!PitchText.IsNonEmpty() || !ABC_Note_ParsePitches(Text, PitchText, Pitches, Last)) return false;
    bRight = Which == 1;
    b8th = TrueAt >= 0;
    EndPos = Range.GetEndIndex();
    return true;
}

bool ABC_Note_ParseChordItem(const QString &Text, const TKtRange &Range, TVek4Pitches &Pitches,
                             TVek4NoteSubStyle &SubStyle, int32_t &EndPos) {
    Pitches.clear();
    // A damaged option value must not name a style past the table.
    SubStyle = std::min(DocOptions().Param_Chord.NoteSubStyle, nssItalicGrace);
    EndPos = -1;
    // The shortest chord is "[1]".
    if (!ABC_RangeIsValid(Text, Range) || Range.Length < 3) return false;
    int32_t Close = -1;
    if (!ABC_Note_ParseChord(Text, Range, Pitches, Close)) return false;
    if (Close < Range.GetEndIndex()) {
        // Only a sub-style item may follow the chord.
        if (Text[Close + 1] != u',') {
            Pitches.clear();
            return false;
        }
        // When nothing follows the comma there may be no item at all, hence the test for an empty
        // list before Items[0] is used.
        const TKtRangeArray Items = ABC_SplitRangeByChar(Text, From(Range, Close + 2), u',', true, true);
        int32_t Last = -1;
        // The result is not tested: ABC_ParseSubStyleName leaves SubStyle alone when no name fits,
        // so the style from the document options stays in force.
        if (!Items.empty() && Items[0].IsNonEmpty()) ABC_ParseSubStyleName(Text, Items[0], SubStyle, Last);
    }
    EndPos = Range.GetEndIndex();
    return true;
}

bool ABC_ParseSubStyleName(const QString &Text, const TKtRange &Range, TVek4NoteSubStyle &SubStyle,
                           int32_t &EndPos) {
    EndPos = -1;
    int32_t Index = -1;
    if (!ABC_RangeStartsWithOneOf(Text, Range, ABC_NoteSubStyleNames(), true, true, EndPos, Index))
        return false;
    // The index in the name list is the enum value, so ABC_NoteSubStyleNames and TVek4NoteSubStyle
    // must keep the same order.
    SubStyle = static_cast<TVek4NoteSubStyle>(Index);
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Piece writers

QString ABC_Note_ArcStartingsToABCText(const TVek4ABCArcStartingsInfoItems &Items) {
    QString S;
    for (const TrecVek4ABCArcStartingsInfoItem &Item : Items)
        S += Item.ABCInfo.ToABCText_ArcStarting();
    return S;
}

QString ABC_Note_ArticulationsToABCText(const TVek4ArticulationInfoItems &Items) {
    // The writer takes plain articulations, so the text positions are dropped here and the order
    // is kept.
    TVek4Articulations A;
    A.reserve(Items.size());
    for (const TrecVek4ArticulationInfoItem &Item : Items)
        A.push_back(Item.Articulation);
    return DataToText_Articulations(A);
}

QString ABC_Note_ArcEndingsToABCText(int32_t Count) {
    // A negative count gives an empty string.
    return QString(std::max(Count, 0), QLatin1Char(')'));
}
