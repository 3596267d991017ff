#pragma once
// Checks over all ".Attachments" items: those that stand too far from their symbol re-anchored to a
// nearer one, and the items within a rectangle dragged on a page counted for the batch tool.

#include "Vek4.Buffer.SimpleBuffer.h"

// Every ".Attachments" item too far from its symbol counted, and re-anchored to the best symbol when
// that one is near enough. True when any item was too far, whether or not one could be re-anchored.
bool CheckAllAttachments_TooFar_2(const TVek4SimpleBuffer &Model, int32_t &ItemsCount_TooFar,
                                  int32_t &ItemsCount_Checked, TVek4ABCTextReplaceItems &TextReplaceItems);
