#pragma once
// One row of basic symbols as the rules shared by the page model and a temporary voice read it: the
// symbols in text order, the parse items they were read from, the arcs over them and their measures.
// Both keep their own arrays and show them through this view, so the same text gets the same durations,
// measures, locations, text ranges and spacing wherever it stands.
//
// Durations and measures follow one set of rules: a tuplet with a written duration shares it among its
// notes; a note under several tuplet arcs takes the last one in arc order; in an eighth-note meter a
// tuplet of 2, 4, 8, 16 or 32 without a written duration lasts 1.5 times longer, once per note, and every
// measure it touches is summed again. A barline after a closed measure opens the next; a return closes
// the measure before it and belongs to none.

#include "MyUtils.Range.h"
#include "Vek4.ABC.SymbolCommon.h"
#include "Vek4.Basic.Meter.h"
#include "Vek4.Symbol.Common.h"
#include "Vek4.Symbol.EngineInfo.h"

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

class IVek4RowView {
public:
    virtual std::span<const TVek4SymbolPtr> Row_Symbols() const = 0;
    // The kind of each symbol, kept beside them: the passes ask it of every symbol, and reading it here
    // spares a visit to each symbol that is not the kind they look for.
    virtual std::span<const TVek4SymbolType> Row_Types() const = 0;
    // Indexed by each symbol's voice buffer index.
    virtual std::span<const PVek4ABCParseInfo_SymbolHeader> Row_ParseItems() const = 0;
    // In building order (see the arc index).
    virtual std::span<const TrecVek4ArcInfoItem> Row_Arcs() const = 0;
    virtual std::span<const TrecVek4MeasureInfoItem> Row_Measures() const = 0;
    // The arcs' start order (see ArcInfoArray_StartOrder), which a row with many arcs keeps so that the
    // arcs at a symbol are found by bisection; empty, and the queries scan the arcs, when it keeps none.
    virtual std::span<const int32_t> Row_ArcStartOrder() const { return {}; }

protected:
    ~IVek4RowView() = default;
};

// The basic symbol at AIndex; nullptr outside the row.
inline TVek4Symbol *Row_SymbolAt(const IVek4RowView &View, int32_t AIndex) {
    const auto Row = View.Row_Symbols();
    return uint32_t(AIndex) < Row.size() ? Row[uint32_t(AIndex)].get() : nullptr;
}

// ---------------------------------------------------------------------------------------------------
// Durations and measures: build passes that write the symbols' duration records and the measure array

// Every basic symbol's duration value: a note's from its tuplet or its own duration, 0 for any other.
void Row_UpdateDV(const IVek4RowView &View);
// The measure pass from the row's first meter and the first symbol's beat position: the measures, and
// every symbol's beat positions and full-beat flags under the meter in force.
std::vector<TrecVek4MeasureInfoItem> Row_GetMeasures(const IVek4RowView &View, TrecVek4Meter AFirstMeter,
                                                     float AFirstBeatPos);
// Eighth-meter tuplets stretched, by each measure's final meter; the touched measures summed again.
void Row_StretchEighthMeterTuplets(const IVek4RowView &View, std::vector<TrecVek4MeasureInfoItem> &AMeasures);
// Every symbol's full-beat flags under its measure's final meter.
void Row_UpdateFullBeatFlags(const IVek4RowView &View);
bool Row_IsAtFullBeatPos(const TrecVek4Meter &AMeter, float ABeatPos);

// ---------------------------------------------------------------------------------------------------
// Queries. An index outside the row answers -1, an invalid range or 0.

bool Row_IsNote(const IVek4RowView &View, int32_t AIndex);
int32_t Row_FindNextNote(const IVek4RowView &View, int32_t AFrom);
// The measure holding the symbol; -1 for a return, which belongs to none.
int32_t Row_MeasureOf(const IVek4RowView &View, int32_t AIndex);
// The sum of the notes' duration values over a range of valid indexes.
float Row_TotalDuration(const IVek4RowView &View, const TKtRange &ARange);
// The last note of the chain of ties from ANote that ends at or before AMaxEnd; ANote itself when no tie
// starts there, -1 when ANote is no note.
int32_t Row_TieChainEnd(const IVek4RowView &View, int32_t ANote, int32_t AMaxEnd);
// The note's duration value with every note tied to it added; AEndNote is the chain's last note.
float Row_DurationWithTies(const IVek4RowView &View, int32_t ANote, int32_t &AEndNote);
// The basic symbol a horizontal location names, a relative one counted from AFrom; -1.
int32_t Row_BasicIndexFromHorzLocation(const IVek4RowView &View, const TrecVek4HorzLocation &L,
                                       int32_t AFrom);

// ---------------------------------------------------------------------------------------------------
// Making the row

// The basic symbol of the voice text's parse item AItemIndex, in its default colour and style (AForced
// sub style in a voice that forces one), updated and measured; nullptr for a kind the row cannot hold (a
// temporary voice ends at a return).
TVek4SymbolPtr Row_CreateBasicSymbol(const TrecVek4ABCParseInfo_SymbolHeader *AItem, int32_t AItemIndex,
                                     bool bInTemporaryVoice, const TVek4NoteSubStyle *AForced);
// Each note's articulations, one gap above its digits or above the one before; AAdd attaches each.
void Row_CreateArticulations(const IVek4RowView &View,
                             const std::function<void(TrecVek4AttachBufferItem &)> &AAdd);
