#pragma once
// The internal clipboards shared between the running instances of one user: after every copy the clipboard
// just filled goes, as its byte stream, to every other instance listening on the instance channel; an
// instance that receives one replaces its clipboard of that kind in the current page model's editing state
// (nothing is redrawn: the next paste uses it).
//
// Sending never waits for a peer: the writing goes on in the event loop, each peer with a time limit, and
// a socket nobody answers is passed over. A received stream is checked whole before the clipboard changes;
// a damaged one, one of an unknown kind or one over the size limit is dropped with one line in the log.

#include "Vek4.Buffer.SimpleBuffer.Status.h"

#include <QString>

#include <cstdint>
#include <functional>

class TKtInstanceChannel;
struct TKtInstanceMessage;

class TVek4ClipBoardExchange {
public:
    // AStatus gives the editing state of the current page model, or nullptr when there is none.
    TVek4ClipBoardExchange(TKtInstanceChannel &AChannel,
                           std::function<TrecVek4SimpleBufferInternalStatus *()> AStatus);

    // The clipboard of kind AKind (0 to 3) to every other listening instance; False when nothing was
    // handed on (another kind, no editing state, a stream over the size limit).
    bool Clipboard_CopyDataToExternalWindow(int32_t AKind);
    // A clipboard message from another instance: True when it replaced a clipboard.
    bool MyCopyDataMsg(const TKtInstanceMessage &AMessage);

    // How long one peer may take to accept a whole stream.
    int32_t SendTimeoutMs = 2000;
    // Told, once every peer of a send is settled, how many took the whole stream.
    std::function<void(int32_t AKind, int32_t ADelivered)> OnSent;
    // Told of every clipboard replaced by a received stream.
    std::function<void(int32_t AKind)> OnReceived;

private:
    TKtInstanceChannel &FChannel;
    std::function<TrecVek4SimpleBufferInternalStatus *()> FStatus;
};
