#pragma once
// Sections replaced by their empty forms: for making a template of a document, and for emptying the
// ".Attachments" or ".Page" section at once.

#include "Vek4.Buffer.SimpleBuffer.h"

// A section replaced by its empty form (its name line; ".Title" keeps its first "LinePos" line,
// ".Voice" gets an empty voice " $"); False when the text has no such section.
bool CanClearSection(const TVek4SimpleBuffer &Model, TVek4ABCSectionType Section,
                     TrecVek4ABCTextReplaceItem &TextReplaceItem);
// ".Title", ".Voice", ".Words", ".Attachments" and ".Page" cleared; ".Options" and ".Fonts" kept.
bool CanClearSections_ForMakeTemplate(const TVek4SimpleBuffer &Model,
                                      TVek4ABCTextReplaceItems &TextReplaceItems);
bool CanClearSection_Page(const TVek4SimpleBuffer &Model, TrecVek4ABCTextReplaceItem &TextReplaceItem);
