#pragma once
// Repairs of symbols that lie off the paper: an attachment or a page symbol whose box has its centre
// outside the paper is either brought back to the page's top left corner or deleted. A temporary voice
// is judged by what it draws, never by the advance width of its last note, which may reach far to the
// right without anything being drawn there.
//
// Each "All" planner walks the attach and page buffers once and never plans two replacements that
// overlap (pieces of one wrapped item share one text). Items naming a page the score does not have and
// offsets or positions that are not numbers are left alone.

#include "Vek4.Buffer.SimpleBuffer.h"

// One ".Attachments" item off the paper moved so that its centre stands 0.1 digit width and 0.1 digit
// height from the page's top left corner (its offset changed by the difference).
bool _CanMoveAttachmentsSymbolToPageLeftTop(const TVek4SimpleBuffer &Model, int32_t AAttachments,
                                            TrecVek4ABCTextReplaceItem &TextReplaceItem);
// Every such item; Count tells how many. False when none.
bool CanMoveAllAttachmentsSymbolOutOfPageToPageLeftTop(const TVek4SimpleBuffer &Model,
                                                       TVek4ABCTextReplaceItems &TextReplaceItems,
                                                       int32_t &Count);
// Every attach symbol off the paper deleted, lyrics and articulations too. A deleted syllable leaves
// its note without words: the syllables after it stay on their notes.
bool CanCleanupOutOfPage_Attachments(const TVek4SimpleBuffer &Model,
                                     TVek4ABCTextReplaceItems &TextReplaceItems, int32_t &Count);

// One page symbol off the paper moved on its own page to (1 - width / 2, 1 - height / 2) mm, width and
// height being those of its box.
bool _CanMovePageSymbolToPageLeftTop_ForOutOfPage(const TVek4SimpleBuffer &Model, int32_t APageBufferIndex,
                                                  TrecVek4ABCTextReplaceItem &TextReplaceItem);
bool CanMoveAllPageSymbolOutOfPageToPageLeftTop(const TVek4SimpleBuffer &Model,
                                                TVek4ABCTextReplaceItems &TextReplaceItems, int32_t &Count);
// Every page symbol off the paper deleted (its ".Page" line text).
bool CanCleanupOutOfPage_Page(const TVek4SimpleBuffer &Model, TVek4ABCTextReplaceItems &TextReplaceItems,
                              int32_t &Count);

// Attachments and page symbols together; Count is the sum. True when either part planned something.
bool CanMoveAllSymbolOutOfPageToPageLeftTop(const TVek4SimpleBuffer &Model,
                                            TVek4ABCTextReplaceItems &TextReplaceItems, int32_t &Count);
bool CanCleanupOutOfPage_All(const TVek4SimpleBuffer &Model, TVek4ABCTextReplaceItems &TextReplaceItems,
                             int32_t &Count);
