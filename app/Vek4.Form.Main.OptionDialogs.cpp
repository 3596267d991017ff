/*
 * Answers the editor's requests for document option dialogs by pairing each request's record with
 * the form class that edits it. Each method hands the caller's own record, not a copy, to
 * RunDialog and returns its bool unchanged. The methods share no state of their own and need no
 * order of calls.
 */
#include "Vek4.Form.Main.EditorHost.h"

#include "frmVek4EditNoteFonts.h"
#include "frmVek4EditOptions_Accomp.h"
#include "frmVek4EditOptions_Arc.h"
#include "frmVek4EditOptions_Chord.h"
#include "frmVek4EditOptions_DrumPitchChar.h"
#include "frmVek4EditOptions_FitFactor.h"
#include "frmVek4EditOptions_HorzSpacing.h"
#include "frmVek4EditOptions_Lyric.h"
#include "frmVek4EditOptions_VertSpacing.h"
#include "frmVek4EditTextFonts.h"
#include "frmVek5EditOptions_SpecialMeter.h"

// The document option dialogs, each centred on the window.

bool TVek4MainFormEditorHost::DoShowDialog_EditOptions_NoteFonts(TrecVek4FormInfo_EditNoteFonts &AInfo) {
    // The form class is written out as the template argument, so this line is what ties the record
    // to its form; a new dialog needs its own such pair.
    return RunDialog<TVek4FormEditNoteFonts>(AInfo);
}

bool TVek4MainFormEditorHost::DoShowDialog_EditOptions_HorzSpacing(
    TrecVek4FormInfo_EditOptions_HorzSpacing &AInfo) {
    return RunDialog<TVek4FormEditOptions_HorzSpacing>(AInfo);
}

bool TVek4MainFormEditorHost::DoShowDialog_EditOptions_VertSpacing(
    TrecVek4FormInfo_EditOptions_VertSpacing &AInfo) {
    return RunDialog<TVek4FormEditOptions_VertSpacing>(AInfo);
}

// The record is a DocOptionsParam type with no FormInfo record around it, as for Accomp and
// DrumPitchChar below, so the form has to work on that type directly.
bool TVek4MainFormEditorHost::DoShowDialog_EditOptions_FitFactor(TrecVek4DocOptionsParam_FitFactor &AInfo) {
    return RunDialog<TVek4FormEditOptions_FitFactor>(AInfo);
}

bool TVek4MainFormEditorHost::DoShowDialog_EditOptions_Arc(TrecVek4FormInfo_EditOptions_Arc &AInfo) {
    return RunDialog<TVek4FormEditOptions_Arc>(AInfo);
}

bool TVek4MainFormEditorHost::DoShowDialog_EditOptions_Chord(TrecVek4FormInfo_EditOptions_Chord &AInfo) {
    return RunDialog<TVek4FormEditOptions_Chord>(AInfo);
}

bool TVek4MainFormEditorHost::DoShowDialog_EditOptions_Accomp(TrecVek4DocOptionsParam_Accomp &AInfo) {
    return RunDialog<TVek4FormEditOptions_Accomp>(AInfo);
}

bool TVek4MainFormEditorHost::DoShowDialog_EditOptions_DrumPitchChar(
    TrecVek4DocOptionsParam_DrumPitchChar &AInfo) {
    return RunDialog<TVek4FormEditOptions_DrumPitchChar>(AInfo);
}

bool TVek4MainFormEditorHost::DoShowDialog_EditOptions_Lyric(TrecVek4FormInfo_EditOptions_Lyric &AInfo) {
    return RunDialog<TVek4FormEditOptions_Lyric>(AInfo);
}

bool TVek4MainFormEditorHost::DoShowDialog_EditOptions_SpecialMeter(
    TrecVek4FormInfo_EditOptions_SpecialMeter &AInfo) {
    // The one Vek5 form here, run on a Vek4 record: the prefixes of form and record need not
    // match.
    return RunDialog<TVek5FormEditOptions_SpecialMeter>(AInfo);
}

bool TVek4MainFormEditorHost::DoShowDialog_EditOptions_TextFonts(TrecVek4FormInfo_EditTextFonts &AInfo) {
    return RunDialog<TVek4FormEditTextFonts>(AInfo);
}
