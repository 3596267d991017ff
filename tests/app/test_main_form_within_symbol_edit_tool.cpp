// The in-place tool of a temporary voice, opened through the offscreen main window's host: it returns at
// once, hands keys (Tab included) and buttons to the window as messages with the shift state, tells the
// window once that it closed, and sits 50 px below the voice, or above it at the bottom of the screen,
// never left of the screen's edge.

#include "MainFormForTests.h"

#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Edit.CommandTable.h"
#include "Vek4.HMI.DialogDriver.h"
#include "frmVek4WithinSymbolEdit_AttachBranch.h"

#include <QGuiApplication>
#include <QScreen>
#include <QToolButton>

#include <array>
#include <vector>

namespace {

using TMessage = std::array<intptr_t, 3>; // number, WParam, LParam

// Takes the tool's messages off the main window and keeps them.
class TMessageSink : public QObject {
public:
    std::vector<TMessage> Messages;

protected:
    bool eventFilter(QObject *, QEvent *AEvent) override {
        if (AEvent->type() != TKtWindowMessageEvent::EventType()) return false;
        const auto *M = static_cast<TKtWindowMessageEvent *>(AEvent);
        if (M->Msg < WM_WithinSymbolEdit_AttachBranch_KeyDown ||
            M->Msg > WM_WithinSymbolEdit_AttachBranch_Close)
            return false;
        Messages.push_back({intptr_t(M->Msg), M->WParam, M->LParam});
        return true;
    }
};

class MainFormWithinSymbolEditTool : public MainFormTest {
protected:
    // The window on a new document, or on a copy of an engine fixture.
    void Begin(const char *AEngineFixture = nullptr) {
        QString Path;
        if (AEngineFixture) {
            Path = Dir.filePath(QStringLiteral("voice.vekabc"));
            ASSERT_TRUE(QFile::copy(
                QStringLiteral(VEKARN_FIXTURES "/engine/") + QLatin1String(AEngineFixture), Path));
            QFile::setPermissions(Path, QFile::ReadOwner | QFile::WriteOwner);
        }
        Start(Path);
        Form->installEventFilter(&Sink);
    }
    void TearDown() override {
        WithinSymbolEdit_AttachBranch_CloseTool();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MainFormTest::TearDown();
    }
    TVek4FormWithinSymbolEdit_AttachBranch *Show(const QRect &AVoice) {
        TrecVek4FormInfo_WithinSymbolEdit_AttachBranch Info;
        WithinSymbolEdit_AttachBranch_InitInfo(Info);
        Info.VoiceRect_Screen = AVoice;
        EXPECT_TRUE(Form->EditorHost().ShowDialog_WithinSymbolEdit_AttachBranch(Info));
        return WithinSymbolEdit_AttachBranch_Tool();
    }
    std::vector<TMessage> Delivered() {
        QCoreApplication::sendPostedEvents(Form.get(), TKtWindowMessageEvent::EventType());
        return std::exchange(Sink.Messages, {});
    }

    TMessageSink Sink;
};

} // namespace

TEST_F(MainFormWithinSymbolEditTool, KeysAndButtonsReachTheWindowAndTheCloseIsToldOnce) {
    Begin();
    TVek4FormWithinSymbolEdit_AttachBranch *Tool = Show(QRect(300, 100, 120, 30));
    ASSERT_NE(Tool, nullptr);
    EXPECT_TRUE(Tool->isVisible());
    EXPECT_FALSE(Tool->isModal());
    ASSERT_NE(Tool->CommandButton(60), nullptr);
    EXPECT_EQ(Tool->CommandButton(40)->text(), QStringLiteral("三连音"));
    EXPECT_TRUE(
        Tool->CommandButton(3)->toolTip().contains(QStringLiteral("按Ctrl点击为倚音，按Alt点击为和弦音.")));
    {
        TVek4DialogDriver D(*Tool);
        D.PressKey(Qt::Key_A, Qt::ShiftModifier | Qt::AltModifier);
        D.PressKey(Qt::Key_Tab);
        Tool->QueryModifiers = [] { return Qt::KeyboardModifiers(Qt::ControlModifier); };
        EXPECT_TRUE(D.Click(QStringLiteral("sbtn40")));
        EXPECT_TRUE(D.IsOpen());
        EXPECT_EQ(Delivered(),
                  (std::vector<TMessage>{{WM_WithinSymbolEdit_AttachBranch_KeyDown, 'A', 3},
                                         {WM_WithinSymbolEdit_AttachBranch_KeyDown, 9, 0},
                                         {WM_WithinSymbolEdit_AttachBranch_ButtonClick, 40, 4}}));
        D.PressKey(Qt::Key_Escape);
        EXPECT_FALSE(D.IsOpen());
    }
    EXPECT_EQ(WithinSymbolEdit_AttachBranch_Tool(), nullptr);
    // Closing what is closed tells nothing more.
    Form->EditorHost().CloseTool_WithinSymbolEdit_AttachBranch();
    EXPECT_EQ(Delivered(), (std::vector<TMessage>{{WM_WithinSymbolEdit_AttachBranch_Close, 0, 0}}));

    // The window ending in-place editing closes the tool, which tells it once.
    ASSERT_NE(Show(QRect(300, 100, 120, 30)), nullptr);
    Form->EditorHost().CloseTool_WithinSymbolEdit_AttachBranch();
    EXPECT_EQ(WithinSymbolEdit_AttachBranch_Tool(), nullptr);
    EXPECT_EQ(Delivered(), (std::vector<TMessage>{{WM_WithinSymbolEdit_AttachBranch_Close, 0, 0}}));
}

TEST_F(MainFormWithinSymbolEditTool, EndingInPlaceEditingClosesTheTool) {
    Begin("temporary_voice.vekabc");
    ASSERT_TRUE(Form->GetSimpleBuffer()->Attach_IsAttachBranch(0));
    TrecVek4WithinSymbolEditStatusInfo Edit;
    Edit.bEnable = true;
    Edit.BufferIndex_Branch = 0;
    Form->SetWithinSymbolEditStatusInfo(Edit);
    ASSERT_NE(Show(QRect(300, 100, 120, 30)), nullptr);
    ASSERT_TRUE(Form->CommandTable().Run(QStringLiteral("AttachBranch_SetWithinSymbolEdit"),
                                         CommandArgs_B(false, false)));
    EXPECT_FALSE(Form->GetSimpleBuffer()->WithinSymbolEdit_GetEnable());
    EXPECT_EQ(WithinSymbolEdit_AttachBranch_Tool(), nullptr);
    EXPECT_EQ(Delivered(), (std::vector<TMessage>{{WM_WithinSymbolEdit_AttachBranch_Close, 0, 0}}));
}

TEST_F(MainFormWithinSymbolEditTool, TheToolSitsBelowTheVoiceOrAboveItAtTheScreenBottom) {
    Begin();
    const QScreen *Screen = QGuiApplication::primaryScreen();
    ASSERT_NE(Screen, nullptr);
    const QRect S = Screen->geometry();
    // A voice at the left edge, 30 px above the bottom of the screen.
    const QRect Voice(S.left(), S.bottom() + 1 - 30 - 20, 60, 20);
    TVek4FormWithinSymbolEdit_AttachBranch *Tool = Show(Voice);
    ASSERT_NE(Tool, nullptr);
    EXPECT_EQ(Tool->frameGeometry().left(), 0);
    EXPECT_EQ(Tool->frameGeometry().bottom() + 1, Voice.top() - 50);

    const struct {
        QRect Voice;
        QPoint Expected;
    } Cases[] = {
        {QRect(300, 100, 100, 20), QPoint(250, 170)}, // centred, 50 px below
        {QRect(10, 100, 40, 20), QPoint(0, 170)},     // never left of 0
        {QRect(300, 700, 100, 20), QPoint(250, 500)}, // too low: 50 px above
    };
    for (const auto &C : Cases)
        EXPECT_EQ(WithinSymbolEdit_AttachBranch_PlaceTool(C.Voice, QSize(200, 150), QRect(0, 0, 1000, 800)),
                  C.Expected);
}
