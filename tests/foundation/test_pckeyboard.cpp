/*
 * These tests cover the path by which a computer key becomes a note in numbered notation, first
 * stage by stage and then joined up. A Qt key event becomes a Windows-style key message, the key
 * filter drops repeats and renames keypad keys, and the virtual key with its shift state is then
 * looked up as a pitch. The lookup also depends on the chosen letter layout and on an octave shift
 * that outlives a single call, so a test that changes the shift has to bring it back to 0.
 * Expected pitches are written as short texts such as "5 -1", digit first and octave second.
 */
#include "Vek4.Basic.DocumentScope.h"
#include "Vek4.PCKeyboard.h"

#include <QInputDevice>
#include <QKeyEvent>

#include <gtest/gtest.h>

#include <string>

namespace {

// "5 -1", "rest 0", "drum 0", "none": what a key enters.
std::string Entered(const TrecVek4Pitch &P) {
    // Validity comes first because a key that enters nothing is reported through an invalid pitch,
    // whose digit and octave would say nothing useful.
    if (!P.IsValid()) return "none";
    // The returned text has no place for an accidental, so an unexpected one is reported here or
    // it would go unnoticed.
    EXPECT_EQ(P.Accidental, ssNone);
    std::string Head = P.Digit == Digit0      ? "rest"
                       : P.Digit == DigitDrum ? "drum"
                                              : std::to_string(int(P.Digit));
    // The octave is written for rests and drums too, which lets the octave shift tests see that
    // these move as well: "rest 0" becomes "rest 1".
    return Head + " " + std::to_string(int(P.Octave));
}

// Looks a key up with the layout passed in, so the result does not depend on the application
// option. It also holds the lookup to its contract: the returned flag must agree with the validity
// of the pitch it filled in.
std::string KeyToNote(uint16_t Key, TShiftState Shift, bool bFourOctave) {
    TrecVek4Pitch P;
    const bool bResult = PCKeyboard_KeyToNote(Key, Shift, bFourOctave, P);
    EXPECT_EQ(bResult, P.IsValid());
    return Entered(P);
}

// Sets the octave shift for one test and brings it back to 0.
class TOctaveShift {
public:
    // Steps through the cycle until the wanted shift comes up. From 0 the order is -1, 1, 0, so
    // asking for 1 takes two steps. A value outside -1 to 1 never comes up and the loop would not
    // end.
    explicit TOctaveShift(int32_t AShift) {
        while (PCKeyboard_GetOctaveShift() != AShift)
            PCKeyboard_CycleOctaveShift();
    }
    // Leaving the scope finishes the cycle: one step from 1, two steps from -1. Without this the
    // shift would leak into later lookups, whose expected octaves assume 0.
    ~TOctaveShift() {
        while (PCKeyboard_GetOctaveShift() != 0)
            PCKeyboard_CycleOctaveShift();
    }
};

const TShiftState None{}, Shift{ssShift}, Alt{ssAlt}, Ctrl{ssCtrl};

// Key events name their own keyboard, so none has to be made up by Qt behind the test's back.
QKeyEvent MakeKeyEvent(QEvent::Type Type, int QtKey, Qt::KeyboardModifiers Modifiers, bool bAutoRepeat,
                       quint32 ScanCode = 0) {
    // The event keeps a pointer to its device, so the device is static and outlives the events
    // returned from here.
    static const QInputDevice Keyboard(QStringLiteral("test keyboard"), 1,
                                       QInputDevice::DeviceType::Keyboard);
    // The native virtual key, native modifiers and text are left empty. A translation under test
    // can therefore draw on the Qt key, the modifiers and the scan code, but not on these.
    return QKeyEvent(Type, QtKey, Modifiers, ScanCode, 0, 0, QString(), bAutoRepeat, 1, &Keyboard);
}

} // namespace

// Runs the same keys through both layouts. The letter and digit rows change octave with the
// layout, while the rest, drum and refused keys must not.
TEST(PCKeyboardKeyToNote, LetterRowsAndDigitsInBothLayouts) {
    struct TLayout {
        bool bFourOctave;
        // The octave expected for each row of keys. With three octaves the digit row and the A row
        // share octave 0; with four, each row has its own, from 1 down to -2.
        int Digits, Q, A, Z;
    };
    for (const TLayout &L : {TLayout{false, 0, 1, 0, -1}, TLayout{true, 1, 0, -1, -2}}) {
        SCOPED_TRACE(L.bFourOctave ? "four octaves" : "three octaves");
        // The place of a key in its string is its degree. 'E' is third in "QWERTYU", so it must
        // give "3 1" with three octaves and "3 0" with four.
        const std::pair<const char *, int> Rows[] = {
            {"1234567", L.Digits}, {"QWERTYU", L.Q}, {"ASDFGHJ", L.A}, {"ZXCVBNM", L.Z}};
        for (const auto &[Keys, Octave] : Rows)
            for (int Degree = 1; Degree <= 7; ++Degree)
                EXPECT_EQ(KeyToNote(uint16_t(Keys[Degree - 1]), None, L.bFourOctave),
                          std::to_string(Degree) + " " + std::to_string(Octave))
                    << Keys[Degree - 1];

        // The shift state has to match exactly. Shift+X is a drum, but adding Ctrl turns it into
        // nothing, and even a held mouse button (ssLeft) stops Q from entering a note.
        const std::tuple<uint16_t, TShiftState, const char *> Cases[] = {
            {'0', None, "rest 0"},
            {'8', None, "drum 0"},
            {'X', Shift, "drum 0"},
            {'9', None, "none"},
            {'I', None, "none"},
            {'K', None, "none"},
            {'Z', Shift, "none"},
            {'Q', Shift, "none"},
            {'Q', Ctrl, "none"},
            {'Q', Alt, "none"},
            {'1', Shift, "none"},
            {'X', TShiftState{ssShift, ssCtrl}, "none"},
            {'Q', TShiftState{ssLeft}, "none"},
        };
        for (const auto &[Key, State, Expected] : Cases)
            EXPECT_EQ(KeyToNote(Key, State, L.bFourOctave), Expected) << Key << " " << State.ToInteger();
    }
}

TEST(PCKeyboardKeyToNote, KeypadIsTheSameInBothLayouts) {
    // The pitches climb through the keypad: 0, decimal and Enter give 5, 6 and 7 of octave -1, the
    // digits start octave 0 at 1, and 8, 9 and plus give 1, 2 and 3 of octave 1. Alt with the top
    // row continues with 4 to 7. The keypad Enter arrives as VK_F13, which keeps it apart from
    // VK_RETURN, a key that must enter nothing.
    const std::tuple<uint16_t, TShiftState, const char *> Cases[] = {
        {VK_NUMPAD0, None, "5 -1"},  {VK_NUMPAD1, None, "1 0"},
        {VK_NUMPAD4, None, "4 0"},   {VK_NUMPAD7, None, "7 0"},
        {VK_NUMPAD8, None, "1 1"},   {VK_NUMPAD9, None, "2 1"},
        {VK_ADD, None, "3 1"},       {VK_DECIMAL, None, "6 -1"},
        {VK_F13, None, "7 -1"},      {VK_MULTIPLY, None, "rest 0"},
        {VK_NUMLOCK, Alt, "4 1"},    {VK_DIVIDE, Alt, "5 1"},
        {VK_MULTIPLY, Alt, "6 1"},   {VK_SUBTRACT, Alt, "7 1"},
        {VK_SUBTRACT, None, "none"}, {VK_DIVIDE, None, "none"},
        {VK_NUMLOCK, None, "none"},  {VK_RETURN, None, "none"},
        {VK_NUMPAD5, Alt, "none"},   {VK_SUBTRACT, TShiftState{ssAlt, ssShift}, "none"},
        {VK_ADD, Shift, "none"},
    };
    for (bool bFourOctave : {false, true})
        for (const auto &[Key, State, Expected] : Cases)
            EXPECT_EQ(KeyToNote(Key, State, bFourOctave), Expected) << Key << " " << State.ToInteger();
}

TEST(PCKeyboardKeyToNote, DrumNoteIsThePlainMark) {
    TrecVek4Pitch P;
    // Asserted rather than expected, because the drum fields below mean something only if the key
    // gave a pitch.
    ASSERT_TRUE(PCKeyboard_KeyToNote('8', None, false, P));
    EXPECT_TRUE(P.IsDrum());
    EXPECT_TRUE(P.DrumPitch.DrumChar.isNull());
    EXPECT_FALSE(P.DrumPitch.bUseCoreFont);
}

TEST(PCKeyboardKeyToNote, LayoutComesFromTheApplicationOption) {
    const TVek4DocumentScope Scope;
    TrecVek4Pitch P;
    OptionHook_NoteKeysHaveFourOctave().Set(false);
    // This overload takes no layout and reads the option on each call. Z therefore drops from
    // octave -1 to -2 as soon as the option changes, with no other step between.
    PCKeyboard_KeyToNote('Z', None, P);
    EXPECT_EQ(Entered(P), "1 -1");
    OptionHook_NoteKeysHaveFourOctave().Set(true);
    PCKeyboard_KeyToNote('Z', None, P);
    EXPECT_EQ(Entered(P), "1 -2");
}

TEST(PCKeyboardOctaveShift, CyclesAndMovesEveryEnteredPitch) {
    // The whole test counts from 0, so a shift left behind by an earlier test shows up here first.
    EXPECT_EQ(PCKeyboard_GetOctaveShift(), 0);
    std::vector<int32_t> Seen;
    for (int I = 0; I < 3; ++I) {
        PCKeyboard_CycleOctaveShift();
        Seen.push_back(PCKeyboard_GetOctaveShift());
    }
    EXPECT_EQ(Seen, (std::vector<int32_t>{-1, 1, 0}));

    {
        // Each shift lives in its own block, so its destructor has returned the shift to 0 before
        // the next one starts.
        TOctaveShift Up(1);
        // The shift is added to the octave of the layout: Q is in octave 1 with three octaves, and
        // 1 + 1 gives 2.
        EXPECT_EQ(KeyToNote('Q', None, false), "1 2");
        EXPECT_EQ(KeyToNote('0', None, false), "rest 1");
        EXPECT_EQ(KeyToNote('8', None, false), "drum 1");
        EXPECT_EQ(KeyToNote(VK_NUMPAD8, None, true), "1 2");
        // The shift moves pitches but does not make one: a refused key stays refused.
        EXPECT_EQ(KeyToNote('Q', Shift, false), "none");
    }
    {
        TOctaveShift Down(-1);
        // Z is in octave -2 with four octaves, so a shift of -1 takes it to -3, the lowest octave
        // a pitch can have.
        EXPECT_EQ(KeyToNote('Z', None, true), "1 -3");
        EXPECT_EQ(KeyToNote('1', None, false), "1 -1");
    }
    EXPECT_EQ(PCKeyboard_GetOctaveShift(), 0);
}

TEST(PCKeyboardRemapKeypadKeys, SwallowsRepeatsAndRemapsTheKeypad) {
    constexpr uint32_t Ext = KeyMessage_ExtendedBit, Repeat = KeyMessage_PreviousStateBit;
    // A key-up carries the "was down" bit as well as the transition bit, so the filter must not
    // take that bit alone as a sign of a repeat.
    constexpr uint32_t Up = KeyMessage_PreviousStateBit | KeyMessage_TransitionBit;
    struct TCase {
        uint32_t Msg;
        uint16_t Key;
        uint32_t Flags;
        uint16_t NewKey; // 0 and Result 1 when swallowed
    };
    // The extended bit tells the navigation block from the keypad, since both send the same key
    // codes when NumLock is off. Left with the bit stays VK_LEFT; without it, it becomes
    // VK_NUMPAD4. Repeats are dropped except for arrow codes, which is why a held keypad 4 repeats
    // with NumLock off but not with it on. Home is not an arrow, so its repeat is dropped even in
    // the navigation block.
    const TCase Cases[] = {
        {WM_KEYDOWN, 'A', 0, 'A'},
        {WM_KEYDOWN, 'A', Repeat, 0},
        {WM_KEYDOWN, VK_LEFT, Ext | Repeat, VK_LEFT}, // arrows of the navigation block repeat
        {WM_KEYDOWN, VK_LEFT, Repeat, VK_NUMPAD4},    // keypad 4, NumLock off: repeats, remapped
        {WM_KEYDOWN, VK_NUMPAD4, Repeat, 0},          // keypad 4, NumLock on
        {WM_KEYDOWN, VK_HOME, Ext | Repeat, 0},
        {WM_KEYDOWN, VK_RETURN, Ext, VK_F13},
        {WM_KEYDOWN, VK_RETURN, 0, VK_RETURN},
        {WM_KEYDOWN, VK_CLEAR, 0, VK_NUMPAD5},
        {WM_KEYDOWN, VK_CLEAR, Ext, VK_NUMPAD5},
        {WM_KEYUP, VK_INSERT, Up, VK_NUMPAD0}, // key-ups always say "was down"
        {WM_KEYUP, VK_RETURN, Up | Ext, VK_F13},
        {WM_KEYDOWN, VK_END, 0, VK_NUMPAD1},
        {WM_KEYDOWN, VK_DOWN, 0, VK_NUMPAD2},
        {WM_KEYDOWN, VK_NEXT, 0, VK_NUMPAD3},
        {WM_KEYDOWN, VK_RIGHT, 0, VK_NUMPAD6},
        {WM_KEYDOWN, VK_HOME, 0, VK_NUMPAD7},
        {WM_KEYDOWN, VK_UP, 0, VK_NUMPAD8},
        {WM_KEYDOWN, VK_PRIOR, 0, VK_NUMPAD9},
        {WM_KEYDOWN, VK_DELETE, 0, VK_DECIMAL},
        {WM_KEYDOWN, VK_DELETE, Ext, VK_DELETE},
        {WM_KEYDOWN, VK_INSERT, Ext, VK_INSERT},
        {WM_SYSKEYDOWN, 'A', Repeat, 'A'}, // other messages pass untouched
        {WM_SYSKEYDOWN, VK_LEFT, 0, VK_LEFT},
    };
    for (const TCase &C : Cases) {
        // The 1 is the repeat count that Windows keeps in the low bits of LParam; the flag bits
        // are added on top.
        TKtKeyMessage M{C.Msg, C.Key, 1 | C.Flags, 0};
        PCKeyboard_RemapKeypadKeys(M);
        EXPECT_EQ(M.WParam, C.NewKey) << C.Msg << " " << C.Key << " " << C.Flags;
        // Result 1 is how the filter tells its caller to stop, so it must stay 0 for each message
        // that is passed on, renamed or not.
        EXPECT_EQ(M.Result, C.NewKey == 0 ? 1 : 0) << C.Msg << " " << C.Key << " " << C.Flags;
        EXPECT_EQ(M.Msg, C.Msg);
    }
}

TEST(QtKeyTranslation, KeypadShiftedDigitsAndLayouts) {
    const Qt::KeyboardModifiers Pad = Qt::KeypadModifier;
    struct TCase {
        int QtKey;
        Qt::KeyboardModifiers Modifiers;
        quint32 ScanCode;
        uint16_t Key;
    };
    // A scan code of 0 means the place of the key is unknown. The place is used when the Qt key
    // does not name a digit or Latin letter: codes 10 to 19 are the digit row, so 12 gives '3'.
    // Without a scan code a Cyrillic letter gives 0, no key. The keypad modifier separates keypad
    // 4 from the digit 4 and keypad Left from the arrow, while Key_Enter means the keypad key with
    // or without it.
    const TCase Cases[] = {
        {Qt::Key_4, Pad, 0, VK_NUMPAD4},
        {Qt::Key_0, Pad, 0, VK_NUMPAD0},
        {Qt::Key_Left, Pad, 0, VK_NUMPAD4}, // NumLock off
        {Qt::Key_Insert, Pad, 0, VK_NUMPAD0},
        {Qt::Key_Delete, Pad, 0, VK_DECIMAL},
        {Qt::Key_Clear, Pad, 0, VK_NUMPAD5},
        {Qt::Key_Enter, Pad, 0, VK_F13},
        {Qt::Key_Enter, {}, 0, VK_F13},
        {Qt::Key_Period, Pad, 0, VK_DECIMAL},
        {Qt::Key_Comma, Pad, 0, VK_DECIMAL},
        {Qt::Key_Asterisk, Pad, 0, VK_MULTIPLY},
        {Qt::Key_Plus, Pad, 0, VK_ADD},
        {Qt::Key_Minus, Pad, 0, VK_SUBTRACT},
        {Qt::Key_Slash, Pad, 0, VK_DIVIDE},
        {Qt::Key_NumLock, {}, 0, VK_NUMLOCK},
        {Qt::Key_Left, {}, 0, VK_LEFT},
        {Qt::Key_Delete, {}, 0, VK_DELETE},
        {Qt::Key_PageUp, {}, 0, VK_PRIOR},
        {Qt::Key_Return, {}, 0, VK_RETURN},
        {Qt::Key_Asterisk, Qt::ShiftModifier, 0, '8'},
        {Qt::Key_Exclam, Qt::ShiftModifier, 0, '1'},
        {Qt::Key_At, Qt::ShiftModifier, 0, '2'},
        {Qt::Key_ParenRight, Qt::ShiftModifier, 0, '0'},
        {Qt::Key_Minus, {}, 0, VK_OEM_MINUS},
        {Qt::Key_Plus, Qt::ShiftModifier, 0, VK_OEM_PLUS},
        {Qt::Key_Period, {}, 0, VK_OEM_PERIOD},
        {Qt::Key_QuoteLeft, {}, 0, VK_OEM_3},
        {Qt::Key_AsciiTilde, Qt::ShiftModifier, 0, VK_OEM_3},
        {Qt::Key_Q, Qt::ShiftModifier, 0, 'Q'},
        {Qt::Key_7, {}, 0, '7'},
        {Qt::Key_F1, {}, 0, VK_F1},
        {Qt::Key_F12, {}, 0, VK_F12},
        {Qt::Key_Backtab, Qt::ShiftModifier, 0, VK_TAB},
        {Qt::Key_Space, {}, 0, VK_SPACE},
        {Qt::Key_Escape, {}, 0, VK_ESCAPE},
        // The digit row by its place: '&' and '"' are the unshifted 1 and 3 of a French layout, and
        // '§' is Shift+3 on a German one.
        {Qt::Key_Ampersand, {}, 10, '1'},
        {Qt::Key_QuoteDbl, {}, 12, '3'},
        {Qt::Key_section, Qt::ShiftModifier, 12, '3'},
        {Qt::Key_ParenRight, Qt::ShiftModifier, 19, '0'},
        // A layout without Latin letters: the letter of the key's place.
        {0x0439, {}, 24, 'Q'},
        {0x044f, {}, 52, 'Z'},
        {Qt::Key_A, {}, 24, 'A'}, // a Latin letter wins over its place
        {0x0439, {}, 0, 0},
        {Qt::Key_VolumeUp, {}, 0, 0},
    };
    for (const TCase &C : Cases)
        EXPECT_EQ(QtKeyToVirtualKey(C.QtKey, C.Modifiers, C.ScanCode), C.Key)
            << std::hex << C.QtKey << " " << C.Modifiers.toInt() << " " << std::dec << C.ScanCode;

    EXPECT_EQ((ShiftStateFromQt(Qt::ShiftModifier | Qt::AltModifier)), (TShiftState{ssShift, ssAlt}));
    EXPECT_EQ(ShiftStateFromQt(Qt::ControlModifier).ToInteger(), 4);
    // The keypad modifier must vanish here. The pitch lookup wants an empty state for plain keypad
    // keys, so a leftover member would silence the whole keypad.
    EXPECT_TRUE(ShiftStateFromQt(Qt::KeypadModifier | Qt::MetaModifier | Qt::GroupSwitchModifier).IsEmpty());
    EXPECT_EQ(ShiftStateFromQt(Qt::ShiftModifier, Qt::LeftButton), (TShiftState{ssShift, ssLeft}));
}

TEST(QtKeyTranslation, KeyEventsBecomeKeyMessages) {
    struct TCase {
        QEvent::Type Type;
        int QtKey;
        Qt::KeyboardModifiers Modifiers;
        bool bAutoRepeat;
        bool bMessage;
        uint32_t Msg;
        uint16_t Key;
        uint32_t Flags;
    };
    constexpr uint32_t Ext = KeyMessage_ExtendedBit, Was = KeyMessage_PreviousStateBit,
                       Released = KeyMessage_TransitionBit, AltBit = KeyMessage_AltBit;
    // Unlike the direct translation above, a message keeps the code Windows would send: keypad
    // Left is VK_LEFT without the extended bit and keypad Enter is VK_RETURN with it. Renaming
    // them is left to the key filter. Alt alone makes a system message, as does F10 without Alt,
    // but Ctrl+Alt gives an ordinary one that still carries the Alt bit. The release half of an
    // auto-repeat gives no message.
    const TCase Cases[] = {
        {QEvent::KeyPress, Qt::Key_4, Qt::KeypadModifier, false, true, WM_KEYDOWN, VK_NUMPAD4, 0},
        {QEvent::KeyPress, Qt::Key_Left, Qt::KeypadModifier, true, true, WM_KEYDOWN, VK_LEFT, Was},
        {QEvent::KeyPress, Qt::Key_Left, {}, false, true, WM_KEYDOWN, VK_LEFT, Ext},
        {QEvent::KeyPress, Qt::Key_Enter, Qt::KeypadModifier, false, true, WM_KEYDOWN, VK_RETURN, Ext},
        {QEvent::KeyRelease, Qt::Key_Q, {}, false, true, WM_KEYUP, 'Q', Was | Released},
        {QEvent::KeyRelease, Qt::Key_Q, {}, true, false, 0, 0, 0},
        {QEvent::KeyPress, Qt::Key_X, Qt::AltModifier, false, true, WM_SYSKEYDOWN, 'X', AltBit},
        {QEvent::KeyRelease, Qt::Key_X, Qt::AltModifier, false, true, WM_SYSKEYUP, 'X',
         AltBit | Was | Released},
        {QEvent::KeyPress, Qt::Key_QuoteLeft, Qt::AltModifier | Qt::ControlModifier, false, true, WM_KEYDOWN,
         VK_OEM_3, AltBit},
        {QEvent::KeyPress, Qt::Key_F10, {}, false, true, WM_SYSKEYDOWN, VK_F10, 0},
        {QEvent::ShortcutOverride, Qt::Key_Q, {}, false, false, 0, 0, 0},
    };
    for (const TCase &C : Cases) {
        const QKeyEvent Event = MakeKeyEvent(C.Type, C.QtKey, C.Modifiers, C.bAutoRepeat);
        // Starting from 99 in each field shows that the message is overwritten even when the event
        // yields none: the expected values are then 0, not 99.
        TKtKeyMessage M{99, 99, 99, 99};
        EXPECT_EQ(KeyMessageFromQKeyEvent(Event, M), C.bMessage) << std::hex << C.QtKey;
        EXPECT_EQ(M.Msg, C.Msg) << std::hex << C.QtKey;
        EXPECT_EQ(M.WParam, C.Key) << std::hex << C.QtKey;
        EXPECT_EQ(M.LParam, C.bMessage ? (1 | C.Flags) : 0u) << std::hex << C.QtKey;
        EXPECT_EQ(M.Result, 0);
    }
}

// From the Qt event through the key filter to the pitch, as the score view and the main window go.
TEST(QtKeyTranslation, KeypadKeysEnterTheirPitchesWhateverNumLock) {
    const auto Enter = [](int QtKey, Qt::KeyboardModifiers Modifiers, bool bAutoRepeat,
                          quint32 ScanCode = 0) {
        const QKeyEvent Event = MakeKeyEvent(QEvent::KeyPress, QtKey, Modifiers, bAutoRepeat, ScanCode);
        TKtKeyMessage M;
        if (!KeyMessageFromQKeyEvent(Event, M)) return std::string("no message");
        PCKeyboard_RemapKeypadKeys(M);
        // This has to be tested before the key is used, because a swallowed message has its key
        // set to 0.
        if (M.Result == 1) return std::string("swallowed");
        // There are two ways from an event to a virtual key, directly or through message and
        // filter, and both must name the same key.
        EXPECT_EQ(M.WParam, QtKeyEventToVirtualKey(Event));
        TrecVek4Pitch P;
        PCKeyboard_KeyToNote(uint16_t(M.WParam), ShiftStateFromQt(Event.modifiers()), false, P);
        return Entered(P);
    };
    const Qt::KeyboardModifiers Pad = Qt::KeypadModifier;
    // The message is VK_RETURN with the extended bit, the filter makes it VK_F13, and that key
    // enters 7 in octave -1. The main Enter key lacks the bit and enters nothing.
    EXPECT_EQ(Enter(Qt::Key_Enter, Pad, false), "7 -1");
    EXPECT_EQ(Enter(Qt::Key_Return, {}, false), "none");
    EXPECT_EQ(Enter(Qt::Key_Clear, Pad, false), "5 0");
    EXPECT_EQ(Enter(Qt::Key_5, Pad, false), "5 0");
    EXPECT_EQ(Enter(Qt::Key_Left, Pad, true), "4 0");
    EXPECT_EQ(Enter(Qt::Key_4, Pad, true), "swallowed");
    EXPECT_EQ(Enter(Qt::Key_Minus, Pad | Qt::AltModifier, false), "7 1");
    EXPECT_EQ(Enter(Qt::Key_NumLock, Qt::AltModifier, false), "4 1");
    EXPECT_EQ(Enter(Qt::Key_Asterisk, Pad, false), "rest 0");
    // Shift+8 on a US keyboard arrives as an asterisk and is turned back into the key '8' with
    // Shift, which must not be mistaken for the keypad asterisk and its rest.
    EXPECT_EQ(Enter(Qt::Key_Asterisk, Qt::ShiftModifier, false), "none");
    // Unshifted "&" of a French layout is the digit key 1.
    EXPECT_EQ(Enter(Qt::Key_Ampersand, {}, false, 10), "1 0");
}
