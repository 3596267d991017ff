/*
 * Keeps one font per usage role and turns text and music glyphs into outlines, caching them so
 * that repeated drawing need not build them again. Cached outlines are stored relative to the
 * origin and handed out as clones, so callers may move or scale what they get. Text is cached per
 * role, text and anchor; core font glyphs per code, box and size. The free functions at the end
 * draw through one global instance, which MusicFont_Create must set up first; without it they
 * return null.
 */
#include "Vek4.Basic.MusicFont.h"

#include "MyUtils.GDIPlus.Path.h"
#include "MyUtils.GDIPlus.Surface.h"
#include "MyUtils.GDIPlus.Text.h"
#include "MyUtils.GDIPlus.Transform.h"
#include "MyUtils.Range.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Basic.Position.h"

#include <QDeadlineTimer>

#include <cmath>
#include <memory>

namespace {

constexpr float SizeEps = 0.01f;

bool SameSize(float A, float B) {
    return Math_IsEqual(A, B, SizeEps);
}

// The installed family for a family a document names: itself when installed, else the first installed family
// that stands in for it; no family when neither is there.
TKtFontFamily InstalledFamilyFor(const QString &AFamilyName) {
    TKtFontFamily f = TKtFontFamily::FromName(AFamilyName);
    if (f.IsValid()) return f;
    for (const auto &[family, substitutes] : FontInfo_FamilySubstitutions()) {
        if (family.compare(AFamilyName, Qt::CaseInsensitive) != 0) continue;
        for (const QString &s : substitutes) {
            f = TKtFontFamily::FromName(s);
            if (f.IsValid()) return f;
        }
    }
    return {};
}

// The size key saturates: far past any glyph a page can hold, yet a key one hundredth either side of it is
// still a number. Sizes beyond it (and a size that is no number) share the key at the end of the range.
constexpr int64_t MaxHundredths = int64_t(1) << 50;

int64_t Hundredths(qreal V) {
    const qreal H = V * 100.0;
    // NaN is caught first, since the comparisons below are false for it and llround has no
    // meaningful result. An ordinary size of 3.14159 becomes 314.
    if (std::isnan(H)) return MaxHundredths;
    if (H >= qreal(MaxHundredths)) return MaxHundredths;
    if (H <= -qreal(MaxHundredths)) return -MaxHundredths;
    return std::llround(H);
}

bool InHundredthsRange(int64_t AKey) {
    return AKey >= -MaxHundredths && AKey <= MaxHundredths;
}

// Sizes that share a saturated key are not one size: such a glyph is never cached.
bool IsSaturated(int64_t AKey) {
    return AKey <= -MaxHundredths || AKey >= MaxHundredths;
}

// A plain pointer on purpose: an instance still there when the process ends is left to the system, since
// its fonts must not be released after the toolkit has shut down.
TVek4MusicFont *&GlobalMusicFont() {
    static TVek4MusicFont *instance = nullptr;
    return instance;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Life and fonts

TVek4MusicFont::TVek4MusicFont() {
    // Only fuCore gets a font here; the other roles stay unassigned until FontInfoArray_Set is
    // called for them.
    const int32_t index = FPrivateFontCollection.AddResouceFile(CoreFont_ResourceID);
    const TKtFontFamily family = FPrivateFontCollection.GetFontInfoItem(index).Family;
    FontInfoArray_Set(fuCore, family, CoreFont_Size, FontStyleRegular);
}

TVek4MusicFont::~TVek4MusicFont() = default;

// The overloads below end here when they have to create a font. FFonts and FontInfoArray must
// change together, because OwnFont accepts a role only when both halves are set. AFamilyName_Init
// is the name asked for, which can differ from the family of AFont.
void TVek4MusicFont::FontInfoArray_Set(TVek4FontUsage AUsage, const TKtFont &AFont,
                                       const QString &AFamilyName_Init) {
    if (AUsage >= FontUsage_Count) return;
    float ascent = 0, descent = 0, spacing = 0, perUnit = 0;
    TKtGDIPlusFont::GetFontMetrics(AFont, ascent, descent, spacing, perUnit);
    FFonts[AUsage] = AFont;
    FontInfoArray[AUsage].Initialize(AFamilyName_Init, TKtGDIPlusFont::GetFamilyNameFromFont(AFont), ascent,
                                     descent, spacing, perUnit);
}

void TVek4MusicFont::FontInfoArray_Set(TVek4FontUsage AUsage, const TKtFontFamily &AFamily, float AFontSize,
                                       int32_t AFontStyle) {
    if (AUsage >= FontUsage_Count) return;
    // A role that already has this font lends it, metrics included, which saves creating and
    // measuring a second one. When that role is AUsage itself, nothing is left to do.
    const int32_t same = FontInfoArray_IndexOf(AFamily, AFontSize, AFontStyle);
    if (same >= 0) {
        if (same != AUsage) {
            FFonts[AUsage] = FFonts[same];
            FontInfoArray[AUsage] = FontInfoArray[same];
        }
        return;
    }
    const TKtFont font = TKtGDIPlusFont::CreateFont(AFamily, AFontSize, AFontStyle, UnitMillimeter);
    FontInfoArray_Set(AUsage, font, AFamily.GetFamilyName());
}

void TVek4MusicFont::FontInfoArray_Set(TVek4FontUsage AUsage, const QString &AFamilyName, float AFontSize,
                                       int32_t AFontStyle) {
    if (AUsage >= FontUsage_Count) return;
    const int32_t same = FontInfoArray_IndexOf(AFamilyName, AFontSize, AFontStyle);
    if (same >= 0) {
        if (same != AUsage) {
            FFonts[AUsage] = FFonts[same];
            FontInfoArray[AUsage] = FontInfoArray[same];
        }
        return;
    }
    const TKtFont font =
        TKtGDIPlusFont::CreateFont(InstalledFamilyFor(AFamilyName), AFontSize, AFontStyle, UnitMillimeter);
    FontInfoArray_Set(AUsage, font, AFamilyName);
}

void TVek4MusicFont::FontInfoArray_Set(TVek4FontUsage AUsage, const TrecVek4FontInfo &APFontInfo) {
    FontInfoArray_Set(AUsage, APFontInfo.FamilyName, APFontInfo.Size, APFontInfo.Style);
}

int32_t TVek4MusicFont::FontInfoArray_IndexOf(const QString &AFamilyName, float AFontSize,
                                              int32_t AFontStyle) const {
    // Roles are matched by the family they asked for: the family given may be a stand-in of another name.
    for (int32_t k = 0; k < FontUsage_Count; ++k) {
        const TKtFont &f = FFonts[k];
        if (FontInfoArray[k].IsAssigned() && f.IsValid() && FontInfoArray[k].FamilyName_Init == AFamilyName &&
            f.Style == AFontStyle && SameSize(f.Size, AFontSize))
            return k;
    }
    return -1;
}

int32_t TVek4MusicFont::FontInfoArray_IndexOf(const TKtFontFamily &AFamily, float AFontSize,
                                              int32_t AFontStyle) const {
    if (!AFamily.IsValid()) return -1;
    for (int32_t k = 0; k < FontUsage_Count; ++k) {
        const TKtFont &f = FFonts[k];
        if (FontInfoArray[k].IsAssigned() && f.IsValid() && f.Family == AFamily && f.Style == AFontStyle &&
            SameSize(f.Size, AFontSize))
            return k;
    }
    return -1;
}

void TVek4MusicFont::FontInfoArray_Clear() {
    for (int32_t k = 0; k < FontUsage_Count; ++k) {
        FontInfoArray[k].Free();
        FFonts[k] = TKtFont();
    }
}

void TVek4MusicFont::FontInfoArray_ClearRole(TVek4FontUsage AUsage) {
    if (AUsage >= FontUsage_Count) return;
    FontInfoArray[AUsage].Free();
    FFonts[AUsage] = TKtFont();
    // The role's cached outlines were drawn with the font just dropped, and their key does not
    // name the font, so they have to go with it.
    CachedTextPathArray_Clear(AUsage);
}

// Gives the role's font without a fallback, unlike GetFont, which turns to fuDefault. The outline
// methods rely on this: a role without a font yields no outline instead of one in the default
// face.
const TKtFont *TVek4MusicFont::OwnFont(TVek4FontUsage AUsage) const {
    if (AUsage >= FontUsage_Count || !FontInfoArray[AUsage].IsAssigned() || !FFonts[AUsage].IsValid())
        return nullptr;
    return &FFonts[AUsage];
}

TKtFont TVek4MusicFont::GetFont(TVek4FontUsage AUsage) const {
    if (const TKtFont *f = OwnFont(AUsage)) return *f;
    if (const TKtFont *f = OwnFont(fuDefault)) return *f;
    return TKtFont();
}

TrecVek4CachedFontInfoItem *TVek4MusicFont::GetFontInfoPtr(TVek4FontUsage AUsage) {
    return AUsage < FontUsage_Count ? &FontInfoArray[AUsage] : nullptr;
}

const TrecVek4CachedFontInfoItem *TVek4MusicFont::GetFontInfoPtr(TVek4FontUsage AUsage) const {
    return AUsage < FontUsage_Count ? &FontInfoArray[AUsage] : nullptr;
}

// Assigned roles carry the requested family, so a later FontInfoArray_Set can look for the real
// font again. Unassigned ones are written with an empty name and size 0.
TrecVek4FontInfos TVek4MusicFont::GetFontInfos() const {
    TrecVek4FontInfos r;
    for (int32_t k = 0; k < FontUsage_Count; ++k) {
        if (const TKtFont *f = OwnFont(TVek4FontUsage(k)))
            r.Value[k].Initialize(FontInfoArray[k].FamilyName_Init, f->Size, f->Style);
        else
            r.Value[k].Initialize(QString(), 0, FontInfoStyle_Regular);
    }
    return r;
}

float TVek4MusicFont::GetFontSize(TVek4FontUsage AUsage) const {
    const TKtFont *f = OwnFont(AUsage);
    return f ? f->Size : 0;
}

bool TVek4MusicFont::CodePointExsitsForCoreFont(char16_t AUnicode) const {
    const TKtFont *f = OwnFont(fuCore);
    return f && TKtGDIPlusFont::CodePointExists(*f, AUnicode);
}

// ---------------------------------------------------------------------------------------------
// String outlines

TKtPathPtr TVek4MusicFont::GetTextPath_AtPos_NoCached(const TKtGraphics *g, TVek4FontUsage FontUsage,
                                                      const QString &Text, TGPPointF Pt, TTextRectPos PtPos,
                                                      TGPRectF &Bounds, bool bOnlyCalc) {
    Bounds = TGPRectF();
    const TKtFont *font = OwnFont(FontUsage);
    if (!g || !font) return nullptr;
    // The rectangle already accounts for the anchor PtPos, and its top-left corner is where the
    // outline starts, so Bounds and path agree.
    Bounds = TKtGDIPlusText::MeasureStringAtPos(g, Text, *font, Pt, PtPos, &font->Family);
    if (bOnlyCalc) return nullptr;
    return TKtGDIPlusPath::CreateTextPath_AtLT(*font, Text, Bounds.topLeft(), &font->Family);
}

// The position is not in the key, as entries are stored for the origin. The pointer goes into the
// cache and is void once that role's cache is cleared.
const TVek4MusicFont::TTextEntry *TVek4MusicFont::FindText(TVek4FontUsage AUsage, const QString &AText,
                                                           TTextRectPos APtPos) const {
    if (AUsage >= FontUsage_Count) return nullptr;
    const TTextCache &cache = FTextCaches[AUsage];
    const auto it = cache.find(TTextKey{AText, APtPos});
    return it == cache.end() ? nullptr : &it->second;
}

TKtPathPtr TVek4MusicFont::GetCachedTextPath_AtPos(const TKtGraphics *g, TVek4FontUsage FontUsage,
                                                   const QString &Text, TGPPointF Pt, TTextRectPos PtPos,
                                                   TGPRectF &Bounds, bool bOnlyCalc) {
    Bounds = TGPRectF();
    const TKtFont *font = OwnFont(FontUsage);
    if (!g || !font) return nullptr;
    // A surface in another unit measures nothing and places the outline at the origin: not a placement the
    // cache can move, and no case worth keeping.
    if (g->GetPageUnit() != font->Unit)
        return GetTextPath_AtPos_NoCached(g, FontUsage, Text, Pt, PtPos, Bounds, bOnlyCalc);
    const TTextEntry *entry = FindText(FontUsage, Text, PtPos);
    if (!entry) {
        TTextEntry e;
        e.Number = FTextNumber++;
        // Built at the origin and with bOnlyCalc off, even if the caller wants only Bounds, so
        // that the entry also serves later drawing at other positions.
        e.Value.Path =
            GetTextPath_AtPos_NoCached(g, FontUsage, Text, TGPPointF(0, 0), PtPos, e.Value.Bounds, false);
        entry = &FTextCaches[FontUsage].emplace(TTextKey{Text, PtPos}, std::move(e)).first->second;
        ++FTextCount;
    }
    // Moving the stored box replaces measuring: a box at (-2, -5) with Pt (10, 20) lands at (8,
    // 15), its size unchanged.
    Bounds = entry->Value.Bounds.translated(Pt);
    if (bOnlyCalc) return nullptr;
    // The clone is what gets moved; translating the stored path would shift it for the next
    // caller.
    TKtPathPtr p = KtPath_Clone(entry->Value.Path.get());
    TKtGDIPlusPath::PathTranslate(p.get(), Pt);
    return p;
}

TKtPathPtr TVek4MusicFont::GetTextPath_AtPos_Scale(const TKtGraphics *g, TVek4FontUsage FontUsage,
                                                   const QString &Text, TGPPointF Pt, TTextRectPos PtPos,
                                                   float ScaleX, float ScaleY, TGPRectF &Bounds,
                                                   bool bOnlyCalc) {
    TKtPathPtr p = GetTextPath_AtPos_NoCached(g, FontUsage, Text, Pt, PtPos, Bounds, bOnlyCalc);
    if (!g || !OwnFont(FontUsage)) return p;
    // Box and outline scale about Pt, so the anchor stays where it was: with Pt.x 10 and ScaleX 2,
    // a left edge at 8 moves to 10 + (8 - 10) * 2 = 6.
    Bounds = TKtGDIPlusTransform::Rect_ScaleAt(Bounds, Pt, ScaleX, ScaleY);
    TKtGDIPlusPath::PathScaleAt(p.get(), ScaleX, ScaleY, Pt);
    return p;
}

TKtPathPtr TVek4MusicFont::CoreFont_GetTextPath_AtPos_Scale_String(
    const TKtGraphics *g, const QString &Text, TGPPointF Pt, TTextRectPos PtPos, float ScaleX, float ScaleY,
    TGPRectF &Bounds, char16_t StartUnicode_x0021, bool bOnlyCalc) {
    QString shifted = Text;
    // Code 0x21 is mapped to StartUnicode_x0021 and the codes after it follow in step. With a
    // start of 0xF021 delta is 0xF000, and 0x41 becomes 0xF041. A space (0x20) lands one code
    // before the start.
    const int delta = int(StartUnicode_x0021) - 0x21;
    for (QChar &c : shifted)
        c = QChar(char16_t(int(c.unicode()) + delta));
    return GetTextPath_AtPos_Scale(g, fuCore, shifted, Pt, PtPos, ScaleX, ScaleY, Bounds, bOnlyCalc);
}

int32_t TVek4MusicFont::CachedTextPathArray_IndexOf(const TrecCachedTextPathItem_Key &AKey) const {
    const TTextEntry *e = FindText(AKey.FontUsage, AKey.Text, AKey.PtPos);
    return e ? e->Number : -1;
}

void TVek4MusicFont::CachedTextPathArray_Clear(TVek4FontUsage AFontUsage) {
    if (AFontUsage >= FontUsage_Count) return;
    // The size is taken off before the cache is emptied. FTextNumber keeps running, so numbers
    // still held by other roles are not handed out again: with items 0 to 4, clearing a role that
    // owns two leaves a count of 3, and the next new text gets number 5.
    FTextCount -= int32_t(FTextCaches[AFontUsage].size());
    FTextCaches[AFontUsage].clear();
}

void TVek4MusicFont::CachedTextPathArray_ClearAll() {
    for (TTextCache &c : FTextCaches)
        c.clear();
    FTextCount = 0;
    FTextNumber = 0;
}

int32_t TVek4MusicFont::CachedTextPathArray_GetItemCount() const {
    return FTextCount;
}

// ---------------------------------------------------------------------------------------------
// Glyph outlines

TKtPathPtr TVek4MusicFont::CreatePath_CoreFont_Char_NoCached(
    const TKtGraphics *g, const TrecVek4CoreFontSymbolInfoItem &APMusicFontSymbolInfo, TGPSizeF BlackBoxSize,
    TGPRectF &Bounds, float &ScaleX, float &ScaleY, bool bOnlyCalc) {
    Bounds = TGPRectF();
    ScaleX = ScaleY = 0;
    const TrecVek4CachedFontInfoItem &info = FontInfoArray[fuCore];
    const float U = info.FontSizePerDesignUnit;
    const TGPRectF &BB = APMusicFontSymbolInfo.BlackBox;
    const TGPPointF &R = APMusicFontSymbolInfo.RefPt;
    // The box sides and U are divisors below; !(U > 0) rejects NaN as well as zero and negative
    // values.
    if (!(U > 0) || BB.width() == 0 || BB.height() == 0) return nullptr;
    const float W = float(BlackBoxSize.width()), H = float(BlackBoxSize.height());
    // The scales stretch the ink box to BlackBoxSize, each axis on its own. With U = 0.01, a box
    // 500 units wide and W = 10, ScaleX is 10 / 5 = 2.
    ScaleX = W / (U * float(BB.width()));
    ScaleY = H / (U * float(BB.height()));
    // Design units grow upwards and the page downwards, hence the minus on y. Bounds is relative
    // to the reference point: with BB.x 100, R.x 50, U 0.01 and ScaleX 2 the box starts at x = 1.
    Bounds = TGPRectF((BB.x() - R.x()) * U * ScaleX, -(BB.y() - R.y()) * U * ScaleY, W, H);
    const TKtFont *font = OwnFont(fuCore);
    if (bOnlyCalc || !g || !font) return nullptr;
    // The top of the text line lies CoreFont_LineAscent units above the baseline, so this corner puts the
    // reference point on the origin. The glyph is taken by its code point alone: some glyphs of the core font
    // sit on code points that text layout would treat as blanks.
    const TGPPointF lt(-R.x() * U, -(CoreFont_LineAscent - R.y()) * U);
    TKtPathPtr p = TKtGDIPlusPath::CreateTextPath_AtLT(*font, QString(QChar(APMusicFontSymbolInfo.Unicode)),
                                                       lt, &font->Family);
    // The reference point already sits on the origin, so scaling leaves it in place and the ink
    // box comes to match Bounds.
    TKtGDIPlusPath::PathScale(p.get(), ScaleX, ScaleY);
    return p;
}

size_t TVek4MusicFont::TCharKeyHash::operator()(const TCharKey &K) const noexcept {
    return qHashMulti(0, K.Unicode, K.BoxX, K.BoxY, K.BoxW, K.BoxH, K.RefX, K.RefY, K.W100, K.H100);
}

// The box and reference point belong to the key because they decide scale and placement: one code
// described by two different symbol entries must not share an outline. Sizes go in as hundredths,
// so 2.001 and 2.004 both give 200.
TVek4MusicFont::TCharKey TVek4MusicFont::CharKey(const TrecVek4CoreFontSymbolInfoItem &AInfo,
                                                 TGPSizeF ASize) {
    const TGPRectF &BB = AInfo.BlackBox;
    return TCharKey{AInfo.Unicode,
                    int32_t(std::lround(BB.x())),
                    int32_t(std::lround(BB.y())),
                    int32_t(std::lround(BB.width())),
                    int32_t(std::lround(BB.height())),
                    int32_t(std::lround(AInfo.RefPt.x())),
                    int32_t(std::lround(AInfo.RefPt.y())),
                    Hundredths(ASize.width()),
                    Hundredths(ASize.height())};
}

// Tries the exact key and then the eight around it, as rounding can split nearly equal sizes:
// 2.004 is stored under 200 while 2.006 looks under 201. A neighbour counts only if its recorded,
// unrounded size matches too; 1.986 has the neighbouring key 199 but is 0.018 away from 2.004.
const TVek4MusicFont::TCharEntry *TVek4MusicFont::FindChar(const TrecVek4CoreFontSymbolInfoItem &AInfo,
                                                           TGPSizeF ASize) const {
    const TCharKey key = CharKey(AInfo, ASize);
    if (IsSaturated(key.W100) || IsSaturated(key.H100)) return nullptr;
    if (const auto it = FCharCache.find(key); it != FCharCache.end()) return &it->second;
    // A size near the edge of its hundredth may have its match in the neighbouring one.
    for (int64_t dw = -1; dw <= 1; ++dw)
        for (int64_t dh = -1; dh <= 1; ++dh) {
            if (dw == 0 && dh == 0) continue;
            TCharKey near = key;
            near.W100 += dw;
            near.H100 += dh;
            // A saturated key has no neighbour past the end of the range.
            if (!InHundredthsRange(near.W100) || !InHundredthsRange(near.H100)) continue;
            const auto it = FCharCache.find(near);
            if (it != FCharCache.end() &&
                SameSize(float(it->second.BlackBoxSize.width()), float(ASize.width())) &&
                SameSize(float(it->second.BlackBoxSize.height()), float(ASize.height())))
                return &it->second;
        }
    return nullptr;
}

// The outline comes back with its reference point on the origin, and placing it is up to the
// caller. A miss stores the outline even for a bounds-only call, so measuring first and drawing
// after builds it once.
TKtPathPtr
TVek4MusicFont::CreatePath_CoreFont_Char(const TKtGraphics *g,
                                         const TrecVek4CoreFontSymbolInfoItem &APMusicFontSymbolInfo,
                                         TGPSizeF BlackBoxSize, TGPRectF &Bounds, bool bOnlyCalc) {
    Bounds = TGPRectF();
    if (!g) return nullptr;
    const TCharKey key = CharKey(APMusicFontSymbolInfo, BlackBoxSize);
    if (IsSaturated(key.W100) || IsSaturated(key.H100)) {
        float sx, sy;
        return CreatePath_CoreFont_Char_NoCached(g, APMusicFontSymbolInfo, BlackBoxSize, Bounds, sx, sy,
                                                 bOnlyCalc);
    }
    const TCharEntry *entry = FindChar(APMusicFontSymbolInfo, BlackBoxSize);
    if (!entry) {
        TCharEntry e;
        // Entries leave this cache only all at once, so the size before insertion is a number not
        // yet in use.
        e.Number = int32_t(FCharCache.size());
        e.BlackBoxSize = BlackBoxSize;
        float sx, sy;
        e.Value.Path = CreatePath_CoreFont_Char_NoCached(g, APMusicFontSymbolInfo, BlackBoxSize,
                                                         e.Value.Bounds, sx, sy, false);
        entry = &FCharCache.emplace(key, std::move(e)).first->second;
    }
    Bounds = entry->Value.Bounds;
    return bOnlyCalc ? nullptr : KtPath_Clone(entry->Value.Path.get());
}

int32_t TVek4MusicFont::CachedCoreCharPathArray_IndexOf(const TrecCachedCoreCharPathItem_Key &AKey,
                                                        const TrecVek4CoreFontSymbolInfoItem &AInfo) const {
    // AKey names only code and size; box and reference point come from AInfo and must be the ones
    // used when the glyph was cached, or the lookup misses.
    const TCharEntry *e = FindChar(AInfo.WithUnicode(AKey.Unicode), AKey.BlackBoxSize);
    return e ? e->Number : -1;
}

void TVek4MusicFont::CachedCoreCharPathArray_Clear() {
    FCharCache.clear();
}

int32_t TVek4MusicFont::CachedCoreCharPathArray_GetItemCount() const {
    return int32_t(FCharCache.size());
}

// ---------------------------------------------------------------------------------------------
// The global instance

TVek4MusicFont *MusicFont() {
    return GlobalMusicFont();
}

TVek4MusicFont *MusicFont_Create() {
    // Freeing first keeps at most one instance. Pointers obtained earlier from MusicFont() no
    // longer refer to a live object afterwards.
    MusicFont_Free();
    GlobalMusicFont() = new TVek4MusicFont();
    return GlobalMusicFont();
}

void MusicFont_Free() {
    delete GlobalMusicFont();
    // Resetting the pointer lets MusicFont() report null and makes a repeated call harmless, as
    // deleting null does nothing.
    GlobalMusicFont() = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Glyphs on the global instance

namespace {

TKtPathPtr GlyphAt(const TKtGraphics *g, const TrecVek4CoreFontSymbolInfoItem &AInfo, TGPSizeF ASize) {
    TVek4MusicFont *mf = MusicFont();
    TGPRectF bounds;
    return mf ? mf->CreatePath_CoreFont_Char(g, AInfo, ASize, bounds, false) : nullptr;
}

// Script glyphs have their reference point on the top-left corner of their ink box.
TKtPathPtr ScriptGlyphFilling(const TKtGraphics *g, const TrecVek4CoreFontSymbolInfoItem &AInfo,
                              const TGPRectF &ABounds) {
    TKtPathPtr p = GlyphAt(g, AInfo, ABounds.size());
    TKtGDIPlusPath::PathTranslate(p.get(), ABounds.topLeft());
    return p;
}

} // namespace

TKtPathPtr CreatePath_CoreFont_Char(const TKtGraphics *g,
                                    const TrecVek4CoreFontSymbolInfoItem &APMusicFontSymbolInfo,
                                    TGPSizeF ADigitSize, float AScale, TGPRectF &Bounds, bool bOnlyCalc) {
    Bounds = TGPRectF();
    TVek4MusicFont *mf = MusicFont();
    if (!mf) return nullptr;
    // Turns design units into page units. If the digit is 0.01 times CoreFont_DigitInkWidth wide
    // and AScale is 2, k is 0.02 and a box 300 units wide comes out 6 wide. The height uses the
    // same k, so the height in ADigitSize plays no part.
    const float k = float(ADigitSize.width()) / CoreFont_DigitInkWidth * AScale;
    const TGPSizeF size(float(APMusicFontSymbolInfo.BlackBox.width()) * k,
                        float(APMusicFontSymbolInfo.BlackBox.height()) * k);
    return mf->CreatePath_CoreFont_Char(g, APMusicFontSymbolInfo, size, Bounds, bOnlyCalc);
}

TKtPathPtr CreatePath_NoteDigit(const TKtGraphics *g, TVek4Digit Digit, TVek4DigitFace Face,
                                TGPSizeF ADigitSize) {
    TrecVek4DebugInfo &debug = DebugInfo();
    debug.Counters[2] = int32_t(QDeadlineTimer::current().deadline());
    debug.Counters[3] = 0;
    // Nine glyphs per face: the digits 0 to 7 and the drum mark. A hidden or unknown digit would otherwise
    // land on a glyph of the next run.
    if (Digit > DigitDrum || Face > dfFace3) return nullptr;
    // The faces follow one another from 0x30 in runs of nine: face value 1 with digit 3 gives 0x30
    // + 9 + 3 = 0x3C. A new face must keep this layout in the font.
    const char16_t code = char16_t(0x0030 + 9 * Face + Digit);
    debug.Counters[3] = 1;
    return GlyphAt(g, CoreFontSymbol_Digit0.WithUnicode(code), ADigitSize);
}

TKtPathPtr CreatePath_NoteDigit_Drum(const TKtGraphics *g, const TrecVek4DrumPitch &APDrumPitch,
                                     TGPSizeF ADigitSize) {
    TVek4MusicFont *mf = MusicFont();
    if (!g || !mf) return nullptr;
    if (APDrumPitch.DrumChar.unicode() == 0)
        return GlyphAt(g, CoreFontSymbol_Digit0.WithUnicode(0x0030 + DigitDrum), ADigitSize);
    const TrecVek4DocOptionsParam_DrumPitchChar &opt = DocOptions().Param_DrumPitchChar;
    const QString text(APDrumPitch.DrumChar);
    const qreal W = ADigitSize.width(), H = ADigitSize.height();
    if (APDrumPitch.bUseCoreFont) {
        TKtPathPtr p =
            TKtGDIPlusPath::CreateTextPath(g, mf->GetFont(fuCore), text, TGPPointF(0, 0), rpMiddleBaseline);
        // Scaled before it is moved, so that the offset, given in multiples of the digit size, is
        // not scaled as well.
        TKtGDIPlusPath::PathScale(p.get(), opt.CoreFont_Scale, opt.CoreFont_Scale);
        TKtGDIPlusPath::PathTranslate(p.get(), float(opt.CoreFont_OffsetCoef.x() * W),
                                      float(opt.CoreFont_OffsetCoef.y() * H));
        return p;
    }
    TKtPathPtr p = TKtGDIPlusPath::CreateTextPath(
        g, mf->GetFont(fuDrumPitch), text,
        TGPPointF(opt.ExternalFont_OffsetCoef.x() * W, opt.ExternalFont_OffsetCoef.y() * H),
        rpMiddleBaseline);
    // The outline follows the ratio of this digit to the normal one: a digit twice as wide and
    // high gives 2 * ExternalFont_ScaleX across and 2 down. The test keeps a zero normal size from
    // becoming a divisor; the outline then stays unscaled.
    const TGPSizeF N = DocOptions().GetNormalStyleDigitSize();
    if (N.width() > 0 && N.height() > 0)
        TKtGDIPlusPath::PathScale(p.get(), float(W / N.width() * opt.ExternalFont_ScaleX),
                                  float(H / N.height()));
    return p;
}

TKtPathPtr CreatePath_Accidental(const TKtGraphics *g, TVek4Accidental Accidental, float AccidentalWidth,
                                 float AccidentalHeight) {
    char16_t code;
    switch (Accidental) {
    case ssSharp:
        code = 0x0022;
        break;
    case ssFlat:
        code = 0x0023;
        break;
    case ssNatural:
        code = 0x0021;
        break;
    default:
        return nullptr;
    }
    // The symbol entry of the natural serves all three codes, and the glyph is stretched to the
    // given width and height without regard to its proportions.
    return GlyphAt(g, CoreFontSymbol_Natural.WithUnicode(code), TGPSizeF(AccidentalWidth, AccidentalHeight));
}

TKtPathPtr CreateScriptDot(const TKtGraphics *g, const TGPRectF &ABounds) {
    return ScriptGlyphFilling(g, CoreFontSymbol_ScriptDot, ABounds);
}

// The glyph is stretched to both sides of ABounds, so the rectangle's height sets the thickness of
// the line and its width the length.
TKtPathPtr CreateScriptLine_Horz(const TKtGraphics *g, const TGPRectF &ABounds) {
    return ScriptGlyphFilling(g, CoreFontSymbol_ScriptHorz, ABounds);
}

TKtPathPtr CreateScriptLine_Vert(const TKtGraphics *g, const TGPRectF &ABounds) {
    return ScriptGlyphFilling(g, CoreFontSymbol_ScriptVert, ABounds);
}
