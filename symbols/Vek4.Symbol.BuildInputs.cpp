/*
 * Collects the global settings that symbol building depends on into one value and compares the
 * font part of two such values.
 */
#include "Vek4.Symbol.BuildInputs.h"

#include "MyUtils.GDIPlus.Surface.h"
#include "Vek4.Basic.MusicFont.h"
#include "Vek4.Basic.OptionHooks.h"

// A new font info field that measuring reads must be added here too, or a change in it would leave
// two snapshots equal.
bool operator==(const TrecVek4SymbolBuildInputs::TRoleFont &A,
                const TrecVek4SymbolBuildInputs::TRoleFont &B) {
    const TrecVek4CachedFontInfoItem &I = A.Info, &J = B.Info;
    return A.Family == B.Family && A.Size == B.Size && A.Style == B.Style && A.Unit == B.Unit &&
           I.FamilyName_Init == J.FamilyName_Init && I.FamilyName == J.FamilyName &&
           I.WinAscent == J.WinAscent && I.WinDescent == J.WinDescent && I.LineSpacing == J.LineSpacing &&
           I.FontSizePerDesignUnit == J.FontSizePerDesignUnit && I.bAssigned == J.bAssigned;
}

TrecVek4SymbolBuildInputs TrecVek4SymbolBuildInputs::Current() {
    TrecVek4SymbolBuildInputs R;
    R.DocOptions = ::DocOptions();
    R.References = ::References();
    R.ApplicationOptions = ::ApplicationOptions();
    R.Hooks = {OptionHook_UCDVIs4thDotForMeter38().Get(), OptionHook_UseOldToggleDVGroupOrder().Get(),
               OptionHook_NoteKeysHaveFourOctave().Get()};
    R.MusicFont = ::MusicFont();
    for (int32_t u = 0; u < FontUsage_Count; ++u) {
        const auto Usage = static_cast<TVek4FontUsage>(u);
        const TKtFont F = Font_GetByUsage(Usage);
        // The font info is copied out of the cache, so the snapshot keeps the old metrics when the
        // cached entry changes later.
        R.Fonts[size_t(u)] = {F.Family, F.Size, F.Style, F.Unit, *FontInfo_GetPtr(Usage)};
    }
    // Without a surface the page fields keep their defaults, so two snapshots taken without one
    // agree here.
    if (const TKtGraphics *G = DestGraphics_Get()) {
        R.bSurface = true;
        R.PageUnit = G->GetPageUnit();
        R.PageScale = G->GetPageScale();
        R.DpiX = G->GetDpiX();
        R.DpiY = G->GetDpiY();
        R.World = G->GetTransform();
    }
    return R;
}
