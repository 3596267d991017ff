#pragma once
// The small in-place change of an attachment or page symbol that one key press or one tool-window button
// asks for: a move, a size step, a length step of a line symbol, a turn or a mirror. The editing layer
// decides what each one does to a given kind of symbol.

#include <cstdint>

// The ordinals are stable: key tables and the planner tool pass them as integers.
enum TVek4InlineChangeAction : uint8_t {
    aticaNone,
    aticaMoveUp_Small,
    aticaMoveUp_Large,
    aticaMoveDown_Small,
    aticaMoveDown_Large,
    aticaMoveLeft_Small,
    aticaMoveLeft_Large,
    aticaMoveRight_Small,
    aticaMoveRight_Large,
    aticaSizeXY_Enlarge_Small,
    aticaSizeXY_Enlarge_Large,
    aticaSizeXY_Narrow_Small,
    aticaSizeXY_Narrow_Large,
    aticaSizeX_Enlarge_Small,
    aticaSizeX_Enlarge_Large,
    aticaSizeX_Narrow_Small,
    aticaSizeX_Narrow_Large,
    aticaSizeY_Enlarge_Small,
    aticaSizeY_Enlarge_Large,
    aticaSizeY_Narrow_Small,
    aticaSizeY_Narrow_Large,
    aticaLength_Horz_Narrow_Large,
    aticaLength_Horz_Enlarge_Large,
    aticaLength_Horz_Narrow_Small,
    aticaLength_Horz_Enlarge_Small,
    aticaLength_Vert_Narrow_Large,
    aticaLength_Vert_Enlarge_Large,
    aticaLength_Vert_Narrow_Small,
    aticaLength_Vert_Enlarge_Small,
    aticaRotate_Clockwise_Large,
    aticaRotate_CounterClockwise_Large,
    aticaRotate_Clockwise_Small,
    aticaRotate_CounterClockwise_Small,
    aticaMirror,
    aticaRotate180,
    aticaRotate180AndMirror
};
constexpr int32_t InlineChangeAction_Count = aticaRotate180AndMirror + 1;
