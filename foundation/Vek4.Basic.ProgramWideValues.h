#pragma once

#include <QString>

#include <cstdint>

// The program-wide values a build can read or write: what a document scope saves and restores. The page
// model's build and layout steps name theirs, so a reader sees which step depends on what.
enum TVek4ProgramWideValue : uint8_t {
    pwvDocOptions,         // DocOptions() and the note styles made from them
    pwvReferences,         // References()
    pwvApplicationOptions, // ApplicationOptions()
    pwvOptionHooks,        // the OptionHook_ values low units read
    pwvRoleFonts,          // the fonts of the music font's roles
    pwvMeasuringSurface,   // DestGraphics_Get()
    pwvRhythmPatternTable  // DVGroupTable()
};
// A set of TVek4ProgramWideValue: bit (1 << ordinal).
using TVek4ProgramWideValues = uint8_t;
namespace ProgramWide {
constexpr TVek4ProgramWideValues None = 0;
constexpr TVek4ProgramWideValues Options = 1u << pwvDocOptions;
constexpr TVek4ProgramWideValues References = 1u << pwvReferences;
constexpr TVek4ProgramWideValues AppOptions = 1u << pwvApplicationOptions;
constexpr TVek4ProgramWideValues Hooks = 1u << pwvOptionHooks;
constexpr TVek4ProgramWideValues Fonts = 1u << pwvRoleFonts;
constexpr TVek4ProgramWideValues Surface = 1u << pwvMeasuringSurface;
constexpr TVek4ProgramWideValues RhythmTable = 1u << pwvRhythmPatternTable;
// What building a symbol's outlines reads: sizes from the options, the role fonts measured on the
// surface, the default colour from the application options.
constexpr TVek4ProgramWideValues SymbolBuild = Options | Fonts | Surface | AppOptions;
} // namespace ProgramWide
// "options references ..." in ordinal order; "-" for none.
QString ProgramWideValues_ToText(TVek4ProgramWideValues AValues);
