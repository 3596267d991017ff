#pragma once
// The editor's side of a keystroke for the benchmarks of edit commands: the text, a rebuild on Redraw that
// keeps the editing state (the old model kept until FreeRetired, so that freeing it is not timed), and an
// undo snapshot; every question answered Yes unless asked otherwise.

#include "Vek4.ABC.Buffer.h"
#include "Vek4.Basic.OperationHintType.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Edit.Host.h"

#include <functional>
#include <memory>

class TBenchEditorHost : public TVek4EditorHost {
public:
    explicit TBenchEditorHost(const QString &AText) : FText(AText) { Rebuild(); }
    TVek4SimpleBuffer *GetSimpleBuffer() override { return FModel.get(); }
    void ReplaceText(const TVek4ABCTextReplaceItems &Items) override {
        FText = ABC_ApplyReplaceItems(FText, Items);
    }
    void ReplaceText(const TrecVek4ABCTextReplaceItem &Item) override {
        FText = ABC_ApplyReplaceItem(FText, Item);
    }
    TrecVek4Selection GetSelection() const override { return FModel->Selection_Get(); }
    void SetSelection(const TrecVek4Selection &Value) override { FModel->Selection_Set(Value); }
    TrecVek4Highlight GetHighlight() const override { return FModel->Highlight_Get(); }
    void SetHighlight(const TrecVek4Highlight &Value) override { FModel->InternalStatus.Highlight = Value; }
    void Redraw(bool) override { Rebuild(); }
    void Redraw_Fast(bool) override {}
    void UndoRedo_AddItem() override { FUndoText = FText; }
    TVek4EditMode GetEditMode() const override { return EditMode; }
    TVek4QuickStatus GetQuickStatus() const override { return qsNormal; }
    TrecVek4BufferPos GetCurrBufferPos() const override { return {}; }
    void PreviewNoteAtCaret() override {}
    void PreviewNotesOff() override {}
    void UsageInfo_IncNoteCount() override {}

    // Every operation hint closed with OK instead of its default.
    bool bHintsYes = false;
    // The answer of every Yes/No and OK/Cancel box; the edit mode the commands see.
    bool bQuestionsYes = true;
    TVek4EditMode EditMode = emStandard;
    // What the verse editor does with its record before it is confirmed (unset: it is cancelled).
    std::function<bool(TrecVek4FormInfo_EditLyricVerse &)> LyricVerseDialog;

    void FreeRetired() {
        FRetiredModel.reset(); // before the text buffer it was built from
        FRetiredBuffer.reset();
    }
    void SetText(const QString &AText) {
        FText = AText;
        Rebuild();
        FreeRetired();
    }

protected:
    void DoShowOperationFailedHint(const QString &) override {}
    bool DoMessageBox_YesNo(const QString &) override { return bQuestionsYes; }
    bool DoMessageBox_OkCancel(const QString &) override { return bQuestionsYes; }
    bool DoShowOperationHint(TVek4OperationHintType AType, const QString &) override {
        return bHintsYes || OperationHint_GetDefaultResult(AType);
    }
    bool DoShowDialog_EditLyricVerse(TrecVek4FormInfo_EditLyricVerse &AInfo, const TKtRange &) override {
        return LyricVerseDialog && LyricVerseDialog(AInfo);
    }
    bool DoPopupMenuForSetDuration() override { return false; }
    bool DoPopupMenuForSetDVGroup() override { return false; }

private:
    QString FText, FUndoText;
    std::unique_ptr<TVek4ABCBuffer> FBuffer, FRetiredBuffer;
    std::unique_ptr<TVek4SimpleBuffer> FModel, FRetiredModel;

    void Rebuild() {
        TrecVek4SimpleBufferInternalStatus State;
        if (FModel) State = FModel->InternalStatus;
        FreeRetired();
        FRetiredModel = std::move(FModel);
        FRetiredBuffer = std::move(FBuffer);
        FBuffer = std::make_unique<TVek4ABCBuffer>(FText);
        FModel = std::make_unique<TVek4SimpleBuffer>(*FBuffer);
        FModel->InternalStatus = State;
    }
};
