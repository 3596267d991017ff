/*
 * Builds a page of sample notes in memory and paints it as an image. NoteSheet_Build stacks three
 * grid blocks, carrying the running y and the widest right edge from one to the next. A block
 * takes its rows first; its Place then measures the notes, settles columns and row heights, and
 * appends outlines and labels in page millimetres to the sheet. Options that differ from row to
 * row are set just before that row's height is measured. NoteSheet_Render works from the stored
 * outlines and labels and scales them to pixels.
 */
#include "NoteSheet.h"

#include "MyUtils.GDIPlus.Surface.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Basic.DocumentScope.h"
#include "Vek4.Basic.PureNoteStyle.h"

#include <QFont>
#include <QPainter>

#include <algorithm>
#include <array>
#include <functional>

namespace {

// Page millimetres. The first column begins at Margin + LabelColumn = 36. Row labels are not
// measured, so a text wider than 26 mm would run into the notes.
constexpr float Margin = 10;
constexpr float LabelColumn = 26;
constexpr float ColumnGap = 3;
constexpr float RowGap = 2;
constexpr float BlockGap = 8;
constexpr float HeadingHeight = 7;
constexpr float CaptionHeight = 5;

struct TCell {
    TrecVek4PureNote Note;
    bool bScript = false;
};

// A drum note drops A and gets its octave in a separate step, since its initializer is not given
// one.
TrecVek4PureNote MakeNote(TVek4Digit D, TVek4Octave O, TVek4Accidental A, TVek4Duration Dur) {
    TrecVek4PureNote n;
    if (D == DigitDrum) {
        n.Initialize_ToDrumPitch(QChar(), false, Dur);
        n.SetOctave(O);
        return n;
    }
    TrecVek4Pitch p;
    p.Initialize_ToNormalPitch(D, O, A);
    n.Initialize(p, Dur);
    return n;
}

// D indexes the table directly, so the names must follow the enumeration's values, 0 to 21: value
// 11 reads "quarter".
QString DurationName(TVek4Duration D) {
    static const char *const names[] = {"",         "64th",      "32nd",       "32nd.",   "16th",   "16th.",
                                        "16th..",   "8th",       "8th.",       "8th..",   "8th...", "quarter",
                                        "quarter.", "quarter..", "quarter...", "half",    "half.",  "whole",
                                        "whole +1", "whole +2",  "whole +3",   "whole +4"};
    return QString::fromLatin1(names[D]);
}

// Lays rows of cells out in columns whose digits line up: every column is as wide as its widest note, each
// row as high as its tallest. Appends the notes with their outlines, and the row labels.
class TGridBlock {
public:
    TGridBlock(TNoteSheet &ASheet, const TKtGraphics *g) : FSheet(ASheet), Fg(g) {}

    void AddRow(const QString &ALabel, std::vector<TCell> ACells) {
        FLabels.push_back(ALabel);
        FRows.push_back(std::move(ACells));
    }
    void SetColumnCaptions(std::vector<QString> ACaptions) { FCaptions = std::move(ACaptions); }
    // Gives the row its outlines before the next row changes the document options.
    void SetRowBuilder(std::function<void(size_t)> ABuilder) { FBeforeRow = std::move(ABuilder); }

    // Places the block with its top at ATop; returns the y below it.
    float Place(float ATop, float &AMaxRight) {
        size_t columns = 0;
        for (const auto &row : FRows)
            columns = std::max(columns, row.size());
        // Reach on each side of the digit's origin, at least 0. Bounds from -2 to 3 in one row and
        // -1 to 4 in another give 2 and 4, so the column is 2 + 4 + 3 = 9 mm wide. This pass runs
        // before the row builder is called.
        std::vector<float> leftReach(columns, 0), rightReach(columns, 0);
        for (const auto &row : FRows)
            for (size_t c = 0; c < row.size(); ++c) {
                const TGPRectF b = row[c].Note.GetBounds(false, false);
                leftReach[c] = std::max(leftReach[c], float(-b.left()));
                rightReach[c] = std::max(rightReach[c], float(b.right()));
            }
        std::vector<float> originX(columns);
        float x = Margin + LabelColumn;
        for (size_t c = 0; c < columns; ++c) {
            const float width = std::max(leftReach[c] + rightReach[c] + ColumnGap, FMinColumnWidth);
            originX[c] = x + leftReach[c];
            x += width;
        }
        AMaxRight = std::max(AMaxRight, x);

        float y = ATop;
        if (!FCaptions.empty()) {
            y += CaptionHeight;
            for (size_t c = 0; c < FCaptions.size() && c < columns; ++c)
                FSheet.Labels.push_back(
                    {TGPPointF(originX[c] - leftReach[c], y - 1.5f), FCaptions[c], false});
        }
        for (size_t r = 0; r < FRows.size(); ++r) {
            // Comes before the bounds below are taken, because the builder may change the options
            // they depend on.
            if (FBeforeRow) FBeforeRow(r);
            float top = 0, bottom = 0;
            for (const TCell &cell : FRows[r]) {
                const TGPRectF b = cell.Note.GetBounds(false, false);
                top = std::min(top, float(b.top()));
                bottom = std::max(bottom, float(b.bottom()));
            }
            // top is 0 or negative. With y = 50, top = -6 and bottom = 2 the origin lies at 56 and
            // the next row starts at 56 + 2 + 2 = 60.
            const float originY = y - top;
            for (size_t c = 0; c < FRows[r].size(); ++c) {
                TNoteSheetNote n;
                n.Note = FRows[r][c].Note;
                n.bScript = FRows[r][c].bScript;
                n.Origin = TGPPointF(originX[c], originY);
                const TGPRectF local = n.Note.GetBounds(false, false);
                // The origin is at the digit's bottom and y grows downwards, so half the digit
                // height is taken off to reach its centre.
                n.RefPt = TGPPointF(originX[c] + local.left(), originY - n.Note.GetDigitHeight() / 2);
                PureNote_CreatePathsAt(n.Bounds, Fg, n.Note, n.RefPt, true, n.Paths);
                PureNote_CreateElementPaths(Fg, n.Note, 0, n.bScript, n.Paths);
                // The element builder gets no page position, so its outlines are moved to the
                // note's origin afterwards.
                PureNotePaths_Translate(n.Paths, n.Origin);
                FSheet.Notes.push_back(std::move(n));
            }
            const float digitMiddle = originY - float(DocOptions().GetNormalStyleDigitSize().height()) / 2;
            FSheet.Labels.push_back({TGPPointF(Margin, digitMiddle + 1), FLabels[r], false});
            y = originY + bottom + RowGap;
        }
        return y;
    }

    // A floor for the column widths; 0 leaves them to the notes. It has to be set before Place.
    float FMinColumnWidth = 0;

private:
    TNoteSheet &FSheet;
    const TKtGraphics *Fg;
    std::vector<QString> FLabels;
    std::vector<std::vector<TCell>> FRows;
    std::vector<QString> FCaptions;
    std::function<void(size_t)> FBeforeRow;
};

} // namespace

TNoteSheet NoteSheet_Build(const TKtGraphics *g) {
    TNoteSheet sheet;
    float maxRight = 0;
    float y = Margin;

    // 1. Every duration at every octave; digits follow the octave, accidentals take turns along the rows.
    sheet.Labels.push_back(
        {TGPPointF(Margin, y + 5), QStringLiteral("Durations and octaves (face 0)"), true});
    y += HeadingHeight;
    {
        TGridBlock block(sheet, g);
        std::vector<QString> captions;
        for (int o = -3; o <= 3; ++o)
            captions.push_back(QStringLiteral("octave %1").arg(o));
        block.SetColumnCaptions(captions);
        for (int d = sd64th; d <= sd1thPlus4; ++d) {
            std::vector<TCell> cells;
            for (int o = -3; o <= 3; ++o) {
                const auto digit = TVek4Digit(Digit1 + (o + 3));
                // The + 3 keeps the octave's share from going negative. For d = 5 the row runs 1,
                // 2, 3, 0, 1, 2, 3, and the next row starts one further on.
                const auto accidental = TVek4Accidental((d + o + 3) % 4);
                cells.push_back({MakeNote(digit, TVek4Octave(o), accidental, TVek4Duration(d)), false});
            }
            block.AddRow(DurationName(TVek4Duration(d)), cells);
        }
        y = block.Place(y, maxRight) + BlockGap;
    }

    // 2. The four faces: digits 0 to 7 and the drum mark, each with a few marks.
    sheet.Labels.push_back({TGPPointF(Margin, y + 5),
                            QStringLiteral("Digit faces 0 to 3 (face 3 with handwritten marks)"), true});
    y += HeadingHeight;
    {
        // Each row sets its face; the options are back when the block is done.
        const TVek4DocumentScope faces;
        TGridBlock block(sheet, g);
        // Three parallel tables read by column: k = 3 gives digit 3, octave 2, flat, a dotted
        // eighth.
        const std::array<TVek4Octave, 9> octaves = {0, 1, -1, 2, -2, 1, -1, 0, 0};
        const std::array<TVek4Duration, 9> durations = {sd4th,  sd8th,  sd16thDot, sd8thDot, sd4thDot,
                                                        sd16th, sd32th, sd2th,     sd4th};
        const std::array<TVek4Accidental, 9> accidentals = {ssNone,    ssSharp, ssNone, ssFlat, ssNone,
                                                            ssNatural, ssNone,  ssNone, ssNone};
        // The row builder below turns the row index back into a face, so the rows must be added in
        // face order without gaps.
        for (int face = dfFace0; face <= dfFace3; ++face) {
            std::vector<TCell> cells;
            for (int k = 0; k < 9; ++k)
                cells.push_back(
                    {MakeNote(TVek4Digit(k), octaves[k], accidentals[k], durations[k]), face == dfFace3});
            block.AddRow(QStringLiteral("face %1").arg(face), cells);
        }
        // Runs inside Place, once per row. The styles are updated after the face changes so that
        // the row's heights and outlines are made with them.
        block.SetRowBuilder([](size_t ARow) {
            DocOptions().Param_MainDigit.Face = TVek4DigitFace(ARow);
            PureNoteStyles_Update();
        });
        y = block.Place(y, maxRight) + BlockGap;
    }

    // 3. The sub styles.
    sheet.Labels.push_back({TGPPointF(Margin, y + 5), QStringLiteral("Sub styles"), true});
    y += HeadingHeight;
    {
        TGridBlock block(sheet, g);
        block.FMinColumnWidth = 20;
        block.SetColumnCaptions(
            {"normal", "zip", "small", "grace", "italic", "italic zip", "italic small", "italic grace"});
        std::vector<TCell> cells;
        for (int s = nssNormal; s <= nssItalicGrace; ++s) {
            TrecVek4PureNote n = MakeNote(Digit6, 1, ssSharp, sd16thDot);
            n.SetSubStyle(TVek4NoteSubStyle(s));
            cells.push_back({n, false});
        }
        block.AddRow(QString(), cells);
        y = block.Place(y, maxRight);
    }

    // y already holds the last RowGap and maxRight the last ColumnGap, so the blank edge is 12 mm
    // below and at least 13 mm at the right.
    sheet.PageSize = TGPSizeF(maxRight + Margin, y + Margin);
    return sheet;
}

QImage NoteSheet_Render(const TNoteSheet &ASheet, float APixelsPerMm) {
    // Adding 0.5 before the cut to int rounds to the nearest pixel: 100.3 mm at 8 pixels per mm is
    // 802.4, so 802.
    QImage image(QSize(int(ASheet.PageSize.width() * APixelsPerMm + 0.5),
                       int(ASheet.PageSize.height() * APixelsPerMm + 0.5)),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(int(APixelsPerMm * 1000 + 0.5));
    image.setDotsPerMeterY(int(APixelsPerMm * 1000 + 0.5));
    image.fill(Qt::white);
    QPainter painter(&image);
    {
        TKtGraphics g(&painter);
        Graphics_SetupForScore(&g, 1);
        for (const TNoteSheetNote &n : ASheet.Notes) {
            TKtPathPtr merged;
            PureNotePaths_Merge(n.Paths, merged);
            if (merged) g.FillPath(KtSolidBrush(0xFF000000), *merged);
        }
    }
    // The label positions are scaled by hand below; a transform left on the painter would scale
    // them again.
    painter.resetTransform();
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont body(QStringLiteral("DejaVu Sans"));
    // 2.4 mm at 8 pixels per mm gives 19 pixels; at 2 it would give 4, so the floor of 8 applies.
    body.setPixelSize(std::max(8, int(2.4f * APixelsPerMm)));
    QFont heading = body;
    heading.setBold(true);
    heading.setPixelSize(std::max(9, int(3.2f * APixelsPerMm)));
    for (const TNoteSheetLabel &l : ASheet.Labels) {
        painter.setFont(l.bHeading ? heading : body);
        painter.setPen(l.bHeading ? QColor(0x20, 0x40, 0x80) : QColor(0x60, 0x60, 0x60));
        painter.drawText(l.Pt * APixelsPerMm, l.Text);
    }
    painter.end();
    return image;
}
