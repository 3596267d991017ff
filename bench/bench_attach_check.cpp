// Attachments over a long song: the song of Bench_SongOfPages with one more text attachment on the first
// note of every measure, every 50th of them standing 20 digit widths right of its note, over another
// measure, so that the check re-anchors some.
//   CheckAllAttachments_TooFar_2/PAGES: the too-far check of every ".Attachments" item (rules test per
//     item, best-anchor search for the far ones), on the built model of 4 and 40 pages.
//   DuplicateAttachment_WithRebuild/PAGES: one attachment duplicated onto another note as the drag does:
//     the plan, the new text, its parse and the new model built; the old model is freed outside the
//     timing, as the editor frees it after the new page is drawn.
//   CanCleanupOutOfPage_All/PAGES, CanMoveAllSymbolOutOfPageToPageLeftTop/PAGES: the repairs of symbols
//     off the paper on that song with a memo on every page, every fourth of them far right of the paper.
//   AttachmentsRequest_Recolour/PAGES: the batch tool's colour request on the texts of the notes that
//     hold the first 500 of them, in the main window (offscreen): the request posted by value, its message
//     handled (the plan, the new text, the rebuild, one undo step) and the score view's page painted again.
#include "BenchSongPages.h"
#include "BenchWindow.h"
#include "MyUtils.GDIPlus.Surface.h"
#include "Vek4.ABC.Buffer.h"
#include "Vek4.ABC.SectionAttachments.h"
#include "Vek4.Buffer.SimpleBuffer.AttachCheck.h"
#include "Vek4.Buffer.SimpleBuffer.AttachPlanners.h"
#include "Vek4.Buffer.SimpleBuffer.OutOfPage.h"
#include "Vek4.Buffer.SimpleBuffer.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <algorithm>
#include <memory>

namespace {

QString SongWithAttachmentPerMeasure(int32_t APages) {
    // Every benchmark here starts with the song: a widget application from the first, for the window's.
    Bench_EnsureWidgetApplication();
    const QString Song = Bench_SongOfPages(APages);
    TVek4ABCBuffer Buffer(Song);
    const TVek4SimpleBuffer Model(Buffer);
    QStringList Items;
    for (int32_t m = 0; m < Model.Measure_GetCount(); ++m) {
        const int32_t Note = Model.Measure_GetFirstNote(m);
        if (Note < 0) continue;
        const QString X = m % 50 == 25 ? QStringLiteral("20.00") : QStringLiteral("0.00");
        Items << QStringLiteral("Text%1(%2,-2.50) = Default, m%3, {}, [U], $FF0000FF, False, False")
                     .arg(Model.GetAbsHorzLocationFromBasicIndex_BarlineAndNoteOrBasicIndex(Note).ToABCText(),
                          X)
                     .arg(m + 1);
    }
    return ABC_ApplyReplaceItems(Song, Buffer.SectionAttachments_AddItems(Items));
}

// The pages stacked on the view plane as the score view lays them; the best-anchor search needs them.
void PlacePages(TVek4SimpleBuffer &AModel) {
    const TrecVek4DocOptionsParam_Paper &Paper = DocOptions().Param_Paper;
    AModel.PageRectArray_View.clear();
    for (int32_t p = 0; p < AModel.GetPagesCount(); ++p)
        AModel.PageRectArray_View.push_back(
            TGPRectF(12, 7 + p * (Paper.Height + 10), Paper.Width, Paper.Height));
}

void BM_CheckAllAttachments_TooFar_2(benchmark::State &state) {
    const QString Text = SongWithAttachmentPerMeasure(int32_t(state.range(0)));
    TKtGraphics g;
    g.SetPageUnit(UnitMillimeter);
    TVek4DestGraphicsScope scope(&g);
    TVek4ABCBuffer Buffer(Text);
    TVek4SimpleBuffer Model(Buffer);
    PlacePages(Model);
    int32_t TooFar = 0, Checked = 0;
    for (auto _ : state) {
        TVek4ABCTextReplaceItems Items;
        CheckAllAttachments_TooFar_2(Model, TooFar, Checked, Items);
        benchmark::DoNotOptimize(Items.data());
    }
    state.counters["pages"] = Model.GetPagesCount();
    state.counters["attachments"] = Model.Attachments_GetCount();
    state.counters["too_far"] = TooFar;
    state.counters["reanchored"] = Checked;
}
BENCHMARK(BM_CheckAllAttachments_TooFar_2)->Arg(4)->Arg(40)->Unit(benchmark::kMillisecond);

void BM_DuplicateAttachment_WithRebuild(benchmark::State &state) {
    const QString Text = SongWithAttachmentPerMeasure(int32_t(state.range(0)));
    TKtGraphics g;
    g.SetPageUnit(UnitMillimeter);
    TVek4DestGraphicsScope scope(&g);
    auto Buffer = std::make_unique<TVek4ABCBuffer>(Text);
    auto Model = std::make_unique<TVek4SimpleBuffer>(*Buffer);
    // The middle item copied onto the note after its own, then taken back, so every run plans on the
    // same text.
    const int32_t Source =
        Model->Attachments_GetAttachIndexFromAttachmentsIndex(Model->Attachments_GetCount() / 2);
    const int32_t Target = Model->Attach_GetBasicIndex(Source) + 1;
    int32_t Planned = 0;
    for (auto _ : state) {
        TrecVek4ABCTextReplaceItem Item;
        if (CanDuplicateAttachmentsSymbol(*Model, Source, Target, TGPPointF(0, -2.5), Item)) ++Planned;
        const QString NewText = ABC_ApplyReplaceItem(Buffer->GetABCText(), Item);
        auto NewBuffer = std::make_unique<TVek4ABCBuffer>(NewText);
        auto NewModel = std::make_unique<TVek4SimpleBuffer>(*NewBuffer);
        benchmark::DoNotOptimize(NewModel.get());
        state.PauseTiming();
        NewModel.reset();
        NewBuffer.reset();
        state.ResumeTiming();
    }
    state.counters["pages"] = Model->GetPagesCount();
    state.counters["attach_symbols"] = Model->Attach_GetCount();
    state.counters["planned"] = Planned;
}
BENCHMARK(BM_DuplicateAttachment_WithRebuild)->Arg(4)->Arg(40)->Unit(benchmark::kMillisecond);

void OutOfPage(benchmark::State &state,
               bool (*APlanner)(const TVek4SimpleBuffer &, TVek4ABCTextReplaceItems &, int32_t &)) {
    QString Text = SongWithAttachmentPerMeasure(int32_t(state.range(0)));
    Text += QStringLiteral(".Page\r");
    for (int32_t p = 1; p <= state.range(0); ++p)
        Text += QStringLiteral("Memo@%1,%2,30 = 50, Memo1, AlignLeft, False, page %1\r")
                    .arg(p)
                    .arg(p % 4 ? 20 : 400);
    TKtGraphics g;
    g.SetPageUnit(UnitMillimeter);
    TVek4DestGraphicsScope scope(&g);
    TVek4ABCBuffer Buffer(Text);
    TVek4SimpleBuffer Model(Buffer);
    int32_t Count = 0;
    for (auto _ : state) {
        TVek4ABCTextReplaceItems Items;
        APlanner(Model, Items, Count);
        benchmark::DoNotOptimize(Items.data());
    }
    state.counters["pages"] = Model.GetPagesCount();
    state.counters["page_symbols"] = Model.PageBuffer_GetCount();
    state.counters["off_paper"] = Count;
}
void BM_CanCleanupOutOfPage_All(benchmark::State &state) {
    OutOfPage(state, CanCleanupOutOfPage_All);
}
void BM_CanMoveAllSymbolOutOfPageToPageLeftTop(benchmark::State &state) {
    OutOfPage(state, CanMoveAllSymbolOutOfPageToPageLeftTop);
}
BENCHMARK(BM_CanCleanupOutOfPage_All)->Arg(4)->Arg(40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CanMoveAllSymbolOutOfPageToPageLeftTop)->Arg(4)->Arg(40)->Unit(benchmark::kMillisecond);

void BM_AttachmentsRequest_Recolour(benchmark::State &state) {
    constexpr int32_t Recoloured = 500;
    TBenchWindow Window(SongWithAttachmentPerMeasure(int32_t(state.range(0))));
    TFormVek4Main &Form = *Window.Form;
    const TVek4SimpleBuffer *Model = Form.GetSimpleBuffer();
    const int32_t Count = std::min(Recoloured, Model->Attachments_GetCount());
    const int32_t Last =
        Model->Attach_GetBasicIndex(Model->Attachments_GetAttachIndexFromAttachmentsIndex(Count - 1));
    TrecVek4Selection Selection;
    Selection.Initialize(TrecVek4CaretPos_Index::Create(0, false),
                         TrecVek4CaretPos_Index::Create(Last, true));
    Form.SetSelection(Selection);
    QCoreApplication::processEvents();
    TrecVek5AttachmentsOperation Request;
    Request.InitializeForSelectionMode();
    Request.AType = aotSetColor;
    Request.Objects = 1u << aooAttachText;
    // Two colours in turn, so every request changes every item.
    const uint32_t Colours[] = {0xFF00A000u, 0xFF0000A0u};
    int64_t Runs = 0;
    for (auto _ : state) {
        Request.Data.SetValue_Color(Colours[Runs++ % 2]);
        Form.PostAttachmentsRequest(Request);
        QCoreApplication::sendPostedEvents(&Form, TKtWindowMessageEvent::EventType());
        Form.GetScorePanel()->PaintBox->repaint();
    }
    state.counters["pages"] = Form.GetSimpleBuffer()->GetPagesCount();
    state.counters["recoloured"] = Count;
    state.counters["undo_steps"] = Form.GetUndoRedoBuffer()->Count();
}
BENCHMARK(BM_AttachmentsRequest_Recolour)->Arg(45)->Unit(benchmark::kMillisecond);

} // namespace
