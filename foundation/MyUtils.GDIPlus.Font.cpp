/*
 * Finds font families, loads their faces and serves glyph indexes, outlines and metrics, mostly in
 * em units so that one face fits every font size. A TKtFontFamily is a handle on shared family
 * data, which loads a face per bold and italic combination on first use. Each face reads its
 * metrics when loaded, then caches glyphs and outlines as they are asked for; faces of installed
 * families borrow missing characters from fallback faces. Named families are shared through one
 * registry until ClearFamilyCache empties it. Glyph must run before GlyphOutline, as its result
 * says which face holds the glyph.
 */
#include "MyUtils.GDIPlus.Font.h"

#include "MyUtils.GDIPlus.Common.h"

#include <QFontDatabase>
#include <QSet>
#include <QtEndian>
#include <algorithm>
#include <cmath>

// The data behind a TKtFontFamily, shared by the handles that point to it. It owns its faces, so a
// face pointer is good only while some handle or the registry keeps this data alive.
struct TKtFontFamilyData {
    QString Name;
    QString SystemName; // installed families: the name asked of the system
    QByteArray Data;    // private families: the font file
    bool bPrivate = false;
    // Indexed by the bold and italic bits alone; an entry stays null until Face loads it.
    std::unique_ptr<TKtFontFace> Faces[4];

    TKtFontFace *Face(int32_t AStyle);
    static std::unique_ptr<TKtFontFace> LoadSystemFace(const QString &AName, int32_t AStyle);
    static std::unique_ptr<TKtFontFace> LoadDataFace(const QByteArray &AData);
};

namespace {

// Reads outside the table give 0, so a missing or short table looks like zero values, which
// ReadMetrics then replaces with defaults.
uint16_t ReadU16(const QByteArray &T, int Offset) {
    if (Offset < 0 || Offset + 2 > T.size()) return 0;
    return qFromBigEndian<quint16>(reinterpret_cast<const uchar *>(T.constData()) + Offset);
}
int16_t ReadS16(const QByteArray &T, int Offset) {
    // The cast reinterprets the 16 bits as two's complement: 0xFF38 becomes -200.
    return int16_t(ReadU16(T, Offset));
}

// Returns 0, the index of the missing-glyph shape, when the font has no glyph for the code. Codes
// above 0xFFFF are passed as a surrogate pair, which yields a single glyph.
quint32 GlyphIndexOf(const QRawFont &ARaw, char32_t ACode) {
    QChar chars[2];
    int n = 1;
    if (QChar::requiresSurrogates(ACode)) {
        chars[0] = QChar(QChar::highSurrogate(ACode));
        chars[1] = QChar(QChar::lowSurrogate(ACode));
        n = 2;
    } else {
        chars[0] = QChar(char16_t(ACode));
    }
    quint32 glyphs[2] = {0, 0};
    int numGlyphs = 2;
    if (!ARaw.glyphIndexesForChars(chars, n, glyphs, &numGlyphs) || numGlyphs < 1) return 0;
    return glyphs[0];
}

// Installed is filled once by List and maps lower-case names to their installed spelling, which
// makes lookups ignore case. Families holds the data already handed out, so equal names share
// faces and glyph caches.
struct TFamilyRegistry {
    bool bListed = false;
    QHash<QString, QString> Installed; // lower-case name -> name as installed
    QHash<QString, std::shared_ptr<TKtFontFamilyData>> Families;

    void List() {
        if (bListed) return;
        for (const QString &f : QFontDatabase::families())
            Installed.insert(f.toLower(), f);
        bListed = true;
    }
};

TFamilyRegistry &Registry() {
    static TFamilyRegistry r;
    return r;
}

} // namespace

std::unique_ptr<TKtFontFace> TKtFontFamilyData::LoadSystemFace(const QString &AName, int32_t AStyle) {
    QFont f(AName);
    // Without NoFontMerging Qt could supply glyphs from other fonts by itself, and a missing
    // character would no longer show up as glyph 0, on which the fallback search in Glyph depends.
    f.setStyleStrategy(QFont::StyleStrategy(QFont::PreferOutline | QFont::NoFontMerging));
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setBold(AStyle & FontStyleBold);
    f.setItalic(AStyle & FontStyleItalic);
    // A provisional size; ReadMetrics sets the final one from the font's units per em.
    f.setPixelSize(100);
    auto face = std::make_unique<TKtFontFace>();
    face->FRaw = QRawFont::fromFont(f);
    if (!face->FRaw.isValid()) return nullptr;
    face->FStyle = AStyle;
    face->ReadMetrics();
    return face;
}

std::unique_ptr<TKtFontFace> TKtFontFamilyData::LoadDataFace(const QByteArray &AData) {
    auto face = std::make_unique<TKtFontFace>();
    face->FRaw.loadFromData(AData, 100, QFont::PreferNoHinting);
    if (!face->FRaw.isValid()) return nullptr;
    face->FFontData = AData;
    face->ReadMetrics();
    return face;
}

// Underline and strikeout bits are masked off, since they need no face of their own. A failed load
// is not remembered: the entry stays null and the next call tries again.
TKtFontFace *TKtFontFamilyData::Face(int32_t AStyle) {
    const int32_t k = AStyle & (FontStyleBold | FontStyleItalic);
    if (!Faces[k]) {
        if (bPrivate) {
            // A private font file has one face; every style uses it as it is.
            Faces[k] = LoadDataFace(Data);
        } else {
            Faces[k] = LoadSystemFace(SystemName, k);
            // Private families skip this, so a character missing from their file keeps glyph 0
            // instead of being borrowed from an installed font.
            if (Faces[k]) Faces[k]->FbUseFallback = true;
        }
    }
    return Faces[k].get();
}

void TKtFontFace::ReadMetrics() {
    FRaw.setPixelSize(std::max<qreal>(16, FRaw.unitsPerEm()));
    const QByteArray head = FRaw.fontTable("head");
    const QByteArray hhea = FRaw.fontTable("hhea");
    const QByteArray os2 = FRaw.fontTable("OS/2");
    const QByteArray post = FRaw.fontTable("post");
    UnitsPerEm = ReadU16(head, 18);
    if (UnitsPerEm == 0) UnitsPerEm = uint16_t(std::lround(std::max<qreal>(16, FRaw.unitsPerEm())));
    // With the pixel size equal to the units per em, one pixel is one design unit. Advances and
    // outlines therefore come out in design units, and Glyph and GlyphOutline divide them by
    // UnitsPerEm.
    FRaw.setPixelSize(UnitsPerEm);
    const int hAsc = ReadS16(hhea, 4), hDesc = ReadS16(hhea, 6), hGap = ReadS16(hhea, 8);
    // The last value read from this table takes bytes 76 and 77, hence the minimum of 78.
    if (os2.size() >= 78) {
        WinAscent = ReadU16(os2, 74);
        WinDescent = ReadU16(os2, 76);
        StrikeoutThicknessEm = float(ReadS16(os2, 26)) / UnitsPerEm;
        StrikeoutPosEm = float(ReadS16(os2, 28)) / UnitsPerEm;
    } else if (!hhea.isEmpty()) {
        WinAscent = uint16_t(std::max(0, hAsc));
        // The descender in this table is negative below the baseline, while WinDescent is a
        // positive distance.
        WinDescent = uint16_t(std::max(0, -hDesc));
    } else {
        WinAscent = uint16_t(std::lround(FRaw.ascent()));
        WinDescent = uint16_t(std::lround(FRaw.descent()));
    }
    // The line spacing of a family: its cell height plus the part of the line gap that the cell leaves over.
    const int cell = WinAscent + WinDescent;
    // With an ascender of 900, a descender of -200, a gap of 100 and a cell of 1150, the cell
    // already takes 50 of the gap, so 50 is added and the spacing is 1200. A cell of 1250 uses up
    // the gap and adds nothing.
    const int extra = hhea.isEmpty() ? 0 : std::max(0, hGap - (cell - (hAsc - hDesc)));
    // Ascent and descent can each reach 65535, so the sum is capped before it is narrowed to 16
    // bits.
    LineSpacing = uint16_t(std::min(65535, cell + extra));
    if (post.size() >= 12) {
        // The sign is flipped, so a line below the baseline has a positive position.
        UnderlinePosEm = -float(ReadS16(post, 8)) / UnitsPerEm;
        UnderlineThicknessEm = float(ReadS16(post, 10)) / UnitsPerEm;
    }
    // This order matters: the strikeout thickness may borrow the underline thickness, which must
    // have its default by then.
    if (UnderlineThicknessEm <= 0) UnderlineThicknessEm = 0.05f;
    if (StrikeoutThicknessEm <= 0) StrikeoutThicknessEm = UnderlineThicknessEm;
    if (StrikeoutPosEm <= 0) StrikeoutPosEm = float(WinAscent) / UnitsPerEm / 3;
    AscentEm = float(WinAscent) / UnitsPerEm;
    DescentEm = float(WinDescent) / UnitsPerEm;
    LineSpacingEm = float(LineSpacing) / UnitsPerEm;
}

bool TKtFontFace::HasCharacter(char32_t ACode) const {
    // Looks at this face alone; a character that Glyph would take from a fallback face counts as
    // absent.
    return GlyphIndexOf(FRaw, ACode) != 0;
}

void TKtFontFace::LoadFallbacks() {
    // Set before the search, so it runs once for this face even when no fallback family is
    // installed.
    FbFallbacksLoaded = true;
    QStringList names;
    const QStringList cjk = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
    for (int i = 0; i < cjk.size() && i < 2; ++i)
        names << cjk[i];
    // Broad Latin and symbol coverage (FreeSerif also has musical symbols).
    names << QStringLiteral("DejaVu Sans") << QStringLiteral("FreeSerif");
    TFamilyRegistry &reg = Registry();
    reg.List();
    for (const QString &n : names) {
        const auto it = reg.Installed.constFind(n.toLower());
        if (it == reg.Installed.constEnd()) continue;
        // Fallbacks load in the style of this face. Their order in FFallbacks is what FaceIndex
        // refers to, so entries must not move once glyphs are cached.
        if (auto face = TKtFontFamilyData::LoadSystemFace(*it, FStyle)) FFallbacks.push_back(std::move(face));
    }
}

TKtGlyphRef TKtFontFace::Glyph(char32_t ACode) {
    const auto it = FGlyphs.constFind(ACode);
    if (it != FGlyphs.constEnd()) return *it;
    TKtGlyphRef r;
    const TKtFontFace *face = this;
    r.GlyphIndex = GlyphIndexOf(FRaw, ACode);
    // Control characters below 0x20 are not looked up in the fallbacks; they keep glyph 0 of this
    // face.
    if (r.GlyphIndex == 0 && FbUseFallback && ACode >= 0x20) {
        if (!FbFallbacksLoaded) LoadFallbacks();
        for (size_t k = 0; k < FFallbacks.size(); ++k) {
            const quint32 gi = GlyphIndexOf(FFallbacks[k]->FRaw, ACode);
            if (gi != 0) {
                // FaceIndex 0 means this face and k + 1 means fallback k, so the first fallback is
                // 1.
                r.FaceIndex = int32_t(k + 1);
                r.GlyphIndex = gi;
                face = FFallbacks[k].get();
                break;
            }
        }
    }
    QPointF adv;
    face->FRaw.advancesForGlyphIndexes(&r.GlyphIndex, &adv, 1, QRawFont::UseDesignMetrics);
    // The advance is divided by the units of the face that supplied the glyph, which may differ
    // from this one's: 1024 units out of 2048 give 0.5 em.
    r.AdvanceEm = float(adv.x() / face->UnitsPerEm);
    FGlyphs.insert(ACode, r);
    return r;
}

const TKtPath *TKtFontFace::GlyphOutline(const TKtGlyphRef &AGlyph) {
    // The face index fills the upper 32 bits and the glyph index the lower 32, so equal glyph
    // numbers of different faces stay apart. AGlyph must come from Glyph of this same face,
    // because the index points into its own FFallbacks.
    const quint64 key = (quint64(quint32(AGlyph.FaceIndex)) << 32) | AGlyph.GlyphIndex;
    auto it = FOutlines.constFind(key);
    if (it == FOutlines.constEnd()) {
        TKtFontFace *face = AGlyph.FaceIndex == 0 ? this
                            : size_t(AGlyph.FaceIndex) <= FFallbacks.size()
                                ? FFallbacks[AGlyph.FaceIndex - 1].get()
                                : nullptr;
        std::shared_ptr<TKtPath> outline;
        if (face) {
            const QPainterPath p = face->FRaw.pathForGlyph(AGlyph.GlyphIndex);
            if (!p.isEmpty()) {
                const qreal k = 1.0 / face->UnitsPerEm;
                outline =
                    std::make_shared<TKtPath>(TKtPath::FromQPainterPath(QTransform::fromScale(k, k).map(p)));
                auto source = std::make_shared<TKtGlyphSource>();
                source->FaceKey = face;
                source->Raw = face->FRaw;
                source->FontData = face->FFontData;
                // True when an installed face was asked for italic or bold but the font found is
                // upright or lighter than DemiBold, so the style is not in the font itself.
                // Private faces, which carry their file data, are not marked.
                source->bSynthetic =
                    face->FFontData.isEmpty() &&
                    (((face->FStyle & FontStyleItalic) && face->FRaw.style() == QFont::StyleNormal) ||
                     ((face->FStyle & FontStyleBold) && face->FRaw.weight() < QFont::DemiBold));
                source->Glyph = AGlyph.GlyphIndex;
                source->UnitsPerEm = face->UnitsPerEm;
                const std::vector<QPointF> &pts = outline->Points();
                // The count and the three sample points are taken from the outline after scaling
                // to em units; with 5 points the middle one is index 2.
                source->PointCount = int32_t(pts.size());
                if (!pts.empty()) {
                    source->FirstPoint = pts.front();
                    source->MidPoint = pts[pts.size() / 2];
                    source->LastPoint = pts.back();
                }
                outline->SetGlyphSource(std::move(source));
            }
        }
        // A null outline is stored as well, so a glyph without a shape, such as a space, is not
        // examined again. The cache owns the path; callers get a plain pointer.
        it = FOutlines.insert(key, outline);
    }
    return it->get();
}

TKtFontFamily TKtFontFamily::FromName(const QString &AName) {
    TKtFontFamily r;
    if (AName.trimmed().isEmpty()) return r;
    TFamilyRegistry &reg = Registry();
    const QString key = AName.toLower();
    if (const auto it = reg.Families.constFind(key); it != reg.Families.constEnd()) {
        r.d = *it;
        return r;
    }
    reg.List();
    const auto inst = reg.Installed.constFind(key);
    if (inst == reg.Installed.constEnd()) return r;
    auto data = std::make_shared<TKtFontFamilyData>();
    data->Name = *inst;
    data->SystemName = *inst;
    // The family is registered only once its regular face has loaded, so a failure is tried again
    // on the next request.
    if (!data->Face(FontStyleRegular)) return r;
    reg.Families.insert(key, data);
    r.d = data;
    return r;
}

TKtFontFamily TKtFontFamily::FromNameSubstituted(const QString &AName) {
    TKtFontFamily r = FromName(AName);
    if (r.IsValid()) return r;
    TFamilyRegistry &reg = Registry();
    const QString key = QStringLiteral("\x01") + AName.toLower();
    if (const auto it = reg.Families.constFind(key); it != reg.Families.constEnd()) {
        r.d = *it;
        return r;
    }
    auto data = std::make_shared<TKtFontFamilyData>();
    // Name keeps the requested name even when another font stands in, so GetFamilyName reports
    // what was asked for.
    data->Name = AName;
    data->SystemName = AName;
    if (!data->Face(FontStyleRegular)) {
        // Nothing stands in for the name: take the system's default sans-serif face.
        data->SystemName = QStringLiteral("sans-serif");
        data->Faces[0].reset();
        if (!data->Face(FontStyleRegular)) return r;
    }
    reg.Families.insert(key, data);
    r.d = data;
    return r;
}

// The family is not registered: each call loads its own copy, and FromName does not find it. Its
// name is read from the loaded face, and data that does not load gives an invalid family.
TKtFontFamily TKtFontFamily::FromData(const QByteArray &AData) {
    TKtFontFamily r;
    auto data = std::make_shared<TKtFontFamilyData>();
    data->Data = AData;
    data->bPrivate = true;
    TKtFontFace *face = data->Face(FontStyleRegular);
    if (!face) return r;
    data->Name = face->Raw().familyName();
    r.d = data;
    return r;
}

QString TKtFontFamily::GetFamilyName() const {
    return d ? d->Name : QString();
}

TKtFontFace *TKtFontFamily::Face(int32_t AStyle) const {
    return d ? d->Face(AStyle) : nullptr;
}

namespace TKtGDIPlusFont {

TKtFont CreateFont(const TKtFontFamily &AFontFamily, float FontSize, int32_t FontStyle, TGPUnit FontUnit) {
    TKtFont f;
    f.Size = FontSize;
    f.Unit = FontUnit;
    // Asking for the face here loads it, so a style that cannot be loaded is noticed now. The
    // replacement family is always regular, while the requested size is kept even if it is zero or
    // negative.
    if (AFontFamily.IsValid() && AFontFamily.Face(FontStyle) && FontSize > 0) {
        f.Family = AFontFamily;
        f.Style = FontStyle & 15;
    } else {
        f.Family = TKtFontFamily::FromNameSubstituted(FallbackFamilyName);
        f.Style = FontStyleRegular;
    }
    return f;
}

TKtFont CreateFont(const QString &FamilyName, float FontSize, int32_t FontStyle, TGPUnit FontUnit) {
    return CreateFont(TKtFontFamily::FromName(FamilyName), FontSize, FontStyle, FontUnit);
}

// The character must be in the font itself and have a visible outline, so a space gives false even
// if the font maps it.
bool CodePointExists(const TKtFont &AFont, char32_t AUnicode) {
    TKtFontFace *face = AFont.Face();
    if (!face || !face->HasCharacter(AUnicode)) return false;
    const TKtGlyphRef g = face->Glyph(AUnicode);
    if (g.FaceIndex != 0) return false;
    const TKtPath *p = face->GlyphOutline(g);
    return p && p->GetPointCount() > 0;
}

TKtFontFamily GetFamilyFromFont(const TKtFont &AFont) {
    return AFont.Family;
}
QString GetFamilyNameFromFont(const TKtFont &AFont) {
    return AFont.Family.GetFamilyName();
}

bool GetFontMetrics(const TKtFontFamily &AFontFamily, int32_t FontStyle, uint16_t &UnitsPerEm,
                    uint16_t &WinAscent, uint16_t &WinDescent, uint16_t &LineSpacing) {
    // Values are in design units; the outputs are left untouched when the family has no such face.
    const TKtFontFace *face = AFontFamily.Face(FontStyle);
    if (!face) return false;
    UnitsPerEm = face->UnitsPerEm;
    WinAscent = face->WinAscent;
    WinDescent = face->WinDescent;
    LineSpacing = face->LineSpacing;
    return true;
}

bool GetFontMetrics(const TKtFont &AFont, float &WinAscent, float &WinDescent, float &LineSpacing,
                    float &FontSizePerDesignUnit, const TKtFontFamily *AFontFamily) {
    if (!AFont.IsValid()) return false;
    // A valid AFontFamily replaces only the family; size and style still come from AFont.
    const TKtFontFamily &family = (AFontFamily && AFontFamily->IsValid()) ? *AFontFamily : AFont.Family;
    uint16_t em, asc, desc, ls;
    if (!GetFontMetrics(family, AFont.Style, em, asc, desc, ls) || em == 0) return false;
    // Results are in the unit of AFont.Size: size 5 with 1000 units per em gives a factor of
    // 0.005, so an ascent of 900 becomes 4.5.
    FontSizePerDesignUnit = AFont.Size / em;
    WinAscent = asc * FontSizePerDesignUnit;
    WinDescent = desc * FontSizePerDesignUnit;
    LineSpacing = ls * FontSizePerDesignUnit;
    return true;
}

float GetFontMetrics_WinAscent(const TKtFont &AFont) {
    float a, d, l, k;
    return GetFontMetrics(AFont, a, d, l, k) ? a : 0;
}

float GetFontMetrics_WinDescent(const TKtFont &AFont) {
    float a, d, l, k;
    return GetFontMetrics(AFont, a, d, l, k) ? d : 0;
}

int32_t FontStyleFromQFont(const QFont &AFont) {
    return (AFont.bold() ? FontStyleBold : 0) | (AFont.italic() ? FontStyleItalic : 0) |
           (AFont.underline() ? FontStyleUnderline : 0) | (AFont.strikeOut() ? FontStyleStrikeout : 0);
}

QFont CreateGDIFontFromGDIPlusFont(const TKtFont &AGDIPlusFont) {
    if (!AGDIPlusFont.IsValid()) return QFont();
    QFont f(AGDIPlusFont.Family.GetFamilyName());
    float size = AGDIPlusFont.Size;
    if (AGDIPlusFont.Unit == UnitMillimeter) size = TKtGDIPlusCommon::MillimeterToPoint(size);
    // setPointSize takes whole points, so the size is rounded and held at 1 or more: 4 mm is 11.34
    // points and becomes 11. Converting there and back can therefore change the size.
    f.setPointSize(std::max(1, int(std::nearbyint(size))));
    f.setBold(AGDIPlusFont.Style & FontStyleBold);
    f.setItalic(AGDIPlusFont.Style & FontStyleItalic);
    f.setUnderline(AGDIPlusFont.Style & FontStyleUnderline);
    f.setStrikeOut(AGDIPlusFont.Style & FontStyleStrikeout);
    return f;
}

TKtFont CreateGDIPLusFontFromGDIFont(const QFont &AGDIFont) {
    // A QFont sized in pixels reports no positive point size. The factor 0.75 is 72 / 96, so 16
    // pixels count as 12 points, or about 4.23 mm.
    const qreal pt = AGDIFont.pointSizeF() > 0 ? AGDIFont.pointSizeF() : AGDIFont.pixelSize() * 0.75;
    return CreateFont(AGDIFont.family(), TKtGDIPlusCommon::PointToMillimeter(float(pt)),
                      FontStyleFromQFont(AGDIFont), UnitMillimeter);
}

int32_t GetGPFontStyleFromVCLFontStyles(int32_t AVCLStyles) {
    // Both style sets use the same four low bits, so the conversion only drops the others.
    return AVCLStyles & 15;
}
int32_t GetVCLFontStylesFromGPFontStyle(int32_t AGPStyle) {
    return AGPStyle & 15;
}

// Families already handed out keep their data and faces through their own handles. The next lookup
// lists the installed fonts afresh and builds new data, so old and new handles of one name no
// longer share caches.
void ClearFamilyCache() {
    TFamilyRegistry &reg = Registry();
    reg.bListed = false;
    reg.Installed.clear();
    reg.Families.clear();
}

} // namespace TKtGDIPlusFont
