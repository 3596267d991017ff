// The selection, the highlighted symbol and in-place editing of the page model's editing state.

#include "Vek4.Buffer.SimpleBuffer.h"

#include "Vek4.ABC.Buffer.h"
#include "Vek4.Buffer.ScoreViewPort.h"

#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Symbol.AttachBranch.h"
#include "Vek4.Symbol.Note.h"

#include <algorithm>

namespace {
TrecVek4CaretPos_Index Caret(int32_t AIndex, bool AbRight) {
    return TrecVek4CaretPos_Index::Create(AIndex, AbRight);
}
TrecVek4Selection EmptySelection(const TrecVek4CaretPos_Index &ACaret) {
    TrecVek4Selection r;
    r.InitializeToEmpty(ACaret);
    return r;
}
} // namespace

// ---------------------------------------------------------------------------------------------------
// Selection

TrecVek4Selection TVek4SimpleBuffer::Selection_GetEmpty() const {
    // Collapses onto the end caret and keeps the side it stands on. Like the other getters here it
    // returns a new value, and InternalStatus.Selection stays as it was until the caller stores
    // the result.
    return EmptySelection(InternalStatus.Selection.CaretPos_End);
}

// The caret comes from GetCaretPosForTail and not from CaretPos_End as in Selection_GetEmpty, so
// the two results may differ for the same selection.
TrecVek4Selection TVek4SimpleBuffer::Selection_GetNewSelectionForClear() const {
    return EmptySelection(InternalStatus.Selection.GetCaretPosForTail());
}

// Counts on one inserted symbol: with a caret left position of 4 the new caret stands right of
// symbol 5, and with -1 it stands right of symbol 0.
TrecVek4Selection TVek4SimpleBuffer::Selection_GetNewSelectionAfterInsertSymbol() const {
    return EmptySelection(Caret(InternalStatus.Selection.GetCaretLeftPos() + 1, true));
}

// A range that fails the index check leaves the current selection as it is. To cover the first
// symbol of the range as well, use GetSelectionForBasicIndexRange, whose first caret stands on the
// left side.
void TVek4SimpleBuffer::Selection_SetFromBasicIndexRange(const TKtRange &ABasicIndexRange) {
    if (!Basic_CheckIndex(ABasicIndexRange)) return;
    // Both carets stand on right sides, so the range's first symbol lies before the anchor.
    InternalStatus.Selection.Initialize(Caret(ABasicIndexRange.StartIndex, true),
                                        Caret(ABasicIndexRange.GetEndIndex(), true));
}

// One Return at the very end is left out: with 10 symbols of which number 9 is a Return, the
// selection runs from 0 to 8. A document that is empty or holds just that Return gives an empty
// selection at the start. Create2 takes the first and last index here, whereas Create takes a
// start and a length.
TrecVek4Selection TVek4SimpleBuffer::GetSelectionForAll() const {
    int32_t Last = Basic_GetLast();
    if (Last >= 0 && Basic_IsReturn(Last)) --Last;
    if (Last < 0) return EmptySelection(Caret(0, false));
    return GetSelectionForBasicIndexRange(TKtRange::Create2(0, Last));
}

// The carets stand left of the first symbol and right of the last, so both ends are included. A
// range outside the buffer gives an empty selection at the document start, not an invalid one.
TrecVek4Selection TVek4SimpleBuffer::GetSelectionForBasicIndexRange(const TKtRange &ABasicIndexRange) const {
    if (!Basic_CheckIndex(ABasicIndexRange)) return EmptySelection(Caret(0, false));
    TrecVek4Selection r;
    r.Initialize(Caret(ABasicIndexRange.StartIndex, false), Caret(ABasicIndexRange.GetEndIndex(), true));
    return r;
}

// Yields a caret and not a range. An attachment is answered by the basic symbol it hangs on, a
// page symbol by the document start, and with no highlight the present caret is kept.
TrecVek4Selection TVek4SimpleBuffer::GetSelectionFromHighlight() const {
    const TrecVek4Highlight &H = InternalStatus.Highlight;
    int32_t Index = -1;
    if (H.IsBasic())
        Index = H.BasicIndex;
    else if (H.IsAttach())
        Index = GetBasicIndexOfHighlight();
    else if (H.IsPage())
        Index = 0;
    else
        return Selection_GetEmpty();
    // A caret right of a Return would stand at the start of the next line.
    return EmptySelection(Caret(Index, !Basic_IsReturn(Index)));
}

// Without a selection the answer is the whole document or the one symbol at the caret, as the flag
// says. The one-symbol range is not checked against the buffer here, so a caller that reads
// symbols through it has to do that.
TKtRange TVek4SimpleBuffer::GetBasicIndexRangeFromSelection(bool bAllDocWhenNoSelection) const {
    const TrecVek4Selection &S = InternalStatus.Selection;
    if (!S.IsEmpty()) return S.GetBasicIndexRange();
    if (bAllDocWhenNoSelection) return TKtRange::Create(0, Basic_GetCount());
    return TKtRange::Create(GetCaretEditPos(), 1);
}

// An empty selection still names one line, the caret's. Selection_GetParagraphRange follows the
// same rule for paragraphs.
TKtRange TVek4SimpleBuffer::Selection_GetLineRange() const {
    if (Selection_IsEmpty()) return TKtRange::Create(GetLineIndexFromBasicIndex(GetCaretEditPos()), 1);
    return GetLineRangeFromBasicIndexRange(Selection_GetBasicRange());
}

TKtRange TVek4SimpleBuffer::Selection_GetParagraphRange() const {
    if (Selection_IsEmpty()) return TKtRange::Create(GetParagraphIndexFromBasicIndex(GetCaretEditPos()), 1);
    return GetParagraphRangeFromBasicIndexRange(Selection_GetBasicRange());
}

TKtRange TVek4SimpleBuffer::Selection_GetMeasureRange() const {
    // With nothing selected this is the single symbol at the caret, so the barline rule below
    // applies to a bare caret too.
    TKtRange R = GetBasicIndexRangeFromSelection(false);
    // A barline at the start closes the measure before; it does not select it.
    if (R.IsNonEmpty() && Basic_IsBarline(R.StartIndex)) R.Initialize(R.StartIndex + 1, R.Length - 1);
    // Dropping the barline can use up the range: start 7 with length 1 becomes start 8 with length
    // 0, and no measure is selected. With length 5 it becomes 8 with length 4 and goes on.
    if (R.IsInvalidOrEmpty()) return TKtRange::Invalid();
    return GetMeasureRangeFromBasicIndexRange(R);
}

// The result tells whether the selection fitted the buffer before any correction, so a call that
// repairs it still returns false. An empty document gives false in either case, and its correction
// is a caret at the start.
bool TVek4SimpleBuffer::Selection_Check(bool bCorrect) {
    TrecVek4Selection &S = InternalStatus.Selection;
    bool Result = true;
    if (IsEmpty_Basic()) {
        if (bCorrect) S.InitializeToEmpty(0, false);
        return false;
    }
    // An empty selection is judged by its end caret alone. With 10 symbols a caret at 12 is moved
    // to the right side of symbol 9, the nearest place left.
    if (S.IsEmpty()) {
        if (S.CaretPos_End.BasicIndex >= Basic_GetCount()) {
            Result = false;
            if (bCorrect) S.InitializeToEmpty(Basic_GetLast(), true);
        } else if (S.CaretPos_End.BasicIndex < 0) {
            // A caret before the first symbol cannot be shown; the document start can.
            Result = false;
            if (bCorrect) S.InitializeToEmpty(0, false);
        }
    } else if (!Basic_CheckIndex(S.GetBasicIndexRange())) {
        // A real selection with an end outside the buffer is dropped as a whole and not trimmed to
        // the part that still exists.
        Result = false;
        if (bCorrect) S.InitializeToEmpty(0, false);
    }
    // Runs on every correcting call for a non-empty document, even when the tests above found
    // nothing wrong. It comes last so that it works on indexes already brought into the buffer.
    if (bCorrect) _Selection_Check(S);
    return Result;
}

// Gives one rectangle per line, from top to bottom, each carrying its own page because a selection
// may run over a page break. No selection, or one outside the buffer, gives an empty array.
std::vector<TrecVek4RectAtPage> TVek4SimpleBuffer::GetSelectionRectArray() const {
    std::vector<TrecVek4RectAtPage> Result;
    const TKtRange R = Selection_GetBasicRange();
    if (Selection_IsEmpty() || !Basic_CheckIndex(R)) return Result;
    const int32_t L1 = GetLineIndexFromBasicIndex(R.StartIndex),
                  L2 = GetLineIndexFromBasicIndex(R.GetEndIndex());
    // A symbol that belongs to no line, or lines in the wrong order, would make the loop below run
    // over indexes that mean nothing.
    if (L1 < 0 || L2 < L1) return Result;
    for (int32_t L = L1; L <= L2; ++L) {
        const int32_t First = L == L1 ? R.StartIndex : Line_GetFirstBasicIndex(L);
        const int32_t Last = L == L2 ? R.GetEndIndex() : Line_GetLastBasicIndex(L);
        // The rectangle is spanned by two carets, left of the first symbol and right of the last.
        // Top and height come from the left caret alone, so the right one adds just its x.
        TrecVek4CaretPos_PtAndSize A, B;
        ConvertCaretInfo_IndexToPosAndSize(TrecVek4CaretPos_Index::Create(First, false), A);
        ConvertCaretInfo_IndexToPosAndSize(TrecVek4CaretPos_Index::Create(Last, true), B);
        TrecVek4RectAtPage Item;
        Item.Initialize(GetPageIndexFromLineIndex(L),
                        TGPRectF(A.PtLT.PosAtPage.x(), A.PtLT.PosAtPage.y(),
                                 B.PtLT.PosAtPage.x() - A.PtLT.PosAtPage.x(), A.Height));
        Result.push_back(Item);
    }
    return Result;
}

// Tells whether the selection could be dragged into an attached voice: it must lie on one line and
// hold at least one note.
bool TVek4SimpleBuffer::DraggingSelctionBecomeAttachBranch_IsGood() const {
    TKtRange R = Selection_GetBasicRange();
    if (!Basic_CheckIndex(R)) return false;
    // Compared before a closing Return is taken off, so the Return's own line counts in this test.
    if (GetLineIndexFromBasicIndex(R.StartIndex) != GetLineIndexFromBasicIndex(R.GetEndIndex())) return false;
    if (Basic_IsReturn(R.GetEndIndex())) R.Length -= 1;
    for (int32_t i = R.StartIndex; i <= R.GetEndIndex(); ++i)
        if (Basic_IsNote(i)) return true;
    return false;
}

bool TVek4SimpleBuffer::DraggingSelctionBecomeAttachBranch_GetSelectionInfo(
    QRect &Bounds_Deivce, QPoint &FirstSymbolRefPt_Device) const {
    // Both outputs are reset first, so a caller that ignores a false result sees an empty
    // rectangle and the origin, not old values.
    Bounds_Deivce = QRect();
    FirstSymbolRefPt_Device = QPoint(0, 0);
    if (!DraggingSelctionBecomeAttachBranch_IsGood()) return false;
    const std::vector<TrecVek4RectAtPage> Rects = GetSelectionRectArray();
    // The front rectangle covers the whole selection here, because the test above has refused a
    // selection that spans more than one line.
    if (!Rects.empty()) Bounds_Deivce = PageRectToDeviceRect(Rects.front());
    FirstSymbolRefPt_Device = GetDevicePosOfBasicSymbolRefPt(Selection_GetBasicRange().StartIndex);
    return true;
}

// Does not ask whether the selection is good for dragging. For a selection over several lines a
// point in the second line or below answers false.
bool TVek4SimpleBuffer::DraggingSelctionBecomeAttachBranch_PtInSelection(const QPoint &Pt) const {
    // The score view shows the selection with its first rectangle as the drag handle.
    const std::vector<TrecVek4RectAtPage> Rects = GetSelectionRectArray();
    if (Rects.empty()) return false;
    const QRect R = PageRectToDeviceRect(Rects.front());
    return !R.isEmpty() && R.contains(Pt);
}

TVek4SymbolHideLevel TVek4SimpleBuffer::GetHideLevel(int32_t ABasicIndex) const {
    const TVek4Symbol *S = Basic_GetSymbol(ABasicIndex);
    return S ? S->GetHideLevel() : shlNone;
}

// Gives the level the whole range shares, or shlNone when one symbol differs. shlNone is therefore
// ambiguous: it stands for a mixed or empty range as well as for a range where each symbol has
// that level.
TVek4SymbolHideLevel TVek4SimpleBuffer::GetHideLevel_Range(const TKtRange &ABasicIndexRange) const {
    if (ABasicIndexRange.IsInvalidOrEmpty()) return shlNone;
    const TVek4SymbolHideLevel First = GetHideLevel(ABasicIndexRange.StartIndex);
    for (int32_t i = ABasicIndexRange.StartIndex + 1; i <= ABasicIndexRange.GetEndIndex(); ++i)
        if (GetHideLevel(i) != First) return shlNone;
    return First;
}

// ---------------------------------------------------------------------------------------------------
// Highlight

void TVek4SimpleBuffer::LastNonEmtpyHighlight_Update(const TrecVek4Highlight &AHighlight) {
    // The flag stored beside the index tells the buffer: false for basic, true for attach. A page
    // highlight or an empty one matches neither test and leaves the remembered symbol as it was.
    if (AHighlight.BasicIndex >= 0)
        LastNonEmptyHighlight() = {AHighlight.BasicIndex, false};
    else if (AHighlight.AttachIndex >= 0)
        LastNonEmptyHighlight() = {AHighlight.AttachIndex, true};
}

// Takes the record as given, without the index check of the Highlight_SetTo methods. It needs no
// Highlight_Clear first, since Highlight_Update unflags the old symbol. The new highlight is
// remembered at once, while the Highlight_SetTo methods leave that to the Highlight_Clear that
// later ends it.
void TVek4SimpleBuffer::Highlight_Set(const TrecVek4Highlight &AHighlight) {
    InternalStatus.Highlight = AHighlight;
    Highlight_Update();
    LastNonEmtpyHighlight_Update(AHighlight);
}

// The old highlight goes before the index is checked, so a bad index leaves nothing highlighted
// rather than the former symbol. The attach and page variants keep the same order.
void TVek4SimpleBuffer::Highlight_SetToBasic(int32_t AIndex) {
    Highlight_Clear();
    if (!Basic_CheckIndex(AIndex)) return;
    InternalStatus.Highlight.InitializeToBasic(AIndex);
    Highlight_Update();
}

void TVek4SimpleBuffer::Highlight_SetToAttach(int32_t AIndex) {
    Highlight_Clear();
    if (AIndex < 0 || AIndex >= Attach_GetCount()) return;
    InternalStatus.Highlight.InitializeToAttach(AIndex);
    Highlight_Update();
}

void TVek4SimpleBuffer::Highlight_SetToPage(int32_t AIndex) {
    Highlight_Clear();
    if (!PageBuffer_CheckIndex(AIndex)) return;
    InternalStatus.Highlight.InitializeToPage(AIndex);
    Highlight_Update();
}

// An index that names none of the three buffers clears the highlight, so the call can also be used
// to undo one.
void TVek4SimpleBuffer::Highlight_SetFromSymbolBufferIndex(
    const TrecVek4SymbolBufferIndex &ASymbolBufferIndex) {
    if (ASymbolBufferIndex.IsBasic())
        Highlight_SetToBasic(ASymbolBufferIndex.BufferInex);
    else if (ASymbolBufferIndex.IsAttach())
        Highlight_SetToAttach(ASymbolBufferIndex.BufferInex);
    else if (ASymbolBufferIndex.IsPage())
        Highlight_SetToPage(ASymbolBufferIndex.BufferInex);
    else
        Highlight_Clear();
}

void TVek4SimpleBuffer::Highlight_Clear() {
    // Has to come first: the three calls below set the indexes to -1, after which there would be
    // nothing left to remember.
    LastNonEmtpyHighlight_Update(InternalStatus.Highlight);
    Highlight_Clear_Basic();
    Highlight_Clear_Attach();
    Highlight_Clear_Page();
}

// The symbol is unflagged while its index is still known. With the index reset first, the symbol
// would stay flagged until the next Highlight_Update. The attach and page versions work alike.
void TVek4SimpleBuffer::Highlight_Clear_Basic() {
    if (TVek4Symbol *S = Basic_GetSymbol(InternalStatus.Highlight.BasicIndex)) S->SetHighlighted(false);
    InternalStatus.Highlight.BasicIndex = -1;
}
void TVek4SimpleBuffer::Highlight_Clear_Attach() {
    if (TVek4Symbol *S = Attach_GetSymbol(InternalStatus.Highlight.AttachIndex)) S->SetHighlighted(false);
    InternalStatus.Highlight.AttachIndex = -1;
}
void TVek4SimpleBuffer::Highlight_Clear_Page() {
    if (TVek4Symbol *S = PageBuffer_GetSymbol(InternalStatus.Highlight.PageSymbolIndex))
        S->SetHighlighted(false);
    InternalStatus.Highlight.PageSymbolIndex = -1;
}

// Derives the flags anew from InternalStatus.Highlight by walking all three buffers, so a flag
// left on a symbol that the record no longer names goes too. Afterwards at most one symbol is
// flagged.
void TVek4SimpleBuffer::Highlight_Update() {
    // SetHighlighted asks for a rebuild only on a change, so unflagging everything costs nothing.
    for (const TVek4SymbolBuffer *B : {&BasicBuffer, &AttachBuffer, &PageBuffer})
        for (const auto &S : *B)
            S->SetHighlighted(false);
    if (TVek4Symbol *S = Highlight_GetSymbol()) S->SetHighlighted(true);
}

// The result can be null although the highlight is not empty, when its index no longer finds a
// symbol. Callers test the pointer and not just the record.
TVek4Symbol *TVek4SimpleBuffer::Highlight_GetSymbol() const {
    const TrecVek4Highlight &H = InternalStatus.Highlight;
    if (H.IsBasic()) return Basic_GetSymbol(H.BasicIndex);
    if (H.IsAttach()) return Attach_GetSymbol(H.AttachIndex);
    if (H.IsPage()) return PageBuffer_GetSymbol(H.PageSymbolIndex);
    return nullptr;
}

TVek4SymbolType TVek4SimpleBuffer::Highlight_GetSymbolType() const {
    const TVek4Symbol *S = Highlight_GetSymbol();
    return S ? S->SymbolType() : sbstNone;
}

// The highlight must lie in the attach buffer and the symbol's own kind test must agree.
// Highlight_IsAttachments differs just in the kind it asks for.
bool TVek4SimpleBuffer::Highlight_IsAttach() const {
    const TVek4Symbol *S = Highlight_GetSymbol();
    return S && InternalStatus.Highlight.IsAttach() && S->IsAttach();
}
bool TVek4SimpleBuffer::Highlight_IsAttachments() const {
    const TVek4Symbol *S = Highlight_GetSymbol();
    return S && InternalStatus.Highlight.IsAttach() && S->IsAttachments();
}

// Hands back the stored index without checking it against the buffer; GetBasicIndexOfHighlight
// does check a basic index.
int32_t TVek4SimpleBuffer::Highlight_GetBasicIndex() const {
    return InternalStatus.Highlight.IsBasic() ? InternalStatus.Highlight.BasicIndex : -1;
}
int32_t TVek4SimpleBuffer::Highlight_GetAttachIndex() const {
    return InternalStatus.Highlight.IsAttach() ? InternalStatus.Highlight.AttachIndex : -1;
}

// For an attachment the answer is the basic symbol it hangs on, read from SourceIndex in its
// calculated info, so it is as current as that info. A page symbol hangs on no basic symbol and
// gives -1.
int32_t TVek4SimpleBuffer::GetBasicIndexOfHighlight() const {
    const TrecVek4Highlight &H = InternalStatus.Highlight;
    if (H.IsBasic()) return Basic_CheckIndex(H.BasicIndex) ? H.BasicIndex : -1;
    if (H.IsAttach()) {
        const TVek4Symbol *S = Attach_GetSymbol(H.AttachIndex);
        return S ? S->CalcInfo.InfoWhenAsAttachSymbol.SourceIndex : -1;
    }
    return -1;
}

TrecVek4Highlight TVek4SimpleBuffer::GetNewHighlightForAddPageSymbol() const {
    TrecVek4Highlight r;
    r.InitializeToPage(PageBuffer_GetNewPosForAddSymbol());
    return r;
}

namespace {
// The highlighted symbol when it is of the buffer named and passes the kind test.
template <typename TTest>
bool HighlightIs(const TVek4SimpleBuffer &B, TVek4SymbolBufferType ABuffer, TTest ATest) {
    const TrecVek4Highlight H = B.Highlight_Get();
    const TVek4Symbol *S = nullptr;
    // The buffers number their symbols separately: index 3 in the basic buffer and index 3 in the
    // attach buffer are different symbols. The highlight's own buffer is therefore tested before
    // its index is used.
    switch (ABuffer) {
    case sbtBasic:
        S = H.IsBasic() ? B.Basic_GetSymbol(H.BasicIndex) : nullptr;
        break;
    case sbtAttach:
        S = H.IsAttach() ? B.Attach_GetSymbol(H.AttachIndex) : nullptr;
        break;
    case sbtPage:
        S = H.IsPage() ? B.PageBuffer_GetSymbol(H.PageSymbolIndex) : nullptr;
        break;
    }
    return S && ATest(*S);
}
} // namespace

// Generates a kind query from a buffer and a test of TVek4Symbol. The pair has to match: a kind
// listed with a buffer that does not hold it would compile and answer false each time.
#define VEK_HIGHLIGHT_IS(Name, Buffer, Test)                                                                 \
    bool TVek4SimpleBuffer::Name() const {                                                                   \
        return HighlightIs(*this, Buffer, [](const TVek4Symbol &S) { return S.Test(); });                    \
    }
VEK_HIGHLIGHT_IS(Highlight_IsArc, sbtAttach, IsArc)
VEK_HIGHLIGHT_IS(Highlight_IsArticulation, sbtAttach, IsArticulation)
VEK_HIGHLIGHT_IS(Highlight_IsAttachArc, sbtAttach, IsAttachArc)
VEK_HIGHLIGHT_IS(Highlight_IsAttachBrace, sbtAttach, IsAttachBrace)
VEK_HIGHLIGHT_IS(Highlight_IsAttachBranch, sbtAttach, IsAttachBranch)
VEK_HIGHLIGHT_IS(Highlight_IsAttachDynamic, sbtAttach, IsAttachDynamic)
VEK_HIGHLIGHT_IS(Highlight_IsAttachFangZi, sbtAttach, IsAttachFangZi)
VEK_HIGHLIGHT_IS(Highlight_IsAttachExtend, sbtAttach, IsAttachExtend)
VEK_HIGHLIGHT_IS(Highlight_IsAttachOften, sbtAttach, IsAttachOften)
VEK_HIGHLIGHT_IS(Highlight_IsAttachText, sbtAttach, IsAttachText)
VEK_HIGHLIGHT_IS(Highlight_IsFangZi, sbtAttach, IsFangZi)
VEK_HIGHLIGHT_IS(Highlight_IsLyric, sbtAttach, IsLyric)
VEK_HIGHLIGHT_IS(Highlight_IsAccompMarker, sbtBasic, IsAccompMarker)
VEK_HIGHLIGHT_IS(Highlight_IsBarline, sbtBasic, IsBarline)
VEK_HIGHLIGHT_IS(Highlight_IsMeter, sbtBasic, IsMeter)
VEK_HIGHLIGHT_IS(Highlight_IsNote, sbtBasic, IsNote)
VEK_HIGHLIGHT_IS(Highlight_IsReturn, sbtBasic, IsReturn)
VEK_HIGHLIGHT_IS(Highlight_IsText, sbtBasic, IsText)
VEK_HIGHLIGHT_IS(Highlight_IsMemo, sbtPage, IsMemo)
VEK_HIGHLIGHT_IS(Highlight_IsTitleBlock, sbtPage, IsTitleBlock)
#undef VEK_HIGHLIGHT_IS

// ---------------------------------------------------------------------------------------------------
// In-place editing

bool TVek4SimpleBuffer::WithinSymbolEdit_IsValid() const {
    // Editing stays valid only while the highlight rests on the very symbol recorded in the
    // status. Moving the highlight elsewhere makes it invalid without touching the status, so
    // bEnable alone is not enough to act on.
    const TrecVek4WithinSymbolEditStatusInfo &W = InternalStatus.WithinSymbolEditStatusInfo;
    if (!W.bEnable || InternalStatus.Highlight.IsEmpty()) return false;
    if (W.IsBranch()) return Highlight_IsAttachBranch() && Highlight_GetAttachIndex() == W.BufferIndex_Branch;
    if (W.IsNote()) {
        if (!Highlight_IsNote() || Highlight_GetBasicIndex() != W.BufferIndex_NoteWithRighline) return false;
        // The pointer needs no test here, because Highlight_IsNote has just found a symbol at this
        // same index. A note that has lost its right line ends the validity as well.
        return Basic_GetSymbol(W.BufferIndex_NoteWithRighline)->WithRightline();
    }
    return false;
}

TVek4Symbol *TVek4SimpleBuffer::WithinSymbolEdit_GetSymbol() const {
    return WithinSymbolEdit_IsValid() ? Highlight_GetSymbol() : nullptr;
}

bool TVek4SimpleBuffer::WithinSymbolEdit_Disable() {
    InternalStatus.WithinSymbolEditStatusInfo.SetToDefault();
    // The symbol is reached through the highlight, so its edit flag must be taken off before the
    // highlight is cleared below. Afterwards Highlight_GetSymbol would give null and the flag
    // would stay on.
    if (TVek4Symbol *S = Highlight_GetSymbol()) S->bWithinSymbolEditStatus = false;
    // The highlight flags stay as they are; the next Highlight_Update clears them.
    InternalStatus.Highlight.Clear();
    return true;
}

// Starts editing for an attached branch alone; the note case that WithinSymbolEdit_IsValid knows
// is not started here. The defaults are restored first so that nothing of an earlier edit remains.
// The position is not chosen here: WithinSymbolEdit_Init puts it at the end.
bool TVek4SimpleBuffer::WithinSymbolEdit_Enable() {
    if (!Highlight_IsAttachBranch()) return false;
    TrecVek4WithinSymbolEditStatusInfo &W = InternalStatus.WithinSymbolEditStatusInfo;
    W.SetToDefault();
    W.bEnable = true;
    W.BufferIndex_Branch = Highlight_GetAttachIndex();
    WithinSymbolEdit_UpdataSymbolStatus(true);
    return true;
}

void TVek4SimpleBuffer::WithinSymbolEdit_Init() {
    TVek4SymbolAttachBranch *Branch = _WithinSymbolEdit_GetBranch();
    // With 5 symbols the position becomes 4, after the last one. Without a valid branch it becomes
    // -1, which stands before the first symbol.
    WithinSymbolEdit_MovePos(Branch ? Branch->GetBasicSymbolCount_WithRightline() - 1 : -1);
}

// Returns an adjusted copy and leaves InternalStatus alone. Info that is disabled or not about a
// branch passes unchanged, and if the branch index no longer names a branch the copy goes back to
// its defaults.
TrecVek4WithinSymbolEditStatusInfo
TVek4SimpleBuffer::WithinSymbolEdit_FitToModel(const TrecVek4WithinSymbolEditStatusInfo &AInfo) const {
    TrecVek4WithinSymbolEditStatusInfo R = AInfo;
    if (!R.bEnable || !R.IsBranch()) return R;
    if (!Attach_IsAttachBranch(R.BufferIndex_Branch)) {
        R.SetToDefault();
        return R;
    }
    // The kind was tested just above, which is what makes the static_cast valid.
    auto *Branch = static_cast<TVek4SymbolAttachBranch *>(Attach_GetSymbol(R.BufferIndex_Branch));
    // Positions run from -1 to the symbol count less one: position 6 in a voice cut to 4 symbols
    // becomes 3, and in an empty voice -1. The inner max keeps the upper bound from falling below
    // the lower one, which std::clamp requires.
    R.WithinSymbolPos_Branch =
        std::clamp(R.WithinSymbolPos_Branch, -1, std::max(-1, Branch->GetBasicSymbolCount_WithRightline() - 1));
    return R;
}

void TVek4SimpleBuffer::WithinSymbolEdit_UpdataSymbolStatus(bool Value) {
    if (TVek4Symbol *S = Highlight_GetSymbol()) S->bWithinSymbolEditStatus = Value;
}

// Position -1 stands before the voice, position i after its symbol i. The value is stored without
// a range check, so the limits are up to the caller, as in the Home, End, Next and Prev moves.
bool TVek4SimpleBuffer::WithinSymbolEdit_MovePos(int32_t ANewEditPos) {
    InternalStatus.WithinSymbolEditStatusInfo.WithinSymbolPos_Branch = ANewEditPos;
    return true;
}

// The common gate of the caret moves: null unless editing is on, concerns a branch, and the
// highlight still rests on that branch. A move that gets null returns false and changes nothing.
TVek4SymbolAttachBranch *TVek4SimpleBuffer::_WithinSymbolEdit_GetBranch() const {
    const TrecVek4WithinSymbolEditStatusInfo &W = InternalStatus.WithinSymbolEditStatusInfo;
    if (!W.Enabled() || !W.IsBranch()) return nullptr;
    return dynamic_cast<TVek4SymbolAttachBranch *>(WithinSymbolEdit_GetSymbol());
}

bool TVek4SimpleBuffer::WithinSymbolEdit_MovePos_Home() {
    if (!_WithinSymbolEdit_GetBranch()) return false;
    return WithinSymbolEdit_MovePos(-1);
}

bool TVek4SimpleBuffer::WithinSymbolEdit_MovePos_End() {
    TVek4SymbolAttachBranch *Branch = _WithinSymbolEdit_GetBranch();
    if (!Branch) return false;
    // An empty voice gives -1, the same place as Home.
    return WithinSymbolEdit_MovePos(Branch->GetBasicSymbolCount_WithRightline() - 1);
}

bool TVek4SimpleBuffer::WithinSymbolEdit_MovePos_Next() {
    TVek4SymbolAttachBranch *Branch = _WithinSymbolEdit_GetBranch();
    if (!Branch) return false;
    const int32_t N = Branch->GetBasicSymbolCount_WithRightline();
    if (N <= 0) return false;
    const int32_t Pos = InternalStatus.WithinSymbolEditStatusInfo.WithinSymbolPos_Branch;
    // With 3 symbols the steps go -1, 0, 1, 2 and then stay at 2. A negative position other than
    // -1 also leads to 0. The result is true even when the caret could not move further.
    return WithinSymbolEdit_MovePos(std::clamp(Pos < 0 ? 0 : Pos + 1, -1, N - 1));
}

bool TVek4SimpleBuffer::WithinSymbolEdit_MovePos_Prev() {
    TVek4SymbolAttachBranch *Branch = _WithinSymbolEdit_GetBranch();
    if (!Branch) return false;
    const int32_t N = Branch->GetBasicSymbolCount_WithRightline();
    if (N <= 0) return false;
    // A position left beyond the end by an edit that shortened the voice steps back from the end.
    const int32_t Pos = InternalStatus.WithinSymbolEditStatusInfo.WithinSymbolPos_Branch;
    // With 3 symbols, 2 goes to 1, then 0, then -1, where the clamp holds it. A leftover position
    // 7 also goes to 1, as if it had stood at the end.
    return WithinSymbolEdit_MovePos(std::clamp(Pos < N - 1 ? Pos - 1 : N - 2, -1, N - 1));
}

// Works out both rectangles in device pixels. Both are emptied first and filled only after the
// last test, so a false result leaves no half-made answer.
bool TVek4SimpleBuffer::_WithinSymbolEdit_GetFrameAndCursor_Device(QRect &Frame, QRect &Cursor) const {
    Frame = QRect();
    Cursor = QRect();
    const TrecVek4WithinSymbolEditStatusInfo &W = InternalStatus.WithinSymbolEditStatusInfo;
    if (!W.Enabled() || !W.IsBranch()) return false;
    TVek4Symbol *Branch = WithinSymbolEdit_GetSymbol();
    if (!Branch) return false;
    // The voice stands on the page of the note it hangs on.
    const int32_t Page = GetPageIndexFromBasicIndex(Branch->CalcInfo.InfoWhenAsAttachSymbol.SourceIndex);
    if (Page < 0) return false;
    TrecVek4RectAtPage AtPage;
    AtPage.Initialize(Page, Branch->BoundsWithPos());
    // The margin of 5 is added after the conversion, so it is in device pixels and does not grow
    // with the page's scale.
    Frame = PageRectToDeviceRect(AtPage).adjusted(-5, -5, 5, 5);
    const float PageX = _Draw_WithinSymbolEdit_GetCursorX(Branch, W.WithinSymbolPos_Branch);
    // Clear of the symbol's ink on either side: left of it before the voice, right of it after a symbol.
    const int CursorX =
        PagePosToDevicePos(TrecVek4PagePos::Create(Page, TGPPointF(PageX, AtPage.Rect.top()))).x() +
        (W.WithinSymbolPos_Branch < 0 ? -2 : 2);
    // Just the x of the converted point is used. Top and height come from the frame, so the caret
    // line is one pixel wide and spans the frame with its margin.
    Cursor = QRect(CursorX, Frame.top(), 1, Frame.height());
    return true;
}

// The result of the call can be ignored, because a failure leaves Cursor empty, and that is the
// answer for no caret.
QRect TVek4SimpleBuffer::WithinSymbolEdit_GetCursorRect_View() const {
    QRect Frame, Cursor;
    _WithinSymbolEdit_GetFrameAndCursor_Device(Frame, Cursor);
    return Cursor;
}

// ---------------------------------------------------------------------------------------------------
// Highlighted colour mode

namespace {
const TrecVek4ApplicationOptions_Page_Color &PageColors() {
    return ApplicationOptions().Page.Color;
}

// The first verse number (from 0) of the ".Words" verse a lyric symbol was placed from; -1 when the
// symbol does not come from a verse of the text.
int32_t LyricFirstVerseNumber(const TVek4ABCBuffer &AText, const TVek4Symbol &ALyric) {
    const TrecVek4CalcInfo_SymboABCTextInfo &Info = ALyric.CalcInfo.SymbolABCTextInfo;
    // Symbols placed from another part of the text carry no verse index, so the type is tested
    // before the index is read.
    if (Info.aType != spwabtSectionLyrics) return -1;
    const auto &Verses = AText.Section_Lyrics.VerseBuffer;
    const int32_t i = Info.SectionLyrics_VerseBufferIndex();
    // The index is held in the symbol and not in the text, so it is checked against the verse list
    // before use. An invalid verse counts as none.
    if (i < 0 || i >= static_cast<int32_t>(Verses.size()) || !Verses[size_t(i)].IsValid()) return -1;
    return Verses[size_t(i)].VersePrefix.Value.VertInfo.VerseNumber;
}
} // namespace

// The order of the passes matters, as a later one paints over an earlier one: first each line by
// its part, then the accompaniment ranges that lie within those lines, and last the page symbols,
// which belong to no line.
void TVek4SimpleBuffer::Process_HighlightedMode() {
    if (!References().bHighlightedMode) return;
    for (int32_t L = 0; L < Line_GetCount(); ++L) {
        const TKtRange R = Line_GetBasicIndexRange(L);
        if (!Basic_CheckIndex(R)) continue;
        // A line that belongs to no system stands alone: it is the main melody of a one-part score.
        int32_t Part = 0, Parts = 1;
        if (const int32_t System = GetSystemLineIndexFromLineIndex(L); System >= 0) {
            Part = GetPartIndexFromLineIndex(L);
            Parts = SystemLineInfoArray[size_t(System)].GetPartsCount();
        }
        if (Part < 0 || Parts <= 0) continue;
        // A single part is coloured by the kind of each symbol, while in a multi-part score one
        // colour per part tells the parts apart.
        if (Parts == 1)
            HighlightedMode_SetColor_BasicIndexRange_MainMelody(R);
        else
            HighlightedMode_SetColor_BasicIndexRange(
                R, PageColors().HighlightedMode_GetColor_MultiPart(Parts, Part), true);
    }
    HighlightedMode_SetColor_AccompMelody();
    HighlightedMode_SetColor_PageSymbol();
}

// Barlines and braces keep colours of their own, so the part colour does not spread to them. The
// other symbols are painted without asking IsAutoColor, so a colour set by hand is overwritten
// here, unlike in parts of the main melody pass.
void TVek4SimpleBuffer::HighlightedMode_SetColor_BasicIndexRange(const TKtRange &ABasicIndexRange,
                                                                 TGPColor AColor, bool bIncludeAttachSymbol) {
    if (!Basic_CheckIndex(ABasicIndexRange)) return;
    const TGPColor Barline = PageColors().HighlightedMode_GetColor_Barline();
    const TGPColor Brace = PageColors().HighlightedMode_GetColor_Brace();
    for (int32_t i = ABasicIndexRange.StartIndex; i <= ABasicIndexRange.GetEndIndex(); ++i) {
        TVek4Symbol *S = Basic_GetSymbol(i);
        S->SetColor(S->IsBarline() ? Barline : AColor);
        if (!bIncludeAttachSymbol) continue;
        // Attachments are reached through the basic symbol they hang on, so the range decides
        // which of them are painted.
        for (int32_t a : S->CalcInfo.AttachmentsInfo().GetAllAttachIndexArray())
            if (TVek4Symbol *A = Attach_GetSymbol(a)) A->SetColor(A->IsAttachBrace() ? Brace : AColor);
    }
}

// Chooses the colour by the kind of symbol; a basic symbol or attachment that matches no case
// keeps the colour it has. Text in a line with notes is painted as accompaniment, and text in a
// line without notes takes the plain text colour.
void TVek4SimpleBuffer::HighlightedMode_SetColor_BasicIndexRange_MainMelody(
    const TKtRange &ABasicIndexRange) {
    if (!Basic_CheckIndex(ABasicIndexRange)) return;
    const TrecVek4ApplicationOptions_Page_Color &C = PageColors();
    for (int32_t i = ABasicIndexRange.StartIndex; i <= ABasicIndexRange.GetEndIndex(); ++i) {
        TVek4Symbol *S = Basic_GetSymbol(i);
        if (S->IsNote())
            S->SetColor(C.HighlightedMode_GetColor_Melody());
        else if (S->IsBarline())
            S->SetColor(C.HighlightedMode_GetColor_Barline());
        else if (S->IsText())
            S->SetColor(Line_HasNote(GetLineIndexFromBasicIndex(i))
                            ? C.HighlightedMode_GetColor_SinglePart_AccompMelody()
                            : C.HighlightedMode_GetColor_Text());
        else if (S->IsMeter())
            S->SetColor(C.HighlightedMode_GetColor_Text());
        else if (S->IsAccompMarker())
            S->SetColor(C.HighlightedMode_GetColor_SinglePart_AccompMelody());
        for (int32_t a : S->CalcInfo.AttachmentsInfo().GetAllAttachIndexArray()) {
            TVek4Symbol *A = Attach_GetSymbol(a);
            if (!A) continue;
            if (A->IsLyric()) {
                // The colour follows the verse number, so each verse can be told apart. A lyric
                // that comes from no verse gives -1 and keeps its colour.
                const int32_t Verse = LyricFirstVerseNumber(GetABCBuffer(), *A);
                if (Verse >= 0) A->SetColor(C.HighlightedMode_GetColor_Lyric(Verse));
            } else if (A->IsArc() || A->IsFangZi() || A->IsAttachArc() || A->IsArticulation() ||
                       A->IsAttachFangZi())
                A->SetColor(C.HighlightedMode_GetColor_SinglePart_OftenSymbol());
            else if (A->IsAttachText()) {
                // From here down to the branch case a colour set by hand is respected through
                // IsAutoColor. Lyrics, arcs, articulations and the others tested above are painted
                // regardless, and so is the brace below.
                if (A->IsAutoColor()) A->SetColor(C.HighlightedMode_GetColor_SinglePart_OtherSymbol());
            } else if (A->IsAttachExtend()) {
                if (A->IsAutoColor()) A->SetColor(C.HighlightedMode_GetColor_SinglePart_FingerSymbol());
            } else if (A->IsAttachOften() || A->IsAttachDynamic()) {
                if (A->IsAutoColor()) A->SetColor(C.HighlightedMode_GetColor_SinglePart_OftenSymbol());
            } else if (A->IsAttachBranch()) {
                if (A->IsAutoColor()) A->SetColor(C.HighlightedMode_GetColor_SinglePart_AccompMelody());
            } else if (A->IsAttachBrace())
                A->SetColor(C.HighlightedMode_GetColor_Brace());
        }
    }
}

void TVek4SimpleBuffer::HighlightedMode_SetColor_BasicIndexRange_AccompMelody(
    const TKtRange &ABasicIndexRange) {
    if (!Basic_CheckIndex(ABasicIndexRange)) return;
    HighlightedMode_SetColor_BasicIndexRange(
        ABasicIndexRange, PageColors().HighlightedMode_GetColor_SinglePart_AccompMelody(), true);
}

// Runs after the lines were painted and covers their colours, in multi-part scores as well.
// Attachments within a range are included. Empty ranges are skipped.
void TVek4SimpleBuffer::HighlightedMode_SetColor_AccompMelody() {
    for (const TKtRange &R : AccompMarkerRangeArray)
        if (R.IsNonEmpty()) HighlightedMode_SetColor_BasicIndexRange_AccompMelody(R);
}

// Paints memos and title blocks that still have their automatic colour; page symbols of another
// kind are left alone.
void TVek4SimpleBuffer::HighlightedMode_SetColor_PageSymbol() {
    for (const auto &S : PageBuffer) {
        if (!S->IsAutoColor()) continue;
        if (S->IsMemo())
            S->SetColor(PageColors().HighlightedMode_GetColor(setText));
        else if (S->IsTitleBlock())
            S->SetColor(PageColors().HighlightedMode_GetColor(setTitleBlock_Title));
    }
}

// ---------------------------------------------------------------------------------------------------
// Caret and highlight before a command plans

bool TVek4SimpleBuffer::CheckCaretAndHighlight(bool bCorrect) {
    // During in-place editing the highlight marks the edited symbol, and clearing it would make
    // the edit invalid, so nothing is reported or corrected.
    if (WithinSymbolEdit_GetEnable()) return false;
    // Without a view there is no caret to be hidden, and then the highlight alone decides.
    const bool bCaretHidden = ScoreViewPort && !ScoreViewPort->CaretIsShown();
    // True means that something stands in the way, the opposite sense of Selection_Check. The
    // correction removes the highlight but does not show a hidden caret, and the result still
    // reports the state found before it. Highlight_Clear remembers a basic or attached symbol
    // through LastNonEmptyHighlight.
    const bool Result = (Selection_IsEmpty() && bCaretHidden) || !Highlight_IsEmpty();
    if (Result && bCorrect) Highlight_Clear();
    return Result;
}
