// The document scope: whatever a build or a test changes of the program-wide state inside it is back when
// it ends, and the window's form keeps the document's state while giving back the measuring surface.

#include "GuiAppForTests.h"

#include "MyUtils.GDIPlus.Surface.h"
#include "Vek4.Basic.DocumentScope.h"
#include "Vek4.Basic.MusicFont.h"
#include "Vek4.Basic.PureNoteStyle.h"
#include "Vek4.DVGroup.h"

#include <gtest/gtest.h>

namespace {

// The fixture has no per-test clean-up: the scope a test opens puts the program-wide state back. A
// test whose changes must outlive the scope under test opens an extra outer scope for that.
class DocumentScopeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(EnsureGuiApplication());
        // FontInfo_Set and the tests work on the one program-wide music font, so it must exist
        // before the first test. A font already there is reused.
        if (!MusicFont()) MusicFont_Create();
    }
    // Changes one value of every kind the scope keeps.
    static void ChangeEverything() {
        DocOptions().Param_MainDigit.Height = 7;
        // The test reads the digit height from a note style, not from the options, so the styles
        // are brought up to date after the new height.
        PureNoteStyles_Update();
        // Negating the current value makes a real change whatever state the earlier tests left
        // behind.
        References().bHighlightedMode = !References().bHighlightedMode;
        ApplicationOptions().General.bFangZiUseOldStyle = !ApplicationOptions().General.bFangZiUseOldStyle;
        OptionHook_NoteKeysHaveFourOctave().Set(!OptionHook_NoteKeysHaveFourOctave().Get());
        FontInfo_Set(fuTitle, QStringLiteral("DejaVu Serif"), FontInfoStyle_Bold, 9);
    }
};

TEST_F(DocumentScopeTest, EveryValueChangedInsideIsBackAfterIt) {
    const TrecVek4DocOptions Doc = DocOptions();
    const float DigitHeight = GetPureNoteStylePtr(0, nssNormal)->GetDigitSize().height();
    const TrecVek4References Refs = References();
    const bool bOldStyle = ApplicationOptions().General.bFangZiUseOldStyle;
    const bool bFourOctaves = OptionHook_NoteKeysHaveFourOctave().Get();
    const TrecVek4FontInfos Fonts = MusicFont()->GetFontInfos();
    TKtGraphics Outer, Inner;
    // A surface that is already current gives the inner scope something to return to, so the test
    // can tell restoring from mere clearing.
    const TVek4DestGraphicsScope OuterSurface(&Outer);
    {
        const TVek4DocumentScope Scope(&Inner);
        EXPECT_EQ(DestGraphics_Get(), &Inner);
        ChangeEverything();
        // Without this check the comparisons after the scope would also pass if nothing had
        // changed inside it.
        EXPECT_NE(GetPureNoteStylePtr(0, nssNormal)->GetDigitSize().height(), DigitHeight);
    }
    EXPECT_EQ(DestGraphics_Get(), &Outer);
    EXPECT_TRUE(DocOptions() == Doc);
    // The styles are derived from the options, so a scope that restored the options alone would
    // fail here.
    EXPECT_FLOAT_EQ(GetPureNoteStylePtr(0, nssNormal)->GetDigitSize().height(), DigitHeight);
    EXPECT_TRUE(References() == Refs);
    EXPECT_EQ(ApplicationOptions().General.bFangZiUseOldStyle, bOldStyle);
    EXPECT_EQ(OptionHook_NoteKeysHaveFourOctave().Get(), bFourOctaves);
    EXPECT_TRUE(MusicFont()->GetFontInfos() == Fonts);
}

TEST_F(DocumentScopeTest, DefaultsInsideAndTheOldStateAfter) {
    // Takes back the 6 and the 9 set below, which the inner scope rightly restores and which would
    // otherwise reach later tests.
    const TVek4DocumentScope Outer;
    DocOptions().Param_MainDigit.Height = 6;
    References().PageGapX = 9;
    {
        const TVek4DocumentScope Scope(nullptr, TVek4DocumentScope::dssDefaults);
        EXPECT_FLOAT_EQ(DocOptions().Param_MainDigit.Height, TrecVek4DocOptions().Param_MainDigit.Height);
        EXPECT_FLOAT_EQ(References().PageGapX, TrecVek4References().PageGapX);
    }
    EXPECT_FLOAT_EQ(DocOptions().Param_MainDigit.Height, 6);
    EXPECT_FLOAT_EQ(References().PageGapX, 9);
}

TEST_F(DocumentScopeTest, KeptDocumentStateStaysAndTheSurfaceGoes) {
    // Needed because the inner scope deliberately leaves its height of 5 behind.
    const TVek4DocumentScope Outer;
    TKtGraphics Measure;
    {
        TVek4DocumentScope Scope(&Measure);
        // Called before the height is set: what stays is the state at the end of the scope, not
        // the state at this call.
        Scope.KeepDocumentState();
        DocOptions().Param_MainDigit.Height = 5;
    }
    EXPECT_FLOAT_EQ(DocOptions().Param_MainDigit.Height, 5);
    EXPECT_NE(DestGraphics_Get(), &Measure);
}

TEST_F(DocumentScopeTest, ItsOwnRhythmPatternTableAnswersUntilItEnds) {
    const TVek4DVGroupItems *Before = &DVGroupTable();
    {
        TVek4DocumentScope Scope;
        Scope.OwnRhythmPatternTable(false);
        EXPECT_NE(&DVGroupTable(), Before);
        // A model's table built inside goes above the scope's while it lives.
        const TVek4DVGroupTableOwner Model(false);
        // Model is declared after Scope and so is destroyed first, which takes the two tables off
        // in the reverse order of their creation.
        EXPECT_EQ(&DVGroupTable(), &Model.Table());
    }
    EXPECT_EQ(&DVGroupTable(), Before);
}

} // namespace
