// The toolbars of the main window: the call each button makes (modifiers, selection, layout buttons),
// the toolbars and mode buttons of each edit mode, the enabled state asked of the entries, the menus
// dropped down, and the pictures of the image-list module.

#include "MainFormForTests.h"

#include "Vek4.Component.ABCSynRichEdit.h"
#include "Vek4.Basic.MusicFont.h"
#include "Vek4.DataModule.ImageList.h"
#include "Vek4.Edit.CommandTable.h"
#include "Vek4.Edit.Globals.h"
#include "Vek4.Form.Main.MenuRows.h"
#include "Vek4.Form.Main.ToolBarRows.h"
#include "Vek4.Form.PopupChooser.h"
#include "Vek4.UndoRedo.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>

#include <functional>

namespace {

// Calls back for every event the watched object receives.
class TEventProbe : public QObject {
public:
    explicit TEventProbe(std::function<void(QEvent *)> AOnEvent) : FOnEvent(std::move(AOnEvent)) {}
    bool eventFilter(QObject *, QEvent *AEvent) override {
        FOnEvent(AEvent);
        return false;
    }

private:
    std::function<void(QEvent *)> FOnEvent;
};

TVek4CommandArgs PitchArgs(TVek4Digit ADigit, int32_t AOctave, TVek4Accidental AAccidental,
                           TVek4Duration ADuration = sdNone) {
    TrecVek4Pitch P;
    P.Initialize_ToNormalPitch(ADigit, TVek4Octave(AOctave), AAccidental);
    return CommandArgs_FromPitch(P, ADuration);
}

const TrecVek4ToolButtonRow &Row(const char *AName) {
    const TrecVek4ToolButtonRow *R = ToolButton_FindRow(QLatin1String(AName));
    EXPECT_NE(R, nullptr) << AName;
    return *R;
}

TEST(ToolButtonCall, NoteButtonsByModifiersAndSelection) {
    TrecVek4Pitch X;
    X.Initialize_ToDrumPitch(QChar(0), false);
    const struct {
        const char *Name;
        Qt::KeyboardModifiers Mods;
        bool bSelectionEmpty;
        const char *Id;
        TVek4CommandArgs Args;
    } cases[] = {
        // Insert a quarter at an insertion point; Shift makes it sharp.
        {"tbtnModeStandard_BasicSymbol_Note_5Mid", Qt::NoModifier, true, "Operation_InsertSymbol_SingleNote",
         PitchArgs(Digit5, 0, ssNone, sd4th)},
        {"tbtnModeStandard_BasicSymbol_Note_3High", Qt::ShiftModifier, true,
         "Operation_InsertSymbol_SingleNote", PitchArgs(Digit3, 1, ssSharp, sd4th)},
        // Ctrl and Alt together: Ctrl wins, a grace pitch.
        {"tbtnModeStandard_BasicSymbol_Note_1Low", Qt::ControlModifier | Qt::AltModifier, true,
         "Operation_ChangeNote_AddOrRemoveGracePitch", PitchArgs(Digit1, -1, ssNone)},
        {"tbtnModeStandard_BasicSymbol_Note_2Mid", Qt::AltModifier | Qt::ShiftModifier, true,
         "Operation_ChangeNote_AddOrRemoveChordPitch", PitchArgs(Digit2, 0, ssSharp)},
        // With a selection the pitches change.
        {"tbtnModeStandard_BasicSymbol_Note_6Mid", Qt::NoModifier, false,
         "Operation_ChangeNote_Pitch_Selection", PitchArgs(Digit6, 0, ssNone)},
        // The rest: no sharp, and Alt gives no chord pitch.
        {"tbtnModeStandard_BasicSymbol_Note_Rest", Qt::ShiftModifier | Qt::AltModifier, true,
         "Operation_InsertSymbol_SingleNote", PitchArgs(Digit0, 0, ssNone, sd4th)},
        {"tbtnModeStandard_BasicSymbol_Note_Rest", Qt::ControlModifier, true,
         "Operation_ChangeNote_AddOrRemoveGracePitch", PitchArgs(Digit0, 0, ssNone)},
        // The X note is a drum pitch without a character.
        {"tbtnModeStandard_BasicSymbol_Note_X", Qt::NoModifier, false, "Operation_ChangeNote_Pitch_Selection",
         CommandArgs_FromPitch(X)},
        {"tbtnModeStandard_BasicSymbol_Note_X", Qt::AltModifier, true, "Operation_InsertSymbol_SingleNote",
         CommandArgs_FromPitch(X, sd4th)},
    };
    for (const auto &c : cases) {
        TVek4ToolButtonState S;
        S.Modifiers = c.Mods;
        S.bSelectionEmpty = c.bSelectionEmpty;
        const TVek4ToolButtonCall call = ToolButton_Call(Row(c.Name), S);
        EXPECT_EQ(call.Id, QLatin1String(c.Id)) << c.Name;
        EXPECT_EQ(call.Args.ToText(), c.Args.ToText()) << c.Name;
    }
}

TEST(ToolButtonCall, ModifierRulesOfTheOtherButtons) {
    const auto call = [](const char *AName, Qt::KeyboardModifiers AMods, bool bKeepWidth = false,
                         int32_t AInterval = 3) {
        TVek4ToolButtonState S;
        S.Modifiers = AMods;
        S.bKeepWidth = bKeepWidth;
        S.RightlineInterval4 = AInterval;
        return ToolButton_Call(Row(AName), S);
    };
    // Undo redoes with Shift alone.
    EXPECT_EQ(call("tbtnUndo", Qt::ShiftModifier).Id, QStringLiteral("Operation_Redo"));
    EXPECT_EQ(call("tbtnUndo", Qt::ShiftModifier | Qt::ControlModifier).Id, QStringLiteral("Operation_Undo"));
    EXPECT_EQ(call("tbtnUndo", Qt::NoModifier).Id, QStringLiteral("Operation_Undo"));
    // The measure-count buttons act only without modifiers.
    for (const char *name : {"tbtnModeLayout_Buttons1_AdjustMeasureCount_MakeInto",
                             "tbtnModeLayout_Buttons1_AdjustMeasureCount_MakeOut"}) {
        EXPECT_FALSE(call(name, Qt::NoModifier).IsNone()) << name;
        for (Qt::KeyboardModifiers m :
             {Qt::KeyboardModifiers(Qt::ShiftModifier), Qt::KeyboardModifiers(Qt::ControlModifier),
              Qt::KeyboardModifiers(Qt::AltModifier)})
            EXPECT_TRUE(call(name, m).IsNone()) << name;
    }
    // Shift: a semitone, a finer lyric step, coarse horizontal spacing.
    EXPECT_TRUE(call("tbtnModeStandard_BasicSymbol_Note_2thUp", Qt::ShiftModifier).Args.B[0]);
    EXPECT_FALSE(call("tbtnModeStandard_BasicSymbol_Note_2thUp", Qt::NoModifier).Args.B[0]);
    EXPECT_FLOAT_EQ(call("tbtnModeExtend_Buttons_VertMoveHighlightLyric_Up", Qt::NoModifier).Args.F[0],
                    -0.5f);
    EXPECT_FLOAT_EQ(call("tbtnModeExtend_Buttons_VertMoveHighlightLyric_Down", Qt::ShiftModifier).Args.F[0],
                    0.1f);
    EXPECT_TRUE(call("tbtnModeLayout_Buttons1_IncreaseHorzLocation", Qt::NoModifier).Args.B[1]);
    EXPECT_FALSE(call("tbtnModeLayout_Buttons1_IncreaseHorzLocation", Qt::ShiftModifier).Args.B[1]);
    // The layout buttons pass the keep-width state; the 4th right-line button its menu's interval.
    EXPECT_EQ(call("tbtnModeLayout_Buttons2_IncreaseAW", Qt::NoModifier, true).Args.ToText(),
              CommandArgs_I(1, 0, 0).ToText());
    EXPECT_EQ(call("tbtnModeLayout_Buttons2_DecreaseMeasureWidth", Qt::NoModifier).Args.ToText(),
              CommandArgs_I(0, 1, 1).ToText());
    const TVek4ToolButtonCall r2 =
        call("tbtnModeLayout_Buttons2_AdjustRightlineSpacing2_Increase", Qt::NoModifier, true);
    EXPECT_EQ(r2.Args.I[0], 1);
    EXPECT_TRUE(r2.Args.B[0]);
    EXPECT_EQ(call("tbtnModeLayout_Buttons2_AdjustRightlineSpacing4_Increase", Qt::NoModifier).Args.I[0], 3);
    EXPECT_EQ(
        call("tbtnModeLayout_Buttons2_AdjustRightlineSpacing4_Increase", Qt::NoModifier, false, 6).Args.I[0],
        6);
    // Drop-down buttons and the keep-width button run no entry.
    EXPECT_TRUE(call("tbtnModeStandard_Buttons_More", Qt::NoModifier).IsNone());
    EXPECT_TRUE(call("tbtnModeLayout_Buttons2_KeepWidth", Qt::NoModifier).IsNone());
}

class MainFormToolBars : public MainFormTest {
protected:
    struct TCall {
        QString Id;
        TVek4CommandArgs Args;
    };
    std::vector<TCall> Calls;
    Qt::KeyboardModifiers Mods = Qt::NoModifier;

    void StartOnFourNotes() {
        Start(CopyFixture(QStringLiteral("four_notes.vekabc"), QStringLiteral("four.vekabc")));
        Form->SetKeyboardModifiersSource([this] { return Mods; });
        Form->resize(1200, 700);
    }
    void Record(const QString &AId, bool bCanRun = true) {
        Form->CommandTable().Fill(
            AId,
            [this, AId](const TVek4CommandArgs &A) {
                Calls.push_back({AId, A});
                return true;
            },
            [bCanRun](const TVek4CommandArgs &) { return bCanRun; });
    }
    QAction *Button(const char *AName) { return Form->GetToolButton(QLatin1String(AName)); }
    QToolButton *Widget(const char *AName) {
        const TrecVek4ToolButtonRow &R = Row(AName);
        return qobject_cast<QToolButton *>(Form->GetToolBar(R.Bar)->widgetForAction(Button(AName)));
    }
    void Press(QWidget *AWidget, QEvent::Type AType) {
        QMouseEvent e(AType, QPointF(3, 3), AWidget->mapToGlobal(QPointF(3, 3)), Qt::LeftButton,
                      AType == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(AWidget, &e);
    }
    QStringList VisibleBars() const {
        QStringList names;
        for (int32_t k = 0; k < tbkCount; ++k)
            if (Form->GetToolBar(TVek4ToolBarKind(k))->isVisibleTo(Form.get()))
                names << QLatin1String(ToolBar_Name(TVek4ToolBarKind(k)));
        return names;
    }
};

TEST_F(MainFormToolBars, NoteButtonsActOnMouseDownWithTheModifiersOfThePress) {
    StartOnFourNotes();
    for (const char *id : {"Operation_InsertSymbol_SingleNote", "Operation_ChangeNote_AddOrRemoveGracePitch",
                           "PreviewNotesOff"})
        Record(QLatin1String(id));
    QToolButton *b = Widget("tbtnModeStandard_BasicSymbol_Note_4Mid");
    ASSERT_NE(b, nullptr);
    // Shift held at the press and let go before the release: the note is sharp, and inserted once.
    Mods = Qt::ShiftModifier;
    Press(b, QEvent::MouseButtonPress);
    Mods = Qt::NoModifier;
    Press(b, QEvent::MouseButtonRelease);
    ASSERT_EQ(Calls.size(), 2u);
    EXPECT_EQ(Calls[0].Id, QStringLiteral("Operation_InsertSymbol_SingleNote"));
    EXPECT_EQ(Calls[0].Args.ToText(), PitchArgs(Digit4, 0, ssSharp, sd4th).ToText());
    EXPECT_EQ(Calls[1].Id, QStringLiteral("PreviewNotesOff"));
    // Ctrl with Alt: a grace pitch.
    Calls.clear();
    Mods = Qt::ControlModifier | Qt::AltModifier;
    Press(b, QEvent::MouseButtonPress);
    ASSERT_EQ(Calls.size(), 1u);
    EXPECT_EQ(Calls[0].Id, QStringLiteral("Operation_ChangeNote_AddOrRemoveGracePitch"));
}

TEST_F(MainFormToolBars, ARealNoteButtonInsertsAQuarterAndSelectionChangesPitches) {
    StartOnFourNotes();
    const int32_t before = Form->GetSimpleBuffer()->Basic_GetCount();
    Form->SetupCaretPos(TrecVek4CaretPos_Index::Create(1, true), false, false);
    EXPECT_TRUE(Form->ToolButton_NoteMouseDown(QStringLiteral("tbtnModeStandard_BasicSymbol_Note_5Mid"),
                                               Qt::NoModifier));
    // 1=C: middle 5 sounds as MIDI note 67, middle 7 as 71.
    EXPECT_EQ(Form->GetSimpleBuffer()->Basic_GetCount(), before + 1);
    EXPECT_EQ(Form->GetNoteOfBasicIndex(2), std::vector<uint8_t>{67});
    TrecVek4Selection sel;
    sel.Initialize(TrecVek4CaretPos_Index::Create(0, false), TrecVek4CaretPos_Index::Create(1, true));
    Form->SetSelection(sel);
    EXPECT_TRUE(Form->ToolButton_NoteMouseDown(QStringLiteral("tbtnModeStandard_BasicSymbol_Note_7Mid"),
                                               Qt::NoModifier));
    EXPECT_EQ(Form->GetSimpleBuffer()->Basic_GetCount(), before + 1);
    EXPECT_EQ(Form->GetNoteOfBasicIndex(0), std::vector<uint8_t>{71});
    EXPECT_EQ(Form->GetNoteOfBasicIndex(1), std::vector<uint8_t>{71});
    EXPECT_EQ(Form->GetNoteOfBasicIndex(2), std::vector<uint8_t>{67});
}

TEST_F(MainFormToolBars, EachModeShowsItsToolbarsAndPressesItsButton) {
    StartOnFourNotes();
    const struct {
        TVek4EditMode Mode;
        QStringList Bars;
    } cases[] = {
        {emExtend, {"ToolBarMain", "ToolBarModeExtend_BasicSymbols", "ToolBarModeExtend_Buttons"}},
        {emPage, {"ToolBarMain", "ToolBarModePage"}},
        {emLayout, {"ToolBarMain", "ToolBarModeLayout_Buttons1", "ToolBarModeLayout_Buttons2"}},
        {emStandard, {"ToolBarMain", "ToolBarModeStandard_BasicSymbols", "ToolBarModeStandard_Buttons"}},
    };
    const char *const modeButtons[] = {"tbtnModeStandard", "tbtnModeExtend", "tbtnModePage",
                                       "tbtnModeLayout"};
    EXPECT_TRUE(Button("tbtnModeStandard")->isChecked());
    for (const auto &c : cases) {
        Form->Operation_SetEditMode(c.Mode);
        EXPECT_EQ(VisibleBars(), c.Bars) << c.Mode;
        for (int32_t m = 0; m < 4; ++m)
            EXPECT_EQ(Button(modeButtons[m])->isChecked(), m == c.Mode) << m;
    }
    // A mode button runs the mode command.
    Button("tbtnModePage")->trigger();
    EXPECT_EQ(Form->GetEditMode(), emPage);
    EXPECT_EQ(VisibleBars(), cases[1].Bars);
}

// A bar's pictures are there whenever the bar is shown: by its mode, or by the toolbars' own menu.
TEST_F(MainFormToolBars, EveryShownBarHasItsButtonPictures) {
    StartOnFourNotes();
    const auto picturesOf = [this](TVek4ToolBarKind ABar) {
        int32_t missing = 0;
        for (const TrecVek4ToolButtonRow &R : ToolButton_Rows())
            if (R.Bar == ABar && R.Picture.List != 0 && Button(R.Name)->icon().isNull()) ++missing;
        return missing;
    };
    Form->show();
    Form->GetToolBar(tbkPage)->setVisible(true);
    EXPECT_EQ(picturesOf(tbkPage), 0);
    for (int32_t m : {emExtend, emLayout, emStandard}) {
        Form->Operation_SetEditMode(TVek4EditMode(m));
        for (int32_t k = 0; k < tbkCount; ++k) {
            if (ToolBar_VisibleInMode(TVek4ToolBarKind(k), m))
                EXPECT_EQ(picturesOf(TVek4ToolBarKind(k)), 0) << k;
        }
    }
}

TEST_F(MainFormToolBars, TheKeepWidthButtonIsReleasedInLayoutModeAndHintsWhenPressed) {
    StartOnFourNotes();
    Form->Operation_SetEditMode(emLayout);
    QAction *keep = Button("tbtnModeLayout_Buttons2_KeepWidth");
    keep->trigger();
    EXPECT_TRUE(Form->IsKeepWidthMode());
    EXPECT_EQ(Hints, std::vector<TVek4OperationHintType>{ofhtLineLockButtonPressed});
    // Released by a click: no hint.
    keep->trigger();
    EXPECT_FALSE(Form->IsKeepWidthMode());
    EXPECT_EQ(Hints.size(), 1u);
    keep->trigger();
    Form->Operation_SetEditMode(emStandard);
    EXPECT_TRUE(Form->IsKeepWidthMode());
    Form->Operation_SetEditMode(emLayout);
    EXPECT_FALSE(Form->IsKeepWidthMode());
}

TEST_F(MainFormToolBars, EveryButtonRunsItsEntryWithItsArgumentsAndIsGreyWhileTheEntryIsEmpty) {
    StartOnFourNotes();
    Form->SetupCaretPos(TrecVek4CaretPos_Index::Create(1, true), false, false);
    const auto &Rows = ToolButton_Rows();
    // The mode toolbars first, each in its mode; the main toolbar (with the mode buttons) last.
    for (int32_t k : {1, 2, 3, 4, 5, 6, 7, 0}) {
        const auto bar = TVek4ToolBarKind(k);
        if (bar != tbkMain)
            for (int32_t m = 0; m < 4; ++m)
                if (ToolBar_VisibleInMode(bar, m)) Form->Operation_SetEditMode(TVek4EditMode(m));
        for (const TrecVek4ToolButtonRow &R : Rows)
            if (R.Bar == bar && R.Id) Record(QLatin1String(R.Id));
        Record(QStringLiteral("Operation_Redo"));
        Form->UpdateToolBarButtons();
        for (const TrecVek4ToolButtonRow &R : Rows) {
            // Hidden buttons only carry their keys.
            if (R.Bar != bar || !R.Id || R.Rule == tbrNote || R.Rule == tbrCheckLyric || R.Kind == tbHidden)
                continue;
            QAction *A = Button(R.Name);
            ASSERT_NE(A, nullptr) << R.Name;
            EXPECT_TRUE(A->isEnabled()) << R.Name;
            Calls.clear();
            A->trigger();
            ASSERT_EQ(Calls.size(), 1u) << R.Name;
            EXPECT_EQ(Calls[0].Id, QLatin1String(R.Id)) << R.Name;
            TVek4CommandArgs want = R.Args;
            if (R.Rule == tbrNewDownState) want.B[0] = A->isChecked();
            EXPECT_EQ(Calls[0].Args.ToText(), want.ToText()) << R.Name;
        }
    }
    // Emptied, an entry greys its buttons at the next refresh; an entry that cannot act greys them too.
    Form->CommandTable().Clear(QStringLiteral("Operation_Zoom"));
    Record(QStringLiteral("Operation_SaveFile"), false);
    Form->UpdateToolBarButtons();
    EXPECT_FALSE(Button("tbtnZoomIn")->isEnabled());
    EXPECT_FALSE(Button("tbtnZoomOut")->isEnabled());
    EXPECT_FALSE(Button("tbtnSaveFile")->isEnabled());
    EXPECT_TRUE(Button("tbtnNewFile")->isEnabled());
}

TEST_F(MainFormToolBars, TheLyricEditButtonsSayWhyWithoutAHighlightedLyric) {
    StartOnFourNotes();
    Form->Operation_SetEditMode(emExtend);
    Record(QStringLiteral("EditHighlight_Lyric"));
    EXPECT_FALSE(Form->ToolButton_Click(QStringLiteral("tbtnModeExtend_Buttons_EditSingleLyric")));
    EXPECT_TRUE(Calls.empty());
    EXPECT_EQ(Messages.size(), 1u);
}

TEST_F(MainFormToolBars, TheGroupButtonOpensTheDurationChooserRightAfterOneNote) {
    StartOnFourNotes();
    const QString group = QStringLiteral("tbtnToolBarModeStandard_Buttons_ToggleDVGroup");
    // One note just typed: the duration chooser under the set-duration button.
    Form->SetupCaretPos(TrecVek4CaretPos_Index::Create(1, true), false, false);
    Edit_SetNotesEnteredCount(1);
    EXPECT_TRUE(Form->ToolButton_Click(group));
    ASSERT_NE(Form->GetPopupMenuForSetDuration(), nullptr);
    EXPECT_TRUE(Form->GetPopupMenuForSetDuration()->isVisible());
    Form->GetPopupMenuForSetDuration()->hide();
    EXPECT_EQ(Form->GetPopupMenuForSetDVGroup(), nullptr);
    // Two notes before the caret: the group chooser under this button.
    Edit_SetNotesEnteredCount(2);
    EXPECT_TRUE(Form->ToolButton_Click(group));
    ASSERT_NE(Form->GetPopupMenuForSetDVGroup(), nullptr);
    Form->GetPopupMenuForSetDVGroup()->hide();
    EXPECT_TRUE(Messages.isEmpty());
    // Right of the barline nothing can be grouped: the help text.
    Form->SetupCaretPos(TrecVek4CaretPos_Index::Create(2, true), false, false);
    Edit_SetNotesEnteredCount(0);
    EXPECT_FALSE(Form->ToolButton_Click(group));
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_TRUE(Messages[0].startsWith(QStringLiteral("“音值组合”功能的使用方法：")));
    // The set-duration button: its chooser at a note, else its help text.
    EXPECT_FALSE(Form->ToolButton_Click(QStringLiteral("tbtnToolBarModeStandard_Buttons_SetDuration")));
    ASSERT_EQ(Messages.size(), 2u);
    EXPECT_TRUE(Messages[1].startsWith(QStringLiteral("“设置时值”功能的使用方法：")));
}

TEST_F(MainFormToolBars, ARefreshChangesNothingOfTheDocument) {
    StartOnFourNotes();
    TrecVek4Selection sel;
    sel.Initialize(TrecVek4CaretPos_Index::Create(0, false), TrecVek4CaretPos_Index::Create(3, true));
    Form->SetSelection(sel);
    Edit_SetNotesEnteredCount(3);
    const QString text = Form->GetABCSynRichEdit()->GetLinesText();
    const int32_t undo = Form->GetUndoRedoBuffer()->Count();
    for (int32_t m : {0, 1, 2, 3, 0}) {
        Form->Operation_SetEditMode(TVek4EditMode(m));
        Form->SetSelection(sel);
        Form->UpdateToolBarButtons();
    }
    EXPECT_EQ(Form->GetABCSynRichEdit()->GetLinesText(), text);
    EXPECT_EQ(Form->GetSelection(), sel);
    EXPECT_EQ(Form->GetUndoRedoBuffer()->Count(), undo);
    EXPECT_EQ(Edit_GetNotesEnteredCount(), 3);
    EXPECT_TRUE(Messages.isEmpty());
    // Changes ask for one refresh on the next turn of the event loop, however many came.
    Form->show();
    QCoreApplication::processEvents();
    const int64_t count = Form->GetToolBarUpdateCount();
    Form->SetSelection(sel);
    Form->Redraw_Fast(false);
    Form->SetHighlight(TrecVek4Highlight());
    EXPECT_EQ(Form->GetToolBarUpdateCount(), count);
    // The page is painted before the refresh: it waits behind the window's paint request.
    Form->update();
    int64_t CountAtPaint = -1;
    TEventProbe Probe([&](QEvent *AEvent) {
        if (AEvent->type() == QEvent::UpdateRequest && CountAtPaint < 0)
            CountAtPaint = Form->GetToolBarUpdateCount();
    });
    Form->installEventFilter(&Probe);
    QCoreApplication::processEvents();
    Form->removeEventFilter(&Probe);
    EXPECT_EQ(CountAtPaint, count);
    EXPECT_EQ(Form->GetToolBarUpdateCount(), count + 1);
    // So does the check of ink from pages out of view that a drawing of the view posts.
    Form->update();
    Form->PostPassedPagesCheck();
    bool bPendingAtPaint = false;
    TEventProbe PaintProbe([&](QEvent *AEvent) {
        if (AEvent->type() == QEvent::UpdateRequest) bPendingAtPaint = Form->IsPassedPagesCheckPending();
    });
    Form->installEventFilter(&PaintProbe);
    QCoreApplication::processEvents();
    Form->removeEventFilter(&PaintProbe);
    EXPECT_TRUE(bPendingAtPaint);
    EXPECT_FALSE(Form->IsPassedPagesCheckPending());
}

TEST_F(MainFormToolBars, MenuButtonsDropTheirMenusAndCopiesRunTheOriginals) {
    StartOnFourNotes();
    // The context menu of the mode.
    EXPECT_TRUE(Form->ToolButton_Click(QStringLiteral("tbtnModeStandard_Buttons_More")));
    QMenu *more = Form->GetPopupMenu(pmkStandardMode);
    EXPECT_TRUE(more->isVisible());
    more->hide();
    // The help menu, built on first use from the Help menu's items and kept.
    EXPECT_TRUE(Form->ToolButton_Click(QStringLiteral("tbtnHelp")));
    QMenu *help = Form->ToolButton_MenuOf(Row("tbtnHelp"), false);
    ASSERT_NE(help, nullptr);
    help->hide();
    EXPECT_FALSE(help->actions().isEmpty());
    EXPECT_TRUE(Form->ToolButton_Click(QStringLiteral("tbtnHelp")));
    EXPECT_EQ(Form->ToolButton_MenuOf(Row("tbtnHelp"), false), help);
    help->hide();
    // The export menu: seven exports, a line, the print item; a copy runs its original's entry.
    Form->ToolButton_Click(QStringLiteral("tbtnExportAndPrint"));
    QMenu *exports = Form->ToolButton_MenuOf(Row("tbtnExportAndPrint"), false);
    ASSERT_NE(exports, nullptr);
    exports->hide();
    const QList<QAction *> items = exports->actions();
    ASSERT_EQ(items.size(), 9);
    EXPECT_TRUE(items[7]->isSeparator());
    EXPECT_EQ(items[8]->objectName(), QStringLiteral("mnuPrint"));
    Record(QStringLiteral("Operation_ExportToPdf"));
    emit exports->aboutToShow();
    for (QAction *A : items)
        if (A->objectName() == QStringLiteral("mnuExportToPdf")) A->trigger();
    emit exports->aboutToHide();
    ASSERT_EQ(Calls.size(), 1u);
    EXPECT_EQ(Calls[0].Id, QStringLiteral("Operation_ExportToPdf"));
    // The extend mode's note menu copies the context menu's "高亮的音符".
    Form->Operation_SetEditMode(emExtend);
    EXPECT_TRUE(Form->ToolButton_Click(QStringLiteral("tbtnModeExtend_Buttons_NoteMenu")));
    QMenu *notes = Form->ToolButton_MenuOf(Row("tbtnModeExtend_Buttons_NoteMenu"), false);
    ASSERT_NE(notes, nullptr);
    notes->hide();
    EXPECT_FALSE(notes->actions().isEmpty());
    // A button that only drops a menu made at its first use can act before it is made.
    Form->Operation_SetEditMode(emStandard);
    Form->UpdateToolBarButtons();
    EXPECT_TRUE(Button("tbtnToolBarModeStandard_Buttons_Lyrics")->isEnabled());
    EXPECT_TRUE(Button("tbtnModeStandard_Buttons_More")->isEnabled());
}

TEST_F(MainFormToolBars, NothingHappensWithoutADocument) {
    Form = std::make_unique<TFormVek4Main>(Prompts());
    ASSERT_EQ(Form->GetSimpleBuffer(), nullptr);
    Record(QStringLiteral("Operation_Zoom"));
    Record(QStringLiteral("Operation_InsertSymbol_SingleNote"));
    EXPECT_FALSE(Form->ToolButton_Click(QStringLiteral("tbtnZoomIn")));
    EXPECT_FALSE(Form->ToolButton_NoteMouseDown(QStringLiteral("tbtnModeStandard_BasicSymbol_Note_1Mid"),
                                                Qt::NoModifier));
    EXPECT_TRUE(Calls.empty());
}

TEST(DataModuleImageList, PicturesOfTheListsAndAMissingFile) {
    // The fonts need the application object, whether or not another test of this run made it.
    ASSERT_TRUE(EnsureWidgetApplication());
    TVek4DocumentScope scope;
    const bool bOwnFont = !MusicFont();
    if (bOwnFont) MusicFont_Create();
    TDataModule_ImageList Module;
    // The basic symbols the palette's note table shows, and every other one, have ink.
    for (int16_t i = 0; i < BasicSymbolPicture_Count; ++i) {
        const QImage pic = Module.ImageListToolBarModeStandard_BasicSymbol(i);
        ASSERT_EQ(pic.size(), QSize(24, 24)) << i;
        bool bInk = false;
        for (int32_t y = 0; y < pic.height() && !bInk; ++y)
            for (int32_t x = 0; x < pic.width() && !bInk; ++x)
                bInk = qAlpha(pic.pixel(x, y)) > 128;
        EXPECT_TRUE(bInk) << i;
    }
    EXPECT_TRUE(Module.ImageListToolBarModeStandard_BasicSymbol(BasicSymbolPicture_Count).isNull());
    for (int16_t i = 0; i < bpCount; ++i)
        EXPECT_FALSE(Module.ImageListToolBarModeStandard_Buttons(i).isNull()) << i;
    EXPECT_EQ(Module.GetMissingPictureCount(), 0);
    // Read from a folder without the files: empty pictures, each missed once.
    QTemporaryDir empty;
    Module.SetButtonPictureFolder(empty.path());
    EXPECT_TRUE(Module.ImageListToolBarModeStandard_Buttons(bpCopy).isNull());
    EXPECT_TRUE(Module.ImageListToolBarModeStandard_Buttons(bpCopy).isNull());
    EXPECT_EQ(Module.GetMissingPictureCount(), 1);
    if (bOwnFont) MusicFont_Free();
}

TEST(DataModuleImageList, ButtonPicturesReadInTheBackgroundAreThoseReadWhenAskedFor) {
    ASSERT_TRUE(EnsureWidgetApplication());
    TDataModule_ImageList Asked, Prepared;
    Prepared.PrepareButtonsInBackground();
    // Alike to a few levels of anti-aliasing (at most 8 of 255): the text of a picture drawn on one thread
    // comes out a few levels apart at its edges from the same text drawn on another once that thread has
    // drawn the font elsewhere (4 levels seen after the main window's tests).
    const auto Alike = [](const QImage &A, const QImage &B) {
        if (A.size() != B.size() || A.format() != B.format()) return false;
        for (int32_t y = 0; y < A.height(); ++y)
            for (int32_t x = 0; x < A.width(); ++x) {
                const QRgb a = A.pixel(x, y), b = B.pixel(x, y);
                // Alpha, red, green and blue, a byte each.
                for (const int Shift : {0, 8, 16, 24})
                    if (std::abs(int((a >> Shift) & 0xff) - int((b >> Shift) & 0xff)) > 8) return false;
            }
        return true;
    };
    for (int16_t i = 0; i < bpCount; ++i)
        EXPECT_TRUE(Alike(Prepared.ImageListToolBarModeStandard_Buttons(i),
                          Asked.ImageListToolBarModeStandard_Buttons(i)))
            << i;
    EXPECT_EQ(Prepared.GetMissingPictureCount(), 0);

    // Another folder before the background is taken: its pictures count, and each missing one once, when
    // asked for.
    QTemporaryDir empty;
    TDataModule_ImageList Moved;
    Moved.PrepareButtonsInBackground();
    Moved.SetButtonPictureFolder(empty.path());
    EXPECT_EQ(Moved.GetMissingPictureCount(), 0);
    EXPECT_TRUE(Moved.ImageListToolBarModeStandard_Buttons(bpCopy).isNull());
    EXPECT_TRUE(Moved.ImageListToolBarModeStandard_Buttons(bpCut).isNull());
    EXPECT_EQ(Moved.GetMissingPictureCount(), 2);
    // Started again there: the same, read in the background.
    Moved.PrepareButtonsInBackground();
    EXPECT_TRUE(Moved.ImageListToolBarModeStandard_Buttons(bpPaste).isNull());
    EXPECT_EQ(Moved.GetMissingPictureCount(), 3);
}

} // namespace
