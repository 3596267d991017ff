#pragma once
// The batch bar-number dialog's record: how the selected lines are numbered and how the numbers look,
// or the request to delete their bar numbers (the dialog's delete button).

#include "Vek4.Symbol.EngineInfo.h"

#include <cstdint>

struct TrecVek4FormInfo_AddBarNumber {
    TrecVek4BarNumberMode Mode;
    TrecVek4BarNumberStyle Style;

    // The dialog's delete button answers with the defaults except this mode.
    static constexpr int32_t DeleteRequest_EveryCount = 9999;

    void SetToDefault() { *this = TrecVek4FormInfo_AddBarNumber(); }
    void SetToDeleteRequest() {
        SetToDefault();
        Mode.bEveryLine = false;
        Mode.EveryCount = DeleteRequest_EveryCount;
    }
    bool IsDeleteRequest() const { return !Mode.bEveryLine && Mode.EveryCount == DeleteRequest_EveryCount; }
};
