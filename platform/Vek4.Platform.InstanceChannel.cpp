/*
 * Carries one message per connection between processes of the same user over local sockets. A
 * sender encodes a message, connects, writes it and closes. The close marks the end, so the
 * receiver gathers bytes until the disconnect and only then decodes them. Each accepted socket
 * keeps its state in two dynamic properties: vekBuffer, the bytes so far, and vekDone, set once
 * its fate is decided, so that the data, disconnect and timeout handlers do not act on it twice. A
 * channel receives messages only after a successful Start and with a running event loop.
 */
#include "Vek4.Platform.InstanceChannel.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QStringDecoder>
#include <QTimer>
#include <QtEndian>

#include <limits>
#include <memory>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kMagic[4] = {'V', 'E', 'K', 'M'};
constexpr uint16_t kVersion = 1;
constexpr uint16_t kVersionWithBody = 2;
// A peer that connects and then says nothing is not waited for longer than this.
constexpr int32_t kReadTimeoutMs = 2000;

void Drop(const QString &AWhy) {
    qWarning().noquote() << QStringLiteral("instance channel: message dropped: ") + AWhy;
}

// The wire field has 64 bits, but the accepted messages take WParam only in the 32-bit range:
// 2147483647 passes, 2147483648 does not.
bool FitsInt32(int64_t AValue) {
    return AValue >= std::numeric_limits<int32_t>::min() && AValue <= std::numeric_limits<int32_t>::max();
}

// The folder is a real directory of this user that nobody else may enter.
bool IsPrivateFolder(const QString &AFolder) {
    struct stat st {};
    // lstat does not follow a symbolic link, so a link to a private folder fails the S_ISDIR test.
    // The mask 077 covers the group and other bits: 0700 leaves 0 and passes, 0750 leaves 050 and
    // fails.
    if (lstat(QFile::encodeName(AFolder).constData(), &st) != 0) return false;
    return S_ISDIR(st.st_mode) && st.st_uid == getuid() && (st.st_mode & 077) == 0;
}

} // namespace

// The body alone decides the version, so a copy-data message with an empty body goes out as
// version 1, which the decoder also accepts. The caller has to keep to the size limits; they are
// not checked here.
QByteArray InstanceMessage_Encode(const TKtInstanceMessage &AMessage) {
    const QByteArray text = AMessage.Text.toUtf8();
    const bool bBody = !AMessage.Body.isEmpty();
    QByteArray bytes(bBody ? InstanceMessage_HeaderSize2 : InstanceMessage_HeaderSize, '\0');
    // Reserving first lets both appends below fill one allocation. A 10-byte body without text
    // gives 34 + 0 + 10 = 44 bytes.
    bytes.reserve(bytes.size() + text.size() + AMessage.Body.size());
    char *p = bytes.data();
    memcpy(p, kMagic, 4);
    qToLittleEndian<uint16_t>(bBody ? kVersionWithBody : kVersion, p + 4);
    qToLittleEndian<uint32_t>(AMessage.Msg, p + 6);
    qToLittleEndian<int64_t>(AMessage.WParam, p + 10);
    qToLittleEndian<int64_t>(AMessage.LParam, p + 18);
    qToLittleEndian<uint32_t>(uint32_t(text.size()), p + 26);
    if (bBody) qToLittleEndian<uint32_t>(uint32_t(AMessage.Body.size()), p + 30);
    bytes += text;
    bytes += AMessage.Body;
    return bytes;
}

// The order of the tests matters: a length is checked before the bytes it covers are read. ABytes
// must hold exactly one message, so even one trailing byte fails the size test.
std::optional<TKtInstanceMessage> InstanceMessage_Decode(const QByteArray &ABytes, QString *AWhy) {
    const auto fail = [AWhy](const QString &AReason) -> std::optional<TKtInstanceMessage> {
        if (AWhy) *AWhy = AReason;
        return std::nullopt;
    };
    if (ABytes.size() < InstanceMessage_HeaderSize) return fail(QStringLiteral("short header"));
    const char *p = ABytes.constData();
    if (memcmp(p, kMagic, 4) != 0) return fail(QStringLiteral("bad magic"));
    const uint16_t version = qFromLittleEndian<uint16_t>(p + 4);
    if (version != kVersion && version != kVersionWithBody) return fail(QStringLiteral("bad version"));
    const qsizetype headerSize =
        version == kVersion ? InstanceMessage_HeaderSize : InstanceMessage_HeaderSize2;
    // Version 2 has another length at byte 30, so an input of 30 to 33 bytes passes the first size
    // test but must stop here.
    if (ABytes.size() < headerSize) return fail(QStringLiteral("short header"));
    TKtInstanceMessage m;
    m.Msg = qFromLittleEndian<uint32_t>(p + 6);
    m.WParam = qFromLittleEndian<int64_t>(p + 10);
    m.LParam = qFromLittleEndian<int64_t>(p + 18);
    const uint32_t textSize = qFromLittleEndian<uint32_t>(p + 26);
    const uint32_t bodySize = version == kVersion ? 0 : qFromLittleEndian<uint32_t>(p + 30);
    if (textSize > uint32_t(InstanceMessage_MaxTextBytes)) return fail(QStringLiteral("text too long"));
    if (bodySize > uint32_t(InstanceMessage_MaxBodyBytes)) return fail(QStringLiteral("body too long"));
    // Both lengths are within their limits by now, so a huge claimed length cannot wrap the sum
    // round to a matching value.
    if (ABytes.size() != headerSize + qsizetype(textSize) + qsizetype(bodySize))
        return fail(QStringLiteral("size does not match"));
    // Stateless makes a sequence cut off at the end count as an error instead of being held for a
    // next call. The conversion runs on the assignment to m.Text, so hasError() tells nothing
    // before it.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    m.Text = utf8.decode(QByteArrayView(ABytes.constData() + headerSize, qsizetype(textSize)));
    m.Body = ABytes.mid(headerSize + textSize);
    if (utf8.hasError()) return fail(QStringLiteral("text is not UTF-8"));
    for (QChar c : m.Text)
        if (c.category() == QChar::Other_Control && c != u'\r' && c != u'\n' && c != u'\t')
            return fail(QStringLiteral("control character in text"));
    // Each accepted number has its own rule for the fields. A new message number needs a case
    // here, or receivers drop it.
    switch (m.Msg) {
    case WM_InstanceCloseRequest:
        // The number is shown in the caption; nothing else may come with it.
        if (!FitsInt32(m.WParam) || m.LParam != 0 || !m.Text.isEmpty() || !m.Body.isEmpty())
            return fail(QStringLiteral("bad fields for message 1115"));
        break;
    case WM_InstanceCopyData:
        if (!FitsInt32(m.WParam) || m.LParam != 0 || !m.Text.isEmpty())
            return fail(QStringLiteral("bad fields for message 74"));
        break;
    default:
        return fail(QStringLiteral("unknown message number %1").arg(m.Msg));
    }
    return m;
}

QString InstanceChannel_Folder() {
    QString base = qEnvironmentVariable("XDG_RUNTIME_DIR");
    QString folder;
    if (!base.isEmpty() && IsPrivateFolder(base))
        folder = QDir(base).filePath(QStringLiteral("vekarn"));
    else
        folder = QDir(QDir::tempPath()).filePath(QStringLiteral("vekarn-%1").arg(getuid()));
    // mkdir with 0700 does nothing to a folder already there; what is there must pass the test below.
    ::mkdir(QFile::encodeName(folder).constData(), 0700);
    return IsPrivateFolder(folder) ? folder : QString();
}

QStringList InstanceChannel_ListPeers(const QString &AFolder) {
    QStringList peers;
    if (AFolder.isEmpty()) return peers;
    const QDir dir(AFolder);
    // QDir::System is needed because sockets are not regular files and Files alone would leave
    // them out. The pattern must fit the name built in Start.
    for (const QString &name : dir.entryList({QStringLiteral("instance-*.sock")}, QDir::System | QDir::Files))
        peers << dir.filePath(name);
    return peers;
}

// Blocks the caller. ATimeoutMs bounds each wait, for the connection and for every round of
// writing, not the call as a whole. True does not mean that the peer accepted the message, since
// no answer is read.
bool InstanceChannel_Send(const QString &ASocketName, const TKtInstanceMessage &AMessage,
                          int32_t ATimeoutMs) {
    QLocalSocket socket;
    socket.connectToServer(ASocketName);
    if (!socket.waitForConnected(ATimeoutMs)) return false;
    const QByteArray bytes = InstanceMessage_Encode(AMessage);
    if (socket.write(bytes) != bytes.size()) return false;
    while (socket.bytesToWrite() > 0)
        if (!socket.waitForBytesWritten(ATimeoutMs)) return false;
    socket.disconnectFromServer();
    return true;
}

// Each peer gets its own socket, owned by AContext, and the handlers share one TProgress. If
// AContext is destroyed while peers are open, their sockets and handlers go with it and ADone is
// not called. With no peers ADone runs before this function returns.
void InstanceChannel_SendAsync(const QStringList &APeers, const TKtInstanceMessage &AMessage,
                               int32_t ATimeoutMs, QObject *AContext, std::function<void(int32_t)> ADone) {
    struct TProgress {
        int32_t Open = 0;
        int32_t Delivered = 0;
        std::function<void(int32_t)> Done;
    };
    auto progress = std::make_shared<TProgress>();
    // Open starts at the full count, so a peer that settles during its own connectToServer cannot
    // bring it to 0 while others are still to be started.
    progress->Open = int32_t(APeers.size());
    progress->Done = std::move(ADone);
    if (APeers.isEmpty()) {
        if (progress->Done) progress->Done(0);
        return;
    }
    // One encoding shared by every socket's write buffer.
    const QByteArray bytes = InstanceMessage_Encode(AMessage);
    for (const QString &peer : APeers) {
        auto *socket = new QLocalSocket(AContext);
        // Counts the first outcome of a socket and ignores later ones, since an error, a
        // disconnect and the timeout can follow one another. With three peers, one of them stale,
        // Open goes from 3 to 0 and Done gets 2.
        auto settle = [socket, progress](bool bDelivered) {
            if (socket->property("vekSettled").toBool()) return;
            socket->setProperty("vekSettled", true);
            progress->Delivered += bDelivered ? 1 : 0;
            socket->deleteLater();
            if (--progress->Open == 0 && progress->Done) progress->Done(progress->Delivered);
        };
        QObject::connect(socket, &QLocalSocket::connected, socket, [socket, bytes] {
            socket->write(bytes);
            // The peer judges the message when the connection ends; the close waits for the bytes.
            socket->disconnectFromServer();
        });
        QObject::connect(socket, &QLocalSocket::disconnected, socket,
                         [socket, settle] { settle(socket->bytesToWrite() == 0); });
        // An error on a socket that is still connected and has nothing left to write is left to
        // the disconnected handler, which counts the message as delivered.
        QObject::connect(socket, &QLocalSocket::errorOccurred, socket, [socket, settle] {
            if (socket->state() == QLocalSocket::UnconnectedState || socket->bytesToWrite() > 0) {
                // Settling must come before abort(), which empties the write buffer and can raise
                // disconnected: in the other order the failed peer would count as delivered.
                settle(false);
                socket->abort();
            }
        });
        QTimer::singleShot(ATimeoutMs, socket, [socket, settle] {
            settle(false);
            socket->abort();
        });
        // Comes last, with the handlers in place, because a local connection may succeed or fail
        // within this call.
        socket->connectToServer(peer);
    }
}

TKtInstanceChannel::TKtInstanceChannel(QObject *AParent) : QObject(AParent), FExpectedUid(getuid()) {}

TKtInstanceChannel::~TKtInstanceChannel() {
    Stop();
}

// May be called again, as the old server is stopped first. After a failure the channel is not
// listening, and FFolder keeps its earlier value.
bool TKtInstanceChannel::Start(const QString &AFolder, const QString &ASuffix) {
    Stop();
    const QString folder = AFolder.isEmpty() ? InstanceChannel_Folder() : AFolder;
    if (folder.isEmpty() || !IsPrivateFolder(folder)) {
        qWarning().noquote() << QStringLiteral("instance channel: no private runtime folder; not listening");
        return false;
    }
    // A socket nobody answers is what a killed instance left behind.
    for (const QString &peer : InstanceChannel_ListPeers(folder)) {
        // The probe connects and leaves without sending a byte, which a listening instance
        // ignores.
        QLocalSocket probe;
        probe.connectToServer(peer);
        if (!probe.waitForConnected(200)) QFile::remove(peer);
    }
    const QString name =
        QDir(folder).filePath(QStringLiteral("instance-%1%2.sock").arg(getpid()).arg(ASuffix));
    // listen() fails on a name whose socket file still exists.
    QLocalServer::removeServer(name);
    FServer = new QLocalServer(this);
    FServer->setSocketOptions(QLocalServer::UserAccessOption);
    if (!FServer->listen(name)) {
        qWarning().noquote() << QStringLiteral("instance channel: cannot listen: ") + FServer->errorString();
        delete FServer;
        FServer = nullptr;
        return false;
    }
    connect(FServer, &QLocalServer::newConnection, this, [this] { OnNewConnection(); });
    FFolder = folder;
    return true;
}

// Sockets handed out by the server are its children and are deleted with it. FFolder stays set.
void TKtInstanceChannel::Stop() {
    if (!FServer) return;
    FServer->close();
    delete FServer;
    FServer = nullptr;
}

QStringList TKtInstanceChannel::OtherPeers() const {
    QStringList peers = InstanceChannel_ListPeers(FFolder);
    peers.removeAll(SocketName());
    return peers;
}

QString TKtInstanceChannel::SocketName() const {
    return FServer ? FServer->fullServerName() : QString();
}

void TKtInstanceChannel::OnNewConnection() {
    while (QLocalSocket *socket = FServer ? FServer->nextPendingConnection() : nullptr) {
        // The kernel supplies these credentials, so they do not depend on what the peer writes. A
        // failed query is treated like a foreign user.
        ucred cred{};
        socklen_t len = sizeof(cred);
        const int fd = int(socket->socketDescriptor());
        if (fd < 0 || getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || len != sizeof(cred) ||
            cred.uid != FExpectedUid) {
            Drop(QStringLiteral("peer is not the same user"));
            socket->abort();
            socket->deleteLater();
            continue;
        }
        socket->setProperty("vekBuffer", QByteArray());
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { OnReadyRead(socket); });
        // What the peer sent is judged once it is done sending, or when it takes too long.
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            // Picks up bytes not yet collected when the connection closed. This call may itself
            // refuse the message as too large, which the vekDone test after it catches.
            OnReadyRead(socket);
            if (socket->property("vekDone").toBool()) return;
            socket->setProperty("vekDone", true);
            const QByteArray bytes = socket->property("vekBuffer").toByteArray();
            // A connection that says nothing is another instance asking whether this one still listens.
            if (bytes.isEmpty()) {
                socket->deleteLater();
                return;
            }
            QString why;
            const std::optional<TKtInstanceMessage> m = InstanceMessage_Decode(bytes, &why);
            socket->deleteLater();
            if (!m) {
                Drop(why);
                return;
            }
            if (OnMessage) OnMessage(*m);
        });
        // The timer's context is the channel, so it can outlive the socket; the guard is null
        // then. The 2000 ms run from acceptance to the end of the message, so a peer still sending
        // after that is dropped too.
        QPointer<QLocalSocket> guard(socket);
        QTimer::singleShot(kReadTimeoutMs, this, [guard] {
            if (!guard || guard->property("vekDone").toBool()) return;
            // Set before abort(), whose disconnected signal would otherwise have the partial
            // message decoded.
            guard->setProperty("vekDone", true);
            Drop(QStringLiteral("peer too slow"));
            guard->abort();
            guard->deleteLater();
        });
    }
}

void TKtInstanceChannel::OnReadyRead(QLocalSocket *ASocket) {
    if (ASocket->property("vekDone").toBool()) return;
    QByteArray buffer = ASocket->property("vekBuffer").toByteArray();
    // The property lets go of its share first, so that the buffer grows in place instead of being copied
    // whole for every piece of a large message.
    ASocket->setProperty("vekBuffer", QByteArray());
    // The limit below is 34 + 65536 + 33554432 = 33620002 bytes: that many still reach the
    // decoder, one more ends the connection.
    buffer += ASocket->readAll();
    // More than the largest message can be is refused at once, without waiting for the end.
    if (buffer.size() > qsizetype(InstanceMessage_HeaderSize2) + InstanceMessage_MaxTextBytes +
                            InstanceMessage_MaxBodyBytes) {
        ASocket->setProperty("vekDone", true);
        Drop(QStringLiteral("too many bytes"));
        ASocket->abort();
        ASocket->deleteLater();
        return;
    }
    ASocket->setProperty("vekBuffer", buffer);
}
