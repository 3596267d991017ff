// The status bar of the main window: the texts of its eight fields as a table (free of the window), then
// the fields as the offscreen window fills them: on opening, on caret moves, zoom, mode changes, edits,
// the lyric lock mode, the score-text caret, and the two mouse fields, which wait for the next paint of
// the score view.
//
// The document is the fixture's one-line song "1 2 | 3 4 $" (basic symbols 0 .. 5: note, note, barline,
// note, note, line end).

#include "MainFormForTests.h"

#include "MyUtils.Keyboard.h"
#include "Vek4.ABC.DocumentFile.h"
#include "Vek4.Basic.DocumentScope.h"
#include "Vek4.Basic.FileNames.h"
#include "Vek4.Edit.Globals.h"
#include "Vek4.Form.Main.StatusBar.h"
#include "Vek4.Form.Main.h"

#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Checks status texts at two levels: the StatusText functions are called directly with literal
// input, and a fixture then opens a real window on a copied song and reads the same texts back
// from its status bar. Caret, zoom, mode and lock checks read their field straight after the call
// that changes it. Mouse checks go through a longer path: a synthetic move is sent to the paint
// box, and the field is read after the paint counter has risen. A test that skips that wait still
// reads the old text.
TEST(StatusTexts, FieldsWithoutAWindow) {
    const TrecVek4BufferPos offPage = [] {
        TrecVek4BufferPos P;
        P.DevicePos = QPoint(3, 4);
        return P;
    }();
    // Expected is kept as UTF-8 bytes and decoded when compared. The rows also pin the edge cases:
    // a lock value outside the enum (7) gets the unknown text, 0.254 rounds down to 25%, the exact
    // tie 1.25 shows as 1.3, and without a model the page total is 1 while the other totals are 0.
    const struct {
        const char *Name;
        QString Actual;
        const char *Expected;
    } cases[] = {
        {"standard", StatusText_EditMode(emStandard), "标准"},
        {"extend", StatusText_EditMode(emExtend), "扩展"},
        {"page", StatusText_EditMode(emPage), "页面"},
        {"layout", StatusText_EditMode(emLayout), "排版"},
        {"auto lock", StatusText_LyricLockMode(llmAuto), "歌词自动锁定"},
        {"always locked", StatusText_LyricLockMode(llmYes), "歌词始终锁定"},
        {"never locked", StatusText_LyricLockMode(llmNo), "歌词始终不锁定"},
        {"unknown lock", StatusText_LyricLockMode(TVek4LyricLockMode(7)), "歌词锁定未知"},
        {"zoom 150", StatusText_ViewScale(1.5f), "150%"},
        {"zoom rounds", StatusText_ViewScale(0.254f), "25%"},
        {"no model: caret", StatusText_CaretPos(nullptr), "第-小节, 第-页,第-行,第-列"},
        {"no model: totals", StatusText_TotalInfo(nullptr), "共0小节,1页,0行,0个符号"},
        {"no model: symbol", StatusText_SymbolInfo(nullptr, offPage),
         "Symbol: -, Index=-, Pos=-,-mm, Bounds=-,-,-,-"},
        {"off every page", StatusText_CursorInfo(offPage, TGPPointF(1.25, -2)),
         "Page=-,-mm, View=1.3,-2.0mm, Device=3,4"},
        {"score text", StatusText_ABCInfo(9, 7, 412, 0, 530), "ABC: 9行,7列,Sel=412,0,L=530"},
        {"class name", SymbolType_GetClassName(sbstAttachDynamic), "TVek4SymbolAttachDynamic"},
    };
    // EXPECT rather than ASSERT, so one wrong row doesn't hide the rows after it; the row's name
    // identifies it in the output.
    for (const auto &C : cases)
        EXPECT_EQ(C.Actual, QString::fromUtf8(C.Expected)) << C.Name;
}

// Gives each test its own temporary folder, document copy and shown window, so edits and reloads
// in one test can't reach the next.
class MainFormStatusBar : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes before the window is built, so that the window already finds the temporary program
        // folder when it opens the song.
        UseTemporaryProgramFolder(Dir);
        // The same name that the fixture copy gets in the call below; tests use it to load or read
        // the document again.
        Path = Dir.filePath(QStringLiteral("four.vekabc"));
        Form = MainForm_OpenFixtureCopy(Dir, QStringLiteral("app/four_notes.vekabc"),
                                        QStringLiteral("four.vekabc"));
        ASSERT_NE(Form, nullptr);
        // The score view takes the window's whole width, so the page stands where these tests expect it.
        Form->SetOperationPanelVisible(false);
        Form->show();
        // Without an exposed window no paint events arrive, and the waits on the paint counter
        // would time out.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    }
    // The window goes first, while the program folder is still set. This also runs when SetUp
    // stopped early, where resetting an empty pointer does nothing.
    void TearDown() override {
        Form.reset();
        BaseFolder_Clear();
    }
    QString Field(TVek4StatusBarPanel APanel) { return Form->GetStatusBar()->PanelText(APanel); }
    TKtGDIPlusPaintBox *View() { return Form->GetScorePanel()->PaintBox; }
    // The device point in the middle of a basic symbol.
    QPoint PointOn(int32_t ABasicIndex) {
        // The symbol's bounds are relative to its page, so the page index has to go along with the
        // centre for the conversion to a device point.
        const TGPRectF B = Form->GetSimpleBuffer()->Basic_GetSymbol(ABasicIndex)->BoundsWithPos();
        const int32_t page = Form->GetSimpleBuffer()->GetPageIndexFromBasicIndex(ABasicIndex);
        return Form->GetScorePanel()->PagePosToDevicePos(TrecVek4PagePos::Create(page, B.center()));
    }
    void MoveMouse(QPoint AAt) {
        QMouseEvent move(QEvent::MouseMove, QPointF(AAt), View()->mapToGlobal(QPointF(AAt)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        // sendEvent delivers the move before it returns and runs no event loop, so no queued paint
        // can slip in between two calls.
        QCoreApplication::sendEvent(View(), &move);
    }
    // Until the score view has painted again.
    void WaitForViewPaint() {
        // The count is taken on entry, so only a later paint ends the wait. Call this directly
        // after the move: if events were processed in between, the awaited paint might already be
        // counted.
        const int64_t paints = Form->GetStatusBar()->GetViewPaintCount();
        EXPECT_TRUE(QTest::qWaitFor([&] { return Form->GetStatusBar()->GetViewPaintCount() > paints; }));
    }

    // Members are destroyed in reverse order, so the window would go before the scope and the
    // folder even without TearDown.
    QTemporaryDir Dir;
    TVek4DocumentScope Scope;
    QString Path;
    std::unique_ptr<TFormVek4Main> Form;
};

} // namespace

TEST_F(MainFormStatusBar, OpeningFillsModeLockZoomCaretAndTotals) {
    EXPECT_EQ(Field(sbpEditMode), QStringLiteral("标准"));
    EXPECT_EQ(Field(sbpLyricLockMode), QStringLiteral("歌词自动锁定"));
    EXPECT_EQ(Field(sbpViewScale), QStringLiteral("100%"));
    EXPECT_EQ(Field(sbpCaretPos), QStringLiteral("第1小节, 第1页,第1行,第1列"));
    EXPECT_EQ(Field(sbpTotalInfo), QStringLiteral("共2小节,1页,1行,6个符号"));
    // No mouse move has been sent yet, so the symbol field has nothing to describe.
    EXPECT_EQ(Field(sbpSymbolInfo), QStringLiteral("Symbol: -, Index=-, Pos=-,-mm, Bounds=-,-,-,-"));
}

TEST_F(MainFormStatusBar, CaretZoomModesAndEditsAsTheyHappen) {
    // After the third note: the second measure, fourth symbol of the line.
    Form->SetupCaretPos(TrecVek4CaretPos_Index::Create(3, true), false, false);
    EXPECT_EQ(Field(sbpCaretPos), QStringLiteral("第2小节, 第1页,第1行,第4列"));
    // On the line end the caret lies in no measure.
    Form->SetupCaretPos(TrecVek4CaretPos_Index::Create(5, false), false, false);
    // The column is the symbol's index plus one, here 5 + 1 = 6, and it is still shown although
    // the measure is a dash.
    EXPECT_EQ(Field(sbpCaretPos), QStringLiteral("第-小节, 第1页,第1行,第6列"));

    ASSERT_TRUE(Form->CommandTable().Run(QStringLiteral("Operation_SetViewScaleLevel"),
                                         CommandArgs_I(vslPercent150)));
    EXPECT_EQ(Field(sbpViewScale), QStringLiteral("150%"));

    // The window opens in standard mode, so starting with another mode makes each step a real
    // change. Standard comes last because the typing below relies on it.
    const std::pair<TVek4EditMode, const char *> modes[] = {
        {emExtend, "扩展"}, {emPage, "页面"}, {emLayout, "排版"}, {emStandard, "标准"}};
    for (const auto &[mode, name] : modes) {
        Form->Operation_SetEditMode(mode);
        EXPECT_EQ(Field(sbpEditMode), QString::fromUtf8(name));
    }

    // A note typed after the third note: one more symbol after the rebuild.
    Form->SetupCaretPos(TrecVek4CaretPos_Index::Create(3, true), false, false);
    uint16_t key = '5';
    Form->FormKeyDown(key, {});
    // Six symbols plus the typed note make seven; the note adds no barline, so the measures stay
    // at two.
    EXPECT_EQ(Field(sbpTotalInfo), QStringLiteral("共2小节,1页,1行,7个符号"));
}

TEST_F(MainFormStatusBar, LyricLockModeIsStoredShownAndResetByLoading) {
    const std::pair<TVek4LyricLockMode, const char *> modes[] = {{llmYes, "歌词始终锁定"},
                                                                 {llmNo, "歌词始终不锁定"},
                                                                 {TVek4LyricLockMode(9), "歌词锁定未知"},
                                                                 {llmAuto, "歌词自动锁定"}};
    for (const auto &[mode, text] : modes) {
        Form->UpdateLyricLockModeInfo(mode);
        EXPECT_EQ(Field(sbpLyricLockMode), QString::fromUtf8(text));
        // The value is stored as given, even 9, which is outside the enum; only its text falls
        // back to unknown.
        EXPECT_EQ(Edit_GetLyricLockMode(), mode);
    }
    // The loop ended on automatic, so another mode is set first; otherwise the reset by loading
    // would not show.
    Form->UpdateLyricLockModeInfo(llmNo);
    ASSERT_TRUE(Form->LoadFile(Path, QString(), true, true));
    EXPECT_EQ(Edit_GetLyricLockMode(), llmAuto);
    EXPECT_EQ(Field(sbpLyricLockMode), QStringLiteral("歌词自动锁定"));
}

TEST_F(MainFormStatusBar, AnEmptyScoreShowsTheDashForms) {
    QString text;
    int32_t version = 0;
    ASSERT_EQ(ABC_Document_LoadFromFile(Path, text, version), dlrOK);
    // remove() takes out every occurrence, so the song line must be there exactly once for the
    // rest of the text to stay intact.
    ASSERT_EQ(text.count(QStringLiteral("1 2 | 3 4 $")), 1);
    text.remove(QStringLiteral("1 2 | 3 4 $"));
    const QString empty = Dir.filePath(QStringLiteral("empty.vekabc"));
    QFile f(empty);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(ABC_Document_ToFileBytes(text));
    // Closing flushes the buffered bytes to disk before the window loads the file.
    f.close();
    ASSERT_TRUE(Form->LoadFile(empty, QString(), true, true));
    ASSERT_NE(Form->GetSimpleBuffer(), nullptr);
    // Here a model exists but holds no symbols, unlike the null model in the table of texts; both
    // are expected to give the same dashes and totals.
    ASSERT_TRUE(Form->GetSimpleBuffer()->IsEmpty_Basic());
    EXPECT_EQ(Field(sbpCaretPos), QStringLiteral("第-小节, 第-页,第-行,第-列"));
    EXPECT_EQ(Field(sbpTotalInfo), QStringLiteral("共0小节,1页,0行,0个符号"));
    // Makes the symbol field go through a real update, so the dashes below aren't just left over
    // from opening.
    MoveMouse(QPoint(400, 300));
    WaitForViewPaint();
    EXPECT_EQ(Field(sbpSymbolInfo), QStringLiteral("Symbol: -, Index=-, Pos=-,-mm, Bounds=-,-,-,-"));
}

TEST_F(MainFormStatusBar, TheMouseFieldsWaitForTheNextPaintOfTheView) {
    // Lets a paint still due from opening pass first, so that the remembered text is settled.
    WaitForViewPaint();
    const QString before = Field(sbpSymbolInfo);
    const QPoint onNote = PointOn(3);
    const QPoint offPage(2, 2);
    // A negative page index marks a point outside the pages; if the layout ever put a page under
    // (2, 2), the test would stop here.
    ASSERT_LT(Form->GetSimpleBuffer()->DevicePosToBufferPos(offPage).PageIndex, 0);
    // A burst of moves: the fields show the last one, once the view has painted.
    MoveMouse(offPage);
    MoveMouse(onNote);
    // No events have run since the moves, so the old text must still stand.
    EXPECT_EQ(Field(sbpSymbolInfo), before);
    WaitForViewPaint();
    // Only the start is compared, since the position and bounds that follow depend on the layout.
    EXPECT_TRUE(Field(sbpSymbolInfo).startsWith(QStringLiteral("Symbol: TVek4SymbolNote, Index=3, Pos=")))
        << Field(sbpSymbolInfo).toStdString();
    const TGPPointF view = Form->GetScorePanel()->DevicePosToViewPos(onNote);
    // Read after the paint, when the window's current position belongs to the last move, the one
    // onto the note.
    const TGPPointF page = Form->GetCurrBufferPos().PosAtPage;
    EXPECT_EQ(Field(sbpCursorInfo),
              QString::asprintf("Page=%.1f,%.1fmm, View=%.1f,%.1fmm, Device=%d,%d", page.x(), page.y(),
                                view.x(), view.y(), onNote.x(), onNote.y()));

    MoveMouse(offPage);
    WaitForViewPaint();
    EXPECT_EQ(Field(sbpSymbolInfo), QStringLiteral("Symbol: -, Index=-, Pos=-,-mm, Bounds=-,-,-,-"));
    EXPECT_TRUE(Field(sbpCursorInfo).startsWith(QStringLiteral("Page=-,-mm, View=")));
    EXPECT_TRUE(Field(sbpCursorInfo).endsWith(QStringLiteral("Device=2,2")));
}

TEST_F(MainFormStatusBar, TheScoreTextFieldFollowsTheEditorsCaret) {
    TVek4MainABCSynRichEdit *E = Form->GetABCSynRichEdit();
    const QString text = E->GetLinesText();
    const int32_t at = int32_t(text.indexOf(QStringLiteral("3 4 $")));
    // Also guards the search below: with 0, lastIndexOf would start from -1, which means the end
    // of the text.
    ASSERT_GT(at, 0);
    const int32_t line = int32_t(text.left(at).count(u'\r')) + 1;
    // Distance from the preceding line break, which makes the column count from 1. On the first
    // line lastIndexOf gives -1, and the result is at + 1, still correct.
    const int32_t column = at - int32_t(text.lastIndexOf(u'\r', at - 1));
    E->SetSelection(TKtRange::Create(at, 0));
    EXPECT_EQ(Field(sbpABCInfo), StatusText_ABCInfo(line, column, at, 0, E->GetTextLength()));
    // "1 2 | " is six characters long, so the "3" stands in column 7. This fixed number checks the
    // computed column independently.
    EXPECT_EQ(column, 7);
}
