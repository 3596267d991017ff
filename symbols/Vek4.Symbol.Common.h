#pragma once
// What every drawable symbol shares: the kinds of symbols, the hide levels and what each hides, the path
// items in which kinds hand outlines to each other, the layout results the engine keeps in each symbol,
// the drawing elements, and the base class TVek4Symbol with its build, measure and draw cycle.
//
// A symbol holds the value record of its kind (what the score text says), builds from it a list of filled
// or stroked outlines in millimetres relative to its origin Pos, caches two boxes and draws its outlines in
// colours chosen from its own colour, the highlight, its hide level and the display aids. The value records
// of the basic symbols and their control options live with the score language (Vek4.Symbol.Records).

#include "MyUtils.BlockArena.h"
#include "MyUtils.GDIPlus.KtPath.h"
#include "MyUtils.GDIPlus.Types.h"
#include "MyUtils.LookAhead.h"
#include "MyUtils.OnDemand.h"
#include "MyUtils.Range.h"
#include "MyUtils.SmallVector.h"
#include "Vek4.Basic.CoreFont.h"
#include "Vek4.Basic.Position.h"
#include "Vek4.Basic.PureNoteStyle.h"
#include "Vek4.Symbol.Records.h"
#include "Vek4.ABC.SymbolCommon.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <span>
#include <vector>

class TKtGraphics;

// ---------------------------------------------------------------------------------------------------
// Kinds

// Ordinals are stored with the symbols of the internal clipboard: append, never reorder.
enum TVek4SymbolType : uint8_t {
    sbstNone,
    sbstNote,
    sbstBarline,
    sbstArc,
    sbstLyric,
    sbstAccompMarker,
    sbstKeySignature, // drawn as plain paths; no symbol class
    sbstMeter,
    sbstArticulation,
    sbstFangZi,
    sbstText,
    sbstAttachText,
    sbstAttachFangZi,
    sbstAttachArc,
    sbstAttachDynamic,
    sbstAttachOften,
    sbstAttachExtend,
    sbstAttachBranch,
    sbstReturn,
    sbstAttachBrace,
    sbstAttachLyric, // no symbol class
    sbstMemo,
    sbstTitleBlock
};

// The symbols of the voice line, which carry control options: notes, barlines, accompaniment markers,
// meters, texts, returns.
bool SymbolType_IsBasic(TVek4SymbolType AType);
// Drawn relative to a basic symbol.
bool SymbolType_IsAttach(TVek4SymbolType AType);
// The kinds of the ".Attachments" section.
bool SymbolType_IsAttachments(TVek4SymbolType AType);
bool SymbolType_IsPage(TVek4SymbolType AType);
// The token kinds whose hull is the core of a basic symbol's text (the symbol without its arc marks):
// a note's pitches, duration, grace, articulations and control options, the one token of a barline,
// marker, meter, text or return; empty for a kind without a core token.
std::span<const TVek4ABCTokenType> SymbolType_GetCoreTokenTypes(TVek4SymbolType AType);

// ---------------------------------------------------------------------------------------------------
// Hide levels. A note has seven element groups: digit, accidental, octave dots, underlines, right dots,
// right lines, grace notes; a level hides some of them (drawn in the hidden colour, or left out inside a
// temporary voice).

bool HideLevel_HidesNotePart0(TVek4SymbolHideLevel AHideLevel);
bool HideLevel_HidesNotePart1(TVek4SymbolHideLevel AHideLevel);
bool HideLevel_HidesNotePart2(TVek4SymbolHideLevel AHideLevel);
bool HideLevel_HidesNotePart3(TVek4SymbolHideLevel AHideLevel);
bool HideLevel_HidesNotePart4(TVek4SymbolHideLevel AHideLevel);
bool HideLevel_HidesNotePart5(TVek4SymbolHideLevel AHideLevel);
bool HideLevel_HidesNotePart6(TVek4SymbolHideLevel AHideLevel);
// The same by group index 0..6; False for any other index.
bool HideLevel_HidesNotePart(TVek4SymbolHideLevel AHideLevel, int32_t APartIndex);
bool HideLevel_IsAll(TVek4SymbolHideLevel AHideLevel);
// A note counts as hidden at shlAll and shlNote.
bool HideLevel_HidesNote(TVek4SymbolHideLevel AHideLevel);
// Another basic symbol counts as hidden at shlAll, shlDurationExclude2, shlDigitOnly2 and shlOther.
bool HideLevel_HidesNonNote(TVek4SymbolHideLevel AHideLevel);

// ---------------------------------------------------------------------------------------------------
// Path items: outlines handed from one kind to another

enum TVek4SymbolPathItemType : uint8_t { spitFill, spitStroke };

struct TrecVek4SymbolPathItem {
    TVek4SymbolPathItemType AType = spitFill;
    // Shared by the copies of the item; no path at all is a normal value.
    std::shared_ptr<TKtPath> APath;
    float PenWidth = 0; // mm
    bool bDashed = false;
    float DashPatternLength_Solid = 0;
    float DashPatternLength_Gap = 0;

    // The other fields are left as they are.
    void InitializeToFill(std::shared_ptr<TKtPath> APathValue) {
        AType = spitFill;
        APath = std::move(APathValue);
    }
    void InitializeToStroke_Solid(std::shared_ptr<TKtPath> APathValue, float APenWidth);
    void InitializeToStroke_Dashed(std::shared_ptr<TKtPath> APathValue, float APenWidth,
                                   float ADashPatternLength_Solid, float ADashPatternLength_Gap);
    bool IsStroke() const { return AType == spitStroke; }
    bool IsDashed() const { return IsStroke() && bDashed; }
};
using TVek4SymbolPathItems = std::vector<TrecVek4SymbolPathItem>;

// The dash and gap of every dashed stroke a symbol draws, whatever an item asks for.
constexpr float SymbolStroke_DashLength_Solid = 1.2f;
constexpr float SymbolStroke_DashLength_Gap = 0.9f;

// The array becomes exactly one item with (a copy of) the path.
void SymbolPathArray_InitToFill(const TKtPath *APath, TVek4SymbolPathItems &AItems);
void SymbolPathArray_InitToStroke(const TKtPath *APath, TVek4SymbolPathItems &AItems, float APenWidth);
void SymbolPathArray_InitToDashedStroke(const TKtPath *APath, TVek4SymbolPathItems &AItems, float APenWidth);
// Append one item, only for a path that is not empty.
void SymbolPathArray_AddFill(TVek4SymbolPathItems &AItems, const TKtPath *APath);
void SymbolPathArray_AddStroke(TVek4SymbolPathItems &AItems, const TKtPath *APath, float APenWidth);
// Transforms every item's path in place.
void SymbolPathArray_Transform(TVek4SymbolPathItems &AItems, const QTransform &AMatrix);
// Every item's path appended in order, unconnected, filled alternately; no path for an empty array.
void SymbolPathArray_ToPath(const TVek4SymbolPathItems &AItems, TKtPathPtr &APath);

// ---------------------------------------------------------------------------------------------------
// Layout results the engine keeps in every symbol

struct TrecVek4CalcInfo_BoundsInfo {
    TGPRectF Black;  // tight box of the ink
    TGPRectF Layout; // box used for spacing and collisions

    void SetToDefault() { *this = TrecVek4CalcInfo_BoundsInfo(); }
    void MyOffset(TGPPointF AOffset);
    void MyOffsetY(float AOffsetY);
    // Unites box by box; bNoHorz keeps this box's horizontal extent, bNoVert its vertical one, and an
    // empty box takes the other.
    void MyUnion(const TrecVek4CalcInfo_BoundsInfo *APValue, bool bNoHorz, bool bNoVert);
};

struct TrecVek4CalcInfo_AttachmentsInfoItem {
    // Indexes in the engine's attach buffer. A note mostly carries a syllable of each verse or a few
    // marks: those stay inside the record.
    TKtSmallVector<int32_t, 4> AttachIndexArray;
    TrecVek4CalcInfo_BoundsInfo Bounds; // their united boxes

    void SetToDefault() { *this = TrecVek4CalcInfo_AttachmentsInfoItem(); }
    void AddAttachIndexToArray(int32_t AAttachIndex) { AttachIndexArray.push_back(AAttachIndex); }
};

struct TrecVek4CalcInfo_AttachmentsInfo {
    // Made during a build for most notes and freed with its model, as symbols are.
    KT_BLOCK_ARENA_OPERATORS

    // Nearly every group holds the syllables of its note and nothing else, so the other four kinds are
    // made only when one is first written (until then they read as empty groups): a long song's passes
    // then read two cache lines of a group instead of seven. Each kind is made on its own: a note under
    // an arc (a fifth of the notes of a score full of slurs and tuplets) then keeps one group, not four.
    TrecVek4CalcInfo_AttachmentsInfoItem Lyrics;
    const TrecVek4CalcInfo_AttachmentsInfoItem &Articulations() const { return FArticulations.Read(); }
    const TrecVek4CalcInfo_AttachmentsInfoItem &Arcs() const { return FArcs.Read(); }
    const TrecVek4CalcInfo_AttachmentsInfoItem &FangZis() const { return FFangZis.Read(); }
    const TrecVek4CalcInfo_AttachmentsInfoItem &Attachments() const { return FAttachments.Read(); }
    TrecVek4CalcInfo_AttachmentsInfoItem &Articulations_Write() { return FArticulations.Write(); }
    TrecVek4CalcInfo_AttachmentsInfoItem &Arcs_Write() { return FArcs.Write(); }
    TrecVek4CalcInfo_AttachmentsInfoItem &FangZis_Write() { return FFangZis.Write(); }
    TrecVek4CalcInfo_AttachmentsInfoItem &Attachments_Write() { return FAttachments.Write(); }
    // The arcs and volta groups if they were made, else nullptr: for clearing them in place.
    TrecVek4CalcInfo_AttachmentsInfoItem *Arcs_IfMade() { return FArcs.IfMade(); }
    TrecVek4CalcInfo_AttachmentsInfoItem *FangZis_IfMade() { return FFangZis.IfMade(); }
    // Whether any of the four other kinds was ever written.
    bool HasOthers() const {
        return FArticulations.IsMade() || FArcs.IsMade() || FFangZis.IsMade() || FAttachments.IsMade();
    }

    void SetToDefault() { *this = TrecVek4CalcInfo_AttachmentsInfo(); }
    // Lyrics, articulations, arcs, voltas, attachments, in this order.
    std::vector<int32_t> GetAllAttachIndexArray() const;

private:
    TKtOnDemand<TrecVek4CalcInfo_AttachmentsInfoItem> FArticulations, FArcs, FFangZis, FAttachments;
};

// Which section of the score text a symbol comes from.
enum TVek4SymbolABCTextInfoType : uint8_t {
    spwabtNone,
    spwabtSectionVoice,
    spwabtSectionLyrics,
    spwabtSectionAttachments,
    spwabtSectionPage,
    spwabtReserved
};

struct TrecVek4CalcInfo_SymboABCTextInfo {
    TVek4SymbolABCTextInfoType aType = spwabtNone;
    // The index in the section's buffer; for lyrics the verse's index.
    int32_t BufferIndex = 0;
    int32_t SectionLyrics_VerseBufferPos = 0; // lyrics only

    int32_t SectionVoice_BufferIndex() const { return BufferIndex; }
    int32_t SectionLyrics_VerseBufferIndex() const { return BufferIndex; }
    int32_t SectionAttachments_BufferIndex() const { return BufferIndex; }
    int32_t SectionPage_BufferIndex() const { return BufferIndex; }

    void InitializeForVoice(int32_t VoiceBufferIndex);
    void InitializeForLyrics(int32_t PrefixIndex, int32_t IndexWithinPrefix);
    void InitializeForAttachments(int32_t AttachmentsBufferIndex);
    void InitializeForPage(int32_t PageBufferIndex);
    bool IsAttachments() const { return aType == spwabtSectionAttachments; }
    void SetToInvalid() { aType = spwabtNone; }
};

struct TrecVek4CalcInfo_DV {
    float DV = 0; // quarter notes
    float DVSumWithinMeasure_After = 0;
    float DVSumWithinMeasure_Before = 0;
    bool bAtFullBeat_After = false;
    bool bAtFullBeat_Before = false;
    float DVPosWithinSong = 0;

    void SetToDefault() { *this = TrecVek4CalcInfo_DV(); }
};

enum TVek4ArcPassType : uint8_t { aptStart, aptEnd, aptPass };
// A set of TVek4ArcPassType: bit (1 << ordinal).
using TVek4ArcPassTypes = uint8_t;

struct TrecVek4CalcInfo_Arc {
    TVek4ArcPassTypes PassTypes = 0;

    void SetToDefault() { PassTypes = 0; }
    bool Has(TVek4ArcPassType AType) const { return (PassTypes >> AType) & 1u; }
    void Include(TVek4ArcPassType AType) { PassTypes |= uint8_t(1u << AType); }
};

struct TrecVek4CalcInfo_WhenAsAttachSymbol {
    int32_t SourceIndex = -1; // the basic symbols the attached symbol spans
    int32_t SourceIndex2 = -1;
    TGPPointF AttachPosxxx;

    void SetToDefault() { *this = TrecVek4CalcInfo_WhenAsAttachSymbol(); }
    TKtRange GetBasicIndexRange() const;
};

// The fields the layout passes read for every symbol come first, so that a pass over a long song
// touches few cache lines of each symbol.
struct TrecVek4SymbolCalcInfo {
    TrecVek4CalcInfo_WhenAsAttachSymbol InfoWhenAsAttachSymbol;
    // Next to the offset from the host: the lyric rows read both of every syllable.
    TrecVek4CalcInfo_SymboABCTextInfo SymbolABCTextInfo;
    TrecVek4CalcInfo_BoundsInfo Bounds_Self;
    TrecVek4CalcInfo_BoundsInfo Bounds_Total;
    float ExtraBoundsForLyric_Left = 0; // mm
    float ExtraBoundsForLyric_Right = 0;

private:
    std::unique_ptr<TrecVek4CalcInfo_AttachmentsInfo> FAttachmentsInfo;

public:
    TrecVek4CalcInfo_DV DV;
    TrecVek4CalcInfo_Arc Arc;
    bool bIsLyricVerseStart = false;
    int32_t Key = 0;
    TrecVek4SymbolBufferIndex SymbolBufferIndex;
    TKtSmallVector<uint8_t, 8> MidiNotes; // a chord of up to eight stays inside the record
    // The attach symbols hanging on this one, by kind. Most symbols have none, so the groups are made
    // when first written: until then they read as empty groups.
    const TrecVek4CalcInfo_AttachmentsInfo &AttachmentsInfo() const {
        return FAttachmentsInfo ? *FAttachmentsInfo : NoAttachmentsInfo;
    }
    TrecVek4CalcInfo_AttachmentsInfo &AttachmentsInfo_Write();
    // Hints for a pass over many symbols: brings the own and total boxes (and the groups' pointer), or
    // the groups themselves, towards the cache before they are read.
    void PrefetchBoxes() const {
        __builtin_prefetch(&Bounds_Self);
        __builtin_prefetch(&Bounds_Total);
        __builtin_prefetch(&FAttachmentsInfo);
    }
    void PrefetchAttachmentsInfo() const {
        if (const char *p = reinterpret_cast<const char *>(FAttachmentsInfo.get()))
            for (size_t k = 0; k < sizeof(TrecVek4CalcInfo_AttachmentsInfo); k += KtCacheLineSize)
                __builtin_prefetch(p + k);
    }
    // The same for a pass over the lyric groups: the groups' pointer, and (once it has come in) the
    // lyric group.
    void PrefetchAttachmentsInfoPtr() const { __builtin_prefetch(&FAttachmentsInfo); }
    void PrefetchLyricsGroup() const {
        if (const TrecVek4CalcInfo_AttachmentsInfo *p = FAttachmentsInfo.get()) {
            __builtin_prefetch(&p->Lyrics);
            __builtin_prefetch(reinterpret_cast<const char *>(&p->Lyrics + 1) - 1);
        }
    }
    // The groups when they were made; nullptr while they read as empty.
    TrecVek4CalcInfo_AttachmentsInfo *AttachmentsInfo_IfAny() { return FAttachmentsInfo.get(); }
    // The meter, key and tempo in force at the symbol. Until written it reads as the default record
    // (4/4, tempo 120...), so the many symbols that never need one carry no room for it.
    const TrecVek5MeterAndKeyAndTempo &MeterAndKeyAndTempo() const;
    TrecVek5MeterAndKeyAndTempo &MeterAndKeyAndTempo_Write();

    // SymbolBufferIndex and Key are left as they are.
    void SetToDefault();
    // Bounds_Total from Bounds_Self and the attached boxes. A return's layout box is 0.8 main digit heights
    // tall, standing on the baseline; lyrics widen the box only when they take horizontal room.
    void Update_Bounds_Total(bool bLyricTakeHorzRoom, bool bIsReturn);
    // The highest of the symbol's own layout box and its articulations (and arcs); an empty box takes part
    // with its Y of 0.
    float GetArcsTop() const;
    float GetArticulationsTop() const;

    TrecVek4SymbolCalcInfo() = default;
    TrecVek4SymbolCalcInfo(const TrecVek4SymbolCalcInfo &AOther);
    TrecVek4SymbolCalcInfo &operator=(const TrecVek4SymbolCalcInfo &AOther);
    TrecVek4SymbolCalcInfo(TrecVek4SymbolCalcInfo &&) = default;
    TrecVek4SymbolCalcInfo &operator=(TrecVek4SymbolCalcInfo &&) = default;

private:
    // What the groups read as before they are made.
    static const TrecVek4CalcInfo_AttachmentsInfo NoAttachmentsInfo;
    std::unique_ptr<TrecVek5MeterAndKeyAndTempo> FMeterAndKeyAndTempo;
};

// The advance-width coefficient the document's horizontal spacing gives a duration value (quarter notes):
// what the page model itself uses for a symbol whose width is not locked.
float Symbol_GetAWCoefFromDV(float ADV);

// A core-font glyph with its ink box scaled to ABlackBoxSize and its reference point on the origin. ABounds
// is that ink box, known from the glyph table alone; the outline is built only with a surface and the
// music font, and unless bOnlyCalc.
TKtPathPtr Symbol_CreateCoreGlyphPath(const TKtGraphics *g, const TrecVek4CoreFontSymbolInfoItem &AInfo,
                                      TGPSizeF ABlackBoxSize, TGPRectF &ABounds, bool bOnlyCalc);

// ---------------------------------------------------------------------------------------------------
// Drawing elements

class TVek4SymbolElement {
public:
    KT_BLOCK_ARENA_OPERATORS

    virtual ~TVek4SymbolElement() = default;
    // The tight box of the outline (a stroke without its pen width); empty without a path.
    virtual TGPRectF GetBlackBox() const = 0;
    virtual void Draw(TKtGraphics *g, TGPColor AColor) const = 0;
    // Appends the element as one path item (with its own copy of the outline).
    virtual void AddToSymbolPathes(TVek4SymbolPathItems &ASymbolPathes) const = 0;

private:
    friend class TVek4Symbol;
    friend struct TVek4SymbolElementDelete;
    // Set for an element whose storage is not the list's own: the one element without a path that all
    // symbols share, and the filled elements a symbol keeps inside itself.
    bool FbHeldElsewhere = false;
};

// A filled outline. The element keeps its own copy of the path, filled by the non-zero rule, and hands
// that same rule on with every copy it gives out, so screen, print and PDF fill it alike.
class TVek4SymbolElementFillPath : public TVek4SymbolElement {
public:
    // No path.
    TVek4SymbolElementFillPath() = default;
    explicit TVek4SymbolElementFillPath(const TKtPath *srcPath);
    const TKtPath *Path() const { return FbPath ? &FPath : nullptr; }
    TGPRectF GetBlackBox() const override;
    void Draw(TKtGraphics *g, TGPColor AColor) const override;
    void AddToSymbolPathes(TVek4SymbolPathItems &ASymbolPathes) const override;

private:
    friend class TVek4Symbol;
    // Takes a copy of srcPath (or none) in place of the one it holds.
    void Assign(const TKtPath *srcPath);

    // Before the path, in the room the base leaves: the element stays within one cache line of the arena.
    bool FbPath = false;
    // A copy shares the source's points, so the path is kept by value.
    TKtPath FPath;
};

// Frees an element unless its storage is held elsewhere (TVek4Symbol).
struct TVek4SymbolElementDelete {
    void operator()(TVek4SymbolElement *AElement) const {
        if (!AElement->FbHeldElsewhere) delete AElement;
    }
};
using TVek4SymbolElementPtr = std::unique_ptr<TVek4SymbolElement, TVek4SymbolElementDelete>;

// A symbol's elements in order. A note's seven groups and the one or two elements of most other kinds
// stand in the list itself; only a longer list takes room of its own.
class TVek4SymbolElementList {
public:
    static constexpr size_t InlineCount = 7;

    size_t size() const { return FCount; }
    bool empty() const { return FCount == 0; }
    TVek4SymbolElementPtr *begin() { return Data(); }
    TVek4SymbolElementPtr *end() { return Data() + FCount; }
    const TVek4SymbolElementPtr *begin() const { return Data(); }
    const TVek4SymbolElementPtr *end() const { return Data() + FCount; }
    TVek4SymbolElementPtr &operator[](size_t i) { return Data()[i]; }
    const TVek4SymbolElementPtr &operator[](size_t i) const { return Data()[i]; }
    void reserve(size_t ACount) {
        if (ACount > InlineCount) FMore.reserve(ACount);
    }
    void push_back(TVek4SymbolElementPtr AElement) {
        if (FMore.empty() && FCount < InlineCount)
            FInline[FCount++] = std::move(AElement);
        else
            PushBeyondInline(std::move(AElement));
    }
    void clear();

private:
    void PushBeyondInline(TVek4SymbolElementPtr AElement);
    TVek4SymbolElementPtr *Data() { return FMore.empty() ? FInline.data() : FMore.data(); }
    const TVek4SymbolElementPtr *Data() const { return FMore.empty() ? FInline.data() : FMore.data(); }

    // The first elements; all of them move to FMore when there are more than fit here.
    std::array<TVek4SymbolElementPtr, InlineCount> FInline;
    std::vector<TVek4SymbolElementPtr> FMore;
    size_t FCount = 0;
};

class TVek4SymbolElementStrokePath : public TVek4SymbolElement {
public:
    TVek4SymbolElementStrokePath(const TKtPath *srcPath, float APenWidth, bool AbDashed,
                                 float ADashPatternLength_Solid, float ADashPatternLength_Gap);
    static std::unique_ptr<TVek4SymbolElementStrokePath> Create_Solid(const TKtPath *srcPath,
                                                                      float APenWidth);
    // Dash 1.2, gap 0.9.
    static std::unique_ptr<TVek4SymbolElementStrokePath> Create_Dashed(const TKtPath *srcPath,
                                                                       float APenWidth);

    const TKtPath *Path() const { return FPath.get(); }
    float GetPenWidth() const { return FPenWidth; }
    void SetPenWidth(float AValue) { FPenWidth = AValue; }
    bool IsDashed() const { return FbDashed; }
    float DashPatternLength_Solid() const { return FDashPatternLength_Solid; }
    float DashPatternLength_Gap() const { return FDashPatternLength_Gap; }

    TGPRectF GetBlackBox() const override;
    void Draw(TKtGraphics *g, TGPColor AColor) const override;
    void AddToSymbolPathes(TVek4SymbolPathItems &ASymbolPathes) const override;

private:
    TKtPathPtr FPath;
    float FPenWidth;
    bool FbDashed;
    float FDashPatternLength_Solid;
    float FDashPatternLength_Gap;
};

// ---------------------------------------------------------------------------------------------------
// The symbol

class TVek4Symbol {
public:
    // A build makes thousands of symbols, and its model frees them all together.
    KT_BLOCK_ARENA_OPERATORS

private:
    // The fields the layout passes read for every symbol come first, next to the kind's table; what
    // only building and drawing read (the elements, the voice text's attachments) comes last.
    TGPPointF FPos;
    TGPRectF FBounds;
    TGPRectF FBlackBox;

public:
    // The engine's layout results. Symbols start a cache line (they come from the block arena), and
    // these 88 bytes before the layout results put a syllable's offset and text source in the second
    // line and the own and total boxes in the third and fourth: the flags below stand after them.
    TrecVek4SymbolCalcInfo CalcInfo;

private:
    bool FbBlackBoxKnown = false;
    bool FHideForNonBasicSymbol = false;
    bool FHighlighted = false;
    bool FNeedUpdate = true;
    TGPColor FColor = 0xFF000000u;

protected:
    float FAWCoef = 0;

public:
    virtual ~TVek4Symbol();
    TVek4Symbol(const TVek4Symbol &) = delete;
    TVek4Symbol &operator=(const TVek4Symbol &) = delete;

    // ---- What each kind says of itself

    virtual TVek4SymbolType SymbolType() const = 0;
    // The kind's layout box relative to Pos, from the record alone (no elements are built).
    virtual TGPRectF CalcBounds() = 0;
    // The control options of a basic symbol's record; nullptr for every other kind.
    virtual TrecVek4SymbolControlOptions *GetControlOptionsPtr() { return nullptr; }
    const TrecVek4SymbolControlOptions *GetControlOptionsPtr() const {
        return const_cast<TVek4Symbol *>(this)->GetControlOptionsPtr();
    }
    // Whether the record asks for the automatic colour; kinds with a colour of their own say so.
    virtual bool IsAutoColor() const { return true; }
    // A note's main duration; sdNone for every other kind.
    virtual TVek4Duration GetDuration() const { return sdNone; }
    virtual bool WithRightDot() const { return false; }
    virtual bool WithRightline() const { return false; }
    virtual bool WithUnderline() const { return false; }

    // A hint for a pass over many symbols, given a few symbols ahead: brings the fields the layout passes
    // read (position, boxes, the layout results, then the flags and advance width after them) towards the
    // cache. On a long song the symbols are not in it.
    void PrefetchLayoutFields() const {
        const char *p = reinterpret_cast<const char *>(this);
        const char *End = reinterpret_cast<const char *>(&FAWCoef + 1);
        for (; p < End; p += KtCacheLineSize)
            __builtin_prefetch(p);
    }

    // The same for a pass that also reads the style and the kind's record (duration, control options),
    // which stand after the elements at the end of the symbol: the lines from the style's on.
    static constexpr size_t StyleAndRecordLines = 4;
    void PrefetchStyleAndRecord() const {
        const char *p = reinterpret_cast<const char *>(&FNoteStyleIndex);
        for (size_t k = 0; k < StyleAndRecordLines; ++k)
            __builtin_prefetch(p + KtCacheLineSize * k);
    }
    // The same for a pass that asks the kind's record through the kind's table (whether the symbol is
    // hidden, a note's pitches), and for one that also writes the MIDI notes.
    void PrefetchRecord() const {
        __builtin_prefetch(this);
        PrefetchStyleAndRecord();
    }
    void PrefetchRecordAndMidiNotes() const {
        __builtin_prefetch(&CalcInfo.MidiNotes);
        PrefetchRecord();
    }

    // The same for a pass over the advance widths: the coefficient and the style that gives the digit width.
    void PrefetchAW() const {
        __builtin_prefetch(&FAWCoef);
        __builtin_prefetch(&FMainStyle);
    }

    // The same for a pass that places attach symbols: their position and offset from their host, or the
    // offset alone (with the text source beside it).
    void PrefetchAttachPos() const {
        __builtin_prefetch(&FPos);
        PrefetchAttachOffset();
    }
    void PrefetchAttachOffset() const { __builtin_prefetch(&CalcInfo.InfoWhenAsAttachSymbol.AttachPosxxx); }

    // The layout these hints take for granted is asserted where the kinds are known
    // (Vek4.Symbol.Common.HintedLayout.cpp).
    friend struct TVek4SymbolHintedLayout;

    // ---- Building and measuring

    // Rebuilds elements and boxes when forced or when NeedUpdate is set. A build that fails leaves no
    // elements and NeedUpdate set, so the next Update tries again.
    void Update(bool bForce);
    // Relative to Pos; filled on first read after a build.
    TGPRectF BlackBox();
    TGPRectF Bounds();
    // Moved by Pos: page coordinates.
    TGPRectF BlackBoxWithPos();
    TGPRectF BoundsWithPos();

    void AddElement(std::unique_ptr<TVek4SymbolElement> AElement);
    // A fill element holding a copy of APath (no path: an empty element).
    void AddElement_FillPath(const TKtPath *APath);
    // One element per item: fill items fill, stroke items stroke with the item's pen width, dashed ones with
    // the symbols' fixed dash and gap; items of any other type are skipped.
    void AddElementsFromSymbolPathes(const TVek4SymbolPathItems &ASymbolPathes);
    TVek4SymbolPathItems GetSymbolPathes() const;
    // Throws std::out_of_range for an index outside the list.
    const TVek4SymbolElement &ReadElement(int32_t Index) const;
    int32_t ElementsCount() const { return int32_t(FElementList.size()); }

    // ---- Drawing

    // Draws at Pos with the caller's scale, inside a saved and restored state of g.
    void Draw(TKtGraphics *g, float ScaleX, float ScaleY);
    // The colours Draw uses: a note's foreground, background and hidden colour, and the other kinds' pair.
    void GetColors_Note(TGPColor &AForeColor, TGPColor &ABackColor, TGPColor &AHidedColor) const;
    void GetColors(TGPColor &AForeColor, TGPColor &ABackColor) const;

    // ---- Position, colour, style

    TGPPointF GetPos() const { return FPos; }
    // Nothing is rebuilt: outlines and boxes are relative to Pos.
    void SetPos(TGPPointF AValue) { FPos = AValue; }
    TGPColor GetColor() const { return FColor; }
    void SetColor(TGPColor AValue) { FColor = AValue; }
    bool GetHighlighted() const { return FHighlighted; }
    // A change asks for a rebuild; writing the same value leaves a pending rebuild pending.
    void SetHighlighted(bool AValue);
    bool GetNeedUpdate() const { return FNeedUpdate; }
    void SetNeedUpdate(bool AValue) { FNeedUpdate = AValue; }

    TVek4NoteMainStyle GetMainStyle() const { return FMainStyle; }
    TVek4NoteSubStyle GetSubStyle() const { return FSubStyle; }
    TrecVek4NoteStyleIndex GetNoteStyleIndex() const { return FNoteStyleIndex; }
    // Each write keeps the three style fields and the record in step and asks for a rebuild.
    void SetMainStyle(TVek4NoteMainStyle AValue);
    void SetSubStyle(TVek4NoteSubStyle AValue);
    void SetNoteStyleIndex(const TrecVek4NoteStyleIndex &AValue);
    // The style of the main and sub style, and its digit size.
    const TrecVek4PureNoteStyle *PureNoteStylePtr() const;
    TGPSizeF DigitSize() const;

    // The normal colour mode's foreground colour of the application options.
    void UpdateColorToDefault();
    // The document's default main and sub style.
    void UpdateStyleToDefault();
    void UpdateColorAndStyleToDefault();

    // ---- Advance width (AW in mm, AWCoef in digit widths)

    float GetAWCoef() const { return FAWCoef; }
    virtual void SetAWCoef(float AValue);
    float GetAW() const;
    void SetAW(float AValue);
    // False without control options.
    bool GetAWCoefIsLocked() const;
    // Locks the control options to the current coefficient or unlocks them; nothing without control options.
    virtual void SetAWCoefIsLocked(bool AValue);
    virtual void ZoomAWCoef(float ZoomFactor);

    // From CalcInfo.
    float LeftWidth() const;
    float RightWidth() const;
    float RightPos_Total() const;
    float RightPos_Self();
    float NextSymbolRefPosX() const;
    float GetDV() const { return CalcInfo.DV.DV; }
    TGPRectF GetLyricBounds() const { return CalcInfo.AttachmentsInfo().Lyrics.Bounds.Layout; }
    bool WithLyric() const { return !CalcInfo.AttachmentsInfo().Lyrics.AttachIndexArray.empty(); }

    // ---- Hiding

    // A basic symbol keeps its level in its control options (shlNone without them); any other kind is
    // either shown or hidden as a whole (shlAll). The write does not ask for a rebuild.
    TVek4SymbolHideLevel GetHideLevel() const;
    void SetHideLevel(TVek4SymbolHideLevel AValue);
    bool Hided() const;

    // ---- Kind tests

    bool IsNote() const { return SymbolType() == sbstNote; }
    bool IsBarline() const { return SymbolType() == sbstBarline; }
    bool IsArc() const { return SymbolType() == sbstArc; }
    bool IsLyric() const { return SymbolType() == sbstLyric; }
    bool IsAccompMarker() const { return SymbolType() == sbstAccompMarker; }
    bool IsMeter() const { return SymbolType() == sbstMeter; }
    bool IsArticulation() const { return SymbolType() == sbstArticulation; }
    bool IsFangZi() const { return SymbolType() == sbstFangZi; }
    bool IsText() const { return SymbolType() == sbstText; }
    bool IsAttachText() const { return SymbolType() == sbstAttachText; }
    bool IsAttachFangZi() const { return SymbolType() == sbstAttachFangZi; }
    bool IsAttachArc() const { return SymbolType() == sbstAttachArc; }
    bool IsAttachDynamic() const { return SymbolType() == sbstAttachDynamic; }
    bool IsAttachOften() const { return SymbolType() == sbstAttachOften; }
    bool IsAttachExtend() const { return SymbolType() == sbstAttachExtend; }
    bool IsAttachBranch() const { return SymbolType() == sbstAttachBranch; }
    bool IsReturn() const { return SymbolType() == sbstReturn; }
    bool IsAttachBrace() const { return SymbolType() == sbstAttachBrace; }
    bool IsMemo() const { return SymbolType() == sbstMemo; }
    bool IsTitleBlock() const { return SymbolType() == sbstTitleBlock; }
    bool IsNoteOrBarline() const { return IsNote() || IsBarline(); }
    bool IsPage() const { return SymbolType_IsPage(SymbolType()); }
    bool IsBasicSymbol() const { return SymbolType_IsBasic(SymbolType()); }
    bool IsAttach() const { return SymbolType_IsAttach(SymbolType()); }
    bool IsAttachments() const { return SymbolType_IsAttachments(SymbolType()); }

    // ---- State the engine sets

    // The symbol is being edited in place (changes the highlight colours).
    bool bWithinSymbolEditStatus = false;
    // The symbol belongs to a temporary voice.
    bool bWithinAttachBranch = false;
    // Inside a temporary voice that forces a sub style.
    bool bWithinAttachBranchAndForceSubStyle = false;

protected:
    TVek4Symbol();
    // The steps of creation that need the kind's record: the colour, the style fields, the advance width.
    // Every kind's constructor calls it once its record is in place.
    void Create_Finish();

    // Builds the element list from the record (Update only).
    virtual void CreateElements() = 0;
    // The style index the record holds, read once at creation.
    virtual TrecVek4NoteStyleIndex DoGetNoteStyleIndex() const = 0;
    // Keep the record's style in step with the symbol's.
    virtual void DoSetNoteStyleIndex(const TrecVek4NoteStyleIndex &AValue) = 0;
    virtual void DoSetMainStyle(TVek4NoteMainStyle AValue) = 0;
    virtual void DoSetSubStyle(TVek4NoteSubStyle AValue) = 0;
    // A kind with a colour of its own replaces the default colour at creation with it.
    virtual bool DoGetRecordColor(TGPColor &AColor) const {
        (void)AColor;
        return false;
    }
    // Creation's last step for a kind that needs one.
    virtual void DoAfterCreate() {}

    void ResetElements();
    // Room for ACount elements, for a kind that knows how many it adds.
    void ReserveElements(size_t ACount);
    // The ink box of the elements just built, when the kind knows it already (exactly what BlackBox
    // would add up from them).
    void SetBlackBoxOfElements(const TGPRectF &ABox) {
        FBlackBox = ABox;
        FbBlackBoxKnown = true;
    }

private:
    // Inline: a note adds seven filled elements per build, most of them without a path.
    void PushElement(TVek4SymbolElementPtr AElement) {
        if (AElement) FElementList.push_back(std::move(AElement));
        // A box with ink stays as it was taken; one without is taken again.
        if (RectF_IsEmptyArea(FBlackBox)) FbBlackBoxKnown = false;
        FNeedUpdate = true;
    }

    // The first filled element with a path lives here instead of on the heap, made the first time it is
    // needed. One is what every kind fills but a few notes; those take a second one from the arena. Room
    // for more would stand empty in almost every symbol, and on a long song the empty room is paid for:
    // the symbols then span more memory, which a pass over them brings in past the caches.
    static constexpr int32_t InlineFillCount = 1;
    TVek4SymbolElementFillPath &InlineFill(int32_t i) {
        return *std::launder(reinterpret_cast<TVek4SymbolElementFillPath *>(FInlineFillRoom[i]));
    }
    alignas(TVek4SymbolElementFillPath) std::byte
        FInlineFillRoom[InlineFillCount][sizeof(TVek4SymbolElementFillPath)];
    int32_t FInlineFillsMade = 0;
    int32_t FInlineFillsUsed = 0;
    TVek4SymbolElementList FElementList;
    TVek4NoteMainStyle FMainStyle = 0;
    TVek4NoteSubStyle FSubStyle = nssNormal;
    TrecVek4NoteStyleIndex FNoteStyleIndex;

public:
    // The arcs, volta and articulations written at this symbol in the voice text. Most symbols have none,
    // so the record is made when first written: until then it reads as an empty record.
    const TrecVek4ABCAttachmentsInfoWithinSectionVoice &ABCAttachmentsInfo() const {
        return FABCAttachmentsInfo ? *FABCAttachmentsInfo : NoABCAttachmentsInfo;
    }
    TrecVek4ABCAttachmentsInfoWithinSectionVoice &ABCAttachmentsInfo_Write();
    // Hints for a pass over the voice's arcs: the record's pointer, or (once that has come in) the record.
    void PrefetchABCAttachmentsInfoPtr() const { __builtin_prefetch(&FABCAttachmentsInfo); }
    void PrefetchABCAttachmentsInfo() const {
        if (FABCAttachmentsInfo) __builtin_prefetch(FABCAttachmentsInfo.get());
    }

private:
    static const TrecVek4ABCAttachmentsInfoWithinSectionVoice NoABCAttachmentsInfo;
    std::unique_ptr<TrecVek4ABCAttachmentsInfoWithinSectionVoice> FABCAttachmentsInfo;
};

// What a symbol kind with a value record shares: the record, whose NoteStyleIndex is kept in step with the
// symbol's style. srtFixedStyle: style changes never reach the record (the kind keeps the size it was made
// with). srtOwnColor: the record's GetColor replaces the default colour at creation.
enum TVek4SymbolRecTraits : uint8_t { srtNone = 0, srtFixedStyle = 1, srtOwnColor = 2 };

template <typename TRec, uint8_t ATraits = srtNone> class TVek4SymbolOf : public TVek4Symbol {
public:
    TRec SymbolRec;

protected:
    TVek4SymbolOf() = default;
    explicit TVek4SymbolOf(const TRec &ARec) : SymbolRec(ARec) {}

    TrecVek4NoteStyleIndex DoGetNoteStyleIndex() const override { return SymbolRec.NoteStyleIndex; }
    void DoSetNoteStyleIndex(const TrecVek4NoteStyleIndex &AValue) override {
        if constexpr (!(ATraits & srtFixedStyle)) SymbolRec.NoteStyleIndex = AValue;
    }
    void DoSetMainStyle(TVek4NoteMainStyle AValue) override {
        if constexpr (!(ATraits & srtFixedStyle)) SymbolRec.NoteStyleIndex.MainStyle = AValue;
    }
    void DoSetSubStyle(TVek4NoteSubStyle AValue) override {
        if constexpr (!(ATraits & srtFixedStyle)) SymbolRec.NoteStyleIndex.SubStyle = AValue;
    }
    bool DoGetRecordColor(TGPColor &AColor) const override {
        if constexpr (ATraits & srtOwnColor) {
            AColor = SymbolRec.GetColor();
            return true;
        }
        return false;
    }
};

using TVek4SymbolPtr = std::unique_ptr<TVek4Symbol>;
