// The main window's keys and its entries of the command table: every key of the score view and of the
// score-text editor goes through the key map (Vek4.Edit.KeyMap) to the entries; the characters of the
// score page through the character filter; synthetic keys through MySendKey.

#include "Vek4.Form.Main.h"

#include "MyUtils.Keyboard.h"
#include "Vek4.Edit.Commands.h"

#include <QDeadlineTimer>
#include <QTabWidget>

namespace {

// Milliseconds of the monotonic clock: only differences count, and they survive its wrap.
uint32_t SystemTickCount() {
    return static_cast<uint32_t>(QDeadlineTimer::current().deadline());
}

} // namespace

TVek4QuickStatus TFormVek4Main::GetQuickStatus() const {
    return FKeyMap ? FKeyMap->GetQuickStatus() : qsNormal;
}

bool TFormVek4Main::FormKeyDown(uint16_t &Key, TShiftState Shift) {
    return FKeyMap && FKeyMap->FormKeyDown(Key, Shift);
}

void TFormVek4Main::FormKeyPress(const QString &AText) {
    if (!FKeyMap) return;
    // One tick for all characters of the event: a commit of several characters is one burst.
    const uint32_t tick = FTickSource ? FTickSource() : SystemTickCount();
    for (const uint code : AText.toUcs4()) {
        char32_t ch = code;
        FKeyMap->FormKeyPress(ch, tick);
    }
}

void TFormVek4Main::FormKeyUp() {
    PreviewNotesOff(true);
}

void TFormVek4Main::MySendKey(uint16_t Key, TShiftState Shift) {
    FormKeyDown(Key, Shift);
}

void TFormVek4Main::MySetFocus() {
    if (PageControlIsScore() && ScorePanel) ScorePanel->MySetFocus();
}

bool TFormVek4Main::ShowOperationHint(TVek4OperationHintType AType, const QString &AExtraText) {
    return FOperationHints.ShowOperationHint(AType, AExtraText, FPrompts.ShowOperationHint);
}

// ---------------------------------------------------------------------------------------------------
// The window's entries

bool TFormVek4Main::KeyDown_MoveCaret(TVek4MoveDirection ADirection, bool bExtendSelection, bool bOnlyCalc) {
    const TVek4SimpleBuffer *M = GetSimpleBuffer();
    if (!M || ADirection == mdNone) return false;
    // In layout mode the keys move a highlighted attachment instead.
    if (FEditMode == emLayout && !GetHighlight().IsEmpty()) return false;
    TrecVek4CaretPos_Index C;
    if (!M->CanMoveCaret(GetCaretPos(), ADirection, C)) return false;
    if (!bOnlyCalc) SetupCaretPos(C, true, bExtendSelection);
    return true;
}

bool TFormVek4Main::PageControlWorkArea_SwitchPage() {
    if (!PageControlWorkArea) return false;
    // The page change itself runs PageControlWorkAreaChange.
    PageControlWorkArea->setCurrentIndex(PageControlIsScore() ? 1 : 0);
    return true;
}

bool TFormVek4Main::ToggleDoubleSlashAtSelectedLines(bool bOnlyCalc) {
    if (!ABCSynRichEdit || GetCompiled()) return false;
    if (!bOnlyCalc) ABCSynRichEdit->ToggleDoubleSlashAtSelectedLines();
    return true;
}

bool TFormVek4Main::Operation_SetViewScaleLevel(TVek4ViewScaleLevel AValue) {
    if (!ScorePanel) return false;
    ScorePanel->SetViewScaleLevel(AValue);
    Redraw_Fast(false);
    UpdateViewScaleInfo();
    return true;
}

void TFormVek4Main::FillCommandTable() {
    TVek4CommandTable &T = *FCommandTable;
    using A = const TVek4CommandArgs &;
    const auto always = [](A) { return true; };
    const auto hasEditor = [this](A) { return ABCSynRichEdit != nullptr; };
    const auto isMode = [](A a) { return a.I[0] >= emStandard && a.I[0] <= emLayout; };
    // clang-format off
    T.Fill(QStringLiteral("KeyDown_MoveCaret"), [this](A a, bool c) { return KeyDown_MoveCaret(TVek4MoveDirection(a.I[0]), a.B[0], c); });
    T.Fill(QStringLiteral("PageControlWorkArea_SwitchPage"), [this](A) { return PageControlWorkArea_SwitchPage(); }, [this](A) { return PageControlWorkArea != nullptr; });
    T.Fill(QStringLiteral("PreviewNotesOff"), [this](A a) { PreviewNotesOff(a.B[0]); return true; }, always);
    T.Fill(QStringLiteral("Operation_OpenFile"), [this](A) { return Operation_OpenFile(QString()); }, hasEditor);
    T.Fill(QStringLiteral("Operation_SaveFile"), [this](A) { return Operation_SaveFile(); }, hasEditor);
    T.Fill(QStringLiteral("Operation_SaveAs"), [this](A) { bool bSaved = false; return Operation_SaveAs(QString(), bSaved); }, hasEditor);
    T.Fill(QStringLiteral("Operation_Undo"), [this](A) { return Operation_Undo(); }, [this](A) { return FUndoRedoBuffer && (FUndoRedoBuffer->CanUndo() || (ABCSynRichEdit && ABCSynRichEdit->HasUnfinishedUserEdit())); });
    T.Fill(QStringLiteral("Operation_Redo"), [this](A) { return Operation_Redo(); }, [this](A) { return FUndoRedoBuffer && FUndoRedoBuffer->CanRedo(); });
    T.Fill(QStringLiteral("Operation_ToggleEditMode_StandardAndExtend"), [this](A) { return Operation_ToggleEditMode_StandardAndExtend(); }, always);
    T.Fill(QStringLiteral("Operation_ToggleEditMode"), [this](A) { return Operation_ToggleEditMode(); }, always);
    T.Fill(QStringLiteral("Operation_SetEditMode"), [this, isMode](A a) { return isMode(a) && Operation_SetEditMode(TVek4EditMode(a.I[0])); }, isMode);
    T.Fill(QStringLiteral("Operation_Zoom"), [this](A a) { return Operation_Zoom(a.B[0]); }, [this](A) { return ScorePanel != nullptr; });
    T.Fill(QStringLiteral("Operation_SetViewScaleLevel"), [this](A a) { return a.I[0] >= vslPercent25 && a.I[0] <= vslPercent500 && Operation_SetViewScaleLevel(TVek4ViewScaleLevel(a.I[0])); }, [this](A a) { return ScorePanel && a.I[0] >= vslPercent25 && a.I[0] <= vslPercent500; });
    T.Fill(QStringLiteral("Operation_ToggleABCSynHighlight"), [this](A) { return Operation_ToggleABCSynHighlight(); }, hasEditor);
    T.Fill(QStringLiteral("ToggleDoubleSlashAtSelectedLines"), [this](A, bool c) { return ToggleDoubleSlashAtSelectedLines(c); });
    // clang-format on
    // The message of the beat-group key runs this entry.
    T.Declare(QStringLiteral("Operation_ToggleDVGroup_CaretOrSelction"));
    // The main menu's captions of the entries it shows without arguments.
    const std::pair<const char *, QString> captions[] = {
        {"Operation_OpenFile", QStringLiteral("打开…")}, {"Operation_SaveFile", QStringLiteral("保存")},
        {"Operation_SaveAs", QStringLiteral("另存为…")}, {"Operation_Undo", QStringLiteral("撤消")},
        {"Operation_Redo", QStringLiteral("恢复")},
    };
    for (const auto &[id, caption] : captions)
        T.Declare(QString::fromLatin1(id)).Caption = caption;
    FillCommandTable_ViewAids();
    FillCommandTable_ShellCommands();
    FillCommandTable_Favorites();
    FillCommandTable_MainMenu();
    FillCommandTable_DropdownMenus();
}
