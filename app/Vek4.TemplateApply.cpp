/*
 * Plans the change as separate edits, applies them to a copy of the text, and then compares copy
 * and original to return one replacement. Each edit's range is an offset into the unchanged
 * document, so the edits are collected first and applied from the back.
 */
#include "Vek4.TemplateApply.h"

#include <algorithm>
#include <vector>

namespace {

constexpr QChar kCR = u'\r';

// The text of a section's lines, header included, up to the next header; invalid without a header.
TKtRange SectionLinesTextRange(const TVek4ABCBuffer &B, TVek4ABCSectionType ASection) {
    const TKtRange lines = B.GetSectionLineIndexRange(ASection);
    if (!lines.IsNonEmpty() || !B.CheckLineIndex(lines.StartIndex) || !B.CheckLineIndex(lines.GetEndIndex()))
        return TKtRange::Invalid();
    return TKtRange::Create2(B.LineRangeArray[size_t(lines.StartIndex)].StartIndex,
                             B.LineRangeArray[size_t(lines.GetEndIndex())].GetEndIndex());
}

// Without the closing CR the next section's header would run on in the section's last line.
QString WithFinalCR(QString AText) {
    if (!AText.endsWith(kCR)) AText += kCR;
    return AText;
}

struct TEdit {
    TKtRange Range; // Length 0: an insertion
    QString NewText;
};

} // namespace

TrecVek4ABCTextReplaceItem TemplateApply_Plan(const TVek4ABCBuffer &ADocument,
                                              const TVek4ABCBuffer &ATemplate) {
    const QString &text = ADocument.GetABCText();
    std::vector<TEdit> edits;
    // Sections the document lacks wait for the next section it has, so they keep their order before it.
    QString pending;
    for (const TVek4ABCSectionType s : {astOptions, astFonts}) {
        const TKtRange from = SectionLinesTextRange(ATemplate, s);
        const QString section =
            WithFinalCR(from.IsNonEmpty() ? ATemplate.GetABCTextFromRange(from) : ABC_SectionNames()[s]);
        const TKtRange to = SectionLinesTextRange(ADocument, s);
        if (!to.IsNonEmpty()) {
            pending += section;
            continue;
        }
        // If the document has fonts but no options, the options text is inserted at the start of
        // the fonts section, which gets its own replacement at the same offset.
        if (!pending.isEmpty()) edits.push_back({TKtRange::Create(to.StartIndex, 0), pending});
        pending.clear();
        edits.push_back({to, section});
    }
    if (!pending.isEmpty()) {
        int32_t at = -1;
        // Both settings sections have been looked for by now, so the search for a later neighbour
        // starts at the title.
        for (int s = astTitle; s < ABCSection_Count && at < 0; ++s) {
            const TKtRange next = SectionLinesTextRange(ADocument, TVek4ABCSectionType(s));
            if (next.IsNonEmpty()) at = next.StartIndex;
        }
        if (at < 0) {
            at = int32_t(text.size());
            // At the end of the text the header must start its own line, so a missing CR is added
            // in front.
            if (!text.isEmpty() && !text.endsWith(kCR)) pending.prepend(kCR);
        }
        edits.push_back({TKtRange::Create(at, 0), pending});
    }

    const TrecVek4SectionTitleBuffer &own = ADocument.Section_Title.Buffer;
    if (ADocument.GetSectionLineIndexRange(astTitle).IsNonEmpty() &&
        own.LinePosArray != ATemplate.Section_Title.Buffer.LinePosArray) {
        // A copy of the document's own title block, so only the positions come from the template.
        TrecVek4SectionTitleBuffer moved = own;
        moved.LinePosArray = ATemplate.Section_Title.Buffer.LinePosArray;
        const TrecVek4ABCTextReplaceItem title = ADocument.SectionTitle_EditTitleBlock(moved);
        if (!title.IsInvalid()) edits.push_back({title.TextRange, title.NewText});
    }

    // Applied from the end, an insertion after the replacement that starts where it stands, so it
    // lands in front of it.
    std::stable_sort(edits.begin(), edits.end(), [](const TEdit &A, const TEdit &B) {
        // Going from high offsets to low, an edit shifts only text that is already done, and the
        // remaining ranges stay valid.
        if (A.Range.StartIndex != B.Range.StartIndex) return A.Range.StartIndex > B.Range.StartIndex;
        return A.Range.Length > B.Range.Length;
    });
    QString result = text;
    for (const TEdit &E : edits)
        result.replace(E.Range.StartIndex, E.Range.Length, E.NewText);

    // One replacement of the part that differs.
    TrecVek4ABCTextReplaceItem item;
    const int32_t n = int32_t(text.size()), m = int32_t(result.size());
    int32_t head = 0;
    while (head < n && head < m && text[head] == result[head])
        ++head;
    int32_t tail = 0;
    // The tail may not reach into the head: from "aa" to "aaa" the head is 2 and the tail stays 0,
    // giving an insertion of "a" at 2. Unbounded, the tail would be 2 and the length 2 - 2 - 2
    // negative.
    while (tail < n - head && tail < m - head && text[n - 1 - tail] == result[m - 1 - tail])
        ++tail;
    if (head == n && head == m) return item;
    item.Initialize(TKtRange::Create(head, n - head - tail), result.mid(head, m - head - tail));
    return item;
}
