// Arcs on the page: the queries of the arc index, the geometry of each arc and the arc symbols the
// layout makes from it (whole, or a left and a right piece at a line end), hung on their notes and
// hidden with them; and what the build does with arcs written wrong.

#include "EngineQueryTest.h"

#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Buffer.SimpleBufferDump.h"
#include "Vek4.Symbol.Arc.h"
#include "Vek4.Symbol.ArcIndex.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::string List(const std::vector<int32_t> &AIndexes) {
    std::string s;
    for (int32_t i : AIndexes)
        s += (s.empty() ? "" : ",") + std::to_string(i);
    return s.empty() ? "-" : s;
}

std::string YesNo(bool b) {
    return b ? "yes" : "no";
}

TVek4SymbolArc *ArcSymbol(const TVek4SimpleBuffer &M, int32_t AAttachIndex) {
    TVek4Symbol *S = M.Attach_GetSymbol(AAttachIndex);
    return S && S->IsArc() ? static_cast<TVek4SymbolArc *>(S) : nullptr;
}

float OffsetY(const TVek4SimpleBuffer &M, int32_t AAttachIndex) {
    return float(M.Attach_GetOffset(AAttachIndex).y());
}

// The geometry of arc AArc as the layout computed it.
struct TGeometry {
    bool bWrap = false;
    TVek4SymbolArcShape Shape = assEllipseFill;
    TGPPointF Start, End;
    float Length = 0;
};
TGeometry Geometry(TVek4SimpleBuffer &M, size_t AArc) {
    TGeometry g;
    M._CalcArcBasicInfo(&M.ArcInfoArray[AArc], g.bWrap, g.Shape, g.Start, g.End, g.Length);
    return g;
}

class ArcsTest : public EngineQueryTest {
protected:
    void SetUp() override {
        EngineQueryTest::SetUp();
        s = Build("arcs.vekabc");
        ASSERT_EQ(M().Basic_GetCount(), 17);
        ASSERT_EQ(M().Line_GetCount(), 2);
        ASSERT_EQ(M().ArcInfoArray.size(), 5u);
    }
    TVek4SimpleBuffer &M() { return *s->Model; }

    std::unique_ptr<TBuiltScore> s;
};

} // namespace

TEST_F(ArcsTest, DumpListsEveryArcAndTheAttachGroupsOfEachSymbol) {
    const QString Dump = SimpleBuffer_Dump(M());
    const qsizetype From = Dump.indexOf(QStringLiteral("arcs:"));
    const qsizetype To = Dump.indexOf(QStringLiteral("accompaniment ranges:"));
    ASSERT_GE(From, 0);
    ASSERT_GT(To, From);
    const QStringList Got = Dump.mid(From, To - From).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QStringList Want = {
        "arcs: 5",
        "  0 slur 0-1 depth 0/0 tuplet 0:0 lines 0-0 attach 1/-1/-1",
        "  1 slur 0-2 depth 1/0 tuplet 0:0 lines 0-0 attach 2/-1/-1",
        "  2 tie 3-5 depth 0/0 tuplet 0:0 lines 0-0 attach 3/-1/-1",
        "  3 tuplet 6-8 depth 0/0 tuplet 3:0 lines 0-0 attach 4/-1/-1",
        "  4 slur 10-13 depth 0/0 tuplet 0:0 lines 0-1 attach -1/5/6",
        "attach groups: 5",
        "  0 lyrics - articulations - arcs 1,2 fangzis - attachments -",
        "  3 lyrics - articulations - arcs 3 fangzis - attachments -",
        "  6 lyrics - articulations - arcs 4 fangzis - attachments -",
        "  10 lyrics - articulations 0 arcs 5 fangzis - attachments -",
        "  13 lyrics - articulations - arcs 6 fangzis - attachments -",
    };
    ASSERT_EQ(Got.size(), Want.size()) << Dump.toStdString();
    for (qsizetype i = 0; i < Want.size(); ++i)
        EXPECT_EQ(Got[i], Want[i]) << "line " << i;
}

TEST_F(ArcsTest, IndexQueries) {
    const TVek4SimpleBuffer &m = M();
    struct Row {
        const char *Query;
        std::string Got, Want;
    };
    const Row Rows[] = {
        // Nesting and touching are allowed; the exact range, a partial overlap and equal ends are not.
        {"can add 1-2: inside 0-2, touching 0-1", YesNo(m.ArcInfoArray_CanAddArc(1, 2)), "yes"},
        {"can add 9-14: around the cut slur", YesNo(m.ArcInfoArray_CanAddArc(9, 14)), "yes"},
        {"can add 5-6: touching the tie and the triplet", YesNo(m.ArcInfoArray_CanAddArc(5, 6)), "yes"},
        {"can add 0-1: that arc exists", YesNo(m.ArcInfoArray_CanAddArc(0, 1)), "no"},
        {"can add 2-0: 0-2 exists", YesNo(m.ArcInfoArray_CanAddArc(2, 0)), "no"},
        {"can add 1-3: crosses 0-2", YesNo(m.ArcInfoArray_CanAddArc(1, 3)), "no"},
        {"can add 4-7: crosses the tie and the triplet", YesNo(m.ArcInfoArray_CanAddArc(4, 7)), "no"},
        {"can add 2-2", YesNo(m.ArcInfoArray_CanAddArc(2, 2)), "no"},
        {"can add -1-2", YesNo(m.ArcInfoArray_CanAddArc(-1, 2)), "no"},
        // Pass-by: the range holds the index and does not end there.
        {"pass by 0", List(m.ArcInfoArray_GetArcsPassBy(0)), "0,1"},
        {"pass by 1", List(m.ArcInfoArray_GetArcsPassBy(1)), "1"},
        {"pass by 11 (the Return)", List(m.ArcInfoArray_GetArcsPassBy(11)), "4"},
        {"pass by 13", List(m.ArcInfoArray_GetArcsPassBy(13)), "-"},
        {"pass by 17 (past the end)", List(m.ArcInfoArray_GetArcsPassBy(17)), "-"},
        // Within a range, with and without the arcs cut at a line end that reach into it.
        {"within 0-5", List(m.ArcInfoArray_GetArcsWithinBasicIndexRange(TKtRange::Create2(0, 5), false)),
         "0,1,2"},
        {"within 0-1", List(m.ArcInfoArray_GetArcsWithinBasicIndexRange(TKtRange::Create2(0, 1), true)), "0"},
        {"within 9-12", List(m.ArcInfoArray_GetArcsWithinBasicIndexRange(TKtRange::Create2(9, 12), false)),
         "-"},
        {"within 9-12 with wrapped",
         List(m.ArcInfoArray_GetArcsWithinBasicIndexRange(TKtRange::Create2(9, 12), true)), "4"},
        {"within 12-16 with wrapped",
         List(m.ArcInfoArray_GetArcsWithinBasicIndexRange(TKtRange::Create2(12, 16), true)), "4"},
        {"within 0-16", List(m.ArcInfoArray_GetArcsWithinBasicIndexRange(TKtRange::Create2(0, 16), false)),
         "0,1,2,3,4"},
        {"within 10-20 (past the end)",
         List(m.ArcInfoArray_GetArcsWithinBasicIndexRange(TKtRange::Create2(10, 20), true)), "-"},
        // Exact ranges.
        {"index of 1-0", std::to_string(m.ArcInfoArray_BasicIndexOf(1, 0)), "0"},
        {"index of range 10-13", std::to_string(m.ArcInfoArray_BasicIndexOf(TKtRange::Create2(10, 13))), "4"},
        {"index of 3-4", std::to_string(m.ArcInfoArray_BasicIndexOf(3, 4)), "-1"},
        // The attach symbol of each arc after the layout: the whole arc, or the left piece.
        {"attach of arc 0", std::to_string(m.ArcInfoArray_GetAttachIndexFromItemIndex(0)), "1"},
        {"attach of arc 1", std::to_string(m.ArcInfoArray_GetAttachIndexFromItemIndex(1)), "2"},
        {"attach of arc 3", std::to_string(m.ArcInfoArray_GetAttachIndexFromItemIndex(3)), "4"},
        {"attach of arc 4 (cut)", std::to_string(m.ArcInfoArray_GetAttachIndexFromItemIndex(4)), "5"},
        {"attach of arc 5", std::to_string(m.ArcInfoArray_GetAttachIndexFromItemIndex(5)), "-1"},
        {"attach of arc -1", std::to_string(m.ArcInfoArray_GetAttachIndexFromItemIndex(-1)), "-1"},
    };
    for (const Row &r : Rows)
        EXPECT_EQ(r.Got, r.Want) << r.Query;
}

TEST_F(ArcsTest, DepthsAreNumberedFromTheShortestWhateverTheOrder) {
    std::vector<TrecVek4ArcInfoItem> Shuffled(M().ArcInfoArray.rbegin(), M().ArcInfoArray.rend());
    for (TrecVek4ArcInfoItem &A : Shuffled)
        A.Depth_Start = A.Depth_End = -1;
    TVek4SimpleBuffer::ArcInfoArray_GetArcDepth_Start(Shuffled);
    TVek4SimpleBuffer::ArcInfoArray_GetArcDepth_End(Shuffled);
    // Back in building order, with the depths the build gave.
    ASSERT_EQ(Shuffled.size(), M().ArcInfoArray.size());
    for (size_t i = 0; i < Shuffled.size(); ++i) {
        EXPECT_EQ(Shuffled[i].BasicIndexRange, M().ArcInfoArray[i].BasicIndexRange) << i;
        EXPECT_EQ(Shuffled[i].Depth_Start, M().ArcInfoArray[i].Depth_Start) << i;
        EXPECT_EQ(Shuffled[i].Depth_End, M().ArcInfoArray[i].Depth_End) << i;
    }
    TVek4SimpleBuffer::ArcInfoArray_Sort_AccordingStartIndex(Shuffled);
    EXPECT_EQ(Shuffled[0].BasicIndexRange, TKtRange::Create2(0, 1));
    EXPECT_EQ(Shuffled[1].BasicIndexRange, TKtRange::Create2(0, 2));
    EXPECT_EQ(Shuffled[4].BasicIndexRange, TKtRange::Create2(10, 13));
}

TEST_F(ArcsTest, ArcSymbolsAreWholeOrCutAtTheLineEnd) {
    TVek4SimpleBuffer &m = M();
    const float w = float(DocOptions_GetDigitSize().width());
    // Whole arcs on their first notes, from just off the first note to just off the last.
    for (size_t a = 0; a < 4; ++a) {
        SCOPED_TRACE(a);
        const TrecVek4ArcInfoItem &Arc = m.ArcInfoArray[a];
        TVek4SymbolArc *S = ArcSymbol(m, Arc.AttachIndex_Full);
        ASSERT_NE(S, nullptr);
        EXPECT_TRUE(S->IsFull());
        EXPECT_FALSE(Arc.bWrap);
        EXPECT_EQ(m.Attach_GetBasicIndex(Arc.AttachIndex_Full), Arc.BasicIndexRange.StartIndex);
        EXPECT_EQ(m.Attach_GetBasicIndex2(Arc.AttachIndex_Full), Arc.BasicIndexRange.GetEndIndex());
        const float x0 = float(m.Basic_GetSymbol(Arc.BasicIndexRange.StartIndex)->GetPos().x());
        const float x1 = float(m.Basic_GetSymbol(Arc.BasicIndexRange.GetEndIndex())->GetPos().x());
        EXPECT_NEAR(float(S->GetPos().x()), x0 - 0.1f * w, 1e-3);
        EXPECT_NEAR(S->SymbolRec.ArcLength_Full, x1 - x0 + 0.2f * w, 1e-3);
        // Drawn above its notes.
        TVek4Symbol *First = m.Basic_GetSymbol(Arc.BasicIndexRange.StartIndex);
        EXPECT_LT(S->BlackBoxWithPos().bottom(), First->BlackBoxWithPos().top());
    }
    EXPECT_EQ(ArcSymbol(m, 4)->TupletNumber(), 3);

    // The cut slur: a left piece on note 10 whose line ends right after that note, so it is 3 mm long,
    // and a right piece on note 13 from the start of line 1.
    const TrecVek4ArcInfoItem &Cut = m.ArcInfoArray[4];
    EXPECT_TRUE(Cut.bWrap);
    EXPECT_EQ(Cut.AttachIndex_Full, -1);
    TVek4SymbolArc *Left = ArcSymbol(m, Cut.AttachIndex_Left);
    TVek4SymbolArc *Right = ArcSymbol(m, Cut.AttachIndex_Right);
    ASSERT_NE(Left, nullptr);
    ASSERT_NE(Right, nullptr);
    EXPECT_TRUE(Left->IsLeft());
    EXPECT_TRUE(Right->IsRight());
    EXPECT_FLOAT_EQ(Left->SymbolRec.ArcLength_LeftOrRight, 3.0f);
    EXPECT_EQ(m.Attach_GetBasicIndex(Cut.AttachIndex_Left), 10);
    EXPECT_EQ(m.Attach_GetBasicIndex(Cut.AttachIndex_Right), 13);
    EXPECT_EQ(m.GetLineIndexFromAttachIndex(Cut.AttachIndex_Left), 0);
    EXPECT_EQ(m.GetLineIndexFromAttachIndex(Cut.AttachIndex_Right), 1);
    const TVek4Symbol *LineStart = m.Basic_GetSymbol(12);
    EXPECT_NEAR(Right->BoundsWithPos().left(), LineStart->GetPos().x() - LineStart->LeftWidth(), 1e-3);
}

TEST_F(ArcsTest, AnArcClaimsAStripAtItsHostsEndNeverItsWholeBox) {
    TVek4SimpleBuffer &m = M();
    // Note 0 holds two whole arcs starting there: their strips at their left ends.
    const TrecVek4CalcInfo_AttachmentsInfoItem &AtStart =
        m.Basic_GetSymbol(0)->CalcInfo.AttachmentsInfo().Arcs();
    TVek4SymbolArc *Outer = ArcSymbol(m, 2);
    const TGPRectF OuterBox = Outer->Bounds().translated(m.Attach_GetOffset(2));
    EXPECT_NEAR(AtStart.Bounds.Layout.width(), 0.1, 1e-6);
    EXPECT_NEAR(AtStart.Bounds.Layout.left(), OuterBox.left(), 1e-6);
    EXPECT_NEAR(AtStart.Bounds.Layout.top(), OuterBox.top(), 1e-6);
    EXPECT_GT(OuterBox.width(), 5);
    // The right piece hangs on note 13: its strip at its right end.
    TVek4SymbolArc *Right = ArcSymbol(m, 6);
    const TGPRectF RightBox = Right->Bounds().translated(m.Attach_GetOffset(6));
    const TGPRectF &AtEnd = m.Basic_GetSymbol(13)->CalcInfo.AttachmentsInfo().Arcs().Bounds.Layout;
    EXPECT_NEAR(AtEnd.width(), 0.1, 1e-6);
    EXPECT_NEAR(AtEnd.right(), RightBox.right(), 1e-6);
    // How high the arcs over a range reach, from their hosts' groups.
    EXPECT_NEAR(m.Basic_GetArcsTop(TKtRange::Create2(0, 2)), OuterBox.top(), 1e-6);
    EXPECT_LT(m.Basic_GetArcsTop(TKtRange::Create2(0, 2)), m.Basic_GetArcsTop(TKtRange::Create2(14, 16)));
    EXPECT_EQ(m.Basic_GetArcsTop(TKtRange::Invalid()), 0.0f);
}

TEST_F(ArcsTest, GeometryOfTheFixturesArcs) {
    TVek4SimpleBuffer &m = M();
    const float h = float(DocOptions_GetDigitSize().height());
    const float Step = DocOptions().Param_Arc.GapCoefY_Arcs * h;
    // Whole arcs have level ends; the outer slur stands above the inner one.
    for (size_t a = 0; a < 4; ++a) {
        const TGeometry g = Geometry(m, a);
        EXPECT_FALSE(g.bWrap) << a;
        EXPECT_FLOAT_EQ(g.Start.y(), g.End.y()) << a;
    }
    EXPECT_LE(OffsetY(m, 2), OffsetY(m, 1) - Step);
    // Its start depth alone puts it one step higher.
    const TGeometry Outer = Geometry(m, 1);
    m.ArcInfoArray[1].Depth_Start = 0;
    const TGeometry Flat = Geometry(m, 1);
    m.ArcInfoArray[1].Depth_Start = 1;
    EXPECT_NEAR(Outer.Start.y(), Flat.Start.y() - Step, 1e-4);
    EXPECT_NEAR(Outer.End.y(), Flat.End.y() - Step, 1e-4);

    // The cut slur's ends are placed independently: its start clears the staccato, its end does not.
    const float StartY = OffsetY(m, 5), EndY = OffsetY(m, 6);
    EXPECT_LT(StartY, EndY - 1);
    EXPECT_LT(StartY, m.Basic_GetSymbol(10)->CalcInfo.GetArticulationsTop());
}

TEST_F(EngineQueryTest, ArcGeometryTable) {
    const float h = float(DocOptions_GetDigitSize().height());
    // Ends 1 mm apart: the arc is 3 mm long.
    {
        auto a = BuildText(QStringLiteral("(1{C:0.4} 2) 3 4"));
        TVek4SimpleBuffer &m = *a->Model;
        ASSERT_EQ(m.ArcInfoArray.size(), 1u);
        EXPECT_NEAR(m.Basic_GetSymbol(1)->GetPos().x() - m.Basic_GetSymbol(0)->GetPos().x(), 1.0, 0.1);
        EXPECT_FLOAT_EQ(Geometry(m, 0).Length, 3.0f);
        EXPECT_FLOAT_EQ(ArcSymbol(m, m.ArcInfoArray[0].AttachIndex_Full)->SymbolRec.ArcLength_Full, 3.0f);
    }
    // Ends level within a line: the staccato on the last note lifts both.
    {
        auto a = BuildText(QStringLiteral("(1 2 {DunYin}3) 4"));
        TVek4SimpleBuffer &m = *a->Model;
        const TGeometry g = Geometry(m, 0);
        EXPECT_FLOAT_EQ(g.Start.y(), g.End.y());
        EXPECT_LT(g.End.y(), m.Basic_GetSymbol(2)->CalcInfo.GetArticulationsTop());
    }
    // A forced coefficient of -2 puts both ends two digit heights above where they would be.
    {
        auto Plain = BuildText(QStringLiteral("(1 2) 3 4"));
        auto Forced = BuildText(QStringLiteral("{(,-2}1 2) 3 4"));
        ASSERT_EQ(Forced->Model->ArcInfoArray.size(), 1u);
        ASSERT_FLOAT_EQ(Forced->Model->ArcInfoArray[0].ABCInfo.ExtraVertOffsetCoef, -2.0f);
        const TGeometry p = Geometry(*Plain->Model, 0), f = Geometry(*Forced->Model, 0);
        const float DigitH = float(Forced->Model->Basic_GetSymbol(0)->DigitSize().height());
        EXPECT_NEAR(f.Start.y(), p.Start.y() - 2 * DigitH, 1e-4);
        EXPECT_NEAR(f.End.y(), f.Start.y(), 1e-6);
        EXPECT_GT(DigitH, 0.5f * h);
    }
}

TEST_F(EngineQueryTest, ArcsAreHiddenWithTheNoteTheyHangOn) {
    // The first slur hangs on a hidden note; the second only ends on one.
    auto a = BuildText(QStringLiteral("(1{C:0,Other} 2) (3 4{C:0,Other})"));
    const TVek4SimpleBuffer &m = *a->Model;
    ASSERT_EQ(m.ArcInfoArray.size(), 2u);
    ASSERT_TRUE(m.Basic_GetSymbol(0)->Hided());
    EXPECT_TRUE(m.Attach_GetSymbol(m.ArcInfoArray[0].AttachIndex_Full)->Hided());
    EXPECT_FALSE(m.Attach_GetSymbol(m.ArcInfoArray[1].AttachIndex_Full)->Hided());
}

TEST_F(EngineQueryTest, ALayoutRunAgainMakesTheArcsAnew) {
    auto a = Build("arcs.vekabc");
    TVek4SimpleBuffer &m = *a->Model;
    const QString Before = SimpleBuffer_Dump(m);
    for (const TVek4SimpleBuffer::TLayoutStep &Step : TVek4SimpleBuffer::LayoutSteps())
        Step.Run(m);
    EXPECT_EQ(SimpleBuffer_Dump(m), Before);
}

// ---------------------------------------------------------------------------------------------------
// Arcs written wrong

TEST_F(EngineQueryTest, ArcsWrittenWrongGetNoSymbolAndLeaveTheTextAlone) {
    struct Case {
        QString Voice;
        size_t Arcs;
    };
    const Case Cases[] = {
        // An ending without a start makes no arc and leaves the later pair alone.
        {QStringLiteral("1) (2 3) 4"), 1},
        // Starts that never end make nothing.
        {QString(2000, QLatin1Char('(')) + QStringLiteral("1 2 3"), 0},
        // Two thousand arcs over the same two notes, each one step above the one inside it.
        {QString(2000, QLatin1Char('(')) + QStringLiteral("1 2") + QString(2000, QLatin1Char(')')), 2000},
    };
    for (const Case &c : Cases) {
        SCOPED_TRACE(c.Voice.left(20).toStdString());
        const QString Text = QStringLiteral(".Voice\r") + c.Voice + QStringLiteral("\r");
        TBuiltScore b(Text);
        const TVek4SimpleBuffer &m = *b.Model;
        EXPECT_EQ(b.Text->GetABCText(), Text);
        ASSERT_EQ(m.ArcInfoArray.size(), c.Arcs);
        for (const TrecVek4ArcInfoItem &Arc : m.ArcInfoArray)
            EXPECT_TRUE(m.Attach_IsArc(Arc.AttachIndex_Full));
        EXPECT_TRUE(SimpleBuffer_Dump(m).contains(QStringLiteral("arcs: %1\n").arg(c.Arcs)));
    }
}

namespace {

// The page model with one basic symbol on no line.
class TRowWithLostSymbol : public TVek4ArcLayoutRow {
public:
    TRowWithLostSymbol(const TVek4SimpleBuffer &AModel, int32_t ALost) : M(AModel), Lost(ALost) {}
    const TVek4Symbol *Row_Basic(int32_t i) const override { return M.Basic_GetSymbol(i); }
    TVek4Symbol *Row_Attach(int32_t a) const override { return M.Attach_GetSymbol(a); }
    int32_t Row_LineOf(int32_t i) const override { return i == Lost ? -1 : M.GetLineIndexFromBasicIndex(i); }
    TKtRange Row_LineRange(int32_t l) const override { return M.Line_GetBasicIndexRange_NoReturn(l); }
    int32_t Row_MeasureOf(int32_t i) const override { return M.GetMeasureIndexFromBasicIndex(i); }

private:
    const TVek4SimpleBuffer &M;
    int32_t Lost;
};

} // namespace

TEST_F(EngineQueryTest, AnArcWhoseEndLiesOnNoLineGetsNoSymbol) {
    auto a = BuildText(QStringLiteral("(1 2) 3 4"));
    const TVek4SimpleBuffer &m = *a->Model;
    for (int32_t Lost : {0, 1}) {
        TrecVek4ArcBasicInfo Info;
        TrecVek4AttachBufferItem Full, Left, Right;
        ArcGeometry_CreateAttachItems(TRowWithLostSymbol(m, Lost), m.ArcInfoArray, 0, Info, Full, Left,
                                      Right);
        EXPECT_FALSE(Info.IsValid()) << Lost;
        EXPECT_FALSE(Full.Symbol || Left.Symbol || Right.Symbol) << Lost;
    }
    TrecVek4ArcBasicInfo Info;
    TrecVek4AttachBufferItem Full, Left, Right;
    ArcGeometry_CreateAttachItems(TRowWithLostSymbol(m, -1), m.ArcInfoArray, 0, Info, Full, Left, Right);
    EXPECT_TRUE(Full.Symbol && !Left.Symbol && !Right.Symbol);
}
