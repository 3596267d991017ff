/*
 * Places items in columns, paints them once into a picture, and turns a click or key into an item
 * index whose tag goes to the callback. Layout fills the rectangles and columns that Draw, ItemAt
 * and the accessors then read, so it must run before Draw; SetNote draws again on the same layout.
 * Mouse and key handlers both end in ChooseItem, which hides the chooser before calling out. The
 * duration and beat-group choosers differ in the items they build; the duration chooser also turns
 * the tag back into a duration.
 */
#include "Vek4.Form.PopupChooser.h"

#include "Vek4.HMI.Common.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>

#include <algorithm>

namespace {

constexpr QRgb kSeparatorGrey = 0xFFE0E0E0;
// Where the preview starts in an item.
constexpr int32_t kPreviewX = 35;

// The durations in the chooser's order, and what each is called beside its preview.
constexpr TVek4Duration kDurations[] = {
    sd64th,   sd32th,      sd32thDot,      sd16th,     sd16thDot,  sd16thDotDot, sd8th,
    sd8thDot, sd8thDotDot, sd8thDotDotDot, sd4th,      sd4thDot,   sd4thDotDot,  sd4thDotDotDot,
    sd2th,    sd2thDot,    sd1th,          sd1thPlus1, sd1thPlus2, sd1thPlus3,   sd1thPlus4};
// This count bounds both arrays: kDurationNames is read with the same index, so it needs an entry
// for each duration in the same order.
constexpr int32_t kDurationCount = int32_t(std::size(kDurations));
// The names keep the variant character of the extension lines as the program has always shown them.
const char *const kDurationNames[] = {
    "64分",    "32分",      "32分附点",    "16分",      "16分附点",  "16分双附点", "8分",
    "8分附点", "8分双附点", "8分三附点",   "4分",       "4分附点",   "4分双附点",  "4分三附点",
    "2分",     "2分附点",   "1分(全音符)", "4条増时线", "5条増时线", "6条増时线",  "7条増时线"};
// The quarter note is the one on Space.
constexpr int32_t kDurationSpaceIndex = 10;

// The keys named in this text follow from the table: sd8th is index 6, so "7"; sd1th is index 16,
// and 16 + 56 = 72 is "H". Moving table entries means changing this text too.
const QString kDurationNote = QStringLiteral(
    "括号内是快捷键。比如：\r\n空格键对应4分音符\r\n7键对应8分音符，\r\nH键对应全音符(3条增时线).\r\n……");

} // namespace

QString DurationMenu_GetShortcutText(int32_t AIndex, int32_t ASpaceIndex) {
    if (AIndex < 0) return QString();
    // Tested before the ranges, so the space index loses its ordinary key and the others keep
    // theirs: with space index 0, item 0 gives a blank, item 1 gives "2", and "1" is never given.
    if (AIndex == ASpaceIndex) return QStringLiteral(" ");
    if (AIndex <= 8) return QString(QChar('1' + AIndex));
    if (AIndex <= 34) return QString(QChar(AIndex + 56));
    return QString();
}

// A blank between the drawn brackets would look like no key at all, so the caption spells it out;
// the other captions equal the key text.
QString DurationMenu_GetShortcutCaption(int32_t AIndex, int32_t ASpaceIndex) {
    if (AIndex >= 0 && AIndex == ASpaceIndex) return QStringLiteral("空格");
    return DurationMenu_GetShortcutText(AIndex, ASpaceIndex);
}

// ---------------------------------------------------------------------------------------------------

TVekPopupChooser::TVekPopupChooser(QWidget *AParent, std::vector<TrecVekPopupChooserItem> AItems,
                                   std::function<void(int32_t ATag)> AOnChoose)
    : QWidget(AParent, Qt::Popup), FItems(std::move(AItems)), FOnChoose(std::move(AOnChoose)) {
    // Closing leaves the object alive, so the same chooser can be shown again with its picture
    // ready.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFocusPolicy(Qt::StrongFocus);
    Layout();
    Draw();
}

// With the duration items the columns hold 6, 4, 4 and 7 items of height 50. Their widths 150,
// 150, 150 and 210 add up to 660, and the tallest column gives the height 350.
void TVekPopupChooser::Layout() {
    FRects.assign(FItems.size(), QRect());
    FColumns.assign(FItems.size(), 0);
    // Column by column: a column is as wide as its widest item.
    int32_t x = 0, column = 0;
    size_t first = 0;
    int32_t width = 0, height = 0;
    const auto closeColumn = [&](size_t AEnd) {
        int32_t w = 0, y = 0;
        for (size_t i = first; i < AEnd; ++i)
            w = std::max(w, FItems[i].Size.width());
        for (size_t i = first; i < AEnd; ++i) {
            FRects[i] = QRect(x, y, w, FItems[i].Size.height());
            FColumns[i] = column;
            y += FItems[i].Size.height();
        }
        height = std::max(height, y);
        x += w;
        width = x;
    };
    for (size_t i = 0; i < FItems.size(); ++i)
        if (i > 0 && FItems[i].bColumnBreak) {
            closeColumn(i);
            first = i;
            ++column;
        }
    // The last column has no break after it, so it is closed here. Without items this closes an
    // empty column, and the minimum of 1 x 1 below still gives Draw a valid image to paint on.
    closeColumn(FItems.size());
    setFixedSize(std::max(width, 1), std::max(height, 1));
}

void TVekPopupChooser::Draw() {
    FPicture = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    FPicture.fill(palette().color(QPalette::Base));
    // The previews draw on the picture themselves, so no painter holds it meanwhile.
    for (size_t i = 0; i < FItems.size(); ++i) {
        const TrecVekPopupChooserItem &Item = FItems[i];
        // An item without preview text keeps its place and still gets its separator, caption and
        // name in the second loop.
        if (Item.PreviewText.isEmpty()) continue;
        TrecVek4HMIBranchText text;
        text.Voice = Item.PreviewText;
        HMI_DrawBranchToCanvas(text, FPicture, QPoint(FRects[i].left() + kPreviewX, FRects[i].center().y()));
    }
    QPainter p(&FPicture);
    const QFontMetrics fm(font());
    p.setFont(font());
    for (size_t i = 0; i < FItems.size(); ++i) {
        const QRect &R = FRects[i];
        p.setPen(QColor::fromRgb(kSeparatorGrey));
        // QRect's bottom is top + height - 1, so the two lines fill the item's last two rows. They
        // start at the chooser's left edge, not the item's, so a longer last column also rules
        // through the space under shorter ones.
        p.drawLine(0, R.bottom() - 1, R.right(), R.bottom() - 1);
        p.setPen(Qt::white);
        p.drawLine(0, R.bottom(), R.right(), R.bottom());
        p.setPen(palette().color(QPalette::Text));
        // drawText takes a baseline, so the text is centred by its height and then lowered by the
        // ascent. For an item at top 50, height 50, the centre is 74; with a font height of 20 and
        // an ascent of 16 the baseline is 74 - 10 + 16 = 80.
        const int32_t y = R.center().y() - fm.height() / 2 + fm.ascent();
        p.drawText(R.left(), y, QStringLiteral("(%1)").arg(FItems[i].KeyCaption));
        if (!FItems[i].Name.isEmpty()) p.drawText(R.left() + FItems[i].NameX, y, FItems[i].Name);
    }
    // Drawn last, so the note lies over any separators that cross its rectangle.
    if (!FNote.isEmpty()) {
        QFont f = font();
        f.setPixelSize(FNoteFontPixelHeight);
        p.setFont(f);
        p.setPen(palette().color(QPalette::Disabled, QPalette::Text));
        QString note = FNote;
        note.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        p.drawText(FNoteRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, note);
    }
}

QRect TVekPopupChooser::ItemRect(size_t AIndex) const {
    return AIndex < FRects.size() ? FRects[AIndex] : QRect();
}

int32_t TVekPopupChooser::ItemColumn(size_t AIndex) const {
    return AIndex < FColumns.size() ? FColumns[AIndex] : -1;
}

// Columns may differ in height, so a point under a short column lies inside the chooser and still
// gives -1.
int32_t TVekPopupChooser::ItemAt(QPoint APoint) const {
    for (size_t i = 0; i < FRects.size(); ++i)
        if (FRects[i].contains(APoint)) return int32_t(i);
    return -1;
}

int32_t TVekPopupChooser::ItemOfKey(const QString &AKeyText) const {
    // A key such as Shift alone brings no text; it must not choose an item that has no key.
    if (AKeyText.isEmpty()) return -1;
    for (size_t i = 0; i < FItems.size(); ++i)
        if (!FItems[i].HotKey.isEmpty() && FItems[i].HotKey.compare(AKeyText, Qt::CaseInsensitive) == 0)
            return int32_t(i);
    return -1;
}

void TVekPopupChooser::ChooseItem(int32_t AIndex) {
    // Hidden first, so the pop-up no longer holds mouse and keyboard when the callback opens
    // something else.
    hide();
    if (AIndex < 0 || size_t(AIndex) >= FItems.size() || !FOnChoose) return;
    FOnChoose(FItems[size_t(AIndex)].Tag);
}

// Paints the whole picture anew, previews included, but asks for no repaint; call it before
// PopupAt.
void TVekPopupChooser::SetNote(const QString &AText, QRect ARect, int32_t AFontPixelHeight) {
    FNote = AText;
    FNoteRect = ARect;
    FNoteFontPixelHeight = AFontPixelHeight;
    Draw();
}

void TVekPopupChooser::PopupAt(QPoint AScreenPos) {
    move(AScreenPos);
    show();
    setFocus(Qt::PopupFocusReason);
}

void TVekPopupChooser::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.drawImage(0, 0, FPicture);
}

void TVekPopupChooser::mouseReleaseEvent(QMouseEvent *AEvent) {
    const QPoint pt = AEvent->position().toPoint();
    // A click beside the chooser closes it, as any pop-up.
    if (!rect().contains(pt)) {
        hide();
        return;
    }
    // A click inside the chooser but on no item leaves it open.
    const int32_t index = ItemAt(pt);
    if (index >= 0) ChooseItem(index);
}

void TVekPopupChooser::keyPressEvent(QKeyEvent *AEvent) {
    if (AEvent->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    // Space is recognised by its key code, so it matches the blank HotKey whatever text the event
    // carries. Letters match in either case, since ItemOfKey ignores it.
    const QString text = AEvent->key() == Qt::Key_Space ? QStringLiteral(" ") : AEvent->text();
    const int32_t index = ItemOfKey(text);
    if (index >= 0) ChooseItem(index);
    // Any other key is swallowed while the chooser is open.
    AEvent->accept();
}

// ---------------------------------------------------------------------------------------------------

namespace {

std::vector<TrecVekPopupChooserItem> DurationItems(const TVek4Pitches &APitches) {
    // A chord previews its first pitch only.
    const QString pitch = APitches.empty() ? QString() : APitches[0].ToABCText();
    std::vector<TrecVekPopupChooserItem> R;
    for (int32_t i = 0; i < kDurationCount; ++i) {
        TrecVekPopupChooserItem Item;
        // The tag is the index into kDurations, which DurationOfItem reads back after a choice.
        Item.Tag = i;
        Item.HotKey = DurationMenu_GetShortcutText(i, kDurationSpaceIndex);
        Item.KeyCaption = DurationMenu_GetShortcutCaption(i, kDurationSpaceIndex);
        if (!APitches.empty()) Item.PreviewText = pitch + Duration_ToABCText(kDurations[i]);
        Item.Name = QString::fromUtf8(kDurationNames[i]);
        // The last column, from index 14, leaves 140 - 35 = 105 pixels between preview start and
        // name; the others leave 80 - 35 = 45.
        Item.NameX = i <= 13 ? 80 : 140;
        Item.Size = QSize(i <= 13 ? 150 : 210, 50);
        Item.bColumnBreak = i == 6 || i == 10 || i == 14;
        R.push_back(Item);
    }
    return R;
}

} // namespace

QString DVGroupChooser_PreviewPrefix(TVek4UCDV ACaretUnit) {
    if (ACaretUnit == dvgiuc4thDot) return QStringLiteral("6/8{C:0.05,None} ");
    if (ACaretUnit == dvgiuc8th) return QStringLiteral("3/8{C:0.05,None} ");
    return QString();
}

std::vector<TrecVekPopupChooserItem> DVGroupChooser_Items(const QStringList &ATexts, TVek4UCDV ACaretUnit) {
    const QString prefix = DVGroupChooser_PreviewPrefix(ACaretUnit);
    std::vector<TrecVekPopupChooserItem> R;
    for (int32_t i = 0; i < int32_t(ATexts.size()); ++i) {
        TrecVekPopupChooserItem Item;
        Item.Tag = i;
        Item.HotKey = DurationMenu_GetShortcutText(i, 0);
        Item.KeyCaption = DurationMenu_GetShortcutCaption(i, 0);
        Item.PreviewText = prefix + ATexts[i];
        Item.Size = QSize(140, 50);
        // Thirteen texts give columns of 6, 6 and 1 items, so a chooser of 420 x 300. From index
        // 35 on an item has no key and can only be clicked.
        Item.bColumnBreak = i > 0 && i % 6 == 0;
        R.push_back(Item);
    }
    return R;
}

TVekPopmenu_SetDuration::TVekPopmenu_SetDuration(QWidget *AOwner, const TVek4Pitches &APitches,
                                                 std::function<bool(TVek4Duration ADuration)> AOnItemClick)
    : TVekPopupChooser(AOwner, DurationItems(APitches),
                       [AOnItemClick](int32_t ATag) {
                           // DurationOfItem is static, so the callback needs no pointer to the
                           // chooser. The bool that AOnItemClick returns is not used.
                           const TVek4Duration D = DurationOfItem(ATag);
                           if (D != sdNone && AOnItemClick) AOnItemClick(D);
                       }),
      FPitches(APitches) {
    // Below the second and third columns the items leave room for a word on the keys.
    if (!APitches.empty()) SetNote(kDurationNote, QRect(QPoint(200, 220), QPoint(450, 450)), 20);
}

TVek4Duration TVekPopmenu_SetDuration::DurationOfItem(int32_t AIndex) {
    return AIndex >= 0 && AIndex < kDurationCount ? kDurations[AIndex] : sdNone;
}

QString TVekPopmenu_SetDuration::DurationName(int32_t AIndex) {
    return AIndex >= 0 && AIndex < kDurationCount ? QString::fromUtf8(kDurationNames[AIndex]) : QString();
}
