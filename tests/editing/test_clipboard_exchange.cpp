// Two instances of the editor in one process, each with its own channel in one private folder.
// Correct output: a copy in one reaches the other's clipboard (note count included) and not its own; a
// cut sends nothing; a received stream over the size limit or of an unknown kind changes nothing.

#include "EditCommandsTest.h"

#include "Vek4.Edit.ClipBoardExchange.h"
#include "Vek4.Platform.InstanceChannel.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

// Both channels live on this thread, so nothing arrives unless events are run here. The condition
// is tested once more after the loop, so one met in the last round still counts, and false means
// the time ran out.
template <class TPred> bool WaitFor(TPred APred, int32_t AMs = 5000) {
    QElapsedTimer T;
    T.start();
    while (!APred() && T.elapsed() < AMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return APred();
}

// The editing state of a scripted host, found anew after each rebuild.
std::function<TrecVek4SimpleBufferInternalStatus *()> StatusOf(TScriptedEditorHost &AHost) {
    return [&AHost] { return &AHost.Model().InternalStatus; };
}

} // namespace

class ClipBoardExchange : public EditCommandsTest {
protected:
    void SetUp() override {
        EditCommandsTest::SetUp();
        Folder = Dir.filePath(QStringLiteral("channel"));
        ::mkdir(QFile::encodeName(Folder).constData(), 0700);
        OpenVoice(QStringLiteral("1 2 3 | 4 5 $"));
        Other = std::make_unique<TScriptedEditorHost>(QStringLiteral(".Voice\r7 7 $\r"));
        ASSERT_TRUE(ChannelA.Start(Folder, QStringLiteral("-a")));
        ASSERT_TRUE(ChannelB.Start(Folder, QStringLiteral("-b")));
        A = std::make_unique<TVek4ClipBoardExchange>(ChannelA, StatusOf(*Host));
        B = std::make_unique<TVek4ClipBoardExchange>(ChannelB, StatusOf(*Other));
        // A message goes from the channel to its exchange, which stores it in the clipboard of its
        // own host and reports through OnReceived. The counters below therefore count accepted
        // streams, not arriving ones.
        ChannelA.OnMessage = [this](const TKtInstanceMessage &M) { A->MyCopyDataMsg(M); };
        ChannelB.OnMessage = [this](const TKtInstanceMessage &M) { B->MyCopyDataMsg(M); };
        A->OnReceived = [this](int32_t) { ++ReceivedA; };
        B->OnReceived = [this](int32_t) { ++ReceivedB; };
        A->OnSent = [this](int32_t, int32_t ADelivered) { Delivered.push_back(ADelivered); };
        // Only the commands of the first host get this hook, so copies travel one way, from A to
        // B.
        Commands->Clipboard_CopyDataToExternalWindow = [this](int32_t AKind) {
            A->Clipboard_CopyDataToExternalWindow(AKind);
        };
    }
    const TrecVek4ClipBoardData_StandardMode &OtherClip() {
        return Other->Model().InternalStatus.ClipBoardData_StandardMode;
    }

    QTemporaryDir Dir;
    QString Folder;
    TKtInstanceChannel ChannelA, ChannelB;
    // Declared before the exchanges and so destroyed after them, as each exchange refers to a
    // channel and a host.
    std::unique_ptr<TScriptedEditorHost> Other;
    std::unique_ptr<TVek4ClipBoardExchange> A, B;
    int32_t ReceivedA = 0, ReceivedB = 0;
    std::vector<int32_t> Delivered;
};

TEST_F(ClipBoardExchange, ACopyReachesTheOtherInstanceAndACutSendsNothing) {
    // Takes "2 3 | 4": four symbols but three notes, as the barline is no note. The two numbers
    // differ, so a mix-up of the counts would show.
    Select(1, 4);
    ASSERT_TRUE(Commands->Operation_ClipBoard_StandardMode_Copy());
    // The arrival at B and the report to the sender are separate events, so both are waited for.
    ASSERT_TRUE(WaitFor([&] { return ReceivedB == 1 && Delivered.size() == 1; }));
    EXPECT_EQ(Delivered[0], 1);
    EXPECT_EQ(ReceivedA, 0);
    const TrecVek4ClipBoardData_StandardMode &Mine = Host->Model().InternalStatus.ClipBoardData_StandardMode;
    EXPECT_EQ(OtherClip().ABCText_VoiceSection, Mine.ABCText_VoiceSection);
    EXPECT_EQ(OtherClip().BasicSymbolCount, 4);
    EXPECT_EQ(OtherClip().NoteCount, 3);

    // A cut stores its own clipboard but the other instance keeps the copy.
    Select(0, 0);
    ASSERT_TRUE(Commands->Operation_ClipBoard_StandardMode_Cut());
    // Nothing is expected, so there is no condition to wait for; some rounds of events give a
    // stray message the chance to show up in the counters.
    for (int32_t i = 0; i < 10; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(Delivered.size(), 1u);
    EXPECT_EQ(ReceivedB, 1);
    EXPECT_EQ(OtherClip().BasicSymbolCount, 4);
}

TEST_F(ClipBoardExchange, AFrameOverTheLimitOrOfAnotherKindChangesNothing) {
    Other->Model().InternalStatus.ClipBoardData_ExtendMode.Initialize(QStringLiteral("keep"));
    // -1 means no report yet; the callback sets 0 or more. It writes to this local variable, so
    // each send is waited for before the test goes on.
    int32_t Settled = -1;
    // One byte over the limit, and sent through the channel function directly, so the refusal has
    // to come from the receiving side.
    TKtInstanceMessage Huge{WM_InstanceCopyData, 1, 0, QString(),
                            QByteArray(InstanceMessage_MaxBodyBytes + 1, '\0')};
    InstanceChannel_SendAsync({ChannelB.SocketName()}, Huge, 5000, &ChannelA,
                              [&](int32_t ADelivered) { Settled = ADelivered; });
    ASSERT_TRUE(WaitFor([&] { return Settled >= 0; }));
    // Without the reset the next wait would end at once on the old value.
    Settled = -1;
    InstanceChannel_SendAsync({ChannelB.SocketName()},
                              {WM_InstanceCopyData, 7, 0, QString(), QByteArray("x")}, 2000, &ChannelA,
                              [&](int32_t ADelivered) { Settled = ADelivered; });
    ASSERT_TRUE(WaitFor([&] { return Settled >= 0; }));
    for (int32_t i = 0; i < 10; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(ReceivedB, 0);
    EXPECT_EQ(Other->Model().InternalStatus.ClipBoardData_ExtendMode.ABCText, QStringLiteral("keep"));

    // A socket nobody listens on any more is passed over.
    ChannelB.Stop();
    Settled = -1;
    InstanceChannel_SendAsync({QDir(Folder).filePath(QStringLiteral("instance-1.sock"))},
                              {WM_InstanceCopyData, 1, 0, QString(), QByteArray("x")}, 2000, &ChannelA,
                              [&](int32_t ADelivered) { Settled = ADelivered; });
    ASSERT_TRUE(WaitFor([&] { return Settled >= 0; }));
    // The callback comes even when nobody could be reached, with a count of 0, so a sender is not
    // left waiting.
    EXPECT_EQ(Settled, 0);
}
