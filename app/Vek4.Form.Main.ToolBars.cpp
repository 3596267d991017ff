// The main toolbar and the seven mode toolbars, built from their rows: each button runs its entry of the
// command table through ToolButton_Call, drops down its menu, or both; the note buttons act on mouse down.
// The enabled state of the visible buttons is asked of their entries once per turn of the event loop
// after a rebuild, a selection, highlight or mode change.

#include "Vek4.Form.Main.h"

#include "MyUtils.VCL.h"
#include "Vek4.AfterPaint.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.DataModule.ImageList.h"
#include "Vek4.Edit.Commands.h"
#include "Vek4.Edit.Globals.h"
#include "Vek4.Edit.KeyMap.h"
#include "Vek4.Form.Main.DropdownRows.h"
#include "Vek4.Form.Main.MenuRows.h"

#include <QAction>
#include <QActionGroup>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QToolBar>
#include <QToolButton>

#include <utility>

namespace {

// The property by which an action is known as a row's button.
constexpr const char *kToolButtonRow = "vekToolButtonRow";

// The menus made on first use by the window; the others are found by name.
constexpr const char *kMenuHelp = "FPopupMenu_Help";
constexpr const char *kMenuExportAndPrint = "FPopupMenu_ExportAndPrint";
constexpr const char *kMenuNote = "FPopupMenu_NoteMenu";
constexpr const char *kMenuOpenFile = "FMenu_OpenFile";

// Tells menus that may not exist yet from those a button can be given at once: the four named
// here, and each one that has drop-down rows. A null name answers false. CreateToolBars leaves
// such a menu off a pure drop-down button, and ToolButton_CanAct keeps that button enabled without
// building anything.
bool IsBuiltOnFirstUse(const char *AMenu) {
    return AMenu && (qstrcmp(AMenu, kMenuHelp) == 0 || qstrcmp(AMenu, kMenuExportAndPrint) == 0 ||
                     qstrcmp(AMenu, kMenuNote) == 0 || qstrcmp(AMenu, kMenuOpenFile) == 0 ||
                     !DropdownMenu_Rows(QLatin1String(AMenu)).empty());
}

// Shown by ToolButton_SetDurationClick when neither the caret nor the start of the selection is at
// a note, in place of the menu.
const QString kHelpSetDuration = QStringLiteral(
    "“设置时值”功能的使用方法：\r\n-------------------------\r\n\r\n(1) 把光标定位到音符的右侧, "
    "点击“设置时值”按钮.\r\n\r\n(2) 对应的快捷键为Tab.\r\n\r\n(3) "
    "也可针对选区操作(此时要求选区的开头必须是音符).");
const QString kHelpDVGroup =
    QStringLiteral("“音值组合”功能的使用方法：\r\n-------------------------\r\n\r\n "
                   "连续输入几个音符，然后立即点击“音值组合”按钮(或者按空格键)，见证奇迹的时刻！\r\n\r\n "
                   "也可拖动鼠标抹黑选中几个音符，然后点击“音值组合”按钮(或者按空格键)。");

// The key that runs the entry with these arguments, as the main menu or the key map has it; empty for
// none.
QString KeyTextFor(const QString &AId, const TVek4CommandArgs &AArgs, int32_t AEditMode) {
    // The main menu is searched first and without regard to the mode, so a key shown in the menu
    // wins over one from the key map. The arguments must match as well as the entry, because
    // several rows may run one entry with different arguments.
    for (const TrecVek4MenuRow &Row : MainMenu_Rows())
        if (Row.Id && Row.Key && AId == QLatin1String(Row.Id) && Row.Args == AArgs)
            return ShortCut_ToKeySequence(Row.Key).toString(QKeySequence::NativeText);
    for (const TrecVek4KeyRow &Row : KeyMap_Rows()) {
        // A row that accepts any modifiers names no single key combination that a hint could
        // print, so it is passed over.
        if (!Row.Id || Row.Shift == kmAny || AId != QLatin1String(Row.Id) || !(Row.Args == AArgs)) continue;
        // When AEditMode is KeyRow_AnyMode, as it is for the main toolbar, this leaves just the
        // rows that hold in any mode.
        if (Row.Mode != KeyRow_AnyMode && Row.Mode != AEditMode) continue;
        // The shortcut is put together from the low byte of the row's key and one flag for each
        // modifier the row asks for, the form that ShortCut_ToKeySequence takes for the menu rows
        // too.
        TVek4ShortCut key = TVek4ShortCut(Row.Key & 0xFF);
        if (Row.Shift & kmShift) key |= ShortCut_Shift;
        if (Row.Shift & kmAlt) key |= ShortCut_Alt;
        if (Row.Shift & kmCtrl) key |= ShortCut_Ctrl;
        const QString text = ShortCut_ToKeySequence(key).toString(QKeySequence::NativeText);
        // A key without a printable name does not end the search; a later row for the same call
        // may have one.
        if (!text.isEmpty()) return text;
    }
    return QString();
}

// The first of the modes 0 to 3 in which the bar shows, used to pick the key for a hint. The main
// toolbar shows in each mode and would wrongly give 0, so it is excluded and gets KeyRow_AnyMode.
int32_t ModeOfBar(TVek4ToolBarKind ABar) {
    for (int32_t m = 0; m < 4; ++m)
        if (ABar != tbkMain && ToolBar_VisibleInMode(ABar, m)) return m;
    return KeyRow_AnyMode;
}

} // namespace

// A function set in FKeyboardModifiers takes the place of the real keyboard. Without one the
// window system is asked for the present state, which can be newer than the last event Qt has
// delivered.
Qt::KeyboardModifiers TFormVek4Main::KeyboardModifiersNow() const {
    return FKeyboardModifiers ? FKeyboardModifiers() : QGuiApplication::queryKeyboardModifiers();
}

bool TFormVek4Main::ShiftAloneHeld() const {
    return Modifiers_IsShiftAlone(KeyboardModifiersNow());
}

QToolBar *TFormVek4Main::GetToolBar(TVek4ToolBarKind AKind) const {
    return AKind < tbkCount ? FToolBars[AKind] : nullptr;
}

QAction *TFormVek4Main::GetToolButton(const QString &AName) const {
    const auto it = FToolButtons.constFind(AName);
    return it == FToolButtons.constEnd() ? nullptr : *it;
}

// Makes all the bars first, then goes through the rows and puts each button on its bar, and shows
// the bars of the current mode last. The order matters: the row loop reads FToolBars, and
// ShowToolBarsOfMode expects the buttons and their waiting pictures to be registered.
void TFormVek4Main::CreateToolBars() {
    auto *modeGroup = new QActionGroup(this);
    modeGroup->setExclusive(true);
    // The buttons made before the toolbars: their commands read or set their state.
    const QHash<QString, QAction *> landed = {
        {QStringLiteral("tbtnPlay"), tbtnPlay},
        {QStringLiteral("tbtnShowAuxInfo"), tbtnShowAuxInfo},
        {QStringLiteral("tbtnJustifyHorzAll"), tbtnJustifyHorzAll},
        {QStringLiteral("tbtnShowFloatTool"), tbtnShowFloatTool},
        {QStringLiteral("tbtnShowOperationPanel"), tbtnShowOperationPanel},
        {QStringLiteral("tbtnGridLines"), tbtnGridLines},
        {QStringLiteral("tbtnModeLayout_Buttons2_KeepWidth"), tbtnModeLayout_Buttons2_KeepWidth}};
    for (int32_t k = 0; k < tbkCount; ++k) {
        auto *bar = new QToolBar(QString::fromLatin1(ToolBar_Name(TVek4ToolBarKind(k))), this);
        bar->setObjectName(QLatin1String(ToolBar_Name(TVek4ToolBarKind(k))));
        bar->setMovable(false);
        bar->setFloatable(false);
        bar->setIconSize(QSize(TDataModule_ImageList::PictureSize, TDataModule_ImageList::PictureSize));
        bar->setToolButtonStyle(k == tbkMain ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
        // The main toolbar has a row of its own, and so has each second toolbar of a mode.
        if (k == tbkStandard_Buttons || k == tbkExtend_Buttons || k == tbkLayout_Buttons2)
            addToolBarBreak(Qt::TopToolBarArea);
        addToolBar(Qt::TopToolBarArea, bar);
        if (k == tbkMain) addToolBarBreak(Qt::TopToolBarArea);
        FToolBars[size_t(k)] = bar;
        // However the bar comes to be shown (its mode, the toolbars' own context menu).
        connect(bar, &QToolBar::visibilityChanged, this, [this, k](bool bVisible) {
            if (bVisible) ToolBar_MakePendingPictures(k);
        });
    }
    const auto &Rows = ToolButton_Rows();
    for (size_t i = 0; i < Rows.size(); ++i) {
        const TrecVek4ToolButtonRow &Row = Rows[i];
        const QString name = QLatin1String(Row.Name);
        QAction *A = landed.value(name);
        // A button made earlier may already have a handler in this window. It is dropped, since
        // the connection to ToolButton_Click below would otherwise make one click act twice.
        if (A)
            disconnect(A, &QAction::triggered, this, nullptr);
        else {
            A = new QAction(this);
            A->setObjectName(name);
        }
        // The text of a button without a caption is its hint. The mode toolbars show icons without
        // text, so this text does not widen them.
        const QString hint = QString::fromUtf8(Row.Hint);
        A->setText(Row.Caption ? QString::fromUtf8(Row.Caption) : hint);
        QString tip = hint;
        // The key in the hint is that of a plain click: the call is made with the default state,
        // so no modifiers and an empty selection. Note rows are left out because their call
        // depends on both.
        if (Row.Rule != tbrNote && Row.Id) {
            const TVek4ToolButtonCall call = ToolButton_Call(Row, {});
            const QString key = KeyTextFor(call.Id, call.Args, ModeOfBar(Row.Bar));
            if (!key.isEmpty()) tip += QStringLiteral(" (快捷键: %1)").arg(key);
        }
        A->setToolTip(tip);
        // The row's index travels with the action, so that ToolBar_MakePendingPictures can find
        // the picture again when the bar is first shown.
        A->setProperty(kToolButtonRow, int(i));
        if (Row.Kind == tbCheck || Row.Kind == tbCheckAllUp || Row.Kind == tbModeGroup) A->setCheckable(true);
        // Args.I[0] of a mode button is the edit mode it switches to. Setting the check here does
        // not emit triggered, so no mode change is run while the toolbars are being built.
        if (Row.Kind == tbModeGroup) {
            modeGroup->addAction(A);
            A->setChecked(Row.Args.I[0] == FEditMode);
        }
        // The pictures of a bar another mode shows are made when the bar is first shown; a button that
        // also stands in a menu gets its picture at once.
        if (!landed.contains(name) && !ToolBar_VisibleInMode(TVek4ToolBarKind(Row.Bar), FEditMode))
            FToolBarPendingIcons[Row.Bar].push_back(A);
        else
            ToolButton_SetPicture(A, Row);
        QToolBar *bar = FToolBars[Row.Bar];
        if (Row.bSeparatorBefore) bar->addSeparator();
        bar->addAction(A);
        if (Row.Kind == tbHidden) A->setVisible(false);
        // QToolBar makes the widget when the action is added, so it can be fetched only after
        // addAction. The menu, the popup mode and the event filter belong to this widget, not to
        // the action.
        auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(A));
        if (button) {
            button->setObjectName(name + QStringLiteral("_Button"));
            // A menu that exists now and is not made at the click shows beside the face; a button with a
            // face of its own makes its drop-down now, for the arrow beside it.
            if (Row.Menu && (!IsBuiltOnFirstUse(Row.Menu) || Row.Rule != tbrDropDown))
                if (QMenu *menu = ToolButton_MenuOf(Row, Row.Rule != tbrDropDown)) {
                    button->setMenu(menu);
                    // With InstantPopup a press anywhere on the button opens the menu. With
                    // MenuButtonPopup the face still triggers the action, and so runs the row's
                    // entry, while the arrow opens the menu.
                    button->setPopupMode(Row.Rule == tbrDropDown ? QToolButton::InstantPopup
                                                                 : QToolButton::MenuButtonPopup);
                }
            // A note button acts on the press, through ToolButton_EventFilter. For this reason its
            // triggered signal is left unconnected below; with both, one click would enter the
            // note twice.
            if (Row.Rule == tbrNote) button->installEventFilter(this);
        }
        if (Row.Rule != tbrNote)
            connect(A, &QAction::triggered, this, [this, name] { ToolButton_Click(name); });
        FToolButtons.insert(name, A);
    }
    ShowToolBarsOfMode();
}

// Finds the row's menu by name: first the menus the window already holds, then the popup menus of
// the modes, then those made on demand. With bBuild false nothing is created, and a menu not yet
// made comes back as nullptr; ToolButton_CanAct relies on this when it merely asks.
QMenu *TFormVek4Main::ToolButton_MenuOf(const TrecVek4ToolButtonRow &ARow, bool bBuild) {
    if (!ARow.Menu) return nullptr;
    const QString name = QLatin1String(ARow.Menu);
    if (name == QLatin1String(kMenuOpenFile)) return FMenu_OpenFile;
    if (name == QLatin1String("DropdonwMenu_HighlightedModeGroup")) return DropdonwMenu_HighlightedModeGroup;
    static const char *const popupNames[] = {"PopupMenu_StandardMode", "PopupMenu_ExtendMode",
                                             "PopupMenu_PageMode", "PopupMenu_LayoutMode"};
    // The index is cast straight to TVek4PopupMenuKind, so the names above must stand in the order
    // of that enum.
    for (int32_t k = 0; k < 4; ++k)
        if (name == QLatin1String(popupNames[k])) return GetPopupMenu(TVek4PopupMenuKind(k));
    // The address of the member is taken, not its value, because the create functions below assign
    // the member and the result is read through this pointer afterwards. It stays null for menus
    // that come from the drop-down rows.
    QMenu **built = name == QLatin1String(kMenuHelp)             ? &FPopupMenu_Help
                    : name == QLatin1String(kMenuExportAndPrint) ? &FPopupMenu_ExportAndPrint
                    : name == QLatin1String(kMenuNote)           ? &FPopupMenu_NoteMenu
                                                                 : nullptr;
    // The toolbars' drop-down menus are made from their rows at their first use.
    if (!built) return bBuild ? DropdownMenu_Get(name) : findChild<QMenu *>(name, Qt::FindDirectChildrenOnly);
    if (!*built && bBuild) {
        if (built == &FPopupMenu_Help)
            CreateHelpMenu();
        else if (built == &FPopupMenu_ExportAndPrint)
            CreateExportAndPrintMenu();
        else
            CreateNoteMenu();
    }
    return *built;
}

// A copy asks its originals before it shows, so each item is enabled as its original would be.
void TFormVek4Main::ToolButton_WatchCopiedMenu(QMenu *ACopy, const std::vector<QMenu *> &AOriginals,
                                               bool bMainMenu) {
    // Gives the menus together with all their nested submenus and skips null entries, so callers
    // may pass a menu that was not found. It runs at each showing and therefore sees submenus
    // added since the copy was made.
    const auto withSubmenus = [](const std::vector<QMenu *> &AMenus) {
        std::vector<QMenu *> all;
        for (QMenu *M : AMenus) {
            if (!M) continue;
            all.push_back(M);
            for (QMenu *Sub : M->findChildren<QMenu *>())
                all.push_back(Sub);
        }
        return all;
    };
    // The originals are refreshed first, since their enabled and checked states may be out of date
    // while their own menu is closed. They are then matched with the copies by objectName; an item
    // without a name, or without a namesake, keeps the state it has.
    connect(ACopy, &QMenu::aboutToShow, this, [this, ACopy, AOriginals, bMainMenu, withSubmenus] {
        QHash<QString, QAction *> originals;
        for (QMenu *M : withSubmenus(AOriginals)) {
            if (bMainMenu)
                MainMenu_BeforeShow(M);
            else
                PopupMenu_BeforeShow(M);
            for (QAction *A : M->actions())
                if (!A->objectName().isEmpty()) originals.insert(A->objectName(), A);
        }
        for (QMenu *M : withSubmenus({ACopy}))
            for (QAction *A : M->actions())
                if (QAction *O = originals.value(A->objectName())) {
                    A->setEnabled(O->isEnabled());
                    A->setChecked(O->isChecked());
                }
    });
    // MainMenu_BeforeShow was called for originals that never really open, so MainMenu_AfterHide
    // is called for the same menus when the copy closes. The popup menus have no such counterpart
    // here.
    if (bMainMenu)
        connect(ACopy, &QMenu::aboutToHide, this, [this, AOriginals, withSubmenus] {
            for (QMenu *M : withSubmenus(AOriginals))
                MainMenu_AfterHide(M);
        });
}

// If mnuHelp is not found the menu is still made, but empty. FPopupMenu_Help is then set all the
// same, and ToolButton_MenuOf does not try again at each click.
void TFormVek4Main::CreateHelpMenu() {
    QMenu *help = findChild<QMenu *>(QStringLiteral("mnuHelp"));
    FPopupMenu_Help = new QMenu(this);
    FPopupMenu_Help->setObjectName(QLatin1String(kMenuHelp));
    if (help) TKtMyUtilsVCL::AddMenu_MenuItemToMenu(FPopupMenu_Help, help->menuAction());
    ToolButton_WatchCopiedMenu(FPopupMenu_Help, {help}, true);
}

void TFormVek4Main::CreateExportAndPrintMenu() {
    QMenu *exportMenu = findChild<QMenu *>(QStringLiteral("mnuExport"));
    FPopupMenu_ExportAndPrint = new QMenu(this);
    FPopupMenu_ExportAndPrint->setObjectName(QLatin1String(kMenuExportAndPrint));
    // Just the plain items of the export menu are copied; an entry that opens a submenu is left
    // out. The print item follows after a separator.
    if (exportMenu)
        for (QAction *A : exportMenu->actions())
            if (!A->menu())
                FPopupMenu_ExportAndPrint->addAction(
                    TKtMyUtilsVCL::CloneMenuItem(A, FPopupMenu_ExportAndPrint));
    FPopupMenu_ExportAndPrint->addSeparator();
    if (QAction *print = findChild<QAction *>(QStringLiteral("mnuPrint"), Qt::FindDirectChildrenOnly))
        FPopupMenu_ExportAndPrint->addAction(TKtMyUtilsVCL::CloneMenuItem(print, FPopupMenu_ExportAndPrint));
    // An original is found only if it stands in one of the menus listed here or in their submenus.
    // The menu above mnuExport is therefore listed too, if there is one, so that items outside the
    // export menu can be matched.
    ToolButton_WatchCopiedMenu(
        FPopupMenu_ExportAndPrint,
        {exportMenu, qobject_cast<QMenu *>(exportMenu ? exportMenu->parent() : nullptr)}, true);
}

// The notes submenu belongs to a popup menu and not to the main menu, so the copy is watched with
// bMainMenu false and its originals are refreshed by PopupMenu_BeforeShow.
void TFormVek4Main::CreateNoteMenu() {
    QMenu *extend = GetPopupMenu(pmkExtendMode);
    QMenu *note = extend ? extend->findChild<QMenu *>(QStringLiteral("mnuPopExtend_Note")) : nullptr;
    FPopupMenu_NoteMenu = new QMenu(this);
    FPopupMenu_NoteMenu->setObjectName(QLatin1String(kMenuNote));
    if (note) TKtMyUtilsVCL::AddMenu_MenuItemToMenu(FPopupMenu_NoteMenu, note->menuAction());
    ToolButton_WatchCopiedMenu(FPopupMenu_NoteMenu, {note}, false);
}

void TFormVek4Main::ToolButton_SetPicture(QAction *A, const TrecVek4ToolButtonRow &ARow) {
    TDataModule_ImageList &Pictures = DataModule_ImageList();
    QImage pic;
    if (ARow.Picture.List == ToolPictureList_BasicSymbol)
        pic = Pictures.ImageListToolBarModeStandard_BasicSymbol(ARow.Picture.Index);
    else if (ARow.Picture.List == ToolPictureList_Buttons)
        pic = Pictures.ImageListToolBarModeStandard_Buttons(ARow.Picture.Index);
    // A row without a picture, with List 0, leaves the image null, and the action keeps whatever
    // icon it had.
    if (!pic.isNull()) A->setIcon(QIcon(QPixmap::fromImage(pic)));
}

void TFormVek4Main::ToolBar_MakePendingPictures(int32_t ABar) {
    const auto &Rows = ToolButton_Rows();
    // The waiting list is emptied before it is worked through. ShowToolBarsOfMode and the
    // visibilityChanged handler can both come here for one showing; the second finds nothing to
    // do.
    for (QAction *A : std::exchange(FToolBarPendingIcons[size_t(ABar)], {})) {
        const int32_t i = A->property(kToolButtonRow).toInt();
        if (i >= 0 && size_t(i) < Rows.size()) ToolButton_SetPicture(A, Rows[size_t(i)]);
    }
}

void TFormVek4Main::ShowToolBarsOfMode() {
    // One repaint for the whole exchange of toolbars.
    const bool bUpdates = updatesEnabled();
    // The earlier setting is put back at the end, not simply true, so a caller that has switched
    // updates off itself is not overruled.
    setUpdatesEnabled(false);
    for (int32_t k = 0; k < tbkCount; ++k) {
        if (!FToolBars[size_t(k)]) continue;
        const bool bVisible = ToolBar_VisibleInMode(TVek4ToolBarKind(k), FEditMode);
        // The pictures are made before the bar is shown, so it does not appear first with empty
        // buttons.
        if (bVisible) ToolBar_MakePendingPictures(k);
        FToolBars[size_t(k)]->setVisible(bVisible);
    }
    setUpdatesEnabled(bUpdates);
}

// Gathers what is the same for all buttons. bDownAfterClick stays false here, since it differs
// from button to button; ToolButton_CallNow and ToolButton_CanAct fill it in.
TVek4ToolButtonState TFormVek4Main::ToolButton_StateNow(Qt::KeyboardModifiers AModifiers) const {
    TVek4ToolButtonState S;
    S.Modifiers = AModifiers;
    S.bSelectionEmpty = GetSelection().IsEmpty();
    S.bKeepWidth = IsKeepWidthMode();
    S.RightlineInterval4 = GetRightlineInterval4();
    return S;
}

int32_t TFormVek4Main::GetRightlineInterval4() const {
    // The radio items of the 4th button's menu name the intervals 4 .. 8; none checked, or no menu yet,
    // means the 4th.
    std::vector<bool> checked;
    // The menu is looked up but not built, as asking for the interval must not create it. One flag
    // is taken per action in menu order, so the place of the checked item decides the interval.
    if (const QMenu *M = findChild<QMenu *>(QStringLiteral("DropdownMenu_AdjustRightlineSpacing"),
                                            Qt::FindDirectChildrenOnly))
        for (const QAction *A : M->actions())
            checked.push_back(A->isChecked());
    return DropdownRightline_Interval(checked);
}

TVek4ToolButtonCall TFormVek4Main::ToolButton_CallNow(const TrecVek4ToolButtonRow &ARow,
                                                      Qt::KeyboardModifiers AModifiers) const {
    TVek4ToolButtonState S = ToolButton_StateNow(AModifiers);
    // Qt toggles a checkable action before it emits triggered, so during a click isChecked is
    // already the state after it.
    if (const QAction *A = GetToolButton(QLatin1String(ARow.Name))) S.bDownAfterClick = A->isChecked();
    return ToolButton_Call(ARow, S);
}

// Runs the click of every button except the note buttons. The result is false when there is no
// such row or no buffer, when the row's rule or the lyric check refuses, or when the entry itself
// reports failure.
bool TFormVek4Main::ToolButton_Click(const QString &AName) {
    const TrecVek4ToolButtonRow *Row = ToolButton_FindRow(AName);
    if (!Row || !GetSimpleBuffer()) return false;
    QAction *A = GetToolButton(AName);
    // The click has already checked the button. It is set back to what FEditMode says, so that the
    // mark follows the mode and does not run ahead of the command that changes it.
    if (Row->Kind == tbModeGroup && A) A->setChecked(Row->Args.I[0] == FEditMode);
    // This button is pure state that other rows read through IsKeepWidthMode. There is no entry to
    // run, and the hint appears when the button goes down, not when it is released.
    if (Row->Rule == tbrKeepWidthHint) {
        if (IsKeepWidthMode()) ShowOperationHint(ofhtLineLockButtonPressed, QString());
        return true;
    }
    if (Row->Rule == tbrDropDown) return ToolButton_DropDown(*Row);
    const TVek4ToolButtonCall call = ToolButton_CallNow(*Row, KeyboardModifiersNow());
    // An empty call means that the rule refused the click, as tbrNoModifier does while Ctrl is
    // held.
    if (call.IsNone()) return false;
    // The check comes before the run, so that the user gets its message and the entry is not
    // started.
    if (Row->Rule == tbrCheckLyric && !FEditCommands->CheckHighlightIsLyric(true)) return false;
    return FCommandTable->Run(call.Id, call.Args);
}

// Builds the menu if need be and opens it below the button. True means that the menu was opened,
// not that an item was chosen.
bool TFormVek4Main::ToolButton_DropDown(const TrecVek4ToolButtonRow &ARow) {
    QMenu *menu = ToolButton_MenuOf(ARow, true);
    QAction *A = GetToolButton(QLatin1String(ARow.Name));
    if (!menu || !A) return false;
    QToolBar *bar = FToolBars[ARow.Bar];
    QWidget *button = bar ? bar->widgetForAction(A) : nullptr;
    // A menu made at this first click has not been attached by CreateToolBars, so it is attached
    // now; on later clicks it is already the button's menu.
    if (auto *tb = qobject_cast<QToolButton *>(button); tb && tb->menu() != menu) tb->setMenu(menu);
    // Opened without waiting for it to close, as a click on the arrow would open it.
    menu->popup(GetPopPosForPopupMenu_FromButton(button));
    return true;
}

// AModifiers is handed in by the caller and not read here, so that the call is made with the keys
// held at the press.
bool TFormVek4Main::ToolButton_NoteMouseDown(const QString &AName, Qt::KeyboardModifiers AModifiers) {
    const TrecVek4ToolButtonRow *Row = ToolButton_FindRow(AName);
    if (!Row || Row->Rule != tbrNote || !GetSimpleBuffer()) return false;
    const TVek4ToolButtonCall call = ToolButton_CallNow(*Row, AModifiers);
    return FCommandTable->Run(call.Id, call.Args);
}

void TFormVek4Main::ToolButton_NoteMouseUp() {
    if (GetSimpleBuffer()) FCommandTable->Run(QStringLiteral("PreviewNotesOff"), CommandArgs_B(true));
}

// Takes the press and release of a note button. The result is false in each case, so the event
// still reaches the button, which draws itself pressed and released as usual.
bool TFormVek4Main::ToolButton_EventFilter(QObject *AWatched, QEvent *AEvent) {
    if (AEvent->type() != QEvent::MouseButtonPress && AEvent->type() != QEvent::MouseButtonRelease)
        return false;
    auto *button = qobject_cast<QToolButton *>(AWatched);
    if (!button || !button->defaultAction()) return false;
    const QString name = button->defaultAction()->objectName();
    if (AEvent->type() == QEvent::MouseButtonPress)
        // The modifiers count as they are at the press; a key let go before the release changes nothing.
        ToolButton_NoteMouseDown(name, KeyboardModifiersNow());
    else
        ToolButton_NoteMouseUp();
    return false;
}

// The type is registered once, at the first call, and kept in a static; registering again would
// give another number, and the posted event would not be recognised.
QEvent::Type TFormVek4Main::ToolBarUpdateEventType() {
    static const QEvent::Type Type = QEvent::Type(QEvent::registerEventType());
    return Type;
}

// Many changes within one turn lead to one refresh: the first posts the event and sets the flag,
// the others return at once. Before CreateToolBars has run there are no buttons, and nothing is
// posted.
void TFormVek4Main::UpdateToolBarButtons_Later() {
    if (FToolBarUpdatePending || FToolButtons.isEmpty()) return;
    FToolBarUpdatePending = true;
    // Below the priority of paint requests: asking every button's command whether it could act takes
    // milliseconds on a long song, and the edited page reaches the screen first. A direct refresh in
    // between makes this one unneeded.
    PostAfterPaint(this, ToolBarUpdateEventType());
}

void TFormVek4Main::UpdateToolBarButtons() {
    // The flag is cleared before the work, so a change that arrives while the commands are being
    // asked can post another refresh.
    FToolBarUpdatePending = false;
    ++FToolBarUpdateCount;
    const bool bModel = GetSimpleBuffer() != nullptr;
    // Shared answers hold for one refresh only; the selection or the buffer may have changed since
    // the last.
    FToolBarSharedAnswers.clear();
    // The buttons are asked as for a click without modifiers. With the keys really held, a
    // tbrNoModifier button would turn grey just because Ctrl was down at the moment of the
    // refresh.
    const TVek4ToolButtonState S = ToolButton_StateNow(Qt::NoModifier);
    const auto &Rows = ToolButton_Rows();
    for (const TrecVek4ToolButtonRow &Row : Rows) {
        // Buttons of hidden bars are not asked and keep their old state; a refresh after the mode
        // change brings them up to date.
        if (!ToolBar_VisibleInMode(Row.Bar, FEditMode) || Row.Kind == tbHidden) continue;
        QAction *A = GetToolButton(QLatin1String(Row.Name));
        if (!A) continue;
        A->setEnabled(bModel && ToolButton_CanAct(Row, S, A->isChecked()));
    }
}

bool TFormVek4Main::ToolButton_CanAct(const TrecVek4ToolButtonRow &ARow, TVek4ToolButtonState AState,
                                      bool bDown) {
    if (ARow.Rule == tbrKeepWidthHint) return true;
    // A menu made at first use is taken to be available, since building it just to enable a button
    // would defeat the delay. Any other menu must already exist.
    if (ARow.Rule == tbrDropDown)
        return IsBuiltOnFirstUse(ARow.Menu) ? true : ToolButton_MenuOf(ARow, false) != nullptr;
    // A check button is asked for the state a click would give it.
    AState.bDownAfterClick = !bDown;
    const TVek4ToolButtonCall call = ToolButton_Call(ARow, AState);
    if (call.IsNone()) return false;
    // If, say, twelve visible rows run one entry and are marked as sharing, the first asks CanRun
    // and the other eleven take its answer from the table. An unmarked row asks with its own
    // arguments each time.
    if (!ARow.bAnswerSharedByEntry) return FCommandTable->CanRun(call.Id, call.Args);
    // The key is the entry the rule arrived at, not the row's own Id, since a rule can change the
    // entry.
    const auto it = FToolBarSharedAnswers.constFind(call.Id);
    if (it != FToolBarSharedAnswers.constEnd()) return *it;
    const bool bCan = FCommandTable->CanRun(call.Id, call.Args);
    FToolBarSharedAnswers.insert(call.Id, bCan);
    return bCan;
}

bool TFormVek4Main::ToolButton_SetDurationClick() {
    const TVek4SimpleBuffer *M = GetSimpleBuffer();
    if (!M) return false;
    QAction *A = GetToolButton(QStringLiteral("tbtnToolBarModeStandard_Buttons_SetDuration"));
    // The menu opens at the button even when the command came from a key; without the button or
    // its bar the chooser is given nullptr.
    if (M->CaretPosIsNote_Or_SelectionStartIsNote())
        return CreateAndPopupMenuForSetDuration_FromButton(
            A && FToolBars[tbkStandard_Buttons] ? FToolBars[tbkStandard_Buttons]->widgetForAction(A)
                                                : nullptr);
    ShowMessage(kHelpSetDuration);
    return false;
}

bool TFormVek4Main::ToolButton_ToggleDVGroupClick() {
    const TVek4SimpleBuffer *M = GetSimpleBuffer();
    if (!M) return false;
    QToolBar *bar = FToolBars[tbkStandard_Buttons];
    const auto widget = [this, bar](const char *AName) -> QWidget * {
        QAction *A = GetToolButton(QLatin1String(AName));
        return A && bar ? bar->widgetForAction(A) : nullptr;
    };
    // The choice is made anew at each click. Both choosers can come from this one button, but the
    // duration chooser opens at the duration button, where the user would otherwise find it.
    if (DurationButton_WantsDurationMenu(*M, GetSelection(), Edit_GetNotesEnteredCount()))
        return CreateAndPopupMenuForSetDuration_FromButton(
            widget("tbtnToolBarModeStandard_Buttons_SetDuration"));
    // The help text is the fallback: it appears when the beat-group chooser reports that it did
    // not open.
    if (CreateAndPopupMenuForSetDVGroup_FromButton(widget("tbtnToolBarModeStandard_Buttons_ToggleDVGroup")))
        return true;
    ShowMessage(kHelpDVGroup);
    return false;
}

void TFormVek4Main::FillCommandTable_ToolBars() {
    TVek4CommandTable &T = *FCommandTable;
    using A = const TVek4CommandArgs &;
    // The condition under which both entries can run. CanRun gives it to the refresh, so the
    // buttons are grey without a buffer or outside the standard mode.
    const auto standard = [this](A) { return GetSimpleBuffer() && FEditMode == emStandard; };
    // clang-format off
    T.Fill(QStringLiteral("tbtnToolBarModeStandard_Buttons_SetDurationClick"), [this](A) { return ToolButton_SetDurationClick(); }, standard);
    T.Fill(QStringLiteral("tbtnToolBarModeStandard_Buttons_ToggleDVGroupClick"), [this](A) { return ToolButton_ToggleDVGroupClick(); }, standard);
    // clang-format on
    // Entries the rows name that no command has filled yet: their buttons stay grey.
    for (const TrecVek4ToolButtonRow &Row : ToolButton_Rows())
        if (Row.Id) T.Declare(QLatin1String(Row.Id));
}
