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
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kMagic[4] = {'V', 'E', 'K', 'M'};
constexpr uint16_t kVersion = 1;
// A peer that connects and then says nothing is not waited for longer than this.
constexpr int32_t kReadTimeoutMs = 2000;

void Drop(const QString &AWhy) {
    qWarning().noquote() << QStringLiteral("instance channel: message dropped: ") + AWhy;
}

bool FitsInt32(int64_t AValue) {
    return AValue >= std::numeric_limits<int32_t>::min() && AValue <= std::numeric_limits<int32_t>::max();
}

// The folder is a real directory of this user that nobody else may enter.
bool IsPrivateFolder(const QString &AFolder) {
    struct stat st {};
    if (lstat(QFile::encodeName(AFolder).constData(), &st) != 0) return false;
    return S_ISDIR(st.st_mode) && st.st_uid == getuid() && (st.st_mode & 077) == 0;
}

} // namespace

QByteArray InstanceMessage_Encode(const TKtInstanceMessage &AMessage) {
    const QByteArray text = AMessage.Text.toUtf8();
    QByteArray bytes(InstanceMessage_HeaderSize, '\0');
    char *p = bytes.data();
    memcpy(p, kMagic, 4);
    qToLittleEndian<uint16_t>(kVersion, p + 4);
    qToLittleEndian<uint32_t>(AMessage.Msg, p + 6);
    qToLittleEndian<int64_t>(AMessage.WParam, p + 10);
    qToLittleEndian<int64_t>(AMessage.LParam, p + 18);
    qToLittleEndian<uint32_t>(uint32_t(text.size()), p + 26);
    return bytes + text;
}

std::optional<TKtInstanceMessage> InstanceMessage_Decode(const QByteArray &ABytes, QString *AWhy) {
    const auto fail = [AWhy](const QString &AReason) -> std::optional<TKtInstanceMessage> {
        if (AWhy) *AWhy = AReason;
        return std::nullopt;
    };
    if (ABytes.size() < InstanceMessage_HeaderSize) return fail(QStringLiteral("short header"));
    const char *p = ABytes.constData();
    if (memcmp(p, kMagic, 4) != 0) return fail(QStringLiteral("bad magic"));
    if (qFromLittleEndian<uint16_t>(p + 4) != kVersion) return fail(QStringLiteral("bad version"));
    TKtInstanceMessage m;
    m.Msg = qFromLittleEndian<uint32_t>(p + 6);
    m.WParam = qFromLittleEndian<int64_t>(p + 10);
    m.LParam = qFromLittleEndian<int64_t>(p + 18);
    const uint32_t textSize = qFromLittleEndian<uint32_t>(p + 26);
    if (textSize > uint32_t(InstanceMessage_MaxTextBytes)) return fail(QStringLiteral("text too long"));
    if (ABytes.size() != InstanceMessage_HeaderSize + qsizetype(textSize))
        return fail(QStringLiteral("size does not match"));
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    m.Text = utf8.decode(ABytes.mid(InstanceMessage_HeaderSize));
    if (utf8.hasError()) return fail(QStringLiteral("text is not UTF-8"));
    for (QChar c : m.Text)
        if (c.category() == QChar::Other_Control && c != u'\r' && c != u'\n' && c != u'\t')
            return fail(QStringLiteral("control character in text"));
    switch (m.Msg) {
    case WM_InstanceCloseRequest:
        // The number is shown in the caption; nothing else may come with it.
        if (!FitsInt32(m.WParam) || m.LParam != 0 || !m.Text.isEmpty())
            return fail(QStringLiteral("bad fields for message 1115"));
        break;
    case WM_InstanceCopyData:
        if (!FitsInt32(m.WParam) || m.LParam != 0) return fail(QStringLiteral("bad fields for message 74"));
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
    for (const QString &name : dir.entryList({QStringLiteral("instance-*.sock")}, QDir::System | QDir::Files))
        peers << dir.filePath(name);
    return peers;
}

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

TKtInstanceChannel::TKtInstanceChannel(QObject *AParent) : QObject(AParent), FExpectedUid(getuid()) {}

TKtInstanceChannel::~TKtInstanceChannel() {
    Stop();
}

bool TKtInstanceChannel::Start(const QString &AFolder) {
    Stop();
    const QString folder = AFolder.isEmpty() ? InstanceChannel_Folder() : AFolder;
    if (folder.isEmpty() || !IsPrivateFolder(folder)) {
        qWarning().noquote() << QStringLiteral("instance channel: no private runtime folder; not listening");
        return false;
    }
    // A socket nobody answers is what a killed instance left behind.
    for (const QString &peer : InstanceChannel_ListPeers(folder)) {
        QLocalSocket probe;
        probe.connectToServer(peer);
        if (!probe.waitForConnected(200)) QFile::remove(peer);
    }
    const QString name = QDir(folder).filePath(QStringLiteral("instance-%1.sock").arg(getpid()));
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
    return true;
}

void TKtInstanceChannel::Stop() {
    if (!FServer) return;
    FServer->close();
    delete FServer;
    FServer = nullptr;
}

QString TKtInstanceChannel::SocketName() const {
    return FServer ? FServer->fullServerName() : QString();
}

void TKtInstanceChannel::OnNewConnection() {
    while (QLocalSocket *socket = FServer ? FServer->nextPendingConnection() : nullptr) {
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
        QPointer<QLocalSocket> guard(socket);
        QTimer::singleShot(kReadTimeoutMs, this, [guard] {
            if (!guard || guard->property("vekDone").toBool()) return;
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
    buffer += ASocket->readAll();
    // More than the largest message can be is refused at once, without waiting for the end.
    if (buffer.size() > InstanceMessage_HeaderSize + InstanceMessage_MaxTextBytes) {
        ASocket->setProperty("vekDone", true);
        Drop(QStringLiteral("too many bytes"));
        ASocket->abort();
        ASocket->deleteLater();
        return;
    }
    ASocket->setProperty("vekBuffer", buffer);
}
