// The main window's favourite symbols and drum pitches as commands, the layout toolbar's line lock and
// align-and-brace menu as keys, and the duration chooser of in-place editing.

#include "Vek4.Form.Main.h"

#include "Vek4.Buffer.SimpleBuffer.AttachBranchInPlace.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Edit.CommandTable.h"
#include "Vek4.FormInfo.Attachments.h"
#include "Vek4.FormInfo.SelectionOperations.h"

#include <QAction>

namespace {

// Registers named commands in the window's command table and implements those that need more than
// a single call. The favourites live in FFavorites, while the palette buttons show pictures made
// from them, so a successful change here is followed by the matching UpdateButtonImages call. The
// operations test document, edit mode and highlight themselves, although the table entries carry
// similar conditions, so a direct call is also covered. The duration chooser closes the circle:
// its menu sends the choice back through the same table.
const QString MsgDrumCharExists = QStringLiteral("已经存在相同的锣鼓经字符！");

} // namespace

// Each Fill takes a name, the action and a condition on the window's state. The lambdas run long
// after this method has returned, so they may capture the window but no reference to a local.
void TFormVek4Main::FillCommandTable_Favorites() {
    TVek4CommandTable &T = *FCommandTable;
    using A = const TVek4CommandArgs &;
    // The document and the mode are looked up at each call, so the answer follows the document
    // that is current then.
    const auto standardMode = [this](A) { return GetSimpleBuffer() && FEditMode == emStandard; };
    const auto always = [](A) { return true; };
    // Other lambdas capture this one by value, because the local itself is gone once the table is
    // filled.
    const auto highlightedAttachments = [this](A) {
        const TVek4SimpleBuffer *M = GetSimpleBuffer();
        return M && FEditMode == emExtend && M->Highlight_IsAttachments();
    };
    // clang-format off
    T.Fill(QStringLiteral("Operation_FavoriteKey_AddItem_FromHighlight"), [this](A) { return Operation_FavoriteKey_AddItem_FromHighlight(); },
           [this, highlightedAttachments](A a) { return highlightedAttachments(a) && FFavorites.FavoriteKey_GetFirstEmptyItemIndex() >= 0; });
    // The key code travels in I[0], and the condition also wants a slot that belongs to that key.
    T.Fill(QStringLiteral("Operation_FavoriteKey_CopyAttachmentsSymbol_Highlight_FromKeyCode"), [this](A a) { return Operation_FavoriteKey_CopyAttachmentsSymbol_Highlight_FromKeyCode(a.I[0]); },
           [this, highlightedAttachments](A a) { return highlightedAttachments(a) && FFavorites.FavoriteKey_GetItemIndexFromKeyCode(a.I[0]) >= 0; });
    T.Fill(QStringLiteral("Operation_AppendFavoriteDrumPitchItem_External_WithDialog"), [this](A) { return Operation_AppendFavoriteDrumPitchItem_External_WithDialog(); }, standardMode);
    T.Fill(QStringLiteral("Operation_AppendFavoriteDrumPitchItem_Internal_WithDialog"), [this](A) { return Operation_AppendFavoriteDrumPitchItem_Internal_WithDialog(); }, standardMode);
    // The operations of the palette's two menus, each followed by new pictures of the slots.
    T.Fill(QStringLiteral("FavoriteKey_InitForDemo"), [this](A) { FFavorites.FavoriteKey_InitForDemo(); FavoriteKey_UpdateButtonImages(); return true; }, always);
    T.Fill(QStringLiteral("FavoriteKey_Clear"), [this](A) { FFavorites.FavoriteKey_Clear(); FavoriteKey_UpdateButtonImages(); return true; }, always);
    // The save result is kept in a variable so that the pictures are renewed after a failed save
    // as well, and the command still reports the failure.
    T.Fill(QStringLiteral("FavoriteKey_SaveToFile"), [this](A) { const bool bSaved = FFavorites.FavoriteKey_SaveToFile(); FavoriteKey_UpdateButtonImages(); return bSaved; }, always);
    T.Fill(QStringLiteral("FavoriteKey_LoadFromFile"), [this](A) { FFavorites.FavoriteKey_LoadFromFile(); FavoriteKey_UpdateButtonImages(); return true; }, always);
    // Without a document nothing is loaded and the command answers false, but the pictures are
    // still redrawn.
    T.Fill(QStringLiteral("FavoriteKey_LoadFromCurrDoc"), [this](A) { if (const TVek4SimpleBuffer *M = GetSimpleBuffer()) FFavorites.FavoriteKey_LoadFromCurrDoc(*M); FavoriteKey_UpdateButtonImages(); return GetSimpleBuffer() != nullptr; }, always);
    T.Fill(QStringLiteral("FavoriteDrumPitch_InitForDemo"), [this](A) { FFavorites.FavoriteDrumPitch_InitForDemo(); FavoriteDrumPitch_UpdateButtonImages(); return true; }, always);
    T.Fill(QStringLiteral("FavoriteDrumPitch_Clear"), [this](A) { FFavorites.FavoriteDrumPitch_Clear(); FavoriteDrumPitch_UpdateButtonImages(); return true; }, always);
    T.Fill(QStringLiteral("FavoriteDrumPitch_SaveToFile"), [this](A) { const bool bSaved = FFavorites.FavoriteDrumPitch_SaveToFile(); FavoriteDrumPitch_UpdateButtonImages(); return bSaved; }, always);
    T.Fill(QStringLiteral("FavoriteDrumPitch_LoadFromFile"), [this](A) { FFavorites.FavoriteDrumPitch_LoadFromFile(); FavoriteDrumPitch_UpdateButtonImages(); return true; }, always);
    T.Fill(QStringLiteral("FavoriteDrumPitch_LoadFromCurrDoc"), [this](A) { if (const TVek4SimpleBuffer *M = GetSimpleBuffer()) FFavorites.FavoriteDrumPitch_LoadFromCurrDoc(*M); FavoriteDrumPitch_UpdateButtonImages(); return GetSimpleBuffer() != nullptr; }, always);
    // Alt+F8 in layout mode: the line lock of the layout toolbar.
    T.Fill(QStringLiteral("tbtnModeLayout_Buttons2_KeepWidth_Toggle"), [this](A) { tbtnModeLayout_Buttons2_KeepWidth->toggle(); return true; }, [this](A) { return tbtnModeLayout_Buttons2_KeepWidth != nullptr; });
    // F7 in layout mode: the menu of the layout toolbar's align-and-brace button, as its arrow opens it.
    T.Fill(QStringLiteral("tbtnModeLayout_Buttons1_AlignLinesAndAddBrace_DropDown"), [this](A) { return ToolButton_Click(QStringLiteral("tbtnModeLayout_Buttons1_AlignLinesAndAddBrace")); }, [this](A) { return GetToolButton(QStringLiteral("tbtnModeLayout_Buttons1_AlignLinesAndAddBrace")) != nullptr; });
    // B[0] tells whether a button asked for the menu; it decides where the menu opens. The
    // condition tests only that in-place editing is on, while the method further requires a
    // highlighted attachment branch.
    T.Fill(QStringLiteral("WithinSymbolEdit_PopupDurationMenu"), [this](A a) { return WithinSymbolEdit_PopupDurationMenu(a.B[0]); }, [this](A) { const TVek4SimpleBuffer *M = GetSimpleBuffer(); return M && M->WithinSymbolEdit_GetEnable(); });
    // clang-format on
    // The in-place duration chooser hands its choice to this entry.
    T.Declare(QStringLiteral("AttachBranch_SetDuration"));
}

bool TFormVek4Main::Operation_FavoriteKey_AddItem_FromHighlight() {
    const TVek4SimpleBuffer *M = GetSimpleBuffer();
    if (!M || FEditMode != emExtend || !M->Highlight_IsAttachments()) return false;
    // The new symbol goes to the first empty slot; a negative index means that all are taken, and
    // nothing is overwritten.
    const int32_t Slot = FFavorites.FavoriteKey_GetFirstEmptyItemIndex();
    if (Slot < 0) return false;
    if (!FFavorites.FavoriteKey_CopyAttachmentsSymbol(*M, Slot, M->Highlight_GetAttachIndex())) return false;
    FavoriteKey_UpdateButtonImages();
    return true;
}

// Unlike adding to the first empty slot, this lets the key choose the slot that receives the
// highlighted symbol.
bool TFormVek4Main::Operation_FavoriteKey_CopyAttachmentsSymbol_Highlight_FromKeyCode(int32_t AKeyCode) {
    const TVek4SimpleBuffer *M = GetSimpleBuffer();
    if (!M || FEditMode != emExtend || !M->Highlight_IsAttachments()) return false;
    const int32_t Slot = FFavorites.FavoriteKey_GetItemIndexFromKeyCode(AKeyCode);
    if (!FFavorites.FavoriteKey_CopyAttachmentsSymbol(*M, Slot, M->Highlight_GetAttachIndex())) return false;
    FavoriteKey_UpdateButtonImages();
    return true;
}

bool TFormVek4Main::Operation_AppendFavoriteDrumPitchItem_External_WithDialog() {
    if (!GetSimpleBuffer() || FEditMode != emStandard) return false;
    TrecVek5FormInfo_InputDrumChar Info;
    InputDrumCharInfo_SetToDefault(Info);
    // Cleared after the defaults are filled in, so that a dialog confirmed without a character is
    // recognised by the zero below.
    Info.Value = QChar(0);
    if (!EditorHost().ShowDialog_InputDrumChar(Info) || Info.Value.unicode() == 0) return false;
    // Duplicates are looked for among the external characters only; internal ones have their own
    // test in the sister method. A duplicate gets a message, whereas cancelling ends silently.
    if (FFavorites.FavoriteDrumPitch_ExistsChar_External(Info.Value)) {
        ShowMessage(MsgDrumCharExists);
        return false;
    }
    if (!FFavorites.FavoriteDrumPitch_AppendItem_FromChar_External(Info.Value)) return false;
    FavoriteDrumPitch_UpdateButtonImages();
    return true;
}

bool TFormVek4Main::Operation_AppendFavoriteDrumPitchItem_Internal_WithDialog() {
    if (!GetSimpleBuffer() || FEditMode != emStandard) return false;
    TrecVek4FormInfo_GetABCTextOfAttachExtend Info;
    Info.SetToDefaultForExternalUsage();
    // Must follow the defaults call, which could otherwise replace the page chosen here.
    Info.InitPageIndex = 0;
    if (!EditorHost().ShowDialog_EditAttachExtend_GetABCText(Info)) return false;
    const QChar Char(Info.GetUnicode());
    // Zero stands for no character, even though the dialog was confirmed.
    if (Char.unicode() == 0) return false;
    if (FFavorites.FavoriteDrumPitch_ExistsChar_Internal(Char)) {
        ShowMessage(MsgDrumCharExists);
        return false;
    }
    if (!FFavorites.FavoriteDrumPitch_AppendItem_FromChar_Internal(Char)) return false;
    FavoriteDrumPitch_UpdateButtonImages();
    return true;
}

bool TFormVek4Main::WithinSymbolEdit_PopupDurationMenu(bool bFromButton) {
    // The previous menu is discarded on every call, even one that then opens nothing. deleteLater
    // postpones the destruction to the event loop, so a menu still handling its own event is not
    // destroyed under it.
    if (FPopupMenuForSetDuration) FPopupMenuForSetDuration->deleteLater();
    // Cleared at once, so that the early returns below leave no pointer to a menu awaiting
    // deletion.
    FPopupMenuForSetDuration = nullptr;
    TVek4SimpleBuffer *M = GetSimpleBuffer();
    // A silent host gets no menu, since nobody would be there to answer it.
    if (!M || EditorHost().IsSilent() || !M->WithinSymbolEdit_GetEnable() || !M->Highlight_IsAttachBranch())
        return false;
    const TrecVek4WithinSymbolEditStatusInfo Info = M->InternalStatus.WithinSymbolEditStatusInfo;
    TVek4Pitches Pitches;
    std::vector<TrecVek4Pitch> AtPos;
    // The branch and the position inside it come from the in-place editing status; when no pitches
    // can be edited there, no menu is built.
    if (!CanEditAttachBranch_GetPitches(*M, Info.BufferIndex_Branch, Info.WithinSymbolPos_Branch, AtPos))
        return false;
    Pitches.assign(AtPos.begin(), AtPos.end());
    // The menu receives the pitches at the edited position and does not change the score through
    // this code directly: the callback packs the chosen duration as an integer argument and runs
    // the declared command, whose result it returns.
    FPopupMenuForSetDuration = new TVekPopmenu_SetDuration(this, Pitches, [this](TVek4Duration D) {
        return FCommandTable->Run(QStringLiteral("AttachBranch_SetDuration"), CommandArgs_I(D));
    });
    FPopupMenuForSetDuration->setObjectName(QStringLiteral("FPopupMenuForSetDuration"));
    // Only the placement differs: the menu opens from the button or from the caret, and the result
    // of that call is the answer.
    return bFromButton ? PopupMenuForSetDuration_FromButton_WithinAttachBranch()
                       : PopupMenuForSetDuration_FromCaret_WithinAttachBranch();
}
