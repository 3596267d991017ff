/*
 * Lays out the title texts of a section, one text item to a line, and returns their outlines and
 * boxes. A trimmed copy of the title buffer fills a block of lines, which is measured while it is
 * being filled and then drawn in a second pass if outlines are wanted. Both passes run through the
 * same functions, told apart by bOnlyCalc. Credits that split into names and roles become a block
 * of two columns; other texts are placed one by one against the layout rectangle. Results also
 * depend on shared document state: the fonts, the digit size and the file version.
 */
#include "Vek4.TitleBlock.Layout.h"

#include "MyUtils.GDIPlus.Path.h"
#include "MyUtils.GDIPlus.Text.h"
#include "Vek4.ABC.Common.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Symbol.Text.h"

#include <algorithm>

namespace {

inline int32_t Len(const QString &S) {
    return int32_t(S.size());
}

// The default roles of the credits by position: lyricist, composer, singer, notation.
const QStringList &DefaultRoles() {
    // Indexed by the position of a credit part, so the list must stay as long as the largest
    // number of parts Initialize_WordsByAndMusicBy accepts, which is four.
    static const QStringList roles = {QStringLiteral("词"), QStringLiteral("曲"), QStringLiteral("唱"),
                                      QStringLiteral("谱")};
    return roles;
}

float LineSpacing(TVek4FontUsage AUsage) {
    return FontInfo_GetPtr(AUsage)->LineSpacing;
}

// The inside of a text that is exactly one braced group (its closing brace is its last character).
bool OneBracedGroup(const QString &AText, TKtRange &AInner) {
    // "{a}" passes and gives "a"; "{a} b" fails because its brace closes before the end.
    if (AText.isEmpty() || AText.front() != u'{') return false;
    int32_t last = -1;
    return ABC_GetEnclosedRange(AText, TKtRange::Create(0, Len(AText)), QStringLiteral("{"),
                                QStringLiteral("}"), AInner, last) &&
           last == Len(AText) - 1;
}

QStringList RangeTexts(const QString &AText, const TKtRangeArray &ARanges) {
    QStringList r;
    for (const TKtRange &range : ARanges)
        r << ABC_GetRangeText(AText, range);
    return r;
}

// The characters of a text, a surrogate pair counted as one.
QStringList Characters(const QString &AText) {
    QStringList r;
    for (int32_t i = 0; i < Len(AText); ++i) {
        // A surrogate without its partner takes the other branch and counts as one character; the
        // length test keeps the look ahead inside the text.
        if (AText[i].isHighSurrogate() && i + 1 < Len(AText) && AText[i + 1].isLowSurrogate()) {
            r << AText.mid(i, 2);
            ++i;
        } else {
            r << AText.mid(i, 1);
        }
    }
    return r;
}

// Only characters above U+2FFF (CJK and beyond) and spaces.
bool IsWideTextOrSpace(const QString &AText) {
    // Both halves of a surrogate pair lie above 0x2FFF and pass. An empty text passes too, so the
    // caller must cope with a count of zero.
    return std::all_of(AText.begin(), AText.end(), [](QChar c) { return c == u' ' || c.unicode() > 0x2FFF; });
}

// Gives the left edge for a box AWidth wide. With a layout from 10 to 170 and a width of 40,
// middle gives 70 and right gives 130; tbthaNone measures ATextLeft from the layout's left edge.
float HorzPosition(const TGPRectF &L, TVek4TitleBlockTextHorzAlign AAlign, float ATextLeft, float AWidth) {
    switch (AAlign) {
    case tbthaNone:
        return float(L.left()) + ATextLeft;
    case tbthaLeft:
        return float(L.left());
    case tbthaMiddle:
        return float(L.center().x()) - AWidth / 2;
    case tbthaRight:
        return float(L.right()) - AWidth;
    }
    return float(L.left());
}

// Box and outline move by the same amount so that they stay in step; without an outline, as when
// measuring, the box moves alone.
void MovePathAndBounds(TKtPathPtr &APath, TGPRectF &ABounds, qreal Dx, qreal Dy) {
    ABounds.translate(Dx, Dy);
    if (APath) TKtGDIPlusPath::PathTranslate(APath.get(), float(Dx), float(Dy));
}

void UniteRect(TGPRectF &A, const TGPRectF &B) {
    // A box without area is left out, otherwise an unset one at the origin would stretch the union
    // to (0, 0).
    if (RectF_IsEmptyArea(B)) return;
    if (RectF_IsEmptyArea(A))
        A = B;
    else
        A = A.united(B);
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Fixed settings of the seven items

TVek4FontUsage TitleBlock_GetFontUsage(TVek4SectionTitleItemType AItemType) {
    switch (AItemType) {
    case tbitIntro:
        return fuIntro;
    case tbitTitle:
        return fuTitle;
    case tbitSubTitle:
        return fuSubTitle;
    case tbitSubTitle2:
        return fuSubTitle2;
    case tbitKeyAndMeters:
        return fuKeyAndMeters;
    case tbitWordsByAndMusicBy:
        return fuWordsByAndMusicBy;
    case tbitExpression:
        return fuExpression;
    default:
        return fuDefault;
    }
}

TVek4TitleBlockTextHorzAlign TitleBlock_GetHorzAlign(TVek4SectionTitleItemType AItemType) {
    switch (AItemType) {
    case tbitTitle:
    case tbitSubTitle:
    case tbitSubTitle2:
        return tbthaMiddle;
    case tbitWordsByAndMusicBy:
        return tbthaRight;
    default:
        return tbthaLeft;
    }
}

TVek4TitleBlockTextLineAlign TitleBlock_GetLineAlign(TVek4SectionTitleItemType AItemType) {
    // Files below version 5 hang every item from its line by the top; changing this would shift
    // the titles of older documents.
    if (!References().bFileVersionAtLeast5) return tbtlaTop;
    switch (AItemType) {
    case tbitSubTitle:
    case tbitKeyAndMeters:
    case tbitWordsByAndMusicBy:
        return tbtlaMiddle;
    default:
        return tbtlaTop;
    }
}

// ---------------------------------------------------------------------------------------------------
// Items

void TrecVek4TitleBlockTextItem::SetToDefault_WordsByAndMusicBy() {
    SetToDefault();
    FontUsage = fuWordsByAndMusicBy;
    HorzAlign = tbthaRight;
}

bool TrecVek4TitleBlockTextItem::IsEmpty_AfterChord() const {
    // Also true when there are no entries at all.
    return std::all_of(AfterTextChordArray.begin(), AfterTextChordArray.end(),
                       [](const TrecVek4AfterTextChord &E) { return E.IsEmpty(); });
}

bool TrecVek4TitleBlockTextItem::AfterChordIncludeSingChar() const {
    // An empty role has zero characters and does not count. CreditsBlock uses the answer to choose
    // between plain and spread roles.
    return std::any_of(AfterTextChordArray.begin(), AfterTextChordArray.end(),
                       [](const TrecVek4AfterTextChord &E) { return Characters(E.Text).size() == 1; });
}

void TrecVek4TitleBlockTextItem::Initialize_SingleLineText(const QString &AText, TVek4FontUsage AFontUsage,
                                                           TVek4TitleBlockTextHorzAlign AHorzAlign,
                                                           float ATextLeftWhenHorzAlignIsNone) {
    SetToDefault();
    FontUsage = AFontUsage;
    HorzAlign = AHorzAlign;
    TextLeftWhenHorzAlignIsNone = ATextLeftWhenHorzAlignIsNone;
    // A plain text is kept as an entry on row 0, one row high, not as a name line;
    // TitleBlock_CreatePath_TextItem then places it as a single text.
    AfterTextChordArray.emplace_back().Initalize(AText, TKtRange::Create(0, 1));
}

void TrecVek4TitleBlockTextItem::Initialize(TVek4SectionTitleItemType AItemType, const QString &AABCText) {
    // Credits take their own way because their text may split into several names and roles.
    if (AItemType == tbitWordsByAndMusicBy) {
        Initialize_WordsByAndMusicBy(AABCText);
        return;
    }
    Initialize_SingleLineText(AABCText, TitleBlock_GetFontUsage(AItemType),
                              TitleBlock_GetHorzAlign(AItemType), 0);
}

void TrecVek4TitleBlockTextItem::Initialize_WordsByAndMusicBy_NormalText(const QString &AText) {
    Initialize_SingleLineText(AText, fuWordsByAndMusicBy, tbthaRight, 0);
}

void TrecVek4TitleBlockTextItem::Initialize_WordsByAndMusicBy(const QString &AnyText) {
    SetToDefault_WordsByAndMusicBy();
    if (AnyText.isEmpty()) return;
    TKtRange inner;
    if (!OneBracedGroup(AnyText, inner)) {
        Initialize_WordsByAndMusicBy_NormalText(AnyText);
        return;
    }
    const TKtRangeArray parts = ABC_SplitRangeByChar(AnyText, inner, u',', true, true);
    if (parts.size() == 1) {
        // The whole text goes on, braces included, because TitleBlock_CreatePath_ItemText looks
        // for them to recognise right-aligned credit lines.
        Initialize_WordsByAndMusicBy_NormalText(AnyText);
        return;
    }
    // With more than four parts there is no default role left to index, so the item gets no
    // entries.
    if (parts.size() < 2 || parts.size() > 4) return;
    const QStringList texts = RangeTexts(AnyText, parts);
    // The first part alone decides the form: if it has no brace, each part is taken literally as a
    // name, even a later one that starts with a brace.
    if (!texts.front().startsWith(u'{')) {
        for (int32_t k = 0; k < int32_t(texts.size()); ++k) {
            TextChord << texts[k];
            AfterTextChordArray.emplace_back().Initalize(DefaultRoles()[k], TKtRange::Create(k, 1));
        }
        return;
    }
    for (int32_t k = 0; k < int32_t(texts.size()); ++k) {
        const QString &part = texts[k];
        // Name lines run on through the parts, so a role's range starts at the number of lines
        // collected so far, not at the part's index.
        const int32_t first = int32_t(TextChord.size());
        TKtRange names;
        int32_t close = -1;
        if (part.startsWith(u'{') &&
            ABC_GetEnclosedRange(part, TKtRange::Create(0, Len(part)), QStringLiteral("{"),
                                 QStringLiteral("}"), names, close)) {
            TextChord << RangeTexts(part, ABC_SplitRangeByChar(part, names, u',', true, true));
            // The role is what follows the closing brace. Left blank, it falls back to the default
            // for the part's position k, whatever line its names are on.
            QString role = part.mid(close + 1).trimmed();
            if (role.isEmpty()) role = DefaultRoles()[k];
            AfterTextChordArray.emplace_back().Initalize(
                role, TKtRange::Create(first, int32_t(TextChord.size()) - first));
        } else {
            TextChord << part;
            AfterTextChordArray.emplace_back().Initalize(DefaultRoles()[k], TKtRange::Create(first, 1));
        }
    }
}

void TrecVek4TitleBlockTextLine::Initialize_OneTextItem(TVek4SectionTitleItemType AItemType,
                                                        const QString &AABCText, float Y_Top) {
    if (AItemType == tbitWordsByAndMusicBy) {
        Initialize_OneTextItem_WordsByAndMusicBy(AABCText, Y_Top);
        return;
    }
    LineAlign = TitleBlock_GetLineAlign(AItemType);
    // Y_Top is the line's offset from the top of the layout; LineAlign decides whether the text's
    // top, middle or another level sits on it.
    LineAlignY = Y_Top;
    Texts.clear();
    Texts.emplace_back().Initialize(AItemType, AABCText);
}

void TrecVek4TitleBlockTextLine::Initialize_OneTextItem_WordsByAndMusicBy(const QString &AABCText,
                                                                          float Y_Top) {
    LineAlign = TitleBlock_GetLineAlign(tbitWordsByAndMusicBy);
    LineAlignY = Y_Top;
    Texts.clear();
    Texts.emplace_back().Initialize_WordsByAndMusicBy(AABCText);
}

// ---------------------------------------------------------------------------------------------------
// Items placed

void TitleBlock_CreatePath_ItemText(const QString &AText, TVek4FontUsage AFontUsage,
                                    const TrecVek4TitleBlockTextPlacement &APlacement, TKtPathPtr &Path,
                                    bool bOnlyCalc, TGPRectF &Bounds) {
    // Path and Bounds are cleared first, so a text that yields nothing leaves no result of an
    // earlier call behind.
    Path.reset();
    Bounds = TGPRectF();
    const TGPRectF &L = APlacement.LayoutRect;
    const float Y0 = float(L.top()) + APlacement.LineY;
    TKtRange inner;
    const bool braced = OneBracedGroup(AText, inner);

    // 1. The song title in braces is spread over a share of the width.
    if (AFontUsage == fuTitle && APlacement.HorzAlign == tbthaMiddle && braced) {
        QString title = ABC_UnescapeText(ABC_GetRangeText(AText, inner).trimmed());
        float share = 0.33f;
        if (IsWideTextOrSpace(title)) {
            // Spaces must go before the count, so that two characters typed with a space between
            // them still count as two.
            title.remove(u' ');
            const qsizetype n = Characters(title).size();
            // Short titles get a smaller share so their characters do not drift too far apart.
            // Three characters on a layout 180 wide get 0.25 * 180 = 45, starting 67.5 from the
            // left edge.
            share = n == 2 ? 0.2f : n == 3 ? 0.25f : n == 4 ? 0.3f : 0.33f;
        }
        const float width = share * float(L.width());
        // This branch and the next hand over their final position and return, so the LineAlign
        // switch below does not apply to them.
        TitleBlock_CreatePath_ScatterText(title, AFontUsage,
                                          TGPPointF(L.left() + (L.width() - width) / 2, Y0), Path, bOnlyCalc,
                                          Bounds, width);
        return;
    }
    // 2. Credits in braces with line breaks: lines right-aligned to each other at the layout's right.
    if (AFontUsage == fuWordsByAndMusicBy && APlacement.HorzAlign == tbthaRight && braced &&
        AText.contains(QStringLiteral("\\n"))) {
        const QString lines = ABC_UnescapeText(ABC_GetRangeText(AText, inner));
        // The anchor is the layout's right edge and the lines end there, so no width has to be
        // known beforehand.
        Path = TKtGDIPlusPath::CreateTextPath_MultiLines(DestGraphics_Get(), Font_GetByUsage(AFontUsage),
                                                         lines, TGPPointF(L.right(), Y0), 0,
                                                         StringAlignmentFar, Bounds, bOnlyCalc);
        return;
    }
    // 3. Any other text around the origin, then aligned.
    if (AText.contains(QStringLiteral("\\n")))
        Path = TextPath_GetCachedAtPos(AFontUsage, ABC_UnescapeText(AText), TGPPointF(0, 0), bOnlyCalc,
                                       Bounds, rpLeftMiddle);
    else
        Path = TVek4SymbolText::CreatePath_Text_FromABCText(AText, TGPPointF(0, 0), AFontUsage, Bounds,
                                                            bOnlyCalc);
    // Only a box without height is given up; one that merely lacks width is still placed on its
    // line.
    if (RectF_IsEmptyArea(Bounds) && Bounds.height() <= 0) {
        Path.reset();
        Bounds = TGPRectF();
        return;
    }
    const float x =
        HorzPosition(L, APlacement.HorzAlign, APlacement.TextLeftWhenHorzAlignIsNone, float(Bounds.width()));
    qreal dy = 0;
    switch (APlacement.LineAlign) {
    case tbtlaTop:
        dy = Y0 - Bounds.top();
        break;
    case tbtlaMiddle:
        dy = Y0 - Bounds.center().y();
        break;
    case tbtlaBaseline:
    case tbtlaDescent:
        // Both cases put the box's centre half a digit height above the line. With the line at 20
        // and digits 3 high the centre comes to 18.5.
        dy = Y0 - DocOptions_GetDigitSize().height() / 2 - Bounds.center().y();
        break;
    case tbtlaBottom:
        dy = Y0 - Bounds.bottom();
        break;
    }
    // The shift is taken from the box's own left edge, not from the origin, because an outline
    // need not begin exactly at the point it was drawn from.
    MovePathAndBounds(Path, Bounds, x - Bounds.left(), dy);
}

namespace {

// Places name lines on the left and their roles on the right as one block. The block is first
// measured with its corner at the origin, then aligned by its full width and drawn shifted by (x,
// top). Outlines are added to Path, so the caller must pass it in empty.
void CreditsBlock(const TrecVek4TitleBlockTextItem &AItem, const TrecVek4TitleBlock &ABlock,
                  TVek4TitleBlockTextLineAlign ALineAlign, TKtPathPtr &Path, bool bOnlyCalc, TGPRectF &Bounds,
                  float ALineY) {
    const TGPRectF &L = ABlock.LayoutRect;
    const float Y0 = float(L.top()) + ALineY;
    const float gap = 0.7f * Font_GetSize(fuWordsByAndMusicBy);
    const float s = LineSpacing(AItem.FontUsage);
    TGPRectF names;
    TKtPathPtr unused;
    TitleBlock_CreatePath_MultiLineText(AItem.FontUsage, AItem.TextChord, TGPPointF(0, 0), unused, 0, true,
                                        names);
    const float WN = float(names.width()), H = float(names.height());
    // Each role centred on the lines of its names.
    std::vector<TGPRectF> roles;
    float W = WN;
    for (const TrecVek4AfterTextChord &e : AItem.AfterTextChordArray) {
        TGPRectF box;
        const TGPPointF at(WN + gap, (e.LineRange.StartIndex + e.LineRange.Length * 0.5) * s);
        TextPath_GetCachedAtPos(AItem.FontUsage, e.Text, at, true, box, rpLeftMiddle);
        // An empty role still gets its box so that roles[k] keeps matching entry k; it just does
        // not widen the block.
        roles.push_back(box);
        if (!e.IsEmpty()) W = std::max(W, float(box.right()));
    }
    // W covers names, gap and the widest role, so a right-aligned block ends with its roles at the
    // layout's right edge, not with its names.
    const float x = HorzPosition(L, AItem.HorzAlign, AItem.TextLeftWhenHorzAlignIsNone, W);
    float top = Y0 - H / 2;
    // Older files centre the block on the line whatever the alignment. From version 5, with the
    // line at 30 and names 10 high, middle gives a top of 25, bottom gives 20 and the other
    // alignments 30.
    if (References().bFileVersionAtLeast5)
        top = ALineAlign == tbtlaMiddle ? Y0 - H / 2 : ALineAlign == tbtlaBottom ? Y0 - H : Y0;
    Bounds = TGPRectF(x, top, W, H);
    if (bOnlyCalc) return;
    TGPRectF box;
    TKtPathPtr p;
    TitleBlock_CreatePath_MultiLineText(AItem.FontUsage, AItem.TextChord, TGPPointF(x, top), p, 0, false,
                                        box);
    TKtGDIPlusPath::PathAdd(Path, p.get(), false, true);
    // One role of a single character switches all roles of the block to plain drawing, so that
    // they keep one look.
    const bool plain = AItem.AfterChordIncludeSingChar();
    for (size_t k = 0; k < AItem.AfterTextChordArray.size(); ++k) {
        const TrecVek4AfterTextChord &e = AItem.AfterTextChordArray[k];
        if (e.IsEmpty()) continue;
        const TGPPointF lt(x + roles[k].left(), top + roles[k].top());
        if (plain)
            p = TextPath_GetCachedAtPos(AItem.FontUsage, e.Text, lt, false, box, rpLeftTop);
        else
            TitleBlock_CreatePath_ScatterText(e.Text, AItem.FontUsage, lt, p, false, box, W - WN - gap);
        TKtGDIPlusPath::PathAdd(Path, p.get(), false, true);
    }
}

} // namespace

void TitleBlock_CreatePath_TextItem(const TrecVek4TitleBlockTextItem &AItem, const TrecVek4TitleBlock &ABlock,
                                    TVek4TitleBlockTextLineAlign ALineAlign, TKtPathPtr &Path, bool bOnlyCalc,
                                    TGPRectF &Bounds, float ALineY) {
    Path.reset();
    Bounds = TGPRectF();
    // Name lines exist only when the credits were split into parts; any other item is drawn from
    // its entries below.
    if (!AItem.IsEmpty_TextChord()) {
        CreditsBlock(AItem, ABlock, ALineAlign, Path, bOnlyCalc, Bounds, ALineY);
        return;
    }
    TrecVek4TitleBlockTextPlacement placement;
    placement.LayoutRect = ABlock.LayoutRect;
    placement.HorzAlign = AItem.HorzAlign;
    placement.TextLeftWhenHorzAlignIsNone = AItem.TextLeftWhenHorzAlignIsNone;
    placement.LineAlign = ALineAlign;
    const float s = LineSpacing(AItem.FontUsage);
    for (size_t k = 0; k < AItem.AfterTextChordArray.size(); ++k) {
        const QString &text = AItem.AfterTextChordArray[k].Text;
        if (text.isEmpty()) continue;
        // An entry's index sets its row, so a skipped empty entry still keeps its line free. With
        // spacing 5, entry 2 sits 10 below the first.
        placement.LineY = ALineY + float(k) * s;
        TKtPathPtr p;
        TGPRectF box;
        TitleBlock_CreatePath_ItemText(text, AItem.FontUsage, placement, p, bOnlyCalc, box);
        UniteRect(Bounds, box);
        TKtGDIPlusPath::PathAdd(Path, p.get(), false, true);
    }
}

// Draws the items of one line on their common level and unites their boxes.
void TitleBlock_CreatePath_Line(const TrecVek4TitleBlockTextLine &ALine, const TrecVek4TitleBlock &ABlock,
                                std::vector<TKtPathPtr> &Paths, bool bOnlyCalc, TGPRectF &Bounds) {
    Paths.clear();
    Bounds = TGPRectF();
    for (const TrecVek4TitleBlockTextItem &item : ALine.Texts) {
        TKtPathPtr p;
        TGPRectF box;
        TitleBlock_CreatePath_TextItem(item, ABlock, ALine.LineAlign, p, bOnlyCalc, box, ALine.LineAlignY);
        UniteRect(Bounds, box);
        // Items without an outline are left out, so an index in Paths need not be the index of the
        // item in the line.
        if (p) Paths.push_back(std::move(p));
    }
}

void TitleBlock_CreatePath_Lines(const TrecVek4TitleBlock &ABlock, TVek4TitleBlockPathes &Paths,
                                 bool bOnlyCalc, TVek4TitleBlockItemRects &ItemRects, TGPRectF &Bounds) {
    Paths.clear();
    // There is one list per item type, empty or not; TitleBlock_CreatePath_SingleItem relies on
    // this when it indexes by type.
    Paths.resize(SectionTitle_TextItemCount);
    Bounds = TGPRectF();
    for (int32_t i = 0; i < SectionTitle_TextItemCount; ++i) {
        TitleBlock_CreatePath_Line(ABlock.Lines[i], ABlock, Paths[i], bOnlyCalc, ItemRects[i]);
        UniteRect(Bounds, ItemRects[i]);
    }
}

// Fills line i with item i and measures it at once. APTitleBlockData is read without a test and
// must not be null.
void TrecVek4TitleBlock::Initialize_7Items_7Lines(const TGPRectF &ALayoutRect, TGPRectF &Bounds_Total,
                                                  TVek4TitleBlockItemRects &BoundsArray_Items,
                                                  const TrecVek4SectionTitleBuffer *APTitleBlockData) {
    // Has to come before the loop, since measuring a line reads the layout rectangle from this
    // block.
    LayoutRect = ALayoutRect;
    Bounds_Total = TGPRectF();
    for (int32_t i = 0; i < SectionTitle_TextItemCount; ++i) {
        const auto type = static_cast<TVek4SectionTitleItemType>(i);
        Lines[i].Initialize_OneTextItem(type, APTitleBlockData->GetText(type),
                                        APTitleBlockData->LinePosArray[i]);
        std::vector<TKtPathPtr> unused;
        TitleBlock_CreatePath_Line(Lines[i], *this, unused, true, BoundsArray_Items[i]);
        UniteRect(Bounds_Total, BoundsArray_Items[i]);
    }
}

// Entry point for the whole title. The item boxes come from the measuring pass, and Paths stays
// empty when only measuring or when there is no text.
void TitleBlock_CreatePathes(const TGPRectF &ALayoutRect, const TrecVek4SectionTitleBuffer &ATitleBuffer,
                             TGPRectF &Bounds, TVek4TitleBlockPathes &Paths, bool bOnlyCalc,
                             TVek4TitleBlockItemRects &ItemRects) {
    Bounds = TGPRectF();
    Paths.clear();
    // Cleared ahead of the early return, so an empty title does not leave old item boxes with the
    // caller.
    ItemRects.fill(TGPRectF());
    // Trimming changes the buffer, so it is done on a copy and the caller's texts stay as they
    // were.
    TrecVek4SectionTitleBuffer buffer = ATitleBuffer;
    buffer.Trim();
    if (buffer.IsEmpty()) return;
    TrecVek4TitleBlock block;
    TGPRectF total;
    block.Initialize_7Items_7Lines(ALayoutRect, total, ItemRects, &buffer);
    if (!bOnlyCalc) {
        // The drawing pass fills boxes as well; they go to throwaway variables because ItemRects
        // is already complete.
        TVek4TitleBlockItemRects rects;
        TGPRectF unused;
        TitleBlock_CreatePath_Lines(block, Paths, false, rects, unused);
    }
    // Height runs from the layout's top to the lowest text: a top of 10 and a lowest edge of 46
    // give 36. The width stays that of the layout, however narrow the texts are.
    const float height = RectF_IsEmptyArea(total) ? 0 : float(total.bottom() - ALayoutRect.top());
    Bounds = TGPRectF(ALayoutRect.left(), ALayoutRect.top(), ALayoutRect.width(), height);
}

// Lays out one item as if it stood alone in a title, then moves it so that its box's top left
// corner is on APoint.
void TitleBlock_CreatePath_SingleItem(TVek4SectionTitleItemType AItemType, const QString &AText,
                                      TGPPointF APoint, TKtPathPtr &Path, bool bOnlyCalc, TGPRectF &Bounds) {
    Path.reset();
    Bounds = TGPRectF();
    if (AItemType >= SectionTitle_TextItemCount || ABC_TextIsBlank(AText)) return;
    TrecVek4SectionTitleBuffer buffer;
    buffer.InitializeToSingleItem(AItemType, AText);
    TGPRectF total;
    TVek4TitleBlockPathes paths;
    TVek4TitleBlockItemRects rects;
    // The document's own layout rectangle is used because the item's shape can depend on it: a
    // braced title is spread over a share of the width.
    TitleBlock_CreatePathes(DocOptions().GetLayoutRectForTitleBlock(), buffer, total, paths, bOnlyCalc,
                            rects);
    Bounds = rects[AItemType];
    if (RectF_IsEmptyArea(Bounds)) return;
    // An item laid out at (60, 5) and wanted at (10, 10) moves by (-50, 5).
    const QPointF d = APoint - Bounds.topLeft();
    Bounds.translate(d);
    if (bOnlyCalc || paths.empty()) return;
    for (TKtPathPtr &p : paths[AItemType])
        TKtGDIPlusPath::PathAdd(Path, p.get(), false, true);
    // The outlines are joined first and moved once, by the same shift as the box; with nothing
    // joined there is nothing to move.
    if (Path) TKtGDIPlusPath::PathTranslate(Path.get(), d);
}
