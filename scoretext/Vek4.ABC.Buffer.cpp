/*
 * Reads a song text into line ranges, comment ranges, comment-free pieces, a type for each line
 * and the parsed records of seven sections, and plans edits of that text as replacement items.
 * Control runs one way: breaks become CR, lines and comments are found, lines are typed by the
 * header before them, and the section scans then read the lines by type. The planners change
 * nothing themselves; the positions they return refer to the text held here. After an edit,
 * CreateAfterReplace and CreateAfterEdit try to build the next buffer out of the previous one,
 * reading just the touched lines and taking voice records and lyrics away from it. When the edit
 * does not meet their conditions, they read the whole text.
 */
#include "Vek4.ABC.Buffer.h"

#include "MyUtils.BlockArena.h"
#include "MyUtils.CommonEnds.h"
#include "Vek4.ABC.DocumentFile.h"
#include "Vek4.ABC.LyricTextPool.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

// The one line break the buffer's text uses. The planners insert it too, so planned text fits the
// text held here without conversion.
constexpr char16_t kCR = u'\r';

inline int32_t Len(const QString &S) {
    return static_cast<int32_t>(S.size());
}

// Relies on the order of the enumeration: start types stand two apart, in the order of the
// sections, with the Continue type right after its start type. Section index 3 gives
// altSectionOptions_Start + 6, and that value + 1 types the section's content lines.
inline TVek4ABCLineType StartType(int Section) {
    return static_cast<TVek4ABCLineType>(altSectionOptions_Start + 2 * Section);
}

// The parity test keeps the Continue types out, which lie between the start types at odd
// distances. altSectionUnknown_Start is not accepted here, and NoKeyWord depends on that.
inline bool IsKnownStartType(TVek4ABCLineType T) {
    return T >= altSectionOptions_Start && T <= altSectionPage_Start &&
           (T - altSectionOptions_Start) % 2 == 0;
}

// Headers with unknown names count here, so they too end the section before them.
inline bool IsAnyStartType(TVek4ABCLineType T) {
    return IsKnownStartType(T) || T == altSectionUnknown_Start;
}

// Line breaks as the editor holds them: CR LF and lone LF become CR.
QString ToCRBreaks(const QString &Text) {
    // Text without LF is returned as it is; lone CRs are already the wanted form.
    if (!Text.contains(u'\n')) return Text;
    QString r;
    r.reserve(Text.size());
    const qsizetype n = Text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar ch = Text[i];
        if (ch == u'\n') {
            // The CR of this pair has been copied already, so the LF is dropped: "a\r\nb\nc" (6
            // characters) becomes "a\rb\rc" (5). Positions in the buffer therefore count CR text,
            // not the text that was passed in.
            if (i > 0 && Text[i - 1] == u'\r') continue;
            r += QChar(kCR);
        } else {
            r += ch;
        }
    }
    return r;
}

// Raw lines of a file, whatever its byte-order mark says about its encoding.
bool LoadLines(const QString &FileName, QStringList &Lines) {
    // False when the file cannot be opened, with Lines left as they were;
    // CreateEmptyDocFromTemplateFile then falls back to the built-in empty document.
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly)) return false;
    Lines = ABC_TextToLines(ABC_Document_DecodeBytes(file.readAll()), false);
    return true;
}

} // namespace

// The order must match TVek4ABCSectionType and the start types, because the same index picks the
// name here, the type in StartType and the range in FSectionLineRanges.
const QStringList &ABC_SectionNames() {
    static const QStringList names = {".Options", ".Fonts",       ".Title", ".Voice",
                                      ".Words",   ".Attachments", ".Page"};
    return names;
}

// ---------------------------------------------------------------------------------------------------
// Voice section record

void TrecVek4ABCParseInfo_Section_Voice::Clear() {
    ABCTextRange_SectionName.SetToInvalid();
    ABCTextRange_All.SetToInvalid();
    ABCTextRange_Line.SetToInvalid();
    PrefixRange.SetToInvalid();
    Buffer.clear();
}

// Takes the record over and gives its index in Buffer. A null or invalid record is refused with
// -1, so the pointer is tested before IsValid is asked.
int32_t TrecVek4ABCParseInfo_Section_Voice::AddItem(PVek4ABCParseInfo_SymbolHeader Item) {
    if (!Item || !Item->IsValid()) return -1;
    Buffer.push_back(std::move(Item));
    return static_cast<int32_t>(Buffer.size()) - 1;
}

// ---------------------------------------------------------------------------------------------------
// Construction: lines, comments and pieces, then the line types in passes, then the sections.

TVek4ABCBuffer::TVek4ABCBuffer(const QString &AABCText) : FABCText(ToCRBreaks(AABCText)) {
    // Scan_OverAll has to run before the section scans: they read LineTypeArray and
    // FSectionLineRanges, and the attachments scan also uses up the items that typing the lines
    // has already parsed.
    FSectionLineRanges.fill(TKtRange::Invalid());
    Scan_OverAll();
    ScanSection_Options();
    ScanSection_Fonts();
    ScanSection_Title();
    ScanSection_Voice();
    ScanSection_Lyrics();
    ScanSection_Attachments();
    ScanSection_Page();
}

// Each step feeds the next: comments are looked for in the lines, the pieces are the lines without
// the comments, the types are judged from the pieces, and the section ranges from the types.
// Changing the order would let a step read an array that is still empty.
void TVek4ABCBuffer::Scan_OverAll() {
    LineRangeArray = ABC_Scan_GetLineRangeArray(FABCText, true);
    CommentRangeArray = ABC_Scan_GetCommentRangeArray(FABCText, LineRangeArray);
    // The block comments are read up to the first "/*" without its close, after the last closed one.
    int32_t closedEnd = -1;
    for (auto c = CommentRangeArray.rbegin(); c != CommentRangeArray.rend() && closedEnd < 0; ++c)
        if (ABC_GetRangeText(FABCText, TKtRange::Create(c->StartIndex, 2)) == QStringLiteral("/*"))
            closedEnd = c->GetEndIndex();
    FOpenBlockCommentAt = static_cast<int32_t>(FABCText.indexOf(QStringLiteral("/*"), closedEnd + 1));
    NonCommentRangesArrayArray = ABC_Scan_GetLineContentRanges(LineRangeArray, CommentRangeArray, FABCText);
    // A block comment can span several lines, and each of them gets the flag. LineIsNonEmpy uses
    // it to treat a line that holds just a comment as not blank.
    FLineHasComment.assign(LineRangeArray.size(), false);
    for (const TKtRange &comment : CommentRangeArray) {
        int32_t first = -1, last = -1;
        if (ABC_GetLineIndexRangeOfRange(LineRangeArray, comment, first, last))
            for (int32_t i = first; i <= last; ++i)
                FLineHasComment[i] = true;
    }
    // The types have to be complete first, as ComputeSectionLineIndexRange looks for the headers
    // in LineTypeArray.
    LineTypeArray = GetAllLinesType();
    for (int s = 0; s < ABCSection_Count; ++s)
        FSectionLineRanges[s] = ComputeSectionLineIndexRange(static_cast<TVek4ABCSectionType>(s));
}

// Works in two passes: the first gives content lines their section's Continue type, the second
// refines those by what the line holds. ".Voice", "V:", "1 2" becomes Voice_Start,
// Voice_Prefix_Start, Voice_Prefix_Continue. As a side effect it refills FReadAttachmentLines,
// which ScanSection_Attachments empties.
std::vector<TVek4ABCLineType> TVek4ABCBuffer::GetAllLinesType() const {
    const int32_t n = GetABCLinesCount();
    std::vector<TVek4ABCLineType> types(n, altEmptyOrComment);
    FReadAttachmentLines.clear();
    // Sections: a content line takes the section of the header before it.
    TVek4ABCLineType current = altSectionNone;
    // Blank and comment lines keep altEmptyOrComment and leave the current section alone. Content
    // before the first header stays altSectionNone and is typed by its prefix in the second pass.
    for (int32_t i = 0; i < n; ++i) {
        TKtRange name;
        const TVek4ABCLineType t = GetLineTypeFromSectionName(i, name);
        if (t == altSectionNone)
            types[i] =
                current == altSectionNone ? altSectionNone : static_cast<TVek4ABCLineType>(current + 1);
        else
            types[i] = t;
        // An unknown header becomes current as well; otherwise the lines below it would be read as
        // content of the section above it.
        if (IsAnyStartType(t)) current = t;
    }
    // Items and prefixes. Every prefixed voice or words line opens its voice or verse; the lines
    // after the first prefixed one continue.
    FReadAttachmentLines.reserve(std::count(types.begin(), types.end(), altSectionAttachments_Continue));
    bool voicePrefixSeen = false, lyricsPrefixSeen = false;
    for (int32_t i = 0; i < n; ++i) {
        switch (types[i]) {
        case altSectionOptions_Continue:
            if (LineIsOptionItem(i)) types[i] = altSectionOptions_Item;
            break;
        case altSectionFonts_Continue:
            if (LineIsFontItem(i)) types[i] = altSectionFonts_Item;
            break;
        case altSectionTitle_Continue:
            if (LineIsTitleItem(i)) types[i] = altSectionTitle_Item;
            break;
        case altSectionVoice_Continue:
            // Lines before the first prefixed one keep altSectionVoice_Continue, which
            // ScanSection_Voice reads in the same way as Prefix_Continue.
            if (WithPrefix_Voice(i)) {
                types[i] = altSectionVoice_Prefix_Start;
                voicePrefixSeen = true;
            } else if (voicePrefixSeen) {
                types[i] = altSectionVoice_Prefix_Continue;
            }
            break;
        case altSectionLyrics_Continue:
            if (WithPrefix_Lyrics(i)) {
                types[i] = altSectionLyrics_Prefix_Start;
                lyricsPrefixSeen = true;
            } else if (lyricsPrefixSeen) {
                types[i] = altSectionLyrics_Prefix_Continue;
            }
            break;
        case altSectionAttachments_Continue: {
            // What LineIsAttachmentsItem reads, kept for the section.
            // Read where it is kept (room was made above), and dropped again when it is no item.
            const std::vector<TKtRange> &pieces = Pieces(i);
            // An item is read from the line's first piece alone. Without one the line remains a
            // Continue line and no record is made for it.
            if (pieces.empty() || !pieces[0].IsNonEmpty()) break;
            TReadAttachmentLine &read = FReadAttachmentLines.emplace_back();
            // The line index is set only after a successful parse, and a failed record is popped
            // at once, so the list holds items in ascending line order. The walk in
            // ScanSection_Attachments needs that order.
            if (ABC_SectionAttachments_ParseItem(FABCText, pieces[0], read.Item, read.LastPos)) {
                types[i] = altSectionAttachments_Item;
                read.LineIndex = i;
            } else {
                FReadAttachmentLines.pop_back();
            }
            break;
        }
        case altSectionPage_Continue:
            if (LineIsPageItem(i)) types[i] = altSectionPage_Item;
            break;
        case altSectionNone: {
            // Before any header there is no section to continue, so the line's own prefix decides:
            // a voice prefix, a lyrics prefix or neither.
            TKtRange prefix;
            const TVek4LinePrefixType p = GetLineTypeFromPrefix(i, prefix);
            types[i] = GetLineTypeFromLinePrefixType(p);
            break;
        }
        default:
            break;
        }
    }
    return types;
}

// Gives the section's lines including its header, up to the line before the next header of any
// name. The same header met again directly restarts the range: .Voice at 2 and 5 with .Page at 8
// gives 5..7. With .Page between them, .Voice at 2 and 8 with .Page at 5, the range is 2..4. A
// section that is not there gives the invalid range.
TKtRange TVek4ABCBuffer::ComputeSectionLineIndexRange(TVek4ABCSectionType Section) const {
    const TVek4ABCLineType start = StartType(Section);
    const int32_t n = static_cast<int32_t>(LineTypeArray.size());
    int32_t first = -1;
    for (int32_t i = 0; i < n; ++i) {
        const TVek4ABCLineType t = LineTypeArray[i];
        if (t == start) {
            first = i;
        } else if (first >= 0 && IsAnyStartType(t)) {
            return TKtRange::Create2(first, i - 1);
        }
    }
    return first < 0 ? TKtRange::Invalid() : TKtRange::Create2(first, n - 1);
}

// ---------------------------------------------------------------------------------------------------
// Section scans

void TVek4ABCBuffer::ScanSection_Options() {
    // The scan starts from a cleared record and walks the section's lines. The header sets both
    // the name range and the start of ABCTextRange_All, and each item read then pushes the end of
    // that range on.
    Section_Options.Clear();
    const TKtRange lines = FSectionLineRanges[astOptions];
    Section_Options.ABCTextRange_Line = lines;
    // The loop condition tests the range as well, so a missing section, with its invalid range,
    // runs the body not even once.
    for (int32_t i = lines.StartIndex; lines.IsNonEmpty() && i <= lines.GetEndIndex(); ++i) {
        if (LineTypeArray[i] == altSectionOptions_Start) {
            TKtRange name;
            GetLineTypeFromSectionName(i, name);
            Section_Options.ABCTextRange_SectionName = name;
            Section_Options.ABCTextRange_All = name;
        } else if (LineTypeArray[i] == altSectionOptions_Item) {
            TrecVek4ABCParseInfo_OptionItem item;
            int32_t last = -1;
            // LineIsOptionItem parsed this line while typing it but threw the result away, so it
            // is parsed again here for the record.
            if (!ABC_SectionOptions_ParseItem(FABCText, Pieces(i), item, true, last)) continue;
            Section_Options.AddItem(item);
            Section_Options.ABCTextRange_All.SetEndIndex(item.Header.ABCTextRange.GetEndIndex());
        }
    }
}

// Follows the same course as the options scan, but the parser's own last position ends the
// section's text range.
void TVek4ABCBuffer::ScanSection_Fonts() {
    Section_Fonts.Clear();
    const TKtRange lines = FSectionLineRanges[astFonts];
    Section_Fonts.ABCTextRange_Line = lines;
    for (int32_t i = lines.StartIndex; lines.IsNonEmpty() && i <= lines.GetEndIndex(); ++i) {
        if (LineTypeArray[i] == altSectionFonts_Start) {
            TKtRange name;
            GetLineTypeFromSectionName(i, name);
            Section_Fonts.ABCTextRange_SectionName = name;
            Section_Fonts.ABCTextRange_All = name;
        } else if (LineTypeArray[i] == altSectionFonts_Item) {
            TrecVek4ABCParseInfo_FontInfo item;
            int32_t last = -1;
            if (!ABC_SectionFonts_ParseItem(FABCText, Pieces(i), item, last)) continue;
            Section_Fonts.AddItem(item);
            Section_Fonts.ABCTextRange_All.SetEndIndex(last);
        }
    }
}

// The tokens found while parsing are stored together with the item, so both must come from the
// same call. ABCTextRange_All ends at the last item, which SectionTitle_EditTitleBlock uses to
// decide how much it replaces.
void TVek4ABCBuffer::ScanSection_Title() {
    Section_Title.SetToDefault();
    const TKtRange lines = FSectionLineRanges[astTitle];
    Section_Title.ABCTextRange_Line = lines;
    for (int32_t i = lines.StartIndex; lines.IsNonEmpty() && i <= lines.GetEndIndex(); ++i) {
        if (LineTypeArray[i] == altSectionTitle_Start) {
            TKtRange name;
            GetLineTypeFromSectionName(i, name);
            Section_Title.ABCTextRange_SectionName = name;
            Section_Title.ABCTextRange_All = name;
        } else if (LineTypeArray[i] == altSectionTitle_Item) {
            TrecVEk4SectionTitleItem item;
            TVek4ABCTokenInfoItems tokens;
            int32_t last = -1;
            if (!ABC_SectionTitle_ParseItem(FABCText, Pieces(i), tokens, last, item)) continue;
            Section_Title.AddItem(item, tokens);
            Section_Title.ABCTextRange_All.SetEndIndex(last);
        }
    }
}

// Lines of the section that do not parse as page items have the Continue type and are passed over;
// they remain in the line range but do not extend the text range.
void TVek4ABCBuffer::ScanSection_Page() {
    Section_Page.Clear();
    const TKtRange lines = FSectionLineRanges[astPage];
    Section_Page.ABCTextRange_Line = lines;
    for (int32_t i = lines.StartIndex; lines.IsNonEmpty() && i <= lines.GetEndIndex(); ++i) {
        if (LineTypeArray[i] == altSectionPage_Start) {
            TKtRange name;
            GetLineTypeFromSectionName(i, name);
            Section_Page.ABCTextRange_SectionName = name;
            Section_Page.ABCTextRange_All = name;
        } else if (LineTypeArray[i] == altSectionPage_Item) {
            TrecVek4SectiontItemWithParseInfo_Page item;
            int32_t last = -1;
            if (!ABC_SectionPage_ParseItem(FABCText, Pieces(i), item, last)) continue;
            Section_Page.AddItem(item);
            Section_Page.ABCTextRange_All.SetEndIndex(last);
        }
    }
}

// Uses up FReadAttachmentLines: the items are moved out and the list is released at the end, so a
// second call without new typing would have to parse the lines again.
void TVek4ABCBuffer::ScanSection_Attachments() {
    Section_Attachments.Clear();
    const TKtRange lines = FSectionLineRanges[astAttachments];
    Section_Attachments.ABCTextRange_Line = lines;
    // Item lines were read while their types were found (the same reading AddItemFromLine does).
    Section_Attachments.Buffer.reserve(FReadAttachmentLines.size());
    // The kept records and the section's lines both ascend by line index, so one forward walk
    // pairs them.
    auto read = FReadAttachmentLines.begin();
    for (int32_t i = lines.StartIndex; lines.IsNonEmpty() && i <= lines.GetEndIndex(); ++i) {
        if (LineTypeArray[i] == altSectionAttachments_Start) {
            TKtRange name;
            GetLineTypeFromSectionName(i, name);
            Section_Attachments.ABCTextRange_SectionName = name;
            Section_Attachments.ABCTextRange_All = name;
        } else if (LineTypeArray[i] == altSectionAttachments_Item) {
            // Records of lines before this one are skipped. They can exist because typing parses
            // attachment lines under every such header, while the section range covers a single
            // stretch of lines.
            while (read != FReadAttachmentLines.end() && read->LineIndex < i)
                ++read;
            int32_t last = -1;
            // After an edit only the touched lines have kept records; for the others
            // AddItemFromLine parses the line now. A line that fails there is left out and does
            // not extend the range.
            if (read != FReadAttachmentLines.end() && read->LineIndex == i) {
                last = read->LastPos;
                Section_Attachments.AddItem(std::move(read->Item));
            } else if (!Section_Attachments.AddItemFromLine(FABCText, Pieces(i), last)) {
                continue;
            }
            Section_Attachments.ABCTextRange_All.SetEndIndex(last);
        }
    }
    // The list is needed for a single scan, so its memory is given back too, not just its
    // contents.
    FReadAttachmentLines.clear();
    FReadAttachmentLines.shrink_to_fit();
}

namespace {

// The range grows to End: it becomes First..End when it holds nothing yet.
inline void ExtendRange(TKtRange &R, int32_t First, int32_t End) {
    // The start of a range that holds something stays put: 4..9 extended with 12..20 becomes
    // 4..20, and with 2..6 it stays 4..9. The callers therefore go through the text from front to
    // back.
    if (R.IsInvalidOrEmpty())
        R = TKtRange::Create2(First, End);
    else
        R.SetEndIndex(std::max(R.GetEndIndex(), End));
}

} // namespace

// Fills Section_Voice.Buffer line by line in text order. TryReadAfterReplaces later searches this
// list by start position, so records must not be added out of order.
void TVek4ABCBuffer::ScanSection_Voice() {
    Section_Voice.Clear();
    const TKtRange lines = FSectionLineRanges[astVoice];
    Section_Voice.ABCTextRange_Line = lines;
    // Room for about a symbol for every two characters of content ("1 2 3 |"), so that the list seldom
    // grows while it is filled.
    size_t chars = 0;
    // Comments are not counted, as the pieces leave them out. "1 2 3 |" has 7 characters, which
    // reserves 7 / 2 + 1 = 4 places for its four symbols.
    for (int32_t i = lines.StartIndex; lines.IsNonEmpty() && i <= lines.GetEndIndex(); ++i)
        for (const TKtRange &piece : Pieces(i))
            if (piece.IsNonEmpty()) chars += static_cast<size_t>(piece.Length);
    Section_Voice.Buffer.reserve(chars / 2 + 1);
    for (int32_t i = lines.StartIndex; lines.IsNonEmpty() && i <= lines.GetEndIndex(); ++i) {
        switch (LineTypeArray[i]) {
        case altSectionVoice_Start: {
            TKtRange name;
            GetLineTypeFromSectionName(i, name);
            Section_Voice.ABCTextRange_SectionName = name;
            ExtendRange(Section_Voice.ABCTextRange_All, name.StartIndex, name.GetEndIndex());
            break;
        }
        // PrefixRange is overwritten by each prefixed line, so in the end it holds the last one.
        // The line is also parsed as content, because symbols may follow the prefix.
        case altSectionVoice_Prefix_Start: {
            TKtRange prefix;
            GetLineTypeFromPrefix(i, prefix);
            Section_Voice.PrefixRange = prefix;
            ExtendRange(Section_Voice.ABCTextRange_All, prefix.StartIndex, prefix.GetEndIndex());
            ScanVoiceLine(i);
            break;
        }
        case altSectionVoice_Continue:
        case altSectionVoice_Prefix_Continue:
            ScanVoiceLine(i);
            break;
        default:
            break;
        }
    }
}

// Appends the line's records to the voice list and lets the parser extend the voice's text range
// as it reads.
void TVek4ABCBuffer::ScanVoiceLine(int32_t ALineIndex) {
    ABC_SectionVoice_ParsePieces(FABCText, Pieces(ALineIndex), Section_Voice.Buffer,
                                 Section_Voice.ABCTextRange_All);
}

// Goes through the lines of the whole text, since verses may also stand before the first header.
// The text pool lives on this stack frame and serves all the lines of one scan; the state that
// points to it must not outlive the call.
void TVek4ABCBuffer::ScanSection_Lyrics() {
    Section_Lyrics.Clear();
    const TKtRange lines = FSectionLineRanges[astWords];
    Section_Lyrics.ABCTextRange_Line = lines;
    TVek4LyricTextPool pool;
    TLyricsScanState state;
    state.TextPool = &pool;
    // Lyric lines are read wherever they stand: a verse written before the first header counts too.
    for (int32_t i = 0; i < GetABCLinesCount(); ++i) {
        const TVek4ABCLineType t = LineTypeArray[i];
        // Only the header of the stretch found for the section sets the name. It also restarts
        // ABCTextRange_All, so verses written before the header are in the buffer but not in that
        // range.
        if (t == altSectionLyrics_Start && i == lines.StartIndex) {
            TKtRange name;
            GetLineTypeFromSectionName(i, name);
            Section_Lyrics.ABCTextRange_SectionName = name;
            Section_Lyrics.ABCTextRange_All = name;
        } else if (t == altSectionLyrics_Continue || t == altSectionLyrics_Prefix_Start ||
                   t == altSectionLyrics_Prefix_Continue || t == altSectionNone_LyricsPrefix_Start ||
                   t == altSectionNone_LyricsPrefix_Continue) {
            ScanSection_Lyrics_ReadLine(i, t, state);
        }
    }
}

// Opens a verse when the line brings a prefix, then reads the pieces syllable by syllable into the
// last verse. State carries what the next line needs: the type of the last lyric line and the line
// of the last syllable.
void TVek4ABCBuffer::ScanSection_Lyrics_ReadLine(int32_t ALineIndex, TVek4ABCLineType ALineType,
                                                 TLyricsScanState &State) {
    TrecVek4ABCParseInfo_Section_Lyrics &words = Section_Lyrics;
    const int32_t lineStart = LineRangeArray[ALineIndex].StartIndex;
    // Lyrics before any prefix belong to a verse with the default prefix, opened at their line.
    if (State.LastLyricLineType == altSectionNone && ALineType == altSectionLyrics_Continue) {
        TrecVek4ABCParseInfo_Lyrics_Verse verse;
        verse.SetToInvalid();
        verse.VersePrefix.SetToDefaultForLyrics(TKtRange::Create(lineStart, 0));
        verse.ABCTextRange = TKtRange::Create(lineStart, 0);
        words.AddItem(verse);
    }
    State.LastLyricLineType = ALineType;
    // Just these types may start with a prefix, and just in the first piece; later pieces are
    // plain lyrics even when they look like one.
    const bool prefixLine = ALineType == altSectionLyrics_Prefix_Start ||
                            ALineType == altSectionNone_LyricsPrefix_Start ||
                            ALineType == altSectionNone_LyricsPrefix_Continue;
    const std::vector<TKtRange> &pieces = Pieces(ALineIndex);
    for (size_t k = 0; k < pieces.size(); ++k) {
        TKtRange piece = pieces[k];
        if (!piece.IsNonEmpty()) continue;
        if (k == 0 && prefixLine) {
            TrecVek4ABCParseInfo_Lyrics_Verse verse;
            verse.SetToInvalid();
            int32_t prefixEnd = -1;
            // On success the new verse is added and the piece shrinks to the trimmed text behind
            // the prefix. A prefix that fills the whole piece leaves nothing to read here, and the
            // next piece goes on with the new verse.
            if (ABC_ParseLyricVersePrefix(FABCText, piece, verse.VersePrefix, prefixEnd)) {
                verse.ABCTextRange = verse.VersePrefix.Header.ABCTextRange;
                words.AddItem(std::move(verse));
                ExtendRange(words.ABCTextRange_All, piece.StartIndex, prefixEnd);
                piece = prefixEnd < piece.GetEndIndex()
                            ? ABC_TrimRange(FABCText, TKtRange::Create2(prefixEnd + 1, piece.GetEndIndex()))
                            : TKtRange::Invalid();
                if (!piece.IsNonEmpty()) continue;
            }
        }
        if (words.VerseBuffer.empty()) continue; // no verse to take the lyrics
        // Taken after the prefix step, because adding a verse may move the elements of VerseBuffer
        // and would leave an earlier reference dangling.
        TrecVek4ABCParseInfo_Lyrics_Verse &verse = words.VerseBuffer.back();
        std::vector<TrecVek4ABCParseInfo_Lyric> &lyrics = verse.LyricsArray;
        int32_t p = piece.StartIndex;
        // The ranges grow to the end of the last syllable read, once for the piece.
        int32_t readFirst = -1, readEnd = -1;
        // Each turn continues right behind the last character used. A parse that fails, or that
        // reports an end before its start, stops the piece; without the second test the loop could
        // stand still for ever.
        while (p <= piece.GetEndIndex()) {
            // Each syllable is read where it is kept, into room made for the rest of the verse at once.
            if (lyrics.size() == lyrics.capacity())
                lyrics.reserve(
                    std::max(2 * lyrics.capacity(), lyrics.size() + EstimateVerseSyllables(ALineIndex, p)));
            // The new element is already in the list while it is parsed. It has to be popped on
            // failure, and the code below must count it when it looks for the syllable before it.
            TrecVek4ABCParseInfo_Lyric &item = lyrics.emplace_back();
            int32_t last = -1;
            if (!ABC_Lyric_Parse(FABCText, TKtRange::Create2(p, piece.GetEndIndex()), item, last,
                                 State.TextPool) ||
                last < p) {
                lyrics.pop_back();
                break;
            }
            // The first syllable on a new line marks the one before it as ending its line.
            // LastLyricLine is updated only afterwards, so the remaining syllables of the line do
            // not repeat this.
            if (State.LastLyricLine >= 0 && State.LastLyricLine != ALineIndex) {
                // The syllable read last before this one.
                TrecVek4ABCParseInfo_Lyric *previous = nullptr;
                // With two or more syllables the previous one is the last but one, as the new one
                // is at the back. Otherwise it is the last syllable of the nearest earlier verse
                // that has any, which may lie several empty verses back.
                if (lyrics.size() >= 2)
                    previous = &lyrics[lyrics.size() - 2];
                else
                    for (auto v = words.VerseBuffer.rbegin() + 1; !previous && v != words.VerseBuffer.rend();
                         ++v)
                        if (!v->LyricsArray.empty()) previous = &v->LyricsArray.back();
                if (previous) previous->Text.bLineBreak = true;
            }
            const TKtRange itemRange = item.Header.ABCTextRange;
            if (readFirst < 0) readFirst = itemRange.StartIndex;
            readEnd = std::max(readEnd, itemRange.GetEndIndex());
            State.LastLyricLine = ALineIndex;
            p = last + 1;
        }
        // Both ranges grow once for the piece. If no syllable was read, readFirst is still -1 and
        // neither range changes.
        if (readFirst >= 0) {
            ExtendRange(verse.ABCTextRange, readFirst, readEnd);
            ExtendRange(words.ABCTextRange_All, readFirst, readEnd);
        }
    }
}

namespace {

// The spaces in [First, Last), four characters at a time: the words of a whole verse are counted.
size_t CountSpaces(const char16_t *First, const char16_t *Last) {
    // One 16-bit lane for each UTF-16 unit: kSpaces holds U+0020 in all four lanes, kLow
    // everything but their top bits. Adding kLow to a masked lane gives at most 0xFFFE, so no
    // carry reaches the neighbouring lane.
    constexpr uint64_t kSpaces = 0x0020002000200020ULL, kLow = 0x7FFF7FFF7FFF7FFFULL;
    size_t count = 0;
    for (; Last - First >= 4; First += 4) {
        uint64_t v;
        // Copied rather than read through a cast pointer, as the text need not be aligned to eight
        // bytes and a uint64_t read of char16_t data would break the aliasing rules.
        std::memcpy(&v, First, sizeof v);
        // For a space the lane becomes 0, and 0 + 0x7FFF leaves the top bit clear. For "a" it
        // becomes 0x0061 ^ 0x0020 = 0x0041, and 0x0041 + 0x7FFF = 0x8040 sets it.
        v ^= kSpaces; // a space is now a zero lane
        // The top bit of a lane is set exactly when the lane is not zero; those of zero lanes are counted.
        const uint64_t nonZero = ((v & kLow) + kLow) | v;
        // Moved to the lanes' bottom bits and summed into the top lane.
        const uint64_t zeroLanes = (~nonZero & ~kLow) >> 15;
        // The multiplication adds the four lanes, each 0 or 1, into the top one: "a b " has lanes
        // adding up to 2, whatever the byte order.
        count += static_cast<size_t>((zeroLanes * 0x0001000100010001ULL) >> 48);
    }
    // The remaining zero to three characters are compared singly.
    for (; First != Last; ++First)
        count += *First == u' ';
    return count;
}

} // namespace

// "la la la" read from its start gives 1 + 2 = 3. The caller stands inside a non-empty piece of
// the line, so the result is at least 1 and its reserve makes room for the next syllable. A wrong
// estimate costs memory or a later reserve, not correctness.
size_t TVek4ABCBuffer::EstimateVerseSyllables(int32_t ALineIndex, int32_t APos) const {
    // The spaces between APos and the next line that may open a verse, and one more for each piece:
    // about one syllable each, as syllables are written apart by single spaces. Only room depends on it.
    size_t syllables = 0;
    // QChar and char16_t have the same 16-bit layout, which lets the counting run over the text
    // directly.
    const char16_t *const t = reinterpret_cast<const char16_t *>(FABCText.constData());
    for (int32_t i = ALineIndex; i < GetABCLinesCount(); ++i) {
        const TVek4ABCLineType type = LineTypeArray[i];
        if (i > ALineIndex && type != altSectionLyrics_Continue && type != altSectionLyrics_Prefix_Continue &&
            type != altEmptyOrComment)
            break;
        for (const TKtRange &piece : Pieces(i)) {
            if (!piece.IsNonEmpty()) continue;
            // On the line being read, pieces before APos are cut or skipped since their syllables
            // are stored already; later lines count from their first character.
            const int32_t from = std::max(piece.StartIndex, i == ALineIndex ? APos : 0);
            if (from > piece.GetEndIndex()) continue;
            syllables += 1 + CountSpaces(t + from, t + piece.GetEndIndex() + 1);
        }
    }
    return syllables;
}

// ---------------------------------------------------------------------------------------------------
// Queries

bool TVek4ABCBuffer::CheckLineIndex(int32_t ALineIndex) const {
    return ALineIndex >= 0 && ALineIndex < GetABCLinesCount();
}

QString TVek4ABCBuffer::GetABCTextFromRange(const TKtRange &ARange) const {
    return ABC_GetRangeText(FABCText, ARange);
}

QString TVek4ABCBuffer::GetABCTextOfLine(int32_t ALineIndex) const {
    return CheckLineIndex(ALineIndex) ? GetABCTextFromRange(LineRangeArray[ALineIndex]) : QString();
}

// Passes on the row, including its special cases: -1 when no line fits, and the number of lines
// for a position past a final CR. That last value is no index into LineRangeArray, so check it
// with CheckLineIndex before using it.
int32_t TVek4ABCBuffer::GetLineIndexFromPos(int32_t APos) const {
    int32_t row = -1, col = -1;
    GetRowColFromPos(APos, row, col);
    return row;
}

// Both results start at -1 and stay so for a text without lines or a position that no line holds.
// Col counts from the start of the line.
void TVek4ABCBuffer::GetRowColFromPos(int32_t APos, int32_t &Row, int32_t &Col) const {
    Row = -1;
    Col = -1;
    if (LineRangeArray.empty()) return;
    // A caret at the CR that ends the text is still on the last line; only past it starts a new one.
    if (APos >= Len(FABCText) && FABCText.endsWith(QChar(kCR))) {
        Row = GetABCLinesCount();
        Col = 0;
        return;
    }
    int32_t index = -1, offset = 0;
    ABC_FindRangeIndexOfPos(LineRangeArray, APos, false, index, offset);
    if (index < 0) return;
    Row = index;
    Col = offset;
}

// Headers, prefixes and attachment items are judged by this piece. Bad indexes and lines without
// pieces both give the invalid range, so callers need just one test.
TKtRange TVek4ABCBuffer::FirstPiece(int32_t ALineIndex) const {
    if (!CheckLineIndex(ALineIndex)) return TKtRange::Invalid();
    const std::vector<TKtRange> &pieces = Pieces(ALineIndex);
    return pieces.empty() ? TKtRange::Invalid() : pieces[0];
}

bool TVek4ABCBuffer::LineWithCommnet(int32_t LineIndex) const {
    return CheckLineIndex(LineIndex) && FLineHasComment[LineIndex];
}

// Pieces of nothing but blanks do not count as content; a bad index answers false.
bool TVek4ABCBuffer::LineWithNonCommnet(int32_t LineIndex) const {
    if (!CheckLineIndex(LineIndex)) return false;
    for (const TKtRange &piece : Pieces(LineIndex))
        if (piece.IsNonEmpty() && !ABC_RangeIsSpaceOnly(FABCText, piece)) return true;
    return false;
}

// Being the plain negation, this answers true for a bad index.
bool TVek4ABCBuffer::LineIsEmpyOrComment(int32_t LineIndex) const {
    return !LineWithNonCommnet(LineIndex);
}

// Not the opposite of LineIsEmpyOrComment: for a line with just "// x" both are true. The planners
// use this one, so comment lines hold their place and are not removed as blank.
bool TVek4ABCBuffer::LineIsNonEmpy(int32_t LineIndex) const {
    return CheckLineIndex(LineIndex) && (LineWithCommnet(LineIndex) || LineWithNonCommnet(LineIndex));
}

// Runs the real parser and drops the record, so a line gets the item type exactly when the section
// scan, with the same arguments, can read it.
bool TVek4ABCBuffer::LineIsOptionItem(int32_t ALineIndex) const {
    if (!CheckLineIndex(ALineIndex)) return false;
    TrecVek4ABCParseInfo_OptionItem item;
    int32_t last = -1;
    return ABC_SectionOptions_ParseItem(FABCText, Pieces(ALineIndex), item, true, last);
}

bool TVek4ABCBuffer::LineIsFontItem(int32_t ALineIndex) const {
    if (!CheckLineIndex(ALineIndex)) return false;
    TrecVek4ABCParseInfo_FontInfo item;
    int32_t last = -1;
    return ABC_SectionFonts_ParseItem(FABCText, Pieces(ALineIndex), item, last);
}

bool TVek4ABCBuffer::LineIsTitleItem(int32_t ALineIndex) const {
    if (!CheckLineIndex(ALineIndex)) return false;
    TrecVEk4SectionTitleItem item;
    TVek4ABCTokenInfoItems tokens;
    int32_t last = -1;
    return ABC_SectionTitle_ParseItem(FABCText, Pieces(ALineIndex), tokens, last, item);
}

// GetAllLinesType does not go through here; it parses the first piece itself in order to keep the
// result.
bool TVek4ABCBuffer::LineIsAttachmentsItem(int32_t ALineIndex) const {
    return CheckLineIndex(ALineIndex) && ABC_SectionAttachments_LineIsItem(FABCText, Pieces(ALineIndex));
}

bool TVek4ABCBuffer::LineIsPageItem(int32_t ALineIndex) const {
    if (!CheckLineIndex(ALineIndex)) return false;
    TrecVek4SectiontItemWithParseInfo_Page item;
    int32_t last = -1;
    return ABC_SectionPage_ParseItem(FABCText, Pieces(ALineIndex), item, last);
}

// The length is tested before the second character is touched, because a lone "V" may be the last
// character of the text. Capital and small letter are both accepted.
bool TVek4ABCBuffer::WithPrefix_Voice(int32_t ALineIndex) const {
    const TKtRange piece = FirstPiece(ALineIndex);
    if (!piece.IsNonEmpty() || piece.Length < 2) return false;
    const QChar v = FABCText[piece.StartIndex];
    return (v == u'V' || v == u'v') && FABCText[piece.StartIndex + 1] == u':';
}

bool TVek4ABCBuffer::WithPrefix_Lyrics(int32_t ALineIndex) const {
    TrecVek4LyricVersePrefix_WithParseInfo prefix;
    int32_t endPos = -1;
    return CheckLineIndex(ALineIndex) &&
           ABC_ParseLyricVersePrefix(FABCText, FirstPiece(ALineIndex), prefix, endPos);
}

// Four outcomes: altEmptyOrComment without a first piece, altSectionNone for ordinary content, the
// start type of a known name in any letter case, and altSectionUnknown_Start for names such as
// ".Foo". A single "." or a lyric such as ".la la" is content, since everything after the dot must
// be letters or digits. SectionNameRange is set for known names alone.
TVek4ABCLineType TVek4ABCBuffer::GetLineTypeFromSectionName(int32_t ALineIndex,
                                                            TKtRange &SectionNameRange) const {
    SectionNameRange = TKtRange::Invalid();
    const TKtRange piece = FirstPiece(ALineIndex);
    if (!piece.IsNonEmpty()) return altEmptyOrComment;
    if (FABCText[piece.StartIndex] != u'.' || piece.Length < 2 ||
        !ABC_RangeIsLetterOrDigit(FABCText, TKtRange::Create(piece.StartIndex + 1, piece.Length - 1)))
        return altSectionNone;
    const QStringList &names = ABC_SectionNames();
    for (int k = 0; k < ABCSection_Count; ++k)
        if (ABC_RangeTextEqualsIgnoreCase(FABCText, piece, names[k])) {
            SectionNameRange = TKtRange::Create(piece.StartIndex, Len(names[k]));
            return StartType(k);
        }
    return altSectionUnknown_Start;
}

// The voice prefix is tried first, so a line that begins with "V:" is not offered to the lyrics
// parser. A bad line index ends as jlptNone with an invalid range.
TVek4LinePrefixType TVek4ABCBuffer::GetLineTypeFromPrefix(int32_t ALineIndex, TKtRange &PrefixRange) const {
    PrefixRange = TKtRange::Invalid();
    if (WithPrefix_Voice(ALineIndex)) {
        PrefixRange = TKtRange::Create(FirstPiece(ALineIndex).StartIndex, 2);
        return jlptVoice;
    }
    TrecVek4LyricVersePrefix_WithParseInfo prefix;
    int32_t endPos = -1;
    if (ABC_ParseLyricVersePrefix(FABCText, FirstPiece(ALineIndex), prefix, endPos)) {
        PrefixRange = prefix.Header.ABCTextRange;
        return jlptLyrics;
    }
    return jlptNone;
}

// Applies to lines before the first header, where the types say by themselves that no section
// surrounds the line.
TVek4ABCLineType TVek4ABCBuffer::GetLineTypeFromLinePrefixType(TVek4LinePrefixType ALinePrefixType) {
    switch (ALinePrefixType) {
    case jlptVoice:
        return altSectionNone_PrefixVoice_Start;
    case jlptLyrics:
        return altSectionNone_LyricsPrefix_Start;
    default:
        return altSectionNone_PrefixNone;
    }
}

// An unknown header does not count as a keyword, so a text with nothing but ".Foo" still answers
// true. SectionVoice_AppendSymbol then treats the whole text as voice content.
bool TVek4ABCBuffer::NoKeyWord() const {
    return std::none_of(LineTypeArray.begin(), LineTypeArray.end(), IsKnownStartType);
}

// The bounds test keeps the count value itself, or anything above it, from indexing the array.
TKtRange TVek4ABCBuffer::GetSectionLineIndexRange(TVek4ABCSectionType Section) const {
    return Section < ABCSection_Count ? FSectionLineRanges[Section] : TKtRange::Invalid();
}

// These ranges count characters from the header to the end of what was read, unlike
// GetSectionLineIndexRange, which counts lines and includes blank ones at the end.
TKtRange TVek4ABCBuffer::GetSectionABCTextRange(TVek4ABCSectionType Section) const {
    switch (Section) {
    case astOptions:
        return Section_Options.ABCTextRange_All;
    case astFonts:
        return Section_Fonts.ABCTextRange_All;
    case astTitle:
        return Section_Title.ABCTextRange_All;
    case astVoice:
        return Section_Voice.ABCTextRange_All;
    case astWords:
        return Section_Lyrics.ABCTextRange_All;
    case astAttachments:
        return Section_Attachments.ABCTextRange_All;
    case astPage:
        return Section_Page.ABCTextRange_All;
    }
    return TKtRange::Invalid();
}

// The header line itself is not empty, so -1 means that the section does not exist. The planners
// rely on this to choose between adding to a section and creating one.
int32_t TVek4ABCBuffer::GetLastNonEmptyLine(TVek4ABCSectionType Section) const {
    const TKtRange lines = GetSectionLineIndexRange(Section);
    if (!lines.IsNonEmpty()) return -1;
    for (int32_t i = lines.GetEndIndex(); i >= lines.StartIndex; --i)
        if (LineIsNonEmpy(i)) return i;
    return -1;
}

// Behind the last line this is the length of the text, which need not follow a CR; PlanInsertAt
// adds the break in that case.
int32_t TVek4ABCBuffer::GetNextLineStart(int32_t ALine) const {
    if (!CheckLineIndex(ALine)) return -1;
    if (ALine + 1 < GetABCLinesCount()) return LineRangeArray[ALine + 1].StartIndex;
    return Len(FABCText);
}

// Answers -1 when there are symbols, 0 when the voice has no text range. Otherwise it steps over
// one character after the range: ".Voice" at 0..5 with its CR at 6 gives 7.
int32_t TVek4ABCBuffer::SectionVoice_GetInsertPosWhenBufferIsEmtpy() const {
    if (!Section_Voice.BufferIsEmpty()) return -1;
    const TKtRange all = Section_Voice.ABCTextRange_All;
    if (all.IsInvalidOrEmpty()) return 0;
    return all.GetEndIndex() + 2;
}

// The place directly behind the last symbol's last character, or -1 without symbols.
int32_t TVek4ABCBuffer::SectionVoice_GetLastInsertPosWhenBufferIsNonEmtpy() const {
    if (Section_Voice.BufferIsEmpty()) return -1;
    return Section_Voice.Buffer.back()->ABCTextRange.GetEndIndex() + 1;
}

// ---------------------------------------------------------------------------------------------------
// Edit planners

TrecVek4ABCTextReplaceItem TVek4ABCBuffer::PlanInsertAt(int32_t APos, const QString &ANewText) const {
    // An empty text or a negative position returns the untouched item, which stands for no edit.
    TrecVek4ABCTextReplaceItem item;
    if (ANewText.isEmpty() || APos < 0) return item;
    // New text has to begin on a line of its own. At position 5 of ".Page", which has no break, a
    // CR goes in front; at position 0 or right after a CR nothing is added.
    const bool atLineStart = APos == 0 || ABC_IsCRAt(FABCText, APos - 1);
    item.InitializeForInsert(APos, atLineStart ? ANewText : QChar(kCR) + ANewText);
    return item;
}

// The new section goes to the very end of the text, whichever sections stand there. The content's
// final break is the caller's business.
TrecVek4ABCTextReplaceItem TVek4ABCBuffer::PlanAppendSection(TVek4ABCSectionType Section,
                                                             const QString &AContent) const {
    // The leading CR ends the text's last line when it has no break of its own.
    TrecVek4ABCTextReplaceItem item;
    item.InitializeForInsert(Len(FABCText), QChar(kCR) + ABC_SectionNames()[Section] + QChar(kCR) + AContent);
    return item;
}

TrecVek4ABCTextReplaceItem TVek4ABCBuffer::PlanAddLines(TVek4ABCSectionType Section,
                                                        const QStringList &ALines) const {
    QString lines;
    for (const QString &line : ALines)
        if (!line.isEmpty()) lines += line + QChar(kCR);
    if (lines.isEmpty()) return TrecVek4ABCTextReplaceItem();
    const int32_t last = GetLastNonEmptyLine(Section);
    if (last < 0) return PlanAppendSection(Section, lines);
    return PlanInsertAt(GetNextLineStart(last), lines);
}

// Replacing the first piece alone leaves a comment at the end of the line in place. Without such a
// piece no edit is planned.
TrecVek4ABCTextReplaceItem TVek4ABCBuffer::PlanReplaceFirstPiece(int32_t ALineIndex,
                                                                 const QString &ANewText) const {
    TrecVek4ABCTextReplaceItem item;
    const TKtRange piece = FirstPiece(ALineIndex);
    if (piece.IsNonEmpty()) item.Initialize(piece, ANewText);
    return item;
}

int32_t TVek4ABCBuffer::FindAppliedOptionLine(TVek4SectionOptionItemType AItemType) const {
    // Every option line of the text is applied in text order, so the last one that applies wins.
    int32_t lastOfKind = -1;
    for (int32_t i = GetABCLinesCount() - 1; i >= 0; --i) {
        if (LineTypeArray[i] != altSectionOptions_Item) continue;
        TrecVek4ABCParseInfo_OptionItem item;
        int32_t last = -1;
        if (!ABC_SectionOptions_ParseItem(FABCText, Pieces(i), item, true, last) ||
            item.ItemType != AItemType)
            continue;
        if (item.bApplicable) return i;
        if (lastOfKind < 0) lastOfKind = i;
    }
    return lastOfKind;
}

// Searched from the back because UpdateFonts sets the fonts in buffer order, so the last entry for
// a usage is the one in force.
int32_t TVek4ABCBuffer::FindAppliedFontLine(TVek4FontUsage AFontUsage) const {
    for (auto it = Section_Fonts.Buffer.rbegin(); it != Section_Fonts.Buffer.rend(); ++it)
        if (it->FontUsage == AFontUsage) return GetLineIndexFromPos(it->Header.ABCTextRange.StartIndex);
    return -1;
}

// Options that have a line are rewritten there; the rest are collected and inserted together.
// Planned one by one, several missing options would each append a header of their own when the
// section does not exist. Name each ItemType once, as two items of one kind look up the same line.
TVek4ABCTextReplaceItems
TVek4ABCBuffer::SectionOptions_EditItems(const std::vector<TrecVek4ABCParseInfo_OptionItem> &NewItems) const {
    TVek4ABCTextReplaceItems items;
    QStringList added;
    for (const TrecVek4ABCParseInfo_OptionItem &newItem : NewItems) {
        const int32_t line = FindAppliedOptionLine(newItem.ItemType);
        if (line >= 0)
            ABC_TextReplaceItems_Add(items, PlanReplaceFirstPiece(line, newItem.ToABCText()));
        else
            added.append(newItem.ToABCText());
    }
    ABC_TextReplaceItems_Add(items, PlanAddLines(astOptions, added));
    return items;
}

// Goes through the list version so that both follow the same rules; its one item is a replacement
// when the option has a line and an insertion otherwise.
TrecVek4ABCTextReplaceItem
TVek4ABCBuffer::SectionOptions_EditItem(const TrecVek4ABCParseInfo_OptionItem &NewItem) const {
    const TVek4ABCTextReplaceItems items = SectionOptions_EditItems({NewItem});
    return items.empty() ? TrecVek4ABCTextReplaceItem() : items.front();
}

// Works as SectionOptions_EditItems does, except that the present line is found by FontUsage among
// the records of the fonts section, not by parsing lines again.
TVek4ABCTextReplaceItems
TVek4ABCBuffer::SectionFonts_EditItems(const std::vector<TrecVek4ABCParseInfo_FontInfo> &NewItems) const {
    TVek4ABCTextReplaceItems items;
    QStringList added;
    for (const TrecVek4ABCParseInfo_FontInfo &newItem : NewItems) {
        const int32_t line = FindAppliedFontLine(newItem.FontUsage);
        if (line >= 0)
            ABC_TextReplaceItems_Add(items, PlanReplaceFirstPiece(line, newItem.ToABCText()));
        else
            added.append(newItem.ToABCText());
    }
    ABC_TextReplaceItems_Add(items, PlanAddLines(astFonts, added));
    return items;
}

TrecVek4ABCTextReplaceItem
TVek4ABCBuffer::SectionFonts_EditItem(const TrecVek4ABCParseInfo_FontInfo &NewItem) const {
    const TVek4ABCTextReplaceItems items = SectionFonts_EditItems({NewItem});
    return items.empty() ? TrecVek4ABCTextReplaceItem() : items.front();
}

TVek4ABCTextReplaceItems TVek4ABCBuffer::SectionFonts_UpdateAllTitleBlockFonts() const {
    return SectionFonts_UpdateAllTitleBlockFonts(TVek4MusicFontRoleService());
}

// Builds one entry for each title block role from the font the service gives, then lets
// SectionFonts_EditItems decide between rewriting and adding.
TVek4ABCTextReplaceItems
TVek4ABCBuffer::SectionFonts_UpdateAllTitleBlockFonts(const TVek4FontRoleService &Fonts) const {
    std::vector<TrecVek4ABCParseInfo_FontInfo> newItems;
    for (const TVek4FontUsage role : SectionFonts_TitleBlockRoles()) {
        TrecVek4ABCParseInfo_FontInfo item;
        item.FontUsage = role;
        item.FontInfo = Fonts.GetFont(role);
        newItems.push_back(item);
    }
    return SectionFonts_EditItems(newItems);
}

// Replaces everything from the header to the end of the last item's line, including comments and
// unread lines in between. What follows the last item stays. A text without the section gets a new
// one at its end.
TrecVek4ABCTextReplaceItem
TVek4ABCBuffer::SectionTitle_EditTitleBlock(const TrecVek4SectionTitleBuffer &NewTitleBlock) const {
    TrecVek4ABCTextReplaceItem item;
    const TKtRange all = Section_Title.ABCTextRange_All;
    if (!FSectionLineRanges[astTitle].IsNonEmpty() || !all.IsNonEmpty()) {
        return PlanAppendSection(astTitle, NewTitleBlock.ToABCText(false) + QChar(kCR));
    }
    // The new text ends with its own CR, so the old one of the last item's line goes with the rest.
    const int32_t lastLine = GetLineIndexFromPos(all.GetEndIndex());
    // The line's end includes its break. If the position belongs to no line, the range stops at
    // the last item's own end.
    const int32_t end = CheckLineIndex(lastLine) ? LineRangeArray[lastLine].GetEndIndex() : all.GetEndIndex();
    item.Initialize(TKtRange::Create2(all.StartIndex, end), NewTitleBlock.ToABCText(true));
    return item;
}

// The place depends on what the text has: no header at all, no voice section, a voice without
// symbols, or a voice with symbols. The last three put the symbol on a line of its own and end it
// with the return sign "$", unless it brings one.
TrecVek4ABCTextReplaceItem TVek4ABCBuffer::SectionVoice_AppendSymbol(const QString &ASymbolText) const {
    const int32_t n = Len(FABCText);
    if (NoKeyWord()) {
        // The whole text is voice content: keep the new symbol apart from the token before it.
        const bool apart = n == 0 || ABC_IsSpaceChar(FABCText[n - 1]);
        // For the text "1 2" and the symbol "3", " 3" is inserted at position 3; without the space
        // the result would read as "1 23". An empty symbol plans nothing.
        TrecVek4ABCTextReplaceItem item;
        if (!ASymbolText.isEmpty()) item.InitializeForInsert(n, apart ? ASymbolText : u' ' + ASymbolText);
        return item;
    }
    // A symbol text that brings its own return (Enter in an empty voice) gets no second one.
    const bool bHasReturn = ASymbolText.contains(u'$');
    const int32_t last = GetLastNonEmptyLine(astVoice);
    // A negative line means there is no voice header, so the header is created along with the
    // first symbol.
    if (last < 0)
        return PlanAppendSection(astVoice, (bHasReturn ? ASymbolText : ASymbolText + QStringLiteral(" $")) +
                                               QChar(kCR) + QChar(kCR));
    if (Section_Voice.BufferIsEmpty())
        return PlanInsertAt(GetNextLineStart(last),
                            (bHasReturn ? ASymbolText : ASymbolText + QStringLiteral(" $")) + QChar(kCR));
    const QString text = bHasReturn ? ASymbolText : ASymbolText + QStringLiteral(" $ ");
    // With symbols present the new line goes below the last line that is not blank: "5" is
    // inserted as "5 $ " and a CR.
    return PlanInsertAt(GetNextLineStart(last), text + QChar(kCR));
}

// The verse gets a line of its own below the last line that is not blank. Its text should bring
// its prefix if it is to open a verse, as an unprefixed line continues the one before.
TrecVek4ABCTextReplaceItem
TVek4ABCBuffer::SectionLyrics_AppendLyricsVerse(const QString &ABCText_LyricsVerse) const {
    const int32_t last = GetLastNonEmptyLine(astWords);
    if (last < 0) return PlanAppendSection(astWords, ABCText_LyricsVerse);
    return PlanInsertAt(GetNextLineStart(last), ABCText_LyricsVerse + QChar(kCR));
}

TVek4ABCTextReplaceItems TVek4ABCBuffer::SectionAttachments_AddItems(const QStringList &AItemTexts) const {
    TVek4ABCTextReplaceItems items;
    ABC_TextReplaceItems_Add(items, PlanAddLines(astAttachments, AItemTexts));
    return items;
}

TrecVek4ABCTextReplaceItem TVek4ABCBuffer::SectionAttachments_AddItem(const QString &AItemText) const {
    return PlanAddLines(astAttachments, {AItemText});
}

// Page items are added as new lines even when the section holds one of the same kind; no present
// line is looked up or replaced.
TVek4ABCTextReplaceItems
TVek4ABCBuffer::SectionPage_AddItems(const std::vector<TrecVek4SectionItem_Page> &NewItems) const {
    QStringList lines;
    for (const TrecVek4SectionItem_Page &item : NewItems)
        lines.append(item.ToABCText());
    TVek4ABCTextReplaceItems items;
    ABC_TextReplaceItems_Add(items, PlanAddLines(astPage, lines));
    return items;
}

TrecVek4ABCTextReplaceItem
TVek4ABCBuffer::SectionPage_AddItem(const TrecVek4SectionItem_Page &NewItem) const {
    return PlanAddLines(astPage, {NewItem.ToABCText()});
}

bool TVek4ABCBuffer::PlanRemoveBlankLines(TVek4ABCSectionType Section,
                                          TVek4ABCTextReplaceItems &Items) const {
    Items.clear();
    const TKtRange lines = GetSectionLineIndexRange(Section);
    for (int32_t i = lines.StartIndex + 1; lines.IsNonEmpty() && i < lines.GetEndIndex(); ++i) {
        if (LineIsNonEmpy(i)) continue;
        TKtRange r = LineRangeArray[i];
        // The deletion has to take the line's break along, or the blank line would remain. A range
        // that does not end on the CR is therefore one character longer; a later line exists here,
        // so that character exists too.
        if (!ABC_IsCRAt(FABCText, r.GetEndIndex())) r.Length += 1;
        TrecVek4ABCTextReplaceItem item;
        item.InitializeForDelete(r);
        ABC_TextReplaceItems_Add(Items, item);
    }
    return !Items.empty();
}

bool TVek4ABCBuffer::FormatSectionVoice_RemoveBlankLines(TVek4ABCTextReplaceItems &Items) const {
    return PlanRemoveBlankLines(astVoice, Items);
}

bool TVek4ABCBuffer::FormatSectionAttachments_RemoveBlankLines(TVek4ABCTextReplaceItems &Items) const {
    return PlanRemoveBlankLines(astAttachments, Items);
}

// Takes the comments that lie wholly between the header and the end of the last symbol. Those
// after the last symbol are outside ABCTextRange_All and stay.
bool TVek4ABCBuffer::FormatSectionVoice_RemoveComment(TVek4ABCTextReplaceItems &Items) const {
    Items.clear();
    const TKtRange all = Section_Voice.ABCTextRange_All;
    if (!all.IsNonEmpty()) return false;
    for (const TKtRange &comment : CommentRangeArray)
        if (all.Include(comment)) {
            TrecVek4ABCTextReplaceItem item;
            item.InitializeForDelete(comment);
            ABC_TextReplaceItems_Add(Items, item);
        }
    return !Items.empty();
}

// ---------------------------------------------------------------------------------------------------
// Applying

void TVek4ABCBuffer::UpdateOptions(TrecVek4DocOptions &Options) const {
    // Every option line of the text, in text order, so a later valid line of a key wins.
    for (int32_t i = 0; i < GetABCLinesCount(); ++i) {
        // Chosen by line type over the whole text, so items under a second options header apply as
        // well, although Section_Options covers one stretch. FindAppliedOptionLine searches the
        // same lines.
        if (LineTypeArray[i] != altSectionOptions_Item) continue;
        TrecVek4ABCParseInfo_OptionItem item;
        int32_t last = -1;
        if (ABC_SectionOptions_ParseItem(FABCText, Pieces(i), item, true, last))
            ABC_OptionItem_ApplyTo(item, Options);
    }
}

void TVek4ABCBuffer::UpdateOptions() const {
    UpdateOptions(DocOptions());
}

// Resets first, so roles that the text no longer names return to their defaults. The begin and end
// calls enclose the reset and the settings as one update and must stay paired. FontsCheckInfoArray
// is rebuilt with the families that the service did not take.
void TVek4ABCBuffer::UpdateFonts(TVek4FontRoleService &Fonts) {
    Fonts.BeginUpdate();
    Fonts.ResetToDefault();
    FontsCheckInfoArray.clear();
    for (const TrecVek4ABCParseInfo_FontInfo &item : Section_Fonts.Buffer) {
        // Checked on a copy, so the parsed record keeps the name as the text has it.
        TrecVek4FontInfo font = item.FontInfo;
        font.CheckFamilyName();
        Fonts.SetFont(item.FontUsage, font);
        if (!Fonts.FamilyTaken(item.FontUsage, font.FamilyName))
            FontsCheckInfoArray.push_back({item.FontUsage, font.FamilyName});
    }
    Fonts.EndUpdate();
}

void TVek4ABCBuffer::UpdateFonts() {
    TVek4MusicFontRoleService fonts;
    UpdateFonts(fonts);
}

// ---------------------------------------------------------------------------------------------------
// New documents

QString TVek4ABCBuffer::CreateEmptyDoc() {
    // Writes the seven headers in section order, the title items with empty values and a voice
    // holding a single return. The breaks are CR LF, as for a file; the buffer turns them into CR
    // when it reads the text.
    QStringList lines;
    lines << QStringLiteral("// ************** VEK-ABC File Ver 1.0 (for Vekarn v%1) **************")
                 .arg(QStringLiteral("5.80h"))
          << QString() << QString();
    lines << ".Options" << QString() << QString();
    lines << ".Fonts" << QString() << QString();
    lines << ".Title";
    for (int i = 0; i < SectionTitle_TextItemCount; ++i)
        lines << ABC_SectionTitle_ItemNames()[i] + QStringLiteral(" = ");
    lines << QString() << QString();
    lines << ".Voice" << QStringLiteral(" $ ") << QString() << QString();
    lines << ".Words" << QString() << QString();
    lines << ".Attachments" << QString() << QString();
    lines << ".Page" << QString() << QString();
    QString r;
    for (const QString &line : lines)
        r += line + QStringLiteral("\r\n");
    return r;
}

QString TVek4ABCBuffer::CreateEmptyDocFromTemplateFile(const QString &ATemplateFile) {
    QStringList lines;
    // Without a readable template the built-in empty document is used, so the result is a usable
    // document in both cases.
    if (!QFileInfo(ATemplateFile).isFile() || !LoadLines(ATemplateFile, lines)) return CreateEmptyDoc();
    ClearSectionsForMakeTemplate(lines);
    QString r;
    for (const QString &line : lines)
        r += line + QStringLiteral("\r\n");
    return r;
}

// Gives the name with its dot and in the letter case of the line: ".Voice // x" gives ".Voice",
// while ".Voice x", "." and plain content give an empty string. Unknown names are returned too,
// since they also end a section.
QString TVek4ABCBuffer::GetSectionName(const QString &ABCText_Line) {
    // As the buffer reads headers: "." and letters or digits, nothing else on the line but blanks
    // and comments. A lyric line such as "...la la" is no header.
    const int32_t n = Len(ABCText_Line);
    int32_t p = 0;
    while (p < n && ABC_IsSpaceChar(ABCText_Line[p]))
        ++p;
    if (p >= n || ABCText_Line[p] != u'.') return QString();
    int32_t q = p + 1;
    while (q < n && ABCText_Line[q].isLetterOrNumber())
        ++q;
    if (q == p + 1) return QString();
    int32_t r = q;
    while (r < n && ABC_IsSpaceChar(ABCText_Line[r]))
        ++r;
    // Behind the name only blanks or the start of a comment may follow; anything else makes the
    // line content.
    if (r < n && !ABCText_Line.mid(r, 2).startsWith(QStringLiteral("/*")) &&
        !ABCText_Line.mid(r, 2).startsWith(QStringLiteral("//")))
        return QString();
    return ABCText_Line.mid(p, q - p);
}

// Finds a section in a list of lines that has not been read into a buffer. The first matching
// header opens the range and the next header of any name closes it: .Title at 3 and .Voice at 9
// give 3..8. Without a later header it runs to the last line; without the section both results
// stay -1.
bool TVek4ABCBuffer::GetSectionLineRange(const QStringList &ABCText_Lines, TVek4ABCSectionType Section,
                                         int32_t &FirstLine, int32_t &LastLine) {
    FirstLine = -1;
    LastLine = -1;
    const QString &wanted = ABC_SectionNames()[Section];
    const int32_t n = static_cast<int32_t>(ABCText_Lines.size());
    for (int32_t i = 0; i < n; ++i) {
        const QString name = GetSectionName(ABCText_Lines[i]);
        if (FirstLine < 0) {
            if (name.compare(wanted, Qt::CaseInsensitive) == 0) FirstLine = i;
        } else if (!name.isEmpty()) {
            LastLine = i - 1;
            return true;
        }
    }
    if (FirstLine < 0) return false;
    LastLine = n - 1;
    return true;
}

// Returns the whole line, so that ClearSection can put it back unchanged, or an empty string when
// the title has none.
QString TVek4ABCBuffer::GetTextOfTitleLinePos(const QStringList &ABCText_Lines) {
    int32_t first = -1, last = -1;
    if (!GetSectionLineRange(ABCText_Lines, astTitle, first, last)) return QString();
    for (int32_t i = first + 1; i <= last; ++i)
        if (ABCText_Lines[i].contains(QStringLiteral("LinePos"))) return ABCText_Lines[i];
    return QString();
}

bool TVek4ABCBuffer::ClearSection(QStringList &ABCText_Lines, TVek4ABCSectionType SectionType) {
    int32_t first = -1, last = -1;
    if (!GetSectionLineRange(ABCText_Lines, SectionType, first, last)) return false;
    // Has to be read before the lines go, because clearing the title removes the very line it
    // returns.
    const QString linePos = GetTextOfTitleLinePos(ABCText_Lines);
    // Removed from the back, so the indexes of the lines still to be removed do not change.
    for (int32_t i = last; i >= first; --i)
        ABCText_Lines.removeAt(i);
    QStringList section = {ABC_SectionNames()[SectionType]};
    if (SectionType == astTitle) section << linePos;
    if (SectionType == astVoice) section << QStringLiteral(" $");
    section << QString() << QString();
    for (int32_t i = 0; i < section.size(); ++i)
        ABCText_Lines.insert(first + i, section[i]);
    return true;
}

// Options and fonts are kept as the template has them. ClearSection looks up the range anew each
// time, so it does not matter in which order the sections stand or how many lines went before.
void TVek4ABCBuffer::ClearSectionsForMakeTemplate(QStringList &ABCText_Lines) {
    for (TVek4ABCSectionType s : {astTitle, astVoice, astWords, astAttachments, astPage})
        ClearSection(ABCText_Lines, s);
}

// ---------------------------------------------------------------------------------------------------
// Building after one replacement: the touched lines are read, the rest is taken from the previous buffer.

namespace {

// Every "/*" and "*/" of AText lies inside a block comment closed within AText, so the block comments
// of a text around it do not depend on it.
bool BlockCommentsCloseWithin(const QString &AText) {
    // Most edits hold no such marks, and for them no scan is needed.
    if (!AText.contains(u"/*") && !AText.contains(u"*/")) return true;
    const TKtRangeArray blocks = ABC_Scan_GetBlockCommentRangeArray(AText);
    for (const QString &mark : {QStringLiteral("/*"), QStringLiteral("*/")})
        for (qsizetype at = AText.indexOf(mark); at >= 0; at = AText.indexOf(mark, at + 1))
            if (std::none_of(blocks.begin(), blocks.end(), [&](const TKtRange &B) {
                    return B.Include(int32_t(at)) && B.Include(int32_t(at) + 1);
                }))
                return false;
    return true;
}

// Line index holding APos, in line ranges that cover the text without gaps.
int32_t LineOfPos(const TKtRangeArray &ALines, int32_t APos) {
    // Finds the first line that starts after the position and steps back one: with starts 0, 4 and
    // 9, position 6 gives 2 - 1 = 1. A position before the first line gives -1.
    auto it = std::upper_bound(ALines.begin(), ALines.end(), APos,
                               [](int32_t P, const TKtRange &R) { return P < R.StartIndex; });
    return static_cast<int32_t>(it - ALines.begin()) - 1;
}

} // namespace

// Holds just the text and reads nothing. Such a buffer may be handed out only after
// TryReadAfterReplaces has returned true; otherwise it is dropped. The text must already have CR
// breaks.
TVek4ABCBuffer::TVek4ABCBuffer(TEmpty, const QString &ACRText) : FABCText(ACRText) {
    FSectionLineRanges.fill(TKtRange::Invalid());
}

// Gives the same text as a plain rebuild but tries the short way first. When that succeeds,
// APrevious has lost its voice records, and its lyrics as well if the words were untouched, so it
// should not be used as a complete buffer afterwards.
std::unique_ptr<TVek4ABCBuffer> TVek4ABCBuffer::CreateAfterReplace(TVek4ABCBuffer &APrevious, int32_t AStart,
                                                                   int32_t ARemovedLength,
                                                                   const QString &AInserted) {
    const QString &old = APrevious.FABCText;
    // Written as a subtraction because AStart + ARemovedLength could overflow for large arguments.
    // A replacement outside the text is ignored, and the old text is read afresh.
    if (AStart < 0 || ARemovedLength < 0 || AStart > Len(old) - ARemovedLength)
        return std::make_unique<TVek4ABCBuffer>(old);
    QString text = old;
    text.replace(AStart, ARemovedLength, AInserted);
    // An inserted LF would need conversion first, which shifts positions; such an edit goes to the
    // full constructor, which converts the breaks.
    if (!AInserted.contains(u'\n')) {
        std::unique_ptr<TVek4ABCBuffer> r(new TVek4ABCBuffer(TEmpty{}, text));
        // A false answer comes before anything is taken from APrevious, so the whole reading below
        // is still possible.
        if (r->TryReadAfterReplaces(APrevious, {TTextReplace{AStart, ARemovedLength, AInserted}})) return r;
    }
    return std::make_unique<TVek4ABCBuffer>(text);
}

namespace {

// Where the section header lines after the line holding AFrom start in AText (CR breaks).
std::vector<int32_t> HeaderLineStarts(const QString &AText, int32_t AFrom) {
    // The line that holds AFrom is not examined, as the search starts at the first break from
    // there on. Unknown headers are reported too, because the names are read by GetSectionName.
    std::vector<int32_t> starts;
    const int32_t n = Len(AText);
    for (qsizetype cr = AText.indexOf(u'\r', AFrom); cr >= 0 && cr + 1 < n;
         cr = AText.indexOf(u'\r', cr + 1)) {
        const int32_t lineStart = static_cast<int32_t>(cr) + 1;
        int32_t p = lineStart;
        // Stops at a CR even if it counts as a blank, so that a blank line does not run into the
        // next one and report that line's header as its own.
        while (p < n && ABC_IsSpaceChar(AText[p]) && AText[p] != u'\r')
            ++p;
        // A cheap test that spares cutting the line out of the text for ordinary content.
        if (p >= n || AText[p] != u'.') continue;
        const qsizetype lineEnd = AText.indexOf(u'\r', p);
        if (!TVek4ABCBuffer::GetSectionName(AText.mid(lineStart, (lineEnd < 0 ? n : lineEnd) - lineStart))
                 .isEmpty())
            starts.push_back(lineStart);
    }
    return starts;
}

} // namespace

// Compares the two texts to find what changed, as the caller knows just the result. It tries one
// replacement, then one for each section, then a whole reading, going on only when the step before
// was refused.
std::unique_ptr<TVek4ABCBuffer> TVek4ABCBuffer::CreateAfterEdit(TVek4ABCBuffer &APrevious,
                                                                const QString &ANewText) {
    const QString text = ToCRBreaks(ANewText);
    const QString &old = APrevious.FABCText;
    // The span where the parts [AOldFrom, AOldTo) of the previous text and [ANewFrom, ANewTo) of the new one
    // differ, as a replacement; nothing when the two parts are alike.
    const auto differing = [&](int32_t AOldFrom, int32_t AOldTo, int32_t ANewFrom,
                               int32_t ANewTo) -> std::optional<TTextReplace> {
        const int32_t oldLength = AOldTo - AOldFrom, newLength = ANewTo - ANewFrom;
        // The common beginning and end are cut off: "1 2 3" against "1 5 3" has 2 characters in
        // common at each side and leaves one removed character at 2 with "5" inserted. The lengths
        // below need head and tail not to overlap.
        const auto [Head, Tail] = Text_CommonEnds(QStringView(old).mid(AOldFrom, oldLength),
                                                  QStringView(text).mid(ANewFrom, newLength));
        if (Head == oldLength && Head == newLength) return std::nullopt;
        const int32_t head = static_cast<int32_t>(Head), tail = static_cast<int32_t>(Tail);
        return TTextReplace{AOldFrom + head, oldLength - head - tail,
                            text.mid(ANewFrom + head, newLength - head - tail)};
    };
    const int32_t na = Len(old), nb = Len(text);
    // Equal texts give an empty replacement at the very end. TryReadAfterReplaces refuses a place
    // there, and no header follows it, so an unchanged text is read whole.
    const TTextReplace whole = differing(0, na, 0, nb).value_or(TTextReplace{na, 0, QString()});
    {
        std::unique_ptr<TVek4ABCBuffer> r(new TVek4ABCBuffer(TEmpty{}, text));
        if (r->TryReadAfterReplaces(APrevious, {whole})) return r;
    }
    // A note typed or deleted renumbers what is anchored after it (attachments, verses): the voice and
    // later sections change apart, and the one span between the first change and the last holds every line
    // in between. Read as one replacement for each section, split at the headers after the first change,
    // when both texts have as many of them.
    const std::vector<int32_t> oldHeaders = HeaderLineStarts(old, whole.Start);
    const std::vector<int32_t> newHeaders = HeaderLineStarts(text, whole.Start);
    // Splitting helps only when a header lies inside the changed span. If the first header comes
    // after it, the span was within one section, and the attempt above has covered that case.
    // Different header counts would pair the wrong sections.
    if (!oldHeaders.empty() && oldHeaders.size() == newHeaders.size() &&
        oldHeaders.front() < whole.Start + whole.Removed) {
        std::vector<TTextReplace> parts;
        // The parts run from the start of the text to the first header, from header to header, and
        // from the last header to the end; two headers make three parts. A part without a
        // difference adds no replacement. Starts are positions in the previous text, and the parts
        // come in text order, as the reading requires.
        for (size_t k = 0; k <= oldHeaders.size(); ++k) {
            const bool bLast = k == oldHeaders.size();
            if (auto part = differing(k ? oldHeaders[k - 1] : 0, bLast ? na : oldHeaders[k],
                                      k ? newHeaders[k - 1] : 0, bLast ? nb : newHeaders[k]))
                parts.push_back(std::move(*part));
        }
        // A fresh buffer, since the refused attempt may have left the first one partly filled.
        std::unique_ptr<TVek4ABCBuffer> r(new TVek4ABCBuffer(TEmpty{}, text));
        if (r->TryReadAfterReplaces(APrevious, parts)) return r;
    }
    return std::make_unique<TVek4ABCBuffer>(text);
}

namespace {

// The lines one replacement touched: where they stood in the previous text, and what was read of them
// in the new one.
struct TTouchedLines {
    TVek4ABCSectionType Section = astVoice; // whose content lines they are
    int32_t First = -1, Last = -1;          // previous line indexes
    int32_t Base = 0, OldEnd = 0;           // previous positions: the first line's start, the last line's CR
    int32_t NewBase = 0, NewFirst = 0;      // the first line's start and index in the new text
    int32_t Delta = 0, LineDelta = 0;       // characters and lines the replacement added
    size_t CommentsBefore = 0, CommentsUpToEnd = 0; // previous comments that start before Base, up to OldEnd
    TKtRangeArray Lines, Comments;                  // read from the new lines, from 0
    TTwoDimArrayOfTKtRange Pieces;
};

// Blank and comment lines belong to whatever section they stand in. Options, fonts and title are
// refused by the default branch, so edits there lead to a whole reading.
bool IsContentLineOf(TVek4ABCSectionType ASection, TVek4ABCLineType AType) {
    if (AType == altEmptyOrComment) return true;
    switch (ASection) {
    case astVoice:
        return AType == altSectionVoice_Continue || AType == altSectionVoice_Prefix_Start ||
               AType == altSectionVoice_Prefix_Continue;
    case astWords:
        return AType == altSectionLyrics_Continue || AType == altSectionLyrics_Prefix_Start ||
               AType == altSectionLyrics_Prefix_Continue;
    case astAttachments:
        return AType == altSectionAttachments_Continue || AType == altSectionAttachments_Item;
    case astPage:
        return AType == altSectionPage_Continue || AType == altSectionPage_Item;
    default:
        return false;
    }
}

// Every text range of the words' records moved by what the touched places before it added, and what the
// engine writes into a verse cleared. No syllable lies within a touched place.
void ShiftLyricsPast(TrecVek4ABCParseInfo_Section_Lyrics &AWords,
                     const std::vector<TTouchedLines> &ATouched) {
    // Sums what the touched places wholly before a position added. With places ending at 20 (+3)
    // and 50 (-1), position 30 moves by 3 and position 60 by 2.
    const auto movedAt = [&](int32_t APos) {
        int32_t delta = 0;
        for (const TTouchedLines &T : ATouched)
            if (T.OldEnd < APos) delta += T.Delta;
        return delta;
    };
    // A verse's range may reach over a touched place (a verse before the voice continued in the words):
    // its start and its end move apart.
    const auto shift = [&](TKtRange &R) {
        // A negative start marks a range without a place in the text, and it must stay that way.
        if (R.StartIndex < 0) return;
        // Taken before the start moves. For the range 10..59 and a place ending at 30 that added
        // 4, the start stays 10, the last character goes to 63 and the length becomes 54.
        const int32_t last = R.StartIndex + R.Length - 1;
        R.StartIndex += movedAt(R.StartIndex);
        if (R.Length > 0) R.Length = last + movedAt(last) - R.StartIndex + 1;
    };
    const auto shiftHeader = [&](TrecVek4ABCParseInfo_SymbolHeader &H) {
        for (TrecVek4ABCTokenInfoItem &Token : H.TokenItems)
            shift(Token.ABCTextRange);
        shift(H.ABCTextRange);
    };
    shift(AWords.ABCTextRange_SectionName);
    shift(AWords.ABCTextRange_All);
    for (TrecVek4ABCParseInfo_Lyrics_Verse &Verse : AWords.VerseBuffer) {
        shiftHeader(Verse.VersePrefix.Header);
        shift(Verse.ABCTextRange);
        // These two tie the verse to the model made from the previous buffer, so they must not
        // pass to the next.
        Verse.AttachIndexRange.SetToInvalid();
        Verse.FromBasicIndex = -1;
        for (TrecVek4ABCParseInfo_Lyric &Syllable : Verse.LyricsArray) {
            shiftHeader(Syllable.Header);
            shiftHeader(Syllable.Text.Header);
            // Asks for write access only when there is a range to move; a syllable without one is
            // left as it is.
            if (Syllable.RightLocation().Header.ABCTextRange.StartIndex >= 0)
                shiftHeader(Syllable.RightLocation_Write().Header);
        }
    }
}

// The ranges [AFrom, ATo) of ASource appended, moved by ADelta.
void AppendShiftedPart(TKtRangeArray &ATarget, const TKtRangeArray &ASource, size_t AFrom, size_t ATo,
                       int32_t ADelta) {
    // Works on copies, as the source arrays belong to the previous buffer and must stay whole in
    // case the reading is refused later.
    for (size_t i = AFrom; i < ATo; ++i) {
        TKtRange r = ASource[i];
        ABC_ShiftRange(r, ADelta);
        ATarget.push_back(r);
    }
}

} // namespace

// Expects FABCText to hold the new text already, and the replacements to count in the previous
// one. It first checks and reads the touched lines, then joins lines, types and section ranges,
// and last takes over the records. Up to the final refusal, in the line types, APrevious is just
// read; after that point there must be no return of false, because records are then moved out of
// it. After a refusal this buffer is incomplete and must be dropped.
bool TVek4ABCBuffer::TryReadAfterReplaces(TVek4ABCBuffer &APrevious,
                                          const std::vector<TTextReplace> &AReplaces) {
    const TVek4ABCBuffer &P = APrevious;
    const QString &old = P.FABCText;
    const int32_t oldLines = P.GetABCLinesCount();
    // The last line (without a break of its own, or followed by nothing) is left to the whole reading.
    if (oldLines < 2 || AReplaces.empty()) return false;
    const TKtRange voice = P.FSectionLineRanges[astVoice];
    if (!voice.IsNonEmpty()) return false;

    // Each replacement touches content lines of one section, after its header: of the voice, or of the
    // words, attachments or page after the voice. They come in text order, each on lines of its own.
    std::vector<TTouchedLines> touched;
    touched.reserve(AReplaces.size());
    int32_t shift = 0, lineShift = 0; // what the replacements before the current one added
    for (const TTextReplace &R : AReplaces) {
        // The line holding this character counts as touched as well. Removing the CR at 10 gives
        // 11, which lies in the next line, and the two lines have become one. For a plain
        // insertion it equals the start.
        const int32_t end = R.Start + R.Removed; // first character after the removed ones
        if (R.Start < 0 || R.Removed < 0 || end >= Len(old) || R.Inserted.contains(u'\n')) return false;
        TTouchedLines &T = touched.emplace_back();
        T.First = LineOfPos(P.LineRangeArray, R.Start);
        T.Last = LineOfPos(P.LineRangeArray, end);
        if (T.First < 0 || T.Last >= oldLines - 1) return false;
        // Two places on one line would have that line read twice, and unordered ones would break
        // the single forward walk below.
        if (touched.size() > 1 && T.First <= touched[touched.size() - 2].Last) return false;
        bool bPlaced = false;
        for (TVek4ABCSectionType S : {astVoice, astWords, astAttachments, astPage}) {
            const TKtRange lines = P.FSectionLineRanges[S];
            // The header line itself is not accepted as a place, so section names and their
            // positions before the first touched line can be taken over.
            if (!lines.IsNonEmpty() || T.First <= lines.StartIndex || T.Last > lines.GetEndIndex()) continue;
            if (S != astVoice && lines.StartIndex < voice.GetEndIndex()) return false;
            if (S == astVoice && touched.size() > 1) return false; // one place in the voice, the first
            T.Section = S;
            bPlaced = true;
            break;
        }
        if (!bPlaced) return false;
        for (int32_t i = T.First; i <= T.Last; ++i)
            if (!IsContentLineOf(T.Section, P.LineTypeArray[i])) return false;
        T.Base = P.LineRangeArray[T.First].StartIndex;
        T.OldEnd = P.LineRangeArray[T.Last].GetEndIndex(); // the CR of the last touched line
        // Block comments may reach over lines: those of the touched lines close there, and no "/*" before
        // them is left open (which makes the rest of the text plain).
        if (P.FOpenBlockCommentAt >= 0 && P.FOpenBlockCommentAt <= T.OldEnd) return false;
        if (!BlockCommentsCloseWithin(old.mid(T.Base, T.OldEnd + 1 - T.Base))) return false;
        // Comments are sorted by their start; one that merged a block comment may overlap the next.
        for (const TKtRange &c : P.CommentRangeArray) {
            // A comment that reaches into the touched lines from before, or out of them behind,
            // would have to be split, so it refuses the short way. The two counters end up as the
            // bounds of the previous comments that the new ones replace.
            if (c.StartIndex < T.Base) {
                if (c.GetEndIndex() >= T.Base) return false;
                ++T.CommentsBefore;
            } else if (c.StartIndex <= T.OldEnd) {
                if (c.GetEndIndex() > T.OldEnd) return false;
            } else {
                break;
            }
            ++T.CommentsUpToEnd;
        }
        T.Delta = Len(R.Inserted) - R.Removed;
        T.NewBase = T.Base + shift;
        T.NewFirst = T.First + lineShift;
        // The length is that of the old lines plus the difference: base 100, end 119 and 3 added
        // characters give 23. The CR that ended the last old line stays the last character.
        const QString text = FABCText.mid(T.NewBase, T.OldEnd + T.Delta + 1 - T.Base);
        if (!BlockCommentsCloseWithin(text)) return false;
        // Lines, comments and pieces of the touched lines, read on their own.
        T.Lines = ABC_Scan_GetLineRangeArray(text, true);
        T.Comments = ABC_Scan_GetCommentRangeArray(text, T.Lines);
        T.Pieces = ABC_Scan_GetLineContentRanges(T.Lines, T.Comments, text);
        // The block must end with its break, or its last line would run into the first untouched
        // line, which is copied as a line of its own.
        if (T.Lines.empty() || !ABC_IsCRAt(text, Len(text) - 1)) return false;
        T.LineDelta = static_cast<int32_t>(T.Lines.size()) - (T.Last - T.First + 1);
        shift += T.Delta;
        lineShift += T.LineDelta;
    }
    // It lies behind all the touched places, as checked for each of them, so it moves by the whole
    // sum.
    FOpenBlockCommentAt = P.FOpenBlockCommentAt < 0 ? -1 : P.FOpenBlockCommentAt + shift;

    // The lines, comments and pieces: the previous ones between the touched places (moved by what the
    // places before them added), the read ones placed where they stand.
    LineRangeArray.clear();
    CommentRangeArray.clear();
    NonCommentRangesArrayArray.clear();
    FLineHasComment.clear();
    LineRangeArray.reserve(size_t(oldLines + std::max(lineShift, 0)));
    NonCommentRangesArrayArray.reserve(size_t(oldLines + std::max(lineShift, 0)));
    FLineHasComment.reserve(size_t(oldLines + std::max(lineShift, 0)));
    CommentRangeArray.reserve(P.CommentRangeArray.size());
    // Cursors into the previous arrays: the next line and comment not yet handled, and how far
    // characters from there on have moved.
    int32_t line = 0;
    size_t comment = 0;
    int32_t moved = 0;
    // Copies the untouched stretch up to the given line and comment with its shift. It does not
    // advance the cursors; the loop does so after the new lines are in place.
    const auto takePrevious = [&](int32_t AToLine, size_t AToComment) {
        AppendShiftedPart(LineRangeArray, P.LineRangeArray, size_t(line), size_t(AToLine), moved);
        AppendShiftedPart(CommentRangeArray, P.CommentRangeArray, comment, AToComment, moved);
        for (int32_t i = line; i < AToLine; ++i) {
            std::vector<TKtRange> &linePieces =
                NonCommentRangesArrayArray.emplace_back(P.NonCommentRangesArrayArray[i]);
            if (moved != 0)
                for (TKtRange &piece : linePieces)
                    ABC_ShiftRange(piece, moved);
        }
        FLineHasComment.insert(FLineHasComment.end(), P.FLineHasComment.begin() + line,
                               P.FLineHasComment.begin() + AToLine);
    };
    for (TTouchedLines &T : touched) {
        takePrevious(T.First, T.CommentsBefore);
        // The lines were read from a text of their own that begins at 0, so NewBase alone places
        // them; the running shift must not be added again.
        AppendShiftedPart(LineRangeArray, T.Lines, 0, T.Lines.size(), T.NewBase);
        AppendShiftedPart(CommentRangeArray, T.Comments, 0, T.Comments.size(), T.NewBase);
        for (std::vector<TKtRange> &linePieces : T.Pieces) {
            for (TKtRange &piece : linePieces)
                ABC_ShiftRange(piece, T.NewBase);
            NonCommentRangesArrayArray.push_back(std::move(linePieces));
        }
        // Line indexes found in T.Lines also count from 0, and firstNew is where the block begins
        // in the joined array.
        const size_t firstNew = FLineHasComment.size();
        FLineHasComment.resize(firstNew + T.Lines.size(), false);
        for (const TKtRange &c : T.Comments) {
            int32_t from = -1, to = -1;
            if (ABC_GetLineIndexRangeOfRange(T.Lines, c, from, to))
                for (int32_t i = from; i <= to; ++i)
                    FLineHasComment[firstNew + size_t(i)] = true;
        }
        // The cursors jump over the replaced lines and comments, which thereby drop out of the
        // result.
        line = T.Last + 1;
        comment = T.CommentsUpToEnd;
        moved += T.Delta;
    }
    // The stretch behind the last touched place. With it the line arrays are complete, which the
    // typing below needs, since it asks for pieces by the new line index.
    takePrevious(oldLines, P.CommentRangeArray.size());

    // The line types. The new lines are content of their section as well: no header. Whether a prefixed
    // line came before decides how the voice and the words continue, here and after the touched lines.
    LineTypeArray.clear();
    LineTypeArray.reserve(LineRangeArray.size());
    FReadAttachmentLines.clear();
    line = 0;
    bool voicePrefixChanged = false;
    for (const TTouchedLines &T : touched) {
        LineTypeArray.insert(LineTypeArray.end(), P.LineTypeArray.begin() + line,
                             P.LineTypeArray.begin() + T.First);
        const TVek4ABCLineType prefixStart =
            T.Section == astVoice ? altSectionVoice_Prefix_Start : altSectionLyrics_Prefix_Start;
        bool prefixBefore = false, prefixOld = false, prefixNew = false;
        if (T.Section == astVoice || T.Section == astWords) {
            for (int32_t i = T.First - 1; i >= 0 && !prefixBefore; --i)
                prefixBefore = P.LineTypeArray[i] == prefixStart;
            for (int32_t i = T.First; i <= T.Last; ++i)
                prefixOld = prefixOld || P.LineTypeArray[i] == prefixStart;
        }
        for (int32_t i = T.NewFirst; i < T.NewFirst + int32_t(T.Lines.size()); ++i) {
            TKtRange name;
            const TVek4ABCLineType t = GetLineTypeFromSectionName(i, name);
            if (t == altEmptyOrComment) {
                LineTypeArray.push_back(altEmptyOrComment);
                continue;
            }
            // A header among the new lines, known or not, would cut the section in two and shift
            // the section ranges, so the whole text is read.
            if (t != altSectionNone) return false;
            switch (T.Section) {
            case astVoice:
            case astWords: {
                const bool bPrefixed = T.Section == astVoice ? WithPrefix_Voice(i) : WithPrefix_Lyrics(i);
                // Set before the type is chosen, so lines after a prefixed one within the same
                // block continue it, as they do in GetAllLinesType.
                prefixNew = prefixNew || bPrefixed;
                const TVek4ABCLineType plain =
                    T.Section == astVoice ? altSectionVoice_Continue : altSectionLyrics_Continue;
                const TVek4ABCLineType continued = T.Section == astVoice ? altSectionVoice_Prefix_Continue
                                                                         : altSectionLyrics_Prefix_Continue;
                if (bPrefixed)
                    LineTypeArray.push_back(prefixStart);
                else
                    LineTypeArray.push_back(prefixBefore || prefixNew ? continued : plain);
                break;
            }
            case astAttachments: {
                // Read as the whole reading reads it, and kept for the section.
                const std::vector<TKtRange> &pieces = Pieces(i);
                TReadAttachmentLine &read = FReadAttachmentLines.emplace_back();
                // The pieces come from the joined arrays, so the item's positions already count in
                // the new text and need no shift.
                if (!pieces.empty() && pieces[0].IsNonEmpty() &&
                    ABC_SectionAttachments_ParseItem(FABCText, pieces[0], read.Item, read.LastPos)) {
                    read.LineIndex = i;
                    LineTypeArray.push_back(altSectionAttachments_Item);
                } else {
                    FReadAttachmentLines.pop_back();
                    LineTypeArray.push_back(altSectionAttachments_Continue);
                }
                break;
            }
            default:
                LineTypeArray.push_back(LineIsPageItem(i) ? altSectionPage_Item : altSectionPage_Continue);
                break;
            }
        }
        // The types copied for the lines further down depend on whether a prefixed line came
        // before them. Typing the first "V:" of a voice turns that from no to yes, so the copied
        // types would be wrong and the short way is refused. With a prefixed line before the
        // touched ones nothing changes. This is the last place that may return false.
        if ((prefixBefore || prefixOld) != (prefixBefore || prefixNew)) return false;
        voicePrefixChanged = voicePrefixChanged || (T.Section == astVoice && (prefixOld || prefixNew));
        line = T.Last + 1;
    }
    LineTypeArray.insert(LineTypeArray.end(), P.LineTypeArray.begin() + line, P.LineTypeArray.end());

    // Sections keep their lines; those after touched ones move with them.
    for (int s = 0; s < ABCSection_Count; ++s) {
        TKtRange r = P.FSectionLineRanges[s];
        if (r.IsValid()) {
            int32_t startDelta = 0, endDelta = 0;
            for (const TTouchedLines &T : touched) {
                if (r.StartIndex > T.Last) startDelta += T.LineDelta;
                if (r.GetEndIndex() >= T.Last) endDelta += T.LineDelta;
            }
            // Read before the start changes, because the end follows from start and length and
            // would move along.
            const int32_t lastLine = r.GetEndIndex();
            r.StartIndex += startDelta;
            r.SetEndIndex(lastLine + endDelta);
        }
        FSectionLineRanges[s] = r;
    }

    // The other sections: as they were when nothing of theirs changed or moved, else read again from the
    // lines. A place in the voice that moves nothing leaves them all as they were.
    const auto keep = [&](TVek4ABCSectionType S) {
        const TKtRange r = P.FSectionLineRanges[S];
        if (!r.IsNonEmpty()) return true;
        for (const TTouchedLines &T : touched)
            if ((T.Section != astVoice || T.Delta != 0 || T.LineDelta != 0) && r.GetEndIndex() >= T.First)
                return false;
        return true;
    };
    if (keep(astOptions))
        Section_Options = P.Section_Options;
    else
        ScanSection_Options();
    if (keep(astFonts))
        Section_Fonts = P.Section_Fonts;
    else
        ScanSection_Fonts();
    if (keep(astTitle))
        Section_Title = P.Section_Title;
    else
        ScanSection_Title();
    // When scanned again, the touched lines use the records kept above and the other item lines
    // are parsed from the joined pieces.
    if (keep(astAttachments))
        Section_Attachments = P.Section_Attachments;
    else
        ScanSection_Attachments();
    // Needed when the section was copied, as the scan, which empties the list, did not run then.
    FReadAttachmentLines.clear();
    if (keep(astPage))
        Section_Page = P.Section_Page;
    else
        ScanSection_Page();
    // Lyric lines count wherever they stand; only those of the words can be touched here. Untouched, their
    // records are taken over, moved as the places before them moved, and cleared of what the engine wrote
    // into them: as a reading of the same lines would make them.
    if (std::none_of(touched.begin(), touched.end(),
                     [](const TTouchedLines &T) { return T.Section == astWords; })) {
        // Moved and not copied, since a song can have many syllables. Clearing the source leaves
        // the previous buffer with plainly empty lyrics instead of a half-moved state.
        Section_Lyrics = std::move(APrevious.Section_Lyrics);
        APrevious.Section_Lyrics.Clear();
        ShiftLyricsPast(Section_Lyrics, touched);
        // Set after the shift, because it counts lines and comes from the new section ranges,
        // while the shift moves character positions.
        Section_Lyrics.ABCTextRange_Line = FSectionLineRanges[astWords];
        Section_Lyrics.CalcInfo.SetToDefault();
    } else {
        ScanSection_Lyrics();
    }

    // The voice: the records before its touched lines and after them taken over (the later ones moved);
    // all of them when it was not touched (the other places lie after it).
    TrecVek4ABCParseInfo_Section_Voice &v = Section_Voice;
    TVek4ABCParseInfoList &records = APrevious.Section_Voice.Buffer;
    v.ABCTextRange_Line = FSectionLineRanges[astVoice];
    // The header stands before every touched place, so its range is valid in the new text as it
    // is.
    v.ABCTextRange_SectionName = P.Section_Voice.ABCTextRange_SectionName;
    v.PrefixRange = P.Section_Voice.PrefixRange;
    // Places are in text order and the voice comes before the other sections that may be touched,
    // so looking at the first one is enough. When it lies further on, no voice record moves.
    if (touched.front().Section != astVoice) {
        v.Buffer = std::move(records);
    } else {
        const TTouchedLines &T = touched.front();
        TVek4ABCParseInfoList read;
        // The parser wants a range to extend, but its result is not used; the voice's range is
        // worked out from all the records at the end.
        TKtRange readAll = TKtRange::Invalid();
        // They stay with the text over the models to come, apart from the records of this build.
        const KtBlockArena::TLongLivedScope longLived;
        for (int32_t i = T.NewFirst; i < T.NewFirst + int32_t(T.Lines.size()); ++i)
            if (LineTypeArray[i] != altEmptyOrComment)
                ABC_SectionVoice_ParsePieces(FABCText, Pieces(i), read, readAll);
        const auto byStart = [](const PVek4ABCParseInfo_SymbolHeader &R, int32_t Pos) {
            return R->ABCTextRange.StartIndex < Pos;
        };
        // The list is sorted by start, so two binary searches cut it. For touched lines at
        // 100..119, records starting at 90 and 125 are kept, while those at 100 and 110 fall
        // between the two bounds and are replaced by what was read anew.
        const auto before = std::lower_bound(records.begin(), records.end(), T.Base, byStart);
        const auto after = std::lower_bound(before, records.end(), T.OldEnd + 1, byStart);
        v.Buffer.reserve(static_cast<size_t>((before - records.begin()) + (records.end() - after)) +
                         read.size());
        // A prefixed line was added, removed or rewritten, so the old range may point to a line
        // that is gone. The search from the end finds the same prefix a whole scan would have
        // stored last, already in new positions.
        if (voicePrefixChanged) {
            // The prefix of the voice's last prefixed line.
            v.PrefixRange = TKtRange::Invalid();
            for (int32_t i = v.ABCTextRange_Line.GetEndIndex(); i > v.ABCTextRange_Line.StartIndex; --i)
                if (LineTypeArray[i] == altSectionVoice_Prefix_Start) {
                    GetLineTypeFromPrefix(i, v.PrefixRange);
                    break;
                }
        } else if (v.PrefixRange.StartIndex > T.OldEnd) {
            // The prefix stands on an untouched line behind the edit, so it only moves. One before
            // the touched lines keeps its place.
            ABC_ShiftRange(v.PrefixRange, T.Delta);
        }
        // Records before, read and after are joined in this order, which keeps the list sorted by
        // start for the next edit.
        std::move(records.begin(), before, std::back_inserter(v.Buffer));
        std::move(read.begin(), read.end(), std::back_inserter(v.Buffer));
        for (auto it = after; it != records.end(); ++it) {
            (*it)->ShiftTextPositions(T.Delta);
            v.Buffer.push_back(std::move(*it));
        }
    }
    // The elements have been moved from, so what is left in the previous list is of no use and is
    // removed.
    records.clear();
    // Everything read in the voice grows its range: from the header to the furthest end.
    v.ABCTextRange_All = v.ABCTextRange_SectionName;
    // The last prefix is counted too, as a prefixed line may have no symbols behind it. The
    // records are sorted by start and not by end, so the furthest end is looked for among all of
    // them.
    int32_t furthest = std::max(v.ABCTextRange_All.GetEndIndex(), v.PrefixRange.GetEndIndex());
    for (const PVek4ABCParseInfo_SymbolHeader &record : v.Buffer)
        furthest = std::max(furthest, record->ABCTextRange.GetEndIndex());
    if (v.ABCTextRange_All.IsValid()) v.ABCTextRange_All.SetEndIndex(furthest);
    FReadFromPrevious = true;
    return true;
}
