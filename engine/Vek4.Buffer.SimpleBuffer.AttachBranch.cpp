// Temporary voices against the measures of the score: which measure a voice belongs to and is played
// in, its brackets at the line edges, and the voice changes of a song's attachments.

#include "Vek4.Buffer.SimpleBuffer.h"

#include "Vek4.Symbol.AttachBranch.h"

#include <algorithm>

namespace {

// How far above its basic symbol a voice must stand to be played in place of the measure's notes.
constexpr float PlayedVoiceMinHeightAbove = 3.0f;

} // namespace

TrecVek4AttachBranchData *TVek4SimpleBuffer::AttachBranch_GetDataPtr(int32_t AAttachBranch) const {
    if (!Attach_IsAttachBranch(AAttachBranch)) return nullptr;
    return static_cast<TVek4SymbolAttachBranch *>(Attach_GetSymbol(AAttachBranch))->GetDataPtr(false);
}

int32_t TVek4SimpleBuffer::AttachBranch_GetMeasureCount(int32_t AAttachBranch) const {
    const TrecVek4AttachBranchData *D = AttachBranch_GetDataPtr(AAttachBranch);
    return D ? D->GetMeasureCount() : 0;
}

bool TVek4SimpleBuffer::AttachBranch_StartsWithKuoHao(int32_t AAttachBranch) const {
    const TrecVek4AttachBranchData *D = AttachBranch_GetDataPtr(AAttachBranch);
    return D && D->StartsWithKuoHao();
}

bool TVek4SimpleBuffer::AttachBranch_EndsWithKuoHao(int32_t AAttachBranch) const {
    const TrecVek4AttachBranchData *D = AttachBranch_GetDataPtr(AAttachBranch);
    return D && D->EndsWithKuoHao();
}

bool TVek4SimpleBuffer::AttachBranch_LeftKuoHaoOnly(int32_t AAttachBranch) const {
    return AttachBranch_StartsWithKuoHao(AAttachBranch) && !AttachBranch_EndsWithKuoHao(AAttachBranch);
}

bool TVek4SimpleBuffer::AttachBranch_RightKuoHaoOnly(int32_t AAttachBranch) const {
    return AttachBranch_EndsWithKuoHao(AAttachBranch) && !AttachBranch_StartsWithKuoHao(AAttachBranch);
}

bool TVek4SimpleBuffer::AttachBranch_NoKuoHao(int32_t AAttachBranch) const {
    return Attach_IsAttachBranch(AAttachBranch) && !AttachBranch_StartsWithKuoHao(AAttachBranch) &&
           !AttachBranch_EndsWithKuoHao(AAttachBranch);
}

bool TVek4SimpleBuffer::AttachBranch_AboveBasicSymbol(int32_t AAttachBranch) const {
    if (!Attach_IsAttachBranch(AAttachBranch)) return false;
    const TVek4Symbol *Host = Attach_GetBasicSymbol(AAttachBranch);
    return Host &&
           Attach_GetSymbol(AAttachBranch)->GetPos().y() + PlayedVoiceMinHeightAbove < Host->GetPos().y();
}

int32_t TVek4SimpleBuffer::AttachBranch_GetMeasureOfAttachTo(int32_t AAttachBranch) const {
    if (!Attach_IsAttachBranch(AAttachBranch)) return -1;
    const int32_t b = Attach_GetBasicIndex(AAttachBranch);
    const int32_t m = GetMeasureIndexFromBasicIndex(b);
    if (m < 0 || b != Measure_GetLastBasicIndex(m) || IsLastMeasureOfLine(m)) return m;
    // A voice hung on a closing barline and drawn right of it plays in the measure after the barline.
    TVek4Symbol *Voice = Attach_GetSymbol(AAttachBranch);
    TVek4Symbol *Barline = Basic_GetSymbol(b);
    return Voice->BoundsWithPos().left() >= Barline->BoundsWithPos().right() ? m + 1 : m;
}

std::vector<int32_t> TVek4SimpleBuffer::GetAttachBranches_AttachToMeasure(int32_t AMeasure) const {
    std::vector<int32_t> Result;
    if (!Measure_CheckIndex(AMeasure)) return Result;
    // A voice plays in its host's measure or, hung on a closing barline, in the one after: only the hosts
    // of this measure and the last symbol of the one before are asked, as playback asks every measure.
    const auto Take = [&](int32_t AHost) {
        for (int32_t a : Attach_OfHost(AHost))
            if (Attach_IsAttachBranch(a) && AttachBranch_GetMeasureOfAttachTo(a) == AMeasure)
                Result.push_back(a);
    };
    if (Measure_CheckIndex(AMeasure - 1)) Take(Measure_GetLastBasicIndex(AMeasure - 1));
    const TKtRange Hosts = Measure_GetBasicIndexRange(AMeasure);
    for (int32_t b = Hosts.StartIndex; Hosts.IsNonEmpty() && b <= Hosts.GetEndIndex(); ++b)
        Take(b);
    // Asked twice, a host shared by two measures would list its voices twice.
    std::sort(Result.begin(), Result.end());
    Result.erase(std::unique(Result.begin(), Result.end()), Result.end());
    return Result;
}

int32_t TVek4SimpleBuffer::GetAttachBranch_AttachToMeasure_ForPlay(int32_t AMeasure) const {
    const std::vector<int32_t> Voices = GetAttachBranches_AttachToMeasure(AMeasure);
    return Voices.size() == 1 && AttachBranch_AboveBasicSymbol(Voices.front()) ? Voices.front() : -1;
}

namespace {

// Some measure m of the line plays a voice of the kind AKind accepts, and m plus (ADirection +1) or
// minus (-1) the voice's measure count is the line's last (bAtLineEnd) or first measure.
bool PlayedVoiceMeetsLineEdge(const TVek4SimpleBuffer &M, int32_t ALine, int32_t ADirection, bool bAtLineEnd,
                              bool (TVek4SimpleBuffer::*AKind)(int32_t) const) {
    const TKtRange Measures = M.Line_GetMeasureRange(ALine);
    if (Measures.IsInvalidOrEmpty()) return false;
    const int32_t Edge = bAtLineEnd ? Measures.GetEndIndex() : Measures.StartIndex;
    for (int32_t m = Measures.StartIndex; m <= Measures.GetEndIndex(); ++m) {
        const int32_t a = M.GetAttachBranch_AttachToMeasure_ForPlay(m);
        if (a >= 0 && (M.*AKind)(a) && m + ADirection * M.AttachBranch_GetMeasureCount(a) == Edge)
            return true;
    }
    return false;
}

} // namespace

bool TVek4SimpleBuffer::AttachBranchWithLeftKuoHaoIsAtLineEnd(int32_t ALine) const {
    return PlayedVoiceMeetsLineEdge(*this, ALine, +1, true, &TVek4SimpleBuffer::AttachBranch_LeftKuoHaoOnly);
}

bool TVek4SimpleBuffer::AttachBranchWithoutKuoHaoIsAtLineStart(int32_t ALine) const {
    return PlayedVoiceMeetsLineEdge(*this, ALine, -1, false, &TVek4SimpleBuffer::AttachBranch_NoKuoHao);
}

bool TVek4SimpleBuffer::AttachBranchWithRightKuoHaoIsAtLineStart(int32_t ALine) const {
    return PlayedVoiceMeetsLineEdge(*this, ALine, -1, false,
                                    &TVek4SimpleBuffer::AttachBranch_RightKuoHaoOnly);
}

bool TVek4SimpleBuffer::GetAttachBranchInfo_AccompMarkerOfTwoSides(int32_t AAttachBranch, bool &bWithLeft,
                                                                   bool &bLeftIsHide, bool &bWithRight,
                                                                   bool &bRightIsHide) const {
    bWithLeft = bLeftIsHide = bWithRight = bRightIsHide = false;
    const TrecVek4AttachBranchData *D = AttachBranch_GetDataPtr(AAttachBranch);
    return D && D->GetInfo_AccompMarkerOfTwoSides(bWithLeft, bLeftIsHide, bWithRight, bRightIsHide);
}

bool TVek4SimpleBuffer::AttachBufferIncludeVoiceChange(int32_t ASongIndex) const {
    const TKtRange Song = SectionInfo_Get_BasicIndexRange(ASongIndex);
    if (Song.IsInvalidOrEmpty()) return false;
    for (int32_t a = 0; a < Attach_GetCount(); ++a)
        if (Song.Include(Attach_GetBasicIndex(a)) && Attach_GetMeterAndKeyAndTempo(a).VoiceIsValid())
            return true;
    return false;
}
