/*
 * Turns the application's key events into piano notes. While the piano is enabled, an event filter
 * on the application object accepts key presses and releases other than the system's keys and
 * hands them as key messages to HandleKeyMessage. That method translates the code, looks for it in
 * the main table and then in the numeric one, sets the key's down flag and calls the owner's
 * handler. The down flags are globals, so clearing them through one piano clears them for every
 * other. Num Lock is separate: it is read and set through X11 functions resolved at run time.
 */
#include "MyUtils.QuorvinKey.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLibrary>
#include <QObject>

#if __has_include(<QtGui/qguiapplication_platform.h>)
#include <QtGui/qguiapplication_platform.h>
#endif

#include <array>

namespace {

// Key holds a translated code. A row's position is the KeyIndex the handlers receive, so moving
// rows changes what the owner is told. Several keys share a note (188 and 65 both play 48), so the
// note alone does not identify a key.
struct TKeyRow {
    uint16_t Key;
    int32_t Note;
};

// Three rows of white keys (Z.., A.., Q..) and the digit row; "[" and "]" play 78 and 80.
constexpr std::array<TKeyRow, TQuorvinKey::LeftKBKeyCount> kLeftKB{{
    {90, 36},  {88, 38},  {67, 40},  {86, 41}, {66, 43},  {78, 45},  {77, 47}, {188, 48}, {190, 50},
    {191, 52}, {65, 48},  {83, 50},  {68, 52}, {70, 53},  {71, 55},  {72, 57}, {74, 59},  {75, 60},
    {76, 62},  {186, 64}, {222, 65}, {81, 60}, {87, 62},  {69, 64},  {82, 65}, {84, 67},  {89, 69},
    {85, 71},  {73, 72},  {79, 74},  {80, 76}, {219, 78}, {221, 80}, {49, 72}, {50, 74},  {51, 76},
    {52, 77},  {53, 79},  {54, 81},  {55, 83}, {56, 84},  {57, 86},  {48, 88}, {189, 89}, {187, 91},
}};

// The arrow keys, then the numeric block from 0 up.
constexpr std::array<TKeyRow, TQuorvinKey::RightKBKeyCount> kRightKB{{
    {130, 48}, {129, 50}, {131, 52}, {128, 53}, {96, 55},  {110, 57}, {124, 59},
    {97, 60},  {98, 62},  {99, 64},  {100, 65}, {101, 67}, {102, 69}, {103, 71},
    {104, 72}, {105, 74}, {107, 76}, {144, 77}, {111, 79}, {106, 81}, {109, 83},
}};

// Which keys are down; shared by every piano, as there is one keyboard.
std::array<bool, TQuorvinKey::LeftKBKeyCount> GLeftKBDown{};
std::array<bool, TQuorvinKey::RightKBKeyCount> GRightKBDown{};

template <size_t N> int32_t FindRow(const std::array<TKeyRow, N> &ATable, uint16_t AKey) {
    for (size_t I = 0; I < N; ++I)
        if (ATable[I].Key == AKey) return int32_t(I);
    return -1;
}

// Gives the lowest row that is down, which need not be the key pressed last.
template <size_t N> int32_t FirstDown(const std::array<bool, N> &ADown) {
    for (size_t I = 0; I < N; ++I)
        if (ADown[I]) return int32_t(I);
    return -1;
}

// Alt itself, Alt combinations (without Ctrl) and F10 are the system's keys, which the piano leaves alone.
bool IsSystemKey(const QKeyEvent &AEvent) {
    // Ctrl with Alt does not count as an Alt combination, so a key pressed with both is still
    // taken by the piano.
    const bool bAlt = AEvent.modifiers() & Qt::AltModifier;
    const bool bCtrl = AEvent.modifiers() & Qt::ControlModifier;
    return (bAlt && !bCtrl) || AEvent.key() == Qt::Key_Alt || AEvent.key() == Qt::Key_F10;
}

// ---------------------------------------------------------------------------------------------------
// Num Lock through the X keyboard extension, loaded when first asked for so that the program needs no X
// library where it runs without X.

struct TXkb {
    using TDisplay = void;
    using TInternAtom = unsigned long (*)(TDisplay *, const char *, int);
    using TGetNamedIndicator = int (*)(TDisplay *, unsigned long, int *, int *, void *, int *);
    using TKeysymToModifiers = unsigned int (*)(TDisplay *, unsigned long);
    using TLockModifiers = int (*)(TDisplay *, unsigned int, unsigned int, unsigned int);
    using TFlush = int (*)(TDisplay *);
    // The X headers are not included, so their values for the core keyboard and the Num Lock
    // keysym are repeated here.
    static constexpr unsigned int UseCoreKbd = 0x0100;
    static constexpr unsigned long XK_Num_Lock = 0xff7f;

    TInternAtom InternAtom = nullptr;
    TGetNamedIndicator GetNamedIndicator = nullptr;
    TKeysymToModifiers KeysymToModifiers = nullptr;
    TLockModifiers LockModifiers = nullptr;
    TFlush Flush = nullptr;

    static const TXkb *Get() {
        // Runs once, on the first call. A failed load is remembered too: the pointers stay null
        // and later calls return nullptr without trying again.
        static const TXkb Loaded = [] {
            TXkb X;
            // Lib goes out of scope at the end of the lambda, but QLibrary does not unload on
            // destruction, so the resolved pointers stay valid.
            QLibrary Lib(QStringLiteral("X11"), 6);
            if (!Lib.load()) return X;
            X.InternAtom = reinterpret_cast<TInternAtom>(Lib.resolve("XInternAtom"));
            X.GetNamedIndicator = reinterpret_cast<TGetNamedIndicator>(Lib.resolve("XkbGetNamedIndicator"));
            X.KeysymToModifiers = reinterpret_cast<TKeysymToModifiers>(Lib.resolve("XkbKeysymToModifiers"));
            X.LockModifiers = reinterpret_cast<TLockModifiers>(Lib.resolve("XkbLockModifiers"));
            X.Flush = reinterpret_cast<TFlush>(Lib.resolve("XFlush"));
            return X;
        }();
        // All five functions or nothing: a caller that gets a pointer may call any of them without
        // a check.
        return Loaded.InternAtom && Loaded.GetNamedIndicator && Loaded.KeysymToModifiers &&
                       Loaded.LockModifiers && Loaded.Flush
                   ? &Loaded
                   : nullptr;
    }
};

// Null without a QGuiApplication or when Qt does not run on X11. The display is Qt's own
// connection and must not be closed here.
void *X11Display() {
#if QT_CONFIG(xcb)
    if (const auto *App = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        if (const auto *X11 = App->nativeInterface<QNativeInterface::QX11Application>())
            return X11->display();
#endif
    return nullptr;
}

} // namespace

// ---------------------------------------------------------------------------------------------------

class TQuorvinKey::TFilter : public QObject {
public:
    explicit TFilter(TQuorvinKey &AOwner) : FOwner(AOwner) {}

protected:
    bool eventFilter(QObject *AObject, QEvent *AEvent) override {
        const QEvent::Type Type = AEvent->type();
        if (Type != QEvent::KeyPress && Type != QEvent::KeyRelease && Type != QEvent::ShortcutOverride)
            return QObject::eventFilter(AObject, AEvent);
        const auto *Key = static_cast<const QKeyEvent *>(AEvent);
        // Returning false lets the event go on to its receiver untouched.
        if (IsSystemKey(*Key)) return false;
        // Taken: no shortcut fires and no window sees the key.
        AEvent->accept();
        // Qt sends this ahead of the key press itself. Accepting it keeps shortcuts from firing;
        // reporting it as well would start the note twice.
        if (Type == QEvent::ShortcutOverride) return true;
        TKtKeyMessage Message;
        // A key that cannot be converted is still swallowed, it just reports nothing.
        if (KeyMessageFromQKeyEvent(*Key, Message)) FOwner.HandleKeyMessage(Message);
        return true;
    }

private:
    TQuorvinKey &FOwner;
};

// With Num Lock off the numeric block sends navigation codes without the extended flag, which
// tells them from the separate keys. So VK_LEFT becomes 100 (note 65) from the block and 130 (note
// 48) from the arrow keys.
uint16_t QuorvinKey_TranslateKey(uint16_t AKey, bool bExtended) {
    switch (AKey) {
    case VK_TAB:
        return 126;
    case VK_CLEAR:
        return 101;
    case VK_RETURN:
        return bExtended ? 124 : 125;
    case VK_SPACE:
        return 127;
    case VK_LEFT:
        return bExtended ? 130 : 100;
    case VK_UP:
        return bExtended ? 128 : 104;
    case VK_RIGHT:
        return bExtended ? 131 : 102;
    case VK_DOWN:
        return bExtended ? 129 : 98;
    default:
        break;
    }
    // The separate Home, End, Insert, Delete and page keys keep their own codes. These are in
    // neither table, so they reach OnOtherKey.
    if (bExtended) return AKey;
    switch (AKey) {
    case VK_PRIOR:
        return 105;
    case VK_NEXT:
        return 99;
    case VK_END:
        return 97;
    case VK_HOME:
        return 103;
    case VK_INSERT:
        return 96;
    case VK_DELETE:
        return 110;
    default:
        return AKey;
    }
}

TQuorvinKey::TQuorvinKey() : FFilter(std::make_unique<TFilter>(*this)) {}

TQuorvinKey::~TQuorvinKey() {
    SetEnabled(false);
}

// Does nothing when the state is unchanged, so the filter is not installed twice. The down flags
// are left alone; the KeyStatus_Clear methods reset them.
void TQuorvinKey::SetEnabled(bool Value) {
    if (Value == FEnabled) return;
    FEnabled = Value;
    QCoreApplication *App = QCoreApplication::instance();
    if (!App) return;
    if (Value)
        App->installEventFilter(FFilter.get());
    else
        App->removeEventFilter(FFilter.get());
}

bool TQuorvinKey::GetNumLockOn() const {
    void *Display = X11Display();
    const TXkb *X = Display ? TXkb::Get() : nullptr;
    if (!X) return false;
    int Index = 0, State = 0, Real = 0;
    // The last argument asks for an existing atom only, so 0 means that the server knows no such
    // indicator.
    const unsigned long Atom = X->InternAtom(Display, "Num Lock", 1);
    if (Atom == 0 || !X->GetNamedIndicator(Display, Atom, &Index, &State, nullptr, &Real)) return false;
    return State != 0;
}

void TQuorvinKey::SetNumLockOn(bool Value) {
    void *Display = X11Display();
    const TXkb *X = Display ? TXkb::Get() : nullptr;
    if (!X) return;
    // Which modifier bit Num Lock uses depends on the keyboard mapping, so it is asked for; 0
    // means that no modifier carries it.
    const unsigned int Mask = X->KeysymToModifiers(Display, TXkb::XK_Num_Lock);
    if (Mask == 0) return;
    // The mask limits the change to the Num Lock bit; other locks such as Caps Lock keep their
    // state. The flush then sends the request at once instead of leaving it in Xlib's buffer.
    X->LockModifiers(Display, TXkb::UseCoreKbd, Mask, Value ? Mask : 0);
    X->Flush(Display);
}

void TQuorvinKey::KeyStatus_Clear_All() {
    KeyStatus_Clear_LeftKB();
    KeyStatus_Clear_RightKB();
}

void TQuorvinKey::KeyStatus_Clear_LeftKB() {
    GLeftKBDown.fill(false);
}

void TQuorvinKey::KeyStatus_Clear_RightKB() {
    GRightKBDown.fill(false);
}

int32_t TQuorvinKey::KeyStatus_FindKeyDown_LeftKB() const {
    return FirstDown(GLeftKBDown);
}

int32_t TQuorvinKey::KeyStatus_FindKeyDown_RightKB() const {
    return FirstDown(GRightKBDown);
}

int32_t TQuorvinKey::FindKey_LeftKB(uint16_t Key) {
    return FindRow(kLeftKB, Key);
}

int32_t TQuorvinKey::FindKey_RightKB(uint16_t Key) {
    return FindRow(kRightKB, Key);
}

int32_t TQuorvinKey::GetNoteIndexFromKeyIndex_LeftKB(int32_t KeyIndex) {
    return KeyIndex >= 0 && KeyIndex < LeftKBKeyCount ? kLeftKB[size_t(KeyIndex)].Note : -1;
}

int32_t TQuorvinKey::GetNoteIndexFromKeyIndex_RightKB(int32_t KeyIndex) {
    return KeyIndex >= 0 && KeyIndex < RightKBKeyCount ? kRightKB[size_t(KeyIndex)].Note : -1;
}

// The piano is switched off before the exception goes on, because an enabled filter would keep
// swallowing the keys the user needs.
template <class TCall> void TQuorvinKey::Report(TCall &&ACall) {
    try {
        ACall();
    } catch (...) {
        SetEnabled(false);
        throw;
    }
}

bool TQuorvinKey::HandleKeyMessage(TKtKeyMessage &AMessage) {
    const bool bDown = AMessage.Msg == WM_KEYDOWN;
    if (!bDown && AMessage.Msg != WM_KEYUP) return false;
    AMessage.Result = 1;
    // Auto-repeat: the key was already down, so the note must not start again. This returns before
    // the translation.
    if (bDown && (AMessage.LParam & KeyMessage_PreviousStateBit)) return true;
    const uint16_t Key =
        QuorvinKey_TranslateKey(uint16_t(AMessage.WParam), AMessage.LParam & KeyMessage_ExtendedBit);
    AMessage.WParam = Key;
    int32_t Row = FindKey_LeftKB(Key);
    const bool bAtLeftKB = Row >= 0;
    if (!bAtLeftKB) Row = FindKey_RightKB(Key);
    if (Row < 0) {
        // Releases of keys outside both tables are swallowed without a report.
        if (bDown && OnOtherKey) Report([&] { OnOtherKey(Key); });
        return true;
    }
    const int32_t Note =
        bAtLeftKB ? GetNoteIndexFromKeyIndex_LeftKB(Row) : GetNoteIndexFromKeyIndex_RightKB(Row);
    (bAtLeftKB ? GLeftKBDown[size_t(Row)] : GRightKBDown[size_t(Row)]) = bDown;
    // The down flag is already updated here, so a handler that asks for a key still down does not
    // find the one just released.
    const TQuorvinSoundKeyEvent &Event = bDown ? OnSoundKeyDown : OnSoundKeyUp;
    if (Event) Report([&] { Event(Note, Key, bAtLeftKB, Row, bDown ? 0 : -1); });
    return true;
}
