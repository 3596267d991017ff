#pragma once
// How far ahead of its walk each pass over a long song's symbols asks the processor for the lines it will
// read (__builtin_prefetch), and the cache line in which those hints and the block arena count.
//
// The distances were measured, not worked out: each was tried on the 40-page benchmark song, whose model
// does not fit the caches, in alternating runs against the build before it (bench/README.md, "Rebuild,
// redraw and start-up": the tenth, eleventh and fifteenth rounds). A hint has to be issued as many symbols
// early as it takes memory to answer, and these passes do only a few nanoseconds of work per symbol: the
// durations, the arcs, the lyric rows' places and the attached symbols' positions gained from sixteen over
// the four or eight they asked before (or no hint at all), while the MIDI notes gained nothing from twelve
// and stay at four. The other passes keep the distance at which their hints were first measured. A hint for
// what a pointer leads to goes half as far ahead as the hint for the pointer, so that the pointer has come in
// when it is read. Change a distance only with a new measurement.

#include <cstddef>
#include <cstdint>

// The line of the x86-64 processors the benchmarks run on.
inline constexpr size_t KtCacheLineSize = 64;

namespace KtLookAhead {

// The spacing rules: the layout fields, the style and the record.
inline constexpr int32_t Spacing = 4;
// The two passes over the notes' pitches: the record and the MIDI notes.
inline constexpr int32_t MidiNotes = 4;
// The hidden symbols: the record.
inline constexpr int32_t HiddenSymbols = 8;
// The lines' boxes: the layout fields.
inline constexpr int32_t LineBoxes = 8;
// The total boxes: the boxes, the attachment groups' pointer and the first syllable; then the groups.
inline constexpr int32_t TotalBoxes = 8;
inline constexpr int32_t TotalBoxesGroups = TotalBoxes / 2;
// The durations: the duration fields, then the notes' records.
inline constexpr int32_t Durations = 16;
// The arcs' pairing: the voice text's attachments' pointer; then the attachments.
inline constexpr int32_t ArcPairing = 16;
inline constexpr int32_t ArcPairingRecords = ArcPairing / 2;
// The arcs' pass flags, to be written.
inline constexpr int32_t ArcPassTypes = 16;
// The lyric rows' places: the attachment groups' pointer and the syllables' offsets; then the lyric groups.
inline constexpr int32_t LyricRows = 16;
inline constexpr int32_t LyricRowsGroups = LyricRows / 2;
// The attached symbols' positions: position and offset from the host.
inline constexpr int32_t AttachPositions = 16;
// The lyric room check: the attachment groups' pointer and the advance width; then the lyric groups.
inline constexpr int32_t LyricRoom = 24;
inline constexpr int32_t LyricRoomGroups = LyricRoom / 2;

} // namespace KtLookAhead
