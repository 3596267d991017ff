// The drop-down menus of the toolbar buttons, each made from its rows the first time it is asked for, and
// the handlers they share with the toolbar: meters, marks and the brace menu.

#include "Vek4.Form.Main.h"

#include "Vek4.Edit.CommandTable.h"
#include "Vek4.Edit.Commands.h"
#include "Vek4.Form.Main.DropdownRows.h"
#include "Vek4.Form.Main.MenuBuild.h"

#include <QAction>
#include <QMenu>

namespace {

// Paired by index with the member function pointers in FillCommandTable_DropdownMenus; both lists
// have to keep the same order and length.
constexpr const char *kSystemIds[] = {
    "Operation_System_SetIndentThenAddBraceAndPartNameThenAlignLines_SelectedLines",
    "Operation_System_SetIndentThenAddBraceAndPartNameThenAlignLines_SelectedLines_2"};

const TrecVek4DropdownRow *RowOfItem(const QAction *AItem) {
    return AItem ? DropdownMenu_FindRow(AItem->objectName()) : nullptr;
}

} // namespace

void TFormVek4Main::FillCommandTable_DropdownMenus() {
    TVek4CommandTable &T = *FCommandTable;
    using A = const TVek4CommandArgs &;
    // The brace items pass the combined system command's nine flags packed in I[0]; whether it could act
    // is the system check the F7 keys ask.
    const auto canSetUp = [this](A) {
        return FCommandTable->CanRun(QStringLiteral("DropdownMenu_BraceClick"));
    };
    using TSystemCall = bool (TVek4EditCommands::*)(bool, bool, bool, bool, bool, bool, bool, bool, bool);
    const TSystemCall calls[] = {
        &TVek4EditCommands::Operation_System_SetIndentThenAddBraceAndPartNameThenAlignLines_SelectedLines,
        &TVek4EditCommands::Operation_System_SetIndentThenAddBraceAndPartNameThenAlignLines_SelectedLines_2};
    // The member pointer is captured by value because the lambda is kept in the table and outlives
    // the local array.
    for (size_t k = 0; k < std::size(calls); ++k)
        T.Fill(
            QLatin1String(kSystemIds[k]),
            [this, call = calls[k]](A a) {
                const TVek4BraceFlags f = BraceFlags_Unpack(a.I[0]);
                return (FEditCommands.get()->*call)(f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8]);
            },
            canSetUp);
    T.Fill(
        QStringLiteral("tbtnToolBarModeStandard_Buttons_MultiParts_DropDown"),
        [this](A) { return DropdownMenu_PopupBrace(); }, [this](A) { return GetSimpleBuffer() != nullptr; });
    // Several items share one id, so an id can be declared more than once, also after it was
    // filled above. Text, heading and radio rows have no id and are skipped.
    for (const QString &menu : DropdownMenu_Names())
        for (const TrecVek4DropdownRow &Row : DropdownMenu_Rows(menu))
            if (Row.Id) T.Declare(QLatin1String(Row.Id));
}

QMenu *TFormVek4Main::DropdownMenu_Get(const QString &AName) {
    // This menu is a member of the form and bypasses the cache.
    if (AName == QLatin1String("DropdonwMenu_HighlightedModeGroup")) return DropdonwMenu_HighlightedModeGroup;
    if (const auto it = FDropdownMenus.find(AName); it != FDropdownMenus.end()) return it->second;
    QMenu *M = DropdownMenu_Build(AName);
    // Only a menu that was built is cached; a name without rows gives null and is looked up anew
    // at the next call.
    if (M) FDropdownMenus.emplace(AName, M);
    return M;
}

QMenu *TFormVek4Main::DropdownMenu_Build(const QString &AName) {
    // The rows live in a static table, so the reference stays valid after this function returns.
    const auto &Rows = DropdownMenu_Rows(AName);
    if (Rows.empty()) return nullptr;
    auto *Root = new QMenu(this);
    Root->setObjectName(AName);
    MenuRows_Build(
        Root, Rows,
        [this](QMenu *M) {
            connect(M, &QMenu::aboutToShow, this, [this, M] { DropdownMenu_BeforeShow(M); });
        },
        [this, &Rows](QAction *A, size_t i) {
            const TrecVek4DropdownRow &Row = Rows[i];
            const QString name = A->objectName();
            // Headings are greyed and get no handler. Radio rows are daNone as well but must react
            // to a click, hence the second test on the kind.
            if (Row.Action == daNone && Row.Kind == mrItem)
                A->setEnabled(false);
            else
                connect(A, &QAction::triggered, this, [this, name] { DropdownMenu_ItemClick(name); });
            // A first greying by whether the command has an entry at all; DropdownMenu_BeforeShow
            // refines it with CanRun at each opening.
            if (Row.Action == daCommand || Row.Action == daAsk)
                A->setEnabled(FCommandTable->IsFilled(QLatin1String(Row.Id)));
        });
    // The 4th interval is the one chosen until another is.
    if (AName == QLatin1String("DropdownMenu_AdjustRightlineSpacing") && !Root->actions().isEmpty())
        Root->actions().first()->setChecked(true);
    return Root;
}

void TFormVek4Main::DropdownMenu_BeforeShow(QMenu *AMenu) {
    for (QAction *A : AMenu->actions()) {
        const TrecVek4DropdownRow *Row = RowOfItem(A);
        // Rows without a command keep the state they were built with, so headings stay grey.
        if (!Row || !Row->Id) continue;
        const QString id = QLatin1String(Row->Id);
        // A question is asked before its command, so only an empty entry greys it.
        A->setEnabled(Row->Action == daAsk ? FCommandTable->IsFilled(id)
                                           : FCommandTable->CanRun(id, Row->Args));
        const TVek4Command *C = FCommandTable->Find(id);
        if (C && C->Checked && Row->Kind == mrCheck) A->setChecked(C->Checked());
    }
}

// The item's name is the only link from a click to its row. Texts, questions and radios are
// finished inside the switch. Commands leave it and go first through the sender tables for meters,
// articulations and forces, then to the row's own command. A declined question returns false and
// runs nothing.
bool TFormVek4Main::DropdownMenu_ItemClick(const QString &AItemName) {
    const TrecVek4DropdownRow *Row = DropdownMenu_FindRow(AItemName);
    if (!Row) return false;
    switch (Row->Action) {
    case daText: {
        const TrecVek4DropdownText *Text = DropdownText_Find(AItemName);
        if (!Text) return false;
        if (Text->Kind == dtBox)
            FPrompts.ShowMultilineMessage(QString::fromUtf8(Text->Title), DropdownText_Assemble(AItemName));
        else
            ShowMessage(DropdownText_Assemble(AItemName));
        return true;
    }
    case daAsk:
        if (!FPrompts.AskYesNo(DropdownText_Assemble(AItemName))) return false;
        return FCommandTable->Run(QLatin1String(Row->Id), Row->Args);
    case daNone:
        // A radio row carries no command: the click only moves the tick, and any radio row is
        // taken to belong to the rightline spacing menu.
        if (Row->Kind == mrRadio) {
            // A click checks only the clicked interval.
            if (QMenu *M = DropdownMenu_Get(QStringLiteral("DropdownMenu_AdjustRightlineSpacing")))
                for (QAction *A : M->actions())
                    A->setChecked(A->objectName() == AItemName);
            return true;
        }
        return false;
    case daCommand:
        break;
    }
    if (DropdownMenu_MetersClick(AItemName) || DropdownMenu_ArticulationsClick(AItemName) ||
        DropdownMenu_ForceClick(AItemName))
        return true;
    // Only the outcome of the check matters here; the index it delivers is not passed to the
    // command.
    if (Row->Rule == drNeedsBasicHighlight) {
        int32_t basic = -1;
        if (!FEditCommands->CheckHighlightIsBasic(true, basic)) return false;
    }
    // The arguments are settled at the click and not when the menu is built, because Shift held
    // alone alters the row marked drBraceShift.
    return FCommandTable->Run(QLatin1String(Row->Id), DropdownBrace_ArgsNow(*Row, ShiftAloneHeld()));
}

// True means that the sender is a known meter, not that the command succeeded, so the caller stops
// looking even when the command returned false.
bool TFormVek4Main::DropdownMenu_MetersClick(const QString &ASenderName) {
    int32_t numerator = 0, denominator = 0;
    if (!DropdownMeter_OfSender(ASenderName, numerator, denominator)) return false;
    FCommandTable->Run(QStringLiteral("Operation_InsertSymbol_Meter"), CommandArgs_I(numerator, denominator));
    return true;
}

bool TFormVek4Main::DropdownMenu_ArticulationsClick(const QString &ASenderName) {
    const int32_t kind = DropdownArticulation_OfSender(ASenderName);
    if (kind < 0) return false;
    FCommandTable->Run(QStringLiteral("Operation_AddAttachOften_Highlight"), CommandArgs_I(kind));
    return true;
}

// Runs the same command as the articulations; only the table searched differs.
bool TFormVek4Main::DropdownMenu_ForceClick(const QString &ASenderName) {
    const int32_t kind = DropdownForce_OfSender(ASenderName);
    if (kind < 0) return false;
    FCommandTable->Run(QStringLiteral("Operation_AddAttachOften_Highlight"), CommandArgs_I(kind));
    return true;
}

bool TFormVek4Main::DropdownMenu_PopupBrace() {
    QMenu *M = DropdownMenu_Get(QStringLiteral("DropdownMenu_Brace"));
    if (!M || !GetSimpleBuffer()) return false;
    // The toolbar's button, when it is shown, names itself after its action.
    const QWidget *button =
        findChild<QWidget *>(QStringLiteral("tbtnToolBarModeStandard_Buttons_MultiParts_Button"));
    // popup returns at once, so the True below says that the menu was opened, not that an item was
    // chosen. Without a visible button the menu opens at the caret or selection.
    M->popup(button && button->isVisible() ? GetPopPosForPopupMenu_FromButton(button)
                                           : GetPopPosForPopupMenu_FromCaretOrSelection());
    return true;
}
