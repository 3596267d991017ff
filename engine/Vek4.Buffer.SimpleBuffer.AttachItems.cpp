// The attach buffer seen from outside: accessors, kind tests and the link from an attach symbol back to
// the ".Attachments" line it was built from.

#include "Vek4.Buffer.SimpleBuffer.h"

#include "Vek4.ABC.Buffer.h"
#include "Vek4.ABC.SectionAttachments.h"
#include "Vek4.Symbol.AttachExtend.h"
#include "Vek4.Symbol.AttachOften.h"
#include "Vek4.Symbol.AttachText.h"

#include <unordered_set>

// The host is stored as an index, not a pointer. The result is -1 when Attach_GetSymbol finds no
// symbol, and callers must allow for that: AAttachments_GetBestAttachTo_FromPosCoef stops on a
// negative host, while Attach_GetBasicSymbol hands the value straight on to Basic_GetSymbol.
int32_t TVek4SimpleBuffer::Attach_GetBasicIndex(int32_t AIndex) const {
    const TVek4Symbol *S = Attach_GetSymbol(AIndex);
    return S ? S->CalcInfo.InfoWhenAsAttachSymbol.SourceIndex : -1;
}

// Reads SourceIndex2, the second basic index an attach symbol carries, under the same rule of -1
// for no symbol.
int32_t TVek4SimpleBuffer::Attach_GetBasicIndex2(int32_t AIndex) const {
    const TVek4Symbol *S = Attach_GetSymbol(AIndex);
    return S ? S->CalcInfo.InfoWhenAsAttachSymbol.SourceIndex2 : -1;
}

bool TVek4SimpleBuffer::Attach_IsAttachments(int32_t AIndex) const {
    return SymbolType_IsAttachments(Attach_GetSymbolType(AIndex));
}

// Lists one attach index for each ".Attachments" item that has symbols, in attach order. The list
// is kept in a member and rebuilt when the attach count differs from the count it was built for.
// The caller gets a reference to that member, so a later rebuild changes what the reference shows.
const std::vector<int32_t> &TVek4SimpleBuffer::Attach_GetAttachmentsItemSymbols() const {
    if (FAttachmentsItemSymbolsFor == Attach_GetCount()) return FAttachmentsItemSymbols;
    std::vector<int32_t> &Result = FAttachmentsItemSymbols;
    Result.clear();
    const size_t ItemCount = FABCBuffer->Section_Attachments.Buffer.size();
    std::vector<bool> SeenItem(ItemCount, false);
    std::unordered_set<int32_t> SeenOther; // item indexes outside the section, should any be
    for (int32_t a = 0; a < Attach_GetCount(); ++a) {
        const TVek4Symbol *S = Attach_GetSymbol(a);
        if (!S || !S->IsAttachments()) continue;
        const int32_t Item = S->CalcInfo.SymbolABCTextInfo.SectionAttachments_BufferIndex();
        // Item numbers inside the section are ticked off by position in SeenItem, and the rest go
        // through the set, since they cannot index the vector. The test for a negative number must
        // come first, because the cast to size_t would turn it into a huge value.
        if (Item >= 0 && size_t(Item) < ItemCount) {
            // Only the first symbol of an item enters the list. If attach symbols 4, 5 and 6 carry
            // items 2, 2 and 3, the list becomes 4, 6.
            if (SeenItem[size_t(Item)]) continue;
            SeenItem[size_t(Item)] = true;
        } else if (!SeenOther.insert(Item).second) {
            continue;
        }
        Result.push_back(a);
    }
    // Recorded only after the list is complete, so that the test at the top never matches a
    // half-filled list.
    FAttachmentsItemSymbolsFor = Attach_GetCount();
    return Result;
}

// Leads from a symbol back to the item it was built from. Both the symbol and its text info must
// be of the attachments kind before the buffer index is read, and the index must lie inside the
// section. The pointer goes to the entry in the section's own buffer, so it must not be kept
// across changes to that buffer.
const TrecVek4SectiontItemWithParseInfo_Attachments *
TVek4SimpleBuffer::Attachments_GetItemPtr_FromAttachIndex(int32_t AAttachIndex) const {
    const TVek4Symbol *S = Attach_GetSymbol(AAttachIndex);
    if (!S || !S->IsAttachments() || !S->CalcInfo.SymbolABCTextInfo.IsAttachments()) return nullptr;
    const int32_t i = S->CalcInfo.SymbolABCTextInfo.SectionAttachments_BufferIndex();
    const auto &Items = FABCBuffer->Section_Attachments.Buffer;
    return i >= 0 && i < static_cast<int32_t>(Items.size()) ? &Items[size_t(i)] : nullptr;
}

// ---------------------------------------------------------------------------------------------------
// ".Attachments" items and the symbols built from them

int32_t TVek4SimpleBuffer::Attachments_GetCount() const {
    return FABCBuffer->Section_Attachments.GetCount();
}

// Takes the position in the ".Attachments" section, not an attach index. The two numberings
// differ, since the attach buffer also holds other symbols such as lyrics and articulations.
const TrecVek4SectiontItemWithParseInfo_Attachments *
TVek4SimpleBuffer::Attachments_GetItemPtr_FromAttachmentsIndex(int32_t AAttachmentsIndex) const {
    const auto &Items = FABCBuffer->Section_Attachments.Buffer;
    return AAttachmentsIndex >= 0 && AAttachmentsIndex < int32_t(Items.size())
               ? &Items[size_t(AAttachmentsIndex)]
               : nullptr;
}

const TrecVek4SectionItem_Attachments *
TVek4SimpleBuffer::Attachments_GetPtr_FromAttachmentsIndex(int32_t AAttachmentsIndex) const {
    const TrecVek4SectiontItemWithParseInfo_Attachments *P =
        Attachments_GetItemPtr_FromAttachmentsIndex(AAttachmentsIndex);
    // The null test is needed because Value is a member of the entry: taking its address through a
    // null pointer would not give null reliably.
    return P ? &P->Value : nullptr;
}

const TrecVek4SectionItem_Attachments *
TVek4SimpleBuffer::Attachments_GetPtr_FromAttachIndex(int32_t AAttachIndex) const {
    const TrecVek4SectiontItemWithParseInfo_Attachments *P =
        Attachments_GetItemPtr_FromAttachIndex(AAttachIndex);
    return P ? &P->Value : nullptr;
}

// The reverse of Attachments_GetItemPtr_FromAttachIndex, done by scanning the attach buffer from
// the front, so the cost grows with the number of symbols. An item with several symbols yields the
// lowest attach index. The result is -1 both for a position outside the section and for an item
// that has no symbol.
int32_t TVek4SimpleBuffer::Attachments_GetAttachIndexFromAttachmentsIndex(int32_t AAttachmentsIndex) const {
    if (!Attachments_GetItemPtr_FromAttachmentsIndex(AAttachmentsIndex)) return -1;
    for (int32_t a = 0; a < Attach_GetCount(); ++a) {
        const TVek4Symbol *S = Attach_GetSymbol(a);
        if (S->IsAttachments() && S->CalcInfo.SymbolABCTextInfo.IsAttachments() &&
            S->CalcInfo.SymbolABCTextInfo.SectionAttachments_BufferIndex() == AAttachmentsIndex)
            return a;
    }
    return -1;
}

// The item lookup serves only as a filter here: a symbol that does not come from a ".Attachments"
// item gets a default range instead of the range of some other text.
TKtRange TVek4SimpleBuffer::Attachments_GetABCTextRange(int32_t AAttachIndex) const {
    if (!Attachments_GetItemPtr_FromAttachIndex(AAttachIndex)) return TKtRange();
    return GetABCTextRangeFromAttachIndex(AAttachIndex, TGPPointF(0, 0));
}

// The result says whether the symbol counts as a line, and bVert whether it is handled as an
// upright one. Four kinds are lines that are never vertical, a brace is a vertical one without
// further tests, and text, often and extend symbols are asked themselves. bVert is cleared first,
// so it is False on each path that returns False.
bool TVek4SimpleBuffer::Attachments_IsLineSymbol(TVek4Symbol *ASymbol, bool &bVert) {
    bVert = false;
    if (!ASymbol || !ASymbol->IsAttachments()) return false;
    bool bLine = false, bUpright = false;
    // Two of the calls below demand a length by reference; it plays no part in the result.
    float Length = 0;
    switch (ASymbol->SymbolType()) {
    case sbstAttachArc:
    case sbstAttachFangZi:
    case sbstAttachDynamic:
    case sbstAttachBranch:
        return true;
    case sbstAttachBrace:
        bVert = true;
        return true;
    case sbstAttachText:
        bLine = static_cast<TVek4SymbolAttachText *>(ASymbol)->IsLineSymbol(bUpright);
        break;
    case sbstAttachOften:
        bLine = static_cast<TVek4SymbolAttachOften *>(ASymbol)->IsLineSymbol(bUpright, Length);
        break;
    case sbstAttachExtend:
        bLine = static_cast<TVek4SymbolAttachExtend *>(ASymbol)->IsLineSymbol(bUpright, Length);
        break;
    default:
        return false;
    }
    // Dragged by its top and bottom only when it really stands upright.
    const TGPRectF B = ASymbol->Bounds();
    // The symbol's own claim to be upright is checked against its bounds. Bounds 2 wide and 10
    // high keep bVert True; with 10 wide and 2 high the symbol is still reported as a line, but
    // not as a vertical one.
    bVert = bLine && bUpright && B.height() > B.width();
    return bLine;
}

int32_t TVek4SimpleBuffer::AAttachments_GetBestAttachTo_FromPagePos(int32_t AAttachments,
                                                                    const TrecVek4PagePos &NewRefPt) const {
    // A temporary voice belongs on a note; anything else on the symbol nearest the point.
    if (Attach_IsAttachBranch(AAttachments)) return GetBasicIndexFromPagePos_NoteOnly(NewRefPt);
    return PagePosToBasicIndex(NewRefPt, false, true, true);
}

// Finds the host a symbol would get if its offset from the present host became NewPosCoef.
// NewPagePos is valid only when a host was found; in the other cases it stays invalid and the
// result is negative.
int32_t TVek4SimpleBuffer::AAttachments_GetBestAttachTo_FromPosCoef(int32_t AAttachments,
                                                                    const TGPPointF &NewPosCoef,
                                                                    TrecVek4PagePos &NewPagePos) const {
    NewPagePos.SetToInvalid();
    const int32_t Host = Attach_GetBasicIndex(AAttachments);
    if (Host < 0) return -1;
    // The offset is turned from digit units into a length and added in view coordinates, then the
    // sum is converted back. The page is thus worked out anew from the point and not taken over
    // from the host.
    const TGPPointF ViewPos = PagePosToViewPos(Basic_GetPagePos(Host)) + DigitCoefToPoint(NewPosCoef);
    const TrecVek4PagePos PagePos = ViewPosToPagePos(ViewPos);
    const int32_t Result = AAttachments_GetBestAttachTo_FromPagePos(AAttachments, PagePos);
    if (Result >= 0) NewPagePos = PagePos;
    return Result;
}

TVek4Symbol *TVek4SimpleBuffer::Attach_GetBasicSymbol(int32_t AIndex) const {
    return Basic_GetSymbol(Attach_GetBasicIndex(AIndex));
}

TVek4Symbol *TVek4SimpleBuffer::Attach_GetBasicSymbol2(int32_t AIndex) const {
    return Basic_GetSymbol(Attach_GetBasicIndex2(AIndex));
}

// Without a symbol the result is the default position, not an invalid one, unlike the bounds
// below. A caller that must tell the two cases apart has to check the index itself.
TrecVek4PagePos TVek4SimpleBuffer::Attach_GetPagePos(int32_t AIndex) const {
    TrecVek4PagePos Result;
    Result.SetToDefault();
    if (const TVek4Symbol *S = Attach_GetSymbol(AIndex))
        Result.Initialize(Attach_GetPageIndex(AIndex), S->GetPos());
    return Result;
}

TrecVek4RectAtPage TVek4SimpleBuffer::Attach_GetSymbolBounds_RectAtPage(int32_t AIndex) const {
    TrecVek4RectAtPage Result;
    Result.SetToInvalid();
    TVek4Symbol *S = Attach_GetSymbol(AIndex);
    const int32_t Page = Attach_GetPageIndex(AIndex);
    // The rectangle needs both a symbol and a page. For a symbol that has no page index yet, the
    // result stays invalid.
    if (S && Page >= 0) Result.Initialize(Page, S->BoundsWithPos());
    return Result;
}

// This is the stored offset from the host, not a position on the page. For a voice that
// ProcessAutoAlign_AttachBranches has aligned, x is the aligned value and no longer the one its
// text gives.
TGPPointF TVek4SimpleBuffer::Attach_GetOffset(int32_t AIndex) const {
    const TVek4Symbol *S = Attach_GetSymbol(AIndex);
    return S ? S->CalcInfo.InfoWhenAsAttachSymbol.AttachPosxxx : TGPPointF(0, 0);
}

TGPPointF TVek4SimpleBuffer::Attach_GetOffsetCoef(int32_t AIndex) const {
    return PointToDigitCoef(Attach_GetOffset(AIndex));
}

// AIndex is a basic index here, although the neighbouring methods take an attach index. The type
// sbstNone means no filter and returns what is attached to that symbol whatever its kind, so the
// result is not limited to ".Attachments" symbols.
std::vector<int32_t> TVek4SimpleBuffer::Attach_GetAttachmentsArray(int32_t AIndex,
                                                                   TVek4SymbolType AAttachType) const {
    if (!Basic_CheckIndex(AIndex)) return {};
    return AAttachType == sbstNone ? GetAttachIndexArray(AIndex) : _AttachOfType(AIndex, AAttachType);
}

// Walks back from the end and stops at the first symbol the given member test accepts, so a kind
// stored at the end is found quickly, while a kind that is absent costs a full pass. The result is
// -1 when no symbol matches.
int32_t TVek4SimpleBuffer::_Attach_GetLastOf(bool (TVek4Symbol::*AIsKind)() const) const {
    for (int32_t a = Attach_GetLast(); a >= 0; --a)
        if ((Attach_GetSymbol(a)->*AIsKind)()) return a;
    return -1;
}

int32_t TVek4SimpleBuffer::Attach_GetLastArticulation() const {
    return _Attach_GetLastOf(&TVek4Symbol::IsArticulation);
}
int32_t TVek4SimpleBuffer::Attach_GetLastLyric() const {
    return _Attach_GetLastOf(&TVek4Symbol::IsLyric);
}
int32_t TVek4SimpleBuffer::Attach_GetLastAttachments() const {
    return _Attach_GetLastOf(&TVek4Symbol::IsAttachments);
}

// Gives the index at which a new ".Attachments" symbol is to be inserted: behind the last one of
// its kind, else behind the last lyric, else behind the last articulation, else at the front. With
// the last articulation at 4, the last lyric at 9 and no attachments, the result is 10. The order
// of the three in the list is the order of preference and must be kept.
int32_t TVek4SimpleBuffer::Attach_GetNewPosForAddAttachments() const {
    for (int32_t Last : {Attach_GetLastAttachments(), Attach_GetLastLyric(), Attach_GetLastArticulation()})
        if (Last >= 0) return Last + 1;
    return 0;
}

// Collects what an attached text changes in the music. The result starts out invalid and each test
// fills only its own field, so a caller must check the field it wants, as
// AttachBufferIncludeVoiceChange does with VoiceIsValid. A symbol that is not an attached text
// leaves the whole result invalid.
TrecVek5MeterAndKeyAndTempo TVek4SimpleBuffer::Attach_GetMeterAndKeyAndTempo(int32_t AIndex) const {
    TrecVek5MeterAndKeyAndTempo Result;
    Result.SetToInvalid();
    const TVek4SymbolAttachText *T = _Attach_GetAttachText(AIndex);
    if (!T) return Result;
    TrecVek4KeyAndMeters KeyAndMeters;
    if (T->IsKeyAndMeters(KeyAndMeters)) {
        // The text can hold several meters, and only the first is passed on. The emptiness test
        // must stay, because front() on an empty list is undefined.
        if (!KeyAndMeters.Meters.empty()) Result.Meter = KeyAndMeters.Meters.front();
        if (KeyAndMeters.Key.IsValid()) Result.Key = KeyAndMeters.Key;
    }
    int32_t Tempo = 0;
    TVek4TempoIsType TempoIsType = tit4th;
    if (T->IsTempo(Tempo, TempoIsType)) Result.Tempo = Tempo;
    TrecVek5Voice Voice;
    if (T->IsVoice(Voice)) Result.Voice = Voice;
    int32_t ExtraTranspose = 0;
    if (T->IsExtraTranspose(ExtraTranspose)) Result.ExtraTranspose = ExtraTranspose;
    return Result;
}

// ---------------------------------------------------------------------------------------------------
// Kind tests

// From the kinds kept by index: a scan of every attach symbol for one kind touches no symbol.
#define VEK_ATTACH_IS(Name, Type)                                                                            \
    bool TVek4SimpleBuffer::Name(int32_t AIndex) const {                                                     \
        return Attach_GetSymbolType(AIndex) == Type;                                                         \
    }
// Each pair ties a test to one symbol type. Other code casts on the strength of these tests, as
// AttachBranch_GetDataPtr does after Attach_IsAttachBranch, so a pair with the wrong type would
// lead to a cast to the wrong class.
VEK_ATTACH_IS(Attach_IsArc, sbstArc)
VEK_ATTACH_IS(Attach_IsArticulation, sbstArticulation)
VEK_ATTACH_IS(Attach_IsFangZi, sbstFangZi)
VEK_ATTACH_IS(Attach_IsLyric, sbstLyric)
VEK_ATTACH_IS(Attach_IsAttachArc, sbstAttachArc)
VEK_ATTACH_IS(Attach_IsAttachBrace, sbstAttachBrace)
VEK_ATTACH_IS(Attach_IsAttachBranch, sbstAttachBranch)
VEK_ATTACH_IS(Attach_IsAttachDynamic, sbstAttachDynamic)
VEK_ATTACH_IS(Attach_IsAttachFangZi, sbstAttachFangZi)
VEK_ATTACH_IS(Attach_IsAttachOften, sbstAttachOften)
VEK_ATTACH_IS(Attach_IsAttachText, sbstAttachText)
VEK_ATTACH_IS(Attach_IsAttachExtend, sbstAttachExtend)
#undef VEK_ATTACH_IS

bool TVek4SimpleBuffer::Attach_IsAttachExtend(int32_t AIndex, char16_t AUnicode) const {
    // The kind kept by index is not enough here, since the character is inside the symbol. The
    // cast is valid only after IsAttachExtend, and Char is compared only when IsSingleChar has
    // accepted the symbol, so a search for character 0 does not match on the starting value.
    const TVek4Symbol *S = Attach_GetSymbol(AIndex);
    if (!S || !S->IsAttachExtend()) return false;
    char16_t Char = 0;
    return static_cast<const TVek4SymbolAttachExtend *>(S)->IsSingleChar(Char) && Char == AUnicode;
}

// ---------------------------------------------------------------------------------------------------
// What an attached text stands for

TVek4SymbolAttachText *TVek4SimpleBuffer::_Attach_GetAttachText(int32_t AIndex) const {
    // The gate for the text tests that follow: it returns null both for a missing symbol and for
    // one of another kind. Each of them checks the pointer before asking the text, so any attach
    // index can be put to them without a test of its kind first.
    TVek4Symbol *S = Attach_GetSymbol(AIndex);
    return S && S->IsAttachText() ? static_cast<TVek4SymbolAttachText *>(S) : nullptr;
}

// When there is no attached text, the && ends before IsArc is called, and ALength and AStyle keep
// whatever the caller had in them. They may be read only after a True result. The same holds for
// the number, flag and record parameters of the tests below.
bool TVek4SimpleBuffer::Attach_IsAttachText_Arc(int32_t AIndex, float &ALength, int32_t &AStyle) const {
    const TVek4SymbolAttachText *T = _Attach_GetAttachText(AIndex);
    return T && T->IsArc(ALength, AStyle);
}

bool TVek4SimpleBuffer::Attach_IsAttachText_BarNumber(int32_t AIndex, QString &AText,
                                                      int32_t &AFrameType) const {
    // Strings are emptied up front, so a caller that reuses one string for many symbols does not
    // see the text of an earlier symbol when this one is not an attached text. AFrameType is not
    // reset in the same way.
    AText.clear();
    const TVek4SymbolAttachText *T = _Attach_GetAttachText(AIndex);
    return T && T->IsBarNumber(AText, AFrameType);
}

bool TVek4SimpleBuffer::Attach_IsAttachText_ChordName(int32_t AIndex, QString &aText) const {
    aText.clear();
    const TVek4SymbolAttachText *T = _Attach_GetAttachText(AIndex);
    return T && T->IsChordName(aText);
}

bool TVek4SimpleBuffer::Attach_IsAttachText_Chord_SingleNote(int32_t AIndex, TrecVek4Pitch &APitch,
                                                             TVek4NoteSubStyle &ASubStyle) const {
    const TVek4SymbolAttachText *T = _Attach_GetAttachText(AIndex);
    return T && T->IsChord_SingleNote(APitch, ASubStyle);
}

bool TVek4SimpleBuffer::Attach_IsAttachText_ExtraTranspose(int32_t AIndex, int32_t &Value) const {
    const TVek4SymbolAttachText *T = _Attach_GetAttachText(AIndex);
    return T && T->IsExtraTranspose(Value);
}

bool TVek4SimpleBuffer::Attach_IsAttachText_GeneralLine(int32_t AIndex, TVek4GeneralLineType &AType,
                                                        bool &AbVert, float &ALength, QString &AText,
                                                        TVek4FangZiTextPos &ATextPos,
                                                        bool &AbFangZiIsDown) const {
    AText.clear();
    TVek4SymbolAttachText *T = _Attach_GetAttachText(AIndex);
    // The arguments go on in a different order from the one they arrive in. AbVert and
    // AbFangZiIsDown are both bool references, so swapping them would still compile.
    return T && T->IsGeneralLine(AType, AbVert, AbFangZiIsDown, ATextPos, AText, ALength);
}

bool TVek4SimpleBuffer::Attach_IsAttachText_InsideMeasureSymbol(int32_t AIndex, int32_t &AType,
                                                                float &ALength, QString &AText) const {
    AText.clear();
    const TVek4SymbolAttachText *T = _Attach_GetAttachText(AIndex);
    return T && T->IsInsideMeasure(AType, ALength, AText);
}

bool TVek4SimpleBuffer::Attach_IsAttachText_KeyAndMeters(int32_t AIndex,
                                                         TrecVek4KeyAndMeters &AKeyAndMeters) const {
    const TVek4SymbolAttachText *T = _Attach_GetAttachText(AIndex);
    return T && T->IsKeyAndMeters(AKeyAndMeters);
}

bool TVek4SimpleBuffer::Attach_IsAttachText_LinesAndCurves(int32_t AIndex,
                                                           TrecLinesAndCurvesData &Data) const {
    const TVek4SymbolAttachText *T = _Attach_GetAttachText(AIndex);
    return T && T->IsLinesAndCurves(Data);
}

bool TVek4SimpleBuffer::Attach_IsAttachText_NormalText(int32_t AIndex, QString &AText) const {
    AText.clear();
    const TVek4SymbolAttachText *T = _Attach_GetAttachText(AIndex);
    return T && T->IsNormalText(AText);
}

bool TVek4SimpleBuffer::Attach_IsAttachText_NoteWithCircle(int32_t AIndex, QString &aText) const {
    aText.clear();
    const TVek4SymbolAttachText *T = _Attach_GetAttachText(AIndex);
    return T && T->IsNoteWithCircle(aText);
}

bool TVek4SimpleBuffer::Attach_IsAttachText_PartName(int32_t AIndex, QString &sPartName) const {
    sPartName.clear();
    const TVek4SymbolAttachText *T = _Attach_GetAttachText(AIndex);
    return T && T->IsPartName(sPartName);
}

bool TVek4SimpleBuffer::Attach_IsAttachText_PureNote(int32_t AIndex, TrecVek4MusicPureNote &APureNote) const {
    const TVek4SymbolAttachText *T = _Attach_GetAttachText(AIndex);
    return T && T->IsPureNote(APureNote);
}

bool TVek4SimpleBuffer::Attach_IsAttachText_Rectangle(int32_t AIndex, QSizeF &ASize, bool &AbDashed,
                                                      bool &AbFilled) const {
    const TVek4SymbolAttachText *T = _Attach_GetAttachText(AIndex);
    // Dashed and filled are two flags of the same type, told apart only by their order in the
    // call.
    return T && T->IsRectangle(ASize, AbDashed, AbFilled);
}

bool TVek4SimpleBuffer::Attach_IsAttachText_ScatterText(int32_t AIndex, float &ALength,
                                                        QStringList &AStrings) const {
    // The list is cleared for the same reason as the strings above: without it, a False result
    // could leave the strings of an earlier symbol in it.
    AStrings.clear();
    TVek4SymbolAttachText *T = _Attach_GetAttachText(AIndex);
    return T && T->IsScatterText(ALength, AStrings);
}

bool TVek4SimpleBuffer::Attach_IsAttachText_SolidLine(int32_t AIndex, bool &AbVert, float &ALength) const {
    TVek4SymbolAttachText *T = _Attach_GetAttachText(AIndex);
    return T && T->IsSolidLine(AbVert, ALength);
}

// This kind has no value to hand back, so the result is the whole answer.
bool TVek4SimpleBuffer::Attach_IsAttachText_TaoDi(int32_t AIndex) const {
    const TVek4SymbolAttachText *T = _Attach_GetAttachText(AIndex);
    return T && T->IsTaoDi();
}

bool TVek4SimpleBuffer::Attach_IsAttachText_Tempo(int32_t AIndex, int32_t &ATempo,
                                                  TVek4TempoIsType &ATempoIsType) const {
    const TVek4SymbolAttachText *T = _Attach_GetAttachText(AIndex);
    return T && T->IsTempo(ATempo, ATempoIsType);
}

bool TVek4SimpleBuffer::Attach_IsAttachText_Voice(int32_t AIndex, TrecVek5Voice &Value) const {
    const TVek4SymbolAttachText *T = _Attach_GetAttachText(AIndex);
    return T && T->IsVoice(Value);
}

bool TVek4SimpleBuffer::Attach_IsAttachText_WaveLine(int32_t AIndex, bool &AbVert, float &ALength,
                                                     int32_t &AType) const {
    TVek4SymbolAttachText *T = _Attach_GetAttachText(AIndex);
    return T && T->IsWaveLine(AbVert, ALength, AType);
}

// ---------------------------------------------------------------------------------------------------
// The highlighted symbol

// Highlight_GetAttachIndex is -1 unless an attach symbol is highlighted, and every test is False for -1.

bool TVek4SimpleBuffer::Highlight_Is_AttachText_BarNumber() const {
    // The locals exist only to satisfy the reference parameters, and their contents are dropped.
    // Code that needs the text or frame calls the Attach_ test with the highlighted index instead.
    QString Text;
    int32_t FrameType = 0;
    return Attach_IsAttachText_BarNumber(Highlight_GetAttachIndex(), Text, FrameType);
}

bool TVek4SimpleBuffer::Highlight_Is_AttachText_ChordName() const {
    QString Text;
    return Attach_IsAttachText_ChordName(Highlight_GetAttachIndex(), Text);
}

bool TVek4SimpleBuffer::Highlight_Is_AttachText_Chord_SingleNote() const {
    TrecVek4Pitch Pitch;
    TVek4NoteSubStyle SubStyle = nssNormal;
    return Attach_IsAttachText_Chord_SingleNote(Highlight_GetAttachIndex(), Pitch, SubStyle);
}

bool TVek4SimpleBuffer::Highlight_Is_AttachText_NormalText() const {
    QString Text;
    return Attach_IsAttachText_NormalText(Highlight_GetAttachIndex(), Text);
}

bool TVek4SimpleBuffer::Highlight_Is_AttachText_NoteWithCircle() const {
    QString Text;
    return Attach_IsAttachText_NoteWithCircle(Highlight_GetAttachIndex(), Text);
}

bool TVek4SimpleBuffer::Highlight_Is_AttachText_PartName() const {
    QString PartName;
    return Attach_IsAttachText_PartName(Highlight_GetAttachIndex(), PartName);
}

bool TVek4SimpleBuffer::Highlight_Is_AttachText_PureNote() const {
    TrecVek4MusicPureNote PureNote;
    return Attach_IsAttachText_PureNote(Highlight_GetAttachIndex(), PureNote);
}

// The highlight marks an insert position rather than a present symbol. With seven attach symbols
// and the last ".Attachments" symbol at index 6, it points to 7, one past the end, so the index
// must not be used to fetch a symbol before the insertion.
TrecVek4Highlight TVek4SimpleBuffer::GetNewHighlightForAddAttachments() const {
    TrecVek4Highlight r;
    r.InitializeToAttach(Attach_GetNewPosForAddAttachments());
    return r;
}

// ---------------------------------------------------------------------------------------------------
// Kinds of items for the batch operations, and the items in a dragged area

namespace {
// The kinds in the order of TVek5AttachmentsOperationObject.
constexpr TVek4SectionAttachmentsItemType OperationKinds[] = {satitText, satitExtend, satitBranch, satitOften,
                                                              satitDynamic};

// Counts the attach symbol under the first operation kind it is of; False when it is of none.
bool CountByOperationKind(const TVek4SimpleBuffer &M, int32_t AAttachIndex, std::array<int32_t, 5> &Counts) {
    // Bit k of the set, entry k of OperationKinds and Counts[k] belong together, so a new kind
    // needs a place in the table and a longer array in each signature that carries the counts. A
    // satitBranch item, third in the table, is found at k = 2 with the set 1 << 2 = 4 and raises
    // Counts[2].
    for (size_t k = 0; k < Counts.size(); ++k)
        if (M.AttachmentsOperation_AttachmentsIsTypeOf(AAttachIndex,
                                                       TVek5AttachmentsOperationObjectSet(1u << k))) {
            ++Counts[k];
            return true;
        }
    return false;
}
} // namespace

bool TVek4SimpleBuffer::AttachmentsOperation_AttachmentsIsTypeOf(
    int32_t AAttachIndex, TVek5AttachmentsOperationObjectSet Objects) const {
    const TrecVek4SectionItem_Attachments *Item = Attachments_GetPtr_FromAttachIndex(AAttachIndex);
    if (!Item) return false;
    // Objects is a set of bits in table order. The value 5 has bits 0 and 2 and accepts satitText
    // and satitBranch; an empty set accepts nothing, and bits beyond the table are ignored.
    for (size_t k = 0; k < std::size(OperationKinds); ++k)
        if ((Objects & (1u << k)) && Item->Header.aType == OperationKinds[k]) return true;
    return false;
}

bool TVek4SimpleBuffer::AttachmentsOperation_GetItemsCount_FromBasicRange(
    const TKtRange &ABasicRange, std::array<int32_t, 5> &Counts) const {
    // Zeroed before the range is checked, so a False result comes with five zeros and not with the
    // counts of an earlier call.
    Counts.fill(0);
    if (!Basic_CheckIndex(ABasicRange)) return false;
    // In the loop the counting call must stand to the left of ||. With bAny first, the short
    // circuit would skip the call after the first hit, and the counts would stop at one symbol.
    bool bAny = false;
    for (int32_t b = ABasicRange.StartIndex; b <= ABasicRange.GetEndIndex(); ++b)
        // Only ".Attachments" items are of any operation kind.
        for (int32_t a : Attach_GetAttachmentsArray(b, sbstNone))
            bAny = CountByOperationKind(*this, a, Counts) || bAny;
    return bAny;
}

bool TVek4SimpleBuffer::AttachmentsOperation_GetItemsCount_FromSelection(
    std::array<int32_t, 5> &Counts) const {
    // A selection without a usable basic range fails the index check in the called method and
    // gives False with all counts zero.
    return AttachmentsOperation_GetItemsCount_FromBasicRange(Selection_GetBasicRange(), Counts);
}

bool TVek4SimpleBuffer::AttachmentsOperation_SelectingAreaIsNoSymbol(
    const TrecVek4RectAtPage &ASelectingArea) const {
    // Tells whether the area is unusable, being invalid or on a page that does not exist. It does
    // not look for symbols: an empty spot on an existing page gives False.
    return !ASelectingArea.IsValid() || !Page_CheckIndex(ASelectingArea.PageIndex);
}

bool TVek4SimpleBuffer::AttachmentsOperation_SymbolWithinSelectingArea(
    int32_t AAttachIndex, const TrecVek4RectAtPage &ASelectingArea) const {
    if (AttachmentsOperation_SelectingAreaIsNoSymbol(ASelectingArea)) return false;
    const TrecVek4RectAtPage B = Attach_GetSymbolBounds_RectAtPage(AAttachIndex);
    // Rectangles are measured within their page, so the pages must agree before the coordinates
    // can be compared. The area has to contain the symbol's whole bounds; one that is only partly
    // covered is not counted.
    return B.PageIndex == ASelectingArea.PageIndex && ASelectingArea.Rect.contains(B.Rect);
}

bool TVek4SimpleBuffer::AttachmentsOperation_GetItemsCount_FromSelectingArea(
    const TrecVek4RectAtPage &ASelectingArea, std::array<int32_t, 5> &Counts) const {
    Counts.fill(0);
    // The symbol test in the loop checks the area again, but leaving here spares a pass over all
    // attach symbols that could not find anything.
    if (AttachmentsOperation_SelectingAreaIsNoSymbol(ASelectingArea)) return false;
    bool bAny = false;
    for (int32_t a = 0; a < Attach_GetCount(); ++a)
        if (AttachmentsOperation_SymbolWithinSelectingArea(a, ASelectingArea))
            bAny = CountByOperationKind(*this, a, Counts) || bAny;
    return bAny;
}
