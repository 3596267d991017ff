#pragma once
// The title block laid out and drawn: seven lines (introduction, title, subtitles, key and meters,
// credits, expression), each at its line position inside a layout rectangle, in its own font role and
// alignment; the song title written in braces is spread over a fixed share of the width; the credits
// text becomes a block of names with their roles (lyricist, composer, singer, notation) beside them.
//
// This is the layout half of the title-block unit: the ".Title" record (TrecVek4SectionTitleBuffer) and the
// spread-text builders live with the score language, while the layout draws texts through the text
// symbol's renderer.
// Everything is in page millimetres, measured on the current measuring surface.

#include "MyUtils.GDIPlus.KtPath.h"
#include "MyUtils.GDIPlus.Types.h"
#include "MyUtils.Range.h"
#include "Vek4.Basic.FontInfo.h"
#include "Vek4.TitleBlock.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

enum TVek4TitleBlockTextHorzAlign : uint8_t { tbthaNone, tbthaLeft, tbthaMiddle, tbthaRight };
enum TVek4TitleBlockTextLineAlign : uint8_t {
    tbtlaTop,
    tbtlaMiddle,
    tbtlaBaseline,
    tbtlaDescent,
    tbtlaBottom
};

// A text beside lines LineRange of a block of names (a role), or one line of an ordinary item.
struct TrecVek4AfterTextChord {
    QString Text;
    TKtRange LineRange;

    void Initalize(const QString &AText, const TKtRange &ALineRange) {
        Text = AText;
        LineRange = ALineRange;
    }
    bool IsEmpty() const { return Text.isEmpty() || LineRange.IsInvalidOrEmpty(); }
};

struct TrecVek4TitleBlockTextItem {
    // The names of a credits block, one per line; empty for ordinary items.
    QStringList TextChord;
    // An ordinary item's lines, or the roles beside the names.
    std::vector<TrecVek4AfterTextChord> AfterTextChordArray;
    TVek4FontUsage FontUsage = fuDefault;
    bool bZipY = false; // kept for the record; the layout does not read it
    TVek4TitleBlockTextHorzAlign HorzAlign = tbthaNone;
    float TextLeftWhenHorzAlignIsNone = 0;

    void SetToDefault() { *this = TrecVek4TitleBlockTextItem(); }
    void SetToDefault_WordsByAndMusicBy();
    bool IsEmpty_TextChord() const { return TextChord.isEmpty(); }
    bool IsEmpty_AfterChord() const;
    bool IsEmtpy() const { return IsEmpty_TextChord() && IsEmpty_AfterChord(); }
    // Some role text is exactly one character.
    bool AfterChordIncludeSingChar() const;

    // The item of a title line with its fixed role and alignment.
    void Initialize(TVek4SectionTitleItemType AItemType, const QString &AABCText);
    void Initialize_SingleLineText(const QString &AText, TVek4FontUsage AFontUsage,
                                   TVek4TitleBlockTextHorzAlign AHorzAlign,
                                   float ATextLeftWhenHorzAlignIsNone);
    // The credits text: nothing when empty; a right-aligned text unless it is one braced group of two to
    // four names (or braced groups of names followed by their role); nothing for more than four.
    void Initialize_WordsByAndMusicBy(const QString &AnyText);
    void Initialize_WordsByAndMusicBy_NormalText(const QString &AText);
};

struct TrecVek4TitleBlockTextLine {
    TVek4TitleBlockTextLineAlign LineAlign = tbtlaTop;
    float LineAlignY = 0; // mm below the layout's top
    std::vector<TrecVek4TitleBlockTextItem> Texts;

    void Initialize_OneTextItem(TVek4SectionTitleItemType AItemType, const QString &AABCText, float Y_Top);
    void Initialize_OneTextItem_WordsByAndMusicBy(const QString &AABCText, float Y_Top);
};

using TVek4TitleBlockItemRects = std::array<TGPRectF, SectionTitle_TextItemCount>;
// One list of outlines per title line.
using TVek4TitleBlockPathes = std::vector<std::vector<TKtPathPtr>>;

struct TrecVek4TitleBlock {
    TGPRectF LayoutRect;
    std::array<TrecVek4TitleBlockTextLine, 8> Lines; // the seven lines in item order

    // Builds and measures the seven lines from the buffer's texts and line positions.
    void Initialize_7Items_7Lines(const TGPRectF &ALayoutRect, TGPRectF &Bounds_Total,
                                  TVek4TitleBlockItemRects &BoundsArray_Items,
                                  const TrecVek4SectionTitleBuffer *APTitleBlockData);
};

// The line alignment of an item: Top for every item in documents before version 5; from version 5 on
// the subtitle, the key-and-meters and the credits are centred on their line position.
TVek4TitleBlockTextLineAlign TitleBlock_GetLineAlign(TVek4SectionTitleItemType AItemType);
TVek4FontUsage TitleBlock_GetFontUsage(TVek4SectionTitleItemType AItemType);
TVek4TitleBlockTextHorzAlign TitleBlock_GetHorzAlign(TVek4SectionTitleItemType AItemType);

// What the block's outlines and boxes are made from beside the program-wide values symbols read
// (TrecVek4SymbolBuildInputs): the title record and the layout rectangle. With those equal too, a block made
// from one may stand for a block made from the other.
struct TrecVek4TitleBlockInputs {
    TrecVek4SectionTitleBuffer Title;
    TGPRectF LayoutRect;

    friend bool operator==(const TrecVek4TitleBlockInputs &, const TrecVek4TitleBlockInputs &) = default;
};

// The whole block laid out in ALayoutRect from a copy of the buffer (trimmed there; the caller's record is
// left as it is). A blank buffer gives empty bounds, no paths and empty item rectangles. Bounds spans the
// layout's width and runs from its top to the bottom of the items.
void TitleBlock_CreatePathes(const TGPRectF &ALayoutRect, const TrecVek4SectionTitleBuffer &ATitleBuffer,
                             TGPRectF &Bounds, TVek4TitleBlockPathes &Paths, bool bOnlyCalc,
                             TVek4TitleBlockItemRects &ItemRects);
// One item alone, laid out in the document's title-block rectangle and moved so that its rectangle's
// left-top corner lies on APoint. A blank text gives nothing.
void TitleBlock_CreatePath_SingleItem(TVek4SectionTitleItemType AItemType, const QString &AText,
                                      TGPPointF APoint, TKtPathPtr &Path, bool bOnlyCalc, TGPRectF &Bounds);
// Where an ordinary text goes: the layout, the alignments and the line's distance from the layout's top.
struct TrecVek4TitleBlockTextPlacement {
    TGPRectF LayoutRect;
    TVek4TitleBlockTextHorzAlign HorzAlign = tbthaNone;
    float TextLeftWhenHorzAlignIsNone = 0;
    TVek4TitleBlockTextLineAlign LineAlign = tbtlaTop;
    float LineY = 0;
};
void TitleBlock_CreatePath_ItemText(const QString &AText, TVek4FontUsage AFontUsage,
                                    const TrecVek4TitleBlockTextPlacement &APlacement, TKtPathPtr &Path,
                                    bool bOnlyCalc, TGPRectF &Bounds);
void TitleBlock_CreatePath_TextItem(const TrecVek4TitleBlockTextItem &AItem, const TrecVek4TitleBlock &ABlock,
                                    TVek4TitleBlockTextLineAlign ALineAlign, TKtPathPtr &Path, bool bOnlyCalc,
                                    TGPRectF &Bounds, float ALineY);
// Every item of a line (its rectangle the union), and every line of the block.
void TitleBlock_CreatePath_Line(const TrecVek4TitleBlockTextLine &ALine, const TrecVek4TitleBlock &ABlock,
                                std::vector<TKtPathPtr> &Paths, bool bOnlyCalc, TGPRectF &Bounds);
void TitleBlock_CreatePath_Lines(const TrecVek4TitleBlock &ABlock, TVek4TitleBlockPathes &Paths,
                                 bool bOnlyCalc, TVek4TitleBlockItemRects &ItemRects, TGPRectF &Bounds);
