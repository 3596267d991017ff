#pragma once
// Lines that stand one above the other as the parts of a system: the checks that tell whether they can
// be aligned barline by barline (with the records that say what is wrong and the messages shown for
// them), the plan that aligns them, and the part names at their starts.

#include "Vek4.Buffer.SimpleBuffer.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// What keeps lines from being aligned; a set of them is a bit set, one bit per value in this order.
enum TVek4AlignLinesError : uint8_t {
    alrNoSelection,
    alrFirstLineIsEmpty,
    alrNoEnoughLines,
    alrNotSamePage,
    alrJustifyHorz,
    alrExistsLinesNoReturn_InSelection,
    alrNoReturnAtLineAboveSelection,
    alrNoBarlineAtEnd,
    alrNotSameSymbolTypeAtStart,
    alrNotSameMeasureCount,
    alrNotSameMeasureDVSum,
    alrOverWidth,
};
using TVek4AlignLinesErrors = uint16_t;

enum TVek4AlignParaError : uint8_t {
    aprNoEnoughPara,
    aprNotSamePage,
    aprTooManyLinesAtPara,
    aprNoBarlineAtEnd,
    aprNotSameSymbolTypeAtStart,
    aprNotSameMeasureCount,
    aprNotSameMeasureDVSum,
};
using TVek4AlignParaErrors = uint8_t;

// A line by its index in the document and its position (from 0) in the list of lines examined; the
// measure fields give a measure's index in the document and its position (from 0) within its line.
// The fields ending in One name the reference line (the list's first), those ending in Another the line
// that differs.
struct TrecVek4AlignLinesErrorLine {
    int32_t Line_WithinDocument = -1;
    int32_t Line_WithinSelection = -1;
};
struct TrecVek4AlignLinesErrorPair {
    int32_t Line_WithinDocument_One = -1;
    int32_t Line_WithinSelection_One = -1;
    int32_t Line_WithinDocument_Another = -1;
    int32_t Line_WithinSelection_Another = -1;
};
struct TrecVek4AlignLinesErrorSymbolType : TrecVek4AlignLinesErrorPair {
    TVek4SymbolType SymbolType_One = sbstNone;
    TVek4SymbolType SymbolType_Another = sbstNone;
};
struct TrecVek4AlignLinesErrorMeasureCount : TrecVek4AlignLinesErrorPair {
    int32_t Count_One = 0;
    int32_t Count_Another = 0;
};
struct TrecVek4AlignLinesErrorDVSum : TrecVek4AlignLinesErrorPair {
    int32_t Measure_WithinDocument_One = -1;
    int32_t Measure_WithinSelection_One = -1;
    int32_t Measure_WithinDocument_Another = -1;
    int32_t Measure_WithinSelection_Another = -1;
    float DVSum_One = 0; // quarter notes
    float DVSum_Another = 0;
};

struct TVek4AlignLinesErrorsInfo {
    TVek4AlignLinesErrors Types = 0;
    TrecVek4AlignLinesErrorLine Data_NoReturn;
    TrecVek4AlignLinesErrorLine Data_NoBarlineAtEnd;
    TrecVek4AlignLinesErrorSymbolType Data_NotSameSymbolTypeAtStart;
    TrecVek4AlignLinesErrorMeasureCount Data_NotSameMeasureCount;
    TrecVek4AlignLinesErrorDVSum Data_NotSameMeasureDVSum;

    void SetToEmpty() { *this = TVek4AlignLinesErrorsInfo(); }
    bool IsEmpty() const { return Types == 0; }
    bool Has(TVek4AlignLinesError E) const { return (Types & (1u << E)) != 0; }
    void Include(TVek4AlignLinesError E) { Types = TVek4AlignLinesErrors(Types | (1u << E)); }
    void Exclude(TVek4AlignLinesError E) { Types = TVek4AlignLinesErrors(Types & ~(1u << E)); }
    // The message of the first error that applies, in the order the user has to mend them; empty for none.
    QString GetErrorsMessage() const;
};

struct TVek4AlignParagraphErrorsInfo {
    int32_t ParagraphCount = 0;
    int32_t MeasureCountPerParagraph = 0;
    TVek4AlignParaErrors Types = 0;

    void SetToEmpty() { *this = TVek4AlignParagraphErrorsInfo(); }
    bool IsEmpty() const { return Types == 0; }
    bool Has(TVek4AlignParaError E) const { return (Types & (1u << E)) != 0; }
    void Include(TVek4AlignParaError E) { Types = TVek4AlignParaErrors(Types | (1u << E)); }
    // One line per error.
    QString GetErrorsMessage() const;
};

// ---- Checks
// The lines of the list, in list order; True when nothing keeps them from being aligned. LineCount is the
// number of non-empty lines; MeasureCountPerLine the first line's measure count (-1 without one).
bool CheckBeforeAlignLines_Lines(const TVek4SimpleBuffer &Model, const std::vector<int32_t> &Lines,
                                 int32_t &LineCount, TVek4AlignLinesErrorsInfo &ErrorsInfo,
                                 int32_t &MeasureCountPerLine);
// The non-empty lines of the selection (the caret's line without one). Without bProcessAlignLines only
// the errors that keep lines from making a system at all count.
bool CheckBeforeAlignLines_Selection(const TVek4SimpleBuffer &Model, bool bProcessAlignLines,
                                     TVek4AlignLinesErrorsInfo &ErrorsInfo);
bool CheckBeforeAlignParagraphes(const TVek4SimpleBuffer &Model, const std::vector<int32_t> &Paragraphs,
                                 TVek4AlignParagraphErrorsInfo &ErrorsInfo);
bool CheckBeforeAlignParagraphes_FromSelection(const TVek4SimpleBuffer &Model,
                                               TVek4AlignParagraphErrorsInfo &ErrorsInfo);
// The measures at those positions (from 0) within the two lines are equally long (within 0.01).
bool _MeasureDVSumIsSame(const TVek4SimpleBuffer &Model, int32_t Line1, int32_t MeasureOffset1, int32_t Line2,
                         int32_t MeasureOffset2);

// ---- Aligning
// Every barline of the lines at the same x: each measure position takes the widest line's width there,
// and the first measures start where the line reaching furthest right starts hers. All symbols of the
// lines are scaled (locked widths too). bOverWidth tells that a line would then reach past the layout's
// right edge (nothing is planned then). Refused for lines with different measure counts or a measure
// that cannot be scaled that far.
bool CanAlignLines_Lines(const TVek4SimpleBuffer &Model, const std::vector<int32_t> &Lines,
                         TVek4ABCTextReplaceItems &TextReplaceItems, bool &bOverWidth);

// ---- Part names: texts in the part-name font at the first symbol of each line
// The width (mm) a part name column takes in front of a system's lines.
inline constexpr float PartNameColumnWidth = 12.0f;
// The indent that leaves room for a system's brace, and with part names for their column too.
float SystemSetup_GetIndent(bool bWithPartNames);
// The names of the list, one per line in order (starting over when the lines outnumber them), centred in
// the part-name column; lines that already have a part name keep it. Refused for an empty list.
bool System_CanAddPartNames_Lines(const TVek4SimpleBuffer &Model, const std::vector<int32_t> &Lines,
                                  const QStringList &PartNames, TVek4ABCTextReplaceItems &TextReplaceItems);
// Every part name attached to a symbol of the line range deleted.
bool System_CanDeletePartNames_LineRange(const TVek4SimpleBuffer &Model, const TKtRange &ALineRange,
                                         TVek4ABCTextReplaceItems &TextReplaceItems);
