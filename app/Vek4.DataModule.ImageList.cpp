/*
 * Supplies the toolbar pictures as square transparent images: button pictures rendered from SVG
 * files in a folder, and music symbols painted from font paths and simple shapes. A picture is
 * made when its index is first asked for and is then kept in a map, so later requests return the
 * stored image. The button files can also be read ahead on a worker thread; the first button
 * request after that waits for the thread and takes over its results. Changing the folder collects
 * such a read first and then drops all button pictures. The maps have no lock, so requests belong
 * on one thread.
 */
#include "Vek4.DataModule.ImageList.h"

#include "MyUtils.GDIPlus.KtPath.h"
#include "MyUtils.GDIPlus.Surface.h"
#include "Vek4.Basic.CoreFont.h"
#include "Vek4.Basic.MusicFont.h"

#include <QDebug>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

#include <memory>

namespace {

// Held as a floating-point number so that S / 2 and similar terms keep their fractions. The
// drawing code below works in coordinates from 0 to S, with y growing downward.
constexpr qreal S = TDataModule_ImageList::PictureSize;
const QColor kInk(0x20, 0x20, 0x20);

// The file names of the button pictures, by index.
constexpr const char *kButtonFiles[bpCount] = {"help",
                                               "arc",
                                               "new-file",
                                               "open-file",
                                               "save-file",
                                               "export-and-print",
                                               "mode-standard",
                                               "mode-extend",
                                               "mode-page",
                                               "mode-layout",
                                               "title-block",
                                               "font-size",
                                               "undo",
                                               "backspace",
                                               "arrow-up",
                                               "arrow-down",
                                               "arrow-right",
                                               "arrow-left",
                                               "play",
                                               "aux-info",
                                               "justify-all",
                                               "zoom-in",
                                               "zoom-out",
                                               "float-tool",
                                               "duration-4th",
                                               "duration-2th",
                                               "duration-2th-dot",
                                               "duration-1th",
                                               "duration-4th-dot",
                                               "duration-8th",
                                               "duration-16th",
                                               "duration-32th",
                                               "duration-8th-dot",
                                               "operation-panel",
                                               "colourful",
                                               "grid-lines",
                                               "copy",
                                               "cut",
                                               "paste",
                                               "delete",
                                               "more",
                                               "tuplet-arc",
                                               "fangzi",
                                               "lyrics",
                                               "text",
                                               "notes-menu",
                                               "dv-group",
                                               "set-duration",
                                               "brace",
                                               "grace-and-chord",
                                               "attach-branch",
                                               "keep-width",
                                               "narrower",
                                               "wider",
                                               "lower",
                                               "higher",
                                               "indent-more",
                                               "indent-less",
                                               "indent-remove",
                                               "line-shorter",
                                               "line-longer",
                                               "justify-lines",
                                               "measures-into",
                                               "measures-out",
                                               "single-line",
                                               "unlock-lines",
                                               "average-measures",
                                               "horz-spacing",
                                               "gap-less",
                                               "gap-more",
                                               "rightline-1",
                                               "rightline-2",
                                               "rightline-3",
                                               "rightline-4",
                                               "memo",
                                               "title-as-page-symbol",
                                               "lyric-left",
                                               "lyric-right",
                                               "lyric-reformat",
                                               "lyric-verse-edit",
                                               "lyric-edit",
                                               "lyric-arc",
                                               "lyric-up",
                                               "lyric-down",
                                               "crescendo",
                                               "decrescendo",
                                               "symbol-narrower",
                                               "symbol-wider",
                                               "measure-narrower",
                                               "measure-wider",
                                               "attach-arc",
                                               "attach-text",
                                               "attach-extend",
                                               "hide-symbols",
                                               "delete-lines",
                                               "return"};

// Looked up with AIndex - bspGlyphFirst, so the order here must follow the order of the symbol
// indices from bspGlyphFirst on. An entry left out at the end would be a null pointer, which
// DrawBasicSymbol dereferences.
const TrecVek4CoreFontSymbolInfoItem *const kGlyphs[gpCount] = {
    &CoreFontSymbol_BoYin,           &CoreFontSymbol_BoYin_Down,   &CoreFontSymbol_ZhongYin,
    &CoreFontSymbol_DunYin,          &CoreFontSymbol_BaoChiYin,    &CoreFontSymbol_YanYin,
    &CoreFontSymbol_ChanYin,         &CoreFontSymbol_Breath,       &CoreFontSymbol_Repeat_DC,
    &CoreFontSymbol_Repeat_DS,       &CoreFontSymbol_Repeat_Fine,  &CoreFontSymbol_Repeat_Coda,
    &CoreFontSymbol_Repeat_Segno,    &CoreFontSymbol_Dynamic_p,    &CoreFontSymbol_Dynamic_mp,
    &CoreFontSymbol_Dynamic_mf,      &CoreFontSymbol_Dynamic_f,    &CoreFontSymbol_SlideUp_Arrow,
    &CoreFontSymbol_SlideDown_Arrow, &CoreFontSymbol_SlideUp_Wave, &CoreFontSymbol_SlideDown_Wave,
    &CoreFontSymbol_ZhenYin,         &CoreFontSymbol_Wave_Vert,    &CoreFontSymbol_Line_Vert,
    &CoreFontSymbol_Wave_Horz,       &CoreFontSymbol_Line_Horz,    &CoreFontSymbol_Ring,
    &CoreFontSymbol_Circle,          &CoreFontSymbol_Rit,          &CoreFontSymbol_MicroUp,
    &CoreFontSymbol_MicroDown};

// APath scaled evenly into ABox, centred, and filled.
void FillFitted(QPainter &p, const QPainterPath &APath, const QRectF &ABox) {
    // The path is measured here, so callers may pass it at any size and position; only its
    // proportions reach the picture.
    const QRectF r = APath.boundingRect();
    // An empty path, which DigitPath and GlyphPath return when no path could be made, has a zero
    // rectangle: it draws nothing and avoids a scale without meaning.
    if (r.width() <= 0 && r.height() <= 0) return;
    // The smaller ratio keeps the whole shape inside the box: a 5 x 10 path in a 10 x 14 box gives
    // min(2, 1.4) = 1.4 and becomes 7 x 14. A path without width or height gets 1e9 for that side,
    // so the other side decides and nothing is divided by zero.
    const qreal k = std::min(r.width() > 0 ? ABox.width() / r.width() : 1e9,
                             r.height() > 0 ? ABox.height() / r.height() : 1e9);
    // QTransform applies the last added step to a point first: the path's centre moves to the
    // origin, is scaled there, and then moves to the centre of the box. In another order the scale
    // would also shift the shape.
    QTransform t;
    t.translate(ABox.center().x(), ABox.center().y());
    t.scale(k, k);
    t.translate(-r.center().x(), -r.center().y());
    // The path is transformed, not the painter, so later drawing on p still uses plain picture
    // coordinates.
    p.fillPath(t.map(APath), kInk);
}

// The 10 x 14 size is only a working size, because the callers pass the result to FillFitted,
// which rescales it. A null result becomes an empty path, which FillFitted skips.
QPainterPath DigitPath(const TKtGraphics &g, TVek4Digit ADigit) {
    TKtPathPtr P = CreatePath_NoteDigit(&g, ADigit, dfFace0, TGPSizeF(10, 14));
    return P ? P->ToQPainterPath() : QPainterPath();
}

// The call fills in bounds as an argument, but the value is not used here: FillFitted takes the
// rectangle from the path itself.
QPainterPath GlyphPath(const TKtGraphics &g, const TrecVek4CoreFontSymbolInfoItem &AGlyph) {
    TGPRectF bounds;
    TKtPathPtr P = CreatePath_CoreFont_Char(&g, AGlyph, TGPSizeF(10, 14), 1, bounds, false);
    return P ? P->ToQPainterPath() : QPainterPath();
}

// Filling a path ignores the painter's pen, so a pen left behind by VLine does not put an outline
// around the dot.
void Dot(QPainter &p, qreal x, qreal y, qreal r = 1.6) {
    QPainterPath d;
    d.addEllipse(QPointF(x, y), r, r);
    p.fillPath(d, kInk);
}

// The flat cap ends the line exactly at 3 and S - 3; a square cap would lengthen it by half its
// width at both ends. The pen stays set on the painter afterwards, so code that strokes something
// else must set its own.
void VLine(QPainter &p, qreal x, qreal w, Qt::PenStyle AStyle = Qt::SolidLine) {
    QPen pen(kInk, w, AStyle, Qt::FlatCap);
    p.setPen(pen);
    p.drawLine(QPointF(x, 3), QPointF(x, S - 3));
}

// A small filled triangle pointing up (bUp) or down with its tip at (x, y).
void Arrow(QPainter &p, qreal x, qreal y, bool bUp) {
    // As y grows downward, the base of an upward triangle lies at a larger y than its tip: a tip
    // at (17, 5) gives base corners at (14, 9) and (20, 9).
    const qreal d = bUp ? 4 : -4;
    QPainterPath a;
    a.moveTo(x, y);
    a.lineTo(x - 3, y + d);
    a.lineTo(x + 3, y + d);
    a.closeSubpath();
    p.fillPath(a, kInk);
}

// A note digit with AOctave dots above (positive) or below (negative) it.
void DrawNote(QPainter &p, const TKtGraphics &g, TVek4Digit ADigit, int32_t AOctave) {
    // The sign of AOctave picks the side and its absolute value the number of dots; 0 gives a
    // plain digit.
    const int32_t n = std::abs(AOctave);
    // The digit gives up height on the side of the dots. With AOctave 2 the top is 2 + 7 = 9,
    // while the dots sit at y 2.5 and 6 with radius 1.6 and so end at 7.6, clear of the digit.
    // With -2 the same distances count from the bottom edge.
    const qreal top = AOctave > 0 ? 2 + 3.5 * n : 3, bottom = AOctave < 0 ? S - 2 - 3.5 * n : S - 3;
    FillFitted(p, DigitPath(g, ADigit), QRectF(5, top, S - 10, bottom - top));
    for (int32_t i = 0; i < n; ++i)
        Dot(p, S / 2, AOctave > 0 ? 2.5 + 3.5 * i : S - 2.5 - 3.5 * i);
}

// Composes a bar line from thin lines, thick lines and pairs of repeat dots at fixed x positions.
// An index without a case draws nothing.
void DrawBarline(QPainter &p, int16_t AIndex) {
    // The two dots of a repeat sign, centred 3.5 above and below the middle of the picture.
    const auto dots = [&p](qreal x) {
        Dot(p, x, S / 2 - 3.5, 1.4);
        Dot(p, x, S / 2 + 3.5, 1.4);
    };
    switch (AIndex) {
    case bspBarline:
        VLine(p, S / 2, 1.5);
        break;
    // Thick line, thin line, dots from left to right: the dots face the passage that is repeated.
    // The repeat end uses the same positions 8, 12 and 16 in mirrored order.
    case bspBarlineRepeatStart:
        VLine(p, 8, 3), VLine(p, 12, 1.2), dots(16);
        break;
    case bspBarlineRepeatEnd:
        dots(8), VLine(p, 12, 1.2), VLine(p, 16, 3);
        break;
    case bspBarlineFinal:
        VLine(p, 10, 1.2), VLine(p, 14, 3);
        break;
    case bspBarlineDouble:
        VLine(p, 10, 1.2), VLine(p, 14, 1.2);
        break;
    case bspBarlineDashed:
        VLine(p, S / 2, 1.5, Qt::DashLine);
        break;
    // Both repeat signs share one thick line at 12; the thin lines lie 4 and the dots 7.5 to
    // either side of it.
    case bspBarlineRepeatBoth:
        dots(4.5), VLine(p, 8, 1.2), VLine(p, 12, 3), VLine(p, 16, 1.2), dots(19.5);
        break;
    }
}

} // namespace

// The range check guards the table access, and an index outside it gives an empty string. The
// table's order must match the button indices, since nothing else ties a name to its button.
QString ButtonPicture_FileName(int16_t AIndex) {
    return AIndex >= 0 && AIndex < bpCount ? QLatin1String(kButtonFiles[AIndex]) : QString();
}

// Returns a null image, with a warning in the log, when the file is absent or is not readable as
// SVG; callers tell failure by isNull(). It uses only local objects, which lets the worker thread
// call it too.
QImage SvgFile_ToImage(const QString &AFileName, int32_t ASize) {
    QSvgRenderer svg;
    if (!QFileInfo::exists(AFileName) || !svg.load(AFileName) || !svg.isValid()) {
        qWarning().noquote() << QStringLiteral("toolbar picture not read: %1").arg(AFileName);
        return QImage();
    }
    // A new QImage has undefined pixels, so it must be filled before painting or the background
    // would show leftovers. The premultiplied format is the one QPainter blends into fastest.
    QImage img(ASize, ASize, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    svg.render(&p, QRectF(0, 0, ASize, ASize));
    // Painting ends before the image is handed out; the painter itself is destroyed only after the
    // return value has been formed.
    p.end();
    return img;
}

namespace {
// Button picture AIndex read from AFolder, at the lists' size.
QImage ButtonPicture_Read(const QString &AFolder, int16_t AIndex) {
    // With the default folder and index 0 this gives ":/icons/help.svg". The index must already be
    // in range, as an empty name would lead to a file called ".svg".
    return SvgFile_ToImage(AFolder + u'/' + ButtonPicture_FileName(AIndex) + QStringLiteral(".svg"),
                           TDataModule_ImageList::PictureSize);
}
} // namespace

// The ":/" prefix names Qt's resources compiled into the program. No picture is read yet.
TDataModule_ImageList::TDataModule_ImageList() : FButtonFolder(QStringLiteral(":/icons")) {}

// Waits for a read still under way. Its result has to be collected before the clearing, otherwise
// the next request would fetch it and show pictures from the old folder. Afterwards a new
// background read may be started for the new folder.
void TDataModule_ImageList::SetButtonPictureFolder(const QString &AFolder) {
    // What the thread read came from the old folder.
    PreparedButtons();
    FPrepared.clear();
    FButtonFolder = AFolder;
    FButtons.clear();
}

void TDataModule_ImageList::PrepareButtonsInBackground() {
    // A valid future means a read is running or not yet collected, and a filled FPrepared means
    // one was collected; in both cases a second read would be wasted.
    if (FPreparing.valid() || !FPrepared.empty()) return;
    // The async policy forces a thread of its own; the default policy could put the work off until
    // get() and run it in the caller. The folder name is captured as a copy, so the thread touches
    // no member of this object.
    FPreparing = std::async(std::launch::async, [Folder = FButtonFolder] {
        // One slot for each button index; a file that cannot be read leaves a null image in its
        // slot, so the positions still match the indices.
        std::vector<QImage> Pictures(static_cast<size_t>(bpCount));
        for (int16_t i = 0; i < bpCount; ++i)
            Pictures[size_t(i)] = ButtonPicture_Read(Folder, i);
        return Pictures;
    });
}

const std::vector<QImage> &TDataModule_ImageList::PreparedButtons() {
    // get() blocks until the thread has finished and leaves the future invalid, so the result is
    // moved over once and later calls return FPrepared at once. Without a background read the
    // vector stays empty.
    if (FPreparing.valid()) FPrepared = FPreparing.get();
    return FPrepared;
}

// Gives a null image for an index out of range or a picture that could not be read.
QImage TDataModule_ImageList::ImageListToolBarModeStandard_Buttons(int16_t AIndex) {
    if (AIndex < 0 || AIndex >= bpCount) return QImage();
    auto it = FButtons.find(AIndex);
    if (it == FButtons.end()) {
        // Reached only for an index not yet in the map, so the first such request may wait for the
        // whole background read.
        const std::vector<QImage> &Prepared = PreparedButtons();
        // An empty vector fails the size test, and the file is then read directly. A null image
        // from the background read is taken as it is, without a second attempt.
        QImage pic = size_t(AIndex) < Prepared.size() ? Prepared[size_t(AIndex)]
                                                      : ButtonPicture_Read(FButtonFolder, AIndex);
        // The null image is stored in the map as well, so a missing file is counted and logged
        // once and not at every repaint.
        if (pic.isNull()) ++FMissingCount;
        it = FButtons.emplace(AIndex, pic).first;
    }
    return it->second;
}

QImage TDataModule_ImageList::ImageListToolBarModeStandard_BasicSymbol(int16_t AIndex) {
    // Without the music font nothing is drawn or stored, so a request made after the font has
    // become available still gets a proper picture.
    if (AIndex < 0 || AIndex >= BasicSymbolPicture_Count || !MusicFont()) return QImage();
    auto it = FBasicSymbols.find(AIndex);
    if (it == FBasicSymbols.end()) it = FBasicSymbols.emplace(AIndex, DrawBasicSymbol(AIndex)).first;
    return it->second;
}

// The five note ranges are tested first, then everything from bspGlyphFirst up goes to the glyph
// table, and the rest to the switch. The caller has checked the upper limit, on which the glyph
// table access relies.
QImage TDataModule_ImageList::DrawBasicSymbol(int16_t AIndex) const {
    QImage img(PictureSize, PictureSize, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Serves only as an argument for the functions that make paths; the painting itself goes to p.
    const TKtGraphics g(96, 96);
    const QRectF whole(3, 3, S - 6, S - 6);
    // Turns the position within a range into a digit: bspNote1Low + 4 gives Digit1 + 4 with one
    // dot below. This needs consecutive values both for the seven indices of a range and for the
    // digits.
    const auto noteAt = [&](int16_t AFirst, int32_t AOctave) {
        DrawNote(p, g, TVek4Digit(Digit1 + (AIndex - AFirst)), AOctave);
    };
    const auto accidental = [&](TVek4Accidental A) {
        TKtPathPtr P = CreatePath_Accidental(&g, A, 6, 14);
        if (P) FillFitted(p, P->ToQPainterPath(), QRectF(7, 3, S - 14, S - 6));
    };
    // A small digit on the left half, with what the symbol adds on the right.
    const QRectF leftDigit(2, 5, 10, 14);
    if (AIndex >= bspNote1Low && AIndex < bspNote1Low + 7)
        noteAt(bspNote1Low, -1);
    else if (AIndex >= bspNote1Mid && AIndex < bspNote1Mid + 7)
        noteAt(bspNote1Mid, 0);
    else if (AIndex >= bspNote1High && AIndex < bspNote1High + 7)
        noteAt(bspNote1High, 1);
    else if (AIndex >= bspNote1LowLow && AIndex < bspNote1LowLow + 7)
        noteAt(bspNote1LowLow, -2);
    else if (AIndex >= bspNote1HighHigh && AIndex < bspNote1HighHigh + 7)
        noteAt(bspNote1HighHigh, 2);
    else if (AIndex >= bspGlyphFirst)
        FillFitted(p, GlyphPath(g, *kGlyphs[AIndex - bspGlyphFirst]), whole);
    else
        switch (AIndex) {
        case bspRest:
            DrawNote(p, g, Digit0, 0);
            break;
        case bspNoteX:
            DrawNote(p, g, DigitDrum, 0);
            break;
        case bspSharp:
            accidental(ssSharp);
            break;
        case bspFlat:
            accidental(ssFlat);
            break;
        case bspNatural:
            accidental(ssNatural);
            break;
        // The sharp is drawn first, so that the red stroke from bottom left to top right lies over
        // it.
        case bspNoAccidental:
            accidental(ssSharp);
            p.setPen(QPen(QColor(0xC0, 0x20, 0x20), 2));
            p.drawLine(QPointF(4, S - 4), QPointF(S - 4, 4));
            break;
        case bspBarline:
        case bspBarlineRepeatStart:
        case bspBarlineRepeatEnd:
        case bspBarlineFinal:
        case bspBarlineDouble:
        case bspBarlineDashed:
        case bspBarlineRepeatBoth:
            DrawBarline(p, AIndex);
            break;
        // Dot and arrows share one side: for up, the dot is at y 2.5 and the arrow tips at 5 and
        // 11; for down, the same distances count from the bottom edge.
        case bspOctaveUp:
        case bspOctaveDown:
            FillFitted(p, DigitPath(g, Digit1), leftDigit);
            Dot(p, 7, AIndex == bspOctaveUp ? 2.5 : S - 2.5);
            Arrow(p, 17, AIndex == bspOctaveUp ? 5 : S - 5, AIndex == bspOctaveUp);
            Arrow(p, 17, AIndex == bspOctaveUp ? 11 : S - 11, AIndex == bspOctaveUp);
            break;
        case bspSecondUp:
        case bspSecondDown:
            FillFitted(p, DigitPath(g, Digit2), leftDigit);
            Arrow(p, 17, AIndex == bspSecondUp ? 8 : S - 8, AIndex == bspSecondUp);
            break;
        case bspAccompStart:
            FillFitted(p, GlyphPath(g, CoreFontSymbol_AccompMarkerStart), whole);
            break;
        // Mirroring moves the start marker to negative x, which needs no correction because
        // FillFitted centres the path again.
        case bspAccompEnd:
            FillFitted(p, GlyphPath(g, CoreFontSymbol_AccompMarkerStart) * QTransform::fromScale(-1, 1),
                       whole);
            break;
        case bspReturn:
            FillFitted(p, GlyphPath(g, CoreFontSymbol_Return), whole);
            break;
        case bspRightline:
            FillFitted(p, DigitPath(g, Digit5), leftDigit);
            p.fillRect(QRectF(14, S / 2 - 1, 8, 2), kInk);
            break;
        case bspRightDot:
            FillFitted(p, DigitPath(g, Digit5), leftDigit);
            Dot(p, 17, S / 2 + 2, 2);
            break;
        case bspUnderline:
            FillFitted(p, DigitPath(g, Digit5), QRectF(6, 2, S - 12, 15));
            p.fillRect(QRectF(5, S - 4, S - 10, 1.6), kInk);
            break;
        // The frame's offset of 2.5 puts its pen, 1 wide, on pixel centres, so antialiasing does
        // not blur it over two pixels.
        case bspHide:
            FillFitted(p, DigitPath(g, Digit5), QRectF(6, 5, S - 12, 14));
            p.setPen(QPen(kInk, 1, Qt::DotLine));
            p.drawRect(QRectF(2.5, 2.5, S - 5, S - 5));
            break;
        case bspMeter0_4:
            FillFitted(p, GlyphPath(g, CoreFontSymbol_FreeMeter), whole);
            break;
        case bspMeter2_4:
        case bspMeter3_4:
        case bspMeter4_4: {
            // Relies on the three metre indices and the digits being consecutive: bspMeter4_4
            // gives Digit2 + 2 as the upper number. The lower number is a fixed 4.
            const auto upper = TVek4Digit(Digit2 + (AIndex - bspMeter2_4));
            FillFitted(p, DigitPath(g, upper), QRectF(7, 1, S - 14, 9.5));
            p.fillRect(QRectF(5, S / 2 - 0.7, S - 10, 1.4), kInk);
            FillFitted(p, DigitPath(g, Digit4), QRectF(7, S / 2 + 1.5, S - 14, 9.5));
            break;
        }
        // An index without a case leaves the picture fully transparent but not null, and the
        // caller stores it like any other.
        default:
            break;
        }
    p.end();
    return img;
}

namespace {
// A static inside a function is made on the first call, so it is ready even if other static
// objects ask for it during start-up. The reference lets the caller put the object into the
// pointer.
std::unique_ptr<TDataModule_ImageList> &ImageListInstance() {
    static std::unique_ptr<TDataModule_ImageList> Instance;
    return Instance;
}
} // namespace

// Further calls keep the existing object together with its stored pictures. The check and the
// creation are separate steps, so the first call must not run on two threads at once.
void DataModule_ImageList_Create() {
    if (!ImageListInstance()) ImageListInstance() = std::make_unique<TDataModule_ImageList>();
}

// Creates the object if needed, so the pointer is never null here and an explicit creation
// beforehand is optional.
TDataModule_ImageList &DataModule_ImageList() {
    DataModule_ImageList_Create();
    return *ImageListInstance();
}
