// Whole verses added, rewritten, broken in two, locked to a verse line and moved line by line: what the
// planners write into ".Words" and where the syllables land once the text is built again.

#include "EditHarness.h"

#include "Vek4.ABC.SectionLyrics.h"
#include "Vek4.Buffer.SimpleBuffer.LyricVersePlanners.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Edit.LyricVerseLines.h"

#include <cmath>
#include <limits>

namespace {
// Basic symbols: notes 0-3, barline 4, notes 5-8, Return 9.
QString Doc(const char *AWords) {
    return QStringLiteral(".Voice\r1 2 3 4 | 5 6 7 1 $\r.Words\r") + QString::fromUtf8(AWords);
}
// The ".Words" lines of a text, joined by "|".
std::string Words(const QString &AText) {
    // A missing section gives the same empty result as a section without lines.
    const qsizetype At = AText.indexOf(QStringLiteral(".Words\r"));
    if (At < 0) return {};
    // 7 is the length of ".Words\r". Blanks at a line's end are kept, so the expected texts show
    // where a break left one; empty lines are dropped.
    return AText.mid(At + 7).split(u'\r', Qt::SkipEmptyParts).join(u'|').toStdString();
}
// The default verse number is 0, written as W1; a test that needs another sets
// VertInfo.VerseNumber afterwards.
TrecVek4LyricVerseInfo Verse(const char *AText, bool bAuto = true) {
    TrecVek4LyricVerseInfo V;
    V.SetToDefault();
    V.ABCText_Lyrics = QString::fromUtf8(AText);
    V.bAutoRightLocate = bAuto;
    return V;
}
} // namespace

class LyricVerseEditsTest : public EditHarnessTest {
protected:
    // Turns a verse and a syllable position into an attach index of the loaded model. The position
    // is not checked, which lets a test name a place past the verse's end.
    int32_t Lyric(int32_t AVerse, int32_t APos) {
        return Model().Lyric_GetAttachIndexRangeFromVerseBufferIndex(AVerse).StartIndex + APos;
    }
    // Reads the verses from the model rebuilt from the new text. Without a rebuilt model the list
    // is empty, so a comparison fails instead of reading a null pointer.
    static QStringList Verses(const TEditOutcome &R) {
        return R.Built ? Edit_LyricVerseLines(*R.Built->Model) : QStringList();
    }
    // AFirst and ALast are syllable positions within the verse, both included. ALine counts verse
    // lines from 0 while the text counts from 1, so 1.5 is written as 2.5.
    TEditOutcome Lock(int32_t AVerse, int32_t AFirst, int32_t ALast, float ALine) {
        return Plan([&](TVek4SimpleBuffer &M) {
            TrecVek4PlanResult R;
            R.bResult = CanChangeLyricVerseVertLocationOfPartial(M, AVerse, TKtRange::Create2(AFirst, ALast),
                                                                 ALine, R.TextReplaceItems);
            return R;
        });
    }
    // Adapts a planner that fills a single replace item to the plan result the harness works with,
    // so that its new text can be checked like that of the named plans.
    TEditOutcome
    Item(const std::function<bool(TVek4SimpleBuffer &, TrecVek4ABCTextReplaceItem &)> &APlanner) {
        return Plan([&](TVek4SimpleBuffer &M) {
            TrecVek4PlanResult R;
            TrecVek4ABCTextReplaceItem I;
            R.bResult = APlanner(M, I);
            ABC_TextReplaceItems_Add(R.TextReplaceItems, I);
            return R;
        });
    }
};

TEST_F(LyricVerseEditsTest, BreakingAVerseStartsAHiddenNumberedVerseAtTheSyllable) {
    // Five syllables take notes 0-3 and then 5, since the barline at 4 holds none.
    Load(Doc("W1(True)@1,1: la li lo lu le\r"));
    const TEditOutcome Second = Plan("CanBreakLyricVerse", {Lyric(0, 1)});
    ASSERT_TRUE(Second.Plan.bResult);
    // A break is one insertion, the new header before the syllable; the text around it stays as it
    // was.
    ASSERT_EQ(Second.Plan.TextReplaceItems.size(), 1u);
    EXPECT_EQ(Words(Second.NewText), "W1(True)@1,1: la |W1@1,2: li lo lu le");
    EXPECT_EQ(Verses(Second),
              (QStringList{"verse 0 W1 start 0: la@0", "verse 1 W1 start 1: li@1 lo@2 lu@3 le@5"}));
    EXPECT_FALSE(Second.Built->Model->Lyric_GetVerseBufferPtrFromVerseBufferIndex(1)
                     ->VersePrefix.Value.VertInfo.bShowVerseNumber);
    // After the barline the location counts the second measure.
    EXPECT_EQ(Words(Plan("CanBreakLyricVerse", {Lyric(0, 4)}).NewText),
              "W1(True)@1,1: la li lo lu |W1@2,1: le");
    // At the first syllable nothing would stay in front of the break, and position 5 is one past
    // the last syllable.
    EXPECT_FALSE(Plan("CanBreakLyricVerse", {Lyric(0, 0)}).Plan.bResult);
    EXPECT_FALSE(Plan("CanBreakLyricVerse", {Lyric(0, 5)}).Plan.bResult);
    // From the highlight, which the break clears.
    TrecVek4Highlight H;
    H.InitializeToAttach(Lyric(0, 2));
    Model().Highlight_Set(H);
    const TEditOutcome High = Plan("CanBreakLyricVerse_Highlight");
    ASSERT_TRUE(High.Plan.bResult);
    EXPECT_TRUE(High.Plan.NewHighlight.IsEmpty());
    EXPECT_EQ(Words(High.NewText), "W1(True)@1,1: la li |W1@1,3: lo lu le");
}

TEST_F(LyricVerseEditsTest, LockingAStretchInsertsPrefixesAroundIt) {
    Load(Doc("W1: la li lo lu\r"));
    const TEditOutcome Middle = Lock(0, 1, 2, 1.5f);
    ASSERT_TRUE(Middle.Plan.bResult);
    // One header before "li" sets the lock and another before "lu" ends it, so that "lu" keeps its
    // automatic line.
    EXPECT_EQ(Middle.Plan.TextReplaceItems.size(), 2u);
    EXPECT_EQ(Words(Middle.NewText), "W1: la |W1(False,True,2.5)@1,2: li lo |W1@1,4: lu");
    EXPECT_EQ(Verses(Middle), (QStringList{"verse 0 W1 start 0: la@0", "verse 1 W1 start 1: li@1 lo@2",
                                           "verse 2 W1 start 3: lu@3"}));
    // The reference points into the model owned by Middle, which must outlive it.
    const TrecVek4LyricVersePrefix_VertInfo &Read =
        Middle.Built->Model->Lyric_GetVerseBufferPtrFromVerseBufferIndex(1)->VersePrefix.Value.VertInfo;
    EXPECT_TRUE(Read.bLockVertLocation);
    // Read back from the text's 2.5, the line is again the 1.5 that was asked for.
    EXPECT_FLOAT_EQ(Read.VertLocation_Locked, 1.5f);

    const TEditOutcome FromFirst = Lock(0, 0, 1, 1.5f);
    ASSERT_TRUE(FromFirst.Plan.bResult);
    // A stretch from the first syllable rewrites the verse's own header and needs just one new
    // header behind it.
    EXPECT_EQ(FromFirst.Plan.TextReplaceItems.size(), 2u);
    EXPECT_EQ(Words(FromFirst.NewText), "W1(False,True,2.5)@1,1: la li |W1@1,3: lo lu");
    const TEditOutcome Whole = Lock(0, 0, 3, 1.5f);
    // With the whole verse locked there is no rest to set apart, so the header is the single
    // change.
    EXPECT_EQ(Whole.Plan.TextReplaceItems.size(), 1u);
    EXPECT_EQ(Words(Whole.NewText), "W1(False,True,2.5)@1,1: la li lo lu");

    EXPECT_FALSE(Lock(0, 2, 4, 1).Plan.bResult) << "past the verse's end";
    EXPECT_FALSE(Lock(0, -1, 1, 1).Plan.bResult);
    // The stretch itself is valid here; a line that is not a finite number is what gets refused.
    EXPECT_FALSE(Lock(0, 1, 1, std::numeric_limits<float>::quiet_NaN()).Plan.bResult);
    EXPECT_FALSE(Lock(0, 1, 1, std::numeric_limits<float>::infinity()).Plan.bResult);
    EXPECT_FALSE(Lock(1, 0, 0, 1).Plan.bResult) << "no such verse";
}

TEST_F(LyricVerseEditsTest, TheSecondVerseTakesItsAutomaticLineFromTheVerseAbove) {
    // The two cases lie on either side of a step: moving the upper verse from 2.5 to 2.51 puts the
    // second verse 1.3 lines lower, at 5.6 instead of 4.3.
    struct TCase {
        const char *Above;
        const char *Expected;
    } const Cases[] = {
        {"2.5", "W2(False,True,4.3)@1,1: ka ke ki ku"},
        {"2.51", "W2(False,True,5.6)@1,1: ka ke ki ku"},
    };
    for (const TCase &C : Cases) {
        SCOPED_TRACE(C.Above);
        // The second verse stands lower than the first, so that the first is the row above it.
        Load(Doc(QStringLiteral("W1(False,True,%1)@1,1: la li lo lu\rW2(False,True,4)@1,1: ka ke ki ku\r")
                     .arg(QLatin1String(C.Above))
                     .toUtf8()
                     .constData()));
        const TEditOutcome R =
            Plan("CanAdjustAllLyricVersesVertPos_AfterVerseNumber_WithinOneLine_ForAuto_FromLyric",
                 {Lyric(1, 0), 0, 1});
        ASSERT_TRUE(R.Plan.bResult);
        // The locked 4 of the second verse is replaced by the computed line, while the first
        // verse's header stays as written.
        EXPECT_EQ(Words(R.NewText),
                  "W1(False,True," + std::string(C.Above) + ")@1,1: la li lo lu|" + C.Expected);
    }
    // A verse of two numbers has no automatic line.
    Load(Doc("W1-2: la li lo lu\r"));
    EXPECT_FALSE(Plan("CanAdjustAllLyricVersesVertPos_AfterVerseNumber_WithinOneLine_ForAuto_FromLyric",
                      {Lyric(0, 0), 0, 1})
                     .Plan.bResult);
}

TEST_F(LyricVerseEditsTest, MovingFromAVerseNumberLeavesTheVersesAboveIt) {
    Load(Doc("W1: la li lo lu\rW2: ka ke ki ku\rW3: mo mu me mi\r"));
    const TEditOutcome R =
        Plan("CanMoveAllLyricVersesVertPos_AfterVerseNumber_WithinOneLine_FromLyric", {Lyric(1, 2), 50});
    ASSERT_TRUE(R.Plan.bResult);
    EXPECT_EQ(Words(R.NewText),
              "W1: la li lo lu|W2(False,True,2.5)@1,1: ka ke ki ku|W3(False,True,3.5)@1,1: mo mu me mi");
    // Setting from the first verse on: one verse line apart.
    const TEditOutcome Set =
        Plan("CanAdjustAllLyricVersesVertPos_AfterVerseNumber_WithinOneLine_ForAuto", {0, 0, 100});
    EXPECT_EQ(Words(Set.NewText), "W1(False,True,2.0)@1,1: la li lo lu|W2(False,True,3.0)@1,1: ka ke ki ku|"
                                  "W3(False,True,4.0)@1,1: mo mu me mi");
    EXPECT_FALSE(
        Plan("CanAdjustAllLyricVersesVertPos_AfterVerseNumber_WithinOneLine", {0, 19, 50}).Plan.bResult)
        << "verse numbers stop below 20";
    EXPECT_FALSE(
        Plan("CanAdjustAllLyricVersesVertPos_AfterVerseNumber_WithinOneLine", {1, 0, 50}).Plan.bResult)
        << "no such line";
}

TEST_F(LyricVerseEditsTest, AVerseLocatedOnABarlineStartsAtTheNextNote) {
    // "@@" counts basic symbols from 1, so 5 names the barline at index 4 and the verse moves on
    // to note 5.
    Load(Doc("W1@@5: la li\r"));
    EXPECT_EQ(Edit_LyricVerseLines(Model()), QStringList{"verse 0 W1 start 5: la@5 li@6"});
    // Broken at its second syllable, the new part names its note in the measure-and-note form.
    EXPECT_EQ(Words(Plan("CanBreakLyricVerse", {Lyric(0, 1)}).NewText), "W1@@5: la |W1@2,2: li");
}

TEST_F(LyricVerseEditsTest, AddingAndRewritingRefuseWhatTheSongCannotHold) {
    Load(Doc("W1: la li\r"));
    const auto Add = [this](const TrecVek4LyricVerseInfo &V) {
        return Item([&](TVek4SimpleBuffer &M, TrecVek4ABCTextReplaceItem &I) {
            return CanAddLyricsVerse(M, 0, V, true, I);
        });
    };
    const auto Change = [this](int32_t AVerse, const TrecVek4LyricVerseInfo &V) {
        return Item([&](TVek4SimpleBuffer &M, TrecVek4ABCTextReplaceItem &I) {
            return CanEditLyricVerse_Change(M, AVerse, V, I);
        });
    };
    // Eight syllables from the first note on fill both measures exactly, which is the most this
    // voice can take.
    TrecVek4LyricVerseInfo Second = Verse("ka ke ki ku ko ka ke ki");
    Second.VertInfo.VerseNumber = 1;
    const TEditOutcome Added = Add(Second);
    ASSERT_TRUE(Added.Plan.bResult);
    EXPECT_EQ(Words(Added.NewText), "W1: la li|W2@1,1:|ka ke ki ku ko ka ke ki");
    Second.ABCText_Lyrics += QStringLiteral(" ko");
    EXPECT_FALSE(Add(Second).Plan.bResult) << "a ninth syllable for eight notes";
    EXPECT_FALSE(Add(Verse(" \r ")).Plan.bResult) << "no syllable";
    // An infinite line is refused here as in the lock planner, although the syllable itself would
    // fit.
    TrecVek4LyricVerseInfo Unwritable = Verse("ka");
    Unwritable.VertInfo.bLockVertLocation = true;
    Unwritable.VertInfo.VertLocation_Locked = std::numeric_limits<float>::infinity();
    EXPECT_FALSE(Add(Unwritable).Plan.bResult);

    // With automatic skips off the typed text is taken as it is, apart from the blank at its end,
    // which is not written.
    const TEditOutcome Changed = Change(0, Verse("la li lo ", false));
    ASSERT_TRUE(Changed.Plan.bResult);
    EXPECT_EQ(Words(Changed.NewText), "W1@1,1:|la li lo");
    EXPECT_FALSE(Changed.NewText.contains(QStringLiteral("lo \r")));
    EXPECT_FALSE(Change(1, Verse("la")).Plan.bResult) << "no such verse";
    EXPECT_FALSE(Change(0, Verse("")).Plan.bResult);
    EXPECT_EQ(Words(Item([](TVek4SimpleBuffer &M, TrecVek4ABCTextReplaceItem &I) {
                        return CanClearSection_Lyric(M, I);
                    }).NewText),
              "");
}
