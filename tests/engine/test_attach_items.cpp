// The attach buffer seen from outside: what each attach symbol is, what it hangs on, where it stands,
// which ".Attachments" line it came from, what an attached text stands for, and the section's items as
// each item line reads on its own.

#include "EngineQueryTest.h"

#include "Vek4.ABC.Buffer.h"
#include "Vek4.ABC.SectionAttachments.h"
#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.Buffer.SimpleBufferDump.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

class AttachItemsTest : public EngineQueryTest {
protected:
    void SetUp() override {
        EngineQueryTest::SetUp();
        s = Build("attach_items.vekabc");
        M = s->Model.get();
    }
    std::unique_ptr<TBuiltScore> s;
    TVek4SimpleBuffer *M = nullptr;
};

} // namespace

// ---------------------------------------------------------------------------------------------------
// What each attach symbol is and hangs on

TEST_F(AttachItemsTest, EachAttachSymbolKnowsItsBasicSymbolAndItsLine) {
    // attach index, basic index, built from an ".Attachments" line, that line's index (-1 none)
    struct Row {
        int32_t Attach, Basic;
        bool bAttachments;
        int32_t Line;
    };
    const Row rows[] = {
        {0, 0, false, -1}, {1, 1, false, -1}, // articulations
        {2, 0, false, -1}, {5, 3, false, -1}, // lyrics
        {6, 0, true, 0},   {7, 1, true, 1},
        {8, 2, true, 2},   {9, 3, true, 4}, // the line at @9,1 made no symbol
        {10, 5, true, 5},  {11, 5, true, 6},
        {15, 6, true, 10}, {16, 0, true, 11},
    };
    ASSERT_EQ(M->Attach_GetCount(), 17);
    const auto &Lines = s->Text->Section_Attachments.Buffer;
    for (const Row &r : rows) {
        SCOPED_TRACE(r.Attach);
        EXPECT_EQ(M->Attach_GetBasicIndex(r.Attach), r.Basic);
        EXPECT_EQ(M->Attach_IsAttachments(r.Attach), r.bAttachments);
        const TrecVek4SectiontItemWithParseInfo_Attachments *P =
            M->Attachments_GetItemPtr_FromAttachIndex(r.Attach);
        EXPECT_EQ(P ? int32_t(P - Lines.data()) : -1, r.Line);
    }
    for (int32_t Bad : {-1, 17}) {
        EXPECT_EQ(M->Attach_GetBasicIndex(Bad), -1);
        EXPECT_FALSE(M->Attach_IsAttachments(Bad));
        EXPECT_EQ(M->Attachments_GetItemPtr_FromAttachIndex(Bad), nullptr);
    }
}

TEST_F(AttachItemsTest, KindTestsNameExactlyTheKindOfEachSymbol) {
    using TTest = bool (TVek4SimpleBuffer::*)(int32_t) const;
    const std::pair<const char *, TTest> tests[] = {
        {"Arc", &TVek4SimpleBuffer::Attach_IsArc},
        {"Articulation", &TVek4SimpleBuffer::Attach_IsArticulation},
        {"FangZi", &TVek4SimpleBuffer::Attach_IsFangZi},
        {"Lyric", &TVek4SimpleBuffer::Attach_IsLyric},
        {"Attachments", &TVek4SimpleBuffer::Attach_IsAttachments},
        {"AttachArc", &TVek4SimpleBuffer::Attach_IsAttachArc},
        {"AttachBrace", &TVek4SimpleBuffer::Attach_IsAttachBrace},
        {"AttachBranch", &TVek4SimpleBuffer::Attach_IsAttachBranch},
        {"AttachDynamic", &TVek4SimpleBuffer::Attach_IsAttachDynamic},
        {"AttachFangZi", &TVek4SimpleBuffer::Attach_IsAttachFangZi},
        {"AttachOften", &TVek4SimpleBuffer::Attach_IsAttachOften},
        {"AttachText", &TVek4SimpleBuffer::Attach_IsAttachText},
        {"AttachExtend", &TVek4SimpleBuffer::Attach_IsAttachExtend},
    };
    auto Passed = [&](int32_t a) {
        std::string r;
        for (const auto &[Name, Test] : tests)
            if ((M->*Test)(a)) r += (r.empty() ? "" : " ") + std::string(Name);
        return r;
    };
    const std::pair<int32_t, const char *> rows[] = {
        {0, "Articulation"},
        {5, "Lyric"},
        {9, "Attachments AttachText"},
        {11, "Attachments AttachFangZi"},
        {12, "Attachments AttachArc"},
        {13, "Attachments AttachDynamic"},
        {14, "Attachments AttachOften"},
        {15, "Attachments AttachExtend"},
        {16, "Attachments AttachBrace"},
        {-1, ""},
        {17, ""},
    };
    for (const auto &[a, Expected] : rows)
        EXPECT_EQ(Passed(a), Expected) << a;
    EXPECT_EQ(M->Attach_GetSymbolType(16), sbstAttachBrace);
    EXPECT_EQ(M->Attach_GetSymbolType(17), sbstNone);

    // The one-character form names the character.
    EXPECT_TRUE(M->Attach_IsAttachExtend(15, u'\xF0A0'));
    EXPECT_FALSE(M->Attach_IsAttachExtend(15, u'\xF0A1'));
    EXPECT_FALSE(M->Attach_IsAttachExtend(9, u'\xF0A0'));
    EXPECT_FALSE(M->Attach_IsAttachExtend(-1, u'\xF0A0'));
}

TEST_F(AttachItemsTest, BasicSymbolsPagesAndBoxes) {
    EXPECT_EQ(M->Attach_CheckIndex(0), true);
    EXPECT_EQ(M->Attach_CheckIndex(16), true);
    EXPECT_EQ(M->Attach_CheckIndex(17), false);
    EXPECT_EQ(M->Attach_CheckIndex(-1), false);
    EXPECT_EQ(M->Attach_GetLast(), 16);

    EXPECT_EQ(M->Attach_GetBasicSymbol(11), M->Basic_GetSymbol(5));
    EXPECT_EQ(M->Attach_GetBasicIndex2(11), -1);
    EXPECT_EQ(M->Attach_GetBasicSymbol2(11), nullptr);
    EXPECT_EQ(M->Attach_GetBasicSymbol(-1), nullptr);

    // A symbol stands on the page of its basic symbol, at its own position.
    const TVek4Symbol *S = M->Attach_GetSymbol(15);
    const TrecVek4PagePos P = M->Attach_GetPagePos(15);
    EXPECT_EQ(M->Attach_GetPageIndex(15), M->GetPageIndexFromBasicIndex(6));
    EXPECT_EQ(P.PageIndex, M->GetPageIndexFromBasicIndex(6));
    EXPECT_EQ(P.PosAtPage, S->GetPos());
    const TrecVek4RectAtPage R = M->Attach_GetSymbolBounds_RectAtPage(15);
    EXPECT_EQ(R.PageIndex, P.PageIndex);
    EXPECT_EQ(R.Rect, M->Attach_GetSymbol(15)->BoundsWithPos());

    // Without a symbol: page 0 at (0, 0), no page for the box, no page at all.
    const TrecVek4PagePos None = M->Attach_GetPagePos(17);
    EXPECT_EQ(None.PageIndex, 0);
    EXPECT_EQ(None.PosAtPage, QPointF(0, 0));
    EXPECT_EQ(M->Attach_GetSymbolBounds_RectAtPage(17).PageIndex, -1);
    EXPECT_EQ(M->Attach_GetPageIndex(17), -1);
}

TEST_F(AttachItemsTest, OffsetsInMillimetresAndDigitSizes) {
    // attach index, offset as written in digit sizes
    const std::pair<int32_t, QPointF> rows[] = {
        {7, {0.5, -3.0}}, {9, {-1.0, 2.0}}, {16, {-1.5, -0.5}}, {-1, {0, 0}}, {17, {0, 0}}};
    for (const auto &[a, Coef] : rows) {
        SCOPED_TRACE(a);
        const TGPPointF Mm = M->Attach_GetOffset(a);
        EXPECT_NEAR(Mm.x(), DigitCoefToWidth(float(Coef.x())), 1e-4);
        EXPECT_NEAR(Mm.y(), DigitCoefToHeight(float(Coef.y())), 1e-4);
        for (const TGPPointF C : {M->Attach_GetOffsetCoef(a), M->Attachments_GetOffsetCoef(a)}) {
            EXPECT_NEAR(C.x(), Coef.x(), 1e-4);
            EXPECT_NEAR(C.y(), Coef.y(), 1e-4);
        }
    }
    EXPECT_GT(DigitCoefToHeight(1), 0);
}

TEST_F(AttachItemsTest, AttachmentsOfABasicSymbolByType) {
    using V = std::vector<int32_t>;
    EXPECT_EQ(M->Attach_GetAttachmentsArray(0, sbstNone), (V{0, 2, 6, 12, 13, 16}));
    EXPECT_EQ(M->Attach_GetAttachmentsArray(0, sbstAttachText), (V{6}));
    EXPECT_EQ(M->Attach_GetAttachmentsArray(0, sbstLyric), (V{2}));
    EXPECT_EQ(M->Attach_GetAttachmentsArray(5, sbstNone), (V{10, 11}));
    EXPECT_EQ(M->Attach_GetAttachmentsArray(4, sbstNone), V{}); // the barline
    EXPECT_EQ(M->Attach_GetAttachmentsArray(-1, sbstNone), V{});
    EXPECT_EQ(M->Attach_GetAttachmentsArray(M->Basic_GetCount(), sbstNone), V{});
}

TEST_F(AttachItemsTest, LastOfEachKindAndWhereTheNextAttachmentGoes) {
    struct Row {
        const char *Voice;
        int32_t Articulation, Lyric, Attachments, NewPos;
    };
    const QString Words = QStringLiteral("\r.Words\rW1: la la");
    const QString Attachment = QStringLiteral("\r.Attachments\rText@1,2(0.00,-2.50) = Default, abc");
    // The build adds articulations, then lyrics, then the ".Attachments" lines.
    const std::tuple<QString, int32_t, int32_t, int32_t, int32_t> rows[] = {
        {"{DunYin}1 {ZhongYin}2" + Words + Attachment, 1, 3, 4, 5},
        {"{DunYin}1 {ZhongYin}2" + Words, 1, 3, -1, 4},
        {"1 2" + Words, -1, 1, -1, 2},
        {"{DunYin}1 {ZhongYin}2", 1, -1, -1, 2},
        {"1 2", -1, -1, -1, 0},
        {"1 2" + Attachment, -1, -1, 0, 1},
    };
    for (const auto &[Voice, Articulation, Lyric, Attachments, NewPos] : rows) {
        SCOPED_TRACE(Voice.toStdString());
        auto b = BuildText(Voice);
        const TVek4SimpleBuffer &B = *b->Model;
        EXPECT_EQ(B.Attach_GetLastArticulation(), Articulation);
        EXPECT_EQ(B.Attach_GetLastLyric(), Lyric);
        EXPECT_EQ(B.Attach_GetLastAttachments(), Attachments);
        EXPECT_EQ(B.Attach_GetNewPosForAddAttachments(), NewPos);
        const TrecVek4Highlight H = B.GetNewHighlightForAddAttachments();
        EXPECT_EQ(H.AttachIndex, NewPos);
        EXPECT_EQ(H.BasicIndex, -1);
        EXPECT_EQ(H.PageSymbolIndex, -1);
    }
    EXPECT_EQ(M->Attach_GetNewPosForAddAttachments(), 17);
}

// ---------------------------------------------------------------------------------------------------
// What an attached text stands for

TEST_F(AttachItemsTest, AttachedTextTestsAnswerWithTheTextsOwnValues) {
    QString Text = "stale";
    int32_t Frame = -1;
    EXPECT_TRUE(M->Attach_IsAttachText_BarNumber(6, Text, Frame));
    EXPECT_EQ(Text, "12");
    EXPECT_EQ(Frame, 1);
    EXPECT_FALSE(M->Attach_IsAttachText_BarNumber(9, Text, Frame));
    EXPECT_TRUE(Text.isEmpty());

    EXPECT_TRUE(M->Attach_IsAttachText_ChordName(7, Text));
    EXPECT_EQ(Text, "Am7");
    EXPECT_FALSE(M->Attach_IsAttachText_ChordName(6, Text));
    EXPECT_TRUE(Text.isEmpty());

    TrecVek4MusicPureNote Note;
    EXPECT_TRUE(M->Attach_IsAttachText_PureNote(8, Note));
    EXPECT_EQ(Note.ToABCText(true), "{5}");
    EXPECT_FALSE(M->Attach_IsAttachText_PureNote(9, Note));

    TrecVek4Pitch Pitch;
    TVek4NoteSubStyle SubStyle = nssZip;
    EXPECT_TRUE(M->Attach_IsAttachText_Chord_SingleNote(10, Pitch, SubStyle));
    EXPECT_EQ(Pitch.ToABCText(), "5");
    EXPECT_FALSE(M->Attach_IsAttachText_Chord_SingleNote(8, Pitch, SubStyle));

    EXPECT_TRUE(M->Attach_IsAttachText_NormalText(9, Text));
    EXPECT_EQ(Text, "abc");
    // Only attached texts answer: an articulation, an extended sign and no symbol do not.
    for (int32_t a : {6, 0, 15, -1, 17}) {
        Text = "stale";
        EXPECT_FALSE(M->Attach_IsAttachText_NormalText(a, Text)) << a;
        EXPECT_TRUE(Text.isEmpty()) << a;
    }
    EXPECT_FALSE(M->Attach_IsAttachText_TaoDi(9));
}

TEST_F(AttachItemsTest, MeterKeyTempoVoiceAndTranspositionOfAttachedTexts) {
    auto b = BuildText(QStringLiteral("1 2 3 4 5\r.Attachments\r"
                                      "Text@1,1(0.00,-2.50) = Default, {1=D,3/4}\r"
                                      "Text@1,2(0.00,-2.50) = Default, {J=96}\r"
                                      "Text@1,3(0.00,-2.50) = Default, V:5\r"
                                      "Text@1,4(0.00,-2.50) = Default, O:-3\r"
                                      "Text@1,5(0.00,-2.50) = Default, abc"));
    const TVek4SimpleBuffer &B = *b->Model;
    ASSERT_EQ(B.Attach_GetCount(), 5);
    TrecVek5MeterAndKeyAndTempo Unset;
    Unset.SetToInvalid();

    TrecVek5MeterAndKeyAndTempo V = B.Attach_GetMeterAndKeyAndTempo(0);
    EXPECT_TRUE(V.MeterIsValid());
    EXPECT_TRUE(V.KeyIsValid());
    EXPECT_FALSE(V.TempoIsValid());
    EXPECT_EQ(V.Meter.FenZi, 3);
    EXPECT_EQ(V.Meter.FenMu, 4);

    V = B.Attach_GetMeterAndKeyAndTempo(1);
    EXPECT_EQ(V.Tempo, 96);
    EXPECT_FALSE(V.MeterIsValid() || V.KeyIsValid() || V.VoiceIsValid() || V.ExtraTransposeIsValid());

    V = B.Attach_GetMeterAndKeyAndTempo(2);
    EXPECT_EQ(V.Voice.GetPartVoice(0), 4);
    EXPECT_FALSE(V.TempoIsValid());

    V = B.Attach_GetMeterAndKeyAndTempo(3);
    EXPECT_EQ(V.ExtraTranspose, -3);
    EXPECT_FALSE(V.VoiceIsValid());

    for (int32_t a : {4, -1, 5})
        EXPECT_TRUE(B.Attach_GetMeterAndKeyAndTempo(a).SameWith(Unset)) << a;
}

TEST_F(AttachItemsTest, HighlightAttachedTextTestsFollowTheHighlightedSymbol) {
    using TTest = bool (TVek4SimpleBuffer::*)() const;
    const std::pair<const char *, TTest> tests[] = {
        {"BarNumber", &TVek4SimpleBuffer::Highlight_Is_AttachText_BarNumber},
        {"ChordName", &TVek4SimpleBuffer::Highlight_Is_AttachText_ChordName},
        {"Chord_SingleNote", &TVek4SimpleBuffer::Highlight_Is_AttachText_Chord_SingleNote},
        {"NormalText", &TVek4SimpleBuffer::Highlight_Is_AttachText_NormalText},
        {"NoteWithCircle", &TVek4SimpleBuffer::Highlight_Is_AttachText_NoteWithCircle},
        {"PartName", &TVek4SimpleBuffer::Highlight_Is_AttachText_PartName},
        {"PureNote", &TVek4SimpleBuffer::Highlight_Is_AttachText_PureNote},
    };
    auto Passed = [&]() {
        std::string r;
        for (const auto &[Name, Test] : tests)
            if ((M->*Test)()) r += (r.empty() ? "" : " ") + std::string(Name);
        return r;
    };
    // highlighted attach symbol (-1: the basic symbol 0), tests that pass
    const std::pair<int32_t, const char *> rows[] = {
        {6, "BarNumber"},         {7, "ChordName"}, {8, "PureNote"}, {9, "NormalText"},
        {10, "Chord_SingleNote"}, {15, ""},         {2, ""},         {-1, ""},
    };
    for (const auto &[a, Expected] : rows) {
        if (a >= 0)
            M->Highlight_SetToAttach(a);
        else
            M->Highlight_SetToBasic(0);
        EXPECT_EQ(Passed(), Expected) << a;
    }
}

// ---------------------------------------------------------------------------------------------------
// Highlighted colour mode

TEST_F(AttachItemsTest, HighlightedModeColoursLyricsByVerseAndKeepsTheTextsOwnColour) {
    const TrecVek4ApplicationOptions_Page_Color &C = ApplicationOptions().Page.Color;
    const TGPColor Verse1 = C.HighlightedMode_GetColor_Lyric(0), Verse2 = C.HighlightedMode_GetColor_Lyric(1),
                   Verse3 = C.HighlightedMode_GetColor_Lyric(2);
    ASSERT_NE(Verse1, Verse2);
    ASSERT_NE(Verse2, Verse3);
    // Verse 1 on attach 0..3, verse 2 on 4..5, verse 3 on 6..13.
    auto l = Build("lyrics_place.vekabc");
    TVek4SimpleBuffer &L = *l->Model;
    L.HighlightedMode_SetColor_BasicIndexRange_MainMelody(TKtRange::Create2(0, L.Basic_GetLast()));
    const std::pair<int32_t, TGPColor> rows[] = {{0, Verse1}, {3, Verse1}, {4, Verse2},
                                                 {5, Verse2}, {6, Verse3}, {13, Verse3}};
    for (const auto &[a, Colour] : rows)
        EXPECT_EQ(L.Attach_GetSymbol(a)->GetColor(), Colour) << a;

    // An attached text with a colour of its own keeps it; an automatic one takes the mode's.
    M->HighlightedMode_SetColor_BasicIndexRange_MainMelody(TKtRange::Create2(0, M->Basic_GetLast()));
    EXPECT_EQ(M->Attach_GetSymbol(8)->GetColor(), 0xFF0000FFu);
    EXPECT_EQ(M->Attach_GetSymbol(9)->GetColor(), C.HighlightedMode_GetColor_SinglePart_OtherSymbol());
    EXPECT_EQ(M->Attach_GetSymbol(2)->GetColor(), Verse1);
}

// ---------------------------------------------------------------------------------------------------
// ".Attachments" lines and the symbols built from them

TEST_F(AttachItemsTest, EachAttachmentsLineLeadsToItsSymbolOrToNone) {
    const auto &Lines = s->Text->Section_Attachments.Buffer;
    ASSERT_EQ(M->Attachments_GetCount(), 12);
    // attachments index, attach index; the line at @9,1 names a missing measure and made none.
    const std::pair<int32_t, int32_t> rows[] = {{0, 6},  {1, 7},  {2, 8},   {3, -1},  {4, 9},
                                                {6, 11}, {7, 12}, {11, 16}, {12, -1}, {-1, -1}};
    for (const auto &[Line, Attach] : rows) {
        SCOPED_TRACE(Line);
        EXPECT_EQ(M->Attachments_GetAttachIndexFromAttachmentsIndex(Line), Attach);
        const bool bLine = Line >= 0 && Line < 12;
        EXPECT_EQ(M->Attachments_GetItemPtr_FromAttachmentsIndex(Line),
                  bLine ? &Lines[size_t(Line)] : nullptr);
        EXPECT_EQ(M->Attachments_GetPtr_FromAttachmentsIndex(Line),
                  bLine ? &Lines[size_t(Line)].Value : nullptr);
        if (Attach >= 0) {
            EXPECT_EQ(M->Attachments_GetPtr_FromAttachIndex(Attach), &Lines[size_t(Line)].Value);
        }
    }
    // An articulation and a lyric come from the voice and the words, not from a line.
    EXPECT_EQ(M->Attachments_GetPtr_FromAttachIndex(0), nullptr);
    EXPECT_EQ(M->Attachments_GetPtr_FromAttachIndex(2), nullptr);
    EXPECT_EQ(M->Attachments_GetPtr_FromAttachIndex(17), nullptr);
}

TEST_F(AttachItemsTest, LineSymbolsByKind) {
    // attach index, dragged by its ends, upright
    struct Row {
        int32_t Attach;
        bool bLine, bVert;
    };
    const Row rows[] = {
        {16, true, true},   // brace
        {13, true, false},  // hairpin
        {12, true, false},  // attached arc
        {11, true, false},  // attached volta bracket
        {9, false, false},  // plain text
        {0, false, false},  // an articulation is no ".Attachments" symbol
        {17, false, false}, // none
    };
    for (const Row &r : rows) {
        bool bVert = !r.bVert;
        EXPECT_EQ(TVek4SimpleBuffer::Attachments_IsLineSymbol(M->Attach_GetSymbol(r.Attach), bVert), r.bLine)
            << r.Attach;
        EXPECT_EQ(bVert, r.bVert) << r.Attach;
    }

    // Text lines stand upright only when drawn taller than wide.
    TBuiltScore t(
        QStringLiteral(".Voice\r1 2 3 4 |\r.Attachments\r"
                       "Text@1,1(0.00,-2.50) = Default, {slv:6.0}, {}, [U], $FF0000FF, True, False\r"
                       "Text@1,2(0.00,-2.50) = Default, {rct:10.0,5.0,False,False}, {}, [U], $FF0000FF, "
                       "True, False\r"
                       "Text@1,3(0.00,-2.50) = Default, {rct:2.0,9.0,False,False}, {}, [U], $FF0000FF, "
                       "True, False\r"
                       "Text@1,4(0.00,-2.50) = Default, {rct:2.0,9.0,False,True}, {}, [U], $FF0000FF, "
                       "True, False\r"));
    const Row texts[] = {{0, true, true}, {1, true, false}, {2, true, true}, {3, false, false}};
    ASSERT_EQ(t.Model->Attach_GetCount(), 4);
    for (const Row &r : texts) {
        bool bVert = !r.bVert;
        EXPECT_EQ(TVek4SimpleBuffer::Attachments_IsLineSymbol(t.Model->Attach_GetSymbol(r.Attach), bVert),
                  r.bLine)
            << r.Attach;
        EXPECT_EQ(bVert, r.bVert) << r.Attach;
    }
}

TEST_F(EngineQueryTest, AMovedAttachmentBelongsOnTheNearestNoteOrSymbol) {
    // Attach 0 is a temporary voice on note 1, attach 1 a text on note 0; basic 2 is a barline.
    TBuiltScore t(QStringLiteral(".Voice\r1 2 | 3 4 |\r.Attachments\r"
                                 "Branch@1,2(0.00,-2.70) = False, 4, 4, 0, {5 6}, {}\r"
                                 "Text@1,1(0.00,-2.50) = Default, abc, {}, [U], $FF0000FF, True, False\r"));
    TVek4SimpleBuffer &m = *t.Model;
    // The page stands on the view plane away from its origin, as the score view lays it.
    const TrecVek4DocOptionsParam_Paper &Paper = DocOptions().Param_Paper;
    m.PageRectArray_View = {TGPRectF(12, 7, Paper.Width, Paper.Height)};
    ASSERT_TRUE(m.Attach_IsAttachBranch(0));
    ASSERT_TRUE(m.Attach_IsAttachText(1));
    ASSERT_TRUE(m.Basic_IsBarline(2));
    const TrecVek4PagePos AtBarline = m.Basic_GetPagePos(2);
    // A temporary voice goes to a note; anything else to the symbol there.
    const int32_t ForVoice = m.AAttachments_GetBestAttachTo_FromPagePos(0, AtBarline);
    EXPECT_TRUE(ForVoice == 1 || ForVoice == 3) << ForVoice;
    EXPECT_EQ(m.AAttachments_GetBestAttachTo_FromPagePos(1, AtBarline), 2);

    // From the text's own note, a move by the distance to the barline in digit sizes.
    const float w = float(DocOptions_GetDigitSize().width());
    const TGPPointF ToBarline((AtBarline.PosAtPage.x() - m.Basic_GetPagePos(0).PosAtPage.x()) / w, 0);
    TrecVek4PagePos NewPos;
    EXPECT_EQ(m.AAttachments_GetBestAttachTo_FromPosCoef(1, ToBarline, NewPos), 2);
    EXPECT_EQ(NewPos.PageIndex, AtBarline.PageIndex);
    EXPECT_NEAR(NewPos.PosAtPage.x(), AtBarline.PosAtPage.x(), 1e-3);
    EXPECT_EQ(m.AAttachments_GetBestAttachTo_FromPosCoef(1, TGPPointF(0, 0), NewPos), 0);
    // No attachment, no place.
    EXPECT_EQ(m.AAttachments_GetBestAttachTo_FromPosCoef(9, TGPPointF(0, 0), NewPos), -1);
    EXPECT_FALSE(NewPos.IsValid());
}

TEST_F(EngineQueryTest, AttachmentsOfUnknownKindOrNoMeasureMakeNoSymbol) {
    const QString Text =
        QStringLiteral(".Voice\r1 2 3 4 |\r.Attachments\r"
                       "Bogus@1,1(0.00,-2.50) = x\r"
                       "Text@1,2(0.00,-2.50) = Default, abc, {}, [U], $FF0000FF, True, False\r"
                       "Text@7,1(0.00,-2.50) = Default, lost, {}, [U], $FF0000FF, True, False\r");
    TBuiltScore t(Text);
    const TVek4SimpleBuffer &m = *t.Model;
    // The line of no known kind is no item; the one naming measure 7 is an item without symbol.
    ASSERT_EQ(m.Attachments_GetCount(), 2);
    EXPECT_EQ(m.Attach_GetCount(), 1);
    EXPECT_EQ(m.Attachments_GetAttachIndexFromAttachmentsIndex(0), 0);
    EXPECT_EQ(m.Attachments_GetAttachIndexFromAttachmentsIndex(1), -1);
    EXPECT_EQ(t.Text->GetABCText(), Text);
    EXPECT_TRUE(SimpleBuffer_Dump(m).contains(QStringLiteral("attach: 1\n")));
}

// ---------------------------------------------------------------------------------------------------
// Attachments grouped by host

// Every fixture of the suite (and the practice song): the attachments each basic symbol lists are
// exactly those whose host it is, ascending, as a scan of the whole attach buffer finds them; whether an
// ".Attachments" item or a syllable hangs on it, asked of the chain, is whether its group has one.
TEST_F(AttachItemsTest, AttachmentsGroupedByHostAreThoseTheWholeBufferNamesForIt) {
    int32_t Hosts = 0;
    for (const auto &[File, Text] : AllFixtureTexts()) {
        SCOPED_TRACE(File.toStdString());
        ASSERT_FALSE(Text.isEmpty());
        const TBuiltScore Score(Text);
        const TVek4SimpleBuffer &Model = *Score.Model;
        for (int32_t b = -1; b <= Model.Basic_GetCount(); ++b) {
            std::vector<int32_t> Scan;
            for (int32_t a = 0; Model.Basic_CheckIndex(b) && a < Model.Attach_GetCount(); ++a)
                if (Model.Attach_GetSymbol(a)->CalcInfo.InfoWhenAsAttachSymbol.SourceIndex == b)
                    Scan.push_back(a);
            EXPECT_EQ(Model.GetAttachIndexArray(b), Scan) << "basic " << b;
            Hosts += Scan.empty() ? 0 : 1;
            if (!Model.Basic_CheckIndex(b)) continue;
            // What the passes ask of the chain and the kinds instead of the symbol's groups.
            const TrecVek4CalcInfo_AttachmentsInfo &Groups = Model.Basic_GetSymbol(b)->CalcInfo.AttachmentsInfo();
            EXPECT_EQ(Model.Attach_HostHasKind(b, SymbolType_IsAttachments),
                      !Groups.Attachments().AttachIndexArray.empty())
                << "basic " << b;
            EXPECT_EQ(Model.Attach_HostHasKind(b, [](TVek4SymbolType T) { return T == sbstLyric; }),
                      !Groups.Lyrics.AttachIndexArray.empty())
                << "basic " << b;
        }
    }
    // The fixtures hang attachments of every kind on some symbols.
    EXPECT_GT(Hosts, 20);
}

// The ".Attachments" section takes each item as the line types read it. For every fixture the items are
// exactly those a reading of each item line on its own gives, with the same section range.
TEST(AttachmentsSection, ItemsEqualEachItemLineReadOnItsOwn) {
    int32_t Items = 0;
    for (const auto &[File, Text] : AllFixtureTexts()) {
        SCOPED_TRACE(File.toStdString());
        const TVek4ABCBuffer Buffer(Text);
        TrecVek4ABCParseInfo_Section_Attachments Fresh;
        const TKtRange Lines = Buffer.GetLineIndexRange_SectionAttachments();
        int32_t Last = -1;
        for (int32_t i = Lines.StartIndex; Lines.IsNonEmpty() && i <= Lines.GetEndIndex(); ++i)
            if (Buffer.LineTypeArray[size_t(i)] == altSectionAttachments_Item) {
                int32_t ItemLast = -1;
                if (Fresh.AddItemFromLine(Buffer.GetABCText(), Buffer.NonCommentRangesArrayArray[size_t(i)],
                                          ItemLast))
                    Last = ItemLast;
            }
        const auto &Kept = Buffer.Section_Attachments.Buffer;
        ASSERT_EQ(Kept.size(), Fresh.Buffer.size());
        for (size_t k = 0; k < Kept.size(); ++k) {
            SCOPED_TRACE(k);
            EXPECT_TRUE(Kept[k].Value.SameAs(Fresh.Buffer[k].Value));
            EXPECT_EQ(Kept[k].Value.ToABCText(), Fresh.Buffer[k].Value.ToABCText());
            EXPECT_EQ(Kept[k].ParseInfo.aType, Fresh.Buffer[k].ParseInfo.aType);
            EXPECT_EQ(Kept[k].ParseInfo.ABCTextRange, Fresh.Buffer[k].ParseInfo.ABCTextRange);
            EXPECT_EQ(Kept[k].ParseInfo.TokenItems, Fresh.Buffer[k].ParseInfo.TokenItems);
            ++Items;
        }
        if (!Kept.empty()) EXPECT_EQ(Buffer.Section_Attachments.ABCTextRange_All.GetEndIndex(), Last);
    }
    EXPECT_GT(Items, 20);
}
