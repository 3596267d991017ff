/*
 * Builds the texts and dialogs of the information windows. Free functions turn counters, timer
 * reports and caret state into lines or one string, and a generic read-only dialog shows whatever
 * text it is given. The contact dialog is modal and lives on the stack for one call. The
 * quick-start dialog is modeless, so one shared guarded pointer tracks it: show creates or reuses
 * it, closing destroys it, and hiding it posts a message to the main window.
 */
#include "Vek4.Form.InfoWindows.h"

#include "Vek4.Form.Messages.h"
#include "Vek4.Platform.WindowMessage.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Holds the one quick-start window. The QPointer does not own the dialog but turns null when the
// dialog is destroyed, so the functions below can test it after the user has closed the window. It
// is returned by reference so that the show function can assign to it.
QPointer<TFormVek4QuickStart> &QuickStartWindow() {
    static QPointer<TFormVek4QuickStart> window;
    return window;
}

} // namespace

// Each row pairs a label with its counter, and the order of the rows is the order on screen.
// Leading spaces in a label show its level: symbol kinds are indented under their group, and the
// attachment kinds one step deeper. A PageCount of 3 gives "总页数：3" as the first line.
QStringList DocInfo_Lines(const TVek4DocInfo &I) {
    const struct {
        const char16_t *Label;
        int32_t Value;
    } rows[] = {
        {u"总页数：%1", I.PageCount},
        {u"总行数：%1", I.LineCount},
        {u"总小节数：%1", I.MeasureCount},
        {u"多声部参数-声部数量：%1", I.System_PartCount},
        {u"多声部参数-  行数量：%1", I.System_LineCount},
        {u"多声部参数-小节数量：%1", I.System_MeasureCount},
        {u"总符号数：%1", I.SymbolCount_Total},
        {u"    基本符号：%1", I.SymbolCount_Basic},
        {u"        音符：%1", I.BasicSymbolCount_Note},
        {u"        小节线：%1", I.BasicSymbolCount_Barline},
        {u"        文字：%1", I.BasicSymbolCount_Text},
        {u"        拍号：%1", I.BasicSymbolCount_Meter},
        {u"        伴奏：%1", I.BasicSymbolCount_AccompMarker},
        {u"        回车：%1", I.BasicSymbolCount_Return},
        {u"    附属符号：%1", I.SymbolCount_Attach},
        {u"        歌词：%1", I.AttachSymbolCount_Lyric},
        {u"        弧线：%1", I.AttachSymbolCount_Arc},
        {u"        房子：%1", I.AttachSymbolCount_FangZi},
        {u"        技法：%1", I.AttachSymbolCount_Articulation},
        {u"        特殊：%1", I.AttachSymbolCount_Attachments},
        {u"            特殊弧线：%1", I.AttachmentsSymbolCount_Arc},
        {u"            特殊房子：%1", I.AttachmentsSymbolCount_FangZi},
        {u"            特殊文字：%1", I.AttachmentsSymbolCount_Text},
        {u"            渐强减弱：%1", I.AttachmentsSymbolCount_Dynamic},
        {u"            特殊记号：%1", I.AttachmentsSymbolCount_Often},
        {u"            扩展符号：%1", I.AttachmentsSymbolCount_Lyric},
        {u"            临时声部：%1", I.AttachmentsSymbolCount_Branch},
        {u"            连谱号：  %1", I.AttachmentsSymbolCount_Brace},
        {u"    页面符号：%1", I.SymbolCount_Page},
        {u"        文本框：%1", I.PageSymbolCount_Memo},
        {u"        特殊标题：%1", I.PageSymbolCount_TitleBlock},
    };
    QStringList lines;
    for (const auto &r : rows)
        lines << QString::fromUtf16(r.Label).arg(r.Value);
    return lines;
}

// The two cache counts go in front of the report, whose own lines keep their order. An empty
// report still gives two lines.
QStringList FineTimerResults_Lines(const QStringList &AReport, int32_t ATextPathCount,
                                   int32_t ACoreCharPathCount) {
    return QStringList{QStringLiteral("CachedItemCount_TextPath = %1").arg(ATextPathCount),
                       QStringLiteral("CachedItemCount_CoreCharPath = %1").arg(ACoreCharPathCount)} +
           AReport;
}

// A caret from index 4, left side, to index 7, right side, with highlight 4, -1, -1 gives
// "CaretStart=4,False,CaretEnd=7,True", CR LF, "Basic=4,Attach=-1,Page=-1". Chaining arg() works
// here because no inserted value contains a percent sign that a later arg() could take for a
// placeholder.
QString CursorInfo_Text(const TrecVek4Selection &ASelection, const TrecVek4Highlight &AHighlight) {
    const auto side = [](bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); };
    return QStringLiteral("CaretStart=%1,%2,CaretEnd=%3,%4")
               .arg(ASelection.CaretPos_Start.BasicIndex)
               .arg(side(ASelection.CaretPos_Start.bRight))
               .arg(ASelection.CaretPos_End.BasicIndex)
               .arg(side(ASelection.CaretPos_End.bRight)) +
           QStringLiteral("\r\n") +
           QStringLiteral("Basic=%1,Attach=%2,Page=%3")
               .arg(AHighlight.BasicIndex)
               .arg(AHighlight.AttachIndex)
               .arg(AHighlight.PageSymbolIndex);
}

// The widgets are children of the dialog and go with it. Pressing OK ends it through accept().
TVek4FormTextInfo::TVek4FormTextInfo(const QString &ACaption, const QString &AText, QWidget *AParent)
    : QDialog(AParent) {
    setWindowTitle(ACaption);
    resize(420, 560);
    auto *layout = new QVBoxLayout(this);
    auto *memo = new QPlainTextEdit(this);
    memo->setObjectName(QStringLiteral("memInfo"));
    memo->setReadOnly(true);
    QString text = AText;
    // Texts such as the one from CursorInfo_Text separate lines with CR LF, while the text widget
    // is given plain LF. replace() edits in place, so it works on a copy of the constant argument.
    memo->setPlainText(text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(memo);
    layout->addWidget(buttons);
}

// Lays out a grid of five rows and four columns: label, read-only field, copy button, visit
// button. Fields keeps the line edits reachable from outside; the dialog owns them as their
// parent.
TVek4FormContact::TVek4FormContact(QWidget *AParent) : QDialog(AParent) {
    setWindowTitle(QStringLiteral("联系官方"));
    const QString labels[5] = {QStringLiteral("官网："), QStringLiteral("博客："), QStringLiteral("淘宝店："),
                               QStringLiteral("视频 - 简要介绍："), QStringLiteral("视频 - 播放功能介绍：")};
    auto *grid = new QGridLayout(this);
    for (int32_t i = 0; i < 5; ++i) {
        // The number in the address counts from one, so row 0 ends in 1 and row 4 in 5.
        Fields[i] = new QLineEdit(QStringLiteral("https://example.org/vekarn/%1").arg(i + 1), this);
        Fields[i]->setReadOnly(true);
        auto *copy = new QPushButton(QStringLiteral("复制网址"), this);
        auto *visit = new QPushButton(QStringLiteral("访问网址"), this);
        // The lambdas copy this pointer, so each row's buttons stay bound to their own field after
        // the loop has moved on.
        QLineEdit *field = Fields[i];
        connect(copy, &QPushButton::clicked, this, [field] {
            // The selection just shows the user what was copied; the clipboard gets the field's
            // whole text from the next statement.
            field->selectAll();
            QGuiApplication::clipboard()->setText(field->text());
        });
        // With StrictMode a malformed address gives an invalid URL instead of being silently
        // corrected.
        connect(visit, &QPushButton::clicked, this,
                [field] { QDesktopServices::openUrl(QUrl(field->text(), QUrl::StrictMode)); });
        grid->addWidget(new QLabel(labels[i], this), i, 0);
        grid->addWidget(field, i, 1);
        grid->addWidget(copy, i, 2);
        grid->addWidget(visit, i, 3);
    }
    auto *remark = new QPlainTextEdit(this);
    remark->setReadOnly(true);
    remark->setPlainText(QStringLiteral("以上地址为占位内容。"));
    // Row 5 lies below the five address rows 0 to 4, and the remark spans all four columns.
    grid->addWidget(remark, 5, 0, 1, 4);
}

// exec() blocks until the dialog is closed, so the local object outlives its use and is destroyed
// on return.
void ShowDialog_Contact(QWidget *AParent) {
    TVek4FormContact contact(AParent);
    contact.exec();
}

TFormVek4QuickStart::TFormVek4QuickStart(QWidget *AParent) : QDialog(AParent) {
    setWindowTitle(QStringLiteral("快速入门"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(900, 640);
    auto *layout = new QVBoxLayout(this);
    PageControl = new QTabWidget(this);
    auto *scroll = new QScrollArea;
    auto *picture = new QLabel;
    // The picture must be set before the label goes into the scroll area: setWidget() sizes the
    // label from its size hint at that moment, and without a picture it would have next to no
    // size. The label and the scroll area are made without parents because setWidget() and
    // addTab() take ownership.
    picture->setPixmap(QPixmap(QStringLiteral(":/QuickStart/quickstart-1.png")));
    scroll->setWidget(picture);
    PageControl->addTab(scroll, QStringLiteral("快速入门"));
    layout->addWidget(PageControl);
}

// A spontaneous event comes from the window system, for instance when the window is minimised, and
// posts nothing. Hiding or closing by the program or the user is reported to the main window.
void TFormVek4QuickStart::hideEvent(QHideEvent *AEvent) {
    QDialog::hideEvent(AEvent);
    if (!AEvent->spontaneous()) WindowMessage_PostToMainWindow(WM_QuickStartFormHide, 0, 0);
}

// The pointer is tested first because it is null before the first show and after a close. A window
// that exists but is hidden counts as not showing.
bool QuickStart_IsShowing() {
    return QuickStartWindow() && QuickStartWindow()->isVisible();
}

// A visible window is left as it is. A hidden one that still exists is shown again, and AParent
// then has no effect because it matters just at creation.
void QuickStart_ShowWindow(QWidget *AParent) {
    if (QuickStart_IsShowing()) return;
    if (!QuickStartWindow()) QuickStartWindow() = new TFormVek4QuickStart(AParent);
    QuickStartWindow()->show();
}

// Destroys the window at once instead of closing it. The QPointer then clears itself, so a second
// call does nothing. The hideEvent override does not run on this path, because the derived part is
// already gone when the QDialog destructor hides the window.
void QuickStart_FreeWindow() {
    if (QuickStartWindow()) delete QuickStartWindow().data();
}
