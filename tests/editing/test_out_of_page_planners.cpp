// Symbols pushed off the paper: the repair brings each back to the page's top left corner (an attachment
// so that its centre stands 0.1 digit size from the corner, a page symbol to 1 mm minus half its size),
// the clean-up deletes it. A temporary voice counts by what it draws, and a deleted syllable leaves the
// words after it on their notes.

#include "EditHarness.h"

#include "Vek4.ABC.SectionPage.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Buffer.SimpleBuffer.h"

#include <QRegularExpression>

namespace {
// Basic symbols: 0 "1", 1 "2", 2 "|", 3 "3", 4 "4", 5 "|", 6 "5", 7 "$".
const char *const Voice = ".Voice\r1 2 | 3 4 | 5 $\r";

enum TKind { kText, kVolta, kMemo, kTitleBlock };
enum TSide { sLeft, sRight, sTop, sBottom };

// A point far past one side of an A4 paper, from a point on it.
QPointF Past(TSide ASide, QPointF AOnPaper, double AFar) {
    switch (ASide) {
    case sLeft:
        return {-AFar, AOnPaper.y()};
    case sRight:
        return {AFar, AOnPaper.y()};
    case sTop:
        return {AOnPaper.x(), -AFar};
    case sBottom:
        return {AOnPaper.x(), AFar};
    }
    return AOnPaper;
}

QString Num(double V) {
    return QString::number(V, 'f', 2);
}

// The score with one symbol of the kind past the side.
QString ScoreWith(TKind AKind, TSide ASide) {
    QString Text = QLatin1String(Voice);
    if (AKind == kText || AKind == kVolta) {
        // Offsets in digit sizes: 400 of them reach far past any side of the paper.
        const QPointF O = Past(ASide, QPointF(0, -2.5), 400);
        const QString Offset = QStringLiteral("(%1,%2)").arg(Num(O.x()), Num(O.y()));
        Text += QStringLiteral(".Attachments\r");
        Text += AKind == kText
                    ? QStringLiteral("Text@1,2%1 = Default, a, {}, [], $FF0000FF, False, False\r").arg(Offset)
                    : QStringLiteral("FangZi@1,1%1 = Left, 12.00, 1., False, False\r").arg(Offset);
        return Text;
    }
    const QPointF P = Past(ASide, QPointF(20, 30), 1000);
    const QString At = QStringLiteral("@1,%1,%2").arg(Num(P.x()), Num(P.y()));
    Text += QStringLiteral(".Page\r");
    Text += AKind == kMemo ? QStringLiteral("Memo%1 = 50, Memo1, AlignLeft, False, first\r").arg(At)
                           : QStringLiteral("TitleBlock%1 = 170.0, {}, {Lullaby}, {}, {}, {}, {}, {}, 0.0, "
                                            "0.0, 16.0, 20.0, 16.0, 16.0, 20.0, $FF000000, True\r")
                                 .arg(At);
    return Text;
}

// The one attach symbol built from an ".Attachments" line; -1.
int32_t AttachmentsSymbol(const TVek4SimpleBuffer &M) {
    for (int32_t a = 0; a < M.Attach_GetCount(); ++a)
        if (M.Attach_IsAttachments(a)) return a;
    return -1;
}
} // namespace

class OutOfPagePlannersTest : public EditHarnessTest {};

TEST_F(OutOfPagePlannersTest, RepairAndCleanupOfEachKindPastEachSide) {
    const struct {
        TKind Kind;
        const char *Name;
    } Kinds[] = {{kText, "text"}, {kVolta, "volta"}, {kMemo, "memo"}, {kTitleBlock, "title block"}};
    const struct {
        TSide Side;
        const char *Name;
    } Sides[] = {{sLeft, "left"}, {sRight, "right"}, {sTop, "top"}, {sBottom, "bottom"}};
    for (const auto &K : Kinds)
        for (const auto &S : Sides) {
            SCOPED_TRACE(std::string(K.Name) + " past the " + S.Name);
            Load(ScoreWith(K.Kind, S.Side));
            const bool bAttachment = K.Kind == kText || K.Kind == kVolta;
            const int32_t Attach = AttachmentsSymbol(Model());
            ASSERT_TRUE(bAttachment ? Attach >= 0 : Model().PageBuffer_GetCount() == 1);
            const TGPRectF Box = bAttachment ? Model().Attach_GetSymbol(Attach)->BoundsWithPos()
                                             : Model().PageBuffer_GetSymbol(0)->BoundsWithPos();
            ASSERT_TRUE(TVek4SimpleBuffer::_SymbolIsOutOfPage(Box));

            const TEditOutcome Moved = Plan("CanMoveAllSymbolOutOfPageToPageLeftTop");
            ASSERT_TRUE(Moved.Plan.bResult);
            ASSERT_EQ(Moved.Plan.TextReplaceItems.size(), 1u);
            const TVek4SimpleBuffer &New = *Moved.Built->Model;
            if (bAttachment) {
                // Its centre now stands 0.1 digit size right of and below the page's corner (the offset
                // is written to two decimals).
                const int32_t A = AttachmentsSymbol(New);
                ASSERT_GE(A, 0);
                const QPointF C = New.Attach_GetSymbol(A)->BoundsWithPos().center();
                EXPECT_NEAR(WidthToDigitCoef(float(C.x())), 0.1, 0.01);
                EXPECT_NEAR(HeightToDigitCoef(float(C.y())), 0.1, 0.01);
                EXPECT_EQ(New.GetPageIndexFromAttachIndex(A), 0);
            } else {
                const TrecVek4SectionItem_Page *Item = New.GetSectionItemPtr_Page(0);
                ASSERT_NE(Item, nullptr);
                EXPECT_EQ(Item->Header.Location.PageIndex, 0);
                EXPECT_NEAR(Item->Header.Location.PosAtPage.x(), 1 - Box.width() / 2, 0.01);
                EXPECT_NEAR(Item->Header.Location.PosAtPage.y(), 1 - Box.height() / 2, 0.01);
            }

            const TEditOutcome Cleaned = Plan("CanCleanupOutOfPage_All");
            ASSERT_TRUE(Cleaned.Plan.bResult);
            EXPECT_EQ(AttachmentsSymbol(*Cleaned.Built->Model), -1);
            EXPECT_EQ(Cleaned.Built->Model->PageBuffer_GetCount(), 0);
        }
}

// A temporary voice counts by what it draws: the advance width of its last note may reach far past a
// narrow paper with nothing drawn there, and the voice is neither moved nor deleted for it; a voice
// whose drawing lies off the paper is.
TEST_F(OutOfPagePlannersTest, TemporaryVoiceCountsByItsDrawing) {
    const struct {
        const char *Offset;
        bool bOff;
    } Cases[] = {{"(0.00,-2.70)", false}, {"(400.00,-2.70)", true}};
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Offset);
        Load(QStringLiteral(".Options\rPaper = 80, 200\r") + QLatin1String(Voice) +
             QStringLiteral(".Attachments\rBranch@@1%1 = False, 4, 4, 0, {5 6{C:300.0}}, {}\r")
                 .arg(QLatin1String(C.Offset)));
        const int32_t Branch = AttachmentsSymbol(Model());
        ASSERT_GE(Branch, 0);
        ASSERT_TRUE(Model().Attach_GetSymbol(Branch)->IsAttachBranch());
        ASSERT_FALSE(Model().Attach_GetSymbol(Branch)->BlackBox().isEmpty())
            << "the voice is expected to draw";
        for (const char *Name : {"CanMoveAllSymbolOutOfPageToPageLeftTop", "CanCleanupOutOfPage_All"})
            EXPECT_EQ(Plan(Name).Plan.bResult, C.bOff) << Name;
    }
}

// A syllable pushed off the paper goes; the syllables after it stay on their notes (syllable 3 on
// note 3), whether it stood inside the verse, carried skip marks or opened the verse.
TEST_F(OutOfPagePlannersTest, CleanupOfASyllableKeepsTheNextOnTheirNotes) {
    const struct {
        const char *Words;
        int32_t Off; // the syllable pushed off, from 0
        std::vector<int32_t> Notes;
    } Cases[] = {
        {"W1: la li lo\r", 1, {0, 2}},
        {"W1: la li/ lo\r", 1, {0, 3}},
        {"W1: la li lo\r", 0, {1, 2}},
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE(std::string(C.Words) + " without syllable " + std::to_string(C.Off + 1));
        Load(QStringLiteral(".Voice\r1 2 3 4 $\r.Words\r") + QLatin1String(C.Words));
        const TKtRange Lyrics = Model().Lyric_GetAttachIndexRange();
        ASSERT_EQ(Lyrics.Length, 3);
        Model().Attach_GetSymbol(Lyrics.StartIndex + C.Off)->SetPos(QPointF(-500, 10));

        const TEditOutcome R = Plan("CanCleanupOutOfPage_Attachments");
        ASSERT_TRUE(R.Plan.bResult);
        const TVek4SimpleBuffer &New = *R.Built->Model;
        const TKtRange After = New.Lyric_GetAttachIndexRange();
        std::vector<int32_t> Notes;
        for (int32_t a = After.StartIndex; a <= After.GetEndIndex(); ++a)
            Notes.push_back(New.Attach_GetBasicIndex(a));
        EXPECT_EQ(Notes, C.Notes) << R.NewText.toStdString();
    }
}

// Two articulations written in one braced group of a note, both pushed off the paper: the group is
// removed once, not by two replacements of the same text.
TEST_F(OutOfPagePlannersTest, CleanupOfMarksSharingOneTokenPlansItOnce) {
    Load(QStringLiteral(".Voice\r{BoYin,ZhongYin}1 2 $\r"));
    int32_t Marks = 0;
    for (int32_t a = 0; a < Model().Attach_GetCount(); ++a)
        if (Model().Attach_GetSymbol(a)->IsArticulation()) {
            Model().Attach_GetSymbol(a)->SetPos(QPointF(10, -500));
            ++Marks;
        }
    ASSERT_EQ(Marks, 2);
    const TEditOutcome R = Plan("CanCleanupOutOfPage_All");
    ASSERT_TRUE(R.Plan.bResult);
    EXPECT_EQ(R.Plan.TextReplaceItems.size(), 1u);
    EXPECT_FALSE(R.NewText.contains(u'{')) << R.NewText.toStdString();
}

// Nothing off the paper, or only what the repairs refuse to touch (a page the score lacks, an offset that
// is not a number): nothing is planned.
TEST_F(OutOfPagePlannersTest, NothingToRepair) {
    const struct {
        const char *Name;
        QString Text;
    } Docs[] = {
        {"a clean document",
         QLatin1String(Voice) + QStringLiteral(".Attachments\rText@1,2(0.00,-2.50) = Default, a, {}, [U], "
                                               "$FF0000FF, False, False\r.Page\rMemo@1,20,30 = 50, Memo1, "
                                               "AlignLeft, False, first\r")},
        {"a memo off the paper of a page the score lacks",
         QLatin1String(Voice) + QStringLiteral(".Page\rMemo@3,-500,30 = 50, Memo1, AlignLeft, False, x\r")},
        {"an attachment whose offset is not a number",
         QLatin1String(Voice) + QStringLiteral(".Attachments\rText@1,2(nan,-2.50) = Default, a, {}, [], "
                                               "$FF0000FF, False, False\r")},
        {"an attachment at an infinite offset",
         QLatin1String(Voice) + QStringLiteral(".Attachments\rText@1,2(inf,-2.50) = Default, a, {}, [], "
                                               "$FF0000FF, False, False\r")},
    };
    const char *const Planners[] = {"CanMoveAllAttachmentsSymbolOutOfPageToPageLeftTop",
                                    "CanCleanupOutOfPage_Attachments",
                                    "CanMoveAllPageSymbolOutOfPageToPageLeftTop",
                                    "CanCleanupOutOfPage_Page",
                                    "CanMoveAllSymbolOutOfPageToPageLeftTop",
                                    "CanCleanupOutOfPage_All"};
    for (const auto &D : Docs) {
        Load(D.Text);
        for (const char *Name : Planners) {
            const TEditOutcome R = Plan(Name);
            EXPECT_FALSE(R.Plan.bResult) << D.Name << ": " << Name;
            EXPECT_TRUE(R.Plan.TextReplaceItems.empty()) << D.Name << ": " << Name;
        }
    }
}
