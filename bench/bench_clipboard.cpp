// The internal clipboard on long songs: taking 20 pages of the 40-page song onto the clipboard (the
// extraction alone, on the built model), and Ctrl+V of 20 pages with their attachments and both verses
// into the middle of the 40-page song, from the key to the rebuilt model (plan, replacement, rebuild and
// undo snapshot), the lyric question answered Yes. As in the editor, the old model is freed after the key
// and not timed.
#include "BenchSong.h"
#include "BenchSongPages.h"
#include "MyUtils.GDIPlus.Surface.h"
#include "Vek4.ABC.Buffer.h"
#include "Vek4.Basic.MusicFont.h"
#include "Vek4.Buffer.SimpleBuffer.ClipBoard.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Edit.CommandTable.h"
#include "Vek4.Edit.Commands.h"
#include "Vek4.Edit.KeyMap.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The editor's side of a keystroke: the text, a rebuild on Redraw that keeps the editing state, and an
// undo snapshot; every question answered Yes.
class TBenchHost : public TVek4EditorHost {
public:
    explicit TBenchHost(const QString &AText) : FText(AText) { Rebuild(); }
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
    TVek4EditMode GetEditMode() const override { return emStandard; }
    TVek4QuickStatus GetQuickStatus() const override { return qsNormal; }
    TrecVek4BufferPos GetCurrBufferPos() const override { return {}; }
    void PreviewNoteAtCaret() override {}
    void PreviewNotesOff() override {}
    void UsageInfo_IncNoteCount() override {}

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
    bool DoMessageBox_YesNo(const QString &) override { return true; }
    bool DoMessageBox_OkCancel(const QString &) override { return true; }
    bool DoShowOperationHint(TVek4OperationHintType AType, const QString &) override {
        return OperationHint_GetDefaultResult(AType);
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

// The symbols of the first APages pages of the model.
TKtRange FirstPages(const TVek4SimpleBuffer &M, int32_t APages) {
    int32_t Last = 0;
    while (Last + 1 < M.Basic_GetCount() && M.GetPageIndexFromBasicIndex(Last + 1) < APages)
        ++Last;
    return TKtRange::Create2(0, Last);
}

void BM_ClipBoard_Extract20Pages(benchmark::State &state) {
    const QString text = Bench_SongOfPages(40);
    TKtGraphics g;
    g.SetPageUnit(UnitMillimeter);
    TVek4DestGraphicsScope scope(&g);
    TVek4ABCBuffer Buffer(text);
    TVek4SimpleBuffer Model(Buffer);
    const TKtRange Range = FirstPages(Model, 20);
    TrecVek4ClipBoardData_StandardMode Clip;
    for (auto _ : state) {
        _ExtractClipBoardDataFromBasicIndexRange(Model, Range, Clip);
        benchmark::DoNotOptimize(Clip);
    }
    state.counters["symbols"] = Clip.BasicSymbolCount;
    state.counters["attachments"] = double(Clip.AttachmentsInfoArray.size());
}
BENCHMARK(BM_ClipBoard_Extract20Pages)->Unit(benchmark::kMillisecond);

void BM_ClipBoard_Paste20Pages_KeyToRebuiltModel(benchmark::State &state) {
    TKtGraphics g;
    g.SetPageUnit(UnitMillimeter);
    TVek4DestGraphicsScope scope(&g);
    // The whole 20-page song on the clipboard, so that both of its verses lie inside the run.
    TrecVek4ClipBoardData_StandardMode Clip;
    {
        const QString Twenty = Bench_SongOfPages(20);
        TVek4ABCBuffer Buffer(Twenty);
        TVek4SimpleBuffer Model(Buffer);
        _ExtractClipBoardDataFromBasicIndexRange(Model, TKtRange::Create(0, Model.Basic_GetCount()), Clip);
    }
    const QString text = Bench_SongOfPages(40);
    TBenchHost Host(text);
    int32_t pages = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Host.SetText(text);
        {
            TVek4EditCommands Commands(Host);
            TVek4CommandTable Table(Host);
            TVek4KeyMap Keys(Commands, Table, [] { return wapScore; });
            Commands.FillCommandTable(Table);
            TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
            M->InternalStatus.ClipBoardData_StandardMode = Clip;
            TrecVek4Selection Caret;
            Caret.InitializeToEmpty(M->Basic_GetCount() / 2, false);
            Host.SetSelection(Caret);
            state.ResumeTiming();
            uint16_t Key = 'V';
            benchmark::DoNotOptimize(Keys.FormKeyDown(Key, TShiftState{ssCtrl}));
            state.PauseTiming();
            pages = Host.GetSimpleBuffer()->GetPagesCount();
        }
        Host.FreeRetired();
        state.ResumeTiming();
    }
    state.counters["pages"] = pages;
    state.counters["verses"] = double(Clip.LyricsInfoArray.size());
}
BENCHMARK(BM_ClipBoard_Paste20Pages_KeyToRebuiltModel)->Unit(benchmark::kMillisecond);

} // namespace
