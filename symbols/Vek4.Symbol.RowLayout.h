#pragma once
// Layout rules over a row of basic symbols and the attach symbols hung on them, kept once for the page
// model and for temporary voices: both hold their symbols in a basic and an attach buffer linked through
// each symbol's CalcInfo. The rules: the room syllables need between their notes, which notes join their
// underlines (beams) and the beams' rectangles, and the extension lines joined across the syllables of
// one verse.

#include "MyUtils.Range.h"
#include "Vek4.Symbol.Common.h"
#include "Vek4.Symbol.RowView.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// One of the two buffers of a row, indexed as the owner indexes it.
using TVek4SymbolRow = std::span<const TVek4SymbolPtr>;

// ---------------------------------------------------------------------------------------------------
// Advance widths

// The advance widths of the symbols of a row, each exactly what its GetAW gives, with the digit width of
// each style looked up once: a walk over the row asks it of every symbol. For one walk only, in which
// the document's styles do not change.
class TVek4RowAWReader {
public:
    float AW(const TVek4Symbol &S) { return DigitWidth(S) * S.GetAWCoef(); }
    float DigitWidth(const TVek4Symbol &S) {
        const uint32_t m = S.GetMainStyle(), u = uint32_t(S.GetSubStyle());
        // A style outside the table is left to DigitSize, which refuses it.
        if (m >= 8 || u >= 8) return float(S.DigitSize().width());
        const size_t k = m * 8 + u;
        if (!FKnown[k]) {
            FWidth[k] = float(S.DigitSize().width());
            FKnown[k] = true;
        }
        return FWidth[k];
    }

private:
    std::array<float, 64> FWidth{};
    std::array<bool, 64> FKnown{};
};

// ---------------------------------------------------------------------------------------------------
// Spacing actions

// The coefficient the symbol has now, measured from the positions: its distance to the next symbol in
// digit widths; for the last symbol, a note with dashes its layout width, anything else 0. 0 for no symbol.
float Row_GetAWCoefFromPos(const IVek4RowView &ARow, int32_t AIndex);
// Those coefficients summed over every symbol but the last; a lone symbol counts its own.
float Row_GetAWCoefSumFromPos(const IVek4RowView &ARow);
// The grid or step change of the action at the symbol's x; 0 for no symbol.
float Row_GetAWCoefDelta(const IVek4RowView &ARow, int32_t AIndex, TVek4InlineChangeAction_AWCoef AAction);
// The coefficient the action gives a symbol whose coefficient is ACurrent. AValue: the value of SetToValue,
// the factor of Zoom, the change of Delta. AGridDelta: the grid change measured where the symbol ends;
// AStepDelta: the step. Unlock gives 0, every other result is at least 0.01; nullopt for "none" and for a
// result that is not a finite number, which the text could not hold.
std::optional<float> AWCoef_ApplyAction(TVek4InlineChangeAction_AWCoef AAction, float ACurrent, float AValue,
                                        float AGridDelta, float AStepDelta);

// ---------------------------------------------------------------------------------------------------
// Room for lyrics

// Whether the basic symbol's lyrics take width beside it: its first lyric occupies. False without one.
bool Row_LyricTakesHorzRoom(const TVek4Symbol &ABasic, TVek4SymbolRow AAttach);

// The first basic index of the range carrying a lyric, the last one with bBackward; -1 when none, or
// for a range that is empty or leaves the row.
int32_t Row_FindBasicIndexWithLyric(TVek4SymbolRow ABasic, const TKtRange &ARange, bool bBackward);

// ANext: the next symbol after AFrom_WithLyric that carries a lyric (-1 when none). Delta_AW: how much
// the advance widths from AFrom_WithLyric up to ANext fall short of keeping the two symbols' syllables
// apart by the lyric gap (the larger English gap when either symbol carries an English syllable), both
// syllable boxes taken relative to their own symbol. True when more than 0.01 mm is missing.
bool Row_Lyric_CheckOcupy(TVek4SymbolRow ABasic, TVek4SymbolRow AAttach, int32_t AFrom_WithLyric,
                          int32_t &ANext_WithLyric, float &Delta_AW);

// Walks from syllable to syllable, each search starting where the last ended; every shortage goes into
// the advance width of the symbol just before the later syllable (through its coefficient) unless that
// coefficient is locked. True when a width changed.
bool Row_Lyric_CheckAllOcupy(TVek4SymbolRow ABasic, TVek4SymbolRow AAttach);

// ---------------------------------------------------------------------------------------------------
// Underlines joined across notes

// A note's underlines are hidden with the note (hide levels shlAll and shlNote).
bool Row_UnderlinesHidden(const TVek4Symbol &ANote);

// Sets each note's connect status: whether its underlines join those of the next note. An
// accompaniment marker between two underlined notes lets them join unless the document's markers break
// underlines; a note that ends a full beat, or whose underlines or the next note's are hidden, does not
// join; the note's connect type can force either answer. Nothing for a range outside the row.
void Row_UnderlineConnect_Update(TVek4SymbolRow ABasic, const TKtRange &ARange);
// The connect status the update gives the note at AIndex of a range ending at ALast, without setting it;
// False for a symbol that is no note.
bool Row_UnderlineConnect_GetStatus(TVek4SymbolRow ABasic, int32_t AIndex, int32_t ALast);

// The runs of notes whose underlines join, first to last basic index, from the connect statuses.
TKtRangeArray Row_UnderlineConnect_GetInfoArray(TVek4SymbolRow ABasic, const TKtRange &ARange);

// The joined underline rectangles of those runs at the notes' positions, level by level (eighth,
// sixteenth, thirty-second, sixty-fourth; level 0 first): a note without an underline at a level cuts
// that level's rectangle.
std::vector<TGPRectF> Row_UnderlineConnect_GetRectArray(TVek4SymbolRow ABasic, const TKtRange &ARange);

// The extension lines of the syllables hung on the range, at their positions. Syllables of one verse on
// consecutive notes join while their characters are underlined; a group ends at a syllable whose note
// ends a full beat, before one whose note starts a full beat or lies outside the range, and at a verse
// change. Extension lines of equal depth that follow each other directly become one rectangle.
// ALyricAttachRange: the run of attach indexes that holds the lyrics. AHostedLyrics, when given, lists in
// ascending order the lyrics of the range's notes (those of other notes change nothing), so that a line's
// lines are found without visiting every syllable of the song.
std::vector<TGPRectF>
Row_UnderlineConnect_GetRectArray_Lyrics(TVek4SymbolRow ABasic, TVek4SymbolRow AAttach,
                                         const TKtRange &ALyricAttachRange, const TKtRange &ARange,
                                         const std::vector<int32_t> *AHostedLyrics = nullptr);
