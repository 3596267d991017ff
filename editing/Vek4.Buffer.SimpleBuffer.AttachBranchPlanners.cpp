/*
 * Plans edits that make, change, align or convert temporary voices, as replacements in the score
 * text; the model itself is not changed. There are two routes: values of the voice's attachment
 * line are rewritten through RewriteBranchLine and CanEditAttachBranch, while symbols inside the
 * voice are planned by its own data in AttachBranch_CanPlanInVoice, which then shifts the ranges.
 * New voices come together in AddBranchWithVoiceText, whatever their text was taken from.
 * Replacements in one list are planned against the same unchanged text, so they must not overlap.
 * Forms that take a highlight or selection answer the old one on refusal and an empty one on
 * success.
 */
#include "Vek4.Buffer.SimpleBuffer.AttachBranchPlanners.h"

#include "Vek4.ABC.Buffer.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Buffer.SimpleBuffer.Anchors.h"
#include "Vek4.Buffer.SimpleBuffer.AttachPlanners.h"
#include "Vek4.Buffer.SimpleBuffer.BasicSymbols.h"
#include "Vek4.Buffer.SimpleBuffer.ClipBoard.h"
#include "Vek4.Buffer.SimpleBuffer.EditProtocol.h"
#include "Vek4.Buffer.SimpleBuffer.LyricVersePlanners.h"
#include "Vek4.Symbol.AttachBranch.h"
#include "Vek4.Symbol.Note.h"

#include <cmath>

namespace {

// Null for an attachment that is not a voice. The type test has to precede the cast, and the
// planners below use the null as their refusal.
const TVek4SymbolAttachBranch *BranchOf(const TVek4SimpleBuffer &Model, int32_t AAttachBranch) {
    return Model.Attach_IsAttachBranch(AAttachBranch)
               ? static_cast<const TVek4SymbolAttachBranch *>(Model.Attach_GetSymbol(AAttachBranch))
               : nullptr;
}

// The voice's line with a change of its values.
bool RewriteBranchLine(const TVek4SimpleBuffer &Model, int32_t AAttachBranch,
                       const std::function<void(TrecVek4SectionItem_Attachments &)> &AChange,
                       TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    // Shared by the changes of style, sub-style and offset. The callback gets a record to alter
    // and does not have to check the index or the type, as that is done before it runs.
    Plan_Clear(TextReplaceItem);
    const TrecVek4SectionItem_Attachments *Item = Model.Attachments_GetPtr_FromAttachIndex(AAttachBranch);
    if (!BranchOf(Model, AAttachBranch) || !Item) return false;
    // The model's record is const and must stay as it is while planning, so the change is made on
    // a copy.
    TrecVek4SectionItem_Attachments NewValue = *Item;
    AChange(NewValue);
    // No basic index is needed for a change: the attachment index names the line, hence the -1.
    return CanEditAttachBranch(Model, setChange, -1, AAttachBranch, NewValue, TextReplaceItem);
}

// Hidden accompaniment markers that make a voice read as the continuation of a bracketed part.
const QString HiddenAccompStart = QStringLiteral(" ({C:0,None} ");
// Both markers carry their own spaces, so they can be put directly against the voice text. They
// also contain ",None}", which matters for the order of steps in CanConvertRange_ToAttachBranch.
const QString HiddenAccompEnd = QStringLiteral(" ){C:0,None} ");

} // namespace

// Adding is handled here, and other edit types go to the general attachment planner. An add needs
// a note at ABasicIndex and a record whose type is already satitBranch. NewValue is changed by an
// add: its location is filled in, and a caller may rely on that afterwards.
bool CanEditAttachBranch(const TVek4SimpleBuffer &Model, TVek4SymbolEditType AEditType, int32_t ABasicIndex,
                         int32_t AAttachBranch, TrecVek4SectionItem_Attachments &NewValue,
                         TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    if (AEditType != setAdd)
        return _CanEditAttachItem(Model, satitBranch, AEditType, ABasicIndex, AAttachBranch, NewValue,
                                  TextReplaceItem);
    Plan_Clear(TextReplaceItem);
    // A voice always hangs on a note, named by its measure and note, so it keeps its note when symbols
    // before it come or go.
    if (!Model.Basic_IsNote(ABasicIndex) || NewValue.Header.aType != satitBranch) return false;
    const TrecVek4HorzLocation Location = Model.GetAbsHorzLocationFromBasicIndex_BarlineAndNote(ABasicIndex);
    if (!Location.IsValid()) return false;
    // Written into the caller's record before the text is made.
    // System_CanConvertSelectionToTwoBranches builds the same line again from that record and
    // depends on the location being in it.
    NewValue.Header.HorzLocation = Location;
    TextReplaceItem = Model.GetABCBuffer().SectionAttachments_AddItem(NewValue.ToABCText());
    return !TextReplaceItem.IsInvalid();
}

// Runs a planner on the voice's data and turns its ranges, which count from the start of the voice
// text, into ranges of the score text. The planner must add its items with voice positions and
// leave the shift to this function. When it answers false, the list may still hold what it added
// before, so callers go by the result and not by the list.
bool AttachBranch_CanPlanInVoice(const TVek4SimpleBuffer &Model, int32_t AAttachBranch,
                                 const TAttachBranchVoicePlanner &APlanner,
                                 TVek4ABCTextReplaceItems &TextReplaceItems) {
    Plan_Clear(TextReplaceItems);
    const TrecVek4AttachBranchData *D = Model.AttachBranch_GetDataPtr(AAttachBranch);
    if (!D) return false;
    const TKtRange Token = Model.GetABCTextRangeFromAttachmentsSymbolAndTokenType(
        Model.Attach_GetSymbol(AAttachBranch), ttAttachBranchVoice);
    // A voice whose text token cannot be found has no place to shift to, so nothing is planned.
    if (Token.IsInvalidOrEmpty()) return false;
    const bool bResult = APlanner(*D, TextReplaceItems);
    // The voice text starts behind the token's opening brace.
    ABC_TextReplaceItems_AdjustTextStartPos(TextReplaceItems, Token.StartIndex + 1);
    // The shift above in numbers: with the token's brace at 120 the voice text starts at 121, and
    // an item at voice position 7 lands at 128.
    return bResult;
}

// ---------------------------------------------------------------------------------------------------
// Whole-line rewrites

bool CanEditAttachBranch_GetSubStyleToForceUse(const TVek4SimpleBuffer &Model, int32_t AAttachBranch,
                                               bool &bForceUseSubStyle,
                                               TVek4NoteSubStyle &SubStyleToForceUse) {
    // The results are set to "not forced, normal" first. The toggle below ignores the return value
    // and relies on these defaults.
    bForceUseSubStyle = false;
    SubStyleToForceUse = nssNormal;
    const TVek4SymbolAttachBranch *B = BranchOf(Model, AAttachBranch);
    if (!B) return false;
    bForceUseSubStyle = B->GetSymbolRec().bForceUseSubStyle;
    SubStyleToForceUse = B->GetSymbolRec().SubStyleToForceUse;
    return true;
}

bool CanEditAttachBranch_ChangeSubStyleToForceUse(const TVek4SimpleBuffer &Model, int32_t AAttachBranch,
                                                  bool NewValue_bForceUseSubStyle,
                                                  TVek4NoteSubStyle NewValue_SubStyleToForceUse,
                                                  TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    return RewriteBranchLine(
        Model, AAttachBranch,
        [&](TrecVek4SectionItem_Attachments &V) {
            V.Branch.bForceUseSubStyle = NewValue_bForceUseSubStyle;
            V.Branch.SubStyleToForceUse = NewValue_SubStyleToForceUse;
        },
        TextReplaceItem);
}

bool CanEditAttachBranch_ToggleSubStyleToForceUse_BetweenAutoAndZip(
    const TVek4SimpleBuffer &Model, int32_t AAttachBranch, TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    bool bForce = false;
    TVek4NoteSubStyle Style = nssNormal;
    CanEditAttachBranch_GetSubStyleToForceUse(Model, AAttachBranch, bForce, Style);
    // A voice forced to any sub-style, not just nssZip, goes back to automatic; one that is not
    // forced becomes nssZip. From another forced style it thus takes two toggles to reach nssZip.
    return bForce ? CanEditAttachBranch_ChangeSubStyleToForceUse(Model, AAttachBranch, false, nssNormal,
                                                                 TextReplaceItem)
                  : CanEditAttachBranch_ChangeSubStyleToForceUse(Model, AAttachBranch, true, nssZip,
                                                                 TextReplaceItem);
}

bool CanEditAttachBranch_SetOffsetCoefAndChangeSubStyleToForceUse(
    const TVek4SimpleBuffer &Model, int32_t AAttachBranch, const TGPPointF &NewOffsetCoef,
    TVek4NoteSubStyle NewSubStyleToForceUse, TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    // An infinite or NaN offset would otherwise be written into the score text as a coordinate.
    // The item is cleared here because this return comes before RewriteBranchLine.
    if (!std::isfinite(NewOffsetCoef.x()) || !std::isfinite(NewOffsetCoef.y())) {
        Plan_Clear(TextReplaceItem);
        return false;
    }
    return RewriteBranchLine(
        Model, AAttachBranch,
        [&](TrecVek4SectionItem_Attachments &V) {
            // Offset and sub-style go into one rewrite. Two separate plans would each rewrite the
            // same line from its old values and could not be applied together.
            V.Header.OffsetCoef = NewOffsetCoef;
            V.Branch.bForceUseSubStyle = true;
            V.Branch.SubStyleToForceUse = NewSubStyleToForceUse;
        },
        TextReplaceItem);
}

bool CanEditAttachBranch_ToggleStyle(const TVek4SimpleBuffer &Model, int32_t AAttachBranch,
                                     TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    return RewriteBranchLine(
        Model, AAttachBranch, [](TrecVek4SectionItem_Attachments &V) { V.Branch.ToggleStyle(); },
        TextReplaceItem);
}

// ---------------------------------------------------------------------------------------------------
// Auto-align switch

bool CanEditAttachBranch_GetAutoAlign(const TVek4SimpleBuffer &Model, int32_t AAttachBranch) {
    // False also stands for an attachment that is not a voice, so false alone does not show that
    // there is a voice.
    const TVek4SymbolAttachBranch *B = BranchOf(Model, AAttachBranch);
    return B && B->GetAutoAlign();
}

bool CanEditAttachBranch_SetAutoAlign(const TVek4SimpleBuffer &Model, int32_t AAttachBranch, bool NewValue,
                                      TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    Plan_Clear(TextReplaceItem);
    const TVek4SymbolAttachBranch *B = BranchOf(Model, AAttachBranch);
    // Setting the value the voice already has is refused, so no edit without effect is planned.
    // CanEditAttachBranch_AdjustAWCoef_All uses this to add the switch just when alignment is on.
    if (!B || B->GetAutoAlign() == NewValue) return false;
    const TKtRange R = Model.GetABCTextRangeFromAttachmentsSymbolAndTokenType(B, ttAttachBranchAutoAlign);
    if (R.IsInvalidOrEmpty()) return false;
    // The value's own token is replaced and not the whole line. That lets this item share a list
    // with replacements in the voice text of the same line without overlapping them.
    TextReplaceItem.Initialize(R, NewValue ? QStringLiteral("True") : QStringLiteral("False"));
    return true;
}

bool CanEditAttachBranch_ToggleAutoAlign(const TVek4SimpleBuffer &Model, int32_t AAttachBranch,
                                         TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    // For an attachment that is not a voice the getter answers false, so true is asked for, and
    // the setter then refuses it.
    return CanEditAttachBranch_SetAutoAlign(
        Model, AAttachBranch, !CanEditAttachBranch_GetAutoAlign(Model, AAttachBranch), TextReplaceItem);
}

// ---------------------------------------------------------------------------------------------------
// Spacing and symbols of the whole voice

bool CanEditAttachBranch_AdjustAWCoef_All(const TVek4SimpleBuffer &Model, int32_t AAttachBranch,
                                          float Delta_mm, TVek4ABCTextReplaceItems &TextReplaceItems) {
    const bool bResult = AttachBranch_CanPlanInVoice(
        Model, AAttachBranch,
        [Delta_mm](const TrecVek4AttachBranchData &D, TVek4ABCTextReplaceItems &Items) {
            return D.CanAdjustAWCoef_All(Delta_mm, Items);
        },
        TextReplaceItems);
    // Spacing set by hand would be undone by the next alignment.
    TrecVek4ABCTextReplaceItem Off;
    // The switch is an extra: when it is refused because alignment is already off, the spacing
    // plan stands and its result is what is returned.
    if (bResult && CanEditAttachBranch_SetAutoAlign(Model, AAttachBranch, false, Off))
        ABC_TextReplaceItems_Add(TextReplaceItems, Off);
    return bResult;
}

bool CanEditAttachBranch_AdjustLengthAndPos(const TVek4SimpleBuffer &Model, int32_t AAttachBranch,
                                            float LengthDelta_mm, float PosDelta_mm,
                                            TVek4ABCTextReplaceItems &TextReplaceItems) {
    // The length change comes first and decides the result. It also switches automatic alignment
    // off, so that needs no step of its own here.
    const bool bResult =
        CanEditAttachBranch_AdjustAWCoef_All(Model, AAttachBranch, LengthDelta_mm, TextReplaceItems);
    TrecVek4ABCTextReplaceItem Move;
    // A zero move is left out. If the move cannot be planned, the length change is still answered
    // as a success.
    if (bResult && PosDelta_mm != 0 &&
        Attachments_CanChangeOffsetCoef(Model, AAttachBranch, QPointF(WidthToDigitCoef(PosDelta_mm), 0),
                                        Move))
        ABC_TextReplaceItems_Add(TextReplaceItems, Move);
    return bResult;
}

bool CanEditAttachBranch_UnlockAll(const TVek4SimpleBuffer &Model, int32_t AAttachBranch,
                                   TVek4ABCTextReplaceItems &TextReplaceItems) {
    return AttachBranch_CanPlanInVoice(
        Model, AAttachBranch,
        [](const TrecVek4AttachBranchData &D, TVek4ABCTextReplaceItems &Items) {
            return D.CanUnlockAWCoef_All(Items);
        },
        TextReplaceItems);
}

bool CanEditAttachBranch_ToggleAllBarlineHideLevel(const TVek4SimpleBuffer &Model, int32_t AAttachBranch,
                                                   TVek4ABCTextReplaceItems &TextReplaceItems) {
    return AttachBranch_CanPlanInVoice(
        Model, AAttachBranch,
        [](const TrecVek4AttachBranchData &D, TVek4ABCTextReplaceItems &Items) {
            return D.CanToggleAllBarlineHideLevel(Items);
        },
        TextReplaceItems);
}

bool CanEditAttachBranch_SetupAccompMarkerOfTwoSides(const TVek4SimpleBuffer &Model, int32_t AAttachBranch,
                                                     bool bWithLeft, bool bLeftIsHide, bool bWithRight,
                                                     bool bRightIsHide,
                                                     TVek4ABCTextReplaceItems &TextReplaceItems) {
    return AttachBranch_CanPlanInVoice(
        Model, AAttachBranch,
        [=](const TrecVek4AttachBranchData &D, TVek4ABCTextReplaceItems &Items) {
            return D.CanSetupAccompMarkerOfTwoSides(bWithLeft, bLeftIsHide, bWithRight, bRightIsHide, Items);
        },
        TextReplaceItems);
}

// ---------------------------------------------------------------------------------------------------
// Conversions

namespace {

// A voice text as one ".Attachments" line can hold it: its line breaks go.
QString VoiceTextAsOneLine(QString AVoice) {
    // Both characters go, so either kind of line ending, or the pair of them, leaves one line.
    AVoice.remove(QLatin1Char('\r'));
    AVoice.remove(QLatin1Char('\n'));
    return AVoice;
}

// A range's symbols as the voice text of one ".Attachments" line.
QString VoiceTextOfRange(const TVek4SimpleBuffer &Model, const TKtRange &ABasicIndexRange) {
    // The range is extracted just as for the clipboard, and the voice section alone is used;
    // whatever else the clipboard record holds does not enter the new voice.
    TrecVek4ClipBoardData_StandardMode Clip;
    _ExtractClipBoardDataFromBasicIndexRange(Model, ABasicIndexRange, Clip);
    return VoiceTextAsOneLine(Clip.ABCText_VoiceSection);
}

// The record of a new voice; its voice text is set by the caller.
TrecVek4SectionItem_Attachments NewBranchItem(const TGPPointF &OffsetCoef, const TrecVek4Meter &InitMeter,
                                              int32_t InitBeatPos_8thCount, TVek4AttachmentsOcupyTypes Ocupy,
                                              bool bAutoAlign) {
    TrecVek4SectionItem_Attachments Item;
    // The defaults go in before the given values, so that fields without a parameter here are
    // filled and those set below are not overwritten.
    Item.SetToDefaultForBranch();
    Item.Header.OffsetCoef = OffsetCoef;
    Item.Branch.InitMeter = InitMeter;
    Item.Branch.InitBeatPos_8thCount = InitBeatPos_8thCount;
    Item.Branch.Ocupy = Ocupy;
    Item.Branch.bAutoAlign = bAutoAlign;
    return Item;
}

// The voice text set into the record and the record added on ASourceIndex; refused for a blank text or
// one longer than a line keeps.
bool AddBranchWithVoiceText(const TVek4SimpleBuffer &Model, int32_t ASourceIndex, const QString &AVoice,
                            TrecVek4SectionItem_Attachments &Item, TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    // The last step of each conversion into a voice. The caller sets up the record, and this adds
    // the text and plans the new line. Through the reference the record ends up with its text and
    // location, ready to be written out again.
    Plan_Clear(TextReplaceItem);
    // A text of spaces alone counts as blank. One of exactly AttachBranch_MaxVoiceTextLength
    // characters is still accepted, and hidden markers added before the call count towards the
    // length.
    if (AVoice.trimmed().isEmpty() || AVoice.size() > AttachBranch_MaxVoiceTextLength) return false;
    Item.Branch.AttachBranchRec_SetVoiceText(AVoice);
    // A new voice starts without lyrics of its own.
    Item.Branch.SetABCText_Lyrics(QString());
    return CanEditAttachBranch(Model, setAdd, ASourceIndex, -1, Item, TextReplaceItem);
}

// The meter and beat where a voice on the note starts, and the record of such a voice.
TrecVek4SectionItem_Attachments NewBranchItemAt(const TVek4SimpleBuffer &Model, int32_t ANote,
                                                const TGPPointF &OffsetCoef, TVek4AttachmentsOcupyTypes Ocupy,
                                                bool bAutoAlign) {
    TrecVek4Meter InitMeter;
    int32_t InitBeatPos_8thCount = 0;
    // The voice begins in the middle of the score, so it must know the meter and the beat its
    // first symbol falls on, taken from the note it hangs on.
    Model.GetInitMeterAndInitBeatPosForAddAttachBranch_FromBasicIndex(ANote, InitMeter, InitBeatPos_8thCount);
    return NewBranchItem(OffsetCoef, InitMeter, InitBeatPos_8thCount, Ocupy, bAutoAlign);
}

// A set kept as bits: each atot value is a shift count, so the two shifted ones are joined into
// one mask.
constexpr TVek4AttachmentsOcupyTypes OcupyUpAndDown = (1 << atotUp) | (1 << atotDown);

// Where a new voice stands when nothing says otherwise: above its note.
TGPPointF DefaultOffsetCoefOfNewBranch() {
    // Read from a default record, so the value is defined in one place and follows any change made
    // there.
    TrecVek4SectionItem_Attachments Item;
    Item.SetToDefaultForBranch();
    return Item.Header.OffsetCoef;
}

} // namespace

bool CanConvertRange_ToAttachBranch(const TVek4SimpleBuffer &Model, const TKtRange &ABasicIndexRange,
                                    int32_t ASourceIndex, const TGPPointF &OffsetCoef,
                                    const TrecVek4Meter &InitMeter, int32_t InitBeatPos_8thCount,
                                    TVek4AttachmentsOcupyTypes Ocupy, bool bAutoAlign, bool bForceUseSubStyle,
                                    TVek4NoteSubStyle SubStyleToForceUse, uint32_t Color, bool bAutoColor,
                                    bool bAddHidedAccompMarkerStart_AtStart,
                                    bool bAddHidedAccompMarkerEnd_AtEnd, bool bForceHideLevelToDisplayAll,
                                    TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    Plan_Clear(TextReplaceItem);
    // Both ends of the range and the source are tested before the text is extracted. The source is
    // not required to lie inside the range.
    if (ABasicIndexRange.IsInvalidOrEmpty() || !Model.Basic_CheckIndex(ABasicIndexRange.StartIndex) ||
        !Model.Basic_CheckIndex(ABasicIndexRange.GetEndIndex()) || !Model.Basic_CheckIndex(ASourceIndex))
        return false;
    if (!Model.Basic_IsNote(ASourceIndex) && !Model.Basic_IsBarline(ASourceIndex)) return false;

    TrecVek4SectionItem_Attachments Item =
        NewBranchItem(OffsetCoef, InitMeter, InitBeatPos_8thCount, Ocupy, bAutoAlign);
    // A reference into Item, so the settings below land in the record that is added at the end.
    TrecVek4SymbolAttachBranch &B = Item.Branch;
    B.bForceUseSubStyle = bForceUseSubStyle;
    B.SubStyleToForceUse = SubStyleToForceUse;
    B.Color = Color;
    B.bAutoColor = bAutoColor;

    // The voice is one line of the ".Attachments" section: no line break may stay in it.
    QString Voice = VoiceTextOfRange(Model, ABasicIndexRange);
    // This has to run before the hidden markers are put on. They contain ",None}" themselves, so a
    // later replacement would turn "{C:0,None}" into "{C:0,All}" and they would no longer be
    // hidden.
    if (bForceHideLevelToDisplayAll) Voice.replace(QStringLiteral(",None}"), QStringLiteral(",All}"));
    if (bAddHidedAccompMarkerStart_AtStart) Voice.prepend(HiddenAccompStart);
    if (bAddHidedAccompMarkerEnd_AtEnd) Voice.append(HiddenAccompEnd);
    return AddBranchWithVoiceText(Model, ASourceIndex, Voice, Item, TextReplaceItem);
}

bool CanConvertSelection_ToAttachBranch_Range(const TVek4SimpleBuffer &Model,
                                              const TKtRange &ABasicIndexRange,
                                              TrecVek4ABCTextReplaceItem &TextReplaceItem, float OffsetCoefY,
                                              TVek4AttachmentsOcupyTypes Ocupy, bool bAutoAlign) {
    Plan_Clear(TextReplaceItem);
    // The symbols must stand on one line of the score.
    if (ABasicIndexRange.IsInvalidOrEmpty() || !Model.Line_IsAtSameLine_FromBasicIndexRange(ABasicIndexRange))
        return false;
    // The voice hangs on the first note of the range. With a range of 10 to 14 and a barline at
    // 10, the note at 11 is taken; if the next note is only at 16, the range holds none and is
    // refused.
    const int32_t Source = Model.Basic_FindNextNote(ABasicIndexRange.StartIndex);
    if (Source < 0 || Source > ABasicIndexRange.GetEndIndex()) return false;
    TrecVek4Meter InitMeter;
    int32_t InitBeatPos_8thCount = 0;
    Model.GetInitMeterAndInitBeatPosForAddAttachBranch_FromBasicIndex(Source, InitMeter,
                                                                      InitBeatPos_8thCount);
    // The voice takes its look from the defaults: no forced sub-style, automatic colour, no hidden
    // markers and hide levels as they are in the selection.
    return CanConvertRange_ToAttachBranch(Model, ABasicIndexRange, Source, TGPPointF(0, OffsetCoefY),
                                          InitMeter, InitBeatPos_8thCount, Ocupy, bAutoAlign, false,
                                          nssNormal, 0xFF000000u, true, false, false, false, TextReplaceItem);
}

// Copies a chord into a voice of its own and hides the original. Notes with a single pitch are
// refused. The new voice hangs on the hidden chord.
bool CanHideAndAddAttachBranch(const TVek4SimpleBuffer &Model, int32_t ANote,
                               TVek4ABCTextReplaceItems &TextReplaceItems) {
    Plan_Clear(TextReplaceItems);
    auto *Note =
        Model.Basic_IsNote(ANote) ? static_cast<TVek4SymbolNote *>(Model.Basic_GetSymbol(ANote)) : nullptr;
    if (!Note || !Note->IsChord()) return false;
    TrecVek4ABCTextReplaceItem Hide, Add;
    // Both parts are planned into locals and join the list together at the end. If the second
    // fails, the list stays empty and the chord is not hidden without its copy.
    if (!CanChangeHideLevel(Model, ANote, shlAll, Hide)) return false;
    // The voice stands centred where the chord stood.
    const float OffsetCoefY = HeightToDigitCoef(0.5f * float(Note->Bounds().height())) - 0.5f;
    // The text is taken from the model as it stands. The hide planned above is not applied yet, so
    // the copy in the voice keeps the chord's present hide level.
    if (!CanConvertSelection_ToAttachBranch_Range(Model, TKtRange::Create(ANote, 1), Add, OffsetCoefY,
                                                  OcupyUpAndDown, false))
        return false;
    ABC_TextReplaceItems_Add(TextReplaceItems, Hide);
    ABC_TextReplaceItems_Add(TextReplaceItems, Add);
    return true;
}

bool CanHideAndAddAttachBranch_Highlight(const TVek4SimpleBuffer &Model,
                                         TVek4ABCTextReplaceItems &TextReplaceItems,
                                         TrecVek4Highlight &NewHighlight) {
    Plan_Clear(TextReplaceItems);
    // The old highlight is the answer on refusal. It is cleared on success, because the chord it
    // pointed to is hidden then.
    NewHighlight = Model.Highlight_Get();
    if (!Model.Highlight_IsBasic() ||
        !CanHideAndAddAttachBranch(Model, Model.Highlight_GetBasicIndex(), TextReplaceItems))
        return false;
    NewHighlight.Clear();
    return true;
}

// Adds a copy of the voice's text at the end of the melody. The voice's own line is not touched,
// so the voice remains as an attachment.
bool CanConvertAttachBranchToMelody(const TVek4SimpleBuffer &Model, int32_t ABranch,
                                    TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    Plan_Clear(TextReplaceItem);
    const TVek4SymbolAttachBranch *B = BranchOf(Model, ABranch);
    if (!B || B->ABCText().isEmpty()) return false;
    // The count, one past the last index, asks for the insert position behind the last symbol.
    const int32_t Pos = Model.GetABCTextInsertPosFromBasicIndex(Model.Basic_GetCount());
    if (Pos < 0) return false;
    TextReplaceItem.InitializeForInsert(Pos, QStringLiteral(" $ ") + B->ABCText() + QStringLiteral(" $ $ "));
    return true;
}

// Sets the voice below the line's first verse as the melody of the next one: it is squeezed, moved
// down, and the following verses are shifted to make room. The line must already have a lyric of
// verse number 1. Lyric shift and voice move belong together, so both are planned or neither.
bool CanConvertAttachBranchToMelodyOfSecondVerse(const TVek4SimpleBuffer &Model, int32_t AAttachBranch,
                                                 TVek4ABCTextReplaceItems &TextReplaceItems) {
    Plan_Clear(TextReplaceItems);
    const TVek4SymbolAttachBranch *B = BranchOf(Model, AAttachBranch);
    if (!B) return false;
    const int32_t Host = Model.Attach_GetBasicIndex(AAttachBranch);
    const int32_t Line = Model.GetLineIndexFromBasicIndex(Host);
    if (!Model.Basic_CheckIndex(Host) || Line < 0 ||
        !Model.Attach_IsLyric(Model.Lyric_GetFirstLyric(Line, 1)))
        return false;
    TrecVek4SectionItem_Attachments_Header Header;
    if (!Model.GetAttachmentsHeader(AAttachBranch, Header)) return false;
    // The bounds of the voice squeezed, measured on a copy: the page model is not changed by planning.
    TVek4SymbolAttachBranch Zipped(B->GetSymbolRec());
    const TGPRectF R = Zipped.GetBoundsOfAfterZip();
    const TrecVek4DocOptions &Options = DocOptions();
    const float V = Model.LineInfoArray_Get_VertOffset(Line, 0);
    // The bottom edge for the voice: one lyric line, a gap of 0.5 and the squeezed height below
    // the line's offset. With an offset of 10, a line spacing of 4 and a height of 6 this gives
    // 20.5.
    const float T = V + Options.GetLyricTextLineSpacing() + 0.5f + float(R.height());
    const float TotalSpacing = Options.GetLyricTextLineTotalSpacing();
    // Guards the division below, where the distance is expressed in lyric lines: with a total
    // spacing of 5 the verses are given (20.5 - 10) / 5 = 2.1.
    if (TotalSpacing <= 0) return false;
    if (!CanAdjustAllLyricVersesVertPos_AfterVerseNumber_WithinOneLine_ForAuto(
            Model, Line, 1, (T - V) / TotalSpacing, TextReplaceItems))
        return false;
    TrecVek4ABCTextReplaceItem Move;
    // Sideways the voice stays where it is. Downwards the offset is chosen so that the lower edge
    // of the squeezed bounds meets T, which is why nssZip is forced in the same step: the room was
    // measured for that form.
    const TGPPointF NewOffset(Header.OffsetCoef.x(), HeightToDigitCoef(T - float(R.y() + R.height())));
    if (!CanEditAttachBranch_SetOffsetCoefAndChangeSubStyleToForceUse(Model, AAttachBranch, NewOffset, nssZip,
                                                                      Move)) {
        // The lyric shifts are already in the list at this point. They are taken out again, as
        // they would open a gap with no voice in it.
        Plan_Clear(TextReplaceItems);
        return false;
    }
    ABC_TextReplaceItems_Add(TextReplaceItems, Move);
    return true;
}

namespace {

// The highlighted voice, the planner run on it and the highlight cleared.
bool OnHighlightedBranch(const TVek4SimpleBuffer &Model, TVek4ABCTextReplaceItems &TextReplaceItems,
                         TrecVek4Highlight &NewHighlight,
                         bool (*APlanner)(const TVek4SimpleBuffer &, int32_t, TVek4ABCTextReplaceItems &)) {
    Plan_Clear(TextReplaceItems);
    NewHighlight = Model.Highlight_Get();
    // The type test must come first, since the attachment index is that of a voice only when a
    // voice is highlighted.
    if (!Model.Highlight_IsAttachBranch() ||
        !APlanner(Model, Model.Highlight_GetAttachIndex(), TextReplaceItems))
        return false;
    // Reached after a successful plan only; on refusal the caller keeps the highlight copied
    // above.
    NewHighlight.Clear();
    return true;
}

} // namespace

bool CanConvertAttachBranchToMelodyOfSecondVerse_Highlight(const TVek4SimpleBuffer &Model,
                                                           TVek4ABCTextReplaceItems &TextReplaceItems,
                                                           TrecVek4Highlight &NewHighlight) {
    return OnHighlightedBranch(Model, TextReplaceItems, NewHighlight,
                               &CanConvertAttachBranchToMelodyOfSecondVerse);
}

// ---------------------------------------------------------------------------------------------------
// Alignment

bool CanAlignBranch(const TVek4SimpleBuffer &Model, int32_t AAttachBranch,
                    TVek4ABCTextReplaceItems &TextReplaceItems) {
    // Writes the spacing that GetBranchAlignBranchInfo worked out into the voice, symbol by
    // symbol, and then moves the voice sideways to its aligned start.
    Plan_Clear(TextReplaceItems);
    TrecVek4AttachBranchAutoAlignInfo Info;
    TrecVek4AttachBranchData *D = nullptr;
    float NewOffsetCoefX = 0;
    if (!Model.GetBranchAlignBranchInfo(AAttachBranch, Info, D, NewOffsetCoefX)) return false;
    const bool bVoice = AttachBranch_CanPlanInVoice(
        Model, AAttachBranch,
        [&Info](const TrecVek4AttachBranchData &AData, TVek4ABCTextReplaceItems &Items) {
            // Bounded by both counts, so neither the computed values nor the voice's symbols are
            // read past their end when they differ in number.
            for (int32_t i = 0; i < Info.SymbolCount && i < AData.Basic_GetCount(); ++i) {
                const TrecVek4SymbolControlOptions_AWCoef &E = Info.Symbols[size_t(i)];
                TrecVek4ABCTextReplaceItem Item;
                // With locked dash spacing both values are written in one item. Two separate items
                // for one symbol could touch the same piece of text.
                const bool bOk = E.RightLineSpacingCoefIsLocked()
                                     ? AData.CanChangeAWCoefAndRightlineSpacingCoef(
                                           i, E.AWCoef, E.RightLineSpacingCoefArray, Item)
                                     : AData.CanChangeAWCoef(i, E.AWCoef, Item);
                // A symbol that cannot be changed is passed over, and the lambda still answers
                // true. The result can therefore be true with few items or none, as when just the
                // offset has to change.
                if (bOk) ABC_TextReplaceItems_Add(Items, Item);
            }
            return true;
        },
        TextReplaceItems);
    if (!bVoice) return false;
    TrecVek4ABCTextReplaceItem Offset;
    // The sideways move is optional too: if it is refused, the spacing changes stand alone.
    if (CanChangeAttachmentsOffsetCoefX(Model, AAttachBranch, 1 << aooAttachBranch, NewOffsetCoefX, false,
                                        Offset))
        ABC_TextReplaceItems_Add(TextReplaceItems, Offset);
    return true;
}

bool CanAlignBranch_Highlight(const TVek4SimpleBuffer &Model, TVek4ABCTextReplaceItems &TextReplaceItems,
                              TrecVek4Highlight &NewHighlight) {
    return OnHighlightedBranch(Model, TextReplaceItems, NewHighlight, &CanAlignBranch);
}

// ---------------------------------------------------------------------------------------------------
// Voices made from the clipboard, the selection or a drag, and the whole voice transposed

bool CanPasteAsAttachBranch_Caret(const TVek4SimpleBuffer &Model,
                                  const TrecVek4ClipBoardData_StandardMode &AClipBoard,
                                  TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    Plan_Clear(TextReplaceItem);
    const int32_t Note = Model.GetCaretLeftPos();
    // The note left of the caret becomes the host. A selection must not be open, since pasting
    // here does not replace one.
    if (AClipBoard.IsEmpty() || !Model.Selection_IsEmpty() || !Model.Basic_IsNote(Note)) return false;
    TrecVek4SectionItem_Attachments Item =
        NewBranchItemAt(Model, Note, DefaultOffsetCoefOfNewBranch(), OcupyUpAndDown, false);
    // Clipboard text may run over several lines, so its breaks are removed before the length is
    // checked.
    return AddBranchWithVoiceText(Model, Note, VoiceTextAsOneLine(AClipBoard.ABCText_VoiceSection), Item,
                                  TextReplaceItem);
}

bool CanConvertSelection_ToAttachBranch(const TVek4SimpleBuffer &Model,
                                        TrecVek4ABCTextReplaceItem &TextReplaceItem,
                                        TrecVek4Selection &NewSelection) {
    // Copied first so that a refusal leaves the selection as it is. The replacement item is
    // cleared by the range planner called next.
    NewSelection = Model.Selection_Get();
    if (!CanConvertSelection_ToAttachBranch_Range(Model, Model.Selection_GetBasicRange(), TextReplaceItem,
                                                  float(DefaultOffsetCoefOfNewBranch().y()), OcupyUpAndDown,
                                                  false))
        return false;
    NewSelection = Model.Selection_GetEmpty();
    return true;
}

// Unlike the plain conversion, the host is named by the caller and may lie outside the selection.
// The meter and starting beat are then those of that host and not of the first selected note.
bool CanConvertSelection_ToAttachBranch_AttachTo(const TVek4SimpleBuffer &Model, int32_t AAttachTo,
                                                 const TGPPointF &OffsetCoef,
                                                 TrecVek4ABCTextReplaceItem &TextReplaceItem,
                                                 TrecVek4Selection &NewSelection) {
    Plan_Clear(TextReplaceItem);
    NewSelection = Model.Selection_Get();
    const TKtRange Range = Model.Selection_GetBasicRange();
    // The offset is tested for finite values because it goes into the voice's line as text.
    if (Range.IsInvalidOrEmpty() || !Model.Line_IsAtSameLine_FromBasicIndexRange(Range) ||
        !Model.Basic_IsNote(AAttachTo) || !std::isfinite(OffsetCoef.x()) || !std::isfinite(OffsetCoef.y()))
        return false;
    TrecVek4SectionItem_Attachments Item = NewBranchItemAt(Model, AAttachTo, OffsetCoef, OcupyUpAndDown, false);
    if (!AddBranchWithVoiceText(Model, AAttachTo, VoiceTextOfRange(Model, Range), Item, TextReplaceItem))
        return false;
    NewSelection = Model.Selection_GetEmpty();
    return true;
}

namespace {

// The voice text with every chord cut down to its highest (or lowest) pitch; the text as it was when
// it holds no chord.
QString VoiceTextWithOneChordPitch(const QString &AVoice, bool bTop) {
    // A temporary voice is built from the text, so that its own planner can rewrite the chords. It
    // is local to this function and has no place in the model.
    TrecVek4SymbolAttachBranch Rec;
    Rec.AttachBranchRec_SetVoiceText(AVoice);
    const PVek4AttachBranchData D = AttachBranchRec_BuildData(Rec);
    // If no voice can be built from the text, the text goes on unchanged with its chords whole.
    if (!D) return AVoice;
    TVek4ABCTextReplaceItems Items;
    for (int32_t i = 0; i < D->Basic_GetCount(); ++i) {
        if (!D->Basic_IsNote(i)) continue;
        const auto *Note = static_cast<const TVek4SymbolNote *>(D->Basic_GetSymbol(i));
        if (!Note->IsChord()) continue;
        const TVek4Pitches Pitches = Note->GetPitches();
        if (Pitches.empty()) continue;
        TrecVek4Pitch Pick = Pitches.front();
        // One pass from the first pitch on, replacing the pick when a pitch beats it. For a chord
        // of C, E and G, the top form goes from C to E to G, and the bottom form stays at C.
        for (const TrecVek4Pitch &P : Pitches)
            if (bTop ? P > Pick : Pick > P) Pick = P;
        TrecVek4ABCTextReplaceItem Item;
        if (D->CanChangeNote_Pitches(i, TVek4Pitches{Pick}, Item)) ABC_TextReplaceItems_Add(Items, Item);
    }
    // The items were all planned against AVoice as it came in, so they are applied together and
    // not one after another, which would move the later ranges.
    return Items.empty() ? AVoice : ABC_ApplyReplaceItems(AVoice, Items);
}

} // namespace

// Splits the selected notes into an upper and a lower voice, each with one pitch of every chord,
// and hides the notes themselves. Both voices hang on the first selected note. The list holds the
// insertion of the two lines first and then the hides.
bool System_CanConvertSelectionToTwoBranches(const TVek4SimpleBuffer &Model,
                                             TVek4ABCTextReplaceItems &TextReplaceItems,
                                             TrecVek4Selection &NewSelection) {
    Plan_Clear(TextReplaceItems);
    NewSelection = Model.Selection_Get();
    const TKtRange Range = Model.Selection_GetBasicRange();
    if (Range.IsInvalidOrEmpty() || !Model.Line_IsAtSameLine_FromBasicIndexRange(Range)) return false;
    const int32_t Source = Model.Basic_FindNextNote(Range.StartIndex);
    if (Source < 0 || Source > Range.GetEndIndex()) return false;
    // Taken once for both voices and from the unchanged model, in which the notes still have their
    // present hide levels.
    const QString Voice = VoiceTextOfRange(Model, Range);
    // The upper voice over the notes, the lower one under them; both follow the main voice's beats and
    // take their room, as the hidden notes no longer do.
    const float Digit = HeightToDigitCoef(float(Model.Basic_GetSymbol(Source)->Bounds().height()));
    // Only the first note's height sets the lower offset: if it is three digits high, the lower
    // voice stands at 3.2. The upper one stands at -1.2 whatever the height.
    const struct {
        bool bTop;
        float OffsetCoefY;
    } Parts[] = {{true, -1.2f}, {false, Digit + 0.2f}};
    // Both lines go in at the same place of the ".Attachments" section: one insertion of the two.
    TrecVek4ABCTextReplaceItem Lines;
    for (const auto &P : Parts) {
        TrecVek4SectionItem_Attachments Item =
            NewBranchItemAt(Model, Source, TGPPointF(0, P.OffsetCoefY), OcupyUpAndDown, true);
        TrecVek4ABCTextReplaceItem Add;
        if (!AddBranchWithVoiceText(Model, Source, VoiceTextWithOneChordPitch(Voice, P.bTop), Item, Add))
            return false;
        // The first pass finds the default item invalid and keeps its whole insertion, together
        // with a section heading if one had to be made. The second pass adds to that.
        if (Lines.IsInvalid()) {
            Lines = Add;
            continue;
        }
        // The second line without the section heading the first one may have brought.
        const QString Line = Item.ToABCText() + QLatin1Char('\r');
        // Both insertions are planned on the same text, so they must share one range and the
        // second must end with its own line. If either does not hold, the texts cannot be joined
        // and the plan is refused. When they can, heading, first line and second line form one
        // insertion.
        if (Add.TextRange != Lines.TextRange || !Add.NewText.endsWith(Line)) return false;
        Lines.NewText += Line;
    }
    ABC_TextReplaceItems_Add(TextReplaceItems, Lines);
    // Every note of the selection hidden, so that only the two voices show.
    for (int32_t i = Range.StartIndex; i <= Range.GetEndIndex(); ++i) {
        // Barlines and other symbols of the selection stay visible.
        if (!Model.Basic_IsNote(i)) continue;
        TrecVek4ABCTextReplaceItem Hide;
        // A note whose hide level cannot be changed is passed over, and the conversion goes on.
        if (CanChangeHideLevel(Model, i, shlAll, Hide)) ABC_TextReplaceItems_Add(TextReplaceItems, Hide);
    }
    NewSelection = Model.Selection_GetEmpty();
    return true;
}

// Transposes one note or, with a negative position, the whole voice. A position past the end is
// not tested here; the form that also takes the cursor's side does that before it calls this one.
bool CanEditAttachBranch_Transpose(const TVek4SimpleBuffer &Model, int32_t AAttachBranch, int32_t EditPos,
                                   int32_t Offset, bool bSemitone, TVek4ABCTextReplaceItems &TextReplaceItems) {
    Plan_Clear(TextReplaceItems);
    // Moving by nothing would change no pitch, so it is refused before the voice is looked at.
    if (Offset == 0) return false;
    return AttachBranch_CanPlanInVoice(
        Model, AAttachBranch,
        [&](const TrecVek4AttachBranchData &AData, TVek4ABCTextReplaceItems &Items) {
            // The range covers the whole voice, from symbol 0 over the full count, and may give
            // one replacement per note. The single form below needs the edit position turned into
            // a symbol index, since dashes count as positions.
            if (EditPos < 0)
                return AData.CanTranspose_Range(TKtRange::Create(0, AData.Basic_GetCount()), Offset, bSemitone,
                                                Items);
            TrecVek4ABCTextReplaceItem Item;
            if (!AData.CanTranspose(AData.GetBasicIndexFromEditPos(EditPos), Offset, bSemitone, Item))
                return false;
            ABC_TextReplaceItems_Add(Items, Item);
            return true;
        },
        TextReplaceItems);
}
