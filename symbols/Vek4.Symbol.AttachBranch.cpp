// The data of a temporary voice: the build, from the voice text to measures and sub styles, and the
// read side that the layout, the editor and the planners use.

#include "Vek4.Symbol.AttachBranch.h"

#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Basic.DocumentScope.h"
#include "Vek4.Symbol.ArcIndex.h"
#include "Vek4.Symbol.AccompMarker.h"
#include "Vek4.Symbol.Barline.h"
#include "Vek4.Symbol.Meter.h"
#include "Vek4.Symbol.Note.h"
#include "Vek4.Symbol.Text.h"

#include <algorithm>

namespace {
constexpr float BeatEps = 0.01f;

const TVek4SymbolNote *AsNote(const TVek4Symbol *S) {
    return S && S->IsNote() ? static_cast<const TVek4SymbolNote *>(S) : nullptr;
}

// The kinds a temporary voice holds; any other kind (a return, for one) ends its melody.
TVek4SymbolPtr CreateInnerSymbol(const TrecVek4ABCParseInfo_SymbolHeader *AItem) {
    if (!AItem) return nullptr;
    switch (AItem->aType) {
    case pitNote:
        return ABC_Note_CreateSymbol(AItem);
    case pitBarline:
        return ABC_Barline_CreateSymbol(AItem);
    case pitAccompMarker:
        return ABC_AccompMarker_CreateSymbol(AItem);
    case pitMeter:
        return ABC_Meter_CreateSymbol(AItem);
    case pitText:
        return ABC_Text_CreateSymbol(AItem);
    default:
        return nullptr;
    }
}

bool IsAccompStart(const TVek4Symbol *S) {
    return S && S->IsAccompMarker() && static_cast<const TVek4SymbolAccompMarker *>(S)->IsStart();
}
bool IsAccompEnd(const TVek4Symbol *S) {
    return S && S->IsAccompMarker() && static_cast<const TVek4SymbolAccompMarker *>(S)->IsEnd();
}
} // namespace

// ---------------------------------------------------------------------------------------------------
// Building

void TrecVek4AttachBranchData::ClearAll() {
    Buf_Attach.clear();
    Buf_Basic.clear();
    ABCBuf_Voice.clear();
    ABCBuf_Lyrics.clear();
    ArcRangeArray.clear();
    ArcInfoArray.clear();
    MeasureInfoArray.clear();
    AccompMarkerRangeArray.clear();
    LineInfo.SetToDefault();
    ABCText_Voice.clear();
    ABCText_Lyrics.clear();
}

int32_t TrecVek4AttachBranchData::ABCBuf_Voice_AddItem(PVek4ABCParseInfo_SymbolHeader AItem) {
    ABCBuf_Voice.push_back(std::move(AItem));
    return int32_t(ABCBuf_Voice.size()) - 1;
}

int32_t TrecVek4AttachBranchData::Basic_AddItem(TVek4SymbolPtr ASymbol) {
    Buf_Basic.push_back(std::move(ASymbol));
    return Basic_GetLast();
}

void TrecVek4AttachBranchData::AttachBranchData_ParseVoiceText(const QString &AText) {
    ABCText_Voice = AText.left(AttachText_MaxLength);
    TKtRange All = TKtRange::Invalid();
    TVek4ABCParseInfoList Items;
    ABC_SectionVoice_ParsePieces(ABCText_Voice, {TKtRange::Create(0, int32_t(ABCText_Voice.size()))}, Items,
                                 All);
    for (PVek4ABCParseInfo_SymbolHeader &Item : Items)
        if (Item) ABCBuf_Voice_AddItem(std::move(Item));
}

void TrecVek4AttachBranchData::AttachBranchData_CreateBasicSymbols() {
    for (size_t i = 0; i < ABCBuf_Voice.size(); ++i) {
        TVek4SymbolPtr Symbol = CreateInnerSymbol(ABCBuf_Voice[i].get());
        // Basic indexes follow the parse items one to one, so the first item without a symbol ends them.
        if (!Symbol) break;
        Symbol->bWithinAttachBranch = true;
        Symbol->bWithinAttachBranchAndForceSubStyle = bForceUseSubStyle;
        Symbol->UpdateColorAndStyleToDefault();
        if (bForceUseSubStyle) Symbol->SetSubStyle(SubStyleToForceUse);
        Symbol->Update(false);
        TVek4Symbol *S = Symbol.get();
        Basic_AddItem(std::move(Symbol));
        S->CalcInfo.Bounds_Self.Black = S->BlackBox();
        S->CalcInfo.Bounds_Self.Layout = S->Bounds();
        S->CalcInfo.SymbolABCTextInfo.InitializeForVoice(int32_t(i));
    }
}

// ---- Arcs: the rules of the page's arc index, over the voice's own array

void TrecVek4AttachBranchData::GetArcRangeArrayFromNoteABCAttachmentsInfo() {
    ArcRangeArray = ArcRangeArray_Pair(Buf_Basic);
}

void TrecVek4AttachBranchData::ArcInfoArray_GetBasicIndexRange() {
    ArcInfoArray = ArcInfoArray_FromRanges(ArcRangeArray);
}

void TrecVek4AttachBranchData::ArcInfoArray_Sort_AccordingStartIndex() {
    ::ArcInfoArray_Sort_AccordingStartIndex(ArcInfoArray);
}

void TrecVek4AttachBranchData::ArcInfoArray_Sort_AccordingEndIndex() {
    ::ArcInfoArray_Sort_AccordingEndIndex(ArcInfoArray);
}

void TrecVek4AttachBranchData::ArcInfoArray_GetArcDepth_Start() {
    ::ArcInfoArray_GetArcDepth_Start(ArcInfoArray);
}

void TrecVek4AttachBranchData::ArcInfoArray_GetArcDepth_End() {
    ::ArcInfoArray_GetArcDepth_End(ArcInfoArray);
}

void TrecVek4AttachBranchData::ArcInfoArray_GetArcDepth() {
    ArcInfoArray_GetArcDepth_Start();
    ArcInfoArray_GetArcDepth_End();
}

void TrecVek4AttachBranchData::ArcInfoArray_GetABCInfo() {
    ::ArcInfoArray_GetABCInfo(ArcInfoArray, Buf_Basic);
}

void TrecVek4AttachBranchData::ArcInfoArray_GetbTie() {
    for (TrecVek4ArcInfoItem &Arc : ArcInfoArray) {
        const int32_t a = Arc.BasicIndexRange.StartIndex, b = Arc.BasicIndexRange.GetEndIndex();
        bool Tie = PitchesIsEqual(a, b);
        for (int32_t i = a + 1; Tie && i < b; ++i)
            if (Basic_IsNote(i)) Tie = false;
        Arc.bTie = Tie;
    }
}

void TrecVek4AttachBranchData::GetArcInfoArray() {
    ArcInfoArray_GetBasicIndexRange();
    ArcInfoArray_GetArcDepth();
    ArcInfoArray_GetABCInfo();
    ArcInfoArray_GetbTie();
}

std::vector<int32_t>
TrecVek4AttachBranchData::ArcInfoArray_GetArcArray_StartsFrom(int32_t ABasicIndex) const {
    return ::ArcInfoArray_GetArcArray_StartsFrom(ArcInfoArray, ABasicIndex);
}

int32_t TrecVek4AttachBranchData::ArcInfoArray_BasicIndexOf(int32_t BasicIndex1, int32_t BasicIndex2) const {
    return ::ArcInfoArray_BasicIndexOf(ArcInfoArray, BasicIndex1, BasicIndex2);
}

bool TrecVek4AttachBranchData::ArcInfoArray_CanAddArc(int32_t BasicIndex1, int32_t BasicIndex2) const {
    return ::ArcInfoArray_CanAddArc(ArcInfoArray, BasicIndex1, BasicIndex2);
}

std::vector<int32_t>
TrecVek4AttachBranchData::ArcInfoArray_WithinBasicIndexRange(const TKtRange &ABasicIndexRange) const {
    std::vector<int32_t> R = ArcInfoArray_GetArcsWithinBasicIndexRange(ArcInfoArray, ABasicIndexRange, false);
    std::erase_if(R, [&](int32_t a) { return ArcInfoArray[size_t(a)].BasicIndexRange == ABasicIndexRange; });
    return R;
}

void TrecVek4AttachBranchData::GetCalcInfo_Arc() {
    ArcInfoArray_SetPassTypes(ArcInfoArray, Buf_Basic);
}

// ---- Durations and measures

void TrecVek4AttachBranchData::Basic_UpdateDV() {
    for (TVek4SymbolPtr &S : Buf_Basic)
        S->CalcInfo.DV.DV = 0;
    for (int32_t i = 0; i < Basic_GetCount(); ++i) {
        TVek4Symbol *S = Buf_Basic[size_t(i)].get();
        const TVek4SymbolNote *Note = AsNote(S);
        if (!Note) continue;
        int32_t n = 0;
        for (const TrecVek4ArcInfoItem &Arc : ArcInfoArray)
            if (Arc.ABCInfo.TupletNumber > 0 && Arc.BasicIndexRange.Include(i)) {
                n = Arc.ABCInfo.TupletNumber;
                break;
            }
        S->CalcInfo.DV.DV = n > 0 ? Tuplet_GetNoteDV(n, Note->UnderlineCount())
                                  : Duration_ToDV(Note->GetDuration());
    }
}

bool TrecVek4AttachBranchData::_IsAtFullBeatPos(const TrecVek4Meter &AMeter, float ADVSumWithinMeasure) {
    if (ADVSumWithinMeasure < 0) return false;
    return Math_IsMultipleOf(ADVSumWithinMeasure, AMeter.GetDurationForDVGroup(), BeatEps);
}

void TrecVek4AttachBranchData::GetMeasureInfoArray(const TrecVek4Meter &InitMeterOfFirstMeasure,
                                                   int32_t AInitBeatPos_8thCount) {
    MeasureInfoArray.clear();
    TrecVek4Meter Meter = InitMeterOfFirstMeasure;
    if (!Meter.IsValid()) Meter.SetToDefault();
    float Pos = float(AInitBeatPos_8thCount) * 0.5f;
    TrecVek4MeasureInfoItem Item;
    Item.SetToDefault();
    Item.Meterrr = Meter;
    int32_t Start = 0;
    bool HoldsNonBarline = false;
    auto Close = [&](int32_t ALast) {
        Item.BasicIndexRange = TKtRange::Create2(Start, ALast);
        Item.Meterrr = Meter;
        Item.DVSum = Pos;
        MeasureInfoArray.push_back(Item);
        Item.SetToDefault();
        Item.Meterrr = Meter;
        Start = ALast + 1;
        Pos = 0;
        HoldsNonBarline = false;
    };
    for (int32_t i = 0; i < Basic_GetCount(); ++i) {
        TVek4Symbol *S = Buf_Basic[size_t(i)].get();
        TrecVek4CalcInfo_DV &DV = S->CalcInfo.DV;
        DV.DVSumWithinMeasure_Before = Pos;
        DV.bAtFullBeat_Before = _IsAtFullBeatPos(Meter, Pos);
        Pos += DV.DV;
        DV.DVSumWithinMeasure_After = Pos;
        DV.bAtFullBeat_After = _IsAtFullBeatPos(Meter, Pos);
        if (S->IsMeter()) {
            const TrecVek4Meter M = static_cast<const TVek4SymbolMeter *>(S)->GetMeter();
            if (M.IsValid()) Meter = M;
        }
        // A barline that opens a measure belongs to it; one after any other symbol closes it.
        if (S->IsBarline() && HoldsNonBarline)
            Close(i);
        else {
            if (!S->IsBarline()) HoldsNonBarline = true;
            if (i == Basic_GetLast()) Close(i);
        }
    }
}

void TrecVek4AttachBranchData::Basic_ModifyTupletDVWhenMeterFenMuIs8() {
    for (const TrecVek4ArcInfoItem &Arc : ArcInfoArray) {
        const int32_t n = Arc.ABCInfo.TupletNumber;
        if (!(n == 2 || n == 4 || n == 8 || n == 16 || n == 32) || Arc.ABCInfo.Duration != 0) continue;
        const int32_t m = GetMeasureIndexFromBasicIndex(Arc.BasicIndexRange.StartIndex);
        if (m < 0) continue;
        TrecVek4MeasureInfoItem &M = MeasureInfoArray[size_t(m)];
        if (!M.Meterrr.FenMuIs8()) continue;
        for (int32_t i = Arc.BasicIndexRange.StartIndex; i <= Arc.BasicIndexRange.GetEndIndex(); ++i)
            if (Basic_IsNote(i)) Buf_Basic[size_t(i)]->CalcInfo.DV.DV *= 1.5f;
        float s = 0;
        for (int32_t i = M.BasicIndexRange.StartIndex; i <= M.BasicIndexRange.GetEndIndex(); ++i) {
            TrecVek4CalcInfo_DV &DV = Buf_Basic[size_t(i)]->CalcInfo.DV;
            DV.DVSumWithinMeasure_Before = s;
            DV.bAtFullBeat_Before = _IsAtFullBeatPos(M.Meterrr, s);
            s += DV.DV;
            DV.DVSumWithinMeasure_After = s;
            DV.bAtFullBeat_After = _IsAtFullBeatPos(M.Meterrr, s);
        }
        M.DVSum = s;
    }
}

void TrecVek4AttachBranchData::GetAccompMarkerRangeArray() {
    AccompMarkerRangeArray.clear();
    int32_t Open = -1;
    for (int32_t i = 0; i < Basic_GetCount(); ++i) {
        const TVek4Symbol *S = Buf_Basic[size_t(i)].get();
        if (IsAccompStart(S))
            Open = i;
        else if (IsAccompEnd(S) && Open >= 0) {
            AccompMarkerRangeArray.push_back(TKtRange::Create2(Open, i));
            Open = -1;
        }
    }
    if (bForceUseSubStyle) {
        for (TVek4SymbolPtr &S : Buf_Basic)
            S->SetSubStyle(SubStyleToForceUse);
        return;
    }
    const TVek4NoteSubStyle Accomp = DocOptions().Param_Accomp.NoteSubStyle;
    for (const TKtRange &R : AccompMarkerRangeArray)
        for (int32_t i = R.StartIndex; i <= R.GetEndIndex(); ++i)
            Buf_Basic[size_t(i)]->SetSubStyle(Accomp);
}

// ---------------------------------------------------------------------------------------------------
// The build

bool AttachBranchData_Build(bool AbAutoAlign, const TrecVek4AttachBranchAutoAlignInfo &AAutoAlignInfo,
                            bool AbForceUseSubStyle, TVek4NoteSubStyle ASubStyleToForceUse,
                            const TrecVek4Meter &AInitMeter, int32_t AInitBeatPos_8thCount,
                            const QString &AABCText_Voice, const QString &AABCText_Lyrics,
                            PVek4AttachBranchData &ADataPtr) {
    ADataPtr.reset();
    if (AABCText_Voice.isEmpty()) return false;
    auto D = std::make_unique<TrecVek4AttachBranchData>();
    D->bAutoAlign = AbAutoAlign;
    D->AutoAlignInfo = AAutoAlignInfo;
    D->bForceUseSubStyle = AbForceUseSubStyle;
    D->SubStyleToForceUse = ASubStyleToForceUse;
    D->InitMeter = AInitMeter;
    D->InitBeatPos_8thCount = AInitBeatPos_8thCount;
    // Parse items, then one symbol for each item the voice can hold.
    D->AttachBranchData_ParseVoiceText(AABCText_Voice);
    D->AttachBranchData_CreateBasicSymbols();
    TrecVek4AttachBranchData *P = D.get();
    ADataPtr = std::move(D);
    if (P->Basic_IsEmpty()) return false;
    // Arcs paired, numbered and told apart from ties; every symbol knows which arcs pass it.
    P->GetArcRangeArrayFromNoteABCAttachmentsInfo();
    P->GetArcInfoArray();
    P->GetCalcInfo_Arc();
    // Durations, then measures and beat positions, then eighth-meter tuplets stretched.
    P->Basic_UpdateDV();
    P->GetMeasureInfoArray(P->InitMeter, P->InitBeatPos_8thCount);
    P->Basic_ModifyTupletDVWhenMeterFenMuIs8();
    // Articulations above their notes.
    P->CreateArticulationsFromNoteABCAttachmentsInfo();
    // Accompaniment ranges and every symbol's sub style.
    P->GetAccompMarkerRangeArray();
    // Verses read and their syllables attached to the notes.
    P->AttachBranchData_ParseLyricsText(AABCText_Lyrics);
    P->Lyrics_CreateAll();
    // Spaced, placed and bounded on the voice's one line, with its arcs.
    P->LocateAllSymbols();
    // Articulations and arcs of hidden notes hidden with them.
    P->Process_HideSymbol();
    return true;
}

PVek4AttachBranchData AttachBranchRec_BuildData(const TrecVek4SymbolAttachBranch &ARec) {
    // The voice's own engine runs in a document scope of its own: a voice that forces a sub style forces it
    // on its chords too, through the document's chord sub style, and the document's own state is back
    // afterwards, whatever way the build ends.
    const TVek4DocumentScope Scope;
    if (ARec.bForceUseSubStyle) DocOptions().Param_Chord.NoteSubStyle = ARec.SubStyleToForceUse;
    PVek4AttachBranchData D;
    AttachBranchData_Build(ARec.bAutoAlign, ARec.AutoAlignInfo, ARec.bForceUseSubStyle,
                           ARec.SubStyleToForceUse, ARec.InitMeter, ARec.InitBeatPos_8thCount,
                           ARec.FABCText_Voice, ARec.ABCText_Lyrics, D);
    return D;
}

bool AttachBranch_TextHasVoiceItems(const QString &AText) {
    TrecVek4AttachBranchData D;
    D.AttachBranchData_ParseVoiceText(AText);
    return !D.ABCBuf_Voice.empty();
}
