#pragma once
// The internal clipboards: what copy and cut take from the score, and what paste writes back. Four kinds
// live in the page model's editing state: 0, a run of basic symbols with their ".Attachments" items and
// the lyric verses lying wholly inside the run; 1, one ".Attachments" line; 2, one ".Page" line; 3, every
// ".Attachments" item of one basic symbol.
//
// The planners stay pure: a copy or cut fills the clipboard record it is handed, and only when it
// answers True, so a refused copy or cut leaves what the user copied before. The command stores the
// record in the editing state. A paste reads a record and never changes it, so one copy pastes any number
// of times.
//
// Also here: the wrapping of the ".Voice" text into one text line per score line.

#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Buffer.SimpleBuffer.Status.h"

#include <QString>

#include <cstdint>

// ---- Voice-text wrapping
// True when the symbol's text is the last on its text line (always for the last symbol); False for an
// invalid index or a symbol whose text cannot be found.
bool FormatABCText_SymbolABCTextIsAtABCLineEnd(const TVek4SimpleBuffer &Model, int32_t ABasicIndex);
// Every score line becomes one text line: the line breaks inside a line's text go (a break between two
// written tokens becomes a blank, so they stay apart), and a break follows each line but the last that
// does not already end a text line. False when nothing is to change.
bool FormatABCText_SectionVoice_Wrap(const TVek4SimpleBuffer &Model,
                                     TVek4ABCTextReplaceItems &TextReplaceItems);

// ---- Kind 0: a run of basic symbols
// The record of the range: its text with the lone mark of every arc that leaves the range cut out, its
// ".Attachments" items with anchors counted from the range start, and the verses wholly inside it. An
// invalid range gives the empty record.
void _ExtractClipBoardDataFromBasicIndexRange(const TVek4SimpleBuffer &Model,
                                              const TKtRange &ABasicIndexRange,
                                              TrecVek4ClipBoardData_StandardMode &AClipBoardData);
// The record of a voice text as it stands (a recording, a received text): its symbols and notes counted
// as the ".Voice" section would read them, nothing attached.
TrecVek4ClipBoardData_StandardMode ClipBoardData_StandardMode_FromVoiceText(const QString &AABCText_Voice);
// The item anchored by its basic index at AOffset plus the item's own offset.
TrecVek4SectionItem_Attachments
GetNewAttachmnetsItem(const TrecVek4ClipBoardData_StandardMode_AttachmentsInfoItem &AItem, int32_t AOffset);

// A copy of the range pasted at InsertPos through a record of its own: the clipboard the user filled is
// not touched.
bool _CopyBasicIndexRangeToPos(const TVek4SimpleBuffer &Model, const TKtRange &ABasicIndexRange,
                               int32_t InsertPos, TVek4ABCTextReplaceItems &TextReplaceItems,
                               bool bPasteLyrics);

// The selection's record; NewSelection collapses to the caret. Needs a non-empty selection.
bool ClipBoard_StandardMode_CanCopy(const TVek4SimpleBuffer &Model,
                                    TrecVek4ClipBoardData_StandardMode &AClipBoard,
                                    TrecVek4Selection &NewSelection);
// The copy and the deletion of the selection; refused (the record untouched) when it cannot be deleted.
bool ClipBoard_StandardMode_CanCut(const TVek4SimpleBuffer &Model,
                                   TrecVek4ClipBoardData_StandardMode &AClipBoard,
                                   TVek4ABCTextReplaceItems &TextReplaceItems,
                                   TrecVek4Selection &NewSelection);
// The record inserted at the basic index (the document end is Basic_GetCount()), with its attachments
// anchored anew, the later attachments and lyric verses moved on, and with bPasteLyrics its verses
// appended with their starts on the pasted notes. Refused for an empty record, a position outside the
// score and a record whose text no longer reads as its symbols.
bool ClipBoard_StandardMode_CanPaste_FromBasicIndex(const TVek4SimpleBuffer &Model,
                                                    const TrecVek4ClipBoardData_StandardMode &AClipBoard,
                                                    int32_t PastePos_BasicIndex, bool bPasteLyrics,
                                                    int32_t &BasicSymbolCount,
                                                    TVek4ABCTextReplaceItems &TextReplaceItems);
// The paste at the caret of an empty selection; the caret goes behind the pasted symbols.
bool ClipBoard_StandardMode_CanPaste(const TVek4SimpleBuffer &Model,
                                     const TrecVek4ClipBoardData_StandardMode &AClipBoard, bool bPasteLyrics,
                                     TVek4ABCTextReplaceItems &TextReplaceItems,
                                     TrecVek4Selection &NewSelection);
// The voice text of a temporary voice with its symbol and note counts.
bool CopyAttachBranchToInternalClipboard(const TVek4SimpleBuffer &Model, int32_t AAttachBranch,
                                         TrecVek4ClipBoardData_StandardMode &AClipBoard);
bool CopyAttachBranchToInternalClipboard_Highlight(const TVek4SimpleBuffer &Model,
                                                   TrecVek4ClipBoardData_StandardMode &AClipBoard,
                                                   TrecVek4Highlight &NewHighlight);

// ---- Kind 1: one ".Attachments" line, from the highlighted ".Attachments" symbol
bool ClipBoard_ExtendMode_CanCopy(const TVek4SimpleBuffer &Model,
                                  TrecVek4ClipBoardData_ExtendMode &AClipBoard,
                                  TrecVek4Highlight &NewHighlight);
bool ClipBoard_ExtendMode_CanCut(const TVek4SimpleBuffer &Model, TrecVek4ClipBoardData_ExtendMode &AClipBoard,
                                 TrecVek4ABCTextReplaceItem &TextReplaceItem,
                                 TrecVek4Highlight &NewHighlight);
// The line hung on the highlighted symbol (or the symbol the highlighted attachment hangs on); the new
// item becomes highlighted. Refused when the text does not read as one ".Attachments" line.
bool ClipBoard_ExtendMode_CanPaste(const TVek4SimpleBuffer &Model,
                                   const TrecVek4ClipBoardData_ExtendMode &AClipBoard,
                                   TrecVek4ABCTextReplaceItem &TextReplaceItem,
                                   TrecVek4Highlight &NewHighlight);
// The text read as exactly one ".Attachments" item.
bool ClipBoard_ParseAttachmentsLine(const QString &AText, TrecVek4SectionItem_Attachments &AItem);

// ---- Kind 2: one ".Page" line, from the highlighted page symbol
bool ClipBoard_PageMode_CanCopy(const TVek4SimpleBuffer &Model, TrecVek4ClipBoardData_PageMode &AClipBoard,
                                TrecVek4Highlight &NewHighlight);
bool ClipBoard_PageMode_CanCut(const TVek4SimpleBuffer &Model, TrecVek4ClipBoardData_PageMode &AClipBoard,
                               TrecVek4ABCTextReplaceItem &TextReplaceItem, TrecVek4Highlight &NewHighlight);
// The item added on the page shown in page mode, where a new page symbol goes; it becomes highlighted.
bool ClipBoard_PageMode_CanPaste(const TVek4SimpleBuffer &Model,
                                 const TrecVek4ClipBoardData_PageMode &AClipBoard,
                                 TrecVek4ABCTextReplaceItem &TextReplaceItem,
                                 TrecVek4Highlight &NewHighlight);

// ---- Kind 3: every ".Attachments" item of one basic symbol
using TVek4ClipBoard_Kind3 = TrecVek4ClipBoardData_ExendMode_AttachmentsOfSingleBasicSymbol;
bool ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanCopy(const TVek4SimpleBuffer &Model,
                                                                 int32_t ABasicIndex,
                                                                 TVek4ClipBoard_Kind3 &AClipBoard);
bool ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanCut(const TVek4SimpleBuffer &Model,
                                                                int32_t ABasicIndex,
                                                                TVek4ClipBoard_Kind3 &AClipBoard,
                                                                TVek4ABCTextReplaceItems &TextReplaceItems);
// Each item hung on the symbol: a temporary voice only on a note or a barline, an arc only on a note.
bool ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanPaste(const TVek4SimpleBuffer &Model,
                                                                  int32_t ABasicIndex,
                                                                  const TVek4ClipBoard_Kind3 &AClipBoard,
                                                                  TVek4ABCTextReplaceItems &TextReplaceItems);
// The same on the highlighted basic symbol of an empty selection; the highlight stays.
bool ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanCopy_Highlight(const TVek4SimpleBuffer &Model,
                                                                           TVek4ClipBoard_Kind3 &AClipBoard,
                                                                           TrecVek4Highlight &NewHighlight);
bool ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanCut_Highlight(
    const TVek4SimpleBuffer &Model, TVek4ClipBoard_Kind3 &AClipBoard,
    TVek4ABCTextReplaceItems &TextReplaceItems, TrecVek4Highlight &NewHighlight);
bool ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanPaste_Highlight(
    const TVek4SimpleBuffer &Model, const TVek4ClipBoard_Kind3 &AClipBoard,
    TVek4ABCTextReplaceItems &TextReplaceItems, TrecVek4Highlight &NewHighlight);

// ---- Reports
// One line on a clipboard of the editing state: "clipboard K: symbols N notes M attachments A verses V
// text "…"", line breaks of the text shown as "\r" (kind 3: its items' lines one after the other).
QString ClipBoard_Describe(const TrecVek4SimpleBufferInternalStatus &AStatus, int32_t AKind);
