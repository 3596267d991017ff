#pragma once
// The question asked when a dragged attachment would land too far from the basic symbol it hangs on.

#include <cstdint>

struct TrecVek5FormInfo_QueryWhenDraggingAttachmentsTooFar {
    // 0: move it and hang it on the note nearest its new place; 1: move it and keep its symbol; 2: leave
    // it where it was.
    int32_t Value = 2;

    void SetToDefault() { *this = TrecVek5FormInfo_QueryWhenDraggingAttachmentsTooFar(); }
};
