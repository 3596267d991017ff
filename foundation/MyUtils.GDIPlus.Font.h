#pragma once
// Font families and fonts of the drawing layer, their cell metrics, and the faces behind them.
//
// A family is a light shared handle: installed families are found by name, private ones come from font data
// in memory. Sizes are floats in the font's unit (millimetres throughout the program). Every face is read
// unhinted at one pixel per design unit, so measuring and outlines never depend on a device. Faces, glyph
// lookups and glyph outlines are cached per family and style for the life of the program (main thread only).

#include "MyUtils.GDIPlus.KtPath.h"
#include "MyUtils.GDIPlus.Types.h"

#include <QByteArray>
#include <QFont>
#include <QHash>
#include <QRawFont>
#include <QString>
#include <memory>
#include <vector>

struct TKtFontFamilyData;

// One glyph as a character maps to it: the face that has it (0 the family's own, 1.. its fallbacks), its
// index there and its advance in ems.
struct TKtGlyphRef {
    int32_t FaceIndex = 0;
    quint32 GlyphIndex = 0;
    float AdvanceEm = 0;
};

// A glyph as a PDF writes it, as text of an embedded font: its face (the face's address is only a key), the
// font file when the face was read from memory, and three points of its outline in ems with their count, by
// which a path is checked to still hold the glyph unchanged.
struct TKtGlyphSource {
    const void *FaceKey = nullptr;
    QRawFont Raw;
    QByteArray FontData;
    // The system made the face's style up (slanted or emboldened outlines): an embedded font would lack it.
    bool bSynthetic = false;
    quint32 Glyph = 0;
    qreal UnitsPerEm = 1000;
    int32_t PointCount = 0;
    QPointF FirstPoint, MidPoint, LastPoint;
};

// One style of a family, with its metrics in ems (font size 1).
class TKtFontFace {
public:
    uint16_t UnitsPerEm = 1000, WinAscent = 0, WinDescent = 0, LineSpacing = 0;
    float AscentEm = 0, DescentEm = 0, LineSpacingEm = 0;
    float UnderlinePosEm = 0.1f, UnderlineThicknessEm = 0.05f; // below the baseline
    float StrikeoutPosEm = 0.3f, StrikeoutThicknessEm = 0.05f; // above the baseline

    bool IsValid() const { return FRaw.isValid(); }
    const QRawFont &Raw() const { return FRaw; }
    bool HasCharacter(char32_t ACode) const;
    // The glyph for a character, looked up in the face and then in its fallbacks; the face's missing-glyph
    // glyph when none has it.
    TKtGlyphRef Glyph(char32_t ACode);
    // The glyph's outline in ems: origin on the baseline at the pen position, y pointing down. Null for a
    // glyph without outline (a space).
    const TKtPath *GlyphOutline(const TKtGlyphRef &AGlyph);

private:
    friend struct TKtFontFamilyData;
    QRawFont FRaw;
    QByteArray FFontData; // faces read from memory: the font file
    bool FbUseFallback = false;
    bool FbFallbacksLoaded = false;
    std::vector<std::unique_ptr<TKtFontFace>> FFallbacks;
    int32_t FStyle = 0;
    QHash<char32_t, TKtGlyphRef> FGlyphs;
    QHash<quint64, std::shared_ptr<TKtPath>> FOutlines;

    void LoadFallbacks();
    void ReadMetrics();
};

class TKtFontFamily {
public:
    TKtFontFamily() = default; // no family
    // An installed family of exactly that name (case ignored); no family when there is none.
    static TKtFontFamily FromName(const QString &AName);
    // The family that the system's font configuration puts in place of AName, kept under the name AName.
    static TKtFontFamily FromNameSubstituted(const QString &AName);
    // A private family from font data; no family when the data is no font.
    static TKtFontFamily FromData(const QByteArray &AData);

    bool IsValid() const { return d != nullptr; }
    QString GetFamilyName() const;
    // The face of a style (bold 1, italic 2; underline and strikeout do not change the face).
    TKtFontFace *Face(int32_t AStyle) const;

    friend bool operator==(const TKtFontFamily &A, const TKtFontFamily &B) { return A.d == B.d; }

private:
    std::shared_ptr<TKtFontFamilyData> d;
};

// A font: family, size in its unit, style bits. A font without family is "no font".
struct TKtFont {
    TKtFontFamily Family;
    float Size = 0;
    int32_t Style = FontStyleRegular;
    TGPUnit Unit = UnitMillimeter;

    bool IsValid() const { return Family.IsValid(); }
    float GetSize() const { return Size; }
    int32_t GetStyle() const { return Style; }
    TGPUnit GetUnit() const { return Unit; }
    TKtFontFace *Face() const { return Family.Face(Style); }
};

namespace TKtGDIPlusFont {

// The family every failed creation falls back to.
inline const QString FallbackFamilyName = QStringLiteral("Arial");

// Never fails: a family that is missing or cannot make the font gives a regular "Arial" font of the same
// size and unit, resolved by the system to its stand-in for that family.
TKtFont CreateFont(const TKtFontFamily &AFontFamily, float FontSize, int32_t FontStyle, TGPUnit FontUnit);
TKtFont CreateFont(const QString &FamilyName, float FontSize, int32_t FontStyle, TGPUnit FontUnit);
// True when the font's own face has an outline for the character (no fallback faces).
bool CodePointExists(const TKtFont &AFont, char32_t AUnicode);
TKtFontFamily GetFamilyFromFont(const TKtFont &AFont);
QString GetFamilyNameFromFont(const TKtFont &AFont);
// Design-unit metrics of a family's style; false for no family.
bool GetFontMetrics(const TKtFontFamily &AFontFamily, int32_t FontStyle, uint16_t &UnitsPerEm,
                    uint16_t &WinAscent, uint16_t &WinDescent, uint16_t &LineSpacing);
// The metrics in the font's unit; AFontFamily, when given and valid, in place of the font's own family.
bool GetFontMetrics(const TKtFont &AFont, float &WinAscent, float &WinDescent, float &LineSpacing,
                    float &FontSizePerDesignUnit, const TKtFontFamily *AFontFamily = nullptr);
float GetFontMetrics_WinAscent(const TKtFont &AFont);
float GetFontMetrics_WinDescent(const TKtFont &AFont);
// The toolkit's font: family name, whole points, style bits; a default QFont for no font.
QFont CreateGDIFontFromGDIPlusFont(const TKtFont &AGDIPlusFont);
TKtFont CreateGDIPLusFontFromGDIFont(const QFont &AGDIFont);
int32_t GetGPFontStyleFromVCLFontStyles(int32_t AVCLStyles);
int32_t GetVCLFontStylesFromGPFontStyle(int32_t AGPStyle);
int32_t FontStyleFromQFont(const QFont &AFont);
// Forgets which installed families were found or missing, after fonts were added to the system.
void ClearFamilyCache();

} // namespace TKtGDIPlusFont
