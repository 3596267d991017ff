// The main window as the edit commands' host, and the note preview while editing.

#include "Vek4.Form.Main.EditorHost.h"

#include "MidiGloable.h"
#include "MyUtils.Melody.h"
#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.Form.Main.h"
#include "frmVek4EditApplicationOptions.h"
#include "Vek4.Symbol.Note.h"
#include "frmVek4AddInsideMeasureSymbol.h"
#include "frmVek4AddTupletArc.h"
#include "frmVek4SelectPitches.h"
#include "frmVek4EditHideLevel.h"
#include "frmVek4EditMemo.h"
#include "frmVek4EditText.h"
#include "frmVek4EditTitleBlock.h"
#include "frmVek5InsertRestMeasures.h"
#include "frmVek5ProcessAttachmentsOfSelection.h"
#include "frmVek4EditTitleBlock_SimpleSetup_Expression.h"
#include "frmEditAttachText_GetABCText.h"
#include "frmAddGeneralLineSymbol.h"
#include "frmAddKeyChange.h"
#include "frmEditAttachBrace.h"
#include "frmEditAttachDynamic.h"
#include "frmVek5SetupGroupedBraces.h"
#include "frmEditAttachArc.h"
#include "frmEditAttachOften.h"
#include "frmEditAttachText.h"
#include "frmEditAttachExtend.h"
#include "frmEditAttachExtend_GetABCText.h"
#include "frmEditAttachFangZi.h"
// The lines-and-curves editor, the standard volta and the standard arc
#include "frmEditArc.h"
#include "frmEditFangZi.h"
#include "frmEditLinesAndCurves.h"
#include "frmVek5AddGuZhengSymbol.h"
#include "frmEditAccompMarker.h"
#include "frmEditArticulation.h"
#include "frmEditBarline.h"
#include "frmEditLyric.h"
#include "frmEditLyricVerse.h"
#include "frmEditMeter.h"
#include "frmEditNote.h"
#include "frmEditReturn.h"
#include "frmVek4SetUnderlineGroup.h"
#include "frmVek4SetupRewriteAccidentalAttr.h"
#include "frmVek4ZoomDuration.h"
#include "frmSpeedEntryByPlay.h"
// The key-and-tempo finder.
#include "frmCalcKeyAndTempo.h"
#include "frmVek4AddBarNumber.h"
#include "frmVek4ChangeNoteToDrum.h"
#include "frmVek4Transpose.h"
#include "frmVek5InputDrumChar.h"
#include "frmVek5QueryWhenDraggingAttachmentsTooFar.h"
#include "frmVek5SelectLyricLockMode.h"
#include "frmVek5SetNoteStyleAndColorFromSelection.h"
#include "frmVek5StaffToJP.h"
// Temporary voices.
#include "frmEditAttachBranch.h"
#include "frmVek4WithinSymbolEdit_AttachBranch.h"
#include "frmVek5SetupAccompMarkerForAttachBranch.h"

// The model is fetched from the window at each call and not kept here, because a rebuild may
// replace it. The result can be null, and the helpers further down test it before use. Code that
// holds the pointer must fetch it again after a redraw.
TVek4SimpleBuffer *TVek4MainFormEditorHost::GetSimpleBuffer() {
    return FForm.GetSimpleBuffer();
}

// The whole list goes to the text editor in one call. When the window has no text editor the
// method returns without a word to the caller.
void TVek4MainFormEditorHost::ReplaceText(const TVek4ABCTextReplaceItems &TextReplaceItems) {
    if (!FForm.ABCSynRichEdit) return;
    // The command stores its new selection in the model that still exists and then rebuilds with
    // Redraw; a rebuild here would only be thrown away.
    FForm.FInRedraw = true;
    FForm.ABCSynRichEdit->ReplaceText(TextReplaceItems, false);
    // Lowered again before returning, so the flag covers this replacement alone and is no longer
    // up when the command calls Redraw.
    FForm.FInRedraw = false;
}

// A single item is wrapped in a list of one, so that it takes the same path as a batch, including
// the raised flag around the replacement.
void TVek4MainFormEditorHost::ReplaceText(const TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    ReplaceText(TVek4ABCTextReplaceItems{TextReplaceItem});
}

TrecVek4Selection TVek4MainFormEditorHost::GetSelection() const {
    return FForm.GetSelection();
}

void TVek4MainFormEditorHost::SetSelection(const TrecVek4Selection &Value) {
    FForm.SetSelection(Value);
}

TrecVek4Highlight TVek4MainFormEditorHost::GetHighlight() const {
    return FForm.GetHighlight();
}

void TVek4MainFormEditorHost::SetHighlight(const TrecVek4Highlight &Value) {
    FForm.SetHighlight(Value);
}

// Closes an edit made with ReplaceText. Until the rebuild, positions and symbols read through
// GetSimpleBuffer still describe the score as it was before the text changed.
void TVek4MainFormEditorHost::Redraw(bool bScrollToCaretVisible) {
    FForm.Redraw(bScrollToCaretVisible);
}

void TVek4MainFormEditorHost::Redraw_Fast(bool bScrollToCaretVisible) {
    FForm.Redraw_Fast(bScrollToCaretVisible);
}

// Commands add their undo items through the host and not directly on the window, so the caption is
// refreshed with each item and a command needs no call of its own for it.
void TVek4MainFormEditorHost::UndoRedo_AddItem() {
    FForm.UndoRedo_AddItem();
    // The caption's modified mark follows the first change.
    FForm.UpdateFormCaption();
}

TVek4EditMode TVek4MainFormEditorHost::GetEditMode() const {
    return FForm.GetEditMode();
}

TVek4QuickStatus TVek4MainFormEditorHost::GetQuickStatus() const {
    return FForm.GetQuickStatus();
}

TrecVek4BufferPos TVek4MainFormEditorHost::GetCurrBufferPos() const {
    return FForm.GetCurrBufferPos();
}

// The window takes the note from the model at its caret position, so a note just typed can be
// heard only once the model contains it.
void TVek4MainFormEditorHost::PreviewNoteAtCaret() {
    FForm.PreviewNoteAtCaret();
}

// Passes false for bEnsureDuration, while the preview at the caret passes true. With the sound
// option off the window's method does nothing.
void TVek4MainFormEditorHost::PreviewNotesOff() {
    FForm.PreviewNotesOff(false);
}

// The leading :: in the body picks the free function of the same name. Without it the method would
// call itself without end.
void TVek4MainFormEditorHost::UsageInfo_IncNoteCount() {
    ::UsageInfo_IncNoteCount();
}

bool TVek4MainFormEditorHost::IsJustifyHorzAll() const {
    return FForm.IsJustifyHorzAll();
}

bool TVek4MainFormEditorHost::IsKeepWidthMode() const {
    return FForm.IsKeepWidthMode();
}

void TVek4MainFormEditorHost::DoShowOperationFailedHint(const QString &AMessage) {
    FForm.ShowMessage(AMessage);
}

bool TVek4MainFormEditorHost::DoMessageBox_YesNo(const QString &AText) {
    return FForm.FPrompts.AskYesNo(AText);
}

bool TVek4MainFormEditorHost::DoMessageBox_OkCancel(const QString &AText) {
    return FForm.FPrompts.AskOkCancel(AText);
}

// The window's answer is passed back to the command unchanged. The title-block dialog reaches the
// same window method through a callback, with a fixed hint type.
bool TVek4MainFormEditorHost::DoShowOperationHint(TVek4OperationHintType AType, const QString &AExtraText) {
    return FForm.ShowOperationHint(AType, AExtraText);
}

bool TVek4MainFormEditorHost::DoPopupMenuForSetDuration() {
    return FForm.CreateAndPopupMenuForSetDuration_FromCaretOrSelection();
}

bool TVek4MainFormEditorHost::DoPopupMenuForSetDVGroup() {
    return FForm.CreateAndPopupMenuForSetDVGroup_FromCaretOrSelection();
}

bool TVek4MainFormEditorHost::DoPopupMenu_LyricPrefix(const QStringList &APrefixes,
                                                      const TrecVek4RectAtPage &ARect) {
    return FForm.CreateAndPopupMenu_LyricPrefix(APrefixes, ARect);
}

// Parent for the dialogs that are opened below through free functions. It is the address of the
// window this host works for, so it is never null, and the caller does not own it.
QWidget *TVek4MainFormEditorHost::MainWindow() const {
    return &FForm;
}

// The template argument picks the dialog class. AInfo goes in by non-const reference, so the
// dialog can read its starting values there and leave its result in the same place, and the return
// value is passed on as it is. The other one-line methods built on RunDialog work the same way.
bool TVek4MainFormEditorHost::DoShowDialog_EditNote(TrecVek4FormInfo_EditNote &AInfo) {
    return RunDialog<TVek4FormEditNote>(AInfo);
}

bool TVek4MainFormEditorHost::DoShowDialog_SelectPitches(TrecVek4FormInfo_SelectPitches &AInfo) {
    return RunDialog<TVek4FormSelectPitches>(AInfo);
}

bool TVek4MainFormEditorHost::DoShowDialog_AddTupletArc(TrecVek4FormInfo_AddTupletArc &AInfo) {
    return RunDialog<TVek4FormAddTupletArc>(AInfo);
}

// At the top of the screen, not over the window: the score stays in sight while playing.
bool TVek4MainFormEditorHost::DoShowDialog_SpeedEntryByPlay(TrecVek4Info_SpeedEntryByPlay &AInfo) {
    // Gets no parent window, unlike the title-block and verse dialogs, which are handed
    // MainWindow().
    return ::ShowDialog_SpeedEntryByPlay(AInfo);
}

bool TVek4MainFormEditorHost::DoShowDialog_EditMemo(TrecVek4FormInfo_EditMemo &AInfo) {
    return RunDialog<TVek4FormEditMemo>(AInfo);
}

bool TVek4MainFormEditorHost::DoShowDialog_EditText(TrecVek4FormInfo_EditText &AInfo) {
    return RunDialog<TVek4FormEditText>(AInfo);
}

// There are two ways back to the caller besides the return value: AInfo and bFontSizeAdjusted are
// both non-const references. bForPageSymbol and AInitItem are plain inputs.
bool TVek4MainFormEditorHost::DoShowDialog_EditTitleBlock(TrecVek4FormInfo_EditTitleBlock &AInfo,
                                                          bool &bFontSizeAdjusted, bool bForPageSymbol,
                                                          int32_t AInitItem) {
    // The lambda lets the dialog raise a hint in the window without knowing the window's class. It
    // captures this, so it may be called only while the host exists.
    return ::ShowDialog_EditTitleBlock(
        AInfo, bFontSizeAdjusted, bForPageSymbol, AInitItem,
        [this](const QString &AMessage) { return FForm.ShowOperationHint(ofhtCorrectABCText, AMessage); },
        MainWindow());
}

bool TVek4MainFormEditorHost::DoShowDialog_EditHideLevelForSelection(TrecVek4FormInfo_HideLevel &AInfo) {
    return RunDialog<TVek4FormEditHideLevel>(AInfo);
}

bool TVek4MainFormEditorHost::DoShowDialog_InsertRestMeasures(TrecFormInfo_InsertRestMeasures &AInfo) {
    return RunDialog<TFormVek5InsertRestMeasures>(AInfo);
}

bool TVek4MainFormEditorHost::DoShowDialog_AddInsideMeasureSymbol(
    TrecVek4FormInfo_AddInsideMeasureSymbol &AInfo) {
    return RunDialog<TVek4FormAddInsideMeasureSymbol>(AInfo);
}

// Each request goes to the window by value, as a message handled after the button's click.
bool TVek4MainFormEditorHost::DoShowDialog_ProcessAttachmentsOfSelection(
    TrecFormInfo_ProcessAttachmentsOfSelection &AInfo) {
    // The second argument of RunDialog is a function that receives the form itself, which is how a
    // dialog gets what does not belong in AInfo, here the handler for its requests.
    return RunDialog<TFormVek5ProcessAttachmentsOfSelection>(
        AInfo, [this](TFormVek5ProcessAttachmentsOfSelection &AForm) {
            AForm.OnRequest = [this](const TrecVek5AttachmentsOperation &ARequest) {
                // ARequest is a reference that is good only for the length of this call, so what
                // is posted has to be a copy. The work on the score then runs after the handler
                // has returned, not inside it.
                FForm.PostAttachmentsRequest(ARequest);
            };
        });
}

bool TVek4MainFormEditorHost::DoShowDialog_EditTitleBlock_SimpleSetup_Expression(
    TrecVek4FormInfo_EditTitleBlock_SimpleSetup_Expression &AInfo) {
    return RunDialog<TVek4FormEditTitleBlock_SimpleSetup_Expression>(AInfo);
}

bool TVek4MainFormEditorHost::DoShowDialog_EditAttachText_GetABCText(
    TrecVek4FormInfo_GetABCTextOfAttachText &AInfo) {
    return RunDialog<TFormVek4GetABCTextOfAttachText>(AInfo);
}

bool TVek4MainFormEditorHost::DoShowDialog_AddKeyChange(TrecVek4FormInfo_AddKeyChange &AInfo) {
    return RunDialog<TVek4FormAddKeyChange>(AInfo);
}

bool TVek4MainFormEditorHost::DoShowDialog_EditAttachDynamic(TrecVek4FormInfo_EditAttachments &AInfo) {
    return RunDialog<TVek4FormEditAttachDynamic>(AInfo);
}

bool TVek4MainFormEditorHost::DoShowDialog_EditAttachBrace(TrecVek4FormInfo_EditAttachments &AInfo) {
    // Read once, before the dialog opens, and captured as a plain pointer. The dialog does not own
    // the model, and the model must not be replaced while the dialog is using it.
    TVek4SimpleBuffer *Model = FForm.GetSimpleBuffer();
    return RunDialog<TVek4FormEditAttachBrace>(
        AInfo, [Model](TVek4FormEditAttachBrace &AForm) { AForm.SetModel(Model); });
}

bool TVek4MainFormEditorHost::DoShowDialog_SetupGroupedBraces(TrecVek5FormInfo_SetupGroupedBraces &AInfo) {
    return RunDialog<TFormVek5SetupGroupedBraces>(AInfo);
}

// ---- The lines-and-curves editor, the standard volta and the standard arc

bool TVek4MainFormEditorHost::DoShowDialog_EditLinesAndCurves(TrecVek5FormInfo_EditLinesAndCurves &AInfo) {
    return RunDialog<TVek5FormEditLinesAndCurves>(AInfo);
}

bool TVek4MainFormEditorHost::DoShowDialog_EditFangZi(TrecVek4FormInfo_EditFangZi &AInfo) {
    return RunDialog<TVek4FormEditFangZi>(AInfo);
}

bool TVek4MainFormEditorHost::DoShowDialog_EditArc(TrecVek4FormInfo_EditArc &AInfo) {
    return RunDialog<TVek4FormEditArc>(AInfo);
}

bool TVek4MainFormEditorHost::DoShowDialog_EditAttachOften(TrecVek4FormInfo_EditAttachments &AInfo) {
    return RunDialog<TVek4FormEditAttachOften>(AInfo);
}

bool TVek4MainFormEditorHost::DoShowDialog_EditAttachArc(TrecVek4FormInfo_EditAttachments &AInfo) {
    return RunDialog<TVek4FormEditAttachArc>(AInfo);
}

bool TVek4MainFormEditorHost::DoShowDialog_AddGeneralLineSymbol(
    TrecVek4FormInfo_AddGeneralLineSymbol &AInfo) {
    return RunDialog<TVek4FormAddGeneralLineSymbol>(AInfo);
}

// Gives null both when there is no model and when the model has no symbol at the index, so a
// caller needs one test for the two cases. The symbol belongs to the model, and the pointer must
// not be kept across a rebuild.
TVek4Symbol *TVek4MainFormEditorHost::BasicSymbolOrNull(int32_t ABasicIndex) {
    TVek4SimpleBuffer *Model = GetSimpleBuffer();
    return Model ? Model->Basic_GetSymbol(ABasicIndex) : nullptr;
}

// Collects the symbols attached to one basic symbol. An empty list can mean no model, no symbol at
// the index or no attachments, and the caller cannot tell these apart.
std::vector<TVek4Symbol *> TVek4MainFormEditorHost::AttachSymbolsOf(int32_t ABasicIndex) {
    std::vector<TVek4Symbol *> R;
    TVek4SimpleBuffer *Model = GetSimpleBuffer();
    // The host symbol is checked first, so Attach_OfHost is asked only about an index that has a
    // symbol.
    if (!Model || !Model->Basic_GetSymbol(ABasicIndex)) return R;
    // Attach_OfHost yields indexes, not symbols, so each one is looked up and those without a
    // symbol are left out. With three indexes of which one has no symbol, the result holds two
    // pointers, in the order of the indexes and with no null among them.
    for (int32_t a : Model->Attach_OfHost(ABasicIndex))
        if (TVek4Symbol *S = Model->Attach_GetSymbol(a)) R.push_back(S);
    // The vector is the caller's, but the symbols in it stay the model's and must not be deleted.
    return R;
}

// The text and extend editors go through RunAttachEditor, while the dynamic, brace, arc and other
// attachment editors hand the same info type to RunDialog.
bool TVek4MainFormEditorHost::DoShowDialog_EditAttachText(TrecVek4FormInfo_EditAttachments &AInfo) {
    return RunAttachEditor<TVek4FormEditAttachText>(AInfo);
}

bool TVek4MainFormEditorHost::DoShowDialog_EditAttachExtend(TrecVek4FormInfo_EditAttachments &AInfo) {
    return RunAttachEditor<TVek4FormEditAttachExtend>(AInfo);
}

bool TVek4MainFormEditorHost::DoShowDialog_EditAttachExtend_GetABCText(
    TrecVek4FormInfo_GetABCTextOfAttachExtend &AInfo) {
    return RunDialog<TFormVek4GetABCTextOfAttachExtend>(AInfo);
}

bool TVek4MainFormEditorHost::DoShowDialog_EditAttachFangZi(TrecVek4FormInfo_EditAttachments &AInfo) {
    return RunDialog<TVek4FormEditAttachFangZi>(AInfo);
}

bool TVek4MainFormEditorHost::DoShowDialog_AddGuZhengHuaZhiSymbol(TrecVek5FormInfo_AddGuZhengSymbol &AInfo) {
    return RunDialog<TVek5FormAddGuZhengSymbol>(AInfo);
}

bool TVek4MainFormEditorHost::DoShowDialog_EditBarline(TrecVek4FormInfo_EditBarline &AInfo) {
    return RunDialog<TVek4FormEditBarline>(AInfo);
}

bool TVek4MainFormEditorHost::DoShowDialog_EditMeter(TrecVek4FormInfo_EditMeter &AInfo) {
    return RunDialog<TVek4FormEditMeter>(AInfo);
}

bool TVek4MainFormEditorHost::DoShowDialog_EditAccompMarker(TrecVek4FormInfo_EditAccompMarker &AInfo) {
    return RunDialog<TVek4FormEditAccompMarker>(AInfo);
}

bool TVek4MainFormEditorHost::DoShowDialog_EditReturn(TrecVek4FormInfo_EditReturn &AInfo) {
    return RunDialog<TVek4FormEditReturn>(AInfo);
}

bool TVek4MainFormEditorHost::DoShowDialog_EditArticulation(TrecVek4FormInfo_EditArticulation &AInfo) {
    return RunDialog<TVek4FormEditArticulation>(AInfo);
}

// The note that carries the syllable is drawn behind it in the preview.
bool TVek4MainFormEditorHost::DoShowDialog_EditLyric(TrecVek4FormInfo_EditLyric &AInfo, int32_t ABasicIndex) {
    // Looked up before the dialog is built. It is null when there is no model or no symbol at
    // ABasicIndex, and SetAnchorSymbol then receives that null. The model keeps ownership of the
    // symbol.
    TVek4Symbol *Note = BasicSymbolOrNull(ABasicIndex);
    return RunDialog<TVek4FormEditLyric>(AInfo,
                                         [Note](TVek4FormEditLyric &AForm) { AForm.SetAnchorSymbol(Note); });
}

// The verse is previewed under the notes of the current page model.
bool TVek4MainFormEditorHost::DoShowDialog_EditLyricVerse(TrecVek4FormInfo_EditLyricVerse &AInfo,
                                                          const TKtRange &ATextRange) {
    // The model is passed beside AInfo because the preview needs the notes. ATextRange is const
    // and so serves as input only.
    return ::ShowDialog_EditLyricVerse(AInfo, ATextRange, GetSimpleBuffer(), MainWindow());
}

// ---- The key-and-tempo finder: it runs the window's title-block commands itself while it is open.
bool TVek4MainFormEditorHost::DoShowDialog_CalcKeyAndTempo() {
    // Info lives only for this call and is dropped afterwards. The caller gets nothing but the
    // return value, since the changes to the score go through the command table handed over in the
    // next line.
    TrecVek4FormInfo_CalcKeyAndTempo Info;
    return ::ShowDialog_CalcKeyAndTempo(Info, &FForm.CommandTable(), MainWindow());
}

bool TVek4MainFormEditorHost::DoShowDialog_SetupRewriteAccidentalAttr(TrecVek4RewriteAccidentAttr &AInfo) {
    return RunDialog<TVek4FormSetupRewriteAccidentalAttr>(AInfo);
}

bool TVek4MainFormEditorHost::DoShowDialog_SetUnderlineGroup(TrecVek4FormInfo_SetUnderlineGroup &AInfo) {
    return RunDialog<TFormVek4SetUnderlineGroup>(AInfo);
}

// The info here is a bare bool and not a record. It goes by reference like the others, so the
// dialog can hand the chosen direction back in it.
bool TVek4MainFormEditorHost::DoShowDialog_ZoomDuration(bool &bDecrease) {
    return RunDialog<TVek4FormZoomDuration>(bDecrease);
}

// ---------------------------------------------------------------------------------------------------
// Note preview

TVek4EditorHost &TFormVek4Main::EditorHost() {
    // Dereferenced without a test, so FEditorHost must be set before the first call. The reference
    // stays good as long as FEditorHost holds the same object.
    return *FEditorHost;
}

// Sounds the note at one basic index. The guards come first, then three cases in a fixed order: a
// rest or a note without MIDI notes silences the player, a drum note sounds the drum, and other
// notes are played with the voice of their part.
void TFormVek4Main::PreviewNoteOfBasicIndex(int32_t ABasicIndex, bool bEnsureDuration) {
    TVek4Melody *player = GlobalVek4Melody().get();
    // Tested before the model is touched, so with the sound option off or no player the method
    // costs next to nothing and sends nothing.
    if (!player || !ApplicationOptions().General.bSoundAfterInsertSingleNote) return;
    const TVek4SimpleBuffer *M = GetSimpleBuffer();
    // A symbol that is not a note ends here and leaves a sounding note alone, unlike a rest, which
    // silences it further down.
    if (!M || !M->Basic_IsNote(ABasicIndex)) return;
    // The cast is a second check on the object's real class. It gives null when the symbol is not
    // a TVek4SymbolNote, and the next line then returns.
    const auto *note = dynamic_cast<const TVek4SymbolNote *>(M->Basic_GetSymbol(ABasicIndex));
    if (!note) return;
    const auto &notes = note->CalcInfo.MidiNotes;
    // Without the call to silence the player, a note played before would go on sounding over a
    // rest. Because this test precedes the drum test, a drum note with an empty MIDI list is
    // silent too.
    if (notes.empty() || note->IsRest()) {
        PreviewNotesOff(false);
        return;
    }
    // Handled before the part is looked up, since the drum call takes neither part nor voice. A
    // drum note is therefore heard even where no part index would be found.
    if (note->IsDrum()) {
        player->tmpMidiDrumOn(100);
        return;
    }
    const int32_t part = M->GetPartIndexFromBasicIndex(ABasicIndex);
    // A negative index means that no part was found. Returning here keeps it from reaching the
    // voice lookup and the player.
    if (part < 0) return;
    // The notes are copied into a list of bytes, which is enough because MIDI note numbers run
    // from 0 to 127. A chord of 60, 64 and 67 goes out as three bytes in one call, so its notes
    // start together. The voice is read from the current options at each call, with the same part
    // index the player gets.
    player->tmpMidiNotesOn(std::vector<uint8_t>(notes.begin(), notes.end()), part,
                           MakeBufferOptions_Current().InitVoice.GetPartVoice(part), 100, 0, bEnsureDuration);
}

// Uses the caret's edit position as the basic index. It need not check what stands there, because
// PreviewNoteOfBasicIndex ignores an index that is not a note.
void TFormVek4Main::PreviewNoteAtCaret() {
    if (const TVek4SimpleBuffer *M = GetSimpleBuffer()) PreviewNoteOfBasicIndex(M->GetCaretEditPos(), true);
}

// Depends on the same player and the same option as the start of a note, so with the option off
// neither call sends anything.
void TFormVek4Main::PreviewNotesOff(bool bEnsureDuration) {
    TVek4Melody *player = GlobalVek4Melody().get();
    if (player && ApplicationOptions().General.bSoundAfterInsertSingleNote)
        player->tmpMidiAllNotesOff(bEnsureDuration);
}

// ---- The selection operations and the small questions of the shell and the drag

bool TVek4MainFormEditorHost::DoShowDialog_ChangeNoteToDrum(TrecVek4FormInfo_ChangeNoteToDrum &AInfo) {
    return RunDialog<TVek4FormChangeNoteToDrum>(AInfo);
}

bool TVek4MainFormEditorHost::DoShowDialog_Transpose(TrecVek4FormInfo_Transpose &AInfo) {
    return RunDialog<TVek4FormTranspose>(AInfo);
}

bool TVek4MainFormEditorHost::DoShowDialog_AddBarNumber(TrecVek4FormInfo_AddBarNumber &AInfo) {
    return RunDialog<TVek4FormAddBarNumber>(AInfo);
}

bool TVek4MainFormEditorHost::DoShowDialog_StaffToJP(TrecVek5FormInfo_StaffToJP &AInfo) {
    return RunDialog<TFormVek5StaffToJP>(AInfo);
}

bool TVek4MainFormEditorHost::DoShowDialog_SetNoteStyleAndColorFromSelection(
    TrecVek5FormInfo_SetNoteStyleAndColorFromSelection &AInfo) {
    return RunDialog<TVek5FormSetNoteStyleAndColorFromSelection>(AInfo);
}

bool TVek4MainFormEditorHost::DoShowDialog_InputDrumChar(TrecVek5FormInfo_InputDrumChar &AInfo) {
    return RunDialog<TFormVek5InputDrumChar>(AInfo);
}

bool TVek4MainFormEditorHost::DoShowDialog_SelectLyricLockMode(TrecVek4FormInfo_SelectLyricLockMode &AInfo) {
    return RunDialog<TVek5FormSelectLyricLockMode>(AInfo);
}

bool TVek4MainFormEditorHost::DoShowDialog_QueryWhenDraggingAttachmentsTooFar(
    TrecVek5FormInfo_QueryWhenDraggingAttachmentsTooFar &AInfo) {
    return RunDialog<TVek5FormQueryWhenDraggingAttachmentsTooFar>(AInfo);
}

// ---- Temporary voices

bool TVek4MainFormEditorHost::DoShowDialog_EditAttachBranch(TrecVek4FormInfo_EditAttachments &AInfo) {
    return RunDialog<TVek4FormEditAttachBranch>(AInfo);
}

bool TVek4MainFormEditorHost::DoShowDialog_SetupAccompMarkerForAttachBranch(
    TrecVek5FormInfo_SetupAccompMarkerForAttachBranch &AInfo) {
    return RunDialog<TVek5FormSetupAccompMarkerForAttachBranch>(AInfo);
}

bool TVek4MainFormEditorHost::DoShowDialog_WithinSymbolEdit_AttachBranch(
    TrecVek4FormInfo_WithinSymbolEdit_AttachBranch &AInfo) {
    // Called without a parent window. This tool has a closing method of its own just below,
    // through which a command can end it from outside.
    return ::ShowDialog_WithinSymbolEdit_AttachBranch(AInfo);
}

void TVek4MainFormEditorHost::DoCloseTool_WithinSymbolEdit_AttachBranch() {
    WithinSymbolEdit_AttachBranch_CloseTool();
}

// ---------------------------------------------------------------------------------------------------
// The program options

bool TVek4MainFormEditorHost::DoShowDialog_EditApplicationOptions(int32_t AInitTabIndex) {
    // Besides its parent, the dialog gets three callbacks, so it can act on the window without
    // knowing its class. Hooks is a local and the lambdas capture this, so they are meant for use
    // while the call at the end of this method is running.
    TVek4ApplicationOptionsDialogHooks Hooks;
    Hooks.DrawPageNumber = [this](TKtGraphics *g, const QString &AText) {
        // The model is fetched at each drawing and not captured once, because the Redraw hook can
        // rebuild it while the dialog is open. Without a model no page number is drawn.
        if (TVek4SimpleBuffer *M = FForm.GetSimpleBuffer())
            M->DrawPageNumber_3(g, 0, false, false, true, AText);
    };
    Hooks.Redraw = [this] {
        // The highlight state is brought up to date before the redraw, so the order of the two
        // calls matters. The false keeps the view from scrolling to the caret, and the user's
        // place in the score stays as it was.
        FForm.UpdateHMI_HighlightedMode();
        FForm.Redraw(false);
    };
    Hooks.AfterConfirm = [this] {
        // Only the background image depends on the score panel. When there is no panel this step
        // is skipped and the part names are still refreshed.
        if (TKtScorePanel *Panel = FForm.GetScorePanel()) Panel->UpdatePageBkGndImage();
        FForm.UpdatePartNameInfo();
    };
    // The hooks must be filled in before this call, since the dialog runs inside it. AInitTabIndex
    // is passed on without a range check here.
    return ::ShowDialog_EditApplicationOptions(AInitTabIndex, Hooks, MainWindow());
}
