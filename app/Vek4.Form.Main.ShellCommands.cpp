// Main-window commands that belong to no editing family: speed entry by playing, the program options, the
// spacing step of the layout tool bar, the justify button, the example MIDI file and the output-device
// check, opening files with the desktop's programs, the lyric lock mode, applying a template, and the places
// where the pop-ups open.

#include "Vek4.Form.Main.h"

#include "Vek4.ABC.DocumentFile.h"
#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.Basic.FileNames.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Component.ABCSynRichEdit.h"
#include "Vek4.Edit.CommandTable.h"
#include "Vek4.Edit.Commands.h"
#include "Vek4.Edit.Globals.h"
#include "Vek4.Symbol.EngineInfo.h"
#include "Vek4.TemplateApply.h"
#include "frmCheckMidioutDevice.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QMenu>

namespace {

// The MIDI export of the playback demo, which the output-device check plays as a test.
const QString kExampleMidiFile = QStringLiteral("demo/export/Vekarn示范曲-播放功能.mid");

const QString kTemplateApplyWarning = QStringLiteral(
    "此功能将会保留下述内容:\r\n(1) 标题\r\n(2) 旋律\r\n(3) 歌词\r\n(4) Attachments符号\r\n(5) 页面符号\r\n"
    "\r\n将会改变以下内容(来自模板文件)：\r\n(1) 标题各元素的垂直位置\r\n(2) 页面设置\r\n(3) 字体设置\r\n"
    "(4) 间距、行距设置\r\n(5) 其他设置(位于编辑菜单当中)\r\n\r\n是否继续？\r\n");

} // namespace

// ---------------------------------------------------------------------------------------------------
// Speed entry and program options

bool TFormVek4Main::Operation_SpeedEntry() {
    if (FEditMode != emStandard) {
        ShowMessage(QStringLiteral("此功能必须在标准模式下操作！"));
        return false;
    }
    SpeedEntry();
    return true;
}

void TFormVek4Main::SpeedEntry() {
    const TVek4SimpleBuffer *M = GetSimpleBuffer();
    if (!M || FEditMode != emStandard || !GetSelection().IsEmpty()) return;
    const TrecVek4Meter meter = M->GetMeterForCaretPos();
    if (!FSpeedEntryInfoSet) {
        FSpeedEntryInfo.SetToDefault();
        FSpeedEntryInfoSet = true;
    }
    FSpeedEntryInfo.Meter.FenZi = meter.FenZi;
    FSpeedEntryInfo.Meter.FenMu = meter.FenMu;
    FSpeedEntryInfo.ABCText.clear();
    if (!EditorHost().ShowDialog_SpeedEntryByPlay(FSpeedEntryInfo) || FSpeedEntryInfo.ABCText.isEmpty())
        return;
    // Pasted from a clipboard of its own: what the user copied stays on the clipboard.
    EditCommands().Operation_PasteABCText_Caret(FSpeedEntryInfo.ABCText);
}

bool TFormVek4Main::Operation_EditApplicationOptions(int32_t AInitTabIndex) {
    if (!EditorHost().ShowDialog_EditApplicationOptions(AInitTabIndex)) return false;
    References().FileLocationInfo = ApplicationOptions().FileLocationInfo;
    UpdateHMI_HighlightedMode();
    Redraw(false);
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Layout tool bar: spacing steps and the justify button

bool TFormVek4Main::AdjustRightlineSpacingForToolBarButton(int32_t ARightlineIndex, bool bKeepWidth,
                                                           bool bShift) {
    const TVek4SimpleBuffer *M = GetSimpleBuffer();
    if (!M || FEditMode != emLayout || !GetHighlight().IsEmpty() || !GetSelection().IsEmpty()) return false;
    const int32_t index = M->GetCaretEditPos();
    if (!M->Basic_CheckIndex(index) || !M->Basic_IsNote(index)) return false;
    const TVek4Symbol *Note = M->Basic_GetSymbol(index);
    TVek4CommandArgs args = CommandArgs_I(bShift ? nicaAWCoef_SetToPrevGrid : nicaAWCoef_SetToNextGrid);
    if (Note->WithRightDot()) {
        args.B[0] = bKeepWidth;
        return FCommandTable->Run(QStringLiteral("Operation_AdjustRightDotSpacingCoef"), args);
    }
    if (Note->WithRightline()) {
        args.I[1] = ARightlineIndex;
        args.B[0] = bKeepWidth;
        return FCommandTable->Run(QStringLiteral("Operation_AdjustRightlineSpacingCoef"), args);
    }
    return false;
}

void TFormVek4Main::UpdateButtonStatus_tbtnJustifyHorzAll() {
    if (tbtnJustifyHorzAll) tbtnJustifyHorzAll->setChecked(AllParagraphIsJustifyHorz(false));
}

bool TFormVek4Main::AllParagraphIsJustifyHorz(bool bSelectionOnly) const {
    const TVek4SimpleBuffer *M = GetSimpleBuffer();
    return M && M->AllParagraphJustifyHorzIsTrue(bSelectionOnly);
}

bool TFormVek4Main::IsJustifyHorzAll() const {
    return tbtnJustifyHorzAll && tbtnJustifyHorzAll->isChecked();
}

bool TFormVek4Main::IsKeepWidthMode() const {
    return tbtnModeLayout_Buttons2_KeepWidth && tbtnModeLayout_Buttons2_KeepWidth->isChecked();
}

// ---------------------------------------------------------------------------------------------------
// Playing checks and the lyric lock mode

bool TFormVek4Main::TestMidiFile() {
    const QString file = BaseFolder() + kExampleMidiFile;
    if (!QFileInfo(file).isFile()) {
        ShowMessage(QStringLiteral("文件不存在：\r\n") + file);
        return false;
    }
    return OpenWithDefaultProgram(file);
}

bool TFormVek4Main::OpenWithDefaultProgram(const QString &AFileName) {
    if (FPrompts.OpenWithDefaultProgram(AFileName)) return true;
    // A desktop without a program for the file (or none at all) would otherwise leave the command silent.
    ShowMessage(QStringLiteral("无法打开：\r\n") + AFileName);
    return false;
}

bool TFormVek4Main::CheckMidiOutDevice() {
    return ShowDialog_CheckMidiOutDevice([this] { FCommandTable->Run(QStringLiteral("TestMidiFile")); });
}

bool TFormVek4Main::SelectLyricLockMode() {
    TrecVek4FormInfo_SelectLyricLockMode info;
    info.Value = Edit_GetLyricLockMode();
    if (EditorHost().ShowDialog_SelectLyricLockMode(info)) UpdateLyricLockModeInfo(info.Value);
    return false;
}

// ---------------------------------------------------------------------------------------------------
// Templates

bool TFormVek4Main::mnuTemplate_ApplyClick() {
    if (!ABCSynRichEdit || !FPrompts.AskOkCancel(kTemplateApplyWarning)) return false;
    TrecVek5FormInfo_SelectTemplate info;
    if (!EditorHost().ShowDialog_SelectTemplate(info)) return false;
    QString templateText;
    int32_t version = 0;
    if (!QFileInfo(info.FileName).isFile() ||
        ABC_Document_LoadFromFile(info.FileName, templateText, version) != dlrOK) {
        ShowMessage(QStringLiteral("不存在指定的文件！"));
        return false;
    }
    ABCSynRichEdit->FinishUserEdit();
    const TVek4ABCBuffer document(ABCSynRichEdit->GetLinesText());
    const TrecVek4ABCTextReplaceItem item = TemplateApply_Plan(document, TVek4ABCBuffer(templateText));
    if (item.IsInvalid()) return false;
    EditorHost().ReplaceText(item);
    Redraw(false);
    UndoRedo_AddItem();
    UpdateFormCaption();
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Pop-up anchors

QPoint TFormVek4Main::GetPopPosForPopupMenu_FromButton(const QWidget *AControl) const {
    return AControl ? AControl->mapToGlobal(QPoint(0, AControl->height())) : QPoint(0, 0);
}

QPoint TFormVek4Main::GetPopPosForPopupMenu_FromCaretOrSelection() const {
    if (!ScorePanel || !ScorePanel->PaintBox) return QPoint(0, 0);
    QPoint pt;
    const QRect R = GetSelection().IsEmpty() ? QRect() : ScorePanel->GetSelectionRect();
    if (R.isEmpty())
        pt = ScorePanel->CaretPt_Device();
    else
        pt = QPoint(R.x() + R.width(), R.y());
    pt.rx() += 4;
    return ScorePanel->PaintBox->mapToGlobal(pt);
}

QPoint TFormVek4Main::GetPopPosForPopupMenu_WithinSymbolEdit() const {
    const TVek4SimpleBuffer *M = GetSimpleBuffer();
    if (!M || !ScorePanel || !ScorePanel->PaintBox) return QPoint(0, 0);
    return ScorePanel->PaintBox->mapToGlobal(M->WithinSymbolEdit_GetCursorRect_View().topLeft());
}

// ---------------------------------------------------------------------------------------------------

void TFormVek4Main::FillCommandTable_ShellCommands() {
    // The tool-bar buttons whose state the commands read; the tool bars place them.
    tbtnJustifyHorzAll = new QAction(QStringLiteral("两端对齐"), this);
    tbtnJustifyHorzAll->setObjectName(QStringLiteral("tbtnJustifyHorzAll"));
    tbtnJustifyHorzAll->setCheckable(true);
    tbtnModeLayout_Buttons2_KeepWidth = new QAction(this);
    tbtnModeLayout_Buttons2_KeepWidth->setObjectName(QStringLiteral("tbtnModeLayout_Buttons2_KeepWidth"));
    tbtnModeLayout_Buttons2_KeepWidth->setCheckable(true);

    TVek4CommandTable &T = *FCommandTable;
    using A = const TVek4CommandArgs &;
    const auto always = [](A) { return true; };
    const auto hasModel = [this](A) { return GetSimpleBuffer() != nullptr; };
    // clang-format off
    // Offered in every mode, so that outside standard mode it says why it does not start.
    T.Fill(QStringLiteral("Operation_SpeedEntry"), [this](A) { return Operation_SpeedEntry(); }, hasModel);
    T.Fill(QStringLiteral("Operation_EditApplicationOptions"), [this](A a) { return Operation_EditApplicationOptions(a.I[0]); }, always);
    T.Fill(QStringLiteral("AdjustRightlineSpacingForToolBarButton"), [this](A a) { return AdjustRightlineSpacingForToolBarButton(a.I[0], a.B[0], ShiftAloneHeld()); }, [this](A) { return GetSimpleBuffer() && FEditMode == emLayout; });
    T.Fill(QStringLiteral("TestMidiFile"), [this](A) { return TestMidiFile(); }, always);
    T.Fill(QStringLiteral("CheckMidiOutDevice"), [this](A) { return CheckMidiOutDevice(); }, always);
    // The menu item and the Alt+F8 key open the same dialog.
    T.Fill(QStringLiteral("SelectLyricLockMode"), [this](A) { SelectLyricLockMode(); return true; }, hasModel);
    T.Fill(QStringLiteral("SelectLyricLockMode_WithDialog"), [this](A) { SelectLyricLockMode(); return true; }, hasModel);
    T.Fill(QStringLiteral("mnuTemplate_ApplyClick"), [this](A) { return mnuTemplate_ApplyClick(); }, [this](A) { return ABCSynRichEdit != nullptr; });
    // The choosers are made at each use: their anchors can act when the chooser would have something to show.
    T.Fill(QStringLiteral("CreateAndPopupMenuForSetDuration_FromCaretOrSelection"), [this](A) { return CreateAndPopupMenuForSetDuration_FromCaretOrSelection(); }, [this](A) { const TVek4SimpleBuffer *M = GetSimpleBuffer(); return M && FEditMode == emStandard && M->CaretPosIsNote_Or_SelectionStartIsNote(); });
    T.Fill(QStringLiteral("CreateAndPopupMenuForSetDVGroup_FromCaretOrSelection"), [this](A) { return CreateAndPopupMenuForSetDVGroup_FromCaretOrSelection(); }, [this](A) { return GetSimpleBuffer() && FEditMode == emStandard; });
    // clang-format on
    // What the clipboard commands and the reformatting ask of the window: the Edit menu's clipboard
    // items leave the score-text page to its editor, and reformatting needs the coloured editor.
    FEditCommands->PageControlIsABCText = [this] { return PageControlIsABCText(); };
    FEditCommands->ABCText_IsCompiled = [this] { return GetCompiled(); };
    FEditCommands->PartNameStrings = [this] { return FPartNameStrings; };
    // The ocarina fingering commands wait for their planners.
    for (const char *id : {"Operation_TaoDi_Add_FromSelection_Auto", "Operation_TaoDi_Change_FromSelection",
                           "Operation_TaoDi_Color_FromSelection", "Operation_TaoDi_Delete_FromSelection"})
        T.Declare(QLatin1String(id));
}
