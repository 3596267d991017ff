#pragma once
// Planners of multi-part systems: barlines drawn through every part of a system (solid lines and repeat
// dots), the removal of those lines and of braces over a range of lines, braces added, grouped, hidden,
// nudged and refitted to their system, and part names. Every one answers False with nothing planned when
// the page model does not hold what it needs.

#include "Vek4.Buffer.SimpleBuffer.InlineEdit.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.FormInfo.GroupedBraces.h"

// The core-font repeat dots that stand beside a solid barline or a brace.
constexpr char16_t SystemRepeatDotsChar = 0xF02C;

// ---- Solid barlines through all parts
// At the end of a measure of a system of several parts: one solid line per line of the barline's style
// from the top of the first part to the bottom of the last, repeat dots for every part of a repeat style,
// the parts' own closing barlines hidden, and earlier solid lines and repeat dots on the barline replaced.
// A measure of a lower part stands for the first part's measure of the same system measure.
bool System_CanAddSolidLineToBarline_FromMeasureIndex(const TVek4SimpleBuffer &Model, int32_t AMeasureIndex,
                                                      TVek4ABCTextReplaceItems &TextReplaceItems);
// The same, only for a measure that ends with a barline.
bool System_CanAddSolidLineToBarline_FromMeasure(const TVek4SimpleBuffer &Model, int32_t AMeasureIndex,
                                                 TVek4ABCTextReplaceItems &TextReplaceItems);
// Every measure of the system's first part (only its last with bOnlyForLineEnd).
bool System_CanAddSolidLineToBarline_FromSystemLineIndex(const TVek4SimpleBuffer &Model,
                                                         int32_t ASystemLineIndex, bool bOnlyForLineEnd,
                                                         TVek4ABCTextReplaceItems &TextReplaceItems);
// The same over several systems, all new lines written in one insertion.
bool System_CanAddSolidLineToBarline_FromSystemLines(const TVek4SimpleBuffer &Model,
                                                     const std::vector<int32_t> &ASystemLineIndexes,
                                                     bool bOnlyForLineEnd,
                                                     TVek4ABCTextReplaceItems &TextReplaceItems);
// The system the brace opens; the highlight form on the highlighted brace, clearing the highlight.
bool System_CanAddSolidLineToBarline_FromBrace(const TVek4SimpleBuffer &Model, int32_t ABrace,
                                               bool bOnlyForLineEnd,
                                               TVek4ABCTextReplaceItems &TextReplaceItems);
bool System_CanAddSolidLineToBarline_FromBrace_Highlight(const TVek4SimpleBuffer &Model, bool bOnlyForLineEnd,
                                                         TVek4ABCTextReplaceItems &TextReplaceItems,
                                                         TrecVek4Highlight &NewHighlight);
// The solid lines of the systems whose first part lies in the line range removed and the parts' closing
// barlines shown again. The systems before the range are skipped and the visit ends after its last line.
bool DeleteAllSolidLines_LineRange(const TVek4SimpleBuffer &Model, const TKtRange &ALineRange,
                                   TVek4ABCTextReplaceItems &TextReplaceItems);
// The solid lines and repeat dots of the system the brace opens removed (its barlines shown again), with
// the repeat dots hung on the brace's own symbol.
bool System_CanRemoveSolidLinesAndRepeatDots_FromBrace(const TVek4SimpleBuffer &Model, int32_t ABrace,
                                                       TVek4ABCTextReplaceItems &TextReplaceItems);
// Repeat dots for every part of the brace's system, hung on the brace's symbol right of the brace
// (earlier ones there replaced).
bool System_CanAddRepeatDotsToBrace(const TVek4SimpleBuffer &Model, int32_t ABrace,
                                    TVek4ABCTextReplaceItems &TextReplaceItems);

// ---- Braces
// Every brace at a line start (left of the left margin + 30 mm) on a line of the range deleted.
bool DeleteAllBraces_LineRange(const TVek4SimpleBuffer &Model, const TKtRange &ALineRange,
                               TVek4ABCTextReplaceItems &TextReplaceItems);
// A short curly brace at the symbol, opening to the right (or to the left).
bool CanAddAttachBrace_HuaKuoHao(const TVek4SimpleBuffer &Model, int32_t ABasicIndex, bool bDirectionIsLeft,
                                 TrecVek4ABCTextReplaceItem &TextReplaceItem);
// One brace over the lines, placed automatically, hung on AttachTo at the horizontal offset.
bool CanAddAttachBrace_LineRange_ForGroupedBrace(const TVek4SimpleBuffer &Model, const TKtRange &ALineRange,
                                                 int32_t AttachTo,
                                                 TrecVek4ABCTextReplaceItem &TextReplaceItem, bool bIsHuaKao,
                                                 float OffsetCoefX);
// Sub-braces inside the system brace ATotalBrace, one per item, with a vertical line at the total brace,
// which is hidden. Items that overlap or reach past the system's parts are refused. The highlight form
// works on the highlighted brace and clears the highlight.
bool CanAddAGroupedBraces(const TVek4SimpleBuffer &Model, int32_t ATotalBrace,
                          const TVek5GroupedBraceItems &GroupedBraceItemArray,
                          TVek4ABCTextReplaceItems &TextReplaceItems);
bool CanAddAGroupedBraces_Highlight(const TVek4SimpleBuffer &Model,
                                    const TVek5GroupedBraceItems &GroupedBraceItemArray,
                                    TVek4ABCTextReplaceItems &TextReplaceItems,
                                    TrecVek4Highlight &NewHighlight);
// A vertical line at the brace's thick line: over the grouped form's height, or from its middle on.
bool CanAddVertLineToBrace(const TVek4SimpleBuffer &Model, int32_t ABrace, bool bForGroupedBrace,
                           TrecVek4ABCTextReplaceItem &TextReplaceItem);
// The brace rewritten in the hidden form of its style (a hidden one becomes the hidden square bracket).
bool CanHideAttachBrace(const TVek4SimpleBuffer &Model, int32_t ABrace,
                        TrecVek4ABCTextReplaceItem &TextReplaceItem);
// A brace item added at ABasicIndex, or the brace AAttachBrace rewritten or removed.
bool CanEditAttachBrace(const TVek4SimpleBuffer &Model, TVek4SymbolEditType AEditType, int32_t ABasicIndex,
                        int32_t AAttachBrace, TrecVek4SectionItem_Attachments &NewValue,
                        TrecVek4ABCTextReplaceItem &TextReplaceItem);
bool CanEditAttachBrace_Highlight(const TVek4SimpleBuffer &Model, TVek4SymbolEditType AEditType,
                                  TrecVek4SectionItem_Attachments &NewValue,
                                  TrecVek4ABCTextReplaceItem &TextReplaceItem,
                                  TrecVek4Highlight &NewHighlight);
// A key's move (0.1 or 1.0 digit sizes) or length change (0.5 or 5.0 mm, along the brace only) of a
// brace; a bracket shorter than 4 mm is refused. Actions that do not apply rewrite the item unchanged.
bool CanInlineEditAttachBrace(const TVek4SimpleBuffer &Model, int32_t AAttachBrace,
                              TVek4InlineChangeAction Action, TrecVek4ABCTextReplaceItem &TextReplaceItem);
bool CanInlineEditAttachBrace_Highlight(const TVek4SimpleBuffer &Model, TVek4InlineChangeAction Action,
                                        TrecVek4ABCTextReplaceItem &TextReplaceItem);

// ---- Refitting a system brace
// The brace rewritten for NewPartsCount_Total parts from its line on (the first NewPartsCount_Extraline
// of them under its extra line), in the given style, direction and horizontal offset, hung on its symbol
// by index.
bool SystemBrace_CanUpdate_FromPartsCount(const TVek4SimpleBuffer &Model, int32_t ABrace,
                                          int32_t NewPartsCount_Total,
                                          TrecVek4ABCTextReplaceItem &TextReplaceItem,
                                          bool NewbDirectionIsLeft, TVek4AttachBraceStyle NewStyle,
                                          int32_t NewPartsCount_Extraline, float NewOffsetCoefX);
// The same from the brace's present geometry; a positive total and a non-negative extra-line count
// replace the present ones. A negative total takes in the next part below when it reaches up to the
// brace and has no system brace of its own.
bool SystemBrace_CanUpdatePosYAndLength_Auto(const TVek4SimpleBuffer &Model, int32_t ABrace,
                                             int32_t NewTotalPartsCount,
                                             TrecVek4ABCTextReplaceItem &TextReplaceItem,
                                             int32_t NewExtralinePartsCount);
bool System_CanUpdateLengthAndPos_ForBrace(const TVek4SimpleBuffer &Model, int32_t ABrace,
                                           TrecVek4ABCTextReplaceItem &TextReplaceItem);
bool System_CanUpdateLengthAndPos_ForBrace_Highlight(const TVek4SimpleBuffer &Model,
                                                     TrecVek4ABCTextReplaceItem &TextReplaceItem,
                                                     TrecVek4Highlight &NewHighlight);
// The record and vertical offset (digit heights from AttachTo) of a system brace over the lines.
bool SystemBrace_GetSymbolRecAndOffsetCoefY(const TVek4SimpleBuffer &Model, const TKtRange &LineRange,
                                            int32_t AttachTo, float &OffsetCoefY,
                                            TrecVek4SymbolAttachBrace &BraceSymbolRec, bool bDirectionIsLeft,
                                            TVek4AttachBraceStyle Style, int32_t PartsCount_Extraline,
                                            float OffsetCoefX);
// The part counts a brace of this geometry on the page covers.
bool SystemBrace_GetLineInfoFromYInfo(const TVek4SimpleBuffer &Model, int32_t PageIndex,
                                      bool bStyleIsZhiKuoHao, int32_t &PartsCount_Extraline,
                                      int32_t &PartsCount_Total, float Y_BracketTop, float Length_Extraline,
                                      float Length_Bracket);
// The LineOffset-th non-empty line counted from Line_from on (1 is the first); -1 when there are not
// that many or the offset is not positive.
int32_t _FindNextNonEmpty_WithOffset(const TVek4SimpleBuffer &Model, int32_t Line_from, int32_t LineOffset);

// ---- Part names
// The part name APartName renamed; an empty name or one longer than a text holds is refused.
bool System_CanChangePartName(const TVek4SimpleBuffer &Model, int32_t APartName, const QString &NewPartName,
                              TrecVek4ABCTextReplaceItem &TextReplaceItem);
bool System_CanChangePartName_Highlight(const TVek4SimpleBuffer &Model, const QString &NewPartName,
                                        TrecVek4ABCTextReplaceItem &TextReplaceItem);
// The name after (before, with bDecrease) ACurrent in the list, from the start when it is not there;
// empty for an empty list.
QString PartName_Toggle(const QStringList &APartNames, const QString &ACurrent, bool bDecrease);
