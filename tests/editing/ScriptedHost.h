#pragma once
// An editor host without a window: it keeps the score text, rebuilds a real page model from it on every
// Redraw (carrying the editing state across, as the score-text editor does), keeps undo snapshots, answers
// message boxes, hints and menus from a script, and records every call as one line of text, so that a
// test can compare what a command did with what it should have done.
//
// Build it inside a test that has made the music font and a measuring surface current (EngineQueryTest).

#include "../engine/PageModelFixtures.h"

#include "Vek4.Edit.Host.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>
#include <memory>
#include <vector>

class TScriptedEditorHost : public TVek4EditorHost {
public:
    struct TSnapshot {
        QString Text;
        TrecVek4Selection Selection;
        TrecVek4Highlight Highlight;
    };

    explicit TScriptedEditorHost(const QString &AText) : FText(AText) { Rebuild(); }

    // ---- Script and state the test sets
    TVek4EditMode EditMode = emStandard;
    TVek4QuickStatus QuickStatus = qsNormal;
    TrecVek4BufferPos CurrBufferPos;
    // Answers of the next Yes/No and OK/Cancel boxes and hints, taken in order; when the script runs out
    // a box answers No / Cancel and a hint its default result.
    std::deque<bool> Answers;
    // What the note editor returns; empty: it is cancelled.
    QString NoteDialogText;
    // What the pitch picker and the tuplet dialog return; unset: they are cancelled.
    std::optional<TVek4Pitches> PitchesDialogAnswer;
    std::optional<TrecVek4FormInfo_AddTupletArc> TupletDialogAnswer;
    // What the rest-measure and hide-level dialogs return; -1: they are cancelled. The text dialog's
    // record as it was opened, and the text it returns (empty: cancelled).
    int32_t RestMeasuresChoice = -1;
    int32_t HideLevelChoice = -1;
    TrecVek4FormInfo_EditText TextDialogOpenedWith;
    QString TextDialogText;
    bool bMenusExist = true;
    // The layout tool bar's justify-all and keep-width buttons.
    bool bJustifyHorzAll = false;
    bool bKeepWidthMode = false;
    // The batch tool's record as it was opened; what the inside-measure dialog returns (unset: Cancel).
    std::optional<TrecFormInfo_ProcessAttachmentsOfSelection> BatchToolOpenedWith;
    std::optional<TrecVek4FormInfo_AddInsideMeasureSymbol> InsideMeasureDialogAnswer;
    // The attachment editors: confirmed with the record they were opened with when set, else cancelled;
    // the last record one was opened with. The pickers return their text (unset: cancelled); the set-up
    // dialogs their record; the guzheng dialog its choice (-1: cancelled).
    bool bConfirmAttachEditors = false;
    TrecVek4FormInfo_EditAttachments AttachEditorOpenedWith;
    std::optional<QString> PickerAnswer;
    int32_t PickerOpenedOnPage = -1;
    std::optional<TrecVek4FormInfo_EditTitleBlock_SimpleSetup_Expression> ExpressionAnswer;
    // The memo and title-block editors: the record they were opened with, and the answer (none: Cancel).
    std::optional<TrecVek4FormInfo_EditMemo> MemoAnswer;
    TrecVek4FormInfo_EditMemo MemoOpenedWith;
    std::optional<TrecVek4FormInfo_EditTitleBlock> TitleBlockAnswer;
    TrecVek4FormInfo_EditTitleBlock TitleBlockOpenedWith;
    // Whether the title editor reports changed font sizes with its answer.
    bool bTitleFontSizeAdjusted = false;
    // The document option dialogs: each set one is confirmed after the function changed its record;
    // an unset one is cancelled. The key-and-tempo finder's answer.
    template <typename TRecord> using TOptionsEdit = std::function<void(TRecord &)>;
    TOptionsEdit<TrecVek4FormInfo_EditNoteFonts> NoteFontsEdit;
    TOptionsEdit<TrecVek4FormInfo_EditOptions_HorzSpacing> HorzSpacingEdit;
    TOptionsEdit<TrecVek4FormInfo_EditOptions_VertSpacing> VertSpacingEdit;
    TOptionsEdit<TrecVek4DocOptionsParam_FitFactor> FitFactorEdit;
    TOptionsEdit<TrecVek4FormInfo_EditOptions_Arc> ArcEdit;
    TOptionsEdit<TrecVek4FormInfo_EditOptions_Chord> ChordEdit;
    TOptionsEdit<TrecVek4DocOptionsParam_Accomp> AccompEdit;
    TOptionsEdit<TrecVek4DocOptionsParam_DrumPitchChar> DrumPitchCharEdit;
    TOptionsEdit<TrecVek4FormInfo_EditOptions_SpecialMeter> SpecialMeterEdit;
    TOptionsEdit<TrecVek4FormInfo_EditTextFonts> TextFontsEdit;
    TOptionsEdit<TrecVek4FormInfo_EditOptions_Lyric> LyricOptionsEdit;
    // The verse editor likewise; the record it was opened with and the text range it was to select.
    TOptionsEdit<TrecVek4FormInfo_EditLyricVerse> LyricVerseEdit;
    TrecVek4FormInfo_EditLyricVerse LyricVerseOpenedWith;
    TKtRange LyricVerseSelected;
    bool bCalcKeyAndTempoConfirmed = false;
    std::optional<TrecVek4FormInfo_AddKeyChange> KeyChangeAnswer;
    std::optional<TrecVek4FormInfo_AddGeneralLineSymbol> GeneralLineAnswer;
    float GeneralLineOpenedWithLength = 0;
    int32_t GuZhengChoice = -1;
    // The bar-number dialog's answer (none: Cancel).
    std::optional<TrecVek4FormInfo_AddBarNumber> BarNumberAnswer;
    // The whole-selection dialogs: a set one is confirmed after the function saw and changed its
    // record; an unset one is cancelled.
    TOptionsEdit<TrecVek4FormInfo_Transpose> TransposeEdit;
    TOptionsEdit<TrecVek4RewriteAccidentAttr> RewriteAccidentalEdit;
    TOptionsEdit<TrecVek5FormInfo_StaffToJP> StaffToJPEdit;
    TOptionsEdit<bool> ZoomDurationEdit;
    TOptionsEdit<TrecVek4FormInfo_SetUnderlineGroup> UnderlineGroupEdit;
    TOptionsEdit<TrecVek5FormInfo_SetNoteStyleAndColorFromSelection> StyleAndColorEdit;
    TOptionsEdit<TrecVek4FormInfo_ChangeNoteToDrum> ChangeNoteToDrumEdit;
    // The paragraph dialog likewise.
    TOptionsEdit<TrecVek4FormInfo_EditReturn> EditReturnEdit;

    // ---- What the test reads
    QStringList Calls;
    std::vector<TSnapshot> UndoSteps; // every UndoRedo_AddItem, oldest first
    int32_t RebuildCount = 0;

    const QString &Text() const { return FText; }
    TVek4SimpleBuffer &Model() { return *FBuilt->Model; }
    int32_t UndoCount() const { return static_cast<int32_t>(UndoSteps.size()); }
    // The text the first undo brings back: the snapshot before the last one (the initial text when
    // there is only one).
    QString TextAfterUndo() const {
        return UndoSteps.size() >= 2 ? UndoSteps[UndoSteps.size() - 2].Text : FInitialText;
    }
    // Messages, hints and menus shown so far.
    QStringList Prompts() const { return Calls.filter(QStringLiteral("?")); }

    // Sets the caret, selection or highlight of the current model without recording a call.
    void PutSelection(const TrecVek4Selection &S) { Model().Selection_Set(S); }
    void PutCaret(int32_t ABasicIndex, bool bRight) {
        TrecVek4Selection S;
        S.InitializeToEmpty(ABasicIndex, bRight);
        PutSelection(S);
    }
    // The caret after the last symbol.
    void PutCaretAtEnd() { PutCaret(Model().Basic_GetLast(), true); }
    void PutHighlight(const TrecVek4Highlight &H) { Model().InternalStatus.Highlight = H; }

    // ---- TVek4EditorHost
    TVek4SimpleBuffer *GetSimpleBuffer() override { return FBuilt->Model.get(); }
    void ReplaceText(const TVek4ABCTextReplaceItems &Items) override {
        Calls << QStringLiteral("ReplaceText(%1 items)").arg(Items.size());
        FText = ABC_ApplyReplaceItems(FText, Items);
    }
    void ReplaceText(const TrecVek4ABCTextReplaceItem &Item) override {
        Calls << QStringLiteral("ReplaceText(item)");
        FText = ABC_ApplyReplaceItem(FText, Item);
    }
    TrecVek4Selection GetSelection() const override { return FBuilt->Model->Selection_Get(); }
    void SetSelection(const TrecVek4Selection &Value) override {
        Calls << QStringLiteral("SetSelection");
        FBuilt->Model->Selection_Set(Value);
    }
    TrecVek4Highlight GetHighlight() const override { return FBuilt->Model->Highlight_Get(); }
    void SetHighlight(const TrecVek4Highlight &Value) override {
        Calls << QStringLiteral("SetHighlight");
        FBuilt->Model->InternalStatus.Highlight = Value;
    }
    void Redraw(bool bScrollToCaretVisible) override {
        Calls << QStringLiteral("Redraw(%1)").arg(bScrollToCaretVisible);
        Rebuild();
    }
    void Redraw_Fast(bool bScrollToCaretVisible) override {
        Calls << QStringLiteral("Redraw_Fast(%1)").arg(bScrollToCaretVisible);
    }
    void UndoRedo_AddItem() override {
        Calls << QStringLiteral("UndoRedo_AddItem");
        UndoSteps.push_back({FBuiltText, GetSelection(), GetHighlight()});
    }
    TVek4EditMode GetEditMode() const override { return EditMode; }
    TVek4QuickStatus GetQuickStatus() const override { return QuickStatus; }
    TrecVek4BufferPos GetCurrBufferPos() const override { return CurrBufferPos; }
    void PreviewNoteAtCaret() override { Calls << QStringLiteral("PreviewNoteAtCaret"); }
    void PreviewNotesOff() override { Calls << QStringLiteral("PreviewNotesOff"); }
    void UsageInfo_IncNoteCount() override { Calls << QStringLiteral("UsageInfo_IncNoteCount"); }
    bool IsJustifyHorzAll() const override { return bJustifyHorzAll; }
    bool IsKeepWidthMode() const override { return bKeepWidthMode; }

protected:
    void DoShowOperationFailedHint(const QString &AMessage) override {
        Calls << QStringLiteral("?Message: ") + AMessage;
    }
    bool DoMessageBox_YesNo(const QString &AText) override {
        Calls << QStringLiteral("?询问: ") + AText;
        return Next(false);
    }
    bool DoMessageBox_OkCancel(const QString &AText) override {
        Calls << QStringLiteral("?警告: ") + AText;
        return Next(false);
    }
    bool DoShowOperationHint(TVek4OperationHintType AType, const QString &AExtraText) override {
        Calls << QStringLiteral("?Hint %1: %2").arg(static_cast<int>(AType)).arg(AExtraText);
        return Next(OperationHint_GetDefaultResult(AType));
    }
    bool DoPopupMenuForSetDuration() override {
        Calls << QStringLiteral("?Menu: duration");
        return bMenusExist;
    }
    // The prefix menu: its prefixes, and the rectangle it opened at.
    bool DoPopupMenu_LyricPrefix(const QStringList &APrefixes, const TrecVek4RectAtPage &ARect) override {
        Calls << QStringLiteral("?Menu: prefix ") + APrefixes.join(u' ');
        LyricPrefixMenuRect = ARect;
        return bMenusExist;
    }

public:
    TrecVek4RectAtPage LyricPrefixMenuRect;

protected:
    bool DoShowDialog_EditNote(TrecVek4FormInfo_EditNote &AInfo) override {
        Calls << QStringLiteral("?Dialog: note ") + AInfo.ABCText;
        if (NoteDialogText.isEmpty()) return false;
        AInfo.ABCText = NoteDialogText;
        return true;
    }
    bool DoShowDialog_SelectPitches(TrecVek4FormInfo_SelectPitches &AInfo) override {
        Calls
            << QStringLiteral("?Dialog: pitches %1 of %2").arg(int(AInfo.Mode)).arg(AInfo.OldPitches.size());
        if (!PitchesDialogAnswer) return false;
        AInfo.NewPitches = *PitchesDialogAnswer;
        return true;
    }
    bool DoShowDialog_AddTupletArc(TrecVek4FormInfo_AddTupletArc &AInfo) override {
        Calls << QStringLiteral("?Dialog: tuplet %1 %2 %3")
                     .arg(AInfo.ABCText)
                     .arg(AInfo.TupletNumber)
                     .arg(AInfo.UnderlineCount);
        if (!TupletDialogAnswer) return false;
        AInfo.TupletNumber = TupletDialogAnswer->TupletNumber;
        AInfo.UnderlineCount = TupletDialogAnswer->UnderlineCount;
        return true;
    }
    bool DoShowDialog_InsertRestMeasures(TrecFormInfo_InsertRestMeasures &AInfo) override {
        Calls << QStringLiteral("?Dialog: rest measures %1").arg(AInfo.Value);
        if (RestMeasuresChoice < 0) return false;
        AInfo.Value = RestMeasuresChoice;
        return true;
    }
    bool DoShowDialog_AddBarNumber(TrecVek4FormInfo_AddBarNumber &AInfo) override {
        Calls << QStringLiteral("?Dialog: bar numbers");
        if (!BarNumberAnswer) return false;
        AInfo = *BarNumberAnswer;
        return true;
    }
    bool DoShowDialog_EditHideLevelForSelection(TrecVek4FormInfo_HideLevel &AInfo) override {
        Calls << QStringLiteral("?Dialog: hide level %1").arg(int(AInfo.Value));
        if (HideLevelChoice < 0) return false;
        AInfo.Value = TVek4SymbolHideLevel(HideLevelChoice);
        return true;
    }
    bool
    DoShowDialog_ProcessAttachmentsOfSelection(TrecFormInfo_ProcessAttachmentsOfSelection &AInfo) override {
        Calls << QStringLiteral("?Dialog: batch tool");
        BatchToolOpenedWith = AInfo;
        return true;
    }
    bool DoShowDialog_AddInsideMeasureSymbol(TrecVek4FormInfo_AddInsideMeasureSymbol &AInfo) override {
        Calls << QStringLiteral("?Dialog: inside-measure symbol %1 %2").arg(AInfo.AType).arg(AInfo.AText);
        if (!InsideMeasureDialogAnswer) return false;
        AInfo = *InsideMeasureDialogAnswer;
        return true;
    }
    bool DoShowDialog_EditText(TrecVek4FormInfo_EditText &AInfo) override {
        Calls << QStringLiteral("?Dialog: text");
        TextDialogOpenedWith = AInfo;
        if (TextDialogText.isEmpty()) return false;
        AInfo.Text_ABC = TextDialogText;
        return true;
    }
    bool AttachEditor(const char *AName, TrecVek4FormInfo_EditAttachments &AInfo) {
        Calls << QStringLiteral("?Dialog: ") + QLatin1String(AName);
        AttachEditorOpenedWith = AInfo;
        if (!bConfirmAttachEditors) return false;
        // A user who leaves nothing empty: a text "x", the sign U+F062.
        if (AInfo.Value.IsText() && AInfo.Value.Text.Text_ABC.isEmpty())
            AInfo.Value.Text.SetABCText(QStringLiteral("x"));
        if (AInfo.Value.IsExtend() && AInfo.Value.Extend.Text_ABC.isEmpty())
            AInfo.Value.Extend.Initialize(char16_t(0xF062), 1, 1, TVek4AttachmentsOcupyTypes());
        return true;
    }
    bool DoShowDialog_EditAttachText(TrecVek4FormInfo_EditAttachments &A) override {
        return AttachEditor("text", A);
    }
    bool DoShowDialog_EditAttachExtend(TrecVek4FormInfo_EditAttachments &A) override {
        return AttachEditor("extend", A);
    }
    bool DoShowDialog_EditAttachArc(TrecVek4FormInfo_EditAttachments &A) override {
        return AttachEditor("arc", A);
    }
    bool DoShowDialog_EditAttachDynamic(TrecVek4FormInfo_EditAttachments &A) override {
        return AttachEditor("dynamic", A);
    }
    bool DoShowDialog_EditAttachFangZi(TrecVek4FormInfo_EditAttachments &A) override {
        return AttachEditor("fangzi", A);
    }
    bool DoShowDialog_EditAttachOften(TrecVek4FormInfo_EditAttachments &A) override {
        return AttachEditor("often", A);
    }
    bool DoShowDialog_EditAttachBranch(TrecVek4FormInfo_EditAttachments &A) override {
        // A user who types a voice when the editor opens blank.
        const bool bOk = AttachEditor("branch", A);
        if (bOk && A.Value.IsBranch() && A.Value.Branch.AttachBranchRec_GetVoiceText().isEmpty())
            A.Value.Branch.AttachBranchRec_SetVoiceText(QStringLiteral("5 6"));
        return bOk;
    }
    template <typename TRecord> bool Picker(const char *AName, TRecord &AInfo) {
        Calls << QStringLiteral("?Dialog: ") + QLatin1String(AName);
        PickerOpenedOnPage = AInfo.InitPageIndex;
        if (!PickerAnswer) return false;
        AInfo.ABCText = *PickerAnswer;
        return true;
    }
    bool DoShowDialog_EditAttachText_GetABCText(TrecVek4FormInfo_GetABCTextOfAttachText &A) override {
        return Picker("text picker", A);
    }
    bool DoShowDialog_EditAttachExtend_GetABCText(TrecVek4FormInfo_GetABCTextOfAttachExtend &A) override {
        return Picker("extend picker", A);
    }
    template <typename TRecord> static bool Answer(const std::optional<TRecord> &AAnswer, TRecord &AInfo) {
        if (!AAnswer) return false;
        AInfo = *AAnswer;
        return true;
    }
    bool DoShowDialog_EditMemo(TrecVek4FormInfo_EditMemo &A) override {
        Calls << QStringLiteral("?Dialog: memo %1").arg(int(A.EditType));
        MemoOpenedWith = A;
        return Answer(MemoAnswer, A);
    }
    bool DoShowDialog_EditTitleBlock(TrecVek4FormInfo_EditTitleBlock &A, bool &bFontSizeAdjusted,
                                     bool bForPageSymbol, int32_t AInitItem) override {
        Calls << QStringLiteral("?Dialog: title block %1 %2 %3")
                     .arg(int(A.EditType))
                     .arg(bForPageSymbol)
                     .arg(AInitItem);
        TitleBlockOpenedWith = A;
        bFontSizeAdjusted = TitleBlockAnswer && bTitleFontSizeAdjusted;
        return Answer(TitleBlockAnswer, A);
    }
    template <typename TRecord>
    bool OptionsDialog(const char *AName, const TOptionsEdit<TRecord> &AEdit, TRecord &AInfo) {
        Calls << QStringLiteral("?Dialog: options ") + QLatin1String(AName);
        if (!AEdit) return false;
        AEdit(AInfo);
        return true;
    }
    bool DoShowDialog_EditOptions_NoteFonts(TrecVek4FormInfo_EditNoteFonts &A) override {
        return OptionsDialog("note fonts", NoteFontsEdit, A);
    }
    bool DoShowDialog_EditOptions_HorzSpacing(TrecVek4FormInfo_EditOptions_HorzSpacing &A) override {
        return OptionsDialog("horizontal spacing", HorzSpacingEdit, A);
    }
    bool DoShowDialog_EditOptions_VertSpacing(TrecVek4FormInfo_EditOptions_VertSpacing &A) override {
        return OptionsDialog("vertical spacing", VertSpacingEdit, A);
    }
    bool DoShowDialog_EditOptions_FitFactor(TrecVek4DocOptionsParam_FitFactor &A) override {
        return OptionsDialog("fit factor", FitFactorEdit, A);
    }
    bool DoShowDialog_EditOptions_Arc(TrecVek4FormInfo_EditOptions_Arc &A) override {
        return OptionsDialog("arc", ArcEdit, A);
    }
    bool DoShowDialog_EditOptions_Chord(TrecVek4FormInfo_EditOptions_Chord &A) override {
        return OptionsDialog("chord", ChordEdit, A);
    }
    bool DoShowDialog_EditOptions_Accomp(TrecVek4DocOptionsParam_Accomp &A) override {
        return OptionsDialog("accomp", AccompEdit, A);
    }
    bool DoShowDialog_EditOptions_DrumPitchChar(TrecVek4DocOptionsParam_DrumPitchChar &A) override {
        return OptionsDialog("drum pitch char", DrumPitchCharEdit, A);
    }
    bool DoShowDialog_EditOptions_SpecialMeter(TrecVek4FormInfo_EditOptions_SpecialMeter &A) override {
        return OptionsDialog("special meter", SpecialMeterEdit, A);
    }
    bool DoShowDialog_EditOptions_TextFonts(TrecVek4FormInfo_EditTextFonts &A) override {
        return OptionsDialog("text fonts", TextFontsEdit, A);
    }
    bool DoShowDialog_EditOptions_Lyric(TrecVek4FormInfo_EditOptions_Lyric &A) override {
        return OptionsDialog("lyric", LyricOptionsEdit, A);
    }
    bool DoShowDialog_EditLyricVerse(TrecVek4FormInfo_EditLyricVerse &A,
                                     const TKtRange &ATextRange) override {
        LyricVerseOpenedWith = A;
        LyricVerseSelected = ATextRange;
        return OptionsDialog("lyric verse", LyricVerseEdit, A);
    }
    bool DoShowDialog_CalcKeyAndTempo() override {
        Calls << QStringLiteral("?Dialog: key and tempo");
        return bCalcKeyAndTempoConfirmed;
    }
    bool DoShowDialog_EditTitleBlock_SimpleSetup_Expression(
        TrecVek4FormInfo_EditTitleBlock_SimpleSetup_Expression &A) override {
        Calls << QStringLiteral("?Dialog: expression %1").arg(A.bForTempoChange);
        return Answer(ExpressionAnswer, A);
    }
    bool DoShowDialog_AddKeyChange(TrecVek4FormInfo_AddKeyChange &A) override {
        Calls << QStringLiteral("?Dialog: key change");
        return Answer(KeyChangeAnswer, A);
    }
    bool DoShowDialog_AddGeneralLineSymbol(TrecVek4FormInfo_AddGeneralLineSymbol &A) override {
        Calls << QStringLiteral("?Dialog: general line");
        GeneralLineOpenedWithLength = A.ALength;
        return Answer(GeneralLineAnswer, A);
    }
    bool DoShowDialog_AddGuZhengHuaZhiSymbol(TrecVek5FormInfo_AddGuZhengSymbol &A) override {
        Calls << QStringLiteral("?Dialog: guzheng %1").arg(A.Value);
        if (GuZhengChoice < 0) return false;
        A.Value = GuZhengChoice;
        return true;
    }
    template <typename TRecord>
    bool ScriptedDialog(const char *AName, const TOptionsEdit<TRecord> &AEdit, TRecord &AInfo) {
        Calls << QStringLiteral("?Dialog: ") + QLatin1String(AName);
        if (!AEdit) return false;
        AEdit(AInfo);
        return true;
    }
    bool DoShowDialog_Transpose(TrecVek4FormInfo_Transpose &A) override {
        return ScriptedDialog("transpose", TransposeEdit, A);
    }
    bool DoShowDialog_SetupRewriteAccidentalAttr(TrecVek4RewriteAccidentAttr &A) override {
        return ScriptedDialog("rewrite accidentals", RewriteAccidentalEdit, A);
    }
    bool DoShowDialog_StaffToJP(TrecVek5FormInfo_StaffToJP &A) override {
        return ScriptedDialog("staff to jianpu", StaffToJPEdit, A);
    }
    bool DoShowDialog_ZoomDuration(bool &bDecrease) override {
        return ScriptedDialog("zoom durations", ZoomDurationEdit, bDecrease);
    }
    bool DoShowDialog_SetUnderlineGroup(TrecVek4FormInfo_SetUnderlineGroup &A) override {
        return ScriptedDialog("underline groups", UnderlineGroupEdit, A);
    }
    bool DoShowDialog_SetNoteStyleAndColorFromSelection(
        TrecVek5FormInfo_SetNoteStyleAndColorFromSelection &A) override {
        return ScriptedDialog("style and colour", StyleAndColorEdit, A);
    }
    bool DoShowDialog_ChangeNoteToDrum(TrecVek4FormInfo_ChangeNoteToDrum &A) override {
        return ScriptedDialog("drum", ChangeNoteToDrumEdit, A);
    }
    bool DoShowDialog_EditReturn(TrecVek4FormInfo_EditReturn &A) override {
        return ScriptedDialog("paragraph", EditReturnEdit, A);
    }
    bool DoPopupMenuForSetDVGroup() override {
        Calls << QStringLiteral("?Menu: beat group");
        return bMenusExist;
    }

private:
    QString FText;
    QString FBuiltText;
    QString FInitialText = FText;
    std::unique_ptr<TBuiltScore> FBuilt;

    bool Next(bool ADefault) {
        if (Answers.empty()) return ADefault;
        const bool R = Answers.front();
        Answers.pop_front();
        return R;
    }
    void Rebuild() {
        auto New = std::make_unique<TBuiltScore>(FText);
        if (FBuilt) New->Model->InternalStatus = FBuilt->Model->InternalStatus;
        New->Model->Selection_Check(true);
        FBuilt = std::move(New);
        FBuiltText = FText;
        ++RebuildCount;
    }
};
