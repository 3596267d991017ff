// The main menu: built from its rows, each item running its command-table entry; the menus made at run
// time; the start-up shortcuts; and the handlers of the items that do more than one call.

#include "Vek4.Form.Main.h"

#include "MyUtils.FineTimer.h"
#include "MyUtils.VCL.h"
#include "MyUtils.Windows.Dialogs.h"
#include "Vek4.Basic.FileNames.h"
#include "Vek4.Form.Main.MenuRows.h"
#include "Vek4.Form.OperationPanel.h"
#include "Vek4.RecentFiles.h"

#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QUrl>

namespace {

// The row an item was built from travels in its data, so a copy of the item is told apart the same way.
constexpr int kRowIndexBase = 1;
// Dynamic property telling MainMenu_AfterHide whether it may reset the item's enabled state: true
// for visible items their row made, false for hidden items and those taken over.
constexpr const char *kRowKeepsEnabled = "vekRowKeepsEnabled";

// Null unless both the data and the object name agree with a row. An item without data, such as a
// separator or a submenu's own action, fails here; a stored 0 becomes index -1 and is refused,
// while 1 means row 0. The name test rejects items that keep some number of their own in their
// data.
const TrecVek4MenuRow *RowOfItem(const QAction *AItem) {
    bool ok = false;
    const int i = AItem->data().toInt(&ok) - kRowIndexBase;
    const auto &Rows = MainMenu_Rows();
    if (!ok || i < 0 || size_t(i) >= Rows.size() ||
        AItem->objectName() != QLatin1String(Rows[size_t(i)].Name))
        return nullptr;
    return &Rows[size_t(i)];
}

// The help files of the ten illustrated tutorials, by tag.
constexpr const char *kTutorialFiles[] = {
    "VEK5图文教程-快速入门",
    "VEK5图文教程-怎样打歌谱",
    "VEK5图文教程-怎样打合唱谱",
    "VEK5图文教程-怎样打器乐谱",
    "VEK5图文教程-怎样打戏曲谱",
    "VEK5图文教程-怎样排版",
    "VEK5图文教程-怎样谱字混排",
    "VEK5图文教程-怎样使用临时声部",
    "VEK5图文教程-附录1：重要界面元素概览",
    "VEK5图文教程-附录2：常见乐谱元素概览",
};

} // namespace

// Turns one row into an action owned by the window. An existing direct child of the same name is
// reused, otherwise one is made; either way it ends up running the row's command.
QAction *TFormVek4Main::MainMenu_AddItem(QMenu *AMenu, size_t ARowIndex) {
    const TrecVek4MenuRow &Row = MainMenu_Rows()[ARowIndex];
    const QString name = QLatin1String(Row.Name);
    // The display aids made their items already; the row takes them over.
    QAction *A = findChild<QAction *>(name, Qt::FindDirectChildrenOnly);
    // Their owners keep the enabled state of items taken over; the rows keep that of their own items.
    const bool bTakenOver = A != nullptr;
    // Drops every earlier receiver of the signal; otherwise one click would run the old handler as
    // well as the table's command.
    if (bTakenOver)
        disconnect(A, &QAction::triggered, nullptr, nullptr);
    else {
        A = new QAction(QString::fromUtf8(Row.Caption), this);
        A->setObjectName(name);
    }
    A->setData(int(ARowIndex) + kRowIndexBase);
    A->setCheckable(Row.Kind == mrCheck || Row.Kind == mrRadio);
    // A key of 0 leaves the shortcut of a taken-over item as it was. SetShortCut may still replace
    // the key afterwards.
    if (Row.Key) A->setShortcut(ShortCut_ToKeySequence(Row.Key));
    const QString id = QLatin1String(Row.Id);
    const TVek4CommandArgs args = Row.Args;
    // Captures the id and arguments, not the command, so the table is consulted at each trigger
    // rather than when the menu is built.
    connect(A, &QAction::triggered, this, [this, id, args] { FCommandTable->Run(id, args); });
    A->setProperty(kRowKeepsEnabled, !bTakenOver && Row.bVisible);
    // A hidden item is never seen greyed: it only passes its key on, and an empty entry does nothing.
    if (!bTakenOver) A->setEnabled(!Row.bVisible || FCommandTable->IsFilled(id));
    // A shortcut works only while its action belongs to some widget. A hidden item is therefore
    // added to the window itself, as no menu will hold it.
    if (!Row.bVisible)
        addAction(A);
    else if (AMenu)
        AMenu->addAction(A);
    return A;
}

// Brings enabled and check states up to date just before the menu opens. Items without a row, such
// as the demo songs, keep the state they have.
void TFormVek4Main::MainMenu_BeforeShow(QMenu *AMenu) {
    for (QAction *A : AMenu->actions()) {
        const TrecVek4MenuRow *Row = RowOfItem(A);
        if (!Row || !Row->Id) continue;
        const QString id = QLatin1String(Row->Id);
        // The row's arguments go into the question, so items sharing one id can differ in state.
        A->setEnabled(FCommandTable->CanRun(id, Row->Args));
        const TVek4Command *C = FCommandTable->Find(id);
        // setChecked does not emit triggered, so the command is not run again. Radio items are
        // left out: their exclusive group keeps their marks.
        if (C && C->Checked && Row->Kind == mrCheck) A->setChecked(C->Checked());
    }
    // The colour-scheme copies follow their originals.
    if (AMenu->objectName() == QLatin1String("mnuHighlightedModeGroup"))
        for (QAction *A : AMenu->actions())
            for (QAction *Src : DropdonwMenu_HighlightedModeGroupItems)
                if (Src && Src->objectName() == A->objectName()) A->setChecked(Src->isChecked());
}

// Undoes the greying done for display. A disabled action ignores its shortcut, so an item greyed
// when the menu was last open would stay deaf to its key even after its command became possible.
void TFormVek4Main::MainMenu_AfterHide(QMenu *AMenu) {
    for (QAction *A : AMenu->actions())
        if (const TrecVek4MenuRow *Row = RowOfItem(A);
            Row && Row->Id && A->property(kRowKeepsEnabled).toBool())
            A->setEnabled(FCommandTable->IsFilled(QLatin1String(Row->Id)));
}

// Walks the rows once with a stack of open menus, whose back receives the next item. For instance,
// File gives [File], the template submenu [File, Template], its end row [File] again, and the Edit
// row replaces the lot by [Edit].
void TFormVek4Main::CreateMenus() {
    const auto &Rows = MainMenu_Rows();
    std::vector<QMenu *> stack;
    QActionGroup *group = nullptr;
    const auto watch = [this](QMenu *M) {
        connect(M, &QMenu::aboutToShow, this, [this, M] { MainMenu_BeforeShow(M); });
        connect(M, &QMenu::aboutToHide, this, [this, M] { MainMenu_AfterHide(M); });
    };
    // The first row must be a top menu: the other kinds, the end row apart, use stack.back(),
    // which is undefined on an empty stack.
    for (size_t i = 0; i < Rows.size(); ++i) {
        const TrecVek4MenuRow &Row = Rows[i];
        const QString name = QLatin1String(Row.Name);
        switch (Row.Kind) {
        case mrTopMenu:
            // Replaces the whole stack, so a top menu needs no end row before the next one.
            stack.assign(1, menuBar()->addMenu(QString::fromUtf8(Row.Caption)));
            stack.back()->setObjectName(name);
            watch(stack.back());
            break;
        case mrSubmenu: {
            QMenu *M = stack.back()->addMenu(QString::fromUtf8(Row.Caption));
            M->setObjectName(name);
            M->menuAction()->setObjectName(name);
            watch(M);
            stack.push_back(M);
            // Radio items of a new submenu start a group of their own instead of joining that of
            // an outer menu.
            group = nullptr;
            break;
        }
        case mrEnd:
            // The guard keeps the top menu on the stack even if there is one end row too many.
            if (stack.size() > 1) stack.pop_back();
            group = nullptr;
            break;
        case mrSeparator:
            stack.back()->addSeparator();
            break;
        case mrItem:
        case mrCheck:
        case mrRadio: {
            QAction *A = MainMenu_AddItem(stack.back(), i);
            if (Row.Kind == mrRadio) {
                // Made at the first radio item and shared by those that follow until a submenu
                // starts or ends. Action groups are exclusive by default, so checking one item
                // unchecks the others.
                if (!group) group = new QActionGroup(stack.back());
                group->addAction(A);
            }
            break;
        }
        }
    }
    // The order must follow the edit-mode values, since the array is read by them, and there must
    // be at least as many names as the array has places. The same holds for the scales below.
    static const char *const modeNames[] = {"mnuEditMode_Standard", "mnuEditMode_Extend", "mnuEditMode_Page",
                                            "mnuEditMode_Layout"};
    for (size_t m = 0; m < mnuEditModes.size(); ++m)
        mnuEditModes[m] = findChild<QAction *>(QLatin1String(modeNames[m]), Qt::FindDirectChildrenOnly);
    static const char *const scaleNames[] = {
        "mnuViewScalePercent25",  "mnuViewScalePercent50",  "mnuViewScalePercent75", "mnuViewScalePercent100",
        "mnuViewScalePercent150", "mnuViewScalePercent200", "mnuViewScalePercent500"};
    for (size_t s = 0; s < mnuViewScales.size(); ++s)
        mnuViewScales[s] = findChild<QAction *>(QLatin1String(scaleNames[s]), Qt::FindDirectChildrenOnly);
    // Marks the starting choices without running their commands, as setChecked does not emit
    // triggered.
    if (mnuEditModes[emStandard]) mnuEditModes[emStandard]->setChecked(true);
    if (mnuViewScales[vslPercent100]) mnuViewScales[vslPercent100]->setChecked(true);
    // The recent files are a menu made anew at every change: their row's item only carries it.
    if (QMenu *slot = findChild<QMenu *>(QStringLiteral("mnuRecentFiles"))) {
        QMenu *file = findChild<QMenu *>(QStringLiteral("mnuFile"));
        mnuRecentFiles = new QAction(slot->title(), this);
        mnuRecentFiles->setObjectName(QStringLiteral("mnuRecentFiles"));
        // Inserting before removing uses the empty submenu as a position marker, so the new item
        // lands exactly where the row stands in the File menu.
        file->insertAction(slot->menuAction(), mnuRecentFiles);
        file->removeAction(slot->menuAction());
        delete slot;
    }

    // These calls come last because the first three find their items and menus by name, which must
    // exist by then.
    SetShortCut();
    CreateDemoSongsMenu();
    CreateHighlightedModeGroupMenu();
    CreateOpenFileMenu();
    RecentFilesMenu_Rebuild();
}

// Applies the main-menu group of the start-up shortcuts over the keys from the rows. Redo, for
// example, has key 0 in its row and gets Ctrl+Shift+Z here. Names with no matching item are
// skipped.
void TFormVek4Main::SetShortCut() {
    for (const TrecVek4ShortCutRow &Row : ShortCut_Rows()) {
        if (Row.Group != scgMainMenu) continue;
        if (QAction *A = findChild<QAction *>(QLatin1String(Row.ItemName), Qt::FindDirectChildrenOnly))
            A->setShortcut(ShortCut_ToKeySequence(Row.Key));
    }
}

// Fills the submenu once; a second call finds it non-empty and adds no duplicates.
void TFormVek4Main::CreateDemoSongsMenu() {
    QMenu *M = findChild<QMenu *>(QStringLiteral("mnuDemoSongs"));
    if (!M || !M->isEmpty()) return;
    for (const QString &name : DemoTable()) {
        if (name == DemoTable_Separator)
            M->addSeparator();
        else
            M->addAction(name, this, [this, name] { LoadDemoFile(name); });
    }
}

// Copies the drop-down's items, so that menu must exist first; if it does not, the submenu stays
// empty and a later call can still fill it. MainMenu_BeforeShow keeps the copies' marks in step by
// object name.
void TFormVek4Main::CreateHighlightedModeGroupMenu() {
    QMenu *M = findChild<QMenu *>(QStringLiteral("mnuHighlightedModeGroup"));
    if (!M || !M->isEmpty() || !DropdonwMenu_HighlightedModeGroup) return;
    TKtMyUtilsVCL::AddMenu_MenuToMenu(M, DropdonwMenu_HighlightedModeGroup);
}

void TFormVek4Main::CreateOpenFileMenu() {
    if (!FMenu_OpenFile) FMenu_OpenFile = new QMenu(this);
}

// ---------------------------------------------------------------------------------------------------
// Handlers

bool TFormVek4Main::mnuDeleteClick(bool bOnlyCalc) {
    static const char *const ids[] = {"Operation_Delete_StandardMode", "Operation_Delete_ExtendMode",
                                      "Operation_Delete_PageMode"};
    // Modes after emPage have no delete command, and this test also keeps the index below within
    // the three ids.
    if (FEditMode > emPage) return false;
    const QString id = QLatin1String(ids[FEditMode]);
    // Standard mode deletes to the left.
    const TVek4CommandArgs args = CommandArgs_B(FEditMode == emStandard);
    // Asking and doing share one id and one set of arguments, so the item's enabled state matches
    // what a click would do.
    return bOnlyCalc ? FCommandTable->CanRun(id, args) : FCommandTable->Run(id, args);
}

// The tag is an index into kTutorialFiles, so the rows' arguments must keep that array's order: 8
// opens the first appendix. A tag out of range loads nothing.
bool TFormVek4Main::mnuTutorialClick(int32_t ATag) {
    if (ATag < 0 || ATag >= int32_t(std::size(kTutorialFiles))) return false;
    LoadHelpFile(QString::fromUtf8(kTutorialFiles[ATag]));
    return true;
}

bool TFormVek4Main::mnuWhatsNewClick() {
    const QString path = BaseFolder() + QStringLiteral("help/What's New.txt");
    if (QFileInfo(path).isFile()) return OpenWithDefaultProgram(path);
    ShowMessage(QStringLiteral("没有找到文件:\r\n%1").arg(path));
    return false;
}

// Redraws under a timer, then opens an extra display if exactly one of Shift or Ctrl is held. The
// result is that of the redraw alone.
bool TFormVek4Main::mnuRedrawClick() {
    TKtFineTimer::Start(0);
    const bool bDone = Operation_Redraw();
    // Stopped before any dialog opens, so the time the dialog stays up is not measured.
    TKtFineTimer::Stop(0);
    // Reads the keyboard's real state after the redraw, so the key must still be down by then. The
    // mask removes other modifier bits, and the equality tests below make Ctrl+Shift open neither
    // display.
    const Qt::KeyboardModifiers mods =
        QApplication::queryKeyboardModifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (mods == Qt::ShiftModifier)
        FCommandTable->Run(QStringLiteral("ShowDialog_ShowFineTimerResults"));
    else if (mods == Qt::ControlModifier)
        FCommandTable->Run(QStringLiteral("Test_ShowCursorInfo"));
    return bDone;
}

// Empty when there is no buffer, the index is out of range or the symbol is no note. The index is
// checked before the symbol is touched, and the result is a copy that outlives later edits.
std::vector<uint8_t> TFormVek4Main::GetNoteOfBasicIndex(int32_t AIndex) const {
    const TVek4SimpleBuffer *M = GetSimpleBuffer();
    if (!M || !M->Basic_CheckIndex(AIndex) || !M->Basic_IsNote(AIndex)) return {};
    const auto &Notes = M->Basic_GetSymbol(AIndex)->CalcInfo.MidiNotes;
    return std::vector<uint8_t>(Notes.begin(), Notes.end());
}

// False means the user declined; a missing folder is reported but still counts as handled.
bool TFormVek4Main::RequestExportFolder() {
    if (!FPrompts.AskYesNo(QStringLiteral("即将查看已经导出的示范乐谱文件夹. 是否打开？"))) return false;
    // The desktop's file manager shows the folder; its absence is told through the window's prompts.
    const QString folder = BaseFolder() + QStringLiteral("demo/export");
    if (QFileInfo(folder).isDir())
        OpenWithDefaultProgram(folder);
    else
        ShowMessage(QStringLiteral("文件夹不存在：\r\n") + folder);
    return true;
}

bool TFormVek4Main::mnuAlwaysTopClick() {
    FbAlwaysTop = !FbAlwaysTop;
    // Must be read before the flag changes, as the change itself hides the window. A window that
    // was hidden stays hidden.
    const bool bVisible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, FbAlwaysTop);
    // Changing the flags hides a shown window.
    if (bVisible) show();
    return true;
}

bool TFormVek4Main::mnuOpenFileFromWindowsClipboardClick() {
    QString file;
    if (const QMimeData *D = QApplication::clipboard()->mimeData()) {
        const QList<QUrl> urls = D->urls();
        // Only the first entry counts, even if several files were copied.
        if (!urls.isEmpty() && urls.first().isLocalFile()) {
            const QString name = urls.first().toLocalFile();
            if (IsDocFileName(name) && QFileInfo(name).isFile()) file = name;
        }
    }
    // Still empty for each way of failing: no data, no local file, a wrong name or a file that is
    // gone.
    if (file.isEmpty()) {
        ShowMessage(QStringLiteral("系统剪贴板当中没有vekabc文件！"));
        return false;
    }
    // Asked only once a usable file is known, so a useless clipboard does not raise the question
    // of unsaved changes.
    if (!CheckIfOpenFileIsModified()) return false;
    return LoadFile(file, QString(), true, false);
}

// MainMenu_AddItem reads IsFilled as it builds an item, so entries filled before CreateMenus have
// working keys from the start.
void TFormVek4Main::FillCommandTable_MainMenu() {
    TVek4CommandTable &T = *FCommandTable;
    using A = const TVek4CommandArgs &;
    const auto always = [](A) { return true; };
    const auto hasModel = [this](A) { return GetSimpleBuffer() != nullptr; };
    // clang-format off
    T.Fill(QStringLiteral("mnuExitClick"), [this](A) { return close(); }, always);
    // One handler serves both questions: the flag tells it to report whether it could delete
    // instead of deleting.
    T.Fill(QStringLiteral("mnuDeleteClick"), [this](A, bool c) { return mnuDeleteClick(c); });
    T.Fill(QStringLiteral("mnuShowOperationPanelClick"), [this](A) { SetOperationPanelVisible(!OperationPanelIsVisible()); return true; }, [this](A) { return Panel != nullptr; });
    // Find is dereferenced unchecked, so the entry has to be filled first. MainMenu_BeforeShow
    // reads Checked to set the mark.
    T.Find(QStringLiteral("mnuShowOperationPanelClick"))->Checked = [this] { return OperationPanelIsVisible(); };
    T.Fill(QStringLiteral("mnuShowOperatingInstructionClick"), [this](A) { SetOperationPanelVisible(true); OperationPanel_ShowCategory(opcOperatingInstruction); return true; }, [this](A) { return Panel != nullptr; });
    T.Fill(QStringLiteral("mnuViewVirtualKBClick"), [this](A) { SetOperationPanelVisible(true); OperationPanel_ShowCategory(opcVirtualKB); return true; }, [this](A) { return Panel != nullptr; });
    T.Fill(QStringLiteral("mnuAlwaysTopClick"), [this](A) { return mnuAlwaysTopClick(); }, always);
    T.Find(QStringLiteral("mnuAlwaysTopClick"))->Checked = [this] { return FbAlwaysTop; };
    // The predicate repeats the handler's range test, so a tag without a help file greys its item.
    T.Fill(QStringLiteral("mnuTutorialClick"), [this](A a) { return mnuTutorialClick(a.I[0]); }, [](A a) { return a.I[0] >= 0 && a.I[0] < int32_t(std::size(kTutorialFiles)); });
    T.Fill(QStringLiteral("mnuWhatsNewClick"), [this](A) { return mnuWhatsNewClick(); }, always);
    T.Fill(QStringLiteral("mnuRedrawClick"), [this](A) { return mnuRedrawClick(); }, hasModel);
    T.Fill(QStringLiteral("mnuOpenFileFromWindowsClipboardClick"), [this](A) { return mnuOpenFileFromWindowsClipboardClick(); }, [this](A) { return ABCSynRichEdit != nullptr; });
    T.Fill(QStringLiteral("RequestExportFolder"), [this](A) { return RequestExportFolder(); }, always);
    T.Fill(QStringLiteral("MyShellExec_CharMap"), [](A) { return TKtMyUtilsWindows::MyShellExec_CharMap(true); }, always);
    T.Fill(QStringLiteral("MyShellExec_EudcEdit"), [](A) { return TKtMyUtilsWindows::MyShellExec_EudcEdit(true); }, always);
    T.Fill(QStringLiteral("MyShellExec_Osk"), [](A) { return TKtMyUtilsWindows::MyShellExec_Osk(true); }, always);
    // clang-format on
    // Every other entry a row names exists, empty until its command is built: its item is disabled.
    for (const TrecVek4MenuRow &Row : MainMenu_Rows())
        if (Row.Id) T.Declare(QLatin1String(Row.Id));
}
