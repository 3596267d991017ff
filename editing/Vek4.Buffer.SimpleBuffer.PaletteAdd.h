#pragma once
// Planners of the symbols a click on the floating palette adds in extend mode: a sign of the core music
// font, a character of an outside text font, and a favourite's attachments line put onto a note, above
// the highlighted attachment or in its place. Each is one plan on the highlight of the moment.

#include "Vek4.Buffer.SimpleBuffer.h"

// Where a favourite's line goes.
enum TVek4FavoriteLinePlace : uint8_t {
    flpOnNote,  // the highlighted note, or the note after the one a highlighted attachment hangs on
    flpAbove,   // the highlighted attachment's note, just above that attachment
    flpReplace, // in place of the highlighted attachment, keeping its anchor and offset
    flpCount
};

// The basic symbol the palette's signs go to: the highlighted one, or the one a highlighted attach
// symbol hangs on; -1 without a highlight.
int32_t PaletteAdd_GetTargetBasicIndex(const TVek4SimpleBuffer &Model);

// An extension sign of the core-font character AUnicode at the target, then highlighted.
bool CanAddAttachExtendSymbol_Highlight(const TVek4SimpleBuffer &Model, char16_t AUnicode,
                                        TrecVek4ABCTextReplaceItem &TextReplaceItem,
                                        TrecVek4Highlight &NewHighlight);
// The character AChar as an attached text in AFontUsage at the target, then highlighted.
bool CanAddAttachTextChar_Highlight(const TVek4SimpleBuffer &Model, char16_t AChar, TVek4FontUsage AFontUsage,
                                    TrecVek4ABCTextReplaceItem &TextReplaceItem,
                                    TrecVek4Highlight &NewHighlight);
// One whole ".Attachments" line (as a favourite keeps it) put at APlace. False when the line does not read
// as an attachment, or the highlight does not fit the place (flpOnNote needs a highlighted note or
// attachment with a note after its own; the others a highlighted ".Attachments" item).
bool CanAddAttachmentsLine_Highlight(const TVek4SimpleBuffer &Model, const QString &ALine,
                                     TVek4FavoriteLinePlace APlace,
                                     TrecVek4ABCTextReplaceItem &TextReplaceItem,
                                     TrecVek4Highlight &NewHighlight);
