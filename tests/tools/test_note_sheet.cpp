// The note sheet measured: every note of it is engraved as jianpu is read. Correct output: the digit in its
// frame; high octave dots stacked upwards above the digit and low ones downwards below the digit and its
// underlines; underlines stacked below the digit, starting under its left part; right dots and dashes in a
// row to the right of the digit, dots at the dot height and dashes at mid-digit; the accidental before the
// digit; every mark inside the note's bounds and no note overlapping another.

#include "../foundation/GuiAppForTests.h"

#include "Vek4.Basic.DocumentScope.h"
#include "MyUtils.GDIPlus.Path.h"
#include "MyUtils.GDIPlus.Surface.h"
#include "NoteSheet.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Basic.MusicFont.h"
#include "Vek4.Basic.PureNoteStyle.h"

#include <gtest/gtest.h>

#include <set>

namespace {

constexpr double Eps = 1e-3;

QRectF Ink(const TKtPath &P) {
    return P.ToQPainterPath().boundingRect();
}

// The marks of one element, nearest the digit first as the element lists them.
std::vector<QRectF> Marks(const TKtPathPtr &P) {
    std::vector<QRectF> r;
    if (P)
        for (int32_t i = 0; i < P->FigureCount(); ++i)
            r.push_back(Ink(P->Figure(i)));
    return r;
}

std::string Describe(const TNoteSheetNote &n) {
    return n.Note.MusicNote.ToABCText(false).toStdString() + " sub " +
           std::to_string(n.Note.GetStyleIndex().SubStyle) + (n.bScript ? " script" : "");
}

class NoteSheetTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(EnsureGuiApplication());
        MusicFont_Create();
        Scope = new TVek4DocumentScope(nullptr, TVek4DocumentScope::dssDefaults);
        TKtGraphics g;
        g.SetPageUnit(UnitMillimeter);
        sheet = new TNoteSheet(NoteSheet_Build(&g));
    }
    static void TearDownTestSuite() {
        delete sheet;
        sheet = nullptr;
        delete Scope;
        Scope = nullptr;
        MusicFont_Free();
    }
    static TNoteSheet *sheet;
    static TVek4DocumentScope *Scope;
};
TNoteSheet *NoteSheetTest::sheet = nullptr;
TVek4DocumentScope *NoteSheetTest::Scope = nullptr;

TEST_F(NoteSheetTest, CoversEveryDurationOctaveAccidentalFaceAndSubStyle) {
    std::set<int> durations, octaves, accidentals, subStyles;
    std::set<std::pair<int, int>> durationOctave;
    for (const TNoteSheetNote &n : sheet->Notes) {
        const TrecVek4Pitch &p = n.Note.MusicNote.Pitch;
        durations.insert(n.Note.GetDuration());
        octaves.insert(p.Octave);
        accidentals.insert(p.Accidental);
        subStyles.insert(n.Note.GetStyleIndex().SubStyle);
        durationOctave.insert({n.Note.GetDuration(), p.Octave});
    }
    EXPECT_EQ(durationOctave.size(), 21u * 7u);
    EXPECT_EQ(durations.size(), 21u);
    EXPECT_EQ(*octaves.begin(), -3);
    EXPECT_EQ(*octaves.rbegin(), 3);
    EXPECT_EQ(accidentals.size(), 4u);
    EXPECT_EQ(subStyles.size(), 8u);
    EXPECT_EQ(std::count_if(sheet->Notes.begin(), sheet->Notes.end(),
                            [](const TNoteSheetNote &n) { return n.bScript; }),
              9);
}

TEST_F(NoteSheetTest, EveryNoteIsEngravedInPlace) {
    for (const TNoteSheetNote &n : sheet->Notes) {
        SCOPED_TRACE(Describe(n));
        const TrecVek4PureNoteStyle &S = *n.Note.GetStylePtr();
        const double W = S.GetDigitWidth(), H = S.GetDigitHeight();
        const double ox = n.Origin.x(), oy = n.Origin.y();
        TrecPureNoteElementCountInfo c;
        n.Note.GetElementCountInfo(c);
        // An italic note is an upright one sheared about the digit's bottom line: shear it back and measure
        // it as upright.
        TPureNoteElementPaths P;
        for (int e = 0; e < 7; ++e) {
            P[e] = KtPath_Clone(n.Paths[e].get());
            if (P[e] && S.bItalic) {
                P[e]->Translate(-ox, -oy);
                TKtGDIPlusPath::PathItalic(P[e].get(), -PureNoteStyle_ItalicAngle);
                P[e]->Translate(ox, oy);
            }
        }

        // The note was placed by its left edge and the middle of its digit.
        EXPECT_NEAR(n.Bounds.left(), n.RefPt.x(), Eps);
        EXPECT_NEAR(oy - H / 2, n.RefPt.y(), Eps);

        ASSERT_NE(P[pneDigit], nullptr);
        const QRectF digit = Ink(*P[pneDigit]);
        EXPECT_GE(digit.left(), ox - W / 2 - Eps);
        EXPECT_LE(digit.right(), ox + W / 2 + Eps);
        EXPECT_GE(digit.top(), oy - H - Eps);
        EXPECT_LE(digit.bottom(), oy + Eps);
        EXPECT_GT(digit.height(), 0.3 * H);
        const double digitLeft = ox - W / 2, digitRight = ox + W / 2;

        if (c.AccidentalCount > 0) {
            ASSERT_NE(P[pneAccidental], nullptr);
            const QRectF acc = Ink(*P[pneAccidental]);
            EXPECT_LT(acc.right(), digitLeft);
            EXPECT_LT(acc.top(), oy - H / 2);
            EXPECT_GT(acc.bottom(), oy - H / 2);
        } else {
            EXPECT_EQ(P[pneAccidental], nullptr);
        }

        const QRectF underlineArea = P[pneUnderlines] ? Ink(*P[pneUnderlines]) : QRectF();
        if (c.UnderlineCount > 0) {
            EXPECT_GT(underlineArea.top(), oy);
            EXPECT_LT(underlineArea.left(), ox);
        } else {
            EXPECT_EQ(P[pneUnderlines], nullptr);
        }
        if (c.OctaveDotCount > 0) {
            ASSERT_NE(P[pneOctaveDots], nullptr);
            const QRectF dots = Ink(*P[pneOctaveDots]);
            if (c.OctaveDotHighCount > 0) {
                EXPECT_LT(dots.bottom(), oy - H);
            } else {
                EXPECT_GT(dots.top(), c.UnderlineCount > 0 ? underlineArea.bottom() : oy);
            }
        } else {
            EXPECT_EQ(P[pneOctaveDots], nullptr);
        }
        if (c.RightDotCount > 0) {
            const QRectF dots = Ink(*P[pneRightDots]);
            EXPECT_GT(dots.left(), digitRight);
            EXPECT_LT(dots.bottom(), oy);
            if (c.UnderlineCount > 0) { EXPECT_NEAR(underlineArea.right(), dots.right(), 0.05); }
        }
        if (c.RightLineCount > 0) {
            const QRectF dashes = Ink(*P[pneRightLines]);
            EXPECT_GT(dashes.left(), digitRight);
            EXPECT_NEAR(dashes.center().y(), oy - H / 2, 0.05);
        }
        EXPECT_EQ(P[pneGraceNotes], nullptr);

        if (!n.bScript) {
            // Mark by mark: counts, order and spacing.
            const auto high = c.OctaveDotHighCount > 0 ? Marks(P[pneOctaveDots]) : std::vector<QRectF>();
            const auto low = c.OctaveDotLowCount > 0 ? Marks(P[pneOctaveDots]) : std::vector<QRectF>();
            EXPECT_EQ(int(high.size()), c.OctaveDotHighCount);
            EXPECT_EQ(int(low.size()), c.OctaveDotLowCount);
            for (size_t i = 1; i < high.size(); ++i)
                EXPECT_LT(high[i].bottom(), high[i - 1].top());
            for (size_t i = 1; i < low.size(); ++i)
                EXPECT_GT(low[i].top(), low[i - 1].bottom());
            for (const QRectF &d : high)
                EXPECT_NEAR(d.center().x(), ox, Eps);
            for (const QRectF &d : low)
                EXPECT_NEAR(d.center().x(), ox, Eps);

            const auto bars = Marks(P[pneUnderlines]);
            EXPECT_EQ(int(bars.size()), c.UnderlineCount);
            for (size_t i = 0; i < bars.size(); ++i) {
                EXPECT_NEAR(bars[i].left(), ox - S.GetUnderLineWidth() / 2, Eps);
                if (i > 0) { EXPECT_GT(bars[i].top(), bars[i - 1].bottom()); }
            }

            const auto dots = Marks(P[pneRightDots]);
            EXPECT_EQ(int(dots.size()), c.RightDotCount);
            for (size_t i = 1; i < dots.size(); ++i) {
                EXPECT_GT(dots[i].left(), dots[i - 1].right());
                EXPECT_NEAR(dots[i].center().y(), dots[0].center().y(), Eps);
            }

            const auto dashes = Marks(P[pneRightLines]);
            EXPECT_EQ(int(dashes.size()), c.RightLineCount);
            for (size_t i = 1; i < dashes.size(); ++i) {
                EXPECT_GT(dashes[i].left(), dashes[i - 1].right());
                EXPECT_NEAR(dashes[i].center().y(), oy - H / 2, Eps);
            }

            // Where a mark makes an edge of the bounds, the ink reaches it (the accidental's middle sits a
            // hair off its box's middle); digits themselves may be narrower and lower than their frame.
            const QRectF ink = PureNotePaths_GetBounds(P);
            if (c.AccidentalCount > 0) { EXPECT_NEAR(ink.left(), n.Bounds.left(), Eps); }
            if (c.AccidentalCount > 0 || c.OctaveDotHighCount > 0) {
                EXPECT_NEAR(ink.top(), n.Bounds.top(), 0.01);
            }
            if (c.UnderlineCount > 0 || c.OctaveDotLowCount > 0) {
                EXPECT_NEAR(ink.bottom(), n.Bounds.bottom(), Eps);
            }
            if (c.RightDotCount > 0 || c.RightLineCount > 0) { EXPECT_NEAR(ink.right(), n.Bounds.right(), Eps); }
        }
        // The ink stays inside the note's bounds.
        const QRectF all = PureNotePaths_GetBounds(P);
        EXPECT_GE(all.left(), n.Bounds.left() - 0.01);
        EXPECT_GE(all.top(), n.Bounds.top() - 0.01);
        EXPECT_LE(all.bottom(), n.Bounds.bottom() + 0.01);
        EXPECT_LE(all.right(), n.Bounds.right() + 0.01);
    }
}

TEST_F(NoteSheetTest, NotesStayApartAndOnThePage) {
    const QRectF page(QPointF(0, 0), sheet->PageSize);
    const auto &notes = sheet->Notes;
    for (size_t i = 0; i < notes.size(); ++i) {
        const QRectF a = PureNotePaths_GetBounds(notes[i].Paths);
        EXPECT_TRUE(page.contains(a)) << Describe(notes[i]);
        for (size_t j = i + 1; j < notes.size(); ++j)
            EXPECT_FALSE(a.intersects(PureNotePaths_GetBounds(notes[j].Paths)))
                << Describe(notes[i]) << " / " << Describe(notes[j]);
    }
}

TEST_F(NoteSheetTest, DrawsInk) {
    const QImage image = NoteSheet_Render(*sheet, 4);
    EXPECT_EQ(image.width(), qRound(sheet->PageSize.width() * 4));
    // The middle of the first note's digit 1 is black, the page corner white.
    const TNoteSheetNote &first = sheet->Notes.front();
    const QRectF digit = Ink(*first.Paths[pneDigit]);
    int black = 0;
    for (int x = int(digit.left() * 4); x <= int(digit.right() * 4); ++x)
        black += qGray(image.pixel(x, int(digit.center().y() * 4))) < 128;
    EXPECT_GT(black, 0);
    EXPECT_EQ(image.pixel(1, 1), qRgb(255, 255, 255));
}

} // namespace
