#pragma once
// What the main window asks of the page model, each behind one small function: the checks of selection
// and highlight, caret geometry, the hit test, the text of what is edited and the drawing of the score.
// The few checks the engine does not offer yet (the selection pulled into the document, a highlight of a
// symbol that is gone) are made here.
//
// Also the score-text editor of the main window: the editor that owns the page model and carries the
// editing state across every rebuild.

#include "MyUtils.BackgroundFree.h"
#include "MyUtils.GDIPlus.Surface.h"
#include "MyUtils.Range.h"
#include "Vek4.Basic.Position.h"
#include "Vek4.Buffer.ScoreViewPort.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Component.ABCSynRichEdit.h"
#include "Vek4.Component.ScorePanel.h"

#include <functional>
#include <memory>
#include <vector>

// The score-text editor of the main window. Every rebuild retires the old page model, then builds the new
// one with symbols measured on the editor's own measuring surface, so a rebuild never depends on whether
// the score view has painted yet; the new model takes over what the old one made from unchanged inputs.
// A retired model answers nothing any more. Freeing one costs a tenth of a build and nobody waits for it:
// once the events waiting then (the new page's paint among them) are done, it goes with its text buffer
// to a thread of the editor's own that frees them; a rebuild that comes first frees it itself.
class TVek4MainABCSynRichEdit : public TKtABCSynRichEdit {
public:
    TVek4MainABCSynRichEdit(QWidget *AOwner, TABCSynRichEditEventHandler AHandler);
    ~TVek4MainABCSynRichEdit() override;

    // Null before the first load and after a build that failed.
    TVek4SimpleBuffer *GetSimpleBuffer() const { return SimpleBuffer.get(); }
    // The view every model built from now on (and the current one) is shown in; nullptr for none. The
    // view must outlive the models or be taken back first.
    void SetScoreViewPort(TVek4ScoreViewPort *AViewPort);
    // The document's name as headers, footers and page numbers show it ("{FileName}"), asked by every
    // model built from now on (and the current one) whenever it draws them.
    void SetFileNameSource(std::function<QString()> ASource);
    // Counts the page models built, so the window sees that typing made a new one.
    int64_t GetRebuildCount() const { return FRebuildCount; }
    // The editing state: the model's, or the one kept while there is no model.
    TrecVek4SimpleBufferInternalStatus &EditState() {
        return SimpleBuffer ? SimpleBuffer->InternalStatus : FEditState;
    }
    const TrecVek4SimpleBufferInternalStatus &EditState() const {
        return SimpleBuffer ? SimpleBuffer->InternalStatus : FEditState;
    }

    // A retired model waits to be freed (tests of the window look).
    bool HasRetiredPageModel() const { return FRetiredModel != nullptr; }
    // Returns once every retired model handed to the freeing thread is freed.
    void WaitForFreedModels() { FFreeing.WaitUntilIdle(); }

protected:
    void RebuildPageModel(const TVek4ABCBuffer &AABCBuffer) override;
    void FreePageModel() noexcept override;
    void RetireABCBuffer(std::unique_ptr<TVek4ABCBuffer> AOldBuffer) noexcept override;
    void customEvent(QEvent *AEvent) override;

private:
    void FreeRetired() noexcept;
    // Hands the retired model and its text buffer to the freeing thread.
    void FreeRetiredElsewhere();
    std::unique_ptr<TVek4SimpleBuffer> SimpleBuffer;
    std::unique_ptr<TVek4SimpleBuffer> FRetiredModel;
    // The text buffer the retired model was built from; freed with it, after it.
    std::unique_ptr<TVek4ABCBuffer> FRetiredABCBuffer;
    // The editing state while there is no model (before the first build, after a failed one).
    TrecVek4SimpleBufferInternalStatus FEditState;
    int64_t FRebuildCount = 0;
    TKtGraphics FMeasureGraphics;
    TVek4ScoreViewPort *FScoreViewPort = nullptr;
    std::function<QString()> FFileNameSource;
    // Last, so that it goes first: its thread ends after freeing what it was given.
    TKtBackgroundFree FFreeing;
};

// ---- Selection and highlight

// Repairs a selection that does not fit the model (after a rebuild from a shorter text).
void PageModel_SelectionCheck(TVek4SimpleBuffer &M);
// Standard mode's check: the selection as above, and a highlight of a symbol that is gone is dropped.
void PageModel_CheckCaretAndHighlight(TVek4SimpleBuffer &M);
// The empty selection at the highlighted symbol: after a highlighted basic symbol (before it when it is
// a line break), at the basic symbol an attached symbol hangs on, at 0 for a page symbol; the selection
// collapsed onto its caret when nothing is highlighted.
TrecVek4Selection PageModel_GetSelectionFromHighlight(const TVek4SimpleBuffer &M);
// The highlighted symbol exists and was made from an ".Attachments" item.
bool PageModel_HighlightIsAttachments(const TVek4SimpleBuffer &M);
// The selection's rectangles on the pages (none for an empty selection).
std::vector<TrecVek4RectAtPage> PageModel_GetSelectionRectArray(const TVek4SimpleBuffer &M);

// ---- Coordinates and caret

// Where the caret is drawn, in page millimetres, and how tall.
TrecVek4CaretPos_PtAndSize PageModel_CaretPosToPtAndSize(const TVek4SimpleBuffer &M,
                                                         const TrecVek4CaretPos_Index &ACaret);
// The caret nearest a page position; False when there is none.
bool PageModel_PagePosToCaretPos(const TVek4SimpleBuffer &M, const TrecVek4PagePos &APagePos,
                                 TrecVek4CaretPos_Index &ACaret);
// The page shown at the centre of the view; 0 when none is.
int32_t PageModel_PageMode_GetPageOfScoreCenter(TVek4SimpleBuffer &M, const TKtScorePanel &APanel);

// ---- Drawing

// Hands the model the view's rectangles for this paint: its pages and what the view shows.
void PageModel_BeforeDraw(TVek4SimpleBuffer &M, const TKtScorePanel &APanel);
// Draws every symbol of the model into the view's back buffer. Pages whose paper lies outside the view
// and whose ink is not measured yet wait: the answer is true, and PageModel_PassedPagesShow says later
// whether the view must be drawn again to show their ink.
bool PageModel_DrawAllSymbols(TVek4SimpleBuffer &M, TKtScorePanel &APanel);
bool PageModel_PassedPagesShow(TVek4SimpleBuffer &M);
// Sets the highlighted flag on the highlighted symbol only.
void PageModel_HighlightUpdate(TVek4SimpleBuffer &M);
// The on-screen markers, drawn into the view's back buffer.
void PageModel_DrawIndicator(TVek4SimpleBuffer &M, TKtScorePanel &APanel, TVek4ScorePanelEventType AType);
