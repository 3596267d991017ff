#include "Vek4.Buffer.SimpleBuffer.ClearSections.h"

#include "Vek4.ABC.Buffer.h"
#include "Vek4.Buffer.SimpleBuffer.EditProtocol.h"
#include "Vek4.Buffer.SimpleBuffer.h"

#include <algorithm>

bool CanClearSection(const TVek4SimpleBuffer &Model, TVek4ABCSectionType Section,
                     TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    Plan_Clear(TextReplaceItem);
    const TVek4ABCBuffer &B = Model.GetABCBuffer();
    const TKtRange Lines = B.GetSectionLineIndexRange(Section);
    TKtRange R = B.GetSectionABCTextRange(Section);
    if (!Lines.IsNonEmpty() || R.IsInvalidOrEmpty()) return false;
    // Lyrics are read wherever they stand, also where no ".Words" header is; what is cleared never leaves
    // the section's own lines, so no other section can lose text.
    const QString &Text = B.GetABCText();
    const TKtRange LastLine = B.LineRangeArray[size_t(Lines.GetEndIndex())];
    int32_t SectionEnd = LastLine.GetEndIndex();
    if (SectionEnd >= 0 && SectionEnd < Text.size() && Text[SectionEnd] == u'\r') --SectionEnd;
    const int32_t Start = std::max(R.StartIndex, B.LineRangeArray[size_t(Lines.StartIndex)].StartIndex);
    int32_t End = std::min(R.GetEndIndex(), SectionEnd);
    if (End < Start) return false;
    // The last line end goes with the section, so that the empty form is not followed by a blank line.
    if (End + 1 < Text.size() && Text[End + 1] == u'\r') ++End;
    QString Empty = ABC_SectionNames()[Section] + u'\r';
    if (Section == astTitle) {
        // The vertical places of the title's lines are part of a template's look.
        for (int32_t L = Lines.StartIndex + 1; L <= Lines.GetEndIndex(); ++L) {
            const TKtRange LR = B.LineRangeArray[size_t(L)];
            const QString Line = Text.mid(LR.StartIndex, LR.Length).remove(u'\r');
            if (Line.contains(QStringLiteral("LinePos"))) {
                Empty += Line + QStringLiteral("\r\r");
                break;
            }
        }
    }
    if (Section == astVoice) Empty += QStringLiteral(" $\r\r");
    TextReplaceItem.Initialize(TKtRange::Create2(Start, End), Empty);
    return true;
}

bool CanClearSections_ForMakeTemplate(const TVek4SimpleBuffer &Model,
                                      TVek4ABCTextReplaceItems &TextReplaceItems) {
    Plan_Clear(TextReplaceItems);
    for (TVek4ABCSectionType S : {astTitle, astVoice, astWords, astAttachments, astPage}) {
        TrecVek4ABCTextReplaceItem Item;
        if (CanClearSection(Model, S, Item)) ABC_TextReplaceItems_Add(TextReplaceItems, Item);
    }
    return !TextReplaceItems.empty();
}

bool CanClearSection_Page(const TVek4SimpleBuffer &Model, TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    return CanClearSection(Model, astPage, TextReplaceItem);
}
