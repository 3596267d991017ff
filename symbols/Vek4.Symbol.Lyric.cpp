/*
 * Measures, outlines and underlines one sung syllable: the lyric text, a prefix and a verse number
 * to its left, and the extension lines below it. Lyric_CalcLayout fixes the places, with the
 * centred part's middle on x = 0 and the text's top on y = 0, and both the outline and the
 * extension lines start from that layout. While a TVek4LyricShapesScope is open, boxes and
 * outlines are shared through a thread-local table keyed by all that shapes the syllable.
 * CreateElements builds the drawing element and leaves the box for the next CalcBounds.
 * Compression is applied only in those two methods, so layouts and table entries are always
 * uncompressed.
 */
#include "Vek4.Symbol.Lyric.h"

#include "MyUtils.GDIPlus.Path.h"
#include "MyUtils.GDIPlus.Text.h"
#include "Vek4.Basic.DocOptions.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <deque>
#include <utility>

// When set, the outline also gets the extension lines as rectangles. Syllables then bypass the
// shared table, whose key does not hold the underline counts or the note style.
bool bLyricPathWithUnderlines = false;

namespace {
inline int32_t Len(const QString &S) {
    return int32_t(S.size());
}
} // namespace

namespace {

// Distance from the top of a text box down to the baseline; the layout uses it to line up texts of
// different fonts.
float FontAscent(TVek4FontUsage AUsage) {
    return FontInfo_GetPtr(AUsage)->WinAscent;
}

// The box of AText in the role's font with its left-top corner on Pt; empty without a surface or font.
TGPRectF MeasureAtLT(TVek4FontUsage AUsage, const QString &AText, TGPPointF Pt) {
    TGPRectF box;
    TextPath_GetCachedAtPos(AUsage, AText, Pt, true, box, rpLeftTop);
    return box;
}

// A final comma or full stop drawn at half width, as the document may ask.
bool EndsWithCompressibleMark(const QString &AText) {
    return !AText.isEmpty() && (AText.back() == QChar(0xFF0C) || AText.back() == QChar(0x3002));
}

// The postfix exists and is closing punctuation only: its last character carries no extension line.
bool PostfixIsOnlyClosingMarks(const TrecVek4SymbolPureLyricData &AData) {
    return AData.IsWithPostfixText() && AData.PostfixIsRightBiaoDian();
}

} // namespace

// ACenterPt is the centre in x but the top in y. The whole text is measured at the origin, then
// moved so that the middle of the centred range falls on ACenterPt. With three glyphs 10 wide and
// the first one centred, the range's middle is 5, so the box runs from -5 to 25. Box stays empty
// for an empty text or range, or a range that reaches past the text.
void Lyric_MeasureCenteredText(const QString &Text, TVek4FontUsage AFontUsage, TGPPointF ACenterPt,
                               TGPRectF &Box, const TKtRange &ACenteredRange) {
    Box = TGPRectF();
    if (Text.isEmpty() || ACenteredRange.IsInvalidOrEmpty() || ACenteredRange.GetEndIndex() >= Text.size())
        return;
    const TGPRectF whole = MeasureAtLT(AFontUsage, Text, TGPPointF(0, 0));
    if (RectF_IsEmptyArea(whole)) return;
    Box = whole;
    const TKtFont font = Font_GetByUsage(AFontUsage);
    // Half the mark's width is cut before the centre is taken, so a wholly centred text also
    // moves: three characters 10 wide with a final comma give a width of 25 and a centre of 12.5
    // instead of 15. Only the box changes here, not the glyphs.
    if (DocOptions().Param_Lyric.bCompressBiaoDian && EndsWithCompressibleMark(Text)) {
        const TGPRectF last = TKtGDIPlusText::MeasureStringRange(
            DestGraphics_Get(), Text, font, TGPPointF(0, 0), TKtRange::Create(Len(Text) - 1, 1));
        Box.setWidth(Box.width() - last.width() / 2);
    }
    qreal centerX = Box.center().x();
    // A wholly centred text keeps the centre of the narrowed box. A part is measured within the
    // full string, where the cut at the end plays no role.
    if (!(ACenteredRange.StartIndex == 0 && ACenteredRange.Length == Len(Text))) {
        const TGPRectF part = TKtGDIPlusText::MeasureStringRange(DestGraphics_Get(), Text, font,
                                                                 TGPPointF(0, 0), ACenteredRange);
        centerX = part.center().x();
    }
    Box.translate(ACenterPt.x() - centerX, ACenterPt.y());
}

// The steps build on each other: the text box comes first, its left edge places the prefix, and
// the prefix's left edge places the verse number. Invalid data leaves the default layout, with no
// texts and empty boxes.
void Lyric_CalcLayout(const TrecVek4SymbolLyric &ARec, TrecVek4LyricLayout &ALayout) {
    ALayout = TrecVek4LyricLayout();
    const TrecVek4SymbolPureLyricData &data = ARec.Data;
    if (!data.IsValid()) return;
    ALayout.LyricText = data.GetLyricText();
    ALayout.PrefixText = data.GetPrefixText();
    ALayout.VerseNumberText = ARec.VerseNumberText;
    ALayout.bPrefixIsLeftBiaoDian = data.PrefixIsLeftBiaoDian();
    ALayout.FontUsage_Lyric = ARec.ExtraData.FontUsage;
    ALayout.FontUsage_Prefix = ALayout.bPrefixIsLeftBiaoDian ? ALayout.FontUsage_Lyric : fuLyricPrefix;
    // A scale within 0.01 of 1 becomes exactly 1, so later code can test Scale != 1.0f directly:
    // 1.005 is dropped, 1.02 is kept.
    const bool bScaled = std::fabs(ARec.ExtraData.Scale - 1.0f) >= 0.01f;
    ALayout.Scale = bScaled ? ARec.ExtraData.Scale : 1.0f;

    // 1. The lyric text with its centred part centred on x = 0, top at 0.
    const TKtRange centred = TKtRange::Create(0, data.GetCenteredTextCharCount());
    TGPRectF text;
    Lyric_MeasureCenteredText(ALayout.LyricText, ALayout.FontUsage_Lyric, TGPPointF(0, 0), text, centred);
    // 2. Scaled about the centred part's centre, so that the part stays under the note.
    if (bScaled && !RectF_IsEmptyArea(text))
        text = TGPRectF(text.x() * ALayout.Scale, 0, text.width() * ALayout.Scale,
                        text.height() * ALayout.Scale);
    // Since x = 0 is the centred part's middle, multiplying x and width keeps it in place: a box
    // from -5 to 20 at scale 0.8 becomes -4 to 16.
    ALayout.Bounds_Text = text;
    ALayout.Bounds_Total = text;

    // 4, 5. Prefix and verse number to the left, on the lyric text's baseline.
    const float baseline = FontAscent(ALayout.FontUsage_Lyric) * ALayout.Scale;
    // The edge at which the next item to the left must end. With the text at -5, a prefix 4 wide
    // starts at -9 and a verse number 3 wide at -12; without a prefix the number starts at -8.
    float left = float(text.left());
    if (!ALayout.PrefixText.isEmpty()) {
        const TGPRectF box = MeasureAtLT(ALayout.FontUsage_Prefix, ALayout.PrefixText, TGPPointF(0, 0));
        // The prefix's top is the common baseline less its own ascent: with the baseline 4 below
        // the text's top and an ascent of 3, the prefix starts 1 lower than the text.
        ALayout.Pt_Prefix =
            TGPPointF(left - box.width(), text.top() + baseline - FontAscent(ALayout.FontUsage_Prefix));
        ALayout.Bounds_Prefix = box.translated(ALayout.Pt_Prefix);
        RectF_UnionEx(ALayout.Bounds_Total, ALayout.Bounds_Prefix, false, false);
        left -= float(box.width());
    }
    if (!ALayout.VerseNumberText.isEmpty()) {
        const TGPRectF box = MeasureAtLT(fuLyricVerseIndex, ALayout.VerseNumberText, TGPPointF(0, 0));
        ALayout.Pt_VerseNumber =
            TGPPointF(left - box.width(), text.top() + baseline - FontAscent(fuLyricVerseIndex));
        ALayout.Bounds_VerseNumber = box.translated(ALayout.Pt_VerseNumber);
        RectF_UnionEx(ALayout.Bounds_Total, ALayout.Bounds_VerseNumber, false, false);
    }
}

// ---------------------------------------------------------------------------------------------------
// Extension lines

bool TrecVek4LyricUnderlineBuffer::IsEmpty() const {
    // A buffer without items counts as empty too.
    return std::all_of(Items.begin(), Items.end(),
                       [](const TrecVek4LyricUnderlineInfoItem &I) { return I.IsEmpty(); });
}

// Turns the counts per character into unbroken lines, level by level. Counts 2, 1, 0, 1 give
// characters 0 to 1 and character 3 at depth 0, and character 0 alone at depth 1.
TVek4LyricUnderlineConnectRangeInfoArray
TrecVek4LyricUnderlineBuffer::ToUnderlineConnectRangeInfoArray() const {
    TVek4LyricUnderlineConnectRangeInfoArray result;
    const int32_t n = int32_t(Items.size());
    int32_t maxCount = 0;
    for (const TrecVek4LyricUnderlineInfoItem &item : Items)
        maxCount = std::max(maxCount, item.UnderlineCount);
    for (int32_t depth = 0; depth < maxCount; ++depth) {
        for (int32_t i = 0; i < n;) {
            if (Items[i].UnderlineCount <= depth) {
                ++i;
                continue;
            }
            // Extends the run while the next character still has a line at this depth. Each
            // character in a run has a count of at least 1, which is what Underline_GetBuffer
            // needs to fill in its CharRect.
            int32_t j = i;
            while (j + 1 < n && Items[j + 1].UnderlineCount > depth)
                ++j;
            TrecVek4LyricUnderlineConnectRangeInfoItem r;
            r.Deepth = depth;
            r.CharIndexRange = TKtRange::Create(i, j - i + 1);
            r.X_Left = float(Items[i].CharRect.left());
            r.X_Right = float(Items[j].CharRect.right());
            result.push_back(r);
            i = j + 1;
        }
    }
    return result;
}

std::vector<TGPRectF> TrecVek4LyricUnderlineBuffer::ToUnderlineRectArray() const {
    std::vector<TGPRectF> rects;
    // The order here is gap, height, top, the reverse of Initialize; all three are floats, so the
    // compiler would not notice a swap.
    TVek4SymbolLyric::Underline_GetRectArray2(ToUnderlineConnectRangeInfoArray(), rects, UnderlineGap,
                                              UnderlineHeight, Top_FirstUnderline);
    return rects;
}

// Gives the figures shared by all extension lines of the syllable; all three are 0 when it returns
// false.
bool TVek4SymbolLyric::Underline_GetCommonParams(const TrecVek4SymbolLyric *APSymbolRec, float &Top,
                                                 float &Height, float &Gap) {
    Top = Height = Gap = 0;
    if (!APSymbolRec || !APSymbolRec->Data.IsValid()) return false;
    TrecVek4LyricLayout layout;
    Lyric_CalcLayout(*APSymbolRec, layout);
    // The first line starts at the bottom of the total box, so it also clears a prefix or verse
    // number that reaches lower than the text.
    Top = float(layout.Bounds_Total.bottom());
    const TrecVek4PureNoteStyle *style = GetPureNoteStylePtr(APSymbolRec->NoteStyleIndex);
    Height = style->GetUnderLineHeight();
    // The style's gap runs from line top to line top, while Gap is the clear space between lines.
    // With 0.5 and a thickness of 0.1, Gap is 0.4.
    Gap = style->GetUnderLinesGap() - Height;
    return true;
}

// Adds one item for each character of the lyric text, including those without lines: the items'
// indexes must match the characters, and a count of 0 is what breaks a line in two.
void TVek4SymbolLyric::Underline_GetBuffer(const TrecVek4SymbolLyric *APSymbolRec,
                                           TrecVek4LyricUnderlineBuffer &Buffer) {
    Buffer.SetToDefault();
    float top = 0, height = 0, gap = 0;
    if (!Underline_GetCommonParams(APSymbolRec, top, height, gap)) return;
    Buffer.Initialize(top, height, gap);
    // A copy, because CheckUnderlineArray works on the data itself and the record is const.
    TrecVek4SymbolPureLyricData data = APSymbolRec->Data;
    data.CheckUnderlineArray();
    TrecVek4LyricLayout layout;
    Lyric_CalcLayout(*APSymbolRec, layout);
    const TKtFont font = Font_GetByUsage(layout.FontUsage_Lyric);
    const int32_t start = data.TextCenteredRange.StartIndex;
    const int32_t n = Len(layout.LyricText);
    const TGPPointF origin = layout.Bounds_Text.topLeft();
    for (int32_t i = 0; i < n; ++i) {
        TrecVek4LyricUnderlineInfoItem item;
        // The counts run over the syllable's whole text, the lyric text only from the centred part
        // on, hence the offset by start.
        item.UnderlineCount = data.TextUnderlineCountArray[start + i];
        if (i == n - 1 && PostfixIsOnlyClosingMarks(data)) item.UnderlineCount = 0;
        if (item.UnderlineCount >= 1) {
            TGPRectF r = TKtGDIPlusText::MeasureStringRange(DestGraphics_Get(), layout.LyricText, font,
                                                            origin, TKtRange::Create(i, 1));
            // The character was measured unscaled from the text's left-top corner, so it is scaled
            // about that corner, as the outline is. With the corner at -4 and scale 0.8, a
            // character at 6 moves to -4 + 10 * 0.8 = 4.
            if (layout.Scale != 1.0f)
                r = TGPRectF(origin.x() + (r.x() - origin.x()) * layout.Scale,
                             origin.y() + (r.y() - origin.y()) * layout.Scale, r.width() * layout.Scale,
                             r.height() * layout.Scale);
            item.CharRect = r;
        }
        Buffer.AddItem(item);
    }
}

void TVek4SymbolLyric::Underline_GetRectArray2(
    const TVek4LyricUnderlineConnectRangeInfoArray &AConnectRangeInfoArray, std::vector<TGPRectF> &ARects,
    float Gap, float Height, float Top) {
    ARects.clear();
    for (const TrecVek4LyricUnderlineConnectRangeInfoItem &item : AConnectRangeInfoArray) {
        if (item.CharIndexRange.IsInvalidOrEmpty()) continue;
        // Lines are Height + Gap apart from top to top: with Top 8, Height 0.1 and Gap 0.4, depth
        // 2 lies at 9.
        const float y = Top + item.Deepth * (Height + Gap);
        ARects.emplace_back(item.X_Left, y, item.X_Right - item.X_Left, Height);
    }
}

TVek4LyricUnderlineConnectRangeInfoArray
TVek4SymbolLyric::Underline_GeConnectRangeInfoArray(const TrecVek4SymbolLyric *APSymbolRec) {
    TrecVek4LyricUnderlineBuffer buffer;
    Underline_GetBuffer(APSymbolRec, buffer);
    return buffer.ToUnderlineConnectRangeInfoArray();
}

std::vector<TGPRectF> TVek4SymbolLyric::Underline_GetRectArray(const TrecVek4SymbolLyric *APSymbolRec) {
    TrecVek4LyricUnderlineBuffer buffer;
    Underline_GetBuffer(APSymbolRec, buffer);
    return buffer.ToUnderlineRectArray();
}

bool TVek4SymbolLyric::Underline_FirstCharIsWithUnderline(const TrecVek4SymbolLyric *APSymbolRec) {
    if (!APSymbolRec || !APSymbolRec->Data.IsValid() || !APSymbolRec->Data.IsWithUnderline()) return false;
    TrecVek4SymbolPureLyricData data = APSymbolRec->Data;
    data.CheckUnderlineArray();
    // The first character of the centred part is the one asked about, not a prefix before it.
    return data.TextUnderlineCountArray[data.TextCenteredRange.StartIndex] > 0;
}

bool TVek4SymbolLyric::Underline_LastCharIsWithUnderline(const TrecVek4SymbolLyric *APSymbolRec) {
    if (!APSymbolRec || !APSymbolRec->Data.IsValid() || !APSymbolRec->Data.IsWithUnderline()) return false;
    TrecVek4SymbolPureLyricData data = APSymbolRec->Data;
    data.CheckUnderlineArray();
    // A final closing mark counts as having no line, in step with Underline_GetBuffer.
    return data.TextUnderlineCountArray.back() > 0 && !PostfixIsOnlyClosingMarks(data);
}

// ---------------------------------------------------------------------------------------------------
// The symbol

// ---------------------------------------------------------------------------------------------------
// Outlines shared within a build

namespace {

// All that Lyric_CalcLayout and the outline read from a record (without extension lines), beside the
// fonts and the surface, which a scope keeps as they are. The syllable's parts all follow from its text
// and centred range.
struct TLyricShapeKey {
    QString Text;
    QString VerseNumberText;
    TKtRange Centred;
    // The scale's bit pattern, so that equality and hash always agree, which comparing floats
    // would not ensure for 0 and -0.
    uint32_t ScaleBits = 0;
    TVek4FontUsage FontUsage = fuLyric;
    // An option of the document rather than of the record, but it changes the measured box and so
    // belongs to the key.
    bool bCompressBiaoDian = false;
};

// Equal texts, without a call for the common case of short syllables.
inline bool SameText(const QString &A, const QString &B) {
    const qsizetype n = A.size();
    if (n != B.size()) return false;
    const char16_t *a = QStringView(A).utf16();
    const char16_t *b = QStringView(B).utf16();
    // Copies of a QString share their buffer, so equal lengths and equal pointers settle it
    // without reading the characters.
    if (a == b) return true;
    for (qsizetype i = 0; i < n; ++i)
        if (a[i] != b[i]) return false;
    return true;
}

// Mixes in the length last, so that the border between two texts counts: "ab" with "c" and "a"
// with "bc" give different sequences to hash.
inline uint64_t MixText(uint64_t h, const QString &S) {
    const char16_t *p = QStringView(S).utf16();
    const qsizetype n = S.size();
    for (qsizetype i = 0; i < n; ++i)
        h = (h ^ p[i]) * 0x100000001b3ull;
    return (h ^ uint64_t(n)) * 0x100000001b3ull;
}

// The record's key fields read in place: a look-up that finds its entry copies nothing.
struct TLyricShapeProbe {
    // References into the record: a probe must not outlive the record or key it was made from.
    const QString &Text;
    const QString &VerseNumberText;
    TKtRange Centred;
    uint32_t ScaleBits;
    TVek4FontUsage FontUsage;
    bool bCompressBiaoDian;

    // Must read the same fields as Matches. A new key field has to be added here, in Matches,
    // ToKey and LyricShapeProbe, and where DropUnused rebuilds a probe.
    uint64_t Hash() const {
        uint64_t h = 0xcbf29ce484222325ull;
        h = MixText(h, Text);
        h = MixText(h, VerseNumberText);
        h = (h ^ uint32_t(Centred.StartIndex)) * 0x100000001b3ull;
        h = (h ^ uint32_t(Centred.Length)) * 0x100000001b3ull;
        h = (h ^ ScaleBits) * 0x100000001b3ull;
        h = (h ^ (uint32_t(FontUsage) << 1 | uint32_t(bCompressBiaoDian))) * 0x100000001b3ull;
        // The table picks its slot from the low bits, and multiplication carries differences only
        // upwards, so the high bits are folded back down.
        return h ^ (h >> 29);
    }
    bool Matches(const TLyricShapeKey &K) const {
        // The cheap number fields come first, the texts last.
        return K.Centred.StartIndex == Centred.StartIndex && K.Centred.Length == Centred.Length &&
               K.ScaleBits == ScaleBits && K.FontUsage == FontUsage &&
               K.bCompressBiaoDian == bCompressBiaoDian && SameText(K.Text, Text) &&
               SameText(K.VerseNumberText, VerseNumberText);
    }
    TLyricShapeKey ToKey() const {
        return TLyricShapeKey{Text, VerseNumberText, Centred, ScaleBits, FontUsage, bCompressBiaoDian};
    }
};

TLyricShapeProbe LyricShapeProbe(const TrecVek4SymbolLyric &ARec) {
    return TLyricShapeProbe{ARec.Data.Text,
                            ARec.VerseNumberText,
                            ARec.Data.TextCenteredRange,
                            std::bit_cast<uint32_t>(ARec.ExtraData.Scale),
                            ARec.ExtraData.FontUsage,
                            DocOptions().Param_Lyric.bCompressBiaoDian};
}

struct TLyricShape {
    TGPRectF Bounds;
    TKtPathPtr Path;
    // The ink box of an uncompressed syllable built from Path, once one has added it up.
    TGPRectF BlackBox;
    bool bBlackBoxKnown = false;
};

// The table of the innermost open scope on this thread, or nullptr when none is open, in which
// case nothing is shared.
thread_local TVek4LyricShapesScope::TShapes *GLyricShapes = nullptr;

} // namespace

// A table of open addressing: a slot holds the hash and the entry's number (0 for a free slot), so that a
// probe compares the key's fields only for an equal hash. Entries stay where they are as the table grows.
struct TVek4LyricShapesScope::TShapes {
    struct TEntry {
        TLyricShapeKey Key;
        TLyricShape Shape;
        bool bUsed = true; // asked for since the scope over this table opened
    };
    struct TSlot {
        uint64_t Hash = 0;
        uint32_t Entry = 0; // 1 + the entry's index
    };
    // A deque, because callers hold references to entries while more are appended at the end.
    std::deque<TEntry> Entries;
    // The slot count must stay a power of two, because Mask stands in for a modulo. The table is
    // kept at most half full, so every probe meets a free slot and ends: 256 slots serve 128
    // entries, and the 129th doubles them.
    std::vector<TSlot> Slots = std::vector<TSlot>(256);

    // The entry for the probe, made by AMake when missing.
    template <typename TMake> TLyricShape &FindOrAdd(const TLyricShapeProbe &AProbe, TMake &&AMake) {
        const uint64_t h = AProbe.Hash();
        size_t Mask = Slots.size() - 1;
        size_t i = size_t(h) & Mask;
        for (;; i = (i + 1) & Mask) {
            const TSlot &S = Slots[i];
            // A free slot proves that the key is missing, and i then marks where the new entry
            // goes.
            if (S.Entry == 0) break;
            if (S.Hash == h) {
                TEntry &E = Entries[S.Entry - 1];
                if (AProbe.Matches(E.Key)) {
                    E.bUsed = true;
                    return E.Shape;
                }
            }
        }
        // Made before it is added: an outline that fails adds nothing.
        TLyricShape Made;
        // AMake must not look anything up in this same table: i is kept across the call, and an
        // insertion could take that slot or replace Slots.
        AMake(Made);
        TEntry &E = Entries.emplace_back(TEntry{AProbe.ToKey(), std::move(Made)});
        Slots[i] = TSlot{h, uint32_t(Entries.size())};
        // Growing rebuilds only Slots, so E stays valid for the return.
        if (Entries.size() * 2 > Slots.size()) Grow();
        return E.Shape;
    }

    // Drops the entries not asked for since the last call; the rest count as not asked for again.
    void DropUnused() {
        // When every entry was used, the slots are still right and nothing needs to be rebuilt.
        const bool bAllUsed =
            std::all_of(Entries.begin(), Entries.end(), [](const TEntry &E) { return E.bUsed; });
        if (!bAllUsed) {
            std::deque<TEntry> Old = std::exchange(Entries, {});
            // The slot count stays as it is; fewer entries than before cannot overfill it, so the
            // loop below needs no Grow.
            std::fill(Slots.begin(), Slots.end(), TSlot{});
            const size_t Mask = Slots.size() - 1;
            for (TEntry &E : Old) {
                if (!E.bUsed) continue;
                // Entries do not store their hash, so it is worked out again, and before E is
                // moved, since the probe refers to E's texts.
                const uint64_t h =
                    TLyricShapeProbe{E.Key.Text,      E.Key.VerseNumberText, E.Key.Centred,
                                     E.Key.ScaleBits, E.Key.FontUsage,       E.Key.bCompressBiaoDian}
                        .Hash();
                size_t i = size_t(h) & Mask;
                // Keys in the table are already distinct, so a free slot is all that is looked
                // for.
                while (Slots[i].Entry != 0)
                    i = (i + 1) & Mask;
                Entries.push_back(std::move(E));
                Slots[i] = TSlot{h, uint32_t(Entries.size())};
            }
        }
        for (TEntry &E : Entries)
            E.bUsed = false;
    }

private:
    // Slots carry their hash, so they can be placed anew without touching the entries, whose
    // numbers stay the same.
    void Grow() {
        std::vector<TSlot> Old = std::exchange(Slots, std::vector<TSlot>(Slots.size() * 2));
        const size_t Mask = Slots.size() - 1;
        for (const TSlot &S : Old) {
            if (S.Entry == 0) continue;
            size_t i = size_t(S.Hash) & Mask;
            while (Slots[i].Entry != 0)
                i = (i + 1) & Mask;
            Slots[i] = S;
        }
    }
};

// Defined here because TShapes is a complete type only in this file.
void TVek4LyricShapesScope::TShapesDelete::operator()(TShapes *AShapes) const noexcept {
    delete AShapes;
}

TVek4LyricShapesScope::TVek4LyricShapesScope() : TVek4LyricShapesScope(TKept()) {}

// Goes on with a kept table, or starts a new one when AKept is empty. An inner scope hides the
// outer table altogether, and as each scope restores the pointer it found, scopes must end in the
// reverse order of their opening.
TVek4LyricShapesScope::TVek4LyricShapesScope(TKept AKept)
    : FShapes(AKept ? std::move(AKept) : TKept(new TShapes)), FOuter(GLyricShapes) {
    GLyricShapes = FShapes.get();
}

TVek4LyricShapesScope::~TVek4LyricShapesScope() {
    GLyricShapes = FOuter;
}

// Ends the sharing and hands over the table for a later scope. An entry made in one build survives
// its Keep; if the next build does not ask for it, that build's Keep drops it. The key holds
// neither fonts nor surface, so a kept table may be reused only while both are unchanged.
TVek4LyricShapesScope::TKept TVek4LyricShapesScope::Keep() {
    // Reset before the table leaves, or the pointer could outlive it; the destructor then sets the
    // same value again.
    GLyricShapes = FOuter;
    if (FShapes) FShapes->DropUnused();
    return std::move(FShapes);
}

namespace {
// The table's entry for the record, made on first use; nullptr outside a scope and for a syllable with
// its own extension lines (the preview), which depend on more than the key holds.
using TCreateLyricPath = void (*)(const TrecVek4SymbolLyric &, TGPRectF &, TKtPathPtr &, bool);
TLyricShape *SharedLyricShape(const TrecVek4SymbolLyric &ARec, TCreateLyricPath ACreate) {
    if (!GLyricShapes || bLyricPathWithUnderlines) return nullptr;
    // The outline is built even if the caller wants only the box, so a later drawing call finds it
    // ready. The pointer returned holds until the table drops the entry or is deleted.
    return &GLyricShapes->FindOrAdd(LyricShapeProbe(ARec), [&](TLyricShape &AShape) {
        ACreate(ARec, AShape.Bounds, AShape.Path, false);
    });
}
} // namespace

// Gives the syllable's uncompressed box and outline, from the shared table where there is one.
// Callers apply compression themselves.
void TVek4SymbolLyric::CreatePath_Lyric(const TrecVek4SymbolLyric *APSymbolRec, TGPRectF &Bounds,
                                        TKtPathPtr &Path, bool bOnlyCalc) {
    Path.reset();
    Bounds = TGPRectF();
    if (!APSymbolRec) return;
    const TLyricShape *Shape = SharedLyricShape(*APSymbolRec, &CreatePath_Lyric_Own);
    if (!Shape) return CreatePath_Lyric_Own(*APSymbolRec, Bounds, Path, bOnlyCalc);
    Bounds = Shape->Bounds;
    // A clone, so that the caller can scale or extend its path without changing the table's.
    if (!bOnlyCalc) Path = KtPath_Clone(Shape->Path.get());
}

// Builds straight from the record, without the table. Bounds covers text, prefix and verse number
// but not extension lines, even when these are in the outline. With an empty text box no path is
// made, even if there is a prefix or verse number.
void TVek4SymbolLyric::CreatePath_Lyric_Own(const TrecVek4SymbolLyric &ARec, TGPRectF &Bounds,
                                            TKtPathPtr &Path, bool bOnlyCalc) {
    const TrecVek4SymbolLyric *APSymbolRec = &ARec;
    TrecVek4LyricLayout layout;
    Lyric_CalcLayout(*APSymbolRec, layout);
    Bounds = layout.Bounds_Total;
    if (bOnlyCalc || RectF_IsEmptyArea(layout.Bounds_Text)) return;
    TGPRectF box;
    const TGPPointF at = layout.Bounds_Text.topLeft();
    TKtPathPtr text =
        TextPath_GetCachedAtPos(layout.FontUsage_Lyric, layout.LyricText, at, false, box, rpLeftTop);
    // The layout has already put this corner at its scaled place, so scaling about it must not
    // move it.
    if (text && layout.Scale != 1.0f) TKtGDIPlusPath::PathScaleAt(text.get(), layout.Scale, layout.Scale, at);
    TKtGDIPlusPath::PathAdd(Path, std::move(text), false, true);
    if (!layout.PrefixText.isEmpty()) {
        TKtPathPtr p = TextPath_GetCachedAtPos(layout.FontUsage_Prefix, layout.PrefixText, layout.Pt_Prefix,
                                               false, box, rpLeftTop);
        TKtGDIPlusPath::PathAdd(Path, p.get(), false, true);
    }
    if (!layout.VerseNumberText.isEmpty()) {
        TKtPathPtr p = TextPath_GetCachedAtPos(fuLyricVerseIndex, layout.VerseNumberText,
                                               layout.Pt_VerseNumber, false, box, rpLeftTop);
        TKtGDIPlusPath::PathAdd(Path, p.get(), false, true);
    }
    if (bLyricPathWithUnderlines) {
        for (const TGPRectF &r : Underline_GetRectArray(APSymbolRec)) {
            TKtPathPtr p = TKtGDIPlusPath::CreateRect(r);
            TKtGDIPlusPath::PathAdd(Path, p.get(), false, true);
        }
    }
}

TVek4SymbolLyric::TVek4SymbolLyric(const TrecVek4SymbolLyric &ARec) {
    SetSymbolRec(ARec);
    Create_Finish();
}

TVek4SymbolLyric::TVek4SymbolLyric(TrecVek4SymbolLyric &&ARec) {
    SymbolRec = std::move(ARec);
    Create_Finish();
}

TGPRectF TVek4SymbolLyric::CalcBounds() {
    TGPRectF bounds;
    // The box left by CreateElements is used once and then cleared, so a later call measures the
    // record afresh instead of returning an old box.
    if (FBoundsOfBuild) {
        bounds = *FBoundsOfBuild;
        FBoundsOfBuild.reset();
    } else {
        TKtPathPtr unused;
        CreatePath_Lyric(&SymbolRec, bounds, unused, true);
    }
    // The stored box is uncompressed, so compression is applied exactly once on either path. It
    // scales about the origin and thus keeps the centred part's middle at x = 0: a factor of 0.5
    // turns -5 to 25 into -2.5 to 12.5.
    if (SymbolRec.IsCompress()) {
        const QPointF s = SymbolRec.GetScaleForCompress();
        bounds =
            TGPRectF(bounds.x() * s.x(), bounds.y() * s.y(), bounds.width() * s.x(), bounds.height() * s.y());
    }
    return bounds;
}

// Uses the table's entry directly when it can. A compressed syllable cannot, because its path and
// ink box differ from the entry's.
void TVek4SymbolLyric::CreateElements() {
    FBoundsOfBuild.reset();
    TLyricShape *Shape =
        SymbolRec.IsCompress() ? nullptr : SharedLyricShape(SymbolRec, &CreatePath_Lyric_Own);
    if (Shape) {
        // The element copies the table's path, sharing its points; equal paths give equal ink boxes.
        FBoundsOfBuild = Shape->Bounds;
        AddElement_FillPath(Shape->Path.get());
        if (Shape->bBlackBoxKnown) {
            SetBlackBoxOfElements(Shape->BlackBox);
        } else {
            // The first symbol with this shape works out the ink box, and later ones take it over.
            Shape->BlackBox = BlackBox();
            Shape->bBlackBoxKnown = true;
        }
        return;
    }
    TGPRectF bounds;
    TKtPathPtr path;
    // Inside a scope a compressed syllable still draws on the table here, but through a clone, so
    // the scaling below leaves the shared outline alone.
    CreatePath_Lyric(&SymbolRec, bounds, path, false);
    // Stored before compression, because CalcBounds applies the factor itself.
    FBoundsOfBuild = bounds;
    if (path && SymbolRec.IsCompress()) {
        const QPointF s = SymbolRec.GetScaleForCompress();
        TKtGDIPlusPath::PathScale(path.get(), float(s.x()), float(s.y()));
    }
    AddElement_FillPath(path.get());
}
