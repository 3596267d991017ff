// Volta brackets of the voice: the index the layout builds (measures, whole range, the pieces of a bracket
// continued on the next line, barlines shared with a neighbour), the bracket symbols hung on their notes,
// the rules the volta planners follow, attached arc and volta pieces stretched to the line's edge; and
// temporary voices against the measures they play in.

#include "EngineQueryTest.h"

#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.Buffer.SimpleBufferDump.h"
#include "Vek4.Symbol.Arc.h"
#include "Vek4.Symbol.FangZi.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The dump's lines from "voltas:" up to the lines of the layout.
QStringList VoltaLines(const TVek4SimpleBuffer &M) {
    const QString Dump = SimpleBuffer_Dump(M);
    // The search starts at the block's header, so the first line returned is the count, such as
    // "voltas: 2", followed by one or more lines per bracket.
    const qsizetype From = Dump.indexOf(QStringLiteral("voltas:"));
    // The leading newline makes the match start at a line's beginning; searching from From keeps a
    // "lines:" earlier in the dump from being taken as the end.
    const qsizetype To = Dump.indexOf(QStringLiteral("\nlines:"), From);
    // A dump lacking either mark gives an empty list, which matches no expected row, since even a
    // voice without brackets is expected to give "voltas: 0".
    if (From < 0 || To < 0) return {};
    // The pieces are not trimmed, so the two spaces that open a bracket's line have to appear in
    // the expected strings too.
    return Dump.mid(From, To - From).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Turns a flag into text so that bool answers can sit in the same string table as indexes and
// lists.
std::string YesNo(bool b) {
    return b ? "yes" : "no";
}

// Joins indexes with commas, so {4, 5} gives "4,5"; an empty list gives "-", which keeps "nothing
// found" visible in a failure message.
std::string List(const std::vector<int32_t> &AIndexes) {
    std::string s;
    for (int32_t i : AIndexes)
        s += (s.empty() ? "" : ",") + std::to_string(i);
    return s.empty() ? "-" : s;
}

// A voice with attachments, built as the editor builds it.
std::unique_ptr<TBuiltScore> BuildWith(const QString &AVoice, const QString &AAttachments) {
    // The first attachment follows its header directly and the last gets its closing "\r" here, so
    // a caller passing several puts "\r" between them but not after them.
    return std::make_unique<TBuiltScore>(QStringLiteral(".Voice\r") + AVoice +
                                         QStringLiteral("\r.Attachments\r") + AAttachments +
                                         QStringLiteral("\r"));
}

using VoltaTest = EngineQueryTest;

} // namespace

// Compares the dumped index as a whole: measures count from 0, and "full", "left" and "right" are
// ranges of basic symbols with both ends included. In "1 2 |[1. 3 4 :| 5 6 |]" the opening barline
// is basic 2 and the closing one basic 5, hence "full 2-5". The two "shared" answers are for the
// left and the right end.
TEST_F(VoltaTest, IndexOfTheVoiceVoltas) {
    struct Row {
        const char *Name;
        const char *Voice;
        // The count line comes first and the brackets follow in voice order; a "-" stands for a
        // piece the bracket does not have.
        QStringList Want;
    };
    // In the wrapped rows the Return is basic 4, so the pieces are 1-3 and 5-7 while the full
    // range 1-7 runs across it. Where the Return directly follows the opening barline, the bracket
    // is not wrapped: it starts at basic 4, the first note of the new line.
    const Row Rows[] = {
        {"a volta text on the barline before measure 0 starts nothing",
         "|[1. 1 2 | 3 4 :| 5 6 |]",
         {"voltas: 0"}},
        {"of two starts before a closing barline only the second counts",
         "1 2 |[1. 3 4 |[2. 5 6 :| 7 |]",
         {"voltas: 1", "  0 measures 2-2 text \"2.\" full 5-8 left - right - shared no/no"}},
        {"a bracket of one measure that starts mid-line begins at the opening barline",
         "1 2 |[1. 3 4 :| 5 6 |]",
         {"voltas: 1", "  0 measures 1-1 text \"1.\" full 2-5 left - right - shared no/no"}},
        {"a bracket that starts its line begins at the measure's first symbol",
         "1 2 |[1. $\r3 4 :| 5 6 |]",
         {"voltas: 1", "  0 measures 1-1 text \"1.\" full 4-6 left - right - shared no/no"}},
        {"two brackets meeting at one barline share it",
         "1 2 |[1. 3 4 :|[2. 5 6 |]",
         {"voltas: 2", "  0 measures 1-1 text \"1.\" full 2-5 left - right - shared no/yes",
          "  1 measures 2-2 text \"2.\" full 5-8 left - right - shared yes/no"}},
        {"a wrapped bracket has a piece on each line, its Return under neither",
         "1 |[1. 2 2 $\r3 3 :| 4 |]",
         {"voltas: 1", "  0 measures 1-2 text \"1.\" full 1-7 left 1-3 right 5-7 shared no/no"}},
        {"fzctrNone leaves a wrapped bracket without a last-line piece",
         "1 |[1.+D0.00 2 2 $\r3 3 :| 4 |]",
         {"voltas: 1", "  0 measures 1-2 text \"1.+D0.00\" full 1-7 left 1-3 right - shared no/no"}},
    };
    // A fresh score is built per row, and EXPECT lets the remaining rows run after a mismatch; the
    // row's name tells which voice failed.
    for (const Row &r : Rows) {
        auto b = BuildText(QString::fromUtf8(r.Voice));
        EXPECT_EQ(VoltaLines(*b->Model), r.Want) << r.Name;
    }
    // An attached volta that starts at the closing barline (basic 5, "@@" counting from 1) shares it too.
    auto b = BuildWith(QStringLiteral("1 2 |[1. 3 4 :| 5 6 |]"),
                       QStringLiteral("FangZi@@6(0.00,-2.89) = Full, 12.00, 2., False, True"));
    // The count stays 1 because the attached volta is not listed in this index. It shows up in the
    // right-hand "shared" flag of the voice's bracket, which would read "no" without it, as in the
    // third row above.
    EXPECT_EQ(
        VoltaLines(*b->Model),
        (QStringList{"voltas: 1", "  0 measures 1-1 text \"1.\" full 2-5 left - right - shared no/yes"}));
}

// Follows a bracket from its index entry to the drawn symbol: which attach index the entry holds,
// which barlines the symbol hangs on, where its ink lies and which text it reports.
TEST_F(VoltaTest, BracketSymbolsStandOnTheirNotesAboveTheBarlines) {
    // A whole bracket, then a wrapped one whose last-line piece fzctrNone leaves out.
    auto b = BuildText(QStringLiteral("1 2 |[1. 3 4 :|[2. 5 6 |] $\r1 |[3.+D0.00 2 2 $\r3 3 :| 4 |]"));
    const TVek4SimpleBuffer &M = *b->Model;
    // Entries 0 and 2 are read next, so the count has to hold first; entry 1 is the "2." bracket
    // that meets the first one at its closing barline.
    ASSERT_EQ(M.FangZiInfoArray.size(), 3u);
    const TrecVek4FangZiInfoItem &Whole = M.FangZiInfoArray[0];
    const TrecVek4FangZiInfoItem &Wrapped = M.FangZiInfoArray[2];
    // An attach index of -1 means no symbol was made, so this has to hold before the index is used
    // for lookups.
    ASSERT_GE(Whole.AttachIndex_Full, 0);
    // GetAttachIndex picks the symbol that carries the bracket's start: the full one here, the
    // left piece for the wrapped bracket below.
    EXPECT_EQ(Whole.GetAttachIndex(), Whole.AttachIndex_Full);
    EXPECT_TRUE(Wrapped.bWrap);
    ASSERT_GE(Wrapped.AttachIndex_Left, 0);
    // The text ends in "+D0.00", the form that leaves out the last-line piece, so the wrapped
    // bracket has a left symbol and no right one.
    EXPECT_EQ(Wrapped.AttachIndex_Right, -1);
    EXPECT_EQ(Wrapped.GetAttachIndex(), Wrapped.AttachIndex_Left);

    const TVek4Symbol *F = M.Attach_GetSymbol(Whole.AttachIndex_Full);
    // The type has to be settled before the static_cast on the next line, which checks nothing
    // itself.
    ASSERT_TRUE(F && F->IsFangZi());
    EXPECT_TRUE(static_cast<const TVek4SymbolFangZi *>(F)->IsFull());
    // Hung on the opening barline, over the whole bracket, above the barline's top.
    EXPECT_EQ(M.Attach_GetBasicIndex(Whole.AttachIndex_Full), Whole.BasicIndexRange_Full.StartIndex);
    // The second basic index is the closing barline, so the symbol spans the full range of its
    // index entry, both ends included.
    EXPECT_EQ(M.Attach_GetBasicIndex2(Whole.AttachIndex_Full), Whole.BasicIndexRange_Full.GetEndIndex());
    TVek4Symbol *Open = M.Basic_GetSymbol(Whole.BasicIndexRange_Full.StartIndex);
    TVek4Symbol *Close = M.Basic_GetSymbol(Whole.BasicIndexRange_Full.GetEndIndex());
    TVek4Symbol *Bracket = M.Attach_GetSymbol(Whole.AttachIndex_Full);
    // Y grows downwards, so a bottom smaller than the barline's top means that the bracket lies
    // entirely above the barline.
    EXPECT_LT(Bracket->BlackBoxWithPos().bottom(), Open->BlackBoxWithPos().top());
    // Horizontally the bracket's ink stays between the outer edges of its two barlines; touching
    // an edge is allowed.
    EXPECT_GE(Bracket->BlackBoxWithPos().left(), Open->BlackBoxWithPos().left());
    EXPECT_LE(Bracket->BlackBoxWithPos().right(), Close->BlackBoxWithPos().right());
    // The text of a bracket is the text of its left header.
    EXPECT_EQ(M.GetFangZiText(Whole.AttachIndex_Full), QStringLiteral("1."));
    EXPECT_EQ(M.GetFangZiText(Wrapped.AttachIndex_Left), QStringLiteral("3.+D0.00"));
    // An index that names no symbol gives an empty string.
    EXPECT_EQ(M.GetFangZiText(-1), QString());
}

// Builds the two voices separately and compares distances within each one, so the result does not
// depend on where either line lands on its page.
TEST_F(VoltaTest, ABracketRisesOverAHighArc) {
    // The same bracket over eight notes, without and with an arc over them; basic 3 is the first note.
    auto Plain = BuildText(QStringLiteral("1 2 |[1. 3 4 5 6 7 1 2 3 :| 5 |]"));
    auto Arced = BuildText(QStringLiteral("1 2 |[1. (3 4 5 6 7 1 2 3) :| 5 |]"));
    // Measures how far the bracket's top lies above the top of the first note under it. A larger
    // value means a higher bracket, as y grows downwards.
    const auto Gap = [](const TVek4SimpleBuffer &M) {
        TVek4Symbol *Bracket = M.Attach_GetSymbol(M.FangZiInfoArray.at(0).AttachIndex_Full);
        return M.Basic_GetSymbol(3)->BlackBoxWithPos().top() - Bracket->BlackBoxWithPos().top();
    };
    // The arc must not change the number of brackets, or entry 0 would not be the same bracket in
    // both scores.
    ASSERT_EQ(Arced->Model->FangZiInfoArray.size(), 1u);
    // A smaller ArcsTopAtLine_Full is a higher arc top; this is the value in the index that tells
    // the two voices apart.
    EXPECT_LT(Arced->Model->FangZiInfoArray[0].ArcsTopAtLine_Full,
              Plain->Model->FangZiInfoArray.at(0).ArcsTopAtLine_Full);
    // The margin of 0.5 asks for a visible rise rather than a rounding difference between the two
    // layouts.
    EXPECT_GT(Gap(*Arced->Model), Gap(*Plain->Model) + 0.5);
    // Its line stays above the arc's top (the arc, made first, is attach symbol 0).
    const TVek4SimpleBuffer &M = *Arced->Model;
    TVek4Symbol *Arc = M.Attach_GetSymbol(0);
    // The arc's attach index rests on the order in which symbols are made, so the type is checked
    // before its box is used.
    ASSERT_TRUE(Arc && Arc->SymbolType() == sbstArc);
    // Adding 0.3 moves the bracket's top downwards, so the bracket has to start more than 0.3
    // higher than the arc.
    EXPECT_LT(M.Attach_GetSymbol(M.FangZiInfoArray[0].AttachIndex_Full)->BlackBoxWithPos().top() + 0.3,
              Arc->BlackBoxWithPos().top());
}

// Separates two effects of a bracket on the note group it hangs on: being listed there, which
// holds under both settings, and adding to the group's bounds, which follows bFangZiAlwaysOcupy.
TEST_F(VoltaTest, VoltasRegisterOnTheirNoteAndTakeRoomOnlyWhenTheOptionSaysSo) {
    for (bool bOcupy : {true, false}) {
        // The option is set before the score is built because the bounds checked below come out of
        // that build; changing it afterwards would leave them as they are.
        ApplicationOptions().General.bFangZiAlwaysOcupy = bOcupy;
        auto b = BuildText(QStringLiteral("1 2 |[1. 3 4 :| 5 6 |]"));
        const TVek4SimpleBuffer &M = *b->Model;
        ASSERT_EQ(M.FangZiInfoArray.size(), 1u);
        const int32_t a = M.FangZiInfoArray[0].AttachIndex_Full;
        // The group belongs to the basic symbol the bracket hangs on, found through its attach
        // index; the opening barline plays that part here.
        const TrecVek4CalcInfo_AttachmentsInfoItem &G =
            M.Basic_GetSymbol(M.Attach_GetBasicIndex(a))->CalcInfo.AttachmentsInfo().FangZis();
        // The list holds exactly the one bracket, whichever way the option is set.
        EXPECT_EQ(std::vector<int32_t>(G.AttachIndexArray.begin(), G.AttachIndexArray.end()), std::vector<int32_t>{a}) << "occupy " << bOcupy;
        // Layout and Black bounds follow the option together: both filled when it is on, both
        // empty when it is off.
        EXPECT_EQ(!G.Bounds.Layout.isEmpty(), bOcupy) << "occupy " << bOcupy;
        EXPECT_EQ(!G.Bounds.Black.isEmpty(), bOcupy) << "occupy " << bOcupy;
    }
}

// The left piece is asked for its last basic symbol from the bracket's first measure, the right
// piece for its first basic symbol from the bracket's last measure.
TEST_F(VoltaTest, PieceEndsOfAWrappedBracketByContinueType) {
    // Line 0: measures 0-3, basic 0-6 and the Return 7; line 1: measures 4-7, basic 8-14.
    auto b = BuildText(QStringLiteral("1 | 2 | 3 | 4 $\r5 | 6 | 7 | 8"));
    const TVek4SimpleBuffer &M = *b->Model;
    struct Row {
        const char *Name;
        int32_t Got, Want;
    };
    const Row Rows[] = {
        {"left to the line end", M._LeftFangZi_GetEndPos(1, fzctlLineEnd), 6},
        {"left over one measure", M._LeftFangZi_GetEndPos(1, fzctlOneMeasure), 3},
        {"left over two measures", M._LeftFangZi_GetEndPos(1, fzctlTwoMeasure), 5},
        {"left over two measures, cut at the line end", M._LeftFangZi_GetEndPos(2, fzctlTwoMeasure), 6},
        {"left over one measure from the line's last", M._LeftFangZi_GetEndPos(3, fzctlOneMeasure), 6},
        {"right from the line start", M._RightFangZi_GetStartPos(6, fzctrLineStart), 8},
        {"right over one measure", M._RightFangZi_GetStartPos(6, fzctrOneMeasure), 12},
        {"right over two measures", M._RightFangZi_GetStartPos(6, fzctrTwoMeasure), 10},
        {"right over two measures, cut at the line start", M._RightFangZi_GetStartPos(5, fzctrTwoMeasure), 8},
        {"fzctrNone has no right piece", M._RightFangZi_GetStartPos(6, fzctrNone), -1},
        {"no measure", M._LeftFangZi_GetEndPos(99, fzctlLineEnd), -1},
    };
    for (const Row &r : Rows)
        EXPECT_EQ(r.Got, r.Want) << r.Name;
}

// With auto align on, a piece's written length gives way to the distance to the line's edge; with
// it off, the length of 5.00 or 12.00 stands.
TEST_F(VoltaTest, AttachedPiecesCutAtALineEndReachTheLineEdgeWhenTheyAutoAlign) {
    // A first-line arc piece on line 0 and a last-line volta piece on line 1, each once with auto align
    // (the last field) and once without.
    auto b = BuildWith(QStringLiteral("1 2 | 3 4 | 5 6 $\r7 1 | 2 3 | 4 5 |]"),
                       QStringLiteral("Arc@2,1(0.00,-1.60) = Left, 1, 10.00, 5.00, 0, False, 0, True\r"
                                      "Arc@2,1(0.00,-1.60) = Left, 1, 10.00, 5.00, 0, False, 0, False\r"
                                      "FangZi@4,1(0.00,-2.89) = Right, 12.00, 1., False, True\r"
                                      "FangZi@4,1(0.00,-2.89) = Right, 12.00, 1., False, False"));
    const TVek4SimpleBuffer &M = *b->Model;
    // The lambdas below cast without a check, which relies on all four items having become symbols
    // in the order they are written: arcs at 0 and 1, voltas at 2 and 3.
    ASSERT_EQ(M.Attach_GetCount(), 4);
    const auto Arc = [&M](int32_t a) { return static_cast<TVek4SymbolAttachArc *>(M.Attach_GetSymbol(a)); };
    const auto Volta = [&M](int32_t a) {
        return static_cast<TVek4SymbolAttachFangZi *>(M.Attach_GetSymbol(a));
    };
    // A left piece starts at its position and runs right, so its length is the line's right edge
    // minus its x.
    EXPECT_NEAR(Arc(0)->GetLength(), M.Layout_GetLineRight(0) - float(Arc(0)->GetPos().x()), 0.01);
    // Guards against an edge that happens to lie 5.00 away, where a stretched arc could not be
    // told from an unstretched one.
    EXPECT_GT(Arc(0)->GetLength(), 5.0f);
    EXPECT_FLOAT_EQ(Arc(1)->GetLength(), 5.0f);
    // A right piece is placed by its right end and runs back, so the subtraction is the other way
    // round: its x minus the line's left edge.
    EXPECT_NEAR(Volta(2)->GetLength(), float(Volta(2)->GetPos().x()) - M.Layout_GetLineLeft(1), 0.01);
    EXPECT_FLOAT_EQ(Volta(3)->GetLength(), 12.0f);
    // The stretched symbols are built anew: their ink follows the length.
    EXPECT_NEAR(Arc(0)->BoundsWithPos().right(), M.Layout_GetLineRight(0), 0.1);
    EXPECT_NEAR(Volta(2)->BoundsWithPos().left(), M.Layout_GetLineLeft(1), 0.1);
}

// A new bracket needs a barline before its first measure, a closing barline at its last one and
// none in between, no other bracket over its measures, and no crossing of lines within a
// multi-part system.
TEST_F(VoltaTest, WhereANewBracketMayGo) {
    // Measures 0 [1 2 |], 1 [3 4 |], 2 [5 6 :|], 3 [7 8 |]].
    auto b = BuildText(QStringLiteral("1 2 | 3 4 | 5 6 :| 7 8 |]"));
    const TVek4SimpleBuffer &M = *b->Model;
    // Over two lines that a brace joins into one system, and over the same lines without the brace.
    const QString TwoLines = QStringLiteral("1 2 | 3 4 $\r5 6 | 7 8 :| $");
    auto System = BuildWith(TwoLines, QStringLiteral("Brace@1,1(-1.50,-1.60) = ZhiKuoHao, Right, 18.60, []"));
    auto Plain = BuildText(TwoLines);
    // Without this check the multi-part row below could give false for some other reason; the same
    // voice without the brace is its counterpart.
    ASSERT_TRUE(System->Model->System_IsMultiParts_FromLineIndex(0));
    struct Row {
        const char *Name;
        bool Got, Want;
    };
    // Measure 2 ends with ":|". So 1-2 is accepted, 1-3 has a closing barline inside, and 1-1 ends
    // at a plain barline. Measure 3 may stand alone because "|]" closes too.
    const Row Rows[] = {
        {"measures 1-2", M.FangZi_CanAdd_FromMeasureRange(TKtRange::Create2(1, 2)), true},
        {"the last measure alone", M.FangZi_CanAdd_FromMeasureRange(TKtRange::Create2(3, 3)), true},
        {"from measure 0", M.FangZi_CanAdd_FromMeasureRange(TKtRange::Create2(0, 2)), false},
        {"a closing barline inside", M.FangZi_CanAdd_FromMeasureRange(TKtRange::Create2(1, 3)), false},
        {"no closing barline at the end", M.FangZi_CanAdd_FromMeasureRange(TKtRange::Create2(1, 1)), false},
        {"past the last measure", M.FangZi_CanAdd_FromMeasureRange(TKtRange::Create2(3, 4)), false},
        {"two lines of a multi-part system",
         System->Model->FangZi_CanAdd_FromMeasureRange(TKtRange::Create2(1, 3)), false},
        {"the same lines without the brace",
         Plain->Model->FangZi_CanAdd_FromMeasureRange(TKtRange::Create2(1, 3)), true},
    };
    for (const Row &r : Rows)
        EXPECT_EQ(r.Got, r.Want) << r.Name;

    int32_t End = 0;
    // From a start measure the end is found by walking on to the first closing barline: measure 1
    // ends plainly, measure 2 with ":|", so End is 2.
    EXPECT_TRUE(M.FangZi_CanAdd_FromStartMeasure(1, End));
    EXPECT_EQ(End, 2);
    EXPECT_FALSE(M.FangZi_CanAdd_FromStartMeasure(0, End));
    // A refused start overwrites End with -1, so the 2 from the call before does not linger.
    EXPECT_EQ(End, -1);
    EXPECT_TRUE(M.FangZi_CanBeEndMeasure(2));
    EXPECT_FALSE(M.FangZi_CanBeEndMeasure(1));
    // A bracket over the measures refuses any other over them.
    auto With = BuildText(QStringLiteral("1 2 |[1. 3 4 | 5 6 :| 7 8 |]"));
    // The bracket covers measures 1-2, so 2-3 meets it at measure 2 and gives its index 0, while
    // 3-3 lies just behind it and gives -1.
    EXPECT_EQ(With->Model->FangZiInfoArray_GetItemIndex_IntersectsWithMeasureRange(TKtRange::Create2(2, 3)),
              0);
    EXPECT_EQ(With->Model->FangZiInfoArray_GetItemIndex_IntersectsWithMeasureRange(TKtRange::Create2(3, 3)),
              -1);
    // The same measures 1-2 were accepted in the voice without a bracket; here the existing one is
    // what refuses them.
    EXPECT_FALSE(With->Model->FangZi_CanAdd_FromMeasureRange(TKtRange::Create2(1, 2)));
}

// The number offered for a new bracket depends on whether another one ends right before its start
// measure.
TEST_F(VoltaTest, NewVerseNumberFollowsTheBracketEndingJustBefore) {
    // Basic 0 "1", 1 "|[1.2.", 2 "2", 3 ":|", 4 "3", 5 "|]": measures 0-2, the bracket over measure 1.
    auto b = BuildText(QStringLiteral("1 |[1.2. 2 :| 3 |]"));
    const TVek4SimpleBuffer &M = *b->Model;
    // The bracket before measure 2 carries verses 1 and 2, so the next is 3. Measure 0 carries no
    // bracket, so one starting at measure 1 begins again at 1.
    EXPECT_EQ(M.FangZi_GetNewVerseNumber_FromStartMeasure(2), 3);
    EXPECT_EQ(M.FangZi_GetNewVerseNumber_FromStartMeasure(1), 1);
    // The closing barline of measure 1 opens measure 2.
    EXPECT_EQ(M.FangZi_GetStartMeasureFromBasicIndex(3), 2);
    EXPECT_EQ(M.FangZi_GetStartMeasureFromBasicIndex(2), 1);
    // The last barline closes the final measure and has none after it to open, hence -1.
    EXPECT_EQ(M.FangZi_GetStartMeasureFromBasicIndex(5), -1);
    // Combines the two lookups: basic 3 leads to measure 2, and measure 2 to verse 3.
    EXPECT_EQ(M.FangZi_GetNewVerseNumber_FromBasicIndex(3), 3);
    // A measure without a barline in front of it hangs a new bracket on the barline closing the one before.
    EXPECT_EQ(M.FangZi_GetBarlineOfAttachTo(2), 3);
    // Measure 0 has no barline before it to hang a bracket on.
    EXPECT_EQ(M.FangZi_GetBarlineOfAttachTo(0), -1);
}

// Assigns voices to measures from the symbol they hang on and their x offset, then picks for
// playing a measure's voice when it is the single one there and stands above its note.
TEST_F(VoltaTest, TemporaryVoicesBelongToMeasuresAndThePlayedOnesStandAbove) {
    // Line 0: measures 0 [1 2 |] basic 0-2, 1 [3 4 |] 3-5, 2 [5 6 |] 6-8, Return 9; line 1: measures
    // 3 [7 8 |] 10-12, 4 [1 1 |]] 13-15.
    auto b = BuildWith(
        QStringLiteral("1 2 | 3 4 | 5 6 | $\r7 8 | 1 1 |]"),
        QStringLiteral("Branch@@2(0.00,-2.70) = False, 4, 4, 0, {5 6}, {}\r"     // 0: note of 0
                       "Branch@@3(2.00,-2.70) = False, 4, 4, 0, {5 6}, {}\r"     // 1: right of a barline
                       "Branch@@9(2.00,-2.70) = False, 4, 4, 0, {5 6}, {}\r"     // 2: barline ends line
                       "Branch@@11(0.00,1.50) = False, 4, 4, 0, {5 6}, {}\r"     // 3: below its note
                       "Branch@@14(0.00,-2.70) = False, 4, 4, 0, {5 6}, {}\r"    // 4 and 5: two in
                       "Branch@@15(0.00,-2.70) = False, 4, 4, 0, {( 5 6}, {}")); // measure 4
    const TVek4SimpleBuffer &M = *b->Model;
    // Attach indexes equal the order of the items in the text, which the table below relies on.
    ASSERT_EQ(M.Attach_GetCount(), 6);
    struct Row {
        const char *Name;
        std::string Got, Want;
    };
    // Voices 1 and 2 both hang on a barline with x 2.00. The barline at basic 2 has measure 1
    // after it on the same line, so voice 1 moves on; the one at basic 8 is followed by the
    // Return, so voice 2 stays in measure 2. Voice 3 has y 1.50, below its note, and is not
    // played.
    const Row Rows[] = {
        {"measure of a voice on a note", std::to_string(M.AttachBranch_GetMeasureOfAttachTo(0)), "0"},
        {"right of a closing barline: the next measure",
         std::to_string(M.AttachBranch_GetMeasureOfAttachTo(1)), "1"},
        {"right of a barline that ends the line: its own",
         std::to_string(M.AttachBranch_GetMeasureOfAttachTo(2)), "2"},
        {"not a voice", std::to_string(M.AttachBranch_GetMeasureOfAttachTo(-1)), "-1"},
        {"voices of measure 4", List(M.GetAttachBranches_AttachToMeasure(4)), "4,5"},
        {"played in 0", std::to_string(M.GetAttachBranch_AttachToMeasure_ForPlay(0)), "0"},
        {"played in 1", std::to_string(M.GetAttachBranch_AttachToMeasure_ForPlay(1)), "1"},
        {"played in 3: its only voice stands below",
         std::to_string(M.GetAttachBranch_AttachToMeasure_ForPlay(3)), "-1"},
        {"played in 4: two voices play none", std::to_string(M.GetAttachBranch_AttachToMeasure_ForPlay(4)),
         "-1"},
        {"above its note", YesNo(M.AttachBranch_AboveBasicSymbol(0)), "yes"},
        {"below its note", YesNo(M.AttachBranch_AboveBasicSymbol(3)), "no"},
        {"measures of a voice", std::to_string(M.AttachBranch_GetMeasureCount(0)), "1"},
        {"no brackets", YesNo(M.AttachBranch_NoKuoHao(4)), "yes"},
        {"an accompaniment marker first: a left bracket only", YesNo(M.AttachBranch_LeftKuoHaoOnly(5)),
         "yes"},
        {"right bracket only", YesNo(M.AttachBranch_RightKuoHaoOnly(5)), "no"},
    };
    for (const Row &r : Rows)
        EXPECT_EQ(r.Got, r.Want) << r.Name;
    // A barline voice has data like any other; an index that names no symbol gives null rather
    // than an empty record.
    EXPECT_NE(M.AttachBranch_GetDataPtr(2), nullptr);
    EXPECT_EQ(M.AttachBranch_GetDataPtr(-1), nullptr);
}

// A voice's measure count is extended by its bracket: an open left one carries it to the end of
// its line, a right one back to the start.
TEST_F(VoltaTest, PlayedVoicesWithBracketsMeetTheLineEdges) {
    // Line 0: measures 0 [1 2 |] basic 0-2, 1 [3 4 |] 3-5, 2 [5 6 |] 6-8, Return 9; line 1: measures
    // 3 [7 1 |] 10-12, 4 [2 3 |]] 13-15 (a voice's "@@" position counts basic symbols from 1). A
    // one-measure voice with a left bracket in measure 1 reaches the line's last measure; one with a right
    // bracket in measure 4 reaches back to the line's first.
    const QString Voice = QStringLiteral("1 2 | 3 4 | 5 6 | $\r7 1 | 2 3 |]");
    // "@@4" is basic 3, the first note of measure 1, and "@@14" below is basic 13, the first note
    // of measure 4. Neither voice stands at the edge it reaches by its own measure.
    auto Left = BuildWith(Voice, QStringLiteral("Branch@@4(0.00,-2.70) = False, 4, 4, 0, {( 5 6}, {}"));
    auto Right = BuildWith(Voice, QStringLiteral("Branch@@14(0.00,-2.70) = False, 4, 4, 0, {5 6 )}, {}"));
    auto Plain = BuildWith(Voice, QStringLiteral("Branch@@14(0.00,-2.70) = False, 4, 4, 0, {5 6}, {}"));
    struct Row {
        const char *Name;
        bool Got, Want;
    };
    const Row Rows[] = {
        {"left bracket at the line end", Left->Model->AttachBranchWithLeftKuoHaoIsAtLineEnd(0), true},
        {"left bracket, on the other line", Left->Model->AttachBranchWithLeftKuoHaoIsAtLineEnd(1), false},
        {"right bracket at the line start", Right->Model->AttachBranchWithRightKuoHaoIsAtLineStart(1), true},
        {"right bracket is not without brackets", Right->Model->AttachBranchWithoutKuoHaoIsAtLineStart(1),
         false},
        {"no bracket at the line start", Plain->Model->AttachBranchWithoutKuoHaoIsAtLineStart(1), true},
        {"no bracket is no right bracket", Plain->Model->AttachBranchWithRightKuoHaoIsAtLineStart(1), false},
        {"no line", Plain->Model->AttachBranchWithoutKuoHaoIsAtLineStart(7), false},
    };
    for (const Row &r : Rows)
        EXPECT_EQ(r.Got, r.Want) << r.Name;
    // All four start as true, so the false answers below prove that the call wrote them.
    bool bWithLeft = true, bLeftIsHide = true, bWithRight = true, bRightIsHide = true;
    ASSERT_TRUE(Right->Model->GetAttachBranchInfo_AccompMarkerOfTwoSides(0, bWithLeft, bLeftIsHide,
                                                                         bWithRight, bRightIsHide));
    EXPECT_FALSE(bWithLeft);
    EXPECT_FALSE(bLeftIsHide);
    EXPECT_TRUE(bWithRight);
    EXPECT_FALSE(bRightIsHide);
    // The flags still hold the previous answer, where bWithRight was true; a failing call has to
    // clear it.
    EXPECT_FALSE(Right->Model->GetAttachBranchInfo_AccompMarkerOfTwoSides(-1, bWithLeft, bLeftIsHide,
                                                                          bWithRight, bRightIsHide));
    EXPECT_FALSE(bWithRight);
}

TEST_F(VoltaTest, VoiceChangesOfASongsAttachments) {
    auto b = BuildWith(QStringLiteral("1 2 | 3 4 $(False,0.00,1.00,False,False,True)\r5 6 | 7 1 |]"),
                       QStringLiteral("Text@3,1(0.00,-2.50) = Default, V:5"));
    const TVek4SimpleBuffer &M = *b->Model;
    ASSERT_EQ(M.SectionInfo_GetCount(), 2);
    EXPECT_FALSE(M.AttachBufferIncludeVoiceChange(0));
    EXPECT_TRUE(M.AttachBufferIncludeVoiceChange(1));
    // Song 2 is one past the last and answers false instead of failing.
    EXPECT_FALSE(M.AttachBufferIncludeVoiceChange(2));
}

// "W3@2,1" puts verse 3 at the second measure, which is index 1, so measure 0 holds verse 1 and
// measure 1 verse 3.
TEST_F(VoltaTest, LyricVerseCountsOfMeasureAndSystemMeasureRanges) {
    auto b = std::make_unique<TBuiltScore>(
        QStringLiteral(".Voice\r1 2 | 3 4 | 5 6 |]\r.Words\rW1: a b\rW3@2,1: c d\r"));
    const TVek4SimpleBuffer &M = *b->Model;
    // Verses 1 and 3 over measures 0-1 need three verse lines (the hull of their numbers); verse 3 alone
    // over measure 1 needs one; measure 2 has none.
    EXPECT_EQ(M.GetLyricVerseCountFromMeasureRange(TKtRange::Create2(0, 1)), 3);
    EXPECT_EQ(M.GetLyricVerseCountFromMeasureRange(TKtRange::Create2(1, 1)), 1);
    EXPECT_EQ(M.GetLyricVerseCountFromMeasureRange(TKtRange::Create2(2, 2)), 0);
    // With a single part, system measures match the voice's measures, so the range 0-2 gives the
    // same three lines; an invalid range gives 0.
    EXPECT_EQ(M.GetLyricVerseCountFromSystemMeasureRange(TKtRange::Create2(0, 2)), 3);
    EXPECT_EQ(M.GetLyricVerseCountFromSystemMeasureRange(TKtRange::Invalid()), 0);
}
