// The lyric verse commands: adding a verse at a note through the verse editor, editing the verse of a
// syllable, rewriting or deleting one syllable, breaking a verse, the verse lines of a line's verses,
// clearing the ".Words" section, the lyric options and the lyric font's size step.

#include "Vek4.Edit.Commands.h"

#include "Vek4.ABC.SectionLyrics.h"
#include "Vek4.Buffer.SimpleBuffer.AttachPlanners.h"
#include "Vek4.Buffer.SimpleBuffer.LyricVersePlanners.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Edit.CommandTable.h"

namespace {
// Edits lyrics at two levels: whole verses, which pass through a verse dialog, and single
// syllables, which are changed or deleted directly. A dialog command first builds the form data
// from the buffer, stops there for a query, and plans the text change only after the user
// confirms. Standard mode addresses a verse or syllable by index, extend mode through the
// highlight, and the editing methods choose the planner accordingly. The remaining commands mostly
// pass one planner's result to ApplyPlan, while the options command writes document options
// instead.
const char *const ExtendModeNeedsNoteMessage = "扩展模式下，要想添加歌词段落，必须先点击段首歌词对应的音符.";
} // namespace

bool TVek4EditCommands::Operation_AddLyricVerse(int32_t from, const QString &AInitLyric, bool bOnlyCalc) {
    const TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M || !M->Basic_IsNote(from)) return false;
    TrecVek4FormInfo_EditLyricVerse Info;
    Info.Value.ABCText_Lyrics = AInitLyric;
    Info.Value.HorzLocation = M->GetAbsHorzLocationFromBasicIndex_BarlineAndNote(from);
    // Without a valid measure-and-note position the verse could not be anchored, so this is
    // refused before a dialog opens.
    if (!Info.Value.HorzLocation.IsValid()) return false;
    // The new verse comes below the verses already sung over the note.
    Info.Value.VertInfo.VerseNumber = M->Lyric_GetVerseCount_IncludeBasicIndex(from);
    // Set for a new verse only; editing an existing verse clears this flag. The verse number
    // assigned just above is the plain count, so two verses over the note give number 2.
    Info.Value.bAutoRightLocate = true;
    // A query tests the note and its location only. Whether the lyrics can be inserted is found
    // out after the dialog, once there is text to plan with.
    if (bOnlyCalc) return true;
    if (!Host.ShowDialog_EditLyricVerse(Info, TKtRange::Create(0, 0))) return false;
    // The dialog may have outlasted the buffer pointer, so it is fetched and tested again before
    // planning.
    M = Host.GetSimpleBuffer();
    if (!M) return false;
    TrecVek4ABCTextReplaceItem Item;
    return ApplyPlan(CanAddLyricsVerse(*M, from, Info.Value, true, Item), Item, nullptr, nullptr, false,
                     false);
}

bool TVek4EditCommands::Operation_AddLyricVerse_CaretOrHighlight_WithDialog(bool bOnlyCalc) {
    const TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M || !EditMode_IsStandardOrExtend()) return false;
    const bool bStandard = EditMode_IsStandard();
    const TrecVek4Highlight H = Host.GetHighlight();
    // Standard mode looks for the next note from the caret within the same line. Extend mode
    // accepts only a highlighted basic symbol that is itself a note, and -1 stands for no note.
    const int32_t Note = bStandard ? M->Basic_FindNextNote_AtSameLine(M->GetCaretEditPos())
                                   : (H.IsBasic() && M->Basic_IsNote(H.BasicIndex) ? H.BasicIndex : -1);
    if (bOnlyCalc) return Note >= 0;
    // The general hint comes before the test for a missing note, so a live run shows it even if
    // the command then fails. Declining it ends the command.
    if (!Host.ShowOperationHint(ofhtAddLyricVerse_Before)) return false;
    if (Note < 0) {
        if (bStandard)
            Host.ShowOperationHint(ofhtAddLyricVerse_Invalid);
        else
            Host.ShowOperationFailedHint(QString::fromUtf8(ExtendModeNeedsNoteMessage));
        return false;
    }
    // Starting a verse on a rest is allowed, but only once the user has accepted a further hint.
    if (M->Basic_IsNote_Rest(Note) && !Host.ShowOperationHint(ofhtAddLyricVerse_FromRestNote)) return false;
    return Operation_AddLyricVerse(Note, QString(), false);
}

bool TVek4EditCommands::DoEditLyricVerse(int32_t ALyric, bool bOnlyCalc) {
    const TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    int32_t Verse = -1, Pos = -1;
    // One syllable index yields two results: the verse to edit and the syllable's position in it.
    // The position is used below to preselect that syllable in the dialog.
    if (!M || !M->Lyric_GetVerseIndexAndBufferPosFromAttachIndex(ALyric, Verse, Pos)) return false;
    const TrecVek4ABCParseInfo_Lyrics_Verse *V = M->Lyric_GetVerseBufferPtrFromVerseBufferIndex(Verse);
    if (!TVek4SimpleBuffer::Lyric_CheckVerseInfo(V)) return false;
    TrecVek4FormInfo_EditLyricVerse Info;
    Info.EditType = setChange;
    const TrecVek4LyricVersePrefix &Prefix = V->VersePrefix.Value;
    Info.Value.VertInfo = Prefix.VertInfo;
    Info.Value.ExtraData = Prefix.ExtraInfo;
    // Where the verse really starts, in the measure-and-note form: a verse located on a barline starts at
    // the note after it.
    const int32_t Start = M->Lyric_GetBasicIndexOfVerseStart(Verse);
    // If no starting note is found, the location stored in the verse prefix is converted instead.
    // Either way the result is checked before use.
    Info.Value.HorzLocation = Start >= 0
                                  ? M->GetAbsHorzLocationFromBasicIndex_BarlineAndNote(Start)
                                  : M->GetAbsHorzLocationFromBasicIndex_BarlineAndNote(Prefix.HorzLocation);
    if (!Info.Value.HorzLocation.IsValid()) return false;
    Info.Value.bAutoRightLocate = false;
    TKtRangeArray Ranges;
    // Besides the text, this fills Ranges with the stretches of text used below to find the
    // clicked syllable.
    Info.Value.ABCText_Lyrics = V->ToABCText_Lyrics(Ranges);
    // The verse as it stands must be one the edit can write back, from this mode and state.
    if (!Operation_EditLyricVerse(setChange, Verse, Info.Value, true)) return false;
    // By now the unchanged verse has passed a trial run of Operation_EditLyricVerse, so a query
    // answers true only for a verse that can be written back.
    if (bOnlyCalc) return true;
    // Position 2 selects Ranges[2], the third stretch. A position beyond the end falls back to an
    // empty selection at the start of the text.
    const TKtRange Selected = Pos < int32_t(Ranges.size()) ? Ranges[size_t(Pos)] : TKtRange::Create(0, 0);
    if (!Host.ShowDialog_EditLyricVerse(Info, Selected)) return false;
    // The edit type is read back from Info and not fixed to setChange, since the dialog receives
    // the whole form and may alter it.
    return Operation_EditLyricVerse(Info.EditType, Verse, Info.Value, false);
}

bool TVek4EditCommands::EditHighlight_LyricVerse(bool bOnlyCalc) {
    if (!CheckHighlightIsLyric(false)) return false;
    return DoEditLyricVerse(Host.GetHighlight().AttachIndex, bOnlyCalc);
}

bool TVek4EditCommands::Operation_EditLyricVerse(TVek4SymbolEditType AEditType,
                                                 int32_t ALyricVerseBufferIndex,
                                                 const TrecVek4LyricVerseInfo &NewValue, bool bOnlyCalc) {
    const TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    TrecVek4ABCTextReplaceItem Item;
    // Stays false when the editor is in neither standard nor extend mode, so the edit is then
    // refused through ApplyPlan.
    bool bPlanned = false;
    if (EditMode_IsStandard())
        bPlanned = CanEditLyricVerse_Caret(*M, AEditType, ALyricVerseBufferIndex, NewValue, Item);
    else if (EditMode_IsExtend())
        bPlanned = CanEditLyricVerse_Highlight(*M, AEditType, ALyricVerseBufferIndex, NewValue, Item);
    // A removal passes on an empty highlight, because the highlighted syllable may have gone with
    // its verse. A change passes null.
    TrecVek4Highlight Cleared;
    Cleared.Clear();
    return ApplyPlan(bPlanned, Item, nullptr, AEditType == setRemove ? &Cleared : nullptr, false, bOnlyCalc);
}

bool TVek4EditCommands::Operation_EditLyric(TVek4SymbolEditType AEditType, int32_t ALyricForDblClick,
                                            const TrecVek4SymbolPureLyricData &NewValue, bool bOnlyCalc) {
    const TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    // Only changing and removing are supported; any other edit type is refused before planning.
    if (!M || (AEditType != setChange && AEditType != setRemove)) return false;
    TrecVek4ABCTextReplaceItem Item;
    TVek4ABCTextReplaceItems Items;
    // An index counts only in standard mode. In other modes, or with a negative index, the command
    // falls through to the highlight route below and the index is ignored.
    if (EditMode_IsStandard() && ALyricForDblClick >= 0) {
        if (AEditType == setChange)
            return ApplyPlan(CanChangePureLyric(*M, ALyricForDblClick, NewValue, Item), Item, nullptr,
                             nullptr, false, bOnlyCalc);
        // Deletion uses the general attachment planner and does not look at NewValue.
        return ApplyPlan(CanDeleteAttachSymbol(*M, ALyricForDblClick, Items), Items, nullptr, nullptr, false,
                         bOnlyCalc);
    }
    TrecVek4Highlight NewHighlight;
    if (AEditType == setChange)
        return ApplyPlan(CanChangePureLyric_Highlight(*M, NewValue, Item, NewHighlight), Item, nullptr,
                         &NewHighlight, false, bOnlyCalc);
    // The delete planner is not specific to lyrics, so the highlight is first confirmed to be a
    // syllable. Without that test another highlighted attachment could be deleted.
    return ApplyPlan(M->Highlight_IsLyric() && CanDeleteAttachSymbol_Highlight(*M, Items, NewHighlight),
                     Items, nullptr, &NewHighlight, false, bOnlyCalc);
}

bool TVek4EditCommands::Operation_BreakHighlightLyricVerse(bool bOnlyCalc) {
    const TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M || !EditMode_IsExtend()) return false;
    TrecVek4ABCTextReplaceItem Item;
    TrecVek4Highlight NewHighlight;
    // Works from the highlight alone, and the planner supplies the highlight to show after the
    // break.
    return ApplyPlan(CanBreakLyricVerse_Highlight(*M, Item, NewHighlight), Item, nullptr, &NewHighlight,
                     false, bOnlyCalc);
}

bool TVek4EditCommands::Operation_AdjustHighlightedLyricVerseVertLocation(float Delta_VertLocation,
                                                                          bool bOnlyCalc) {
    const TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M || !CheckHighlightIsLyric(false)) return false;
    TVek4ABCTextReplaceItems Items;
    // The highlighted syllable only identifies the verse, and the shift is limited to one line of
    // the score. The two commands below instead cover the verses from a verse number on.
    return ApplyPlan(CanAdjustLyricVerseVertPos_WithinOneLine(*M, Host.GetHighlight().AttachIndex,
                                                              Delta_VertLocation, Items, false),
                     Items, nullptr, nullptr, false, bOnlyCalc);
}

bool TVek4EditCommands::Operation_MoveAllLyricVersesVertPos_AfterVerseNumber_WithinOneLine_Highlight(
    float Delta_VertPos, bool bOnlyCalc) {
    const TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M || !EditMode_IsExtend()) return false;
    TVek4ABCTextReplaceItems Items;
    return ApplyPlan(
        CanMoveAllLyricVersesVertPos_AfterVerseNumber_WithinOneLine_Highlight(*M, Delta_VertPos, Items),
        Items, nullptr, nullptr, false, bOnlyCalc);
}

bool TVek4EditCommands::Operation_MoveAllLyricVersesVertPos_AfterVerseNumber_WithinOneLine_ForAuto_Highlight(
    bool bOnlyCalc) {
    const TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M || !EditMode_IsExtend()) return false;
    TVek4ABCTextReplaceItems Items;
    // Takes no distance, unlike the command above: this planner works out the positions itself.
    return ApplyPlan(
        CanAdjustAllLyricVersesVertPos_AfterVerseNumber_WithinOneLine_ForAuto_Highlight(*M, Items), Items,
        nullptr, nullptr, false, bOnlyCalc);
}

bool TVek4EditCommands::Operation_Cleanup_Section_Lyrics(bool bOnlyCalc) {
    const TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M || !EditMode_IsStandard()) return false;
    TrecVek4ABCTextReplaceItem Item;
    return ApplyPlan(CanClearSection_Lyric(*M, Item), Item, nullptr, nullptr, false, bOnlyCalc);
}

bool TVek4EditCommands::Operation_EditOptions_Lyric(bool bOnlyCalc) {
    if (!Host.GetSimpleBuffer()) return false;
    // For a query an open document is enough, as the options themselves come from the dialog.
    if (bOnlyCalc) return true;
    TrecVek4FormInfo_EditOptions_Lyric Info;
    Info.SetToDefault();
    if (!Host.ShowDialog_EditOptions_Lyric(Info)) return false;
    // Starts from a copy of the current document options taken after the dialog, and replaces only
    // the lyric part, so the other options keep their values.
    TrecVek4DocOptions New = DocOptions();
    New.Param_Lyric = Info.Value;
    return WriteDocOptions(New, {soitLyric});
}

bool TVek4EditCommands::Operation_ZoomFontSize_Lyric(bool bNarrow, bool bOnlyCalc) {
    const TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    TVek4ABCTextReplaceItems Items;
    return ApplyPlan(CanZoomFontSize_Lyric(*M, TVek4MusicFontRoleService(), bNarrow, Items), Items, nullptr,
                     nullptr, false, bOnlyCalc);
}

// Registers the commands by name, with the same rules as the syllable table: exact key spelling,
// and an owner that outlives the table. Slots are unpacked by position, so a changed parameter
// order must be matched here.
void TVek4EditCommands::FillCommandTable_Lyrics(TVek4CommandTable &T) {
    using A = const TVek4CommandArgs &;
    // clang-format off
    // I[0] the note or the syllable; a vertical step in verse lines in F[0]; B[0] narrower.
    T.Fill(QStringLiteral("Operation_AddLyricVerse"), [this](A a, bool c) { return Operation_AddLyricVerse(a.I[0], QString(), c); });
    T.Fill(QStringLiteral("Operation_AddLyricVerse_CaretOrHighlight_WithDialog"), [this](A, bool c) { return Operation_AddLyricVerse_CaretOrHighlight_WithDialog(c); });
    T.Fill(QStringLiteral("DoEditLyricVerse"), [this](A a, bool c) { return DoEditLyricVerse(a.I[0], c); });
    T.Fill(QStringLiteral("EditHighlight_LyricVerse"), [this](A, bool c) { return EditHighlight_LyricVerse(c); });
    T.Fill(QStringLiteral("Operation_BreakHighlightLyricVerse"), [this](A, bool c) { return Operation_BreakHighlightLyricVerse(c); });
    T.Fill(QStringLiteral("Operation_AdjustHighlightedLyricVerseVertLocation"), [this](A a, bool c) { return Operation_AdjustHighlightedLyricVerseVertLocation(a.F[0], c); });
    T.Fill(QStringLiteral("Operation_MoveAllLyricVersesVertPos_AfterVerseNumber_WithinOneLine_Highlight"), [this](A a, bool c) { return Operation_MoveAllLyricVersesVertPos_AfterVerseNumber_WithinOneLine_Highlight(a.F[0], c); });
    T.Fill(QStringLiteral("Operation_MoveAllLyricVersesVertPos_AfterVerseNumber_WithinOneLine_ForAuto_Highlight"), [this](A, bool c) { return Operation_MoveAllLyricVersesVertPos_AfterVerseNumber_WithinOneLine_ForAuto_Highlight(c); });
    T.Fill(QStringLiteral("Operation_Cleanup_Section_Lyrics"), [this](A, bool c) { return Operation_Cleanup_Section_Lyrics(c); });
    T.Fill(QStringLiteral("Operation_EditOptions_Lyric"), [this](A, bool c) { return Operation_EditOptions_Lyric(c); });
    T.Fill(QStringLiteral("Operation_ZoomFontSize_Lyric"), [this](A a, bool c) { return Operation_ZoomFontSize_Lyric(a.B[0], c); });
    // clang-format on
}
