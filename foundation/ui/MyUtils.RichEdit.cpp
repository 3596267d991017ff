#include "MyUtils.RichEdit.h"

#include "MyUtils.CommonEnds.h"
#include "Vek4.Basic.FontInfo.h"

#include <QPalette>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVariant>

#include <algorithm>

namespace {

constexpr char16_t kCR = u'\r';
const char *const kUpdateLockProperty = "ktRichEditUpdateLock";

// The last position a cursor may take: the document's characters without its final paragraph break.
int32_t MaxPos(const QPlainTextEdit *AEdit) {
    return std::max(0, AEdit->document()->characterCount() - 1);
}

int32_t ClampPos(const QPlainTextEdit *AEdit, int64_t APos) {
    return static_cast<int32_t>(std::clamp<int64_t>(APos, 0, MaxPos(AEdit)));
}

} // namespace

QString RichEdit_GetText(const QPlainTextEdit *AEdit) {
    // The raw text, unlike toPlainText, keeps non-breaking spaces; only the paragraph breaks change.
    QString text = AEdit->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QChar(kCR));
    return text;
}

void RichEdit_SetText(QPlainTextEdit *AEdit, const QString &AText) {
    AEdit->setPlainText(AText);
}

namespace {
// Replaces AOld (the document's characters from AFrom on) by ANew, writing only what lies between
// their longest common head and tail. False when the two are equal.
bool ReplaceChangedPart(QTextCursor &ACursor, qsizetype AFrom, QStringView AOld, QStringView ANew) {
    if (AOld == ANew) return false;
    const qsizetype oldLen = AOld.size();
    const qsizetype newLen = ANew.size();
    auto [head, tail] = Text_CommonEnds(AOld, ANew);
    // A cut between the halves of a surrogate pair would leave half a character in place.
    if (head > 0 && AOld[head - 1].isHighSurrogate()) --head;
    if (tail > 0 && AOld[oldLen - tail].isLowSurrogate()) --tail;

    ACursor.setPosition(static_cast<int>(AFrom + head));
    ACursor.setPosition(static_cast<int>(AFrom + oldLen - tail), QTextCursor::KeepAnchor);
    ACursor.insertText(ANew.mid(head, newLen - head - tail).toString());
    return true;
}
} // namespace

bool RichEdit_ChangeTextTo(QPlainTextEdit *AEdit, const QString &ANewText) {
    const QString old = RichEdit_GetText(AEdit);
    QTextCursor cursor(AEdit->document());
    return ReplaceChangedPart(cursor, 0, old, ANewText);
}

namespace {
// The document's characters from AFrom to ATo as RichEdit_GetText has them, without reading the rest: a
// piece within one line comes from that line's text.
QString TextOfRange(const QTextDocument *ADoc, int64_t AFrom, int64_t ATo) {
    if (ATo <= AFrom) return QString();
    const QTextBlock block = ADoc->findBlock(static_cast<int>(AFrom));
    if (block.isValid() && ATo <= int64_t(block.position()) + block.length() - 1)
        return block.text().mid(AFrom - block.position(), ATo - AFrom);
    QTextCursor cursor(const_cast<QTextDocument *>(ADoc));
    cursor.setPosition(static_cast<int>(AFrom));
    cursor.setPosition(static_cast<int>(ATo), QTextCursor::KeepAnchor);
    QString text = cursor.selectedText();
    text.replace(QChar::ParagraphSeparator, QChar(kCR));
    return text;
}
} // namespace

bool RichEdit_ReplaceRanges(QPlainTextEdit *AEdit, const std::vector<TKtRichEditReplacement> &ALastFirst) {
    QTextDocument *doc = AEdit->document();
    const int64_t n = MaxPos(AEdit);
    // One edit block: the control lays out and reports the change once, not once per item.
    QTextCursor cursor(doc);
    cursor.beginEditBlock();
    bool bChanged = false;
    for (const TKtRichEditReplacement &item : ALastFirst) {
        const int64_t from = std::clamp<int64_t>(item.Range.StartIndex, 0, n);
        const int64_t to = std::clamp<int64_t>(int64_t(item.Range.StartIndex) + item.Range.Length, from, n);
        // Later items stand before earlier ones, so the document still holds the old text up to this
        // item's end: only the item's own characters are read.
        bChanged |= ReplaceChangedPart(cursor, from, TextOfRange(doc, from, to), item.NewText);
    }
    cursor.endEditBlock();
    return bChanged;
}

TKtRange RichEdit_GetSelRange(const QPlainTextEdit *AEdit) {
    const QTextCursor cursor = AEdit->textCursor();
    return TKtRange::Create(cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart());
}

void RichEdit_SetSelRange(QPlainTextEdit *AEdit, const TKtRange &ARange) {
    QTextCursor cursor = AEdit->textCursor();
    cursor.setPosition(ClampPos(AEdit, ARange.StartIndex));
    cursor.setPosition(ClampPos(AEdit, static_cast<int64_t>(ARange.StartIndex) + ARange.Length),
                       QTextCursor::KeepAnchor);
    AEdit->setTextCursor(cursor);
}

void RichEdit_CollapseSelToStart(QPlainTextEdit *AEdit) {
    QTextCursor cursor = AEdit->textCursor();
    cursor.setPosition(cursor.selectionStart());
    AEdit->setTextCursor(cursor);
}

QString RichEdit_GetSelText(const QPlainTextEdit *AEdit) {
    QString text = AEdit->textCursor().selectedText();
    text.replace(QChar::ParagraphSeparator, QChar(kCR));
    return text;
}

TKtRangeArray RichEdit_GetLineRanges(const QPlainTextEdit *AEdit) {
    TKtRangeArray ranges;
    const QTextDocument *doc = AEdit->document();
    ranges.reserve(doc->blockCount());
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        // A block's length counts its break; the last block's break is not part of the text.
        const int32_t length = block.next().isValid() ? block.length() : block.length() - 1;
        ranges.push_back(TKtRange::Create(block.position(), length));
    }
    return ranges;
}

int32_t RichEdit_GetLineCount(const QPlainTextEdit *AEdit) {
    return AEdit->document()->blockCount();
}

int32_t RichEdit_GetLineIndexOfCharIndex(const QPlainTextEdit *AEdit, int32_t ACharIndex) {
    if (ACharIndex < 0 || ACharIndex > MaxPos(AEdit)) return -1;
    return AEdit->document()->findBlock(ACharIndex).blockNumber();
}

TKtRange RichEdit_GetSelLineRange(const QPlainTextEdit *AEdit) {
    const QTextCursor cursor = AEdit->textCursor();
    const QTextDocument *doc = AEdit->document();
    const int first = doc->findBlock(cursor.selectionStart()).blockNumber();
    // The last selected character decides the last line, so a selection that ends at a line start does
    // not take in the line after it. Without a selection the caret's own line is meant.
    const int lastChar = cursor.hasSelection() ? cursor.selectionEnd() - 1 : cursor.position();
    const int last = doc->findBlock(lastChar).blockNumber();
    return TKtRange::Create2(first, std::max(first, last));
}

void RichEdit_GetCaretPos(const QPlainTextEdit *AEdit, int32_t &Column, int32_t &Line) {
    const QTextCursor cursor = AEdit->textCursor();
    Column = cursor.positionInBlock();
    Line = cursor.blockNumber();
}

void RichEdit_BeginUpdate(QPlainTextEdit *AEdit) {
    const int depth = AEdit->property(kUpdateLockProperty).toInt();
    AEdit->setProperty(kUpdateLockProperty, depth + 1);
    if (depth == 0) AEdit->setUpdatesEnabled(false);
}

void RichEdit_EndUpdate(QPlainTextEdit *AEdit) {
    const int depth = AEdit->property(kUpdateLockProperty).toInt();
    if (depth <= 0) return;
    AEdit->setProperty(kUpdateLockProperty, depth - 1);
    if (depth == 1) {
        AEdit->setUpdatesEnabled(true);
        AEdit->viewport()->update();
    }
}

TKtRichEditViewState RichEdit_SaveViewState(const QPlainTextEdit *AEdit) {
    TKtRichEditViewState state;
    const QTextCursor cursor = AEdit->textCursor();
    state.Selection =
        TKtRange::Create(cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart());
    state.bCaretAtStart = cursor.hasSelection() && cursor.position() == cursor.selectionStart();
    state.FirstVisibleLine = RichEdit_GetFirstVisibleLine(AEdit);
    state.HorzPos = AEdit->horizontalScrollBar()->value();
    state.VertPos = AEdit->verticalScrollBar()->value();
    return state;
}

void RichEdit_RestoreViewState(QPlainTextEdit *AEdit, const TKtRichEditViewState &AState) {
    const int32_t start = ClampPos(AEdit, AState.Selection.StartIndex);
    const int32_t end =
        ClampPos(AEdit, static_cast<int64_t>(AState.Selection.StartIndex) + AState.Selection.Length);
    const int anchor = AState.bCaretAtStart ? end : start;
    const int position = AState.bCaretAtStart ? start : end;
    QTextCursor cursor = AEdit->textCursor();
    // Only what moved is put back, so restoring an unchanged view costs nothing and disturbs nothing.
    if (cursor.anchor() != anchor || cursor.position() != position) {
        cursor.setPosition(anchor);
        cursor.setPosition(position, QTextCursor::KeepAnchor);
        AEdit->setTextCursor(cursor);
    }
    // Setting the cursor scrolls it into view; the saved positions win.
    if (AEdit->horizontalScrollBar()->value() != AState.HorzPos)
        AEdit->horizontalScrollBar()->setValue(AState.HorzPos);
    if (AEdit->verticalScrollBar()->value() != AState.VertPos)
        AEdit->verticalScrollBar()->setValue(AState.VertPos);
}

int32_t RichEdit_GetFirstVisibleLine(const QPlainTextEdit *AEdit) {
    return AEdit->cursorForPosition(QPoint(0, 0)).blockNumber();
}

void RichEdit_SetDefaultTextAttribute(QPlainTextEdit *AEdit, const TKtRichEditTextAttribute &AAttribute) {
    QFont font(AAttribute.Name);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSize(std::max(1, AAttribute.Size));
    font.setBold((AAttribute.Style & FontInfoStyle_Bold) != 0);
    font.setItalic((AAttribute.Style & FontInfoStyle_Italic) != 0);
    font.setUnderline((AAttribute.Style & FontInfoStyle_Underline) != 0);
    font.setStrikeOut((AAttribute.Style & FontInfoStyle_Strikeout) != 0);
    AEdit->setFont(font);
    AEdit->document()->setDefaultFont(font);
    QPalette palette = AEdit->palette();
    if (AAttribute.Color.isValid()) palette.setColor(QPalette::Text, AAttribute.Color);
    if (AAttribute.BackColor.isValid()) palette.setColor(QPalette::Base, AAttribute.BackColor);
    AEdit->setPalette(palette);
}
