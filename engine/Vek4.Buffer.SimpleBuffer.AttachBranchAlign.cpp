// Temporary voices against the notes under them: the check of where a voice starts (its note, beat
// position and meter) and the alignment of its notes with the host notes of the same beat, which the
// alignment planner writes into the text and the layout applies to the voices marked to follow.

#include "Vek4.Buffer.SimpleBuffer.h"

#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Symbol.AccompMarker.h"
#include "Vek4.Symbol.AttachBranch.h"
#include "Vek4.Symbol.Note.h"
#include "Vek4.Symbol.RowView.h"

#include <cmath>

namespace {

// Room kept between a symbol that has no beat of its own and its neighbour, mm.
constexpr float AlignGap = 1.5f;
// Where the last note of an aligned voice aims its advance width: far right of any paper, so the note
// stands alone whatever follows.
constexpr float AlignFarRight = 1000.0f;

const TVek4SymbolNote *NoteOf(const TVek4Symbol *S) {
    return S && S->IsNote() ? static_cast<const TVek4SymbolNote *>(S) : nullptr;
}

int32_t DashCount(const TVek4Symbol *S) {
    const TVek4SymbolNote *N = NoteOf(S);
    return N && N->WithRightline() ? N->RightlineCount() : 0;
}

bool IsAccompStart(const TVek4Symbol *S) {
    return S && S->IsAccompMarker() && static_cast<const TVek4SymbolAccompMarker *>(S)->IsStart();
}

float DigitWidthOf(const TVek4Symbol *S) {
    return float(S->DigitSize().width());
}

// A length in a symbol's digit widths; a symbol without width keeps the length.
float InDigitWidths(float ALength, const TVek4Symbol *S) {
    const float w = DigitWidthOf(S);
    return w > 0 ? ALength / w : ALength;
}

// Eighths of a beat position in quarter notes, halves to even.
int32_t EighthsOf(float ABeatPos) {
    return int32_t(std::nearbyint(ABeatPos * 2.0f));
}

} // namespace

bool TVek4SimpleBuffer::GetBranchAlignBranchInfo(int32_t AAttachBranch,
                                                 TrecVek4AttachBranchAutoAlignInfo &BranchAlignInfo,
                                                 TrecVek4AttachBranchData *&APBranchData,
                                                 float &NewOffsetCoefX) const {
    BranchAlignInfo.SetToDefault();
    APBranchData = nullptr;
    NewOffsetCoefX = 0;
    if (!Attach_IsAttachBranch(AAttachBranch)) return false;
    const int32_t B = Attach_GetBasicIndex(AAttachBranch);
    const int32_t M = GetMeasureIndexFromBasicIndex(B);
    if (M < 0 || !Measure_WithNote(M)) return false;
    TrecVek4AttachBranchData *D = AttachBranch_GetDataPtr(AAttachBranch);
    if (!D) return false;
    const int32_t n = D->Basic_GetCount();
    const int32_t F = D->Basic_GetFirstNote();
    // The record holds the spacing of so many symbols and no more.
    if (F < 0 || n > AttachBranch_MaxAutoAlignSymbols) return false;

    // Does the voice follow the host's rhythm from the note it starts on? Then voice symbol i stands for
    // host symbol i - Shift.
    const TKtRange Measure = Measure_GetBasicIndexRange(M);
    int32_t H = Basic_FindNextNote(B);
    if (H >= 0 && (!Measure.Include(H) || EighthsOf(GetBeatPos(H)) != D->InitBeatPos_8thCount)) H = -1;
    const int32_t Shift = F - H;
    bool bSameRhythm = H >= 0;
    for (int32_t i = 0; bSameRhythm && i < n; ++i) {
        const TVek4Symbol *V = D->Basic_GetSymbol(i);
        const TVek4Symbol *Host = Basic_GetSymbol(i - Shift);
        bSameRhythm =
            Host && Host->SymbolType() == V->SymbolType() && std::fabs(Host->GetDV() - V->GetDV()) < 0.001f;
    }

    // The page x each voice symbol from the first note on is to stand at.
    std::vector<float> X(size_t(n), 0.0f);
    int32_t Running = M;
    for (int32_t j = F; j < n; ++j) {
        const TVek4Symbol *S = D->Basic_GetSymbol(j);
        const TVek4Symbol *Prev = j > 0 ? D->Basic_GetSymbol(j - 1) : nullptr;
        float &x = X[size_t(j)];
        if (S->IsBarline()) {
            const TVek4Symbol *Last = Basic_GetSymbol(Measure_GetLastBasicIndex(Running));
            x = Last ? float(Last->GetPos().x()) : 0.0f;
            ++Running;
        } else if (S->IsNote() || !Prev) {
            x = GetPagePosXFromBeatPos(Running, S->CalcInfo.DV.DVSumWithinMeasure_Before);
        } else if (const int32_t Dashes = DashCount(Prev); Dashes > 0) {
            // After the last dash of the note before.
            x = GetPagePosXFromBeatPos(Running, Prev->CalcInfo.DV.DVSumWithinMeasure_Before + float(Dashes)) +
                0.5f * DigitWidthOf(Prev) + AlignGap;
        } else {
            x = X[size_t(j - 1)] + Prev->RightWidth() + AlignGap;
        }
    }
    // A marker that opens an accompaniment stands just before what it opens.
    for (int32_t j = n - 1; j > F; --j) {
        const TVek4Symbol *S = D->Basic_GetSymbol(j);
        if (!IsAccompStart(S)) continue;
        if (const TVek4Symbol *Next = D->Basic_GetSymbol(j + 1))
            X[size_t(j)] = X[size_t(j + 1)] - Next->LeftWidth() - AlignGap;
        else
            X[size_t(j)] = X[size_t(j - 1)] + D->Basic_GetSymbol(j - 1)->RightWidth() + AlignGap;
    }

    // Spacing: each symbol reaches the next one; the dashes of a note split its beats as the host does.
    BranchAlignInfo.SymbolCount = n;
    BranchAlignInfo.Symbols.assign(size_t(n), TrecVek4SymbolControlOptions_AWCoef());
    for (int32_t l = 0; l < n; ++l) {
        const TVek4Symbol *S = D->Basic_GetSymbol(l);
        TrecVek4SymbolControlOptions_AWCoef &E = BranchAlignInfo.Symbols[size_t(l)];
        if (l < F) {
            E.AWCoef = S->GetAWCoef();
            continue;
        }
        const float x = X[size_t(l)];
        float Target;
        if (l + 1 < n)
            Target = X[size_t(l + 1)];
        else if (S->IsNote() && !S->WithRightDot())
            Target = AlignFarRight;
        else
            Target = x + S->GetAW();
        E.AWCoef = InDigitWidths(Target - x, S);
        const int32_t Dashes = std::min<int32_t>(DashCount(S), int32_t(E.RightLineSpacingCoefArray.size()));
        if (Dashes > 0) {
            const float b = S->CalcInfo.DV.DVSumWithinMeasure_Before;
            const int32_t At = M + std::max(0, Row_MeasureOf(*D, l));
            for (int32_t k = 0; k < Dashes; ++k)
                E.RightLineSpacingCoefArray[size_t(k)] = InDigitWidths(
                    GetPagePosXFromBeatPos(At, b + float(k + 1)) - GetPagePosXFromBeatPos(At, b + float(k)),
                    S);
        }
    }
    if (bSameRhythm)
        for (int32_t i = 0; i < n; ++i) {
            const TVek4Symbol *Host = Basic_GetSymbol(i - Shift);
            const TVek4Symbol *V = D->Basic_GetSymbol(i);
            const float Scale = DigitWidthOf(V) > 0 ? DigitWidthOf(Host) / DigitWidthOf(V) : 1.0f;
            BranchAlignInfo.Symbols[size_t(i)].AWCoef = Host->GetAWCoef() * Scale;
        }

    // Where the voice's first symbol goes.
    float FirstX;
    if (bSameRhythm) {
        FirstX = float(Basic_GetSymbol(-Shift)->GetPos().x());
    } else {
        FirstX = X[size_t(F)];
        for (int32_t i = 0; i < F; ++i)
            FirstX -= D->Basic_GetSymbol(i)->GetAW();
    }
    // The offset is read back in main-digit widths, as every ".Attachments" offset is.
    NewOffsetCoefX = WidthToDigitCoef(FirstX - float(Basic_GetSymbol(B)->GetPos().x()));
    APBranchData = D;
    return true;
}

void TVek4SimpleBuffer::ProcessAutoAlign_AttachBranches() {
    for (int32_t a = 0; a < Attach_GetCount(); ++a) {
        if (!Attach_IsAttachBranch(a)) continue;
        auto *Branch = static_cast<TVek4SymbolAttachBranch *>(Attach_GetSymbol(a));
        if (!Branch->GetAutoAlign()) continue;
        TrecVek4AttachBranchAutoAlignInfo Info;
        TrecVek4AttachBranchData *D = nullptr;
        float OffsetCoefX = 0;
        // A voice that cannot be aligned stays where its text puts it.
        if (!GetBranchAlignBranchInfo(a, Info, D, OffsetCoefX)) continue;
        Branch->UpdateAutoAlignInfo(Info);
        Branch->Update(true);
        Branch->CalcInfo.InfoWhenAsAttachSymbol.AttachPosxxx.setX(DigitCoefToWidth(OffsetCoefX));
    }
}

bool TVek4SimpleBuffer::AttachBranch_Check(int32_t AAttachBranch,
                                           TrecVek5AttachBranchCheckResult &CheckResult,
                                           TrecVek4ABCTextReplaceItem &TextReplaceItem) const {
    CheckResult = TrecVek5AttachBranchCheckResult();
    TextReplaceItem.SetToInvalid();
    const TrecVek4AttachBranchData *D = AttachBranch_GetDataPtr(AAttachBranch);
    if (!D || D->Basic_IsEmpty() || D->Basic_GetCount() > AttachBranch_MaxAutoAlignSymbols ||
        !D->InitMeter.IsValid())
        return false;
    const int32_t B = Attach_GetBasicIndex(AAttachBranch);
    const int32_t Line = GetLineIndexFromBasicIndex(B);
    if (!Basic_IsNote(B) || GetMeasureIndexFromBasicIndex(B) < 0 || Line < 0) return false;

    float FirstNoteX = 0, FirstMeasureDuration = 0;
    bool bFirstMeasureEndsWithBarline = false;
    D->ForCheck_GetInfo(FirstNoteX, FirstMeasureDuration, bFirstMeasureEndsWithBarline);
    const float Half = FirstMeasureDuration * 2.0f;
    if (FirstNoteX < 0 || FirstMeasureDuration == 0 || std::fabs(Half - std::round(Half)) > 0.02f)
        return false;

    const float BranchX = float(Attach_GetSymbol(AAttachBranch)->GetPos().x());
    int32_t AttachTo = -1;
    float BeatPos = 0;
    if (!GetBeatPosWithinMeasureFromPosX(Line, AttachTo, BeatPos, FirstNoteX + BranchX)) return false;
    const int32_t HostMeasure = GetMeasureIndexFromBasicIndex(AttachTo);
    const TrecVek4Meter Meter = Measure_GetFinalMeter(HostMeasure);
    if (!Meter.IsValid()) return false;
    int32_t Eighths = EighthsOf(BeatPos);
    // A first measure that ends with a barline ends with the host measure.
    if (bFirstMeasureEndsWithBarline) {
        Eighths = EighthsOf(Meter.GetFullDV() - FirstMeasureDuration);
        if (Eighths < 0) return false;
    }
    // A basic symbol right under the voice's own origin, in that measure, is the better host.
    const int32_t Under = GetBasicIndexFromPosXAndLineIndex(BranchX, Line, false);
    if (Under >= 0 && GetMeasureIndexFromBasicIndex(Under) == HostMeasure) AttachTo = Under;

    const TrecVek4SymbolAttachBranch &Rec =
        static_cast<const TVek4SymbolAttachBranch *>(Attach_GetSymbol(AAttachBranch))->GetSymbolRec();
    CheckResult.AttachTo_NewValue = AttachTo;
    CheckResult.AttachTo_bNeedCorrect = AttachTo != B;
    CheckResult.InitBeatPos_NewValue_Single = BeatPos;
    CheckResult.InitBeatPos_NewValue_8th = Eighths;
    CheckResult.InitBeatPos_bNeedCorrect = Eighths != Rec.InitBeatPos_8thCount;
    CheckResult.InitMeter_NewValue = Meter;
    CheckResult.InitMeter_bNeedCorrect = !(Meter == Rec.InitMeter);
    if (!CheckResult.NeedCorrect()) return true;

    // The line rewritten with the found values, hung on the found note in the measure-and-note form.
    const TrecVek4SectionItem_Attachments *Item = Attachments_GetPtr_FromAttachIndex(AAttachBranch);
    const TrecVek4HorzLocation Location = GetAbsHorzLocationFromBasicIndex_BarlineAndNote(AttachTo);
    const TKtRange R = GetABCTextRangeFromAttachIndex(AAttachBranch, TGPPointF(0, 0));
    if (!Item || !Item->IsBranch() || !Location.IsValid() || R.IsInvalidOrEmpty()) return true;
    TrecVek4SectionItem_Attachments NewValue = *Item;
    NewValue.Header.HorzLocation = Location;
    // Hung on another note, the voice keeps its place on the page: its offset is from the new note.
    NewValue.Header.OffsetCoef.setX(
        NewValue.Header.OffsetCoef.x() +
        WidthToDigitCoef(float(Basic_GetSymbol(B)->GetPos().x() - Basic_GetSymbol(AttachTo)->GetPos().x())));
    NewValue.Branch.InitMeter = Meter;
    NewValue.Branch.InitBeatPos_8thCount = Eighths;
    TextReplaceItem.Initialize(R, NewValue.ToABCText());
    return true;
}
