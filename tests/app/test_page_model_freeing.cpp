// The main window's score-text editor frees every page model it retires, off the thread that builds the
// next one, and never more than the retired ones.

#include "AppForTests.h"

#include "Vek4.Basic.DocumentScope.h"
#include "Vek4.Basic.MusicFont.h"
#include "Vek4.DVGroup.h"
#include "Vek4.Form.Main.PageModel.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <memory>

namespace {

QString Song(int32_t ANote) {
    return QStringLiteral(".Title\rTitle = Freed\rKeyAndMeters = {1=C,4/4}\r.Voice\r1 2 3 %1 | 5 6 7 1 |\r")
        .arg(1 + ANote % 7);
}

TEST(PageModelFreeing, EveryRetiredModelIsFreedAndOnlyThose) {
    ASSERT_TRUE(EnsureWidgetApplication());
    if (!MusicFont()) MusicFont_Create();
    const TVek4DocumentScope Scope;
    const int64_t Before = TVek4SimpleBuffer::LiveCount();
    const TVek4DVGroupItems *BuiltIn = &DVGroupTable();
    {
        TVek4MainABCSynRichEdit Editor(nullptr, nullptr);
        for (int32_t i = 0; i < 40; ++i) {
            Editor.SetTextFromUndoRedo(Song(i));
            ASSERT_NE(Editor.GetSimpleBuffer(), nullptr);
            // The title did not change: the new model took the block over from the one it replaced.
            if (i > 0) EXPECT_TRUE(Editor.GetSimpleBuffer()->TitleBlock_WasKept());
            // A model's rhythm-pattern table answers, whatever waits to be freed.
            EXPECT_NE(&DVGroupTable(), BuiltIn);
            // Every other key the page is drawn and the events after it run; else the next key comes first.
            if (i % 2) QCoreApplication::processEvents();
        }
        QCoreApplication::processEvents();
        EXPECT_FALSE(Editor.HasRetiredPageModel());
        Editor.WaitForFreedModels();
        EXPECT_EQ(TVek4SimpleBuffer::LiveCount(), Before + 1);
        // The model left is whole.
        EXPECT_GT(Editor.GetSimpleBuffer()->Basic_GetCount(), 0);
        EXPECT_TRUE(Editor.GetSimpleBuffer()->bWithTitleBlock);
    }
    EXPECT_EQ(TVek4SimpleBuffer::LiveCount(), Before);
    EXPECT_EQ(&DVGroupTable(), BuiltIn);
}

} // namespace
