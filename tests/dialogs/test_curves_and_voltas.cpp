// "编辑折线曲线" (the figure's text both ways, node and whole operations, dragging with the mouse, the
// picker's "编辑…"), "编辑房子" (the volta text from the controls, the picture of the way of breaking),
// "修改弧线(标准弧线，普通弧线)" (arrow style only without tuplet number, the forced offset only while
// checked) and the special-text editor's comma escapes and preview of the anchor's other attachments.

#include "DialogTest.h"

#include "Vek4.ABC.SymbolText.h"
#include "Vek4.HMI.Controls.h"
#include "Vek4.HMI.DialogDriver.h"
#include "Vek4.Symbol.AttachText.h"
#include "frmEditArc.h"
#include "frmEditAttachText.h"
#include "frmEditAttachText_GetABCText.h"
#include "frmEditFangZi.h"
#include "frmEditLinesAndCurves.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QTabWidget>

namespace {
// Three x,y pairs with two decimals, then six flags. The tests rely on its three nodes and on
// bArrow being set, and the editor also falls back to this figure when it is handed a code of
// another kind.
const QString FirstFigure =
    QStringLiteral("{lac:-2.40,-1.47,0.00,2.50,2.07,-1.00,False,False,False,True,False,False}");

// Builds a record straight from nodes, without going through the text form; whatever is not named
// here keeps the record's defaults.
TrecVek5FormInfo_EditLinesAndCurves Figure(std::vector<QPointF> APoints, bool bCurve = false,
                                           bool bBezier = false) {
    TrecVek5FormInfo_EditLinesAndCurves I;
    I.Value.Points = std::move(APoints);
    I.Value.bCurve = bCurve;
    I.Value.bBezier = bBezier;
    return I;
}

// Nodes lie on the x axis at 0, 1, 2 and so on, so the last one has x = ACount - 1, which the
// padding check below uses.
std::vector<QPointF> Row(int32_t ACount) {
    std::vector<QPointF> R;
    for (int32_t i = 0; i < ACount; ++i)
        R.emplace_back(i, 0);
    return R;
}

void SendMouse(QWidget *AWidget, QEvent::Type AType, QPoint APt) {
    // Qt reports the buttons still held after the event, so a release carries none while a press
    // and a drag move carry the left one.
    const Qt::MouseButtons Buttons = AType == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    // The button that caused the event: a move has no such button, even while one is held down.
    const Qt::MouseButton Button = AType == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent E(AType, QPointF(APt), AWidget->mapToGlobal(QPointF(APt)), Button, Buttons, Qt::NoModifier);
    // sendEvent delivers at once, so the event may live on the stack and the form can be checked
    // right after the call.
    QCoreApplication::sendEvent(AWidget, &E);
}

// A single move jumps straight to the end point, so the distance the form sees is exactly ATo -
// AFrom.
void Drag(QWidget *AImage, QPoint AFrom, QPoint ATo) {
    SendMouse(AImage, QEvent::MouseButtonPress, AFrom);
    SendMouse(AImage, QEvent::MouseMove, ATo);
    SendMouse(AImage, QEvent::MouseButtonRelease, ATo);
}
} // namespace

class CurvesAndVoltas : public DialogTest {};

TEST_F(CurvesAndVoltas, FigureTextRoundTrip) {
    TrecVek5FormInfo_EditLinesAndCurves I;
    I.InitializeFromABCText(FirstFigure);
    ASSERT_EQ(I.Value.Points.size(), 3u);
    EXPECT_TRUE(I.Value.bArrow);
    // The text must come back character for character, including the trailing zeros and the
    // spelling of True and False.
    EXPECT_EQ(I.ToABCText(), FirstFigure);
    // Another code, plain text, and a figure with a character after its closing brace are all
    // refused. The record still holds nodes from the call before, so a refusal must also empty it.
    for (const char *NoFigure : {"{glh:0,20.0}", "abc", "{lac:1,2}x"}) {
        I.InitializeFromABCText(QString::fromUtf8(NoFigure));
        EXPECT_TRUE(I.Value.Points.empty()) << NoFigure;
    }
}

TEST_F(CurvesAndVoltas, NodesInsertedRemovedAndPadded) {
    // Insert: the last node current appends 4 mm to its right; the first of three inserts the midpoint.
    TrecVek5FormInfo_EditLinesAndCurves I = Figure({{0, 0}, {2, 2}, {4, 0}});
    // The return value is the index of the new node: 3 after appending behind node 2, and 1 for
    // the midpoint (1, 1) between nodes 0 and 1.
    EXPECT_EQ(I.InsertPoint(2), 3);
    EXPECT_EQ(I.Value.Points.back(), QPointF(8, 0));
    I = Figure({{0, 0}, {2, 2}, {4, 0}});
    EXPECT_EQ(I.InsertPoint(0), 1);
    EXPECT_EQ(I.Value.Points, (std::vector<QPointF>{{0, 0}, {1, 1}, {2, 2}, {4, 0}}));
    // In a Bézier chain one insertion adds a whole segment of three nodes, so 4 becomes 7 and the
    // count keeps the form 3n + 1.
    I = Figure(Row(4), true, true);
    I.InsertPoint(0);
    EXPECT_EQ(I.Value.Points.size(), 7u);

    // At least two nodes remain in a plain figure and four in a Bézier chain. Above that, a chain
    // loses three at a time, 7 to 4, where a plain figure loses one.
    const struct {
        int32_t Count;
        bool bBezierChain;
        size_t After;
    } Removes[] = {{2, false, 2}, {3, false, 2}, {7, true, 4}, {4, true, 4}};
    for (const auto &C : Removes) {
        I = Figure(Row(C.Count), C.bBezierChain, C.bBezierChain);
        const int32_t Current = I.RemovePoint(C.Count - 1);
        EXPECT_EQ(I.Value.Points.size(), C.After) << C.Count;
        // Removing the last node moves the current index to the new last one; where nothing was
        // removed it stays on the old last node.
        EXPECT_EQ(Current, int32_t(C.After) - 1) << C.Count;
    }

    // The count is raised to the next 3n + 1, but to no less than 4: 5 becomes 7, 1 becomes 4, and
    // 4 is left alone.
    const std::pair<int32_t, size_t> Pads[] = {{5, 7}, {3, 4}, {1, 4}, {2, 4}, {4, 4}};
    for (const auto &[Count, After] : Pads) {
        I = Figure(Row(Count));
        I.PadForBezier();
        EXPECT_EQ(I.Value.Points.size(), After) << Count;
        // Each added node lies 4 mm right of the one before. Five nodes end at x = 4, so two more
        // end at 4 + 8 = 12.
        EXPECT_EQ(I.Value.Points.back().x(), double(Count - 1) + 4.0 * double(After - size_t(Count)));
    }
}

TEST_F(CurvesAndVoltas, WholeOperations) {
    TrecVek5FormInfo_EditLinesAndCurves I = Figure({{-2, 1}, {1, 3}, {5, -1}});
    const auto Before = I.Value.Points;
    I.MirrorX();
    // The x values change sign about zero and the order of the nodes is turned round as well, so
    // the former last node (5, -1) comes first as (-5, -1). Doing it twice restores both.
    EXPECT_EQ(I.Value.Points.front(), QPointF(-5, -1));
    I.MirrorX();
    EXPECT_EQ(I.Value.Points, Before);
    // The bounds run from -2 to 5 and from -1 to 3, with their centre at (1.5, 1). Node 0
    // therefore goes from (-2, 1) to (-3.5, 0), and the move by 0.5 below brings it to (-3, 0).
    I.Centre();
    EXPECT_EQ(I.PointsBounds().center(), QPointF(0, 0));
    I.MovePoint(0, 0.5, 0); // (-5.5, 0) + 0.5, snapped
    EXPECT_EQ(I.Value.Points[0], QPointF(-3.0, 0.0));
    // Both values lie just past the middle between two half-millimetre steps, so they show
    // rounding to the nearest step: 0.26 goes up to 0.5 and -0.74 to -0.5.
    I.Value.Points = {{0.26, -0.74}};
    I.SnapAllToGrid();
    EXPECT_EQ(I.Value.Points[0], QPointF(0.5, -0.5));
}

TEST_F(CurvesAndVoltas, EditorKeysAndDragging) {
    TVek5FormEditLinesAndCurves Form;
    TrecVek5FormInfo_EditLinesAndCurves Info;
    Info.InitializeFromABCText(FirstFigure);
    // The form is filled and driven directly here, without HMI_RunDialog, so its state can be read
    // between the steps.
    HMI_FillDialog(Form, Info);
    TVek4DialogDriver D(Form);
    EXPECT_EQ(D.Text(QStringLiteral("ledABCText")), FirstFigure);
    EXPECT_EQ(D.Text(QStringLiteral("lblNodePos")), QStringLiteral("节点：X=-2.40, Y=-1.47"));
    // Width 2.07 + 2.40 = 4.47 and height 2.50 + 1.47 = 3.97, each rounded to one decimal.
    EXPECT_EQ(D.Text(QStringLiteral("lblSize")), QStringLiteral("大小：4.5 x 4.0 (mm)"));
    // W goes on from node 0 to node 1, so the S that follows moves that one from (0, 2.5) to (0.5,
    // 2.5).
    D.PressKey(Qt::Key_W);
    D.PressKey(Qt::Key_S); // node 1 right by half a millimetre
    EXPECT_EQ(Form.Info().Value.Points[1], QPointF(0.5, 2.5));
    // E inserts behind the current node 1 and makes the new node 2 current, which is then the one
    // R takes out again.
    D.PressKey(Qt::Key_E);
    EXPECT_EQ(Form.Info().Value.Points.size(), 4u);
    EXPECT_EQ(Form.CurrPtIndex(), 2);
    D.PressKey(Qt::Key_R);
    EXPECT_EQ(Form.Info().Value.Points.size(), 3u);

    QWidget *Image = D.Control(QStringLiteral("imgPreview"));
    // Asked from the form after the edits above, so the mouse positions follow the scale the
    // preview really uses.
    const QPoint Node0 = Form.WorldToDevice(Form.Info().Value.Points[0]);
    const auto Points = Form.Info().Value.Points;
    Drag(Image, Node0 + QPoint(60, 60), Node0 + QPoint(90, 90)); // away from every node
    EXPECT_EQ(Form.Info().Value.Points, Points);
    // A shift of two pixels each way still counts as a click: it selects node 0 and leaves its
    // place alone. Three pixels along one axis, below, already count as a drag.
    Drag(Image, Node0, Node0 + QPoint(2, -2));
    EXPECT_EQ(Form.Info().Value.Points, Points);
    EXPECT_EQ(Form.CurrPtIndex(), 0);
    Drag(Image, Node0, Node0 + QPoint(3, 0));
    const QPointF Moved = Form.Info().Value.Points[0];
    // The node lands where the pointer was let go. The conversion runs after the drop, so this
    // also relies on the drag leaving the scale and origin of the preview as they were.
    EXPECT_EQ(Moved, Form.DeviceToWorld(Node0 + QPoint(3, 0)));
    EXPECT_GT(Moved.x(), Points[0].x());

    // The Bézier box pads the nodes; the record comes back as the editor holds it.
    EXPECT_TRUE(D.SetChecked(QStringLiteral("cbCurve"), true));
    EXPECT_TRUE(D.SetChecked(QStringLiteral("cbBezier"), true));
    // Three nodes are one short of a Bézier segment, so ticking the box adds a fourth.
    EXPECT_EQ(Form.Info().Value.Points.size(), 4u);
    D.PressOK();
    Form.GetInfoFromHMI(Info);
    EXPECT_TRUE(Info.Value.bBezier);
    EXPECT_EQ(Info.Value.Points.size(), 4u);
}

TEST_F(CurvesAndVoltas, PickerEditsTheFigure) {
    TrecVek4FormInfo_GetABCTextOfAttachText Pick;
    Pick.SetToDefaultForExternalUsage();
    // Two scripts are queued before the run and used in order: this one for the picker, the next
    // for the editor that the picker's button opens. Swapping them would drive the wrong dialogs.
    HMI_ScriptNextDialog([](TVek4DialogDriver &D) {
        D.Dialog().findChild<QTabWidget *>(QStringLiteral("pgcPages"))->setCurrentIndex(9);
        EXPECT_TRUE(D.Enabled(QStringLiteral("btnEditLinesAndCurves")));
        // The click returns only after the nested editor has closed, so the OK below confirms the
        // picker with the edited code already in it.
        EXPECT_TRUE(D.Click(QStringLiteral("btnEditLinesAndCurves")));
        D.PressOK();
    });
    HMI_ScriptNextDialog([](TVek4DialogDriver &D) {
        EXPECT_EQ(D.Dialog().windowTitle(), QStringLiteral("编辑折线曲线"));
        EXPECT_TRUE(D.Click(QStringLiteral("btnInsertPoint")));
        D.PressOK();
    });
    EXPECT_TRUE(HMI_RunDialog<TFormVek4GetABCTextOfAttachText>(Pick, nullptr));
    TrecVek5FormInfo_EditLinesAndCurves Result;
    Result.InitializeFromABCText(Pick.ABCText);
    // The three nodes of the first figure plus the one inserted in the editor.
    EXPECT_EQ(Result.Value.Points.size(), 4u);

    // Another code opens on the first figure; Cancel leaves the final code.
    HMI_ScriptNextDialog([](TVek4DialogDriver &D) {
        EXPECT_TRUE(D.SetText(QStringLiteral("ledFinalText"), QStringLiteral("{glh:0,20.0}")));
        EXPECT_TRUE(D.Click(QStringLiteral("btnEditLinesAndCurves")));
        // Read after the nested editor was cancelled, so it shows that opening on the first figure
        // did not replace the typed code.
        EXPECT_EQ(D.Text(QStringLiteral("ledFinalText")), QStringLiteral("{glh:0,20.0}"));
        D.PressOK();
    });
    HMI_ScriptNextDialog([](TVek4DialogDriver &D) {
        EXPECT_EQ(D.Text(QStringLiteral("ledABCText")), FirstFigure);
        D.PressKey(Qt::Key_Escape);
    });
    EXPECT_TRUE(HMI_RunDialog<TFormVek4GetABCTextOfAttachText>(Pick, nullptr));
    EXPECT_EQ(Pick.ABCText, QStringLiteral("{glh:0,20.0}"));
}

TEST_F(CurvesAndVoltas, StandardVoltaFromControls) {
    using TSet = std::function<void(TVek4DialogDriver &)>;
    // Each row changes the controls from a fresh default dialog and names the volta text expected
    // after OK. An offset is written with two decimals behind a letter, and a pair of breaking
    // types can bring in a letter even with offset 0.00.
    const struct {
        const char *Name;
        TSet Set;
        const char *ABCText;
    } Cases[] = {
        {"default", [](TVek4DialogDriver &) {}, "1."},
        {"offset",
         [](TVek4DialogDriver &D) { D.SetText(QStringLiteral("ledExtraOffsetY"), QStringLiteral("0.5")); },
         "1.+A0.50"},
        {"wrap",
         [](TVek4DialogDriver &D) {
             D.SetIndex(QStringLiteral("cbbContinueTypeLeft"), 2);
             D.SetIndex(QStringLiteral("cbbContinueTypeRight"), 3);
         },
         "1.+L0.00"},
        {"other",
         [](TVek4DialogDriver &D) {
             // Index 5 is the "(其他)" item, the one that enables the box for free text.
             D.SetIndex(QStringLiteral("rdgText"), 5);
             EXPECT_TRUE(D.Enabled(QStringLiteral("cbbOtherText")));
             D.SetText(QStringLiteral("cbbOtherText"), QStringLiteral("rit."));
         },
         "rit."},
        {"none",
         [](TVek4DialogDriver &D) {
             D.SetIndex(QStringLiteral("rdgText"), 5);
             // The entry "(无)" is not taken literally; it stands for an empty volta text.
             D.SetText(QStringLiteral("cbbOtherText"), QStringLiteral("(无)"));
         },
         ""},
        {"not a number",
         [](TVek4DialogDriver &D) {
             // The step button leaves a text that is no number as it is, and OK still closes the
             // dialog, with the offset left out of the result.
             D.SetText(QStringLiteral("ledExtraOffsetY"), QStringLiteral("abc"));
             D.ClickUpDown(QStringLiteral("UpDownExtraOffsetY"), true);
             EXPECT_EQ(D.Text(QStringLiteral("ledExtraOffsetY")), QStringLiteral("abc"));
         },
         "1."},
    };
    for (const auto &C : Cases) {
        // A new record for each row, so no row inherits the settings of the one before.
        TrecVek4FormInfo_EditFangZi Info;
        HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
            EXPECT_EQ(D.Dialog().windowTitle(), QStringLiteral("添加房子"));
            EXPECT_FALSE(D.Enabled(QStringLiteral("cbbOtherText")));
            C.Set(D);
            D.PressOK();
        });
        EXPECT_TRUE(HMI_RunDialog<TVek4FormEditFangZi>(Info, nullptr)) << C.Name;
        EXPECT_EQ(Info.GetABCText(), QString::fromUtf8(C.ABCText)) << C.Name;
    }

    // A text of no item opens on "(其他)"; the wrap picture shows the cell of the pair; Cancel keeps it.
    TVek4FormEditFangZi Form;
    TrecVek4FormInfo_EditFangZi Info;
    Info.EditType = setChange;
    Info.InitializeFromABCText(QStringLiteral("I.+L0.00"));
    HMI_FillDialog(Form, Info);
    TVek4DialogDriver D(Form);
    EXPECT_EQ(D.Index(QStringLiteral("rdgText")), 5);
    EXPECT_EQ(D.Text(QStringLiteral("cbbOtherText")), QStringLiteral("I."));
    // The cells lie in one column, four of 61 pixels for each left type, which makes 244 per
    // block: 2 * 244 + 3 * 61 = 671.
    EXPECT_EQ(TVek4FormEditFangZi::WrapTypeCellTop(2, 3), 2 * 244 + 3 * 61);
    const QImage Cell = TVek4FormEditFangZi::WrapTypesPicture().copy(0, 2 * 244 + 3 * 61, 244, 61);
    // QImage equality also compares the pixel format, so the shown bitmap is converted before the
    // comparison.
    EXPECT_EQ(Form.imgPreviewForWrapTypes->Bitmap().convertToFormat(QImage::Format_RGB32), Cell);
    // Guards the check above: if all cells looked alike, a picture of the wrong pair would pass
    // too.
    EXPECT_NE(Cell, TVek4FormEditFangZi::WrapTypesPicture().copy(0, 0, 244, 61));

    const TrecVek4FormInfo_EditFangZi Before = Info;
    HMI_ScriptNextDialog([](TVek4DialogDriver &D) {
        D.SetIndex(QStringLiteral("rdgText"), 1);
        D.PressCancel();
    });
    EXPECT_FALSE(HMI_RunDialog<TVek4FormEditFangZi>(Info, nullptr));
    EXPECT_EQ(Info.AFangZiTextInfo, Before.AFangZiTextInfo);
}

TEST_F(CurvesAndVoltas, StandardArcArrowAndForcedOffset) {
    TrecVek4FormInfo_EditArc Info;
    // Starts with an arrow style set, so the check for aasNone shows that the tuplet number really
    // clears it and does not just disable the box.
    Info.ArcABCInfo.ArrowStyle = aasDot;
    QStringList Messages;
    HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
        EXPECT_EQ(D.Dialog().windowTitle(), QStringLiteral("修改弧线(标准弧线，普通弧线)"));
        EXPECT_FALSE(D.Enabled(QStringLiteral("ledVertOffsetCoef")));
        EXPECT_TRUE(D.SetValue(QStringLiteral("sedTupletNumber"), 3));
        EXPECT_FALSE(D.Enabled(QStringLiteral("cbbArrowStyle")));
        EXPECT_EQ(D.Index(QStringLiteral("cbbArrowStyle")), int32_t(aasNone));
        EXPECT_TRUE(D.SetChecked(QStringLiteral("cbForceVertLocation"), true));
        // The box is enabled now, so its text is checked and OK is refused; the same text passes
        // in the second dialog, where the box is disabled.
        EXPECT_TRUE(D.SetText(QStringLiteral("ledVertOffsetCoef"), QStringLiteral("abc")));
        D.PressOK();
        EXPECT_TRUE(D.IsOpen());
        // Copied out because the driver is only at hand inside the script, while the comparison
        // follows after the run.
        Messages = D.Messages();
        EXPECT_TRUE(D.SetText(QStringLiteral("ledVertOffsetCoef"), QStringLiteral("0.30")));
        D.PressOK();
    });
    EXPECT_TRUE(HMI_RunDialog<TVek4FormEditArc>(Info, nullptr));
    EXPECT_EQ(Messages, QStringList{QStringLiteral("存在非法数值！")});
    EXPECT_EQ(Info.ArcABCInfo.TupletNumber, 3);
    EXPECT_EQ(Info.ArcABCInfo.ArrowStyle, aasNone);
    EXPECT_FLOAT_EQ(Info.ArcABCInfo.ExtraVertOffsetCoef, 0.30f);

    HMI_ScriptNextDialog([](TVek4DialogDriver &D) {
        // The record has no separate flag set here: the stored offset of 0.30 is enough for the
        // dialog to open with the box checked.
        EXPECT_TRUE(D.Checked(QStringLiteral("cbForceVertLocation")));
        EXPECT_TRUE(D.SetChecked(QStringLiteral("cbForceVertLocation"), false));
        EXPECT_TRUE(
            D.SetText(QStringLiteral("ledVertOffsetCoef"), QStringLiteral("abc"))); // disabled: not checked
        D.PressOK();
        EXPECT_FALSE(D.IsOpen());
    });
    EXPECT_TRUE(HMI_RunDialog<TVek4FormEditArc>(Info, nullptr));
    // Unchecking resets the stored offset to exactly zero instead of keeping the earlier 0.30.
    EXPECT_EQ(Info.ArcABCInfo.ExtraVertOffsetCoef, 0.0f);

    const TrecVek4FormInfo_EditArc Before = Info;
    HMI_ScriptNextDialog([](TVek4DialogDriver &D) {
        // The duration is changed before Esc so that an edit written back despite the cancel would
        // show in the comparison.
        D.SetValue(QStringLiteral("sedDuration"), 7);
        D.PressKey(Qt::Key_Escape);
    });
    EXPECT_FALSE(HMI_RunDialog<TVek4FormEditArc>(Info, nullptr));
    EXPECT_EQ(Info.ArcABCInfo, Before.ArcABCInfo);
}

TEST_F(CurvesAndVoltas, CommasInsideBracesStay) {
    const QString Typed = QStringLiteral("转{1=D,2/4}, 渐快");
    const QString Stored = TVek4FormEditAttachText::EscapeCommas(Typed);
    // Only the comma outside the braces is replaced, by a backslash and 00044, 44 being the
    // character code of a comma. The one between 1=D and 2/4 has to stay, or the braces would no
    // longer read as key and metre, which the element check below looks for.
    EXPECT_EQ(Stored, QStringLiteral("转{1=D,2/4}\\00044 渐快"));
    EXPECT_EQ(TVek4FormEditAttachText::UnescapeCommas(Stored), Typed);
    const TVek4TextElementArray Elements = ABC_Text_GetElementArray(Stored);
    EXPECT_TRUE(std::any_of(Elements.begin(), Elements.end(),
                            [](const TRecVek4TextElement &E) { return E.aType == stetKeyAndMeters; }));
}

TEST_F(CurvesAndVoltas, SpecialTextPreviewShowsOtherAttachmentsWithAuxLines) {
    TrecVek4SymbolAttachText AnchorRec, OtherRec;
    AnchorRec.InitializeToNormalText(QStringLiteral("5"), fuAttachText1, TVek4AttachmentsOcupyTypes());
    OtherRec.InitializeToNormalText(QStringLiteral("WW"), fuAttachText1, TVek4AttachmentsOcupyTypes());
    TVek4SymbolAttachText Anchor(AnchorRec), Other(OtherRec);
    Anchor.SetPos(TGPPointF(50, 50));
    // Set 15 to the side and 12 in height from the anchor, so the other attachment does not
    // coincide with it.
    Other.SetPos(TGPPointF(35, 62));
    TrecVek4FormInfo_EditAttachments Info;
    Info.SetToDefaultForAddText();
    Info.Value.Text.SetABCText(QStringLiteral("rit."));
    // Every call builds a new form, so nothing drawn for one combination can show up in the next.
    // The picture is returned as a copy because the form is gone when the lambda ends.
    const auto Preview = [&](bool bWithOther, bool bAuxLine) {
        TVek4FormEditAttachText Form;
        Form.SetAnchorSymbol(&Anchor);
        if (bWithOther) Form.SetOtherAttachments({&Other});
        HMI_FillDialog(Form, Info);
        Form.cbAuxLine->setChecked(bAuxLine);
        // Redrawn explicitly after the box is set, so that the picture matches the requested
        // state.
        Form.RedrawPreview();
        return Form.imgPreview->Bitmap().copy();
    };
    // The two comparisons belong together: the other attachment changes the picture while the
    // auxiliary lines are on and leaves it identical while they are off.
    EXPECT_NE(Preview(true, true), Preview(false, true));
    EXPECT_EQ(Preview(true, false), Preview(false, false));
}
