/*
 * Passes clipboards between running instances of the program as messages on an instance channel.
 * Sending turns one kind of clipboard in the current status into a byte stream and posts it to the
 * other peers; receiving checks the message and loads its body into this instance's status. Both
 * directions fetch the status through the same callback at each call.
 */
#include "Vek4.Edit.ClipBoardExchange.h"

#include "Vek4.Edit.ClipBoardStream.h"
#include "Vek4.Platform.InstanceChannel.h"

#include <QDebug>

namespace {

void Drop(const QString &AWhy) {
    qWarning().noquote() << QStringLiteral("clipboard exchange: received clipboard dropped: ") + AWhy;
}

} // namespace

TVek4ClipBoardExchange::TVek4ClipBoardExchange(TKtInstanceChannel &AChannel,
                                               std::function<TrecVek4SimpleBufferInternalStatus *()> AStatus)
    : FChannel(AChannel), FStatus(std::move(AStatus)) {}

bool TVek4ClipBoardExchange::Clipboard_CopyDataToExternalWindow(int32_t AKind) {
    const TrecVek4SimpleBufferInternalStatus *Status = FStatus ? FStatus() : nullptr;
    QByteArray Stream;
    if (!Status || !ClipBoard_ToMemeoryStream(*Status, AKind, Stream)) return false;
    // A body of exactly the maximum size still goes out; one byte more is refused.
    if (Stream.size() > InstanceMessage_MaxBodyBytes) {
        qWarning().noquote()
            << QStringLiteral("clipboard exchange: clipboard of %1 bytes not sent").arg(Stream.size());
        return false;
    }
    TKtInstanceMessage Message;
    Message.Msg = WM_InstanceCopyData;
    Message.WParam = AKind;
    Message.Body = std::move(Stream);
    // The completion lambda holds its own copy of the handler, so it never reaches back into this
    // object.
    auto Sent = OnSent;
    InstanceChannel_SendAsync(FChannel.OtherPeers(), Message, SendTimeoutMs, &FChannel,
                              [Sent, AKind](int32_t ADelivered) {
                                  if (Sent) Sent(AKind, ADelivered);
                              });
    // True means the send was started; the delivery count comes later through OnSent.
    return true;
}

bool TVek4ClipBoardExchange::MyCopyDataMsg(const TKtInstanceMessage &AMessage) {
    if (AMessage.Msg != WM_InstanceCopyData) return false;
    const int32_t Kind = int32_t(AMessage.WParam);
    TrecVek4SimpleBufferInternalStatus *Status = FStatus ? FStatus() : nullptr;
    if (Kind < 0 || Kind > 3) {
        Drop(QStringLiteral("no clipboard of kind %1").arg(AMessage.WParam));
        return false;
    }
    if (!Status) {
        Drop(QStringLiteral("no document"));
        return false;
    }
    QString Why;
    if (!ClipBoard_FromMemeoryStream(*Status, Kind, AMessage.Body, &Why)) {
        Drop(Why);
        return false;
    }
    // Runs only after the stream has loaded.
    if (OnReceived) OnReceived(Kind);
    return true;
}
