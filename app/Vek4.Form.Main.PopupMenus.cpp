// The context menus of the score view and the score-text editor, built from their rows, and the pop-ups the
// window makes at each use: the beat-group and duration choosers, the part-name list, the lyric prefixes;
// and the page-number preview the page-number dialog draws with.

#include "Vek4.Form.Main.h"

#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.Buffer.SimpleBuffer.Durations.h"
#include "Vek4.Buffer.SimpleBuffer.NoteEntry.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Component.ABCSynRichEdit.h"
#include "Vek4.DVGroup.h"
#include "Vek4.Edit.CommandTable.h"
#include "Vek4.Edit.Globals.h"
#include "Vek4.Form.Main.MenuBuild.h"
#include "Vek4.Form.Main.Mouse.h"
#include "Vek4.Form.PopupChooser.h"
#include "Vek4.Symbol.Common.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QTabWidget>

namespace {

// The row an item was built from: its menu and its index there, in the item's data.
struct TRowRef {
    int32_t Kind = -1;
    int32_t Index = -1;
};
// An item's data is one integer, (kind + 1) * kRowRefBase + row index. The kind is raised by one
// so that small integers, such as the 0 of unset data, can't pass for a row. A menu must keep
// fewer than 1000 rows, or an index would run over into the next kind's numbers.
constexpr int kRowRefBase = 1000;

// Turns an action back into the row it was built from, or null when it carries no row reference.
// The pointer goes into the static table of PopupMenu_Rows, so the caller must not free it and may
// keep it.
const TrecVek4MenuRow *RowOfPopupItem(const QAction *AItem) {
    bool ok = false;
    // ok becomes false for data that can't be read as an integer, which is how an action without
    // data drops out here.
    const int v = AItem->data().toInt(&ok);
    if (!ok || v < kRowRefBase) return nullptr;
    // Undoes the packing: 4003 gives kind 4003 / 1000 - 1 = 3 and index 4003 % 1000 = 3.
    const int kind = v / kRowRefBase - 1, index = v % kRowRefBase;
    // PopupMenu_Rows clamps a kind that is too large to the last menu, so without this test a
    // stray number would be looked up among the wrong rows.
    if (kind < 0 || kind >= pmkCount) return nullptr;
    const auto &Rows = PopupMenu_Rows(TVek4PopupMenuKind(kind));
    // Being in range is not enough: an integer set for another purpose could fall on a row by
    // chance, so the action's object name must equal the row's name as well.
    if (size_t(index) >= Rows.size() || AItem->objectName() != QLatin1String(Rows[size_t(index)].Name))
        return nullptr;
    return &Rows[size_t(index)];
}

// What a lyric-prefix item does, in its data beside the prefix.
enum TLyricPrefixAction { lpaPrefix, lpaRemove, lpaDialog };

} // namespace

// ---------------------------------------------------------------------------------------------------
// Context menus

QMenu *TFormVek4Main::GetPopupMenu(TVek4PopupMenuKind AKind) const {
    // The menu stays owned by the window; callers only borrow it. A kind at or past pmkCount gives
    // null instead of an access beyond the array.
    return AKind < pmkCount ? FPopupMenus[AKind] : nullptr;
}

// Builds the menus from their rows, then hands four to the mouse handler and the last to the text
// editor. FMouse and ABCSynRichEdit must exist by now to be served, since each step is passed over
// when its object is null.
void TFormVek4Main::CreatePopupMenus() {
    // Goes first because the item callback below asks the table whether each command is filled.
    // Asked earlier, the items whose commands are filled there would start out disabled.
    FillCommandTable_PopupMenus();
    for (int k = 0; k < pmkCount; ++k) {
        const TVek4PopupMenuKind kind = TVek4PopupMenuKind(k);
        auto *Root = new QMenu(this);
        Root->setObjectName(QLatin1String(PopupMenu_Name(kind)));
        const auto &Rows = PopupMenu_Rows(kind);
        // The builder gets two callbacks, one for menus and one for items. PopupMenu_BeforeShow
        // looks just at the direct actions of the menu it is given, so a submenu needs its own
        // aboutToShow connection to be refreshed.
        MenuRows_Build(
            Root, Rows,
            [this](QMenu *M) {
                connect(M, &QMenu::aboutToShow, this, [this, M] { PopupMenu_BeforeShow(M); });
            },
            [this, k, &Rows](QAction *A, size_t i) {
                const TrecVek4MenuRow &Row = Rows[i];
                // Row 3 of the menu with k = 3 gets (3 + 1) * 1000 + 3 = 4003, which
                // RowOfPopupItem takes apart again.
                A->setData((k + 1) * kRowRefBase + int(i));
                // The id and the arguments are captured by value, because the connection outlives
                // these locals. The enabled state set here is a first one; PopupMenu_BeforeShow
                // asks CanRun again each time the menu opens.
                if (Row.Id) {
                    const QString id = QLatin1String(Row.Id);
                    const TVek4CommandArgs args = Row.Args;
                    connect(A, &QAction::triggered, this, [this, id, args] { FCommandTable->Run(id, args); });
                    A->setEnabled(FCommandTable->IsFilled(id));
                } else
                    A->setEnabled(false);
            });
        FPopupMenus[k] = Root;
    }
    // The score view's four menus replace the empty ones it started with.
    if (FMouse) {
        // The edit mode serves as the index of the menu kind, so the modes up to emLayout and the
        // first menu kinds must keep the same order. The text editor's menu comes after them and
        // is left out.
        for (int m = 0; m <= emLayout; ++m) {
            // The old menu is dropped unless it is the very menu about to be stored, which must
            // survive. deleteLater puts the deletion off to the event loop, after the slot has its
            // new pointer.
            if (FMouse->PopupMenu_EditModes[m] && FMouse->PopupMenu_EditModes[m] != FPopupMenus[m])
                FMouse->PopupMenu_EditModes[m]->deleteLater();
            FMouse->PopupMenu_EditModes[m] = FPopupMenus[m];
        }
        // Called once the loop is through, so that every slot up to emLayout already holds its new
        // menu.
        FMouse->UpdatePopMenu();
    }
    // The editor's menu is always its own one.
    mnuABCSynHighlight =
        FPopupMenus[pmkABCText]->findChild<QAction *>(QStringLiteral("mnuPopABCText_SynHighlight"));
    // The item is found by object name, so renaming its row would leave the pointer null and the
    // check mark unset here.
    if (mnuABCSynHighlight) mnuABCSynHighlight->setChecked(GetCompiled());
    // With this policy Qt emits customContextMenuRequested instead of opening the editor's
    // built-in menu. For a scrolling widget the signal's position is relative to the viewport,
    // hence the mapping through viewport().
    if (ABCSynRichEdit) {
        ABCSynRichEdit->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(ABCSynRichEdit, &QWidget::customContextMenuRequested, this, [this](QPoint APos) {
            FPopupMenus[pmkABCText]->popup(ABCSynRichEdit->viewport()->mapToGlobal(APos));
        });
    }
}

// Brings one menu up to date just before it opens. Actions that don't lead back to a row are left
// as they are, and rows without a command, such as headings, stay disabled.
void TFormVek4Main::PopupMenu_BeforeShow(QMenu *AMenu) {
    for (QAction *A : AMenu->actions()) {
        const TrecVek4MenuRow *Row = RowOfPopupItem(A);
        if (!Row) continue;
        if (!Row->Id) {
            A->setEnabled(false);
            continue;
        }
        const QString id = QLatin1String(Row->Id);
        // The row's fixed arguments go into the question, so two items of one command can differ
        // in whether they are enabled. The check mark is touched only for an mrCheck row whose
        // command can report its state.
        A->setEnabled(FCommandTable->CanRun(id, Row->Args));
        const TVek4Command *C = FCommandTable->Find(id);
        if (C && C->Checked && Row->Kind == mrCheck) A->setChecked(C->Checked());
    }
}

// Gives handlers to the commands that belong to the pop-ups themselves, then declares the id of
// each row that has one. IsFilled tells the two apart later, when the items are built.
void TFormVek4Main::FillCommandTable_PopupMenus() {
    TVek4CommandTable &T = *FCommandTable;
    using A = const TVek4CommandArgs &;
    const auto always = [](A) { return true; };
    // These conditions capture the window and are worked out at each query, so they follow an
    // editor or document that appears or goes later. The copy and paste handlers use
    // ABCSynRichEdit without testing it and depend on this one.
    const auto hasEditor = [this](A) { return ABCSynRichEdit != nullptr; };
    const auto extendMode = [this](A) { return GetSimpleBuffer() && FEditMode == emExtend; };
    // clang-format off
    T.Fill(QStringLiteral("mnuPopExtend_Brace_RemoveGroupedBraceClick"), [this](A) { ShowMessage(QStringLiteral("暂未实现.")); return false; }, always);
    // Page 0 is the score. Setting a tab widget to the page it already shows emits no
    // currentChanged, so in that case the change handler is called directly.
    T.Fill(QStringLiteral("mnuPopABCText_ViewScoreClick"), [this](A) { if (PageControlWorkArea->currentIndex() == 0) PageControlWorkAreaChange(); else PageControlWorkArea->setCurrentIndex(0); return true; }, [this](A) { return PageControlWorkArea != nullptr; });
    // The editor's own copy and paste, on the system clipboard (not the score's internal one).
    T.Fill(QStringLiteral("mnuPopABCText_CopyClick"), [this](A) { ABCSynRichEdit->copy(); return true; }, hasEditor);
    T.Fill(QStringLiteral("mnuPopABCText_PasteClick"), [this](A) { ABCSynRichEdit->paste(); return true; }, hasEditor);
    // The in-place edit's duration key shows the chooser made last, without making it again.
    T.Fill(QStringLiteral("PopupMenuForSetDuration_FromCaret_WithinAttachBranch"), [this](A) { return PopupMenuForSetDuration_FromCaret_WithinAttachBranch(); }, [this](A) { return !FPopupMenuForSetDuration.isNull(); });
    T.Fill(QStringLiteral("PartNameList_CreateAndPopupMenu_Highlight"), [this](A) { return PartNameList_CreateAndPopupMenu_Highlight(); }, extendMode);
    // clang-format on
    for (int k = 0; k < pmkCount; ++k)
        for (const TrecVek4MenuRow &Row : PopupMenu_Rows(TVek4PopupMenuKind(k)))
            if (Row.Id) T.Declare(QLatin1String(Row.Id));
    // What the pop-ups call once an item is chosen: the part name by its index among the window's names
    // (I[0]; outside them the empty name), the lyric dialog.
    for (const char *id : {"Operation_SetPartName_Highlight", "EditHighlight_Lyric"})
        T.Declare(QLatin1String(id));
}

// ---------------------------------------------------------------------------------------------------
// The beat-group chooser

QStringList TFormVek4Main::GetABCTextArrayForDVGroup(bool bUpdateDVGroupItems) {
    // Returns the candidate texts for the caret or selection and, side by side with them, the
    // pattern numbers in items. Without a document both are empty.
    const TVek4SimpleBuffer *M = GetSimpleBuffer();
    std::vector<int32_t> items;
    const QStringList texts =
        M ? M->GetABCTextArrayForDVGroup_CaretOrSelection(Edit_GetDVGroup_bAllNotesMustBe4th(),
                                                          Edit_GetDVGroup_bStartAtFullBeat(), items)
          : QStringList();
    // PopupMenuForDVGroupClick reads FDVGroupItems by the chosen tag. A caller that wants just the
    // texts passes false, so that the list behind a chooser already made stays as it is.
    if (bUpdateDVGroupItems) FDVGroupItems = items;
    return texts;
}

// Returns null outside standard mode, while the editor host is silent, or when there is no
// candidate. The previous chooser is given up first in every case, so a failed attempt leaves no
// outdated one behind.
TVekPopupChooser *TFormVek4Main::CreateMenuForSetDVGroup() {
    // deleteLater lets a chooser whose own handler is still running finish before it goes. The
    // pointer is cleared by hand, since the object lives on for a while.
    if (FPopupMenuForSetDVGroup) FPopupMenuForSetDVGroup->deleteLater();
    FPopupMenuForSetDVGroup = nullptr;
    const TVek4SimpleBuffer *M = GetSimpleBuffer();
    if (!M || FEditMode != emStandard || EditorHost().IsSilent()) return nullptr;
    const QStringList texts = GetABCTextArrayForDVGroup(true);
    if (texts.isEmpty()) return nullptr;
    // The candidates and their previews are worked out once here; the chooser keeps its picture.
    std::vector<TrecVekPopupChooserItem> items =
        DVGroupChooser_Items(texts, M->GetUCDV(M->GetCaretEditPos()));
    FPopupMenuForSetDVGroup = new TVekPopupChooser(this, std::move(items),
                                                   [this](int32_t ATag) { PopupMenuForDVGroupClick(ATag); });
    FPopupMenuForSetDVGroup->setObjectName(QStringLiteral("FPopupMenuForSetDVGroup"));
    return FPopupMenuForSetDVGroup;
}

// Shows the chooser, or tries a barline when none could be made. The result tells whether a
// chooser was shown or the text was changed.
bool TFormVek4Main::CreateAndPopupMenuForSetDVGroup(QPoint AScreenPos) {
    bool bDone = false;
    if (TVekPopupChooser *Chooser = CreateMenuForSetDVGroup()) {
        Chooser->PopupAt(AScreenPos);
        bDone = true;
    } else if (TVek4SimpleBuffer *M = GetSimpleBuffer();
               M && !EditorHost().IsSilent() && GetSelection().IsEmpty() && Edit_GetAutoInsertBarline()) {
        // Nothing to regroup: the notes just typed may close their measure instead.
        TVek4ABCTextReplaceItems Items;
        TrecVek4Selection NewSelection;
        const int32_t left = M->GetCaretEditPos();
        const int32_t entered = Edit_GetNotesEnteredCount();
        const bool bDashedNote = M->Basic_IsNote(left) && M->Basic_GetSymbol(left)->WithRightline();
        // The plan must succeed and the count must fit: one note entered, or none entered while
        // the note at the caret has a dash. With two notes entered nothing is inserted.
        if (CanAutoInsertBarline_Caret(*M, Items, NewSelection) &&
            (entered == 1 || (entered == 0 && bDashedNote))) {
            EditorHost().ReplaceText(Items);
            SetSelection(NewSelection);
            Redraw(false);
            UndoRedo_AddItem();
            bDone = true;
        }
    }
    // Reset whatever the outcome, so that the next call counts only the notes entered after this
    // one.
    Edit_SetNotesEnteredCount(0);
    return bDone;
}

// ATag is an index into FDVGroupItems, not a pattern number; the pattern number is what stands
// there. A tag out of range or a missing document changes nothing.
bool TFormVek4Main::PopupMenuForDVGroupClick(int32_t ATag) {
    bool bDone = false;
    TVek4SimpleBuffer *M = GetSimpleBuffer();
    if (M && ATag >= 0 && size_t(ATag) < FDVGroupItems.size()) {
        const TrecVek4DVGroupItem Pattern = DVGroupTable().GetItem(FDVGroupItems[size_t(ATag)]);
        TVek4ABCTextReplaceItems Items;
        TrecVek4Selection NewSelection;
        // Planned on the document as it stands at the click: a pattern that no longer fits does nothing.
        if (CanSetDVGroup_CaretOrSelection(*M, Pattern, Items, NewSelection)) {
            // NewSelection was planned for the text after the replacement, so the replacement has
            // to come first.
            EditorHost().ReplaceText(Items);
            SetSelection(NewSelection);
            Redraw(false);
            UndoRedo_AddItem();
            bDone = true;
        }
    }
    Edit_SetNotesEnteredCount(0);
    return bDone;
}

bool TFormVek4Main::CreateAndPopupMenuForSetDVGroup_FromButton(const QWidget *AControl) {
    return CreateAndPopupMenuForSetDVGroup(GetPopPosForPopupMenu_FromButton(AControl));
}

bool TFormVek4Main::CreateAndPopupMenuForSetDVGroup_FromCaretOrSelection() {
    return CreateAndPopupMenuForSetDVGroup(GetPopPosForPopupMenu_FromCaretOrSelection());
}

// ---------------------------------------------------------------------------------------------------
// The duration chooser

TVekPopmenu_SetDuration *TFormVek4Main::CreateMenuForSetDuration() {
    // Makes a chooser for the note at the caret, or for the first symbol of a selection. The old
    // one goes first, so the pointer is null after any refusal.
    if (FPopupMenuForSetDuration) FPopupMenuForSetDuration->deleteLater();
    FPopupMenuForSetDuration = nullptr;
    const TVek4SimpleBuffer *M = GetSimpleBuffer();
    if (!M || FEditMode != emStandard || EditorHost().IsSilent()) return nullptr;
    const int32_t index =
        GetSelection().IsEmpty() ? M->GetCaretEditPos() : M->Selection_GetBasicRange().StartIndex;
    if (!M->Basic_IsNote(index)) return nullptr;
    std::vector<TVek4Pitches> pitches;
    TVek4DurationArray durations;
    // A range of one symbol is read, and its pitches are what the chooser needs. The duration
    // picked later is applied by the command to the caret or the whole selection.
    if (!M->GetPitchesAndDuration_Range(TKtRange::Create(index, 1), pitches, durations) || pitches.empty())
        return nullptr;
    FPopupMenuForSetDuration = new TVekPopmenu_SetDuration(this, pitches[0], [this](TVek4Duration D) {
        return FCommandTable->Run(QStringLiteral("Operation_ChangeNote_SetDuration_CaretOrSelection"),
                                  CommandArgs_I(D));
    });
    FPopupMenuForSetDuration->setObjectName(QStringLiteral("FPopupMenuForSetDuration"));
    return FPopupMenuForSetDuration;
}

// Shows the chooser made last and never makes one itself. The functions for the in-place edit
// depend on that, while the others renew it first.
bool TFormVek4Main::PopupMenuForSetDuration_FromScreenPos(QPoint AScreenPos) {
    if (!FPopupMenuForSetDuration || EditorHost().IsSilent()) return false;
    FPopupMenuForSetDuration->PopupAt(AScreenPos);
    return true;
}

bool TFormVek4Main::CreateAndPopupMenuForSetDuration_FromScreenPos(QPoint AScreenPos) {
    // The result can be ignored: a refusal leaves FPopupMenuForSetDuration null, and the next call
    // then returns false.
    CreateMenuForSetDuration();
    const bool bShown = PopupMenuForSetDuration_FromScreenPos(AScreenPos);
    Edit_SetNotesEnteredCount(0);
    return bShown;
}

bool TFormVek4Main::PopupMenuForSetDuration_FromButton_WithinAttachBranch() {
    // The in-place tool's duration button was just clicked, so the pointer stands on it.
    return PopupMenuForSetDuration_FromScreenPos(QCursor::pos());
}

bool TFormVek4Main::PopupMenuForSetDuration_FromCaret_WithinAttachBranch() {
    return PopupMenuForSetDuration_FromScreenPos(GetPopPosForPopupMenu_WithinSymbolEdit());
}

bool TFormVek4Main::CreateAndPopupMenuForSetDuration_FromButton(const QWidget *AControl) {
    return CreateAndPopupMenuForSetDuration_FromScreenPos(GetPopPosForPopupMenu_FromButton(AControl));
}

bool TFormVek4Main::CreateAndPopupMenuForSetDuration_FromCaretOrSelection() {
    return CreateAndPopupMenuForSetDuration_FromScreenPos(GetPopPosForPopupMenu_FromCaretOrSelection());
}

// ---------------------------------------------------------------------------------------------------
// The part-name list

QMenu *TFormVek4Main::CreateMenuForPartNameList() {
    if (FPopupMenuForPartNameList) FPopupMenuForPartNameList->deleteLater();
    FPopupMenuForPartNameList = nullptr;
    if (FPartNameStrings.isEmpty()) return nullptr;
    auto *Menu = new QMenu(this);
    Menu->setObjectName(QStringLiteral("FPopupMenuForPartNameList"));
    for (int32_t i = 0; i < int32_t(FPartNameStrings.size()); ++i) {
        // Names are shown as they are: an ampersand in one is no hot key.
        QString caption = FPartNameStrings[i];
        caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // The index goes along as data because the caption, with its doubled ampersands, may no
        // longer equal the name.
        Menu->addAction(caption)->setData(i);
    }
    connect(Menu, &QMenu::triggered, this,
            [this](QAction *A) { PopupMenuForPartNameClick(A->data().toInt()); });
    FPopupMenuForPartNameList = Menu;
    return Menu;
}

bool TFormVek4Main::CreateAndPopupMenuForPartNameList(QPoint AScreenPos) {
    QMenu *Menu = CreateMenuForPartNameList();
    if (!Menu || EditorHost().IsSilent()) return false;
    Menu->popup(AScreenPos);
    return true;
}

bool TFormVek4Main::PartNameList_CreateAndPopupMenu_Highlight() {
    TVek4SimpleBuffer *M = GetSimpleBuffer();
    if (!M || FEditMode != emExtend || !ScorePanel || !ScorePanel->PaintBox) return false;
    const int32_t h = M->Highlight_GetAttachIndex();
    QString name;
    if (!M->Attach_IsAttachText_PartName(h, name)) return false;
    TVek4Symbol *S = M->Attach_GetSymbol(h);
    if (!S) return false;
    // At the name's lower right corner.
    TrecVek4PagePos pos = M->Attach_GetPagePos(h);
    // Bounds are taken relative to the symbol's position. With x = -2, y = -10, width 40 and
    // height 12 the corner lies at (38, 2) from it.
    const TGPRectF b = S->Bounds();
    pos.PosAtPage += QPointF(b.x() + b.width(), b.y() + b.height());
    return CreateAndPopupMenuForPartNameList(ScorePanel->PaintBox->mapToGlobal(M->PagePosToDevicePos(pos)));
}

void TFormVek4Main::PopupMenuForPartNameClick(int32_t ATag) {
    FCommandTable->Run(QStringLiteral("Operation_SetPartName_Highlight"), CommandArgs_I(ATag));
}

// ---------------------------------------------------------------------------------------------------
// Lyric prefixes

bool TFormVek4Main::CreateAndPopupMenu_LyricPrefix(const QStringList &APrefixes,
                                                   const TrecVek4RectAtPage &ARect) {
    TVek4SimpleBuffer *M = GetSimpleBuffer();
    if (!M || !ScorePanel || !ScorePanel->PaintBox) return false;
    if (FPopMenu_LyricPrefix) FPopMenu_LyricPrefix->deleteLater();
    auto *Menu = new QMenu(this);
    Menu->setObjectName(QStringLiteral("FPopMenu_LyricPrefix"));
    // Each item carries a list of two values, the action and the raw prefix. The prefix "a&b" is
    // captioned "a&&b" but must reach the lyric unchanged, so it isn't read back from the caption.
    const auto add = [Menu](const QString &ACaption, TLyricPrefixAction AAction, const QString &APrefix) {
        QString caption = ACaption;
        caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
        Menu->addAction(caption)->setData(QVariantList{int(AAction), APrefix});
    };
    for (const QString &p : APrefixes)
        add(p, lpaPrefix, p);
    Menu->addSeparator();
    add(QStringLiteral("删除前缀"), lpaRemove, QString());
    Menu->addSeparator();
    add(QStringLiteral("设置前缀..."), lpaDialog, QString());
    connect(Menu, &QMenu::triggered, this, [this](QAction *A) { PopMenu_LyricPrefixClick(A); });
    FPopMenu_LyricPrefix = Menu;
    // Below the syllable, so that the menu leaves it in sight.
    const QRect R = M->PageRectToDeviceRect(ARect);
    Menu->popup(ScorePanel->PaintBox->mapToGlobal(R.bottomLeft()));
    return true;
}

// The highlight is looked up again at the click, and nothing happens if it is no longer a lyric.
// The new prefix is set on a local copy of the lyric's data, which reaches the document through
// EditLyric.
void TFormVek4Main::PopMenu_LyricPrefixClick(QAction *AAction) {
    const QVariantList data = AAction ? AAction->data().toList() : QVariantList();
    if (data.size() != 2) return;
    const auto action = TLyricPrefixAction(data[0].toInt());
    if (action == lpaDialog) {
        FCommandTable->Run(QStringLiteral("EditHighlight_Lyric"));
        return;
    }
    const QString prefix = action == lpaRemove ? QString() : data[1].toString();
    const TVek4SimpleBuffer *M = GetSimpleBuffer();
    if (!M) return;
    const int32_t h = M->Highlight_GetAttachIndex();
    if (!M->Attach_IsLyric(h)) return;
    TrecVek4SymbolPureLyricData Data = M->Lyric_GetPureLyricData(h);
    Data.SetPrefixText(prefix);
    if (EditLyric) EditLyric(setChange, h, Data);
}

// ---------------------------------------------------------------------------------------------------
// The page-number preview

void TFormVek4Main::DrawPageNumberForPreview(TKtGraphics *g, const QString &AText) const {
    TVek4SimpleBuffer *M = GetSimpleBuffer();
    if (!M || !g) return;
    M->DrawPageNumber_3(g, 0, false, false, true, AText);
}

// The returned function holds a plain pointer to the window and must not be called after the
// window is gone. It asks for the document at each drawing, so it follows a newly opened one.
std::function<void(TKtGraphics *, const QString &)> TFormVek4Main::PageNumberPreviewer() const {
    return [this](TKtGraphics *g, const QString &AText) { DrawPageNumberForPreview(g, AText); };
}
