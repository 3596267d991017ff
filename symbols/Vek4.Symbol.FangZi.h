#pragma once
// Volta brackets: the line over the measures of a first, second or later ending, with a hook at each end and
// the ending's text (such as "1." or "1.2.") under the line at its left. A voice volta (TVek4SymbolFangZi)
// comes from the ".Voice" section; an attached bracket (TVek4SymbolAttachFangZi) from the ".Attachments"
// section, which besides voltas draws a repeat sign without count, a dashed, a solid and a wave line.
//
// The volta text names the passes that play the ending (GetVerseArray), which the page model and playback
// read. Units are millimetres, y down; a volta's origin is the top-left corner of its bracket, and a right
// part (the continuation after a line end) lies to the left of its origin.

#include "Vek4.Symbol.AttachRecords.h"
#include "Vek4.Symbol.Common.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

enum TVek4FangZiContinueType_Left : uint8_t { fzctlLineEnd, fzctlOneMeasure, fzctlTwoMeasure };
enum TVek4FangZiContinueType_Right : uint8_t { fzctrLineStart, fzctrOneMeasure, fzctrTwoMeasure, fzctrNone };

// A range of pass numbers "a-b" gives at most this many numbers, so that no document can ask for billions.
constexpr int32_t FangZi_MaxVerseCount = 10000;

// A volta text taken apart: "shown text" or "shown text+<letter><offset>", the letter 'A' + 4 x left + right
// encoding the continue types.
struct TrecVek4FangZiTextInfo {
    QString RealText = QStringLiteral("1.");
    float ExtraYOffset = 0;
    TVek4FangZiContinueType_Left ContinueType_Left = fzctlLineEnd;
    TVek4FangZiContinueType_Right ContinueType_Right = fzctrLineStart;

    void SetToDefault() { *this = TrecVek4FangZiTextInfo(); }
    bool ValueIsDefault_ContinueType() const {
        return ContinueType_Left == fzctlLineEnd && ContinueType_Right == fzctrLineStart;
    }
    bool ValueIsDefault_ExtraYOffset() const { return ExtraYOffset == 0; }

    friend bool operator==(const TrecVek4FangZiTextInfo &, const TrecVek4FangZiTextInfo &) = default;
};

struct TrecVek4SymbolFangZi {
    TrecVek4NoteStyleIndex NoteStyleIndex;
    TVek4LineSymbolContinueStyle ContinueStyle = lscsFull;
    float FangZiLength = 30.0f;
    float FangZiHeight = 0; // the hooks' height; 0 for the default
    QString Text_ABC = QStringLiteral("1.");

    void SetToDefault() { *this = TrecVek4SymbolFangZi(); }
    void Initialize(TVek4LineSymbolContinueStyle AContinueStyle, float AFangZiLength, float AFangZiHeight,
                    const QString &AText_ABC);
    bool IsFull() const { return ContinueStyle == lscsFull; }
    bool IsLeft() const { return ContinueStyle == lscsLeft; }
    bool IsRight() const { return ContinueStyle == lscsRight; }

    // Never fails: a text that does not parse is all shown text with default continue types. The offset is
    // read with "." whatever the locale.
    static TrecVek4FangZiTextInfo GetInfoFromABCText(const QString &ABCText);
    // The shown text without blanks, followed by "+", the letter and the offset with two decimals unless
    // both are default.
    static QString GetABCTextFromInfo(const TrecVek4FangZiTextInfo &AInfo);
    // "1.2." gives 1, 2; "2-4" gives 2, 3, 4; "I." to "III." (also U+2160..U+2162) give 1 to 3; sorted.
    static std::vector<int32_t> GetVerseArrayFromRealText(const QString &ARealText);
    QString GetRealText() const { return GetInfoFromABCText(Text_ABC).RealText; }
    std::vector<int32_t> GetVerseArray() const { return GetVerseArrayFromRealText(GetRealText()); }

    // Pen width 0.07 main DH, the text's top-left (1 main DW, 0) (centred on the hooks in the old style), the
    // hook height and the bracket's box.
    void GetFangZiParams(float &AThickness, TGPPointF &TextOffset, float &AFangZiHeight,
                         TGPRectF &Bounds) const;

    friend bool operator==(const TrecVek4SymbolFangZi &, const TrecVek4SymbolFangZi &) = default;
};

// The attached bracket's pass numbers, read from its text as a voice volta's.
std::vector<int32_t> AttachFangZi_GetVerseArray(const TrecVek4SymbolAttachFangZi &ARec);

class TVek4SymbolFangZi : public TVek4SymbolOf<TrecVek4SymbolFangZi> {
public:
    explicit TVek4SymbolFangZi(const TrecVek4SymbolFangZi &ARec);
    static std::unique_ptr<TVek4SymbolFangZi> Create_Full(float ALength_Full, const QString &AText,
                                                          float AHeight);
    static std::unique_ptr<TVek4SymbolFangZi> Create_Left(float ALength_Left, const QString &AText,
                                                          float AHeight);
    // A right part has no text.
    static std::unique_ptr<TVek4SymbolFangZi> Create_Right(float ALength_Right, float AHeight);

    TVek4SymbolType SymbolType() const override { return sbstFangZi; }
    // The box of the last build.
    TGPRectF CalcBounds() override { return FBounds; }
    void SetSymbolRec(const TrecVek4SymbolFangZi &ARec) { SymbolRec = ARec; }
    TrecVek4SymbolFangZi *SymbolRecPtr() { return &SymbolRec; }

    bool IsFull() const { return SymbolRec.IsFull(); }
    bool IsLeft() const { return SymbolRec.IsLeft(); }
    bool IsRight() const { return SymbolRec.IsRight(); }
    QString Text() const { return SymbolRec.Text_ABC; }
    // The basic symbol the volta belongs to: for a right part the second source of its attach information.
    int32_t HeaderBasicIndex() const;
    std::vector<int32_t> GetVerseArray() const { return SymbolRec.GetVerseArray(); }

    // The text (whole and left parts) as a fill item, then the bracket as stroke polylines; with bOnlyCalc
    // only the box.
    static TVek4SymbolPathItems CreatePath_FangZi(const TrecVek4SymbolFangZi *APSymbolRec, TGPRectF &Bounds,
                                                  bool bOnlyCalc);
    // The default hook height: 0.8 x the line spacing of the volta text font.
    static float GetFangZiHeight();

protected:
    void CreateElements() override;

private:
    TGPRectF FBounds;
};

class TVek4SymbolAttachFangZi : public TVek4SymbolOf<TrecVek4SymbolAttachFangZi> {
public:
    explicit TVek4SymbolAttachFangZi(const TrecVek4SymbolAttachFangZi &ARec);

    TVek4SymbolType SymbolType() const override { return sbstAttachFangZi; }
    TGPRectF CalcBounds() override { return FBounds; }
    void SetSymbolRec(const TrecVek4SymbolAttachFangZi &ARec) { SymbolRec = ARec; }
    TrecVek4SymbolAttachFangZi *SymbolRecPtr() { return &SymbolRec; }

    bool IsFull() const { return SymbolRec.IsFull(); }
    bool IsLeft() const { return SymbolRec.IsLeft(); }
    bool IsRight() const { return SymbolRec.IsRight(); }
    bool AutoAlign() const { return SymbolRec.bAutoAlign; }
    QString Text() const { return SymbolRec.Text_ABC; }
    float GetLength() const { return SymbolRec.Length; }
    void SetLength(float AValue) { SymbolRec.Length = AValue; }
    // Up and down when it takes room, else nothing; any non-empty set makes it take room.
    TVek4AttachmentsOcupyTypes GetOcupy() const;
    void SetOcupy(TVek4AttachmentsOcupyTypes AValue) { SymbolRec.bOcupy = AValue != 0; }
    std::vector<int32_t> GetVerseArray() const { return AttachFangZi_GetVerseArray(SymbolRec); }
    bool IsFangZiType() const { return SymbolRec.IsFangZiType(); }

protected:
    void CreateElements() override;

private:
    TGPRectF FBounds;
};
