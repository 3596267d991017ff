#pragma once
// What the main window lets the user choose about the score view, never about the document: the
// thirteen display aids of the display references, one by one or as a set, and the colourful mode with
// its colour group. The window's side (its commands, menu checks and tool windows) is in
// Vek4.Form.Main.ViewAids.cpp.

#include "Vek4.Basic.DocOptions.h"

#include <array>
#include <cstdint>

// The thirteen display aids, in the order of their menu items.
enum TVek4AuxInfoItem : uint8_t {
    aiGrid,
    aiBarNumber,
    aiLineNumber,
    aiPageNumber,
    aiReturnSymbol,
    aiAttachmentsSymbol,
    aiPageSymbol,
    aiLyricVerseStart,
    aiAWCoefLockedMarker,
    aiSymbolAttachIndicator,
    aiPageMarginMarker,
    aiRulesCheckLyricMarker,
    aiHidedSymbol
};
constexpr int32_t AuxInfoItem_Count = 13;

// One display aid: the command that switches it, its flag, its menu item and the item's caption.
struct TrecVek4AuxInfoToggle {
    const char *CommandId;
    bool TrecVek4References_AuxInfo::*Flag;
    const char *MenuItemName;
    const char *Caption; // UTF-8
};

const std::array<TrecVek4AuxInfoToggle, AuxInfoItem_Count> &AuxInfoToggles();

// Display aids count as shown while the paragraph marks are: the switch between the default set and
// none decides by that one flag.
bool AuxInfo_IsShowed(const TrecVek4References_AuxInfo &AAuxInfo);

// The captions of the colour-scheme items for groups -1 (the plain colours) to 3.
constexpr int32_t HighlightedModeGroup_ItemCount = 5;
const char *HighlightedModeGroup_Caption(int32_t AGroupIndex);
// The colour group the colourful mode shows: -1 while the mode is off or its stored group lies outside
// 0..3.
int32_t HighlightedMode_ShownGroup(bool bHighlightedMode, int32_t AGroupIndex);
