#pragma once
// Keys as the key maps of the program name them: 16-bit virtual-key codes (letters are their capital
// codes, digits '0'..'9'), the modifier set of a key event, and the key message that the score view's
// key filter rewrites. Qt key events are translated here, in one place, so every key map sees the same
// codes whatever the keyboard layout and NumLock state.

#include <QtCore/qnamespace.h>

#include <cstdint>
#include <initializer_list>

class QKeyEvent;

// ---------------------------------------------------------------------------------------------
// Virtual-key codes

constexpr uint16_t VK_BACK = 0x08;
constexpr uint16_t VK_TAB = 0x09;
constexpr uint16_t VK_CLEAR = 0x0C; // keypad 5 with NumLock off
constexpr uint16_t VK_RETURN = 0x0D;
constexpr uint16_t VK_SHIFT = 0x10;
constexpr uint16_t VK_CONTROL = 0x11;
constexpr uint16_t VK_MENU = 0x12; // Alt
constexpr uint16_t VK_PAUSE = 0x13;
constexpr uint16_t VK_CAPITAL = 0x14;
constexpr uint16_t VK_ESCAPE = 0x1B;
constexpr uint16_t VK_SPACE = 0x20;
constexpr uint16_t VK_PRIOR = 0x21; // PageUp
constexpr uint16_t VK_NEXT = 0x22;  // PageDown
constexpr uint16_t VK_END = 0x23;
constexpr uint16_t VK_HOME = 0x24;
constexpr uint16_t VK_LEFT = 0x25;
constexpr uint16_t VK_UP = 0x26;
constexpr uint16_t VK_RIGHT = 0x27;
constexpr uint16_t VK_DOWN = 0x28;
constexpr uint16_t VK_SNAPSHOT = 0x2C;
constexpr uint16_t VK_INSERT = 0x2D;
constexpr uint16_t VK_DELETE = 0x2E;
constexpr uint16_t VK_LWIN = 0x5B;
constexpr uint16_t VK_APPS = 0x5D;
constexpr uint16_t VK_NUMPAD0 = 0x60; // VK_NUMPAD0 + n for keypad n
constexpr uint16_t VK_NUMPAD1 = 0x61;
constexpr uint16_t VK_NUMPAD2 = 0x62;
constexpr uint16_t VK_NUMPAD3 = 0x63;
constexpr uint16_t VK_NUMPAD4 = 0x64;
constexpr uint16_t VK_NUMPAD5 = 0x65;
constexpr uint16_t VK_NUMPAD6 = 0x66;
constexpr uint16_t VK_NUMPAD7 = 0x67;
constexpr uint16_t VK_NUMPAD8 = 0x68;
constexpr uint16_t VK_NUMPAD9 = 0x69;
constexpr uint16_t VK_MULTIPLY = 0x6A;
constexpr uint16_t VK_ADD = 0x6B;
constexpr uint16_t VK_SUBTRACT = 0x6D;
constexpr uint16_t VK_DECIMAL = 0x6E;
constexpr uint16_t VK_DIVIDE = 0x6F;
constexpr uint16_t VK_F1 = 0x70; // VK_F1 + n - 1 for Fn, up to F24
constexpr uint16_t VK_F10 = 0x79;
constexpr uint16_t VK_F12 = 0x7B;
constexpr uint16_t VK_F13 = 0x7C; // also the keypad Enter once the key filter has run
constexpr uint16_t VK_F24 = 0x87;
constexpr uint16_t VK_NUMLOCK = 0x90;
constexpr uint16_t VK_SCROLL = 0x91;
constexpr uint16_t VK_OEM_1 = 0xBA;      // ; :
constexpr uint16_t VK_OEM_PLUS = 0xBB;   // = +
constexpr uint16_t VK_OEM_COMMA = 0xBC;  // , <
constexpr uint16_t VK_OEM_MINUS = 0xBD;  // - _
constexpr uint16_t VK_OEM_PERIOD = 0xBE; // . >
constexpr uint16_t VK_OEM_2 = 0xBF;      // / ?
constexpr uint16_t VK_OEM_3 = 0xC0;      // ` ~
constexpr uint16_t VK_OEM_4 = 0xDB;      // [ {
constexpr uint16_t VK_OEM_5 = 0xDC;      // \ |
constexpr uint16_t VK_OEM_6 = 0xDD;      // ] }
constexpr uint16_t VK_OEM_7 = 0xDE;      // ' "

// ---------------------------------------------------------------------------------------------
// Modifier set

enum TShiftStateItem : uint8_t { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };

// Bit n is item n, so the set written as an integer is Shift 1, Alt 2, Ctrl 4. Key maps compare whole
// sets: {ssAlt} does not match Alt with Shift.
struct TShiftState {
    uint16_t Bits = 0;

    constexpr TShiftState() = default;
    constexpr TShiftState(std::initializer_list<TShiftStateItem> Items) {
        for (TShiftStateItem Item : Items)
            Bits |= uint16_t(1u << Item);
    }
    static constexpr TShiftState FromInteger(int32_t AValue) {
        TShiftState S;
        S.Bits = uint16_t(AValue);
        return S;
    }
    constexpr int32_t ToInteger() const { return Bits; }
    constexpr bool Contains(TShiftStateItem Item) const { return (Bits >> Item) & 1u; }
    constexpr bool IsEmpty() const { return Bits == 0; }
    constexpr void Include(TShiftStateItem Item) { Bits |= uint16_t(1u << Item); }
    constexpr void Exclude(TShiftStateItem Item) { Bits &= uint16_t(~(1u << Item)); }

    friend constexpr bool operator==(TShiftState A, TShiftState B) { return A.Bits == B.Bits; }
    friend constexpr bool operator!=(TShiftState A, TShiftState B) { return A.Bits != B.Bits; }
};

// Shift, Alt and Ctrl from the keyboard modifiers (Meta, keypad and group switch do not count), and the
// held mouse buttons as ssLeft, ssRight and ssMiddle.
TShiftState ShiftStateFromQt(Qt::KeyboardModifiers Modifiers, Qt::MouseButtons Buttons = Qt::NoButton);

// ---------------------------------------------------------------------------------------------
// Qt keys to virtual-key codes

// A key as it arrives before the key filter: the keypad with NumLock off still reports the navigation
// codes, told apart from the separate navigation block only by bExtended being clear.
struct TKtRawVirtualKey {
    uint16_t Key = 0;
    bool bExtended = false;
};

// NativeScanCode is the X keycode that Qt reports on Linux (0 when unknown). It places the digit row,
// so Shift+1 is the key '1' on any layout; without it the shifted symbols of the US layout are read
// back to their digits. Letters come from the Qt key, or from their place on the keyboard when the
// layout gives no Latin letter. Keys without a code give 0.
TKtRawVirtualKey QtKeyToRawVirtualKey(int QtKey, Qt::KeyboardModifiers Modifiers, quint32 NativeScanCode = 0);

// The keypad with NumLock off gives its digit and decimal codes, keypad 5 (VK_CLEAR) VK_NUMPAD5 and the
// keypad Enter VK_F13; every other code is kept.
uint16_t VirtualKey_RemapKeypad(uint16_t AKey, bool bExtended);

// The code the key maps use: QtKeyToRawVirtualKey, then VirtualKey_RemapKeypad.
uint16_t QtKeyToVirtualKey(int QtKey, Qt::KeyboardModifiers Modifiers, quint32 NativeScanCode = 0);
uint16_t QtKeyEventToVirtualKey(const QKeyEvent &Event);

// ---------------------------------------------------------------------------------------------
// Key messages

constexpr uint32_t WM_KEYDOWN = 0x0100;
constexpr uint32_t WM_KEYUP = 0x0101;
// A key pressed with Alt and without Ctrl, or F10.
constexpr uint32_t WM_SYSKEYDOWN = 0x0104;
constexpr uint32_t WM_SYSKEYUP = 0x0105;

// LParam: bits 0..15 repeat count, bit 24 extended key, bit 29 Alt held, bit 30 key was already down,
// bit 31 key released.
constexpr uint32_t KeyMessage_ExtendedBit = 1u << 24;
constexpr uint32_t KeyMessage_AltBit = 1u << 29;
constexpr uint32_t KeyMessage_PreviousStateBit = 1u << 30;
constexpr uint32_t KeyMessage_TransitionBit = 1u << 31;

struct TKtKeyMessage {
    uint32_t Msg = 0;
    uint32_t WParam = 0; // the raw virtual-key code
    uint32_t LParam = 0;
    int32_t Result = 0; // 1: the message was swallowed
};

// The message the key event stands for. False for events that make no key message: other event types
// and the releases between auto-repeated presses, which only some platforms report.
bool KeyMessageFromQKeyEvent(const QKeyEvent &Event, TKtKeyMessage &Message);
