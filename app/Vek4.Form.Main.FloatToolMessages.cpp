// The floating palette's messages: decided by FloatToolMessage_Resolve, done by the main window.

#include "Vek4.Form.Main.FloatToolMessages.h"

#include "Vek4.Buffer.SimpleBuffer.PaletteAdd.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Edit.Commands.h"
#include "Vek4.Edit.Globals.h"
#include "Vek4.Favorites.h"
#include "Vek4.Form.Main.Mouse.h"
#include "Vek4.Form.Main.ToolBarRows.h"
#include "Vek4.Form.Main.h"
#include "Vek4.HMI.Controls.h"
#include "Vek4.Platform.FloatToolMessages.h"

#include <QAction>

namespace {

// The mask used wherever held keys are compared for equality: Qt may also report the keypad or
// Meta modifier, and without the mask Ctrl plus one of those would no longer equal Ctrl.
constexpr Qt::KeyboardModifiers HeldKeys = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;

using ToolMessageActions::Command;
using ToolMessageActions::Ignored;

// An empty call becomes an ignored message, so a command action built here always has something to
// run.
TVek4ToolMessageAction Call(const TVek4ToolButtonCall &ACall) {
    return ACall.IsNone() ? Ignored(QStringLiteral("nothing to run")) : Command(ACall.Id, ACall.Args);
}

// Key code 0 is ArrowKey's answer for "no arrow"; it is turned into an ignored message here
// instead of being sent as a key.
TVek4ToolMessageAction Key(uint16_t AKey, TShiftState AShift) {
    if (AKey == 0) return Ignored(QStringLiteral("no key"));
    TVek4ToolMessageAction R;
    R.Kind = tmakKey;
    R.Key = AKey;
    R.Shift = AShift;
    return R;
}

// For actions that their kind describes completely; the key, command and focus fields keep their
// defaults.
TVek4ToolMessageAction Kind(TVek4ToolMessageActionKind AKind) {
    TVek4ToolMessageAction R;
    R.Kind = AKind;
    return R;
}

// Marks an action that needs the focus moved before it is carried out. An ignored action comes
// back unchanged, so wrapping a whole result is fine even when it may be a refusal.
TVek4ToolMessageAction FocusFirst(TVek4ToolMessageAction A) {
    if (A.Kind != tmakIgnored) A.bFocusFirst = true;
    return A;
}

// The arrows' WParam 1 to 4: Up, Down, Left, Right; 0 for none.
uint16_t ArrowKey(intptr_t AWParam) {
    switch (AWParam) {
    case 1:
        return VK_UP;
    case 2:
        return VK_DOWN;
    case 3:
        return VK_LEFT;
    case 4:
        return VK_RIGHT;
    default:
        return 0;
    }
}

// The note of a note button's tag; False for another tag.
bool NoteOfTag(intptr_t ATag, TrecVek4Pitch &APitch) {
    int32_t Octave = 0, First = 0;
    if (ATag >= 0 && ATag <= 20) {
        // Tags 0 to 20 are three rows of seven, so the quotient gives the row and the remainder
        // the digit. Tag 9: 9 / 7 = 1, octave 0, First 7, digit Digit1 + 2. The two outer octaves
        // have their own ranges, and tags between them, such as 67, are no notes.
        Octave = int32_t(ATag / 7) - 1;
        First = int32_t(ATag / 7) * 7;
    } else if (ATag >= 60 && ATag <= 66) {
        Octave = -2;
        First = 60;
    } else if (ATag >= 70 && ATag <= 76) {
        Octave = 2;
        First = 70;
    } else
        return false;
    APitch.Initialize_ToNormalPitch(TVek4Digit(Digit1 + (ATag - First)), TVek4Octave(Octave), ssNone);
    return true;
}

// The notes panel's buttons other than the notes send these keys, without modifiers held.
bool KeyOfTag(intptr_t ATag, uint16_t &AKey, TShiftState &AShift) {
    // Cleared first, so that a key without Shift does not inherit what the caller had. AKey is
    // written only when the result is true.
    AShift = {};
    switch (ATag) {
    case 26:
        AKey = VK_OEM_5;
        return true;
    case 28:
        AKey = VK_OEM_MINUS;
        return true;
    case 29:
        AKey = '3';
        AShift = {ssShift};
        return true;
    case 30:
        AKey = VK_OEM_MINUS;
        // The same key as tag 28; only the Shift sent with it tells the two buttons apart. This
        // Shift belongs to the button and is not a key the user holds.
        AShift = {ssShift};
        return true;
    case 31:
        AKey = VK_OEM_PERIOD;
        return true;
    case 37:
        AKey = VK_BACK;
        return true;
    case 40:
        // Function keys have consecutive codes, so this is VK_F4.
        AKey = VK_F1 + 3;
        return true;
    default:
        return false;
    }
}

// Indexed by tag minus 77, so the order must follow the buttons' tags 77 to 85. Tag 79 gives index
// 2, sd2thDot. A tenth button would need both an entry here and a wider range test where the table
// is read.
constexpr TVek4Duration DurationOfTag[] = {sd4th, sd2th,  sd2thDot, sd1th,   sd4thDot,
                                           sd8th, sd16th, sd32th,   sd8thDot};

// A note digit at an octave, as the note buttons enter it: Shift a sharp, Ctrl a grace pitch, Alt a chord
// pitch, else inserted as a quarter (empty selection) or given to the selection.
TVek4ToolMessageAction FloatTool_InputNote(const TrecVek4Pitch &APitch, const TVek4FloatToolMessageContext &C) {
    return Call(NoteButton_Call(APitch, C.Modifiers, C.Selection.IsEmpty()));
}

// The order of the tests matters. Notes come before the test for held modifiers because Shift,
// Ctrl and Alt change what a note does; durations come before it too and ignore them. The keys,
// the rest, the drum note and the duration button are refused while a modifier is held.
TVek4ToolMessageAction MyWM_FloatToolPageStandard_Basic_Do(intptr_t ATag, const TVek4FloatToolMessageContext &C) {
    if (C.EditMode != emStandard) return Ignored(QStringLiteral("not in standard mode"));
    const bool bModifiers = (C.Modifiers & HeldKeys) != Qt::NoModifier;
    const bool bSelectionEmpty = C.Selection.IsEmpty();
    TrecVek4Pitch Pitch;
    if (NoteOfTag(ATag, Pitch)) return FloatTool_InputNote(Pitch, C);
    // This range is also the bounds check for DurationOfTag, which has nine entries.
    if (ATag >= 77 && ATag <= 85)
        return Command(QStringLiteral("Operation_ChangeNote_SetDuration_CaretOrSelection"),
                       CommandArgs_I(DurationOfTag[ATag - 77]));
    uint16_t KeyCode = 0;
    TShiftState Shift;
    const bool bKey = KeyOfTag(ATag, KeyCode, Shift);
    // After this test only a key, the rest, the drum note or the duration button can be left,
    // which is why the code below the duration checks needs no further look at the tag.
    if (!bKey && ATag != FloatTool_TagRest && ATag != FloatTool_TagDrumX && ATag != FloatTool_TagDuration)
        return Ignored(QStringLiteral("tag outside the notes panel"));
    if (bModifiers) return Ignored(QStringLiteral("modifiers held"));
    if (bKey) return Key(KeyCode, Shift);
    if (ATag == FloatTool_TagRest || ATag == FloatTool_TagDrumX) {
        if (ATag == FloatTool_TagRest)
            Pitch.Initialize_ToNormalPitch(Digit0, 0, ssNone);
        else
            Pitch.Initialize_ToDrumPitch(QChar(0), false);
        // The held keys were ruled out above, so the rest and the drum note get the plain call:
        // the selection alone decides between inserting and changing.
        return Call(NoteButton_Call(Pitch, Qt::NoModifier, bSelectionEmpty));
    }
    // Only the duration button gets here. Its menu is opened from a button found on the palette,
    // so unlike the notes it needs the palette, and the document to choose which of the two menus
    // fits.
    if (!C.bPalette) return Ignored(QStringLiteral("no palette"));
    if (!C.Model) return Ignored(QStringLiteral("no document"));
    return Kind(DurationButton_WantsDurationMenu(*C.Model, C.Selection, C.NotesEnteredCount)
                    ? tmakPopupDurationMenu
                    : tmakPopupDVGroupMenu);
}

// The commands of a favourite menu's items 0 to 5, in the items' tag order.
TVek4ToolMessageAction FavoriteMenu(intptr_t ALParam, const char *const (&AIds)[6]) {
    // The parameter is a reference to an array of exactly six, so a shorter table does not
    // compile, and this test keeps the index within it.
    if (ALParam < 0 || ALParam > 5) return Ignored(QStringLiteral("menu tag outside 0..5"));
    return Command(QLatin1String(AIds[ALParam]));
}

// The position in the table is the contract: LParam 3 runs FavoriteKey_LoadFromFile. Moving an
// entry changes what a menu item does.
constexpr const char *FavoriteKeyMenu[6] = {
    "FavoriteKey_InitForDemo",  "FavoriteKey_Clear",           "FavoriteKey_SaveToFile",
    "FavoriteKey_LoadFromFile", "FavoriteKey_LoadFromCurrDoc", "FavoriteKey_ToggleSmallSizeButton"};
// Kept in the same order as the favourite keys' table, since both menus use the same tags 0 to 5.
constexpr const char *FavoriteDrumPitchMenu[6] = {
    "FavoriteDrumPitch_InitForDemo",     "FavoriteDrumPitch_Clear",
    "FavoriteDrumPitch_SaveToFile",      "FavoriteDrumPitch_LoadFromFile",
    "FavoriteDrumPitch_LoadFromCurrDoc", "FavoriteDrumPitch_ToggleSmallSizeButton"};

// WParam chooses among a double click (0), the favourites menu and the arrows (1 to 4). Only the
// arrows need a highlight, so that test comes after the other two.
TVek4ToolMessageAction MyWM_FloatToolPageExtend_Change_ButtonClick(intptr_t AWParam, intptr_t ALParam,
                                     const TVek4FloatToolMessageContext &C) {
    if (!C.bPalette) return Ignored(QStringLiteral("no palette"));
    if (C.EditMode != emExtend) return Ignored(QStringLiteral("not in extend mode"));
    if (AWParam == 0) return FocusFirst(Kind(tmakDblClick));
    if (AWParam == FloatTool_FavoriteKeysMenuWParam)
        return FocusFirst(FavoriteMenu(ALParam, FavoriteKeyMenu));
    const uint16_t Arrow = ArrowKey(AWParam);
    if (Arrow == 0) return Ignored(QStringLiteral("WParam outside 0..5"));
    if (!C.Model || C.Model->Highlight_IsEmpty()) return Ignored(QStringLiteral("nothing highlighted"));
    // With something other than attachments highlighted, the arrow goes out with the modifiers
    // really held. For attachments the modifiers are built from the palette's radio groups
    // instead, and the held ones are dropped.
    if (!C.Model->Highlight_IsAttachments()) return FocusFirst(Key(Arrow, ShiftStateFromQt(C.Modifiers)));
    TShiftState Shift;
    uint16_t KeyCode = Arrow;
    // Sizing: a line symbol takes Ctrl with any of the four arrows, any other symbol takes Alt
    // with Up and Down only. The direction returned in bVert is not used; only the answer whether
    // it is a line counts.
    if (C.PositionOrSize_Extend == 1) {
        bool bVert = false;
        if (TVek4SimpleBuffer::Attachments_IsLineSymbol(C.Model->Highlight_GetSymbol(), bVert))
            Shift.Include(ssCtrl);
        else if (Arrow == VK_LEFT || Arrow == VK_RIGHT)
            return Ignored(QStringLiteral("no key: left and right do not scale"));
        else
            Shift.Include(ssAlt);
    }
    // Coarse steps add Shift to whatever was chosen above. Size and coarse on a symbol that is no
    // line, WParam 1: Alt+Shift+Up. Position and fine: the bare arrow.
    if (C.FineOrBigger_Extend == 1) Shift.Include(ssShift);
    return FocusFirst(Key(KeyCode, Shift));
}

// Serves the page and the layout tab, which differ in the mode, the kind of highlight needed and
// the switches read: the page tab has no position or size choice.
TVek4ToolMessageAction PageOrLayout_Change(bool bLayout, intptr_t AWParam,
                                           const TVek4FloatToolMessageContext &C) {
    if (!C.bPalette) return Ignored(QStringLiteral("no palette"));
    if (C.EditMode != (bLayout ? emLayout : emPage))
        return Ignored(bLayout ? QStringLiteral("not in layout mode") : QStringLiteral("not in page mode"));
    if (!C.Model || !(bLayout ? C.Model->Highlight_IsAttachments() : C.Model->Highlight_IsPage()))
        return Ignored(QStringLiteral("nothing of its kind highlighted"));
    // Anything but 1 to 3 moves right.
    const uint16_t Arrow = AWParam >= 1 && AWParam <= 3 ? ArrowKey(AWParam) : VK_RIGHT;
    TShiftState Shift;
    if (bLayout && C.PositionOrSize_Layout == 1) Shift.Include(ssCtrl);
    // With size and coarse both chosen on the layout tab, WParam 3 gives Ctrl+Shift+Left; on the
    // page tab, coarse alone gives Shift+Left.
    if ((bLayout ? C.FineOrBigger_Layout : C.FineOrBigger_Page) == 1) Shift.Include(ssShift);
    TVek4ToolMessageAction A = Key(Arrow, Shift);
    // Only the layout tab asks for the focus first; the page tab's key goes out without that
    // request.
    return bLayout ? FocusFirst(A) : A;
}

// The extend tab's adding clicks need extend mode and a highlight.
bool CanAddInExtendMode(const TVek4FloatToolMessageContext &C, QString &AReason) {
    if (C.EditMode != emExtend)
        AReason = QStringLiteral("not in extend mode");
    else if (!C.Model || C.Model->Highlight_IsEmpty())
        AReason = QStringLiteral("nothing highlighted");
    // The reason doubles as the result, so AReason must be empty on entry; a text left from an
    // earlier call would read as a refusal.
    return AReason.isEmpty();
}

// What a click on a slot does by held keys: none or Shift alone adds on the note, Ctrl above, Alt
// replaces, Ctrl+Alt stores into the slot, Alt+Shift clears it. Ctrl+Shift and all three together
// are ignored.
TVek4ToolMessageAction MyWM_FloatToolPageExtend_ExtendSymbols_ButtonClick_FavoriteKeys(intptr_t ASlot, const TVek4FloatToolMessageContext &C) {
    QString Reason;
    if (!CanAddInExtendMode(C, Reason)) return Ignored(Reason);
    // Checked on the full-width parameter, before it is narrowed to 32 bits.
    if (ASlot < 0 || ASlot >= FloatTool_SlotCount || !C.Favorites)
        return Ignored(QStringLiteral("slot outside 0..35"));
    const Qt::KeyboardModifiers Held = C.Modifiers & HeldKeys;
    const int32_t Slot = int32_t(ASlot);
    // Ctrl+Alt keeps the highlighted attachment in the slot, whatever the slot held.
    if (Held == (Qt::ControlModifier | Qt::AltModifier))
        return Command(QStringLiteral("Operation_FavoriteKey_CopyAttachmentsSymbol_Highlight_FromKeyCode"),
                       CommandArgs_I(FavoriteKey_KeyCodeOfSlot(Slot)));
    // Placed after the storing click, which must work on an empty slot; every click handled below
    // needs something in it.
    if (C.Favorites->FavoriteKey_ItemIsEmpty(Slot)) return Ignored(QStringLiteral("empty slot"));
    if (Held == (Qt::AltModifier | Qt::ShiftModifier))
        return Command(QStringLiteral("FavoriteKey_ClearItem"), CommandArgs_I(Slot));
    TVek4FavoriteLinePlace Place = flpOnNote;
    if (Held == Qt::ControlModifier)
        Place = flpAbove;
    else if (Held == Qt::AltModifier)
        Place = flpReplace;
    else if (Held & (Qt::ControlModifier | Qt::AltModifier))
        return Ignored(QStringLiteral("no click of these keys"));
    return Command(QStringLiteral("Operation_FavoriteKey_AddToHighlight"), CommandArgs_I(Slot, Place));
}

TVek4ToolMessageAction MyWM_FloatToolPageStandard_ButtonClick_FavoriteDrumPitch(intptr_t ASlot, const TVek4FloatToolMessageContext &C) {
    if (C.EditMode != emStandard) return Ignored(QStringLiteral("not in standard mode"));
    if (ASlot < 0 || ASlot >= FloatTool_SlotCount || !C.Favorites)
        return Ignored(QStringLiteral("slot outside 0..35"));
    // Only the pitch of the stored item goes into the call. Held modifiers are not passed on, so
    // Shift or Ctrl does not alter a favourite drum pitch as it would a note button.
    const TrecFavoriteDrumPitchItem Item = C.Favorites->FavoriteDrumPitch_GetItem(int32_t(ASlot));
    if (Item.IsInvalid()) return Ignored(QStringLiteral("empty slot"));
    return Call(NoteButton_Call(Item.ToPureNote().MusicNote.Pitch, Qt::NoModifier, C.Selection.IsEmpty()));
}

} // namespace

// Relies on the numeric order of the message constants: two closed ranges and the hiding message.
// A message given a case in FloatToolMessage_Resolve must also fall within these, or this function
// answers false for it.
bool FloatToolMessage_IsHandled(uint32_t AMsg) {
    return (AMsg >= WM_FloatToolPageControlChange &&
            AMsg <= WM_FloatToolPageStandard_MoveAndAdjust_ButtonClick) ||
           (AMsg >= WM_FloatToolPageExtend_ExtendSymbols_ButtonClick_Core &&
            AMsg <= WM_FloatToolPageStandard_ButtonClick_FavoriteDrumPitch) ||
           AMsg == WM_FloatToolFormHide;
}

// Which parameter carries the index depends on the message: tabs, note tags and arrows come in
// WParam, while menu items, slots and characters come in LParam.
TVek4ToolMessageAction FloatToolMessage_Resolve(uint32_t AMsg, intptr_t AWParam, intptr_t ALParam,
                                                const TVek4FloatToolMessageContext &AContext) {
    const TVek4FloatToolMessageContext &C = AContext;
    QString Reason;
    switch (AMsg) {
    case WM_FloatToolPageControlChange:
        // Needs neither the palette nor a particular mode, since changing the mode is its purpose.
        // The range is tested before the value is narrowed.
        if (AWParam < emStandard || AWParam > emLayout) return Ignored(QStringLiteral("tab outside 0..3"));
        return Command(QStringLiteral("Operation_SetEditMode"), CommandArgs_I(int32_t(AWParam)));
    case WM_FloatToolPageStandard_Basic_NonNoteButtonClick:
    case WM_FloatToolPageStandard_Basic_NoteButtonMouseDown:
        return MyWM_FloatToolPageStandard_Basic_Do(AWParam, C);
    // Resolved without looking at the mode or the palette, so a change of mode between press and
    // release does not keep the preview from being switched off.
    case WM_FloatToolPageStandard_Basic_NoteButtonMouseUp:
        return Command(QStringLiteral("PreviewNotesOff"), CommandArgs_B(false));
    case WM_FloatToolPageExtend_Change_ButtonClick:
        return MyWM_FloatToolPageExtend_Change_ButtonClick(AWParam, ALParam, C);
    case WM_FloatToolPagePage_Change_ButtonClick:
        return PageOrLayout_Change(false, AWParam, C);
    case WM_FloatToolPageLayout_Change_ButtonClick:
        return PageOrLayout_Change(true, AWParam, C);
    case WM_FloatToolPageStandard_DrumPitch_ButtonClick:
        if (!C.bPalette) return Ignored(QStringLiteral("no palette"));
        if (C.EditMode != emStandard) return Ignored(QStringLiteral("not in standard mode"));
        if (AWParam != FloatTool_DrumPitchMenuWParam) return Ignored(QStringLiteral("WParam is not 86"));
        return FocusFirst(FavoriteMenu(ALParam, FavoriteDrumPitchMenu));
    case WM_FloatToolPageStandard_MoveAndAdjust_ButtonClick:
        if (!C.bPalette) return Ignored(QStringLiteral("no palette"));
        if (C.EditMode != emStandard) return Ignored(QStringLiteral("not in standard mode"));
        if (AWParam < 87 || AWParam > 90) return Ignored(QStringLiteral("WParam outside 87..90"));
        // Shifts 87 to 90 onto ArrowKey's 1 to 4: 88 becomes 2, Down. The key is sent without
        // modifiers, whatever is held.
        return FocusFirst(Key(ArrowKey(AWParam - 86), {}));
    case WM_FloatToolPageExtend_ExtendSymbols_ButtonClick_Core:
        if (!CanAddInExtendMode(C, Reason)) return Ignored(Reason);
        // Only the low 16 bits are the character code: 0x10041 adds 0x41, and 0x10000 counts as no
        // character.
        if ((ALParam & 0xFFFF) == 0) return Ignored(QStringLiteral("no character code"));
        return Command(QStringLiteral("Operation_AddAttachExtendSymbol_Highlight"),
                       CommandArgs_I(int32_t(ALParam & 0xFFFF)));
    case WM_FloatToolPageExtend_ExtendSymbols_ButtonClick_External:
        if (!CanAddInExtendMode(C, Reason)) return Ignored(Reason);
        if (AWParam < 0 || AWParam > 1) return Ignored(QStringLiteral("page outside 0..1"));
        if (ALParam < 0 || ALParam >= FloatTool_ExternalCharCount)
            return Ignored(QStringLiteral("button outside 0..93"));
        // Button 0 is code 33 and button 93 is code 126, the printable ASCII characters without
        // the space. The second argument is the external page, 0 or 1.
        return Command(QStringLiteral("Operation_AddAttachTextChar_Highlight"),
                       CommandArgs_I(int32_t(ALParam) + 33, int32_t(AWParam)));
    case WM_FloatToolPageExtend_ExtendSymbols_ButtonClick_FavoriteKeys:
        return MyWM_FloatToolPageExtend_ExtendSymbols_ButtonClick_FavoriteKeys(ALParam, C);
    case WM_FloatToolPageStandard_ButtonClick_FavoriteDrumPitch:
        return MyWM_FloatToolPageStandard_ButtonClick_FavoriteDrumPitch(ALParam, C);
    case WM_FloatToolFormHide:
        return Kind(tmakReleasePaletteSwitches);
    default:
        return Ignored(QStringLiteral("not a palette message"));
    }
}

// ---------------------------------------------------------------------------------------------------
// The main window's side

TVek4FloatToolMessageContext TFormVek4Main::FloatToolMessage_Context() const {
    // A snapshot for deciding one message. The model and the favourites are borrowed pointers, so
    // it should be built afresh for each message and not kept.
    TVek4FloatToolMessageContext C;
    C.EditMode = FEditMode;
    C.Model = GetSimpleBuffer();
    C.Favorites = &FFavorites;
    C.bPalette = !FFloatToolWindow.isNull();
    C.Modifiers = KeyboardModifiersNow();
    C.Selection = GetSelection();
    C.NotesEnteredCount = Edit_GetNotesEnteredCount();
    // Without the palette the radio values stay 0, and the messages that read them are refused
    // because bPalette is false.
    if (!FFloatToolWindow) return C;
    // The groups are found by object name and type. A group that is renamed on the palette is
    // simply not found and reads as 0, with no error, so the names here must change along with it.
    const auto Item = [this](const char *AName) {
        const auto *G = FFloatToolWindow->findChild<TVek4HMIRadioGroup *>(QLatin1String(AName));
        return G ? G->ItemIndex() : 0;
    };
    C.PositionOrSize_Extend = Item("rdgPositionOrSize_Extend");
    C.FineOrBigger_Extend = Item("rdgFineOrBigger_Extend");
    C.FineOrBigger_Page = Item("rdgFineOrBigger_Page");
    C.PositionOrSize_Layout = Item("rdgPositionOrSize_Layout");
    C.FineOrBigger_Layout = Item("rdgFineOrBigger_Layout");
    return C;
}

// Null when there is no palette or it has no child of that name.
QWidget *TFormVek4Main::FloatTool_DurationButton() const {
    return FFloatToolWindow ? FFloatToolWindow->findChild<QWidget *>(QStringLiteral("sbtnToggleDVGroup"))
                            : nullptr;
}

// Carries out only the kinds done here: the double click, the two menus and the release of the
// switches. Commands, keys and ignored messages fall through to the default and do nothing.
void TFormVek4Main::FloatToolMessage_Carry(const TVek4ToolMessageAction &AAction) {
    switch (AAction.Kind) {
    case tmakDblClick:
        ScoreViewMouse().OnScorePanelEvent_PaintBoxMouseDblClick();
        break;
    case tmakPopupDurationMenu:
        CreateAndPopupMenuForSetDuration_FromButton(FloatTool_DurationButton());
        break;
    case tmakPopupDVGroupMenu:
        CreateAndPopupMenuForSetDVGroup_FromButton(FloatTool_DurationButton());
        break;
    case tmakReleasePaletteSwitches:
        // Both the toolbar button and the menu item show the palette's state, so both are
        // released. setChecked emits toggled but not triggered, so slots tied to triggered do not
        // run.
        for (QAction *A : {tbtnShowFloatTool, mnuShowFloatToolWindow})
            if (A) A->setChecked(false);
        break;
    default:
        break;
    }
}

// Serves the command table both as the test (bOnlyCalc true) and as the run (false), so the entry
// is enabled under the same conditions it runs under. The slot is checked before its text is read.
bool TFormVek4Main::Operation_FavoriteKey_AddToHighlight(int32_t ASlot, int32_t APlace, bool bOnlyCalc) {
    if (ASlot < 0 || ASlot >= FloatTool_SlotCount || FFavorites.FavoriteKey_ItemIsEmpty(ASlot)) return false;
    return FEditCommands->Operation_AddAttachmentsLine_Highlight(
        FFavorites.FavoriteKey_GetABCTextFromItemIndex(ASlot), APlace, bOnlyCalc);
}

// Clears by storing an empty text; the buttons are redrawn only once the favourites have accepted
// the change.
bool TFormVek4Main::FavoriteKey_ClearItem(int32_t ASlot) {
    if (!FFavorites.FavoriteKey_SetABCText(ASlot, QString())) return false;
    FavoriteKey_UpdateButtonImages();
    return true;
}

void TFormVek4Main::FillCommandTable_FloatToolMessages() {
    TVek4CommandTable &T = *FCommandTable;
    using A = const TVek4CommandArgs &;
    // clang-format off
    T.Fill(QStringLiteral("Operation_FavoriteKey_AddToHighlight"), [this](A a) { return Operation_FavoriteKey_AddToHighlight(a.I[0], a.I[1], false); }, [this](A a) { return Operation_FavoriteKey_AddToHighlight(a.I[0], a.I[1], true); });
    // Enabled for any slot in range, filled or not; a click on an empty slot is already dropped
    // when the message is resolved.
    T.Fill(QStringLiteral("FavoriteKey_ClearItem"), [this](A a) { return FavoriteKey_ClearItem(a.I[0]); }, [this](A a) { return a.I[0] >= 0 && a.I[0] < FloatTool_SlotCount; });
    // clang-format on
}
