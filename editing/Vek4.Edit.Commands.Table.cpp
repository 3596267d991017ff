// The edit commands as entries of the command table: one line each, saying how the entry's fixed
// arguments become the command's.

#include "Vek4.Edit.Commands.h"

#include "Vek4.Edit.CommandTable.h"
#include "Vek4.PCKeyboard.h"

// Connects command names to the edit operations, so a command can be run from a string and a
// record of plain numbers and flags. Filling only stores small functions in the table; an
// operation runs later, when its entry is called. A call then takes the values it needs from the
// integer, flag and float slots of the record, turns them into enums, points, pitches or
// rectangles, and passes them on with the flag c. Each stored function that captures this refers
// to the command object itself, so that object must still exist whenever an entry is called.
void TVek4EditCommands::FillCommandTable(TVek4CommandTable &T) {
    // The group fillers receive the same table by reference and put their entries straight into
    // it, so nothing is returned or merged here. The handlers written out below follow one
    // pattern, and these groups keep the method from growing further.
    FillCommandTable_SelectionOperations(T);
    using A = const TVek4CommandArgs &;
    // The alias A is a const reference, so the handlers below read the caller's argument record
    // without copying it and cannot change it through that parameter. It is local to this method,
    // so a handler moved to another function needs its own alias.
    FillCommandTable_System(T);
    FillSpacingCommands(T);
    FillParagraphCommands(T);
    FillCommandTable_SystemSetup(T);
    FillCommandTable_LayoutJoin(T);
    FillCommandTable_AttachBranch(T);
    FillCommandTable_AttachEdit(T);
    FillCommandTable_DblClick(T);
    FillCommandTable_AttachBranchInPlace(T);
    // clang-format off
    // Notes and pitches: the pitch arguments of CommandArgs_FromPitch, so digit 8 is a drum note.
    T.Fill(QStringLiteral("Operation_InsertSymbol_SingleNote"), [this](A a, bool c) { return Operation_InsertSymbol_SingleNote(CommandArgs_ToPitch(a), TVek4Duration(a.I[3]), c); });
    // The string is the key by which an entry is found, and the compiler does not tie it to the
    // method called. Renaming a method therefore leaves its key as it was, and changing a key
    // makes lookups by the old name miss. The two can differ: the key
    // CanChangeAttachmentsSymbolAttachTo runs Operation_ChangeAttachmentsSymbolAttachTo. This
    // entry needs the pitch alone, while the single note entry also reads a duration ordinal from
    // I[3].
    T.Fill(QStringLiteral("Operation_ChangeNote_Pitch_Selection"), [this](A a, bool c) { return Operation_ChangeNote_Pitch_Selection(CommandArgs_ToPitch(a), c); });
    T.Fill(QStringLiteral("Operation_ChangeNote_AddOrRemoveGracePitch"), [this](A a, bool c) { return Operation_ChangeNote_AddOrRemoveGracePitch(CommandArgs_ToPitch(a), c); });
    T.Fill(QStringLiteral("Operation_ChangeNote_AddOrRemoveChordPitch"), [this](A a, bool c) { return Operation_ChangeNote_AddOrRemoveChordPitch(CommandArgs_ToPitch(a), c); });
    // Here the octave change is a flag in B[0], not a pitch or a signed number, so the pitch slots
    // are not read by this entry.
    T.Fill(QStringLiteral("Operation_ChangeNote_Octave"), [this](A a, bool c) { return Operation_ChangeNote_Octave(a.B[0], c); });
    // The parameter A has no name because the entry reads no argument. Whatever the caller left in
    // the slots makes no difference here, and only c reaches the operation.
    T.Fill(QStringLiteral("Operation_ChangeNote_ToggleAccidental_CaretOrSelection"), [this](A, bool c) { return Operation_ChangeNote_ToggleAccidental_CaretOrSelection(c); });
    // The cast takes the number as it stands, so I[0] has to be the ordinal of an existing member
    // of the enum. The same holds for the other enum casts in this method. Reordering such an enum
    // changes the meaning of every number that callers already pass for it.
    T.Fill(QStringLiteral("Operation_ChangeNote_SetAccidental_CaretOrSelection"), [this](A a, bool c) { return Operation_ChangeNote_SetAccidental_CaretOrSelection(TVek4Accidental(a.I[0]), c); });
    // The integer and the flag come from separate arrays, so both use index 0 without clashing.
    // With I[0] = -2 and B[0] = true the call becomes
    // Operation_Transpose_CaretOrSelection_WithoutDialog(-2, true, c), and the sign is kept.
    T.Fill(QStringLiteral("Operation_Transpose_CaretOrSelection_WithoutDialog"), [this](A a, bool c) { return Operation_Transpose_CaretOrSelection_WithoutDialog(a.I[0], a.B[0], c); });
    // Durations, underlines and beat groups; durations by ordinal.
    T.Fill(QStringLiteral("Operation_ChangeNote_SetDuration_Caret"), [this](A a, bool c) { return Operation_ChangeNote_SetDuration_Caret(TVek4Duration(a.I[0]), c); });
    T.Fill(QStringLiteral("Operation_ChangeNote_SetDuration_CaretOrSelection"), [this](A a, bool c) { return Operation_ChangeNote_SetDuration_CaretOrSelection(TVek4Duration(a.I[0]), c); });
    // Unlike the two entries that set a duration, this one gets no ordinal. It takes two flags,
    // and their order matters: B[0] becomes the first argument and B[1] the second, and the
    // compiler would not notice if they were swapped.
    T.Fill(QStringLiteral("Operation_ChangeNote_ToggleDuration_Caret"), [this](A a, bool c) { return Operation_ChangeNote_ToggleDuration_Caret(a.B[0], a.B[1], c); });
    T.Fill(QStringLiteral("Operation_ChangeNote_ToggleRightDot_CaretOrSelection"), [this](A, bool c) { return Operation_ChangeNote_ToggleRightDot_CaretOrSelection(c); });
    T.Fill(QStringLiteral("Operation_ChangeNote_ToggleRightline_CaretOrSelection"), [this](A, bool c) { return Operation_ChangeNote_ToggleRightline_CaretOrSelection(c); });
    // The setting entry passes I[0] on as a plain integer, with no cast and no limit applied here.
    // The toggling entries after it read no slot, so a number given to one of them has no effect.
    T.Fill(QStringLiteral("Operation_SetUnderline_CaretOrSelection"), [this](A a, bool c) { return Operation_SetUnderline_CaretOrSelection(a.I[0], c); });
    T.Fill(QStringLiteral("Operation_ToggleUnderline_CaretOrSelection"), [this](A, bool c) { return Operation_ToggleUnderline_CaretOrSelection(c); });
    T.Fill(QStringLiteral("Operation_ChangeNote_ToggleUnderline_Caret"), [this](A, bool c) { return Operation_ChangeNote_ToggleUnderline_Caret(c); });
    T.Fill(QStringLiteral("Operation_ToggleUnderline_Selection"), [this](A, bool c) { return Operation_ToggleUnderline_Selection(c); });
    T.Fill(QStringLiteral("Operation_ToggleUnderlineConnect_Caret"), [this](A, bool c) { return Operation_ToggleUnderlineConnect_Caret(c); });
    T.Fill(QStringLiteral("Operation_ToggleDVGroup_Caret"), [this](A, bool c) { return Operation_ToggleDVGroup_Caret(c); });
    T.Fill(QStringLiteral("Operation_ToggleDVGroup_Selection"), [this](A, bool c) { return Operation_ToggleDVGroup_Selection(c); });
    // The key repeats the method name letter for letter, including the ending CaretOrSelction.
    // Lookups have to use exactly this spelling to reach the entry.
    T.Fill(QStringLiteral("Operation_ToggleDVGroup_CaretOrSelction"), [this](A, bool c) { return Operation_ToggleDVGroup_CaretOrSelction(c); });
    // Grace notes and chords.
    T.Fill(QStringLiteral("Operation_SetPitchesOfLeftGrace_Caret_WithDialog"), [this](A, bool c) { return Operation_SetPitchesOfLeftGrace_Caret_WithDialog(c); });
    // Throughout this method, the entries whose names end in _WithDialog read nothing from the
    // argument record, so values placed there cannot preset anything. The two ending in
    // _WithDialog_Simple differ, as they take an integer from I[0].
    T.Fill(QStringLiteral("Operation_SetPitchesOfRightGrace_Caret_WithDialog"), [this](A, bool c) { return Operation_SetPitchesOfRightGrace_Caret_WithDialog(c); });
    T.Fill(QStringLiteral("Operation_SetPitchesOfChord_Caret_WithDialog"), [this](A, bool c) { return Operation_SetPitchesOfChord_Caret_WithDialog(c); });
    T.Fill(QStringLiteral("Operation_ConvertSelectionToLeftGrace"), [this](A, bool c) { return Operation_ConvertSelectionToLeftGrace(c); });
    T.Fill(QStringLiteral("Operation_ConvertSelectionToRightGrace"), [this](A, bool c) { return Operation_ConvertSelectionToRightGrace(c); });
    T.Fill(QStringLiteral("Operation_ConvertSelectionToChord"), [this](A, bool c) { return Operation_ConvertSelectionToChord(c); });
    // Arcs and tuplets: B[0] with a tuplet; a vertical offset in thousandths of a coefficient.
    T.Fill(QStringLiteral("Operation_AddOrExtendArc_From_Caret_Forward"), [this](A, bool c) { return Operation_AddOrExtendArc_From_Caret_Forward(c); });
    T.Fill(QStringLiteral("Operation_AddOrExtendArc_From_Caret_Backward"), [this](A, bool c) { return Operation_AddOrExtendArc_From_Caret_Backward(c); });
    T.Fill(QStringLiteral("Operation_AddOrExtendArc_From_Highlight_Forward"), [this](A, bool c) { return Operation_AddOrExtendArc_From_Highlight_Forward(c); });
    T.Fill(QStringLiteral("Operation_AddOrExtendArc_From_Highlight_Backward"), [this](A, bool c) { return Operation_AddOrExtendArc_From_Highlight_Backward(c); });
    // The AddOrRemove pair reads the tuplet flag from B[0], while the four AddOrExtend entries
    // above ignore the record. Direction is never an argument for these arcs: forward and backward
    // are separate entries.
    T.Fill(QStringLiteral("Operation_AddOrRemoveArc_Forward"), [this](A a, bool c) { return Operation_AddOrRemoveArc_Forward(a.B[0], c); });
    T.Fill(QStringLiteral("Operation_AddOrRemoveArc_Backward"), [this](A a, bool c) { return Operation_AddOrRemoveArc_Backward(a.B[0], c); });
    T.Fill(QStringLiteral("Operation_AddOrRemoveTupletArc"), [this](A, bool c) { return Operation_AddOrRemoveTupletArc(c); });
    T.Fill(QStringLiteral("Operation_AddTupletArc_Selection_WithDialog"), [this](A, bool c) { return Operation_AddTupletArc_Selection_WithDialog(c); });
    // The tuplet is passed as the plain integer in I[0], so 3 arrives at the operation as 3.
    // Operation_SetAttachArcTuplet_Highlight further down uses the same slot in the same way, for
    // the arcs that are attachments.
    T.Fill(QStringLiteral("Operation_SetArcTuplet_Highlight"), [this](A a, bool c) { return Operation_SetArcTuplet_Highlight(a.I[0], c); });
    // The offset travels as a whole number of thousandths and is turned back into a fraction here.
    // Converting to float before dividing is essential: -250 gives -0.25, whereas an integer
    // division of -250 by 1000 would give 0 and lose every offset smaller than one whole unit.
    T.Fill(QStringLiteral("Operation_AdjustArcVertOffsetCoef_Highlight"), [this](A a, bool c) { return Operation_AdjustArcVertOffsetCoef_Highlight(float(a.I[0]) / 1000, c); });
    T.Fill(QStringLiteral("Operation_DeleteArc_Caret"), [this](A, bool c) { return Operation_DeleteArc_Caret(c); });
    T.Fill(QStringLiteral("Operation_DeleteArc_All"), [this](A, bool c) { return Operation_DeleteArc_All(c); });
    // Barlines, returns and deleting.
    T.Fill(QStringLiteral("Operation_InsertSymbol_Barline"), [this](A a, bool c) { return Operation_InsertSymbol_Barline(TVek4BarlineStyle(a.I[0]), c); });
    T.Fill(QStringLiteral("Operation_InsertSymbol_Return"), [this](A, bool c) { return Operation_InsertSymbol_Return(c); });
    // B[0] is handed on as the operation's first argument. The layout mode entry further down has
    // the same shape, while the extend mode and page mode deletions read no slot.
    T.Fill(QStringLiteral("Operation_Delete_StandardMode"), [this](A a, bool c) { return Operation_Delete_StandardMode(a.B[0], c); });
    // Barline styles, meters, markers, Returns, page breaks, hidden rest measures, hide levels, deleting
    // lines and in layout mode, selection and highlight moves, voltas.
    T.Fill(QStringLiteral("Operation_InsertOrReplaceBarline_Caret"), [this](A a, bool c) { return Operation_InsertOrReplaceBarline_Caret(TVek4BarlineStyle(a.I[0]), c); });
    // This entry takes no style from the record, in contrast to the entry above it, which casts
    // I[0] to a barline style. A caller that wants a particular style has to use one of the
    // entries that read I[0].
    T.Fill(QStringLiteral("Operation_InsertOrToggleBarline_Style"), [this](A, bool c) { return Operation_InsertOrToggleBarline_Style(c); });
    // The two integers are combined into one meter value before the call, and their order is that
    // of Create. With I[0] = 6 and I[1] = 8 the operation receives Create(6, 8); filling the slots
    // the other way round would build Create(8, 6).
    T.Fill(QStringLiteral("Operation_InsertSymbol_Meter"), [this](A a, bool c) { return Operation_InsertSymbol_Meter(TrecVek4Meter::Create(a.I[0], a.I[1]), c); });
    T.Fill(QStringLiteral("Operation_InsertSymbol_AccompMarker"), [this](A a, bool c) { return Operation_InsertSymbol_AccompMarker(a.B[0], c); });
    T.Fill(QStringLiteral("Operation_DeleteReturnOfCaretLine"), [this](A, bool c) { return Operation_DeleteReturnOfCaretLine(c); });
    T.Fill(QStringLiteral("Operation_InsertPageBreak"), [this](A a, bool c) { return Operation_InsertPageBreak(a.B[0], c); });
    T.Fill(QStringLiteral("Operation_InsertHidedRestMeasure_FromCaret"), [this](A, bool c) { return Operation_InsertHidedRestMeasure_FromCaret(c); });
    // The three hidden rest measure entries differ in what they read: the first reads nothing,
    // this one an integer from I[0], and the next a flag from B[0]. Switching a caller from one
    // key to another therefore also means moving its value to the right slot.
    T.Fill(QStringLiteral("Operation_InsertHidedRestMeasure_ToLineEnd_Caret"), [this](A a, bool c) { return Operation_InsertHidedRestMeasure_ToLineEnd_Caret(a.I[0], c); });
    T.Fill(QStringLiteral("Operation_InsertHidedRestMeasures_LetSameMeasureCountWithLastLine_FromCaret"), [this](A a, bool c) { return Operation_InsertHidedRestMeasures_LetSameMeasureCountWithLastLine_FromCaret(a.B[0], c); });
    // Setting a level needs its ordinal in I[0]. The two toggle entries below read no slot, so the
    // operation has to find the new level without help from the caller.
    T.Fill(QStringLiteral("Operation_ChangeHideLevel_Selection"), [this](A a, bool c) { return Operation_ChangeHideLevel_Selection(TVek4SymbolHideLevel(a.I[0]), c); });
    T.Fill(QStringLiteral("Operation_ToggleHideLevel_Selection"), [this](A, bool c) { return Operation_ToggleHideLevel_Selection(c); });
    T.Fill(QStringLiteral("Operation_ToggleHideLevel_Highlight"), [this](A, bool c) { return Operation_ToggleHideLevel_Highlight(c); });
    T.Fill(QStringLiteral("Operation_Delete_LayoutMode"), [this](A a, bool c) { return Operation_Delete_LayoutMode(a.B[0], c); });
    T.Fill(QStringLiteral("Operation_DeleteLines_Selection"), [this](A, bool c) { return Operation_DeleteLines_Selection(c); });
    T.Fill(QStringLiteral("Operation_SelectAll"), [this](A, bool c) { return Operation_SelectAll(c); });
    T.Fill(QStringLiteral("Operation_MoveHighlight_BasicSymbol"), [this](A a, bool c) { return Operation_MoveHighlight_BasicSymbol(a.B[0], c); });
    T.Fill(QStringLiteral("Operation_ToggleHighlight_ExtendMode"), [this](A, bool c) { return Operation_ToggleHighlight_ExtendMode(c); });
    T.Fill(QStringLiteral("Operation_SetHighlightToNextNote"), [this](A, bool c) { return Operation_SetHighlightToNextNote(c); });
    // This entry and the next two take the same flag from B[0] and differ only in the operation
    // they start, so a caller can change between them without changing its arguments.
    T.Fill(QStringLiteral("Operation_AddFangZi_FromCaretOrSelection_AutoVerseNumber"), [this](A a, bool c) { return Operation_AddFangZi_FromCaretOrSelection_AutoVerseNumber(a.B[0], c); });
    T.Fill(QStringLiteral("Operation_AddFangZi_FromCaret_AutoVerseNumber"), [this](A a, bool c) { return Operation_AddFangZi_FromCaret_AutoVerseNumber(a.B[0], c); });
    T.Fill(QStringLiteral("Operation_AddFangZi_FromSelection_AutoVerseNumber"), [this](A a, bool c) { return Operation_AddFangZi_FromSelection_AutoVerseNumber(a.B[0], c); });
    // This offset is read directly from the float slot F[0], with no scaling. It must not be given
    // in thousandths, as the arc offset in I[0] is: 0.25 here stays 0.25.
    T.Fill(QStringLiteral("Operation_AdjustFangZiExtraYOffset_Highlight"), [this](A a, bool c) { return Operation_AdjustFangZiExtraYOffset_Highlight(a.F[0], c); });
    T.Fill(QStringLiteral("Operation_InsertBarline_WithDialog"), [this](A, bool c) { return Operation_InsertBarline_WithDialog(c); });
    T.Fill(QStringLiteral("Operation_InsertMeter_WithDialog"), [this](A, bool c) { return Operation_InsertMeter_WithDialog(c); });
    T.Fill(QStringLiteral("Operation_InsertAccompMarker_WithDialog"), [this](A, bool c) { return Operation_InsertAccompMarker_WithDialog(c); });
    T.Fill(QStringLiteral("Operation_InsertReturn_WithDialog"), [this](A, bool c) { return Operation_InsertReturn_WithDialog(c); });
    T.Fill(QStringLiteral("Operation_InsertText_WithDialog"), [this](A, bool c) { return Operation_InsertText_WithDialog(c); });
    T.Fill(QStringLiteral("Operation_InsertRestMeasures_WithDialog"), [this](A, bool c) { return Operation_InsertRestMeasures_WithDialog(c); });
    T.Fill(QStringLiteral("Operation_EditHideLevel_Selection_WithDialog"), [this](A, bool c) { return Operation_EditHideLevel_Selection_WithDialog(c); });
    // Attachments: an attach index, a basic index, B[0] with the position F[0], F[1] (digit sizes).
    T.Fill(QStringLiteral("CanChangeAttachmentsSymbolAttachTo"), [this](A a, bool c) { return Operation_ChangeAttachmentsSymbolAttachTo(a.I[0], a.I[1], a.B[0], QPointF(a.F[0], a.F[1]), c); });
    // For this entry and the next, the position is the whole input: F[0] becomes the x and F[1]
    // the y of the point. Both slots have to be filled, since the point is built from the pair
    // without any check that they were set.
    T.Fill(QStringLiteral("Operation_Drag_MovingAttachmentsSymbol_Highlight_NoChangingAttachTo"), [this](A a, bool c) { return Operation_Drag_MovingAttachmentsSymbol_Highlight_NoChangingAttachTo(QPointF(a.F[0], a.F[1]), c); });
    T.Fill(QStringLiteral("Operation_Drag_MovingAttachmentsSymbol_Highlight_WithChangingAttachTo"), [this](A a, bool c) { return Operation_Drag_MovingAttachmentsSymbol_Highlight_WithChangingAttachTo(QPointF(a.F[0], a.F[1]), c); });
    // Duplicating needs an integer from I[0] ahead of the point, which the two moving entries
    // above do not. A caller that changes from moving to duplicating has to fill that slot as well
    // as F[0] and F[1].
    T.Fill(QStringLiteral("Operation_Drag_DuplicatingAttachmentsSymbol_Highlight"), [this](A a, bool c) { return Operation_Drag_DuplicatingAttachmentsSymbol_Highlight(a.I[0], QPointF(a.F[0], a.F[1]), c); });
    T.Fill(QStringLiteral("Operation_Delete_ExtendMode"), [this](A, bool c) { return Operation_Delete_ExtendMode(c); });
    T.Fill(QStringLiteral("Operation_Delete_PageMode"), [this](A, bool c) { return Operation_Delete_PageMode(c); });
    T.Fill(QStringLiteral("Operation_MoveInto_OutOfPage"), [this](A, bool c) { return Operation_MoveInto_OutOfPage(c); });
    T.Fill(QStringLiteral("Operation_Cleanup_OutOfPage"), [this](A, bool c) { return Operation_Cleanup_OutOfPage(c); });
    T.Fill(QStringLiteral("Operation_AddMemo_WithDialog"), [this](A, bool c) { return Operation_AddMemo_WithDialog(c); });
    // The title, the document's options and fonts: I[0] the title item, the text-font tab or the preset; B[0] narrower; a tempo in F[0].
    T.Fill(QStringLiteral("Operation_EditTitleBlock"), [this](A a, bool c) { return Operation_EditTitleBlock(a.I[0], c); });
    T.Fill(QStringLiteral("Operation_EditTitleBlock_ChangeKey"), [this](A a, bool c) { return Operation_EditTitleBlock_ChangeKey(a.I[0], c); });
    // The tempo is read from a float slot, so a value such as 92.5 is not cut to a whole number on
    // its way. The title item and the key in the two entries above are integers and are read from
    // I[0].
    T.Fill(QStringLiteral("Operation_EditTitleBlock_ChangeTempo"), [this](A a, bool c) { return Operation_EditTitleBlock_ChangeTempo(a.F[0], c); });
    T.Fill(QStringLiteral("Operation_CalcKeyAndTempo"), [this](A, bool c) { return Operation_CalcKeyAndTempo(c); });
    T.Fill(QStringLiteral("Operation_EditOptions_HorzSpacing"), [this](A, bool c) { return Operation_EditOptions_HorzSpacing(c); });
    T.Fill(QStringLiteral("Operation_EditOptions_VertSpacing"), [this](A, bool c) { return Operation_EditOptions_VertSpacing(c); });
    T.Fill(QStringLiteral("Operation_EditOptions_FitFactor"), [this](A, bool c) { return Operation_EditOptions_FitFactor(c); });
    T.Fill(QStringLiteral("Operation_EditOptions_Arc"), [this](A, bool c) { return Operation_EditOptions_Arc(c); });
    T.Fill(QStringLiteral("Operation_EditOptions_Chord"), [this](A, bool c) { return Operation_EditOptions_Chord(c); });
    T.Fill(QStringLiteral("Operation_EditOptions_Accomp"), [this](A, bool c) { return Operation_EditOptions_Accomp(c); });
    T.Fill(QStringLiteral("Operation_EditOptions_DrumPitchChar"), [this](A, bool c) { return Operation_EditOptions_DrumPitchChar(c); });
    T.Fill(QStringLiteral("Operation_EditOptions_SpecialMeter"), [this](A, bool c) { return Operation_EditOptions_SpecialMeter(c); });
    T.Fill(QStringLiteral("Operation_EditNoteFonts"), [this](A, bool c) { return Operation_EditNoteFonts(c); });
    T.Fill(QStringLiteral("Operation_EditTextFonts"), [this](A a, bool c) { return Operation_EditTextFonts(a.I[0], c); });
    // Both ends of the range are included, and the test runs before the cast. For a number outside
    // it the && stops at once, so the entry answers false without calling the operation, whatever
    // c is. The bounds are the members hsfVeryNarrow and hsfSameGap, so a preset added beyond
    // hsfSameGap stays unreachable through this entry until the upper bound is moved.
    T.Fill(QStringLiteral("Operation_EidtOptions_SetHorzSpacingFavorites_NoDialog"), [this](A a, bool c) { return a.I[0] >= hsfVeryNarrow && a.I[0] <= hsfSameGap && Operation_EidtOptions_SetHorzSpacingFavorites_NoDialog(TVek4HorzSpacingFavorites(a.I[0]), c); });
    // The vertical presets are passed as a plain integer, without the range test and the cast of
    // the horizontal ones. The number in I[0] reaches the operation unchanged, and any limit on it
    // has to be applied there.
    T.Fill(QStringLiteral("Operation_EidtOptions_SetVertSpacingFavorites_NoDialog"), [this](A a, bool c) { return Operation_EidtOptions_SetVertSpacingFavorites_NoDialog(a.I[0], c); });
    T.Fill(QStringLiteral("Operation_ZoomFontSize_Note"), [this](A a, bool c) { return Operation_ZoomFontSize_Note(a.B[0], c); });
    T.Fill(QStringLiteral("Operation_ZoomFontSize_Note_LockPos"), [this](A a, bool c) { return Operation_ZoomFontSize_Note_LockPos(a.B[0], c); });
    T.Fill(QStringLiteral("Operation_ZoomFontSize_TitleBlock"), [this](A a, bool c) { return Operation_ZoomFontSize_TitleBlock(a.B[0], c); });
    T.Fill(QStringLiteral("Operation_AddTitleBlockAsPageSymbol"), [this](A, bool c) { return Operation_AddTitleBlockAsPageSymbol(c); });
    // The page position is rebuilt from the record by CommandArgs_ToPagePos, and the duplicating
    // entry below uses the same helper. A caller can therefore prepare one record and use it for
    // either command, but has to lay it out as that helper expects.
    T.Fill(QStringLiteral("Operation_Drag_MovingPageSymbol_Highlight"), [this](A a, bool c) { return Operation_Drag_MovingPageSymbol_Highlight(CommandArgs_ToPagePos(a), c); });
    T.Fill(QStringLiteral("Operation_Drag_DuplicatingPageSymbol_Highlight"), [this](A a, bool c) { return Operation_Drag_DuplicatingPageSymbol_Highlight(CommandArgs_ToPagePos(a), c); });
    // In-place nudges and resizes: I[0] the action ordinal; the drag's edge in I[0] and its delta (mm) in F[0].
    T.Fill(QStringLiteral("Operation_InlineEditAttachments_Highlight"), [this](A a, bool c) { return Operation_InlineEditAttachments_Highlight(a.I[0], c); });
    // The inline edit entries leave the action as a plain integer, so each operation interprets
    // the ordinal itself. Choosing the entry also chooses the kind of symbol, and the record
    // carries nothing that would reveal a number meant for another kind.
    T.Fill(QStringLiteral("Operation_InlineEditAttachText"), [this](A a, bool c) { return Operation_InlineEditAttachText(a.I[0], c); });
    T.Fill(QStringLiteral("Operation_InlineEditAttachFangZi"), [this](A a, bool c) { return Operation_InlineEditAttachFangZi(a.I[0], c); });
    T.Fill(QStringLiteral("Operation_InlineEditAttachArc"), [this](A a, bool c) { return Operation_InlineEditAttachArc(a.I[0], c); });
    T.Fill(QStringLiteral("Operation_InlineEditAttachDynamic"), [this](A a, bool c) { return Operation_InlineEditAttachDynamic(a.I[0], c); });
    T.Fill(QStringLiteral("Operation_InlineEditAttachOften"), [this](A a, bool c) { return Operation_InlineEditAttachOften(a.I[0], c); });
    T.Fill(QStringLiteral("Operation_InlineEditAttachExtend"), [this](A a, bool c) { return Operation_InlineEditAttachExtend(a.I[0], c); });
    T.Fill(QStringLiteral("Operation_InlineEditPageSymbol"), [this](A a, bool c) { return Operation_InlineEditPageSymbol(a.I[0], c); });
    T.Fill(QStringLiteral("Operation_ResizeLineSymbol_Highlight"), [this](A a, bool c) { return Operation_ResizeLineSymbol_Highlight(a.I[0], c); });
    // A drag needs both an edge and a distance, taken from different arrays. With I[0] = 1 and
    // F[0] = 2.5 the operation receives edge 1 and a delta of 2.5 mm. The entry above has no
    // distance and passes only I[0].
    T.Fill(QStringLiteral("Operation_Drag_ResizingLineSymbol"), [this](A a, bool c) { return Operation_Drag_ResizingLineSymbol(a.I[0], a.F[0], c); });
    // Articulations (by ordinal), steps of the highlighted attachment (B[0]: down, PageUp), bar numbers.
    T.Fill(QStringLiteral("Operation_ChangeNote_ToggleArticulation"), [this](A, bool c) { return Operation_ChangeNote_ToggleArticulation(c); });
    T.Fill(QStringLiteral("Operation_AddOrRemoveArticulation"), [this](A a, bool c) { return Operation_AddOrRemoveArticulation(TVek4Articulation(a.I[0]), c); });
    // The articulation is in I[2] here, because the edit type takes I[0] and a plain integer takes
    // I[1]; in the entry above it is in I[0]. For example, the slots 0, 5, 3 become
    // TVek4SymbolEditType(0), 5 and TVek4Articulation(3).
    T.Fill(QStringLiteral("Operation_EditArticulation"), [this](A a, bool c) { return Operation_EditArticulation(TVek4SymbolEditType(a.I[0]), a.I[1], TVek4Articulation(a.I[2]), c); });
    T.Fill(QStringLiteral("Operation_EditAttachExtend_ChangeFirstChar"), [this](A a, bool c) { return Operation_EditAttachExtend_ChangeFirstChar(a.B[0], c); });
    // One entry exists for each kind of text, and all of them read only the step direction from
    // B[0]. The caller has to pick the key that fits the highlighted text, since the record does
    // not say which kind is meant.
    T.Fill(QStringLiteral("Operation_ChangeAttachText_BarNumber_Highlight"), [this](A a, bool c) { return Operation_ChangeAttachText_BarNumber_Highlight(a.B[0], c); });
    T.Fill(QStringLiteral("Operation_ChangeAttachText_ChordName_Highlight"), [this](A a, bool c) { return Operation_ChangeAttachText_ChordName_Highlight(a.B[0], c); });
    T.Fill(QStringLiteral("Operation_ChangeAttachText_NoteWithCircle_Highlight"), [this](A a, bool c) { return Operation_ChangeAttachText_NoteWithCircle_Highlight(a.B[0], c); });
    T.Fill(QStringLiteral("Operation_ChangeAttachText_PureNote_Highlight"), [this](A a, bool c) { return Operation_ChangeAttachText_PureNote_Highlight(a.B[0], c); });
    T.Fill(QStringLiteral("Operation_ChangeAttachText_Chord_SingleNote_Highlight"), [this](A a, bool c) { return Operation_ChangeAttachText_Chord_SingleNote_Highlight(a.B[0], c); });
    T.Fill(QStringLiteral("Operation_ChangeAttachText_NormalText_ChangeFirstChar"), [this](A a, bool c) { return Operation_ChangeAttachText_NormalText_ChangeFirstChar(a.B[0], c); });
    T.Fill(QStringLiteral("Operation_SetAttachArcTuplet_Highlight"), [this](A a, bool c) { return Operation_SetAttachArcTuplet_Highlight(a.I[0], c); });
    T.Fill(QStringLiteral("Operation_AddBarNumber_Caret"), [this](A, bool c) { return Operation_AddBarNumber_Caret(c); });
    T.Fill(QStringLiteral("Operation_AddBarNumber_Selection_WithDialog"), [this](A, bool c) { return Operation_AddBarNumber_Selection_WithDialog(c); });
    T.Fill(QStringLiteral("Operation_ChangePageSymbolHorzPos_Highlight"), [this](A a, bool c) { return Operation_ChangePageSymbolHorzPos_Highlight(a.I[0], c); });
    // The third flag travels in an integer slot and is turned into a bool by the comparison: 0
    // gives false, and any other number, negative ones included, gives true. With B[0] = true,
    // B[1] = false and I[0] = 1 the operation receives true, false, true, c.
    T.Fill(QStringLiteral("Operation_AttachmentsOfSingleBasicSymbol_Move_Highlight"), [this](A a, bool c) { return Operation_AttachmentsOfSingleBasicSymbol_Move_Highlight(a.B[0], a.B[1], a.I[0] != 0, c); });
    T.Fill(QStringLiteral("Operation_AttachmentsOfSingleBasicSymbol_Remove_Highlight"), [this](A, bool c) { return Operation_AttachmentsOfSingleBasicSymbol_Remove_Highlight(c); });
    // Checks and clean-ups of attachments and sections, long rests; an area as CommandArgs_FromRectAtPage.
    T.Fill(QStringLiteral("Operation_CheckAllAttachments_TooFar_2"), [this](A, bool c) { return Operation_CheckAllAttachments_TooFar_2(c); });
    // The area is rebuilt from the record by CommandArgs_ToRectAtPage, so the caller has to pack
    // it with the matching CommandArgs_FromRectAtPage. The selection mode entry below takes no
    // area and ignores the record.
    T.Fill(QStringLiteral("Operation_ProcessAttachmentsOfSelectingAreaMode"), [this](A a, bool c) { return Operation_ProcessAttachmentsOfSelectingAreaMode(CommandArgs_ToRectAtPage(a), c); });
    T.Fill(QStringLiteral("Operation_ProcessAttachmentsOfSelectionMode"), [this](A, bool c) { return Operation_ProcessAttachmentsOfSelectionMode(c); });
    T.Fill(QStringLiteral("Operation_Cleanup_ForMakeTemplate"), [this](A, bool c) { return Operation_Cleanup_ForMakeTemplate(c); });
    T.Fill(QStringLiteral("Operation_Cleanup_Section_Attachments"), [this](A, bool c) { return Operation_Cleanup_Section_Attachments(c); });
    T.Fill(QStringLiteral("Operation_Cleanup_Section_Page"), [this](A, bool c) { return Operation_Cleanup_Section_Page(c); });
    T.Fill(QStringLiteral("Operation_AddLongRest_CaretOrSelection"), [this](A, bool c) { return Operation_AddLongRest_CaretOrSelection(c); });
    T.Fill(QStringLiteral("Operation_ChangeMeasureToInsideMeasureSymbol_Caret_WithDialog"), [this](A, bool c) { return Operation_ChangeMeasureToInsideMeasureSymbol_Caret_WithDialog(c); });
    // Adding attachments: I[0] a continue style, volta kind, often-mark kind or picker page; B[0] the
    // flag; a sign's character in I[0], its occupied sides in I[1], offset F[0], F[1], scale F[2], F[3].
    T.Fill(QStringLiteral("Operation_AddAttachArc_CaretOrHighlight_WithDialog"), [this](A, bool c) { return Operation_AddAttachArc_CaretOrHighlight_WithDialog(c); });
    T.Fill(QStringLiteral("Operation_AddAttachDynamic_CaretOrHighlight_WithDialog"), [this](A, bool c) { return Operation_AddAttachDynamic_CaretOrHighlight_WithDialog(c); });
    T.Fill(QStringLiteral("Operation_AddAttachFangZi_CaretOrHighlight_WithDialog"), [this](A, bool c) { return Operation_AddAttachFangZi_CaretOrHighlight_WithDialog(c); });
    T.Fill(QStringLiteral("Operation_AddAttachOften_CaretOrHighlight_WithDialog"), [this](A, bool c) { return Operation_AddAttachOften_CaretOrHighlight_WithDialog(c); });
    T.Fill(QStringLiteral("Operation_AddAttachText_CaretOrHighlight_WithDialog"), [this](A, bool c) { return Operation_AddAttachText_CaretOrHighlight_WithDialog(c); });
    T.Fill(QStringLiteral("Operation_AddAttachExtend_CaretOrHighlight_WithDialog"), [this](A, bool c) { return Operation_AddAttachExtend_CaretOrHighlight_WithDialog(c); });
    T.Fill(QStringLiteral("Operation_AddAttachText_CaretOrHighlight_WithDialog_Simple"), [this](A a, bool c) { return Operation_AddAttachText_CaretOrHighlight_WithDialog_Simple(a.I[0], c); });
    T.Fill(QStringLiteral("Operation_AddAttachExtend_CaretOrHighlight_WithDialog_Simple"), [this](A a, bool c) { return Operation_AddAttachExtend_CaretOrHighlight_WithDialog_Simple(a.I[0], c); });
    T.Fill(QStringLiteral("Operation_AddTempoChange_CaretOrHighlight_WithDialog"), [this](A, bool c) { return Operation_AddTempoChange_CaretOrHighlight_WithDialog(c); });
    T.Fill(QStringLiteral("Operation_AddKeyChange_CaretOrHighlight_WithDialog"), [this](A, bool c) { return Operation_AddKeyChange_CaretOrHighlight_WithDialog(c); });
    T.Fill(QStringLiteral("Operation_AddGeneralLineStyle_CaretOrHightOrSelection_WithDialog"), [this](A, bool c) { return Operation_AddGeneralLineStyle_CaretOrHightOrSelection_WithDialog(c); });
    T.Fill(QStringLiteral("Operation_HideAndAddAttachText_Highlight_WithDialog"), [this](A, bool c) { return Operation_HideAndAddAttachText_Highlight_WithDialog(c); });
    T.Fill(QStringLiteral("Operation_HideAndAddExtendSymbol_Highlight_WithDialog"), [this](A, bool c) { return Operation_HideAndAddExtendSymbol_Highlight_WithDialog(c); });
    // The cast keeps one UTF-16 code unit, so the character must not lie above U+FFFF. A larger
    // code point loses its upper bits: 0x1D11E would become 0xD11E, a different character. The
    // text entry and the hide-and-add entry below convert their characters in the same way.
    T.Fill(QStringLiteral("Operation_AddAttachExtendSymbol_Highlight"), [this](A a, bool c) { return Operation_AddAttachExtendSymbol_Highlight(char16_t(a.I[0]), c); });
    T.Fill(QStringLiteral("Operation_AddAttachTextChar_Highlight"), [this](A a, bool c) { return Operation_AddAttachTextChar_Highlight(char16_t(a.I[0]), a.I[1], c); });
    // The slots do not follow the order of the parameters. The character comes from I[0], then the
    // offset from F[0] and F[1] and the scale from F[2] and F[3], and last the occupied sides from
    // I[1]. All four floats are passed as they are, so a caller that wants the normal size has to
    // give the scale explicitly and not leave it out.
    T.Fill(QStringLiteral("Operation_HideAndAddExtendSymbol_Highlight"), [this](A a, bool c) { return Operation_HideAndAddExtendSymbol_Highlight(char16_t(a.I[0]), a.F[0], a.F[1], a.F[2], a.F[3], TVek4AttachmentsOcupyTypes(a.I[1]), c); });
    T.Fill(QStringLiteral("Operation_AddGuZhengSymbol_Highlight_WithDialog"), [this](A, bool c) { return Operation_AddGuZhengSymbol_Highlight_WithDialog(c); });
    T.Fill(QStringLiteral("Operation_AddVertWaveline_Highlight"), [this](A, bool c) { return Operation_AddVertWaveline_Highlight(c); });
    T.Fill(QStringLiteral("Operation_AddVertLine_Highlight"), [this](A, bool c) { return Operation_AddVertLine_Highlight(c); });
    T.Fill(QStringLiteral("Operation_AddHorzWaveline_Highlight"), [this](A, bool c) { return Operation_AddHorzWaveline_Highlight(c); });
    // Four entries share this argument layout, with the continue style ordinal in I[0]. They
    // differ in where the arc is to be placed, which is decided by the key and not by the record.
    T.Fill(QStringLiteral("Operation_AddAttachArc_CaretOrHighlight"), [this](A a, bool c) { return Operation_AddAttachArc_CaretOrHighlight(TVek4LineSymbolContinueStyle(a.I[0]), c); });
    T.Fill(QStringLiteral("Operation_AddAttachArc_Highlight"), [this](A a, bool c) { return Operation_AddAttachArc_Highlight(TVek4LineSymbolContinueStyle(a.I[0]), c); });
    T.Fill(QStringLiteral("Operation_AddAttachArc_Selection"), [this](A a, bool c) { return Operation_AddAttachArc_Selection(TVek4LineSymbolContinueStyle(a.I[0]), c); });
    T.Fill(QStringLiteral("Operation_AddAttachArc_CaretOrSelection"), [this](A a, bool c) { return Operation_AddAttachArc_CaretOrSelection(TVek4LineSymbolContinueStyle(a.I[0]), c); });
    T.Fill(QStringLiteral("Operation_AddAttachDynamic_Highlight"), [this](A a, bool c) { return Operation_AddAttachDynamic_Highlight(a.B[0], c); });
    T.Fill(QStringLiteral("Operation_AddAttachDynamic_Selection"), [this](A a, bool c) { return Operation_AddAttachDynamic_Selection(a.B[0], c); });
    // Two ordinals are needed here: the type in I[0] and the continue style in I[1]. The _New_
    // entries below take no type and have the continue style in I[0], so a record made for one
    // family would be misread by the other without any error from the casts.
    T.Fill(QStringLiteral("Operation_AddAttachFangZi_Highlight"), [this](A a, bool c) { return Operation_AddAttachFangZi_Highlight(TVek4AttachFangZiType(a.I[0]), TVek4LineSymbolContinueStyle(a.I[1]), c); });
    T.Fill(QStringLiteral("Operation_AddAttachFangZi_Selection"), [this](A a, bool c) { return Operation_AddAttachFangZi_Selection(TVek4AttachFangZiType(a.I[0]), TVek4LineSymbolContinueStyle(a.I[1]), c); });
    // Of the four _New_ entries, this one and the one for the highlight also pass the flag B[0].
    // Those for the caret alone and for the selection alone do not, so a flag set for them is
    // ignored.
    T.Fill(QStringLiteral("Operation_AddAttachFangZi_New_FromCaretOrSelection_Auto"), [this](A a, bool c) { return Operation_AddAttachFangZi_New_FromCaretOrSelection_Auto(TVek4LineSymbolContinueStyle(a.I[0]), a.B[0], c); });
    T.Fill(QStringLiteral("Operation_AddAttachFangZi_New_FromCaret_Auto"), [this](A a, bool c) { return Operation_AddAttachFangZi_New_FromCaret_Auto(TVek4LineSymbolContinueStyle(a.I[0]), c); });
    T.Fill(QStringLiteral("Operation_AddAttachFangZi_New_FromSelection_Auto"), [this](A a, bool c) { return Operation_AddAttachFangZi_New_FromSelection_Auto(TVek4LineSymbolContinueStyle(a.I[0]), c); });
    T.Fill(QStringLiteral("Operation_AddAttachFangZi_New_FromHighlight_Auto"), [this](A a, bool c) { return Operation_AddAttachFangZi_New_FromHighlight_Auto(TVek4LineSymbolContinueStyle(a.I[0]), a.B[0], c); });
    T.Fill(QStringLiteral("Operation_AddAttachOften_Highlight"), [this](A a, bool c) { return Operation_AddAttachOften_Highlight(TVek4AttachmentsGroupItemType_Often(a.I[0]), c); });
    // This entry fixes the kind of mark through its key and reads just a flag from B[0]. The entry
    // above is the general form, which takes the kind as an ordinal in I[0].
    T.Fill(QStringLiteral("Operation_AddAttachOften_HuanQi_Caret"), [this](A a, bool c) { return Operation_AddAttachOften_HuanQi_Caret(a.B[0], c); });
    // Page mode.
    T.Fill(QStringLiteral("Operation_ToggleHighlight_PageMode"), [this](A, bool c) { return Operation_ToggleHighlight_PageMode(c); });
    // The internal clipboards; the extend-mode paste of the Edit menu tells why it cannot paste.
    T.Fill(QStringLiteral("Operation_Clipboard_Copy"), [this](A, bool c) { return Operation_Clipboard_Copy(c); });
    T.Fill(QStringLiteral("Operation_Clipboard_Cut"), [this](A, bool c) { return Operation_Clipboard_Cut(c); });
    T.Fill(QStringLiteral("Operation_Clipboard_Paste"), [this](A, bool c) { return Operation_Clipboard_Paste(c); });
    T.Fill(QStringLiteral("Operation_ClipBoard_StandardMode_Copy"), [this](A, bool c) { return Operation_ClipBoard_StandardMode_Copy(c); });
    T.Fill(QStringLiteral("Operation_ClipBoard_StandardMode_Cut"), [this](A, bool c) { return Operation_ClipBoard_StandardMode_Cut(c); });
    T.Fill(QStringLiteral("Operation_ClipBoard_StandardMode_Paste"), [this](A, bool c) { return Operation_ClipBoard_StandardMode_Paste(c); });
    T.Fill(QStringLiteral("Operation_ClipBoard_ExtendMode_Copy"), [this](A, bool c) { return Operation_ClipBoard_ExtendMode_Copy(c); });
    T.Fill(QStringLiteral("Operation_ClipBoard_ExtendMode_Cut"), [this](A, bool c) { return Operation_ClipBoard_ExtendMode_Cut(c); });
    // This is the one paste entry in the clipboard group that reads an argument. B[0] lets a
    // caller such as the Edit menu ask for the reason to be shown, and a caller that leaves it
    // false gets the paste without that request.
    T.Fill(QStringLiteral("Operation_ClipBoard_ExtendMode_Paste"), [this](A a, bool c) { return Operation_ClipBoard_ExtendMode_Paste(a.B[0], c); });
    T.Fill(QStringLiteral("Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Copy"), [this](A, bool c) { return Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Copy(c); });
    T.Fill(QStringLiteral("Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Cut"), [this](A, bool c) { return Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Cut(c); });
    T.Fill(QStringLiteral("Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Paste"), [this](A, bool c) { return Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Paste(c); });
    T.Fill(QStringLiteral("Operation_ClipBoard_PageMode_Copy"), [this](A, bool c) { return Operation_ClipBoard_PageMode_Copy(c); });
    T.Fill(QStringLiteral("Operation_ClipBoard_PageMode_Cut"), [this](A, bool c) { return Operation_ClipBoard_PageMode_Cut(c); });
    T.Fill(QStringLiteral("Operation_ClipBoard_PageMode_Paste"), [this](A, bool c) { return Operation_ClipBoard_PageMode_Paste(c); });
    T.Fill(QStringLiteral("Operation_CopyAttachBranchToInternalClipboard_Highlight"), [this](A, bool c) { return Operation_CopyAttachBranchToInternalClipboard_Highlight(c); });
    // This entry needs an integer in I[0] and a flag in B[0], whereas the copy entry above reads
    // nothing and works from the highlight. The two keys are therefore not interchangeable for a
    // caller that fills no slots.
    T.Fill(QStringLiteral("Operation_AttachBranch_CopyToInternalClipboard"), [this](A a, bool c) { return Operation_AttachBranch_CopyToInternalClipboard(a.I[0], a.B[0], c); });
    T.Fill(QStringLiteral("Operation_ReformatABCText"), [this](A, bool c) { return Operation_ReformatABCText(c); });
    // Continuous pasting: no calculation of their own; the toggle is the checkable menu entry.
    T.Fill(QStringLiteral("ContinuePastesMode_On"), [this](A) { return ContinuePastesMode_On(); }, [this](A) { return EditMode_IsExtend(); });
    // These entries use the form of Fill with two functions, because the mode methods have no
    // parameter for c. The first function performs the command, and the second only answers
    // whether it is available, here by asking whether extend mode is active. The answer is worked
    // out at each call, so it follows later changes of mode.
    T.Fill(QStringLiteral("ContinuePastesMode_Off"), [this](A) { return ContinuePastesMode_Off(); }, [this](A) { return EditMode_IsExtend(); });
    T.Fill(QStringLiteral("ContinuePastesMode_Toggle"), [this](A) { return ContinuePastesMode_Toggle(); }, [this](A) { return EditMode_IsExtend(); });
    // Find returns a pointer that is used at once, so the entry must be in the table under exactly
    // this name by now. Keep these two lines after the Fill for the toggle and change the key in
    // all three places together. The caption is the text for the continuous paste mode.
    T.Find(QStringLiteral("ContinuePastesMode_Toggle"))->Caption = QStringLiteral("连续粘贴模式");
    // Checked holds a function and not a stored value, so the mark is read from the current mode
    // whenever it is asked for. It stays right even when the mode was switched through the On or
    // Off entry instead of the toggle.
    T.Find(QStringLiteral("ContinuePastesMode_Toggle"))->Checked = [this] { return ContinuePastesMode_IsOn(); };
    // Availability here depends on the continuous mode itself, not on extend mode as for the three
    // entries that switch it. The mode has to be turned on first; until then the second function
    // answers false.
    T.Fill(QStringLiteral("ContinuePastesMode_PasteToHighlight"), [this](A) { return ContinuePastesMode_PasteToHighlight(); }, [this](A) { return ContinuePastesMode_IsOn(); });
    // The octave shift of the PC keyboard as piano: no answer of its own, and nothing to calculate.
    T.Fill(QStringLiteral("PCKeyboard_CycleOctaveShift"), [](A) { PCKeyboard_CycleOctaveShift(); return true; }, [](A) { return true; });
    // clang-format on
    FillCommandTable_Lyrics(T);
    // The lyric and batch groups go into the same table as everything above. An entry added to one
    // of them follows the same rules on keys, slots and the lifetime of the command object.
    FillCommandTable_LyricSyllables(T);
    FillCommandTable_AttachmentsBatch(T);
}
