#pragma once
// The channel between running instances of the program for one user: every instance listens on a local
// socket of its own in the user's private runtime folder (mode 0700), and another process of the same
// user may hand it a message there. A connection from another user is refused on its peer credentials,
// and every field of a message is checked before the message is handed on; anything else is dropped and
// logged.
//
// A message on the wire, little-endian: the magic "VEKM", a 16-bit version, the 32-bit message number,
// the two 64-bit parameters, the 32-bit byte length of a UTF-8 text, in version 2 the 32-bit byte length
// of a binary body, then the text and the body. Nothing follows it. A message without a body goes as
// version 1.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

class QLocalServer;
class QLocalSocket;

// The close request a same-user peer may send: the running instance ends without the save query.
constexpr uint32_t WM_InstanceCloseRequest = 0x0400 + 91;
// The clipboard exchange between instances: WParam is the clipboard's kind, the body its stream; no text.
constexpr uint32_t WM_InstanceCopyData = 74;

struct TKtInstanceMessage {
    uint32_t Msg = 0;
    int64_t WParam = 0;
    int64_t LParam = 0;
    QString Text;
    QByteArray Body;

    friend bool operator==(const TKtInstanceMessage &, const TKtInstanceMessage &) = default;
};

// The limits a message must keep.
constexpr int32_t InstanceMessage_HeaderSize = 30;
constexpr int32_t InstanceMessage_MaxTextBytes = 64 * 1024;
constexpr int32_t InstanceMessage_HeaderSize2 = 34;
// Room for a clipboard of well over 2,000 attachments.
constexpr int32_t InstanceMessage_MaxBodyBytes = 32 * 1024 * 1024;

QByteArray InstanceMessage_Encode(const TKtInstanceMessage &AMessage);
// The message of exactly these bytes, or nothing (with the reason in AWhy): a wrong magic, version or size,
// an unknown number, parameters outside the number's range, a text that is not clean UTF-8, or a body
// where the number takes none or beyond its limit.
std::optional<TKtInstanceMessage> InstanceMessage_Decode(const QByteArray &ABytes, QString *AWhy = nullptr);

// The user's private folder of the channel: "vekarn" in the runtime folder ($XDG_RUNTIME_DIR, else
// "vekarn-<uid>" in the temporary folder), made with mode 0700. Empty when the folder exists but is not
// the user's own or is open to others.
QString InstanceChannel_Folder();
// The sockets of the instances that listen now (stale ones are not removed here).
QStringList InstanceChannel_ListPeers(const QString &AFolder);
// Sends one message to the instance listening at ASocketName; True when all of it was written.
bool InstanceChannel_Send(const QString &ASocketName, const TKtInstanceMessage &AMessage,
                          int32_t ATimeoutMs = 2000);
// Hands the message to each of APeers without waiting: the writing goes on in the event loop, and a peer
// that does not take all of it within ATimeoutMs, or does not answer at all (a stale socket), is given up.
// ADone, when set, gets the number of peers that took the whole message once every peer is settled.
void InstanceChannel_SendAsync(const QStringList &APeers, const TKtInstanceMessage &AMessage,
                               int32_t ATimeoutMs, QObject *AContext,
                               std::function<void(int32_t ADelivered)> ADone = {});

class TKtInstanceChannel : public QObject {
public:
    explicit TKtInstanceChannel(QObject *AParent = nullptr);
    ~TKtInstanceChannel() override;

    // Listens on "instance-<pid><ASuffix>.sock" in AFolder (the user's folder when empty), after removing
    // the sockets there that nobody answers any more. False when the folder is unsafe or listening failed.
    bool Start(const QString &AFolder = QString(), const QString &ASuffix = QString());
    QString Folder() const { return FFolder; }
    // The sockets of the other instances listening in this channel's folder.
    QStringList OtherPeers() const;
    void Stop();
    QString SocketName() const;
    // Each checked message from a same-user peer, in the order they arrive.
    std::function<void(const TKtInstanceMessage &)> OnMessage;
    // The peer's user id is compared with this one (the process's own by default).
    void SetExpectedUid(uint32_t AUid) { FExpectedUid = AUid; }

private:
    QLocalServer *FServer = nullptr;
    QString FFolder;
    uint32_t FExpectedUid;
    void OnNewConnection();
    void OnReadyRead(QLocalSocket *ASocket);
};
