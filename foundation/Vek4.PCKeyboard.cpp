/*
 * Turns a key code and its modifier set into a pitch in two steps: LookUp picks a key table by the
 * modifiers and yields a TNoteKey, then PCKeyboard_KeyToNote builds the pitch from it and applies
 * the octave shift. The keypad tables match the codes that PCKeyboard_RemapKeypadKeys leaves in a
 * message, so the remap has to run before the lookup. The shift is one value for the whole
 * program, read by each conversion and changed by PCKeyboard_CycleOctaveShift.
 */
#include "Vek4.PCKeyboard.h"

#include "Vek4.Basic.OptionHooks.h"

namespace {

int32_t PCKeyboard_OctaveShift = 0;

enum TNoteKind : uint8_t { nkNone, nkNote, nkRest, nkDrum };

// A default-made value means that the key enters nothing; LookUp tests Kind for it to decide
// whether to try the keypad table.
struct TNoteKey {
    TNoteKind Kind = nkNone;
    TVek4Digit Digit = Digit0;
    TVek4Octave Octave = 0;
};

constexpr TNoteKey Note(int32_t Degree, TVek4Octave Octave) {
    return {nkNote, TVek4Digit(Degree), Octave};
}
constexpr TNoteKey Rest{nkRest, Digit0, 0};
constexpr TNoteKey Drum{nkDrum, DigitDrum, 0};

// Keys of one letter row in degree order.
constexpr char RowQ[] = "QWERTYU";
constexpr char RowA[] = "ASDFGHJ";
constexpr char RowZ[] = "ZXCVBNM";

// Degrees count from 1, which leaves 0 to mean that the key is not in the row. 'E' stands at index
// 2 of RowQ and gives degree 3.
int32_t DegreeInRow(const char *Row, uint16_t Key) {
    for (int32_t I = 0; Row[I] != 0; ++I)
        if (uint16_t(Row[I]) == Key) return I + 1;
    return 0;
}

TNoteKey PlainMainKey(uint16_t Key, bool bFourOctave) {
    // Octaves of the digit row and the three letter rows.
    const TVek4Octave Digits = bFourOctave ? 1 : 0;
    const TVek4Octave Q = bFourOctave ? 0 : 1;
    const TVek4Octave A = bFourOctave ? -1 : 0;
    const TVek4Octave Z = bFourOctave ? -2 : -1;
    if (Key == '0') return Rest;
    if (Key >= '1' && Key <= '7') return Note(Key - '0', Digits);
    if (Key == '8') return Drum;
    if (const int32_t D = DegreeInRow(RowQ, Key)) return Note(D, Q);
    if (const int32_t D = DegreeInRow(RowA, Key)) return Note(D, A);
    if (const int32_t D = DegreeInRow(RowZ, Key)) return Note(D, Z);
    return {};
}

// The scale runs on around the digits 1 to 7: 8, 9 and plus are degrees 1 to 3 one octave up,
// while 0, decimal and Enter are 5 to 7 one octave down.
TNoteKey PlainKeypadKey(uint16_t Key) {
    if (Key >= VK_NUMPAD1 && Key <= VK_NUMPAD7) return Note(Key - VK_NUMPAD0, 0);
    switch (Key) {
    case VK_NUMPAD0:
        return Note(5, -1);
    case VK_NUMPAD8:
        return Note(1, 1);
    case VK_NUMPAD9:
        return Note(2, 1);
    case VK_ADD:
        return Note(3, 1);
    case VK_DECIMAL:
        return Note(6, -1);
    case VK_F13: // the keypad Enter
        return Note(7, -1);
    case VK_MULTIPLY:
        return Rest;
    default:
        return {};
    }
}

// Goes on where the plain keypad stops, with degrees 4 to 7 of octave 1. Multiply is a rest
// without Alt and degree 6 with it.
TNoteKey AltKeypadKey(uint16_t Key) {
    switch (Key) {
    case VK_NUMLOCK:
        return Note(4, 1);
    case VK_DIVIDE:
        return Note(5, 1);
    case VK_MULTIPLY:
        return Note(6, 1);
    case VK_SUBTRACT:
        return Note(7, 1);
    default:
        return {};
    }
}

TNoteKey LookUp(uint16_t Key, TShiftState Shift, bool bFourOctave) {
    // The sets are compared whole, so Shift and Alt together match no branch and enter nothing.
    if (Shift == TShiftState()) {
        const TNoteKey K = PlainMainKey(Key, bFourOctave);
        return K.Kind != nkNone ? K : PlainKeypadKey(Key);
    }
    if (Shift == TShiftState{ssShift}) return Key == 'X' ? Drum : TNoteKey();
    if (Shift == TShiftState{ssAlt}) return AltKeypadKey(Key);
    return {};
}

} // namespace

bool PCKeyboard_KeyToNote(uint16_t Key, TShiftState Shift, bool bNoteKeysHaveFourOctave,
                          TrecVek4Pitch &Pitch) {
    Pitch = TrecVek4Pitch();
    Pitch.SetToInvalid();
    const TNoteKey K = LookUp(Key, Shift, bNoteKeysHaveFourOctave);
    switch (K.Kind) {
    case nkNone:
        return false;
    case nkNote:
        Pitch.Initialize_ToNormalPitch(K.Digit, K.Octave, ssNone);
        break;
    case nkRest:
        Pitch.Initialize_ToNormalPitch(Digit0, 0, ssNone);
        break;
    case nkDrum:
        Pitch.Initialize_ToDrumPitch(QChar(0), false);
        break;
    }
    if (PCKeyboard_OctaveShift == -1) Octave_Decrease(Pitch.Octave);
    if (PCKeyboard_OctaveShift == 1) Octave_Increase(Pitch.Octave);
    // Validity is asked after the shift, so the result speaks for the shifted pitch.
    return Pitch.IsValid();
}

bool PCKeyboard_KeyToNote(uint16_t Key, TShiftState Shift, TrecVek4Pitch &Pitch) {
    return PCKeyboard_KeyToNote(Key, Shift, OptionHook_NoteKeysHaveFourOctave().Get(), Pitch);
}

void PCKeyboard_RemapKeypadKeys(TKtKeyMessage &Message) {
    if (Message.Msg != WM_KEYDOWN && Message.Msg != WM_KEYUP) return;
    const bool bDown = Message.Msg == WM_KEYDOWN;
    const uint16_t Key = uint16_t(Message.WParam);
    const bool bArrow = Key == VK_LEFT || Key == VK_UP || Key == VK_RIGHT || Key == VK_DOWN;
    // The arrow test uses the code before the remap, so a keypad key that arrives as VK_LEFT keeps
    // its auto-repeat too.
    if (bDown && (Message.LParam & KeyMessage_PreviousStateBit) && !bArrow) {
        Message.WParam = 0;
        Message.Result = 1;
        return;
    }
    // Windows sends the same code for a keypad arrow and a separate arrow key; the extended bit
    // tells them apart.
    Message.WParam = VirtualKey_RemapKeypad(Key, Message.LParam & KeyMessage_ExtendedBit);
}

int32_t PCKeyboard_GetOctaveShift() {
    return PCKeyboard_OctaveShift;
}

void PCKeyboard_CycleOctaveShift() {
    switch (PCKeyboard_OctaveShift) {
    case 0:
        PCKeyboard_OctaveShift = -1;
        break;
    case -1:
        PCKeyboard_OctaveShift = 1;
        break;
    default:
        PCKeyboard_OctaveShift = 0;
        break;
    }
}
