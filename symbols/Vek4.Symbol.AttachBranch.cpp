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
    Types_Basic.clear();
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
    Types_Basic.push_back(ASymbol->SymbolType());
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
        TVek4SymbolPtr Symbol = Row_CreateBasicSymbol(ABCBuf_Voice[i].get(), int32_t(i), true,
                                                      bForceUseSubStyle ? &SubStyleToForceUse : nullptr);
        // Basic indexes follow the parse items one to one, so the first item without a symbol ends them.
        if (!Symbol) break;
        Basic_AddItem(std::move(Symbol));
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
    Row_UpdateDV(*P);
    TrecVek4Meter First = P->InitMeter;
    if (!First.IsValid()) First.SetToDefault();
    P->MeasureInfoArray = Row_GetMeasures(*P, First, float(P->InitBeatPos_8thCount) * 0.5f);
    // A voice's meters are its meter symbols: each measure is checked against the one in force at its end.
    for (TrecVek4MeasureInfoItem &M : P->MeasureInfoArray)
        M.Meter_Final = M.Meterrr;
    Row_StretchEighthMeterTuplets(*P, P->MeasureInfoArray);
    Row_UpdateFullBeatFlags(*P);
    // Articulations above their notes.
    Row_CreateArticulations(*P, [P](TrecVek4AttachBufferItem &AItem) { P->Attach_AddItem(AItem); });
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

bool AttachBranch_TextHasSymbols(const QString &AText) {
    TrecVek4AttachBranchData D;
    D.AttachBranchData_ParseVoiceText(AText);
    D.AttachBranchData_CreateBasicSymbols();
    return !D.Basic_IsEmpty();
}
