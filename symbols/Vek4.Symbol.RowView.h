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
#include <span>
#include <vector>

class IVek4RowView {
public:
    virtual std::span<const TVek4SymbolPtr> Row_Symbols() const = 0;
    // Indexed by each symbol's voice buffer index.
    virtual std::span<const PVek4ABCParseInfo_SymbolHeader> Row_ParseItems() const = 0;
    // In building order (see the arc index).
    virtual std::span<const TrecVek4ArcInfoItem> Row_Arcs() const = 0;
    virtual std::span<const TrecVek4MeasureInfoItem> Row_Measures() const = 0;

protected:
    ~IVek4RowView() = default;
};
