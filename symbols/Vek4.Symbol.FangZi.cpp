/*
 * Turns volta and attached bracket records into path elements, and reads and writes the compact
 * text a volta carries. That text splits into the words to show, two continuation types and a
 * vertical offset; the shown words can then be read as verse numbers. The voice volta and the
 * volta kind of attached bracket share one path builder, which takes its thickness, text position,
 * height and bounds from the record. The other attached kinds hand their length to the line path
 * builders instead. Digit size, font and the old-style option are read while drawing, so one
 * record can look different under other settings.
 */
#include "Vek4.Symbol.FangZi.h"

#include "MyUtils.Format.h"
#include "MyUtils.GDIPlus.Path.h"
#include "Vek4.ABC.Common.h"
#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Symbol.LinePath.h"

#include <algorithm>
#include <cmath>

using namespace TKtGDIPlusPath;

namespace {

constexpr float OldStyleTextGap = 0.8f; // mm between the broken line and the text

// AValue is overwritten even when the text is no integer, so callers must test the answer before
// using it.
bool ReadInteger(const QString &AText, int32_t &AValue) {
    bool ok = false;
    AValue = AText.toInt(&ok);
    return ok;
}

TKtPathPtr Polyline(std::initializer_list<QPointF> APoints) {
    TKtPathPtr p = KtPath_New();
    const std::vector<QPointF> pts(APoints);
    p->AddLines(pts);
    return p;
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// The record

void TrecVek4SymbolFangZi::Initialize(TVek4LineSymbolContinueStyle AContinueStyle, float AFangZiLength,
                                      float AFangZiHeight, const QString &AText_ABC) {
    NoteStyleIndex.SetToDefault();
    ContinueStyle = AContinueStyle;
    FangZiLength = AFangZiLength;
    FangZiHeight = AFangZiHeight;
    Text_ABC = AText_ABC;
}

// Splits at the first plus sign: "1.2+F0.50" gives the text "1.2", then F is code 5, so left type
// 1 and right type 1, and the offset is 0.5. Without a plus the whole text is shown and the other
// fields keep their defaults.
TrecVek4FangZiTextInfo TrecVek4SymbolFangZi::GetInfoFromABCText(const QString &ABCText) {
    TrecVek4FangZiTextInfo info;
    info.RealText = ABCText;
    const qsizetype plus = ABCText.indexOf(u'+');
    if (plus < 0) return info;
    info.RealText = ABCText.left(plus);
    QString rest = ABCText.mid(plus + 1);
    // The letter is optional: "1+0.50" goes straight to the offset. A to L are the twelve pairs of
    // a left type 0..2 and a right type 0..3, so both casts stay within those ranges.
    if (!rest.isEmpty() && rest[0] >= u'A' && rest[0] <= u'L') {
        const int32_t code = rest[0].unicode() - u'A';
        info.ContinueType_Left = TVek4FangZiContinueType_Left(code / 4);
        info.ContinueType_Right = TVek4FangZiContinueType_Right(code % 4);
        rest.remove(0, 1);
    }
    // QString reads numbers in the C locale: a document reads the same on every machine.
    bool ok = false;
    const float offset = rest.toFloat(&ok);
    // toFloat also accepts "inf" and "nan", which would spoil later arithmetic. An empty or
    // unreadable rest keeps the default offset.
    if (ok && std::isfinite(offset)) info.ExtraYOffset = offset;
    return info;
}

// The inverse of GetInfoFromABCText, except that spaces are dropped and the offset is rounded to
// two decimals. When either extra differs from its default both are written, so left type 2 and
// right type 3 with offset 0 still give the letter L and a zero offset.
QString TrecVek4SymbolFangZi::GetABCTextFromInfo(const TrecVek4FangZiTextInfo &AInfo) {
    QString real = AInfo.RealText;
    real.remove(u' ');
    if (AInfo.ValueIsDefault_ExtraYOffset() && AInfo.ValueIsDefault_ContinueType()) return real;
    const QChar letter(u'A' + 4 * AInfo.ContinueType_Left + AInfo.ContinueType_Right);
    return real + u'+' + letter + FloatToFixedText(AInfo.ExtraYOffset, 2);
}

// Gives the verses in ascending order: "1.3." yields 1 and 3, "2-4" yields 2, 3 and 4. Text that
// names no verse yields an empty list.
std::vector<int32_t> TrecVek4SymbolFangZi::GetVerseArrayFromRealText(const QString &ARealText) {
    std::vector<int32_t> r;
    if (ARealText.isEmpty()) return r;
    static const QString roman[3][2] = {
        {QStringLiteral("I."), QStringLiteral("\u2160.")},
        {QStringLiteral("II."), QStringLiteral("\u2161.")},
        {QStringLiteral("III."), QStringLiteral("\u2162.")},
    };
    for (int32_t i = 0; i < 3; ++i)
        if (ARealText == roman[i][0] || ARealText == roman[i][1]) return {i + 1};

    // A dash anywhere selects the range form, where both sides must be whole integers: "1.2-3"
    // yields nothing, since "1.2" is not one.
    const qsizetype dash = ARealText.indexOf(u'-');
    if (dash < 0) {
        // Every piece between the dots, the one after the last dot included.
        for (const QString &piece : ARealText.split(u'.')) {
            // Pieces that are no number are skipped, which also drops the empty piece after a
            // closing dot.
            int32_t v = 0;
            if (ReadInteger(piece, v)) r.push_back(v);
        }
    } else {
        int32_t a = 0, b = 0;
        if (ReadInteger(ARealText.left(dash), a) && ReadInteger(ARealText.mid(dash + 1), b) && b >= a) {
            // The cap keeps a huge range from filling memory. The 64-bit sum and counter cannot
            // overflow when a or b lies near the int32 limit, and last never exceeds b, so the
            // narrowing below is exact.
            const int64_t last = std::min<int64_t>(b, int64_t(a) + FangZi_MaxVerseCount - 1);
            for (int64_t v = a; v <= last; ++v)
                r.push_back(int32_t(v));
        }
    }
    // A dotted list may come in any order, "3.1" for instance; duplicates are kept.
    std::sort(r.begin(), r.end());
    return r;
}

void TrecVek4SymbolFangZi::GetFangZiParams(float &AThickness, TGPPointF &TextOffset, float &AFangZiHeight,
                                           TGPRectF &Bounds) const {
    const TGPSizeF digit = DocOptions_GetDigitSize();
    AThickness = 0.07f * float(digit.height());
    TextOffset = TGPPointF(digit.width(), 0);
    TGPRectF textBounds;
    // Measures a plain "1" instead of the record's own text, so the old-style text height does not
    // vary with what is written.
    TextPath_GetCachedAtLeftTop(fuFangZiText, QStringLiteral("1"), TextOffset, true, textBounds);
    // A height of about zero means "use the default from the font"; attached voltas rely on this
    // by passing 0.
    AFangZiHeight = std::fabs(FangZiHeight) < 0.01f ? TVek4SymbolFangZi::GetFangZiHeight() : FangZiHeight;
    // A right part has its origin at its right end and extends to negative x; the others start at
    // x = 0.
    Bounds = IsRight() ? TGPRectF(-FangZiLength, 0, FangZiLength, AFangZiHeight)
                       : TGPRectF(0, 0, FangZiLength, AFangZiHeight);
    // Centres the text on the broken line, so the height must be settled first: height 8 with a
    // "1" 3 high puts the top at 2.5.
    if (ApplicationOptions().General.bFangZiUseOldStyle)
        TextOffset.setY(AFangZiHeight / 2 - textBounds.height() / 2);
}

std::vector<int32_t> AttachFangZi_GetVerseArray(const TrecVek4SymbolAttachFangZi &ARec) {
    return TrecVek4SymbolFangZi::GetVerseArrayFromRealText(
        TrecVek4SymbolFangZi::GetInfoFromABCText(ARec.Text_ABC).RealText);
}

// ---------------------------------------------------------------------------------------------------
// The voice volta

TVek4SymbolFangZi::TVek4SymbolFangZi(const TrecVek4SymbolFangZi &ARec) : TVek4SymbolOf(ARec) {
    Create_Finish();
}

namespace {

std::unique_ptr<TVek4SymbolFangZi> CreateFangZi(TVek4LineSymbolContinueStyle AContinue, float ALength,
                                                const QString &AText, float AHeight) {
    TrecVek4SymbolFangZi rec;
    rec.SetToDefault();
    rec.Initialize(AContinue, ALength, AHeight, AText);
    return std::make_unique<TVek4SymbolFangZi>(rec);
}

} // namespace

std::unique_ptr<TVek4SymbolFangZi> TVek4SymbolFangZi::Create_Full(float ALength_Full, const QString &AText,
                                                                  float AHeight) {
    return CreateFangZi(lscsFull, ALength_Full, AText, AHeight);
}

std::unique_ptr<TVek4SymbolFangZi> TVek4SymbolFangZi::Create_Left(float ALength_Left, const QString &AText,
                                                                  float AHeight) {
    return CreateFangZi(lscsLeft, ALength_Left, AText, AHeight);
}

std::unique_ptr<TVek4SymbolFangZi> TVek4SymbolFangZi::Create_Right(float ALength_Right, float AHeight) {
    return CreateFangZi(lscsRight, ALength_Right, QString(), AHeight);
}

// A right part is stored with its indexes swapped, so its start is the second one: for a span from
// 10 to 14 it hangs on 14 and this answers 10.
int32_t TVek4SymbolFangZi::HeaderBasicIndex() const {
    const TrecVek4CalcInfo_WhenAsAttachSymbol &info = CalcInfo.InfoWhenAsAttachSymbol;
    return IsRight() ? info.SourceIndex2 : info.SourceIndex;
}

float TVek4SymbolFangZi::GetFangZiHeight() {
    float ascent = 0, descent = 0, lineSpacing = 0, perUnit = 0;
    if (!TKtGDIPlusFont::GetFontMetrics(Font_GetByUsage(fuFangZiText), ascent, descent, lineSpacing, perUnit))
        return 0;
    return 0.8f * lineSpacing;
}

// Bounds is always written: empty for a null record, otherwise the bracket's box, even with
// bOnlyCalc, which returns before any path is built.
TVek4SymbolPathItems TVek4SymbolFangZi::CreatePath_FangZi(const TrecVek4SymbolFangZi *APSymbolRec,
                                                          TGPRectF &Bounds, bool bOnlyCalc) {
    TVek4SymbolPathItems items;
    Bounds = TGPRectF();
    if (!APSymbolRec) return items;
    const TrecVek4SymbolFangZi &r = *APSymbolRec;
    float T = 0, H = 0;
    TGPPointF textOffset;
    r.GetFangZiParams(T, textOffset, H, Bounds);
    if (bOnlyCalc) return items;
    const qreal L = r.FangZiLength, Xt = textOffset.x();

    // Starts as an empty box at the text position, so an old-style bracket without text still gets
    // a gap, 0.8 mm to each side of that point.
    TGPRectF textBounds(textOffset, TGPSizeF(0, 0));
    if (!r.IsRight()) {
        const QString text = ABC_UnescapeText(r.GetRealText());
        if (!text.isEmpty()) {
            TKtPathPtr tp = TextPath_GetCachedAtLeftTop(fuFangZiText, text, textOffset, false, textBounds);
            SymbolPathArray_AddFill(items, tp.get());
        }
    }
    const auto stroke = [&](TKtPathPtr APath) { SymbolPathArray_AddStroke(items, APath.get(), T); };
    if (!ApplicationOptions().General.bFangZiUseOldStyle) {
        if (r.IsFull())
            stroke(Polyline({QPointF(0, H), QPointF(0, 0), QPointF(L, 0), QPointF(L, H)}));
        else if (r.IsLeft())
            stroke(Polyline({QPointF(0, H), QPointF(0, 0), QPointF(L, 0)}));
        else
            stroke(Polyline({QPointF(-L, 0), QPointF(0, 0), QPointF(0, H)}));
        return items;
    }
    // In the old style the horizontal line runs at half height and the legs reach from there down
    // to H.
    const qreal mid = H / 2.0, textRight = textBounds.right();
    if (r.IsRight()) {
        stroke(Polyline({QPointF(-L, mid), QPointF(0, mid), QPointF(0, H)}));
        return items;
    }
    // The text sits in the break: if it spans x = 3 to 7, the line stops at 2.2 and resumes at
    // 7.8.
    stroke(Polyline({QPointF(0, H), QPointF(0, mid), QPointF(Xt - OldStyleTextGap, mid)}));
    if (r.IsFull())
        stroke(Polyline({QPointF(textRight + OldStyleTextGap, mid), QPointF(L, mid), QPointF(L, H)}));
    else
        stroke(Polyline({QPointF(textRight + OldStyleTextGap, mid), QPointF(L, mid)}));
    return items;
}

void TVek4SymbolFangZi::CreateElements() {
    AddElementsFromSymbolPathes(CreatePath_FangZi(&SymbolRec, FBounds, false));
}

// ---------------------------------------------------------------------------------------------------
// Attached brackets

TVek4SymbolAttachFangZi::TVek4SymbolAttachFangZi(const TrecVek4SymbolAttachFangZi &ARec) : TVek4SymbolOf(ARec) {
    Create_Finish();
}

// Room is claimed above and below together or not at all, as a bit set by ordinal.
TVek4AttachmentsOcupyTypes TVek4SymbolAttachFangZi::GetOcupy() const {
    return SymbolRec.bOcupy ? TVek4AttachmentsOcupyTypes((1u << atotUp) | (1u << atotDown)) : 0;
}

void TVek4SymbolAttachFangZi::CreateElements() {
    const TrecVek4SymbolAttachFangZi &r = SymbolRec;
    const TGPSizeF digit = r.NoteStyleIndex.GetDigitSize();
    const TGPPointF origin(0, 0);
    // Cleared first so that a type without a drawing ends with empty bounds.
    FBounds = TGPRectF();
    TKtPathPtr path;
    switch (r.FangZiType) {
    case afztFangZi: {
        // Borrows the voice volta's drawing through a temporary record. It returns early because
        // its items mix filled text and stroked lines, while the other kinds yield a single
        // outline that is filled at the end.
        TrecVek4SymbolFangZi volta;
        volta.SetToDefault();
        volta.Initialize(r.ContinueStyle, r.Length, 0, r.Text_ABC);
        AddElementsFromSymbolPathes(TVek4SymbolFangZi::CreatePath_FangZi(&volta, FBounds, false));
        return;
    }
    case afztRepeatNoCount:
        path = RepeatNoCountLine_CreatePath(digit, origin, FBounds, r.Length, false);
        break;
    case afztDashedLine:
        path = DashedLine_CreatePath(digit, origin, false, r.Length, FBounds, false);
        break;
    case afztLine:
        path = SolidLine_CreatePath(digit, origin, false, r.Length, false, false, FBounds, false);
        break;
    case afztWaveLine:
        path = WaveLine_CreatePath(digit, origin, 0, r.Length, false, false, false, false, FBounds, false);
        break;
    default:
        return;
    }
    AddElement_FillPath(path.get());
}
