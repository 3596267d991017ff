/*
 * Plans the text edits that lay one sign across a stretch of symbols on a line. Control narrows
 * from the caret or selection to a measure, then to a basic-index range, where the sign's centre,
 * length and anchor symbol are worked out; the range's own symbols are then planned as hidden. The
 * sign itself is an attached text written in the score language. The model is const throughout:
 * the result is a list of replace items, and a False return means the request was refused.
 */
#include "Vek4.Buffer.SimpleBuffer.LongRest.h"

#include "Vek4.ABC.SectionAttachments.h"
#include "Vek4.Buffer.SimpleBuffer.AttachPlanners.h"
#include "Vek4.Buffer.SimpleBuffer.BasicSymbols.h"
#include "Vek4.Buffer.SimpleBuffer.EditProtocol.h"
#include "Vek4.Buffer.SimpleBuffer.h"

#include <algorithm>
#include <cmath>

namespace {
// Shorter than this the sign is not readable.
constexpr float InsideMeasure_MinLength_mm = 5.0f;
constexpr float InsideMeasure_OffsetCoefY = -0.5f;

// "{ims:type,length,text}": an inside-measure symbol of the given type, length (mm) and text.
QString InsideMeasureText(int32_t AType, float ALength, const QString &AText) {
    // The length keeps one decimal, so type 0, length 12.34 and text 8 give "{ims:0,12.3,8}".
    // AText is filled in last, so a "%1" inside it stays literal instead of being replaced by a
    // later argument.
    return QStringLiteral("{ims:%1,%2,%3}").arg(AType).arg(double(ALength), 0, 'f', 1).arg(AText);
}

// The text goes inside the braces of the attached text: a brace, a comma or a line break would end it or
// start the next field, so such a text is refused rather than written.
bool InsideMeasureTextIsWritable(int32_t AType, const QString &AText) {
    // Types 0, 1 and 2 are accepted. An empty text passes, since the loop below then has nothing
    // to object to.
    if (AType < 0 || AType > 2) return false;
    for (QChar c : AText)
        if (c == u'{' || c == u'}' || c == u',' || c == u'\r' || c == u'\n') return false;
    return true;
}

// Appends to the list without clearing it, so the public functions clear it first. The item is
// added only once CanEditAttachText has accepted it, which leaves the list as it was on a refusal.
bool AddInsideMeasureItem(const TVek4SimpleBuffer &M, int32_t ABasicIndex, int32_t AType, float ALength,
                          const QString &AText, float OffsetCoefX, float OffsetCoefY,
                          TVek4ABCTextReplaceItems &TextReplaceItems) {
    if (!M.Basic_GetSymbol(ABasicIndex) || !InsideMeasureTextIsWritable(AType, AText)) return false;
    // A NaN or infinite length would be printed into the score text as a word instead of a number.
    if (!std::isfinite(ALength) || !std::isfinite(OffsetCoefX) || !std::isfinite(OffsetCoefY)) return false;
    TrecVek4SectionItem_Attachments Item;
    Item.InitializeToText(QString(), fuAttachText1, OffsetCoefX, OffsetCoefY, 1, 1,
                          TVek4AttachmentsOcupyTypes());
    // Already in the score language: its braces and commas are the sign's syntax, not characters to show.
    Item.Text.SetABCText(InsideMeasureText(AType, ALength, AText));
    TrecVek4ABCTextReplaceItem Replace;
    if (!CanEditAttachText(M, setAdd, ABasicIndex, -1, Item, Replace)) return false;
    ABC_TextReplaceItems_Add(TextReplaceItems, Replace);
    return true;
}
} // namespace

bool LongRest_CanAdd_NewMethod_2(const TVek4SimpleBuffer &Model, int32_t ABasicIndex, float ALength,
                                 const QString &AText, float OffsetCoefX, float OffsetCoefY,
                                 TVek4ABCTextReplaceItems &TextReplaceItems) {
    Plan_Clear(TextReplaceItems);
    return AddInsideMeasureItem(Model, ABasicIndex, 0, ALength, AText, OffsetCoefX, OffsetCoefY,
                                TextReplaceItems);
}

// The sign is planned first and the hiding second, so a refused sign leaves the symbols visible.
bool InsideMeasureSymbol_CanAdd_Range(const TVek4SimpleBuffer &Model, const TKtRange &ABasicIndexRange,
                                      int32_t AType, const QString &AText,
                                      TVek4ABCTextReplaceItems &TextReplaceItems) {
    Plan_Clear(TextReplaceItems);
    if (!Model.Basic_CheckIndex(ABasicIndexRange) || ABasicIndexRange.IsInvalidOrEmpty()) return false;
    // The length and centre come from x positions, which measure a distance along the staff only
    // within one line.
    if (!Model.Line_IsAtSameLine_FromBasicIndexRange(ABasicIndexRange)) return false;
    const int32_t First = ABasicIndexRange.StartIndex, Last = ABasicIndexRange.GetEndIndex();
    // Measured from the left edge of the first symbol to the right edge of the last: edges at 20
    // and 50 give a centre of 35 and a length of 30, while a stretch 3 wide is raised to the 5 mm
    // minimum below.
    const double x0 = Model.Basic_GetSymbol(First)->BoundsWithPos().left();
    const double x1 = Model.Basic_GetSymbol(Last)->BoundsWithPos().right();
    const double Mid = (x0 + x1) / 2;
    // The sign hangs on the symbol nearest its centre, so that it follows the measure when spacing changes.
    int32_t Anchor = First;
    double Best = std::abs(Model.Basic_GetSymbol(First)->GetPos().x() - Mid);
    for (int32_t i = First + 1; i <= Last; ++i) {
        const double d = std::abs(Model.Basic_GetSymbol(i)->GetPos().x() - Mid);
        // The strict comparison leaves a tie with the earlier symbol. With a centre of 35 and
        // symbols at 22, 34 and 46 the distances are 13, 1 and 11, so the second one is taken.
        if (d < Best) {
            Best = d;
            Anchor = i;
        }
    }
    // The anchor is seldom exactly at the centre, so the remaining distance (35 - 34 = 1 in the
    // case above) becomes the horizontal offset, converted from a width to a coefficient.
    const float OffsetCoefX = WidthToDigitCoef(float(Mid - Model.Basic_GetSymbol(Anchor)->GetPos().x()));
    const float Length = std::max(float(x1 - x0), InsideMeasure_MinLength_mm);
    if (!AddInsideMeasureItem(Model, Anchor, AType, Length, AText, OffsetCoefX, InsideMeasure_OffsetCoefY,
                              TextReplaceItems))
        return false;
    // The measure's own symbols go under the sign.
    TVek4ABCTextReplaceItems Hide;
    // Planned into a list of its own, so that the sign's item already in TextReplaceItems is kept.
    CanChangeHideLevel_Range(Model, ABasicIndexRange, shlAll, Hide);
    ABC_TextReplaceItems_AddArray(TextReplaceItems, Hide);
    return true;
}

bool LongRest_CanAdd_Range_2(const TVek4SimpleBuffer &Model, const TKtRange &ABasicIndexRange,
                             const QString &AText, TVek4ABCTextReplaceItems &TextReplaceItems) {
    return InsideMeasureSymbol_CanAdd_Range(Model, ABasicIndexRange, 0, AText, TextReplaceItems);
}

bool LongRest_CanAdd_BasicIndex(const TVek4SimpleBuffer &Model, int32_t ABasicIndex, const QString &AText,
                                TVek4ABCTextReplaceItems &TextReplaceItems) {
    // An empty measure range is not tested here; InsideMeasureSymbol_CanAdd_Range refuses it.
    Plan_Clear(TextReplaceItems);
    if (!Model.Basic_CheckIndex(ABasicIndex)) return false;
    return LongRest_CanAdd_Range_2(
        Model, Model.Measure_GetBasicIndexRange_NoBarline(Model.GetMeasureIndexFromBasicIndex(ABasicIndex)),
        AText, TextReplaceItems);
}

bool LongRest_CanAdd_CaretOrSelection(const TVek4SimpleBuffer &Model, const QString &AText,
                                      TVek4ABCTextReplaceItems &TextReplaceItems,
                                      TrecVek4Selection &NewSelection) {
    Plan_Clear(TextReplaceItems);
    // Set before any refusal, so the caller gets the current selection back on False as well; it
    // is collapsed only after the range has been planned.
    NewSelection = Model.Selection_Get();
    if (!Model.Highlight_IsEmpty()) return false;
    if (Model.Selection_IsEmpty())
        return LongRest_CanAdd_BasicIndex(Model, Model.GetCaretEditPos(), AText, TextReplaceItems);
    if (!LongRest_CanAdd_Range_2(Model, Model.Selection_GetBasicRange(), AText, TextReplaceItems))
        return false;
    NewSelection = Model.Selection_GetEmpty();
    return true;
}
