// The too-far rule: an attachment that stands 15 mm or more from the symbol it hangs on has most likely
// lost its symbol (the notes moved, the item did not), so the rules check lists it and the attachment
// commands warn before moving it there.

#include "Vek4.Buffer.SimpleBuffer.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float TooFarDistance_mm = 15.0f;

// The distance from the point to the rectangle; 0 inside it or on its edge.
float DistanceToRect(const TGPPointF &P, const TGPRectF &R) {
    const double dx = std::max({R.left() - P.x(), 0.0, P.x() - R.right()});
    const double dy = std::max({R.top() - P.y(), 0.0, P.y() - R.bottom()});
    return float(std::hypot(dx, dy));
}
} // namespace

bool TVek4SimpleBuffer::_RulesCheck_TooFar_BetweenBasicAndAttach(int32_t ABasicIndex, int32_t AAttachIndex,
                                                                 const TGPPointF &OffsetCoef_Delta,
                                                                 float &Distance) const {
    Distance = 0;
    if (Attach_IsLyric(AAttachIndex)) return false;
    const TVek4Symbol *Basic = Basic_GetSymbol(ABasicIndex);
    TVek4Symbol *Attach = Attach_GetSymbol(AAttachIndex);
    if (!Basic || !Attach) return false;
    const TGPPointF Delta = DigitCoefToPoint(OffsetCoef_Delta);
    if (!std::isfinite(Delta.x()) || !std::isfinite(Delta.y())) return false;
    const TGPRectF Moved = Attach->BoundsWithPos().translated(Delta);
    Distance = DistanceToRect(Basic->GetPos(), Moved);
    return Distance >= TooFarDistance_mm;
}

bool TVek4SimpleBuffer::RulesCheck_TooFar_SingleSymbol(int32_t AAttachIndex,
                                                       const TGPPointF &OffsetCoef_Delta,
                                                       TrecVek4RulesCheckItem_TooFar &AItem) const {
    AItem = TrecVek4RulesCheckItem_TooFar();
    AItem.SymbolIndex = AAttachIndex;
    float Distance = 0;
    const bool bTooFar = _RulesCheck_TooFar_BetweenBasicAndAttach(Attach_GetBasicIndex(AAttachIndex),
                                                                  AAttachIndex, OffsetCoef_Delta, Distance);
    AItem.Extra = Distance;
    return bTooFar;
}

void TVek4SimpleBuffer::RulesCheck_TooFar() {
    RulesCheckResult_ErrorArray_TooFar.clear();
    for (int32_t a = 0; a < Attach_GetCount(); ++a) {
        TrecVek4RulesCheckItem_TooFar Item;
        if (RulesCheck_TooFar_SingleSymbol(a, TGPPointF(0, 0), Item))
            RulesCheckResult_ErrorArray_TooFar.push_back(Item);
    }
}
