#pragma once
// The computer keyboard as a small piano. While enabled, every key press and release of the application is
// taken away from the windows (shortcuts too, so no menu fires; Alt combinations still pass to the system
// keys): 45 keys of the main keyboard and 21 of the numeric block are reported as notes going down and up,
// presses of other keys as such. It makes no sound: its owner plays and records the notes.
//
// Key codes are translated before they are looked up, so that the numeric block gives its numeric codes
// (96..105, 110) whatever the Num Lock state, the separate arrow keys 128..131, the numeric Enter 124, the
// main Enter 125, Space 127 and Tab 126.

#include "MyUtils.Keyboard.h"

#include <cstdint>
#include <functional>
#include <memory>

// NoteIndex: the MIDI note; Key: the translated code; bAtLeftKB: the main keyboard (else the numeric block);
// KeyIndex: the key's row in its table; NewNoteIndex: 0 going down, -1 going up.
using TQuorvinSoundKeyEvent = std::function<void(int32_t NoteIndex, uint16_t Key, bool bAtLeftKB,
                                                 int32_t KeyIndex, int32_t NewNoteIndex)>;
using TQuorvinOtherKeyEvent = std::function<void(uint16_t Key)>;

// The code the piano's tables are searched with.
uint16_t QuorvinKey_TranslateKey(uint16_t AKey, bool bExtended);

class TQuorvinKey {
public:
    static constexpr int32_t LeftKBKeyCount = 45;
    static constexpr int32_t RightKBKeyCount = 21;

    // Disabled.
    TQuorvinKey();
    // Disables first: the keys go back to the windows.
    ~TQuorvinKey();
    TQuorvinKey(const TQuorvinKey &) = delete;
    TQuorvinKey &operator=(const TQuorvinKey &) = delete;

    bool GetEnabled() const { return FEnabled; }
    void SetEnabled(bool Value);

    TQuorvinSoundKeyEvent OnSoundKeyDown;
    TQuorvinSoundKeyEvent OnSoundKeyUp;
    TQuorvinOtherKeyEvent OnOtherKey;

    // The Num Lock toggle of the keyboard, read through the X keyboard extension; False where it cannot be
    // read (another platform, no X display). Setting it does nothing where it cannot act.
    bool GetNumLockOn() const;
    void SetNumLockOn(bool Value);

    void KeyStatus_Clear_All();
    void KeyStatus_Clear_LeftKB();
    void KeyStatus_Clear_RightKB();
    // The first row whose key is down, -1 when none.
    int32_t KeyStatus_FindKeyDown_LeftKB() const;
    int32_t KeyStatus_FindKeyDown_RightKB() const;

    // The row of a translated key code, -1 when absent.
    static int32_t FindKey_LeftKB(uint16_t Key);
    static int32_t FindKey_RightKB(uint16_t Key);
    // The note of a row, -1 outside the table.
    static int32_t GetNoteIndexFromKeyIndex_LeftKB(int32_t KeyIndex);
    static int32_t GetNoteIndexFromKeyIndex_RightKB(int32_t KeyIndex);

    // One key message as the piano takes it: key-downs and key-ups are swallowed (True), repeated
    // key-downs dropped, the rest reported. The message keeps the translated code. Other messages pass.
    bool HandleKeyMessage(TKtKeyMessage &AMessage);

private:
    class TFilter;
    // Reports through a handler; a handler that throws leaves the keyboard to the windows.
    template <class TCall> void Report(TCall &&ACall);

    bool FEnabled = false;
    std::unique_ptr<TFilter> FFilter;
};
