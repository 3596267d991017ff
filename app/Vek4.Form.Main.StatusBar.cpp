/*
 * Builds the texts of the status bar, shows them in labels and feeds them from the main window.
 * The StatusText functions turn plain values or the page model into a string, and the window's
 * update methods fetch those values and pass the result to SetPanelText. The two mouse fields take
 * a longer way: an update only sets a pending flag and asks the followed view for a paint, and the
 * event filter runs the fill callback when a paint arrives. FollowPaintsOf must have named a view
 * before such a request has any effect.
 */
#include "Vek4.Form.Main.StatusBar.h"

#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Edit.Globals.h"
#include "Vek4.Form.Main.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QTextCursor>

#include <cmath>

namespace {

// printf with the C locale: "." in every number whatever the user's locale.
template <typename... TArgs> QString Format(const char *AFormat, TArgs... AArgs) {
    // asprintf reads a %s argument as UTF-8 bytes, so callers pass toUtf8().constData(). The
    // arguments are not checked against the format here, so their types have to match its
    // specifiers exactly.
    return QString::asprintf(AFormat, AArgs...);
}

// Tries the three index spaces of the position in turn and returns the first hit. AIndex then
// counts within the buffer that matched, so the same number can mean an attached, a basic or a
// page symbol; it stays -1 together with a null result.
TVek4Symbol *SymbolUnderMouse(const TVek4SimpleBuffer &M, const TrecVek4BufferPos &P, int32_t &AIndex) {
    AIndex = -1;
    if (P.AttachIndex >= 0 && P.AttachIndex < M.Attach_GetCount()) {
        AIndex = P.AttachIndex;
        return M.Attach_GetSymbol(AIndex);
    }
    if (M.Basic_CheckIndex(P.BasicIndex)) {
        AIndex = P.BasicIndex;
        return M.Basic_GetSymbol(AIndex);
    }
    if (M.PageBuffer_CheckIndex(P.PageSymbolIndex)) {
        AIndex = P.PageSymbolIndex;
        return M.PageBuffer_GetSymbol(AIndex);
    }
    return nullptr;
}

// Typical long texts of the fields. A field never asks for the width of its text, so a new text never lays
// the bar out again: the six quiet fields keep the width of their sample, the two mouse fields share what
// is left (in a narrow window they cut their texts instead of widening it).
const char *const kPanelSamples[StatusBarPanel_Count] = {
    "排版",
    "歌词始终不锁定",
    "500%",
    "第99小节, 第9页,第99行,第99列",
    "共999小节,9页,99行,9999个符号",
    "Symbol: TVek4SymbolNote, Index=999, Pos=99.9,99.9mm, Bounds=99.9,99.9,9.9,9.9",
    "Page=99.9,99.9mm, View=999.9,999.9mm, Device=999,999",
    "ABC: 999行,99列,Sel=9999,99,L=9999",
};

} // namespace

// ---------------------------------------------------------------------------------------------------
// Texts

QString StatusText_EditMode(TVek4EditMode AEditMode) {
    // There is no default case, so a value outside the four modes falls through to the empty
    // string below.
    switch (AEditMode) {
    case emStandard:
        return QStringLiteral("标准");
    case emExtend:
        return QStringLiteral("扩展");
    case emPage:
        return QStringLiteral("页面");
    case emLayout:
        return QStringLiteral("排版");
    }
    return QString();
}

QString StatusText_LyricLockMode(TVek4LyricLockMode AMode) {
    switch (AMode) {
    case llmAuto:
        return QStringLiteral("歌词自动锁定");
    case llmYes:
        return QStringLiteral("歌词始终锁定");
    case llmNo:
        return QStringLiteral("歌词始终不锁定");
    }
    return QStringLiteral("歌词锁定未知");
}

QString StatusText_ViewScale(float AViewScale) {
    // The format rounds to whole percent, so 0.333 shows as "33%"; the doubled percent sign prints
    // a single one.
    return Format("%.0f%%", double(AViewScale) * 100);
}

QString StatusText_CaretPos(const TVek4SimpleBuffer *AModel) {
    if (!AModel || AModel->IsEmpty_Basic()) return QStringLiteral("第-小节, 第-页,第-行,第-列");
    int32_t Row = 0, Column = 0;
    AModel->GetRawColumnIndexWithCaret(Row, Column);
    // A caret on a line end lies in no measure.
    QString Bar = AModel->GetBarNumberOfCaretMeasure();
    if (Bar.isEmpty()) Bar = QStringLiteral("-");
    // The temporary byte array behind %s lives until the end of this full expression, which is
    // long enough for Format. Storing the constData() pointer in a variable first would leave it
    // dangling.
    return Format("第%s小节, 第%d页,第%d行,第%d列", Bar.toUtf8().constData(),
                  AModel->GetPageIndexOfCaret() + 1, Row + 1, Column + 1);
}

QString StatusText_TotalInfo(const TVek4SimpleBuffer *AModel) {
    if (!AModel || AModel->IsEmpty_Basic()) return QStringLiteral("共0小节,1页,0行,0个符号");
    return Format("共%d小节,%d页,%d行,%d个符号", AModel->GetMeasuresCount(), AModel->GetPagesCount(),
                  AModel->GetLinesCount(), AModel->Basic_GetCount() + AModel->Attach_GetCount());
}

QString StatusText_SymbolInfo(const TVek4SimpleBuffer *AModel, const TrecVek4BufferPos &APos) {
    int32_t Index = -1;
    // A null model and a mouse off every page both give a null symbol here, so the buffers are
    // searched only with a valid page index.
    TVek4Symbol *S = AModel && APos.PageIndex >= 0 ? SymbolUnderMouse(*AModel, APos, Index) : nullptr;
    if (!S) return QStringLiteral("Symbol: -, Index=-, Pos=-,-mm, Bounds=-,-,-,-");
    const TGPPointF P = S->GetPos();
    const TGPRectF B = S->BoundsWithPos();
    return Format("Symbol: %s, Index=%d, Pos=%.1f,%.1fmm, Bounds=%.1f,%.1f,%.1f,%.1f",
                  SymbolType_GetClassName(S->SymbolType()).toUtf8().constData(), Index, P.x(), P.y(),
                  B.left(), B.top(), B.width(), B.height());
}

QString StatusText_CursorInfo(const TrecVek4BufferPos &APos, TGPPointF AViewPos) {
    // Only the page part depends on a page being hit; the view and device positions are printed in
    // either case.
    const QString Page = APos.PageIndex >= 0
                             ? Format("Page=%.1f,%.1fmm", APos.PosAtPage.x(), APos.PosAtPage.y())
                             : QStringLiteral("Page=-,-mm");
    return Page + Format(", View=%.1f,%.1fmm, Device=%d,%d", AViewPos.x(), AViewPos.y(), APos.DevicePos.x(),
                         APos.DevicePos.y());
}

QString StatusText_ABCInfo(int32_t ALine, int32_t AColumn, int32_t ASelStart, int32_t ASelLength,
                           int32_t ATextLength) {
    return Format("ABC: %d行,%d列,Sel=%d,%d,L=%d", ALine, AColumn, ASelStart, ASelLength, ATextLength);
}

QString SymbolType_GetClassName(TVek4SymbolType AType) {
    // The enum value is the index into this table, so the names must stand in the order of
    // TVek4SymbolType. Entry 0 is empty and yields the bare prefix "TVek4Symbol".
    static const char *const Names[] = {"",
                                        "Note",
                                        "Barline",
                                        "Arc",
                                        "Lyric",
                                        "AccompMarker",
                                        "KeySignature",
                                        "Meter",
                                        "Articulation",
                                        "FangZi",
                                        "Text",
                                        "AttachText",
                                        "AttachFangZi",
                                        "AttachArc",
                                        "AttachDynamic",
                                        "AttachOften",
                                        "AttachExtend",
                                        "AttachBranch",
                                        "Return",
                                        "AttachBrace",
                                        "AttachLyric",
                                        "Memo",
                                        "TitleBlock"};
    // Stops the build when a kind is added before sbstTitleBlock without a name here. It checks
    // the length only, not the order.
    static_assert(std::size(Names) == sbstTitleBlock + 1);
    return AType < std::size(Names) ? QStringLiteral("TVek4Symbol") + QLatin1String(Names[AType]) : QString();
}

// ---------------------------------------------------------------------------------------------------
// The bar

TVek4MainStatusBar::TVek4MainStatusBar(QWidget *AParent) : QStatusBar(AParent) {
    setObjectName(QStringLiteral("StatusBar"));
    setSizeGripEnabled(true);
    // The widths are measured once, with the font the bar has at construction.
    const QFontMetrics FM(font());
    for (int32_t i = 0; i < StatusBarPanel_Count; ++i) {
        auto *L = new QLabel(this);
        L->setObjectName(QStringLiteral("StatusBarPanel%1").arg(i));
        FPanels[size_t(i)] = L;
        const int32_t width = FM.horizontalAdvance(QString::fromUtf8(kPanelSamples[i])) + 12;
        // Ignored makes the layout disregard the label's size hint, so a long text cannot push the
        // bar wider. The sample width serves as the stretch factor, which shares the free space in
        // proportion; a sample of 400 pixels also sets a minimum of 100.
        if (i == sbpSymbolInfo || i == sbpCursorInfo) {
            L->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            L->setMinimumWidth(width / 4);
            addWidget(L, width);
        } else {
            L->setFixedWidth(width);
            addWidget(L);
        }
    }
}

QString TVek4MainStatusBar::PanelText(TVek4StatusBarPanel APanel) const {
    return FPanels[APanel]->text();
}

void TVek4MainStatusBar::SetPanelText(TVek4StatusBarPanel APanel, const QString &AText) {
    QLabel *L = FPanels[APanel];
    // Returning early spares the label a needless repaint and keeps the counter to real changes.
    if (L->text() == AText) return;
    L->setText(AText);
    ++FLabelUpdateCount;
}

void TVek4MainStatusBar::FollowPaintsOf(QWidget *AView, std::function<void()> AFill) {
    // The filter leaves the old view before the new one gets it; otherwise both would deliver
    // events here. A request still pending is kept and served by the first paint of the new view.
    // A null AView ends the following.
    if (FView) FView->removeEventFilter(this);
    FView = AView;
    FFillMouseFields = std::move(AFill);
    if (FView) FView->installEventFilter(this);
}

void TVek4MainStatusBar::RequestMouseFields() {
    // While a request is pending, further ones return here, so many mouse moves between two paints
    // cost a single update call.
    if (FMouseFieldsPending || !FView) return;
    FMouseFieldsPending = true;
    // The view's back buffer is up to date; one pixel copied again is all this paint costs.
    FView->update(0, 0, 1, 1);
}

bool TVek4MainStatusBar::eventFilter(QObject *AWatched, QEvent *AEvent) {
    // The filter sees the event before the view does, so the fields are filled just ahead of the
    // drawing. The event is then passed on, and the view still paints.
    if (AWatched == FView && AEvent->type() == QEvent::Paint) {
        ++FViewPaintCount;
        if (FMouseFieldsPending) {
            // Cleared before the callback runs, so that a request made during the fill is not lost
            // but asks for another paint.
            FMouseFieldsPending = false;
            if (FFillMouseFields) FFillMouseFields();
        }
    }
    return QStatusBar::eventFilter(AWatched, AEvent);
}

// ---------------------------------------------------------------------------------------------------
// The main window's fields

void TFormVek4Main::UpdateStatusBar_EditMode() {
    if (StatusBar) StatusBar->SetPanelText(sbpEditMode, StatusText_EditMode(FEditMode));
}

void TFormVek4Main::UpdateLyricLockModeInfo(TVek4LyricLockMode AType) {
    // The setting is stored even when there is no status bar to show it.
    Edit_SetLyricLockMode(AType);
    if (StatusBar) StatusBar->SetPanelText(sbpLyricLockMode, StatusText_LyricLockMode(AType));
}

void TFormVek4Main::UpdateStatusBar_ViewScale() {
    if (StatusBar && ScorePanel)
        StatusBar->SetPanelText(sbpViewScale, StatusText_ViewScale(ScorePanel->GetViewScale()));
}

void TFormVek4Main::UpdateStatusBar_CartePosInfo() {
    if (StatusBar) StatusBar->SetPanelText(sbpCaretPos, StatusText_CaretPos(GetSimpleBuffer()));
}

void TFormVek4Main::UpdateStatusBar_TotalInfo() {
    if (StatusBar) StatusBar->SetPanelText(sbpTotalInfo, StatusText_TotalInfo(GetSimpleBuffer()));
}

void TFormVek4Main::UpdateStatusBar_CursorInfo_SymbolInfo() {
    // This and UpdateStatusBar_CursorInfo ask for the same fill; calling both in a row costs one
    // paint, as the second finds the request pending.
    if (StatusBar) StatusBar->RequestMouseFields();
}

void TFormVek4Main::UpdateStatusBar_CursorInfo() {
    if (StatusBar) StatusBar->RequestMouseFields();
}

void TFormVek4Main::FillStatusBar_MouseFields() {
    if (!StatusBar || !ScorePanel) return;
    // The position is read at the moment of filling, not when the update was requested, so
    // intermediate mouse positions are skipped.
    const TrecVek4BufferPos &P = CurrBufferPos;
    StatusBar->SetPanelText(sbpSymbolInfo, StatusText_SymbolInfo(GetSimpleBuffer(), P));
    StatusBar->SetPanelText(sbpCursorInfo,
                            StatusText_CursorInfo(P, ScorePanel->DevicePosToViewPos(P.DevicePos)));
}

void TFormVek4Main::UpdateStatusBar_ABCInfo() {
    // Nothing is shown before FActivated is set; the field then keeps the text it has.
    if (!StatusBar || !ABCSynRichEdit || !FActivated) return;
    const QTextCursor C = ABCSynRichEdit->textCursor();
    const TKtRange Sel = ABCSynRichEdit->GetSelection();
    StatusBar->SetPanelText(sbpABCInfo,
                            StatusText_ABCInfo(C.blockNumber() + 1, C.positionInBlock() + 1, Sel.StartIndex,
                                               Sel.Length, ABCSynRichEdit->GetTextLength()));
}
