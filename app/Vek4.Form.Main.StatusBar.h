#pragma once
// The main window's status bar: eight fields telling the user where they are (edit mode, lyric lock
// mode, zoom, caret, document totals, the symbol and the position under the mouse, the score-text
// caret). The texts are made by free functions from the page model and the window's values, so they are
// tested without a window; the bar only shows them.
//
// The two mouse fields change on every mouse move. They are filled at most once per paint of the score
// view, from the latest mouse position: a fast mouse over a slow page never queues label updates
// behind the page drawing.

#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Basic.Position.h"
#include "Vek4.Buffer.SimpleBuffer.Status.h"
#include "Vek4.Symbol.Common.h"

#include <QPointer>
#include <QStatusBar>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>

class QLabel;
class TVek4SimpleBuffer;

// The fields from left to right.
enum TVek4StatusBarPanel : uint8_t {
    sbpEditMode,
    sbpLyricLockMode,
    sbpViewScale,
    sbpCaretPos,
    sbpTotalInfo,
    sbpSymbolInfo,
    sbpCursorInfo,
    sbpABCInfo
};
constexpr int32_t StatusBarPanel_Count = 8;

// ---- The texts

// "标准", "扩展", "页面" or "排版".
QString StatusText_EditMode(TVek4EditMode AEditMode);
// "歌词自动锁定", "歌词始终锁定", "歌词始终不锁定", and "歌词锁定未知" for any other value.
QString StatusText_LyricLockMode(TVek4LyricLockMode AMode);
// The zoom in whole percent: 1.5 gives "150%".
QString StatusText_ViewScale(float AViewScale);
// Bar number, page, line on the page and column in the line of the caret, each from 1; the dash form
// without a model or without basic symbols.
QString StatusText_CaretPos(const TVek4SimpleBuffer *AModel);
// Measures, pages, lines and basic plus attached symbols; "共0小节,1页,0行,0个符号" without basic symbols.
QString StatusText_TotalInfo(const TVek4SimpleBuffer *AModel);
// The symbol under the mouse (an attached symbol before the basic symbol it hangs on, a page symbol
// last): its class, buffer index, position and box in page millimetres; the dash form when there is none.
QString StatusText_SymbolInfo(const TVek4SimpleBuffer *AModel, const TrecVek4BufferPos &APos);
// The mouse on the page (dashes off every page), on the view plane and in device pixels.
QString StatusText_CursorInfo(const TrecVek4BufferPos &APos, TGPPointF AViewPos);
// The score-text editor's caret line and column from 1, its selection and the length of the text the
// model was last built from.
QString StatusText_ABCInfo(int32_t ALine, int32_t AColumn, int32_t ASelStart, int32_t ASelLength,
                           int32_t ATextLength);
// The class name of a kind of symbol, "TVek4SymbolNote" and so on.
QString SymbolType_GetClassName(TVek4SymbolType AType);

// ---- The bar

class TVek4MainStatusBar : public QStatusBar {
public:
    explicit TVek4MainStatusBar(QWidget *AParent);

    QLabel *Panel(TVek4StatusBarPanel APanel) const { return FPanels[APanel]; }
    QString PanelText(TVek4StatusBarPanel APanel) const;
    // Sets a field's text; an unchanged text touches nothing.
    void SetPanelText(TVek4StatusBarPanel APanel, const QString &AText);
    // Texts set that differed from what the field showed (for the benchmark of the mouse fields).
    int64_t GetLabelUpdateCount() const { return FLabelUpdateCount; }

    // The mouse fields follow the paints of AView: RequestMouseFields marks them stale and asks AView for
    // a paint of one pixel; the next paint of AView (whatever asked for it) runs AFill once.
    void FollowPaintsOf(QWidget *AView, std::function<void()> AFill);
    void RequestMouseFields();
    bool MouseFieldsPending() const { return FMouseFieldsPending; }
    // Paints of the followed view seen so far.
    int64_t GetViewPaintCount() const { return FViewPaintCount; }

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    std::array<QLabel *, StatusBarPanel_Count> FPanels{};
    QPointer<QWidget> FView;
    std::function<void()> FFillMouseFields;
    bool FMouseFieldsPending = false;
    int64_t FLabelUpdateCount = 0;
    int64_t FViewPaintCount = 0;
};
