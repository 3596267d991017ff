#pragma once
// Slurs, ties and tuplet brackets written in the voice: an arc start before its first note and a ")"
// after its last. Arcs are added, extended, toggled, rewritten and deleted as those two marks; typed
// quarter notes become a tuplet. Where a new start goes among a note's starts and which spans would cross
// an arc are the rules of Vek4.Symbol.ArcIndex, which temporary voices follow too.

#include "Vek4.Buffer.SimpleBuffer.h"

// Where a new arc's start and ")" would go (-1 each on False): both notes, start < end, and no arc
// on that span or crossing it.
bool CanAddArc(const TVek4SimpleBuffer &Model, int32_t ABasicIndex_ArcStart, int32_t ABasicIndex_ArcEnd,
               int32_t &ABCTextInsertPos_ArcEnd, int32_t &ABCTextInsertPos_ArcStart);
bool CanAddArc(const TVek4SimpleBuffer &Model, const TKtRange &ABasicIndexRange);
// The two insertions of an arc over the range; with bWithTuplet it carries the range's note count.
bool CanAddArc_Range(const TVek4SimpleBuffer &Model, const TKtRange &ABasicIndexRange,
                     TVek4ABCTextReplaceItems &TextReplaceItems, bool bWithTuplet);
// Takes away the arc lying exactly on the range, or adds one.
bool CanToggleArc_Range(const TVek4SimpleBuffer &Model, const TKtRange &ABasicIndexRange, bool bWithTuplet,
                        TVek4ABCTextReplaceItems &TextReplaceItems);
bool CanToggleArc_Selection(const TVek4SimpleBuffer &Model, bool bWithTuplet,
                            TVek4ABCTextReplaceItems &TextReplaceItems, TrecVek4Selection &NewSelection);
// The shortest arc from a note with no arc starting (ending) there to a later (an earlier) note.
bool CanAddArc_From_Forward(const TVek4SimpleBuffer &Model, int32_t from,
                            TVek4ABCTextReplaceItems &TextReplaceItems);
bool CanAddArc_From_Backward(const TVek4SimpleBuffer &Model, int32_t from,
                             TVek4ABCTextReplaceItems &TextReplaceItems);
bool CanAddArc_From_Highlight_Forward(const TVek4SimpleBuffer &Model,
                                      TVek4ABCTextReplaceItems &TextReplaceItems);
bool CanAddArc_From_Highlight_Backward(const TVek4SimpleBuffer &Model,
                                       TVek4ABCTextReplaceItems &TextReplaceItems);
// One end of an arc moved outward to the nearest note it can reach: within the line of its start
// unless bCanCrossLine. Backward, an arc start with options is written back as a plain "(".
bool CanExtendArc_FromAttachIndex(const TVek4SimpleBuffer &Model, int32_t AArc, bool bCanCrossLine,
                                  TVek4ABCTextReplaceItems &TextReplaceItems, bool bBackward);
// The one arc starting (ending, bBackward) at the note.
bool CanExtendArc_FromBasicIndex(const TVek4SimpleBuffer &Model, int32_t from, bool bCanCrossLine,
                                 TVek4ABCTextReplaceItems &TextReplaceItems, bool bBackward);
bool CanExtendArc_From_Highlight_Forward(const TVek4SimpleBuffer &Model,
                                         TVek4ABCTextReplaceItems &TextReplaceItems);
bool CanExtendArc_From_Highlight_Backward(const TVek4SimpleBuffer &Model,
                                          TVek4ABCTextReplaceItems &TextReplaceItems);
// Both marks of the arc lying exactly on the range / of that arc of ArcInfoArray / of the innermost
// arc over a note (the one starting last) / over the caret's note.
bool CanDeleteArc_FromBasicIndexRange(const TVek4SimpleBuffer &Model, const TKtRange &ABasicIndexRange,
                                      TVek4ABCTextReplaceItems &TextReplaceItems);
bool CanDeleteArc_FromArcInfoIndex(const TVek4SimpleBuffer &Model, int32_t AArcInfoIndex,
                                   TVek4ABCTextReplaceItems &TextReplaceItems);
bool CanDeleteArc_FromInternalBasicIndex(const TVek4SimpleBuffer &Model, int32_t ABasicIndex_ArcPassBy,
                                         TVek4ABCTextReplaceItems &TextReplaceItems);
bool CanDeleteArc_FromCaret(const TVek4SimpleBuffer &Model, TVek4ABCTextReplaceItems &TextReplaceItems);
// Every arc without a tuplet number.
bool CanDeleteArc_All(const TVek4SimpleBuffer &Model, TVek4ABCTextReplaceItems &TextReplaceItems);
// The arc's start rewritten with the options; an arc cut at a line end takes no tuplet number.
bool CanSetArcABCInfo(const TVek4SimpleBuffer &Model, int32_t AAttachIndex,
                      const TrecVek4ArcABCInfo &NewValue, TrecVek4ABCTextReplaceItem &TextReplaceItem);
bool CanSetArcABCInfo_Highlight(const TVek4SimpleBuffer &Model, const TrecVek4ArcABCInfo &NewValue,
                                TrecVek4ABCTextReplaceItem &TextReplaceItem, TrecVek4Highlight &NewHighlight);
// setChange rewrites the arc's options, setRemove deletes both its marks.
bool CanEditSymbol_Arc(const TVek4SimpleBuffer &Model, TVek4SymbolEditType AEditType, int32_t AArc,
                       TVek4ABCTextReplaceItems &TextReplaceItems, const TrecVek4ArcABCInfo &NewValue);
bool CanEditSymbol_Arc_Highlight(const TVek4SimpleBuffer &Model, TVek4SymbolEditType AEditType,
                                 TVek4ABCTextReplaceItems &TextReplaceItems,
                                 const TrecVek4ArcABCInfo &NewValue, TrecVek4Highlight &NewHighlight);
// An arc can span the range and every symbol of it is a note.
bool CanAddTupletArc(const TVek4SimpleBuffer &Model, const TKtRange &ABasicIndexRange);
// The quarter notes just typed (at most as many as were entered in a row, at least 2, the first on a
// full beat) become a tuplet of that many notes.
bool CanAddTupletArc_Caret(const TVek4SimpleBuffer &Model, TVek4ABCTextReplaceItems &TextReplaceItems);
// The arc joining the range's first and last notes becomes a tuplet arc of that number, or a new
// tuplet arc goes there; TupletNumber 2 to 32.
bool CanAddOrReplaceArcWithTupletArc_FromBasicIndexRange(const TVek4SimpleBuffer &Model,
                                                         const TKtRange &ABasicIndexRange,
                                                         int32_t TupletNumber,
                                                         TVek4ABCTextReplaceItems &TextReplaceItems);
// The voice text with every symbol in a tuplet of TupletNumber whose notes have UnderlineCount
// underlines, for the tuplet dialog's preview; the text unchanged when either step is refused.
bool ABCText_AddTupletArc_ForPreview(const QString &ABCText, int32_t UnderlineCount, QString &Result,
                                     int32_t TupletNumber);

// ---- Helpers of the planners above
// One end of arc AArcInfoIndex of ArcInfoArray moved outward (see CanExtendArc_FromAttachIndex).
bool _CanExtendArc(const TVek4SimpleBuffer &Model, int32_t AArcInfoIndex, bool bCanCrossLine,
                   TVek4ABCTextReplaceItems &TextReplaceItems, bool bBackward);
