// Where the page model's symbols stand in the score text: the pieces of a note (or the place where a
// missing piece goes), core and whole ranges, insert positions at both ends of the voice, texts of
// ranges over lines, note runs with and without tuplets, and the texts offered for rhythm patterns.
#include "engine/EngineQueryTest.h"
#include "engine/HandLaidLines.h"

#include "Vek4.ABC.Buffer.h"
#include "Vek4.DVGroup.h"
#include "Vek4.Symbol.RowText.h"

#include <string>

namespace {

constexpr int32_t VoiceStart = 7; // after ".Voice\r"

// A range relative to the start of the voice text, so expectations read against the text itself.
struct TRel {
    int32_t Start;
    int32_t Length;
};
TKtRange Abs(TRel R) {
    return TKtRange::Create(VoiceStart + R.Start, R.Length);
}
std::string Show(const TKtRange &R) {
    return "(" + std::to_string(R.StartIndex - VoiceStart) + "," + std::to_string(R.Length) + ")";
}

TrecVek4Pitch Pitch(TVek4Digit ADigit) {
    TrecVek4Pitch p;
    p.Initialize_ToNormalPitch(ADigit, 0, ssNone);
    return p;
}

} // namespace

class TextMappingTest : public EngineQueryTest {};

TEST_F(TextMappingTest, PiecesOfNotesOrWhereTheyGo) {
    // One row per note: the voice, the note's index, then the expected ranges of the pieces, of the
    // core (no arc marks) and of the whole text.
    struct Case {
        const char *Voice;
        int32_t Index;
        TRel ArcStartings, Articulations, Grace, Pitches, Duration, PitchesAndDuration, ControlOptions,
            ArcEndings, Core, Whole;
    };
    const Case Cases[] = {
        // Nothing but a pitch: every missing piece is an insertion point around it.
        {"1", 0, {0, 0}, {0, 0}, {0, 0}, {0, 1}, {1, 0}, {0, 1}, {1, 0}, {1, 0}, {0, 1}, {0, 1}},
        // Grace notes: articulations go in front of them; no duration token after "3".
        {"{12}3 {12}3_", 0, {0, 0}, {0, 0}, {0, 4}, {4, 1}, {5, 0}, {4, 1}, {5, 0}, {5, 0}, {0, 5}, {0, 5}},
        {"{12}3 {12}3_",
         1,
         {6, 0},
         {6, 0},
         {6, 4},
         {10, 1},
         {11, 1},
         {10, 2},
         {12, 0},
         {12, 0},
         {6, 6},
         {6, 6}},
        // Articulations and control options belong to the core.
        {"{DunYin}5-{C:2}",
         0,
         {0, 0},
         {0, 8},
         {8, 0},
         {8, 1},
         {9, 1},
         {8, 2},
         {10, 5},
         {15, 0},
         {0, 15},
         {0, 15}},
        // Arc marks are part of the whole text only.
        {"(1_ 2)", 0, {0, 1}, {1, 0}, {1, 0}, {1, 1}, {2, 1}, {1, 2}, {3, 0}, {3, 0}, {1, 2}, {0, 3}},
        {"(1_ 2)", 1, {4, 0}, {4, 0}, {4, 0}, {4, 1}, {5, 0}, {4, 1}, {5, 0}, {5, 1}, {4, 1}, {4, 2}},
        // A chord's brackets are inside its pitches token.
        {"[135]_", 0, {0, 0}, {0, 0}, {0, 0}, {0, 5}, {5, 1}, {0, 6}, {6, 0}, {6, 0}, {0, 6}, {0, 6}},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(std::string(C.Voice) + " #" + std::to_string(C.Index));
        auto B = BuildText(QString::fromUtf8(C.Voice));
        const TVek4SimpleBuffer &M = *B->Model;
        const TVek4Symbol *N = M.Basic_GetSymbol(C.Index);
        ASSERT_NE(N, nullptr);
        ASSERT_EQ(N->SymbolType(), sbstNote);
        const std::pair<TKtRange, TRel> Checks[] = {
            {GetABCTextRangeForNote_ArcStartings(M, N), C.ArcStartings},
            {GetABCTextRangeForNote_Articulations(M, N), C.Articulations},
            {GetABCTextRangeForNote_Grace(M, N), C.Grace},
            {GetABCTextRangeForNote_Pitches(M, N), C.Pitches},
            {GetABCTextRangeForNote_Duration(M, N), C.Duration},
            {GetABCTextRangeForNote_PitchesAndDuration(M, N), C.PitchesAndDuration},
            {GetABCTextRangeForNote_ControlOptions(M, N), C.ControlOptions},
            {GetABCTextRangeForNote_ArcEndings(M, N), C.ArcEndings},
            {GetABCTextRangeForAllSymbol_ControlOptions(M, N), C.ControlOptions},
            {M.GetABCTextRangeFromBasicIndex(C.Index, false), C.Core},
            {M.GetABCTextRangeFromBasicIndex(C.Index, true), C.Whole},
            {GetABCTextRangeFromBasicSymbol(M, N), C.Whole},
        };
        for (size_t k = 0; k < std::size(Checks); ++k)
            EXPECT_EQ(Checks[k].first, Abs(Checks[k].second))
                << "check " << k << " got " << Show(Checks[k].first);
    }
}

TEST_F(TextMappingTest, ControlOptionsOfOtherKinds) {
    // Barline with options, barline without, meter without, meter with, Return without.
    auto B = BuildText(QStringLiteral("|{C:1} 2/4 3/4{C:0.5} | $"));
    const TVek4SimpleBuffer &M = *B->Model;
    ASSERT_EQ(M.Basic_GetCount(), 5);
    const TRel Expected[] = {{1, 5}, {10, 0}, {14, 7}, {23, 0}, {25, 0}};
    for (int32_t i = 0; i < 5; ++i)
        EXPECT_EQ(GetABCTextRangeForAllSymbol_ControlOptions(M, M.Basic_GetSymbol(i)), Abs(Expected[i])) << i;
    EXPECT_EQ(GetABCTextRangeForBarline_ControlOptions(M, M.Basic_GetSymbol(0)), Abs({1, 5}));
    EXPECT_EQ(GetABCTextRangeForBarline_ControlOptions(M, M.Basic_GetSymbol(3)), Abs({23, 0}));
    // Not a barline, and no symbol at all.
    EXPECT_FALSE(GetABCTextRangeForBarline_ControlOptions(M, M.Basic_GetSymbol(1)).IsValid());
    EXPECT_FALSE(GetABCTextRangeForAllSymbol_ControlOptions(M, nullptr).IsValid());
    // The core of a barline is its barline token, without the options.
    EXPECT_EQ(M.GetABCTextRangeFromBasicIndex(0, false), Abs({0, 1}));
    EXPECT_EQ(M.GetABCTextRangeFromBasicIndex(0, true), Abs({0, 6}));
    // A note's token asked of a barline is not there.
    EXPECT_FALSE(GetABCTextRangeForNote_Pitches(M, M.Basic_GetSymbol(0)).IsValid());
    EXPECT_FALSE(GetABCTextRangeFromBasicSymbolAndTokenType(M, M.Basic_GetSymbol(0), ttUnknown).IsValid());
}

TEST_F(TextMappingTest, EmptyDocumentAndDocumentEnd) {
    auto Empty = BuildText(QString());
    ASSERT_TRUE(Empty->Model->Basic_IsEmpty());
    const int32_t Pos = Empty->Text->SectionVoice_GetInsertPosWhenBufferIsEmtpy();
    EXPECT_EQ(Pos, VoiceStart);
    EXPECT_EQ(Empty->Model->GetABCTextRangeFromBasicIndex(0, false), TKtRange::Create(Pos, 0));
    EXPECT_EQ(Empty->Model->GetABCTextRangeFromBasicIndex(0, true), TKtRange::Create(Pos, 0));
    EXPECT_EQ(Empty->Model->GetABCTextInsertPosFromBasicIndex(0), Pos);
    EXPECT_EQ(Empty->Model->_GetABCTextInsertPosFromBufferInsertPos(0), -1);
    // A header that ends the text has no line after it: the place is the end of the text, never past it.
    TBuiltScore HeaderOnly(QStringLiteral(".Voice"));
    EXPECT_EQ(HeaderOnly.Model->GetABCTextRangeFromBasicIndex(0, true), TKtRange::Create(6, 0));

    auto B = BuildText(QStringLiteral("1 2 |"));
    const TVek4SimpleBuffer &M = *B->Model;
    ASSERT_EQ(M.Basic_GetCount(), 3);
    EXPECT_EQ(M.GetABCTextRangeFromBasicIndex(3, true), Abs({5, 0}));
    EXPECT_EQ(M.GetABCTextInsertPosFromBasicIndex(3), VoiceStart + 5);
    EXPECT_EQ(M._GetABCTextInsertPosFromBufferInsertPos(3), VoiceStart + 5);
    EXPECT_EQ(M._GetABCTextInsertPosFromBufferInsertPos(1), VoiceStart + 2);
    EXPECT_EQ(M._GetABCTextInsertPosFromBufferInsertPos(-1), -1);
    EXPECT_FALSE(M.GetABCTextRangeFromBasicIndex(-1, true).IsValid());
    EXPECT_EQ(M.GetABCTextFromBasicIndex(1, false), QStringLiteral("2"));
    EXPECT_EQ(M.GetABCTextRangeFromBasicIndexRange(TKtRange::Create2(1, 2)), Abs({2, 3}));
    EXPECT_FALSE(M.GetABCTextRangeFromBasicIndexRange(TKtRange::Create(1, 0)).IsValid());
    EXPECT_FALSE(M.GetABCTextRangeFromBasicIndexRange(TKtRange::Create2(1, 3)).IsValid());
}

TEST_F(TextMappingTest, TextOfRangeOverTwoLines) {
    auto B = BuildText(QStringLiteral("1 2{C:1.5} $\r3 4"));
    const TVek4SimpleBuffer &M = *B->Model;
    ASSERT_EQ(M.Basic_GetCount(), 5);
    ASSERT_EQ(M.Line_GetCount(), 2);
    struct Case {
        TKtRange Range;
        bool bRemoveReturn, bUnlock;
        const char *Expected;
    };
    const Case Cases[] = {
        {TKtRange::Create2(0, 4), false, false, "1 2{C:1.5} $ 3 4"},
        {TKtRange::Create2(0, 4), true, false, " 1 2{C:1.5} 3 4"},
        {TKtRange::Create2(0, 4), false, true, "1 2{C:0} $ 3 4"},
        {TKtRange::Create2(0, 4), true, true, " 1 2{C:0} 3 4"},
        // Clipped to the range on the first and the last line.
        {TKtRange::Create2(1, 3), true, false, " 2{C:1.5} 3"},
        {TKtRange::Create2(2, 3), true, false, " 3"},
        {TKtRange::Create(1, 0), true, false, ""},
    };
    for (const Case &C : Cases)
        EXPECT_EQ(M.GetABCTextFromBasicIndexRange(C.Range, C.bRemoveReturn, C.bUnlock).toStdString(),
                  C.Expected)
            << Show(C.Range) << C.bRemoveReturn << C.bUnlock;
}

TEST(TextMapping, NoteRunsWithAndWithoutTuplet) {
    const TVek4Pitches P1{Pitch(Digit1)}, P2{Pitch(Digit2)}, Chord{Pitch(Digit1), Pitch(Digit3)};
    struct Case {
        std::vector<TVek4Pitches> Pitches;
        TVek4DurationArray Durations;
        bool bTuplet;
        const char *Expected;
    };
    const Case Cases[] = {
        {{P1, P2}, {sd4th, sd8th}, true, "{(3}12_)"},
        {{P1, P2}, {sd8th, sd4th}, true, "{(2}1_2)"},
        {{P1, P2, P1}, {sd8th, sd8th, sd8th}, true, "{(3}1_2_1_)"},
        {{P1, P2}, {sd4th, sd8th}, false, "12_"},
        {{Chord, P2}, {sd16th, sd8thDot}, false, "[13]__2_."},
        {{P1, P2}, {sd4th}, false, ""},
        {{P1}, {sd4th, sd8th}, true, ""},
    };
    for (const Case &C : Cases)
        EXPECT_EQ(
            TVek4SimpleBuffer::GetABCTextFromPitchesArrayAndDurationArray(C.Pitches, C.Durations, C.bTuplet)
                .toStdString(),
            C.Expected);
}

TEST_F(TextMappingTest, RhythmPatternTextsAtTheCaret) {
    auto B = BuildText(QStringLiteral("1 2 |"));
    TVek4SimpleBuffer &M = *B->Model;
    TrecVek4Selection Caret;
    Caret.InitializeToEmpty(1, true);
    M.Selection_Set(Caret);
    std::vector<int32_t> Items;
    const QStringList Texts = M.GetABCTextArrayForDVGroup_CaretOrSelection(false, false, Items);
    ASSERT_FALSE(Texts.isEmpty());
    ASSERT_EQ(size_t(Texts.size()), Items.size());
    // Two eighths and the quarter-eighth triplet are among the patterns of two notes in a quarter beat.
    EXPECT_TRUE(Texts.contains(QStringLiteral("1_2_")));
    const TVek4DVGroupItems &Table = DVGroupTable();
    for (size_t k = 0; k < Items.size(); ++k) {
        const TrecVek4DVGroupItem Item = Table.GetItem(Items[k]);
        EXPECT_EQ(Item.GetNoteCount(), 2);
        EXPECT_EQ(Texts[qsizetype(k)].startsWith(QStringLiteral("{(")), Item.bTuplet)
            << Texts[qsizetype(k)].toStdString();
    }

    // Not notes: nothing to offer.
    Caret.InitializeToEmpty(2, true);
    M.Selection_Set(Caret);
    EXPECT_TRUE(M.GetABCTextArrayForDVGroup_CaretOrSelection(false, false, Items).isEmpty());
    EXPECT_TRUE(Items.empty());
}

namespace {
// The attach symbols of one kind, in attach-buffer order.
std::vector<int32_t> AttachOfType(const TVek4SimpleBuffer &M, TVek4SymbolType AType) {
    std::vector<int32_t> R;
    for (int32_t a = 0; a < M.Attach_GetCount(); ++a)
        if (M.Attach_GetSymbol(a)->SymbolType() == AType) R.push_back(a);
    return R;
}
} // namespace

TEST_F(TextMappingTest, AttachedAndPageSymbols) {
    const TGPPointF Origin(0, 0);
    {
        auto B = Build("attachments_page.vekabc");
        const TVek4SimpleBuffer &M = *B->Model;
        const std::vector<int32_t> Texts = AttachOfType(M, sbstAttachText);
        ASSERT_EQ(Texts.size(), 1u);
        EXPECT_EQ(M.GetABCText(M.GetABCTextRangeFromAttachIndex(Texts[0], Origin)).toStdString(),
                  "Text@2,1(0.00,-2.50) = Default, abc, {}, [U], $FF0000FF, False, False");
        EXPECT_EQ(M.GetABCText(M.GetABCTextRangeFromAttachmentsSymbolAndTokenType(
                                   M.Attach_GetSymbol(Texts[0]), ttHorzLocation))
                      .toStdString(),
                  "@2,1");
        const std::vector<int32_t> Voltas = AttachOfType(M, sbstAttachFangZi);
        ASSERT_EQ(Voltas.size(), 1u);
        EXPECT_EQ(M.GetABCText(M.GetABCTextRangeFromAttachIndex(Voltas[0], Origin)).toStdString(),
                  "FangZi@1,1(0.00,-2.89) = Left, 12.00, 1., True");
        ASSERT_EQ(M.PageBuffer_GetCount(), 2);
        EXPECT_EQ(M.GetABCText(M.GetABCTextRangeFromPageSymbolIndex(0)).toStdString(),
                  "Memo@1,20,30 = 50, Memo1, AlignLeft, False, Hello");
        EXPECT_TRUE(
            M.GetABCText(M.GetABCTextRangeFromPageSymbolIndex(1)).startsWith(QStringLiteral("TitleBlock@2")));
        EXPECT_FALSE(M.GetABCTextRangeFromPageSymbolIndex(2).IsValid());
        EXPECT_FALSE(M.GetABCTextRangeFromAttachIndex(M.Attach_GetCount(), Origin).IsValid());
        // A basic symbol is no ".Attachments" symbol.
        EXPECT_FALSE(M.GetABCTextRangeFromAttachmentsSymbolAndTokenType(M.Basic_GetSymbol(0), ttHorzLocation)
                         .IsValid());
    }
    {
        auto B = Build("articulations.vekabc");
        const TVek4SimpleBuffer &M = *B->Model;
        const std::vector<int32_t> Arts = AttachOfType(M, sbstArticulation);
        ASSERT_EQ(Arts.size(), 6u);
        // Both articulations of a note map to the note's whole articulations token.
        EXPECT_EQ(M.GetABCText(M.GetABCTextRangeFromAttachIndex(Arts[0], Origin)).toStdString(),
                  "{DunYin,ZhongYin}");
        EXPECT_EQ(M.GetABCText(M.GetABCTextRangeFromAttachIndex(Arts[1], Origin)).toStdString(),
                  "{DunYin,ZhongYin}");
        EXPECT_EQ(M.GetABCText(M.GetABCTextRangeFromAttachIndex(Arts[5], Origin)).toStdString(),
                  "{YanYin,BaoChiYin}");
    }
    {
        auto B = Build("lyrics_place.vekabc");
        const TVek4SimpleBuffer &M = *B->Model;
        const std::vector<int32_t> Lyrics = AttachOfType(M, sbstLyric);
        ASSERT_GE(Lyrics.size(), 6u);
        const TKtRange R = M.GetABCTextRangeFromAttachIndex(Lyrics[4], Origin);
        EXPECT_TRUE(M.GetABCText(R).startsWith(QStringLiteral("li"))) << M.GetABCText(R).toStdString();
        const int32_t Verse2 = B->Text->GetABCText().indexOf(QStringLiteral("W2: li li"));
        EXPECT_EQ(R.StartIndex, Verse2 + 4);
    }
}

TEST_F(TextMappingTest, SelectionAndHighlightTexts) {
    auto B = BuildText(QStringLiteral("1 {DunYin}2 |"));
    TVek4SimpleBuffer &M = *B->Model;
    ASSERT_EQ(M.Basic_GetCount(), 3);
    struct Case {
        TrecVek4CaretPos_Index Anchor, Caret;
        TRel Expected;
    };
    const auto C = [](int32_t i, bool r) { return TrecVek4CaretPos_Index::Create(i, r); };
    const Case Cases[] = {
        {C(0, false), C(0, false), {0, 0}}, // before the first symbol
        {C(1, false), C(1, false), {2, 0}}, // before the second symbol's whole text
        {C(2, true), C(2, true), {13, 0}},  // at the document end
        {C(0, false), C(1, true), {0, 11}}, // two notes
        {C(0, true), C(2, true), {2, 11}},  // the first symbol lies outside
    };
    for (const Case &X : Cases) {
        TrecVek4Selection S;
        S.Initialize(X.Anchor, X.Caret);
        M.Selection_Set(S);
        EXPECT_EQ(M.Selection_GetABCTextRange(), Abs(X.Expected)) << Show(M.Selection_GetABCTextRange());
    }

    EXPECT_FALSE(M.Highlight_GetABCTextRange().IsValid());
    M.Highlight_SetToBasic(1);
    EXPECT_EQ(M.Highlight_GetABCTextRange(), Abs({2, 9}));
    const std::vector<int32_t> Arts = AttachOfType(M, sbstArticulation);
    ASSERT_EQ(Arts.size(), 1u);
    M.Highlight_SetToAttach(Arts[0]);
    EXPECT_EQ(M.Highlight_GetABCTextRange(), Abs({2, 8}));

    auto P = Build("attachments_page.vekabc");
    P->Model->Highlight_SetToPage(0);
    EXPECT_EQ(P->Model->GetABCText(P->Model->Highlight_GetABCTextRange()).toStdString(),
              "Memo@1,20,30 = 50, Memo1, AlignLeft, False, Hello");

    // An empty document offers the place of its first symbol.
    auto E = BuildText(QString());
    EXPECT_EQ(E->Model->Selection_GetABCTextRange(), Abs({0, 0}));
}

TEST_F(TextMappingTest, HitTestReportsTheTextOfWhatItFinds) {
    TBuiltScore S(EngineFixtureText("caret_lines.vekabc"));
    TVek4SimpleBuffer &M = *S.Model;
    ASSERT_EQ(M.Basic_GetCount(), 19);
    LayOutByHand(M);
    const auto View = [](TGPPointF P) { return HandLaidPageRect(0).topLeft() + P; };
    // Note 1 with its articulation laid over it: the note's core and the articulation's token.
    TVek4Symbol *Art = M.Attach_GetSymbol(2);
    ASSERT_NE(Art, nullptr);
    const TGPPointF N = M.Basic_GetSymbol(1)->BoundsWithPos().center();
    Art->SetPos(N - Art->Bounds().center());
    const TrecVek4BufferPos R = M.ViewPosToBufferPos(View(N));
    ASSERT_EQ(R.BasicIndex, 1);
    ASSERT_EQ(R.AttachIndex, 2);
    EXPECT_EQ(M.GetABCText(R.ABCTextRange_Basic).toStdString(), "{DunYin}2");
    EXPECT_EQ(M.GetABCText(R.ABCTextRange_Attach).toStdString(), "{DunYin}");
    EXPECT_FALSE(R.ABCTextRange_Page.IsValid());
    // Nothing under the point: no text either.
    const TrecVek4BufferPos Miss = M.ViewPosToBufferPos(View(TGPPointF(200, 280)));
    EXPECT_EQ(Miss.BasicIndex, -1);
    EXPECT_FALSE(Miss.ABCTextRange_Basic.IsValid());
    EXPECT_FALSE(Miss.ABCTextRange_Attach.IsValid());
}
