#pragma once
// A lyric syllable placed under its note: the syllable's centred part centred on the note's x, an opening
// mark before it and the verse number before that, both standing on the syllable's baseline, and the
// extension lines (underlines) that carry a syllable over the following notes.
//
// The score draws extension lines between syllables itself; a syllable draws its own only while
// bLyricPathWithUnderlines is set (the preview of a single syllable).

#include "Vek4.Symbol.Common.h"
#include "Vek4.Symbol.LyricRecord.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

// Set only around the building of a single previewed syllable; see TVek4LyricPathWithUnderlinesScope.
extern bool bLyricPathWithUnderlines;

// Sets bLyricPathWithUnderlines for its lifetime.
class TVek4LyricPathWithUnderlinesScope {
public:
    TVek4LyricPathWithUnderlinesScope() : FOld(bLyricPathWithUnderlines) { bLyricPathWithUnderlines = true; }
    ~TVek4LyricPathWithUnderlinesScope() { bLyricPathWithUnderlines = FOld; }
    TVek4LyricPathWithUnderlinesScope(const TVek4LyricPathWithUnderlinesScope &) = delete;
    TVek4LyricPathWithUnderlinesScope &operator=(const TVek4LyricPathWithUnderlinesScope &) = delete;

private:
    bool FOld;
};

// While one lives on this thread, a syllable outlined once is taken again for every later syllable
// that reads the same for its outline (text, opening mark, verse number, centred part, font role, scale
// and the document's half-width punctuation): the copy shares the first one's points. A page model's build
// opens one for its length, in which fonts and the measuring surface stay as they are; outside one, every
// syllable is outlined on its own. Scopes nest, each with a table of its own.
class TVek4LyricShapesScope {
public:
    struct TShapes;
    struct TShapesDelete {
        void operator()(TShapes *AShapes) const noexcept;
    };
    // A scope's table kept after it closed, for a later scope to open over.
    using TKept = std::unique_ptr<TShapes, TShapesDelete>;

    TVek4LyricShapesScope();
    // Opens over a kept table (a table of its own for nullptr): its outlines are taken again. Only for
    // a table kept while everything the key leaves out was as it is now.
    explicit TVek4LyricShapesScope(TKept AKept);
    ~TVek4LyricShapesScope();
    TVek4LyricShapesScope(const TVek4LyricShapesScope &) = delete;
    TVek4LyricShapesScope &operator=(const TVek4LyricShapesScope &) = delete;
    // Closes the scope early and gives its table away, without the outlines no syllable asked for since it
    // opened, so that a table kept from build to build holds what the last build used.
    TKept Keep();

private:
    TKept FShapes;
    TShapes *FOuter;
};

// The box of Text in the role's font with the characters ACenteredRange centred horizontally on
// ACenterPt.x and the top on ACenterPt.y. With the document's bCompressBiaoDian a final "，" or "。"
// counts half its width. Empty for an empty text, a range that is empty or outside the text, or no font.
void Lyric_MeasureCenteredText(const QString &Text, TVek4FontUsage AFontUsage, TGPPointF ACenterPt,
                               TGPRectF &Box, const TKtRange &ACenteredRange);

struct TrecVek4LyricLayout {
    TGPRectF Bounds_Total;
    TGPRectF Bounds_Text; // the lyric text (from the centred start to the end), scaled
    TGPRectF Bounds_Prefix;
    TGPRectF Bounds_VerseNumber;
    TGPPointF Pt_Prefix; // left-top corners
    TGPPointF Pt_VerseNumber;
    QString LyricText;
    QString PrefixText;
    QString VerseNumberText;
    bool bPrefixIsLeftBiaoDian = false;
    TVek4FontUsage FontUsage_Lyric = fuLyric;
    TVek4FontUsage FontUsage_Prefix = fuLyricPrefix;
    float Scale = 1.0f; // 1 unless the verse's scale differs from it by 0.01 or more
};

// The layout of the record's syllable around (0, 0), uncompressed.
void Lyric_CalcLayout(const TrecVek4SymbolLyric &ARec, TrecVek4LyricLayout &ALayout);

struct TrecVek4LyricUnderlineInfoItem {
    int32_t UnderlineCount = 0;
    TGPRectF CharRect;

    bool IsEmpty() const { return UnderlineCount < 1; }
    void DecCount() {
        if (UnderlineCount > 0) --UnderlineCount;
    }
    void SetToDefault() { *this = TrecVek4LyricUnderlineInfoItem(); }
};

struct TrecVek4LyricUnderlineConnectRangeInfoItem {
    int32_t Deepth = 0; // 0 for the line nearest the text
    TKtRange CharIndexRange;
    float X_Left = 0;
    float X_Right = 0;
};
using TVek4LyricUnderlineConnectRangeInfoArray = std::vector<TrecVek4LyricUnderlineConnectRangeInfoItem>;

struct TrecVek4LyricUnderlineBuffer {
    float Top_FirstUnderline = 0;
    float UnderlineHeight = 0;
    float UnderlineGap = 0;
    std::vector<TrecVek4LyricUnderlineInfoItem> Items; // one per character of the lyric text

    void Initialize(float ATop, float AHeight, float AGap) {
        *this = TrecVek4LyricUnderlineBuffer();
        Top_FirstUnderline = ATop;
        UnderlineHeight = AHeight;
        UnderlineGap = AGap;
    }
    void SetToDefault() { *this = TrecVek4LyricUnderlineBuffer(); }
    void AddItem(const TrecVek4LyricUnderlineInfoItem &AItem) { Items.push_back(AItem); }
    bool IsEmpty() const;
    // Layer k holds every run of consecutive characters with more than k lines.
    TVek4LyricUnderlineConnectRangeInfoArray ToUnderlineConnectRangeInfoArray() const;
    std::vector<TGPRectF> ToUnderlineRectArray() const;
};

class TVek4SymbolLyric : public TVek4SymbolOf<TrecVek4SymbolLyric> {
public:
    explicit TVek4SymbolLyric(const TrecVek4SymbolLyric &ARec);
    explicit TVek4SymbolLyric(TrecVek4SymbolLyric &&ARec);

    TVek4SymbolType SymbolType() const override { return sbstLyric; }
    // The layout's total box, compressed about the origin when the verse is compressed.
    TGPRectF CalcBounds() override;
    void SetSymbolRec(const TrecVek4SymbolLyric &ARec) { SymbolRec = ARec; }

    TrecVek4SymbolPureLyricData *GetPureDataPtr() { return &SymbolRec.Data; }
    bool IsEnglishLyric() const { return SymbolRec.IsEnglishLyric(); }
    bool IsOcupy() const { return SymbolRec.IsOcupy(); }
    // A hint for a pass over many notes that asks whether their first syllable takes width: the kind
    // (the first line) and the record's answer.
    void PrefetchOcupy() const {
        __builtin_prefetch(this);
        __builtin_prefetch(&SymbolRec.ExtraData.bOcupy);
    }

    // The syllable's outline (lyric text, prefix, verse number; its own extension lines only while
    // bLyricPathWithUnderlines is set) and the layout's total box. Uncompressed.
    static void CreatePath_Lyric(const TrecVek4SymbolLyric *APSymbolRec, TGPRectF &Bounds, TKtPathPtr &Path,
                                 bool bOnlyCalc);

    // Extension lines: the first starts at the bottom of the layout's box; Height and the gap between
    // lines come from the record's note style.
    static bool Underline_GetCommonParams(const TrecVek4SymbolLyric *APSymbolRec, float &Top, float &Height,
                                          float &Gap);
    static void Underline_GetBuffer(const TrecVek4SymbolLyric *APSymbolRec,
                                    TrecVek4LyricUnderlineBuffer &Buffer);
    static std::vector<TGPRectF> Underline_GetRectArray(const TrecVek4SymbolLyric *APSymbolRec);
    static void
    Underline_GetRectArray2(const TVek4LyricUnderlineConnectRangeInfoArray &AConnectRangeInfoArray,
                            std::vector<TGPRectF> &ARects, float Gap, float Height, float Top);
    static TVek4LyricUnderlineConnectRangeInfoArray
    Underline_GeConnectRangeInfoArray(const TrecVek4SymbolLyric *APSymbolRec);
    static bool Underline_FirstCharIsWithUnderline(const TrecVek4SymbolLyric *APSymbolRec);
    static bool Underline_LastCharIsWithUnderline(const TrecVek4SymbolLyric *APSymbolRec);

protected:
    void CreateElements() override;

private:
    // CreatePath_Lyric without the outlines shared within a build.
    static void CreatePath_Lyric_Own(const TrecVek4SymbolLyric &ARec, TGPRectF &Bounds, TKtPathPtr &Path,
                                     bool bOnlyCalc);
    // The layout's total box as the last build of the outlines found it: the box Update asks for right
    // after that build, so the layout is worked out once per build.
    std::optional<TGPRectF> FBoundsOfBuild;
};
