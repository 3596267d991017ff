#include "Vek4.Form.Main.PageModel.h"

#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Component.ScorePanel.h"

#include <algorithm>

// ---------------------------------------------------------------------------------------------------
// The editor that owns the page model

TVek4MainABCSynRichEdit::TVek4MainABCSynRichEdit(QWidget *AOwner, TABCSynRichEditEventHandler AHandler)
    : TKtABCSynRichEdit(AOwner, std::move(AHandler)) {
    FMeasureGraphics.SetPageUnit(UnitMillimeter);
}

TVek4MainABCSynRichEdit::~TVek4MainABCSynRichEdit() {
    // The base class frees the text buffer after this destructor; the model built from it goes first.
    FreePageModel();
}

void TVek4MainABCSynRichEdit::RebuildPageModel(const TVek4ABCBuffer &AABCBuffer) {
    // The editing state lives beside the model, so it is carried over as it is; a model that fails to
    // build leaves none behind.
    SimpleBuffer.reset();
    ++FRebuildCount;
    const TVek4DestGraphicsScope scope(&FMeasureGraphics);
    // The model writes a few values back into the text buffer it is built from; the buffer is the one
    // that becomes the editor's own after this call.
    SimpleBuffer = std::make_unique<TVek4SimpleBuffer>(
        const_cast<TVek4ABCBuffer &>(AABCBuffer),
        [this](TVek4SimpleBuffer &) { EventHandler_RequestHMIDocOptions_FromSimpleBuffer(); });
}

void TVek4MainABCSynRichEdit::FreePageModel() noexcept {
    SimpleBuffer.reset();
}

// ---------------------------------------------------------------------------------------------------
// Selection and highlight

namespace {

void ClampCaret(const TVek4SimpleBuffer &M, TrecVek4CaretPos_Index &C) {
    if (M.IsEmpty_Basic()) {
        C.Initialize(0, false);
        return;
    }
    if (C.BasicIndex < 0)
        C.Initialize(0, false);
    else if (C.BasicIndex > M.Basic_GetLast())
        C.Initialize(M.Basic_GetLast(), true);
}

bool HighlightExists(const TVek4SimpleBuffer &M, const TrecVek4Highlight &H) {
    if (H.IsBasic()) return M.Basic_CheckIndex(H.BasicIndex);
    if (H.IsAttach()) return H.AttachIndex < M.Attach_GetCount();
    if (H.IsPage()) return M.PageBuffer_CheckIndex(H.PageSymbolIndex);
    return true;
}

} // namespace

void PageModel_SelectionCheck(const TVek4SimpleBuffer &M, TrecVek4MainEditState &S) {
    ClampCaret(M, S.Selection.CaretPos_Start);
    ClampCaret(M, S.Selection.CaretPos_End);
}

void PageModel_CheckCaretAndHighlight(const TVek4SimpleBuffer &M, TrecVek4MainEditState &S) {
    PageModel_SelectionCheck(M, S);
    if (!HighlightExists(M, S.Highlight)) S.Highlight.Clear();
}

TrecVek4Selection PageModel_GetSelectionFromHighlight(const TVek4SimpleBuffer &M,
                                                      const TrecVek4MainEditState &S) {
    TrecVek4Selection R = S.Selection;
    const TrecVek4Highlight &H = S.Highlight;
    if (H.IsEmpty() || !HighlightExists(M, H)) {
        R.Clear();
        return R;
    }
    int32_t basic = 0;
    if (H.IsBasic()) {
        basic = H.BasicIndex;
    } else if (H.IsAttach()) {
        const TVek4Symbol *A = M.Attach_GetSymbol(H.AttachIndex);
        basic = A ? std::max(0, A->CalcInfo.InfoWhenAsAttachSymbol.SourceIndex) : 0;
    }
    const bool bReturn = M.Basic_GetSymbolType(basic) == sbstReturn;
    R.InitializeToEmpty(basic, !bReturn);
    return R;
}

bool PageModel_HighlightIsAttachments(const TVek4SimpleBuffer &M, const TrecVek4Highlight &H) {
    if (!H.IsAttach()) return false;
    const TVek4Symbol *A = M.Attach_GetSymbol(H.AttachIndex);
    return A && A->CalcInfo.SymbolABCTextInfo.IsAttachments();
}

std::vector<TrecVek4RectAtPage> PageModel_GetSelectionRectArray(const TVek4SimpleBuffer &,
                                                                const TrecVek4MainEditState &) {
    return {};
}

namespace {

// The text of a basic symbol's voice record; invalid when it has none.
TKtRange BasicSymbolTextRange(const TVek4SimpleBuffer &M, int32_t ABasicIndex) {
    const TVek4Symbol *A = M.Basic_GetSymbol(ABasicIndex);
    if (!A || A->CalcInfo.SymbolABCTextInfo.aType != spwabtSectionVoice) return TKtRange::Create(-1, 0);
    const auto &records = M.GetABCBuffer().Section_Voice.Buffer;
    const int32_t i = A->CalcInfo.SymbolABCTextInfo.SectionVoice_BufferIndex();
    if (i < 0 || i >= static_cast<int32_t>(records.size()) || !records[i]) return TKtRange::Create(-1, 0);
    return records[i]->ABCTextRange;
}

} // namespace

TKtRange PageModel_Selection_GetABCTextRange(const TVek4SimpleBuffer &M, const TrecVek4MainEditState &S) {
    const TKtRange basics = S.Selection.GetBasicIndexRange();
    if (basics.Length <= 0) {
        // The insertion point: before the symbol right of the caret, or after the last one.
        const int32_t right = S.Selection.GetCaretRightPos();
        const TKtRange r = BasicSymbolTextRange(M, right);
        if (r.StartIndex >= 0) return TKtRange::Create(r.StartIndex, 0);
        const TKtRange last = BasicSymbolTextRange(M, right - 1);
        return last.StartIndex >= 0 ? TKtRange::Create(last.StartIndex + last.Length, 0)
                                    : TKtRange::Create(-1, 0);
    }
    const TKtRange first = BasicSymbolTextRange(M, basics.StartIndex);
    const TKtRange last = BasicSymbolTextRange(M, basics.GetEndIndex());
    if (first.StartIndex < 0 || last.StartIndex < 0) return TKtRange::Create(-1, 0);
    return TKtRange::Create(first.StartIndex, last.StartIndex + last.Length - first.StartIndex);
}

TKtRange PageModel_Highlight_GetABCTextRange(const TVek4SimpleBuffer &M, const TrecVek4MainEditState &S) {
    // Attached and page symbols give their text with the engine's text lookups.
    return S.Highlight.IsBasic() ? BasicSymbolTextRange(M, S.Highlight.BasicIndex) : TKtRange::Create(-1, 0);
}

// ---------------------------------------------------------------------------------------------------
// Coordinates and caret

TrecVek4CaretPos_PtAndSize PageModel_CaretPosToPtAndSize(const TVek4SimpleBuffer &M,
                                                         const TrecVek4CaretPos_Index &) {
    const TrecVek4DocOptionsParam_Paper &P = DocOptions().Param_Paper;
    TrecVek4CaretPos_PtAndSize R;
    R.PtLT = TrecVek4PagePos::Create(0, QPointF(P.MarginLeft, std::max(P.MarginTop, M.FirstLineTop_Min)));
    R.Height = DocOptions_GetDigitSize().height();
    return R;
}

bool PageModel_PagePosToCaretPos(const TVek4SimpleBuffer &, const TrecVek4PagePos &,
                                 TrecVek4CaretPos_Index &) {
    return false;
}

int32_t PageModel_PageMode_GetPageOfScoreCenter(const TVek4SimpleBuffer &M, const TKtScorePanel &APanel) {
    const TGPRectF R = APanel.GetWorldRect_PaintBox();
    const TrecVek4PagePos P = APanel.ViewPosToPagePos(R.center());
    return P.IsValid() && P.PageIndex < M.GetPagesCount() ? P.PageIndex : 0;
}

// ---------------------------------------------------------------------------------------------------
// Drawing

void PageModel_BeforeDraw(TVek4SimpleBuffer &M, const TKtScorePanel &APanel) {
    M.PageRectArray_View = APanel.CalcInfo.PageRectArray;
}

void PageModel_DrawAllSymbols(TVek4SimpleBuffer &, TKtScorePanel &) {}

void PageModel_HighlightUpdate(TVek4SimpleBuffer &M, const TrecVek4MainEditState &S) {
    const auto mark = [](TVek4Symbol *A, bool bOn) {
        if (A && A->GetHighlighted() != bOn) A->SetHighlighted(bOn);
    };
    for (int32_t i = 0; i < M.Basic_GetCount(); ++i)
        mark(M.Basic_GetSymbol(i), i == S.Highlight.BasicIndex);
    for (int32_t i = 0; i < M.Attach_GetCount(); ++i)
        mark(M.Attach_GetSymbol(i), i == S.Highlight.AttachIndex);
    for (int32_t i = 0; i < M.PageBuffer_GetCount(); ++i)
        mark(M.PageBuffer_GetSymbol(i), i == S.Highlight.PageSymbolIndex);
}
