#pragma once
// The main window as the host of the edit commands: the commands see the page model, the score-text
// editor, the editing state, the redraws, the undo history and the prompts through this adapter, which
// hands every call to the window. Boxes and menus go through the window's prompts, so that tests answer
// them without a screen. Each dialog pair of the host is filled in one line, RunDialog<TForm>(AInfo): the
// form centred on the window, without an owner.

#include "Vek4.Edit.Host.h"
#include "Vek4.HMI.ModalDialog.h"

#include <vector>

class QWidget;
class TFormVek4Main;

class TVek4MainFormEditorHost final : public TVek4EditorHost {
public:
    explicit TVek4MainFormEditorHost(TFormVek4Main &AForm) : FForm(AForm) {}

    TVek4SimpleBuffer *GetSimpleBuffer() override;
    void ReplaceText(const TVek4ABCTextReplaceItems &TextReplaceItems) override;
    void ReplaceText(const TrecVek4ABCTextReplaceItem &TextReplaceItem) override;

    TrecVek4Selection GetSelection() const override;
    void SetSelection(const TrecVek4Selection &Value) override;
    TrecVek4Highlight GetHighlight() const override;
    void SetHighlight(const TrecVek4Highlight &Value) override;

    void Redraw(bool bScrollToCaretVisible) override;
    void Redraw_Fast(bool bScrollToCaretVisible) override;
    void UndoRedo_AddItem() override;

    TVek4EditMode GetEditMode() const override;
    TVek4QuickStatus GetQuickStatus() const override;
    TrecVek4BufferPos GetCurrBufferPos() const override;

    void PreviewNoteAtCaret() override;
    void PreviewNotesOff() override;
    void UsageInfo_IncNoteCount() override;
    bool IsJustifyHorzAll() const override;
    bool IsKeepWidthMode() const override;

protected:
    void DoShowOperationFailedHint(const QString &AMessage) override;
    bool DoMessageBox_YesNo(const QString &AText) override;
    bool DoMessageBox_OkCancel(const QString &AText) override;
    bool DoShowOperationHint(TVek4OperationHintType AType, const QString &AExtraText) override;
    bool DoPopupMenuForSetDuration() override;
    bool DoPopupMenuForSetDVGroup() override;
    bool DoPopupMenu_LyricPrefix(const QStringList &APrefixes, const TrecVek4RectAtPage &ARect) override;

    // ---- Dialogs
    bool DoShowDialog_EditNote(TrecVek4FormInfo_EditNote &AInfo) override;
    bool DoShowDialog_NewFile(TrecVek4FormInfo_NewFile &AInfo) override;
    bool DoShowDialog_StartWork(TrecVek4FormInfo_StartWork &AInfo) override;
    bool DoShowDialog_ViewAutoSaveFiles(TrecVek5FormInfo_ViewAutoSaveFiles &AInfo) override;
    bool DoShowDialog_SaveAsTemplate(TrecVek5FormInfo_SaveAsTemplate &AInfo) override;
    bool DoShowDialog_SelectTemplate(TrecVek5FormInfo_SelectTemplate &AInfo) override;
    bool DoShowDialog_SelectPitches(TrecVek4FormInfo_SelectPitches &AInfo) override;
    bool DoShowDialog_AddTupletArc(TrecVek4FormInfo_AddTupletArc &AInfo) override;
    bool DoShowDialog_SpeedEntryByPlay(TrecVek4Info_SpeedEntryByPlay &AInfo) override;
    bool DoShowDialog_EditMemo(TrecVek4FormInfo_EditMemo &AInfo) override;
    bool DoShowDialog_EditText(TrecVek4FormInfo_EditText &AInfo) override;
    // The auto-correction offered at OK asks through the operation hint of the window.
    bool DoShowDialog_EditTitleBlock(TrecVek4FormInfo_EditTitleBlock &AInfo, bool &bFontSizeAdjusted,
                                     bool bForPageSymbol, int32_t AInitItem) override;
    bool DoShowDialog_EditHideLevelForSelection(TrecVek4FormInfo_HideLevel &AInfo) override;
    bool DoShowDialog_InsertRestMeasures(TrecFormInfo_InsertRestMeasures &AInfo) override;
    bool DoShowDialog_AddInsideMeasureSymbol(TrecVek4FormInfo_AddInsideMeasureSymbol &AInfo) override;
    bool
    DoShowDialog_ProcessAttachmentsOfSelection(TrecFormInfo_ProcessAttachmentsOfSelection &AInfo) override;
    bool DoShowDialog_EditTitleBlock_SimpleSetup_Expression(
        TrecVek4FormInfo_EditTitleBlock_SimpleSetup_Expression &AInfo) override;
    bool DoShowDialog_EditAttachText_GetABCText(TrecVek4FormInfo_GetABCTextOfAttachText &AInfo) override;
    bool DoShowDialog_AddKeyChange(TrecVek4FormInfo_AddKeyChange &AInfo) override;
    bool DoShowDialog_EditAttachDynamic(TrecVek4FormInfo_EditAttachments &AInfo) override;
    bool DoShowDialog_EditAttachBrace(TrecVek4FormInfo_EditAttachments &AInfo) override;
    bool DoShowDialog_SetupGroupedBraces(TrecVek5FormInfo_SetupGroupedBraces &AInfo) override;
    // ---- The lines-and-curves editor, the standard volta and the standard arc
    bool DoShowDialog_EditLinesAndCurves(TrecVek5FormInfo_EditLinesAndCurves &AInfo) override;
    bool DoShowDialog_EditFangZi(TrecVek4FormInfo_EditFangZi &AInfo) override;
    bool DoShowDialog_EditArc(TrecVek4FormInfo_EditArc &AInfo) override;
    bool DoShowDialog_EditAttachOften(TrecVek4FormInfo_EditAttachments &AInfo) override;
    bool DoShowDialog_EditAttachArc(TrecVek4FormInfo_EditAttachments &AInfo) override;
    bool DoShowDialog_AddGeneralLineSymbol(TrecVek4FormInfo_AddGeneralLineSymbol &AInfo) override;
    bool DoShowDialog_EditAttachText(TrecVek4FormInfo_EditAttachments &AInfo) override;
    bool DoShowDialog_EditAttachExtend(TrecVek4FormInfo_EditAttachments &AInfo) override;
    bool DoShowDialog_EditAttachExtend_GetABCText(TrecVek4FormInfo_GetABCTextOfAttachExtend &AInfo) override;
    bool DoShowDialog_EditAttachFangZi(TrecVek4FormInfo_EditAttachments &AInfo) override;
    bool DoShowDialog_AddGuZhengHuaZhiSymbol(TrecVek5FormInfo_AddGuZhengSymbol &AInfo) override;
    bool DoShowDialog_EditBarline(TrecVek4FormInfo_EditBarline &AInfo) override;
    bool DoShowDialog_EditMeter(TrecVek4FormInfo_EditMeter &AInfo) override;
    bool DoShowDialog_EditAccompMarker(TrecVek4FormInfo_EditAccompMarker &AInfo) override;
    bool DoShowDialog_EditReturn(TrecVek4FormInfo_EditReturn &AInfo) override;
    bool DoShowDialog_EditArticulation(TrecVek4FormInfo_EditArticulation &AInfo) override;
    bool DoShowDialog_EditLyric(TrecVek4FormInfo_EditLyric &AInfo, int32_t ABasicIndex) override;
    bool DoShowDialog_EditLyricVerse(TrecVek4FormInfo_EditLyricVerse &AInfo,
                                     const TKtRange &ATextRange) override;
    // ---- The key-and-tempo finder
    bool DoShowDialog_CalcKeyAndTempo() override;
    bool DoShowDialog_SetupRewriteAccidentalAttr(TrecVek4RewriteAccidentAttr &AInfo) override;
    bool DoShowDialog_SetUnderlineGroup(TrecVek4FormInfo_SetUnderlineGroup &AInfo) override;
    bool DoShowDialog_ZoomDuration(bool &bDecrease) override;
    // ---- Temporary voices: the voice editor (with in-place editing asked for through its record), the
    // brackets at both ends, and the in-place tool, shown without waiting.
    bool DoShowDialog_EditAttachBranch(TrecVek4FormInfo_EditAttachments &AInfo) override;
    bool DoShowDialog_SetupAccompMarkerForAttachBranch(
        TrecVek5FormInfo_SetupAccompMarkerForAttachBranch &AInfo) override;
    bool DoShowDialog_WithinSymbolEdit_AttachBranch(
        TrecVek4FormInfo_WithinSymbolEdit_AttachBranch &AInfo) override;
    void DoCloseTool_WithinSymbolEdit_AttachBranch() override;

    // The selection operations and the small questions of the shell and the drag.
    bool DoShowDialog_ChangeNoteToDrum(TrecVek4FormInfo_ChangeNoteToDrum &AInfo) override;
    bool DoShowDialog_Transpose(TrecVek4FormInfo_Transpose &AInfo) override;
    bool DoShowDialog_AddBarNumber(TrecVek4FormInfo_AddBarNumber &AInfo) override;
    bool DoShowDialog_StaffToJP(TrecVek5FormInfo_StaffToJP &AInfo) override;
    bool DoShowDialog_SetNoteStyleAndColorFromSelection(
        TrecVek5FormInfo_SetNoteStyleAndColorFromSelection &AInfo) override;
    bool DoShowDialog_InputDrumChar(TrecVek5FormInfo_InputDrumChar &AInfo) override;
    bool DoShowDialog_SelectLyricLockMode(TrecVek4FormInfo_SelectLyricLockMode &AInfo) override;
    bool DoShowDialog_QueryWhenDraggingAttachmentsTooFar(
        TrecVek5FormInfo_QueryWhenDraggingAttachmentsTooFar &AInfo) override;

    // The document option dialogs (Vek4.Form.Main.OptionDialogs.cpp).
    bool DoShowDialog_EditOptions_NoteFonts(TrecVek4FormInfo_EditNoteFonts &AInfo) override;
    bool DoShowDialog_EditOptions_HorzSpacing(TrecVek4FormInfo_EditOptions_HorzSpacing &AInfo) override;
    bool DoShowDialog_EditOptions_VertSpacing(TrecVek4FormInfo_EditOptions_VertSpacing &AInfo) override;
    bool DoShowDialog_EditOptions_FitFactor(TrecVek4DocOptionsParam_FitFactor &AInfo) override;
    bool DoShowDialog_EditOptions_Arc(TrecVek4FormInfo_EditOptions_Arc &AInfo) override;
    bool DoShowDialog_EditOptions_Chord(TrecVek4FormInfo_EditOptions_Chord &AInfo) override;
    bool DoShowDialog_EditOptions_Accomp(TrecVek4DocOptionsParam_Accomp &AInfo) override;
    bool DoShowDialog_EditOptions_DrumPitchChar(TrecVek4DocOptionsParam_DrumPitchChar &AInfo) override;
    bool DoShowDialog_EditOptions_Lyric(TrecVek4FormInfo_EditOptions_Lyric &AInfo) override;
    bool DoShowDialog_EditOptions_SpecialMeter(TrecVek4FormInfo_EditOptions_SpecialMeter &AInfo) override;
    bool DoShowDialog_EditOptions_TextFonts(TrecVek4FormInfo_EditTextFonts &AInfo) override;
    // The program options: saved by the dialog itself; the view's background and part names follow.
    bool DoShowDialog_EditApplicationOptions(int32_t AInitTabIndex) override;

private:
    template <class TForm, class TInfo, class... TPrepare>
    bool RunDialog(TInfo &AInfo, TPrepare... APrepare) {
        return HMI_RunDialog<TForm>(AInfo, MainWindow(), APrepare...);
    }
    QWidget *MainWindow() const;
    TVek4Symbol *BasicSymbolOrNull(int32_t ABasicIndex);
    // The attach symbols hanging on the basic symbol, in the order they were joined.
    std::vector<TVek4Symbol *> AttachSymbolsOf(int32_t ABasicIndex);
    // An attachment editor with the note the attachment hangs on, for its preview.
    template <class TForm> bool RunAttachEditor(TrecVek4FormInfo_EditAttachments &AInfo) {
        TVek4Symbol *Anchor = BasicSymbolOrNull(AInfo.AttachTo);
        std::vector<TVek4Symbol *> Others = AttachSymbolsOf(AInfo.AttachTo);
        return RunDialog<TForm>(AInfo, [Anchor, &Others](TForm &AForm) {
            AForm.SetAnchorSymbol(Anchor);
            AForm.SetOtherAttachments(Others);
        });
    }

    TFormVek4Main &FForm;
};
