/*
 * Lays out a note as mark counts, then rectangles, then one outline per kind of mark. Octave and
 * duration give the counts, the style gives the sizes, and the spacing entries in the options
 * place right dots and dashes. Bounds and outlines both start from the same counts, so they agree
 * on which marks a note has. Plain dots and bars come from a shared cache of outlines, while
 * script ones are assembled from glyphs on each call. Slanting, then moving to the requested
 * position, work on the finished outlines.
 */
#include "Vek4.Basic.PureNote.h"

#include "MyUtils.GDIPlus.Path.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Basic.MusicFont.h"

#include <QHashFunctions>

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace {

TGPRectF CircleAt(qreal CX, qreal CY, qreal D) {
    return TGPRectF(CX - D / 2, CY - D / 2, D, D);
}

// W and H must not be zero. With W = 2 and H = 4, the digit box (-1, -4, 2, 4) becomes (-0.5, -1,
// 1, 1).
TGPRectF CoefRect(const TGPRectF &R, float W, float H) {
    return TGPRectF(R.x() / W, R.y() / H, R.width() / W, R.height() / H);
}

// Script octave dots are smaller than the round ones in their place.
TGPRectF ShrinkForScript(const TGPRectF &R) {
    // The top-left corner stays put, so the centre shifts too: a box of width 1 shrinks to 0.7 and
    // its centre moves from 0.5 to 0.35.
    return TGPRectF(R.topLeft(), R.size() * 0.7);
}

// Both dot kinds give the same ellipse in plain figures; they differ only in script, where octave
// dots are shrunk.
enum TMarkKind { mkOctaveDot, mkDot, mkBar };

// One mark of a run of plain figures: its kind and its rectangle, to the bit.
struct TPlainMark {
    TMarkKind Kind;
    qreal X, Y, W, H;
    friend bool operator==(const TPlainMark &, const TPlainMark &) = default;
};
struct TPlainMarksHash {
    // Each mark's hash is chained onto the last, so the order of marks counts, as it does in the
    // vector comparison. A field added to TPlainMark belongs here as well, or runs differing only
    // in it will collide.
    size_t operator()(const std::vector<TPlainMark> &AMarks) const noexcept {
        size_t h = AMarks.size();
        for (const TPlainMark &M : AMarks)
            h = qHashMulti(h, int(M.Kind), M.X, M.Y, M.W, M.H);
        return h;
    }
};

// The outline of a run of plain figures (ellipses, and rectangles for bars) depends on the rectangles
// alone, and most notes repeat the same few runs: each run is outlined once and shared, a copy of a path
// sharing its points. Kept to a few thousand runs.
TKtPath PlainMarksPath(const std::vector<TPlainMark> &AMarks) {
    static std::unordered_map<std::vector<TPlainMark>, TKtPath, TPlainMarksHash> Made;
    if (const auto It = Made.find(AMarks); It != Made.end()) return It->second;
    TKtPath Path;
    for (const TPlainMark &M : AMarks)
        if (M.Kind == mkBar)
            Path.AddRectangle(TGPRectF(M.X, M.Y, M.W, M.H));
        else
            Path.AddEllipse(TGPRectF(M.X, M.Y, M.W, M.H));
    // Emptied before the insert, so the new run stays cached and the map never holds more than
    // 4096. Clearing is harmless to earlier callers, who received their path by value.
    if (Made.size() >= 4096) Made.clear();
    Made.emplace(AMarks, Path);
    return Path;
}

// One element of marks: ellipses and rectangles, or the handwritten glyph of each in its rectangle.
class TMarkBuilder {
public:
    TMarkBuilder(const TKtGraphics *g, bool bScript) : Fg(g), FbScript(bScript) {}

    // Plain marks are only collected here, since the whole run is the cache key; script glyphs are
    // appended to the path at once.
    void Add(const TGPRectF &R, TMarkKind AKind) {
        if (!FbScript) {
            FPlain.push_back({AKind, R.x(), R.y(), R.width(), R.height()});
            return;
        }
        if (!FPath) FPath = KtPath_New();
        TKtPathPtr glyph;
        switch (AKind) {
        case mkOctaveDot:
            glyph = CreateScriptDot(Fg, ShrinkForScript(R));
            break;
        case mkDot:
            glyph = CreateScriptDot(Fg, R);
            break;
        case mkBar:
            glyph = CreateScriptLine_Horz(Fg, R);
            break;
        }
        TKtGDIPlusPath::PathAdd(FPath, glyph.get(), false, true);
    }
    // Only plain mode fills FPlain, so an empty one means script mode or no marks, and the result
    // is then FPath, possibly null. The cached outline is wrapped in a path of its own because
    // callers slant and move the result in place. Call it once per builder: in script mode it
    // gives FPath away.
    TKtPathPtr Take() {
        if (!FPlain.empty()) return std::make_unique<TKtPath>(PlainMarksPath(FPlain));
        return std::move(FPath);
    }

private:
    const TKtGraphics *Fg;
    bool FbScript;
    TKtPathPtr FPath;
    std::vector<TPlainMark> FPlain;
};

} // namespace

// ---------------------------------------------------------------------------------------------
// Options

void TrecVek4PureNoteOptions::SetToDefault(bool bForRightDot) {
    StyleIndex.SetToDefault();
    const TrecVek4DocOptions &opt = DocOptions();
    RightLineSpacingCoefArray.fill(bForRightDot ? float(opt.RightDot_DefaultPosCoef.x())
                                                : opt.RightLine_SpacingCoef_Default);
}

// Entries are steps, not positions, so they are added up: with every entry 1.5, index 2 lies at
// 4.5 digit widths.
float TrecVek4PureNoteOptions::GetRightLinePosCoefX_Center(int32_t RightLineIndex) const {
    if (RightLineIndex < 0 || RightLineIndex >= int32_t(RightLineSpacingCoefArray.size())) return 0;
    float sum = 0;
    for (int32_t k = 0; k <= RightLineIndex; ++k)
        sum += RightLineSpacingCoefArray[k];
    return sum;
}

float TrecVek4PureNoteOptions::GetRightLinePosX_Center(int32_t RightLineIndex) const {
    return GetRightLinePosCoefX_Center(RightLineIndex) * GetStylePtr()->GetDigitWidth();
}

TGPPointF TrecVek4PureNoteOptions::GetAccidentalPos() const {
    return GetStylePtr()->GetAccidentalPos();
}

void TrecVek4PureNoteOptions::RightLineSpacingCoefArray_FillEven(int32_t Count,
                                                                 TRightLineSpacingCoefArray &AArray,
                                                                 float Total) {
    // Clearing first means a negative Total or a Count below 1 leaves all zeros. Count 3 and Total
    // 8 give steps of 2: dashes at 2, 4 and 6, with an equal gap of 2 left after the last.
    RightLineSpacingCoefArray_Clear(AArray);
    if (Total >= 0 && Count >= 1) AArray.fill(Total / float(Count + 1));
}

// ---------------------------------------------------------------------------------------------
// The note

void TrecVek4PureNote::Initialize(const TrecVek4Pitch &APPitch, TVek4Duration ADuration) {
    // The music note is set first because WithRightDot() reads its new duration to choose the
    // default spacing. The other setters that reset the options keep the same order.
    MusicNote.Initialize(APPitch, ADuration);
    Options.SetToDefault(WithRightDot());
}

void TrecVek4PureNote::Initialize_ToDrumPitch(QChar ADrumChar, bool AUseCoreFont, TVek4Duration ADuration) {
    MusicNote.Initialize_ToDrumNote(ADrumChar, AUseCoreFont, ADuration);
    Options.SetToDefault(WithRightDot());
}

void TrecVek4PureNote::SetToDefault() {
    MusicNote.SetToDefault();
    Options.SetToDefault(WithRightDot());
}

void TrecVek4PureNote::SetDuration(TVek4Duration ADuration) {
    MusicNote.SetDuration(ADuration);
    Options.SetToDefault(WithRightDot());
}

// Writes just these three fields; duration, style and spacing stay as they were.
void TrecVek4PureNote::SetPitch(TVek4Digit ADigit, TVek4Octave AOctave, TVek4Accidental AAccidental) {
    MusicNote.Pitch.Digit = ADigit;
    MusicNote.Pitch.Octave = AOctave;
    MusicNote.Pitch.Accidental = AAccidental;
}

int32_t TrecVek4PureNote::GetOctaveDotCount() const {
    return Octave_GetDotCount(MusicNote.Pitch.Octave);
}

int32_t TrecVek4PureNote::GetOctaveDotHighCount() const {
    return Octave_GetHighDotCount(MusicNote.Pitch.Octave);
}

int32_t TrecVek4PureNote::GetOctaveDotLowCount() const {
    return Octave_GetLowDotCount(MusicNote.Pitch.Octave);
}

void TrecVek4PureNote::GetElementCountInfo(TrecPureNoteElementCountInfo &ElementCountInfo) const {
    TrecPureNoteElementCountInfo &c = ElementCountInfo;
    Octave_GetParts(MusicNote.Pitch.Octave, c.OctaveDotHighCount, c.OctaveDotLowCount, c.OctaveDotCount);
    c.AccidentalCount = WithAccidental() ? 1 : 0;
    Duration_GetParts(MusicNote.GetDuration(), c.UnderlineCount, c.RightDotCount, c.RightLineCount);
}

// Fills the counts first, then the horizontal and vertical extents, and combines those into the
// rectangles. As y grows downwards from the digit's bottom line, everything above that line is
// negative and a "top" is the smaller value.
void TrecVek4PureNote::GetElementCountAndBoundsInfo(TrecPureNoteElementCountInfo &ElementCountInfo,
                                                    TrecPureNoteBoundsInfo &BoundsInfo) const {
    GetElementCountInfo(ElementCountInfo);
    const TrecPureNoteElementCountInfo &c = ElementCountInfo;
    const TrecVek4PureNoteStyle &S = *GetStylePtr();
    const float W = S.GetDigitWidth(), H = S.GetDigitHeight();
    TrecPureNoteBoundsInfo &b = BoundsInfo;
    b = TrecPureNoteBoundsInfo();

    b.X_DigitLeft = -W / 2;
    b.X_DigitRight = W / 2;
    // The accidental's anchor is its right edge in x and its vertical centre in y, hence the full
    // width subtracted below but only half the height.
    const TGPPointF accPos = S.GetAccidentalPos();
    const float AW = S.GetAccidentalWidth(), AH = S.GetAccidentalHeight();
    b.X_Left = c.AccidentalCount > 0 ? float(accPos.x()) - AW : b.X_DigitLeft;
    // Dashes take precedence over dots. The last dash's centre plus half its length must match the
    // right edge from GetBounds_RightLine: digit width 2, entries of 1.5 and three dashes of
    // length 1.6 give 4.5 * 2 + 0.8 = 9.8.
    if (c.RightLineCount > 0)
        b.X_Right = GetRightLinePosX(c.RightLineCount - 1) + S.GetRightLineWidth() / 2;
    else if (c.RightDotCount > 0)
        b.X_Right = float(GetBounds_RightDot(c.RightDotCount - 1).right());
    else
        b.X_Right = W / 2;

    b.Y_DigitTop = -H;
    b.Y_DigitBottom = 0;
    b.Y_Accidental = c.AccidentalCount > 0 ? float(accPos.y()) - AH / 2 : -H;
    // Without high dots this falls back to the digit's top, so the accidental can raise Y_Top but
    // a low-set one can't pull it below the digit's top.
    b.Y_OctaveDotHigh =
        c.OctaveDotHighCount > 0 ? float(S.GetBounds_OctaveDotHigh(c.OctaveDotHighCount - 1).top()) : -H;
    b.Y_Top = std::min(b.Y_Accidental, b.Y_OctaveDotHigh);
    b.Y_FirstUnderline = c.UnderlineCount > 0 ? H * S.UnderLine_Digit_GapCoef : 0;
    // Low octave dots are tested first because they hang beneath the underlines, which is why
    // their position needs the underline count. The last one therefore marks the bottom even when
    // underlines exist.
    if (c.OctaveDotLowCount > 0)
        b.Y_Bottom = float(S.GetBounds_OctaveDotLow(c.OctaveDotLowCount - 1, c.UnderlineCount).bottom());
    else if (c.UnderlineCount > 0)
        b.Y_Bottom = float(S.GetBounds_Underline(c.UnderlineCount - 1, 0).bottom());
    else
        b.Y_Bottom = 0;

    b.Bounds = TGPRectF(b.X_Left, b.Y_Top, b.X_Right - b.X_Left, b.Y_Bottom - b.Y_Top);
    // Starts from Y_OctaveDotHigh rather than Y_Top, so a tall accidental adds neither width nor
    // height.
    b.Bounds_NoAccidental =
        TGPRectF(b.X_DigitLeft, b.Y_OctaveDotHigh, b.X_Right - b.X_DigitLeft, b.Y_Bottom - b.Y_OctaveDotHigh);
    b.Bounds_Basic = TGPRectF(b.X_DigitLeft, b.Y_OctaveDotHigh, W, b.Y_Bottom - b.Y_OctaveDotHigh);
    b.Bounds_Coef = CoefRect(b.Bounds, W, H);
    b.Bounds_NoAccidental_Coef = CoefRect(b.Bounds_NoAccidental, W, H);
    b.Bounds_Basic_Coef = CoefRect(b.Bounds_Basic, W, H);
}

// Runs the full layout on every call, so code needing several edges does better to keep the
// rectangle. Cutting off the right duration moves only the right edge; the left edge, height and
// any accidental stay.
TGPRectF TrecVek4PureNote::GetBounds(bool bIgnoreAccidental, bool bIgnoreRightDuration) const {
    TrecPureNoteElementCountInfo c;
    TrecPureNoteBoundsInfo b;
    GetElementCountAndBoundsInfo(c, b);
    TGPRectF r = bIgnoreAccidental ? b.Bounds_NoAccidental : b.Bounds;
    if (bIgnoreRightDuration) r.setRight(b.X_DigitRight);
    return r;
}

float TrecVek4PureNote::GetUnderlineBottom() const {
    const int32_t n = GetUnderlineCount();
    return n > 0 ? float(GetBounds_Underline(n - 1).bottom()) : 0;
}

// The style's rectangle covers the plain case; the stretch over right dots uses this note's own
// spacing, which the style doesn't know.
TGPRectF TrecVek4PureNote::GetBounds_Underline(int32_t AUnderlineIndex) const {
    if (AUnderlineIndex < 0 || AUnderlineIndex >= GetUnderlineCount()) return TGPRectF(0, 0, 0, 0);
    const TrecVek4PureNoteStyle &S = *GetStylePtr();
    TGPRectF r = S.GetBounds_Underline(AUnderlineIndex, 0);
    // With right dots the underline runs on to the last dot where this note draws it.
    const int32_t dots = GetRightDotCount();
    if (dots > 0) r.setRight(GetBounds_RightDot(dots - 1).right());
    return r;
}

// Only entry 0 of the spacing matters for dots; the rest is the style's gap. With digit width 2,
// entry 0 at 0.9 and a gap of 0.4, the first two centres lie at x = 1.8 and 2.6. The index is used
// as given, so callers keep it within 0..RightDotCount-1.
TGPRectF TrecVek4PureNote::GetBounds_RightDot(int32_t AIndex) const {
    const TrecVek4PureNoteStyle &S = *GetStylePtr();
    const float W = S.GetDigitWidth(), H = S.GetDigitHeight();
    return CircleAt(W * (Options.RightLineSpacingCoefArray[0] + float(AIndex) * S.RightDotsGapCoef),
                    float(S.RightDotPosCoef.y()) * H, S.GetRightDotSize());
}

// The dash is centred on its summed position, so changing one spacing entry moves that dash and
// all later ones.
TGPRectF TrecVek4PureNote::GetBounds_RightLine(int32_t RightLineIndex) const {
    if (RightLineIndex < 0 || RightLineIndex >= GetRightLineCount()) return TGPRectF(0, 0, 0, 0);
    const TrecVek4PureNoteStyle &S = *GetStylePtr();
    const float len = S.GetRightLineWidth(), t = S.GetRightLineHeight();
    return TGPRectF(GetRightLinePosX(RightLineIndex) - len / 2, S.GetRightLineY() - t / 2, len, t);
}

// ---------------------------------------------------------------------------------------------
// Paths

void PureNote_CreateElementPaths(const TKtGraphics *g, const TrecVek4PureNote &APureNote, uint32_t AHideMask,
                                 bool bScript, TPureNoteElementPaths &APaths) {
    // Emptied before the check on g, so no outline of an earlier note survives in a reused array.
    for (TKtPathPtr &p : APaths)
        p.reset();
    if (!g) return;
    const TrecVek4PureNoteStyle &S = *APureNote.GetStylePtr();
    const TGPSizeF digitSize = S.GetDigitSize();
    TrecPureNoteElementCountInfo c;
    APureNote.GetElementCountInfo(c);

    if (!(AHideMask & PureNoteHide_Digit)) {
        const TrecVek4Pitch &pitch = APureNote.MusicNote.Pitch;
        APaths[pneDigit] = APureNote.IsDrum() ? CreatePath_NoteDigit_Drum(g, pitch.DrumPitch, digitSize)
                                              : CreatePath_NoteDigit(g, pitch.Digit, S.DigitFace, digitSize);
    }
    if (!(AHideMask & PureNoteHide_Accidental) && c.AccidentalCount > 0) {
        APaths[pneAccidental] = CreatePath_Accidental(g, APureNote.GetAccidental(), S.GetAccidentalWidth(),
                                                      S.GetAccidentalHeight());
        // Moved by the same anchor the bounds use, which keeps the drawn accidental inside the
        // measured box.
        TKtGDIPlusPath::PathTranslate(APaths[pneAccidental].get(), S.GetAccidentalPos());
    }
    if (!(AHideMask & PureNoteHide_OctaveDots) && c.OctaveDotCount > 0) {
        TMarkBuilder m(g, bScript);
        // A note shows either high or low dots; low ones also need the underline count to clear
        // the underlines.
        if (c.OctaveDotHighCount > 0)
            for (int32_t i = 0; i < c.OctaveDotHighCount; ++i)
                m.Add(S.GetBounds_OctaveDotHigh(i), mkOctaveDot);
        else
            for (int32_t i = 0; i < c.OctaveDotLowCount; ++i)
                m.Add(S.GetBounds_OctaveDotLow(i, c.UnderlineCount), mkOctaveDot);
        APaths[pneOctaveDots] = m.Take();
    }
    // Rectangles come from the note, not the style, so that underlines reach the last right dot.
    // Each element gets a builder of its own and so stays a separate path.
    if (!(AHideMask & PureNoteHide_Underlines) && c.UnderlineCount > 0) {
        TMarkBuilder m(g, bScript);
        for (int32_t i = 0; i < c.UnderlineCount; ++i)
            m.Add(APureNote.GetBounds_Underline(i), mkBar);
        APaths[pneUnderlines] = m.Take();
    }
    if (!(AHideMask & PureNoteHide_RightDots) && c.RightDotCount > 0) {
        TMarkBuilder m(g, bScript);
        for (int32_t i = 0; i < c.RightDotCount; ++i)
            m.Add(APureNote.GetBounds_RightDot(i), mkDot);
        APaths[pneRightDots] = m.Take();
    }
    if (!(AHideMask & PureNoteHide_RightLines) && c.RightLineCount > 0) {
        TMarkBuilder m(g, bScript);
        for (int32_t i = 0; i < c.RightLineCount; ++i)
            m.Add(APureNote.GetBounds_RightLine(i), mkBar);
        APaths[pneRightLines] = m.Take();
    }
    // Sheared in note coordinates, so the slant pivots on the digit's bottom line.
    if (S.bItalic)
        for (TKtPathPtr &p : APaths)
            TKtGDIPlusPath::PathItalic(p.get(), PureNoteStyle_ItalicAngle);
}

// Bounds come from the layout rectangles, not from the outlines, so bOnlyCalc can return before
// building paths, leaving APaths empty.
void PureNote_CreatePathsAt(TGPRectF &Bounds, const TKtGraphics *g, const TrecVek4PureNote &APureNote,
                            TGPPointF RefPt, bool bOnlyCalc, TPureNoteElementPaths &APaths) {
    for (TKtPathPtr &p : APaths)
        p.reset();
    if (!g) return;
    const TGPRectF local = APureNote.GetBounds(false, false);
    // Note coordinates put y = 0 at the digit's bottom, so half a digit height centres it on
    // RefPt. With a left edge of -3, digit height 4 and RefPt (10, 20), the offset is (13, 22):
    // the left edge lands on 10 and the digit spans 18 to 22.
    const TGPPointF offset(RefPt.x() - local.x(), RefPt.y() + APureNote.GetDigitHeight() / 2);
    Bounds = local.translated(offset);
    if (bOnlyCalc) return;
    PureNote_CreateElementPaths(g, APureNote, 0, false, APaths);
    PureNotePaths_Translate(APaths, offset);
}

void PureNotePaths_Merge(const TPureNoteElementPaths &APaths, TKtPathPtr &APath) {
    // Dropping the old path first keeps its content out of the result and leaves null when there
    // is nothing to add.
    APath.reset();
    for (const TKtPathPtr &p : APaths)
        TKtGDIPlusPath::PathAdd(APath, p.get(), false, true);
}

// Measures the finished outlines through a temporary merge, so unlike GetBounds it reflects the
// italic slant and hidden elements.
TGPRectF PureNotePaths_GetBounds(const TPureNoteElementPaths &APaths) {
    TKtPathPtr merged;
    PureNotePaths_Merge(APaths, merged);
    return merged ? merged->GetBounds() : TGPRectF(0, 0, 0, 0);
}

// Moves the paths in place, so repeated calls add up.
void PureNotePaths_Translate(TPureNoteElementPaths &APaths, TGPPointF DeltaPt) {
    for (TKtPathPtr &p : APaths)
        TKtGDIPlusPath::PathTranslate(p.get(), DeltaPt);
}
