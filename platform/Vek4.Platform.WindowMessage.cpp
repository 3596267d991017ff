/*
 * Keeps one receiver for the whole process and delivers window messages to it through Qt's event
 * queue.
 */
#include "Vek4.Platform.WindowMessage.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>

namespace {
QPointer<QObject> &MainWindowReceiver() {
    // QPointer turns null when the object is destroyed, so posting then returns false.
    static QPointer<QObject> Receiver;
    return Receiver;
}
} // namespace

QEvent::Type TKtWindowMessageEvent::EventType() {
    // Static, because each registration would hand out a different number.
    static const QEvent::Type Type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return Type;
}

void WindowMessage_RegisterMainWindow(QObject *AReceiver) {
    MainWindowReceiver() = AReceiver;
}

QObject *WindowMessage_GetMainWindow() {
    return MainWindowReceiver().data();
}

bool WindowMessage_PostToMainWindow(uint32_t AMsg, intptr_t AWParam, intptr_t ALParam) {
    QObject *Receiver = MainWindowReceiver().data();
    if (Receiver == nullptr) return false;
    // The event must be on the heap: the queue takes ownership and deletes it.
    QCoreApplication::postEvent(Receiver, new TKtWindowMessageEvent(AMsg, AWParam, ALParam));
    return true;
}
