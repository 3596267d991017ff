#pragma once
// Work that follows an edit but need not come before its frame (freeing the old model, the toolbar's
// refresh, measuring pages out of view) is posted below the priority of the window's paint request, which
// the toolkit posts at Qt::LowEventPriority: the edited page reaches the screen first.

#include <QCoreApplication>
#include <QEvent>

inline void PostAfterPaint(QObject *AReceiver, QEvent::Type AType) {
    QCoreApplication::postEvent(AReceiver, new QEvent(AType), Qt::LowEventPriority - 1);
}
