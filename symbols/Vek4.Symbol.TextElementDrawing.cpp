/*
 * Builds the outlines and boxes of the special elements of a text: signs inside a measure, framed
 * bar numbers, chord names, notes in a circle, scattered text, and figures of lines and curves. A
 * builder empties its box first, so a text it cannot read leaves an empty box and no path, which a
 * row layout takes as nothing drawn. The start point is the left end of the middle line, except
 * for bar numbers, which stand on it with their bottom edge. Several builders lay their parts out
 * at a convenient origin and move or scale outline and box together at the end; that order matters
 * wherever scaling is about the start point.
 */
#include "Vek4.Symbol.TextElementDrawing.h"

#include "MyUtils.GDIPlus.Path.h"
#include "MyUtils.GDIPlus.Transform.h"
#include "Vek4.ABC.Common.h"
#include "Vek4.ABC.SymbolNote.h"
#include "Vek4.Basic.CoreFont.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Basic.MusicFont.h"
#include "Vek4.Symbol.Common.h"
#include "Vek4.Symbol.Note.h"
#include "Vek4.Symbol.TextElement.h"
#include "Vek4.TitleBlock.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

using namespace TKtGDIPlusPath;

namespace {

// Shared by the frames of bar numbers and chord names and by the rings around notes.
constexpr float kFrameThickness = 0.2f;
// Added left and right of a bar number, and on all four sides of a framed chord name.
constexpr float kBarNumberPadding = 0.7f;

void Unite(TGPRectF &ABox, const TGPRectF &R) {
    RectF_UnionEx(ABox, R, false, false);
}

// The height of a text's box in a role at scale 1; 0 without a font.
float TextHeight(TVek4FontUsage AFontUsage, const QString &AText) {
    TGPRectF r;
    TextPath_GetCachedAtPos(AFontUsage, AText, TGPPointF(0, 0), true, r, rpLeftTop);
    return float(r.height());
}

// A text scaled to AHeight (of its box) in both directions, its APos point on APt.
TKtPathPtr TextAtHeight(TVek4FontUsage AFontUsage, const QString &AText, float AHeight, TGPPointF APt,
                        TTextRectPos APos, TGPRectF &ABounds, bool bOnlyCalc) {
    RectF_SetEmpty(ABounds);
    const float h = TextHeight(AFontUsage, AText);
    // Written as a negation so that a NaN height is refused along with zero; otherwise the
    // division below would give a useless scale.
    if (!(h > 0)) return nullptr;
    // A box 2 high at scale 1 that must be 5 high gives k = 2.5, and the width grows by the same
    // factor.
    const float k = AHeight / h;
    return TextPath_GetScaledAtPos(AFontUsage, AText, APt, bOnlyCalc, ABounds, k, k, APos);
}

// The sign centred in the measure, AHeight high: its box spans the measure and the sign's height.
TKtPathPtr CenteredSign(TGPPointF APt, float ALength, TVek4FontUsage AFontUsage, const QString &AText,
                        float AHeight, TGPRectF &ABounds, bool bOnlyCalc) {
    TGPRectF r;
    TKtPathPtr p = TextAtHeight(AFontUsage, AText, AHeight, TGPPointF(APt.x() + ALength / 2, APt.y()),
                                rpMiddleMiddle, r, bOnlyCalc);
    // The box takes its width from the measure and not from the sign, so that the next element
    // starts after the measure. With APt.x = 10 and a length of 20 the sign is centred on 20 and
    // the box runs from 10 to 30. A sign that draws nothing claims no width at all.
    ABounds = RectF_IsEmptyArea(r) ? TGPRectF() : TGPRectF(APt.x(), r.y(), ALength, r.height());
    return p;
}

// Moves outline and box so that the box's left edge is on APt.X and its vertical centre on APt.Y.
void PlaceLeftMiddle(TKtPath *APath, TGPRectF &ABounds, TGPPointF APt) {
    // A box with y = -3 and height 4 has its centre at -1; to bring it to APt.y = 5 everything
    // moves down by 6.
    const TGPPointF d(APt.x() - ABounds.x(), APt.y() - (ABounds.y() + ABounds.height() / 2));
    PathTranslate_WithBounds(APath, d, ABounds);
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Signs inside a measure

TKtPathPtr InsideMeasure_CreatePath(TGPPointF APt, int32_t AType, float ALength, const QString &AText,
                                    TVek4FontUsage AFontUsage, TGPRectF &ABounds, bool bOnlyCalc) {
    RectF_SetEmpty(ABounds);
    // A NaN length reads as the least one too.
    const float length = ALength >= 5 ? ALength : 5.0f;
    // An unknown type leaves the box empty and gives no path, so the sign takes no room in the
    // row.
    switch (AType) {
    case 0:
        return LongRest_CreatePath(APt, length, AText, AFontUsage, ABounds, bOnlyCalc);
    case 1:
        return InsideMeasureText_CreatePath(APt, length, AFontUsage, ABounds, bOnlyCalc);
    case 2:
        return InsideMeasureGlyph_CreatePath(APt, length, ABounds, bOnlyCalc);
    default:
        return nullptr;
    }
}

TKtPathPtr LongRest_CreatePath(TGPPointF APt, float ALength, const QString &AText, TVek4FontUsage AFontUsage,
                               TGPRectF &ABounds, bool bOnlyCalc) {
    // H1 is the height of the two end posts, H2 the height of the bar between them and T the width
    // of a post.
    const float H1 = DigitCoefToHeight(1), H2 = DigitCoefToHeight(0.25f), T = DigitCoefToHeight(0.05f);
    const float x = float(APt.x()), y = float(APt.y()), L = ALength;
    // The posts are centred on the measure's ends, so each one reaches T / 2 beyond this box; the
    // pen moves on by exactly ALength.
    ABounds = TGPRectF(x, y - H1 / 2, L, H1);
    TKtPathPtr result;
    if (!bOnlyCalc) {
        // The bar and both posts form one closed figure, walked from the top left corner of the
        // left post along the upper side and back along the lower one. The order of the points
        // matters: a swapped pair would make the outline cross itself.
        const QPointF pts[12] = {
            {x - T / 2, y - H1 / 2},     {x + T / 2, y - H1 / 2},     {x + T / 2, y - H2 / 2},
            {x + L - T / 2, y - H2 / 2}, {x + L - T / 2, y - H1 / 2}, {x + L + T / 2, y - H1 / 2},
            {x + L + T / 2, y + H1 / 2}, {x + L - T / 2, y + H1 / 2}, {x + L - T / 2, y + H2 / 2},
            {x + T / 2, y + H2 / 2},     {x + T / 2, y + H1 / 2},     {x - T / 2, y + H1 / 2}};
        result = KtPath_New();
        result->AddPolygon(pts);
    }
    // An empty count or "0" draws the bare bar, and the box stays that of the bar.
    if (AText.isEmpty() || AText == QStringLiteral("0")) return result;
    TGPRectF r;
    // The bottom of the count's box lies on the middle line, so uniting the two raises the box
    // above the posts, and widens it where the count is longer than the bar.
    TKtPathPtr count = TextAtHeight(AFontUsage, AText, DigitCoefToHeight(1.6f), TGPPointF(x + L / 2, y),
                                    rpMiddleBottom, r, bOnlyCalc);
    Unite(ABounds, r);
    PathAdd(result, count.get(), false, true);
    return result;
}

TKtPathPtr InsideMeasureText_CreatePath(TGPPointF APt, float ALength, TVek4FontUsage AFontUsage,
                                        TGPRectF &ABounds, bool bOnlyCalc) {
    // The sign is written with ordinary characters in the caller's font role and scaled as one
    // text.
    return CenteredSign(APt, ALength, AFontUsage, QStringLiteral(")0("), DigitCoefToHeight(1.8f), ABounds,
                        bOnlyCalc);
}

// Takes no font role, because its glyph comes from the core font.
TKtPathPtr InsideMeasureGlyph_CreatePath(TGPPointF APt, float ALength, TGPRectF &ABounds, bool bOnlyCalc) {
    return CenteredSign(APt, ALength, fuCore, QString(QChar(CoreFontText_InsideMeasure)),
                        DigitCoefToHeight(1.3f), ABounds, bOnlyCalc);
}

// ---------------------------------------------------------------------------------------------------
// Bar numbers

TGPSizeF BarNumber_GetBoxSize(const QString &AText) {
    // A text such as "{12,8}" asks for an empty frame 12 wide and 8 high. Any other text answers a
    // zero size, which tells the caller to draw the text itself, so "{12}" appears as written.
    if (!ABC_IsEnclosedInBraces(AText)) return TGPSizeF(0, 0);
    // Start and length, not start and end: the six characters of "{12,8}" give a range of four
    // from index 1, leaving out both braces.
    const TKtRange inner = TKtRange::Create(1, int32_t(AText.size()) - 2);
    const TKtRangeArray parts = ABC_SplitRangeByChar(AText, inner, u',', false, true);
    if (parts.size() < 2) return TGPSizeF(0, 0);
    float w = 0, h = 0;
    int32_t last = -1;
    // Both numbers must be read and be above zero; the negated comparisons turn away NaN too.
    // Parts after the second are ignored.
    if (!ABC_ParseFloat(AText, parts[0], w, true, last) || !ABC_ParseFloat(AText, parts[1], h, true, last) ||
        !(w > 0) || !(h > 0))
        return TGPSizeF(0, 0);
    return TGPSizeF(w, h);
}

TKtPathPtr BarNumber_CreatePath(TGPPointF APt, const QString &AText, int32_t AFrameType,
                                TVek4FontUsage AFontUsage, TGPRectF &ABounds, bool bOnlyCalc) {
    RectF_SetEmpty(ABounds);
    const float x = float(APt.x()), y = float(APt.y());
    const TGPSizeF box = BarNumber_GetBoxSize(AText);
    TKtPathPtr text;
    // A given size means a frame without a number: text stays null, and the box stands on APt with
    // its bottom left corner.
    if (box.width() > 0) {
        ABounds = TGPRectF(x, y - box.height(), box.width(), box.height());
    } else {
        TGPRectF r;
        // The text starts one padding to the right, so that the padded box begins at x. A number 3
        // wide gets a box 4.4 wide; the height is not padded.
        text = TextPath_GetCachedAtPos(AFontUsage, AText, TGPPointF(x + kBarNumberPadding, y), bOnlyCalc, r,
                                       rpLeftBottom);
        ABounds = TGPRectF(r.x() - kBarNumberPadding, r.y(), r.width() + 2 * kBarNumberPadding, r.height());
        // These two types get at least a square. A box 2.4 wide and 4 high becomes 4 by 4 around
        // the same centre, so it grows by 0.8 on both sides and its left edge passes APt.x.
        if ((AFrameType == 5 || AFrameType == 11) && ABounds.width() < ABounds.height()) {
            const double side = ABounds.height();
            ABounds = TGPRectF(ABounds.center().x() - side / 2, ABounds.y(), side, side);
        }
    }
    // The box is final here, as the frame adds nothing to it; this is what keeps measuring and
    // drawing in step.
    if (bOnlyCalc) return nullptr;

    TKtPathPtr result;
    // Frame types come in three runs of six: 0 to 5 a solid frame, 6 to 11 a dashed one, 12 to 17
    // a filled shape. The place within the run picks the rounded shape, so type 8 is shape 2,
    // dashed. Any other value draws the number without a frame.
    if (AFrameType >= 0 && AFrameType <= 5) {
        TKtPathPtr frame = CreateRoundedRectWithThickness(ABounds, kFrameThickness, AFrameType);
        PathAdd(result, frame.get(), false, true);
    } else if (AFrameType >= 6 && AFrameType <= 11) {
        TKtPathPtr frame = CreateRoundedRectWithoutThickness(ABounds, AFrameType - 6);
        // Symbols are drawn by filling, so the dashed stroke is first widened into outlines that
        // can be filled.
        PathWiden_Dashed(frame.get(), kFrameThickness, DestGraphics_Get(), SymbolStroke_DashLength_Solid,
                         SymbolStroke_DashLength_Gap);
        PathAdd(result, frame.get(), false, true);
    } else if (AFrameType >= 12 && AFrameType <= 17) {
        TKtPathPtr shape = CreateRoundedRectWithoutThickness(ABounds, AFrameType - 12);
        if (shape && !PathIsEmpty(text.get())) {
            Path_ReverseAndAddAndClose(shape.get(), text.get(), true);
            // The symbols fill by the non-zero rule: the number's outlines are made to turn against the
            // shape around them, so that they show as holes there as under the alternate rule.
            shape->OrientFiguresByNesting();
        }
        PathAdd(result, shape.get(), false, true);
        // The number is already part of the shape as holes. Going on to the common ending would
        // add its outlines once more and fill them again.
        return result;
    }
    PathAdd(result, text.get(), false, true);
    return result;
}

// ---------------------------------------------------------------------------------------------------
// Chord names

char16_t ChordName_SingleCodeGlyph(const QString &AText) {
    // A result of 0 means that the text is no single glyph, and the caller then sets it as an
    // index. One letter from A to G counts from the first letter glyph, so "C" is offset 2.
    if (AText.size() == 1) {
        const char16_t c = AText[0].unicode();
        if (c >= u'A' && c <= u'G') return char16_t(CoreFontText_ChordLetter + (c - u'A'));
        return 0;
    }
    if (AText.size() != 2) return 0;
    const char16_t k = AText[0].unicode(), d = AText[1].unicode();
    // The degree is checked before the kind, so i lies between 0 and 6 in every case below: "R5"
    // gives offset 4 from the upper-case numerals. The case of the letter matters for R but not
    // for o.
    if (d < u'1' || d > u'7') return 0;
    const int32_t i = d - u'1';
    switch (k) {
    case u'o':
    case u'O':
        return char16_t(CoreFontText_ChordOrder + i);
    case u'R':
        return char16_t(CoreFontText_ChordRomanUp + i);
    case u'r':
        return char16_t(CoreFontText_ChordRomanLow + i);
    default:
        return 0;
    }
}

namespace {

constexpr char16_t kChordGlyphStart = CoreFontText_ChordFirst;
// A framed name is shrunk about its start point, frame and all.
constexpr float kChordNameFramedScale = 0.85f;
// Index offsets from the baseline, in heights of the scaled core font: an upper index alone, a lower
// index alone, and the upper and lower of a stacked pair.
constexpr float kUpperIndexRise = 0.35f, kLowerIndexDrop = 0.05f;
// The baselines of a stacked pair lie 0.55 + 0.25 = 0.8 of the full height apart, while each index
// is set at 0.7 of it, which leaves the two a small clearance.
constexpr float kStackUpperRise = 0.55f, kStackLowerDrop = 0.25f;

// Without a music font or a text the box stays empty, so uniting it changes nothing and the pen
// does not move.
TKtPathPtr ChordRun(const QString &AText, TGPPointF APt, float AScale, TGPRectF &ABounds, bool bOnlyCalc) {
    RectF_SetEmpty(ABounds);
    TVek4MusicFont *mf = MusicFont();
    if (!mf || AText.isEmpty()) return nullptr;
    return mf->CoreFont_GetTextPath_AtPos_Scale_String(DestGraphics_Get(), AText, APt, rpLeftBaseline, AScale,
                                                       AScale, ABounds, kChordGlyphStart, bOnlyCalc);
}

} // namespace

// Pieces are laid out from x = 0 but already at their final height, and the whole is moved to
// APt.x once at the end. Plain runs stand on the baseline at full scale; bracketed parts become a
// single glyph, an upper index, a lower index or a stacked pair.
TKtPathPtr ChordName_CreatePath(TGPPointF APt, const QString &AText, TGPRectF &ABounds, bool bOnlyCalc) {
    RectF_SetEmpty(ABounds);
    TKtPathPtr result;
    TVek4MusicFont *mf = MusicFont();
    const float F = mf ? mf->GetCoreFont_FontInfoPtr()->GetHeight() : 0.0f;
    // F is also 0 when there is no music font, so this return is what allows mf to be used
    // unchecked further down.
    if (!(F > 0)) {
        ABounds.translate(APt.x(), 0);
        return nullptr;
    }
    // s makes the core font one digit height high, s2 is the index scale, and b puts the baseline
    // half a digit height below the middle line. With H = 4 and F = 10, s is 0.4 and s2 is 0.28.
    const float H = DigitCoefToHeight(1), s = H / F, s2 = 0.7f * s, b = float(APt.y()) + H / 2;
    // The font's height at full scale: the unit of the index offsets, so that they grow with the glyphs.
    const float E = F * s;
    const TKtGraphics *g = DestGraphics_Get();

    // The position in the list is the frame style, so the order must stay. "[frame]" has index 6,
    // outside the styles drawn at the end: it is taken off the text but draws no frame.
    static const QStringList framePrefixes = {"[frame0]", "[frame1]", "[frame2]", "[frame3]",
                                              "[frame4]", "[frame5]", "[frame]"};
    QString text = AText;
    int32_t frameIndex = -1;
    {
        int32_t last = -1, which = -1;
        if (!text.isEmpty() && ABC_RangeStartsWithOneOf(text, TKtRange::Create(0, int32_t(text.size())),
                                                        framePrefixes, false, true, last, which)) {
            frameIndex = which;
            // last is the index of the prefix's closing bracket: "[frame2]C" gives 7, and "C" is
            // left.
            text = text.mid(last + 1);
        }
    }

    float x = 0;
    const auto appendPiece = [&](TKtPathPtr &APiece, const TGPRectF &R) {
        Unite(ABounds, R);
        PathAdd(result, APiece.get(), false, true);
    };
    // The pen goes to the right edge of everything so far, so after a stacked pair the wider index
    // decides.
    const auto advance = [&]() {
        if (!RectF_IsEmptyArea(ABounds)) x = float(ABounds.right());
    };
    const auto plainRun = [&](const QString &ARun) {
        TGPRectF r;
        TKtPathPtr p = ChordRun(ARun, TGPPointF(x, b), s, r, bOnlyCalc);
        appendPiece(p, r);
        advance();
    };

    const int32_t n = int32_t(text.size());
    int32_t pos = 0;
    while (pos < n) {
        if (text[pos] != u'[') {
            int32_t next = int32_t(text.indexOf(u'[', pos));
            if (next < 0) next = n;
            plainRun(text.mid(pos, next - pos));
            pos = next;
            continue;
        }
        const int32_t close = ABC_FindMatchingClose(text, TKtRange::Create2(pos, n - 1), QStringLiteral("["),
                                                    QStringLiteral("]"));
        // A bracket that is never closed is no markup: the rest of the text is set as it stands,
        // bracket included.
        if (close < 0) {
            plainRun(text.mid(pos));
            break;
        }
        QString A, B;
        // An empty pair of brackets leaves A and B empty and draws nothing.
        if (close > pos + 1) {
            const TKtRangeArray parts =
                ABC_SplitRangeByChar(text, TKtRange::Create2(pos + 1, close - 1), u',', false, true);
            if (parts.size() >= 1) A = ABC_GetRangeText(text, parts[0]);
            if (parts.size() >= 2) B = ABC_GetRangeText(text, parts[1]);
        }
        // Moved past the bracket before the cases, so that the loop goes on whichever one applies,
        // even none.
        pos = close + 1;

        if (!A.isEmpty() && B.isEmpty()) {
            TGPRectF r;
            TKtPathPtr p;
            // A part that names a single glyph is set at full scale on the baseline, not raised:
            // "[R5]" is a numeral, "[7]" an upper index.
            if (const char16_t glyph = ChordName_SingleCodeGlyph(A)) {
                p = mf->GetTextPath_AtPos_Scale(g, fuCore, QString(QChar(glyph)), TGPPointF(x, b),
                                                rpLeftBaseline, s, s, r, bOnlyCalc);
            } else {
                // The nested marks are turned into single characters of the core font run. This
                // happens only for an upper index that stands alone.
                QString upper = A;
                upper.replace(QStringLiteral("[o1]"), QStringLiteral("!"));
                upper.replace(QStringLiteral("[o2]"), QStringLiteral("\""));
                p = ChordRun(upper, TGPPointF(x, b - kUpperIndexRise * E), s2, r, bOnlyCalc);
            }
            appendPiece(p, r);
            advance();
        } else if (A.isEmpty() && !B.isEmpty()) {
            TGPRectF r;
            TKtPathPtr p = ChordRun(B, TGPPointF(x, b + kLowerIndexDrop * E), s2, r, bOnlyCalc);
            appendPiece(p, r);
            if (!RectF_IsEmptyArea(r)) x = float(r.right());
        } else if (!A.isEmpty() && !B.isEmpty()) {
            TGPRectF ra, rb;
            TKtPathPtr pa = ChordRun(A, TGPPointF(x, b - kStackUpperRise * E), s2, ra, bOnlyCalc);
            TKtPathPtr pb = ChordRun(B, TGPPointF(x, b + kStackLowerDrop * E), s2, rb, bOnlyCalc);
            const double wa = ra.width(), wb = rb.width();
            const double wn = std::min(wa, wb), ww = std::max(wa, wb);
            // The narrower index moves right under or over the wider one. Widths 2 and 4 give 0.4
            // * 2 * sqrt(4 / 2 - 1) = 0.8, a little short of the 1 that would centre it, and the
            // shift grows slowly for wider partners. The test on wn also guards the division.
            if (wn > 0 && ww > wn) {
                const float shift = float(0.4 * wn * std::sqrt(ww / wn - 1));
                PathTranslate(wa > wb ? pb.get() : pa.get(), shift, 0);
            }
            appendPiece(pa, ra);
            appendPiece(pb, rb);
            advance();
        }
    }

    ABounds.translate(APt.x(), 0);
    PathTranslate(result.get(), float(APt.x()), 0);

    if (frameIndex >= 0 && frameIndex <= 5) {
        // The frame is one digit height high around the middle line whatever indexes the name has,
        // and this box replaces the one gathered from the pieces.
        TGPRectF R(ABounds.x(), b - H, ABounds.width(), H);
        R.adjust(-kBarNumberPadding, -kBarNumberPadding, kBarNumberPadding, kBarNumberPadding);
        // Scaling about APt keeps the middle line in place. A name 6 wide is padded to 7.4 and
        // ends up 6.29 wide.
        ABounds = TKtGDIPlusTransform::Rect_ScaleAt(R, APt, kChordNameFramedScale, kChordNameFramedScale);
        if (!bOnlyCalc) {
            TKtPathPtr frame = CreateRoundedRectWithThickness(R, kFrameThickness, frameIndex);
            // The frame joins before the scaling, so its thickness shrinks with the name and it
            // still fits the box computed above.
            PathAdd(result, frame.get(), false, true);
            PathScaleAt(result.get(), kChordNameFramedScale, kChordNameFramedScale, APt);
        }
    }
    if (bOnlyCalc) result.reset();
    return result;
}

// ---------------------------------------------------------------------------------------------------
// Note in a circle

TKtPathPtr NoteWithCircle_CreatePath(TGPPointF APt, const QString &AText, TGPRectF &ABounds) {
    RectF_SetEmpty(ABounds);
    if (AText.isEmpty()) return nullptr;
    const TKtRangeArray parts =
        ABC_SplitRangeByChar(AText, TKtRange::Create(0, int32_t(AText.size())), u',', false, true);
    if (parts.empty()) return nullptr;
    // The first part may name several pitches, but only the first is drawn.
    const TVek4Pitches pitches = Pitches_FromABCText(ABC_GetRangeText(AText, parts[0]));
    if (pitches.empty()) return nullptr;
    int32_t style = 0;
    if (parts.size() >= 2) {
        int32_t last = -1;
        // A style that does not read falls back to 0, whereas a number outside 0 to 2 draws
        // nothing.
        if (!ABC_ParseInteger(AText, parts[1], style, last)) style = 0;
    }
    if (style < 0 || style > 2) return nullptr;

    TKtPathPtr result;
    TGPRectF B;
    TGPSizeF digit;
    {
        // The note lives only in this block. It is updated first, and then its outline, box and
        // digit size are taken out before it is destroyed.
        std::unique_ptr<TVek4SymbolNote> note = SymbolNote_CreateFromPitch(pitches.front());
        if (!note) return nullptr;
        note->Update(true);
        SymbolPathArray_ToPath(note->GetSymbolPathes(), result);
        B = note->Bounds();
        digit = note->DigitSize();
    }
    const double DW = digit.width(), DH = digit.height();
    TKtPathPtr decoration;
    switch (style) {
    case 0: {
        // The ellipse is as wide as the digit's diagonal and grows in height with the note's box.
        // A digit of 3 by 4 gives a width of 5; a note box 6 high gives a height of about 6.7.
        const double w = std::sqrt(DW * DW + DH * DH), h = std::sqrt(DW * DW + B.height() * B.height());
        const QPointF c = B.center();
        decoration =
            CreateEllispeWithThickness(TGPRectF(c.x() - w / 2, c.y() - h / 2, w, h), kFrameThickness);
        ABounds = decoration ? decoration->GetBounds() : TGPRectF();
        break;
    }
    case 1: {
        if (B.height() > 0) {
            // The note is squeezed to one digit height so that a circle of fixed size holds it.
            // Scaling is about the origin, so the box's y is scaled as well: y = -6 and height 6
            // with DH = 4 become -4 and 4.
            const float k = float(DH / B.height());
            PathScale(result.get(), 1, k);
            B = TGPRectF(B.x(), B.y() * k, B.width(), B.height() * k);
        }
        decoration =
            CreateCircleWithThickness(B.center(), float(std::sqrt(DW * DW + DH * DH) / 2), kFrameThickness);
        ABounds = decoration ? decoration->GetBounds() : TGPRectF();
        break;
    }
    case 2: {
        const QString left{QChar(CoreFontText_CircleBracketLeft)},
            right{QChar(CoreFontText_CircleBracketRight)};
        const float h = TextHeight(fuCore, left);
        // The note's box stands in case the bracket glyph has no height; the note is then drawn
        // without brackets.
        ABounds = B;
        if (h > 0) {
            const float k = float(DH) / h;
            TGPRectF rl, rr;
            TKtPathPtr pl = TextPath_GetScaledAtPos(fuCore, left, TGPPointF(B.x() - 0.25, 0), false, rl, k, k,
                                                    rpRightBottom);
            TKtPathPtr pr = TextPath_GetScaledAtPos(fuCore, right, TGPPointF(B.right() + 0.25, 0), false, rr,
                                                    k, k, rpLeftBottom);
            PathAdd(decoration, pl.get(), false, true);
            PathAdd(decoration, pr.get(), false, true);
            Unite(ABounds, rl);
            Unite(ABounds, rr);
        }
        break;
    }
    default:
        break;
    }
    PathAdd(result, decoration.get(), false, true);
    if (PathIsEmpty(result.get())) {
        RectF_SetEmpty(ABounds);
        return nullptr;
    }
    PlaceLeftMiddle(result.get(), ABounds, APt);
    // Shrinking comes after placing: about APt it leaves the left edge and the middle line where
    // they were, so only the size changes.
    PathScaleAt_WithBounds(result.get(), 0.8f, 0.8f, APt, ABounds);
    return result;
}

// ---------------------------------------------------------------------------------------------------
// Scattered text

TKtPathPtr ScatterText_CreatePath(TGPPointF APt, const QString &AText, TVek4FontUsage AFontUsage,
                                  TGPRectF &ABounds, bool bOnlyCalc) {
    RectF_SetEmpty(ABounds);
    float length = 0;
    QStringList lines;
    if (!ScatterText_FromText(AText, length, lines)) return nullptr;
    TKtPathPtr result;
    // Laid out at the origin, to the length read from the text, and moved afterwards, because the
    // height needed for centring is known only from the finished box.
    TitleBlock_CreatePath_MultiLineText(AFontUsage, lines, TGPPointF(0, 0), result, length, bOnlyCalc,
                                        ABounds);
    PlaceLeftMiddle(result.get(), ABounds, APt);
    return result;
}

// ---------------------------------------------------------------------------------------------------
// Lines and curves

TKtPathPtr LinesAndCurves_CreatePath(const TrecLinesAndCurvesData &AData, TGPRectF &ABounds) {
    RectF_SetEmpty(ABounds);
    const std::vector<QPointF> &pts = AData.Points;
    if (pts.empty()) return nullptr;
    // The box is that of the points, not of the ink: Bézier control points count although the
    // curve may not reach them, and the arrow head does not count.
    PointArray_GetBounds(pts, ABounds);

    TKtPathPtr result = KtPath_New();
    // The points the figure really passes through up to its end: Bézier data that does not make whole
    // segments ends with the last whole one.
    size_t used = pts.size();
    if (!AData.bCurve) {
        if (AData.bClosed)
            result->AddPolygon(pts);
        else
            result->AddLines(pts);
    } else if (AData.bBezier) {
        // Whole segments need 1 + 3n points: 7 are all used, 6 are cut to 4, and fewer than 4 draw
        // nothing.
        used = pts.size() >= 4 ? 1 + (pts.size() - 1) / 3 * 3 : 0;
        if (used > 0) {
            result->AddBeziers(std::span<const QPointF>(pts.data(), used));
            if (AData.bClosed) result->CloseFigure();
        }
    } else if (AData.bClosed) {
        result->AddClosedCurve(pts, 0.5f);
    } else {
        result->AddCurve(pts, 0.5f);
    }
    if (result->IsEmpty()) return nullptr;

    if (AData.WithArrow() && used >= 2) {
        // For Bézier data the point before the last is a control point, so this direction is the
        // curve's tangent at its end.
        const QPointF last = pts[used - 1], before = pts[used - 2];
        // The head points along +y and is centred on the origin, 1.2 wide and 2.5 long. Its tip
        // therefore lies 1.25 beyond the last point once it is moved there.
        const QPointF head[3] = {{-0.6, -1.25}, {0.6, -1.25}, {0, 1.25}};
        TKtPathPtr arrow = KtPath_New();
        arrow->AddPolygon(head);
        // Turned while still centred on the origin and moved only then; the other way round, the
        // turn would carry the head away from the line's end.
        PathRotate(arrow.get(), PointF_AngleTo(before, last));
        PathTranslate(arrow.get(), last);
        PathAdd(result, arrow.get(), false, true);
    }
    return result;
}

TKtPathPtr LinesAndCurvesText_CreatePath(TGPPointF APt, const QString &AText, TGPRectF &ABounds,
                                         TrecLinesAndCurvesData &AData, bool bOnlyCalc) {
    RectF_SetEmpty(ABounds);
    if (!LinesAndCurves_FromText(AText, AData) || AData.Points.empty()) return nullptr;
    TGPRectF box;
    PointArray_GetBounds(AData.Points, box);
    // The points themselves are moved, so AData leaves with the figure in its final place, in a
    // measuring call too.
    PointArray_Offset(AData.Points, QPointF(APt.x() - box.x(), APt.y() - (box.y() + box.height() / 2)));
    PointArray_GetBounds(AData.Points, ABounds);
    if (bOnlyCalc) return nullptr;
    // This second box is of the same moved points as ABounds, so it is not needed.
    TGPRectF drawn;
    return LinesAndCurves_CreatePath(AData, drawn);
}
