// Building page models from score texts: what a build leaves in the model, the order in which the
// document options and the title step meet, and the rhythm-pattern table that outlives every model.

#include "EngineQueryTest.h"
#include "../foundation/GuiAppForTests.h"
#include "PageModelFixtures.h"

#include "Vek4.Basic.DocOptions.h"
#include "MyUtils.GDIPlus.Surface.h"
#include "Vek4.Basic.MusicFont.h"
#include "Vek4.Symbol.Articulation.h"
#include "Vek4.Symbol.Note.h"
#include "Vek4.Symbol.Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

// Builds whole models from fixture texts and compares what the build left in the model, in the
// parsed text and in the tables reached through global accessors. TBuiltScore holds both the
// parsed text and the model, so a test can follow a symbol back to its characters. DocOptions()
// and DVGroupTable() are shared by all models, and each build changes them. Expected distances are
// therefore computed from the options after the build, never before it.
class PageModelTest : public EngineQueryTest {
protected:
};

// One letter per basic symbol: n note, b barline, m accompaniment marker, r return, t meter, x text.
std::string Kinds(const TVek4SimpleBuffer &M) {
    // The letter at position i stands for basic symbol i, so the string also serves as an index
    // map for the tests that use it.
    std::string r;
    for (int32_t i = 0; i < M.Basic_GetCount(); ++i) {
        switch (M.Basic_GetSymbolType(i)) {
        case sbstNote:
            r += 'n';
            break;
        case sbstBarline:
            r += 'b';
            break;
        case sbstAccompMarker:
            r += 'm';
            break;
        case sbstReturn:
            r += 'r';
            break;
        case sbstMeter:
            r += 't';
            break;
        case sbstText:
            r += 'x';
            break;
        // An unlisted type still takes up one letter, which keeps later positions aligned and
        // makes the comparison fail visibly.
        default:
            r += '?';
            break;
        }
    }
    return r;
}

} // namespace

TEST_F(PageModelTest, VoiceRecordsBecomeBasicSymbolsSongsAndAccompRanges) {
    const QString text = EngineFixtureText("two_songs.vekabc");
    ASSERT_FALSE(text.isEmpty());
    TBuiltScore s(text);
    const TVek4SimpleBuffer &M = *s.Model;
    // Read as indices: markers at 2, 5 and 10, barlines at 6 and 13, returns at 9 and 16. The
    // checks below rely on these positions.
    EXPECT_EQ(Kinds(M), "nnmnnmbnnrmnnbnnr");
    // Each symbol knows its own address and the voice record, and so the text, it came from.
    for (int32_t i = 0; i < M.Basic_GetCount(); ++i) {
        const TVek4Symbol *S = M.Basic_GetSymbol(i);
        EXPECT_EQ(S->CalcInfo.SymbolBufferIndex, (TrecVek4SymbolBufferIndex{sbtBasic, i}));
        EXPECT_EQ(S->CalcInfo.SymbolABCTextInfo.aType, spwabtSectionVoice);
        // Voice records and basic symbols correspond one to one here, so the same i addresses both
        // buffers.
        EXPECT_EQ(S->CalcInfo.SymbolABCTextInfo.SectionVoice_BufferIndex(), i);
        EXPECT_EQ(M.GetSymbolFromSymbolBufferIndex(S->CalcInfo.SymbolBufferIndex), S);
    }
    const auto &Voice = s.Text->Section_Voice.Buffer;
    // Record 9 is the return that ends the first song, and its range takes in the whole parameter
    // list. Record 11 is the note just after the marker at 10, and its range leaves that marker
    // out.
    EXPECT_EQ(s.Text->GetABCTextFromRange(Voice[9]->ABCTextRange), "$(False,0.00,1.00,False,False,True)");
    EXPECT_EQ(s.Text->GetABCTextFromRange(Voice[11]->ABCTextRange), "1");

    ASSERT_EQ(M.SectionInfo_GetCount(), 2);
    // Create2 takes both end indices, inclusive. The first song keeps its closing return at 9, the
    // second starts right after it at 10, and no symbol is left between them.
    EXPECT_EQ(M.SectionInfoArray[0].BasicIndexRange, TKtRange::Create2(0, 9));
    EXPECT_EQ(M.SectionInfoArray[1].BasicIndexRange, TKtRange::Create2(10, 16));
    ASSERT_EQ(M.AccompMarkerRangeArray.size(), 1u);
    // The range includes both markers, 2 and 5. The marker at 10 adds no range of its own, which
    // is why note 11 is expected to keep the normal sub style below.
    EXPECT_EQ(M.AccompMarkerRangeArray[0], TKtRange::Create2(2, 5));
    // Note 3 lies inside the range 2 to 5, so the build must have given it the accompaniment style
    // of the document options.
    const TVek4NoteSubStyle accomp = DocOptions().Param_Accomp.NoteSubStyle;
    EXPECT_EQ(M.Basic_GetSymbol(3)->GetSubStyle(), accomp);
    EXPECT_EQ(M.Basic_GetSymbol(11)->GetSubStyle(), nssNormal);

    // Invalid addresses answer nothing.
    EXPECT_EQ(M.Basic_GetSymbol(M.Basic_GetCount()), nullptr);
    EXPECT_EQ(M.Basic_GetSymbolType(-1), sbstNone);
    // Create takes a start and a length, so this range covers 16 and 17. Index 16 is the last
    // symbol, and a range that is only partly inside must be refused.
    EXPECT_FALSE(M.Basic_CheckIndex(TKtRange::Create(16, 2)));
    // Index 0 does exist among the basic symbols, so the lookup has to go by the buffer type and
    // not by the index alone.
    EXPECT_EQ(M.GetSymbolFromSymbolBufferIndex({sbtPage, 0}), nullptr);
}

TEST_F(PageModelTest, AQuotedTextIsABasicSymbolBetweenTheNotes) {
    const QString text = EngineFixtureText("text_in_voice.vekabc");
    ASSERT_FALSE(text.isEmpty());
    TBuiltScore s(text);
    const TVek4SimpleBuffer &M = *s.Model;
    // Asserted rather than expected, because the cast at index 2 and the six-entry table below
    // both depend on exactly these six symbols.
    ASSERT_EQ(Kinds(M), "nnxnnr");
    const auto *T = dynamic_cast<const TVek4SymbolText *>(M.Basic_GetSymbol(2));
    ASSERT_NE(T, nullptr);
    // The symbol holds the text without its quotes, while its record covers them: three characters
    // here, five in the range checked below.
    EXPECT_EQ(T->Text(), QStringLiteral("abc"));
    EXPECT_EQ(T->CalcInfo.SymbolABCTextInfo.SectionVoice_BufferIndex(), 2);
    // Every symbol's record covers exactly its own characters of the text.
    const auto &Records = s.Text->Section_Voice.Buffer;
    const char *Written[] = {"1", "2", "\"abc\"", "3", "4", "$"};
    for (int32_t i = 0; i < M.Basic_GetCount(); ++i) {
        // The range is applied to the original string itself, so this also proves that record
        // offsets count from the start of the whole text.
        const TKtRange R = Records[size_t(i)]->ABCTextRange;
        EXPECT_EQ(text.mid(R.StartIndex, R.Length), QString::fromUtf8(Written[i])) << i;
    }
    ASSERT_EQ(M.SectionInfo_GetCount(), 1);
    EXPECT_EQ(M.SectionInfoArray[0].BasicIndexRange, TKtRange::Create2(0, 5));
    // There is no barline in this voice, yet its notes still form one measure.
    EXPECT_EQ(M.Measure_GetCount(), 1);
}

TEST_F(PageModelTest, ArticulationsStackAboveTheirNote) {
    TBuiltScore s(EngineFixtureText("articulations.vekabc"));
    const TVek4SimpleBuffer &M = *s.Model;
    ASSERT_EQ(M.Basic_GetCount(), 4);
    ASSERT_EQ(M.Attach_GetCount(), 6);
    // Y grows downwards, so a negative gap moves an articulation up, away from its note.
    const float gap = DigitCoefToHeight(DocOptions().ArticulationPosCoefY);
    ASSERT_LT(gap, 0); // upwards
    for (int32_t n = 0; n < 3; ++n) {
        auto *note = dynamic_cast<TVek4SymbolNote *>(M.Basic_GetSymbol(n));
        ASSERT_NE(note, nullptr);
        // Each of the three notes owns two consecutive attachments: note 0 has 0 and 1, note 2 has
        // 4 and 5. The fourth basic symbol has none.
        const auto &group = note->CalcInfo.AttachmentsInfo().Articulations();
        ASSERT_EQ(std::vector<int32_t>(group.AttachIndexArray.begin(), group.AttachIndexArray.end()),
                  (std::vector<int32_t>{2 * n, 2 * n + 1}));
        TVek4Symbol *first = M.Attach_GetSymbol(2 * n);
        TVek4Symbol *second = M.Attach_GetSymbol(2 * n + 1);
        EXPECT_EQ(first->SymbolType(), sbstArticulation);
        EXPECT_EQ(first->CalcInfo.SymbolBufferIndex, (TrecVek4SymbolBufferIndex{sbtAttach, 2 * n}));
        EXPECT_EQ(first->CalcInfo.InfoWhenAsAttachSymbol.SourceIndex, n);
        const float y1 = float(first->CalcInfo.InfoWhenAsAttachSymbol.AttachPosxxx.y());
        const float y2 = float(second->CalcInfo.InfoWhenAsAttachSymbol.AttachPosxxx.y());
        // The first articulation is placed from the top of the note's own box, the second from the
        // top of the first. With a gap of -1, a note top of -5 and a first height of 2, y1 is -6
        // and y2 is -6 - 2 - 1 = -9.
        EXPECT_FLOAT_EQ(y1, gap + float(note->BasicBounds().top()));
        EXPECT_FLOAT_EQ(y2, gap + y1 - float(first->Bounds().height()));
        // The group's boxes hold both articulations where they stand.
        EXPECT_GT(first->Bounds().height(), 0);
        // The slack absorbs rounding: the positions were read back as float, while the rectangles
        // are compared in qreal.
        const QRectF held = group.Bounds.Layout.adjusted(-1e-4, -1e-4, 1e-4, 1e-4);
        // A symbol's Bounds are relative to its own position, so they must be shifted by that
        // position before comparing them with the group's box.
        EXPECT_TRUE(held.contains(first->Bounds().translated(0, y1)));
        EXPECT_TRUE(held.contains(second->Bounds().translated(0, y2)));
    }
    // Attachment 1 is the second on note 0 and attachment 2 the first on note 1, so the same
    // articulation is recognised in either place of a stack.
    EXPECT_EQ(dynamic_cast<TVek4SymbolArticulation *>(M.Attach_GetSymbol(1))->GetArticulation(),
              mfsaZhongYin);
    EXPECT_EQ(dynamic_cast<TVek4SymbolArticulation *>(M.Attach_GetSymbol(2))->GetArticulation(),
              mfsaZhongYin);
}

TEST_F(PageModelTest, VerseCountsAreWrittenBackIntoTheWords) {
    TBuiltScore s(EngineFixtureText("verses.vekabc"));
    // This refers to the parsed text, not the model: the build stores its verse counts in the
    // parse it was given.
    const TrecVek4ABCParseInfo_Section_Lyrics &Words = s.Text->Section_Lyrics;
    ASSERT_EQ(Words.GetBufferItemCount(), 3);
    // Three word items give four verses, so the total cannot be taken from the item count.
    EXPECT_EQ(Words.CalcInfo.TotalVerseCount, 4);
    EXPECT_EQ(Words.CalcInfo.CompoundVerseArray, (std::vector<int32_t>{1}));

    // A second model from its own parse of the same text writes the same values.
    TBuiltScore again(EngineFixtureText("verses.vekabc"));
    EXPECT_EQ(again.Text->Section_Lyrics.CalcInfo.TotalVerseCount, Words.CalcInfo.TotalVerseCount);
    EXPECT_EQ(again.Text->Section_Lyrics.CalcInfo.CompoundVerseArray, Words.CalcInfo.CompoundVerseArray);
}

TEST_F(PageModelTest, ArticulationsOfHiddenNotesAreHidden) {
    TBuiltScore s(EngineFixtureText("hidden_note.vekabc"));
    const TVek4SimpleBuffer &M = *s.Model;
    ASSERT_EQ(M.Attach_GetCount(), 2);
    ASSERT_FALSE(M.Basic_GetSymbol(0)->Hided());
    ASSERT_TRUE(M.Basic_GetSymbol(1)->Hided());
    // The fixture hides only the second note, and the hide level must reach that note's attachment
    // without touching its neighbour's.
    EXPECT_EQ(M.Attach_GetSymbol(0)->GetHideLevel(), shlNone);
    EXPECT_EQ(M.Attach_GetSymbol(1)->GetHideLevel(), shlAll);
}

TEST(SymbolTypeDisplayName, NamedKindsOnly) {
    EXPECT_EQ(SymbolType_GetDisplayName(sbstNote), QStringLiteral("音符"));
    EXPECT_EQ(SymbolType_GetDisplayName(sbstReturn), QStringLiteral("段落标记(回车)"));
    EXPECT_EQ(SymbolType_GetDisplayName(sbstTitleBlock), QStringLiteral("特殊标题"));
    // A type without a display name answers with an empty string, and so does a null symbol, so
    // callers can test for emptiness.
    for (TVek4SymbolType t : {sbstNone, sbstKeySignature, sbstAttachLyric})
        EXPECT_TRUE(SymbolType_GetDisplayName(t).isEmpty()) << int(t);
    EXPECT_TRUE(Symbol_GetDisplayName(nullptr).isEmpty());
}

TEST_F(PageModelTest, EmptyVoiceMakesNoSongsButOnePage) {
    const QString text = EngineFixtureText("empty_voice.vekabc");
    ASSERT_FALSE(text.isEmpty());
    TBuiltScore s(text);
    EXPECT_TRUE(s.Model->IsEmpty_Basic());
    EXPECT_EQ(s.Model->SectionInfo_GetCount(), 0);
    EXPECT_EQ(s.Model->Measure_GetCount(), 0);
    EXPECT_EQ(s.Model->Paragraph_GetCount(), 0);
    EXPECT_TRUE(s.Model->AccompMarkerRangeArray.empty());
    // Layout yields a page even with nothing to place, so page 0 exists for an empty score.
    EXPECT_EQ(s.Model->GetPagesCount(), 1);
    EXPECT_EQ(s.Model->BasicBufferIndexOfPlayingNote, -1);
}

TEST_F(PageModelTest, TitleStepSeesTheDocumentsOptions) {
    const QString text = EngineFixtureText("options_before_title.vekabc");
    ASSERT_FALSE(text.isEmpty());
    // Left over from another document: the build must start again from the defaults.
    DocOptions().TitleBlock_HeightForLayout = 50;
    TBuiltScore s(text);
    EXPECT_FLOAT_EQ(DocOptions().Param_Paper.MarginTop, 30);
    EXPECT_TRUE(s.Model->IsEmpty_Title());
    // Had the leftover height of 50 survived, the first line would start at 30 + 50 plus the title
    // gap. With neither a title block nor a fixed height, the top margin alone remains.
    EXPECT_FLOAT_EQ(s.Model->FirstLineTop_Min, 30);
}

TEST_F(PageModelTest, OptionsHandlerRunsOnceBetweenTheOptionsAndTheTitle) {
    int calls = 0;
    // The handler runs inside the constructor, so the count is final once s exists.
    TBuiltScore s(EngineFixtureText("options_before_title.vekabc"), [&](TVek4SimpleBuffer &) {
        ++calls;
        // The handler sees the document's own options and may change them before the title step.
        EXPECT_FLOAT_EQ(DocOptions().Param_Paper.MarginTop, 30);
        DocOptions().TitleBlock_HeightForLayout = 15;
    });
    EXPECT_EQ(calls, 1);
    // A fixed title height reserves its room and the title gap even without a title block.
    const float gap = DigitCoefToHeight(DocOptions().Param_VertSpacing.GapCoef_TitleBlock_Score);
    // The 15 set by the handler must survive until the title step. Without it the result would be
    // the bare margin of 30, as in the test above.
    EXPECT_FLOAT_EQ(s.Model->FirstLineTop_Min, 30 + 15 + gap);
}

TEST_F(PageModelTest, BuildingTwiceGivesTheSameModel) {
    const QString text = EngineFixtureText("options_before_title.vekabc");
    TBuiltScore a(text);
    TBuiltScore b(text);
    // Compared exactly, without tolerance: the same text must lead through the same arithmetic,
    // even while the first model is still alive.
    EXPECT_EQ(a.Model->FirstLineTop_Min, b.Model->FirstLineTop_Min);
    EXPECT_EQ(a.Model->bWithTitleBlock, b.Model->bWithTitleBlock);
    EXPECT_EQ(a.Model->SectionInfo_GetCount(), b.Model->SectionInfo_GetCount());
    EXPECT_EQ(a.Model->Measure_GetCount(), b.Model->Measure_GetCount());
    EXPECT_EQ(a.Model->GetPagesCount(), b.Model->GetPagesCount());

    TBuiltScore c(EngineFixtureText("two_songs.vekabc"));
    TBuiltScore d(EngineFixtureText("two_songs.vekabc"));
    EXPECT_EQ(Kinds(*c.Model), Kinds(*d.Model));
    for (int32_t i = 0; i < c.Model->Basic_GetCount(); ++i)
        EXPECT_EQ(c.Model->Basic_GetSymbol(i)->CalcInfo.Bounds_Self.Layout,
                  d.Model->Basic_GetSymbol(i)->CalcInfo.Bounds_Self.Layout);
    EXPECT_EQ(c.Model->AccompMarkerRangeArray, d.Model->AccompMarkerRangeArray);
}

TEST_F(PageModelTest, RhythmPatternTableIsNeverAbsent) {
    const QString text = EngineFixtureText("empty_voice.vekabc");
    // Addresses are compared, not contents, since the question is which table is current. This one
    // is taken before any model exists.
    const TVek4DVGroupItems *before = &DVGroupTable();
    const TVek4DVGroupItems *first = nullptr;
    {
        TBuiltScore a(text);
        first = &DVGroupTable();
        EXPECT_NE(first, before);
        {
            // The editor frees the old model first, but a second one alive at once must not break it.
            TBuiltScore b(text);
            // While both models live, the newer one's table answers; destroying b has to hand the
            // place back to a's table, not to the built-in one.
            EXPECT_NE(&DVGroupTable(), first);
        }
        EXPECT_EQ(&DVGroupTable(), first);
    }
    // Between two models the built-in table answers.
    EXPECT_EQ(&DVGroupTable(), before);
    EXPECT_GT(DVGroupTable().GetItemsCount_All(), 0);

    // A build that fails leaves the table it found.
    auto failing = [](TVek4SimpleBuffer &) { throw std::runtime_error("options dialog failed"); };
    // A constructor that throws leaves no finished object to destroy later, so the table must be
    // put back while the exception unwinds.
    EXPECT_THROW(TBuiltScore(text, failing), std::runtime_error);
    EXPECT_EQ(&DVGroupTable(), before);
}
