#pragma once
// What the floating palette's messages ask of the main window: its tab, the notes panel's buttons, the
// arrows of the extend, page and layout tabs, the two favourite menus, the signs, characters and
// favourites of the extend tab, the drum-pitch favourites and its hiding. Each message becomes one
// action, decided from the message, the mode, the highlight, the palette's switches and the modifier
// keys held at that moment, without acting; the main window then carries it out. A message that does not
// fit (wrong mode, nothing highlighted, an index beyond its group, an empty slot) is ignored silently.

#include "Vek4.Form.Main.ToolMessages.h"

#include <Qt>

class TVek4Favorites;

struct TVek4FloatToolMessageContext {
    TVek4EditMode EditMode = emStandard;
    const TVek4SimpleBuffer *Model = nullptr;
    const TVek4Favorites *Favorites = nullptr;
    bool bPalette = false; // the palette exists
    // The palette's radio groups: item 1 is "大小" (size) and "粗调" (coarse); 0 when it has none.
    int32_t PositionOrSize_Extend = 0;
    int32_t FineOrBigger_Extend = 0;
    int32_t FineOrBigger_Page = 0;
    int32_t PositionOrSize_Layout = 0;
    int32_t FineOrBigger_Layout = 0;
    // The modifier keys held when the message is handled.
    Qt::KeyboardModifiers Modifiers = Qt::NoModifier;
    TrecVek4Selection Selection;
    int32_t NotesEnteredCount = 0;
};

// The notes panel's tags: the note buttons (1 to 7 at octave -1, 0, +1, then -2 and +2), the rest and
// drum note, the duration button, the keys and the durations.
constexpr intptr_t FloatTool_TagRest = 21;
constexpr intptr_t FloatTool_TagDrumX = 22;
constexpr intptr_t FloatTool_TagDuration = 25;
// The slots of either favourite collection, and the characters of each outside-font page (codes 33 on).
constexpr intptr_t FloatTool_SlotCount = 36;
constexpr intptr_t FloatTool_ExternalCharCount = 94;

// Whether AMsg is one of the palette's messages.
bool FloatToolMessage_IsHandled(uint32_t AMsg);
TVek4ToolMessageAction FloatToolMessage_Resolve(uint32_t AMsg, intptr_t AWParam, intptr_t ALParam,
                                                const TVek4FloatToolMessageContext &AContext);
