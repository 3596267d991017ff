/*
 * Keeps one named single-shot timer under the owner and restarts it on each call, so GiveBackKept
 * runs only after a full delay without another call.
 */
#include "Vek4.IdleTrim.h"

#include "MyUtils.BlockArena.Kept.h"

#include <QTimer>

void IdleTrim_AfterRebuild(QObject *AOwner) {
    if (!AOwner) return;
    static const QString Name = QStringLiteral("IdleTrimTimer");
    auto *Timer = AOwner->findChild<QTimer *>(Name, Qt::FindDirectChildrenOnly);
    if (!Timer) {
        Timer = new QTimer(AOwner);
        Timer->setObjectName(Name);
        Timer->setSingleShot(true);
        Timer->setInterval(kIdleTrimDelayMs);
        QObject::connect(Timer, &QTimer::timeout, [] { KtBlockArena::GiveBackKept(); });
    }
    Timer->start();
}
