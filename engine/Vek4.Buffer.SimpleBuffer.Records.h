#pragma once
// The small records of the page model: songs, paragraphs, pages, volta brackets of the voice, meter /
// key / tempo events, brace extents and ties across a line break. Plain values; the page model keeps
// arrays of them that refer to basic symbols by index.

#include "MyUtils.GDIPlus.Types.h"
#include "MyUtils.Range.h"
#include "Vek4.Basic.Position.h"
#include "Vek4.Symbol.AttachRecords.h"
#include "Vek4.Symbol.Records.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

// One song (a "section" of the engine): basic symbols up to a Return that starts a new section,
// which belongs to the song it ends, or up to the end of the score.
struct TrecVek4SectionInfoItem {
    TKtRange BasicIndexRange;
    TKtRange MeasureIndexRange;
    TKtRange LineIndexRange;
    TKtRange SystemMeasureIndexRange;
    TKtRange SystemLineIndexRange;
    TrecVek5MeterAndKeyAndTempo InitMeterAndKeyAndTempo_FromTitleBlock;

    TrecVek4SectionInfoItem() { SetToDefault(); }
    void SetToDefault();
};

// A run of basic symbols ended by a Return (included) or by the end of the score.
struct TrecVek4ParagraphInfoItem {
    TKtRange BasicIndexRange;
    TKtRange MeasureIndexRange;
    TKtRange LineIndexRange;
    TrecVek4SymbolReturnPrivateOptions Options; // of the ending Return; defaults without one

    void SetToDefault() { *this = TrecVek4ParagraphInfoItem(); }
};

// The black box and the layout box of something on a page.
struct TrecVek4PageBoundsInfo {
    TGPRectF Black;
    TGPRectF Layout;
};

struct TrecVek4PageInfoItem {
    TKtRange LineIndexRange;
    TKtRange MeasureIndexRange;
    TKtRange BasicIndexRange;
    TrecVek4PageBoundsInfo Bounds;

    void SetToDefault() { *this = TrecVek4PageInfoItem(); }
};

// One volta bracket written in the voice.
struct TrecVek4FangZiInfoItem {
    TKtRange MeasureIndexRange;
    QString Text_ABC;   // as written
    bool bWrap = false; // continued on the next line: drawn as a left and a right part
    TKtRange BasicIndexRange_Full;
    TKtRange BasicIndexRange_Left;
    TKtRange BasicIndexRange_Right;
    bool bFangZiStartIsAtLineStart = false;
    bool bFangZiEndIsAtLineEnd = false;
    bool bFangZiStartWithOtherFangZiEndAtThisLine = false;
    bool bFangZiEndWithOtherFangZiStartAtThisLine = false;
    float ArcsTopAtLine_Full = 0;
    float ArcsTopAtLine_Left = 0;
    float ArcsTopAtLine_Right = 0;
    int32_t AttachIndex_Full = -1;
    int32_t AttachIndex_Left = -1;
    int32_t AttachIndex_Right = -1;

    // The tops of the arcs are kept: the layout measures them per line.
    void SetToDefault();
    int32_t GetAttachIndex() const { return bWrap ? AttachIndex_Left : AttachIndex_Full; }
};

// A change of meter, key, tempo, voice or transposition that takes effect at a basic symbol.
struct TrecMeterAndKeyAndTempoChangeEventItem {
    int32_t Pos = -1;
    TrecVek5MeterAndKeyAndTempo Value;

    void Initialize(int32_t APos, const TrecVek5MeterAndKeyAndTempo &AValue) {
        Pos = APos;
        Value = AValue;
    }
};
using TMeterAndKeyAndTempoChangeEventArray = std::vector<TrecMeterAndKeyAndTempoChangeEventItem>;

struct TrecVek5RangeArray {
    TKtRangeArray RangeArray;

    void AddItem(const TKtRange &AItem) { RangeArray.push_back(AItem); }
    void Clear() { RangeArray.clear(); }
};

// The vertical extent of a brace.
struct TrecVek4BracePosInfo {
    float Top = 0;
    float Bottom = 0;
    float ExtraLineLength = 0;
    int32_t FirstBasicIndex = -1;
    TGPPointF OffsetCoef;

    float GetExtraLineBottom() const { return Top + ExtraLineLength; }
    float GetTotalLength() const { return Bottom - Top; }
    void SetToDefault() { *this = TrecVek4BracePosInfo(); }
};

// A brace as it stands on its page: the basic symbol it hangs on, its offset there in digit units, the top
// of its extra line (the bracket's top without one), the bracket's box on the page and its record.
struct TrecVek5BraceBasicInfo {
    int32_t AttachTo = -1;
    TGPPointF OffsetCoef;
    float Top = 0;
    TGPRectF BracketBounds;
    TrecVek4SymbolAttachBrace SymbolRec;

    // The gap between a square bracket's hook and the barline top beside it; 0 for curly braces.
    float GetGap() const;
    bool HasExtraLine() const { return SymbolRec.HasExtraline(); }
    // The barline top of the first part: where the extra line starts, else one gap below the hook.
    float GetBarlineTop() const { return HasExtraLine() ? Top : Top + GetGap(); }
    // The barline top and bottom of the first and last bracket parts.
    float GetBracketTopBarlineTop() const { return float(BracketBounds.top()) + GetGap(); }
    float GetBarlineBottom() const { return float(BracketBounds.bottom()) - GetGap(); }
    // Every style but the plain curly brace joins parts into a system.
    bool IsSystemBrace() const { return BraceStyle_IsNotPlainHuaKuoHao(SymbolRec.Style); }
    void SetToDefault() { *this = TrecVek5BraceBasicInfo(); }
};

// The lines a brace spans, ascending.
struct TrecVek5BraceLineInfo {
    std::vector<int32_t> LineArray_ExtraLine;
    std::vector<int32_t> LineArray_Bracket;

    TKtRange GetLineRange_Bracket() const;
    TKtRange GetLineRange_Extraline() const;
    TKtRange GetLineRange_Total() const;
    int32_t GetLine_FirstPart() const;
    int32_t GetLine_LastPart() const;
    int32_t GetPartsCount_Bracket() const { return static_cast<int32_t>(LineArray_Bracket.size()); }
    int32_t GetPartsCount_Extraline() const { return static_cast<int32_t>(LineArray_ExtraLine.size()); }
    int32_t GetPartsCount_Total() const { return GetPartsCount_Bracket() + GetPartsCount_Extraline(); }
    bool IsSystemBrace() const { return !LineArray_Bracket.empty(); }
    void SetToDefault() { *this = TrecVek5BraceLineInfo(); }
};

// A tie from the notes at the end of one line to the notes at the start of the next.
struct TrecVek5TieArcInfoForMultiParts {
    TKtRange BasicIndexRange1;
    TKtRange BasicIndexRange2;

    int32_t GetFirstNote() const;
    int32_t GetLine1EndNote() const;
    bool IsInvalid() const { return BasicIndexRange1.IsInvalidOrEmpty(); }
    void SetToInvalid() { *this = TrecVek5TieArcInfoForMultiParts(); }
    // Cuts the tie so that it ends at or before AMaxNoteForTieEnd.
    void ModifyByMaxValue(int32_t AMaxNoteForTieEnd);
};

// What the song renderer needs to know of a song before it walks its measures.
struct TrecVek4Melody_PlayInfo_AboutSong_InitParams {
    TKtRange BasicIndexRange;
    TKtRange MeasureRange;
    TKtRange SystemMeasureRange;
    int32_t FirstNote = -1;
    int32_t MeasureOfFirstNote = -1;
    // Quarter notes: 0, or what a pickup first measure lacks, so that its first note starts where it
    // would in a full measure.
    float AtTimeOfFirstNote = 0;
    // In force at the first note, with the play options' initial voice.
    TrecVek5MeterAndKeyAndTempo MeterAndKeyAndTempoOfFirstNote;
    TrecVek5RangeArray MeasureRangeArrayForFirstPart;
    TrecVek5RangeArray BasicIndexRangeArrayForFirstPart;
    bool bAttachBufferIncludeVoiceChange = false;
    // The note from which the song slows down at its end; -1 none.
    int32_t Note_JianManStart = -1;
};

// A page title block with the note and line from which what it states applies.
struct TrecVek5PageTitleBlockInfoItem_WithAttachPos {
    int32_t PageBufferIndex = -1;
    int32_t AttachPos_BasicIndex = -1;
    int32_t AttachPos_LineIndex = -1;
    TrecVek5MeterAndKeyAndTempo MeterAndKeyAndTempo;
};

// What the display aids show beside a line, in this order.
struct TrecVek4LineAuxInfo {
    bool bIsEmpty = false;
    bool bDVError = false;
    bool bWithReturn = false;
    bool bWithIndent = false;
    bool bNoBarline = false;
    bool bWithAWLockedSymbol = false;
    bool bAllSymbolsAWLocked = false;
    bool bIsMultiParts = false;
    bool bJustify = false;
    bool bLastBarlineNoJustify = false;

    friend bool operator==(const TrecVek4LineAuxInfo &, const TrecVek4LineAuxInfo &) = default;
};

// The document statistics, one counter per line of the statistics dialog, in its order.
struct TVek4DocInfo {
    int32_t PageCount = 0;
    int32_t LineCount = 0;
    int32_t MeasureCount = 0;
    int32_t System_PartCount = 0;
    int32_t System_LineCount = 0;
    int32_t System_MeasureCount = 0;
    int32_t SymbolCount_Basic = 0;
    int32_t SymbolCount_Attach = 0;
    int32_t SymbolCount_Page = 0;
    int32_t SymbolCount_Total = 0;
    int32_t BasicSymbolCount_Note = 0;
    int32_t BasicSymbolCount_Barline = 0;
    int32_t BasicSymbolCount_Text = 0;
    int32_t BasicSymbolCount_Meter = 0;
    int32_t BasicSymbolCount_AccompMarker = 0;
    int32_t BasicSymbolCount_Return = 0;
    int32_t AttachSymbolCount_Lyric = 0;
    int32_t AttachSymbolCount_Arc = 0;
    int32_t AttachSymbolCount_Articulation = 0;
    int32_t AttachSymbolCount_FangZi = 0;
    int32_t AttachSymbolCount_Attachments = 0;
    int32_t AttachmentsSymbolCount_Arc = 0;
    int32_t AttachmentsSymbolCount_FangZi = 0;
    int32_t AttachmentsSymbolCount_Text = 0;
    int32_t AttachmentsSymbolCount_Dynamic = 0;
    int32_t AttachmentsSymbolCount_Often = 0;
    int32_t AttachmentsSymbolCount_Lyric = 0; // the extension symbols
    int32_t AttachmentsSymbolCount_Branch = 0;
    int32_t AttachmentsSymbolCount_Brace = 0;
    int32_t PageSymbolCount_Memo = 0;
    int32_t PageSymbolCount_TitleBlock = 0;
};

// What one page drawing includes.
struct TrecVek4DrawOptions {
    bool bFillBkGnd = false;    // the paper in the background colour, then ABkGndImage
    bool bPageNumber = false;   // the header/footer text
    bool bNotFillWhite = false; // with bFillBkGnd: no fill when the background is 0x00FFFFFF
    // Drawn at the page origin in its own size (its resolution gives its millimetres); null for none.
    QImage ABkGndImage;

    // The page number follows the header/footer switch of the application options; no background.
    void SetToDefault();
};

// What printing needs of the score view: its caret, which a printed page never shows, and its page
// background picture. Every member may be left empty.
struct TrecVek4PrintView {
    std::function<bool()> GetShowCaret;
    std::function<void(bool)> SetShowCaret;
    QImage PageBkGndImage;
};

// ---------------------------------------------------------------------------------------------------
// Findings of the rules check, one record per kind of check. Symbol indexes name the buffer the check
// looks at (basic, attach or page buffer); Extra measures how bad the finding is.

// The kinds of finding, in the order the report and the finding locator know them.
enum TVek4RulesCheckResult_ErrorID : uint8_t {
    rcreNone,
    rcreTitleBlock_SongNameScatterAlign,
    rcreTitleBlock_KeyAndMeters,
    rcreTitleBlock_Tempo,
    rcreMeasureDVSum,
    rcreLyricLocate,
    rcreLyricOverlap,
    rcreLyircVerseTooSmall,
    rcreOutOfPageLayout_AttachSymbol,
    rcreOutOfPageLayout_PageSymbol,
    rcreBarline,
    rcreArc,
    rcreBracePos,
    rcreInterval,
    rcreSystemAlign,
    rcreLine,
    rcreAttachSymbolFullOverlay,
    rcreMeterChange,
    rcreTooFar,
    rcreFangZi,
    rcreAccompMarker,
    rcrePitchAccidental,
};
// The kind's name without its prefix ("Interval", "MeasureDVSum", ...), as the tools print it.
QString RulesCheckResult_ErrorID_Name(TVek4RulesCheckResult_ErrorID AErrorID);

// The health check-up's four groups of findings, in the order its window offers them.
enum TVek4HealthCheckupType : int32_t { hctTitleBlock = 0, hctMelody = 1, hctLyric = 2, hctLayout = 3 };

struct TrecVek4RulesCheckItem_LyricVerseSize {
    int32_t VerseCount = 0;
    int32_t LyricCount = 0;

    // How much the verses are too short on average: 0 under two verses, else (20 - syllables per verse,
    // rounded half to even) * 10, never below 0.
    int32_t GetScore() const;
};
struct TrecVek4RulesCheckItem_LyricOverlap {
    int32_t VerseIndex1 = 0;
    int32_t VerseIndex2 = 0;
    TKtRange BasicIndexRange; // what the two verse texts share
};
struct TrecVek4RulesCheckItem_OutOfPageLayout {
    int32_t SymbolIndex = 0;
    float Extra = 0;
    int32_t GetScore() const; // the penalty points of the finding
};
struct TrecVek4RulesCheckItem_Barline {
    int32_t SymbolIndex = 0;
    int32_t Cause = 0;
};
struct TrecVek4RulesCheckItem_Arc {
    int32_t SymbolIndex = 0;
    int32_t Cause = 0;
};
struct TrecVek4RulesCheckItem_Brace {
    int32_t SymbolIndex = 0;
    float Extra = 0;
    int32_t Cause = 0;
    int32_t GetScore() const; // the penalty points of the finding
    // "TEXT. (INDEX) +POINTS"; an empty text for a cause the report does not know.
    QString GetDescription() const;
};
struct TrecVek4RulesCheckItem_Note {
    int32_t SymbolIndex = 0;
    int32_t Extra = 0;
    int32_t Cause = 0;
    int32_t GetScore() const; // the penalty points of the finding
    // "TEXT. (INDEX) +POINTS"; an empty text for a cause the report does not know.
    QString GetDescription() const;
};
struct TrecVek4RulesCheckItem_SystemAlign {
    int32_t SystemLineIndex = 0;
    float Extra = 0;
    int32_t Cause = 0;
    int32_t GetScore() const; // the penalty points of the finding
};
struct TrecVek4RulesCheckItem_Line {
    int32_t LineIndex = 0;
    float Extra = 0;
    int32_t Cause = 0;
    int32_t GetScore() const; // the penalty points of the finding
    // "TEXT. (INDEX) +POINTS"; an empty text for a cause the report does not know.
    QString GetDescription() const;
};
struct TrecVek4RulesCheckItem_AttachSymbolFullOverlay {
    int32_t AttachIndex1 = 0;
    int32_t AttachIndex2 = 0;
    int32_t GetScore() const; // the penalty points of the finding
};
struct TrecVek4RulesCheckItem_MeterChange {
    int32_t SystemMeasureIndex = 0;
    int32_t Cause = 0;
};
struct TrecVek4RulesCheckItem_TooFar {
    int32_t SymbolIndex = 0;
    float Extra = 0;
    int32_t Cause = 0;
    int32_t GetScore() const; // the penalty points of the finding
};
struct TrecVek4RulesCheckItem_FangZi {
    int32_t LineIndex = 0;
    float Extra = 0;
    int32_t Cause = 0;
    int32_t GetScore() const; // the penalty points of the finding
};
struct TrecVek4RulesCheckItem_AccompMarker {
    int32_t SymbolIndex = 0;
    int32_t GetScore() const; // the penalty points of the finding
};
struct TrecVek4RulesCheckItem_PitchAccidental {
    int32_t SymbolIndex = 0;
    int32_t GetScore() const; // the penalty points of the finding
};

// What the check of a temporary voice found against the score: for the note it hangs on, the beat
// position it starts at and its initial meter, the value the score asks for and whether it differs from
// the one written.
struct TrecVek5AttachBranchCheckResult {
    bool AttachTo_bNeedCorrect = false;
    int32_t AttachTo_NewValue = -1; // basic index
    bool InitBeatPos_bNeedCorrect = false;
    float InitBeatPos_NewValue_Single = 0; // quarter notes within the host measure
    int32_t InitBeatPos_NewValue_8th = 0;  // eighths within the host measure
    bool InitMeter_bNeedCorrect = false;
    TrecVek4Meter InitMeter_NewValue;

    bool NeedCorrect() const {
        return AttachTo_bNeedCorrect || InitBeatPos_bNeedCorrect || InitMeter_bNeedCorrect;
    }
};
