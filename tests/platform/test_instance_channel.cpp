// The channel between instances of one user: what a message may hold, the private folder, a stale socket
// of a killed instance, and who may talk to an instance.

#include "Vek4.Platform.InstanceChannel.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Returns the application that exists or makes one, which is never deleted. The arguments are
// static because QCoreApplication keeps references to them for its whole life.
QCoreApplication &App() {
    static int argc = 1;
    static char arg0[] = "test_platform";
    static char *argv[] = {arg0, nullptr};
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
    return *QCoreApplication::instance();
}

// A private folder for one test's sockets.
struct TChannelFolder {
    QTemporaryDir Dir;
    QString Path;
    TChannelFolder() {
        // The folder gets mode 0700 because Start refuses one that others can enter, as the test
        // with 0755 shows.
        Path = Dir.filePath(QStringLiteral("channel"));
        ::mkdir(QFile::encodeName(Path).constData(), 0700);
    }
};

// Runs the event loop until the condition holds or 5 seconds have passed. The condition is asked
// once more at the end, so one that came true in the last round still counts.
template <class TPred> bool WaitFor(TPred APred) {
    QElapsedTimer t;
    t.start();
    while (!APred() && t.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return APred();
}

// Encodes a close request in which only WParam varies. The tests spoil its bytes or send it as it
// is.
QByteArray Close1115(int64_t AWParam) {
    return InstanceMessage_Encode({WM_InstanceCloseRequest, AWParam, 0, QString()});
}

} // namespace

TEST(InstanceChannel, EveryFieldOfAMessageIsChecked) {
    const TKtInstanceMessage close{WM_InstanceCloseRequest, 7, 0, QString()};
    EXPECT_EQ(InstanceMessage_Decode(InstanceMessage_Encode(close)), close);
    // The length is given because the bytes contain zeros; without it the array would end after
    // the first byte.
    const TKtInstanceMessage copy{WM_InstanceCopyData, 1, 0, QString(), QByteArray("\x02\0\0\0a\0b\0", 8)};
    EXPECT_EQ(InstanceMessage_Decode(InstanceMessage_Encode(copy)), copy);
    // With an empty text the message is just the header and the 8 bytes of the body.
    EXPECT_EQ(InstanceMessage_Encode(copy).size(), InstanceMessage_HeaderSize2 + 8);

    QByteArray badMagic = Close1115(1);
    badMagic[0] = 'X';
    QByteArray badVersion = Close1115(1);
    // The version byte follows the four bytes of the magic.
    badVersion[4] = 2;
    QByteArray longerThanSaid = InstanceMessage_Encode(copy) + "x";
    QByteArray tooLong = InstanceMessage_Encode(copy);
    // The text length is a 32-bit little-endian number at byte 26, and the body length sits at
    // byte 30. Just the number is raised to one above the limit, so the test needs no buffer of
    // that size.
    qToLittleEndian<uint32_t>(InstanceMessage_MaxTextBytes + 1, tooLong.data() + 26);
    QByteArray bodyTooLong = InstanceMessage_Encode(copy);
    qToLittleEndian<uint32_t>(InstanceMessage_MaxBodyBytes + 1, bodyTooLong.data() + 30);
    // FF and FE never occur in UTF-8. The length is patched to 2 so that it agrees with the bytes
    // that follow, and the text itself is what is wrong.
    QByteArray notUtf8 = InstanceMessage_Encode({WM_InstanceCopyData, 0, 0, QString()}) + "\xff\xfe";
    qToLittleEndian<uint32_t>(2, notUtf8.data() + 26);
    const struct {
        const char *Name;
        QByteArray Bytes;
    } bad[] = {
        {"empty", QByteArray()},
        {"header cut short", Close1115(1).left(29)},
        {"bad magic", badMagic},
        {"bad version", badVersion},
        {"more bytes than the length says", longerThanSaid},
        {"length beyond the limit", tooLong},
        {"text not UTF-8", notUtf8},
        {"control character", InstanceMessage_Encode({WM_InstanceCopyData, 0, 0, QStringLiteral("a\x01")})},
        {"unknown number", InstanceMessage_Encode({1724, 0, 0, QString()})},
        {"1115 with a text", InstanceMessage_Encode({WM_InstanceCloseRequest, 0, 0, QStringLiteral("x")})},
        {"1115 with an LParam", InstanceMessage_Encode({WM_InstanceCloseRequest, 0, 5, QString()})},
        {"1115 beyond 32 bits", Close1115(int64_t(1) << 40)},
        {"1115 with a body", InstanceMessage_Encode({WM_InstanceCloseRequest, 0, 0, QString(), "x"})},
        {"74 with a text", InstanceMessage_Encode({WM_InstanceCopyData, 0, 0, QStringLiteral("x"), "x"})},
        {"body beyond the limit", bodyTooLong},
        {"body shorter than said", InstanceMessage_Encode(copy).chopped(1)},
    };
    for (const auto &b : bad) {
        QString why;
        EXPECT_FALSE(InstanceMessage_Decode(b.Bytes, &why).has_value()) << b.Name;
        // A refusal has to come with a reason, for every row of the table.
        EXPECT_FALSE(why.isEmpty()) << b.Name;
    }
}

TEST(InstanceChannel, TheFolderMustBeTheUsersOwnAndClosedToOthers) {
    App();
    QTemporaryDir dir;
    const QString open = dir.filePath(QStringLiteral("open"));
    ::mkdir(QFile::encodeName(open).constData(), 0755);
    TKtInstanceChannel channel;
    EXPECT_FALSE(channel.Start(open));

    // The runtime folder of the environment gets a private "vekarn" folder.
    const QByteArray old = qgetenv("XDG_RUNTIME_DIR");
    const QString runtime = dir.filePath(QStringLiteral("runtime"));
    ::mkdir(QFile::encodeName(runtime).constData(), 0700);
    // The folder name is taken from the environment at the call, so the variable is changed for
    // that one call and put back before any ASSERT can leave the test.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    const QString folder = InstanceChannel_Folder();
    qputenv("XDG_RUNTIME_DIR", old);
    EXPECT_EQ(folder, QDir(runtime).filePath(QStringLiteral("vekarn")));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &st), 0);
    // InstanceChannel_Folder has created the folder as well as named it. The mask leaves the
    // permission bits, which must be exactly read, write and enter for the owner.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST(InstanceChannel, AStaleSocketIsRemovedAndASameUserMessageArrives) {
    App();
    TChannelFolder folder;
    // What a killed instance leaves: a socket file nobody listens on.
    const QString stale = QDir(folder.Path).filePath(QStringLiteral("instance-999999.sock"));
    {
        // Binding creates the socket file, and closing the descriptor does not remove it. That
        // leaves the same trace as a process that was killed.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        // The structure was zeroed and the copy stops one byte short of its end, so the path stays
        // terminated.
        strncpy(addr.sun_path, QFile::encodeName(stale).constData(), sizeof(addr.sun_path) - 1);
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof(addr)), 0);
        ::close(fd);
    }
    ASSERT_TRUE(QFileInfo::exists(stale));

    TKtInstanceChannel channel;
    std::vector<TKtInstanceMessage> received;
    channel.OnMessage = [&](const TKtInstanceMessage &M) { received.push_back(M); };
    ASSERT_TRUE(channel.Start(folder.Path));
    EXPECT_FALSE(QFileInfo::exists(stale));
    // After the clean-up the channel's own socket is the one peer left to list.
    EXPECT_EQ(InstanceChannel_ListPeers(folder.Path), QStringList{channel.SocketName()});

    ASSERT_TRUE(InstanceChannel_Send(channel.SocketName(), {WM_InstanceCloseRequest, 42, 0, QString()}));
    // The message is taken in while events are processed, so the test has to run the loop before
    // it looks.
    ASSERT_TRUE(WaitFor([&] { return !received.empty(); }));
    // The extra parentheses are needed because the preprocessor would split the argument at the
    // commas inside the braces.
    EXPECT_EQ(received[0], (TKtInstanceMessage{WM_InstanceCloseRequest, 42, 0, QString()}));
}

TEST(InstanceChannel, AnotherUserOrABadMessageIsDroppedAndTheChannelGoesOn) {
    App();
    TChannelFolder folder;
    TKtInstanceChannel channel;
    std::vector<TKtInstanceMessage> received;
    channel.OnMessage = [&](const TKtInstanceMessage &M) { received.push_back(M); };
    ASSERT_TRUE(channel.Start(folder.Path));

    // A message with a wrong length, then raw garbage: both dropped.
    QLocalSocket raw;
    raw.connectToServer(channel.SocketName());
    ASSERT_TRUE(raw.waitForConnected(2000));
    // The message itself is well formed; the five bytes after it make the length wrong.
    raw.write(Close1115(3) + "extra");
    raw.waitForBytesWritten(2000);
    raw.disconnectFromServer();
    QLocalSocket garbage;
    garbage.connectToServer(channel.SocketName());
    ASSERT_TRUE(garbage.waitForConnected(2000));
    garbage.write(QByteArray(100, 'z'));
    garbage.waitForBytesWritten(2000);
    garbage.disconnectFromServer();

    // The channel sees a peer of another user.
    channel.SetExpectedUid(getuid() + 1);
    // Expecting another user id lets this process pass for a stranger without a second account.
    // Send still answers true: the sender learns that its message went out, not that it was
    // dropped.
    ASSERT_TRUE(InstanceChannel_Send(channel.SocketName(), {WM_InstanceCloseRequest, 1, 0, QString()}));
    // Absence cannot be waited for, so the loop runs for 20 rounds of up to 20 ms. This must
    // happen before the expected id is put back, or the foreign message could still be accepted.
    for (int32_t i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(received.empty());

    // A good message after all that still arrives.
    channel.SetExpectedUid(getuid());
    ASSERT_TRUE(InstanceChannel_Send(channel.SocketName(), {WM_InstanceCloseRequest, 2, 0, QString()}));
    ASSERT_TRUE(WaitFor([&] { return !received.empty(); }));
    ASSERT_EQ(received.size(), 1u);
    // The three dropped messages carried 3, garbage and 1, so the value 2 shows that the one
    // received is the last one sent.
    EXPECT_EQ(received[0].WParam, 2);
}
