// Feeds any text to the ".Voice" reader and the small grammars around it. Besides not crashing, every
// record must stay inside its range, and a record written back must read back as the same text.
#include "Vek4.ABC.Common.h"
#include "Vek4.ABC.SymbolCommon.h"
#include "Vek4.ABC.SymbolKeyAndMeters.h"
#include "Vek4.ABC.SymbolNote.h"
#include "Vek4.ABC.VoiceDump.h"

#include <cstddef>
#include <cstdint>

namespace {

// Traps instead of using assert, which NDEBUG builds drop, so a broken rule stops the process in
// every build and the fuzzer records the input.
void Check(bool Condition) {
    if (!Condition) __builtin_trap();
}

// Checks ranges at two levels, the record inside the given range and each token inside its record,
// then the round trip. The rewritten text is compared with the first written text, not with the
// source, so a writer may normalise what it read.
void CheckRecord(const QString &Text, const TKtRange &Range,
                 const TrecVek4ABCParseInfo_SymbolHeader &Record) {
    Check(Range.Include(Record.ABCTextRange));
    for (const TrecVek4ABCTokenInfoItem &Token : Record.TokenItems)
        Check(Record.ABCTextRange.Include(Token.ABCTextRange));
    // Written back and read again, a symbol gives the same text: writers and readers agree.
    const QString Written = ABC_VoiceSymbol_ToABCText(Record);
    int32_t EndPos = -1;
    const TKtRange All = TKtRange::Create(0, static_cast<int32_t>(Written.size()));
    PVek4ABCParseInfo_SymbolHeader Again = ABC_ParseVoiceSymbol(Written, All, EndPos);
    // The null test comes first because the later operands, and the line below, dereference the
    // result. The end position shows that the reader consumed all of the written text.
    Check(Again && Again->aType == Record.aType && EndPos == All.GetEndIndex());
    Check(ABC_VoiceSymbol_ToABCText(*Again) == Written);
    (void)ABC_VoiceSymbol_DumpText(Text, Record, true);
}

} // namespace

// Invalid UTF-8 becomes replacement characters, so any bytes give a usable string. Ranges count
// its UTF-16 units, not input bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size) {
    const QString Text =
        QString::fromUtf8(reinterpret_cast<const char *>(Data), static_cast<qsizetype>(Size));
    const TKtRangeArray Lines = ABC_Scan_GetLineRangeArray(Text, false);
    const TTwoDimArrayOfTKtRange Pieces =
        ABC_Scan_GetLineContentRanges(Lines, ABC_Scan_GetCommentRangeArray(Text), Text);
    TVek4ABCParseInfoList Records;
    TKtRange All;
    // The record list and the range are declared outside the loop, so the calls for all lines work
    // on the same two objects.
    for (const TKtRangeArray &LinePieces : Pieces)
        ABC_SectionVoice_ParsePieces(Text, LinePieces, Records, All);
    for (const PVek4ABCParseInfo_SymbolHeader &Record : Records)
        CheckRecord(Text, TKtRange::Create(0, static_cast<int32_t>(Text.size())), *Record);

    // The voice reader has already run on empty text; the grammars below get at least one
    // character.
    if (Text.isEmpty()) return 0;
    const TKtRange Whole = TKtRange::Create(0, static_cast<int32_t>(Text.size()));
    int32_t EndPos = -1;
    TrecVek4HorzLocation Location;
    // Refusal is a normal outcome here; only an accepted location has to survive the round trip.
    if (ABC_ParseHorzLocation(Text, Whole, Location, EndPos)) {
        const QString Written = Location.ToABCText();
        TrecVek4HorzLocation Again;
        Check(ABC_ParseHorzLocation(Written, TKtRange::Create(0, static_cast<int32_t>(Written.size())), Again,
                                    EndPos));
        Check(Again.ToABCText() == Written);
    }
    TrecVek4SymbolControlOptions Options;
    if (ABC_ParseControlOptionsGroup(Text, Whole, Options, EndPos)) {
        const QString Written = Options.ToABCText();
        TrecVek4SymbolControlOptions Again;
        // Accepted options may write as empty text, which leaves no group to read back, so that
        // case passes without a second parse.
        Check(Written.isEmpty() ||
              (ABC_ParseControlOptionsGroup(
                   Written, TKtRange::Create(0, static_cast<int32_t>(Written.size())), Again, EndPos) &&
               Again.ToABCText() == Written));
    }
    TrecVek4ABCParseInfo_KeyAndMeters Group;
    if (ABC_KeyAndMeters_Parse(Text, Whole, Group, EndPos)) Check(Whole.Include(Group.ABCTextRange));
    TrecVek5MeterAndKeyAndTempo Value;
    // The results of this call and the note reader below are not examined; they run to expose
    // crashes.
    ABC_Text_GetMeterAndKeyAndTempo(Text, Value);
    TrecVek4SymbolNote Rec;
    ABC_Note_TextToSymbolRec(Text, Rec);
    return 0;
}
