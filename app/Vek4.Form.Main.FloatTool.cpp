// The main window's side of the floating palette: made once the first page is on the screen, handed the
// window's keys and favourites, its tab kept on the edit mode, its favourite and external-font pictures
// renewed when their data change.

#include "Vek4.Form.Main.h"

#include "Vek4.Form.FloatTool.h"
#include "Vek4.Edit.CommandTable.h"

#include <QScreen>

void TFormVek4Main::FloatTool_Create() {
    if (FFloatTool) return;
    auto *P = new TVek4FormFloatTool(&FFavorites);
    // Owned by the main window, above which it floats.
    P->setParent(this, P->windowFlags());
    P->OnSendKey = [this](uint16_t AKey, TShiftState AShift) { MySendKey(AKey, AShift); };
    P->OnAppendDrumPitchExternal = [this] {
        FCommandTable->Run(QStringLiteral("Operation_AppendFavoriteDrumPitchItem_External_WithDialog"));
    };
    P->OnAppendDrumPitchInternal = [this] {
        FCommandTable->Run(QStringLiteral("Operation_AppendFavoriteDrumPitchItem_Internal_WithDialog"));
    };
    FFloatTool = P;
    SetFloatToolWindow(P, [P](int32_t APage) { P->ShowPageOfEditMode(APage); });
    P->ShowPageOfEditMode(FEditMode);
    // As it was left, or shown.
    if (ApplicationOptions().General.LastWindowsState.bKeepLastWindowPosAndSizeWhenStartup)
        RestoreWindowPosAndSize_FloatToolForm();
    else
        Operation_ShowFloatTool(true);
}

TVek4FormFloatTool *TFormVek4Main::FloatTool() const {
    return FFloatTool.data();
}

bool TFormVek4Main::FloatTool_ShowFavoriteDrumPitchPanel() {
    if (!FFloatTool) return false;
    FFloatTool->ShowFavoriteDrumPitchPanel();
    if (!FloatToolWindowVisible()) Operation_ShowFloatTool(true);
    return true;
}

bool TFormVek4Main::FloatTool_ShowFavoriteKeysPanel() {
    if (!FFloatTool) return false;
    FFloatTool->ShowFavoriteKeysPanel();
    if (!FloatToolWindowVisible()) Operation_ShowFloatTool(true);
    return true;
}

void TFormVek4Main::FavoriteKey_UpdateButtonImages() {
    if (FFloatTool) FFloatTool->UpdateExtendSymbolButtons_FavoriteKeys();
}

void TFormVek4Main::FavoriteDrumPitch_UpdateButtonImages() {
    if (FFloatTool) FFloatTool->UpdateStandardSymbolButtons_DrumPitch();
}

void TFormVek4Main::FavoriteKey_ToggleSmallSizeButton() {
    if (FFloatTool) FFloatTool->ToggleSmallSizeButton_ForFavoriteKeys();
}

void TFormVek4Main::FavoriteDrumPitch_ToggleSmallSizeButton() {
    if (FFloatTool) FFloatTool->ToggleSmallSizeButton_ForFavoriteDrumPitch();
}

void TFormVek4Main::FillCommandTable_FloatTool() {
    TVek4CommandTable &T = *FCommandTable;
    using A = const TVek4CommandArgs &;
    const auto palette = [this](A) { return GetSimpleBuffer() && FFloatTool; };
    // The view menu's two favourite panels: the mode they belong to, the panel, the palette shown.
    T.Fill(QStringLiteral("mnuViewPanel_FavoriteDrumPitchClick"),
           [this](A) { return Operation_SetEditMode(emStandard) && FloatTool_ShowFavoriteDrumPitchPanel(); }, palette);
    T.Fill(QStringLiteral("mnuViewPanel_FavoriteKeysClick"),
           [this](A) { return Operation_SetEditMode(emExtend) && FloatTool_ShowFavoriteKeysPanel(); }, palette);
    T.Fill(QStringLiteral("Operation_UpdateExternalSymbolOfFloatToolWindowWhenAttachTextFontChanged"),
           [this](A) {
               if (FFloatTool) FFloatTool->UpdateExtendSymbolButtons_External();
               return true;
           },
           [](A) { return true; });
    T.Fill(QStringLiteral("FavoriteKey_ToggleSmallSizeButton"), [this](A) { FavoriteKey_ToggleSmallSizeButton(); return FFloatTool != nullptr; }, palette);
    T.Fill(QStringLiteral("FavoriteDrumPitch_ToggleSmallSizeButton"), [this](A) { FavoriteDrumPitch_ToggleSmallSizeButton(); return FFloatTool != nullptr; }, palette);
    // The external pages draw the document's attachment text fonts: a change of fonts redraws them.
    if (TVek4Command *C = T.Find(QStringLiteral("Operation_EditTextFonts")); C && C->Run) {
        C->Run = [this, Run = C->Run](A a) {
            const bool bDone = Run(a);
            if (bDone && FFloatTool) FFloatTool->UpdateExtendSymbolButtons_External();
            return bDone;
        };
    }
}
