// The main window's choices about the score view: the display aids and their menu checks, the colourful
// mode with its colour-scheme items, the tool windows (palette, ocarina tool, advance-width window), the
// part names and the operation panel; with the window's entries of the command table for them.

#include "Vek4.Form.Main.h"

#include "MyUtils.Keyboard.h"
#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.Edit.CommandTable.h"
#include "Vek4.Edit.Globals.h"
#include "Vek4.Form.Main.StatusBar.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QPushButton>

// ---------------------------------------------------------------------------------------------------
// The tables

const std::array<TrecVek4AuxInfoToggle, AuxInfoItem_Count> &AuxInfoToggles() {
    using A = TrecVek4References_AuxInfo;
    // The rows stand in the order of TVek4AuxInfoItem: the loops below cast the row number to that
    // enum and the grid button looks up its row with aiGrid. A row in the wrong place would make
    // an item switch another aid's flag. Each row ties a command id to a flag through a pointer to
    // member, so one set of loops serves all aids. Too few rows would still compile, with null
    // pointers in the rest.
    static const std::array<TrecVek4AuxInfoToggle, AuxInfoItem_Count> Table = {{
        {"Operation_ToggleAuxInfo_ShowGrid", &A::bShowGrid, "mnuShowAuxInfoGrid", "网格"},
        {"Operation_ToggleAuxInfo_ShowBarNumber", &A::BarNumber_bDraw, "mnuShowAuxInfoBarNumber", "小节序号"},
        {"Operation_ToggleAuxInfo_ShowLineNumber", &A::LineNumber_bDraw, "mnuShowAuxInfoLineNumber", "行号"},
        {"Operation_ToggleAuxInfo_ShowPageNumber", &A::PageNumber_bDraw, "mnuShowAuxInfoPageNumber", "页号"},
        {"Operation_ToggleAuxInfo_ShowReturnSymbol", &A::bShowReturn, "mnuShowAuxInfoReturnSymbol",
         "段落标记"},
        {"Operation_ToggleAuxInfo_ShowAttachmentsSymbol", &A::AttachmentsSymbol_bShow,
         "mnuShowAuxInfoAttachmentsSymbol", "特殊附属符号底色"},
        {"Operation_ToggleAuxInfo_ShowPageSymbol", &A::PageSymbol_bShow, "mnuShowAuxInfoPageSymbol",
         "页面符号底色"},
        {"Operation_ToggleAuxInfo_ShowLyricVerseStart", &A::LyricVerseStart_bShow,
         "mnuShowAuxInfoLyricVerseStart", "段首歌词"},
        {"Operation_ToggleAuxInfo_ShowAWCoefLockedMarker", &A::AWCeofLockedMarker_bDraw,
         "mnuShowAuxInfoAWCoefLockedMarker", "前进宽度锁定标记"},
        {"Operation_ToggleAuxInfo_ShowSymbolAttachIndicator", &A::SymbolAttachIndicator_bDraw,
         "mnuShowAuxInfoSymbolAttachIndicator", "附属符号关联指示线"},
        {"Operation_ToggleAuxInfo_ShowPageMarginMarker", &A::PageMarginMarker_bDraw,
         "mnuShowAuxInfoPageMarginMarker", "排版边界指示线"},
        {"Operation_ToggleAuxInfo_ShowRulesCheckLyricMarker", &A::bShowRulesCheckMarker,
         "mnuShowAuxInfoRulesCheckLyric", "规则检查错误标记"},
        {"Operation_ToggleAuxInfo_ShowHidedSymbol", &A::bShowHidedSymbol, "mnuShowAuxInfoHidedSymbol",
         "隐藏符号"},
    }};
    return Table;
}

// One flag answers for the whole set: the paragraph mark. With the grid and bar numbers on but
// bShowReturn off the answer is false, and the none/default toggle then goes to the default set.
bool AuxInfo_IsShowed(const TrecVek4References_AuxInfo &AAuxInfo) {
    return AAuxInfo.bShowReturn;
}

// Captions start at group -1, the plain look, so the array index is the group plus one: -1 reads
// Captions[0] and 3 reads Captions[4]. A group outside that range gives an empty string instead of
// reading past the array.
const char *HighlightedModeGroup_Caption(int32_t AGroupIndex) {
    static const char *const Captions[HighlightedModeGroup_ItemCount] = {"原装素颜", "碧海蓝天", "绿水青山",
                                                                         "粉色佳人", "浓妆艳抹"};
    return AGroupIndex >= -1 && AGroupIndex < ColorGroup_Count ? Captions[AGroupIndex + 1] : "";
}

// Turns the mode flag and the stored group into the item to check. With the mode off, a stored
// group 2 gives -1, the plain item; with it on, 2 stays 2. A stored index outside the groups also
// gives -1, so the result plus one is a valid index for the caption and item arrays.
int32_t HighlightedMode_ShownGroup(bool bHighlightedMode, int32_t AGroupIndex) {
    return bHighlightedMode && AGroupIndex >= 0 && AGroupIndex < ColorGroup_Count ? AGroupIndex : -1;
}

// ---------------------------------------------------------------------------------------------------
// Making the bar, the items and the panel

namespace {

// The object is made unchecked and without a connection; callers connect triggered themselves. The
// name is copied into a QString, so a temporary buffer will do for AName.
QAction *MakeCheckable(QObject *AOwner, const char *AName, const QString &ACaption) {
    auto *A = new QAction(ACaption, AOwner);
    A->setObjectName(QLatin1String(AName));
    A->setCheckable(true);
    return A;
}

} // namespace

// Needs ScorePanel to exist already, as the status bar is tied to its paint box at once. AViewMenu
// may be null: the actions are still made and owned by the window, and just the menus go without
// them. The command table is looked up when an item is triggered, not here. The calls at the end
// bring the new items and fields in line with the current state.
void TFormVek4Main::CreateViewAids(QMenu *AViewMenu) {
    StatusBar = new TVek4MainStatusBar(this);
    setStatusBar(StatusBar);
    StatusBar->FollowPaintsOf(ScorePanel->PaintBox, [this] { FillStatusBar_MouseFields(); });
    // The mouse fields follow the mouse over the page with no button held, too.
    ScorePanel->PaintBox->setMouseTracking(true);

    // Display aids: an item per aid and the two set items; the tool buttons of the set and of the grid.
    const auto run = [this](QAction *AAction, const QString &AId) {
        // The connection is to triggered, which setChecked does not emit. The update methods can
        // therefore set the checks from the state without running the command a second time.
        connect(AAction, &QAction::triggered, this, [this, AId] { FCommandTable->Run(AId); });
    };
    QMenu *aids = AViewMenu ? AViewMenu->addMenu(QStringLiteral("辅助信息")) : nullptr;
    if (aids) aids->setObjectName(QStringLiteral("mnuShowAuxInfo"));
    mnuToggleAuxInfoVisible = new QAction(QStringLiteral("切换缺省/全无"), this);
    mnuToggleAuxInfoVisible->setObjectName(QStringLiteral("mnuToggleAuxInfoVisible"));
    run(mnuToggleAuxInfoVisible, QStringLiteral("Operation_ToggleAuxInfoVisible_NoneOrDefault"));
    mnuShowAuxInfoAll = new QAction(QStringLiteral("全部"), this);
    mnuShowAuxInfoAll->setObjectName(QStringLiteral("mnuShowAuxInfoAll"));
    run(mnuShowAuxInfoAll, QStringLiteral("Operation_SetAuxInfoVisibleToAll"));
    if (aids) aids->addActions({mnuToggleAuxInfoVisible, mnuShowAuxInfoAll});
    for (int32_t i = 0; i < AuxInfoItem_Count; ++i) {
        const TrecVek4AuxInfoToggle &T = AuxInfoToggles()[size_t(i)];
        // A click flips the item's own check before the command runs. UpdateAuxInfoChecks then
        // sets it again from the flag, so the flag decides what the item shows.
        QAction *A = MakeCheckable(this, T.MenuItemName, QString::fromUtf8(T.Caption));
        run(A, QLatin1String(T.CommandId));
        mnuShowAuxInfoItems[size_t(i)] = A;
        if (aids) aids->addAction(A);
    }
    tbtnShowAuxInfo = MakeCheckable(this, "tbtnShowAuxInfo", QStringLiteral("辅助信息"));
    run(tbtnShowAuxInfo, QStringLiteral("Operation_ToggleAuxInfoVisible_NoneOrDefault"));
    tbtnGridLines = MakeCheckable(this, "tbtnGridLines", QStringLiteral("网格"));
    // The button runs the same command as the grid's menu item, taken from the same table row, and
    // UpdateAuxInfoChecks sets the checks of both.
    run(tbtnGridLines, QLatin1String(AuxInfoToggles()[aiGrid].CommandId));

    // Colour schemes: radio items tagged -1 .. 3, shown as the View menu's "多彩模式".
    DropdonwMenu_HighlightedModeGroup = new QMenu(QStringLiteral("多彩模式"), this);
    DropdonwMenu_HighlightedModeGroup->setObjectName(QStringLiteral("DropdonwMenu_HighlightedModeGroup"));
    // The group is a child of the menu and the items are children of the group, so all of them go
    // when the menu goes. Being exclusive, it clears the old check when another item is checked,
    // which UpdateHMI_HighlightedMode relies on.
    auto *group = new QActionGroup(DropdonwMenu_HighlightedModeGroup);
    group->setExclusive(true);
    for (int32_t tag = -1; tag < ColorGroup_Count; ++tag) {
        const QString name = tag < 0 ? QStringLiteral("DropdonwMenu_HighlightedModeGroup_None")
                                     : QStringLiteral("DropdonwMenu_HighlightedModeGroup_%1").arg(tag + 1);
        // Tag -1 gets the name ending in _None, and tags 0 to 3 the names ending in _1 to _4. The
        // Latin-1 buffer is a temporary that lives until the end of this statement, long enough
        // for MakeCheckable to copy it.
        QAction *A = MakeCheckable(group, name.toLatin1().constData(),
                                   QString::fromUtf8(HighlightedModeGroup_Caption(tag)));
        A->setData(tag);
        group->addAction(A);
        DropdonwMenu_HighlightedModeGroup->addAction(A);
        connect(A, &QAction::triggered, this, [this, tag] {
            // The tag travels as the first integer argument, which the command's entry reads back
            // as I[0]. Tag -1 thus reaches HighlightedMode_SetGroup as a group out of range and
            // switches the mode off.
            FCommandTable->Run(QStringLiteral("HighlightedMode_SetGroup"), CommandArgs_I(tag));
        });
        // Stored one place up, so that the plain item with tag -1 sits at index 0.
        DropdonwMenu_HighlightedModeGroupItems[size_t(tag + 1)] = A;
    }
    if (AViewMenu) AViewMenu->addMenu(DropdonwMenu_HighlightedModeGroup);

    // Tool windows and the panel.
    mnuShowFloatToolWindow = MakeCheckable(this, "mnuShowFloatToolWindow", QStringLiteral("浮动工具窗口"));
    run(mnuShowFloatToolWindow, QStringLiteral("Operation_ToggleFloatTool"));
    tbtnShowFloatTool = MakeCheckable(this, "tbtnShowFloatTool", QStringLiteral("浮动工具窗口"));
    run(tbtnShowFloatTool, QStringLiteral("Operation_ToggleFloatTool"));
    mnuShowTaoDiToolWindow = MakeCheckable(this, "mnuShowTaoDiToolWindow", QStringLiteral("陶笛谱…"));
    run(mnuShowTaoDiToolWindow, QStringLiteral("Operation_ToggleTaoDiTool"));
    mnuShowOperationPanel = MakeCheckable(this, "mnuShowOperationPanel", QStringLiteral("操作面板"));
    tbtnShowOperationPanel = MakeCheckable(this, "tbtnShowOperationPanel", QStringLiteral("操作面板"));
    // Both actions turn round what the panel itself shows, not their own check, which the click
    // has already flipped by the time triggered arrives.
    for (QAction *A : {mnuShowOperationPanel, tbtnShowOperationPanel})
        connect(A, &QAction::triggered, this,
                [this] { SetOperationPanelVisible(!OperationPanelIsVisible()); });
    if (AViewMenu) AViewMenu->addActions({mnuShowOperationPanel, mnuShowFloatToolWindow});

    Panel = new TVek4OperationPanel(this);
    Panel->OnHide = [this] { SetOperationPanelVisible(false); };
    // The refresh function is looked up at each call, because SetOperationPanelWindow needs the
    // panel and so can supply the function only after this point. Until then a refresh does
    // nothing.
    Panel->OnRefreshHealthCheckup = [this] {
        if (FRefreshHealthCheckup) FRefreshHealthCheckup();
    };
    Panel->OnShowDocInfo = [this] { FCommandTable->Run(QStringLiteral("Operation_ShowDocInfo")); };
    // The panel's "隐藏" and the window's own hiding of it keep the menu check and the tool button true.
    connect(Panel, &QDockWidget::visibilityChanged, this,
            [this] { UpdateOperationPanelChecks(OperationPanelIsVisible()); });

    // The setters accept windows before the actions exist and skip the missing items. Calling them
    // again with the kept values gives the new items their enabled state. The page function is
    // passed by value, so moving it back into the same member loses nothing.
    SetFloatToolWindow(FFloatToolWindow, FFloatToolShowPage);
    SetTaoDiToolWindow(FTaoDiToolWindow);
    UpdatePartNameInfo();
    // Set here separately, because UpdateAuxInfoChecks covers the single aids and the grid button
    // but not this button for the whole set.
    tbtnShowAuxInfo->setChecked(AuxInfoIsShowed());
    SetMenuItemCheckedFromReferences();
    UpdateHMI_HighlightedMode();
    UpdateStatusBar_EditMode();
    UpdateLyricLockModeInfo(Edit_GetLyricLockMode());
    UpdateStatusBar_ViewScale();
    UpdateStatusBar_CartePosInfo();
    UpdateStatusBar_TotalInfo();
    FillStatusBar_MouseFields();
}

// Fills the entries in two steps: first the action and its condition for each id, then captions,
// keys and check marks through Declare, which hands back the entry to write to. Everything
// captured is this, an index or a member pointer, so the state is read when an entry is used and
// not when the table is filled.
void TFormVek4Main::FillCommandTable_ViewAids() {
    TVek4CommandTable &T = *FCommandTable;
    using A = const TVek4CommandArgs &;
    const auto always = [](A) { return true; };
    for (int32_t i = 0; i < AuxInfoItem_Count; ++i) {
        const TrecVek4AuxInfoToggle &Item = AuxInfoToggles()[size_t(i)];
        const QString id = QLatin1String(Item.CommandId);
        T.Fill(
            id, [this, i](A) { return Operation_ToggleAuxInfo(TVek4AuxInfoItem(i)); }, always);
        TVek4Command &C = T.Declare(id);
        C.Caption = QString::fromUtf8(Item.Caption);
        // The capture copies the pointer to member, not the flag's value, so the check mark reads
        // the flag as it is at each call.
        C.Checked = [Flag = Item.Flag] { return References().AuxInfo.*Flag; };
    }
    // These conditions look at the members when asked. An entry filled before its window or panel
    // exists becomes usable as soon as that is set.
    const auto hasPanel = [this](A) { return Panel != nullptr; };
    const auto palette = [this](A) { return !FFloatToolWindow.isNull(); };
    const auto taoDi = [this](A) { return !FTaoDiToolWindow.isNull(); };
    // clang-format off
    T.Fill(QStringLiteral("Operation_SetAuxInfoVisibleToAll"), [this](A) { return Operation_SetAuxInfoVisibleToAll(); }, always);
    T.Fill(QStringLiteral("Operation_SetAuxInfoVisibleToDefault"), [this](A) { return Operation_SetAuxInfoVisibleToDefault(); }, always);
    T.Fill(QStringLiteral("Operation_SetAuxInfoVisibleToNone"), [this](A) { return Operation_SetAuxInfoVisibleToNone(); }, always);
    T.Fill(QStringLiteral("Operation_ToggleAuxInfoVisible_NoneOrDefault"), [this](A) { return Operation_ToggleAuxInfoVisible_NoneOrDefault(); }, always);
    T.Fill(QStringLiteral("HighlightedMode_SetGroup"), [this](A a) { HighlightedMode_SetGroup(a.I[0]); return true; }, always);
    T.Fill(QStringLiteral("HighlightedMode_Toggle"), [this](A) { HighlightedMode_Toggle(); return true; }, always);
    T.Fill(QStringLiteral("Operation_ShowFloatTool"), [this](A a) { return Operation_ShowFloatTool(a.B[0]); }, palette);
    T.Fill(QStringLiteral("Operation_ToggleFloatTool"), [this](A) { return Operation_ToggleFloatTool(); }, palette);
    T.Fill(QStringLiteral("Operation_ShowTaoDiTool"), [this](A a) { return Operation_ShowTaoDiTool(a.B[0]); }, taoDi);
    T.Fill(QStringLiteral("Operation_ToggleTaoDiTool"), [this](A) { return Operation_ToggleTaoDiTool(); }, taoDi);
    // Hiding is allowed in any edit mode, showing only in emLayout; both need the window. With
    // B[0] false in emStandard the condition holds, with B[0] true it does not.
    // Operation_SetAdjustAWFloatWindowVisible applies the same rule, so the two must change
    // together.
    T.Fill(QStringLiteral("Operation_SetAdjustAWFloatWindowVisible"), [this](A a) { return Operation_SetAdjustAWFloatWindowVisible(a.B[0]); }, [this](A a) { return FAdjustAWFloatWindow && (!a.B[0] || FEditMode == emLayout); });
    // The window is not part of this condition, since the command also flips a display setting,
    // which can change without a window.
    T.Fill(QStringLiteral("Operation_ToggleShowAdjustAWFloatWindow"), [this](A) { return Operation_ToggleShowAdjustAWFloatWindow(); }, [this](A) { return FEditMode == emLayout; });
    T.Fill(QStringLiteral("SetOperationPanelVisible"), [this](A a) { SetOperationPanelVisible(a.B[0]); return Panel != nullptr; }, hasPanel);
    // The range check keeps a number outside the categories from being cast to the enum and
    // reaching the switch in OperationPanel_ShowCategory.
    T.Fill(QStringLiteral("OperationPanel_ShowCategory"), [this](A a) { OperationPanel_ShowCategory(TVek4OperationPanelCategory(a.I[0])); return Panel != nullptr; }, [this](A a) { return Panel && a.I[0] >= 0 && a.I[0] < OperationPanelCategory_Count; });
    T.Fill(QStringLiteral("Operation_HealthCheckup"), [this](A) { return Operation_HealthCheckup(); }, hasPanel);
    // clang-format on
    // The document statistics of the panel's health-check category.
    T.Declare(QStringLiteral("Operation_ShowDocInfo"));
    // The main menu's captions, keys and check marks of these entries.
    const struct {
        const char *Id;
        // Empty means that the entry keeps the caption it has, as for
        // Operation_ToggleShowAdjustAWFloatWindow.
        QString Caption;
        // Zero means that the entry's key is left alone. The function key codes run in sequence,
        // so VK_F1 + 8 is F9.
        TVek4ShortCut Key;
        std::function<bool()> Checked;
    } items[] = {
        {"Operation_ToggleAuxInfoVisible_NoneOrDefault", QStringLiteral("切换缺省/全无"),
         TVek4ShortCut(VK_F1 + 8), [this] { return AuxInfoIsShowed(); }},
        {"Operation_SetAuxInfoVisibleToAll", QStringLiteral("全部"), 0, {}},
        {"HighlightedMode_Toggle", QStringLiteral("多彩模式"),
         TVek4ShortCut(ShortCut_Ctrl | ShortCut_Shift | VK_F12),
         [] { return References().bHighlightedMode; }},
        {"Operation_ToggleFloatTool", QStringLiteral("浮动工具窗口"), VK_F12,
         [this] { return FloatToolWindowVisible(); }},
        {"Operation_ToggleTaoDiTool", QStringLiteral("陶笛谱…"), 0,
         [this] { return TaoDiToolWindowVisible(); }},
        {"Operation_ToggleShowAdjustAWFloatWindow", QString(), 0,
         [] { return References().bShowAdjustAWFloatWindow; }},
        {"SetOperationPanelVisible", QStringLiteral("操作面板"), 0,
         [this] { return OperationPanelIsVisible(); }},
        {"Operation_HealthCheckup", QStringLiteral("健康体检"), TVek4ShortCut(ShortCut_Shift | VK_F12), {}},
    };
    for (const auto &I : items) {
        TVek4Command &C = T.Declare(QLatin1String(I.Id));
        if (!I.Caption.isEmpty()) C.Caption = I.Caption;
        if (I.Key) C.Shortcut = I.Key;
        // Assigned without a test, unlike the caption and the key: an empty function here leaves
        // the entry without a check mark, even if it had one before.
        C.Checked = I.Checked;
    }
}

// ---------------------------------------------------------------------------------------------------
// Display aids

bool TFormVek4Main::AuxInfoIsShowed() const {
    return AuxInfo_IsShowed(References().AuxInfo);
}

// Copies the flags to the checks, one way. The null tests let it run before CreateViewAids has
// made the items.
void TFormVek4Main::UpdateAuxInfoChecks() {
    const TrecVek4References_AuxInfo &Aux = References().AuxInfo;
    for (int32_t i = 0; i < AuxInfoItem_Count; ++i)
        if (QAction *A = mnuShowAuxInfoItems[size_t(i)]) A->setChecked(Aux.*AuxInfoToggles()[size_t(i)].Flag);
    if (tbtnGridLines) tbtnGridLines->setChecked(Aux.bShowGrid);
}

void TFormVek4Main::SetMenuItemCheckedFromReferences() {
    UpdateAuxInfoChecks();
    if (mnuShowFloatToolWindow) mnuShowFloatToolWindow->setChecked(FloatToolWindowVisible());
}

bool TFormVek4Main::Operation_ToggleAuxInfo(TVek4AuxInfoItem AItem) {
    if (AItem >= AuxInfoItem_Count) return false;
    // A reference into the shared settings, so the flip below changes the setting itself. The
    // checks and the redraw come afterwards because both read it.
    bool &Flag = References().AuxInfo.*AuxInfoToggles()[AItem].Flag;
    Flag = !Flag;
    UpdateAuxInfoChecks();
    Redraw_Fast(false);
    return true;
}

// Common path of the three sets: ASet changes the flags, then checks and page follow.
// AShowAuxInfoButton has three meanings: 1 presses the button for the whole set, 0 releases it,
// and a negative value leaves it as it is, which the "all" set uses.
bool TFormVek4Main::SetAuxInfoVisibleTo(void (TrecVek4References_AuxInfo::*ASet)(),
                                        int32_t AShowAuxInfoButton) {
    (References().AuxInfo.*ASet)();
    if (tbtnShowAuxInfo && AShowAuxInfoButton >= 0) tbtnShowAuxInfo->setChecked(AShowAuxInfoButton != 0);
    UpdateAuxInfoChecks();
    Redraw_Fast(false);
    return true;
}

bool TFormVek4Main::Operation_SetAuxInfoVisibleToAll() {
    return SetAuxInfoVisibleTo(&TrecVek4References_AuxInfo::SetVisibleToAll, -1);
}

bool TFormVek4Main::Operation_SetAuxInfoVisibleToDefault() {
    return SetAuxInfoVisibleTo(&TrecVek4References_AuxInfo::SetVisibleToDefault, 1);
}

bool TFormVek4Main::Operation_SetAuxInfoVisibleToNone() {
    return SetAuxInfoVisibleTo(&TrecVek4References_AuxInfo::SetVisibleToNone, 0);
}

// The choice hangs on the paragraph mark alone. If the user has switched just that one off, the
// next call goes to the default set although other aids are still showing.
bool TFormVek4Main::Operation_ToggleAuxInfoVisible_NoneOrDefault() {
    return AuxInfoIsShowed() ? Operation_SetAuxInfoVisibleToNone() : Operation_SetAuxInfoVisibleToDefault();
}

// ---------------------------------------------------------------------------------------------------
// Colourful mode

void TFormVek4Main::HighlightedMode_SetGroup(int32_t GroupIndex) {
    // A group out of range, such as -1 from the plain item, switches the mode off but leaves the
    // stored group untouched. After choosing group 2 and then -1, HighlightedMode_Toggle brings
    // back group 2.
    const bool bOn = GroupIndex >= 0 && GroupIndex < ColorGroup_Count;
    References().bHighlightedMode = bOn;
    if (bOn) ApplicationOptions().Page.Color.HighlightedMode_SetGroupIndex(GroupIndex);
    AfterHighlightedModeChange();
}

void TFormVek4Main::HighlightedMode_Toggle() {
    References().bHighlightedMode = !References().bHighlightedMode;
    AfterHighlightedModeChange();
}

// Shared end of both ways to change the mode. The flag and the group must be set before the call,
// since the background, the checked item and the redraw are derived from them.
void TFormVek4Main::AfterHighlightedModeChange() {
    // The page background has colours of its own in the colourful mode.
    if (ScorePanel) {
        ScorePanel->UpdatePageBkGndImage();
        ++FPageBackgroundUpdateCount;
    }
    UpdateHMI_HighlightedMode();
    Redraw(false);
}

void TFormVek4Main::UpdateHMI_HighlightedMode() {
    const int32_t shown = HighlightedMode_ShownGroup(
        References().bHighlightedMode, ApplicationOptions().Page.Color.HighlightedMode_GetGourpIndex());
    // The shown group runs from -1 to 3, giving index 0 to 4. Checking one item is enough, as the
    // exclusive group clears the others. Before CreateViewAids the item is null and nothing
    // happens.
    if (QAction *A = DropdonwMenu_HighlightedModeGroupItems[size_t(shown + 1)]) A->setChecked(true);
}

// ---------------------------------------------------------------------------------------------------
// Tool windows

void TFormVek4Main::SetFloatToolWindow(QWidget *AWindow, std::function<void(int32_t APage)> AShowPage) {
    // A null window is allowed and takes the palette away: its items are disabled and the menu
    // check is cleared. The window is merely remembered here, not reparented.
    FFloatToolWindow = AWindow;
    FFloatToolShowPage = std::move(AShowPage);
    // Like an empty entry's item: disabled while there is nothing to show.
    for (QAction *A : {mnuShowFloatToolWindow, tbtnShowFloatTool})
        if (A) A->setEnabled(AWindow != nullptr);
    SetMenuItemCheckedFromReferences();
}

void TFormVek4Main::SetTaoDiToolWindow(QWidget *AWindow) {
    FTaoDiToolWindow = AWindow;
    if (mnuShowTaoDiToolWindow) mnuShowTaoDiToolWindow->setEnabled(AWindow != nullptr);
}

void TFormVek4Main::SetAdjustAWFloatWindow(QWidget *AWindow) {
    FAdjustAWFloatWindow = AWindow;
}

bool TFormVek4Main::FloatToolWindowVisible() const {
    return FFloatToolWindow && FFloatToolWindow->isVisible();
}

// Changes the window and the tool button; the menu check is left to Operation_ShowFloatTool. On
// showing, the page function gets the edit mode as its page number, so the palette opens at the
// page for the current mode.
void TFormVek4Main::ShowFloatToolWindow(bool bShow) {
    if (!FFloatToolWindow) return;
    if (!bShow) {
        FFloatToolWindow->hide();
        if (tbtnShowFloatTool) tbtnShowFloatTool->setChecked(false);
        return;
    }
    FFloatToolWindow->show();
    FFloatToolWindow->raise();
    if (tbtnShowFloatTool) tbtnShowFloatTool->setChecked(true);
    if (FFloatToolShowPage) FFloatToolShowPage(FEditMode);
}

bool TFormVek4Main::Operation_ShowFloatTool(bool bShow) {
    ShowFloatToolWindow(bShow);
    // The check follows the palette itself: without a palette there is nothing shown to check.
    if (mnuShowFloatToolWindow) mnuShowFloatToolWindow->setChecked(FloatToolWindowVisible());
    if (tbtnShowFloatTool) tbtnShowFloatTool->setChecked(FloatToolWindowVisible());
    return !FFloatToolWindow.isNull();
}

// Asks the window whether it is visible. The check of the clicked item would mislead, because Qt
// has already flipped it.
bool TFormVek4Main::Operation_ToggleFloatTool() {
    return Operation_ShowFloatTool(!FloatToolWindowVisible());
}

bool TFormVek4Main::TaoDiToolWindowVisible() const {
    return FTaoDiToolWindow && FTaoDiToolWindow->isVisible();
}

void TFormVek4Main::ShowTaoDiToolWindow(bool bShow) {
    if (FTaoDiToolWindow) FTaoDiToolWindow->setVisible(bShow);
}

bool TFormVek4Main::Operation_ShowTaoDiTool(bool bShow) {
    ShowTaoDiToolWindow(bShow);
    // Read back from the window after the change, so without a window the check that the click has
    // just set is cleared again.
    if (mnuShowTaoDiToolWindow) mnuShowTaoDiToolWindow->setChecked(TaoDiToolWindowVisible());
    return !FTaoDiToolWindow.isNull();
}

bool TFormVek4Main::Operation_ToggleTaoDiTool() {
    return Operation_ShowTaoDiTool(!TaoDiToolWindowVisible());
}

// Returns false when there is no window, or when showing is asked for outside emLayout. Hiding
// comes before the mode test so that the window can still be put away after the mode has changed.
bool TFormVek4Main::Operation_SetAdjustAWFloatWindowVisible(bool bVisible) {
    if (!FAdjustAWFloatWindow) return false;
    if (!bVisible) {
        FAdjustAWFloatWindow->hide();
        return true;
    }
    if (FEditMode != emLayout) return false;
    FAdjustAWFloatWindow->show();
    if (ScorePanel && ScorePanel->PaintBox) {
        // The window stands on the caret: its lower left corner at the caret's top.
        const QPoint caret = ScorePanel->PaintBox->mapToGlobal(ScorePanel->CaretPt_Device());
        // The move comes after show because the frame's height counts in frameGeometry only once
        // the window has its frame. With the caret at (400, 300) and a frame 120 high, the window
        // goes to (400, 180) and its lower edge meets the caret.
        FAdjustAWFloatWindow->move(caret.x(), caret.y() - FAdjustAWFloatWindow->frameGeometry().height());
    }
    // Showing a window can make it the active one; this asks for the main window to be active
    // again.
    activateWindow();
    MySetFocus();
    return true;
}

// The setting is flipped first and the window then follows it. The window call's result is
// ignored, so the setting changes and the command succeeds even when no window has been set.
bool TFormVek4Main::Operation_ToggleShowAdjustAWFloatWindow() {
    if (FEditMode != emLayout) return false;
    bool &bShow = References().bShowAdjustAWFloatWindow;
    bShow = !bShow;
    Operation_SetAdjustAWFloatWindowVisible(bShow);
    return true;
}

void TFormVek4Main::UpdatePartNameInfo() {
    ApplicationOptions().GetPartNameInfo(FPartNameStrings, FPartNameMaxWidth);
}

// ---------------------------------------------------------------------------------------------------
// Operation panel

bool TFormVek4Main::OperationPanelIsVisible() const {
    // As the user will see it once the window shows.
    return Panel && Panel->isVisibleTo(this);
}

// The checks are set directly as well as through visibilityChanged, because that signal goes with
// the panel's show and hide events, which do not come while the main window itself is still
// hidden.
void TFormVek4Main::SetOperationPanelVisible(bool Value) {
    if (!Panel) return;
    Panel->setVisible(Value);
    UpdateOperationPanelChecks(Value);
}

void TFormVek4Main::UpdateOperationPanelChecks(bool bVisible) {
    for (QAction *A : {mnuShowOperationPanel, tbtnShowOperationPanel})
        if (A) A->setChecked(bVisible);
}

// Must be called after CreateViewAids: without the panel the window is dropped, not remembered as
// the tool windows are. ARefresh is kept for the health check and ignored for the other
// categories.
void TFormVek4Main::SetOperationPanelWindow(TVek4OperationPanelCategory ACategory, QWidget *AWindow,
                                            std::function<void()> ARefresh) {
    if (!Panel) return;
    Panel->SetCategoryWindow(ACategory, AWindow);
    if (ACategory == opcHealthCheckup) FRefreshHealthCheckup = std::move(ARefresh);
}

bool TFormVek4Main::OperatingInstructionWindowVisible() const {
    const QWidget *W = Panel ? Panel->GetCategoryWindow(opcOperatingInstruction) : nullptr;
    // isHidden tells whether the window itself was hidden, whereas isVisible would be false until
    // the main window is on screen. Together with OperationPanelIsVisible this gives the right
    // answer before the first show, too.
    return OperationPanelIsVisible() && W && !W->isHidden();
}

bool TFormVek4Main::OperationPanelIsRight() const {
    return Panel && Panel->IsDockedRight();
}

void TFormVek4Main::SetOperationPanelToLeft() {
    if (Panel) Panel->SetDockedRight(false);
}

void TFormVek4Main::SetOperationPanelToRight() {
    if (Panel) Panel->SetDockedRight(true);
}

// Without a panel OperationPanelIsRight gives false, and the call to SetOperationPanelToRight then
// does nothing.
void TFormVek4Main::MoveOperationPanelToOtherSide() {
    if (OperationPanelIsRight())
        SetOperationPanelToLeft();
    else
        SetOperationPanelToRight();
}

bool TFormVek4Main::OperationPanelShowsHealthCheck() const {
    return Panel && Panel->GetExpandedCategory() == opcHealthCheckup;
}

// The expanding runs the category's button, so the menu, the command table and the panel's own buttons
// do the same (the health check's button also refreshes the report).
void TFormVek4Main::ExpandOperatingInstructionPanel() {
    if (Panel) Panel->sbtnPanelToggleToOperatingInstruction->click();
}

void TFormVek4Main::ExpandHealthCheckPanel() {
    if (Panel) Panel->sbtnPanelToggleToHealthCheckup->click();
}

void TFormVek4Main::ExpandVirtualKBPanel() {
    if (Panel) Panel->sbtnPanelToggleToVirtualKB->click();
}

// Shows the panel first, then clicks the category's button. A value that matches no case would
// leave the panel shown with its category unchanged; the command's entry rejects such numbers
// beforehand.
void TFormVek4Main::OperationPanel_ShowCategory(TVek4OperationPanelCategory ACategory) {
    if (!Panel) return;
    SetOperationPanelVisible(true);
    switch (ACategory) {
    case opcOperatingInstruction:
        ExpandOperatingInstructionPanel();
        break;
    case opcHealthCheckup:
        ExpandHealthCheckPanel();
        break;
    case opcVirtualKB:
        ExpandVirtualKBPanel();
        break;
    }
}

// Going through the category's button also refreshes the report, so no refresh call is needed
// here. False means that there is no panel to show it in.
bool TFormVek4Main::Operation_HealthCheckup() {
    if (!Panel) return false;
    OperationPanel_ShowCategory(opcHealthCheckup);
    return true;
}
