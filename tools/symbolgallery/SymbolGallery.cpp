/*
 * Makes score symbols and outlines from short texts and records, arranges them in captioned rows
 * on one page and paints that page. SymbolGallery_Build fills one TRow after another: a TItem
 * lines its contents up around an origin of its own, and TRow::Place moves them to page positions
 * and hands them over to the gallery. The running y and the widest right edge pass through the
 * rows and the helper functions by reference. Symbols are built as they are appended, so options
 * meant for a row must be set before its items are added. SymbolGallery_Render draws the symbols,
 * then the outlines, then the labels.
 */
#include "SymbolGallery.h"

#include "MyUtils.GDIPlus.Path.h"
#include "Vek4.ABC.SymbolKeyAndMeters.h"
#include "Vek4.ABC.SymbolNote.h"
#include "MyUtils.GDIPlus.Surface.h"
#include "Vek4.ABC.SymbolCommon.h"
#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Basic.DocumentScope.h"
#include "Vek4.Basic.PureNoteStyle.h"
#include "Vek4.Symbol.AccompMarker.h"
#include "Vek4.Symbol.Arc.h"
#include "Vek4.Symbol.Articulation.h"
#include "Vek4.Symbol.Barline.h"
#include "Vek4.Symbol.FangZi.h"
#include "Vek4.Symbol.KeySignature.h"
#include "Vek4.Symbol.LinePath.h"
#include "Vek4.Symbol.Meter.h"
#include "Vek4.Symbol.Note.h"
#include "Vek4.Symbol.Return.h"
#include "Vek4.Symbol.AttachBrace.h"
#include "Vek4.Symbol.AttachBranch.h"
#include "Vek4.Symbol.AttachDynamic.h"
#include "Vek4.Symbol.AttachExtend.h"
#include "Vek4.Symbol.AttachOften.h"
#include "Vek4.Symbol.Lyric.h"
#include "Vek4.Symbol.Memo.h"
#include "Vek4.Symbol.TitleBlock.h"
#include "Vek4.Symbol.AttachText.h"
#include "Vek4.Symbol.Text.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <tuple>

namespace {

constexpr float Margin = 10;
// From the top of a row to the highest point of its symbols. The heading's baseline sits at 3.2 +
// 1 = 4.2 mm, which leaves 2.8 mm below it.
constexpr float HeadingHeight = 7;
constexpr float SymbolGap = 0.9f;   // between the symbols of one item
constexpr float ItemGap = 6;        // between items
constexpr float CaptionSize = 2.2f; // mm
constexpr float HeadingSize = 3.2f;
// Place adds this below the captions, so it is part of the y it returns; the page height takes the
// last one off again.
constexpr float RowGap = 4;

// No size is set here: TextWidth and SymbolGallery_Render each set their own, but share the face
// and weight, so that what is measured matches what is drawn.
QFont LabelFont(bool bHeading) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(bHeading);
    return f;
}

// Width in millimetres, whatever the scale of the image. The text is measured at 100 pixels and
// scaled down: an advance of 500 for a caption gives 500 * 2.2 / 100 = 11 mm. Drawing uses whole
// pixels with a minimum size, so the drawn width can differ a little.
float TextWidth(const QString &AText, bool bHeading) {
    QFont f = LabelFont(bHeading);
    f.setPixelSize(100);
    return float(QFontMetricsF(f).horizontalAdvance(AText)) * (bHeading ? HeadingSize : CaptionSize) / 100;
}

// Asks one symbol family after another; a null answer passes the header on to the next. When none
// takes it the result is null, and SymbolsFromVoiceText leaves that symbol out.
TVek4SymbolPtr CreateVoiceSymbol(const TrecVek4ABCParseInfo_SymbolHeader *AHeader) {
    if (auto s = ABC_Note_CreateSymbol(AHeader)) return s;
    if (auto s = ABC_Barline_CreateSymbol(AHeader)) return s;
    if (auto s = ABC_AccompMarker_CreateSymbol(AHeader)) return s;
    if (auto s = ABC_Meter_CreateSymbol(AHeader)) return s;
    if (auto s = ABC_Return_CreateSymbol(AHeader)) return s;
    if (auto s = ABC_Text_CreateSymbol(AHeader)) return s;
    return nullptr;
}

// The symbols of a voice text, read token by token as the voice section reads them.
std::vector<TVek4SymbolPtr> SymbolsFromVoiceText(const QString &AText) {
    std::vector<TVek4SymbolPtr> r;
    for (const QString &token : AText.split(u' ', Qt::SkipEmptyParts)) {
        // The parser takes ranges of the whole text, so the token's place in it is looked up.
        // indexOf finds the first occurrence: a repeated token is read there, over the same
        // characters.
        const int32_t start = int32_t(AText.indexOf(token));
        int32_t pos = start;
        // One token can hold several symbols. For a token at 4 with 6 characters the first range
        // is 4, length 6; if the parser ends at 6, the next range starts at 7 with length 3.
        while (pos < start + token.size()) {
            TKtRange range;
            range.Initialize(pos, start + int32_t(token.size()) - pos);
            int32_t end = -1;
            const PVek4ABCParseInfo_SymbolHeader header = ABC_ParseVoiceSymbol(AText, range, end);
            // Unreadable text ends this token only; the symbols found so far stay and the next
            // token is still read.
            if (!header) break;
            if (TVek4SymbolPtr s = CreateVoiceSymbol(header.get())) r.push_back(std::move(s));
            pos = end + 1;
        }
    }
    return r;
}

// One item of a row: symbols and outlines around its own origin (baseline y = 0), and a caption.
struct TItem {
    std::vector<TVek4SymbolPtr> Symbols;
    std::vector<TSymbolGalleryPath> Paths;
    // Covers what the item holds, relative to the item's origin. TRow::Place takes the item's
    // width and the row's height from it alone.
    QRectF Box;
    QString Caption;
    float X = 0; // where the next symbol goes

    // Builds the symbol with the options in force now and puts it after the previous one.
    TVek4Symbol *Append(TVek4SymbolPtr ASymbol, float AGap = SymbolGap) {
        // Has to come before Bounds is read, since the position is worked out from the bounds.
        ASymbol->Update(true);
        const QRectF b = ASymbol->Bounds();
        // The first thing in an item gets no gap, so the item starts at X = 0.
        if (!Symbols.empty() || !Paths.empty()) X += AGap;
        // Puts the left edge of the bounds, not the symbol's origin, at X. With X = 10.9, left =
        // -1.5 and width 4 the symbol stands at 12.4 and its right edge at 14.9.
        ASymbol->SetPos(TGPPointF(X - b.left(), 0));
        X += float(b.width());
        return Add(std::move(ASymbol));
    }
    // A symbol already placed.
    TVek4Symbol *Add(TVek4SymbolPtr ASymbol) {
        ASymbol->Update(false);
        // Both boxes go into the union, so whichever reaches further decides how much room the
        // item gets.
        RectF_UnionEx(Box, ASymbol->BoundsWithPos(), false, false);
        RectF_UnionEx(Box, ASymbol->BlackBoxWithPos(), false, false);
        // max keeps X from moving back when the symbol stands under or over an earlier one, as a
        // lyric under its note does.
        X = std::max(X, float(ASymbol->BoundsWithPos().right()));
        Symbols.push_back(std::move(ASymbol));
        // Points at the symbol itself and not at its slot in the vector, so callers can go on
        // using it while more symbols are added to the item.
        return Symbols.back().get();
    }
    // An outline with its box, put after what the item holds.
    void AppendPath(TKtPathPtr APath, QRectF ABounds) {
        // Outlines stand 1.8 mm from what is before them, twice the gap between symbols.
        if (!Symbols.empty() || !Paths.empty()) X += 2 * SymbolGap;
        // The same shift goes to the outline and to the box that came with it, so the two stay
        // together.
        const float dx = X - float(ABounds.left());
        TKtGDIPlusPath::PathTranslate(APath.get(), dx, 0);
        ABounds.translate(dx, 0);
        RectF_UnionEx(Box, ABounds, false, false);
        // Taken after the shift, so it is in the item's coordinates. Without an outline the given
        // bounds still keep their room.
        if (APath) RectF_UnionEx(Box, APath->ToQPainterPath().boundingRect(), false, false);
        X = float(ABounds.right());
        Paths.push_back({std::move(APath), 0xFF000000});
    }
};

// Gathers the items of one row and places them once: Place moves the symbols and outlines out, so
// the row cannot be placed a second time.
class TRow {
public:
    explicit TRow(QString AHeading) : FHeading(std::move(AHeading)) {}

    // The reference points into a vector that may reallocate, so it holds only until the next
    // NewItem on the same row. Fill one item before asking for another.
    TItem &NewItem(const QString &ACaption) {
        FItems.emplace_back();
        FItems.back().Caption = ACaption;
        return FItems.back();
    }
    // Each text an item of its own, captioned with itself.
    void AddVoiceItems(const QStringList &ATexts) {
        for (const QString &t : ATexts) {
            TItem &item = NewItem(t);
            for (TVek4SymbolPtr &s : SymbolsFromVoiceText(t))
                item.Append(std::move(s));
        }
    }

    // Places the row with its heading at ATop; returns the y below it.
    float Place(TSymbolGallery &AGallery, float ATop, float &AMaxRight) {
        AGallery.Labels.push_back({TGPPointF(Margin, ATop + HeadingSize + 1), FHeading, true});
        // A heading can be wider than the items below it, so it counts towards the page width too.
        AMaxRight = std::max(AMaxRight, Margin + TextWidth(FHeading, true));
        // Starting from 0 keeps the baseline inside the row's extent even when the symbols lie
        // wholly above or below it.
        float top = 0, bottom = 0;
        for (const TItem &item : FItems) {
            top = std::min(top, float(item.Box.top()));
            bottom = std::max(bottom, float(item.Box.bottom()));
        }
        // top is 0 or negative, so this moves the baseline down. With ATop = 10, top = -8 and
        // bottom = 3 the baseline is 25, the captions stand at 31.2 and the next row starts at
        // 35.2.
        const float baseline = ATop + HeadingHeight - top;
        const float captionY = baseline + bottom + CaptionSize + 1;
        float x = Margin;
        for (TItem &item : FItems) {
            // The wider of drawing and caption sets the item's width and the other is centred in
            // it: a 6 mm drawing under a 14 mm caption width moves 4 mm to the right.
            const float width = std::max(float(item.Box.width()), TextWidth(item.Caption, false));
            // Box.left() is taken off because the drawing need not begin at the item's origin.
            const TGPPointF origin(x + (width - float(item.Box.width())) / 2 - float(item.Box.left()),
                                   baseline);
            for (TVek4SymbolPtr &s : item.Symbols) {
                // Adds the origin to the position inside the item, so symbols placed relative to
                // each other keep their distances.
                s->SetPos(s->GetPos() + origin);
                AGallery.Symbols.push_back(std::move(s));
            }
            for (TSymbolGalleryPath &p : item.Paths) {
                // An outline has no position of its own, so its points are moved instead.
                TKtGDIPlusPath::PathTranslate(p.Path.get(), origin);
                AGallery.Paths.push_back(std::move(p));
            }
            const float captionWidth = TextWidth(item.Caption, false);
            AGallery.Labels.push_back(
                {TGPPointF(x + (width - captionWidth) / 2, captionY), item.Caption, false});
            x += width + ItemGap;
        }
        // Takes off the gap added after the last item. A row without items gives 10 - 6 = 4, which
        // max ignores.
        AMaxRight = std::max(AMaxRight, x - ItemGap);
        return captionY + RowGap;
    }

private:
    QString FHeading;
    std::vector<TItem> FItems;
};

// A note as the voice reads it: without duration marks a quarter.
std::unique_ptr<TVek4SymbolNote> Note(const QString &AText) {
    TrecVek4SymbolNote rec;
    ABC_Note_TextToSymbolRec(AText, rec);
    // Writes the duration the getter reports back into the record, so that it is set there
    // explicitly.
    rec.SetDuration(rec.GetDuration());
    return std::make_unique<TVek4SymbolNote>(rec);
}

// Arcs, voltas and lines: each row's items side by side, as the symbols and path builders draw them.
void AddArcAndLineRows(TSymbolGallery &AGallery, float &Y, float &AMaxRight) {
    // Indexed by the arc shape's value, here and for the tuplets below, so the order must follow
    // the enumeration.
    const char *shapeNames[] = {"ellipse fill", "ellipse stroke", "flat fill", "flat stroke"};
    {
        TRow row(QStringLiteral(
            "Arcs: whole (16 and 5 mm), then the left and right pieces of an arc cut at a line end"));
        for (int shape = assEllipseFill; shape <= assFlatStroke; ++shape) {
            TItem &item = row.NewItem(QString::fromLatin1(shapeNames[shape]));
            const TVek4SymbolArcShape s = TVek4SymbolArcShape(shape);
            item.Append(TVek4SymbolArc::Create_Full(16, TrecVek4ArcABCInfo(), s));
            item.Append(TVek4SymbolArc::Create_Full(5, TrecVek4ArcABCInfo(), s));
            // The two cut pieces stand 2 mm from their neighbours instead of 0.9, which keeps
            // their open ends apart.
            item.Append(TVek4SymbolArc::Create_Left(24, 9, 0, s), 2);
            item.Append(TVek4SymbolArc::Create_Right(24, 9, 0, s), 2);
        }
        Y = row.Place(AGallery, Y, AMaxRight);
    }
    {
        TRow row(QStringLiteral("Tuplet arcs and decorations; attached arcs"));
        for (const auto &[n, shape] : {std::pair<int, TVek4SymbolArcShape>{3, assEllipseFill},
                                       {5, assEllipseStroke},
                                       {12, assFlatFill},
                                       {6, assFlatStroke}}) {
            TrecVek4ArcABCInfo info;
            info.TupletNumber = n;
            // Two-digit numbers get a wider arc: tuplet 12 is drawn 16 mm wide, tuplets 3, 5 and 6
            // are 12 mm wide.
            row.NewItem(QStringLiteral("tuplet %1, %2").arg(n).arg(QString::fromLatin1(shapeNames[shape])))
                .Append(TVek4SymbolArc::Create_Full(n < 10 ? 12 : 16, info, shape));
        }
        // Indexed by arrow style. The loop starts at the arrow, so "none" only holds the first
        // place and the other names line up with their values.
        const char *arrowNames[] = {"none", "arrow", "dot", "arrow and dot", "line"};
        for (int a = aasArrow; a <= aasHorzLine; ++a) {
            TrecVek4ArcABCInfo info;
            info.ArrowStyle = TVek4ArcArrowStyle(a);
            row.NewItem(QString::fromLatin1(arrowNames[a]))
                .Append(TVek4SymbolArc::Create_Full(14, info, assEllipseFill));
        }
        TrecVek4SymbolAttachArc rec;
        rec.Initialize(lscsFull, 14, assFlatFill, 3, false, aasArrow, true);
        row.NewItem(QStringLiteral("attached: ") + rec.ToABCText())
            .Append(std::make_unique<TVek4SymbolAttachArc>(rec));
        Y = row.Place(AGallery, Y, AMaxRight);
    }
    for (bool bOldStyle : {false, true}) {
        const TVek4DocumentScope options;
        // Set before the row is filled, because Append builds each volta with the option in force
        // at that moment.
        ApplicationOptions().General.bFangZiUseOldStyle = bOldStyle;
        TRow row(bOldStyle
                     ? QStringLiteral("Voltas in the old style: the line broken around the text")
                     : QStringLiteral("Voltas: whole, left and right parts, passes; attached brackets"));
        for (const QString &text : {QStringLiteral("1."), QStringLiteral("1.2."), QStringLiteral("\u2161.")})
            row.NewItem(text).Append(TVek4SymbolFangZi::Create_Full(20, text, 0));
        row.NewItem(QStringLiteral("left | right"))
            .Append(TVek4SymbolFangZi::Create_Left(14, QStringLiteral("3."), 0));
        // The caption stays empty: "left | right" on the item before it speaks for both halves.
        row.NewItem(QString()).Append(TVek4SymbolFangZi::Create_Right(14, 0));
        // The attached brackets are added in the first pass only, so they appear once on the page.
        if (!bOldStyle) {
            for (TVek4AttachFangZiType kind : {afztRepeatNoCount, afztDashedLine, afztLine, afztWaveLine}) {
                TrecVek4SymbolAttachFangZi rec;
                rec.SetToDefault(kind, lscsFull, true);
                rec.Length = 20;
                // The words for these kinds stand two places further on in the list than the
                // kind's value. value() gives an empty caption for an index that is not there.
                row.NewItem(AttachFangZi_KindWords().value(kind + 2))
                    .Append(std::make_unique<TVek4SymbolAttachFangZi>(rec));
            }
        }
        Y = row.Place(AGallery, Y, AMaxRight);
    }
    // Indexed by line type over both rows, 22 names from the solid line to the last wave. A type
    // added in the middle of the enumeration needs its name at the same place.
    const char *lineNames[] = {"solid",        "dashed",          "dotted",      "wave",      "solid arrow",
                               "dashed arrow", "wave arrow",      "single barb", "wave tr",   "wave circle",
                               "dashed [ ]",   "dashed [",        "dashed ]",    "solid [ ]", "solid [",
                               "solid ]",      "repeat no count", "brace",       "wave 2",    "wave 3",
                               "wave 4",       "wave 5"};
    const TGPSizeF digit = DocOptions_GetDigitSize();
    // The range is cut in two so that no row gets too wide; the second half starts at the first
    // bracket type.
    for (const auto &[first, last] :
         {std::pair<int, int>{gltSolidLine, gltWaveline_Circle}, {gltDashedFangZi_Full, gltWaveline5}}) {
        TRow row(first == gltSolidLine
                     ? QStringLiteral("General lines of texts")
                     : QStringLiteral("General lines: bracket lines with text, repeat, brace, waves"));
        for (int type = first; type <= last; ++type) {
            const bool bBracket = type >= gltDashedFangZi_Full && type <= gltSolidFangZi_Right;
            // The bracket types come in threes: whole, left, right. The solid right one is 5
            // places after the first, 5 % 3 = 2, so the first of the two end flags is false and
            // the second true. Other lines get part 0 and keep both flags.
            const int part = bBracket ? (type - gltDashedFangZi_Full) % 3 : 0;
            TGPRectF bounds;
            TKtPathPtr path = GeneralLine_CreatePath(
                digit, TGPPointF(0, -2), TVek4GeneralLineType(type), 18, false, part != 2, part != 1,
                bBracket ? QStringLiteral("rit.") : QString(),
                TVek4FangZiTextPos(part == 0 ? fztpMiddle : fztpStart), false, bounds, false);
            // The builder has filled bounds along with the path; AppendPath needs both to place
            // the outline.
            row.NewItem(QString::fromLatin1(lineNames[type])).AppendPath(std::move(path), bounds);
        }
        Y = row.Place(AGallery, Y, AMaxRight);
    }
    {
        TRow row(QStringLiteral(
            "Text arcs by style index 0 to 9 (elliptic, then flat; none, arrow, dot, both, line)"));
        // The index alone selects shape and ends, so the caption is simply the number that was
        // passed in.
        for (int index = 0; index <= 9; ++index) {
            TGPRectF bounds;
            TKtPathPtr path = TextArc_CreatePath(TGPPointF(0, 0), index, bounds, 12);
            row.NewItem(QString::number(index)).AppendPath(std::move(path), bounds);
        }
        Y = row.Place(AGallery, Y, AMaxRight);
    }
}

// ---- Attachments hung on notes, lyric syllables

TItem &MarkItem(TRow &ARow, const QString &ACaption, TVek4SymbolPtr ASymbol) {
    // One symbol, one item. The reference returned follows the rule of NewItem: it ends with the
    // next item of the row.
    TItem &item = ARow.NewItem(ACaption);
    item.Append(std::move(ASymbol));
    return item;
}

void AddAttachmentRows(TSymbolGallery &AGallery, float &AY, float &AMaxRight) {
    const int perRow = 17;
    // Steps through the marks 17 at a time, and min cuts the last row short: 40 marks would give
    // rows 0 to 16, 17 to 33 and 34 to 39.
    for (int first = 0; first < AttachOften_Count; first += perRow) {
        TRow row(first == 0 ? QStringLiteral("Often-used marks")
                            : QStringLiteral("Often-used marks (continued)"));
        for (int i = first; i < std::min(AttachOften_Count, first + perRow); ++i) {
            TrecVek4SymbolAttachOften rec;
            // The loop index is itself the mark's type and also picks its keyword, so both lists
            // must count from 0 in the same order.
            rec.Initialize(TVek4AttachmentsGroupItemType_Often(i));
            MarkItem(row, AttachOften_Keywords().value(i), std::make_unique<TVek4SymbolAttachOften>(rec));
        }
        AY = row.Place(AGallery, AY, AMaxRight);
    }
    {
        TRow row(QStringLiteral("Hairpins: crescendo, diminuendo, and their pieces after a line end"));
        // The two flags are independent, so the four rows of this table cover each combination:
        // the first turns the hairpin into a diminuendo, the second into a piece.
        for (const auto &[bJianRuo, bPartial, caption] :
             {std::tuple<bool, bool, const char *>{false, false, "cresc."},
              {true, false, "dim."},
              {false, true, "cresc. piece"},
              {true, true, "dim. piece"}}) {
            TrecVek4SymbolAttachDynamic rec;
            rec.Initialize(12, bJianRuo, bPartial, false);
            MarkItem(row, QString::fromLatin1(caption), std::make_unique<TVek4SymbolAttachDynamic>(rec));
        }
        AY = row.Place(AGallery, AY, AMaxRight);
    }
    {
        TRow row(
            QStringLiteral("Braces: the four styles facing right, the bracket facing each way, extra lines"));
        struct Brace {
            TVek4AttachBraceStyle Style;
            TVek4AttachBraceDirection Direction;
            float Extra;
        };
        // Four styles to the right, then the bracket in the three other directions, then two cases
        // with 4 mm of extra line.
        const Brace braces[] = {
            {absZhiKuoHao, abdRight, 0},  {absHuaKuoHao, abdRight, 0}, {absHuaKuoHao2, abdRight, 0},
            {absHuaKuoHao3, abdRight, 0}, {absZhiKuoHao, abdLeft, 0},  {absZhiKuoHao, abdUp, 0},
            {absZhiKuoHao, abdDown, 0},   {absZhiKuoHao, abdRight, 4}, {absHuaKuoHao2, abdRight, 4}};
        for (const Brace &b : braces) {
            TrecVek4SymbolAttachBrace rec;
            // Braces that open up or down are made 10 long, those to the side 12.
            rec.Initialize(b.Direction == abdUp || b.Direction == abdDown ? 10 : 12, b.Style, b.Direction,
                           b.Extra);
            // The gallery's baseline is the top of a part's barline: the brace hangs from it.
            auto brace = std::make_unique<TVek4SymbolAttachBrace>(rec);
            // Built here because its height is needed for the position. Add does not set a
            // position, whereas Append would put the brace at y = 0.
            brace->Update(true);
            // The first two comma-separated fields of the ABC text are enough to tell style and
            // direction; the extra line is named separately.
            TItem &item = row.NewItem(rec.ToABCText().section(u',', 0, 1) + (b.Extra > 0 ? " +line" : ""));
            brace->SetPos(TGPPointF(0, -float(brace->Bounds().height())));
            item.Add(std::move(brace));
        }
        AY = row.Place(AGallery, AY, AMaxRight);
    }
    {
        TRow row(QStringLiteral("Extended signs from core-font glyphs"));
        // The doubled backslashes leave the escapes as plain characters in the string.
        // SetABCTextFromEscapedText resolves them, while the caption shows them as written.
        for (const char *text :
             {"{\\xF040}", "{\\xF0D4}", "{{\\xF0A0}, {0.00, 4.00, \\xF00C, 2.00, 1.00}}",
              "{{\\xF05E, 1.50, 1.50}}", "{{\\xF00C, 1.00, 1.00, False, False, Rotate90}}"}) {
            TrecVek4SymbolAttachExtend rec;
            rec.SetABCTextFromEscapedText(QString::fromLatin1(text));
            MarkItem(row, QString::fromLatin1(text), std::make_unique<TVek4SymbolAttachExtend>(rec));
        }
        AY = row.Place(AGallery, AY, AMaxRight);
    }
    {
        // Done before the syllables are built, so the row does not depend on fonts set by what was
        // drawn earlier.
        FontInfos_ResetToDefault();
        TRow row(
            QStringLiteral("Lyric syllables: centred part, opening mark, verse number, lines, compression"));
        struct Syllable {
            const char *Text;
            // Start and Length count characters of the converted text, not UTF-8 bytes. In the
            // second syllable the opening quote is character 0, so start 1 and length 1 centre the
            // character after it.
            int32_t Start, Length;
            std::vector<int32_t> Counts;
            const char *Verse;
            TVek4LyricCompressType Compress;
            const char *Caption;
        };
        const Syllable syllables[] = {
            {"爱", 0, 1, {}, "", lctNormal, "爱"},
            {"“春", 1, 1, {}, "1.", lctNormal, "1. “春"},
            {"hello,", 0, 5, {}, "", lctNormal, "hello,"},
            {"hello", 0, 3, {}, "", lctNormal, "{[hel]lo}"},
            {"啊", 0, 1, {2}, "", lctNormal, "{啊__} (preview)"},
            {"爱我", 0, 2, {}, "", lctCompressX, "compressed across"},
            {"爱我", 0, 2, {}, "", lctCompressY, "compressed upright"},
        };
        for (const Syllable &s : syllables) {
            TrecVek4SymbolLyric rec;
            rec.SetToDefault();
            rec.Data.Text = QString::fromUtf8(s.Text);
            rec.Data.TextCenteredRange = TKtRange::Create(s.Start, s.Length);
            rec.Data.TextUnderlineCountArray = s.Counts;
            // Called once the text and the underline counts are both in the record, since it
            // checks one part of the data that the lines above fill separately.
            rec.Data.CheckUnderlineArray();
            rec.VerseNumberText = QString::fromUtf8(s.Verse);
            rec.ExtraData.CompressType = s.Compress;
            TItem &item = row.NewItem(QString::fromUtf8(s.Caption));
            // The note comes first: its position is the reference for the syllable placed below.
            TVek4Symbol *note = item.Append(Note(QStringLiteral("5")));
            auto lyric = std::make_unique<TVek4SymbolLyric>(rec);
            {
                // The preview of a single syllable draws its own extension lines.
                TVek4LyricPathWithUnderlinesScope lines;
                // The build has to happen while the scope object is alive, which is why it stands
                // in a block of its own.
                lyric->Update(true);
            }
            // Under the note, as the page model places the first verse.
            lyric->SetPos(note->GetPos() + TGPPointF(0, 2));
            // Add keeps the position just set. Append would put the syllable beside the note, on
            // the baseline.
            item.Add(std::move(lyric));
        }
        AY = row.Place(AGallery, AY, AMaxRight);
    }
    {
        // A temporary voice draws its own beams.
        const TVek4DocumentScope options; // the options of one row, put back when the row is done
        // Overrides the false that SymbolGallery_Build sets for the rest of the page, and has to
        // come before the voices are created and built.
        DocOptions().bAutoBeam = true;
        TRow row(QStringLiteral(
            "Temporary voices: a melody of its own with arcs, beams and lyrics, in three styles"));
        struct Voice {
            const char *Text, *Lyrics, *Caption;
            int Style; // 0 normal, 1 zip, 2 small
        };
        const Voice voices[] = {
            {"(5 6) 7_ 1'_ | 2-", "la la {啊_} {啊_} lu", "(5 6) 7_ 1'_ | 2-", 0},
            {"{ZhongYin}3 (2_ 1_) 6,", "", "zip", 1},
            {"{ZhongYin}3 (2_ 1_) 6,", "", "small", 2},
        };
        for (const Voice &v : voices) {
            auto branch =
                TVek4SymbolAttachBranch::Create(QString::fromUtf8(v.Text), QString::fromUtf8(v.Lyrics));
            // A copy: the style changes reach the symbol only through SetSymbolRec. For style 0
            // the record goes back unchanged.
            TrecVek4SymbolAttachBranch rec = branch->GetSymbolRec();
            if (v.Style == 1) rec.SetToZipStyle();
            if (v.Style == 2) rec.SetToSmallStyle();
            branch->SetSymbolRec(rec);
            MarkItem(row, QString::fromUtf8(v.Caption), std::move(branch));
        }
        AY = row.Place(AGallery, AY, AMaxRight);
    }
}

// ---- Page symbols: memos and a title block

void AddPageSymbolRows(TSymbolGallery &AGallery, float &AY, float &AMaxRight) {
    // Memos and title blocks hold text, so the fonts are put to their defaults before anything
    // here is built.
    FontInfos_ResetToDefault();
    TRow row(QStringLiteral("Memos (plain, framed, centred in 40 mm) and a title block 120 mm wide"));
    struct Memo {
        const char *Text;
        bool bFrame;
        TVek4TextAlignType Align;
        float Width;
        const char *Caption;
    };
    // The doubled backslash leaves the line break as the two characters \n, which SetABCText gets
    // as part of the ABC text. Only the centred memo has a layout width; the others pass 0.
    for (const Memo &m : {Memo{"Andante\\nmolto", false, matNear, 0, "plain"},
                          Memo{"D.C. al Fine", true, matNear, 0, "framed"},
                          Memo{"第一段\\n第二段", true, matCenter, 40, "centred"}}) {
        TrecVek4SymbolMemo rec;
        rec.SetToDefault();
        rec.PrivateOptions.SetABCText(QString::fromUtf8(m.Text));
        rec.PrivateOptions.bWithFrame = m.bFrame;
        rec.PrivateOptions.Align = m.Align;
        rec.PrivateOptions.LayoutWidth = m.Width;
        MarkItem(row, QString::fromLatin1(m.Caption), std::make_unique<TVek4SymbolMemo>(rec));
    }
    TrecVek4SymbolTitleBlock title;
    title.SetToDefault();
    // Width and texts are all filled in before MarkItem, because that builds the block at once.
    title.LayoutWidth = 120;
    title.TitleBuffer.SetText(tbitTitle, QStringLiteral("{春天}"));
    title.TitleBuffer.SetText(tbitSubTitle, QStringLiteral("A song of spring"));
    title.TitleBuffer.SetText(tbitKeyAndMeters, QStringLiteral("{1=C,2/4}"));
    title.TitleBuffer.SetText(tbitWordsByAndMusicBy, QStringLiteral("{{A, C}作词, B}"));
    title.TitleBuffer.SetText(tbitExpression, QStringLiteral("{J=96}"));
    MarkItem(row, QStringLiteral("title block"), std::make_unique<TVek4SymbolTitleBlock>(title));
    AY = row.Place(AGallery, AY, AMaxRight);
}

} // namespace

TSymbolGallery SymbolGallery_Build(TKtGraphics *g) {
    TSymbolGallery gallery;
    // Opened before the first option is changed and held until the function returns, so the
    // changes below stay within the gallery's own scope.
    const TVek4DocumentScope scope(g);
    // Beams belong to the page model: without them every note shows its own underlines.
    DocOptions().bAutoBeam = false;
    // Brings the note styles in line with the scope's options before the first note is built.
    PureNoteStyles_Update();
    // y is the top of the next free row and grows with each Place; maxRight keeps the widest right
    // edge seen so far.
    float y = Margin, maxRight = 0;

    {
        TRow row(QStringLiteral("Notes: durations, accidentals, rests and drums"));
        row.AddVoiceItems({"1",     "2_", "3__", "4___", "5____",    "6.", "7_.",
                           "1__..", "2-", "3--", "4---", "5-------", "#1", "b2",
                           "#b3",   "0",  "0_",  "0-",   "X",        "X_", "X-"});
        y = row.Place(gallery, y, maxRight);
    }
    {
        TRow row(QStringLiteral("Octave dots above the digit, below it and below the underlines"));
        row.AddVoiceItems({"1ggg", "2gg", "3g", "4", "5d", "6dd", "7ddd", "1g_", "2d_", "3dd__", "4ggg___",
                           "5ddd_.", "#6g-", "b7d.", "1'", "2,,"});
        y = row.Place(gallery, y, maxRight);
    }
    {
        TRow row(QStringLiteral("Chords: right durations shared at the middle (the default)"));
        row.AddVoiceItems({"[135]", "[1d35g]", "[135]_", "[1d3]__", "[135]-", "[135]---", "[135].", "[#15b7]",
                           "[15g]_.", "[3dd5d1]"});
        y = row.Place(gallery, y, maxRight);
    }
    {
        const TVek4DocumentScope options; // the options of one row, put back when the row is done
        // The style changes twice more within this row. That works because AddVoiceItems builds
        // its symbols at once and Place only moves them, so the chords already added keep the look
        // they were built with.
        DocOptions().Param_Chord.SetChordRightDurationStyle(crdsLineCommonBottom_DotCommonBottom);
        TRow row(
            QStringLiteral("Chords: shared at the bottom; then every note with its own; then in gap mode"));
        row.AddVoiceItems({"[135]-", "[135].", "[135]--"});
        DocOptions().Param_Chord.SetChordRightDurationStyle(crdsLineNoCommon_DotNoCommon);
        row.AddVoiceItems({"[135]-", "[135].", "[135]_."});
        // Back to sharing at the middle, so that gap mode is the only difference from the chords
        // of the row before.
        DocOptions().Param_Chord.SetChordRightDurationStyle(crdsLineCommonMiddle_DotCommonMiddle);
        DocOptions().Param_Chord.NoteSpacing.bGapMode = true;
        row.AddVoiceItems({"[135]", "[1g3g5g]", "[1d3d5]", "[135]-"});
        y = row.Place(gallery, y, maxRight);
    }
    {
        TRow row(QStringLiteral("Grace notes: before the note, after it, as eighths"));
        row.AddVoiceItems({"{1}2", "{12}3", "{123}5", "{5d6d}1", "{#45}6_", "{1g7}1g-"});
        // bRight moves the grace notes behind the note, b8th draws them as eighths; each flag is
        // shown alone, on two texts.
        for (const auto &[text, bRight, b8th] : {std::tuple<const char *, bool, bool>{"{12}3", true, false},
                                                 {"{6}5-", true, false},
                                                 {"{12}3", false, true},
                                                 {"{3}2", false, true}}) {
            auto note = Note(QString::fromUtf8(text));
            // Changed on the finished object but before Append, whose Update builds the drawing
            // from this record.
            note->SymbolRec.GraceNote.Options.bRight = bRight;
            note->SymbolRec.GraceNote.Options.b8th = b8th;
            TItem &item =
                row.NewItem(QString::fromUtf8(text) + (bRight ? " after" : "") + (b8th ? " 8th" : ""));
            item.Append(std::move(note));
        }
        y = row.Place(gallery, y, maxRight);
    }
    // Shared by the next two rows, so the same barlines can be compared in both digit faces. "1 |
    // 2" splits at the spaces into three tokens, and the barline stands between two notes.
    const QStringList barlines = {"1 | 2",  "1 |: 2", "1 :| 2",  "1 |] 2",
                                  "1 || 2", "1 :: 2", "1 :|: 2", "1 [|] 2"};
    {
        TRow row(QStringLiteral(
            "Barlines: normal, repeat start, repeat end, final, double, dashed, both, invisible"));
        row.AddVoiceItems(barlines);
        y = row.Place(gallery, y, maxRight);
    }
    {
        const TVek4DocumentScope options; // the options of one row, put back when the row is done
        DocOptions().Param_MainDigit.Face = dfFace3;
        // Needed after the face changes and before the notes are built, or the styles would still
        // be those of the earlier face.
        PureNoteStyles_Update();
        TRow row(QStringLiteral("Barlines in the handwritten digit face"));
        row.AddVoiceItems(barlines);
        y = row.Place(gallery, y, maxRight);
    }
    {
        TRow row(QStringLiteral("Accompaniment markers, meters and returns"));
        // Spaces separate tokens, so the argument list of the return sign is written without any;
        // a space in it would cut the sign apart.
        row.AddVoiceItems({"( 1 2 ) 3", "( 5_ 6_ )", "2/4", "3/4", "6/8", "12/8", "3/16", "0/4", "1 $",
                           "1 $(false,0,1,false,false,true)"});
        y = row.Place(gallery, y, maxRight);
    }
    {
        TRow row(QStringLiteral("Articulations above their notes"));
        // Indexed by the articulation's value, so the order must follow the enumeration from its
        // first mark.
        const char *names[] = {"DunYin", "ZhongYin", "BaoChiYin", "YanYin",
                               "BoYin",  "DunYin2",  "BoYin2",    "ChanYin"};
        for (int a = mfsaDunYin; a <= mfsaChanYin; ++a) {
            TItem &item = row.NewItem(QString::fromLatin1(names[a]));
            TVek4Symbol *note = item.Append(Note(QStringLiteral("5")));
            auto mark = std::make_unique<TVek4SymbolArticulation>(
                TVek4Articulation(a), DocOptions().GetArticulationScale(TVek4Articulation(a)));
            // Add only calls Update(false), so the full build is asked for here.
            mark->Update(true);
            // Standing on its reference point a little above the digit, as the page model places it.
            mark->SetPos(note->GetPos() + TGPPointF(0, -3.0 * 1.25));
            item.Add(std::move(mark));
        }
        y = row.Place(gallery, y, maxRight);
    }
    {
        TRow row(QStringLiteral("Key signatures and key-and-meters groups"));
        // MainKey counts the letters from C = 0: 1 is D, 2 is E, 3 is F and 6 is B. Accidental is
        // -1 for flat and 1 for sharp. The last case leaves out the "1=" part and shows the bare
        // key.
        const struct {
            int MainKey, Accidental;
            bool bOneIs;
            int Digit;
            const char *Caption;
        } keys[] = {{0, 0, true, 1, "1=C"},
                    {6, -1, true, 1, "1=bB"},
                    {3, 1, true, 1, "1=#F"},
                    {1, 0, true, 5, "5=D"},
                    {2, -1, false, 1, "bE"}};
        for (const auto &k : keys) {
            TrecVek4SymbolKeySignature rec;
            TrecVek4KeySignature key;
            key.MainKey = k.MainKey;
            key.Accidental = k.Accidental;
            key.bWithOneIs = k.bOneIs;
            key.DigitWithinOneIs = k.Digit;
            SymbolKeySignature_Initialize(rec, key, 1.0f);
            TGPRectF bounds;
            // The builder returns it through a reference; only the bounds and the path are used
            // here.
            float centerY = 0;
            TKtPathPtr path;
            SymbolKeySignature_CreatePath(&rec, bounds, centerY, false, path);
            row.NewItem(QString::fromLatin1(k.Caption)).AppendPath(std::move(path), bounds);
        }
        for (const QString &text :
             {QStringLiteral("{1=bE,3/4}"), QStringLiteral("{1=G,2/4,3/8}"), QStringLiteral("{6/8}")}) {
            TKtRange range;
            // Takes in the braces as well, since the parser is given the group as it stands in a
            // score text.
            range.Initialize(0, int32_t(text.size()));
            TrecVek4ABCParseInfo_KeyAndMeters info;
            int32_t end = -1;
            // A text that cannot be parsed is left out of the row and the rest still appear.
            if (!ABC_KeyAndMeters_Parse(text, range, info, end)) continue;
            TGPRectF bounds;
            TKtPathPtr path;
            // Anchored on the digit's centre line.
            KeyAndMeters_CreatePath(info.KeyAndMeters, TGPPointF(0, -1.5), bounds, path, false);
            row.NewItem(text).AppendPath(std::move(path), bounds);
        }
        y = row.Place(gallery, y, maxRight);
    }
    {
        TRow row(QStringLiteral("Tempo marks"));
        const struct {
            int Tempo;
            TVek4TempoIsType Type;
            const char *Caption;
        } tempos[] = {{96, tit4th, "J=96"},  {120, tit8th, "J_=120"},   {60, tit4thDot, "J.=60"},
                      {50, tit2th, "J2=50"}, {40, tit2thDot, "J2.=40"}, {500, tit4th, "J=500"}};
        for (const auto &t : tempos) {
            TGPRectF bounds;
            float centerY = 0;
            TKtPathPtr path;
            // Drawn 1.5 mm above the baseline, like the key-and-meters groups, with the tempo and
            // its note value passed as separate arguments.
            SymbolTempoMark_CreatePath(t.Tempo, t.Type, TGPPointF(0, -1.5), bounds, centerY, false, path);
            row.NewItem(QString::fromLatin1(t.Caption)).AppendPath(std::move(path), bounds);
        }
        y = row.Place(gallery, y, maxRight);
    }
    // Continues below the last row: y and maxRight are passed by reference and come back updated.
    AddArcAndLineRows(gallery, y, maxRight);
    {
        // The same note is shown at five levels, so the level is the only thing that changes from
        // item to item.
        TRow row(QStringLiteral("Hide levels (hidden parts faint) and highlights"));
        for (const char *level : {"All", "DigitExclude", "UnderlineOnly", "Other", "None"})
            row.AddVoiceItems({QStringLiteral("#5g_.{C:0,%1}").arg(QString::fromLatin1(level))});
        row.AddVoiceItems({"|{C:0,UnderlineOnly2}"});
        // Taken after the AddVoiceItems calls, since those add items and would leave this
        // reference dangling.
        TItem &highlight = row.NewItem(QStringLiteral("highlighted"));
        for (TVek4SymbolPtr &s : SymbolsFromVoiceText(QStringLiteral("3_ :|")))
            highlight.Append(std::move(s))->SetHighlighted(true);
        y = row.Place(gallery, y, maxRight);
    }

    {
        // The text roles in their default fonts from here on.
        FontInfos_ResetToDefault();
        TRow row(
            QStringLiteral("A voice text with every kind of element (except right-aligned lines, which are a "
                           "text of their own)"));
        // Holds \s between its elements and no real space: SymbolsFromVoiceText splits at spaces
        // and would cut the quoted text into pieces.
        const QString text =
            QStringLiteral("\"Allegro\\s{1=D,3/"
                           "4}\\s{5_.}\\s{J=96}\\s{qyy:12}\\s{[135]}\\s{bny:12,14}\\s{wlh:10.0,0}\\s{slh:8.0}"
                           "\\s{glh:13,20.0,1.,2}\\s{rct:6.0,3.0,False,True}\\s{els:6.0,4.0,False,True}\\s{"
                           "arc:10.0,7}\\s{ims:0,12.0,8}"
                           "{GAP:2}{cnn:C[-5,m7]}\\s{nwc:5,1}\\s{sct:14.0,ab;cd}\\s"
                           "{lac:0,0,3,-3,6,0,9,-3,False,False,False,True,False,False}...\"");
        // The item is at least as wide as this caption, so a long one can set the width of the
        // whole page.
        TItem &item = row.NewItem(QStringLiteral("Allegro, key and meter, note, tempo, grace notes, chord, "
                                                 "bar number, wave, solid and bracket lines, "
                                                 "box, ellipse, arc, long rest, gap, chord name, note in "
                                                 "circle, scattered text, lines, ellipsis"));
        for (TVek4SymbolPtr &s : SymbolsFromVoiceText(text))
            item.Append(std::move(s));
        y = row.Place(gallery, y, maxRight);
    }
    {
        TRow row(QStringLiteral("Chord names, bar-number frames and text signs"));
        // Each text goes in as a list of one, so it becomes an item of its own, captioned with its
        // source including the quotes.
        for (const char *t :
             {"\"{cnn:Cm7}\"", "\"{cnn:G[7,b9]}\"", "\"{cnn:[frame2]F[o1]}\"", "\"{cnn:C[[o1]7]}\"",
              "\"{cnn:[o5]}\"", "\"{bny:5,5}\"", "\"{bny:17,3}\"", "\"{bny:8,8}\"", "\"{bny:12,14}\"",
              "\"{bny:{6,4},0}\"", "\"{ims:1,10.0}\"", "\"{ims:2,10.0}\"", "\"{nwc:3,0}\"", "\"{nwc:6d,2}\""})
            row.AddVoiceItems({QString::fromLatin1(t)});
        y = row.Place(gallery, y, maxRight);
    }
    {
        TRow row(QStringLiteral("Attached texts: unfilled boxes and figures are lines; transforms"));
        const struct {
            const char *Text;
            float Scale;
            bool bMirror, bItalic;
            const char *Caption;
        } texts[] = {
            {"{rct:10.0,5.0,True,False}", 1, false, false, "dashed box"},
            {"{els:10.0,6.0,False,False}", 1, false, false, "ellipse"},
            {"{lac:0,0,8,0,8,5,False,False,False,True,False,False}", 1, false, false, "open line, arrow"},
            {"{lac:0,0,3,-4,6,0,9,4,12,0,True,False,False,True,True,False}", 1, false, false, "dashed curve"},
            {"{lac:0,0,3,-4,6,0,9,4,True,False,False,False,False,True}", 1, false, false, "Bezier, 4 points"},
            {"rit.", 1.5f, false, true, "italic, 1.5"},
            {"Fine", 1, true, false, "mirrored"},
            {"V:41", 1, false, false, "instrument"},
        };
        for (const auto &t : texts) {
            TrecVek4SymbolAttachText rec;
            rec.SetABCText(QString::fromLatin1(t.Text));
            // Set after the text and before Append builds the symbol. One scale serves both axes:
            // 1.5 enlarges the italic text evenly.
            rec.Transform.Initialize(t.Scale, t.Scale, t.bMirror, t.bItalic, rtNone, 0);
            row.NewItem(QString::fromLatin1(t.Caption)).Append(std::make_unique<TVek4SymbolAttachText>(rec));
        }
        y = row.Place(gallery, y, maxRight);
    }

    AddAttachmentRows(gallery, y, maxRight);
    AddPageSymbolRows(gallery, y, maxRight);

    // y includes the RowGap below the last captions, which is taken off so that the bottom margin
    // is the plain 10 mm. With the last caption baseline at 300, y is 304 and the page is 310
    // high.
    gallery.PageSize = TGPSizeF(maxRight + Margin, y + Margin - RowGap);
    return gallery;
}

// Takes the gallery by plain reference because the symbols are drawn through the pointers it owns.
// It can be called again at another scale, as it moves nothing out of the gallery.
QImage SymbolGallery_Render(TSymbolGallery &AGallery, float APixelsPerMm) {
    QImage image(QSize(int(AGallery.PageSize.width() * APixelsPerMm + 0.5),
                       int(AGallery.PageSize.height() * APixelsPerMm + 0.5)),
                 QImage::Format_ARGB32_Premultiplied);
    // 8 pixels per mm become 8000 dots per metre. Set before the painter opens, as a painter takes
    // its resolution from the image.
    image.setDotsPerMeterX(int(APixelsPerMm * 1000 + 0.5));
    image.setDotsPerMeterY(int(APixelsPerMm * 1000 + 0.5));
    // A new QImage holds undefined pixels, so the page is filled before anything is drawn.
    image.fill(Qt::white);
    QPainter painter(&image);
    {
        TKtGraphics g(&painter);
        // The score surface lives only in this block; the labels afterwards are drawn by the
        // painter directly, in pixels.
        Graphics_SetupForScore(&g, 1);
        for (TVek4SymbolPtr &s : AGallery.Symbols)
            s->Draw(&g, 1, 1);
        for (const TSymbolGalleryPath &p : AGallery.Paths)
            TKtGDIPlusPath::PathFill(&g, p.Path.get(), p.Color);
    }
    // The label positions are multiplied by the scale below, so a transform left from the score
    // drawing would move them twice.
    painter.resetTransform();
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (const TSymbolGalleryLabel &l : AGallery.Labels) {
        QFont f = LabelFont(l.bHeading);
        // Cut to whole pixels with a floor of 8: captions get 13 at 6 pixels per mm, while at 3
        // the 6.6 would become 6 and is raised to 8.
        f.setPixelSize(std::max(8, int((l.bHeading ? HeadingSize : CaptionSize) * APixelsPerMm)));
        painter.setFont(f);
        painter.setPen(l.bHeading ? QColor(0x20, 0x40, 0x80) : QColor(0x60, 0x60, 0x60));
        painter.drawText(l.Pt * APixelsPerMm, l.Text);
    }
    // Ends the painting before the image is handed to the caller, since a painter must not stay
    // open on an image that is passed on.
    painter.end();
    return image;
}
