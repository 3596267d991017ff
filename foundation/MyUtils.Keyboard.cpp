/*
 * Translates Qt key events into the virtual-key codes that key maps compare, and into key
 * messages. A key is first resolved to a raw code with an extended flag, trying the keypad, the
 * digit row by scan code, the Qt key and finally the letter's place on the keyboard. Key maps get
 * that code after the keypad remapping, whereas a key message carries the raw code and puts the
 * flag in its LParam. A code of 0 means no match, and the lookups use it to pass a key on to the
 * next step.
 */
#include "MyUtils.Keyboard.h"

#include <QKeyEvent>

// Builds the set from empty, one bit for each held modifier or button: Shift with Ctrl gives 1 + 4
// = 5. ssDouble is not set here, since neither argument tells of a double click.
TShiftState ShiftStateFromQt(Qt::KeyboardModifiers Modifiers, Qt::MouseButtons Buttons) {
    TShiftState S;
    if (Modifiers & Qt::ShiftModifier) S.Include(ssShift);
    if (Modifiers & Qt::AltModifier) S.Include(ssAlt);
    if (Modifiers & Qt::ControlModifier) S.Include(ssCtrl);
    if (Buttons & Qt::LeftButton) S.Include(ssLeft);
    if (Buttons & Qt::RightButton) S.Include(ssRight);
    if (Buttons & Qt::MiddleButton) S.Include(ssMiddle);
    return S;
}

namespace {

// X keycodes (evdev + 8) of the digit row, '1' .. '9', '0'.
constexpr quint32 ScanCode_Digit1 = 10;
// The 0 key stands to the right of 9, so its code is the highest of the row and it needs its own
// case below.
constexpr quint32 ScanCode_Digit0 = 19;

// X keycodes of the three letter rows, in QWERTY order.
struct TLetterRow {
    // Keycode of the row's leftmost letter; the others follow without gaps, so a letter's index in
    // the string is its distance from this code.
    quint32 FirstScanCode;
    const char *Letters;
};
// The rows cover the codes 24 to 33, 38 to 46 and 52 to 58; codes between them are not letters.
constexpr TLetterRow LetterRows[] = {{24, "QWERTYUIOP"}, {38, "ASDFGHJKL"}, {52, "ZXCVBNM"}};

uint16_t DigitRowKeyFromScanCode(quint32 ScanCode) {
    if (ScanCode < ScanCode_Digit1 || ScanCode > ScanCode_Digit0) return 0;
    if (ScanCode == ScanCode_Digit0) return '0';
    // Code 12 gives '1' + 2 = '3'.
    return uint16_t('1' + (ScanCode - ScanCode_Digit1));
}

// Finds the row holding the code and indexes into it: 40 lies in the second row at 40 - 38 = 2,
// which is 'D'. An unknown scan code of 0 falls in no row and returns 0.
uint16_t LetterKeyFromScanCode(quint32 ScanCode) {
    for (const TLetterRow &Row : LetterRows) {
        const quint32 Count = quint32(qstrlen(Row.Letters));
        if (ScanCode >= Row.FirstScanCode && ScanCode < Row.FirstScanCode + Count)
            return uint16_t(Row.Letters[ScanCode - Row.FirstScanCode]);
    }
    return 0;
}

// The main-keyboard key of a printable character on the US layout, shifted or not.
uint16_t KeyFromUSCharacter(int QtKey) {
    // Shifted digits matter when no scan code placed the key: Shift+1 then arrives as an
    // exclamation mark and still becomes '1'. The punctuation cases join both characters of one
    // key, as Shift is reported separately in the modifier set.
    switch (QtKey) {
    case Qt::Key_ParenRight:
        return '0';
    case Qt::Key_Exclam:
        return '1';
    case Qt::Key_At:
        return '2';
    case Qt::Key_NumberSign:
        return '3';
    case Qt::Key_Dollar:
        return '4';
    case Qt::Key_Percent:
        return '5';
    case Qt::Key_AsciiCircum:
        return '6';
    case Qt::Key_Ampersand:
        return '7';
    case Qt::Key_Asterisk:
        return '8';
    case Qt::Key_ParenLeft:
        return '9';
    case Qt::Key_Semicolon:
    case Qt::Key_Colon:
        return VK_OEM_1;
    case Qt::Key_Equal:
    case Qt::Key_Plus:
        return VK_OEM_PLUS;
    case Qt::Key_Comma:
    case Qt::Key_Less:
        return VK_OEM_COMMA;
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
        return VK_OEM_MINUS;
    case Qt::Key_Period:
    case Qt::Key_Greater:
        return VK_OEM_PERIOD;
    case Qt::Key_Slash:
    case Qt::Key_Question:
        return VK_OEM_2;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde:
        return VK_OEM_3;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft:
        return VK_OEM_4;
    case Qt::Key_Backslash:
    case Qt::Key_Bar:
        return VK_OEM_5;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight:
        return VK_OEM_6;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl:
        return VK_OEM_7;
    default:
        return 0;
    }
}

TKtRawVirtualKey KeypadKey(int QtKey) {
    // With NumLock on, the keypad reports digits, which get codes apart from the digit row: keypad
    // 7 is VK_NUMPAD0 + 7, not '7'.
    if (QtKey >= Qt::Key_0 && QtKey <= Qt::Key_9) return {uint16_t(VK_NUMPAD0 + (QtKey - Qt::Key_0)), false};
    switch (QtKey) {
    // NumLock off: the navigation codes, not extended.
    case Qt::Key_Insert:
        return {VK_INSERT, false};
    case Qt::Key_Delete:
        return {VK_DELETE, false};
    case Qt::Key_Home:
        return {VK_HOME, false};
    case Qt::Key_End:
        return {VK_END, false};
    case Qt::Key_PageUp:
        return {VK_PRIOR, false};
    case Qt::Key_PageDown:
        return {VK_NEXT, false};
    case Qt::Key_Left:
        return {VK_LEFT, false};
    case Qt::Key_Up:
        return {VK_UP, false};
    case Qt::Key_Right:
        return {VK_RIGHT, false};
    case Qt::Key_Down:
        return {VK_DOWN, false};
    case Qt::Key_Clear:
        return {VK_CLEAR, false};
    case Qt::Key_Asterisk:
        return {VK_MULTIPLY, false};
    case Qt::Key_Plus:
        return {VK_ADD, false};
    case Qt::Key_Minus:
        return {VK_SUBTRACT, false};
    // The extended flag marks the keypad key here, the reverse of the navigation codes above,
    // where a clear flag does.
    case Qt::Key_Slash:
        return {VK_DIVIDE, true};
    // Some layouts put a comma on the decimal key.
    case Qt::Key_Period:
    case Qt::Key_Comma:
        return {VK_DECIMAL, false};
    // The flag lets VirtualKey_RemapKeypad tell this key from the main Return, which has the same
    // code.
    case Qt::Key_Enter:
    case Qt::Key_Return:
        return {VK_RETURN, true};
    default:
        // Key 0 sends the caller on to the lookups for the main keyboard.
        return {0, false};
    }
}

TKtRawVirtualKey MainKeyboardKey(int QtKey) {
    if (QtKey >= Qt::Key_0 && QtKey <= Qt::Key_9) return {uint16_t('0' + (QtKey - Qt::Key_0)), false};
    if (QtKey >= Qt::Key_A && QtKey <= Qt::Key_Z) return {uint16_t('A' + (QtKey - Qt::Key_A)), false};
    if (QtKey >= Qt::Key_F1 && QtKey <= Qt::Key_F24) return {uint16_t(VK_F1 + (QtKey - Qt::Key_F1)), false};
    switch (QtKey) {
    case Qt::Key_Backspace:
        return {VK_BACK, false};
    // Qt reports Shift+Tab as Key_Backtab; both are the same physical key, and Shift is known from
    // the modifiers.
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return {VK_TAB, false};
    case Qt::Key_Clear:
        return {VK_CLEAR, false};
    case Qt::Key_Return:
        return {VK_RETURN, false};
    // Qt reports the keypad Enter as Key_Enter even where the keypad flag is missing.
    case Qt::Key_Enter:
        return {VK_RETURN, true};
    case Qt::Key_Shift:
        return {VK_SHIFT, false};
    case Qt::Key_Control:
        return {VK_CONTROL, false};
    case Qt::Key_Alt:
        return {VK_MENU, false};
    case Qt::Key_Meta:
        return {VK_LWIN, true};
    case Qt::Key_Menu:
        return {VK_APPS, true};
    case Qt::Key_Pause:
        return {VK_PAUSE, false};
    case Qt::Key_CapsLock:
        return {VK_CAPITAL, false};
    case Qt::Key_Escape:
        return {VK_ESCAPE, false};
    case Qt::Key_Space:
        return {VK_SPACE, false};
    // The navigation block is extended throughout. Without the flag, VirtualKey_RemapKeypad would
    // take these keys for the keypad and turn PageUp into VK_NUMPAD9.
    case Qt::Key_PageUp:
        return {VK_PRIOR, true};
    case Qt::Key_PageDown:
        return {VK_NEXT, true};
    case Qt::Key_End:
        return {VK_END, true};
    case Qt::Key_Home:
        return {VK_HOME, true};
    case Qt::Key_Left:
        return {VK_LEFT, true};
    case Qt::Key_Up:
        return {VK_UP, true};
    case Qt::Key_Right:
        return {VK_RIGHT, true};
    case Qt::Key_Down:
        return {VK_DOWN, true};
    case Qt::Key_Print:
        return {VK_SNAPSHOT, true};
    case Qt::Key_Insert:
        return {VK_INSERT, true};
    case Qt::Key_Delete:
        return {VK_DELETE, true};
    case Qt::Key_NumLock:
        return {VK_NUMLOCK, true};
    case Qt::Key_ScrollLock:
        return {VK_SCROLL, false};
    default:
        return {KeyFromUSCharacter(QtKey), false};
    }
}

} // namespace

TKtRawVirtualKey QtKeyToRawVirtualKey(int QtKey, Qt::KeyboardModifiers Modifiers, quint32 NativeScanCode) {
    // Must come before the general lookup, which would turn a keypad digit into a digit-row code
    // and mark the arrows as extended. A keypad key that KeypadKey does not know falls through.
    if (Modifiers & Qt::KeypadModifier) {
        const TKtRawVirtualKey K = KeypadKey(QtKey);
        if (K.Key != 0) return K;
    }
    // The digit row by its place: on layouts where the digits need Shift, and with Shift on any.
    if (const uint16_t Digit = DigitRowKeyFromScanCode(NativeScanCode); Digit != 0) return {Digit, false};
    // The Qt key goes before the letter's place so that Latin layouts keep their own letters: on
    // AZERTY, scan code 24 gives 'A'. On a Cyrillic layout nothing matches here, and the same
    // place gives 'Q'.
    const TKtRawVirtualKey K = MainKeyboardKey(QtKey);
    if (K.Key != 0) return K;
    return {LetterKeyFromScanCode(NativeScanCode), false};
}

uint16_t VirtualKey_RemapKeypad(uint16_t AKey, bool bExtended) {
    // Tested before the extended flag, so VK_CLEAR becomes VK_NUMPAD5 whichever lookup produced
    // it.
    if (AKey == VK_CLEAR) return VK_NUMPAD5;
    if (AKey == VK_RETURN) return bExtended ? VK_F13 : VK_RETURN;
    // From here on only codes with a clear flag are left, so a navigation code among them stands
    // for the keypad with NumLock off.
    if (bExtended) return AKey;
    switch (AKey) {
    case VK_INSERT:
        return VK_NUMPAD0;
    case VK_END:
        return VK_NUMPAD1;
    case VK_DOWN:
        return VK_NUMPAD2;
    case VK_NEXT:
        return VK_NUMPAD3;
    case VK_LEFT:
        return VK_NUMPAD4;
    case VK_RIGHT:
        return VK_NUMPAD6;
    case VK_HOME:
        return VK_NUMPAD7;
    case VK_UP:
        return VK_NUMPAD8;
    case VK_PRIOR:
        return VK_NUMPAD9;
    case VK_DELETE:
        return VK_DECIMAL;
    default:
        return AKey;
    }
}

uint16_t QtKeyToVirtualKey(int QtKey, Qt::KeyboardModifiers Modifiers, quint32 NativeScanCode) {
    const TKtRawVirtualKey K = QtKeyToRawVirtualKey(QtKey, Modifiers, NativeScanCode);
    return VirtualKey_RemapKeypad(K.Key, K.bExtended);
}

uint16_t QtKeyEventToVirtualKey(const QKeyEvent &Event) {
    return QtKeyToVirtualKey(Event.key(), Event.modifiers(), Event.nativeScanCode());
}

bool KeyMessageFromQKeyEvent(const QKeyEvent &Event, TKtKeyMessage &Message) {
    // Cleared first, so a false return leaves an empty message and not the values of an earlier
    // event.
    Message = TKtKeyMessage();
    const bool bDown = Event.type() == QEvent::KeyPress;
    if (!bDown && Event.type() != QEvent::KeyRelease) return false;
    // Auto-repeat stands for a key still held down, so only the final release makes a key-up
    // message.
    if (!bDown && Event.isAutoRepeat()) return false;

    const TKtRawVirtualKey K = QtKeyToRawVirtualKey(Event.key(), Event.modifiers(), Event.nativeScanCode());
    const bool bAlt = Event.modifiers() & Qt::AltModifier;
    const bool bCtrl = Event.modifiers() & Qt::ControlModifier;
    // Ctrl with Alt makes an ordinary key message, while F10 makes a system message whatever the
    // modifiers are.
    const bool bSystem = (bAlt && !bCtrl) || K.Key == VK_F10;

    Message.Msg = bSystem ? (bDown ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (bDown ? WM_KEYDOWN : WM_KEYUP);
    // Not remapped: keypad 7 with NumLock off is still VK_HOME here. A key without a code gives 0,
    // and the message is still produced.
    Message.WParam = K.Key;
    // The repeat count is 1 for auto-repeated presses too, as each event makes its own message.
    Message.LParam = 1;
    if (K.bExtended) Message.LParam |= KeyMessage_ExtendedBit;
    if (bAlt) Message.LParam |= KeyMessage_AltBit;
    // A released or repeating key was down before this event; only a first press leaves the bit
    // clear. Releasing the separate PageUp with Alt held sets all four flags, giving 0xE1000001.
    if (!bDown || Event.isAutoRepeat()) Message.LParam |= KeyMessage_PreviousStateBit;
    if (!bDown) Message.LParam |= KeyMessage_TransitionBit;
    return true;
}
