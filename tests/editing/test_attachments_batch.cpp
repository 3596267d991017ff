// The batch tool's request on the attachments of a selection or of a dragged area: each kind of change
// planned through the planners of the items' kinds as one change of the text and one undo step, the
// kinds not chosen left as they were.

#include "EditCommandsTest.h"

#include "Vek4.Buffer.SimpleBuffer.AttachmentsBatch.h"

#include <cmath>
#include <limits>

namespace {

// Notes 0 and 1 in measure 1, 3 and 4 in measure 2. On note 1: a text, an extension sign and a hairpin;
// on note 3: a text and a force mark.
const char *const Score = ".Voice\r1 2 | 3 4 | 5 $\r.Attachments\r"
                          "Text@1,2(0.00,-2.50) = Default, a, {}, [U], $FF0000FF, False, False\r"
                          "Extend@1,2(0.00,-1.00) = {\\xF0A0}\r"
                          "Dynamic@1,2(0.50,-2.50) = 15.00, True\r"
                          "Text@2,1(0.00,-2.50) = Default, b, {}, [U], $FF0000FF, False, False\r"
                          "Often@2,1(0.00,-1.70) = Force-mf, {}\r";

constexpr TVek5AttachmentsOperationObjectSet Texts = 1u << aooAttachText;
constexpr TVek5AttachmentsOperationObjectSet Extends = 1u << aooAttachExtend;
constexpr TVek5AttachmentsOperationObjectSet Dynamics = 1u << aooAttachDynamic;

TrecVek5AttachmentsOperation Request(TVek5AttachmentsOperationType AType,
                                     TVek5AttachmentsOperationObjectSet AObjects, float AValue = 0) {
    TrecVek5AttachmentsOperation Op;
    Op.InitializeForSelectionMode();
    Op.AType = AType;
    Op.Objects = AObjects;
    Op.Data.SetValue_Single(AValue);
    return Op;
}

} // namespace

class AttachmentsBatchTest : public EditCommandsTest {
protected:
    void SetUp() override {
        EditCommandsTest::SetUp();
        Open(QLatin1String(Score));
        Select(0, 1);
    }
    // Runs the request through its table entry; the lines of ".Attachments" afterwards.
    QStringList Apply(const TrecVek5AttachmentsOperation &AOp) {
        Table->Run(QStringLiteral("Operation_ProcessAttachments"), CommandArgs_FromAttachmentsOperation(AOp));
        const QString T = Host->Text();
        return T.mid(T.indexOf(QStringLiteral(".Attachments\r")) + 13).split(u'\r', Qt::SkipEmptyParts);
    }
};

TEST_F(AttachmentsBatchTest, EachRequestIsOneUndoStepOnTheChosenKindsOfTheSelection) {
    const QStringList Old = Apply(Request(aotSetColor, 0)); // nothing chosen: nothing planned
    ASSERT_EQ(Old.size(), 5);
    EXPECT_EQ(Host->UndoCount(), 0);

    struct TCase {
        const char *Name;
        TrecVek5AttachmentsOperation Op;
        // The lines expected to change, by index in Old; the others stay.
        std::vector<int> Changed;
        int LinesAfter;
    };
    TrecVek5AttachmentsOperation Colour = Request(aotSetColor, Texts | Dynamics);
    Colour.Data.SetValue_Color(0xFF00FF00u);
    const std::vector<TCase> Cases = {
        {"delete the texts", Request(aotDelete, Texts), {0}, 4},
        {"move the sign up", Request(aotMoveUp, Extends), {1}, 5},
        {"move the texts right", Request(aotMoveRight, Texts), {0}, 5},
        {"enlarge the text and the sign", Request(aotEnlarge, Texts | Extends, 2), {0, 1}, 5},
        {"colour the text and the hairpin", Colour, {0, 2}, 5},
    };
    for (const TCase &C : Cases) {
        Open(QLatin1String(Score));
        Select(0, 1);
        const QStringList After = Apply(C.Op);
        EXPECT_EQ(Host->UndoCount(), 1) << C.Name;
        ASSERT_EQ(After.size(), C.LinesAfter) << C.Name;
        // The measure-2 items (lines 3 and 4) lie outside the selection and never change.
        EXPECT_EQ(After.mid(After.size() - 2), Old.mid(3)) << C.Name;
        for (int i = 0; i < 3 && C.LinesAfter == 5; ++i)
            EXPECT_EQ(After[i] != Old[i], std::count(C.Changed.begin(), C.Changed.end(), i) == 1)
                << C.Name << ": line " << i << " " << After[i].toStdString();
    }
    Open(QLatin1String(Score));
    Select(0, 1);
    EXPECT_EQ(Apply(Request(aotMoveUp, Extends))[1], QStringLiteral("Extend@1,2(0.00,-1.10) = {\\xF0A0}"));
    Open(QLatin1String(Score));
    Select(0, 1);
    EXPECT_TRUE(Apply(Request(aotEnlarge, Extends, 2))[1].contains(QStringLiteral("2.00")));
    Open(QLatin1String(Score));
    Select(0, 1);
    EXPECT_EQ(Apply(Colour)[2].toStdString(),
              "Dynamic@1,2(0.50,-2.50) = 15.00, True, False, False, $FF00FF00, False");
    EXPECT_EQ(Host->UndoCount(), 1);
}

TEST_F(AttachmentsBatchTest, BadRequestsPlanNothing) {
    TVek4ABCTextReplaceItems Items;
    const float Bad[] = {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(),
                         std::numeric_limits<float>::infinity()};
    for (float F : Bad)
        for (TVek5AttachmentsOperationType T : {aotEnlarge, aotNarrow, aotSetScaleXY})
            EXPECT_FALSE(CanProcessAttachments(Host->Model(), Request(T, Texts, F), Items)) << F;
    // Kinds that match nothing in the selection, a hairpin asked for a scale, and the copy request.
    EXPECT_FALSE(CanProcessAttachments(Host->Model(), Request(aotDelete, 1u << aooAttachBranch), Items));
    EXPECT_FALSE(CanProcessAttachments(Host->Model(), Request(aotEnlarge, Dynamics, 2), Items));
    EXPECT_FALSE(CanProcessAttachments(Host->Model(), Request(aotCopyToClipboard, Texts), Items));
    EXPECT_TRUE(Items.empty());
    // The selection request outside standard mode, and an area request outside extend mode.
    Host->EditMode = emExtend;
    EXPECT_FALSE(Table->Run(QStringLiteral("Operation_ProcessAttachments"),
                            CommandArgs_FromAttachmentsOperation(Request(aotDelete, Texts))));
    EXPECT_EQ(Host->UndoCount(), 0);
}

TEST_F(AttachmentsBatchTest, AnAreaRequestTakesTheItemsWhollyInsideIt) {
    const TrecVek4DocOptionsParam_Paper &Paper = DocOptions().Param_Paper;
    Host->Model().PageRectArray_View = {TGPRectF(12, 7, Paper.Width, Paper.Height)};
    Host->EditMode = emExtend;
    TrecVek5AttachmentsOperation Op = Request(aotDelete, Texts);
    TrecVek4RectAtPage Area;
    Area.Initialize(0, QRectF(0, 0, Paper.Width, Paper.Height));
    Op.InitializeForSelectingAreaMode(Area);
    Op.AType = aotDelete;
    Op.Objects = Texts;
    EXPECT_EQ(AttachmentsOperation_GetItems(Host->Model(), Op).size(), 2u);
    const QStringList After = Apply(Op);
    EXPECT_EQ(After.size(), 3);
    EXPECT_EQ(Host->UndoCount(), 1);
    // The request survives its trip through a command entry's arguments.
    const TrecVek5AttachmentsOperation Back =
        CommandArgs_ToAttachmentsOperation(CommandArgs_FromAttachmentsOperation(Op));
    EXPECT_EQ(Back.SelectingArea, Op.SelectingArea);
    EXPECT_EQ(Back.Objects, Op.Objects);
    EXPECT_EQ(Back.AType, Op.AType);
    EXPECT_TRUE(Back.bSelectingAreaMode);
}
