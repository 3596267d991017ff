#pragma once
// An editor host of nothing: no page model, every box answered Yes, and none of its dialog pairs filled, so
// each dialog answers Cancel. For tests that need a host only to build commands or a command table over it.

#include "Vek4.Edit.Host.h"

class TBareHost : public TVek4EditorHost {
public:
    TVek4SimpleBuffer *GetSimpleBuffer() override { return nullptr; }
    void ReplaceText(const TVek4ABCTextReplaceItems &) override {}
    void ReplaceText(const TrecVek4ABCTextReplaceItem &) override {}
    TrecVek4Selection GetSelection() const override { return TrecVek4Selection(); }
    void SetSelection(const TrecVek4Selection &) override {}
    TrecVek4Highlight GetHighlight() const override { return TrecVek4Highlight(); }
    void SetHighlight(const TrecVek4Highlight &) override {}
    void Redraw(bool) override {}
    void Redraw_Fast(bool) override {}
    void UndoRedo_AddItem() override {}
    TVek4EditMode GetEditMode() const override { return emStandard; }
    TVek4QuickStatus GetQuickStatus() const override { return qsNormal; }
    TrecVek4BufferPos GetCurrBufferPos() const override { return TrecVek4BufferPos(); }
    void PreviewNoteAtCaret() override {}
    void PreviewNotesOff() override {}
    void UsageInfo_IncNoteCount() override {}

protected:
    void DoShowOperationFailedHint(const QString &) override {}
    bool DoMessageBox_YesNo(const QString &) override { return true; }
    bool DoMessageBox_OkCancel(const QString &) override { return true; }
    bool DoShowOperationHint(TVek4OperationHintType, const QString &) override { return true; }
    bool DoPopupMenuForSetDuration() override { return true; }
    bool DoPopupMenuForSetDVGroup() override { return true; }
};
