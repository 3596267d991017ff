#pragma once
// What the main window asks of the page model, each behind one small function: the editing state that
// survives rebuilds, the checks of selection and highlight, caret geometry, the hit test and the drawing
// of the score. Engine operations that do not exist yet are answered here with the plainest sound
// behaviour (the caret at the top-left of the first page, no symbols drawn, no hit), so the window works
// end to end and each call is connected to the engine in one place.
//
// Also the score-text editor of the main window: the editor that owns the page model and carries the
// editing state across every rebuild.

#include "MyUtils.GDIPlus.Surface.h"
#include "MyUtils.Range.h"
#include "Vek4.Basic.Position.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Component.ABCSynRichEdit.h"

#include <memory>
#include <vector>

class TKtScorePanel;

// The editing state of the open document: selection, highlight, the page of page mode and the in-place
// edit state. Lives beside the page model and is carried unchanged, index for index, across rebuilds.
struct TrecVek4MainEditState {
    TrecVek4Selection Selection;
    TrecVek4Highlight Highlight;
    int32_t CurrPageIndexForPageMode = 0;
    TrecVek4WithinSymbolEditStatusInfo WithinSymbolEditStatusInfo;

    // Selection collapsed onto the caret, no highlight, in-place editing off; the page of page mode stays.
    void ClearAll() {
        Selection.Clear();
        Highlight.Clear();
        WithinSymbolEditStatusInfo.SetToDefault();
    }
    bool IsEmpty_Selection() const { return Selection.IsEmpty(); }
    bool IsEmpty_Highlight() const { return Highlight.IsEmpty(); }

    friend bool operator==(const TrecVek4MainEditState &, const TrecVek4MainEditState &) = default;
};

// The score-text editor of the main window. Every rebuild frees the old page model first (at most one
// exists), then builds the new one with symbols measured on the editor's own measuring surface, so a
// rebuild never depends on whether the score view has painted yet.
class TVek4MainABCSynRichEdit : public TKtABCSynRichEdit {
public:
    TVek4MainABCSynRichEdit(QWidget *AOwner, TABCSynRichEditEventHandler AHandler);
    ~TVek4MainABCSynRichEdit() override;

    // Null before the first load and after a build that failed.
    TVek4SimpleBuffer *GetSimpleBuffer() const { return SimpleBuffer.get(); }
    // Counts the page models built, so the window sees that typing made a new one.
    int64_t GetRebuildCount() const { return FRebuildCount; }
    TrecVek4MainEditState &EditState() { return FEditState; }
    const TrecVek4MainEditState &EditState() const { return FEditState; }

protected:
    void RebuildPageModel(const TVek4ABCBuffer &AABCBuffer) override;
    void FreePageModel() noexcept override;

private:
    std::unique_ptr<TVek4SimpleBuffer> SimpleBuffer;
    TrecVek4MainEditState FEditState;
    int64_t FRebuildCount = 0;
    TKtGraphics FMeasureGraphics;
};

// ---- Selection and highlight

// Keeps the selection on existing symbols: each caret index is pulled into 0 .. last (an empty model
// leaves (0, left)).
void PageModel_SelectionCheck(const TVek4SimpleBuffer &M, TrecVek4MainEditState &S);
// Standard mode's check: a highlight of a symbol that no longer exists is dropped.
void PageModel_CheckCaretAndHighlight(const TVek4SimpleBuffer &M, TrecVek4MainEditState &S);
// The empty selection at the highlighted symbol: after a highlighted basic symbol (before it when it is
// a line break), at the basic symbol an attached symbol hangs on, at 0 for a page symbol; the selection
// collapsed onto its caret when nothing is highlighted.
TrecVek4Selection PageModel_GetSelectionFromHighlight(const TVek4SimpleBuffer &M,
                                                      const TrecVek4MainEditState &S);
// The highlighted symbol exists and was made from an ".Attachments" item.
bool PageModel_HighlightIsAttachments(const TVek4SimpleBuffer &M, const TrecVek4Highlight &H);
// The selection's rectangles on the pages (none for an empty selection).
std::vector<TrecVek4RectAtPage> PageModel_GetSelectionRectArray(const TVek4SimpleBuffer &M,
                                                                const TrecVek4MainEditState &S);
// The text of the selected symbols, and of the highlighted symbol; invalid when there is none.
TKtRange PageModel_Selection_GetABCTextRange(const TVek4SimpleBuffer &M, const TrecVek4MainEditState &S);
TKtRange PageModel_Highlight_GetABCTextRange(const TVek4SimpleBuffer &M, const TrecVek4MainEditState &S);

// ---- Coordinates and caret

// Where the caret is drawn, in page millimetres, and how tall.
TrecVek4CaretPos_PtAndSize PageModel_CaretPosToPtAndSize(const TVek4SimpleBuffer &M,
                                                         const TrecVek4CaretPos_Index &ACaret);
// The caret nearest a page position; False when there is none.
bool PageModel_PagePosToCaretPos(const TVek4SimpleBuffer &M, const TrecVek4PagePos &APagePos,
                                 TrecVek4CaretPos_Index &ACaret);
// The page whose rectangle holds the centre of the view; 0 when none does.
int32_t PageModel_PageMode_GetPageOfScoreCenter(const TVek4SimpleBuffer &M, const TKtScorePanel &APanel);

// ---- Drawing

// Hands the model the view's page rectangles for this paint.
void PageModel_BeforeDraw(TVek4SimpleBuffer &M, const TKtScorePanel &APanel);
// Draws every symbol of the model into the view's back buffer.
void PageModel_DrawAllSymbols(TVek4SimpleBuffer &M, TKtScorePanel &APanel);
// Sets the highlighted flag on the highlighted symbol only.
void PageModel_HighlightUpdate(TVek4SimpleBuffer &M, const TrecVek4MainEditState &S);
