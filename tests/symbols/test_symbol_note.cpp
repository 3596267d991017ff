// The note symbol engraved as jianpu is read. Correct output: seven groups in a fixed order; octave dots
// centred over or under the digit (the low ones below the underlines); underlines under the digit, hidden
// while the page model beams them; right dots at the dot height and dashes at mid-digit; chords stacked
// upwards by the document's spacing with one set of underlines and, by default, one right duration raised to
// the chord's middle; grace notes small, above and beside the note, under a slur bending towards it.
// Numbers: main digit 3 x 2.4 mm, octave dots 0.75 mm, underlines 0.21 mm thick and 1.92 mm long.

#include "SymbolTestSupport.h"

#include "Vek4.ABC.SymbolNote.h"
#include "Vek4.Symbol.Note.h"

namespace {

TrecVek4SymbolNote NoteRec(const QString &AText) {
    TrecVek4SymbolNote rec;
    EXPECT_TRUE(ABC_Note_TextToSymbolRec(AText, rec)) << AText.toStdString();
    return rec;
}

std::unique_ptr<TVek4SymbolNote> Built(const QString &AText) {
    auto s = std::make_unique<TVek4SymbolNote>(NoteRec(AText));
    s->Update(false);
    return s;
}

QRectF GroupInk(TVek4SymbolNote &ANote, int AGroup) {
    const auto &e = static_cast<const TVek4SymbolElementFillPath &>(ANote.ReadElement(AGroup));
    return Ink(e.Path());
}

int GroupFigures(TVek4SymbolNote &ANote, int AGroup) {
    const auto &e = static_cast<const TVek4SymbolElementFillPath &>(ANote.ReadElement(AGroup));
    return e.Path() ? e.Path()->FigureCount() : 0;
}

constexpr double Tol = 0.02;

// The ink of a note digit of face 0 at the main digit size, as the music font draws it.
QRectF DigitInk(const TKtGraphics &g, TVek4Digit ADigit) {
    return Ink(CreatePath_NoteDigit(&g, ADigit, dfFace0, TGPSizeF(W, H)).get());
}

} // namespace

TEST_F(SymbolTest, SingleNotesPlaceDotsAndLinesAroundTheDigit) {
    DocOptions().bAutoBeam = false;
    struct Row {
        const char *Text;
        int Group;       // the group measured
        QRectF Expected; // its ink
    };
    const Row rows[] = {
        {"5g_", 2, QRectF(-0.375, -4.275, 0.75, 0.75)},  // one dot 0.3 H above the digit
        {"5g_", 3, QRectF(-0.96, 0.645, 1.92, 0.21)},    // underline 0.25 H below it
        {"1d__", 2, QRectF(-0.375, 1.875, 0.75, 0.75)},  // a low dot below two underlines
        {"1d__", 3, QRectF(-0.96, 0.645, 1.92, 0.81)},   // the two underlines 0.2 H apart
        {"2.", 4, QRectF(1.785, -1.575, 0.75, 0.75)},    // the dot 0.9 W right, 0.4 H up
        {"3-", 5, QRectF(1.44, -1.725, 1.92, 0.45)},     // the dash one W right, at mid-digit
        {"1ggg", 2, QRectF(-0.375, -6.255, 0.75, 2.73)}, // three dots 0.33 H apart
    };
    for (const Row &r : rows) {
        const auto note = Built(r.Text);
        ASSERT_EQ(note->ElementsCount(), 7) << r.Text;
        ExpectRectNear(GroupInk(*note, r.Group), r.Expected, Tol,
                       std::string(r.Text) + " group " + std::to_string(r.Group));
    }

    // The digit group is the font's digit in the digit frame (x -1.2..1.2, y -3..0).
    const auto five = Built("5");
    ExpectRectNear(GroupInk(*five, 0), DigitInk(g, Digit5), 1e-5);
    EXPECT_TRUE(QRectF(-1.2, -3, 2.4, 3).contains(DigitInk(g, Digit5)));

    // The layout box holds every mark; the accidental stands before the digit.
    const auto sharp = Built("#4g_");
    ExpectRectNear(sharp->Bounds(), QRectF(-1.44 - 1.26, -4.275, 1.26 + 1.44 + 1.2, 4.275 + 0.855), Tol);
    EXPECT_LE(GroupInk(*sharp, 1).right(), -1.44 + Tol);
    EXPECT_FALSE(GroupInk(*sharp, 1).isEmpty());
    for (int k : {4, 5, 6})
        EXPECT_EQ(GroupFigures(*sharp, k), 0) << k;
}

TEST_F(SymbolTest, HideMasksLeaveGroupsOutInTemporaryVoicesAndUnderBeams) {
    struct Row {
        TVek4SymbolHideLevel Level;
        bool bInBranch, bAutoBeam;
        uint32_t Mask;
    };
    const Row rows[] = {
        {shlNone, false, true, 8},      {shlNone, false, false, 0},     {shlAll, false, true, 0},
        {shlDigitOnly, false, true, 8}, {shlDigitOnly, true, false, 3}, {shlDurationExclude, true, true, 15},
        {shlAll, true, false, 127},     {shlOther, true, true, 8},
    };
    for (const Row &r : rows) {
        DocOptions().bAutoBeam = r.bAutoBeam;
        EXPECT_EQ(SymbolNote_GetHideMask(r.Level, r.bInBranch), r.Mask)
            << r.Level << (r.bInBranch ? " in branch" : "") << (r.bAutoBeam ? " auto beam" : "");
    }

    // Under automatic beams the underlines are the page model's; the other groups stay with the note.
    DocOptions().bAutoBeam = true;
    const auto beamed = Built("#5g_");
    EXPECT_EQ(GroupFigures(*beamed, 3), 0);
    EXPECT_GT(GroupFigures(*beamed, 0), 0);

    DocOptions().bAutoBeam = false;
    TVek4SymbolNote inBranch(NoteRec("#5g_"));
    inBranch.SetHideLevel(shlDigitOnly);
    inBranch.bWithinAttachBranch = true;
    inBranch.Update(false);
    ASSERT_EQ(inBranch.ElementsCount(), 7);
    EXPECT_EQ(GroupFigures(inBranch, 0), 0);
    EXPECT_EQ(GroupFigures(inBranch, 1), 0);
    EXPECT_GT(GroupFigures(inBranch, 2), 0);
    EXPECT_GT(GroupFigures(inBranch, 3), 0);
}

TEST_F(SymbolTest, ChordsStackUpwardsByTheDocumentsSpacing) {
    DocOptions().bAutoBeam = false;
    // Not in gap mode every step is 1.7 digit heights.
    const auto chord = Built("[351]");
    EXPECT_EQ(chord->SymbolRec.GetMainNotePitch().Digit, Digit1) << "the lowest pitch is the main one";
    EXPECT_NEAR(chord->SymbolRec.GetChordNotePosY(1, true), -5.1, 1e-5);
    EXPECT_NEAR(chord->SymbolRec.GetChordNotePosY(2, true), -10.2, 1e-5);
    const QRectF stack = GroupInk(*chord, 0);
    EXPECT_NEAR(stack.top(), DigitInk(g, Digit5).top() - 10.2, 1e-4);
    EXPECT_NEAR(stack.bottom(), DigitInk(g, Digit1).bottom(), 1e-4);

    // In gap mode the ink of neighbours stands 0.4 digit heights apart, octave dots included: the upper
    // digit's bottom lies 0.4 H above the top of the lower note's high dot (at -4.275).
    DocOptions().Param_Chord.NoteSpacing.bGapMode = true;
    const auto gap = Built("[5g1g]");
    EXPECT_NEAR(gap->SymbolRec.GetChordNotePosY(1, true), -4.275 - 1.2, 1e-4);

    // One set of underlines, and the lowest note's low dots under them rather than under its digit.
    DocOptions().Param_Chord.NoteSpacing.bGapMode = false;
    const auto low = Built("[1d3]_");
    EXPECT_EQ(GroupFigures(*low, 3), 1);
    ExpectRectNear(GroupInk(*low, 2), QRectF(-0.375, 1.275, 0.75, 0.75), Tol);
    EXPECT_NEAR(GroupInk(*low, 0).bottom(), DigitInk(g, Digit1).bottom(), 1e-4);
    EXPECT_EQ(GroupFigures(*low, 1), 0);
    EXPECT_EQ(GroupFigures(*low, 5), 0);
}

TEST_F(SymbolTest, ChordsShareOneRightDurationAtTheirMiddleByDefault) {
    // Chord from -13.2 to 0: its middle is -6.6, where the shared dash and the shared dot stand.
    const auto half = Built("[135]-");
    ExpectRectNear(GroupInk(*half, 4), QRectF(1.44, -6.6 - 0.225, 1.92, 0.45), Tol);
    EXPECT_LE(GroupInk(*half, 0).right(), 1.2 + Tol) << "no dash beside each note";

    const auto dotted = Built("[135].");
    ExpectRectNear(GroupInk(*dotted, 4), QRectF(1.785, -6.6 - 0.375, 0.75, 0.75), Tol);

    // Shared at the bottom: no raise.
    DocOptions().Param_Chord.SetChordRightDurationStyle(crdsLineCommonBottom_DotCommonBottom);
    const auto bottom = Built("[135]-");
    ExpectRectNear(GroupInk(*bottom, 4), QRectF(1.44, -1.725, 1.92, 0.45), Tol);

    // Not shared: every note has its own dash, and there is no shared group.
    DocOptions().Param_Chord.SetChordRightDurationStyle(crdsLineNoCommon_DotNoCommon);
    const auto own = Built("[135]-");
    EXPECT_EQ(GroupFigures(*own, 4), 0);
    EXPECT_NEAR(GroupInk(*own, 0).right(), 3.36, Tol);
}

TEST_F(SymbolTest, GraceNotesStandAboveBesideTheNoteUnderASlur) {
    // Two sixteenth grace notes in the grace size (0.65): digits 1.95 high, the group's right edge 0.1 W
    // left of the note, their bottom level with the top of the main digit.
    const auto left = Built("{12}3");
    float gap = 0;
    const QRectF box = left->SymbolRec.GetBounds_Grace(gap, false);
    EXPECT_NEAR(gap, 1.56, 1e-5);
    EXPECT_NEAR(box.right(), -1.2 - 0.24, 1e-5);
    EXPECT_NEAR(box.top(), -3 - 1.95, 1e-5);
    // The ink keeps within the group's columns; the slur hangs below its underlines, above the baseline.
    const QRectF group = GroupInk(*left, 6);
    EXPECT_GE(group.left(), box.left() - Tol);
    EXPECT_LE(group.right(), box.right() + Tol);
    EXPECT_NEAR(group.top(), box.top(), Tol);
    EXPECT_GT(group.bottom(), box.bottom());
    EXPECT_LT(group.bottom(), 0);

    TrecVek4SymbolNote rec = NoteRec("{12}3");
    rec.GraceNote.Options.bRight = true;
    TVek4SymbolNote right(rec);
    right.Update(false);
    const QRectF rightBox = right.SymbolRec.GetBounds_Grace(gap, false);
    EXPECT_NEAR(rightBox.left(), 1.2 + 0.24, 1e-5);
    EXPECT_GE(GroupInk(right, 6).left(), rightBox.left() - Tol);

    // The slur is a quarter of an ellipse: on the left from the bottom point up to the left point, on the
    // right from the right point down to the bottom point, as a band T thick.
    const QRectF ellipse(0, 0, 4, 2);
    ExpectRectNear(Ink(SymbolNote_CreateGraceArcPath(ellipse, 0.2f, false).get()), QRectF(-0.1, 1, 2.1, 1.1),
                   1e-3);
    ExpectRectNear(Ink(SymbolNote_CreateGraceArcPath(ellipse, 0.2f, true).get()), QRectF(2, 1, 2.1, 1.1),
                   1e-3);
}

TEST_F(SymbolTest, PositionInsideANoteMapsToTheDurationReached) {
    TVek4SymbolNote whole(NoteRec("1---"));
    whole.CalcInfo.DV.DV = 4;
    whole.SetAWCoef(4); // dashes every 2.4 mm, the advance width 9.6 mm
    struct Row {
        float Pos, DV;
    };
    for (const Row &r : {Row{-1, 0}, Row{0, 0}, Row{1.2f, 0.5f}, Row{2.4f, 1}, Row{3.6f, 1.5f},
                         Row{8.4f, 3.5f}, Row{9.6f, 4}, Row{20, 4}})
        EXPECT_NEAR(whole.GetDVOffsetFromPosOffset(r.Pos), r.DV, 1e-4) << r.Pos;

    TVek4SymbolNote quarter(NoteRec("1"));
    quarter.CalcInfo.DV.DV = 1;
    quarter.SetAWCoef(2);
    EXPECT_NEAR(quarter.GetDVOffsetFromPosOffset(2.4f), 0.5f, 1e-5);
}

TEST_F(SymbolTest, ChordAndGraceBuildersPlaceTheirOutlinesAtAPoint) {
    TrecVek4Pitch one, five;
    one.Initialize_ToNormalPitch(Digit1, 0, ssNone);
    five.Initialize_ToNormalPitch(Digit5, 0, ssSharp);
    TSymbolNoteElementPaths paths;
    TGPRectF bounds;
    SymbolNote_CreateChordPathsAt(&g, TGPPointF(10, 20), bounds, paths, TrecVek4NoteStyleIndex(),
                                  {one, five});
    EXPECT_NEAR(bounds.left(), 10, 1e-5);
    EXPECT_NEAR(Ink(paths[0].get()).left(), 10, Tol) << "the accidental of the upper note is the left edge";
    EXPECT_NEAR(Ink(paths[0].get()).bottom(), 20 + DigitInk(g, Digit1).bottom(), 1e-4);

    TKtPathPtr grace;
    SymbolNote_CreateGraceGroupPathAt(&g, TGPPointF(5, 6), bounds, grace, 0, false, true, {one, five});
    EXPECT_NEAR(bounds.left(), 5, 1e-5);
    EXPECT_GE(Ink(grace.get()).left(), bounds.left() - Tol);
    EXPECT_LE(Ink(grace.get()).right(), bounds.right() + Tol);
}
