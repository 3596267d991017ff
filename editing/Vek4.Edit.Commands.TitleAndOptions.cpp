// The title of the ".Title" section, the document option and font dialogs, the spacing presets and the
// font size steps. Each plans only the lines whose value changes, then applies, rebuilds and records one
// undo step; a dialog that is cancelled or returns the values it was given changes nothing.

#include "Vek4.Edit.Commands.h"

#include "Vek4.ABC.Buffer.h"
#include "Vek4.Buffer.SimpleBuffer.DocOptionPlanners.h"
#include "Vek4.Buffer.SimpleBuffer.h"

// ---- The title

bool TVek4EditCommands::Operation_EditTitleBlock(int32_t AInitItem, bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    // With bOnlyCalc the answer only says that a model exists. What would change is known after
    // the dialog, so True here is no promise of a change.
    if (bOnlyCalc) return true;
    TrecVek4FormInfo_EditTitleBlock Info;
    Info.SetToDefault();
    // Parsed refers into the model's own buffer and is read only before the dialog. The model is
    // fetched again afterwards, so this reference must not be used past that point.
    const TrecVek4SectionTitleBuffer &Parsed = M->GetABCBuffer().Section_Title.Buffer;
    if (M->IsEmpty_Title()) {
        Info.EditType = setAdd;
        // A new title takes over only the line positions; the other fields of Info.Value stay as
        // SetToDefault left them.
        Info.Value.LinePosArray = Parsed.LinePosArray;
    } else {
        Info.EditType = setChange;
        Info.Value = Parsed;
    }
    bool bFontSizeAdjusted = false;
    if (!Host.ShowDialog_EditTitleBlock(Info, bFontSizeAdjusted, false, AInitItem)) return false;
    // The pointer taken before the dialog may no longer be the host's current model, and the plan
    // has to fit the text as it stands now. Info.EditType is read back as well, so a type set by
    // the dialog is the one that gets planned.
    M = Host.GetSimpleBuffer();
    if (!M) return false;
    TVek4ABCTextReplaceItems Items;
    const bool bPlanned = CanEditTitleBlock(*M, Info.EditType, Info.Value, bFontSizeAdjusted,
                                            TVek4MusicFontRoleService(), Items);
    return ApplyPlan(bPlanned, Items, nullptr, nullptr, false, false);
}

// No dialog stands between the call and the plan, so the planner runs for a bOnlyCalc query too.
// The query and the real call therefore pass the same tests.
bool TVek4EditCommands::Operation_EditTitleBlock_ChangeKey(int32_t ANewInitKey, bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    TrecVek4ABCTextReplaceItem Item;
    // The planner fills Item while the arguments are being evaluated. This works in whichever
    // order they are evaluated, because ApplyPlan takes Item by reference and reads it only after
    // the planner has returned; a parameter taken by value could be copied while still empty.
    return ApplyPlan(CanChangeTitleKey(*M, ANewInitKey, Item), Item, nullptr, nullptr, false, bOnlyCalc);
}

bool TVek4EditCommands::Operation_EditTitleBlock_ChangeTempo(float ANewInitTempo, bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    TrecVek4ABCTextReplaceItem Item;
    return ApplyPlan(CanChangeTitleTempo(*M, ANewInitTempo, Item), Item, nullptr, nullptr, false, bOnlyCalc);
}

bool TVek4EditCommands::Operation_CalcKeyAndTempo(bool bOnlyCalc) {
    if (!Host.GetSimpleBuffer()) return false;
    if (bOnlyCalc) return true;
    // The dialog's answer is passed on without ApplyPlan, so True here does not mean that an undo
    // step was recorded.
    return Host.ShowDialog_CalcKeyAndTempo();
}

// ---- The option dialogs

bool TVek4EditCommands::WriteDocOptions(const TrecVek4DocOptions &ANewOptions,
                                        std::initializer_list<TVek4SectionOptionItemType> ATypes) {
    // Reached only after a confirmed dialog, hence the fixed false for bOnlyCalc below. The model
    // is fetched here rather than handed in by the caller, so the plan is made on the one current
    // after the dialog. ANewOptions is a complete set of options, and ATypes names the lines the
    // planner is to consider.
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    TVek4ABCTextReplaceItems Items;
    const bool bPlanned = CanEditDocOptions(*M, ANewOptions, ATypes, Items);
    return ApplyPlan(bPlanned, Items, nullptr, nullptr, false, false);
}

namespace {
// The common road of a dialog over one or two option records: fill the record from the document, show
// it, and on OK put the record back into a copy of the options, whose changed lines are written.
template <typename TRecord, typename TFill, typename TShow, typename TPut>
bool EditOptionsWithDialog(TVek4EditorHost &AHost, bool bOnlyCalc, TFill AFill, TShow AShow, TPut APut,
                           const std::function<bool(const TrecVek4DocOptions &)> &AWrite) {
    if (!AHost.GetSimpleBuffer()) return false;
    if (bOnlyCalc) return true;
    // The braces give each field a defined start value, so a field that AFill does not set is not
    // left indeterminate when the dialog reads it.
    TRecord Info{};
    AFill(Info, DocOptions());
    if (!AShow(Info)) return false;
    // The options are copied again after the dialog instead of being kept from the fill. APut then
    // overwrites just the fields its record covers, and the rest stay as they are at this moment.
    TrecVek4DocOptions New = DocOptions();
    APut(Info, New);
    return AWrite(New);
}
} // namespace

// FILL and PUT are expressions over the names I (the record) and O (the options), pasted into the
// lambdas. NAME forms both the command and the dialog call: Arc gives Operation_EditOptions_Arc
// and ShowDialog_EditOptions_Arc. The arguments left over become the list of option line types.
#define VEK4_OPTIONS_COMMAND(NAME, RECORD, FILL, PUT, ...)                                                   \
    bool TVek4EditCommands::Operation_EditOptions_##NAME(bool bOnlyCalc) {                                   \
        return EditOptionsWithDialog<RECORD>(                                                                \
            Host, bOnlyCalc, [](RECORD &I, const TrecVek4DocOptions &O) { FILL; },                           \
            [this](RECORD &I) { return Host.ShowDialog_EditOptions_##NAME(I); },                             \
            [](const RECORD &I, TrecVek4DocOptions &O) { PUT; },                                             \
            [this](const TrecVek4DocOptions &O) { return WriteDocOptions(O, {__VA_ARGS__}); });              \
    }

VEK4_OPTIONS_COMMAND(HorzSpacing, TrecVek4FormInfo_EditOptions_HorzSpacing,
                     (I.Value.AW = O.Param_HorzSpacing_AW, I.Value.Gap = O.Param_HorzSpacing_Gap),
                     (O.Param_HorzSpacing_AW = I.Value.AW, O.Param_HorzSpacing_Gap = I.Value.Gap),
                     soitHorzSpacing_AW, soitHorzSpacing_Gap)
VEK4_OPTIONS_COMMAND(VertSpacing, TrecVek4FormInfo_EditOptions_VertSpacing,
                     I.Value.VertSpacingParam = O.Param_VertSpacing,
                     O.Param_VertSpacing = I.Value.VertSpacingParam, soitVertSpacing)
VEK4_OPTIONS_COMMAND(FitFactor, TrecVek4DocOptionsParam_FitFactor, I = O.Param_FitFactor,
                     O.Param_FitFactor = I, soitFitFactor)
VEK4_OPTIONS_COMMAND(Arc, TrecVek4FormInfo_EditOptions_Arc, I.Value = O.Param_Arc, O.Param_Arc = I.Value,
                     soitArc)
VEK4_OPTIONS_COMMAND(Chord, TrecVek4FormInfo_EditOptions_Chord, I.Value = O.Param_Chord,
                     O.Param_Chord = I.Value, soitChord)
VEK4_OPTIONS_COMMAND(Accomp, TrecVek4DocOptionsParam_Accomp, I = O.Param_Accomp, O.Param_Accomp = I,
                     soitAccomp)
VEK4_OPTIONS_COMMAND(DrumPitchChar, TrecVek4DocOptionsParam_DrumPitchChar, I = O.Param_DrumPitchChar,
                     O.Param_DrumPitchChar = I, soitDrumPitchChar)
VEK4_OPTIONS_COMMAND(SpecialMeter, TrecVek4FormInfo_EditOptions_SpecialMeter, I.Value = O.Param_SpecialMeter,
                     O.Param_SpecialMeter = I.Value, soitSpecialMeter)
#undef VEK4_OPTIONS_COMMAND

bool TVek4EditCommands::Operation_EditNoteFonts(bool bOnlyCalc) {
    // Written out because the names do not fit the macro, which would produce
    // Operation_EditOptions_NoteFonts instead of this command's name.
    return EditOptionsWithDialog<TrecVek4FormInfo_EditNoteFonts>(
        Host, bOnlyCalc,
        [](TrecVek4FormInfo_EditNoteFonts &I, const TrecVek4DocOptions &O) { I.Value = O.Param_MainDigit; },
        [this](TrecVek4FormInfo_EditNoteFonts &I) { return Host.ShowDialog_EditOptions_NoteFonts(I); },
        [](const TrecVek4FormInfo_EditNoteFonts &I, TrecVek4DocOptions &O) { O.Param_MainDigit = I.Value; },
        [this](const TrecVek4DocOptions &O) { return WriteDocOptions(O, {soitDigit}); });
}

bool TVek4EditCommands::Operation_EditTextFonts(int32_t AInitPageIndex, bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    if (bOnlyCalc) return true;
    TrecVek4FormInfo_EditTextFonts Info;
    // Old serves twice: as the dialog's starting value and, after OK, as the base the planner
    // compares Info.Value with. It has to stay unmodified, which is why the dialog works on a
    // copy.
    const TrecVek4FontInfos Old = DocFonts_GetAll(TVek4MusicFontRoleService());
    Info.Value = Old;
    Info.InitPageIndex = AInitPageIndex;
    if (!Host.ShowDialog_EditOptions_TextFonts(Info)) return false;
    M = Host.GetSimpleBuffer();
    if (!M) return false;
    TVek4ABCTextReplaceItems Items;
    const bool bPlanned = CanEditDocFonts(*M, Old, Info.Value, Items);
    return ApplyPlan(bPlanned, Items, nullptr, nullptr, false, false);
}

// ---- Presets and size steps

bool TVek4EditCommands::Operation_EidtOptions_SetHorzSpacingFavorites_NoDialog(
    TVek4HorzSpacingFavorites Favorite, bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    TVek4ABCTextReplaceItems Items;
    return ApplyPlan(CanSetHorzSpacingFavorite(*M, Favorite, Items), Items, nullptr, nullptr, false,
                     bOnlyCalc);
}

bool TVek4EditCommands::Operation_EidtOptions_SetVertSpacingFavorites_NoDialog(int32_t Favorite,
                                                                               bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    // The preset arrives as a plain number, so both ends are checked before the cast to the
    // enumeration below. A number outside the range answers False for a bOnlyCalc query as well.
    if (!M || Favorite < vsfNarrow || Favorite > vsfWidely) return false;
    TVek4ABCTextReplaceItems Items;
    return ApplyPlan(CanSetVertSpacingFavorite(*M, TVek4VertSpacingFavorites(Favorite), Items), Items,
                     nullptr, nullptr, false, bOnlyCalc);
}

bool TVek4EditCommands::Operation_ZoomFontSize_Note(bool bNarrow, bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    TVek4ABCTextReplaceItems Items;
    // This false is the only difference from the _LockPos form below, which passes true to the
    // same planner.
    return ApplyPlan(CanZoomFontSize_Note(*M, bNarrow, false, Items), Items, nullptr, nullptr, false,
                     bOnlyCalc);
}

bool TVek4EditCommands::Operation_ZoomFontSize_Note_LockPos(bool bNarrow, bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    TVek4ABCTextReplaceItems Items;
    return ApplyPlan(CanZoomFontSize_Note(*M, bNarrow, true, Items), Items, nullptr, nullptr, false,
                     bOnlyCalc);
}

bool TVek4EditCommands::Operation_ZoomFontSize_TitleBlock(bool bNarrow, bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    TVek4ABCTextReplaceItems Items;
    // Unlike the note digit steps, this planner is also given the font role service, the same one
    // the title editor and the text font dialog plan with.
    return ApplyPlan(CanZoomFontSize_TitleBlock(*M, TVek4MusicFontRoleService(), bNarrow, Items), Items,
                     nullptr, nullptr, false, bOnlyCalc);
}
