/*
 * Builds a keyboard of 72 buttons from tag numbers and reports clicks to the main window as
 * messages. The tag links the parts: it gives a button its grid cell, its caption, its key code
 * and its place in KeyButtons, and KeyClicked posts it with the modifiers. Tags 0 to 11 are the F
 * keys, 12 to 23 navigation, 24 to 33 the digits with 0 last, 34 to 59 the letters and 60 to 71
 * punctuation.
 */
#include "frmVek5VirtualKB.h"

#include "MyUtils.Keyboard.h"
#include "Vek4.HMI.Controls.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QSignalBlocker>
#include <QToolButton>

namespace {

// Keys of the tags 12 to 23 and 60 to 71; the F keys, digits and letters follow their own order.
constexpr uint16_t NavigationKeys[] = {VK_INSERT, VK_HOME, VK_PRIOR, VK_DELETE, VK_END,    VK_NEXT,
                                       VK_UP,     VK_LEFT, VK_DOWN,  VK_RIGHT,  VK_RETURN, VK_BACK};
constexpr uint16_t PunctuationKeys[] = {VK_OEM_MINUS,  VK_OEM_PLUS, VK_OEM_4, VK_OEM_6,
                                        VK_OEM_5,      VK_OEM_1,    VK_OEM_7, VK_OEM_COMMA,
                                        VK_OEM_PERIOD, VK_OEM_2,    VK_OEM_3, VK_TAB};
// Runs parallel to NavigationKeys, as PunctuationCaptions does to PunctuationKeys: an entry moved
// in one array must be moved in its partner, or a button would show one key and stand for another.
const char16_t *const NavigationCaptions[] = {u"Ins", u"Home", u"PgUp", u"Del", u"End",   u"PgDn",
                                              u"↑",   u"←",    u"↓",    u"→",   u"Enter", u"Back"};
const char16_t *const PunctuationCaptions[] = {u"-", u"=", u"[", u"]", u"\\", u";",
                                               u"'", u",", u".", u"/", u"`",  u"Tab"};
constexpr int32_t Columns = 6;

} // namespace

// The Windows codes of the F keys are consecutive, and those of digits and letters equal their
// characters, so an offset is enough: tag 30 gives '1' + 6 = '7' and tag 45 gives 'A' + 11 = 'L'.
uint16_t VirtualKB_KeyOfTag(int32_t ATag) {
    if (ATag < 0 || ATag >= VirtualKB_KeyCount) return 0;
    if (ATag <= 11) return uint16_t(VK_F1 + ATag);
    if (ATag <= 23) return NavigationKeys[ATag - 12];
    if (ATag <= 32) return uint16_t('1' + ATag - 24);
    if (ATag == 33) return '0';
    if (ATag <= 59) return uint16_t('A' + ATag - 34);
    return PunctuationKeys[ATag - 60];
}

QString VirtualKB_CaptionOfTag(int32_t ATag) {
    if (ATag < 0 || ATag >= VirtualKB_KeyCount) return QString();
    if (ATag <= 11) return QStringLiteral("F%1").arg(ATag + 1);
    if (ATag <= 23) return QString::fromUtf16(NavigationCaptions[ATag - 12]);
    // This shortcut holds only for digits and letters, whose key code is also the character to
    // show.
    if (ATag <= 59) return QString(QChar(VirtualKB_KeyOfTag(ATag)));
    return QString::fromUtf16(PunctuationCaptions[ATag - 60]);
}

TVek5FormVirtualKB::TVek5FormVirtualKB() {
    setObjectName(QStringLiteral("TVek5FormVirtualKB"));
    setWindowTitle(QStringLiteral("虚拟键盘"));
    auto *grid = new QGridLayout;
    grid->setSpacing(2);
    for (int32_t Tag = 0; Tag < VirtualKB_KeyCount; ++Tag) {
        auto *B = new QToolButton(this);
        B->setObjectName(QStringLiteral("sbtnKey%1").arg(Tag));
        B->setText(VirtualKB_CaptionOfTag(Tag));
        B->setFixedSize(40, 32);
        // The score view keeps the focus, so the keys act where the user is writing.
        B->setFocusPolicy(Qt::NoFocus);
        KeyButtons[size_t(Tag)] = B;
        // Fills the grid row by row: tag 26, the digit 3, lands in row 4, column 2.
        grid->addWidget(B, Tag / Columns, Tag % Columns);
        connect(B, &QToolButton::clicked, this, [this, Tag] { KeyClicked(Tag); });
    }
    cbShift = HMI_CreateCheckBox(this, QStringLiteral("cbShift"), QStringLiteral("Shift"));
    cbCtrl = HMI_CreateCheckBox(this, QStringLiteral("cbCtrl"), QStringLiteral("Ctrl"));
    cbAlt = HMI_CreateCheckBox(this, QStringLiteral("cbAlt"), QStringLiteral("Alt"));
    auto *mods = new QHBoxLayout;
    for (QCheckBox *C : {cbShift, cbCtrl, cbAlt}) {
        C->setFocusPolicy(Qt::NoFocus);
        mods->addWidget(C);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(mods);
    layout->addLayout(grid);
    layout->addStretch(1);
    // The keys take 6 * 40 + 5 * 2 = 250 by 12 * 32 + 11 * 2 = 406 pixels; the rest is for the
    // modifier row and the margins.
    resize(264, 476);
}

void TVek5FormVirtualKB::KeyClicked(int32_t ATag) {
    // Read before the loop below clears the boxes. Shift and Ctrl together give 1 + 4 = 5.
    const int32_t Mods =
        (cbShift->isChecked() ? 1 : 0) + 2 * (cbAlt->isChecked() ? 1 : 0) + 4 * (cbCtrl->isChecked() ? 1 : 0);
    for (QCheckBox *C : {cbShift, cbCtrl, cbAlt}) {
        const QSignalBlocker Quiet(C);
        C->setChecked(false);
    }
    WindowMessage_PostToMainWindow(WM_VirtualKB_ItemClicked, ATag, Mods);
}
