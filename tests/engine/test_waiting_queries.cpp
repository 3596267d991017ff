// Queries that read the selection or the symbols hung on basic symbols: paragraphs and lines of the
// selection, long rests in bar counts, and the signs, arcs, voltas and ".Attachments" headers of a note.
// The attach buffers are filled by hand, as the build fills them, so each query sees exactly one sign.

#include "EngineQueryTest.h"

#include "Vek4.ABC.Buffer.h"
#include "Vek4.ABC.SectionAttachments.h"
#include "Vek4.Symbol.Arc.h"
#include "Vek4.Symbol.AttachOften.h"
#include "Vek4.Symbol.AttachText.h"
#include "Vek4.Symbol.FangZi.h"
#include "Vek4.Symbol.Note.h"
#include "Vek4.Symbol.TextElement.h"

#include <utility>

namespace {

// The start caret stands before AFirst and the end caret behind ALast, so both symbols are
// selected: Sel(7, 7) takes in the one symbol 7.
TrecVek4Selection Sel(int32_t AFirst, int32_t ALast) {
    TrecVek4Selection r;
    r.Initialize(TrecVek4CaretPos_Index::Create(AFirst, false), TrecVek4CaretPos_Index::Create(ALast, true));
    return r;
}
// Nothing is selected, but the caret still has a basic symbol, which some queries use and others
// ignore.
TrecVek4Selection CaretOnly(int32_t AIndex) {
    TrecVek4Selection r;
    r.InitializeToEmpty(AIndex, false);
    return r;
}

// Hangs the symbol on basic symbol ASource (and ASource2 for two-ended ones); its attach index.
int32_t Hang(TVek4SimpleBuffer &M, std::unique_ptr<TVek4Symbol> ASymbol, int32_t ASource,
             int32_t ASource2 = -1) {
    // With ASource2 left at -1 the symbol has a single source. The item takes over the symbol, so
    // callers go on with the returned attach index.
    TrecVek4AttachBufferItem Item;
    Item.Initialize2_Full(ASource, ASource2);
    Item.Symbol = std::move(ASymbol);
    return M.Attach_AddItem(Item);
}
// One of the ready-made signs, told apart by its item type alone.
std::unique_ptr<TVek4Symbol> Often(TVek4AttachmentsGroupItemType_Often AType) {
    TrecVek4SymbolAttachOften R;
    R.ItemType = AType;
    return std::make_unique<TVek4SymbolAttachOften>(R);
}
// The text is given in its ABC form, so a braced text can stand for a drawn element such as a long
// rest or a wave line, while plain words stay a text.
std::unique_ptr<TVek4Symbol> Text(const QString &AABCText) {
    TrecVek4SymbolAttachText R;
    R.SetABCText(AABCText);
    return std::make_unique<TVek4SymbolAttachText>(R);
}
// The continue style decides whether this is a whole arc or one half of an arc cut at a line end.
std::unique_ptr<TVek4Symbol> Arc(TVek4LineSymbolContinueStyle AContinue) {
    TrecVek4SymbolAttachArc R;
    R.ContinueStyle = AContinue;
    return std::make_unique<TVek4SymbolAttachArc>(R);
}
// An attached volta, a different class from the TVek4SymbolFangZi that the voice's own brackets
// use; the queries below have to handle both.
std::unique_ptr<TVek4Symbol> Bracket(TVek4LineSymbolContinueStyle AContinue) {
    TrecVek4SymbolAttachFangZi R;
    R.ContinueStyle = AContinue;
    return std::make_unique<TVek4SymbolAttachFangZi>(R);
}
// The last field is the number of bars, so 8 gives "{ims:0,20.0,8}".
QString LongRestText(int32_t ABars) {
    return QStringLiteral("{ims:0,20.0,%1}").arg(ABars);
}

// basic:   0 1 2 | 3 4 5 6  | 7 | 8 9 10 11
// symbols: 1 2 | | 3 4 | $  | $ | 5 6 |  7
// Line 0 holds measure 0, line 1 measure 1 and the first Return, line 2 the second Return alone, line 3
// measures 2 and 3. Paragraph 0 (basic 0-6) asks for horizontal justification; paragraph 1, the lone
// Return, and paragraph 2 (basic 8-11, without a Return) keep the default of no justification.
class SelectionRangesTest : public EngineQueryTest {
protected:
    void SetUp() override {
        EngineQueryTest::SetUp();
        s = BuildText(QStringLiteral("1 2 | 3 4 | $(True,5.00) $ 5 6 | 7"));
        TVek4SimpleBuffer &M = *s->Model;
        ASSERT_EQ(M.Basic_GetCount(), 12);
        // The lines made by the build are replaced by hand-written ones, so the expected ranges do
        // not depend on how the layout breaks the voice.
        M.LineInfoArray.clear();
        M.LineRangeArray.clear();
        AddLine(M, TKtRange::Create2(0, 2), TKtRange::Create2(0, 0));
        AddLine(M, TKtRange::Create2(3, 6), TKtRange::Create2(1, 1));
        AddLine(M, TKtRange::Create2(7, 7), TKtRange::Invalid());
        AddLine(M, TKtRange::Create2(8, 11), TKtRange::Create2(2, 3));
        // The lines have to be in place before these calls, and the paragraph queries below come
        // after them; the returned arrays themselves are not used here.
        M.GetParagraphRangeArray();
        M.GetParagraphInfoArray();
        ASSERT_EQ(M.Paragraph_GetCount(), 3);
        ASSERT_TRUE(M.Paragraph_GetJustifyHorz(0));
        // With false the selection plays no part and all paragraphs are asked; paragraph 1 is
        // enough to make the answer false.
        ASSERT_FALSE(M.AllParagraphJustifyHorzIsTrue(false));
    }
    // Adds one line to both arrays, which have to stay equally long because a line index is used
    // for either.
    static void AddLine(TVek4SimpleBuffer &M, TKtRange ABasic, TKtRange AMeasures) {
        TrecVek4LineInfoItem L;
        L.BasicIndexRange = ABasic;
        L.MeasureIndexRange = AMeasures;
        L.bWithReturn = M.Basic_IsReturn(ABasic.GetEndIndex());
        M.LineInfoArray.push_back(L);
        M.LineRangeArray.push_back(ABasic);
    }
    std::unique_ptr<TBuiltScore> s;
};

} // namespace

// Runs the paragraph and line queries on the same selections, which shows where they differ once
// nothing but a caret is set.
TEST_F(SelectionRangesTest, SelectedPassageGivesItsParagraphsAndLines) {
    TVek4SimpleBuffer &M = *s->Model;
    struct Row {
        TrecVek4Selection Selection;
        TKtRange Paragraphs;        // GetParagraphRangeFromSelection and _GetParaRangeFromSelection
        TKtRange ParagraphsOrCaret; // GetParagraphIndexRangeFromSelection
        TKtRange Lines;
        std::vector<int32_t> NonEmpty;
        bool bAllJustified;
    };
    const Row Rows[] = {
        {Sel(1, 4), TKtRange::Create2(0, 0), TKtRange::Create2(0, 0), TKtRange::Create2(0, 1), {0}, true},
        {Sel(4, 9), TKtRange::Create2(0, 2), TKtRange::Create2(0, 2), TKtRange::Create2(1, 3), {0, 2}, false},
        {Sel(7, 7), TKtRange::Create2(1, 1), TKtRange::Create2(1, 1), TKtRange::Create2(2, 2), {}, false},
        // Only a caret: the selected range is empty, yet the caret's symbol names its paragraph.
        {CaretOnly(9), TKtRange::Invalid(), TKtRange::Create2(2, 2), TKtRange::Invalid(), {}, false},
        {CaretOnly(2), TKtRange::Invalid(), TKtRange::Create2(0, 0), TKtRange::Invalid(), {}, true},
    };
    for (const Row &R : Rows) {
        M.Selection_Set(R.Selection);
        // The rows have no names, so the selection's start and length identify them in a failure.
        const std::string Where = "selection " + std::to_string(R.Selection.GetBasicIndexRange().StartIndex) +
                                  "+" + std::to_string(R.Selection.GetBasicIndexRange().Length);
        EXPECT_EQ(M.GetParagraphRangeFromSelection(), R.Paragraphs) << Where;
        EXPECT_EQ(M._GetParaRangeFromSelection(), R.Paragraphs) << Where;
        EXPECT_EQ(M.GetParagraphIndexRangeFromSelection(), R.ParagraphsOrCaret) << Where;
        EXPECT_EQ(M.GetLineRangeFromSelection(), R.Lines) << Where;
        EXPECT_EQ(M.GetNonEmptyParagraphArrayFromSelection(), R.NonEmpty) << Where;
        // With true the question is limited to the paragraphs of the selection or the caret.
        EXPECT_EQ(M.AllParagraphJustifyHorzIsTrue(true), R.bAllJustified) << Where;
    }
}

namespace {

// basic:   0 1 | 2 3 | 4 5 | 6 7 | 8 9 | 10 11
// symbols: 1 | 2 | 3 | 0 | 5 | 6 |
// Lines 0 (measures 0-1) and 1 (measures 2-3) are the two parts of system 0 (system measures 0-1); line 2
// (measures 4-5) is a system of one part (system measures 2-3). Measure 1 of the first part carries a
// long rest of 8 bars, measure 3 of the second part one of 4, which the bar count ignores.
class LongRestTest : public EngineQueryTest {
protected:
    // Builds six measures of two symbols each, then lays them out by hand as two systems and hangs
    // three texts on them.
    void SetUp() override {
        EngineQueryTest::SetUp();
        s = BuildText(QStringLiteral("1 | 2 | 3 | 0 | 5 | 6 |"));
        TVek4SimpleBuffer &M = *s->Model;
        ASSERT_EQ(M.Measure_GetCount(), 6);
        M.LineInfoArray.clear();
        M.LineRangeArray.clear();
        for (int32_t l = 0; l < 3; ++l) {
            TrecVek4LineInfoItem L;
            L.BasicIndexRange = TKtRange::Create(4 * l, 4);
            L.MeasureIndexRange = TKtRange::Create(2 * l, 2);
            M.LineInfoArray.push_back(L);
            M.LineRangeArray.push_back(L.BasicIndexRange);
        }
        M.SystemLineInfoArray.clear();
        M.SystemLineRangeArray.clear();
        AddSystem(M, TKtRange::Create2(0, 1), {0, 1}, TKtRange::Create2(0, 1));
        AddSystem(M, TKtRange::Create2(2, 2), {2}, TKtRange::Create2(2, 3));
        // Basic 2 is the note of measure 1 and basic 6 the note of measure 3. The "rit." on
        // measure 4 checks that a text which is no long rest adds no bars.
        ASSERT_GE(Hang(M, Text(LongRestText(8)), 2), 0);
        ASSERT_GE(Hang(M, Text(LongRestText(4)), 6), 0);
        ASSERT_GE(Hang(M, Text(QStringLiteral("rit.")), 8), 0);
    }
    // Adds one system to both arrays in step. A system measure stands for one measure in each of
    // its parts, so the two lines of system 0 together make two system measures, not four.
    static void AddSystem(TVek4SimpleBuffer &M, TKtRange ALines, std::vector<int32_t> AParts,
                          TKtRange ASystemMeasures) {
        TrecVek4SystemLineInfoItem S;
        S.LineIndexRange = ALines;
        S.NonEmptyLineArray = std::move(AParts);
        S.MeasureIndexRange_System = ASystemMeasures;
        S.MaxMeasureCount_Line = ASystemMeasures.Length;
        M.SystemLineInfoArray.push_back(S);
        M.SystemLineRangeArray.push_back(ALines);
    }
    std::unique_ptr<TBuiltScore> s;
};

} // namespace

// Goes from a single measure's rest to the bars of a range and then to the bar number in front of
// a measure.
TEST_F(LongRestTest, LongRestsCountAsTheirBars) {
    const TVek4SimpleBuffer &M = *s->Model;
    const std::pair<int32_t, int32_t> Rests[] = {{0, 0}, {1, 8}, {3, 4}, {4, 0}, {6, 0}, {-1, 0}};
    for (const auto &[Measure, Bars] : Rests) {
        // Starts at -1 so that a 0 shows the query wrote its result, also where it answers false
        // and for measures outside the voice.
        int32_t RestCount = -1;
        EXPECT_EQ(M.Measure_IsLongRest(Measure, RestCount), Bars > 0) << "measure " << Measure;
        EXPECT_EQ(RestCount, Bars) << "measure " << Measure;
    }

    // Four system measures, where the one with the long rest counts 8 instead of 1, give 11. The
    // rest of 4 bars in the second part adds nothing.
    EXPECT_EQ(M.GetMeasureCount_WithLongRest(TKtRange::Create2(0, 3)), 4 - 1 + 8);
    EXPECT_EQ(M.GetMeasureCount_WithLongRest(TKtRange::Create2(2, 3)), 2);
    // The system measures end at 3, and a range reaching past them gives 0 rather than the count
    // of the part that exists.
    EXPECT_EQ(M.GetMeasureCount_WithLongRest(TKtRange::Create2(2, 4)), 0) << "past the system measures";
    EXPECT_EQ(M.GetMeasureCount_WithLongRest(TKtRange::Create(1, 0)), 0);
    EXPECT_EQ(M.GetMeasureCount_WithLongRest(TKtRange::Invalid()), 0);

    // Measure -> bars before it; the second part's measures have no number of their own.
    const std::pair<int32_t, int32_t> Numbers[] = {{0, 0},  {1, 1},  {4, 1 + 8}, {5, 2 + 8},
                                                   {2, -1}, {3, -1}, {6, -1}};
    for (const auto &[Measure, Bars] : Numbers)
        EXPECT_EQ(M.GetBarNumberWithLongRestFromMeasureIndex(Measure), Bars) << "measure " << Measure;
}

TEST_F(LongRestTest, MeasureInNoSystemHasNoBarCount) {
    TVek4SimpleBuffer &M = *s->Model;
    M.SystemLineInfoArray.pop_back();
    M.SystemLineRangeArray.pop_back();
    EXPECT_EQ(M.GetBarNumberWithLongRestFromMeasureIndex(4), -1);
    // Measures of the remaining system keep their numbers.
    EXPECT_EQ(M.GetBarNumberWithLongRestFromMeasureIndex(1), 1);
}

namespace {

// Four notes: 0 1 2 3.
class AttachedSignsTest : public EngineQueryTest {
protected:
    void SetUp() override {
        EngineQueryTest::SetUp();
        s = BuildText(QStringLiteral("1 2 3 4"));
        ASSERT_EQ(s->Model->Basic_GetCount(), 4);
    }
    std::unique_ptr<TBuiltScore> s;
};

} // namespace

// Notes carry signs as attached symbols here, and the queries have to translate a sign's type, or
// a text's element, into the articulation asked for.
TEST_F(AttachedSignsTest, SignsOfTheAttachmentsCountAsArticulations) {
    TVek4SimpleBuffer &M = *s->Model;
    ASSERT_GE(Hang(M, Often(agitoZhenYin), 0), 0);
    // Note 1 carries two signs at once, so a query must look through them all and not stop at the
    // first.
    ASSERT_GE(Hang(M, Often(agitoArticulation_BoYin_Down), 1), 0);
    ASSERT_GE(Hang(M, Often(agitoArticulation_DunYin), 1), 0);
    // A trill line and, on note 3, a plain wave line differ in their first argument alone; the
    // trill line is the one that counts as mfsaChanYin.
    ASSERT_GE(
        Hang(M,
             Text(TextElement_GetABCText_GeneralLine(gltWaveline_tr, false, 20, QString(), fztpStart, false)),
             2),
        0);
    ASSERT_GE(
        Hang(M, Text(TextElement_GetABCText_GeneralLine(gltWaveline, false, 20, QString(), fztpStart, false)),
             3),
        0);

    EXPECT_TRUE(M.Basic_IsWithZhenYin(0));
    EXPECT_FALSE(M.Basic_IsWithZhenYin(1));
    // Index 9 is past the four notes and answers false.
    EXPECT_FALSE(M.Basic_IsWithZhenYin(9));

    struct Row {
        int32_t Note;
        TVek4Articulation Articulation;
        bool bWith;
    };
    // The sign ending in BoYin_Down answers to mfsaBoYin2 and not to mfsaBoYin, while the DunYin
    // sign answers to mfsaDunYin and not to mfsaDunYin2, so variants are not mixed up.
    const Row Rows[] = {
        {1, mfsaBoYin2, true},   {1, mfsaDunYin, true},   {1, mfsaBoYin, false},
        {1, mfsaDunYin2, false}, {2, mfsaChanYin, true},  {2, mfsaDunYin, false},
        {3, mfsaChanYin, false}, {0, mfsaChanYin, false}, {-1, mfsaDunYin, false},
    };
    for (const Row &R : Rows)
        EXPECT_EQ(M.Basic_IsWithArticulation(R.Note, R.Articulation), R.bWith)
            << "note " << R.Note << " articulation " << int(R.Articulation);
}

// Sorts attached arcs and voltas by their continue style. A left part counts as a start, a right
// part as an end.
TEST_F(AttachedSignsTest, ArcHalvesAndBracketParts) {
    TVek4SimpleBuffer &M = *s->Model;
    ASSERT_GE(Hang(M, Arc(lscsLeft), 3), 0);
    ASSERT_GE(Hang(M, Arc(lscsRight), 0), 0);
    ASSERT_GE(Hang(M, Arc(lscsFull), 1), 0);
    EXPECT_TRUE(M.Basic_WithAttachArc_LeftSemiSide(3));
    EXPECT_FALSE(M.Basic_WithAttachArc_RightSemiSide(3));
    EXPECT_TRUE(M.Basic_WithAttachArc_RightSemiSide(0));
    EXPECT_FALSE(M.Basic_WithAttachArc_LeftSemiSide(0));
    // A whole arc is neither half, so both queries deny it on note 1.
    EXPECT_FALSE(M.Basic_WithAttachArc_LeftSemiSide(1));
    EXPECT_FALSE(M.Basic_WithAttachArc_RightSemiSide(1));

    // All three hang on the same note, so nothing but the continue style can tell the starting
    // ones from the ending one.
    const int32_t Full = Hang(M, Bracket(lscsFull), 2);
    const int32_t Left = Hang(M, Bracket(lscsLeft), 2);
    const int32_t Right = Hang(M, Bracket(lscsRight), 2);
    // Full and left parts both start a volta; they are listed in the order in which they were
    // hung.
    EXPECT_EQ(M.GetAttachFangZiArray_StartsWith(2), (std::vector<int32_t>{Full, Left}));
    EXPECT_EQ(M.GetAttachFangZiArray_EndsWith(2), (std::vector<int32_t>{Right}));
    EXPECT_TRUE(M.GetAttachFangZiArray_StartsWith(1).empty());
    // Note 7 does not exist, and the list comes back empty.
    EXPECT_TRUE(M.GetAttachFangZiArray_EndsWith(7).empty());
}

// The parts of a cut volta are separate attach symbols; what ties them together is the start note
// that both record.
TEST_F(AttachedSignsTest, RightPartOfAVoltaLeadsToItsLeftPart) {
    TVek4SimpleBuffer &M = *s->Model;
    // A volta from note 0 to note 3 cut at a line end after note 1.
    TrecVek4AttachBufferItem LeftItem;
    LeftItem.Initialize2_Left(0, 1);
    LeftItem.Symbol = TVek4SymbolFangZi::Create_Left(20, QStringLiteral("1."), 0);
    const int32_t Left = M.Attach_AddItem(LeftItem);
    TrecVek4AttachBufferItem RightItem;
    // The right part names note 0 as its start, just as the left part does, although it is drawn
    // on the later line; that common start leads back to the left part.
    RightItem.Initialize2_Right(0, 3);
    RightItem.Symbol = TVek4SymbolFangZi::Create_Right(20, 0);
    const int32_t Right = M.Attach_AddItem(RightItem);
    // A right part whose start carries no left part.
    TrecVek4AttachBufferItem OrphanItem;
    OrphanItem.Initialize2_Right(2, 3);
    OrphanItem.Symbol = TVek4SymbolFangZi::Create_Right(20, 0);
    const int32_t Orphan = M.Attach_AddItem(OrphanItem);
    // A whole volta and a left part carry the header themselves, so the query returns their own
    // index.
    const int32_t Full = Hang(M, TVek4SymbolFangZi::Create_Full(20, QStringLiteral("2."), 0), 1, 2);
    // Hung on note 0 beside the left part, so the -1 expected for it comes from its type and not
    // from a lack of voltas there.
    const int32_t Sign = Hang(M, Often(agitoZhenYin), 0);
    ASSERT_GE(Sign, 0);

    EXPECT_EQ(M.GetAttachIndexOfFangZiLeftHeader(Right), Left);
    EXPECT_EQ(M.GetAttachIndexOfFangZiLeftHeader(Left), Left);
    EXPECT_EQ(M.GetAttachIndexOfFangZiLeftHeader(Full), Full);
    EXPECT_EQ(M.GetAttachIndexOfFangZiLeftHeader(Orphan), -1);
    EXPECT_EQ(M.GetAttachIndexOfFangZiLeftHeader(Sign), -1) << "not a volta";
    // The count is one past the last attach index, so this asks for a symbol that does not exist.
    EXPECT_EQ(M.GetAttachIndexOfFangZiLeftHeader(M.Attach_GetCount()), -1);
}

// A symbol finds its ".Attachments" item through the item index kept in its SymbolABCTextInfo, not
// through its text or its place in the attach buffer.
TEST_F(EngineQueryTest, AttachmentsHeaderComesFromTheItemTheSymbolWasBuiltFrom) {
    TrecVek4SectionItem_Attachments Item;
    Item.InitializeToText(QStringLiteral("dolce"), fuAttachText1, 0.5f, -2, 1, 1, 0);
    // The item is written out and read back by the build, so the expected header is taken from the
    // parsed text rather than from Item itself.
    const auto s = std::make_unique<TBuiltScore>(QStringLiteral(".Voice\r1 2 3 4\r.Attachments\r") +
                                                 Item.ToABCText() + QStringLiteral("\r"));
    TVek4SimpleBuffer &M = *s->Model;
    ASSERT_EQ(s->Text->Section_Attachments.GetCount(), 1);
    const TrecVek4SectionItem_Attachments_Header Expected =
        s->Text->Section_Attachments.Buffer[0].Value.Header;

    const int32_t FromItem = Hang(M, Text(QStringLiteral("dolce")), 1);
    // Links the hand-hung symbol to item 0, the one item the text has.
    M.Attach_GetSymbol(FromItem)->CalcInfo.SymbolABCTextInfo.InitializeForAttachments(0);
    // An item index the text no longer has (the text was edited before the rebuild).
    const int32_t Stale = Hang(M, Text(QStringLiteral("p")), 1);
    // With one item in the text, index 1 is already out of range.
    M.Attach_GetSymbol(Stale)->CalcInfo.SymbolABCTextInfo.InitializeForAttachments(1);
    // Built from the voice, not from ".Attachments".
    const int32_t FromVoice = Hang(M, TVek4SymbolFangZi::Create_Full(20, QStringLiteral("1."), 0), 0, 2);

    TrecVek4SectionItem_Attachments_Header Value;
    EXPECT_TRUE(M.GetAttachmentsHeader(FromItem, Value));
    EXPECT_EQ(Value, Expected);
    // Changed on purpose: Value still equals the header of the successful call, and a failing call
    // has to bring it back to the default.
    Value.aType = satitBrace;
    EXPECT_FALSE(M.GetAttachmentsHeader(Stale, Value));
    EXPECT_EQ(Value, TrecVek4SectionItem_Attachments_Header()) << "reset on failure";
    EXPECT_FALSE(M.GetAttachmentsHeader(FromVoice, Value));
    EXPECT_FALSE(M.GetAttachmentsHeader(-1, Value));
}

// The third note has the same digit as the first but carries a sharp, so comparing digits alone
// would not be enough.
TEST_F(AttachedSignsTest, PitchComparesTakeNoteSymbols) {
    const auto t = BuildText(QStringLiteral("1 1 #1 2"));
    const TVek4SimpleBuffer &M = *t->Model;
    // The cast gives null for a symbol that is not a note, which the compare functions accept and
    // answer with false.
    auto Note = [&](int32_t i) { return dynamic_cast<const TVek4SymbolNote *>(M.Basic_GetSymbol(i)); };
    ASSERT_NE(Note(3), nullptr);
    EXPECT_TRUE(TVek4SimpleBuffer::PitchesIsEqual(Note(0), Note(1)));
    EXPECT_FALSE(TVek4SimpleBuffer::PitchesIsEqual(Note(0), Note(2)));
    // A missing note equals nothing; the last line of the test checks the same for the other
    // function with null on the other side.
    EXPECT_FALSE(TVek4SimpleBuffer::PitchesIsEqual(Note(0), nullptr));
    EXPECT_TRUE(TVek4SimpleBuffer::PitchesIsSame_AccidentalWithinMeasure(Note(0), Note(1)));
    EXPECT_FALSE(TVek4SimpleBuffer::PitchesIsSame_AccidentalWithinMeasure(Note(0), Note(3)));
    EXPECT_FALSE(TVek4SimpleBuffer::PitchesIsSame_AccidentalWithinMeasure(nullptr, Note(0)));
}

// Checks the same queries on a score the build filled itself, where attach indexes and item
// indexes drift apart.
TEST_F(EngineQueryTest, BuiltAttachmentsAnswerForTheirItems) {
    // A text on basic 5 (attach 0, item 0) and the left part of a volta bracket on basic 0 (attach 1,
    // item 2); the item between them names no measure.
    const auto s = Build("attachments_page.vekabc");
    const TVek4SimpleBuffer &M = *s->Model;
    // Three items but two symbols: the middle item produced none, so attach 1 belongs to item 2.
    ASSERT_EQ(M.Attach_GetCount(), 2);
    const auto &Items = s->Text->Section_Attachments.Buffer;
    ASSERT_EQ(Items.size(), 3u);

    TrecVek4SectionItem_Attachments_Header Value;
    ASSERT_TRUE(M.GetAttachmentsHeader(0, Value));
    EXPECT_EQ(Value, Items[0].Value.Header);
    ASSERT_TRUE(M.GetAttachmentsHeader(1, Value));
    // A lookup that took the attach index for the item index would return the header of item 1
    // here.
    EXPECT_EQ(Value, Items[2].Value.Header);
    EXPECT_EQ(Value.aType, satitFangZi);

    // The left part of a bracket starts a volta on basic 0 and ends none there.
    EXPECT_EQ(M.GetAttachFangZiArray_StartsWith(0), std::vector<int32_t>{1});
    EXPECT_TRUE(M.GetAttachFangZiArray_EndsWith(0).empty());
    EXPECT_FALSE(M.Basic_IsWithArticulation(5, mfsaChanYin)) << "a plain text is no trill";
    // Set to -1 beforehand so that the 0 below is known to come from the call, which writes the
    // count even when it answers false.
    int32_t RestCount = -1;
    EXPECT_FALSE(M.Measure_IsLongRest(1, RestCount));
    EXPECT_EQ(RestCount, 0);
}
