/*
 * Plans changes to the document's options, fonts and title as replacements in the ABC text; the
 * model is only read, and applying a plan is left to the caller. The option planners start from
 * the options in force, change a copy and pass it with the affected item types to
 * CanEditDocOptions, which drops lines that would read the same and refuses values that would not
 * parse back. Font changes run through CanEditDocFonts in the same way, comparing an old set of
 * roles with a new one. Title changes rewrite the whole section from a changed copy of the parsed
 * title.
 */
#include "Vek4.Buffer.SimpleBuffer.DocOptionPlanners.h"

#include "Vek4.ABC.Buffer.h"
#include "Vek4.Buffer.SimpleBuffer.SpacingPlanners.h"
#include "Vek4.Symbol.Common.h"
#include "Vek4.Symbol.EngineInfo.h"

#include <cmath>
#include <vector>

namespace {

// An inch is 25.4 mm or 72 points, so a point is about 0.353 mm. Font sizes here are in
// millimetres and the limits in points, hence the division by this before comparing.
constexpr float MillimetresPerPoint = 25.4f / 72.0f;

// In millimetres the accepted span runs from about 1.41 (4 pt) to 25.4 (72 pt). NaN and infinity
// are refused.
bool SizeInZoomRange(float ASizeMM) {
    const float Pt = ASizeMM / MillimetresPerPoint;
    // A hair of tolerance, so that a size stepped back to a limit is not refused for a rounding.
    return std::isfinite(Pt) && Pt >= DocFonts_MinZoomSizePt - 1e-3f && Pt <= DocFonts_MaxZoomSizePt + 1e-3f;
}

// Narrowing uses the reciprocal rather than 0.9, so a step down undoes a step up except for
// rounding: 10 becomes 11 and then 10 again, where 0.9 would end at 9.9.
float ZoomFactor(bool bNarrow) {
    return bNarrow ? 1 / DocFonts_ZoomFactor : DocFonts_ZoomFactor;
}

// The item's line as written differs from the line of the options in force: the value changes, as far
// as the text can tell.
bool LineChanges(const TrecVek4ABCParseInfo_OptionItem &AItem, const TrecVek4DocOptions &AOptions) {
    return AItem.ToABCText() != DocOptions_MakeItem(AItem.ItemType, AOptions).ToABCText();
}

} // namespace

bool DocOptions_ItemReadsBack(const TrecVek4ABCParseInfo_OptionItem &AItem) {
    const QString Text = AItem.ToABCText();
    if (Text.isEmpty()) return true;
    TrecVek4ABCParseInfo_OptionItem Read;
    int32_t Last = -1;
    // The whole line is handed to the parser as a single piece.
    const std::vector<TKtRange> Pieces{TKtRange::Create(0, static_cast<int32_t>(Text.size()))};
    // The type is compared as well, so a line that parses as some other option does not pass.
    return ABC_SectionOptions_ParseItem(Text, Pieces, Read, true, Last) && Read.bApplicable &&
           Read.ItemType == AItem.ItemType;
}

TrecVek4ABCParseInfo_OptionItem DocOptions_MakeItem(TVek4SectionOptionItemType AType,
                                                    const TrecVek4DocOptions &AOptions) {
    // The records are copied whatever AType is, so the item also carries values that do not belong
    // to its type. Compare items by their text, as LineChanges does, and not record by record.
    TrecVek4ABCParseInfo_OptionItem Item;
    Item.Initialize(AType);
    Item.Param_Digit = AOptions.Param_MainDigit;
    Item.Param_Paper = AOptions.Param_Paper;
    Item.Param_HorzSpacing_AW = AOptions.Param_HorzSpacing_AW;
    Item.Param_HorzSpacing_Gap = AOptions.Param_HorzSpacing_Gap;
    Item.Param_VertSpacing = AOptions.Param_VertSpacing;
    Item.Param_FitFactor = AOptions.Param_FitFactor;
    Item.Param_Arc = AOptions.Param_Arc;
    Item.Param_Accomp = AOptions.Param_Accomp;
    Item.Param_Chord = AOptions.Param_Chord;
    Item.Param_DrumPitchChar = AOptions.Param_DrumPitchChar;
    Item.Param_Lyric = AOptions.Param_Lyric;
    Item.Param_SpecialMeter = AOptions.Param_SpecialMeter;
    return Item;
}

bool CanEditDocOptions(const TVek4SimpleBuffer &Model,
                       const std::vector<TrecVek4ABCParseInfo_OptionItem> &ANewItems,
                       TVek4ABCTextReplaceItems &TextReplaceItems) {
    // Cleared before any test, so a refusal hands back an empty plan and not the caller's previous
    // one.
    TextReplaceItems.clear();
    std::vector<TrecVek4ABCParseInfo_OptionItem> Changed;
    for (const TrecVek4ABCParseInfo_OptionItem &Item : ANewItems) {
        // Skipping comes before the bounds test: an item that equals the value in force cannot
        // block the others, even if its own line would not read back.
        if (!LineChanges(Item, DocOptions())) continue;
        // A value the section would not take back is refused whole: half a dialog is never written.
        if (!DocOptions_ItemReadsBack(Item)) return false;
        Changed.push_back(Item);
    }
    if (Changed.empty()) return false;
    TextReplaceItems = Model.GetABCBuffer().SectionOptions_EditItems(Changed);
    return !TextReplaceItems.empty();
}

bool CanEditDocOptions(const TVek4SimpleBuffer &Model, const TrecVek4DocOptions &ANewOptions,
                       const std::vector<TVek4SectionOptionItemType> &ATypes,
                       TVek4ABCTextReplaceItems &TextReplaceItems) {
    // Only the records named by ATypes are looked at. A difference in any other record of
    // ANewOptions is passed over without a word, so a caller that changes a record must also list
    // its type.
    std::vector<TrecVek4ABCParseInfo_OptionItem> Items;
    for (const TVek4SectionOptionItemType Type : ATypes)
        Items.push_back(DocOptions_MakeItem(Type, ANewOptions));
    return CanEditDocOptions(Model, Items, TextReplaceItems);
}

TrecVek4FontInfos DocFonts_GetAll(const TVek4FontRoleService &AFonts) {
    TrecVek4FontInfos R;
    // Roles below fuDefault are not asked for and keep the value R was constructed with.
    for (int32_t U = fuDefault; U < FontUsage_Count; ++U)
        R[TVek4FontUsage(U)] = AFonts.GetFont(TVek4FontUsage(U));
    return R;
}

bool CanEditDocFonts(const TVek4SimpleBuffer &Model, const TrecVek4FontInfos &AOldFonts,
                     const TrecVek4FontInfos &ANewFonts, TVek4ABCTextReplaceItems &TextReplaceItems) {
    TextReplaceItems.clear();
    std::vector<TrecVek4ABCParseInfo_FontInfo> Changed;
    for (int32_t U = fuDefault; U < FontUsage_Count; ++U) {
        const TrecVek4FontInfo &New = ANewFonts[TVek4FontUsage(U)];
        // Unchanged fonts are passed over before the validity test, so a bad size already in the
        // document does not stop another role from being edited.
        if (New == AOldFonts[TVek4FontUsage(U)]) continue;
        // Written as !(Size > 0) so that NaN, which fails every comparison, is refused too;
        // infinity needs the separate test. One bad font refuses the whole edit.
        if (New.FamilyName.trimmed().isEmpty() || !(New.Size > 0) || !std::isfinite(New.Size)) return false;
        TrecVek4ABCParseInfo_FontInfo Item;
        Item.FontUsage = TVek4FontUsage(U);
        Item.FontInfo = New;
        Changed.push_back(Item);
    }
    if (Changed.empty()) return false;
    TextReplaceItems = Model.GetABCBuffer().SectionFonts_EditItems(Changed);
    return !TextReplaceItems.empty();
}

bool CanSetHorzSpacingFavorite(const TVek4SimpleBuffer &Model, TVek4HorzSpacingFavorites AFavorite,
                               TVek4ABCTextReplaceItems &TextReplaceItems) {
    TextReplaceItems.clear();
    if (AFavorite > hsfSameGap) return false;
    TrecVek4DocOptions New = DocOptions();
    // The preset sets both records on the copy, so both types are listed below. If only one of
    // them differs from the document, only that line is planned.
    HorzSpacingFavorite_Apply(AFavorite, New.Param_HorzSpacing_AW, New.Param_HorzSpacing_Gap);
    return CanEditDocOptions(Model, New, {soitHorzSpacing_AW, soitHorzSpacing_Gap}, TextReplaceItems);
}

TrecVek4DocOptionsParam_VertSpacing VertSpacingFavorite_Get(TVek4VertSpacingFavorites AFavorite) {
    TrecVek4DocOptionsParam_VertSpacing V;
    // Any value other than narrow or widely gets factor 1, which leaves the gaps at their defaults
    // apart from the rounding.
    const float F = AFavorite == vsfNarrow ? 0.8f : AFavorite == vsfWidely ? 1.25f : 1.0f;
    // Rounded to the hundredths the option line keeps, so that the preset reads back as itself.
    for (float *Gap : {&V.GapCoef_TitleBlock_Score, &V.GapCoef_Score_Lyric, &V.GapCoef_Lyric_Lyric,
                       &V.GapCoef_Lyric_Score})
        *Gap = std::round(*Gap * F * 100) / 100;
    return V;
}

bool CanSetVertSpacingFavorite(const TVek4SimpleBuffer &Model, TVek4VertSpacingFavorites AFavorite,
                               TVek4ABCTextReplaceItems &TextReplaceItems) {
    TextReplaceItems.clear();
    if (AFavorite > vsfWidely) return false;
    TrecVek4DocOptions New = DocOptions();
    // The whole record is replaced and not scaled from the present one: choosing a preset twice
    // gives the same gaps, and earlier quick steps are lost.
    New.Param_VertSpacing = VertSpacingFavorite_Get(AFavorite);
    return CanEditDocOptions(Model, New, {soitVertSpacing}, TextReplaceItems);
}

namespace {
constexpr float QuickSpacingStep = 1.1f;
constexpr float QuickSpacingFineStep = 1.05f;
} // namespace

bool CanQuickAdjustHorzSpacing(const TVek4SimpleBuffer &Model, bool bNarrow, bool bFine,
                               TVek4ABCTextReplaceItems &TextReplaceItems) {
    TextReplaceItems.clear();
    TrecVek4DocOptions New = DocOptions();
    // Scales the values in force, so repeated steps build on each other, unlike the presets.
    HorzSpacing_AdjustScale(bNarrow, New.Param_HorzSpacing_AW, New.Param_HorzSpacing_Gap,
                            bFine ? QuickSpacingFineStep : QuickSpacingStep);
    return CanEditDocOptions(Model, New, {soitHorzSpacing_AW, soitHorzSpacing_Gap}, TextReplaceItems);
}

bool CanQuickAdjustVertSpacing(const TVek4SimpleBuffer &Model, bool bNarrow,
                               TVek4ABCTextReplaceItems &TextReplaceItems) {
    TextReplaceItems.clear();
    TrecVek4DocOptions New = DocOptions();
    const float F = bNarrow ? 1 / QuickSpacingStep : QuickSpacingStep;
    TrecVek4DocOptionsParam_VertSpacing &V = New.Param_VertSpacing;
    for (float *Gap : {&V.GapCoef_TitleBlock_Score, &V.GapCoef_Score_Lyric, &V.GapCoef_Lyric_Lyric,
                       &V.GapCoef_Lyric_Score})
        *Gap = std::round(*Gap * F * 100) / 100;
    return CanEditDocOptions(Model, New, {soitVertSpacing}, TextReplaceItems);
}

bool CanZoomFontSize_Note(const TVek4SimpleBuffer &Model, bool bNarrow, bool bLockPos,
                          TVek4ABCTextReplaceItems &TextReplaceItems) {
    TextReplaceItems.clear();
    const float Factor = ZoomFactor(bNarrow);
    TrecVek4DocOptions New = DocOptions();
    const float NewHeight = New.Param_MainDigit.Height * Factor;
    // Two separate gates: the zoom limits of this unit, then whatever Set_Height itself refuses.
    if (!SizeInZoomRange(NewHeight) || !New.Param_MainDigit.Set_Height(NewHeight)) return false;
    if (!CanEditDocOptions(Model, New, {soitDigit}, TextReplaceItems)) return false;
    if (!bLockPos) return true;
    // Without an indent a line starts at its first symbol's left edge, which grows with the digit and
    // would push every locked position after it right: the first symbol's advance width gives that back.
    std::vector<float> LeftGrowth(size_t(Model.Basic_GetCount()), 0.0f);
    for (int32_t L = 0; L < Model.Line_GetCount(); ++L) {
        const TKtRange R = Model.Line_GetBasicIndexRange_NoReturn(L);
        // With a single symbol on the line nothing stands behind it to be pushed.
        if (R.IsInvalidOrEmpty() || R.Length < 2) continue;
        const TVek4Symbol *First = Model.Basic_GetSymbol(R.StartIndex);
        if (!First || First->CalcInfo.ExtraBoundsForLyric_Left != 0 ||
            Model.Paragraph_GetIndentValue(Model.GetParagraphIndexFromLineIndex(L)) != 0)
            continue;
        // Only what the left part gains is noted: a left width of 2 at factor 1.1 gives 0.2.
        // Entries of other symbols stay 0.
        LeftGrowth[size_t(R.StartIndex)] = First->LeftWidth() * (Factor - 1);
    }
    // Advance widths count in digit widths: a locked one shrinks by the factor the digit grows.
    for (int32_t I = 0; I < Model.Basic_GetCount(); ++I) {
        const TVek4Symbol *Symbol = Model.Basic_GetSymbol(I);
        if (!Symbol || !Symbol->GetAWCoefIsLocked()) continue;
        float Coef = Symbol->GetAWCoef() / Factor;
        const float DigitWidth = float(Symbol->DigitSize().width());
        if (DigitWidth > 0) {
            // Example with an advance of 20, a digit width of 4 and factor 1.1: without left
            // growth the coefficient is 20 / 4.4, about 4.55, which gives 20 again at the new
            // size. With a growth of 0.2 it is 19.8 / 4.4 = 4.5.
            const float Kept = (Symbol->GetAW() - LeftGrowth[size_t(I)]) / (DigitWidth * Factor);
            // If the growth eats up the whole advance, the plain division above stands instead of
            // a zero or negative width.
            if (Kept > 0) Coef = Kept;
        }
        TrecVek4ABCTextReplaceItem Item;
        // One symbol that cannot be adjusted drops the whole plan, digit line included; otherwise
        // the digit would grow while some locked positions moved.
        if (!CanChangeAWCoef(Model, I, nicaAWCoef_SetToValue, Item, Coef)) {
            TextReplaceItems.clear();
            return false;
        }
        ABC_TextReplaceItems_Add(TextReplaceItems, Item);
    }
    return true;
}

bool DocFonts_SizeInZoomRange(float ASizeMM) {
    return SizeInZoomRange(ASizeMM);
}

bool CanZoomFontSize_TitleBlock(const TVek4SimpleBuffer &Model, const TVek4FontRoleService &AFonts,
                                bool bNarrow, TVek4ABCTextReplaceItems &TextReplaceItems) {
    TextReplaceItems.clear();
    const TrecVek4FontInfos Old = DocFonts_GetAll(AFonts);
    TrecVek4FontInfos New = Old;
    for (const TVek4FontUsage Role : SectionFonts_TitleBlockRoles()) {
        New[Role].Size *= ZoomFactor(bNarrow);
        // One role out of range refuses the step for all of them, so the title fonts keep their
        // proportions to each other.
        if (!SizeInZoomRange(New[Role].Size)) return false;
    }
    return CanEditDocFonts(Model, Old, New, TextReplaceItems);
}

bool CanEditTitleBlock(const TVek4SimpleBuffer &Model, TVek4SymbolEditType AEditType,
                       const TrecVek4SectionTitleBuffer &ANewTitle, bool bFontSizeAdjusted,
                       const TVek4FontRoleService &AFonts, TVek4ABCTextReplaceItems &TextReplaceItems) {
    TextReplaceItems.clear();
    const TVek4ABCBuffer &B = Model.GetABCBuffer();
    TrecVek4ABCTextReplaceItem Item = B.SectionTitle_EditTitleBlock(ANewTitle);
    if (AEditType == setRemove) {
        // Removing a title the text does not have removes nothing.
        if (B.GetLineIndexRange_SectionTitle().IsInvalidOrEmpty()) return false;
        // Removal borrows only the range of the planned item. The text made from ANewTitle is
        // thrown away and the bare header with its line end takes its place.
        Item.NewText = ABC_SectionNames()[astTitle] + QChar(u'\r');
    }
    if (Item.IsInvalid()) return false;
    TextReplaceItems.push_back(Item);
    if (bFontSizeAdjusted)
        for (const TrecVek4ABCTextReplaceItem &F : B.SectionFonts_UpdateAllTitleBlockFonts(AFonts))
            ABC_TextReplaceItems_Add(TextReplaceItems, F);
    return true;
}

namespace {
// A changed copy of the parsed title, planned as the whole section: the model's own title stays as
// parsed whether the plan is then applied or not.
template <typename TChange>
bool PlanChangedTitle(const TVek4SimpleBuffer &Model, TChange AChange,
                      TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    // Invalid from the start, so the item stays invalid when AChange refuses.
    TextReplaceItem.SetToInvalid();
    const TVek4ABCBuffer &B = Model.GetABCBuffer();
    TrecVek4SectionTitleBuffer Title = B.Section_Title.Buffer;
    if (!AChange(Title)) return false;
    TextReplaceItem = B.SectionTitle_EditTitleBlock(Title);
    return !TextReplaceItem.IsInvalid();
}
} // namespace

bool CanChangeTitleKey(const TVek4SimpleBuffer &Model, int32_t ANewKey,
                       TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    // The answer of ChangeFirstKey is passed on: when it returns False the section is not planned
    // at all.
    return PlanChangedTitle(
        Model, [ANewKey](TrecVek4SectionTitleBuffer &T) { return T.ChangeFirstKey(ANewKey); },
        TextReplaceItem);
}

bool CanChangeTitleTempo(const TVek4SimpleBuffer &Model, float ANewTempo,
                         TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    if (!std::isfinite(ANewTempo)) return false;
    return PlanChangedTitle(
        Model, [ANewTempo](TrecVek4SectionTitleBuffer &T) { return T.ChangeInitTempo(ANewTempo); },
        TextReplaceItem);
}
