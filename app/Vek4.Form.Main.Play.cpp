// Playing from the main window: the play window over it, a favourite opened and played, and the indicator
// of the sounding note.

#include "Vek4.Form.Main.h"

#include "MidiFile.h"
#include "MyUtils.Melody.h"
#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Component.ScorePanel.h"
#include "Vek4.Edit.CommandTable.h"
#include "Vek4.Form.Main.StatusBar.h"
#include "frmCheckMidioutDevice.h"
#include "frmPlay.h"

#include <QAction>
#include <QCursor>

bool TFormVek4Main::Operation_Play() {
    const bool bAuxInfoWasShowed = AuxInfoIsShowed();
    if (ApplicationOptions().General.bHideAuxInfoWhenPlay) Operation_SetAuxInfoVisibleToNone();
    TVek4PlayWindowHost Host;
    Host.Model = [this] { return GetSimpleBuffer(); };
    Host.SetCaretShow = [this](bool bValue) { SetCaretShow(bValue); };
    Host.RedrawFast = [this] { Redraw_Fast(false); };
    Host.InitPos = [this](const QSize &ASize) { return GetInitPosOfPlayWindow(ASize); };
    Host.LocateCaretToCursorPos = [this] { LocateCaretToCursorPos(); };
    Host.CurrentFileName = [this] { return GetFileNameOpened(); };
    Host.LoadFileAndPlay = [this](const QString &AFileName, float ASpeedRatio) {
        return Operation_LoadFileAndPlay(AFileName, ASpeedRatio);
    };
    if (tbtnPlay) tbtnPlay->setChecked(true);
    ShowDialog_Play(Host);
    if (tbtnPlay) tbtnPlay->setChecked(false);
    SetCaretShow(true);
    if (bAuxInfoWasShowed)
        Operation_SetAuxInfoVisibleToDefault();
    else
        Operation_SetAuxInfoVisibleToNone();
    return false;
}

bool TFormVek4Main::Operation_LoadFileAndPlay(const QString &AFileName, float ASpeedRatio) {
    // Loading resets the play options from the application options; the user's choice stays in force.
    const TrecVek5MakeBufferOptions Saved = MakeBufferOptions_Current();
    if (!Operation_OpenFile(AFileName)) return false;
    MakeBufferOptions_Current() = Saved;
    TVek4SimpleBuffer *M = GetSimpleBuffer();
    if (!M || !M->MakeBufferAndPlay(MakeBufferOptions_Current(), true, true, ASpeedRatio)) return false;
    SetCaretShow(false);
    return true;
}

void TFormVek4Main::UpdatePlayingNote(int32_t APlayingNoteOfBasicBufferIndex) {
    TVek4SimpleBuffer *M = GetSimpleBuffer();
    if (!M) return;
    // Clicks and added ornament notes must not move the indicator; storing their -2 would make the next
    // repaint (of any cause) draw no indicator at all until the next note.
    if (APlayingNoteOfBasicBufferIndex == MidiEvent_NoHighlight) return;
    M->BasicBufferIndexOfPlayingNote = APlayingNoteOfBasicBufferIndex;
    // A dash's marker (dash number above the low 16 bits) moves only the indicator.
    if (APlayingNoteOfBasicBufferIndex < 65536) M->PlayingNote_ScrollToVisible();
    if (ScorePanel) ScorePanel->Redraw(0);
}

TVek4MelodyConfig TFormVek4Main::PlayerConfig() {
    TVek4MelodyConfig Config;
    Config.ShowMessage = [this](const QString &AText) { ShowSoundDeviceMessage(AText); };
    return Config;
}

void TFormVek4Main::ShowSoundDeviceMessage(const QString &AText) {
    // Long enough to be read after the first page appears; the fields it covers come back by themselves.
    constexpr int kShow_ms = 30000;
    if (StatusBar) StatusBar->showMessage(QString(AText).replace(u'\n', u' '), kShow_ms);
}

bool TFormVek4Main::LocateCaretToDevicePos(QPoint APoint) {
    const TVek4SimpleBuffer *M = GetSimpleBuffer();
    if (!M) return false;
    const int32_t Index = M->DevicePosToBufferPos(APoint).BasicIndex;
    if (Index < 0 || !M->Basic_IsNote(Index)) return false;
    LocateCaret(Index);
    return true;
}

bool TFormVek4Main::LocateCaretToCursorPos() {
    if (!ScorePanel) return false;
    return LocateCaretToDevicePos(ScorePanel->PaintBox->mapFromGlobal(QCursor::pos()));
}

void TFormVek4Main::FillCommandTable_Play() {
    TVek4CommandTable &T = *FCommandTable;
    using A = const TVek4CommandArgs &;
    // clang-format off
    T.Fill(QStringLiteral("Operation_Play"), [this](A) { return Operation_Play(); }, [this](A) { return GetSimpleBuffer() != nullptr; });
    // clang-format on

    // The tool button stays down while the play window is open.
    tbtnPlay = new QAction(QStringLiteral("播放"), this);
    tbtnPlay->setObjectName(QStringLiteral("tbtnPlay"));
    tbtnPlay->setCheckable(true);
    connect(tbtnPlay, &QAction::triggered, this,
            [this] { FCommandTable->Run(QStringLiteral("Operation_Play")); });
}
