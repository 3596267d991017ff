#pragma once
// The edit planners by name, for the developer tool and for tests that drive planners from a table.
// Each entry takes the page model (with its caret, selection and highlight already set) and a few
// integers, and answers what the planner answered: the verdict, the replacements, and the selection or
// highlight the rebuilt model is to take. One table holds every entry; new planners add their rows there.

#include "Vek4.ABC.Common.h"
#include "Vek4.Basic.Position.h"

#include <QString>

#include <cstdint>
#include <span>

class TVek4SimpleBuffer;

struct TrecVek4PlanResult {
    bool bResult = false;
    TVek4ABCTextReplaceItems TextReplaceItems;
    bool bWithSelection = false;
    TrecVek4Selection NewSelection;
    bool bWithHighlight = false;
    TrecVek4Highlight NewHighlight;
    // The internal clipboard a clipboard planner filled or read (its kind, 0 to 3); -1 for other planners.
    // A copy or cut that answers True leaves its record in the page model's editing state.
    int32_t ClipboardKind = -1;
    // The message a check would show (the checks answer with it, whatever their answer).
    bool bWithMessage = false;
    QString Message;
    // The edit position a planner inside a temporary voice gives the cursor (-1 when it refused first).
    bool bWithEditPos = false;
    int32_t NewEditPos = -1;
};

struct TrecVek4PlannerEntry {
    const char *Name;
    // The integers the entry takes, in order, e.g. "first last" for a range of basic symbols.
    const char *ArgsUsage;
    int32_t ArgCount;
    TrecVek4PlanResult (*Run)(TVek4SimpleBuffer &AModel, std::span<const int32_t> Args);
};

std::span<const TrecVek4PlannerEntry> Edit_Planners();
// nullptr for an unknown name; names compare exactly.
const TrecVek4PlannerEntry *Edit_FindPlanner(const QString &AName);
