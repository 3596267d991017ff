// The layout of a symbol that its prefetch hints take for granted, asserted, so that a field moved elsewhere
// breaks the build instead of quietly slowing the passes over a long song. Offsets count from the start of
// a record, which is the start of a cache line: symbols and attachment groups come from the block arena.

#include "Vek4.Symbol.Common.h"
#include "Vek4.Symbol.Note.h"

#include <cstddef>
#include <tuple>

namespace {

constexpr size_t LineOf(size_t AOffset) {
    return AOffset / KtCacheLineSize;
}
// Whether the ASize bytes from AOffset all lie in line ALine.
constexpr bool WithinLine(size_t AOffset, size_t ASize, size_t ALine) {
    return LineOf(AOffset) == ALine && LineOf(AOffset + ASize - 1) == ALine;
}

} // namespace

// offsetof on a class with virtual functions or with members of mixed access is conditionally supported;
// g++ and clang support it for any class without virtual bases, which these are.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

struct TVek4SymbolHintedLayout {
    using S = TVek4Symbol;
    using TCalcInfo = TrecVek4SymbolCalcInfo;
    using TGroups = TrecVek4CalcInfo_AttachmentsInfo;
    static constexpr size_t CalcInfoAt = offsetof(S, CalcInfo);

    // Records start a cache line, whatever alignment their fields ask for.
    static_assert(KtBlockArena::RecordAlignment % KtCacheLineSize == 0);
    static_assert(alignof(S) <= KtBlockArena::RecordAlignment &&
                  alignof(TGroups) <= KtBlockArena::RecordAlignment);

    // The 88 bytes before the layout results put a syllable's offset from its host and its text source
    // (both read by the lyric rows) in the symbol's second line, and the own and total boxes (read by the
    // total boxes) in its third and fourth.
    static_assert(CalcInfoAt == 88);
    static_assert(WithinLine(CalcInfoAt + offsetof(TCalcInfo, InfoWhenAsAttachSymbol) +
                                 offsetof(TrecVek4CalcInfo_WhenAsAttachSymbol, AttachPosxxx),
                             sizeof(TGPPointF), 1));
    static_assert(WithinLine(CalcInfoAt + offsetof(TCalcInfo, SymbolABCTextInfo),
                             sizeof(TrecVek4CalcInfo_SymboABCTextInfo), 1));
    static_assert(WithinLine(CalcInfoAt + offsetof(TCalcInfo, Bounds_Self),
                             sizeof(TrecVek4CalcInfo_BoundsInfo), 2));
    static_assert(WithinLine(CalcInfoAt + offsetof(TCalcInfo, Bounds_Total),
                             sizeof(TrecVek4CalcInfo_BoundsInfo), 3));

    // PrefetchLayoutFields asks for every line up to the advance width: the flags and the advance width come
    // after the layout results, and what only building and drawing read comes after them.
    static_assert(offsetof(S, FbBlackBoxKnown) >= CalcInfoAt + sizeof(TCalcInfo));
    static_assert(offsetof(S, FAWCoef) >= CalcInfoAt + sizeof(TCalcInfo));
    static_assert(offsetof(S, FElementList) > offsetof(S, FAWCoef));
    static_assert(offsetof(S, FABCAttachmentsInfo) > offsetof(S, FAWCoef));

    // PrefetchStyleAndRecord asks for StyleAndRecordLines lines from the style's on: the style stands after
    // the elements, and a note's record (its duration first, its control options last) in those lines.
    static_assert(offsetof(S, FNoteStyleIndex) > offsetof(S, FElementList));
    static_assert(offsetof(TVek4SymbolNote, SymbolRec) + offsetof(TrecVek4SymbolNote, ControlOptions) +
                      sizeof(TrecVek4SymbolControlOptions) <=
                  (LineOf(offsetof(S, FNoteStyleIndex)) + S::StyleAndRecordLines) * KtCacheLineSize);

    // A group of attachments reads as two lines, and PrefetchLyricsGroup brings the syllables' group in by
    // its first and last byte.
    static_assert(sizeof(TGroups) <= 2 * KtCacheLineSize);
    static_assert(offsetof(TGroups, Lyrics) % KtCacheLineSize +
                      sizeof(TrecVek4CalcInfo_AttachmentsInfoItem) <=
                  2 * KtCacheLineSize);

    // Memory of a long song, a million records: a filled element takes one line of the arena and a note
    // twelve (a byte more and each would take another).
    static_assert(sizeof(TVek4SymbolElementFillPath) <= KtCacheLineSize);
    static_assert(sizeof(TVek4SymbolNote) <= 12 * KtCacheLineSize);

    // A note's seven element groups stand in the element list itself.
    static_assert(std::tuple_size_v<TSymbolNoteElementPaths> <= TVek4SymbolElementList::InlineCount);
};

#pragma GCC diagnostic pop
