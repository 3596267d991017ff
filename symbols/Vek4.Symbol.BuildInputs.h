#pragma once
// The program-wide values that building symbols reads beside the symbols' own records: the document
// options, references and application options, the option hooks, the music font with the fonts of its
// roles, and the measuring surface. Two equal ones build every symbol alike, so what one build made from
// a record may stand for what a later build would make from an equal record.

#include "MyUtils.GDIPlus.Font.h"
#include "MyUtils.GDIPlus.Types.h"
#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Basic.FontInfo.h"

#include <QTransform>

#include <array>
#include <cstdint>

struct TrecVek4SymbolBuildInputs {
    // One role's font as the symbols measure with it.
    struct TRoleFont {
        TKtFontFamily Family;
        float Size = 0;
        int32_t Style = 0;
        TGPUnit Unit = UnitMillimeter;
        TrecVek4CachedFontInfoItem Info;

        friend bool operator==(const TRoleFont &A, const TRoleFont &B);
    };

    TrecVek4DocOptions DocOptions;
    TrecVek4References References;
    TrecVek4ApplicationOptions ApplicationOptions;
    std::array<bool, 3> Hooks{};
    const void *MusicFont = nullptr;
    std::array<TRoleFont, FontUsage_Count> Fonts;
    bool bSurface = false;
    TGPUnit PageUnit = UnitPixel;
    float PageScale = 0, DpiX = 0, DpiY = 0;
    QTransform World;

    // The values as they stand now.
    static TrecVek4SymbolBuildInputs Current();
    friend bool operator==(const TrecVek4SymbolBuildInputs &, const TrecVek4SymbolBuildInputs &) = default;
};
