#pragma once
// The main window's mouse on the score view beyond caret and selection: the drag machine (moving, copying and
// resizing attachments, moving lyric syllables, moving and copying page symbols, dragging the selection to
// make a temporary voice, selecting an area) with its feedback over the pages, the double click, and which
// context menu a right click opens. Every change of the document goes through an entry of the window's
// command table when the button is released, so an entry that is still empty changes nothing.
//
// The press, move and release handlers of the window (Vek4.Form.Main.Events.cpp) call the steps here.

#include "MyUtils.Keyboard.h"
#include "Vek4.Basic.Position.h"
#include "Vek4.Form.Main.DblClick.h"
#include "Vek4.Form.Main.DragInfo.h"

#include <QPoint>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class QAction;
class QMenu;
class TFormVek4Main;
class TKtScorePanel;
class TVek4SimpleBuffer;
struct TrecVek4DragFeedback;

// Shift, Alt and Ctrl of a modifier set, without the mouse buttons and the double-click flag.
TShiftState ShiftState_KeysOnly(TShiftState AShift);

// The device point lies in one of the rectangles of the model's selection, as the view shows them.
bool ScoreView_PtInSelection(const TVek4SimpleBuffer &AModel, const TKtScorePanel &APanel, QPoint APoint);

// What the mouse asks of the page model that the model does not answer itself yet; each default stands in
// until it does, and tests give their own answers.
struct TVek4MainFormMouseServices {
    // The rules check of the page model (bForOnlineCheck False: the full check). By default nothing.
    std::function<void(TVek4SimpleBuffer &AModel, bool bForOnlineCheck)> RulesCheck;
    // The attachment moved by ADeltaCoef (digit units) would lie too far from its basic symbol. By default
    // the page model's rule.
    std::function<bool(const TVek4SimpleBuffer &AModel, int32_t AAttachIndex, QPointF ADeltaCoef)>
        RulesCheck_TooFar_SingleSymbol;
    // The lyric syllables drawn over one another at ALyric's place, ALyric among them: the page model's
    // answer by default.
    std::function<std::vector<int32_t>(const TVek4SimpleBuffer &AModel, int32_t ALyric)>
        Lyric_GetOverlayLyricArray;
    // The text a syllable shows. By default the syllable's own text.
    std::function<QString(const TVek4SimpleBuffer &AModel, int32_t ALyric)> Lyric_GetLyricText_FromLyric;

    static TVek4MainFormMouseServices Default();
};

class TVek4MainFormMouse {
public:
    explicit TVek4MainFormMouse(TFormVek4Main &AForm);
    ~TVek4MainFormMouse();
    TVek4MainFormMouse(const TVek4MainFormMouse &) = delete;
    TVek4MainFormMouse &operator=(const TVek4MainFormMouse &) = delete;

    TVek4MainFormMouseServices Services = TVek4MainFormMouseServices::Default();
    // The modifier keys held now (Shift, Alt and Ctrl only): the keyboard's by default.
    void SetShiftStateSource(std::function<TShiftState()> ASource) { FShiftStateSource = std::move(ASource); }
    TShiftState GetShiftState() const;

    // ---- The drag
    TrecVek4DragInfo DragInfo;
    // A press that may become a drag of the symbol AIndex (invalid for none) from the device point.
    void Drag_Start(const TrecVek4SymbolBufferIndex &AIndex, QPoint APoint);
    // The kind of drag from the view's judgement bDragging and the keys held now.
    void Drag_DecideStatus(bool bDragging);
    // The drag follows the mouse: the attach-to symbol, the rectangle and the attach line of the feedback.
    void Drag_MouseMove(QPoint APoint);
    void Drag_UpdateBasicIndexAttachToNow(QPoint APoint);
    void Drag_UpdateSymbolRectFeedback();
    void Drag_UpdateAttachLineFeedback();
    // The release: the command of the drag (or the collapse of the selection by a click in it), then a
    // rebuild, the rules check and no drag. Only while the left button is down.
    void Drag_Finish(QPoint APoint);

    // What the dragged symbol is.
    bool Drag_IsAttachments() const;
    bool Drag_IsLineSymbol() const;
    bool Drag_IsAttachBranch() const;
    bool Drag_IsLyric() const;
    bool Drag_IsPageSymbol() const;
    TVek4DragSymbolKind Drag_GetSymbolKind() const;
    // The move of the feedback rectangle's top-left corner on the view, in digit units.
    QPointF Drag_GetOffsetCoefDelta() const;
    // What the score view shows of the drag now.
    TrecVek4DragFeedback Drag_GetFeedback() const;

    // ---- Context menus of the score view, one per edit mode; empty until their items exist
    std::array<QMenu *, 4> PopupMenu_EditModes{};
    // The score view's menu follows the edit mode (nothing while the score-text page is shown).
    void UpdatePopMenu();
    // No menu for the score view, until the next press: a right-button pan must not end in one.
    void ClearPopMenu();
    // The menu a right-button release opens; nullptr for none.
    QMenu *GetScorePanelPopupMenu() const { return FScorePanelPopupMenu; }
    // Opens that menu at the mouse when it has items.
    void PopupScorePanelMenu();

    // ---- Double click
    void OnScorePanelEvent_PaintBoxMouseDblClick();
    // The chooser among overlapping syllables of the latest double click, and the lyrics behind its items.
    QMenu *FPopMenu_LyricOverlay = nullptr;
    std::vector<int32_t> FOverlayLyricVerseArray;
    void PopMenu_LyricOverlayClick(QAction *AAction);

private:
    TFormVek4Main &FForm;
    std::function<TShiftState()> FShiftStateSource;
    QMenu *FScorePanelPopupMenu = nullptr;
    // The editor's rebuild the drag started on: a drag over a model built since runs no command.
    int64_t FRebuildCountAtDragStart = -1;

    TVek4SimpleBuffer *Model() const;
    bool RunEntry(const QString &AId, const TVek4CommandArgs &AArgs = {});
    void ShowFeedback();
    // The command of a finished drag; AKeys are the keys held at the release.
    void Drag_RunCommand(TShiftState AKeys);
    void Drag_Finish_MovingAttachments();
};
