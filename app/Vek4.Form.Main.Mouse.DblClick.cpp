// A double click on the score view: the editor of what lies under the mouse, by the edit mode and the keys
// held at that moment. Syllables of several verses drawn over one another first ask which one is meant.

#include "Vek4.Form.Main.Mouse.h"

#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Edit.Commands.h"
#include "Vek4.Form.Main.h"

#include <QCursor>
#include <QMenu>

// Turns a double click into command-table entries run through RunEntry, trying the cases in a
// fixed order: overlaid syllables, then symbols on an attach branch, then whatever the edit mode
// allows. The first case that finds something to run ends the call. FOverlayLyricVerseArray
// carries the candidate syllables over to PopMenu_LyricOverlayClick, which completes the edit once
// the user has picked one from the menu.
void TVek4MainFormMouse::OnScorePanelEvent_PaintBoxMouseDblClick() {
    TVek4SimpleBuffer *M = Model();
    if (!M) return;
    const TShiftState Keys = GetShiftState();
    TrecVek4SymbolBufferIndex Index;
    FForm.EditCommands().CurrBufferPos_GetSymbol(Index);

    if (Index.IsAttach() && M->Attach_IsLyric(Index.BufferInex)) {
        // Kept in a member because popup() returns at once: the choice arrives in a later event,
        // when the locals here are gone.
        FOverlayLyricVerseArray = Services.Lyric_GetOverlayLyricArray(*M, Index.BufferInex);
        if (FOverlayLyricVerseArray.empty()) return;
        if (FOverlayLyricVerseArray.size() > 1) {
            QStringList Texts;
            for (const int32_t Lyric : FOverlayLyricVerseArray)
                Texts << Services.Lyric_GetLyricText_FromLyric(*M, Lyric);
            // deleteLater leaves the deletion to the event loop, so a menu that is still
            // delivering its own signal is not destroyed under it.
            if (FPopMenu_LyricOverlay) FPopMenu_LyricOverlay->deleteLater();
            FPopMenu_LyricOverlay = DblClick_CreateLyricOverlayMenu(&FForm, Texts);
            QObject::connect(FPopMenu_LyricOverlay, &QMenu::triggered,
                             [this](QAction *AAction) { PopMenu_LyricOverlayClick(AAction); });
            FPopMenu_LyricOverlay->popup(QCursor::pos());
            return;
        }
        // A single syllable needs no question. The index is pointed at it and the click goes on
        // through the ordinary tests below.
        Index.InitializeToAttach(FOverlayLyricVerseArray.front());
    }

    if (Index.IsAttach() && M->Attach_IsAttachBranch(Index.BufferInex) && !M->WithinSymbolEdit_GetEnable()) {
        const std::vector<TrecVek4CommandCall> Calls = DblClick_AttachBranchCalls(Index.BufferInex, Keys);
        // An empty list is no failure: the click falls through to the handling by edit mode.
        if (!Calls.empty()) {
            // In-place editing works on the highlighted voice.
            if (Keys == TShiftState{ssShift}) {
                TrecVek4Highlight H;
                H.InitializeToAttach(Index.BufferInex);
                FForm.SetHighlight(H);
            }
            for (const TrecVek4CommandCall &C : Calls)
                RunEntry(C.Id, C.Args);
            return;
        }
    }

    const TVek4EditMode Mode = FForm.GetEditMode();
    if (Mode == emStandard || Mode == emExtend) {
        if (Index.IsInvalid()) {
            // Empty paper: the title block's editor, at the item under the mouse when there is one.
            const TrecVek4BufferPos &P = FForm.GetCurrBufferPos();
            // The item is tested first: over item 2 the entry gets 2, over the block but no item
            // it gets -1, elsewhere nothing runs.
            if (P.TitleItemIndex >= 0)
                RunEntry(QStringLiteral("Operation_EditTitleBlock"), CommandArgs_I(P.TitleItemIndex));
            else if (P.bAtTitleBlock)
                RunEntry(QStringLiteral("Operation_EditTitleBlock"), CommandArgs_I(-1));
            return;
        }
        const TVek4Symbol *S = M->GetSymbolFromSymbolBufferIndex(Index);
        TrecVek4CommandCall Call;
        if (S && DblClick_SymbolCall(S->SymbolType(), Index.BufferInex, Keys, Mode == emStandard, Call))
            RunEntry(Call.Id, Call.Args);
    } else if (Mode == emPage && Index.IsPage()) {
        if (M->PageBuffer_IsMemo(Index.BufferInex))
            RunEntry(QStringLiteral("Operation_DblClick_Memo"), CommandArgs_I(Index.BufferInex));
        else if (M->PageBuffer_IsTitleBlock(Index.BufferInex))
            RunEntry(QStringLiteral("Operation_DblClick_TitleBlockAsPageSymbol"),
                     CommandArgs_I(Index.BufferInex));
    }
}

void TVek4MainFormMouse::PopMenu_LyricOverlayClick(QAction *AAction) {
    // The menu's texts were added in the order of the array, so the action can be matched to its
    // syllable; a negative result runs nothing.
    const int32_t Lyric = DblClick_LyricOverlayChoice(AAction, FOverlayLyricVerseArray);
    if (Lyric >= 0) RunEntry(QStringLiteral("DoEditLyricVerse"), CommandArgs_I(Lyric));
}
