#pragma once
// Window messages to the main window. A message is posted as a custom event that carries the
// message number with its two parameters; the main window registers itself as the receiver and
// handles the event in its own event loop, after the code that posted it has returned.

#include <QEvent>

#include <cstdint>

class QObject;

constexpr uint32_t WM_USER = 0x0400;
// A finding of the health-check report chosen (double-clicked): wParam its error kind (1 to 21), lParam its
// index among the results of that kind. Posted by the report, handled by the main window.
constexpr uint32_t WM_HealthCheckupForm_ItemClicked = WM_USER + 600;

class TKtWindowMessageEvent : public QEvent {
public:
    TKtWindowMessageEvent(uint32_t AMsg, intptr_t AWParam, intptr_t ALParam)
        : QEvent(EventType()), Msg(AMsg), WParam(AWParam), LParam(ALParam) {}

    // The one event type of every window message; registered on first use.
    static QEvent::Type EventType();

    uint32_t Msg;
    intptr_t WParam;
    intptr_t LParam;
};

// The object that receives messages posted to the main window; nullptr unregisters. A receiver
// that is destroyed unregisters itself.
void WindowMessage_RegisterMainWindow(QObject *AReceiver);
QObject *WindowMessage_GetMainWindow();

// Posts the message to the main window; false (and nothing posted) when none is registered.
bool WindowMessage_PostToMainWindow(uint32_t AMsg, intptr_t AWParam, intptr_t ALParam);
