#pragma once
// The help viewer "操作指南" in the operation panel: the help text's categories and items as a tree, the
// current item's text in a read-only box, the buttons "搜索", "上一条", "下一条" and "折行", and the two
// search windows beside the viewer (the keyword with its suggestions, then the found items).

#include "Vek4.Basic.OperatingInstruction.h"

#include <QDialog>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <vector>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// The keywords the search window offers.
QStringList OperatingInstruction_SearchSuggestions();
// Where a search window of ASize goes beside the viewer (global rectangles): to its left with a 30-pixel
// gap when the viewer's left edge lies at least 100 pixels right of the main window's left edge, else to
// its right; centred on the viewer vertically.
QPoint OperatingInstruction_SearchWindowPos(const QRect &AViewer, int32_t AMainWindowLeft,
                                            const QSize &ASize);

// The found items of one search, with "上一条", "下一条", a double click and "关闭".
class TVek4FormOperatingInstruction_SearchResults : public QDialog {
public:
    TVek4FormOperatingInstruction_SearchResults(const QString &AKeyword, const QStringList &AResults,
                                                QWidget *AParent);
    QListWidget *ListBox = nullptr;
    QLabel *lblKeyword = nullptr;
    QPushButton *btnPrev = nullptr;
    QPushButton *btnNext = nullptr;
    QPushButton *btnClose = nullptr;
    // The row to show in the viewer.
    std::function<void(int32_t AIndex)> OnGoto;
};

class TVek4FormOperatingInstruction : public QWidget {
public:
    // Parses ALines (the built-in help text when none are given) and builds the viewer.
    explicit TVek4FormOperatingInstruction(QWidget *AParent = nullptr, const QStringList *ALines = nullptr);
    ~TVek4FormOperatingInstruction() override;

    const TCategoryItems &GetCategoryItems() const { return FCategoryItems; }
    TIdPair GetCurrentId() const { return {FCurrID_Cat, FCurrID_Item}; }
    // Makes the item current and shows it; nothing for an item that does not exist.
    void ShowItem(const TIdPair &AId);
    void Next();
    void Previous();
    // Wraps lines (vertical scroll bar only) or not (both bars).
    void ToggleMemoHorzScrollBar();
    // The keyword window, the search and its outcome: the message when nothing was found, else the
    // results window. Nothing while the help text is empty.
    void Search();
    // Shows the item of the results window's row AIndex.
    void GotoSearchResults(int32_t AIndex);
    QString GetMemoText() const;
    bool IsMemoWrapped() const;

    // The keyword the user gives (False when cancelled); by default the keyword window.
    std::function<bool(QString &AKeyword)> AskKeyword;
    // The message when nothing was found; by default a message box.
    std::function<void(const QString &AText)> ShowMessage;

    QTreeWidget *CategoryButtons = nullptr;
    QPlainTextEdit *FmemRemark = nullptr;
    QPushButton *btnSearch = nullptr;
    QPushButton *btnPrev = nullptr;
    QPushButton *btnNext = nullptr;
    QPushButton *btnWrap = nullptr;
    const std::vector<TIdPair> &GetSearchResults() const { return SearchResults_IdPair; }
    TVek4FormOperatingInstruction_SearchResults *GetSearchResultsWindow() const { return FResultsWindow; }

protected:
    void hideEvent(QHideEvent *AEvent) override;

private:
    TCategoryItems FCategoryItems;
    int32_t FCurrID_Cat = -1;
    int32_t FCurrID_Item = -1;
    std::vector<TIdPair> SearchResults_IdPair;
    QStringList SearchResults_Strings;
    QPointer<TVek4FormOperatingInstruction_SearchResults> FResultsWindow;

    void CreateHMI();
    void FillCategoryButtons();
    QPoint SearchWindowPos(const QSize &ASize) const;
    bool AskKeyword_Window(QString &AKeyword);
};
