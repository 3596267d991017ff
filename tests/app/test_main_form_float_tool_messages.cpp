// The floating palette's messages on the offscreen main window: what each one asks for, decided from the
// mode, the highlight, the palette's switches and the modifier keys held, without acting; and what the
// window does with some of them. A plain widget with the palette's named radio groups and duration button
// stands for the palette.
//
// The document is the fixture's one-line song "1 2 | 3 4 $"; a text attachment hangs on the first note.

#include "MainFormForTests.h"

#include "MyUtils.Keyboard.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Component.ABCSynRichEdit.h"
#include "Vek4.Edit.Globals.h"
#include "Vek4.HMI.Controls.h"
#include "Vek4.Platform.FloatToolMessages.h"
#include "Vek4.UndoRedo.h"

#include <QAction>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Drives the main window with the numbers a floating palette would send and checks the outcome at
// two levels. Most checks only resolve a message and compare the action chosen, as text or field
// by field, so the document stays as it was; the others post the message, let it be handled at
// once, and look at the buffer, the undo count, the favourites or the menu switches. The held
// modifier keys are a field the window reads through a callback, so a test sets that field before
// it asks. Mode, highlight and palette switches must likewise be in place first.
class MainFormFloatToolMessages : public ::testing::Test {
protected:
    // Builds the state the tests start from: a song with a text attachment, a palette with its
    // switches at index 0, and a notes counter at 0. The ASSERT leaves only this method, before
    // the window is used.
    void SetUp() override {
        UseTemporaryProgramFolder(Dir);
        Form = MainForm_OpenFixtureCopy(Dir, QStringLiteral("app/four_notes.vekabc"),
                                        QStringLiteral("four.vekabc"));
        ASSERT_NE(Form, nullptr);
        // The lambda reads the field at the time of asking, so assigning Modifiers is enough to
        // change the next decision; no key events are needed.
        Form->SetKeyboardModifiersSource([this] { return Modifiers; });
        Palette = std::make_unique<QWidget>();
        for (const char *Name :
             {"rdgPositionOrSize_Extend", "rdgFineOrBigger_Extend", "rdgPositionOrSize_Page",
              "rdgFineOrBigger_Page", "rdgPositionOrSize_Layout", "rdgFineOrBigger_Layout"}) {
            auto *G = new TVek4HMIRadioGroup(Palette.get(), QLatin1String(Name), QString(),
                                             {QStringLiteral("a"), QStringLiteral("b")});
            G->SetItemIndex(0);
        }
        (new QWidget(Palette.get()))->setObjectName(QStringLiteral("sbtnToggleDVGroup"));
        // The window gets a bare pointer while the fixture keeps ownership, so the palette has to
        // outlive the window's use of it; TearDown therefore destroys the window first.
        Form->SetFloatToolWindow(Palette.get());
        // A text on the first note: an attachment that is no line symbol.
        TrecVek4ABCTextReplaceItem Item;
        const QString Lines = Form->GetABCSynRichEdit()->GetLinesText();
        // The heading ".Attachments" is 12 characters long, so adding 12 to its index lands just
        // behind it. The inserted text begins with a carriage return and so starts a line of its
        // own.
        Item.InitializeForInsert(
            int32_t(Lines.indexOf(QStringLiteral(".Attachments")) + 12),
            QStringLiteral("\rText@1,1(0.00,-2.50) = Default, a, {}, [], $FF0000FF, False, False"));
        Form->EditorHost().ReplaceText(Item);
        Form->Redraw(false);
        // Takes the text into the undo history now, so that the steps counted in the tests start
        // from a song that already has it.
        Form->UndoRedo_AddItem();
        Edit_SetNotesEnteredCount(0);
    }
    // The notes counter and the base folder are global, so they are put back here; otherwise one
    // test's values would reach the next.
    void TearDown() override {
        Form.reset();
        Palette.reset();
        Edit_SetNotesEnteredCount(0);
        BaseFolder_Clear();
    }
    // The name must be one of the six groups made in SetUp, since the result of the search is used
    // without a null check.
    void Radio(const char *AName, int32_t AIndex) {
        Palette->findChild<TVek4HMIRadioGroup *>(QLatin1String(AName))->SetItemIndex(AIndex);
    }
    // The text attachment; -1 once it was replaced.
    int32_t TextAttachment() const {
        // Searches afresh on every call, because an inserted or replaced attachment can change the
        // indexes. The kind of entry is tested before its symbol is asked for.
        const TVek4SimpleBuffer *M = Form->GetSimpleBuffer();
        for (int32_t a = 0; a < M->Attach_GetCount(); ++a)
            if (M->Attach_IsAttachments(a) && M->Attach_GetSymbol(a)->SymbolType() == sbstAttachText)
                return a;
        return -1;
    }
    // The index counts attachments or basic symbols depending on the flag, so 0 with true and 0
    // with false are different things.
    void Highlight(bool bAttachment, int32_t AIndex) {
        TrecVek4Highlight H;
        if (bAttachment)
            H.InitializeToAttach(AIndex);
        else
            H.InitializeToBasic(AIndex);
        Form->SetHighlight(H);
    }
    // Queues the message and then delivers the window's pending messages of this one event type,
    // so its effects can be checked as soon as the call returns, without running an event loop.
    void Post(uint32_t AMsg, intptr_t AWParam, intptr_t ALParam) {
        WindowMessage_PostToMainWindow(AMsg, AWParam, ALParam);
        QCoreApplication::sendPostedEvents(Form.get(), TKtWindowMessageEvent::EventType());
    }
    // Decides without acting, so it can be called repeatedly between a setup and a later Post.
    TVek4ToolMessageAction Resolve(uint32_t AMsg, intptr_t AWParam, intptr_t ALParam) {
        return Form->ToolMessage_Resolve(AMsg, AWParam, ALParam);
    }
    // Gives the decision as one line: a command with its arguments, a key code followed by its
    // shift number, or the reason for ignoring the message.
    std::string Text(uint32_t AMsg, intptr_t AWParam, intptr_t ALParam) {
        return Resolve(AMsg, AWParam, ALParam).ToText(Form->CommandTable()).toStdString();
    }
    QString Lines() const { return Form->GetABCSynRichEdit()->GetLinesText(); }
    int32_t UndoCount() const { return Form->GetUndoRedoBuffer()->Count(); }

    QTemporaryDir Dir;
    std::unique_ptr<TFormVek4Main> Form;
    std::unique_ptr<QWidget> Palette;
    Qt::KeyboardModifiers Modifiers = Qt::NoModifier;
};

TrecVek4Pitch Pitch(TVek4Digit ADigit, int32_t AOctave, TVek4Accidental AAccidental = ssNone) {
    TrecVek4Pitch P;
    P.Initialize_ToNormalPitch(ADigit, TVek4Octave(AOctave), AAccidental);
    return P;
}

// The held keys turn the same kind of button press into different commands: plain inserts a
// quarter note, Shift sharpens it, Ctrl goes to grace pitches and Alt to chord pitches.
TEST_F(MainFormFloatToolMessages, NotesPanelFollowsTheModifiersHeld) {
    struct TCase {
        intptr_t Tag;
        Qt::KeyboardModifiers Mods;
        const char *Id;
        TVek4CommandArgs Args;
    };
    const char *Insert = "Operation_InsertSymbol_SingleNote";
    // Tags 2, 7 and 20 fit seven digits to an octave: 20 / 7 is 2 and 20 % 7 is 6, giving digit 7
    // in octave 2 - 1 = 1. Tags 62 and 76 reach the outer octaves -2 and 2, and 21 is digit 0. Tag
    // 80 shows Shift choosing a duration instead of a sharp.
    const TCase Cases[] = {
        {7, Qt::NoModifier, Insert, CommandArgs_FromPitch(Pitch(Digit1, 0), sd4th)},
        {7, Qt::ShiftModifier, Insert, CommandArgs_FromPitch(Pitch(Digit1, 0, ssSharp), sd4th)},
        {2, Qt::ControlModifier, "Operation_ChangeNote_AddOrRemoveGracePitch",
         CommandArgs_FromPitch(Pitch(Digit3, -1))},
        {20, Qt::AltModifier, "Operation_ChangeNote_AddOrRemoveChordPitch",
         CommandArgs_FromPitch(Pitch(Digit7, 1))},
        {62, Qt::NoModifier, Insert, CommandArgs_FromPitch(Pitch(Digit3, -2), sd4th)},
        {76, Qt::NoModifier, Insert, CommandArgs_FromPitch(Pitch(Digit7, 2), sd4th)},
        {21, Qt::NoModifier, Insert, CommandArgs_FromPitch(Pitch(Digit0, 0), sd4th)},
        {80, Qt::ShiftModifier, "Operation_ChangeNote_SetDuration_CaretOrSelection", CommandArgs_I(sd1th)},
    };
    for (const TCase &C : Cases) {
        Modifiers = C.Mods;
        const TVek4ToolMessageAction A =
            Resolve(WM_FloatToolPageStandard_Basic_NoteButtonMouseDown, C.Tag, 0);
        EXPECT_EQ(A.Kind, tmakCommand) << C.Tag;
        EXPECT_EQ(A.Id, QLatin1String(C.Id)) << C.Tag;
        EXPECT_EQ(A.Args, C.Args) << C.Tag << " " << A.Args.ToText().toStdString();
    }
    // Keys, and the buttons that want no modifier.
    Modifiers = Qt::NoModifier;
    EXPECT_EQ(Text(WM_FloatToolPageStandard_Basic_NonNoteButtonClick, 26, 0), "-> key 220 0");
    EXPECT_EQ(Text(WM_FloatToolPageStandard_Basic_NonNoteButtonClick, 29, 0), "-> key 51 1");
    EXPECT_EQ(Text(WM_FloatToolPageStandard_Basic_NonNoteButtonClick, 40, 0), "-> key 115 0");
    Modifiers = Qt::ShiftModifier;
    EXPECT_EQ(Text(WM_FloatToolPageStandard_Basic_NonNoteButtonClick, 26, 0), "-> ignored modifiers held");
    EXPECT_EQ(Text(WM_FloatToolPageStandard_Basic_NonNoteButtonClick, 21, 0), "-> ignored modifiers held");
    // Shift is still held here, yet the reason given is the tag, so an unknown tag is reported
    // ahead of the modifiers.
    EXPECT_EQ(Text(WM_FloatToolPageStandard_Basic_NonNoteButtonClick, 23, 0),
              "-> ignored tag outside the notes panel");
    // A selection takes the pitch instead.
    TrecVek4Selection S;
    S.Initialize(TrecVek4CaretPos_Index::Create(0, false), TrecVek4CaretPos_Index::Create(1, true));
    Form->SetSelection(S);
    Modifiers = Qt::NoModifier;
    EXPECT_EQ(Resolve(WM_FloatToolPageStandard_Basic_NoteButtonMouseDown, 9, 0).Id,
              QStringLiteral("Operation_ChangeNote_Pitch_Selection"));
    EXPECT_EQ(Text(WM_FloatToolPageStandard_Basic_NoteButtonMouseUp, 9, 0),
              "-> PreviewNotesOff (0,0,0,0,F,F) filled");
    // Outside standard mode nothing.
    Form->Operation_SetEditMode(emExtend);
    EXPECT_EQ(Text(WM_FloatToolPageStandard_Basic_NoteButtonMouseDown, 7, 0),
              "-> ignored not in standard mode");
}

// With the counter at 1 the button offers durations, at 2 it offers groups. Both menus open at the
// button SetUp named, so without a palette there is no place for them and the message is ignored.
TEST_F(MainFormFloatToolMessages, DurationButtonOpensTheChooserTheCounterAsksFor) {
    TrecVek4CaretPos_Index Caret = TrecVek4CaretPos_Index::Create(0, true);
    Form->SetCaretPos(Caret);
    Edit_SetNotesEnteredCount(1);
    EXPECT_EQ(Text(WM_FloatToolPageStandard_Basic_NonNoteButtonClick, FloatTool_TagDuration, 0),
              "-> menu duration sbtnToggleDVGroup");
    Edit_SetNotesEnteredCount(2);
    EXPECT_EQ(Text(WM_FloatToolPageStandard_Basic_NonNoteButtonClick, FloatTool_TagDuration, 0),
              "-> menu group sbtnToggleDVGroup");
    Form->SetFloatToolWindow(nullptr);
    EXPECT_EQ(Resolve(WM_FloatToolPageStandard_Basic_NonNoteButtonClick, FloatTool_TagDuration, 0).Kind,
              tmakIgnored);
}

TEST_F(MainFormFloatToolMessages, ModesAndArrowsOfTheOtherTabs) {
    EXPECT_EQ(Text(WM_FloatToolPageControlChange, 2, 0), "-> Operation_SetEditMode (2,0,0,0,F,F) filled");
    // Resolving above left the mode alone; only the posted message switches it, and the checks on
    // page mode below depend on that.
    Post(WM_FloatToolPageControlChange, 2, 0);
    EXPECT_EQ(Form->GetEditMode(), emPage);
    EXPECT_EQ(Resolve(WM_FloatToolPageControlChange, 4, 0).Kind, tmakIgnored);
    // Page mode without a highlighted page symbol, and a page message in another mode.
    EXPECT_EQ(Text(WM_FloatToolPagePage_Change_ButtonClick, 1, 0),
              "-> ignored nothing of its kind highlighted");

    Form->Operation_SetEditMode(emExtend);
    // The index stays good for the rest of this test, since the messages from here on are only
    // resolved and no attachment is added or removed.
    const int32_t Attach = TextAttachment();
    ASSERT_GE(Attach, 0);
    Highlight(true, Attach);
    struct TCase {
        int32_t Size, Coarse;
        intptr_t WParam;
        const char *Text;
    };
    // Directions 1 to 4 are up, down, left and right, key codes 38, 40, 37 and 39. The shift
    // number adds 2 for size and 1 for coarse: size and coarse with direction 2 give key 40 and 2
    // + 1 = 3. Sizing has no left or right, and 6 lies past the last button.
    const TCase Cases[] = {
        {0, 0, 3, "-> key 37 0 (focus first)"},
        {0, 1, 1, "-> key 38 1 (focus first)"},
        {1, 0, 3, "-> ignored no key: left and right do not scale"},
        {1, 0, 1, "-> key 38 2 (focus first)"},
        {1, 1, 2, "-> key 40 3 (focus first)"},
        {0, 0, 6, "-> ignored WParam outside 0..5"},
    };
    for (const TCase &C : Cases) {
        Radio("rdgPositionOrSize_Extend", C.Size);
        Radio("rdgFineOrBigger_Extend", C.Coarse);
        EXPECT_EQ(Text(WM_FloatToolPageExtend_Change_ButtonClick, C.WParam, 0), std::string(C.Text))
            << C.WParam;
    }
    EXPECT_EQ(Text(WM_FloatToolPageExtend_Change_ButtonClick, 0, 0), "-> double click (focus first)");
    EXPECT_EQ(Text(WM_FloatToolPageExtend_Change_ButtonClick, 5, 1),
              "-> FavoriteKey_Clear (0,0,0,0,F,F) filled (focus first)");
    // A highlighted note takes the keys held.
    Highlight(false, 0);
    Modifiers = Qt::ControlModifier;
    // The last case left both switches at 0, so the 4 can come only from the Ctrl key held.
    EXPECT_EQ(Text(WM_FloatToolPageExtend_Change_ButtonClick, 4, 0), "-> key 39 4 (focus first)");
    EXPECT_EQ(Resolve(WM_FloatToolPageLayout_Change_ButtonClick, 1, 0).Kind, tmakIgnored);

    // Layout mode: Ctrl for size, Shift for coarse.
    Form->Operation_SetEditMode(emLayout);
    Highlight(true, Attach);
    Radio("rdgPositionOrSize_Layout", 1);
    Radio("rdgFineOrBigger_Layout", 1);
    EXPECT_EQ(Text(WM_FloatToolPageLayout_Change_ButtonClick, 3, 0), "-> key 37 5 (focus first)");
    // Layout accepts 9, here as a right arrow, although the extend tab refuses 6; the two tabs
    // number their buttons differently. The 5 is 4 for Ctrl plus 1 for Shift.
    EXPECT_EQ(Text(WM_FloatToolPageLayout_Change_ButtonClick, 9, 0), "-> key 39 5 (focus first)");

    // Without the palette the arrows do nothing.
    Form->SetFloatToolWindow(nullptr);
    EXPECT_EQ(Text(WM_FloatToolPageLayout_Change_ButtonClick, 3, 0), "-> ignored no palette");
}

TEST_F(MainFormFloatToolMessages, FavouriteMenusAndSlots) {
    // WParam 86 names the menu and LParam the item in it: 0 and 5 lead to commands, while item 6
    // and menu 85 are ignored.
    EXPECT_EQ(Text(WM_FloatToolPageStandard_DrumPitch_ButtonClick, 86, 0),
              "-> FavoriteDrumPitch_InitForDemo (0,0,0,0,F,F) filled (focus first)");
    EXPECT_EQ(Resolve(WM_FloatToolPageStandard_DrumPitch_ButtonClick, 86, 5).Id,
              QStringLiteral("FavoriteDrumPitch_ToggleSmallSizeButton"));
    EXPECT_EQ(Resolve(WM_FloatToolPageStandard_DrumPitch_ButtonClick, 85, 0).Kind, tmakIgnored);
    EXPECT_EQ(Resolve(WM_FloatToolPageStandard_DrumPitch_ButtonClick, 86, 6).Kind, tmakIgnored);
    // Drum pitches: slot 0 holds the X note, slot 3 nothing, slot 36 does not exist.
    TrecVek4Pitch X;
    X.Initialize_ToDrumPitch(QChar(0), true);
    const TVek4ToolMessageAction A = Resolve(WM_FloatToolPageStandard_ButtonClick_FavoriteDrumPitch, 0, 0);
    EXPECT_EQ(A.Id, QStringLiteral("Operation_InsertSymbol_SingleNote"));
    EXPECT_EQ(A.Args, CommandArgs_FromPitch(X, sd4th));
    EXPECT_EQ(Text(WM_FloatToolPageStandard_ButtonClick_FavoriteDrumPitch, 0, 3), "-> ignored empty slot");
    EXPECT_EQ(Text(WM_FloatToolPageStandard_ButtonClick_FavoriteDrumPitch, 0, 36),
              "-> ignored slot outside 0..35");

    // Favourite symbols in extend mode with a highlighted attachment, by the keys held.
    Form->Favorites().FavoriteKey_InitForDemo();
    Form->Operation_SetEditMode(emExtend);
    // An empty highlight clears the one in force, so the refusal below is due to the missing
    // target and not to the slot.
    Form->SetHighlight(TrecVek4Highlight());
    EXPECT_EQ(Text(WM_FloatToolPageExtend_ExtendSymbols_ButtonClick_FavoriteKeys, 0, 0),
              "-> ignored nothing highlighted");
    Highlight(true, TextAttachment());
    struct TCase {
        Qt::KeyboardModifiers Mods;
        intptr_t Slot;
        const char *Text;
    };
    // Slot 17 is empty, which stops a plain click but not Ctrl+Alt, since that stores into the
    // slot. The storing command takes a key code, 73 for slot 17, whereas clearing takes the slot
    // number itself.
    const TCase Cases[] = {
        {Qt::NoModifier, 0, "-> Operation_FavoriteKey_AddToHighlight (0,0,0,0,F,F) filled"},
        {Qt::ControlModifier, 1, "-> Operation_FavoriteKey_AddToHighlight (1,1,0,0,F,F) filled"},
        {Qt::AltModifier, 2, "-> Operation_FavoriteKey_AddToHighlight (2,2,0,0,F,F) filled"},
        {Qt::ControlModifier | Qt::AltModifier, 17,
         "-> Operation_FavoriteKey_CopyAttachmentsSymbol_Highlight_FromKeyCode (73,0,0,0,F,F) filled"},
        {Qt::AltModifier | Qt::ShiftModifier, 3, "-> FavoriteKey_ClearItem (3,0,0,0,F,F) filled"},
        {Qt::NoModifier, 17, "-> ignored empty slot"},
        {Qt::NoModifier, 36, "-> ignored slot outside 0..35"},
    };
    for (const TCase &C : Cases) {
        Modifiers = C.Mods;
        EXPECT_EQ(Text(WM_FloatToolPageExtend_ExtendSymbols_ButtonClick_FavoriteKeys, 0, C.Slot),
                  std::string(C.Text))
            << C.Slot;
    }
    Modifiers = Qt::NoModifier;
    // LParam 0 gives character 33, the first visible one in ASCII. Counting on from there, 93
    // would be 126, the last, so 94 is the first value refused.
    EXPECT_EQ(Text(WM_FloatToolPageExtend_ExtendSymbols_ButtonClick_External, 1, 0),
              "-> Operation_AddAttachTextChar_Highlight (33,1,0,0,F,F) filled");
    EXPECT_EQ(Resolve(WM_FloatToolPageExtend_ExtendSymbols_ButtonClick_External, 2, 0).Kind, tmakIgnored);
    EXPECT_EQ(Resolve(WM_FloatToolPageExtend_ExtendSymbols_ButtonClick_External, 0, 94).Kind, tmakIgnored);
}

// One undo step each; the new sign is highlighted.
TEST_F(MainFormFloatToolMessages, CoreSignAndDrumPitchGoInAsOneStepEach) {
    Form->Operation_SetEditMode(emExtend);
    Highlight(false, 1);
    const int32_t Undo = UndoCount();
    const int32_t Attachments = Form->GetSimpleBuffer()->Attach_GetCount();
    // LParam packs two numbers: 7 in the high 16 bits and 0xF30A in the low 16. The low one is
    // above 0x7FFF, so it must be read as unsigned.
    Post(WM_FloatToolPageExtend_ExtendSymbols_ButtonClick_Core, 3, (7 << 16) | 0xF30A);
    EXPECT_EQ(UndoCount(), Undo + 1);
    const TVek4SimpleBuffer *M = Form->GetSimpleBuffer();
    ASSERT_EQ(M->Attach_GetCount(), Attachments + 1);
    EXPECT_TRUE(M->Highlight_IsAttachExtend());
    // The sign hangs on basic symbol 1, the note highlighted before the message.
    EXPECT_EQ(M->Attach_GetBasicIndex(M->Highlight_GetAttachIndex()), 1);
    EXPECT_TRUE(Lines().contains(QStringLiteral("Extend@"))) << Lines().toStdString();

    Form->Operation_SetEditMode(emStandard);
    Form->SetCaretPos(TrecVek4CaretPos_Index::Create(1, true));
    const int32_t Basics = Form->GetSimpleBuffer()->Basic_GetCount();
    Post(WM_FloatToolPageStandard_ButtonClick_FavoriteDrumPitch, 0, 0);
    // The count is still relative to the start of the test, so this also shows that changing the
    // mode and moving the caret add no undo steps.
    EXPECT_EQ(UndoCount(), Undo + 2);
    M = Form->GetSimpleBuffer();
    ASSERT_EQ(M->Basic_GetCount(), Basics + 1);
    // The caret stood behind symbol 1, so the new note has index 2.
    EXPECT_TRUE(M->Basic_IsNote_Drum(2));
}

// Plain: the highlighted note, or the note after the highlighted attachment's; Ctrl: above it; Alt: in
// its place. Ctrl+Alt keeps it in the slot, Alt+Shift empties the slot.
TEST_F(MainFormFloatToolMessages, FavouriteSymbolGoesWhereTheKeysSay) {
    Form->Favorites().FavoriteKey_InitForDemo();
    Form->Operation_SetEditMode(emExtend);
    const int32_t Text0 = TextAttachment();
    // Asks the window for its buffer at every call, so it reports the highlight as the latest
    // message left it.
    const auto HostOfHighlight = [this] {
        const TVek4SimpleBuffer *M = Form->GetSimpleBuffer();
        return M->Attach_GetBasicIndex(M->Highlight_GetAttachIndex());
    };
    int32_t Undo = UndoCount();
    Highlight(true, Text0);
    Post(WM_FloatToolPageExtend_ExtendSymbols_ButtonClick_FavoriteKeys, 0, 0);
    EXPECT_EQ(UndoCount(), ++Undo);
    // The text hangs on symbol 0, so a plain click puts the sign on the next note, 1.
    EXPECT_EQ(HostOfHighlight(), 1);

    // The message moved the highlight to the new sign. The text has to be highlighted again, by a
    // fresh index, or the Ctrl case would start from the wrong attachment.
    Highlight(true, TextAttachment());
    Modifiers = Qt::ControlModifier;
    // Read before the message, as the height to compare with. Smaller y is higher, so "above"
    // means less than the text's -2.50.
    const float Y0 = Form->GetSimpleBuffer()->Attach_GetOffsetCoef(TextAttachment()).y();
    Post(WM_FloatToolPageExtend_ExtendSymbols_ButtonClick_FavoriteKeys, 0, 1);
    EXPECT_EQ(UndoCount(), ++Undo);
    EXPECT_EQ(HostOfHighlight(), 0);
    EXPECT_LT(Form->GetSimpleBuffer()
                  ->Attach_GetOffsetCoef(Form->GetSimpleBuffer()->Highlight_GetAttachIndex())
                  .y(),
              Y0);

    const int32_t Count = Form->GetSimpleBuffer()->Attach_GetCount();
    Highlight(true, TextAttachment());
    Modifiers = Qt::AltModifier;
    Post(WM_FloatToolPageExtend_ExtendSymbols_ButtonClick_FavoriteKeys, 0, 2);
    EXPECT_EQ(UndoCount(), ++Undo);
    // One attachment left and one came, so the count is unchanged. The text is gone from here on,
    // and TextAttachment would return -1.
    EXPECT_EQ(Form->GetSimpleBuffer()->Attach_GetCount(), Count);
    EXPECT_FALSE(Lines().contains(QStringLiteral("Default, a,"))) << Lines().toStdString();

    Modifiers = Qt::AltModifier | Qt::ShiftModifier;
    // Slot 4 is emptied first so that finding it filled after Ctrl+Alt proves the copy was made.
    Post(WM_FloatToolPageExtend_ExtendSymbols_ButtonClick_FavoriteKeys, 0, 4);
    EXPECT_TRUE(Form->Favorites().FavoriteKey_ItemIsEmpty(4));
    // The sign that took the text's place stays highlighted.
    ASSERT_TRUE(Form->GetSimpleBuffer()->Highlight_IsAttachExtend());
    Modifiers = Qt::ControlModifier | Qt::AltModifier;
    Post(WM_FloatToolPageExtend_ExtendSymbols_ButtonClick_FavoriteKeys, 0, 4);
    EXPECT_FALSE(Form->Favorites().FavoriteKey_ItemIsEmpty(4));
    // Undo was last raised for the Alt replacement, so neither emptying nor filling a slot is an
    // undo step.
    EXPECT_EQ(UndoCount(), Undo);
}

TEST_F(MainFormFloatToolMessages, HidingThePaletteReleasesItsSwitches) {
    QAction *Menu = Form->findChild<QAction *>(QStringLiteral("mnuShowFloatToolWindow"));
    QAction *Button = Form->findChild<QAction *>(QStringLiteral("tbtnShowFloatTool"));
    ASSERT_TRUE(Menu && Button);
    // Both switches are turned on first, so that finding them off at the end can only be the
    // posted message's work.
    Menu->setChecked(true);
    Button->setChecked(true);
    EXPECT_EQ(Text(WM_FloatToolFormHide, 0, 0), "-> release palette switches");
    Post(WM_FloatToolFormHide, 0, 0);
    EXPECT_FALSE(Menu->isChecked());
    EXPECT_FALSE(Button->isChecked());
}

} // namespace
