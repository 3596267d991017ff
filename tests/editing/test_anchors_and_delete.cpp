// Anchors of ".Attachments" items follow inserted and deleted basic symbols; deletion planners keep the
// last Return and put the caret where typing goes on; the section is tidied of items built into no
// symbol, anchors written another way and blank lines.

#include "EditHarness.h"

#include "Vek4.Buffer.SimpleBuffer.Anchors.h"
#include "Vek4.Buffer.SimpleBuffer.EditProtocol.h"
#include "Vek4.Buffer.SimpleBuffer.h"

namespace {
// Basic symbols: 0 "1", 1 "2", 2 "|", 3 "3", 4 "4", 5 "|", 6 "5", 7 "$". The four texts hang on the
// second note (by measure and note), the first note of measure 2 (index 3), the last symbol of
// measure 2 (the barline, index 5) and basic symbol 6.
const char *const AnchoredVoice = "1 2 | 3 4 | 5 $";
QString Item(const char *AAnchor, const char *AText) {
    return QStringLiteral("Text%1(0.00,-2.50) = Default, %2, {}, [U], $FF0000FF, False, False\r")
        .arg(QLatin1String(AAnchor), QLatin1String(AText));
}
QString AnchoredScore(const char *A, const char *B, const char *C, const char *D) {
    return QStringLiteral(".Voice\r") + QLatin1String(AnchoredVoice) + QStringLiteral("\r.Attachments\r") +
           Item(A, "a") + Item(B, "b") + Item(C, "c") + Item(D, "d");
}
QString Voice(const char *AVoice) {
    return QStringLiteral(".Voice\r") + QString::fromUtf8(AVoice) + QStringLiteral("\r");
}
} // namespace

class AnchorsAndDeleteTest : public EditHarnessTest {};

TEST_F(AnchorsAndDeleteTest, InsertedNoteMovesTheAnchorsAtAndAfterIt) {
    Load(AnchoredScore("@1,2", "@2,1", "@2R", "@@7"));
    const TEditOutcome R = Plan([](TVek4SimpleBuffer &M) {
        TrecVek4PlanResult P;
        P.bResult = _CanEditSymbol(M, setAdd, 3, P.TextReplaceItems, QStringLiteral("6"));
        return P;
    });
    ASSERT_TRUE(R.Plan.bResult);
    const QString Expected = AnchoredScore("@1,2", "@@5", "@@7", "@@8");
    EXPECT_EQ(R.NewText, QString(Expected).replace(QStringLiteral("| 3"), QStringLiteral("| 63")));
}

TEST_F(AnchorsAndDeleteTest, ChangedSymbolKeepsEveryAnchorRemovedOneTakesItsOwn) {
    Load(AnchoredScore("@1,2", "@2,1", "@2R", "@@7"));
    const auto Edit = [&](TVek4SymbolEditType AType) {
        return Plan([&](TVek4SimpleBuffer &M) {
            TrecVek4PlanResult P;
            P.bResult = _CanEditSymbol(M, AType, 3, P.TextReplaceItems, QStringLiteral("6"));
            return P;
        });
    };
    EXPECT_EQ(
        Edit(setChange).NewText,
        AnchoredScore("@1,2", "@2,1", "@2R", "@@7").replace(QStringLiteral("| 3"), QStringLiteral("| 6")));
    QString Removed = AnchoredScore("@1,2", "@2,1", "@@5", "@@6");
    Removed.replace(Item("@2,1", "b"), QStringLiteral("\r"))
        .replace(QStringLiteral("| 3 4"), QStringLiteral("|  4"));
    EXPECT_EQ(Edit(setRemove).NewText, Removed);
}

TEST_F(AnchorsAndDeleteTest, DeletingTheOnlyHostDeletesTheItem) {
    Load(AnchoredScore("@1,2", "@2,1", "@2R", "@@7"));
    const TEditOutcome R = Plan("CanDeleteBasicSymbol", {3});
    ASSERT_TRUE(R.Plan.bResult);
    QString Expected = AnchoredScore("@1,2", "@2,1", "@@5", "@@6");
    Expected.replace(Item("@2,1", "b"), QStringLiteral("\r"))
        .replace(QStringLiteral("| 3 4"), QStringLiteral("|  4"));
    EXPECT_EQ(R.NewText, Expected);
}

TEST_F(AnchorsAndDeleteTest, AnchorPlannersAnswerFalseWhenNothingMoves) {
    Load(AnchoredScore("@1,2", "@2,1", "@2R", "@@7"));
    EXPECT_FALSE(Plan("Attachments_CanInsertBasicSymbol", {7, 1}).Plan.bResult);
    EXPECT_FALSE(Plan("Attachments_CanDeleteBasicSymbol", {7, 1}).Plan.bResult);
    EXPECT_FALSE(Plan("Attachments_CanDelete_FromAttachmentsIndex", {4}).Plan.bResult);
    EXPECT_TRUE(Plan("Attachments_CanDelete_FromAttachmentsIndex", {0}).Plan.bResult);
    // A range deletion takes the items of every deleted symbol and moves the rest back. On its own it
    // is no whole plan: the symbols stay, so it is asked directly.
    TVek4ABCTextReplaceItems Items;
    ASSERT_TRUE(Attachments_CanDeleteBasicSymbol(Model(), 1, 5, Items));
    ASSERT_EQ(Items.size(), 4u);
    EXPECT_TRUE(ABC_ApplyReplaceItems(Text(), Items).contains(QStringLiteral("Text@@2(")));
}

TEST_F(AnchorsAndDeleteTest, OffsetAndAnchorOfOneItem) {
    Load(AnchoredScore("@1,2", "@2,1", "@2R", "@@7"));
    const int32_t Attach = Model().GetAttachIndexArray(3).front();
    TrecVek4ABCTextReplaceItem Item;
    ASSERT_TRUE(Attachments_CanChangeOffsetCoef(Model(), Attach, QPointF(0.5, -0.25), Item));
    EXPECT_EQ(Item.NewText, QStringLiteral("(0.50,-2.75)"));
    EXPECT_EQ(Text().mid(Item.TextRange.StartIndex, Item.TextRange.Length), QStringLiteral("(0.00,-2.50)"));
    TrecVek4HorzLocation Location;
    Location.InitializeToAbsLocate_BasicIndex(0);
    ASSERT_TRUE(Attachments_CanChangeHorzLocation(Model(), Attach, Location, Item));
    EXPECT_EQ(Item.NewText, QStringLiteral("@@1"));
    Location.SetToInvalid();
    EXPECT_FALSE(Attachments_CanChangeHorzLocation(Model(), Attach, Location, Item));
    EXPECT_TRUE(Item.IsInvalid());
}

// Articulations are written with their note: they have no line, no anchor and no offset of their own.
TEST_F(AnchorsAndDeleteTest, OnlyAttachmentsLinesAreAnchoredItems) {
    LoadVoice(QStringLiteral("{DunYin}1 2 $"));
    ASSERT_EQ(Model().Attach_GetCount(), 1);
    EXPECT_FALSE(Plan("Attachments_CanDelete_FromAttachIndex", {0}).Plan.bResult);
    TrecVek4ABCTextReplaceItem Item;
    EXPECT_FALSE(Attachments_CanSetOffsetCoef(Model(), 0, QPointF(1, 1), Item));
    EXPECT_FALSE(Attachments_CanChangeOffsetCoef(Model(), 0, QPointF(1, 1), Item));
    TVek4ABCTextReplaceItems Items;
    EXPECT_FALSE(Attachments_CanInsertBasicSymbol(Model(), 0, 1, Items));
    EXPECT_FALSE(Attachments_CanDeleteBasicSymbol(Model(), 0, 1, Items));
}

TEST_F(AnchorsAndDeleteTest, EveryDeletionKeepsTheContract) {
    Load(AnchoredScore("@1,2", "@2,1", "@2R", "@@7"));
    for (int32_t First = 0; First < Model().Basic_GetCount(); ++First) {
        Plan("CanDeleteBasicSymbol", {First});
        for (int32_t Last = First; Last < Model().Basic_GetCount(); ++Last)
            EXPECT_TRUE(Plan("CanDeleteBasicSymbol_Range", {First, Last}).Plan.bResult);
    }
}

TEST_F(AnchorsAndDeleteTest, TheFinalReturnStays) {
    LoadVoice(QStringLiteral("1 2 $"));
    EXPECT_FALSE(Plan("CanDeleteBasicSymbol", {2}).Plan.bResult);
    EXPECT_FALSE(Plan("CanDeleteBasicSymbol", {3}).Plan.bResult);
    EXPECT_EQ(Plan("CanDeleteBasicSymbol", {1}).NewText, Voice("1  $"));
    // An invalid range plans nothing and still answers True.
    const TEditOutcome R = Plan("CanDeleteBasicSymbol_Range", {2, 5});
    EXPECT_TRUE(R.Plan.bResult);
    EXPECT_TRUE(R.Plan.TextReplaceItems.empty());
}

// Lines: 0-2 "1 2 $" and 3-5 "3 4 $".
TEST_F(AnchorsAndDeleteTest, CaretAfterBackspaceAndDelete) {
    struct TCase {
        int32_t Index;
        bool bRight, bBackspace;
        const char *After;
        TrecVek4Selection Caret;
    };
    const TCase Cases[] = {
        {3, true, true, "1 2 $\r 4 $", Caret(3, false)},   // the first symbol of a line: before its place
        {4, true, true, "1 2 $\r3  $", Caret(3, true)},    // inside a line: one symbol back
        {0, true, true, " 2 $\r3 4 $", Caret(0, false)},   // the first symbol of the score
        {3, false, true, "1 2 \r3 4 $", Caret(1, true)},   // a Return is no line's first symbol
        {1, false, false, "1  $\r3 4 $", Caret(1, false)}, // forward: the caret stays
    };
    for (const TCase &C : Cases) {
        SCOPED_TRACE(C.After);
        LoadVoice(QStringLiteral("1 2 $\r3 4 $"));
        SetCaret(C.Index, C.bRight);
        const TEditOutcome R = Plan("CanDeleteBasicSymbol_Caret", {C.bBackspace ? 1 : 0});
        ASSERT_TRUE(R.Plan.bResult);
        EXPECT_EQ(R.NewText, Voice(C.After));
        EXPECT_EQ(R.Plan.NewSelection, C.Caret);
    }
    LoadVoice(QStringLiteral("1 2 $"));
    SetCaret(0, false);
    EXPECT_FALSE(Plan("CanDeleteBasicSymbol_Caret", {1}).Plan.bResult) << "nothing left of the caret";
    SetSelection(0, 1);
    EXPECT_FALSE(Plan("CanDeleteBasicSymbol_Caret", {0}).Plan.bResult) << "a selection";
}

TEST_F(AnchorsAndDeleteTest, DeletedSelectionCollapsesToItsHead) {
    Load(AnchoredScore("@1,2", "@2,1", "@2R", "@@7"));
    SetSelection(1, 3);
    const TEditOutcome R = Plan("CanDeleteBasicSymbol_Selection");
    ASSERT_TRUE(R.Plan.bResult);
    EXPECT_EQ(R.Plan.NewSelection, Caret(1, false));
    EXPECT_TRUE(R.NewText.startsWith(QStringLiteral(".Voice\r1  4 | 5 $\r")));
    EXPECT_EQ(R.Built->Model->Attach_GetCount(), 2);
    // Selected backwards, the head is the end the user dragged to.
    TrecVek4Selection Backwards;
    Backwards.Initialize(TrecVek4CaretPos_Index::Create(3, true), TrecVek4CaretPos_Index::Create(1, false));
    Model().Selection_Set(Backwards);
    EXPECT_EQ(Plan("CanDeleteBasicSymbol_Selection").Plan.NewSelection, Caret(1, false));
    Model().Highlight_SetToBasic(0);
    EXPECT_FALSE(Plan("CanDeleteBasicSymbol_Selection").Plan.bResult) << "a highlight";
    Model().Highlight_Clear();
    SetCaret(2, false);
    EXPECT_FALSE(Plan("CanDeleteBasicSymbol_Selection").Plan.bResult) << "no selection";
}

// ---- Tidying the ".Attachments" section

namespace {
QString Attached(std::initializer_list<QString> ALines) {
    QString Result = Voice(AnchoredVoice) + QStringLiteral(".Attachments\r");
    for (const QString &L : ALines)
        Result += L;
    return Result;
}
const QString Blank = QStringLiteral("\r");

// What the attach symbols are: kind, host and place on the page, one line each.
QStringList AttachSymbols(const TVek4SimpleBuffer &M) {
    QStringList Result;
    for (int32_t a = 0; a < M.Attach_GetCount(); ++a) {
        const TrecVek4RectAtPage R = M.Attach_GetSymbolBounds_RectAtPage(a);
        Result << QStringLiteral("%1 on %2 page %3 (%4,%5 %6x%7)")
                      .arg(int(M.Attach_GetSymbolType(a)))
                      .arg(M.Attach_GetBasicIndex(a))
                      .arg(R.PageIndex)
                      .arg(R.Rect.x(), 0, 'f', 2)
                      .arg(R.Rect.y(), 0, 'f', 2)
                      .arg(R.Rect.width(), 0, 'f', 2)
                      .arg(R.Rect.height(), 0, 'f', 2);
    }
    return Result;
}

using TTidyPlanner = bool (*)(const TVek4SimpleBuffer &, TVek4ABCTextReplaceItems &);
} // namespace

class AttachmentsTidyTest : public AnchorsAndDeleteTest {
protected:
    TEditOutcome Tidy(TTidyPlanner APlanner) {
        return Plan([&](TVek4SimpleBuffer &M) {
            TrecVek4PlanResult P;
            P.bResult = APlanner(M, P.TextReplaceItems);
            return P;
        });
    }
};

TEST_F(AttachmentsTidyTest, CleanUpDeletesTheItemsBuiltIntoNoSymbol) {
    Load(Attached({Item("@1,2", "a"), Item("@9,1", "x"), Item("@2,1", "b")}));
    EXPECT_GE(Model().Attachments_GetAttachIndexFromAttachmentsIndex(0), 0);
    EXPECT_EQ(Model().Attachments_GetAttachIndexFromAttachmentsIndex(1), -1) << "measure 9 does not exist";
    EXPECT_GE(Model().Attachments_GetAttachIndexFromAttachmentsIndex(2), 0);
    const TEditOutcome R = Tidy(Attachments_CleanUpInvalidSectionItem);
    ASSERT_TRUE(R.Plan.bResult);
    // On its own the clean-up takes the item's text only; closing up the section is the combined plan's.
    EXPECT_TEXT(R.NewText, Attached({Item("@1,2", "a"), Blank, Item("@2,1", "b")}));
    EXPECT_EQ(AttachSymbols(*R.Built->Model), AttachSymbols(Model()));
}

// Basic symbols: 0 "1", 1 "2", 2 "|", 3 "3", 4 "4", 5 "|", 6 "5", 7 "$".
TEST_F(AttachmentsTidyTest, NormalizeWritesEachAnchorByMeasureAndNote) {
    const struct {
        const char *Written, *Normal;
    } Cases[] = {
        {"@@2", "@1,2"},  // by basic index, counted from 1
        {"@@4", "@2,1"},  // the first note of a measure
        {"@@6", "@2R"},   // a barline: by the measure it closes
        {"@1,2", "@1,2"}, // already so: nothing planned
        {"@@8", "@@8"},   // the Return has no such form
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Written);
        Load(Attached({Item(C.Written, "a")}));
        ASSERT_EQ(Model().Attach_GetCount(), 1);
        const TEditOutcome R = Tidy(Attachments_NormalizeHorzLocation);
        EXPECT_EQ(R.Plan.bResult, QLatin1String(C.Written) != QLatin1String(C.Normal));
        EXPECT_TEXT(R.NewText, Attached({Item(C.Normal, "a")}));
    }
}

TEST_F(AttachmentsTidyTest, CombinedPlanClosesUpTheSectionAroundADeletedItem) {
    Load(Attached({Item("@@2", "a"), Blank, Item("@9,1", "x"), Blank, Blank, Item("@2,1", "b"), Blank,
                   Item("@2R", "c"), Item("@7,1", "y")}));
    const TEditOutcome R = Tidy(Attachments_CleanUpInvalidItemAndNormalizeHorzLocation);
    ASSERT_TRUE(R.Plan.bResult);
    EXPECT_TEXT(R.NewText, Attached({Item("@1,2", "a"), Item("@2,1", "b"), Item("@2R", "c")}));
    EXPECT_EQ(AttachSymbols(*R.Built->Model), AttachSymbols(Model()));
    // A deletion takes the blank lines next to it in itself: no two edits of the plan even touch.
    TVek4ABCTextReplaceItems Items = R.Plan.TextReplaceItems;
    std::sort(Items.begin(), Items.end(),
              [](const auto &A, const auto &B) { return A.TextRange.StartIndex < B.TextRange.StartIndex; });
    for (size_t i = 1; i < Items.size(); ++i)
        EXPECT_LT(Items[i - 1].TextRange.StartIndex + Items[i - 1].TextRange.Length,
                  Items[i].TextRange.StartIndex);
}

TEST_F(AttachmentsTidyTest, EachPlannerAnswersWhetherItPlannedAnything) {
    const struct {
        const char *Name;
        QString Text;
        bool bCleanUp, bNormalize, bCombined;
    } Cases[] = {
        {"empty document", QString(), false, false, false},
        {"tidy section", Attached({Item("@1,2", "a"), Item("@2R", "b")}), false, false, false},
        {"a blank line only", Attached({Item("@1,2", "a"), Blank, Item("@2R", "b")}), false, false, true},
        {"an anchor only", Attached({Item("@@2", "a")}), false, true, true},
        {"an invalid item only", Attached({Item("@9,1", "x")}), true, false, true},
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Name);
        Load(C.Text);
        EXPECT_EQ(Tidy(Attachments_CleanUpInvalidSectionItem).Plan.bResult, C.bCleanUp);
        EXPECT_EQ(Tidy(Attachments_NormalizeHorzLocation).Plan.bResult, C.bNormalize);
        const TEditOutcome R = Tidy(Attachments_CleanUpInvalidItemAndNormalizeHorzLocation);
        EXPECT_EQ(R.Plan.bResult, C.bCombined);
        if (!C.bCombined) {
            EXPECT_TRUE(R.Plan.TextReplaceItems.empty());
        }
    }
}
