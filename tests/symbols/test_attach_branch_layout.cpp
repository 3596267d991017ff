// Temporary voices laid out on their one line and drawn: every basic symbol on the baseline from x = 0,
// advance widths from the spacing rule or from the host part, arcs above the notes they span, lyrics below
// the notes, bounds holding every path; beams and lyric extension lines; the symbol's cached data, its
// transform, the edit cursor, and the document options it borrows during a build.

#include "SymbolTestSupport.h"

#include "Vek4.Symbol.AttachBranch.h"
#include "Vek4.Symbol.Arc.h"
#include "Vek4.Symbol.Lyric.h"
#include "Vek4.Symbol.Note.h"
#include "Vek4.Symbol.RowLayout.h"

#include <algorithm>
#include <cmath>

namespace {

class AttachBranchLayout : public SymbolTest {
protected:
    void SetUp() override {
        SymbolTest::SetUp();
        FontInfos_ResetToDefault();
    }
    PVek4AttachBranchData Build(const QString &AVoice, const QString &ALyrics = QString(),
                                bool bAutoAlign = false,
                                const TrecVek4AttachBranchAutoAlignInfo &AAlign = {}) {
        PVek4AttachBranchData D;
        AttachBranchData_Build(bAutoAlign, AAlign, false, nssNormal, TrecVek4Meter::Create(4, 4), 0, AVoice,
                               ALyrics, D);
        return D;
    }
    static std::vector<const TVek4Symbol *> AttachOfType(const TrecVek4AttachBranchData &D,
                                                         TVek4SymbolType T) {
        std::vector<const TVek4Symbol *> r;
        for (int32_t a = 0; a < D.Attach_GetCount(); ++a)
            if (D.Attach_GetSymbol(a)->SymbolType() == T) r.push_back(D.Attach_GetSymbol(a));
        return r;
    }
    static QRectF PathsInk(const TVek4SymbolPathItems &P) {
        QRectF r;
        for (const TrecVek4SymbolPathItem &I : P)
            if (I.APath && !I.APath->IsEmpty()) r = r.united(Ink(I.APath.get()));
        return r;
    }
    static bool Holds(const QRectF &Outer, const QRectF &Inner, double Tol = 1e-3) {
        return Inner.left() >= Outer.left() - Tol && Inner.right() <= Outer.right() + Tol &&
               Inner.top() >= Outer.top() - Tol && Inner.bottom() <= Outer.bottom() + Tol;
    }
};

} // namespace

TEST_F(AttachBranchLayout, OneVoiceStandsOnItsLineWithArcsAboveAndLyricsBelow) {
    PVek4AttachBranchData D = Build("(1 2 3) 4 | 5_ 6_ 7_ 1'_ 2", "a b c d e f g h");
    ASSERT_NE(D, nullptr);
    ASSERT_EQ(D->Basic_GetCount(), 10);

    // Every basic symbol on the baseline, from the origin on, each further right than the one before.
    EXPECT_EQ(D->Basic_GetSymbolPos(0), TGPPointF(0, 0));
    for (int32_t i = 1; i < D->Basic_GetCount(); ++i) {
        EXPECT_EQ(D->Basic_GetSymbolPos(i).y(), 0) << i;
        EXPECT_GT(D->Basic_GetSymbolPos(i).x(), D->Basic_GetSymbolPos(i - 1).x()) << i;
        EXPECT_NEAR(Row_GetAWCoefFromPos(*D, i - 1), D->Basic_GetSymbol(i - 1)->GetAWCoef(), 1e-4) << i;
    }
    EXPECT_EQ(D->LineInfo.BasicIndexRange, TKtRange::Create(0, 10));
    EXPECT_EQ(D->LineInfo.MeasureIndexRange, TKtRange::Create(0, 2));

    // The arc spans its notes and stands above them.
    const auto Arcs = AttachOfType(*D, sbstArc);
    ASSERT_EQ(Arcs.size(), 1u);
    auto *Arc = const_cast<TVek4Symbol *>(Arcs[0]);
    ASSERT_EQ(D->ArcInfoArray[0].AttachIndex_Full, D->Attach_GetCount() - 1); // made after the lyrics
    const QRectF ArcBox = Arc->BoundsWithPos();
    EXPECT_LT(ArcBox.left(), D->Basic_GetSymbolPos(0).x());
    EXPECT_GT(ArcBox.right(), D->Basic_GetSymbolPos(2).x());
    for (int32_t i = 0; i <= 2; ++i) {
        auto *N = static_cast<TVek4SymbolNote *>(D->Basic_GetSymbol(i));
        EXPECT_LE(ArcBox.bottom(), N->BasicBounds().top()) << i;
    }

    // Syllables below their notes, one per note, in order.
    const auto Lyrics = AttachOfType(*D, sbstLyric);
    ASSERT_EQ(Lyrics.size(), 8u);
    for (const TVek4Symbol *L : Lyrics) {
        auto *Host = static_cast<TVek4SymbolNote *>(
            D->Basic_GetSymbol(L->CalcInfo.InfoWhenAsAttachSymbol.SourceIndex));
        EXPECT_GT(const_cast<TVek4Symbol *>(L)->BoundsWithPos().top(), Host->BasicBounds().bottom());
        EXPECT_EQ(L->GetPos().x(), Host->GetPos().x());
    }

    // The line's bounds hold every basic and attached symbol and every path.
    const QRectF Line = D->LineInfo.Bounds.Layout;
    for (int32_t i = 0; i < D->Basic_GetCount(); ++i)
        EXPECT_TRUE(Holds(Line, D->Basic_GetSymbol(i)->BoundsWithPos())) << i;
    for (int32_t a = 0; a < D->Attach_GetCount(); ++a)
        EXPECT_TRUE(Holds(Line, D->Attach_GetSymbol(a)->BoundsWithPos())) << a;
    TGPRectF Bounds;
    TVek4SymbolPathItems Paths;
    D->GetPathes(Bounds, false, Paths);
    EXPECT_EQ(Bounds, Line);
    ASSERT_FALSE(Paths.empty());
    // Glyph ink may pass a text box by a hair.
    EXPECT_TRUE(Holds(Line, PathsInk(Paths), 0.05));
    D->GetPathes(Bounds, true, Paths);
    EXPECT_TRUE(Paths.empty());
}

TEST_F(AttachBranchLayout, SpacingFollowsTheRuleOrTheHostPart) {
    // Two quarter notes and a barline: at least the note gap, the duration's room and the barline gap.
    PVek4AttachBranchData D = Build("1 2 |");
    ASSERT_NE(D, nullptr);
    const TrecVek4DocOptionsParam_HorzSpacing_MinGapCoef &Gap = DocOptions().Param_HorzSpacing_Gap;
    TrecVek4HorzSpacingInfoForGetAW Info;
    Info.InitializeFromSymbol(D->Basic_GetSymbol(0), D->Basic_GetSymbol(1));
    EXPECT_GE(D->Basic_GetSymbol(0)->GetAWCoef(), Info.GetAWCoefForNoGap() + Gap.Note_Note - 1e-5f);
    EXPECT_GE(D->Basic_GetSymbol(0)->GetAWCoef(), TrecVek4AttachBranchData::_GetAWCoefFromDV(1) - 1e-5f);
    Info.InitializeFromSymbol(D->Basic_GetSymbol(1), D->Basic_GetSymbol(2));
    EXPECT_GE(D->Basic_GetSymbol(1)->GetAWCoef(), Info.GetAWCoefForNoGap() + Gap.Note_Barline - 1e-5f);

    // Aligned with two coefficients of the host part: the third symbol keeps what it was made with.
    TrecVek4AttachBranchAutoAlignInfo Align;
    Align.SymbolCount = 2;
    Align.Symbols.resize(2);
    Align.Symbols[0].AWCoef = 2.5f;
    Align.Symbols[1].AWCoef = 4.0f;
    PVek4AttachBranchData A = Build("1 2 3", QString(), true, Align);
    ASSERT_NE(A, nullptr);
    EXPECT_FLOAT_EQ(A->Basic_GetSymbol(0)->GetAWCoef(), 2.5f);
    EXPECT_FLOAT_EQ(A->Basic_GetSymbol(1)->GetAWCoef(), 4.0f);
    EXPECT_FLOAT_EQ(A->Basic_GetSymbol(2)->GetAWCoef(), TrecVek4AttachBranchData::_GetAWCoefFromDV(1));
    EXPECT_NEAR(A->Basic_GetSymbolPos(2).x(), 6.5 * W, 1e-4);
    EXPECT_NEAR(Row_GetAWCoefSumFromPos(*A), 6.5, 1e-4);
}

TEST_F(AttachBranchLayout, LongSyllablesWidenTheirNotesButNotALockedOne) {
    const QString Long = QStringLiteral("abcdefghij klmnopqrst");
    PVek4AttachBranchData Plain = Build("1 2");
    PVek4AttachBranchData D = Build("1 2", Long);
    ASSERT_NE(Plain, nullptr);
    ASSERT_NE(D, nullptr);
    // The syllables no longer overlap: the first one's right edge stays clear of the second one's left.
    const TVek4Symbol *A = D->Basic_GetSymbol(0), *B = D->Basic_GetSymbol(1);
    EXPECT_GT(A->GetAW(), Plain->Basic_GetSymbol(0)->GetAW() + 1);
    EXPECT_GE(B->GetPos().x() + B->GetLyricBounds().left() - (A->GetPos().x() + A->GetLyricBounds().right()),
              DocOptions().Param_Lyric.GapBetweenLyrics - 0.02);
    int32_t Next = -1;
    float Delta = 1;
    EXPECT_FALSE(D->_Lyric_CheckOcupy(0, Next, Delta));
    EXPECT_EQ(Next, 1);

    // A locked coefficient stays as written.
    PVek4AttachBranchData L = Build("1{C:1.5} 2", Long);
    ASSERT_NE(L, nullptr);
    EXPECT_FLOAT_EQ(L->Basic_GetSymbol(0)->GetAWCoef(), 1.5f);
    EXPECT_TRUE(L->_Lyric_CheckOcupy(0, Next, Delta));
    EXPECT_GT(Delta, 1);
}

TEST_F(AttachBranchLayout, ArcEndsAndNesting) {
    const float dw = float(W), dh = float(H);
    // The arc from note 2 starts where another ends: it starts right of the note, the other ends left of it.
    PVek4AttachBranchData D = Build("(1 (2) 3) 4");
    ASSERT_NE(D, nullptr);
    ASSERT_EQ(D->ArcInfoArray.size(), 2u);
    for (const TrecVek4ArcInfoItem &Arc : D->ArcInfoArray) {
        const TVek4Symbol *S = D->Attach_GetSymbol(Arc.AttachIndex_Full);
        ASSERT_NE(S, nullptr);
        const float x = float(S->CalcInfo.InfoWhenAsAttachSymbol.AttachPosxxx.x());
        const bool bStartsWhereOneEnds =
            D->Basic_GetSymbol(Arc.BasicIndexRange.StartIndex)->CalcInfo.Arc.Has(aptEnd);
        EXPECT_NEAR(x, bStartsWhereOneEnds ? 0.1f * dw : -0.1f * dw, 1e-5);
        // No arc is shorter than 3 mm.
        EXPECT_GE(static_cast<const TVek4SymbolArc *>(S)->SymbolRec.ArcLength_Full, 3.0f - 1e-5f);
    }

    // Two arcs over the same two notes: the outer one above the inner by its nesting and by its depth.
    PVek4AttachBranchData N = Build("((1 2)) 3");
    ASSERT_NE(N, nullptr);
    ASSERT_EQ(N->ArcInfoArray.size(), 2u);
    const TrecVek4ArcInfoItem &Inner =
        N->ArcInfoArray[0].Depth_Start == 0 ? N->ArcInfoArray[0] : N->ArcInfoArray[1];
    const TrecVek4ArcInfoItem &Outer =
        &Inner == &N->ArcInfoArray[0] ? N->ArcInfoArray[1] : N->ArcInfoArray[0];
    auto *I = static_cast<TVek4SymbolArc *>(N->Attach_GetSymbol(Inner.AttachIndex_Full));
    auto *O = static_cast<TVek4SymbolArc *>(N->Attach_GetSymbol(Outer.AttachIndex_Full));
    ASSERT_NE(I, nullptr);
    ASSERT_NE(O, nullptr);
    const float yi = float(I->CalcInfo.InfoWhenAsAttachSymbol.AttachPosxxx.y());
    const float yo = float(O->CalcInfo.InfoWhenAsAttachSymbol.AttachPosxxx.y());
    const float hi = float(I->Bounds().height());
    const float h = O->SymbolRec.FArcHeight, t = O->SymbolRec.FArcThickness;
    EXPECT_EQ(Outer.Depth_Start, 1);
    EXPECT_LE(yo, (yi - hi) - 0.25f * dh + h + 0.5f * t - dh * DocOptions().Param_Arc.GapCoefY_Arcs + 1e-4f);
    EXPECT_LT(O->BoundsWithPos().top(), I->BoundsWithPos().top());
}

TEST_F(AttachBranchLayout, BeamsJoinEighthsAndAMarkerBreaksThemOnlyWhenAsked) {
    struct Case {
        bool bBreak;
        std::string groups;
    };
    const Case cases[] = {{false, "0..3 "}, {true, "0..1 3..3 "}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bBreak);
        DocOptions().Param_Accomp.bAccompMarkerBreakUnderline = c.bBreak;
        PVek4AttachBranchData D = Build("1__ 2__ ( 3__ 4 )");
        ASSERT_NE(D, nullptr);
        const TKtRange All = TKtRange::Create(0, D->Basic_GetCount());
        D->_UnderlineConnect_Update(All);
        std::string s;
        for (const TKtRange &G : D->_UnderlineConnect_GetInfoArray(All))
            s += std::to_string(G.StartIndex) + ".." + std::to_string(G.GetEndIndex()) + " ";
        EXPECT_EQ(s, c.groups);
        // One beam per run: from the first note's underline to the last one's.
        const std::vector<TGPRectF> Beams = D->_UnderlineConnect_GetRectArray(All);
        // Two levels of sixteenth underlines.
        ASSERT_EQ(Beams.size(), c.bBreak ? 4u : 2u);
        EXPECT_LT(Beams[0].left(), D->Basic_GetSymbolPos(0).x() + 0.5 * W);
        EXPECT_GT(Beams[0].right(), D->Basic_GetSymbolPos(c.bBreak ? 1 : 3).x());
    }

    // Without automatic beams no path reaches from one note to the next: each note draws its own underline.
    auto WithBeam = [&](bool bAutoBeam) {
        DocOptions().bAutoBeam = bAutoBeam;
        PVek4AttachBranchData D = Build("1_ 2_");
        TGPRectF B;
        TVek4SymbolPathItems P;
        D->GetPathes(B, false, P);
        const double Span = D->Basic_GetSymbolPos(1).x() - D->Basic_GetSymbolPos(0).x();
        return std::any_of(P.begin(), P.end(), [&](const TrecVek4SymbolPathItem &I) {
            return I.APath && Ink(I.APath.get()).width() > Span;
        });
    };
    EXPECT_TRUE(WithBeam(true));
    EXPECT_FALSE(WithBeam(false));
}

TEST_F(AttachBranchLayout, LyricExtensionLinesAreDrawnEitherWay) {
    for (bool bAutoBeam : {true, false}) {
        SCOPED_TRACE(bAutoBeam);
        DocOptions().bAutoBeam = bAutoBeam;
        // Both syllables are underlined and the first note ends off the beat: one line under both.
        PVek4AttachBranchData D = Build("1_ 2_ 3", "{a_} {b_} c");
        ASSERT_NE(D, nullptr);
        const std::vector<TGPRectF> Lines = D->_UnderlineConnect_GetRectArray_Lyrics(TKtRange::Create(0, 3));
        ASSERT_EQ(Lines.size(), 1u);
        const TVek4Symbol *A = D->Attach_GetSymbol(D->Lyric_GetAttachIndexRange().StartIndex);
        EXPECT_GE(Lines[0].top(), A->GetPos().y());
        EXPECT_LT(Lines[0].left(), D->Basic_GetSymbolPos(0).x());
        EXPECT_GT(Lines[0].right(), D->Basic_GetSymbolPos(1).x());
        // Its fill path is the last one drawn.
        TGPRectF B;
        TVek4SymbolPathItems P;
        D->GetPathes(B, false, P);
        ASSERT_FALSE(P.empty());
        ExpectRectNear(Ink(P.back().APath.get()), Lines[0], 1e-3);
    }
}

// ---------------------------------------------------------------------------------------------------
// The symbol

TEST_F(AttachBranchLayout, TheSymbolDrawsItsVoiceThroughItsTransformFromCachedData) {
    std::unique_ptr<TVek4SymbolAttachBranch> S = TVek4SymbolAttachBranch::Create("1 2 (3 4)", "a b c");
    const TGPRectF B = S->GetBounds();
    ASSERT_FALSE(RectF_IsEmptyArea(B));
    S->Update(true);
    EXPECT_GT(S->ElementsCount(), 0);
    EXPECT_TRUE(Holds(S->Bounds(), S->BlackBox()));

    // Drawing and bounds reuse the data while nothing it depends on changes.
    TrecVek4AttachBranchData *D = S->GetDataPtr(false);
    ASSERT_NE(D, nullptr);
    D->InitBeatPos_8thCount = 12345; // a mark a rebuild would lose
    S->GetBounds();
    S->Update(true);
    EXPECT_EQ(S->GetDataPtr(false)->InitBeatPos_8thCount, 12345);
    // A document option that changes the spacing rebuilds it, and the drawing follows.
    DocOptions().Param_HorzSpacing_Gap.Note_Note += 3;
    const TGPRectF Wider = S->GetBounds();
    EXPECT_EQ(S->GetDataPtr(false)->InitBeatPos_8thCount, 0);
    EXPECT_GT(Wider.width(), B.width() + 1);

    // Twice the scale, twice the size.
    TrecVek4SymbolAttachBranch Rec = S->GetSymbolRec();
    Rec.Transform.SetToDefault();
    Rec.Transform.Sx = Rec.Transform.Sy = 2;
    S->SetSymbolRec(Rec);
    const TGPRectF Big = S->GetBounds();
    EXPECT_NEAR(Big.width(), 2 * Wider.width(), 1e-3);
    EXPECT_NEAR(Big.height(), 2 * Wider.height(), 1e-3);

    // A colour of its own.
    Rec.bAutoColor = false;
    Rec.Color = 0xFF112233u;
    S->SetSymbolRec(Rec);
    EXPECT_EQ(S->GetColor(), 0xFF112233u);
    EXPECT_TRUE(S->GetNeedUpdate());

    // Zip style: the record itself changes.
    EXPECT_FALSE(S->GetSymbolRec().GetZipStyle());
    S->GetBoundsOfAfterZip();
    EXPECT_TRUE(S->GetSymbolRec().GetZipStyle());
}

TEST_F(AttachBranchLayout, AForcedSubStyleReachesChordsAndTheDocumentKeepsItsOwn) {
    DocOptions().Param_Chord.NoteSubStyle = nssNormal;
    for (const QString &Voice : {QStringLiteral("[135] 2"), QString()}) {
        std::unique_ptr<TVek4SymbolAttachBranch> S = TVek4SymbolAttachBranch::Create(Voice, QString());
        TrecVek4SymbolAttachBranch Rec = S->GetSymbolRec();
        Rec.SetToSmallStyle();
        S->SetSymbolRec(Rec);
        S->GetBounds();
        EXPECT_EQ(DocOptions().Param_Chord.NoteSubStyle, nssNormal) << Voice.toStdString();
    }
}

TEST_F(AttachBranchLayout, EditPositionsHaveRightEdgesAndACursor) {
    std::unique_ptr<TVek4SymbolAttachBranch> S = TVek4SymbolAttachBranch::Create("1-- |", QString());
    S->SetPos(TGPPointF(50, 20));
    TrecVek4AttachBranchData *D = S->GetDataPtr(false);
    ASSERT_NE(D, nullptr);
    auto *Note = static_cast<TVek4SymbolNote *>(D->Basic_GetSymbol(0));
    ASSERT_EQ(Note->RightlineCount(), 2);
    struct Case {
        int32_t symbol, rightline;
        float right;
    };
    const float nx = float(Note->GetPos().x());
    const Case cases[] = {
        {0, 0, nx + float(Note->BasicBounds().right())},
        {0, 1, nx + float(Note->GetRightlineRect(0).right())},
        {0, 2, nx + float(Note->GetRightlineRect(1).right())},
        {0, 3, nx}, // a right line the note does not have
        {1, 0, float(D->Basic_GetSymbol(1)->BoundsWithPos().right())},
        {2, 0, 0}, // no symbol
    };
    float Prev = -1;
    for (const Case &c : cases) {
        const float r =
            S->GetBasicSymbolBoundsRight_FromNormalIndexAndRightlineIndex({c.symbol, c.rightline});
        EXPECT_FLOAT_EQ(r, c.right) << c.symbol << "/" << c.rightline;
        if (c.symbol == 0 && c.rightline < 3) {
            EXPECT_GT(r, Prev);
            Prev = r;
        }
    }
    // Edit positions 0..3: the note, its two dashes, the barline.
    EXPECT_FLOAT_EQ(S->GetCursorX_FromEditPos(2), 50 + cases[2].right);
    EXPECT_FLOAT_EQ(S->GetCursorX_FromEditPos(3), 50 + cases[4].right);
    EXPECT_FLOAT_EQ(S->GetCursorX_FromEditPos(-1), float(S->BoundsWithPos().left()));

    // Through the voice's scale.
    TrecVek4SymbolAttachBranch Rec = S->GetSymbolRec();
    Rec.Transform.Sx = Rec.Transform.Sy = 2;
    S->SetSymbolRec(Rec);
    EXPECT_NEAR(S->GetCursorX_FromEditPos(3), 50 + 2 * cases[4].right, 1e-4);

    // An empty voice puts the cursor at the voice's own x.
    std::unique_ptr<TVek4SymbolAttachBranch> E = TVek4SymbolAttachBranch::Create(QString(), QString());
    E->SetPos(TGPPointF(7, 3));
    EXPECT_EQ(E->GetDataPtr(false), nullptr);
    EXPECT_FLOAT_EQ(E->GetCursorX_FromEditPos(0), 7);
    EXPECT_TRUE(RectF_IsEmptyArea(E->GetBounds()));
}
