// The key-and-tempo finder: the keyboard picture's hit test, tapping on a clock the test holds, the degree
// keys and the track bar through the window's piano, the title commands its buttons run, and the notes a
// click sends to the player.

#include "DialogTest.h"
#include "../app/BareEditorHost.h"

#include "Vek4.Edit.CommandTable.h"
#include "Vek4.HMI.DialogDriver.h"
#include "frmCalcKeyAndTempo.h"

#include <QLabel>
#include <QMouseEvent>
#include <QSlider>
#include <QToolButton>

namespace {

class KeyTempoFinder : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        const auto Record = [this](const char *AName) {
            return [this, AName](const TVek4CommandArgs &A, bool bOnlyCalc) {
                if (!bOnlyCalc) Calls << QStringLiteral("%1 %2").arg(QLatin1String(AName), A.ToText());
                return true;
            };
        };
        Commands.Fill(QStringLiteral("Operation_EditTitleBlock_ChangeKey"), Record("key"));
        Commands.Fill(QStringLiteral("Operation_EditTitleBlock_ChangeTempo"), Record("tempo"));
        Form.SetClock([this] { return Now; });
        HMI_FillDialog(Form, TrecVek4FormInfo_CalcKeyAndTempo(),
                       [this](TVek4FormCalcKeyAndTempo &AForm) { AForm.SetCommands(&Commands); });
        Form.FormActivate();
    }
    void TearDown() override {
        Form.FormDeactivate();
        DialogTest::TearDown();
    }
    void Mouse(QEvent::Type AType, QPoint APoint) {
        QMouseEvent E(AType, QPointF(APoint), Form.imgKeyboard->mapToGlobal(QPointF(APoint)), Qt::LeftButton,
                      AType == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Form.imgKeyboard, &E);
    }
    void Click(QPoint APoint) {
        Mouse(QEvent::MouseButtonPress, APoint);
        Mouse(QEvent::MouseButtonRelease, APoint);
    }
    // A click on the white key of a MIDI note (no transposition): key (note - 48) of the picture.
    void ClickNote(int32_t ANote) {
        static const int32_t WhiteOfSemitone[12] = {0, -1, 1, -1, 2, 3, -1, 4, -1, 5, -1, 6};
        const int32_t Key = ANote - 48;
        Click(QPoint(168 * (Key / 12) + 24 * WhiteOfSemitone[Key % 12] + 12, 90));
    }

    int64_t Now = 10000;
    QStringList Calls;
    TBareHost Host;
    TVek4CommandTable Commands{Host};
    TVek4FormCalcKeyAndTempo Form;
    TVek4DialogDriver Driver{Form};
};

TEST(KeyTempoFinderHitTest, PointsToKeys) {
    struct TCase {
        int X, Y, Key;
    } const Cases[] = {
        {20, 10, 1},
        {20, 80, 0},
        {-1, 10, -1},
        // One row across the first octave, above the black keys' lower end.
        {2, 10, 0},
        {26, 10, 1},
        {36, 10, 2},
        {45, 10, 3},
        {52, 10, 3},
        {60, 10, 4},
        {84, 10, 5},
        {92, 10, 6},
        {100, 10, 6},
        {108, 10, 7},
        {116, 10, 8},
        {124, 10, 8},
        {132, 10, 9},
        {140, 10, 10},
        {148, 10, 10},
        {160, 10, 11},
        {168 + 2, 10, 12},
        {168 + 20, 10, 13},
    };
    for (const TCase &C : Cases)
        EXPECT_EQ(CalcKeyAndTempo_HitTest(C.X, C.Y), C.Key) << C.X << "," << C.Y;
    EXPECT_EQ(CalcKeyAndTempo_NoteName(60), QStringLiteral("C (小字一组)"));
    EXPECT_EQ(CalcKeyAndTempo_NoteName(37), QStringLiteral("#C(bD) (大字组)"));
}

TEST_F(KeyTempoFinder, TapsMeasureTheTempoAndTooFastOrSlowStartAgain) {
    struct TStep {
        int64_t Gap;
        const char *Label;
    } const Steps[] = {
        {0, "速度(拍/分)：---"},     {500, "速度(拍/分)：120.0"}, {500, "速度(拍/分)：120.0"},
        {2000, "速度(拍/分)：---"},  {400, "速度(拍/分)：150.0"}, {150, "速度(拍/分)：---"},
        {1000, "速度(拍/分)：60.0"},
    };
    // "设置速度" does nothing before a tempo is known.
    Driver.Click(QStringLiteral("btnInsertTempo"));
    EXPECT_TRUE(Calls.isEmpty());
    for (const TStep &S : Steps) {
        Now += S.Gap;
        Driver.PressKey(Qt::Key_Space);
        EXPECT_EQ(Driver.Text(QStringLiteral("lblTempo")), QString::fromUtf8(S.Label)) << S.Gap;
    }
    // The big button taps when it goes down; F11 sets the tempo.
    Now += 750;
    emit Form.sbtnClickMe->pressed();
    EXPECT_EQ(Driver.Text(QStringLiteral("lblTempo")), QStringLiteral("速度(拍/分)：68.6"));
    Driver.PressKey(Qt::Key_F11);
    EXPECT_EQ(Calls, QStringList{QStringLiteral("tempo (0,0,0,0,F,F;68.57,0,0,0)")});
}

TEST_F(KeyTempoFinder, DegreeKeysAndTheTrackBarSetTheKey) {
    // Before any click a degree key does nothing.
    Driver.PressKey(Qt::Key_F2);
    EXPECT_EQ(Form.GetTranspose(), 0);
    EXPECT_EQ(Form.SoundingNoteByMouse(), -1);
    struct TCase {
        int32_t Note;
        int Key;
        int32_t Transpose;
    } const Cases[] = {{64, Qt::Key_F3, 0}, {67, Qt::Key_F1, 7}, {60, Qt::Key_F7, 1}};
    for (const TCase &C : Cases) {
        Form.SetTranspose(0);
        ClickNote(C.Note);
        EXPECT_EQ(Form.SoundingNoteByMouse(), C.Note);
        Driver.PressKey(C.Key);
        EXPECT_EQ(Form.GetTranspose(), C.Transpose) << C.Note;
    }
    // The arrows of the numeric block step it, F8 resets it.
    Driver.PressKey(Qt::Key_Up);
    EXPECT_EQ(Form.GetTranspose(), 2);
    Driver.PressKey(Qt::Key_F8);
    EXPECT_EQ(Form.GetTranspose(), 0);
    // At -3 the label names A, and "设置调号" (F9 too) passes key 9, never a negative one.
    Form.trkTranspose->setValue(-3);
    EXPECT_EQ(Driver.Text(QStringLiteral("lblTranspose")), QStringLiteral("移调：-3 --> A"));
    Driver.Click(QStringLiteral("btnInsertKey"));
    Driver.PressKey(Qt::Key_F9);
    EXPECT_EQ(Calls, (QStringList{QStringLiteral("key (9,0,0,0,F,F)"), QStringLiteral("key (9,0,0,0,F,F)")}));
    // The piano's Esc closes with OK.
    Driver.PressKey(Qt::Key_Escape);
    EXPECT_EQ(Driver.Result(), mrOK);
}

TEST_F(KeyTempoFinder, AClickSoundsItsNoteAndNamesIt) {
    TRecordingPreviewPlayer Player;
    Form.trkTranspose->setValue(2);
    Mouse(QEvent::MouseButtonPress, QPoint(20, 10));
    // Key 1 (C sharp) two semitones up: MIDI 51, marked in yellow on its black key.
    EXPECT_EQ(Driver.Text(QStringLiteral("lblNoteName")), QStringLiteral("音名：#D(bE) (小字组)"));
    EXPECT_EQ(Form.imgKeyboard->Bitmap().pixelColor(24, 30), QColor(Qt::yellow));
    Mouse(QEvent::MouseButtonRelease, QPoint(20, 10));
    EXPECT_EQ(Driver.Text(QStringLiteral("lblNoteName")), QStringLiteral("音名：---"));
    EXPECT_EQ(Form.imgKeyboard->Bitmap().pixelColor(24, 30), QColor(Qt::black));
    QStringList Notes;
    for (const QString &M : Player.Provider->Record->ShortMessages())
        if (M.startsWith(u'9') || M.startsWith(u'8')) Notes << M;
    EXPECT_EQ(Notes, (QStringList{QStringLiteral("90 33 64"), QStringLiteral("80 33 40")}));
}

TEST_F(KeyTempoFinder, WithoutTheTitleCommandsTheirButtonsAreOff) {
    Form.SetCommands(nullptr);
    EXPECT_FALSE(Driver.Enabled(QStringLiteral("btnInsertKey")));
    EXPECT_FALSE(Driver.Enabled(QStringLiteral("btnInsertTempo")));
    TVek4CommandTable Empty(Host);
    Empty.Declare(QStringLiteral("Operation_EditTitleBlock_ChangeKey"));
    Form.SetCommands(&Empty);
    EXPECT_FALSE(Driver.Enabled(QStringLiteral("btnInsertKey")));
    Driver.PressKey(Qt::Key_F9);
    EXPECT_TRUE(Calls.isEmpty());
}

} // namespace
