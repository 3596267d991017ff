#pragma once
// "检查播放无声问题": helps a user whose playback is silent: the MIDI output devices found and the result of
// opening the default one at start-up, what to check on the computer, and a demo MIDI file to play with the
// system's own player. Enter and Esc both close it.

#include "Vek4.HMI.ModalDialog.h"

#include <QStringList>

#include <functional>

class QPlainTextEdit;

// The memo's lines from the player's device list and the result of its attempt to open the default device
// (AOpenResult empty: it opened; bTried false: no attempt was made, an empty result line).
QStringList CheckMidiOutDevice_Lines(const QStringList &ADevices, bool bTried, const QString &AOpenResult);

class TFormCheckMidioutDevice : public TVek4ModalDialog {
public:
    // AOpenMidiFile: plays the demo MIDI file with the system's player.
    explicit TFormCheckMidioutDevice(std::function<void()> AOpenMidiFile);
    QPlainTextEdit *memInfo;
};

// Always True.
bool ShowDialog_CheckMidiOutDevice(std::function<void()> AOpenMidiFile);
