// The floating palette: what each control posts (or sends as a key), the panel height rules, the favourite
// panels' rebuilds, the external-font pages, and the main window keeping its tab on the edit mode.

#include "AppForTests.h"
#include "MainFormForTests.h"
#include "../dialogs/PostRecorder.h"

#include "Vek4.Favorites.h"
#include "Vek4.Form.FloatTool.h"
#include "Vek4.HMI.Controls.h"
#include "Vek4.HMI.DialogDriver.h"
#include "Vek4.Platform.FloatToolMessages.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTabWidget>
#include <QToolButton>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Sends one left-button event straight to the widget and returns once it is handled. As sendEvent
// does no hit testing, APos may lie outside the widget. On a press the set of held buttons
// contains the left one, on a release it is empty, the way Qt describes the state for each event.
void Mouse(QWidget *AWidget, QEvent::Type AType, QPoint APos) {
    QMouseEvent E(AType, APos, AWidget->mapToGlobal(APos), Qt::LeftButton,
                  AType == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(AWidget, &E);
}

// Each test gets a palette of its own over demonstration favourites. What the palette does is seen
// through two channels: Posts collects the messages it posts, Keys the keys it hands to OnSendKey.
class FloatTool : public ::testing::Test {
protected:
    void SetUp() override {
        // The order matters: no widget can be built before the application object exists, and the
        // favourites are filled before the palette is built over them, so its first hints already
        // show the demonstration data.
        EnsureWidgetApplication();
        Favorites.FavoriteKey_InitForDemo();
        Favorites.FavoriteDrumPitch_InitForDemo();
        Palette = std::make_unique<TVek4FormFloatTool>(&Favorites);
        // The shift state is stored as its integer form so that a whole list of keys can be
        // compared with ==.
        Palette->OnSendKey = [this](uint16_t AKey, TShiftState AShift) { Keys.emplace_back(AKey, AShift.ToInteger()); };
        // Drops whatever building the palette may have posted, so a test's first Take returns only
        // what the test itself caused.
        Posts.Take();
    }
    // Finds a control by its object name, so a renamed control needs the new name in these tests
    // too. An unknown name gives null.
    QToolButton *Button(const char *AName) const {
        return Palette->findChild<QToolButton *>(QLatin1String(AName));
    }
    QAction *Action(const char *AName) const { return Palette->findChild<QAction *>(QLatin1String(AName)); }

    // The palette is given the address of Favorites, so Favorites is declared first: members are
    // destroyed in reverse order, and the palette goes before the data it reads.
    TVek4Favorites Favorites;
    TPostRecorder Posts;
    std::unique_ptr<TVek4FormFloatTool> Palette;
    std::vector<std::pair<uint16_t, int32_t>> Keys;
};

} // namespace

TEST_F(FloatTool, ControlsPostTheirMessages) {
    // The tab chosen by the user posts; the program's own choice does not.
    Palette->PageControlEditMode->setCurrentIndex(2);
    // Both tab changes happen before the one Take below, which expects a single message with the
    // value 2. A post from ShowPageOfEditMode would show up there as a second entry.
    Palette->ShowPageOfEditMode(1);
    EXPECT_EQ(Posts.Take(), (std::vector<TPosted>{{WM_FloatToolPageControlChange, 2, 0}}));
    EXPECT_EQ(Palette->PageControlEditMode->currentIndex(), 1);

    // A note button posts on press and on release, even released far outside it.
    QToolButton *Note = Button("sbtn3");
    Mouse(Note, QEvent::MouseButtonPress, QPoint(5, 5));
    // The press was at (5, 5); this point is far outside the button, yet the release has to be
    // posted as well, since otherwise a pressed note would have no matching end.
    Mouse(Note, QEvent::MouseButtonRelease, QPoint(500, -300));
    EXPECT_EQ(Posts.Take(), (std::vector<TPosted>{{WM_FloatToolPageStandard_Basic_NoteButtonMouseDown, 9, 0},
                                                   {WM_FloatToolPageStandard_Basic_NoteButtonMouseUp, 9, 0}}));

    // The first value of the message identifies the button within its group; the second stays 0
    // for these plain buttons.
    const struct {
        const char *Name;
        TPosted Posted;
    } Clicks[] = {
        {"sbtnToggleDVGroup", {WM_FloatToolPageStandard_Basic_NonNoteButtonClick, 25, 0}},
        {"sbtn8thDot", {WM_FloatToolPageStandard_Basic_NonNoteButtonClick, 85, 0}},
        {"sbtnExtend_MoveLeft", {WM_FloatToolPageExtend_Change_ButtonClick, 3, 0}},
        {"sbtnPage_MoveDown", {WM_FloatToolPagePage_Change_ButtonClick, 2, 0}},
        {"sbtnLayout_MoveRight", {WM_FloatToolPageLayout_Change_ButtonClick, 4, 0}},
    };
    for (const auto &C : Clicks) {
        Button(C.Name)->click();
        EXPECT_EQ(Posts.Take(), std::vector<TPosted>{C.Posted}) << C.Name;
    }
    // Items of one menu share the first value and differ in the second: 86 with 4 and 5 for the
    // drum pitches, 5 with 2 and 0 for the favourite keys.
    const struct {
        const char *Name;
        TPosted Posted;
    } Items[] = {
        {"mnuFavoriteDrumPitch_LoadFromCurrDoc", {WM_FloatToolPageStandard_DrumPitch_ButtonClick, 86, 4}},
        {"mnuFavoriteDrumPitch_SmallSizeButton", {WM_FloatToolPageStandard_DrumPitch_ButtonClick, 86, 5}},
        {"mnuFavoriteKeys_Save", {WM_FloatToolPageExtend_Change_ButtonClick, 5, 2}},
        {"mnuFavoriteKeys_Demo", {WM_FloatToolPageExtend_Change_ButtonClick, 5, 0}},
    };
    for (const auto &I : Items) {
        // The list is emptied after each item, so a message from one action cannot be counted for
        // the next.
        Action(I.Name)->trigger();
        EXPECT_EQ(Posts.Take(), std::vector<TPosted>{I.Posted}) << I.Name;
    }
    // Slot and character buttons: the group's tag and the button's index.
    Palette->DrumPitchButtons()->Button(7)->click();
    Palette->FavoriteKeysButtons()->Button(35)->click();
    // The group's tag is 1 for the second page, and index 32 counts from 0, so the message carries
    // 1 and 32.
    Palette->ExternalButtons(1)->Button(32)->click();
    EXPECT_EQ(Posts.Take(),
              (std::vector<TPosted>{{WM_FloatToolPageStandard_ButtonClick_FavoriteDrumPitch, 0, 7},
                                    {WM_FloatToolPageExtend_ExtendSymbols_ButtonClick_FavoriteKeys, 0, 35},
                                    {WM_FloatToolPageExtend_ExtendSymbols_ButtonClick_External, 1, 32}}));
    // Hidden, it says so.
    Palette->show();
    // The palette has to be shown first, because Qt sends no hide event to a widget that was not
    // visible.
    Palette->hide();
    EXPECT_EQ(Posts.Take(), (std::vector<TPosted>{{WM_FloatToolFormHide, 0, 0}}));
}

TEST_F(FloatTool, StandardArrowsAndTypedKeysGoToTheMainWindowAsKeys) {
    Button("sbtnStandard_MoveUp")->click();
    // The box stays checked for the next click: Up before it arrives without modifiers, Left after
    // it arrives with Shift.
    Palette->cbShift_Shift->setChecked(true);
    Button("sbtnStandard_MoveLeft")->click();
    // A typed key is sent to the tab control and comes out with its own modifiers. It is expected
    // with Ctrl alone, although the Shift box was checked before.
    QKeyEvent Key(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
    QCoreApplication::sendEvent(Palette->PageControlEditMode, &Key);
    const int32_t Shift = TShiftState{ssShift}.ToInteger(), Ctrl = TShiftState{ssCtrl}.ToInteger();
    EXPECT_EQ(Keys, (std::vector<std::pair<uint16_t, int32_t>>{{VK_UP, 0}, {VK_LEFT, Shift}, {'A', Ctrl}}));
    // Keys take the OnSendKey path and leave the message list empty, so no control here may do
    // both.
    EXPECT_TRUE(Posts.Take().empty());
}

TEST_F(FloatTool, PanelHeightsFollowTheOpenPanels) {
    TVek4CategoryPanel *Notes = Palette->CategoryPanelStandard_Notes;
    // The two heights are read once and used as the yardstick for the whole test; the notes panel
    // starts at the full one because the favourite panel below it is collapsed.
    const int32_t Full = Palette->NotesPanelFullHeight(), Compact = Palette->NotesPanelCompactHeight();
    EXPECT_GT(Full, Compact);
    EXPECT_EQ(Notes->ClientHeight(), Full);
    EXPECT_FALSE(Notes->Collapsed());
    EXPECT_TRUE(Palette->CategoryPanelStandard_FavoriteDrumPitch->Collapsed());
    // Collapsing the notes opens both others; opening the notes again gives the compact panel.
    Notes->ClickCaption();
    EXPECT_FALSE(Palette->CategoryPanelStandard_FavoriteDrumPitch->Collapsed());
    EXPECT_FALSE(Palette->CategoryPanelStandard_MoveAndAdjust->Collapsed());
    Notes->ClickCaption();
    EXPECT_EQ(Notes->ClientHeight(), Compact);
    // With both other panels closed again the notes panel gets its full height back. The height is
    // checked after the second click, when neither of them is open any more.
    Palette->CategoryPanelStandard_FavoriteDrumPitch->ClickCaption();
    Palette->CategoryPanelStandard_MoveAndAdjust->ClickCaption();
    EXPECT_EQ(Notes->ClientHeight(), Full);
    // On the extend tab the three symbol panels take turns.
    Palette->CategoryPanelExtend_Externals->ClickCaption();
    EXPECT_TRUE(Palette->CategoryPanelExtend_CoreSymbols->Collapsed());
    EXPECT_TRUE(Palette->CategoryPanelExtend_FavoriteKeys->Collapsed());
    // The change panel takes no part in the turns and stays open whichever symbol panel is shown.
    EXPECT_FALSE(Palette->CategoryPanelExtend_Change->Collapsed());
    // The call opens the panel, closes the one that was open and brings the extend tab, index 1,
    // to the front. As a choice of the program it must not post a tab change, which the last check
    // covers.
    Palette->ShowFavoriteKeysPanel();
    EXPECT_TRUE(Palette->CategoryPanelExtend_Externals->Collapsed());
    EXPECT_FALSE(Palette->CategoryPanelExtend_FavoriteKeys->Collapsed());
    EXPECT_EQ(Palette->PageControlEditMode->currentIndex(), 1);
    EXPECT_TRUE(Posts.Take().empty());
}

TEST_F(FloatTool, SmallButtonsRebuildTheGroupOnlyWhenTheSizeChanges) {
    // A rebuild is recognised by the address of the group: the same pointer after a call means the
    // buttons were kept and at most refreshed.
    TVek4ButtonGroup *Normal = Palette->FavoriteKeysButtons();
    EXPECT_EQ(Normal->ButtonSize(), QSize(44, 48));
    EXPECT_EQ(Normal->Count(), 36);
    // The icon is 8 less than the button both ways: 44 x 48 gives 36 x 40, and the small 36 x 32
    // gives 28 x 24.
    EXPECT_EQ(Normal->Button(0)->iconSize(), QSize(36, 40));
    // The demonstration slot 1 holds a symbol: its hint names it, its key and its number.
    EXPECT_TRUE(Normal->Button(0)->toolTip().endsWith(QStringLiteral("\r\n序号: 1, 对应快捷键: 1")));
    Palette->UpdateExtendSymbolButtons_FavoriteKeys();
    EXPECT_EQ(Palette->FavoriteKeysButtons(), Normal);
    Palette->ToggleSmallSizeButton_ForFavoriteKeys();
    // The group is fetched again after the size change, because a pointer taken before it may no
    // longer be the palette's group.
    TVek4ButtonGroup *Small = Palette->FavoriteKeysButtons();
    EXPECT_EQ(Small->ButtonSize(), QSize(36, 32));
    EXPECT_EQ(Small->Button(0)->iconSize(), QSize(28, 24));
    EXPECT_TRUE(Palette->mnuFavoriteKeys_SmallSizeButton->isChecked());
    // Setting the size that is already in use has to leave the group as it is.
    Palette->SetSmallSizeButton_ForFavoriteKeys(true);
    EXPECT_EQ(Palette->FavoriteKeysButtons(), Small);
    // An emptied slot says so.
    Favorites.FavoriteKey_Clear();
    // Clearing changes the data alone; the hints follow when the update writes them into the
    // existing buttons, which is why Small can still be used.
    Palette->UpdateExtendSymbolButtons_FavoriteKeys();
    EXPECT_TRUE(Small->Button(0)->toolTip().startsWith(QStringLiteral("(空)\r\n")));
    EXPECT_EQ(Palette->DrumPitchButtons()->Button(0)->toolTip(), Favorites.FavoriteDrumPitch_GetHint(0));
}

TEST_F(FloatTool, ExternalPagesHold188CharactersAndKeepTheirButtonsOnUpdate) {
    // Two pages of 94 characters make 188 pictures: the codes 33 to 126 on each page.
    EXPECT_EQ(Palette->ExternalImages().size(), 188u);
    ASSERT_EQ(Palette->PageControlExtendExternalSymbols->count(), 2);
    EXPECT_EQ(Palette->PageControlExtendExternalSymbols->tabText(1), QStringLiteral("特殊文字4"));
    TVek4ButtonGroup *Second = Palette->ExternalButtons(1);
    // A button's index is its character code minus 33, so 'A' (65) is button 32 and '~' (126) is
    // button 93, the last one.
    EXPECT_EQ(Palette->ExternalButtons(0)->Button(65 - 33)->toolTip(), QStringLiteral("A (ASCII = 65 (x41))"));
    EXPECT_EQ(Second->Button(126 - 33)->toolTip(), QStringLiteral("~ (ASCII = 126 (x7E))"));
    Palette->UpdateExtendSymbolButtons_External();
    EXPECT_EQ(Palette->ExternalButtons(1), Second);
    // An update must replace the pictures and not append to them, or the list would grow with each
    // call.
    EXPECT_EQ(Palette->ExternalImages().size(), 188u);
}

TEST_F(FloatTool, HelpButtonsShowTheirTexts) {
    for (const char *Name : {"sbtnHelpForFavoriteDrumPitch", "sbtnHelpForFavoriteKeys"}) {
        // The driver has to exist before the click, so that it is there when the message appears.
        // A new one for each button starts with an empty list, which makes the count of 1
        // meaningful.
        TVek4DialogDriver Driver(*Palette);
        Button(Name)->click();
        ASSERT_EQ(Driver.Messages().size(), 1u) << Name;
        EXPECT_TRUE(Driver.Messages()[0].startsWith(QStringLiteral("======"))) << Name;
    }
}

// ---------------------------------------------------------------------------------------------------
// The main window's side

class FloatToolOfMainForm : public MainFormTest {};

TEST_F(FloatToolOfMainForm, TabFollowsTheModeAndTheViewMenuOpensTheFavourites) {
    Start(QString());
    Form->FloatTool_Create();
    TVek4FormFloatTool *P = Form->FloatTool();
    ASSERT_NE(P, nullptr);
    // A second create must keep the existing palette, hence the comparison of the pointers.
    Form->FloatTool_Create();
    EXPECT_EQ(Form->FloatTool(), P);
    Form->Operation_SetEditMode(emLayout);
    EXPECT_EQ(P->PageControlEditMode->currentIndex(), 3);
    // One menu command does four things, each checked below: it changes the edit mode, moves the
    // tab along, opens the panel and shows the window.
    EXPECT_TRUE(Form->CommandTable().Run(QStringLiteral("mnuViewPanel_FavoriteKeysClick")));
    EXPECT_EQ(Form->GetEditMode(), emExtend);
    EXPECT_EQ(P->PageControlEditMode->currentIndex(), 1);
    EXPECT_FALSE(P->CategoryPanelExtend_FavoriteKeys->Collapsed());
    EXPECT_TRUE(Form->FloatToolWindowVisible());
    EXPECT_TRUE(Form->CommandTable().Run(QStringLiteral("mnuViewPanel_FavoriteDrumPitchClick")));
    EXPECT_EQ(Form->GetEditMode(), emStandard);
    EXPECT_FALSE(P->CategoryPanelStandard_FavoriteDrumPitch->Collapsed());
    // The notes panel is open as well, so opening the favourite panel makes it compact, by the
    // same rule as in the palette's own tests.
    EXPECT_EQ(P->CategoryPanelStandard_Notes->ClientHeight(), P->NotesPanelCompactHeight());
    // The favourites' pictures follow their data.
    Form->Favorites().FavoriteKey_Clear();
    // Changing the favourites does not touch the buttons by itself; the main window has to be told
    // to carry the new data over to the palette.
    Form->FavoriteKey_UpdateButtonImages();
    EXPECT_TRUE(P->FavoriteKeysButtons()->Button(3)->toolTip().startsWith(QStringLiteral("(空)")));
    Form->FavoriteDrumPitch_ToggleSmallSizeButton();
    EXPECT_EQ(P->DrumPitchButtons()->ButtonSize(), QSize(36, 32));
}

TEST_F(FloatToolOfMainForm, ANoteButtonEntersItsNoteAndADurationButtonChangesIt) {
    // The window works on a copy in the temporary folder, so the typed note cannot reach the
    // fixture.
    Form = MainForm_OpenFixtureCopy(Dir, QStringLiteral("app/four_notes.vekabc"), QStringLiteral("four.vekabc"));
    ASSERT_NE(Form, nullptr);
    Form->FloatTool_Create();
    TVek4FormFloatTool *P = Form->FloatTool();
    const QString Before = Form->GetABCSynRichEdit()->GetLinesText();
    QToolButton *Five = P->findChild<QToolButton *>(QStringLiteral("sbtn5"));
    Mouse(Five, QEvent::MouseButtonPress, QPoint(3, 3));
    Mouse(Five, QEvent::MouseButtonRelease, QPoint(3, 3));
    // The palette posts its messages, so nothing has changed in the text yet. This delivers the
    // waiting ones, limited to the main window and to this event type; without it the text would
    // still equal Before.
    QCoreApplication::sendPostedEvents(Form.get(), TKtWindowMessageEvent::EventType());
    const QString AfterNote = Form->GetABCSynRichEdit()->GetLinesText();
    EXPECT_NE(AfterNote, Before);
    // Exactly one more '5' shows that press and release together enter one note and not two.
    EXPECT_EQ(AfterNote.count(QLatin1Char('5')), Before.count(QLatin1Char('5')) + 1);
    P->findChild<QToolButton *>(QStringLiteral("sbtn8th"))->click();
    QCoreApplication::sendPostedEvents(Form.get(), TKtWindowMessageEvent::EventType());
    // Compared with the text after the note, not with Before, so the change must come from the
    // duration button.
    EXPECT_NE(Form->GetABCSynRichEdit()->GetLinesText(), AfterNote);
}
