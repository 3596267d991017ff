#pragma once
// The channel between running instances of the program for one user: every instance listens on a local
// socket of its own in the user's private runtime folder (mode 0700), and another process of the same
// user may hand it a message there. A connection from another user is refused on its peer credentials,
// and every field of a message is checked before the message is handed on; anything else is dropped and
// logged.
//
// A message on the wire, little-endian: the magic "VEKM", a 16-bit version (1), the 32-bit message number,
// the two 64-bit parameters, the 32-bit byte length of a UTF-8 text and the text. Nothing follows it.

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
// The clipboard exchange between instances (a text payload).
constexpr uint32_t WM_InstanceCopyData = 74;

struct TKtInstanceMessage {
    uint32_t Msg = 0;
    int64_t WParam = 0;
    int64_t LParam = 0;
    QString Text;

    friend bool operator==(const TKtInstanceMessage &, const TKtInstanceMessage &) = default;
};

// The limits a message must keep.
constexpr int32_t InstanceMessage_HeaderSize = 30;
constexpr int32_t InstanceMessage_MaxTextBytes = 64 * 1024;

QByteArray InstanceMessage_Encode(const TKtInstanceMessage &AMessage);
// The message of exactly these bytes, or nothing (with the reason in AWhy): a wrong magic, version or size,
// an unknown number, parameters outside the number's range, or a text that is not clean UTF-8.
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

class TKtInstanceChannel : public QObject {
public:
    explicit TKtInstanceChannel(QObject *AParent = nullptr);
    ~TKtInstanceChannel() override;

    // Listens on "instance-<pid>.sock" in AFolder (the user's folder when empty), after removing the
    // sockets there that nobody answers any more. False when the folder is unsafe or listening failed.
    bool Start(const QString &AFolder = QString());
    void Stop();
    QString SocketName() const;
    // Each checked message from a same-user peer, in the order they arrive.
    std::function<void(const TKtInstanceMessage &)> OnMessage;
    // The peer's user id is compared with this one (the process's own by default).
    void SetExpectedUid(uint32_t AUid) { FExpectedUid = AUid; }

private:
    QLocalServer *FServer = nullptr;
    uint32_t FExpectedUid;
    void OnNewConnection();
    void OnReadyRead(QLocalSocket *ASocket);
};
