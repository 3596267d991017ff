#pragma once
// Widgets need an application object; tests that make widgets call this first. Where the program's
// units are at hand it is the program's own, which hands exceptions escaping event handlers to the main
// window (the dialog tests, below the program, make a plain one).

#include "MyUtils.Melody.h"
#if __has_include("Vek4.Application.h")
#include "Vek4.Application.h"
using TVek4TestApplication = TVek4Application;
#else
#include <QApplication>
using TVek4TestApplication = QApplication;
#endif
#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.Basic.FileNames.h"
#include "Vek4.Platform.RecordingMidiDevice.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

inline bool EnsureWidgetApplication() {
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char arg0[] = "vekarn-tests";
        static char *argv[] = {arg0, nullptr};
        new TVek4TestApplication(argc, argv);
    }
    return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
}

// A main window's program folder for one test: widgets exist, ADir is the base folder and holds the
// default options, so the window starts as on any run but the first; the start-work window stays off
// unless a test turns it on. BaseFolder_Clear undoes it.
inline void UseTemporaryProgramFolder(const QTemporaryDir &ADir) {
    ASSERT_TRUE(EnsureWidgetApplication());
    ASSERT_TRUE(ADir.isValid());
    BaseFolder_Set(ADir.path());
    ApplicationOptions().SetToDefault(true);
    ApplicationOptions().General.LastWindowsState.bShowStartWorkWindowWhenStartup = false;
    ASSERT_TRUE(ApplicationOptions().SaveToFile());
}

// The program's player for one test, sending to a recording device with the clock in the test's hands;
// gone again when this goes. An open result other than 0 makes the device fail to open, with AOpenReason
// as the device layer's reason.
class TRecordingPreviewPlayer {
public:
    std::shared_ptr<TKtRecordingMidiDeviceProvider> Provider =
        std::make_shared<TKtRecordingMidiDeviceProvider>();

    explicit TRecordingPreviewPlayer(int32_t AOpenResult = MMSYSERR_NOERROR,
                                     const QString &AOpenReason = {}) {
        Provider->OpenResult = AOpenResult;
        Provider->OpenReason = AOpenReason;
        TVek4MelodyConfig Config;
        Config.ShowMessage = [](const QString &) {};
        Config.DeviceProvider = Provider;
        Config.ModeResetPause_ms = 0;
        Config.bManualTicks = true;
        GlobalVek4Melody() = std::make_unique<TVek4Melody>(Config);
    }
    ~TRecordingPreviewPlayer() { GlobalVek4Melody().reset(); }
    TRecordingPreviewPlayer(const TRecordingPreviewPlayer &) = delete;
    TRecordingPreviewPlayer &operator=(const TRecordingPreviewPlayer &) = delete;
};
