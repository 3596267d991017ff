#pragma once
// The batch attachment tool's request planned as one change of the text: the ".Attachments" items of the
// chosen kinds, hanging on the notes of the selection or lying wholly inside the dragged area, deleted,
// moved, placed, scaled or recoloured, each through the planner of its own kind.

#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Edit.CommandTable.h"

#include <vector>

// The step of the move requests, in digit sizes: the small step of in-place editing.
constexpr float AttachmentsOperation_MoveStep = 0.1f;

// The attach indexes the request concerns, in attach order: in selection mode the items of the kinds
// hanging on the basic symbols of the selection, in area mode those whose whole box lies in the area.
std::vector<int32_t> AttachmentsOperation_GetItems(const TVek4SimpleBuffer &Model,
                                                   const TrecVek5AttachmentsOperation &AOperation);
// The request as one replacement list. False (and no items) when no item is concerned, when nothing
// would change, for the copy request (which is no edit), and for a scale factor of 0, below 0, NaN or
// infinite. Hairpins have no scale: the scale requests leave them as they are.
bool CanProcessAttachments(const TVek4SimpleBuffer &Model, const TrecVek5AttachmentsOperation &AOperation,
                           TVek4ABCTextReplaceItems &TextReplaceItems);

// The request carried in a command entry's arguments: the area as CommandArgs_FromRectAtPage writes it,
// the kinds in I[1], the request in I[2], the data's bits in I[3] and area mode in B[0].
TVek4CommandArgs CommandArgs_FromAttachmentsOperation(const TrecVek5AttachmentsOperation &AOperation);
TrecVek5AttachmentsOperation CommandArgs_ToAttachmentsOperation(const TVek4CommandArgs &AArgs);
