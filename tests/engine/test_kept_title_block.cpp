// A model built over the one it replaces takes over its title block when nothing the block is made from
// changed, and makes it again when something did; either way the model equals one built from nothing.

#include "EngineQueryTest.h"
#include "PageModelFixtures.h"

#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.Buffer.SimpleBufferDump.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

const QString kSong = QStringLiteral(".Options\rPaper = 210, 297, 20, 20, 30, 20\r.Fonts\r.Title\r"
                                     "Title = Morning Song\rSubTitle = for two voices\r"
                                     "KeyAndMeters = {1=D,2/4}\rWordsByAndMusicBy = {Ann,Bo}\r"
                                     "Expression = {J=96}Allegro\r"
                                     ".Voice\r1 2 3 4 | 5 6 7 1 | 1 7 6 5 | 4 3 2 1 |\r");

class KeptTitleBlock : public EngineQueryTest {
protected:
    // The model of AText built over APrevious (kept alive for the caller), and the same text built alone.
    struct TPair {
        std::unique_ptr<TVek4ABCBuffer> Text;
        std::unique_ptr<TVek4SimpleBuffer> Over;
        std::unique_ptr<TBuiltScore> Alone;
    };
    static TPair BuildOver(const TVek4SimpleBuffer &APrevious, const QString &AText) {
        TPair P;
        P.Text = std::make_unique<TVek4ABCBuffer>(AText);
        P.Over =
            std::make_unique<TVek4SimpleBuffer>(*P.Text, TVek4SimpleBuffer::TRequestHMIDocOptionsHandler(),
                                                TVek4SimpleBuffer::TStepTimeObserver(), &APrevious);
        P.Alone = std::make_unique<TBuiltScore>(AText);
        return P;
    }
    static void ExpectSameTitleBlock(const TVek4SimpleBuffer &A, const TVek4SimpleBuffer &B) {
        EXPECT_EQ(A.TitleBlockPathes, B.TitleBlockPathes);
        EXPECT_EQ(A.TitleItemsBoundsArray, B.TitleItemsBoundsArray);
        EXPECT_EQ(A.TitleBlockBounds, B.TitleBlockBounds);
        EXPECT_EQ(A.bWithTitleBlock, B.bWithTitleBlock);
        EXPECT_EQ(A.FirstLineTop_Min, B.FirstLineTop_Min);
        EXPECT_EQ(SimpleBuffer_Signature(A), SimpleBuffer_Signature(B));
    }
};

TEST_F(KeptTitleBlock, KeptWhenItsInputsStayAndMadeAgainWhenOneChanges) {
    struct Case {
        const char *What;
        QString Text;
        std::function<void()> ChangeProgramWide; // before the second build; the scope undoes it
        bool bKept;
    };
    QString Note = kSong, Title = kSong, Margin = kSong, Font = kSong;
    Note.replace(QStringLiteral("1 7 6 5"), QStringLiteral("1 7 6 6"));
    Title.replace(QStringLiteral("Morning"), QStringLiteral("Evening"));
    Margin.replace(QStringLiteral("20, 20, 30, 20"), QStringLiteral("25, 20, 30, 20"));
    Font.replace(QStringLiteral(".Fonts\r"), QStringLiteral(".Fonts\rTitle = Arial, 9\r"));
    const Case Cases[] = {
        {"the same text", kSong, {}, true},
        {"a note of the voice", Note, {}, true},
        {"the song title", Title, {}, false},
        {"the paper's left margin", Margin, {}, false},
        {"the title's font", Font, {}, false},
        {"the application's title gap", kSong, [] { ApplicationOptions().General.GapForTitleBlock = 12; },
         false},
        {"the application's key-and-meters scale", kSong,
         [] { ApplicationOptions().General.ScaleForKeyAndMeter = 1.5f; }, false},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.What);
        const TVek4DocumentScope Undo(nullptr);
        TBuiltScore First(kSong);
        ASSERT_TRUE(First.Model->bWithTitleBlock);
        EXPECT_FALSE(First.Model->TitleBlock_WasKept());
        if (C.ChangeProgramWide) C.ChangeProgramWide();
        const TPair P = BuildOver(*First.Model, C.Text);
        EXPECT_EQ(P.Over->TitleBlock_WasKept(), C.bKept);
        ExpectSameTitleBlock(*P.Over, *P.Alone->Model);
    }
}

// Every fixture and the practice song: a model built over the model of the same text takes its title
// block over, and one built over another document's model equals a model built alone.
TEST_F(KeptTitleBlock, EveryFixtureBuiltOverAModelEqualsOneBuiltAlone) {
    const auto Texts = AllFixtureTexts();
    ASSERT_FALSE(Texts.empty());
    TBuiltScore Other(kSong);
    for (const auto &[File, Text] : Texts) {
        SCOPED_TRACE(File.toStdString());
        const TPair Again = BuildOver(*Other.Model, Text);
        ExpectSameTitleBlock(*Again.Over, *Again.Alone->Model);
        const TPair Same = BuildOver(*Again.Alone->Model, Text);
        EXPECT_TRUE(Same.Over->TitleBlock_WasKept());
        ExpectSameTitleBlock(*Same.Over, *Same.Alone->Model);
    }
}

} // namespace
