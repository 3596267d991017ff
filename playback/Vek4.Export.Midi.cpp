/*
 * Renders one song into the global player's buffer and saves the MIDI bytes made from it. Naming
 * the file is a separate step that touches no model. The export shares the player with normal
 * playback, so running playback is stopped before rendering, and a player created here is removed
 * on every way out.
 */
#include "Vek4.Export.Midi.h"

#include "MidiFile.h"
#include "MyUtils.Melody.h"
#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.Basic.FileNames.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Platform.RecordingMidiDevice.h"

#include <memory>

QString ExportMidi_ProposedName(const QString &ABaseName, int32_t ASongCount, int32_t ASongOfCaret) {
    if (ASongCount <= 1) return ABaseName;
    // Song index 0 of several gives number 1 in the name.
    return ABaseName + QStringLiteral(" - 第%1首.mid").arg(ASongOfCaret + 1);
}

TVek4ExportResult Export_SongToMidi(TVek4SimpleBuffer &AModel, int32_t ASong,
                                    const TrecVek5MakeBufferOptions &AOptions, const QString &AFileName) {
    TVek4ExportResult R;
    // Set in advance, so both kinds of failure report the file; only a successful save clears it.
    R.FailedFile = AFileName;
    // Rendering needs the player; without the program's one, a silent player stands in for the export.
    std::unique_ptr<TVek4Melody> &Player = GlobalVek4Melody();
    // Must be read before the player is created: Player refers to the global slot itself, which is
    // filled below.
    const bool bOwnPlayer = !Player;
    if (bOwnPlayer) {
        TVek4MelodyConfig Config;
        Config.DeviceProvider = std::make_shared<TKtRecordingMidiDeviceProvider>(1);
        Config.ModeResetPause_ms = 0;
        Config.ShowMessage = [](const QString &) {};
        Player = std::make_unique<TVek4Melody>(Config);
    } else if (AModel.Melody_IsPlaying())
        AModel.Melody_SetPlayOn(false, 1.0f);

    // The stand-in player goes when the export ends, also when memory runs out on the way.
    const struct TOwnPlayer {
        bool bOwn;
        ~TOwnPlayer() {
            if (bOwn) GlobalVek4Melody().reset();
        }
    } OwnPlayer{bOwnPlayer};

    bool bRendered = false;
    if (ASong >= 0 && ASong < AModel.SectionInfo_GetCount() && !AModel.Song_IsEmpty(ASong)) {
        // The caret's song has its own render call; another song needs a buffer update after a
        // successful render, before the bytes are read.
        if (ASong == AModel.GetSongOfCaret())
            bRendered = AModel.Melody_MakeBuffer_FromSongOfCaret(AOptions);
        else if ((bRendered = AModel.Melody_MakeBuffer_ForAnySong(ASong, AOptions)))
            AModel.Melody_UpdateBuffer();
    }
    if (!bRendered)
        R.Reason = QStringLiteral("该曲没有任何音符可供播放.");
    else {
        const QByteArray Bytes = Player->MidiWrite()->ToBytes();
        if (File_SaveAllBytes(AFileName, Bytes, &R.Reason)) {
            R.bOK = true;
            R.Files << AFileName;
            R.FailedFile.clear();
        }
    }
    return R;
}
