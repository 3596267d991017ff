/*
 * Writes a parsed score buffer out as plain text, record by record, without changing the buffer.
 * ABC_Buffer_Dump drives it: it lists the text lines with their types, then takes the sections in
 * a fixed order, letting SectionHead open each one and adding indented lines for its records. The
 * small helpers at the top turn ranges and raw lines into short printable forms. Option values and
 * voice symbols are read back through the buffer's text, so their ranges must belong to that same
 * text; the other records are printed from their parsed values.
 */
#include "Vek4.ABC.BufferDump.h"

#include "MyUtils.Format.h"
#include "Vek4.ABC.DataToText.h"
#include "Vek4.ABC.VoiceDump.h"

namespace {

// Start and length, so 12 with length 5 prints as "12+5". An empty range at a known place still
// prints, as "12+0", which keeps it apart from a range that is not there at all ("-").
QString RangeText(const TKtRange &R) {
    if (R.StartIndex < 0) return QStringLiteral("-");
    return QStringLiteral("%1+%2").arg(R.StartIndex).arg(R.Length);
}

// First and last index, both inclusive: start 3 with length 2 prints as "3..4". An empty range has
// no last line to name, so it gives "-" here, unlike in RangeText.
QString LinesText(const TKtRange &R) {
    if (!R.IsNonEmpty()) return QStringLiteral("-");
    return QStringLiteral("%1..%2").arg(R.StartIndex).arg(R.GetEndIndex());
}

// A line of the text as it can be printed on one line.
QString Printable(const QString &S) {
    // Just CR and LF are dropped, so one buffer line can't spill over into two lines of the dump.
    // Tabs and other control characters stay in.
    QString r = S;
    r.replace(u'\r', QString());
    r.replace(u'\n', QString());
    return r;
}

QString SectionHead(const QString &Name, const TKtRange &Lines, const TKtRange &NameRange,
                    const TKtRange &All) {
    return QStringLiteral("section %1: lines %2, name %3, all %4\n")
        .arg(Name, LinesText(Lines), RangeText(NameRange), RangeText(All));
}

} // namespace

QString ABC_LineTypeName(TVek4ABCLineType AType) {
    // Indexed by the enumerator's value, so the order here must follow the enum with altReserved
    // last. A new line type needs its name at the same position, or the names after it shift by
    // one.
    static const char *const names[] = {"altEmptyOrComment",
                                        "altSectionNone",
                                        "altSectionOptions_Start",
                                        "altSectionOptions_Continue",
                                        "altSectionFonts_Start",
                                        "altSectionFonts_Continue",
                                        "altSectionTitle_Start",
                                        "altSectionTitle_Continue",
                                        "altSectionVoice_Start",
                                        "altSectionVoice_Continue",
                                        "altSectionLyrics_Start",
                                        "altSectionLyrics_Continue",
                                        "altSectionAttachments_Start",
                                        "altSectionAttachments_Continue",
                                        "altSectionPage_Start",
                                        "altSectionPage_Continue",
                                        "altSectionUnknown_Start",
                                        "altSectionUnknown_Continue",
                                        "altSectionVoice_Prefix_Start",
                                        "altSectionVoice_Prefix_Continue",
                                        "altSectionLyrics_Prefix_Start",
                                        "altSectionLyrics_Prefix_Continue",
                                        "altSectionTitle_Item",
                                        "altSectionFonts_Item",
                                        "altSectionOptions_Item",
                                        "altSectionAttachments_Item",
                                        "altSectionPage_Item",
                                        "altSectionNone_LyricsPrefix_Start",
                                        "altSectionNone_LyricsPrefix_Continue",
                                        "altSectionNone_PrefixVoice_Start",
                                        "altSectionNone_PrefixVoice_Continue",
                                        "altSectionNone_PrefixNone",
                                        "altReserved"};
    // The bound is the last enumerator itself, so a value beyond it gives "?" instead of reading
    // past the table.
    return AType <= altReserved ? QString::fromLatin1(names[AType]) : QStringLiteral("?");
}

QString ABC_Buffer_Dump(const TVek4ABCBuffer &Buffer) {
    const QString &text = Buffer.GetABCText();
    QString r = QStringLiteral("lines: %1\n").arg(Buffer.GetABCLinesCount());
    // Line numbers count from 0, and the same index is used for LineTypeArray, which must
    // therefore hold an entry for every line. The negative width pads on the right; 36 is the
    // length of the longest name, altSectionNone_LyricsPrefix_Continue, so the bars line up. The
    // line's own text is inserted last, so a "%1" in the score is not filled in by a later arg.
    for (int32_t i = 0; i < Buffer.GetABCLinesCount(); ++i)
        r += QStringLiteral("%1 %2 %3| %4\n")
                 .arg(i, 4)
                 .arg(static_cast<int>(Buffer.LineTypeArray[i]), 2)
                 .arg(ABC_LineTypeName(Buffer.LineTypeArray[i]), -36)
                 .arg(Printable(Buffer.GetABCTextOfLine(i)));

    const auto &options = Buffer.Section_Options;
    r += SectionHead(QStringLiteral(".Options"), options.ABCTextRange_Line, options.ABCTextRange_SectionName,
                     options.ABCTextRange_All);
    // A value range that is not valid in the text comes back as an empty string and is still
    // added, so the number of " | " separators tells how many values were parsed.
    for (const TrecVek4ABCParseInfo_OptionItem &item : options.Buffer) {
        QStringList values;
        for (const TKtRange &v : item.ValueRanges)
            values << ABC_GetRangeText(text, v);
        r += QStringLiteral("  %1: %2 (%3) -> %4\n")
                 .arg(ABC_SectionOptions_GetItemNames().value(item.ItemType),
                      values.join(QStringLiteral(" | ")),
                      item.bApplicable ? QStringLiteral("applies") : QStringLiteral("applies nothing"),
                      item.ToABCText());
    }

    const auto &fonts = Buffer.Section_Fonts;
    r += SectionHead(QStringLiteral(".Fonts"), fonts.ABCTextRange_Line, fonts.ABCTextRange_SectionName,
                     fonts.ABCTextRange_All);
    for (const TrecVek4ABCParseInfo_FontInfo &item : fonts.Buffer)
        r += QStringLiteral("  %1: family \"%2\", %3 mm, style %4\n")
                 .arg(DataToText_FontUsage(item.FontUsage), item.FontInfo.FamilyName,
                      FloatToFixedText(item.FontInfo.Size, 2), DataToText_FontStyle(item.FontInfo.Style));

    const auto &title = Buffer.Section_Title;
    r += SectionHead(QStringLiteral(".Title"), title.ABCTextRange_Line, title.ABCTextRange_SectionName,
                     title.ABCTextRange_All);
    // The title text is cut at CR. Empty parts are skipped, so blank lines of the title don't
    // appear in the dump.
    for (const QString &line : title.Buffer.ToABCText(false).split(u'\r', Qt::SkipEmptyParts))
        r += QStringLiteral("  ") + line + u'\n';

    const auto &voice = Buffer.Section_Voice;
    r += SectionHead(QStringLiteral(".Voice"), voice.ABCTextRange_Line, voice.ABCTextRange_SectionName,
                     voice.ABCTextRange_All);
    r += QStringLiteral("  prefix %1, symbols %2\n").arg(RangeText(voice.PrefixRange)).arg(voice.GetCount());
    // The buffer holds pointers, and they are followed without a test, so no entry may be null.
    for (const PVek4ABCParseInfo_SymbolHeader &symbol : voice.Buffer)
        r += QStringLiteral("  ") + ABC_VoiceSymbol_DumpText(text, *symbol, true) + u'\n';

    const auto &words = Buffer.Section_Lyrics;
    r += SectionHead(QStringLiteral(".Words"), words.ABCTextRange_Line, words.ABCTextRange_SectionName,
                     words.ABCTextRange_All);
    for (const TrecVek4ABCParseInfo_Lyrics_Verse &verse : words.VerseBuffer) {
        // Each syllable as it would be written, "/" after one that ends its line.
        QStringList syllables;
        for (const TrecVek4ABCParseInfo_Lyric &item : verse.LyricsArray)
            syllables << item.ToABCText(false, false).trimmed() +
                             (item.Text.bLineBreak ? QStringLiteral("/") : QString());
        // The count is that of LyricsArray. A syllable that trims to nothing is still counted and
        // shows as an extra space in the joined text.
        r += QStringLiteral("  %1 at %2, %3 syllables: %4\n")
                 .arg(verse.VersePrefix.Value.ToABCText(), RangeText(verse.ABCTextRange))
                 .arg(verse.LyricsArray.size())
                 .arg(syllables.join(u' '));
    }
    const auto &attachments = Buffer.Section_Attachments;
    r += SectionHead(QStringLiteral(".Attachments"), attachments.ABCTextRange_Line,
                     attachments.ABCTextRange_SectionName, attachments.ABCTextRange_All);
    for (const TrecVek4SectiontItemWithParseInfo_Attachments &item : attachments.Buffer)
        r += QStringLiteral("  at %1: %2\n")
                 .arg(RangeText(item.ParseInfo.ABCTextRange), item.Value.ToABCText());

    const auto &page = Buffer.Section_Page;
    r += SectionHead(QStringLiteral(".Page"), page.ABCTextRange_Line, page.ABCTextRange_SectionName,
                     page.ABCTextRange_All);
    for (const TrecVek4SectiontItemWithParseInfo_Page &item : page.Buffer) {
        const TrecVek4PagePos &at = item.Value.Header.Location;
        // No line end yet: the branch below adds the details of the item's kind and closes the
        // line.
        r += QStringLiteral("  %1 on page index %2 at (%3, %4)")
                 .arg(ABC_SectionPage_ItemNames().value(item.Value.Header.aType))
                 .arg(at.PageIndex)
                 .arg(FloatToFixedText(at.PosAtPage.x(), 2), FloatToFixedText(at.PosAtPage.y(), 2));
        // What is not a memo is read as a title block, so a further kind of page item would need
        // its own branch here.
        if (item.Value.IsMemo()) {
            const TrecVek4SymbolMemoPrivateOptions &m = item.Value.Memo.PrivateOptions;
            r += QStringLiteral(": width %1, %2, %3, frame %4, colour %5, auto colour %6, text \"%7\"\n")
                     .arg(FloatToFixedText(m.LayoutWidth, 1), DataToText_FontUsage(m.FontUsage),
                          ABC_MemoAlignNames().value(m.Align), DataToText_Boolean(m.bWithFrame),
                          DataToText_Color(m.Color), DataToText_Boolean(m.bAutoColor), m.GetABCText());
        } else {
            const TrecVek4SymbolTitleBlock &t = item.Value.TitleBlock;
            r += QStringLiteral(": width %1, colour %2, auto colour %3, title block %4\n")
                     .arg(FloatToFixedText(t.LayoutWidth, 1), DataToText_Color(t.Color),
                          DataToText_Boolean(t.bAutoColor), t.TitleBuffer.ToABCText_SingleLine(true));
        }
    }
    return r;
}
