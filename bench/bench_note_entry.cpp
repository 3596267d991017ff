// One note typed into a 4-page song: from the note key to the rebuilt page model (the edit command's
// plan, the replacement, the rebuild and the undo snapshot), without painting. As in the editor, the old
// model is retired and freed after the key (the editor frees it once the new page is on the screen), and
// tearing the editor down after each key is not timed.
#include "BenchEditorHost.h"
#include "BenchSong.h"
#include "BenchSongPages.h"
#include "MyUtils.GDIPlus.Surface.h"
#include "Vek4.ABC.Buffer.h"
#include "Vek4.Basic.MusicFont.h"
#include "Vek4.Buffer.SimpleBuffer.AttachBranchPlanners.h"
#include "Vek4.Buffer.SimpleBuffer.BasicSymbols.h"
#include "Vek4.Buffer.SimpleBuffer.InlineEdit.h"
#include "Vek4.Buffer.SimpleBuffer.LyricVerses.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Edit.CommandTable.h"
#include "Vek4.Edit.Commands.h"
#include "Vek4.Edit.Globals.h"
#include "Vek4.Edit.KeyMap.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace {

// The editor's side of a keystroke, every question answered No and the spacing dialog confirmed with one
// gap changed.
class TBenchHost : public TBenchEditorHost {
public:
    explicit TBenchHost(const QString &AText) : TBenchEditorHost(AText) { bQuestionsYes = false; }

protected:
    bool DoShowDialog_EditOptions_HorzSpacing(TrecVek4FormInfo_EditOptions_HorzSpacing &AInfo) override {
        AInfo.Value.Gap.Note_Other += 0.25f;
        return true;
    }
};

// A key pressed in the middle of a generated song of ALines lines, timed from the key to the rebuilt
// model; ASetUp puts the caret or selection before each run.
void RunKeyOnText(benchmark::State &state, const QString &text, uint16_t AKey, TShiftState AShift,
                  const std::function<void(TBenchHost &)> &ASetUp) {
    TKtGraphics g;
    g.SetPageUnit(UnitMillimeter);
    TVek4DestGraphicsScope scope(&g);
    int32_t pages = 0;
    TBenchHost Host(text);
    for (auto _ : state) {
        state.PauseTiming();
        Host.SetText(text);
        {
            TVek4EditCommands Commands(Host);
            TVek4CommandTable Table(Host);
            TVek4KeyMap Keys(Commands, Table, [] { return wapScore; });
            Commands.FillCommandTable(Table);
            ASetUp(Host);
            state.ResumeTiming();
            uint16_t Key = AKey;
            benchmark::DoNotOptimize(Keys.FormKeyDown(Key, AShift));
            state.PauseTiming();
            pages = Host.GetSimpleBuffer()->GetPagesCount();
        }
        Host.FreeRetired();
        state.ResumeTiming();
    }
    state.counters["pages"] = pages;
}

void RunKey(benchmark::State &state, int ALines, uint16_t AKey, TShiftState AShift,
            const std::function<void(TBenchHost &)> &ASetUp) {
    Bench_EnsureFonts();
    RunKeyOnText(state, Bench_GeneratedSong(ALines), AKey, AShift, ASetUp);
}

// The caret right of the middle note of the song (a note in the generated song's pattern).
void CaretInTheMiddle(TBenchHost &Host) {
    const TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    int32_t i = M->Basic_GetCount() / 2;
    while (i > 0 && !M->Basic_IsNote(i))
        --i;
    TrecVek4Selection Caret;
    Caret.InitializeToEmpty(i, true);
    Host.SetSelection(Caret);
}

void BM_NoteEntry_KeyToRebuiltModel(benchmark::State &state) {
    RunKey(state, 72, '5', TShiftState{}, [](TBenchHost &Host) {
        TrecVek4Selection Caret;
        Caret.InitializeToEmpty(Host.GetSimpleBuffer()->Basic_GetCount() / 2, true);
        Host.SetSelection(Caret);
    });
}
BENCHMARK(BM_NoteEntry_KeyToRebuiltModel)->Unit(benchmark::kMillisecond);

// The attached text nearest the middle of the song's ".Attachments" section, or -1.
int32_t MiddleAttachText(const TVek4SimpleBuffer &M) {
    for (int32_t a = M.Attach_GetCount() / 2; a < M.Attach_GetCount(); ++a)
        if (M.Attach_IsAttachments(a) && M.Attachments_GetPtr_FromAttachIndex(a) &&
            M.Attachments_GetPtr_FromAttachIndex(a)->IsText())
            return a;
    return -1;
}

// Shift+Up in extend mode on a highlighted attached text in the middle of the 40-page song: the text one
// digit height higher, from the key to the rebuilt model; 50 presses.
void BM_InlineEdit_TextNudge_KeyToRebuiltModel(benchmark::State &state) {
    Bench_EnsureFonts();
    RunKeyOnText(state, Bench_SongOfPages(40), VK_UP, TShiftState{ssShift}, [](TBenchHost &Host) {
        Host.EditMode = emExtend;
        TrecVek4Highlight H;
        H.InitializeToAttach(MiddleAttachText(*Host.GetSimpleBuffer()));
        Host.SetHighlight(H);
    });
}
BENCHMARK(BM_InlineEdit_TextNudge_KeyToRebuiltModel)->Iterations(50)->Unit(benchmark::kMillisecond);

// The nudge's plan alone on the built song.
void BM_InlineEdit_TextNudge_Plan(benchmark::State &state) {
    Bench_EnsureFonts();
    TKtGraphics g;
    g.SetPageUnit(UnitMillimeter);
    TVek4DestGraphicsScope scope(&g);
    TVek4ABCBuffer Buffer(Bench_SongOfPages(40));
    TVek4SimpleBuffer Model(Buffer);
    const int32_t Text = MiddleAttachText(Model);
    for (auto _ : state) {
        TrecVek4ABCTextReplaceItem Item;
        benchmark::DoNotOptimize(CanInlineEditAttachText(Model, Text, aticaMoveUp_Large, Item));
    }
    state.counters["pages"] = Model.GetPagesCount();
}
BENCHMARK(BM_InlineEdit_TextNudge_Plan)->Unit(benchmark::kMicrosecond);

// The horizontal spacing dialog confirmed on the 40-page song: from the command to the rebuilt model. Its
// cost beyond the rebuild is this less BM_Rebuild_FortyPages.
void BM_HorzSpacingDialog_CommandToRebuiltModel(benchmark::State &state) {
    Bench_EnsureFonts();
    const QString text = Bench_SongOfPages(40);
    TKtGraphics g;
    g.SetPageUnit(UnitMillimeter);
    TVek4DestGraphicsScope scope(&g);
    TBenchHost Host(text);
    for (auto _ : state) {
        state.PauseTiming();
        Host.SetText(text);
        {
            TVek4EditCommands Commands(Host);
            TVek4CommandTable Table(Host);
            Commands.FillCommandTable(Table);
            state.ResumeTiming();
            benchmark::DoNotOptimize(Table.Run(QStringLiteral("Operation_EditOptions_HorzSpacing")));
            state.PauseTiming();
        }
        Host.FreeRetired();
        state.ResumeTiming();
    }
    state.counters["pages"] = Host.GetSimpleBuffer()->GetPagesCount();
}
BENCHMARK(BM_HorzSpacingDialog_CommandToRebuiltModel)->Unit(benchmark::kMillisecond);

// The rebuild alone of the same song.
void BM_Rebuild_FortyPages(benchmark::State &state) {
    Bench_EnsureFonts();
    const QString text = Bench_SongOfPages(40);
    TKtGraphics g;
    g.SetPageUnit(UnitMillimeter);
    TVek4DestGraphicsScope scope(&g);
    TBenchHost Host(text);
    for (auto _ : state) {
        state.PauseTiming();
        Host.FreeRetired();
        state.ResumeTiming();
        Host.Redraw(false);
        benchmark::DoNotOptimize(Host.GetSimpleBuffer());
    }
}
BENCHMARK(BM_Rebuild_FortyPages)->Unit(benchmark::kMillisecond);

// The 40-page song given four verses (its two verses sung twice), which lays it out on more pages.
QString FourVerseSong() {
    QString text = Bench_SongOfPages(40);
    const qsizetype From = text.indexOf(QStringLiteral("\rW1: ")) + 1;
    const qsizetype To = text.indexOf(QStringLiteral(".Attachments\r"));
    const QString Verses = text.mid(From, To - From);
    text.insert(To, QString(Verses)
                        .replace(QStringLiteral("W1: "), QStringLiteral("W3: "))
                        .replace(QStringLiteral("W2: "), QStringLiteral("W4: ")));
    return text;
}

TVek4LyricLockMode LockModeArg(const benchmark::State &state) {
    static const TVek4LyricLockMode Modes[] = {llmAuto, llmYes, llmNo};
    return Modes[state.range(0)];
}

// A note typed in the middle of that song under the lyric lock mode of the argument (0 automatic, 1 always,
// 2 never: verses not asked at all).
void BM_NoteEntry_FourVerses_KeyToRebuiltModel(benchmark::State &state) {
    const QString text = FourVerseSong();
    Edit_SetLyricLockMode(LockModeArg(state));
    RunKeyOnText(state, text, '5', TShiftState{}, CaretInTheMiddle);
    Edit_SetLyricLockMode(llmAuto);
}
BENCHMARK(BM_NoteEntry_FourVerses_KeyToRebuiltModel)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// What the verses add to that key: the verse procedure alone on the built model, at the caret.
void BM_NoteEntry_FourVerses_VersePlan(benchmark::State &state) {
    const QString text = FourVerseSong();
    TKtGraphics g;
    g.SetPageUnit(UnitMillimeter);
    TVek4DestGraphicsScope scope(&g);
    TVek4ABCBuffer Buffer(text);
    TVek4SimpleBuffer Model(Buffer);
    int32_t Caret = Model.Basic_GetCount() / 2;
    while (Caret > 0 && !Model.Basic_IsNote(Caret))
        --Caret;
    Edit_SetLyricLockMode(LockModeArg(state));
    for (auto _ : state) {
        TVek4ABCTextReplaceItems Items;
        Lyric_GetReplaceItems_WhenInsert(Model, Caret + 1, 1, Items);
        benchmark::DoNotOptimize(Items);
    }
    Edit_SetLyricLockMode(llmAuto);
}
BENCHMARK(BM_NoteEntry_FourVerses_VersePlan)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Ctrl+Right: the caret note one duration step longer. 72 lines lay out on 5 pages, 700 on 40.
void BM_DurationKey_KeyToRebuiltModel(benchmark::State &state) {
    RunKey(state, int(state.range(0)), VK_RIGHT, TShiftState{ssCtrl}, CaretInTheMiddle);
}
BENCHMARK(BM_DurationKey_KeyToRebuiltModel)->Arg(72)->Arg(700)->Unit(benchmark::kMillisecond);

// F4 over a selection of notes in the middle of the song: a slur put on them.
void BM_SlurOverSelection_KeyToRebuiltModel(benchmark::State &state) {
    RunKey(state, int(state.range(0)), uint16_t(VK_F1 + 3), TShiftState{}, [](TBenchHost &Host) {
        // The first three notes of the line after the middle of the song ("1_2_ 3").
        const TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
        int32_t First = M->Basic_GetCount() / 2;
        while (First < M->Basic_GetLast() && !M->Basic_IsReturn(First))
            ++First;
        ++First;
        TrecVek4Selection S;
        S.Initialize(TrecVek4CaretPos_Index::Create(First, false),
                     TrecVek4CaretPos_Index::Create(First + 2, true));
        Host.SetSelection(S);
    });
}
BENCHMARK(BM_SlurOverSelection_KeyToRebuiltModel)->Arg(72)->Arg(700)->Unit(benchmark::kMillisecond);

// Ctrl+A, then a hide level for every selected symbol (Alt+Shift+Period), on a song of ALines lines
// (720 lines: 40 pages): the plan alone, over four sizes to show it grows linearly.
void BM_HideLevel_SelectAll_Plan(benchmark::State &state) {
    Bench_EnsureFonts();
    const QString text = Bench_GeneratedSong(int(state.range(0)));
    TKtGraphics g;
    g.SetPageUnit(UnitMillimeter);
    TVek4DestGraphicsScope scope(&g);
    TVek4ABCBuffer Buffer(text);
    TVek4SimpleBuffer Model(Buffer);
    Model.Selection_Set(Model.GetSelectionForAll());
    size_t items = 0;
    for (auto _ : state) {
        TVek4ABCTextReplaceItems Items;
        benchmark::DoNotOptimize(
            CanChangeHideLevel_Range(Model, Model.Selection_GetBasicRange(), shlAll, Items));
        items = Items.size();
    }
    state.counters["pages"] = Model.GetPagesCount();
    state.counters["items"] = double(items);
}
BENCHMARK(BM_HideLevel_SelectAll_Plan)->Arg(90)->Arg(180)->Arg(360)->Arg(720)->Unit(benchmark::kMillisecond);

// The same through the keys on the 40-page song: the selection, the plan, the replacement and the rebuild.
void BM_HideLevel_SelectAll_KeysToRebuiltModel(benchmark::State &state) {
    Bench_EnsureFonts();
    const QString text = Bench_GeneratedSong(720);
    TKtGraphics g;
    g.SetPageUnit(UnitMillimeter);
    TVek4DestGraphicsScope scope(&g);
    int32_t pages = 0;
    TBenchHost Host(text);
    for (auto _ : state) {
        state.PauseTiming();
        Host.SetText(text);
        {
            TVek4EditCommands Commands(Host);
            TVek4CommandTable Table(Host);
            TVek4KeyMap Keys(Commands, Table, [] { return wapScore; });
            Commands.FillCommandTable(Table);
            state.ResumeTiming();
            uint16_t KeyA = 'A';
            benchmark::DoNotOptimize(Keys.FormKeyDown(KeyA, TShiftState{ssCtrl}));
            uint16_t KeyPeriod = VK_OEM_PERIOD;
            benchmark::DoNotOptimize(Keys.FormKeyDown(KeyPeriod, TShiftState{ssShift, ssAlt}));
            state.PauseTiming();
            pages = Host.GetSimpleBuffer()->GetPagesCount();
        }
        Host.FreeRetired();
        state.ResumeTiming();
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_HideLevel_SelectAll_KeysToRebuiltModel)->Unit(benchmark::kMillisecond);

// F7 on the caret note of the 40-page song: its articulation cycles one step.
void BM_ToggleArticulation_KeyToRebuiltModel(benchmark::State &state) {
    RunKey(state, 700, uint16_t(VK_F1 + 6), TShiftState{}, CaretInTheMiddle);
}
BENCHMARK(BM_ToggleArticulation_KeyToRebuiltModel)->Unit(benchmark::kMillisecond);

// A 40-note temporary voice hung on a note of the last page of the 40-page song, edited in place with the
// cursor at its end: one note typed (the tool window's note button, the same command as the note key),
// from the message to the rebuilt model with the voice marked again; 50 notes.
void BM_InPlace_NoteIntoVoice_KeyToRebuiltModel(benchmark::State &state) {
    Bench_EnsureFonts();
    TKtGraphics g;
    g.SetPageUnit(UnitMillimeter);
    TVek4DestGraphicsScope scope(&g);
    QString text = Bench_SongOfPages(40);
    {
        // The voice added to the song's text once, on the first note of the last page.
        TVek4ABCBuffer Buffer(text);
        TVek4SimpleBuffer Model(Buffer);
        int32_t Note = -1;
        for (int32_t i = 0; i < Model.Basic_GetCount() && Note < 0; ++i)
            if (Model.Basic_IsNote(i) && Model.GetPageIndexFromBasicIndex(i) == Model.GetPagesCount() - 1)
                Note = i;
        TrecVek4SectionItem_Attachments Voice;
        Voice.SetToDefaultForBranch();
        QString Notes;
        for (int32_t n = 0; n < 40; ++n)
            Notes += QString::number(n % 7 + 1) + QLatin1Char(' ');
        Voice.Branch.AttachBranchRec_SetVoiceText(Notes.trimmed());
        TrecVek4ABCTextReplaceItem Item;
        if (Note < 0 || !CanEditAttachBranch(Model, setAdd, Note, -1, Voice, Item)) {
            state.SkipWithError("no voice could be added");
            return;
        }
        text = ABC_ApplyReplaceItems(Buffer.GetABCText(), {Item});
    }
    TBenchHost Host(text);
    int32_t pages = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Host.SetText(text);
        {
            TVek4EditCommands Commands(Host);
            TVek4CommandTable Table(Host);
            Commands.FillCommandTable(Table);
            Host.EditMode = emExtend;
            // The state of the previous run is carried into the new model: started afresh.
            Host.GetSimpleBuffer()->WithinSymbolEdit_Disable();
            const TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
            TrecVek4Highlight H;
            for (int32_t a = 0; a < M->Attach_GetCount(); ++a)
                if (M->Attach_IsAttachBranch(a)) H.InitializeToAttach(a);
            Host.SetHighlight(H);
            Table.Run(QStringLiteral("AttachBranch_SetWithinSymbolEdit"), CommandArgs_B(true));
            state.ResumeTiming();
            const bool bTyped = Table.Run(
                QStringLiteral("MyWM_Proc_WithinSymbolEdit_AttachBranch_ButtonClick"), CommandArgs_I(9));
            state.PauseTiming();
            if (!bTyped || !Host.GetSimpleBuffer()->WithinSymbolEdit_IsValid())
                state.SkipWithError("the note was not typed into the voice");
            pages = Host.GetSimpleBuffer()->GetPagesCount();
        }
        Host.FreeRetired();
        state.ResumeTiming();
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_InPlace_NoteIntoVoice_KeyToRebuiltModel)->Iterations(50)->Unit(benchmark::kMillisecond);

} // namespace
