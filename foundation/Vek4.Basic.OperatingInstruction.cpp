/*
 * Turns the lines of the help text into categories with items, and answers lookups, searches and
 * step-by-step browsing on that model. OperatingInstruction_Parse passes each title and finished
 * item through the AddItem overloads, which drop blank entries, and evens out the line spacing at
 * the end. Categories and items are addressed by zero-based indices, which the lookups check
 * before touching the vectors. Tips take another path: they are cut straight from the raw lines,
 * so they keep their frame lines and bypass the model's filtering.
 */
#include "Vek4.Basic.OperatingInstruction.h"

#include "Vek4.Basic.FileNames.h"

#include <QFile>
#include <QRandomGenerator>

#include <algorithm>

namespace {

// Parsing joins text lines with this break and ForamtAllText searches for the same one, so both
// must keep using it.
const QString kCRLF = QStringLiteral("\r\n");

bool IsCategoryFrame(const QString &ALine) {
    return ALine.startsWith(QStringLiteral("***"));
}
bool IsItemFrame(const QString &ALine) {
    return ALine.startsWith(QStringLiteral("---"));
}

// Two digits are a minimum width: index 0 gives 01, index 99 gives 100.
QString Number2(int32_t AIndex) {
    return QStringLiteral("%1").arg(AIndex + 1, 2, 10, QLatin1Char('0'));
}

} // namespace

void TCategoryItems::AddItem(const TCategoryItem_Level1 &ACategory) {
    if (!ACategory.Title.trimmed().isEmpty()) Items.push_back(ACategory);
}

void TCategoryItems::AddItem(const TCategoryItem_Level2 &AItem) {
    if (Items.empty() || AItem.Caption.trimmed().isEmpty() || AItem.Text.trimmed().isEmpty()) return;
    Items.back().Items.push_back(AItem);
}

int32_t TCategoryItems::GetItemsCount(int32_t ACatId) const {
    return ACatId >= 0 && ACatId < GetItemsCount() ? static_cast<int32_t>(Items[ACatId].Items.size()) : 0;
}

// The pointer leads into the model's own vectors and goes stale once categories or items are added
// or cleared.
const TCategoryItem_Level2 *TCategoryItems::GetItem(int32_t ACatId, int32_t AItemId) const {
    if (AItemId < 0 || AItemId >= GetItemsCount(ACatId)) return nullptr;
    return &Items[ACatId].Items[AItemId];
}

QString TCategoryItems::GetTitle(int32_t ACatId, bool bWithNumber) const {
    if (ACatId < 0 || ACatId >= GetItemsCount()) return QString();
    return bWithNumber ? Number2(ACatId) + u' ' + Items[ACatId].Title : Items[ACatId].Title;
}

QString TCategoryItems::GetCaption(int32_t ACatId, int32_t AItemId, bool bWithNumber) const {
    const TCategoryItem_Level2 *item = GetItem(ACatId, AItemId);
    if (!item) return QString();
    // Category index 0 and item index 2 give 0103: before the caption.
    return bWithNumber ? Number2(ACatId) + Number2(AItemId) + QStringLiteral(": ") + item->Caption
                       : item->Caption;
}

QString TCategoryItems::GetText(int32_t ACatId, int32_t AItemId, bool bWithNumber) const {
    const TCategoryItem_Level2 *item = GetItem(ACatId, AItemId);
    if (!item) return QString();
    return bWithNumber ? GetCaption(ACatId, AItemId, true) + kCRLF + kCRLF + item->Text : item->Text;
}

void TCategoryItems::ForamtAllText() {
    const QString two = kCRLF + kCRLF;
    const QString three = two + kCRLF;
    for (TCategoryItem_Level1 &category : Items)
        for (TCategoryItem_Level2 &item : category.Items) {
            // A lone break becomes two. One blank line is two breaks, doubled to four here, then
            // cut to three and to two below.
            item.Text.replace(kCRLF, two);
            // Two passes, as the text's blank lines were doubled too.
            for (int pass = 0; pass < 2; ++pass)
                item.Text.replace(three, two);
        }
}

// An item is reported once even when caption and text both match; an empty keyword matches every
// item.
std::vector<TIdPair> TCategoryItems::Search(const QString &AKeyword) const {
    std::vector<TIdPair> found;
    for (int32_t c = 0; c < GetItemsCount(); ++c)
        for (int32_t i = 0; i < GetItemsCount(c); ++i) {
            const TCategoryItem_Level2 &item = Items[c].Items[i];
            if (item.Caption.contains(AKeyword, Qt::CaseSensitive) ||
                item.Text.contains(AKeyword, Qt::CaseSensitive))
                found.push_back({c, i});
        }
    return found;
}

TIdPair TCategoryItems::GetNext(const TIdPair &ACurrent) const {
    if (!GetItem(ACurrent.CatId, ACurrent.ItemId)) {
        for (int32_t c = 0; c < GetItemsCount(); ++c)
            if (GetItemsCount(c) > 0) return {c, 0};
        // The model has no item at all, so the caller gets its own pair back, valid or not.
        return ACurrent;
    }
    if (ACurrent.ItemId + 1 < GetItemsCount(ACurrent.CatId)) return {ACurrent.CatId, ACurrent.ItemId + 1};
    for (int32_t c = ACurrent.CatId + 1; c < GetItemsCount(); ++c)
        if (GetItemsCount(c) > 0) return {c, 0};
    return ACurrent;
}

TIdPair TCategoryItems::GetPrevious(const TIdPair &ACurrent) const {
    if (!GetItem(ACurrent.CatId, ACurrent.ItemId)) return GetNext(TIdPair());
    if (ACurrent.ItemId > 0) return {ACurrent.CatId, ACurrent.ItemId - 1};
    for (int32_t c = ACurrent.CatId - 1; c >= 0; --c)
        if (GetItemsCount(c) > 0) return {c, GetItemsCount(c) - 1};
    return ACurrent;
}

TCategoryItems OperatingInstruction_Parse(const QStringList &ALines) {
    TCategoryItems model;
    TCategoryItem_Level2 current;
    const qsizetype n = ALines.size();
    qsizetype i = 0;
    while (i < n) {
        const QString &line = ALines[i];
        if (IsCategoryFrame(line) || IsItemFrame(line)) {
            // A frame ends the item collected so far. Text that stood before any item frame has no
            // caption, so AddItem discards it.
            model.AddItem(current);
            current = TCategoryItem_Level2();
            // Title and closing line must both follow: of 10 lines, i = 7 passes and i = 8 stops.
            // The previous item is already stored.
            if (n - i - 1 < 2) break;
            if (IsCategoryFrame(line))
                model.AddItem(TCategoryItem_Level1{ALines[i + 1], {}});
            else
                current.Caption = ALines[i + 1];
            // The closing frame line is stepped over unchecked; read as a frame, it would open
            // another item.
            i += 3;
            continue;
        }
        current.Text = current.Text.isEmpty() ? line : current.Text + kCRLF + line;
        // No frame follows the last line, so the final item is stored here.
        if (i == n - 1) model.AddItem(current);
        ++i;
    }
    model.ForamtAllText();
    return model;
}

QStringList LoadStringsOfOperatingInstruction() {
    QFile resource(QStringLiteral(":/OperatingInstruction"));
    if (!resource.open(QIODevice::ReadOnly)) return {};
    return TextBytes_ToLines(resource.readAll());
}

std::vector<QStringList> OperatingInstruction_GetTips(const QStringList &ALines) {
    std::vector<QStringList> tips;
    const qsizetype n = ALines.size();
    qsizetype i = 0;
    while (i < n) {
        if (IsCategoryFrame(ALines[i])) {
            i += 3;
            continue;
        }
        if (!IsItemFrame(ALines[i])) {
            ++i;
            continue;
        }
        // The list is clipped at the end of the text, so a frame cut short gives a shorter tip; j
        // may then pass n, which ends both loops.
        QStringList tip = ALines.mid(i, 3);
        qsizetype j = i + 3;
        while (j < n && !ALines[j].trimmed().isEmpty() && !IsItemFrame(ALines[j]) &&
               !IsCategoryFrame(ALines[j]))
            tip << ALines[j++];
        tips.push_back(tip);
        i = j;
    }
    return tips;
}

QStringList OperatingInstruction_PickTip(const QStringList &ALines,
                                         const std::function<int32_t(int32_t)> &ARandom) {
    const std::vector<QStringList> tips = OperatingInstruction_GetTips(ALines);
    // Both the draw and the clamp below need at least one tip.
    if (tips.empty()) return {};
    const auto count = static_cast<int32_t>(tips.size());
    const int32_t k = ARandom ? ARandom(count) : QRandomGenerator::global()->bounded(count);
    return tips[std::clamp(k, 0, count - 1)];
}
