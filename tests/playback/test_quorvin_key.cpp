// The keyboard as a piano, fed with the toolkit's key events on the offscreen platform: what each key
// reports, repeats dropped, and what still reaches a window.
#include "MyUtils.QuorvinKey.h"
#include "PlaybackTestSupport.h"

#include <QKeyEvent>
// The playback tests run on a QGuiApplication: without the widget overloads QTest's key helpers ask the
// gui application for the focus window instead of casting it to a widget application.
#undef QT_WIDGETS_LIB
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// A window that notes the keys it receives.
class TKeyWindow : public QWindow {
public:
    QStringList Keys;

protected:
    void keyPressEvent(QKeyEvent *AEvent) override { Keys << QString::number(AEvent->key(), 16); }
};

class QuorvinKeyTest : public ::testing::Test {
protected:
    void SetUp() override {
        Window.show();
        Piano.OnSoundKeyDown = [this](int32_t Note, uint16_t, bool bLeft, int32_t Row, int32_t New) {
            Log << QStringLiteral("down %1 %2%3 %4")
                       .arg(Note)
                       .arg(bLeft ? QStringLiteral("L") : QStringLiteral("R"))
                       .arg(Row)
                       .arg(New);
        };
        Piano.OnSoundKeyUp = [this](int32_t Note, uint16_t, bool, int32_t, int32_t New) {
            Log << QStringLiteral("up %1 %2").arg(Note).arg(New);
        };
        Piano.OnOtherKey = [this](uint16_t Key) { Log << QStringLiteral("other %1").arg(Key); };
        Piano.SetEnabled(true);
        Piano.KeyStatus_Clear_All();
    }
    // A press and a release; what the piano reported.
    QString Click(int AKey, Qt::KeyboardModifiers AModifiers = Qt::NoModifier) {
        Log.clear();
        QTest::keyClick(&Window, Qt::Key(AKey), AModifiers);
        return Log.join(u',');
    }

    TKeyWindow Window;
    TQuorvinKey Piano;
    QStringList Log;
};

TEST_F(QuorvinKeyTest, KeysPlayTheirNotes) {
    const Qt::KeyboardModifiers Pad = Qt::KeypadModifier;
    struct TCase {
        int Key;
        Qt::KeyboardModifiers Modifiers;
        const char *Log;
    } Cases[] = {
        {Qt::Key_Z, {}, "down 36 L0 0,up 36 -1"},
        // Numeric 4 with Num Lock off arrives as a Left key of the numeric block.
        {Qt::Key_Left, Pad, "down 65 R10 0,up 65 -1"},
        {Qt::Key_4, Pad, "down 65 R10 0,up 65 -1"},
        {Qt::Key_Left, {}, "down 48 R0 0,up 48 -1"},
        {Qt::Key_Enter, Pad, "down 59 R6 0,up 59 -1"},
        {Qt::Key_Return, {}, "other 125"},
        {Qt::Key_Space, {}, "other 127"},
        {Qt::Key_Tab, {}, "other 126"},
        {Qt::Key_F12, {}, "other 123"},
        {Qt::Key_BracketLeft, {}, "down 78 L31 0,up 78 -1"},
        {Qt::Key_BracketRight, {}, "down 80 L32 0,up 80 -1"},
        {Qt::Key_Escape, {}, "other 27"},
        {Qt::Key_X, Qt::AltModifier, ""},
    };
    for (const TCase &C : Cases)
        EXPECT_EQ(Click(C.Key, C.Modifiers), QString::fromLatin1(C.Log)) << std::hex << C.Key;
    // Only the Alt combination reached the window.
    EXPECT_EQ(Window.Keys, (QStringList{QString::number(Qt::Key_Alt, 16), QString::number(Qt::Key_X, 16)}));
}

TEST_F(QuorvinKeyTest, HeldKeyPlaysOnceAndKeysGoBackWhenDisabled) {
    QTest::keyPress(&Window, Qt::Key_Z);
    EXPECT_EQ(Piano.KeyStatus_FindKeyDown_LeftKB(), 0);
    for (int I = 0; I < 3; ++I) {
        QKeyEvent Repeat(QEvent::KeyPress, Qt::Key_Z, Qt::NoModifier, QStringLiteral("z"), true);
        QCoreApplication::sendEvent(&Window, &Repeat);
        QKeyEvent RepeatUp(QEvent::KeyRelease, Qt::Key_Z, Qt::NoModifier, QStringLiteral("z"), true);
        QCoreApplication::sendEvent(&Window, &RepeatUp);
    }
    QTest::keyRelease(&Window, Qt::Key_Z);
    EXPECT_EQ(Log, (QStringList{QStringLiteral("down 36 L0 0"), QStringLiteral("up 36 -1")}));
    EXPECT_EQ(Piano.KeyStatus_FindKeyDown_LeftKB(), -1);
    EXPECT_TRUE(Window.Keys.isEmpty());

    Piano.SetEnabled(false);
    Log.clear();
    QTest::keyClick(&Window, Qt::Key_Escape);
    EXPECT_TRUE(Log.isEmpty());
    EXPECT_EQ(Window.Keys, QStringList{QString::number(Qt::Key_Escape, 16)});
}

TEST_F(QuorvinKeyTest, HandlerThatThrowsGivesTheKeysBack) {
    Piano.OnOtherKey = [](uint16_t) { throw std::runtime_error("handler"); };
    TKtKeyMessage M{WM_KEYDOWN, VK_ESCAPE, 1, 0};
    EXPECT_THROW(Piano.HandleKeyMessage(M), std::runtime_error);
    EXPECT_FALSE(Piano.GetEnabled());
}

TEST(QuorvinKey, TablesAndNumLock) {
    EXPECT_EQ(TQuorvinKey::FindKey_LeftKB(90), 0);
    EXPECT_EQ(TQuorvinKey::FindKey_RightKB(144), 17);
    EXPECT_EQ(TQuorvinKey::FindKey_LeftKB(144), -1);
    EXPECT_EQ(TQuorvinKey::GetNoteIndexFromKeyIndex_LeftKB(44), 91);
    EXPECT_EQ(TQuorvinKey::GetNoteIndexFromKeyIndex_RightKB(21), -1);
    EXPECT_EQ(QuorvinKey_TranslateKey(VK_PRIOR, false), 105);
    EXPECT_EQ(QuorvinKey_TranslateKey(VK_PRIOR, true), VK_PRIOR);
    // Without an X display there is no Num Lock to read or set.
    TQuorvinKey Piano;
    Piano.SetNumLockOn(true);
    EXPECT_FALSE(Piano.GetNumLockOn());
}

} // namespace
