/*
 * Plans copy, cut and paste for four kinds of clipboard: a range of voice symbols with its
 * attachments and verses (0), one ".Attachments" line (1), one ".Page" line (2) and the
 * attachments of one symbol (3). The model is only read; results are text replacements plus the
 * selection or highlight to hold afterwards. Kind 0 stores positions relative to the copied range,
 * and pasting adds the paste position to them; the other kinds get a new location from the paste
 * target. Pasted text is parsed again before it is used for kinds 0, 1 and 2. The file also plans
 * the line wrapping of the voice text and describes a clipboard in one line.
 */
#include "Vek4.Buffer.SimpleBuffer.ClipBoard.h"

#include "Vek4.ABC.Buffer.h"
#include "Vek4.ABC.SectionLyrics.h"
#include "Vek4.Buffer.SimpleBuffer.Anchors.h"
#include "Vek4.Buffer.SimpleBuffer.Delete.h"
#include "Vek4.Buffer.SimpleBuffer.EditProtocol.h"
#include "Vek4.Buffer.SimpleBuffer.LyricVerses.h"
#include "Vek4.Symbol.AttachBranch.h"
#include "Vek4.Symbol.RowText.h"

#include <QStringList>

#include <algorithm>

namespace {

// Line breaks count as blanks here, since they keep two tokens apart just as a space does.
bool IsBlank(QChar C) {
    return C == u' ' || C == u'\t' || C == u'\r' || C == u'\n';
}

// The basic symbols a ".Voice" text reads as, and the notes among them: the page model makes one symbol
// per item of these kinds and stops at the first item of another kind.
void CountVoiceSymbols(const QString &AText, int32_t &ASymbols, int32_t &ANotes) {
    ASymbols = ANotes = 0;
    // The text is put under a ".Voice" header of its own, so the regular parser reads it and the
    // count follows the same rules as a real section.
    const TVek4ABCBuffer Buffer(QStringLiteral(".Voice\r") + AText + QStringLiteral("\r"));
    for (const auto &Item : Buffer.Section_Voice.Buffer) {
        // A null item counts as invalid and so ends the count. For note, barline, note, some other
        // kind, note, the result is 3 symbols and 2 notes.
        const TVek4ABCParseInfoType T = Item ? Item->aType : pitInvalid;
        if (T != pitNote && T != pitBarline && T != pitAccompMarker && T != pitReturn && T != pitMeter &&
            T != pitText)
            break;
        ++ASymbols;
        if (T == pitNote) ++ANotes;
    }
}

// The text read as the one item of a section of its own; False unless it is exactly one item on one line.
template <typename TItem, typename TSection>
bool ParseOneLine(const QString &AText, const char *AHeader, TSection TVek4ABCBuffer::*ASection,
                  TItem &AItem) {
    // A line break is refused before parsing, because a second line could bring a further item or
    // even the header of another section.
    if (AText.trimmed().isEmpty() || AText.contains(u'\r') || AText.contains(u'\n')) return false;
    const TVek4ABCBuffer Buffer(QLatin1String(AHeader) + QStringLiteral("\r") + AText + QStringLiteral("\r"));
    const auto &Items = (Buffer.*ASection).Buffer;
    // Zero items means the text was not understood, and two or more that it is not a single line's
    // item; AItem is written only after this test.
    if (Items.size() != 1) return false;
    AItem = Items.front().Value;
    return true;
}

// A line comment runs to the end of its line and counts only at the line's start: the break before or
// after one must stay, or the comment would swallow the notes after it or turn into content.
bool BreakBoundsLineComment(const TVek4ABCBuffer &B, int32_t ABreak) {
    const QString &T = B.GetABCText();
    int32_t Next = ABreak + 1;
    // Skips the indentation of the following line. With a break at 20 and two blanks behind it,
    // Next becomes 23, and a comment starting there holds the break.
    while (Next < int32_t(T.size()) && (T[Next] == u' ' || T[Next] == u'\t'))
        ++Next;
    // A comment ending right before the break needs it as its end; one starting at Next needs it
    // to stand at a line start. Comments that do not begin with // do not hold the break.
    for (const TKtRange &C : B.CommentRangeArray)
        if (C.IsNonEmpty() && (C.GetEndIndex() == ABreak - 1 || C.StartIndex == Next) &&
            T.mid(C.StartIndex, 2) == QStringLiteral("//"))
            return true;
    return false;
}

// The ".Attachments" items hung on the basic index, in attach-index order.
std::vector<int32_t> AttachmentsOfBasicSymbol(const TVek4SimpleBuffer &Model, int32_t ABasicIndex) {
    // Copy and cut of kind 3 both take their indices from here, so they work on the same items.
    std::vector<int32_t> R;
    for (const auto &[AttachIndex, BasicIndex] : _Attachments_GetAnchoredItems(Model))
        if (BasicIndex == ABasicIndex) R.push_back(AttachIndex);
    return R;
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Voice-text wrapping

bool FormatABCText_SymbolABCTextIsAtABCLineEnd(const TVek4SimpleBuffer &Model, int32_t ABasicIndex) {
    if (!Model.Basic_CheckIndex(ABasicIndex)) return false;
    // The last symbol has no follower to be parted from, so it counts as standing at a line end.
    if (ABasicIndex == Model.Basic_GetLast()) return true;
    const TKtRange This = Model.GetABCTextRangeFromBasicIndex(ABasicIndex, true);
    const TKtRange Next = Model.GetABCTextRangeFromBasicIndex(ABasicIndex + 1, true);
    if (!This.IsValid() || !Next.IsValid()) return false;
    const TVek4ABCBuffer &B = Model.GetABCBuffer();
    // Compares the lines on which the two symbols start. Differing lines mean that a break already
    // lies between them, wherever exactly it stands.
    const int32_t L1 = B.GetLineIndexFromPos(This.StartIndex), L2 = B.GetLineIndexFromPos(Next.StartIndex);
    if (L1 < 0 || L2 < 0) return false;
    return L1 != L2;
}

bool FormatABCText_SectionVoice_Wrap(const TVek4SimpleBuffer &Model,
                                     TVek4ABCTextReplaceItems &TextReplaceItems) {
    // Gives each line of the score one line of voice text: breaks inside a line's text are taken
    // out, and a break is added behind its last symbol where none follows. All positions refer to
    // the unchanged text, so the items have to be applied as one list.
    Plan_Clear(TextReplaceItems);
    const QString &Text = Model.GetABCBuffer().GetABCText();
    const int32_t Size = int32_t(Text.size());
    for (int32_t L = 0; L < Model.Line_GetCount(); ++L) {
        const TKtRange Basic = Model.Line_GetBasicIndexRange(L);
        // A line without valid symbols has no text to join and is passed over.
        if (!Model.Basic_CheckIndex(Basic)) continue;
        const TKtRange R = Model.GetABCTextRangeFromBasicIndexRange(Basic);
        if (!R.IsNonEmpty()) continue;
        // Only the text between the line's first and last symbol is searched, so the break that
        // parts it from the next line is not touched.
        for (int32_t i = R.StartIndex; i <= R.GetEndIndex() && i < Size; ++i) {
            if (Text[i] != u'\r' || BreakBoundsLineComment(Model.GetABCBuffer(), i)) continue;
            // Two tokens that only the break kept apart would read as one without it.
            const bool bApart = (i > 0 && IsBlank(Text[i - 1])) || (i + 1 < Size && IsBlank(Text[i + 1]));
            TrecVek4ABCTextReplaceItem Item;
            // With "C\rD" the break becomes a blank, giving "C D"; with "C \rD" it is simply
            // removed, as the blank before it already parts the two.
            Item.Initialize(TKtRange::Create(i, 1), bApart ? QString() : QStringLiteral(" "));
            ABC_TextReplaceItems_Add(TextReplaceItems, Item);
        }
        // The last line needs no break behind it, and the test for an existing one keeps a second,
        // blank line from appearing.
        if (L < Model.Line_GetCount() - 1 &&
            !FormatABCText_SymbolABCTextIsAtABCLineEnd(Model, Basic.GetEndIndex())) {
            TrecVek4ABCTextReplaceItem Item;
            Item.InitializeForInsert(R.GetEndIndex() + 1, QStringLiteral("\r"));
            ABC_TextReplaceItems_Add(TextReplaceItems, Item);
        }
    }
    // False for a text that is already wrapped, so there is no empty edit to apply.
    return !TextReplaceItems.empty();
}

// ---------------------------------------------------------------------------------------------------
// Kind 0

void _ExtractClipBoardDataFromBasicIndexRange(const TVek4SimpleBuffer &Model,
                                              const TKtRange &ABasicIndexRange,
                                              TrecVek4ClipBoardData_StandardMode &AClipBoardData) {
    // Cleared before any check, so that each early return leaves an empty record, which the
    // callers take as nothing to copy.
    AClipBoardData.Clear();
    if (!Model.Basic_CheckIndex(ABasicIndexRange) || ABasicIndexRange.IsInvalidOrEmpty()) return;
    const TKtRange TextRange = Model.GetABCTextRangeFromBasicIndexRange(ABasicIndexRange);
    QString Text = Model.GetABCText(TextRange);
    if (Text.isEmpty()) return;
    // The mark inside the range of every arc that leaves it: pasted alone, it would pair with another
    // arc's mark.
    TKtRangeArray Cuts;
    const std::span<const TrecVek4ArcInfoItem> Arcs = Model.Row_Arcs();
    for (size_t a = 0; a < Arcs.size(); ++a) {
        const TKtRange &Arc = Arcs[a].BasicIndexRange;
        const bool StartIn = ABasicIndexRange.Include(Arc.StartIndex);
        const bool EndIn = ABasicIndexRange.Include(Arc.GetEndIndex());
        // With both ends inside, the arc is copied whole; with both outside, it has no mark in the
        // range. Just the arcs with one end inside go on.
        if (StartIn == EndIn) continue;
        TKtRange Start, End;
        if (!GetABCTextRangeForArc_FromArcInfoIndex(Model, int32_t(a), Start, End)) continue;
        TKtRange Mark = StartIn ? Start : End;
        // A mark that does not lie fully within the copied text cannot be cut from it.
        if (!Mark.IsNonEmpty() || Mark.StartIndex < TextRange.StartIndex ||
            Mark.GetEndIndex() > TextRange.GetEndIndex())
            continue;
        // From here on the mark counts from the start of the copied text, not of the whole score
        // text.
        Mark.StartIndex -= TextRange.StartIndex;
        Cuts.push_back(Mark);
    }
    // Sorted from back to front, so that a removal does not shift the positions still to come:
    // with marks at 12 and 5, the one at 12 goes first and 5 stays right.
    std::sort(Cuts.begin(), Cuts.end(),
              [](const TKtRange &A, const TKtRange &B) { return A.StartIndex > B.StartIndex; });
    // Holds the start of the last piece removed. If two arcs share a mark at 5 of length 1, the
    // first removal sets it to 5, and the second, ending at 5, is skipped.
    int32_t Below = INT32_MAX;
    for (const TKtRange &C : Cuts) {
        // Two arcs can share one mark: it goes once.
        if (C.GetEndIndex() >= Below) continue;
        Text.remove(C.StartIndex, C.Length);
        Below = C.StartIndex;
    }
    std::vector<TrecVek4ClipBoardData_StandardMode_AttachmentsInfoItem> Attachments;
    for (const auto &[AttachIndex, BasicIndex] : _Attachments_GetAnchoredItems(Model)) {
        if (!ABasicIndexRange.Include(BasicIndex)) continue;
        const TrecVek4SectionItem_Attachments *P = Model.Attachments_GetPtr_FromAttachIndex(AttachIndex);
        if (!P) continue;
        // Stored as an offset from the first copied symbol: for a copy of 10 to 14, an attachment
        // on 12 is kept with 2.
        Attachments.push_back({BasicIndex - ABasicIndexRange.StartIndex, *P});
    }
    AClipBoardData.Initialize(Text, ABasicIndexRange.Length, Model.GetNoteCount(ABasicIndexRange),
                              Attachments);
    // The verse's text is kept whole, with its old prefix, and its start as an offset from the
    // range. The prefix is rewritten when the verse is pasted.
    for (int32_t v : Model.Lyric_GetVerseArray_IncludedByBasicIndexRange(ABasicIndexRange)) {
        if (!TVek4SimpleBuffer::Lyric_CheckVerseInfo(Model.Lyric_GetVerseBufferPtrFromVerseBufferIndex(v)))
            continue;
        const TKtRange VerseText = Model.Lyric_GetABCTextRange_VerseIndex(v);
        const int32_t First = Model.Lyric_GetBasicIndexOfVerseStart(v);
        // Without text or a known first symbol there is no offset to store, so the verse stays out
        // of the copy while the rest is kept.
        if (!VerseText.IsNonEmpty() || First < 0) continue;
        AClipBoardData.LyricsInfoArray.push_back(
            {v, First - ABasicIndexRange.StartIndex, Model.GetABCText(VerseText)});
    }
}

// Makes a record from bare voice text by counting what it reads as. A text whose first item is not
// a voice symbol gives an empty record; there are no attachments or verses.
TrecVek4ClipBoardData_StandardMode ClipBoardData_StandardMode_FromVoiceText(const QString &AABCText_Voice) {
    TrecVek4ClipBoardData_StandardMode R;
    int32_t Symbols = 0, Notes = 0;
    CountVoiceSymbols(AABCText_Voice, Symbols, Notes);
    if (Symbols > 0) R.Initialize(AABCText_Voice, Symbols, Notes, {});
    return R;
}

TrecVek4SectionItem_Attachments
GetNewAttachmnetsItem(const TrecVek4ClipBoardData_StandardMode_AttachmentsInfoItem &AItem, int32_t AOffset) {
    // A copy, so the clipboard's item keeps its relative index and can be pasted again elsewhere.
    // An item stored with 2 and pasted at 30 gets the absolute index 32.
    TrecVek4SectionItem_Attachments R = AItem.AttachmentsItem;
    R.Header.HorzLocation.InitializeToAbsLocate_BasicIndex(AOffset + AItem.BasicIndex);
    return R;
}

// Copies within the document by the same extract and paste steps as the clipboard, but through a
// local record, so what the user has copied is not replaced. An empty range yields an empty
// record, which the paste refuses.
bool _CopyBasicIndexRangeToPos(const TVek4SimpleBuffer &Model, const TKtRange &ABasicIndexRange,
                               int32_t InsertPos, TVek4ABCTextReplaceItems &TextReplaceItems,
                               bool bPasteLyrics) {
    Plan_Clear(TextReplaceItems);
    if (!Model.Basic_CheckIndex(ABasicIndexRange)) return false;
    TrecVek4ClipBoardData_StandardMode Record;
    _ExtractClipBoardDataFromBasicIndexRange(Model, ABasicIndexRange, Record);
    int32_t Count = 0;
    return ClipBoard_StandardMode_CanPaste_FromBasicIndex(Model, Record, InsertPos, bPasteLyrics, Count,
                                                          TextReplaceItems);
}

bool ClipBoard_StandardMode_CanCopy(const TVek4SimpleBuffer &Model,
                                    TrecVek4ClipBoardData_StandardMode &AClipBoard,
                                    TrecVek4Selection &NewSelection) {
    NewSelection = Model.Selection_Get();
    if (Model.IsEmpty_Basic() || Model.Selection_IsEmpty()) return false;
    // Filled locally and moved over on success, so a failed copy leaves the old clipboard content
    // in place.
    TrecVek4ClipBoardData_StandardMode Record;
    _ExtractClipBoardDataFromBasicIndexRange(Model, Model.Selection_GetBasicRange(), Record);
    if (Record.IsEmpty()) return false;
    AClipBoard = std::move(Record);
    NewSelection = Model.Selection_GetEmpty();
    return true;
}

// A copy followed by a planned deletion of the selection, where both must succeed.
bool ClipBoard_StandardMode_CanCut(const TVek4SimpleBuffer &Model,
                                   TrecVek4ClipBoardData_StandardMode &AClipBoard,
                                   TVek4ABCTextReplaceItems &TextReplaceItems,
                                   TrecVek4Selection &NewSelection) {
    Plan_Clear(TextReplaceItems);
    TrecVek4ClipBoardData_StandardMode Record;
    // The selection that a plain copy would leave is not used, because the deletion determines the
    // one after a cut.
    TrecVek4Selection Ignored;
    if (!ClipBoard_StandardMode_CanCopy(Model, Record, Ignored)) return false;
    // A deletion that plans nothing counts as a failure too. The plan is then emptied and the
    // current selection given back, so a refused cut changes nothing.
    if (!CanDeleteBasicSymbol_Selection(Model, TextReplaceItems, NewSelection) || TextReplaceItems.empty()) {
        Plan_Clear(TextReplaceItems);
        NewSelection = Model.Selection_Get();
        return false;
    }
    // Last step on purpose: earlier, a failed deletion would already have cost the user the old
    // clipboard content.
    AClipBoard = std::move(Record);
    return true;
}

bool ClipBoard_StandardMode_CanPaste_FromBasicIndex(const TVek4SimpleBuffer &Model,
                                                    const TrecVek4ClipBoardData_StandardMode &AClipBoard,
                                                    int32_t PastePos_BasicIndex, bool bPasteLyrics,
                                                    int32_t &BasicSymbolCount,
                                                    TVek4ABCTextReplaceItems &TextReplaceItems) {
    Plan_Clear(TextReplaceItems);
    BasicSymbolCount = 0;
    if (AClipBoard.IsEmpty() || AClipBoard.BasicSymbolCount < 0) return false;
    // A position equal to the symbol count is allowed and means behind the last symbol.
    if (PastePos_BasicIndex < 0 || PastePos_BasicIndex > Model.Basic_GetCount()) return false;
    // Every anchor and verse start below counts on the text being exactly these symbols.
    int32_t Symbols = 0, Notes = 0;
    CountVoiceSymbols(AClipBoard.ABCText_VoiceSection, Symbols, Notes);
    // A record that claims 4 symbols while its text reads as 3 is refused; otherwise every anchor
    // behind the paste position would be moved one symbol too far.
    if (Symbols != AClipBoard.BasicSymbolCount) return false;
    const int32_t TextPos = Model.GetABCTextInsertPosFromBasicIndex(PastePos_BasicIndex);
    if (TextPos < 0) return false;
    const TVek4ABCBuffer &B = Model.GetABCBuffer();

    TrecVek4ABCTextReplaceItem Voice;
    // The blanks on both sides keep the first and last pasted tokens from running together with
    // their neighbours in the text.
    Voice.InitializeForInsert(TextPos,
                              QStringLiteral(" ") + AClipBoard.ABCText_VoiceSection + QStringLiteral(" "));
    ABC_TextReplaceItems_Add(TextReplaceItems, Voice);
    BasicSymbolCount = AClipBoard.BasicSymbolCount;

    // One addition of all lines, so that a missing section is made once.
    QStringList Lines;
    // The line for an attachment is written with its index after the paste, so it must not be
    // moved again with the old anchors.
    for (const auto &Item : AClipBoard.AttachmentsInfoArray)
        Lines.append(GetNewAttachmnetsItem(Item, PastePos_BasicIndex).ToABCText());
    if (!Lines.isEmpty())
        ABC_TextReplaceItems_AddArray(TextReplaceItems, B.SectionAttachments_AddItems(Lines));

    // Moves the attachments already in the document whose symbols are pushed back by the paste. A
    // False here just means there is nothing to add, not that the paste fails.
    TVek4ABCTextReplaceItems Anchors;
    if (Attachments_CanInsertBasicSymbol(Model, PastePos_BasicIndex, BasicSymbolCount, Anchors))
        ABC_TextReplaceItems_AddArray(TextReplaceItems, Anchors);
    // Uses the notes counted from the text above, not the count stored in the record.
    Lyric_GetReplaceItems_WhenInsert(Model, PastePos_BasicIndex, Notes, TextReplaceItems);

    if (bPasteLyrics) {
        QStringList Verses;
        for (const auto &Lyric : AClipBoard.LyricsInfoArray) {
            TrecVek4LyricVersePrefix_WithParseInfo Prefix;
            int32_t EndPos = -1;
            // A verse whose prefix cannot be read is left out, and the others are still pasted.
            if (!ABC_ParseLyricVersePrefix(Lyric.ABCText, TKtRange::Create(0, int32_t(Lyric.ABCText.size())),
                                           Prefix, EndPos))
                continue;
            const TKtRange Old = Prefix.Header.ABCTextRange;
            // The prefix is about to be replaced by position, so its range must lie inside the
            // verse's text.
            if (!Old.IsValid() || Old.GetEndIndex() >= int32_t(Lyric.ABCText.size())) continue;
            // A verse that began 2 symbols into the copied range and is pasted at 30 now starts at
            // symbol 32.
            Prefix.Value.HorzLocation.InitializeToAbsLocate_BasicIndex(PastePos_BasicIndex +
                                                                       Lyric.StartOffset);
            QString Verse = Lyric.ABCText;
            // Just the prefix is exchanged; the words behind it stay as they were copied.
            Verse.replace(Old.StartIndex, Old.Length, Prefix.Value.ToABCText());
            Verses.append(Verse);
        }
        // Joined into one addition, since separate ones would each be planned from the same
        // unchanged text without knowing of the others.
        if (!Verses.isEmpty())
            ABC_TextReplaceItems_Add(TextReplaceItems, B.SectionLyrics_AppendLyricsVerse(Verses.join(u'\r')));
    }
    return true;
}

bool ClipBoard_StandardMode_CanPaste(const TVek4SimpleBuffer &Model,
                                     const TrecVek4ClipBoardData_StandardMode &AClipBoard, bool bPasteLyrics,
                                     TVek4ABCTextReplaceItems &TextReplaceItems,
                                     TrecVek4Selection &NewSelection) {
    Plan_Clear(TextReplaceItems);
    NewSelection = Model.Selection_Get();
    // Pasting does not replace a selection; it is refused while one exists.
    if (AClipBoard.IsEmpty() || !Model.Selection_IsEmpty()) return false;
    int32_t Count = 0;
    if (!ClipBoard_StandardMode_CanPaste_FromBasicIndex(Model, AClipBoard, Model.GetCaretRightPos(),
                                                        bPasteLyrics, Count, TextReplaceItems))
        return false;
    // The caret ends up behind the pasted symbols. Count was set by the paste itself after the
    // text had been checked.
    NewSelection.AdjustCaretPos(Count);
    return true;
}

// Turns a branch's voice text into a kind 0 record, so that it can be pasted into the voice like
// any copied range. Attachments and verses are left empty.
bool CopyAttachBranchToInternalClipboard(const TVek4SimpleBuffer &Model, int32_t AAttachBranch,
                                         TrecVek4ClipBoardData_StandardMode &AClipBoard) {
    if (Model.Attach_GetSymbolType(AAttachBranch) != sbstAttachBranch) return false;
    const TrecVek4AttachBranchData *D = Model.AttachBranch_GetDataPtr(AAttachBranch);
    if (!D) return false;
    int32_t Notes = 0;
    // The notes are counted from the types of the branch's symbols. The symbol count comes from
    // its buffer, and a later paste compares it with what the text reads as.
    for (TVek4SymbolType T : D->Types_Basic)
        if (T == sbstNote) ++Notes;
    AClipBoard.Clear();
    AClipBoard.Initialize(D->ABCText_Voice, int32_t(D->Buf_Basic.size()), Notes, {});
    return true;
}

bool CopyAttachBranchToInternalClipboard_Highlight(const TVek4SimpleBuffer &Model,
                                                   TrecVek4ClipBoardData_StandardMode &AClipBoard,
                                                   TrecVek4Highlight &NewHighlight) {
    NewHighlight = Model.Highlight_Get();
    if (!CopyAttachBranchToInternalClipboard(Model, Model.Highlight_GetAttachIndex(), AClipBoard))
        return false;
    // The highlight is dropped only after a successful copy; on failure the caller gets the
    // current one back.
    NewHighlight.Clear();
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Kind 1

namespace {
// The line of the highlighted ".Attachments" symbol; invalid for any other highlight.
TKtRange HighlightedAttachmentsLine(const TVek4SimpleBuffer &Model) {
    const int32_t a = Model.Highlight_GetAttachIndex();
    // The index is checked before the symbol's kind is asked for, and symbols that do not come
    // from ".Attachments" have no line to copy there.
    if (!Model.Attach_CheckIndex(a) || !Model.Attach_IsAttachments(a)) return TKtRange::Invalid();
    const TKtRange R = Model.GetABCTextRangeFromAttachIndex(a, TGPPointF(0, 0));
    return R.IsNonEmpty() ? R : TKtRange::Invalid();
}
} // namespace

// Stores the highlighted line as plain text; it is not parsed until it is pasted.
bool ClipBoard_ExtendMode_CanCopy(const TVek4SimpleBuffer &Model,
                                  TrecVek4ClipBoardData_ExtendMode &AClipBoard,
                                  TrecVek4Highlight &NewHighlight) {
    NewHighlight = Model.Highlight_Get();
    const TKtRange R = HighlightedAttachmentsLine(Model);
    if (!R.IsValid()) return false;
    AClipBoard.Initialize(Model.GetABCText(R));
    NewHighlight.Clear();
    return true;
}

bool ClipBoard_ExtendMode_CanCut(const TVek4SimpleBuffer &Model, TrecVek4ClipBoardData_ExtendMode &AClipBoard,
                                 TrecVek4ABCTextReplaceItem &TextReplaceItem,
                                 TrecVek4Highlight &NewHighlight) {
    Plan_Clear(TextReplaceItem);
    if (!ClipBoard_ExtendMode_CanCopy(Model, AClipBoard, NewHighlight)) return false;
    // The line is looked up again, and since the model has not changed in between, it is the same
    // range that was just copied.
    TextReplaceItem.InitializeForDelete(HighlightedAttachmentsLine(Model));
    return true;
}

// Shares the strict reading of one line with the page form below: exactly one ".Attachments" item,
// or False.
bool ClipBoard_ParseAttachmentsLine(const QString &AText, TrecVek4SectionItem_Attachments &AItem) {
    return ParseOneLine(AText, ".Attachments", &TVek4ABCBuffer::Section_Attachments, AItem);
}

// Hangs the copied item on the symbol that the highlight belongs to, so unlike the page form below
// it needs a highlight.
bool ClipBoard_ExtendMode_CanPaste(const TVek4SimpleBuffer &Model,
                                   const TrecVek4ClipBoardData_ExtendMode &AClipBoard,
                                   TrecVek4ABCTextReplaceItem &TextReplaceItem,
                                   TrecVek4Highlight &NewHighlight) {
    Plan_Clear(TextReplaceItem);
    NewHighlight = Model.Highlight_Get();
    if (AClipBoard.IsEmpty() || Model.Highlight_IsEmpty()) return false;
    const int32_t Target = Model.GetBasicIndexOfHighlight();
    if (!Model.Basic_CheckIndex(Target)) return false;
    TrecVek4SectionItem_Attachments Item;
    if (!ClipBoard_ParseAttachmentsLine(AClipBoard.ABCText, Item)) return false;
    // The location from the copied line is overwritten, so the new item does not hang on the
    // symbol it was copied from.
    Item.Header.HorzLocation = Model.GetAbsHorzLocationFromBasicIndex_BarlineAndNoteOrBasicIndex(Target);
    if (!Item.Header.HorzLocation.IsValid()) return false;
    TextReplaceItem = Model.GetABCBuffer().SectionAttachments_AddItem(Item.ToABCText());
    if (TextReplaceItem.IsInvalid()) return false;
    // Set after the addition has proved valid, so that the new item becomes the highlighted one;
    // until then the current highlight is returned.
    NewHighlight = Model.GetNewHighlightForAddAttachments();
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Kind 2

namespace {
// The page counterpart of HighlightedAttachmentsLine: an invalid range stands for every case in
// which there is no line to copy or delete.
TKtRange HighlightedPageLine(const TVek4SimpleBuffer &Model) {
    if (!Model.Highlight_IsPage()) return TKtRange::Invalid();
    const TKtRange R = Model.GetABCTextRangeFromPageSymbolIndex(Model.Highlight_GetPageSymbolIndex());
    return R.IsNonEmpty() ? R : TKtRange::Invalid();
}
} // namespace

bool ClipBoard_PageMode_CanCopy(const TVek4SimpleBuffer &Model, TrecVek4ClipBoardData_PageMode &AClipBoard,
                                TrecVek4Highlight &NewHighlight) {
    NewHighlight = Model.Highlight_Get();
    const TKtRange R = HighlightedPageLine(Model);
    if (!R.IsValid()) return false;
    AClipBoard.Initialize(Model.GetABCText(R));
    NewHighlight.Clear();
    return true;
}

// Copies first and then plans the deletion of the same line; without a highlighted page symbol
// neither happens.
bool ClipBoard_PageMode_CanCut(const TVek4SimpleBuffer &Model, TrecVek4ClipBoardData_PageMode &AClipBoard,
                               TrecVek4ABCTextReplaceItem &TextReplaceItem, TrecVek4Highlight &NewHighlight) {
    Plan_Clear(TextReplaceItem);
    if (!ClipBoard_PageMode_CanCopy(Model, AClipBoard, NewHighlight)) return false;
    TextReplaceItem.InitializeForDelete(HighlightedPageLine(Model));
    return true;
}

bool ClipBoard_PageMode_CanPaste(const TVek4SimpleBuffer &Model,
                                 const TrecVek4ClipBoardData_PageMode &AClipBoard,
                                 TrecVek4ABCTextReplaceItem &TextReplaceItem,
                                 TrecVek4Highlight &NewHighlight) {
    Plan_Clear(TextReplaceItem);
    NewHighlight = Model.Highlight_Get();
    if (AClipBoard.IsEmpty()) return false;
    TrecVek4SectionItem_Page Item;
    if (!ParseOneLine(AClipBoard.ABCText, ".Page", &TVek4ABCBuffer::Section_Page, Item)) return false;
    const TrecVek4PagePos Pos = Model.PageMode_GetNewSymbolPos();
    // Page indices start at 0, so with 3 pages an index of 2 is accepted and 3 is refused.
    if (!Pos.IsValid() || Pos.PageIndex >= Model.GetPagesCount()) return false;
    // Everything but the place is taken from the copied item; the place is the position the model
    // gives for new page symbols.
    Item.Header.Location = Pos;
    TextReplaceItem = Model.GetABCBuffer().SectionPage_AddItem(Item);
    if (TextReplaceItem.IsInvalid()) return false;
    NewHighlight = Model.GetNewHighlightForAddPageSymbol();
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Kind 3

bool ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanCopy(const TVek4SimpleBuffer &Model,
                                                                 int32_t ABasicIndex,
                                                                 TVek4ClipBoard_Kind3 &AClipBoard) {
    // Copies the items themselves rather than their text, so a paste can still tell branches and
    // arcs from the rest. A symbol without attachments gives False and leaves the clipboard alone.
    if (!Model.Basic_CheckIndex(ABasicIndex)) return false;
    TVek4ClipBoard_Kind3 Record;
    for (int32_t a : AttachmentsOfBasicSymbol(Model, ABasicIndex))
        if (const TrecVek4SectionItem_Attachments *P = Model.Attachments_GetPtr_FromAttachIndex(a))
            Record.AddItem(*P);
    if (Record.IsEmpty()) return false;
    AClipBoard = std::move(Record);
    return true;
}

bool ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanCut(const TVek4SimpleBuffer &Model,
                                                                int32_t ABasicIndex,
                                                                TVek4ClipBoard_Kind3 &AClipBoard,
                                                                TVek4ABCTextReplaceItems &TextReplaceItems) {
    Plan_Clear(TextReplaceItems);
    if (Model.IsEmpty_Basic()) return false;
    // A local record again: the clipboard is replaced only when at least one deletion could be
    // planned.
    TVek4ClipBoard_Kind3 Record;
    if (!ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanCopy(Model, ABasicIndex, Record))
        return false;
    for (int32_t a : AttachmentsOfBasicSymbol(Model, ABasicIndex)) {
        TrecVek4ABCTextReplaceItem Item;
        if (Attachments_CanDelete_FromAttachIndex(Model, a, Item))
            ABC_TextReplaceItems_Add(TextReplaceItems, Item);
    }
    if (TextReplaceItems.empty()) return false;
    AClipBoard = std::move(Record);
    return true;
}

// Hangs the copied attachments on another symbol, leaving out those that do not fit its kind. It
// fails only when none is left or no place is found for them.
bool ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanPaste(
    const TVek4SimpleBuffer &Model, int32_t ABasicIndex, const TVek4ClipBoard_Kind3 &AClipBoard,
    TVek4ABCTextReplaceItems &TextReplaceItems) {
    Plan_Clear(TextReplaceItems);
    if (AClipBoard.IsEmpty() || !Model.Basic_CheckIndex(ABasicIndex)) return false;
    const TrecVek4HorzLocation Location =
        Model.GetAbsHorzLocationFromBasicIndex_BarlineAndNoteOrBasicIndex(ABasicIndex);
    if (!Location.IsValid()) return false;
    const bool bNote = Model.Basic_IsNote(ABasicIndex), bBarline = Model.Basic_IsBarline(ABasicIndex);
    QStringList Lines;
    // Taken by value, because the location is overwritten below and the clipboard must keep its
    // items for further pastes.
    for (TrecVek4SectionItem_Attachments Item : AClipBoard.Items) {
        // A branch needs a note or a barline, an arc needs a note. For a plain text, a branch and
        // an arc, a barline takes the first two and a meter just the text.
        if (Item.IsBranch() && !bNote && !bBarline) continue;
        if (Item.IsArc() && !bNote) continue;
        Item.Header.HorzLocation = Location;
        Lines.append(Item.ToABCText());
    }
    if (Lines.isEmpty()) return false;
    // All lines go into one addition, as in the paste of kind 0, so that a missing section is not
    // made once per line.
    TextReplaceItems = Model.GetABCBuffer().SectionAttachments_AddItems(Lines);
    return !TextReplaceItems.empty();
}

namespace {
// The highlighted basic symbol of an empty selection; -1 otherwise.
int32_t HighlightedBasic(const TVek4SimpleBuffer &Model) {
    // A selection takes these actions away even when a basic symbol is highlighted.
    if (!Model.Selection_IsEmpty() || !Model.Highlight_IsBasic()) return -1;
    const int32_t b = Model.Highlight_GetBasicIndex();
    return Model.Basic_CheckIndex(b) ? b : -1;
}
} // namespace

bool ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanCopy_Highlight(const TVek4SimpleBuffer &Model,
                                                                           TVek4ClipBoard_Kind3 &AClipBoard,
                                                                           TrecVek4Highlight &NewHighlight) {
    // The highlight stays on the symbol after copying, unlike in kinds 1 and 2; cut and paste
    // below also hand back the current one.
    NewHighlight = Model.Highlight_Get();
    const int32_t b = HighlightedBasic(Model);
    return b >= 0 && ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanCopy(Model, b, AClipBoard);
}

bool ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanCut_Highlight(
    const TVek4SimpleBuffer &Model, TVek4ClipBoard_Kind3 &AClipBoard,
    TVek4ABCTextReplaceItems &TextReplaceItems, TrecVek4Highlight &NewHighlight) {
    Plan_Clear(TextReplaceItems);
    NewHighlight = Model.Highlight_Get();
    const int32_t b = HighlightedBasic(Model);
    // The index test must come first, since -1 stands for no usable highlight.
    return b >= 0 &&
           ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanCut(Model, b, AClipBoard, TextReplaceItems);
}

bool ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanPaste_Highlight(
    const TVek4SimpleBuffer &Model, const TVek4ClipBoard_Kind3 &AClipBoard,
    TVek4ABCTextReplaceItems &TextReplaceItems, TrecVek4Highlight &NewHighlight) {
    Plan_Clear(TextReplaceItems);
    NewHighlight = Model.Highlight_Get();
    const int32_t b = HighlightedBasic(Model);
    // The target is the highlighted symbol itself, so the same clipboard can be pasted on one
    // symbol after another.
    return b >= 0 && ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanPaste(Model, b, AClipBoard,
                                                                                  TextReplaceItems);
}

// ---------------------------------------------------------------------------------------------------
// Reports

QString ClipBoard_Describe(const TrecVek4SimpleBufferInternalStatus &AStatus, int32_t AKind) {
    // Counts that a kind does not have stay 0 in the report: a page line shows its text and
    // nothing else.
    int32_t Symbols = 0, Notes = 0, Attachments = 0, Verses = 0;
    QString Text;
    switch (AKind) {
    case 0: {
        const TrecVek4ClipBoardData_StandardMode &C = AStatus.ClipBoardData_StandardMode;
        Symbols = C.BasicSymbolCount;
        Notes = C.NoteCount;
        Attachments = int32_t(C.AttachmentsInfoArray.size());
        Verses = int32_t(C.LyricsInfoArray.size());
        Text = C.ABCText_VoiceSection;
        break;
    }
    case 1:
        Text = AStatus.ClipBoardData_ExtendMode.ABCText;
        // Kind 1 holds a single line, so the count is 1 as soon as there is text.
        Attachments = Text.isEmpty() ? 0 : 1;
        break;
    case 2:
        Text = AStatus.ClipBoardData_PageMode.ABCText;
        break;
    case 3: {
        QStringList Lines;
        for (const TrecVek4SectionItem_Attachments &I :
             AStatus.ClipBoardData_ExtendMode_AttachmentsOfSingleBasicSymbol.Items)
            Lines.append(I.ToABCText());
        // Counted before joining: three items give 3 attachments and one text with two breaks in
        // it.
        Attachments = int32_t(Lines.size());
        Text = Lines.join(u'\r');
        break;
    }
    default:
        // An unknown kind gives an empty string instead of a report with zeros.
        return QString();
    }
    // Breaks are shown as \r and \n, so the report stays on one line.
    Text.replace(QChar(u'\r'), QStringLiteral("\\r")).replace(QChar(u'\n'), QStringLiteral("\\n"));
    // The text is filled in last: an arg call replaces the lowest place marker it finds, so a "%1"
    // inside the copied text would otherwise be taken for one.
    return QStringLiteral("clipboard %1: symbols %2 notes %3 attachments %4 verses %5 text \"%6\"")
        .arg(AKind)
        .arg(Symbols)
        .arg(Notes)
        .arg(Attachments)
        .arg(Verses)
        .arg(Text);
}
