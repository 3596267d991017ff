#pragma once
// Planners of the document's options, fonts and title: each writes a new value of the ".Options",
// ".Fonts" or ".Title" section as the lines that differ from the document's present ones. Only lines
// whose value changed are planned, so a value equal to the document's plans nothing (False).

#include "Vek4.Buffer.SimpleBuffer.h"

#include "Vek4.ABC.SectionFonts.h"
#include "Vek4.ABC.SectionOptions.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Basic.FontInfo.h"
#include "Vek4.Symbol.Records.h"
#include "Vek4.TitleBlock.h"

#include <vector>

// The three line-spacing presets (the menu's order).
enum TVek4VertSpacingFavorites : uint8_t { vsfNarrow, vsfNormal, vsfWidely };

// How much one size step enlarges (or, narrowing, shrinks) a font.
inline constexpr float DocFonts_ZoomFactor = 1.1f;
// A size step may not take a font outside these sizes (points): below, nothing reads; above, nothing
// fits on a line.
inline constexpr float DocFonts_MinZoomSizePt = 4;
inline constexpr float DocFonts_MaxZoomSizePt = 72;
// A font size in millimetres lies within those limits.
bool DocFonts_SizeInZoomRange(float ASizeMM);

// The option line of AItem, as the section would hold it, reads back as applicable (every value within
// its bounds). A line that writes nothing (all defaults) does.
bool DocOptions_ItemReadsBack(const TrecVek4ABCParseInfo_OptionItem &AItem);
// The option item of AType holding that record of AOptions.
TrecVek4ABCParseInfo_OptionItem DocOptions_MakeItem(TVek4SectionOptionItemType AType,
                                                    const TrecVek4DocOptions &AOptions);

// The ".Options" lines of the items whose records differ from the document options now in force.
// Refused when an item's line would not read back (a value out of its bounds) or nothing differs.
bool CanEditDocOptions(const TVek4SimpleBuffer &Model,
                       const std::vector<TrecVek4ABCParseInfo_OptionItem> &ANewItems,
                       TVek4ABCTextReplaceItems &TextReplaceItems);
// The same for whole option records: the items of ATypes taken from ANewOptions.
bool CanEditDocOptions(const TVek4SimpleBuffer &Model, const TrecVek4DocOptions &ANewOptions,
                       const std::vector<TVek4SectionOptionItemType> &ATypes,
                       TVek4ABCTextReplaceItems &TextReplaceItems);

// The font of every role (fuCore aside) as AFonts holds it now.
TrecVek4FontInfos DocFonts_GetAll(const TVek4FontRoleService &AFonts);
// The ".Fonts" lines of the roles whose font in ANewFonts differs from AOldFonts (fuCore is never
// written). Refused for a changed font without a family or with a size that is not positive, or when
// nothing differs.
bool CanEditDocFonts(const TVek4SimpleBuffer &Model, const TrecVek4FontInfos &AOldFonts,
                     const TrecVek4FontInfos &ANewFonts, TVek4ABCTextReplaceItems &TextReplaceItems);

// The horizontal spacing preset written as the two spacing records.
bool CanSetHorzSpacingFavorite(const TVek4SimpleBuffer &Model, TVek4HorzSpacingFavorites AFavorite,
                               TVek4ABCTextReplaceItems &TextReplaceItems);
// The line spacing preset: the defaults, or their four gaps times 0.8 (narrow) or 1.25 (widely), to
// hundredths.
TrecVek4DocOptionsParam_VertSpacing VertSpacingFavorite_Get(TVek4VertSpacingFavorites AFavorite);
bool CanSetVertSpacingFavorite(const TVek4SimpleBuffer &Model, TVek4VertSpacingFavorites AFavorite,
                               TVek4ABCTextReplaceItems &TextReplaceItems);

// One size step of the note digit (larger, or smaller with bNarrow); with bLockPos every locked advance
// width is divided by the same factor, so that the symbols it places stay where they are on the page.
// Refused when the digit would leave 4 to 72 pt.
bool CanZoomFontSize_Note(const TVek4SimpleBuffer &Model, bool bNarrow, bool bLockPos,
                          TVek4ABCTextReplaceItems &TextReplaceItems);
// One size step of the seven title-block fonts as AFonts holds them; refused when one would leave 4 to
// 72 pt.
bool CanZoomFontSize_TitleBlock(const TVek4SimpleBuffer &Model, const TVek4FontRoleService &AFonts,
                                bool bNarrow, TVek4ABCTextReplaceItems &TextReplaceItems);

// The ".Title" section replaced by ANewTitle; removing leaves the bare header ".Title". With
// bFontSizeAdjusted the fonts of the title roles that AFonts holds join the plan.
bool CanEditTitleBlock(const TVek4SimpleBuffer &Model, TVek4SymbolEditType AEditType,
                       const TrecVek4SectionTitleBuffer &ANewTitle, bool bFontSizeAdjusted,
                       const TVek4FontRoleService &AFonts, TVek4ABCTextReplaceItems &TextReplaceItems);
// The title's first key (a semitone offset from C) or first tempo rewritten on a copy of the parsed
// title, the whole section planned from it.
bool CanChangeTitleKey(const TVek4SimpleBuffer &Model, int32_t ANewKey,
                       TrecVek4ABCTextReplaceItem &TextReplaceItem);
bool CanChangeTitleTempo(const TVek4SimpleBuffer &Model, float ANewTempo,
                         TrecVek4ABCTextReplaceItem &TextReplaceItem);

// Quick spacing steps. Horizontal: both horizontal spacing records scaled by 1.1 (1.05 with bFine), or
// divided by it with bNarrow. Vertical: the four gaps between title block, score and lyric lines times
// 1.1 (divided with bNarrow), to the hundredths the option line keeps. Refused when nothing would change
// or a value would leave its bounds.
bool CanQuickAdjustHorzSpacing(const TVek4SimpleBuffer &Model, bool bNarrow, bool bFine,
                               TVek4ABCTextReplaceItems &TextReplaceItems);
bool CanQuickAdjustVertSpacing(const TVek4SimpleBuffer &Model, bool bNarrow,
                               TVek4ABCTextReplaceItems &TextReplaceItems);
