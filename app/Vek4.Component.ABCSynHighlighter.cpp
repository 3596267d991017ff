/*
 * Turns the token ranges of a parsed score text into colour spans per line and brings the lines of
 * a text document into step with them. SetColours takes the spans and line lengths from the parse,
 * then visits the lines in view and hands the rest to ColourPending, which can be called again
 * until no line waits. Both go through UpdateLine, which compares what ExpectedSpans answers with
 * the record kept on the block and has the block coloured again only on a difference.
 * highlightBlock then applies the spans and writes that record, so the two must agree on what a
 * missing record means. MarkStale and the suspend and resume pair cover the time between an edit
 * and the next parse.
 */
#include "Vek4.Component.ABCSynHighlighter.h"

#include <QElapsedTimer>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>

#include <algorithm>

namespace {

// The top byte is the alpha. FormatOf passes the value to QColor::fromRgba, which keeps alpha, so
// a colour written without the FF would be drawn fully transparent.
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kSilver = 0xFFC0C0C0;
constexpr QRgb kGreen = 0xFF008000;
constexpr QRgb kNavy = 0xFF000080;
constexpr QRgb kMagenta = 0xFFFF00FF;
constexpr QRgb kBlue = 0xFF0000FF;
constexpr QRgb kMaroon = 0xFF800000;
constexpr QRgb kPurple = 0xFF800080;
constexpr QRgb kSkyBlue = 0xFFA6CAF0;

constexpr TVek4ABCSyntaxStyle Regular(QRgb AColor) {
    return {AColor, false, false};
}
constexpr TVek4ABCSyntaxStyle Bold(QRgb AColor) {
    return {AColor, true, false};
}

// Lays absolute text ranges onto the lines of one parse.
class TLineSpanBuilder {
public:
    // Gives each line that has characters a base span over its whole length, so text no later span
    // covers is still coloured. The buffer is held by reference and must outlive the builder.
    explicit TLineSpanBuilder(const TVek4ABCBuffer &ABuffer) : FBuffer(ABuffer) {
        const QString &text = ABuffer.GetABCText();
        const int32_t n = ABuffer.GetABCLinesCount();
        FLines.resize(static_cast<size_t>(n));
        FLengths.resize(static_cast<size_t>(n));
        for (int32_t i = 0; i < n; ++i) {
            const TKtRange &r = ABuffer.LineRangeArray[i];
            // The break belongs to the line's range but not to its visible length: "abc" with its
            // break has Length 4 and FLengths 3. A line holding only a break gets 0 and no base
            // span.
            const bool withCR = r.Length > 0 && text[r.GetEndIndex()] == u'\r';
            FLengths[i] = r.Length - (withCR ? 1 : 0);
            if (FLengths[i] > 0) FLines[i].push_back({0, FLengths[i], ABC_SyntaxHighlight_UncolouredStyle()});
        }
    }

    // Cuts one range at the line breaks. With lines "abc" and "de" starting at 0 and 4, a range at
    // 2 of length 4 ends at 6: the first line gets start 2, length 1, the second start 0, length
    // 2.
    void Add(const TKtRange &ARange, const TVek4ABCSyntaxStyle &AStyle) {
        if (ARange.IsInvalidOrEmpty()) return;
        const TKtRangeArray &lines = FBuffer.LineRangeArray;
        // The last line that starts at or before the range.
        auto it =
            std::upper_bound(lines.begin(), lines.end(), ARange.StartIndex,
                             [](int32_t APos, const TKtRange &ALine) { return APos < ALine.StartIndex; });
        // No line starts at or before the range. Without this return the index below would wrap
        // round from zero.
        if (it == lines.begin()) return;
        // Summed in 64 bits, so a start and length near the 32-bit limit cannot overflow.
        const int64_t end = static_cast<int64_t>(ARange.StartIndex) + ARange.Length;
        for (size_t i = static_cast<size_t>(it - lines.begin()) - 1; i < lines.size(); ++i) {
            const int32_t lineStart = lines[i].StartIndex;
            if (lineStart >= end) break;
            const int32_t from = std::max(ARange.StartIndex, lineStart) - lineStart;
            const int32_t to = static_cast<int32_t>(std::min<int64_t>(end - lineStart, FLengths[i]));
            // A part that covers only the line break ends up with nothing between from and to; no
            // empty span is stored for it.
            if (to > from) FLines[i].push_back({from, to - from, AStyle});
        }
    }

    // The style variable is reused from token to token, which works because it is read only after
    // the lookup has answered True.
    void AddTokens(TVek4ABCSectionType ASection, const TVek4ABCTokenInfoItems &ATokens) {
        TVek4ABCSyntaxStyle style;
        for (const TrecVek4ABCTokenInfoItem &token : ATokens)
            if (ABC_SyntaxHighlight_TokenStyle(ASection, token.aType, style)) Add(token.ABCTextRange, style);
    }

    // Moves the spans out, so this has to be the last call on a builder.
    std::vector<TVek4ABCLineSpans> Take() { return std::move(FLines); }

private:
    const TVek4ABCBuffer &FBuffer;
    std::vector<TVek4ABCLineSpans> FLines;
    std::vector<int32_t> FLengths;
};

// What a line shows, kept on its block so that an unchanged line is not coloured again.
class TShownSpans : public QTextBlockUserData {
public:
    // False when the line was coloured without knowing its proper spans. UpdateLine then colours
    // it again even if the recorded spans happen to equal the expected ones.
    bool bKnown = true;
    TVek4ABCLineSpans Spans;
};

// setFormat replaces the format of its characters and does not merge, so weight and slant are set
// here for plain styles too; each span is complete in itself.
QTextCharFormat FormatOf(const TVek4ABCSyntaxStyle &AStyle) {
    QTextCharFormat format;
    format.setForeground(QColor::fromRgba(AStyle.Color));
    format.setFontWeight(AStyle.bBold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(AStyle.bItalic);
    return format;
}

// One lasting empty list, so ExpectedSpans can hand out a pointer that is valid and not null when
// a line has no spans.
const TVek4ABCLineSpans &NoSpans() {
    static const TVek4ABCLineSpans none;
    return none;
}

} // namespace

TVek4ABCSyntaxStyle ABC_SyntaxHighlight_UncolouredStyle() {
    return Regular(kSilver);
}

TVek4ABCSyntaxStyle ABC_SyntaxHighlight_CommentStyle() {
    return {kGreen, false, true};
}

TVek4ABCSyntaxStyle ABC_SyntaxHighlight_SectionNameStyle() {
    return Bold(kNavy);
}

// The section decides as well as the token kind: ttNumber is bold blue in the fonts, plain green
// in the title and plain blue on the page. AStyle is left untouched when the answer is False.
bool ABC_SyntaxHighlight_TokenStyle(TVek4ABCSectionType ASection, TVek4ABCTokenType AType,
                                    TVek4ABCSyntaxStyle &AStyle) {
    switch (ASection) {
    case astOptions:
        switch (AType) {
        case ttOpionName:
            AStyle = Regular(kMagenta);
            return true;
        case ttOptionValue:
            AStyle = Regular(kBlue);
            return true;
        default:
            return false;
        }
    case astFonts:
        switch (AType) {
        case ttFontUsage:
            AStyle = Regular(kMagenta);
            return true;
        case ttString:
            AStyle = Regular(kBlue);
            return true;
        case ttNumber:
            AStyle = Bold(kBlue);
            return true;
        case ttBool:
            AStyle = Regular(kNavy);
            return true;
        case ttFontStyle:
            AStyle = Regular(kBlack);
            return true;
        default:
            return false;
        }
    case astTitle:
        switch (AType) {
        case ttTitleItemName:
            AStyle = Regular(kMagenta);
            return true;
        case ttTitleItemText:
            AStyle = Bold(kGreen);
            return true;
        case ttNumber:
            AStyle = Regular(kGreen);
            return true;
        default:
            return false;
        }
    case astVoice:
        switch (AType) {
        case ttControlOptions:
            AStyle = Regular(kBlack);
            return true;
        case ttBarline_Pure_Barline:
        case ttAccompMarker:
        case ttKeyAndMeters:
            AStyle = Regular(kMagenta);
            return true;
        case ttBarline_FangZi:
        case ttText:
            AStyle = Bold(kMagenta);
            return true;
        case ttReturn:
            AStyle = Bold(kMaroon);
            return true;
        case ttNote_Pitches:
            AStyle = Bold(kBlue);
            return true;
        case ttNote_Duration:
            AStyle = Bold(kSkyBlue);
            return true;
        case ttNote_Grace:
        case ttNote_Articulations:
            AStyle = Regular(kGreen);
            return true;
        case ttNote_ArcStartings:
        case ttNote_ArcEndings:
            AStyle = Bold(kPurple);
            return true;
        default:
            return false;
        }
    case astWords:
        switch (AType) {
        case ttBarlinesAndNotesToSkip:
            AStyle = Regular(kPurple);
            return true;
        case ttPureLyric:
            AStyle = Regular(kGreen);
            return true;
        default:
            return false;
        }
    case astAttachments:
        switch (AType) {
        case ttGeneral:
        case ttNumber:
        case ttNoteSubStyle:
        case ttAttachBranchAutoAlign:
        case ttAttachBranchVoice:
        case ttAttachBranchLyrics:
            AStyle = Regular(kBlue);
            return true;
        case ttBool:
        case ttOffset:
        case ttRotate:
        case ttLineSymbolContinueStyle:
            AStyle = Bold(kBlue);
            return true;
        case ttSectionItemName:
        case ttFontUsage:
        case ttAttachOftenTypeName:
            AStyle = Regular(kMagenta);
            return true;
        case ttHorzLocation:
            AStyle = Bold(kGreen);
            return true;
        case ttString:
            AStyle = Regular(kGreen);
            return true;
        case ttOcupy:
            AStyle = Regular(kPurple);
            return true;
        default:
            return false;
        }
    case astPage:
        switch (AType) {
        case ttGeneral:
        case ttNumber:
            AStyle = Regular(kBlue);
            return true;
        case ttSectionItemName:
        case ttFontUsage:
            AStyle = Regular(kMagenta);
            return true;
        case ttPageLocation:
            AStyle = Bold(kGreen);
            return true;
        case ttString:
            AStyle = Regular(kMaroon);
            return true;
        default:
            return false;
        }
    }
    // Reached for a section kind without a case above; the inner switches all return by
    // themselves.
    return false;
}

// The order of the calls settles overlaps, so moving one changes colours. A token at 2 of length 3
// on a line of 5 gives the spans 0 to 5 and then 2 to 5: the first two characters stay silver.
std::vector<TVek4ABCLineSpans> ABC_SyntaxHighlight_GetLineSpans(const TVek4ABCBuffer &ABuffer) {
    TLineSpanBuilder b(ABuffer);
    for (const TKtRange &comment : ABuffer.CommentRangeArray)
        b.Add(comment, ABC_SyntaxHighlight_CommentStyle());

    const TVek4ABCSyntaxStyle sectionName = ABC_SyntaxHighlight_SectionNameStyle();
    // Add drops invalid and empty ranges, so the section names need no test of their own here.
    b.Add(ABuffer.Section_Options.ABCTextRange_SectionName, sectionName);
    b.Add(ABuffer.Section_Fonts.ABCTextRange_SectionName, sectionName);
    b.Add(ABuffer.Section_Title.ABCTextRange_SectionName, sectionName);
    b.Add(ABuffer.Section_Voice.ABCTextRange_SectionName, sectionName);
    b.Add(ABuffer.Section_Lyrics.ABCTextRange_SectionName, sectionName);
    b.Add(ABuffer.Section_Attachments.ABCTextRange_SectionName, sectionName);
    b.Add(ABuffer.Section_Page.ABCTextRange_SectionName, sectionName);

    for (const TrecVek4ABCParseInfo_OptionItem &item : ABuffer.Section_Options.Buffer)
        if (item.Header.aType == pitOption) b.AddTokens(astOptions, item.Header.TokenItems);
    for (const TrecVek4ABCParseInfo_FontInfo &item : ABuffer.Section_Fonts.Buffer)
        if (item.Header.aType == pitFontInfo) b.AddTokens(astFonts, item.Header.TokenItems);
    b.AddTokens(astTitle, ABuffer.Section_Title.TokenItems);

    // Laid before the symbols, so a symbol's token keeps its own colour where it overlaps the
    // prefix.
    b.Add(ABuffer.Section_Voice.PrefixRange, Regular(kMagenta));
    for (const PVek4ABCParseInfo_SymbolHeader &symbol : ABuffer.Section_Voice.Buffer)
        if (symbol) b.AddTokens(astVoice, symbol->TokenItems);

    // The verse prefixes of the words section, read from the typed lines.
    const TKtRange words = ABuffer.GetLineIndexRange_SectionLyrics();
    for (int32_t i = words.StartIndex; words.IsNonEmpty() && i <= words.GetEndIndex(); ++i) {
        if (ABuffer.LineTypeArray[i] != altSectionLyrics_Prefix_Start) continue;
        TKtRange prefix;
        ABuffer.GetLineTypeFromPrefix(i, prefix);
        b.Add(prefix, Regular(kMagenta));
    }

    for (const TrecVek4SectiontItemWithParseInfo_Page &item : ABuffer.Section_Page.Buffer)
        b.AddTokens(astPage, item.ParseInfo.TokenItems);
    return b.Take();
}

// ---------------------------------------------------------------------------------------------------

TKtABCSynHighlighter::TKtABCSynHighlighter(QTextDocument *ADocument) : QSyntaxHighlighter(ADocument) {}

// QSyntaxHighlighter colours the lines of each change of the document through this connection, which
// it makes itself; while it is cut, edits leave every line showing what it showed.
void TKtABCSynHighlighter::SuspendEditColouring() {
    // Only the outermost call cuts the connection, but the depth is counted even without a
    // document, so that each resume still finds its partner. The result of disconnect is kept
    // because a connection that was not found must not be made later.
    if (FSuspendDepth++ > 0 || !document()) return;
    FSuspendedConnection = QObject::disconnect(document(), SIGNAL(contentsChange(int, int, int)), this,
                                               SLOT(_q_reformatBlocks(int, int, int)));
}

// Suspend, suspend, resume, resume takes the depth through 1, 2, 1, 0, and only the last call
// reconnects. A resume without a partner is ignored and leaves the depth at 0. Reconnecting does
// not colour the lines edited meanwhile.
void TKtABCSynHighlighter::ResumeEditColouring() {
    if (FSuspendDepth <= 0 || --FSuspendDepth > 0) return;
    if (FSuspendedConnection && document())
        QObject::connect(document(), SIGNAL(contentsChange(int, int, int)), this,
                         SLOT(_q_reformatBlocks(int, int, int)));
    FSuspendedConnection = false;
}

// ASpans is set on every path, also when the answer is False, so callers may read it without a
// test. It can point into FLineSpans and is good only until the next SetColours.
bool TKtABCSynHighlighter::ExpectedSpans(int32_t ALine, int32_t ALength,
                                         const TVek4ABCLineSpans *&ASpans) const {
    ASpans = &NoSpans();
    // Asked before staleness: with colours off a line should show none, whatever has been edited.
    if (!FEnabled) return true;
    if (FStale) return false;
    if (ALine < 0 || ALine >= static_cast<int32_t>(FLineSpans.size()))
        return ALength == 0; // the empty line after a final break
    // Only the length is compared, which catches many mismatches cheaply but not an edit that
    // keeps the length; MarkStale covers those.
    if (FLineLengths[ALine] != ALength) return false;
    ASpans = &FLineSpans[ALine];
    return true;
}

// Runs for rehighlightBlock and, unless suspended, for edits. The toolkit starts each line with
// blank formats, so a line with no spans loses its old colours.
void TKtABCSynHighlighter::highlightBlock(const QString &AText) {
    const TVek4ABCLineSpans *spans = nullptr;
    const bool known = ExpectedSpans(currentBlock().blockNumber(), static_cast<int32_t>(AText.size()), spans);
    for (const TVek4ABCColourSpan &span : *spans)
        setFormat(span.Start, span.Length, FormatOf(span.Style));
    // No record on a block stands for "known to show no colours", which is how UpdateLine reads
    // it. This saves an object per line while colours are off.
    if (known && spans->empty()) {
        setCurrentBlockUserData(nullptr);
        return;
    }
    // The block takes ownership and deletes the record it held before.
    auto *shown = new TShownSpans;
    shown->bKnown = known;
    shown->Spans = *spans;
    setCurrentBlockUserData(shown);
}

// The cast relies on the blocks of this document carrying no other kind of user data. A block's
// length counts its separator, hence the 1 taken off to match the lengths of the parse.
void TKtABCSynHighlighter::UpdateLine(const QTextBlock &ABlock) {
    const auto *shown = static_cast<const TShownSpans *>(ABlock.userData());
    const TVek4ABCLineSpans *expected = nullptr;
    const bool known = ExpectedSpans(ABlock.blockNumber(), ABlock.length() - 1, expected);
    const bool same =
        shown ? shown->bKnown && known && shown->Spans == *expected : known && expected->empty();
    if (!same) rehighlightBlock(ABlock);
}

void TKtABCSynHighlighter::SetColours(const TVek4ABCBuffer *ABuffer, int32_t AFirstShown, int32_t ALastShown,
                                      int32_t ABudgetMs) {
    // Read before FEnabled is overwritten, since it describes the state the previous call left.
    const bool bWasAllPlain = FAllPlain && !FEnabled;
    FEnabled = ABuffer != nullptr;
    FStale = false;
    FPendingLine = -1;
    FLineSpans.clear();
    FLineLengths.clear();
    // Turning colours off twice costs nothing once a pass has finished. If the first pass ran out
    // of time, FAllPlain is still false and the second call starts over from the top.
    if (!ABuffer && bWasAllPlain) return;
    FAllPlain = false;
    if (ABuffer) {
        // Spans and lengths are copied out, so the buffer is not needed after this call.
        FLineSpans = ABC_SyntaxHighlight_GetLineSpans(*ABuffer);
        const QString &text = ABuffer->GetABCText();
        FLineLengths.reserve(ABuffer->LineRangeArray.size());
        // Has to leave out the break just as the span builder does; otherwise ExpectedSpans would
        // reject each line that ends in one.
        for (const TKtRange &r : ABuffer->LineRangeArray)
            FLineLengths.push_back(r.Length - (r.Length > 0 && text[r.GetEndIndex()] == u'\r' ? 1 : 0));
    }
    QTextDocument *doc = document();
    if (!doc) return;
    // Colouring a line lays it out again, which a huge text cannot afford for every line at once.
    if (ALastShown >= AFirstShown)
        for (QTextBlock block = doc->findBlockByNumber(std::max(AFirstShown, 0));
             block.isValid() && block.blockNumber() <= ALastShown; block = block.next())
            UpdateLine(block);
    // The pass starts at the top and meets the lines in view again, but they already show their
    // colours and cost only a comparison.
    FPendingLine = 0;
    ColourPending(ABudgetMs);
}

// Goes on from FPendingLine. If lines were removed and that number is past the end, the block is
// invalid, the loop is skipped and the pass counts as finished.
bool TKtABCSynHighlighter::ColourPending(int32_t ABudgetMs) {
    QTextDocument *doc = document();
    if (!doc || FPendingLine < 0) {
        FPendingLine = -1;
        return false;
    }
    QElapsedTimer clock;
    clock.start();
    QTextBlock block = doc->findBlockByNumber(FPendingLine);
    // The clock is first read at n = 15, then at 31, so each call handles at least 15 lines if
    // that many wait, even with a budget of 0, and repeated calls always get to the end.
    for (int32_t n = 0; block.isValid(); block = block.next(), ++n) {
        // The clock is read every few lines only: reading it costs more than most lines.
        if (n % 16 == 15 && clock.elapsed() >= ABudgetMs) break;
        UpdateLine(block);
    }
    FPendingLine = block.isValid() ? block.blockNumber() : -1;
    // Only a pass that reached the end with colours off proves that no line shows any.
    if (FPendingLine < 0 && !FEnabled) FAllPlain = true;
    return FPendingLine >= 0;
}
