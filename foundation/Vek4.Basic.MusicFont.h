#pragma once
// The music font service: the core music font carried inside the program, the fonts of the document's font
// roles, and the outlines of core-font glyphs and of strings in page millimetres, each kept in a cache once
// built.
//
// One instance is global (MusicFont()); the main window makes it before any document is loaded and frees it
// last. Glyph helpers below reach it through that global and build nothing while there is none. Every
// outline handed out is the caller's own copy. Main thread only.

#include "MyUtils.GDIPlus.Font.h"
#include "MyUtils.GDIPlus.KtPath.h"
#include "MyUtils.GDIPlus.PrivateFontCollection.h"
#include "MyUtils.GDIPlus.Types.h"
#include "Vek4.Basic.Common.h"
#include "Vek4.Basic.CoreFont.h"
#include "Vek4.Basic.FontInfo.h"

#include <QHash>
#include <QString>

#include <array>
#include <cstdint>
#include <unordered_map>

class TKtGraphics;

// The name of the embedded resource that holds the core font, and the family it holds.
inline const QString CoreFont_ResourceID = QStringLiteral("CoreTTF");
inline const QString CoreFont_FamilyName = QStringLiteral("Vek4Core");
// Size of the core role's font in millimetres: one design unit is CoreFont_Size / 1000 mm.
constexpr float CoreFont_Size = 6.0f;

class TVek4MusicFont {
public:
    struct TrecCachedTextPathItem_Key {
        TVek4FontUsage FontUsage = fuCore;
        QString Text;
        TGPPointF Pt;
        TTextRectPos PtPos = rpLeftTop;
    };
    struct TrecCachedTextPathItem_Value {
        TGPRectF Bounds;
        TKtPathPtr Path;
    };
    struct TrecCachedCoreCharPathItem_Key {
        char16_t Unicode = 0;
        TGPSizeF BlackBoxSize;
    };
    struct TrecCachedCoreCharPathItem_Value {
        TGPRectF Bounds;
        TKtPathPtr Path;
    };

    // Loads the core font from the resource "CoreTTF" and makes it the font of fuCore; the other roles have
    // no font yet. Should the resource be missing, the core role gets the fallback family of the font layer.
    TVek4MusicFont();
    ~TVek4MusicFont();
    TVek4MusicFont(const TVek4MusicFont &) = delete;
    TVek4MusicFont &operator=(const TVek4MusicFont &) = delete;

    // ---- Fonts of the roles

    // Stores AFont in the role; AFamilyName_Init is the family that was asked for.
    void FontInfoArray_Set(TVek4FontUsage AUsage, const TKtFont &AFont, const QString &AFamilyName_Init);
    // Shares the font of a role that already has the same family, style and size (within 0.01), else makes
    // the font (millimetres).
    void FontInfoArray_Set(TVek4FontUsage AUsage, const TKtFontFamily &AFamily, float AFontSize,
                           int32_t AFontStyle);
    // The same by family name (as the document names it, compared exactly). A family that is not installed
    // is replaced by the installed family that stands in for it, else by the font layer's fallback.
    void FontInfoArray_Set(TVek4FontUsage AUsage, const QString &AFamilyName, float AFontSize,
                           int32_t AFontStyle);
    void FontInfoArray_Set(TVek4FontUsage AUsage, const TrecVek4FontInfo &APFontInfo);
    // The first role (in role order) whose font matches; roles without a font never match; -1 when none.
    int32_t FontInfoArray_IndexOf(const QString &AFamilyName, float AFontSize, int32_t AFontStyle) const;
    int32_t FontInfoArray_IndexOf(const TKtFontFamily &AFamily, float AFontSize, int32_t AFontStyle) const;
    // Every role without a font, fuCore included.
    void FontInfoArray_Clear();
    // The role without a font; its cached string outlines are forgotten.
    void FontInfoArray_ClearRole(TVek4FontUsage AUsage);

    // The role's font; a role without one gives the font of fuDefault.
    TKtFont GetFont(TVek4FontUsage AUsage) const;
    TrecVek4CachedFontInfoItem *GetFontInfoPtr(TVek4FontUsage AUsage);
    const TrecVek4CachedFontInfoItem *GetFontInfoPtr(TVek4FontUsage AUsage) const;
    TKtFont GetCoreFont() const { return GetFont(fuCore); }
    TrecVek4CachedFontInfoItem *GetCoreFont_FontInfoPtr() { return GetFontInfoPtr(fuCore); }
    // The fonts of the roles as a document writes them: for each role with a font the family the document
    // asked for (so opening and saving a document never swaps its families for the stand-ins installed
    // here), its size and style; an empty name, size 0 and regular style for roles without a font.
    TrecVek4FontInfos GetFontInfos() const;
    // 0 for a role without a font.
    float GetFontSize(TVek4FontUsage AUsage) const;
    float GetFontSize_Lyric() const { return GetFontSize(fuLyric); }
    float GetFontSize_TitleTitle() const { return GetFontSize(fuTitle); }
    bool CodePointExsitsForCoreFont(char16_t AUnicode) const;

    // ---- String outlines
    //
    // g is the surface measured on; its page unit must be millimetre, the unit of every role font. Without g
    // or without a font in the role: empty Bounds and no path.

    TKtPathPtr GetTextPath_AtPos_NoCached(const TKtGraphics *g, TVek4FontUsage FontUsage, const QString &Text,
                                          TGPPointF Pt, TTextRectPos PtPos, TGPRectF &Bounds, bool bOnlyCalc);
    // The same through the text-outline cache.
    TKtPathPtr GetCachedTextPath_AtPos(const TKtGraphics *g, TVek4FontUsage FontUsage, const QString &Text,
                                       TGPPointF Pt, TTextRectPos PtPos, TGPRectF &Bounds, bool bOnlyCalc);
    // Measured and outlined unscaled, then both scaled by (ScaleX, ScaleY) about Pt. Not cached.
    TKtPathPtr GetTextPath_AtPos_Scale(const TKtGraphics *g, TVek4FontUsage FontUsage, const QString &Text,
                                       TGPPointF Pt, TTextRectPos PtPos, float ScaleX, float ScaleY,
                                       TGPRectF &Bounds, bool bOnlyCalc);
    // GetTextPath_AtPos_Scale in fuCore of Text with every character c made c + StartUnicode_x0021 - U+0021,
    // so that text written from "!" upwards selects the run of glyphs that begins at StartUnicode_x0021.
    TKtPathPtr CoreFont_GetTextPath_AtPos_Scale_String(const TKtGraphics *g, const QString &Text,
                                                       TGPPointF Pt, TTextRectPos PtPos, float ScaleX,
                                                       float ScaleY, TGPRectF &Bounds,
                                                       char16_t StartUnicode_x0021, bool bOnlyCalc);

    // An outline of a string does not depend on where it is placed, so the cache holds every string once per
    // role and anchor, at the origin, and moves a copy to the point asked for. The index is the entry's
    // number in the order entries were made since the cache was last emptied; -1 when there is none (the
    // key's Pt is not looked at).
    int32_t CachedTextPathArray_IndexOf(const TrecCachedTextPathItem_Key &AKey) const;
    // Forgets the outlines of a role: whoever changes a role's font calls it.
    void CachedTextPathArray_Clear(TVek4FontUsage AFontUsage);
    void CachedTextPathArray_ClearAll();
    int32_t CachedTextPathArray_GetItemCount() const;

    // ---- Glyph outlines

    // The glyph APMusicFontSymbolInfo (an entry of the glyph table or a copy of one with another code point)
    // with its ink box scaled to BlackBoxSize and its reference point at (0, 0). Bounds is that ink box; the
    // outline is built only with g and unless bOnlyCalc.
    TKtPathPtr CreatePath_CoreFont_Char_NoCached(const TKtGraphics *g,
                                                 const TrecVek4CoreFontSymbolInfoItem &APMusicFontSymbolInfo,
                                                 TGPSizeF BlackBoxSize, TGPRectF &Bounds, float &ScaleX,
                                                 float &ScaleY, bool bOnlyCalc);
    // The same through the glyph cache: requests whose sizes differ by less than 0.01 in width and in height
    // share one entry. Without g: empty Bounds and no path.
    TKtPathPtr CreatePath_CoreFont_Char(const TKtGraphics *g,
                                        const TrecVek4CoreFontSymbolInfoItem &APMusicFontSymbolInfo,
                                        TGPSizeF BlackBoxSize, TGPRectF &Bounds, bool bOnlyCalc);
    // The entry's number in the order entries were made, or -1. Entries are also told apart by the box and
    // reference point they were built with: AInfo gives those.
    int32_t CachedCoreCharPathArray_IndexOf(const TrecCachedCoreCharPathItem_Key &AKey,
                                            const TrecVek4CoreFontSymbolInfoItem &AInfo) const;
    void CachedCoreCharPathArray_Clear();
    int32_t CachedCoreCharPathArray_GetItemCount() const;

private:
    struct TTextKey {
        QString Text;
        TTextRectPos PtPos;
        friend bool operator==(const TTextKey &, const TTextKey &) = default;
    };
    struct TTextKeyHash {
        size_t operator()(const TTextKey &K) const noexcept { return qHash(K.Text, size_t(K.PtPos)); }
    };
    struct TTextEntry {
        int32_t Number;
        // Measured and outlined with Pt at the origin.
        TrecCachedTextPathItem_Value Value;
    };
    // The glyph with its box and reference point in design units (two table entries share a code point
    // with boxes a unit apart), and its size in hundredths of a millimetre, rounded.
    struct TCharKey {
        char16_t Unicode;
        int32_t BoxX, BoxY, BoxW, BoxH, RefX, RefY;
        int64_t W100, H100;
        friend bool operator==(const TCharKey &, const TCharKey &) = default;
    };
    static TCharKey CharKey(const TrecVek4CoreFontSymbolInfoItem &AInfo, TGPSizeF ASize);
    struct TCharKeyHash {
        size_t operator()(const TCharKey &K) const noexcept;
    };
    struct TCharEntry {
        int32_t Number;
        TGPSizeF BlackBoxSize;
        TrecCachedCoreCharPathItem_Value Value;
    };
    using TTextCache = std::unordered_map<TTextKey, TTextEntry, TTextKeyHash>;
    using TCharCache = std::unordered_map<TCharKey, TCharEntry, TCharKeyHash>;

    const TTextEntry *FindText(TVek4FontUsage AUsage, const QString &AText, TTextRectPos APtPos) const;
    const TCharEntry *FindChar(const TrecVek4CoreFontSymbolInfoItem &AInfo, TGPSizeF ASize) const;
    // The font of the role itself, without falling back to fuDefault.
    const TKtFont *OwnFont(TVek4FontUsage AUsage) const;

    TKtGDIPlusPrivateFontCollection FPrivateFontCollection;
    std::array<TrecVek4CachedFontInfoItem, FontUsage_Count> FontInfoArray;
    std::array<TKtFont, FontUsage_Count> FFonts;
    // One table per role, so that forgetting a role's outlines does not touch the others.
    std::array<TTextCache, FontUsage_Count> FTextCaches;
    int32_t FTextCount = 0;
    int32_t FTextNumber = 0;
    TCharCache FCharCache;
};

// The global instance; nullptr while there is none.
TVek4MusicFont *MusicFont();
// Makes the global instance (replacing one that exists) and returns it.
TVek4MusicFont *MusicFont_Create();
// Frees the global instance; the owner calls it before the application object goes.
void MusicFont_Free();

// ---------------------------------------------------------------------------------------------
// Glyphs of the core font on the global instance. Without g or without the global instance: empty Bounds
// and no path.

// The glyph scaled uniformly with the digit width: ink box = BlackBox x (ADigitSize.Width / 400 x AScale).
TKtPathPtr CreatePath_CoreFont_Char(const TKtGraphics *g,
                                    const TrecVek4CoreFontSymbolInfoItem &APMusicFontSymbolInfo,
                                    TGPSizeF ADigitSize, float AScale, TGPRectF &Bounds, bool bOnlyCalc);
// A note digit (Digit0..Digit7, or DigitDrum for the face's drum mark) of a face at ADigitSize: spans x from
// -W/2 to W/2 and y from -H to 0. Any other digit (hidden, unknown) or face draws nothing.
TKtPathPtr CreatePath_NoteDigit(const TKtGraphics *g, TVek4Digit Digit, TVek4DigitFace Face,
                                TGPSizeF ADigitSize);
// The character of a drum note: the face-0 drum mark when it has none, else the character in the core font
// or in the drum-pitch role, placed and scaled by the document options.
TKtPathPtr CreatePath_NoteDigit_Drum(const TKtGraphics *g, const TrecVek4DrumPitch &APDrumPitch,
                                     TGPSizeF ADigitSize);
// An accidental with its right edge on x = 0; ssNone draws nothing.
TKtPathPtr CreatePath_Accidental(const TKtGraphics *g, TVek4Accidental Accidental, float AccidentalWidth,
                                 float AccidentalHeight);
// The handwritten dot and strokes, each filling ABounds exactly.
TKtPathPtr CreateScriptDot(const TKtGraphics *g, const TGPRectF &ABounds);
TKtPathPtr CreateScriptLine_Horz(const TKtGraphics *g, const TGPRectF &ABounds);
TKtPathPtr CreateScriptLine_Vert(const TKtGraphics *g, const TGPRectF &ABounds);
