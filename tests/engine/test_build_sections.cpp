// The build steps of the title, words, attachments and page sections: what each leaves in the page
// model and what it writes back into the parsed text.

#include "EngineQueryTest.h"
#include "../foundation/GuiAppForTests.h"
#include "PageModelFixtures.h"

#include "MyUtils.GDIPlus.Surface.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Basic.MusicFont.h"
#include "Vek4.TitleBlock.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Gives these tests a suite name of their own while they run on the setup and restoring of the
// shared fixture.
class BuildSectionsTest : public EngineQueryTest {};

// A file that does not load gives an empty string, which would build as an empty score. Callers
// therefore assert on the text before they use it.
QString FixtureText(const char *Folder, const char *Name) {
    QString text;
    // The loader reports a format version through this argument; it is not needed here.
    int32_t version = 0;
    const QString path =
        QStringLiteral(VEKARN_FIXTURES "/") + QString::fromLatin1(Folder) + '/' + QString::fromLatin1(Name);
    return ABC_Document_LoadFromFile(path, text, version) == dlrOK ? text : QString();
}

} // namespace

TEST_F(BuildSectionsTest, TitleBlockIsLaidOutAndPushesTheFirstLineDown) {
    const QString text = FixtureText("symbols", "title_block.vekabc");
    ASSERT_FALSE(text.isEmpty());
    TBuiltScore s(text);
    const TVek4SimpleBuffer &M = *s.Model;
    // The geometry below is meaningful only when the model has a title block, so the test stops
    // here without one.
    ASSERT_TRUE(M.bWithTitleBlock);
    EXPECT_FALSE(M.IsEmpty_Title());
    const TrecVek4DocOptions &O = DocOptions();
    EXPECT_NEAR(M.TitleBlockBounds.top(), O.Param_Paper.MarginTop, 1e-3);
    EXPECT_GT(M.TitleBlockBounds.bottom(), O.Param_Paper.MarginTop + 20) << "reaches the tempo below 20 mm";
    // The spacing option is a coefficient; DigitCoefToHeight turns it into the height that page
    // coordinates use.
    const float gap = DigitCoefToHeight(O.Param_VertSpacing.GapCoef_TitleBlock_Score);
    EXPECT_NEAR(M.FirstLineTop_Min, M.TitleBlockBounds.bottom() + gap, 1e-3);

    // One rectangle per title item in item order; the title is centred on the page.
    ASSERT_EQ(M.TitleItemsBoundsArray.size(), size_t(SectionTitle_TextItemCount));
    const TGPRectF Title = M.TitleItemsBoundsArray[tbitTitle];
    // 105 is half of a 210 mm wide sheet, so the check depends on the paper width of the options
    // in force.
    EXPECT_NEAR(Title.center().x(), 105, 0.5);
    // The array is indexed by the item constants, so an item without text keeps its place as an
    // empty rectangle and the later items do not shift.
    EXPECT_TRUE(M.TitleItemsBoundsArray[tbitIntro].isEmpty());
    // Outlines exist to be drawn, grouped by title line.
    ASSERT_FALSE(M.TitleBlockPathes.empty());
    size_t n = 0;
    for (const auto &Group : M.TitleBlockPathes)
        n += Group.size();
    EXPECT_GT(n, 0u);
    // Group 1 is read next, so its existence has to be asserted first.
    ASSERT_GT(M.TitleBlockPathes.size(), size_t(1));
    EXPECT_FALSE(M.TitleBlockPathes[1].empty()) << "the title's own line";

    // The first line stands below the block.
    ASSERT_FALSE(M.LineInfoArray.empty());
    EXPECT_GE(M.LineInfoArray[0].GetBoundsTop(), M.FirstLineTop_Min - 1e-3);
}

TEST_F(BuildSectionsTest, AttachmentsHangOnTheirNotesAndPageItemsStandOnTheirPages) {
    TBuiltScore s(EngineFixtureText("attachments_page.vekabc"));
    const TVek4SimpleBuffer &M = *s.Model;
    ASSERT_EQ(M.Basic_GetCount(), 10);
    // The item naming no measure makes nothing; the others keep their text order.
    ASSERT_EQ(M.Attach_GetCount(), 2);
    struct Case {
        int32_t Attach;
        TVek4SymbolType Type;
        int32_t On;
        // Item is the index in the attachments section of the text, counting the item that made no
        // symbol. It therefore differs from Attach: attachment 1 comes from item 2.
        int32_t Item;
        float OffsetCoefY;
    };
    for (const Case &c : {Case{0, sbstAttachText, 5, 0, -2.5f}, Case{1, sbstAttachFangZi, 0, 2, -2.89f}}) {
        const TVek4Symbol *A = M.Attach_GetSymbol(c.Attach);
        ASSERT_NE(A, nullptr) << c.Attach;
        EXPECT_EQ(A->SymbolType(), c.Type) << c.Attach;
        // Each symbol carries its own buffer and index, which must agree with the place it was
        // fetched from.
        EXPECT_EQ(A->CalcInfo.SymbolBufferIndex, (TrecVek4SymbolBufferIndex{sbtAttach, c.Attach}));
        EXPECT_EQ(A->CalcInfo.SymbolABCTextInfo.aType, spwabtSectionAttachments);
        EXPECT_EQ(A->CalcInfo.SymbolABCTextInfo.SectionAttachments_BufferIndex(), c.Item);
        EXPECT_EQ(A->CalcInfo.InfoWhenAsAttachSymbol.SourceIndex, c.On);
        // These attachments hang on a single symbol, so the second source index stays at -1.
        EXPECT_EQ(A->CalcInfo.InfoWhenAsAttachSymbol.SourceIndex2, -1);
        // The position is an offset from the host symbol, and y grows downwards: negative
        // coefficients put both attachments above their notes.
        EXPECT_NEAR(A->CalcInfo.InfoWhenAsAttachSymbol.AttachPosxxx.y(), DigitCoefToHeight(c.OffsetCoefY),
                    1e-4);
        // The link is kept in both directions, and the host's list must name exactly this
        // attachment.
        EXPECT_EQ(M.GetAttachIndexArray(c.On), std::vector<int32_t>{c.Attach});
    }

    // The text occupies the side above its note: the note's layout box reaches up to the text, no wider.
    {
        const TVek4Symbol *Host = M.Basic_GetSymbol(5);
        TVek4Symbol *Text = M.Attach_GetSymbol(0);
        const TGPRectF Own = Host->CalcInfo.Bounds_Self.Layout;
        const TGPRectF Claimed = Host->CalcInfo.AttachmentsInfo().Attachments().Bounds.Layout;
        // The text's box plus its attach offset is relative to the host's position, the same
        // origin as Bounds_Self, so the tops can be compared directly.
        const float TextTop =
            float(Text->Bounds().top() + Text->CalcInfo.InfoWhenAsAttachSymbol.AttachPosxxx.y());
        // If the text did not rise above the note's own box, the comparison of the claimed top
        // would prove nothing about the extension.
        ASSERT_LT(TextTop, Own.top());
        EXPECT_NEAR(Claimed.top(), TextTop, 1e-4);
        EXPECT_NEAR(Claimed.bottom(), Own.bottom(), 1e-4);
        EXPECT_NEAR(Claimed.left(), Own.left(), 1e-4);
        EXPECT_NEAR(Claimed.right(), Own.right(), 1e-4);
    }

    ASSERT_EQ(M.PageBuffer_GetCount(), 2);
    EXPECT_EQ(M.PageBuffer_GetSymbolType(0), sbstMemo);
    EXPECT_EQ(M.PageBuffer_GetSymbolType(1), sbstTitleBlock);
    EXPECT_EQ(M.PageBuffer_GetSymbol(0)->GetPos(), TGPPointF(20, 30));
    EXPECT_EQ(M.PageBuffer_GetSymbol(1)->GetPos(), TGPPointF(0, 10));
    for (int32_t i = 0; i < 2; ++i) {
        const TVek4Symbol *P = M.PageBuffer_GetSymbol(i);
        EXPECT_EQ(P->CalcInfo.SymbolBufferIndex, (TrecVek4SymbolBufferIndex{sbtPage, i}));
        EXPECT_EQ(P->CalcInfo.SymbolABCTextInfo.aType, spwabtSectionPage);
        // Both page items made a symbol, so text index and buffer index agree here, unlike for the
        // attachments above.
        EXPECT_EQ(P->CalcInfo.SymbolABCTextInfo.SectionPage_BufferIndex(), i);
    }
}

TEST_F(BuildSectionsTest, SyllablesArePlacedOnSuccessiveNotesOfTheirSong) {
    TBuiltScore s(EngineFixtureText("lyrics_place.vekabc"));
    const TVek4SimpleBuffer &M = *s.Model;
    // The build writes the start note and the attachment range of each verse back into the parsed
    // text, and this is where the test reads them.
    const auto &Verses = s.Text->Section_Lyrics.VerseBuffer;
    ASSERT_EQ(Verses.size(), 3u);
    struct Case {
        TKtRange Attach;
        std::vector<int32_t> Notes;
    };
    // The ranges follow each other without gaps: 0..3, 4..5 and 6..13. The third verse passes over
    // basic 4, so its fifth syllable lands on basic 5.
    const Case Cases[] = {{TKtRange::Create(0, 4), {0, 1, 2, 3}},
                          {TKtRange::Create(4, 2), {0, 1}},
                          {TKtRange::Create(6, 8), {0, 1, 2, 3, 5, 6, 7, 8}}};
    // 4 + 2 + 8 syllables, with no other attachment in the buffer.
    ASSERT_EQ(M.Attach_GetCount(), 14);
    const float Line = DocOptions().GetLyricTextLineTotalSpacing();
    // Each verse on its own lyric line, the first one at the line's first lyric line.
    ASSERT_EQ(M.Line_GetCount(), 1);
    const float First = M.LineInfoArray[0].VertOffset_FirstLyricLine;
    for (int32_t v = 0; v < 3; ++v) {
        const Case &c = Cases[v];
        EXPECT_EQ(Verses[size_t(v)].FromBasicIndex, 0) << v;
        // The loop below indexes both the buffer and Notes by this range, so a mismatch has to
        // stop the test.
        ASSERT_EQ(Verses[size_t(v)].AttachIndexRange, c.Attach) << v;
        for (int32_t k = 0; k < c.Attach.Length; ++k) {
            const TVek4Symbol *L = M.Attach_GetSymbol(c.Attach.StartIndex + k);
            ASSERT_EQ(L->SymbolType(), sbstLyric);
            EXPECT_EQ(L->CalcInfo.InfoWhenAsAttachSymbol.SourceIndex, c.Notes[size_t(k)]) << v << ' ' << k;
            // All syllables of a verse share one height: the third verse, v = 2, stands at First +
            // 2 * Line.
            EXPECT_NEAR(L->CalcInfo.InfoWhenAsAttachSymbol.AttachPosxxx.y(), First + Line * float(v), 1e-4);
            EXPECT_EQ(L->CalcInfo.SymbolABCTextInfo.aType, spwabtSectionLyrics);
            EXPECT_EQ(L->CalcInfo.SymbolABCTextInfo.SectionLyrics_VerseBufferIndex(), v);
            // The position restarts at 0 in each verse, so syllable 6 of the buffer is position 0
            // of verse 2.
            EXPECT_EQ(L->CalcInfo.SymbolABCTextInfo.SectionLyrics_VerseBufferPos, k);
            EXPECT_EQ(L->CalcInfo.bIsLyricVerseStart, k == 0);
        }
    }
    // The first note carries one syllable of each verse as lyrics.
    const auto &FirstLyrics = M.Basic_GetSymbol(0)->CalcInfo.AttachmentsInfo().Lyrics.AttachIndexArray;
    // These are the start indexes of the three ranges, as each verse puts its first syllable on
    // basic 0.
    EXPECT_EQ(std::vector<int32_t>(FirstLyrics.begin(), FirstLyrics.end()), (std::vector<int32_t>{0, 4, 6}));
    EXPECT_EQ(s.Text->Section_Lyrics.CalcInfo.TotalVerseCount, 3);
}
