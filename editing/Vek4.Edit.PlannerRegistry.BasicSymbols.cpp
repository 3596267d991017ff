// Registry rows of the planners of meters, texts, accompaniment markers, barline styles, page breaks,
// hide levels, rest measures, voltas and line deletion. Edit types, styles and hide levels by ordinal;
// a volta text is given as its pass number N (written "N."), a voice text by its place in SampleText.

#include "Vek4.Edit.PlannerRegistry.Rows.h"

#include "Vek4.Symbol.FangZi.h"
#include "Vek4.Buffer.SimpleBuffer.BasicSymbols.h"
#include "Vek4.Buffer.SimpleBuffer.FangZiPlanners.h"
#include "Vek4.Buffer.SimpleBuffer.RestMeasures.h"

namespace {
using namespace PlannerRows;

// Exposes the planners for meters, texts, markers, barlines, hide levels, rest measures, voltas
// and line deletion as rows driven by integers. Small helpers rebuild what an integer cannot hold:
// a meter from two numbers, a text from a fixed list, a volta label from its pass number. A row
// then builds any record its planner needs and hands the call to a wrapper chosen by what comes
// back: one item, a list, a list with a selection, or a list with a highlight. Rows named after
// the caret or the selection take no position, since the planner reads it from the buffer.
template <typename TCall> TrecVek4PlanResult PlanWithHighlight(TCall &&ACall) {
    TrecVek4PlanResult R;
    R.bWithHighlight = true;
    R.bResult = ACall(R.TextReplaceItems, R.NewHighlight);
    return R;
}

// The ordinal goes through unchanged, so the caller has to give one that TVek4SymbolEditType
// defines.
TVek4SymbolEditType EditTypeArg(int32_t A) {
    return TVek4SymbolEditType(A);
}

// Numerator and denominator are neighbours: with arguments 0 5 3 4, MeterArg(A, 2) gives 3/4. A
// row that uses it has to declare at least First + 2 arguments.
TrecVek4Meter MeterArg(TArgs A, size_t First) {
    return TrecVek4Meter::Create(A[First], A[First + 1]);
}

// Texts a voice text may hold, the awkward ones among them: a line break, a quote, an open brace.
QString SampleText(int32_t AIndex) {
    // The place in this array is the number a caller types, so reordering changes what existing
    // calls mean, and a longer list needs the text(0..4) hints changed too. The array is static
    // and is built once, on the first call.
    static const QString Texts[] = {QStringLiteral("Fine"), QStringLiteral("D.C."), QStringLiteral("a\rb"),
                                    QStringLiteral("say \"hi\""), QStringLiteral("x{y")};
    // Both bounds are tested before the access, so -1 or 5 gives an empty text and does not read
    // outside the array.
    return AIndex >= 0 && AIndex < int32_t(std::size(Texts)) ? Texts[AIndex] : QString();
}

// Builds the label that the volta planners expect: 2 becomes "2.".
QString VerseText(int32_t AVerse) {
    return QString::asprintf("%d.", AVerse);
}

// Only RealText is filled; the other members keep what the default constructor gives them. It
// serves the volta planners that take an info record, while others take the plain text from
// VerseText.
TrecVek4FangZiTextInfo VerseInfo(int32_t AVerse) {
    TrecVek4FangZiTextInfo Info;
    Info.RealText = VerseText(AVerse);
    return Info;
}

// Hint, count and indexes describe the same arguments three times and have to be changed together.
// RangeArg takes the first two arguments, so a range has to lead its row unless the range is built
// by hand.
const TrecVek4PlannerEntry Rows[] = {
    // ---- Meters, texts, accompaniment markers
    {"CanEditSymbol_Meter", "edit-type index numerator denominator", 4,
     [](TVek4SimpleBuffer &M, TArgs A) {
         TrecVek4SymbolMeter Rec;
         // The record is prepared before the planner call and passed for every edit type, so meter
         // numbers are needed even where the type is a removal.
         Rec.Initialize(MeterArg(A, 2), 1.0f);
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             return CanEditSymbol_Meter(M, EditTypeArg(A[0]), A[1], Items, Rec);
         });
     }},
    {"CanEditSymbol_Meter_Highlight", "edit-type numerator denominator", 3,
     [](TVek4SimpleBuffer &M, TArgs A) {
         TrecVek4SymbolMeter Rec;
         // No index is given, because the target comes from the highlight; the meter therefore
         // starts at 1 here and not at 2.
         Rec.Initialize(MeterArg(A, 1), 1.0f);
         return PlanWithHighlight([&](TVek4ABCTextReplaceItems &Items, TrecVek4Highlight &H) {
             return CanEditSymbol_Meter_Highlight(M, EditTypeArg(A[0]), Items, Rec, H);
         });
     }},
    {"CanEditSymbol_Text", "edit-type index text(0..4)", 3,
     [](TVek4SimpleBuffer &M, TArgs A) {
         TrecVek4SymbolText Rec;
         // A number outside the list leaves the record with an empty text; the planner is still
         // called and decides what to do with it.
         Rec.Initialize(SampleText(A[2]));
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             return CanEditSymbol_Text(M, EditTypeArg(A[0]), A[1], Items, Rec);
         });
     }},
    {"CanEditSymbol_AccompMarker", "edit-type index end(0|1)", 3,
     [](TVek4SimpleBuffer &M, TArgs A) {
         TrecVek4SymbolAccompMarker Rec;
         // Zero makes a start marker and any other number an end marker.
         Rec.aType = A[2] != 0 ? sctEnd : sctStart;
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             return CanEditSymbol_AccompMarker(M, EditTypeArg(A[0]), A[1], Items, Rec);
         });
     }},
    {"CanInsertSymbol_Meter", "insert-pos numerator denominator", 3,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             // The position comes first and the meter after it, so 12 6 8 inserts 6/8 at position
             // 12.
             return CanInsertSymbol_Meter(M, A[0], MeterArg(A, 1), Items);
         });
     }},
    {"CanInsertSymbol_Meter_Caret", "numerator denominator", 2,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanWithSelection([&](TVek4ABCTextReplaceItems &Items, TrecVek4Selection &S) {
             // Without a position the meter starts at index 0. The planner also answers the
             // selection to set after the insertion.
             return CanInsertSymbol_Meter_Caret(M, MeterArg(A, 0), Items, S);
         });
     }},
    {"CanInsertSymbol_Text", "insert-pos text(0..4)", 2,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             // Text 2 holds a carriage return and text 3 quotes, so these numbers show how special
             // characters are written into the buffer.
             return CanInsertSymbol_Text(M, A[0], SampleText(A[1]), Items);
         });
     }},
    {"CanInsertSymbol_Text_Caret", "text(0..4)", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanWithSelection([&](TVek4ABCTextReplaceItems &Items, TrecVek4Selection &S) {
             return CanInsertSymbol_Text_Caret(M, SampleText(A[0]), Items, S);
         });
     }},
    {"CanInsertSymbol_AccompMarker", "insert-pos end(0|1)", 2,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             return CanInsertSymbol_AccompMarker(M, A[0], A[1] != 0, Items);
         });
     }},
    {"CanInsertSymbol_AccompMarker_Caret", "end(0|1)", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanWithSelection([&](TVek4ABCTextReplaceItems &Items, TrecVek4Selection &S) {
             return CanInsertSymbol_AccompMarker_Caret(M, A[0] != 0, Items, S);
         });
     }},
    // ---- Page breaks and returns
    {"CanInsertSymbol_PageBreak_Caret", "justify-vert(0|1)", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanWithSelection([&](TVek4ABCTextReplaceItems &Items, TrecVek4Selection &S) {
             // The only choice is whether the page before the break is justified vertically; the
             // place is the caret.
             return CanInsertSymbol_PageBreak_Caret(M, A[0] != 0, Items, S);
         });
     }},
    {"CanDeleteReturn_FromLineIndex", "line", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList(
             [&](TVek4ABCTextReplaceItems &Items) { return CanDeleteReturn_FromLineIndex(M, A[0], Items); });
     }},
    {"CanDeleteReturn_FromCaretLine", "", 0,
     [](TVek4SimpleBuffer &M, TArgs) {
         // Needs no selection wrapper although it works from the caret, since the planner answers
         // only replacements.
         return PlanList(
             [&](TVek4ABCTextReplaceItems &Items) { return CanDeleteReturn_FromCaretLine(M, Items); });
     }},
    // ---- Barline styles
    {"CanToggleBarlineStyle", "index", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList(
             [&](TVek4ABCTextReplaceItems &Items) { return CanToggleBarlineStyle(M, A[0], Items); });
     }},
    {"CanInsertOrReplaceBarline_Style_Caret", "style", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanWithSelection([&](TVek4ABCTextReplaceItems &Items, TrecVek4Selection &S) {
             // The style is an ordinal of TVek4BarlineStyle. One planner covers both cases,
             // inserting a barline or replacing one at the caret.
             return CanInsertOrReplaceBarline_Style_Caret(M, TVek4BarlineStyle(A[0]), Items, S);
         });
     }},
    {"CanInsertOrToggleBarline_Style_Caret", "", 0,
     [](TVek4SimpleBuffer &M, TArgs) {
         return PlanWithSelection([&](TVek4ABCTextReplaceItems &Items, TrecVek4Selection &S) {
             // Takes no style, unlike the row above: the planner works out the next one when it
             // toggles.
             return CanInsertOrToggleBarline_Style_Caret(M, Items, S);
         });
     }},
    // ---- Hide levels and meters at the caret
    {"CanChangeHideLevel", "index hide-level", 2,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &Item) {
             // One symbol means one replacement, hence PlanItem; the range row below uses a list.
             return CanChangeHideLevel(M, A[0], TVek4SymbolHideLevel(A[1]), Item);
         });
     }},
    {"CanChangeHideLevel_Range", "first last hide-level", 3,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             // The range uses the first two arguments, which puts the hide level at index 2.
             return CanChangeHideLevel_Range(M, RangeArg(A), TVek4SymbolHideLevel(A[2]), Items);
         });
     }},
    {"CanChangeMeter_Caret", "numerator denominator", 2,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem(
             [&](TrecVek4ABCTextReplaceItem &Item) { return CanChangeMeter_Caret(M, MeterArg(A, 0), Item); });
     }},
    // ---- Rest measures
    {"CanInsertRestMeasures_FromBasicIndex",
     "index count hide-barline(0|1) hide-note(0|1) numerator denominator", 6,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &Item) {
             // The item stands in the middle of the planner's parameters, before the two hide
             // switches. Arguments 10 4 0 1 3 4 ask for four measures from index 10 with the
             // barline shown, the note hidden and a meter of 3/4.
             return CanInsertRestMeasures_FromBasicIndex(M, A[0], A[1], Item, A[2] != 0, A[3] != 0,
                                                         MeterArg(A, 4));
         });
     }},
    {"CanInsertRestMeasures_FromLineIndex", "line count hide-barline(0|1) hide-note(0|1) line-start(0|1)", 5,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &Item) {
             // No meter is passed here, unlike the row above; the last switch chooses the start of
             // the line over its end.
             return CanInsertRestMeasures_FromLineIndex(M, A[0], A[1], Item, A[2] != 0, A[3] != 0, A[4] != 0);
         });
     }},
    {"CanInsertHidedRestMeasures_ToLineEnd_Caret", "count", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &Item) {
             // A[0] is the number of measures; hiding is part of the planner, so there are no hide
             // switches.
             return CanInsertHidedRestMeasures_ToLineEnd_Caret(M, A[0], Item);
         });
     }},
    {"CanInsertHidedRestMeasures_LetSameMeasureCountWithLastLine", "line line-start(0|1)", 2,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &Item) {
             // The number of measures is not an argument, because the planner takes it from the
             // line before A[0].
             return CanInsertHidedRestMeasures_LetSameMeasureCountWithLastLine(M, A[0], A[1] != 0, Item);
         });
     }},
    {"CanInsertHidedRestMeasures_FromCaret", "", 0,
     [](TVek4SimpleBuffer &M, TArgs) {
         return PlanItem(
             [&](TrecVek4ABCTextReplaceItem &Item) { return CanInsertHidedRestMeasures_FromCaret(M, Item); });
     }},
    // ---- Voltas
    {"CanEditFangZi_MeasureRange", "edit-type first-measure last-measure attach-index verse toggle(0|1)", 6,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             // The edit type leads this row, so the range is built from A[1] and A[2] directly and
             // RangeArg, which starts at the first argument, cannot be used. The attach index, the
             // label and the toggle switch follow.
             return CanEditFangZi_MeasureRange(M, EditTypeArg(A[0]), TKtRange::Create2(A[1], A[2]), A[3],
                                               VerseText(A[4]), Items, A[5] != 0);
         });
     }},
    {"CanAddFangZi_FromMeasureRange", "first-measure last-measure verse", 3,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             // With no edit type in front, the range leads and RangeArg fits; 3 5 2 asks for a
             // volta labelled "2." over measures 3 to 5.
             return CanAddFangZi_FromMeasureRange(M, RangeArg(A), VerseText(A[2]), Items);
         });
     }},
    {"CanAddFangZi_FromStartMeasure", "measure verse", 2,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             // Only the first measure is given, so the planner has to find where the volta ends.
             return CanAddFangZi_FromStartMeasure(M, A[0], VerseInfo(A[1]), Items);
         });
     }},
    {"CanAddFangZi_FromBasicIndex", "index verse", 2,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             return CanAddFangZi_FromBasicIndex(M, A[0], VerseInfo(A[1]), Items);
         });
     }},
    {"CanAddFangZi_FromCaret", "verse", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             // The place comes from the caret, which leaves the pass number as the single
             // argument.
             return CanAddFangZi_FromCaret(M, VerseInfo(A[0]), Items);
         });
     }},
    {"CanAddFangZi_FromCaret_AutoVerseNumber", "", 0,
     [](TVek4SimpleBuffer &M, TArgs) {
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             // The pass number is left to the planner, so the row has no argument at all.
             return CanAddFangZi_FromCaret_AutoVerseNumber(M, Items);
         });
     }},
    {"CanAddFangZi_FromSelection", "verse", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanWithSelection([&](TVek4ABCTextReplaceItems &Items, TrecVek4Selection &S) {
             // Answers a selection as well as the replacements, which the caret variants above do
             // not.
             return CanAddFangZi_FromSelection(M, VerseInfo(A[0]), Items, S);
         });
     }},
    {"CanAddFangZi_FromSelection_AutoVerseNumber", "", 0,
     [](TVek4SimpleBuffer &M, TArgs) {
         return PlanWithSelection([&](TVek4ABCTextReplaceItems &Items, TrecVek4Selection &S) {
             return CanAddFangZi_FromSelection_AutoVerseNumber(M, Items, S);
         });
     }},
    {"CanChangeOrRemoveFangZi_Highlight", "edit-type verse", 2,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanWithHighlight([&](TVek4ABCTextReplaceItems &Items, TrecVek4Highlight &H) {
             // The label is built for a removal too, so a verse number has to be given with either
             // edit type.
             return CanChangeOrRemoveFangZi_Highlight(M, EditTypeArg(A[0]), VerseText(A[1]), Items, H);
         });
     }},
    // ---- Whole lines
    {"DeleteLines_Range", "first-line last-line", 2,
     [](TVek4SimpleBuffer &M, TArgs A) {
         // The range counts lines here, not symbols as in the hide level row.
         return PlanList(
             [&](TVek4ABCTextReplaceItems &Items) { return DeleteLines_Range(M, RangeArg(A), Items); });
     }},
    {"DeleteLines_Selection", "", 0,
     [](TVek4SimpleBuffer &M, TArgs) {
         // The deleted lines may hold the present selection, so the planner answers a new one
         // along with the replacements.
         return PlanWithSelection([&](TVek4ABCTextReplaceItems &Items, TrecVek4Selection &S) {
             return DeleteLines_Selection(M, Items, S);
         });
     }},
};
} // namespace

// The view covers the whole table in the order written above, and its length follows the array
// when rows are added.
std::span<const TrecVek4PlannerEntry> Edit_Planners_BasicSymbols() {
    return Rows;
}
