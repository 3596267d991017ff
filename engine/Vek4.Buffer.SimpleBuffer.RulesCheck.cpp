// The rules check: typical mistakes of notation and engraving in a laid-out page model, found and kept in
// the model's RulesCheckResult_ fields; it never changes the score.

#include "Vek4.Buffer.SimpleBuffer.h"

void TVek4SimpleBuffer::RulesCheck(bool) {}
bool TVek4SimpleBuffer::RulesCheck_Full(QString &sResult) {
    sResult.clear();
    return true;
}
TrecVek4RectAtPage
TVek4SimpleBuffer::_RulesCheck_GetBounds_RectAtPage_AccompMarker(const TrecVek4RulesCheckItem_AccompMarker &) const {
    return {};
}
TrecVek4RectAtPage TVek4SimpleBuffer::_RulesCheck_GetBounds_RectAtPage_AttachSymbolFullOverlay(
    const TrecVek4RulesCheckItem_AttachSymbolFullOverlay &) const {
    return {};
}
TrecVek4RectAtPage
TVek4SimpleBuffer::_RulesCheck_GetBounds_RectAtPage_Barline(const TrecVek4RulesCheckItem_Barline &) const {
    return {};
}
TrecVek4RectAtPage
TVek4SimpleBuffer::_RulesCheck_GetBounds_RectAtPage_FangZi(const TrecVek4RulesCheckItem_FangZi &) const {
    return {};
}
TrecVek4RectAtPage TVek4SimpleBuffer::_RulesCheck_GetBounds_RectAtPage_Note(const TrecVek4RulesCheckItem_Note &) const {
    return {};
}
TrecVek4RectAtPage TVek4SimpleBuffer::_RulesCheck_GetBounds_RectAtPage_PitchAccidental(
    const TrecVek4RulesCheckItem_PitchAccidental &) const {
    return {};
}
TrecVek4RectAtPage TVek4SimpleBuffer::_RulesCheck_GetBounds_RectAtPage_Line(const TrecVek4RulesCheckItem_Line &) const {
    return {};
}
TrecVek4RectAtPage
TVek4SimpleBuffer::_RulesCheck_GetBounds_RectAtPage_SystemAlign(const TrecVek4RulesCheckItem_SystemAlign &) const {
    return {};
}
TrecVek4RectAtPage
TVek4SimpleBuffer::_RulesCheck_GetBounds_RectAtPage_TooFar(const TrecVek4RulesCheckItem_TooFar &) const {
    return {};
}
std::vector<TrecVek4RectAtPage>
TVek4SimpleBuffer::_RulesCheck_LyricOverlap_GetTotalBounds_All(const TrecVek4RulesCheckItem_LyricOverlap &) const {
    return {};
}
