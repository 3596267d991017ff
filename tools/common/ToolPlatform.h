#pragma once
// The developer tools draw into images and files and show no window: without a display to connect to they
// pick Qt's offscreen platform instead of aborting. A platform chosen by the caller is left alone.

#include <QByteArray>
#include <QtGlobal>

inline void Tool_UseOffscreenWithoutDisplay() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}
