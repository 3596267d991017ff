/*
 * Builds the always-on-top palette, four tabs of collapsible panels, and turns its clicks and keys
 * into work for the main window. Most buttons post a window message whose two parameters name the
 * button; the standard arrows and typed keys go through the OnSendKey callback, and a few menu
 * items through callbacks of their own. The constructor creates panels first, then menus, heights
 * and pictures, because each step uses widgets made by the one before. What a control sends is
 * also stored on it as properties, from which DescribeTab produces a text listing.
 */
#include "Vek4.Form.FloatTool.h"

#include "Vek4.DataModule.ImageList.h"
#include "Vek4.Favorites.h"
#include "Vek4.HMI.Common.h"
#include "Vek4.HMI.Controls.h"
#include "Vek4.HMI.PageControlCoreSymbol.h"
#include "Vek4.Platform.FloatToolMessages.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QTabWidget>
#include <QToolButton>

#include <array>

namespace {

constexpr int32_t ClientWidth = 255;
constexpr int32_t ClientHeight = 524;
// The width the panels' buttons are laid out in: the window less the scroll bar and the margins.
constexpr int32_t PanelWidth = 208;
// Has to stay equal to FavoriteItemCount in the favourites unit, since the palette uses the button
// number directly as the slot index.
constexpr int32_t SlotCount = 36;
// The external pages offer codes 33 to 33 + 94 - 1 = 126, the printable ASCII characters without
// the space.
constexpr int32_t ExternalCharFirst = 33;
constexpr int32_t ExternalCharCount = 94;

// ---- The notes panel's buttons: name, tag, picture (basic-symbol list, or the button list when bButton),
// hint, and the cell of the panel's grid it stands in.
struct TNoteButton {
    const char *Name;
    int16_t Tag;
    int16_t Picture;
    bool bButton;
    const char *Hint;
    int8_t Row, Column;
};

// Grid cells are 30 pixels apart and buttons 28 wide, which leaves a gap of two pixels. The bevel
// and both heights of the notes panel follow from this step.
constexpr int32_t ButtonStep = 30;
constexpr int32_t ButtonSide = 28;

const std::vector<TNoteButton> &NoteButtons() {
    // The table is built once, on the first call, and then lives as long as the program, so
    // callers may keep references to its rows.
    static const std::vector<TNoteButton> Rows = [] {
        std::vector<TNoteButton> R;
        static const char *const LowHints[7] = {
            "插入低音1。快捷键为Z.",           "插入低音2。快捷键为X.",
            "插入低音3。快捷键为C.",           "插入低音4。快捷键为V.",
            "插入低音5。快捷键为B或者小键盘0", "插入低音6。快捷键为N或者小键盘.",
            "插入低音7。快捷键为M或者小键盘Enter"};
        static const char *const MidHints[7] = {
            "插入中音1。快捷键为A或者1或者小键盘1", "插入中音2。快捷键为S或者2或者小键盘2",
            "插入中音3。快捷键为D或者3或者小键盘3", "插入中音4。快捷键为F或者4或者小键盘4",
            "插入中音5。快捷键为G或者5或者小键盘5", "插入中音6。快捷键为H或者6或者小键盘6",
            "插入中音7。快捷键为J或者7或者小键盘7"};
        static const char *const HighHints[7] = {
            "插入高音1。快捷键为Q或者小键盘8",        "插入高音2。快捷键为W或者小键盘9",
            "插入高音3。快捷键为E或者小键盘+",        "插入高音4。快捷键为R或者Alt+小键盘NumLock",
            "插入高音5。快捷键为T或者Alt+小键盘/",    "插入高音6。快捷键为Y或者Alt+小键盘*",
            "插入高音7。快捷键为U或者Alt+小键盘-"};
        static const char *const LowNames[7] = {"sbtn1d", "sbtn2d", "sbtn3d", "sbtn4d",
                                                "sbtn5d", "sbtn6d", "sbtn7d"};
        static const char *const MidNames[7] = {"sbtn1", "sbtn2", "sbtn3", "sbtn4", "sbtn5", "sbtn6", "sbtn7"};
        static const char *const HighNames[7] = {"sbtn1g", "sbtn2g", "sbtn3g", "sbtn4g",
                                                 "sbtn5g", "sbtn6g", "sbtn7g"};
        static const char *const LowLowNames[7] = {"sbtn1dd", "sbtn2dd", "sbtn3dd", "sbtn4dd",
                                                   "sbtn5dd", "sbtn6dd", "sbtn7dd"};
        static const char *const HighHighNames[7] = {"sbtn1gg", "sbtn2gg", "sbtn3gg", "sbtn4gg",
                                                     "sbtn5gg", "sbtn6gg", "sbtn7gg"};
        // Rows from the top: the high octave, the middle, the low one, the signs, the durations, then the
        // two octaves beyond (which the compact panel leaves out).
        // Listed in the order of their tags.
        for (int8_t d = 0; d < 7; ++d)
            R.push_back({LowNames[d], int16_t(d), int16_t(d), false, LowHints[d], 2, d});
        for (int8_t d = 0; d < 7; ++d)
            R.push_back({MidNames[d], int16_t(7 + d), int16_t(7 + d), false, MidHints[d], 1, d});
        for (int8_t d = 0; d < 7; ++d)
            R.push_back({HighNames[d], int16_t(14 + d), int16_t(14 + d), false, HighHints[d], 0, d});
        // The outer octaves have tags from 60 and 70 but pictures from 46 and 53, so here tag and
        // picture differ, unlike in the three inner octaves. A new tag range for notes must also
        // be added to IsNoteTag.
        for (int8_t d = 0; d < 7; ++d)
            R.push_back({LowLowNames[d], int16_t(60 + d), int16_t(46 + d), false, "", 7, d});
        for (int8_t d = 0; d < 7; ++d)
            R.push_back({HighHighNames[d], int16_t(70 + d), int16_t(53 + d), false, "", 8, d});
        R.push_back({"sbtn0", 21, 21, false, "插入休止符。快捷键为0或K", 3, 0});
        // Picture 46 here is taken from the button list because the flag is true. The same number
        // in the lowest octave's first row entry means another picture, from the basic-symbol
        // list.
        R.push_back({"sbtnToggleDVGroup", 25, 46, true,
                     "修改光标左侧若干音符的时值组合(音值组合), 快捷键空格. 也可对选区操作.", 3, 1});
        R.push_back({"sbtnBarline", 26, 25, false, "插入小节线，或者切换光标左侧小节线的类型。快捷键为\\或分号", 3, 2});
        R.push_back({"sbtnRightline", 28, 41, false, "切换增时线数量.快捷键为减号(或者L)", 3, 3});
        R.push_back({"sbtnAccidental", 29, 29, false, "切换变音记号. 快捷键为Shift+3", 3, 4});
        R.push_back({"sbtnUnderline", 30, 43, false, "切换减时线的数量. 快捷键Shift+减号(或者/)", 3, 5});
        R.push_back({"sbtnRightDot", 31, 42, false, "切换附点数量. 快捷键为句点", 3, 6});
        R.push_back({"sbtnBackSapce", 37, 13, true, "删除光标左侧符号. 快捷键为BackSpace", 4, 0});
        R.push_back({"sbtnAddOrRemoveArc", 40, 1, true, "给选区两端添加或删除普通弧线. 快捷键F4(或者逗号)", 4, 1});
        static const struct {
            const char *Name;
            const char *Hint;
        } Durations[9] = {
            {"sbtn4th", "设置时值-4分音符. 快捷键Tab"},       {"sbtn2th", "设置时值-2分音符. 快捷键Tab"},
            {"sbtn2thDot", "设置时值-2分附点音符. 快捷键Tab"}, {"sbtn1th", "设置时值-全音符. 快捷键Tab"},
            {"sbtn4thDot", "设置时值-4分附点音符. 快捷键Tab"}, {"sbtn8th", "设置时值-8分音符. . 快捷键Tab"},
            {"sbtn16th", "设置时值-16分音符. . 快捷键Tab"},    {"sbtn32th", "设置时值-32分音符. . 快捷键Tab"},
            {"sbtn8thDot", "设置时值-8分附点音符. . 快捷键Tab"}};
        // Nine durations fill two grid rows: entries 0 to 4 go to row 5, entries 5 to 8 to row 6
        // from column 0 again. Entry 6 (sbtn16th) thus gets tag 83, picture 30, row 6 and column
        // 1.
        for (int8_t i = 0; i < 9; ++i)
            R.push_back({Durations[i].Name, int16_t(77 + i), int16_t(24 + i), true, Durations[i].Hint,
                         int8_t(i < 5 ? 5 : 6), int8_t(i < 5 ? i : i - 5)});
        return R;
    }();
    return Rows;
}

// Tells the five octaves of note buttons from the rest. Tags 0 to 20 are the three inner octaves,
// 60 to 66 and 70 to 76 the outer two. The answer decides whether a button reports press and
// release separately or a single click.
bool IsNoteTag(int32_t ATag) {
    return (ATag >= 0 && ATag <= 20) || (ATag >= 60 && ATag <= 66) || (ATag >= 70 && ATag <= 76);
}

QIcon IconOf(const QImage &AImage) {
    // A missing picture gives an empty icon, so the button still exists and works, only without an
    // image.
    return AImage.isNull() ? QIcon() : QIcon(QPixmap::fromImage(AImage));
}

// A button picture on white, as the palette shows them.
QImage ButtonPictureOnWhite(int16_t AIndex) {
    const QImage Source = DataModule_ImageList().ImageListToolBarModeStandard_Buttons(AIndex);
    // A null picture is handed back as it is, since there is no size to make a white background
    // from; IconOf then turns it into an empty icon.
    if (Source.isNull()) return Source;
    QImage Picture(Source.size(), QImage::Format_ARGB32_Premultiplied);
    Picture.fill(Qt::white);
    // The painter is a temporary that ends with this statement, so it is no longer active on
    // Picture when the image is returned.
    QPainter(&Picture).drawImage(0, 0, Source);
    return Picture;
}

// Common set-up for the palette's tool buttons. Without NoFocus a click could move the keyboard
// focus onto the button. The object name matters beyond debugging, because DescribeTab falls back
// on it to identify a button that has no tag or slot.
QToolButton *MakeButton(QWidget *AParent, const QString &AName, const QString &AHint) {
    auto *B = new QToolButton(AParent);
    B->setObjectName(AName);
    B->setToolTip(AHint);
    B->setFocusPolicy(Qt::NoFocus);
    B->setAutoRaise(true);
    return B;
}

// The pressed note button posts its release wherever the pointer is let go: the button grabs the mouse
// while pressed, so the release comes back to it.
class TNoteButtonFilter : public QObject {
public:
    explicit TNoteButtonFilter(QObject *AParent) : QObject(AParent) {}
    bool eventFilter(QObject *AObject, QEvent *AEvent) override {
        const QEvent::Type T = AEvent->type();
        if ((T == QEvent::MouseButtonPress || T == QEvent::MouseButtonRelease) &&
            static_cast<QMouseEvent *>(AEvent)->button() == Qt::LeftButton) {
            // One filter object serves all note buttons, so the tag is read from the button that
            // received the event and not stored in the filter.
            const intptr_t Tag = AObject->property("Tag").toInt();
            WindowMessage_PostToMainWindow(T == QEvent::MouseButtonPress
                                               ? WM_FloatToolPageStandard_Basic_NoteButtonMouseDown
                                               : WM_FloatToolPageStandard_Basic_NoteButtonMouseUp,
                                           Tag, 0);
        }
        // The event is passed on, so the button still handles its own press and release and shows
        // itself pressed.
        return false;
    }
};

// What a control sends, kept on it so the palette can be listed: a posted message, a key or a menu.
void SetSends(QObject *AControl, uint32_t AMsg, intptr_t AWParam, intptr_t ALParam) {
    // This only records the message for the listing and connects nothing. The posting is set up
    // separately at each control, so both places must be changed together or DescribeTab will
    // describe something the control does not do.
    AControl->setProperty("SendsMsg", uint(AMsg));
    AControl->setProperty("SendsWParam", qlonglong(AWParam));
    AControl->setProperty("SendsLParam", qlonglong(ALParam));
}

// The operations both favourite menus offer, each posting AMsg with AWParam and its tag (0 demo, 1 clear,
// 4 from the document, 3 reload, 2 save, 5 small buttons); the small-button switch is returned.
QAction *AddFavoriteMenuItems(QMenu *AMenu, const QString &APrefix, uint32_t AMsg, intptr_t AWParam) {
    static const struct {
        const char *Name;
        const char *Caption;
        intptr_t Tag;
        bool bSeparatorBefore;
    } Items[] = {{"Demo", "示范用例", 0, true},        {"Clear", "全部清空", 1, false},
                 {"LoadFromCurrDoc", "从文档加载", 4, false}, {"Reload", "恢复默认", 3, true},
                 {"Save", "存为默认", 2, false},       {"SmallSizeButton", "使用小按钮", 5, true}};
    // After the loop A holds the last item added. The small-button switch must therefore stay last
    // in the table, as it is the one made checkable and returned.
    QAction *A = nullptr;
    for (const auto &I : Items) {
        if (I.bSeparatorBefore) AMenu->addSeparator();
        A = AMenu->addAction(QString::fromUtf8(I.Caption));
        A->setObjectName(APrefix + QLatin1String(I.Name));
        A->setData(int(I.Tag));
        SetSends(A, AMsg, AWParam, I.Tag);
        // A copy for the lambda, which runs long after the loop variable has gone.
        const intptr_t Tag = I.Tag;
        QObject::connect(A, &QAction::triggered, AMenu,
                         [AMsg, AWParam, Tag] { WindowMessage_PostToMainWindow(AMsg, AWParam, Tag); });
    }
    A->setCheckable(true);
    return A;
}

QString JoinLines(std::initializer_list<const char *> ALines) {
    QStringList L;
    for (const char *S : ALines)
        L << QString::fromUtf8(S);
    return L.join(QLatin1Char('\n'));
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// TVek4CategoryPanel

TVek4CategoryPanel::TVek4CategoryPanel(QWidget *AParent, const QString &AName, const QString &ACaption)
    : QWidget(AParent) {
    setObjectName(AName);
    auto *L = new QVBoxLayout(this);
    L->setContentsMargins(0, 0, 0, 0);
    L->setSpacing(0);
    FCaption = new QToolButton(this);
    FCaption->setObjectName(AName + QStringLiteral("_Caption"));
    FCaption->setText(ACaption);
    FCaption->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    FCaption->setArrowType(Qt::DownArrow);
    FCaption->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    FCaption->setFocusPolicy(Qt::NoFocus);
    connect(FCaption, &QToolButton::clicked, this, [this] { ClickCaption(); });
    // The client gets no layout here: whoever fills the panel either places the children by hand
    // or installs a layout. Its height comes from SetClientHeight.
    FClient = new QWidget(this);
    FClient->setObjectName(AName + QStringLiteral("_Client"));
    L->addWidget(FCaption);
    L->addWidget(FClient);
}

void TVek4CategoryPanel::SetClientHeight(int32_t AHeight) {
    // Negative heights become 0. The value is set on the client alone, so the caption keeps its
    // own height and a collapsed panel still shows its caption.
    FClientHeight = std::max<int32_t>(AHeight, 0);
    FClient->setFixedHeight(FClientHeight);
}

void TVek4CategoryPanel::SetCollapsed(bool bCollapsed) {
    FCollapsed = bCollapsed;
    // Only the client is hidden and its fixed height is left alone, so expanding brings the panel
    // back at the height set last. Neither callback is called from here.
    FClient->setVisible(!bCollapsed);
    FCaption->setArrowType(bCollapsed ? Qt::RightArrow : Qt::DownArrow);
}

// A user's click flips the state and then reports it. FCollapsed already holds the new state when
// the callback is chosen, so OnCollapse runs after the panel has closed and OnExpand after it has
// opened. The callbacks may be unset.
void TVek4CategoryPanel::ClickCaption() {
    SetCollapsed(!FCollapsed);
    const auto &Callback = FCollapsed ? OnCollapse : OnExpand;
    if (Callback) Callback(this);
}

// ---------------------------------------------------------------------------------------------------
// TVek4ButtonGroup

TVek4ButtonGroup::TVek4ButtonGroup(QWidget *AParent, const QString &AName, QSize AButtonSize, int32_t ATag,
                                   int32_t ACount, int32_t AColumns)
    : QScrollArea(AParent), FButtonSize(AButtonSize), FTag(ATag) {
    setObjectName(AName);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *Inner = new QWidget(this);
    // At least one column, which keeps the divisions below from dividing by zero.
    const int32_t Columns = std::max<int32_t>(AColumns, 1);
    // Rounds up, so a last row that is only partly filled still gets its space: 94 buttons in 5
    // columns give (94 + 4) / 5 = 19 rows.
    const int32_t Rows = (ACount + Columns - 1) / Columns;
    Inner->setFixedSize(Columns * AButtonSize.width(), Rows * AButtonSize.height());
    FButtons.reserve(size_t(ACount));
    for (int32_t i = 0; i < ACount; ++i) {
        auto *B = MakeButton(Inner, QStringLiteral("%1_%2").arg(AName).arg(i), QString());
        // Buttons run left to right and then down. With 5 columns button 7 stands in column 2 of
        // row 1.
        B->setGeometry((i % Columns) * AButtonSize.width(), (i / Columns) * AButtonSize.height(),
                       AButtonSize.width(), AButtonSize.height());
        connect(B, &QToolButton::clicked, this, [this, i] { ClickButton(i); });
        FButtons.push_back(B);
    }
    // The inner widget keeps the fixed size given above, since the area is not told to resize it,
    // and the area scrolls vertically when it is lower than that. The scroll area takes ownership.
    setWidget(Inner);
}

QToolButton *TVek4ButtonGroup::Button(int32_t AIndex) const {
    // An index outside the group gives null. The loops in this unit stay inside the group's count
    // and therefore use the result unchecked.
    return AIndex >= 0 && AIndex < Count() ? FButtons[size_t(AIndex)] : nullptr;
}

// Button i takes picture AFirst + i, so several groups can share one list: the second external
// page starts at 94 and its button 3 shows picture 97. A button past the end of the list loses its
// icon and does not keep an old one.
void TVek4ButtonGroup::SetImages(const std::vector<QImage> &AImages, int32_t AFirst) {
    for (int32_t i = 0; i < Count(); ++i) {
        const size_t k = size_t(AFirst + i);
        QToolButton *B = FButtons[size_t(i)];
        if (k < AImages.size()) {
            B->setIcon(IconOf(AImages[k]));
            B->setIconSize(AImages[k].size());
        } else {
            B->setIcon(QIcon());
        }
    }
}

void TVek4ButtonGroup::ClickButton(int32_t AIndex) {
    // The handler is looked up at the time of the click, so it may be assigned after the group was
    // built, and a group without one ignores clicks.
    if (AIndex >= 0 && AIndex < Count() && OnButtonClicked) OnButtonClicked(AIndex);
}

// ---------------------------------------------------------------------------------------------------
// TVek4FormFloatTool

TVek4FormFloatTool::TVek4FormFloatTool(const TVek4Favorites *AFavorites) : FFavorites(AFavorites) {
    // The order in this constructor matters. The tabs must exist before Panel can fill them, the
    // operation buttons before CreateMenus connects them, and the notes labels before ModifyHeight
    // measures them. The two favourite panels get their picture buttons only near the end. A null
    // AFavorites is accepted and gives blank white slots without hints.
    setObjectName(QStringLiteral("TVek4FormFloatTool"));
    setWindowTitle(QStringLiteral("浮动工具"));
    // The common set-up makes a dialog; the palette is a tool window that stays on top.
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    setModal(false);
    setFont(QFont(QStringLiteral("Tahoma")));
    resize(ClientWidth, ClientHeight);

    PageControlEditMode = new QTabWidget(this);
    PageControlEditMode->setObjectName(QStringLiteral("PageControlEditMode"));
    auto *Main = new QVBoxLayout(this);
    Main->setContentsMargins(0, 0, 0, 0);
    Main->addWidget(PageControlEditMode);
    // Each row gives the object name of the page inside the scroll area, the tab's caption and the
    // object name of the scroll area itself.
    static const char *const TabNames[4][3] = {{"tsStandard", "标准", "CategoryPanelGroupStandard"},
                                               {"tsExtend", "扩展", "CategoryPanelGroupExtend"},
                                               {"tsPage", "页面", "CategoryPanelGroupPage"},
                                               {"tsLayout", "排版", "CategoryPanelGroupLayout"}};
    std::array<QVBoxLayout *, 4> Groups{};
    for (int32_t t = 0; t < 4; ++t) {
        auto *Scroll = new QScrollArea(PageControlEditMode);
        Scroll->setObjectName(QLatin1String(TabNames[t][2]));
        Scroll->setWidgetResizable(true);
        Scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto *Inner = new QWidget(Scroll);
        Inner->setObjectName(QLatin1String(TabNames[t][0]));
        Groups[size_t(t)] = new QVBoxLayout(Inner);
        Groups[size_t(t)]->setContentsMargins(0, 0, 0, 0);
        Groups[size_t(t)]->setSpacing(1);
        Scroll->setWidget(Inner);
        PageControlEditMode->addTab(Scroll, QString::fromUtf8(TabNames[t][1]));
    }
    // Connected after the tabs were added, so the change of current page caused by the first
    // addTab is not posted. Later changes made by ShowPageOfEditMode are held back by the flag,
    // which leaves those made by the user.
    connect(PageControlEditMode, &QTabWidget::currentChanged, this, [this](int AIndex) {
        if (!FbTabChangeByProgram) WindowMessage_PostToMainWindow(WM_FloatToolPageControlChange, AIndex, 0);
    });

    // The panel is created with the palette as parent and moves to the tab's page when the layout
    // takes it. Panels appear from top to bottom in the order of these calls, and PanelsOfTab
    // lists them in the same order.
    const auto Panel = [this, &Groups](int32_t ATab, const char *AName, const char *ACaption) {
        auto *P = new TVek4CategoryPanel(this, QLatin1String(AName), QString::fromUtf8(ACaption));
        Groups[size_t(ATab)]->addWidget(P);
        return P;
    };
    // ---- Standard tab
    CategoryPanelStandard_Notes = Panel(0, "CategoryPanelStandard_Notes", "音符");
    CreateNotesPanel();
    CategoryPanelStandard_FavoriteDrumPitch =
        Panel(0, "CategoryPanelStandard_FavoriteDrumPitch", "锣鼓经收藏夹");
    sbtnFavoriteDrumPitchOperation =
        CreateFavoritePanel(CategoryPanelStandard_FavoriteDrumPitch, QStringLiteral("sbtnFavoriteDrumPitchOperation"),
                            QStringLiteral("sbtnHelpForFavoriteDrumPitch"), &sbtnHelpForFavoriteDrumPitch);
    CategoryPanelStandard_MoveAndAdjust = Panel(0, "CategoryPanelStandard_MoveAndAdjust", "移动调整");
    CreateArrowPanel(CategoryPanelStandard_MoveAndAdjust, QStringLiteral("Standard"), 0, nullptr);
    for (TVek4CategoryPanel *P :
         {CategoryPanelStandard_Notes, CategoryPanelStandard_FavoriteDrumPitch, CategoryPanelStandard_MoveAndAdjust}) {
        // One handler serves both directions, since it looks at the resulting state of all three
        // panels and not at the one that changed.
        P->OnCollapse = [this](TVek4CategoryPanel *) { StandardPanelCollapsedOrExpanded(); };
        P->OnExpand = P->OnCollapse;
    }
    // ---- Extend tab
    TVek4HMIRadioGroup *Radios[2] = {};
    CategoryPanelExtend_Change = Panel(1, "CategoryPanelExtend_Change", "调整高亮符号的位置和大小");
    // Radios is filled anew for each of the three message-sending arrow panels, so after a call it
    // holds the pair of that panel only.
    CreateArrowPanel(CategoryPanelExtend_Change, QStringLiteral("Extend"),
                     WM_FloatToolPageExtend_Change_ButtonClick, Radios);
    CategoryPanelExtend_CoreSymbols = Panel(1, "CategoryPanelExtend_CoreSymbols", "内部符号(扩展符号)");
    // Without a click procedure its buttons post to the main window.
    FPageControlExtendCoreSymbols = new TVek4PageControlCoreSymbol(CategoryPanelExtend_CoreSymbols->Client());
    FPageControlExtendCoreSymbols->setObjectName(QStringLiteral("FPageControlExtendCoreSymbols"));
    (new QVBoxLayout(CategoryPanelExtend_CoreSymbols->Client()))->addWidget(FPageControlExtendCoreSymbols);
    CategoryPanelExtend_CoreSymbols->Client()->layout()->setContentsMargins(0, 0, 0, 0);
    CategoryPanelExtend_CoreSymbols->SetClientHeight(300);
    CategoryPanelExtend_Externals = Panel(1, "CategoryPanelExtend_Externals", "外部符号");
    PageControlExtendExternalSymbols = new QTabWidget(CategoryPanelExtend_Externals->Client());
    PageControlExtendExternalSymbols->setObjectName(QStringLiteral("PageControlExtendExternalSymbols"));
    (new QVBoxLayout(CategoryPanelExtend_Externals->Client()))->addWidget(PageControlExtendExternalSymbols);
    CategoryPanelExtend_Externals->Client()->layout()->setContentsMargins(0, 0, 0, 0);
    CategoryPanelExtend_Externals->SetClientHeight(300);
    CategoryPanelExtend_FavoriteKeys = Panel(1, "CategoryPanelExtend_FavoriteKeys", "符号收藏夹");
    sbtnFavoriteKeysOperation =
        CreateFavoritePanel(CategoryPanelExtend_FavoriteKeys, QStringLiteral("sbtnFavoriteKeysOperation"),
                            QStringLiteral("sbtnHelpForFavoriteKeys"), &sbtnHelpForFavoriteKeys);
    for (TVek4CategoryPanel *P :
         {CategoryPanelExtend_CoreSymbols, CategoryPanelExtend_Externals, CategoryPanelExtend_FavoriteKeys})
        P->OnExpand = [this](TVek4CategoryPanel *AP) { ExtendPanelExpanded(AP); };
    // ---- Page and layout tabs
    CategoryPanelPage_Change = Panel(2, "CategoryPanelPage_Change", "调整高亮页面符号的位置");
    CreateArrowPanel(CategoryPanelPage_Change, QStringLiteral("Page"), WM_FloatToolPagePage_Change_ButtonClick,
                     Radios);
    CategoryPanelLayout_Change = Panel(3, "CategoryPanelLayout_Change", "调整高亮特殊附属符号的位置和大小");
    CreateArrowPanel(CategoryPanelLayout_Change, QStringLiteral("Layout"),
                     WM_FloatToolPageLayout_Change_ButtonClick, Radios);
    // The stretch goes in after the last panel, where it takes up the spare height and keeps the
    // panels packed at the top, also when some are collapsed.
    for (QVBoxLayout *G : Groups)
        G->addStretch(1);

    CreateMenus();
    // At this point the drum-pitch operation button has not been placed yet, so that panel's
    // height is provisional. UpdateStandardSymbolButtons_DrumPitch below places the button and
    // sets the height again.
    ModifyHeight();
    ShowPageOfEditMode(0);
    UpdateStandardSymbolButtons_DrumPitch();
    UpdateExtendSymbolButtons_External();
    UpdateExtendSymbolButtons_FavoriteKeys();
    // The panels as the palette opens.
    CategoryPanelStandard_Notes->Expand();
    CategoryPanelStandard_FavoriteDrumPitch->Collapse();
    CategoryPanelStandard_MoveAndAdjust->Collapse();
    CategoryPanelExtend_Change->Expand();
    CategoryPanelExtend_CoreSymbols->Expand();
    CategoryPanelExtend_Externals->Collapse();
    CategoryPanelExtend_FavoriteKeys->Collapse();
    FbSmallSizeButton_ForFavoriteKeys = false;
    mnuFavoriteKeys_SmallSizeButton->setChecked(false);
}

TVek4FormFloatTool::~TVek4FormFloatTool() = default;

// Turns the button table into widgets at fixed positions, then adds a line and three hint labels
// below the grid. Note buttons report press and release through the shared filter, the others post
// one message on a click. The positions made here are what the full and compact panel heights are
// measured from.
void TVek4FormFloatTool::CreateNotesPanel() {
    QWidget *C = CategoryPanelStandard_Notes->Client();
    auto *Filter = new TNoteButtonFilter(this);
    for (const TNoteButton &N : NoteButtons()) {
        QToolButton *B = MakeButton(C, QLatin1String(N.Name), QString::fromUtf8(N.Hint));
        B->setProperty("Tag", int(N.Tag));
        // Row 7, column 0 (sbtn1dd) lands at x = 2 and y = 4 + 7 * 30 = 214.
        B->setGeometry(2 + N.Column * ButtonStep, 4 + N.Row * ButtonStep, ButtonSide, ButtonSide);
        const QImage Picture = N.bButton ? ButtonPictureOnWhite(N.Picture)
                                         : DataModule_ImageList().ImageListToolBarModeStandard_BasicSymbol(N.Picture);
        B->setIcon(IconOf(Picture));
        B->setIconSize(QSize(22, 22));
        // For a note button only the press message is recorded, although the filter posts the
        // release message as well.
        SetSends(B, IsNoteTag(N.Tag) ? WM_FloatToolPageStandard_Basic_NoteButtonMouseDown
                                     : WM_FloatToolPageStandard_Basic_NonNoteButtonClick,
                 N.Tag, 0);
        if (IsNoteTag(N.Tag)) {
            B->installEventFilter(Filter);
        } else {
            const intptr_t Tag = N.Tag;
            connect(B, &QToolButton::clicked, this, [Tag] {
                WindowMessage_PostToMainWindow(WM_FloatToolPageStandard_Basic_NonNoteButtonClick, Tag, 0);
            });
        }
        if (N.Tag == 25) sbtnToggleDVGroup = B;
        // Kept because its top edge marks where the compact notes panel is cut off.
        if (N.Tag == 60) sbtn1dd = B;
    }
    // Nine rows end at 4 + 9 * 30 = 274, and two more pixels give 276. Adding a row to the button
    // table means raising the 9 here.
    const int32_t BevelTop = 4 + 9 * ButtonStep + 2;
    auto *Bevel = new QFrame(C);
    Bevel->setObjectName(QStringLiteral("Bevel"));
    Bevel->setFrameShape(QFrame::HLine);
    Bevel->setGeometry(2, BevelTop, PanelWidth - 4, 2);
    static const char *const Labels[3][2] = {{"lblShift", "按下Shift点击音符按钮,插入带升号的音符."},
                                             {"lblCtrl", "按下Ctrl点击音符按钮,给光标音符添加倚音."},
                                             {"lblAlt", "按下Alt点击音符按钮,给光标音符添加和弦."}};
    for (int32_t i = 0; i < 3; ++i) {
        auto *L = new QLabel(QString::fromUtf8(Labels[i][1]), C);
        L->setObjectName(QLatin1String(Labels[i][0]));
        QFont F = L->font();
        F.setPixelSize(11);
        L->setFont(F);
        L->setGeometry(2, BevelTop + 6 + i * 18, PanelWidth - 4, 16);
        // The last label is the lowest widget of the panel, and NotesPanelFullHeight measures to
        // its bottom edge.
        if (i == 2) lblAlt = L;
    }
}

// Builds the four arrows in one of two forms, chosen by AMsg. With 0 they send cursor keys through
// OnSendKey and get two check boxes; ARadios is not touched then and may be null. With a message
// number they post it with 1 to 4 and get two radio groups, returned through ARadios, which must
// have room for two.
void TVek4FormFloatTool::CreateArrowPanel(TVek4CategoryPanel *APanel, const QString &ASuffix, uint32_t AMsg,
                                          TVek4HMIRadioGroup **ARadios) {
    QWidget *C = APanel->Client();
    // Up, down, left, right: tags 1 to 4 (87 to 90 on the standard tab), pictures 14, 15, 17, 16.
    static const struct {
        const char *Name;
        int16_t Picture;
        uint16_t Key;
        int32_t x, y;
    } Arrows[4] = {{"MoveUp", bpArrowUp, VK_UP, 28, 2},
                   {"MoveDown", bpArrowDown, VK_DOWN, 28, 58},
                   {"MoveLeft", bpArrowLeft, VK_LEFT, 2, 30},
                   {"MoveRight", bpArrowRight, VK_RIGHT, 54, 30}};
    constexpr int32_t ArrowSide = 26;
    const bool bStandard = AMsg == 0;
    int32_t LeftBottom = 0;
    for (int32_t i = 0; i < 4; ++i) {
        const QString Name = bStandard ? QStringLiteral("sbtnStandard_%1").arg(QLatin1String(Arrows[i].Name))
                                       : QStringLiteral("sbtn%1_%2").arg(ASuffix, QLatin1String(Arrows[i].Name));
        QToolButton *B = MakeButton(C, Name, QString());
        // The standard arrows continue the tag numbering of the notes panel, where the durations
        // end at 85, while the posted arrows use the same 1 to 4 that they send.
        B->setProperty("Tag", bStandard ? 87 + i : 1 + i);
        B->setGeometry(Arrows[i].x, Arrows[i].y, ArrowSide, ArrowSide);
        B->setIcon(IconOf(ButtonPictureOnWhite(Arrows[i].Picture)));
        B->setIconSize(QSize(22, 22));
        if (i == 2) LeftBottom = Arrows[i].y + ArrowSide;
        if (bStandard)
            B->setProperty("SendsKey", uint(Arrows[i].Key));
        else
            SetSends(B, AMsg, 1 + i, 0);
        if (bStandard) {
            const uint16_t Key = Arrows[i].Key;
            // cbShift_Shift is created further down, which is fine because it is read only when
            // the arrow is clicked. Its state at that moment decides whether Shift goes along with
            // the key.
            connect(B, &QToolButton::clicked, this, [this, Key] {
                TShiftState Shift;
                if (cbShift_Shift->isChecked()) Shift.Include(ssShift);
                if (OnSendKey) OnSendKey(Key, Shift);
            });
        } else {
            const intptr_t Tag = 1 + i;
            connect(B, &QToolButton::clicked, this, [AMsg, Tag] { WindowMessage_PostToMainWindow(AMsg, Tag, 0); });
        }
    }
    if (bStandard) {
        cbShift_Shift = new QCheckBox(QStringLiteral("Shift (选区)"), C);
        cbShift_Shift->setObjectName(QStringLiteral("cbShift_Shift"));
        cbShift_Shift->setGeometry(90, 16, 120, 20);
        cbStandard_SemiTransparent = new QCheckBox(QStringLiteral("窗体半透明"), C);
        cbStandard_SemiTransparent->setObjectName(QStringLiteral("cbStandard_SemiTransparent"));
        cbStandard_SemiTransparent->setGeometry(90, 46, 120, 20);
        // Half-transparent means an opacity of 128 / 255, about 0.5, and applies to the whole
        // palette window.
        connect(cbStandard_SemiTransparent, &QCheckBox::toggled, this,
                [this](bool bOn) { setWindowOpacity(bOn ? 128.0 / 255.0 : 1.0); });
        // The move panel ends ten pixels below the left arrow.
        APanel->SetClientHeight(LeftBottom + 10);
        return;
    }
    const QStringList PosOrSize = {QStringLiteral("位置"), QStringLiteral("大小")};
    const QStringList FineOrBigger = {QStringLiteral("微调"), QStringLiteral("粗调")};
    ARadios[0] = new TVek4HMIRadioGroup(C, QStringLiteral("rdgPositionOrSize_") + ASuffix, QString(), PosOrSize);
    ARadios[1] = new TVek4HMIRadioGroup(C, QStringLiteral("rdgFineOrBigger_") + ASuffix, QString(), FineOrBigger);
    ARadios[0]->setGeometry(84, 0, 64, 86);
    ARadios[1]->setGeometry(150, 0, 64, 86);
    // Both groups start on their first choice, position and fine adjustment, so one option is
    // selected from the beginning.
    for (TVek4HMIRadioGroup *R : {ARadios[0], ARadios[1]})
        R->SetItemIndex(0);
    // Leaves two pixels under the radio groups, which are 86 high, and four under the down arrow,
    // which ends at 58 + 26 = 84.
    APanel->SetClientHeight(88);
}

QToolButton *TVek4FormFloatTool::CreateFavoritePanel(TVek4CategoryPanel *APanel, const QString &AOperationName,
                                                     const QString &AHelpName, QToolButton **AHelp) {
    // Both buttons are left without a position here. UpdateFavoriteButtons places them under the
    // picture buttons once it knows how high that group is, so the panel is not ready for display
    // before that call.
    QWidget *C = APanel->Client();
    auto *Operation = MakeButton(C, AOperationName, QString());
    Operation->setText(QStringLiteral("操作"));
    Operation->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto *Help = MakeButton(C, AHelpName, QString());
    Help->setText(QStringLiteral("帮助"));
    Help->setToolButtonStyle(Qt::ToolButtonTextOnly);
    *AHelp = Help;
    return Operation;
}

// Builds the two favourite menus and connects the operation and help buttons, which must already
// exist. Each menu starts with the items that act through a callback or show a text, followed by
// the shared operations that post a message.
void TVek4FormFloatTool::CreateMenus() {
    // An item that calls the main window (or shows a text) instead of posting.
    const auto AddCall = [this](QMenu *AMenu, const char *AName, const char *ACaption, std::function<void()> AClick) {
        QAction *A = AMenu->addAction(QString::fromUtf8(ACaption));
        A->setObjectName(QLatin1String(AName));
        // No sent message is recorded on these actions, and DescribeTab lists them as "-> call"
        // for that reason.
        connect(A, &QAction::triggered, this, std::move(AClick));
    };
    PopupMenuFavoriteDrumPitch = new QMenu(this);
    PopupMenuFavoriteDrumPitch->setObjectName(QStringLiteral("PopupMenuFavoriteDrumPitch"));
    AddCall(PopupMenuFavoriteDrumPitch, "mnuFavoriteDrumPitch_AppendExternalChar", "添加外部锣鼓经…",
            [this] { if (OnAppendDrumPitchExternal) OnAppendDrumPitchExternal(); });
    AddCall(PopupMenuFavoriteDrumPitch, "mnuFavoriteDrumPitch_AppendInternalChar", "添加内部锣鼓经…",
            [this] { if (OnAppendDrumPitchInternal) OnAppendDrumPitchInternal(); });
    mnuFavoriteDrumPitch_SmallSizeButton =
        AddFavoriteMenuItems(PopupMenuFavoriteDrumPitch, QStringLiteral("mnuFavoriteDrumPitch_"),
                             WM_FloatToolPageStandard_DrumPitch_ButtonClick, FloatTool_DrumPitchMenuWParam);

    PopupMenuFavoriteKeys = new QMenu(this);
    PopupMenuFavoriteKeys->setObjectName(QStringLiteral("PopupMenuFavoriteKeys"));
    AddCall(PopupMenuFavoriteKeys, "mnuFavoriteKeys_AddSymbol", "添加符号…",
            [this] { ShowMessage(HelpText_AddFavoriteKey()); });
    // The extend tab's arrows post this same message with 1 to 4 as first parameter, so the menu's
    // own first parameter is what tells a menu choice from an arrow.
    mnuFavoriteKeys_SmallSizeButton =
        AddFavoriteMenuItems(PopupMenuFavoriteKeys, QStringLiteral("mnuFavoriteKeys_"),
                             WM_FloatToolPageExtend_Change_ButtonClick, FloatTool_FavoriteKeysMenuWParam);

    // "操作" opens its menu just below the button.
    const auto PopupBelow = [](QToolButton *AButton, QMenu *AMenu) {
        // Stores the menu's object name, by which DescribeTab later finds the menu. The name must
        // therefore be set before this helper is called.
        AButton->setProperty("OpensMenu", AMenu->objectName());
        connect(AButton, &QToolButton::clicked, AMenu,
                [AButton, AMenu] { AMenu->popup(AButton->mapToGlobal(QPoint(0, AButton->height()))); });
    };
    PopupBelow(sbtnFavoriteDrumPitchOperation, PopupMenuFavoriteDrumPitch);
    PopupBelow(sbtnFavoriteKeysOperation, PopupMenuFavoriteKeys);
    for (QToolButton *B : {sbtnHelpForFavoriteDrumPitch, sbtnHelpForFavoriteKeys})
        B->setProperty("ShowsHelp", true);
    connect(sbtnHelpForFavoriteDrumPitch, &QToolButton::clicked, this,
            [this] { ShowMessage(HelpText_FavoriteDrumPitch()); });
    connect(sbtnHelpForFavoriteKeys, &QToolButton::clicked, this, [this] { ShowMessage(HelpText_FavoriteKeys()); });
}

int32_t TVek4FormFloatTool::NotesPanelFullHeight() const {
    // QRect::bottom() is the last row inside the rectangle, hence the + 1; five more pixels are
    // margin. The last label stands at 276 + 6 + 2 * 18 = 318 and is 16 high, which makes 334 + 5
    // = 339.
    return lblAlt->geometry().bottom() + 1 + 5;
}

int32_t TVek4FormFloatTool::NotesPanelCompactHeight() const {
    // Cuts the panel two pixels into the row of sbtn1dd, at 214 + 2 = 216. Rows 0 to 6 end at 212
    // and stay whole, while the two outer octaves, the line and the hints are clipped.
    return sbtn1dd->geometry().top() + 2;
}

void TVek4FormFloatTool::ModifyHeight() {
    CategoryPanelStandard_Notes->SetClientHeight(NotesPanelFullHeight());
    CategoryPanelStandard_FavoriteDrumPitch->SetClientHeight(sbtnFavoriteDrumPitchOperation->geometry().bottom() + 1 +
                                                             5);
    // The move panel's height was set with its arrows.
}

// Shares the height of the standard tab between its panels. With the notes collapsed both other
// panels are opened, even if the click was on one of them. With the notes open, one open neighbour
// is enough for the compact height of 216, and only with both closed do the notes get their full
// 339.
void TVek4FormFloatTool::StandardPanelCollapsedOrExpanded() {
    TVek4CategoryPanel *Notes = CategoryPanelStandard_Notes;
    if (Notes->Collapsed()) {
        CategoryPanelStandard_FavoriteDrumPitch->Expand();
        CategoryPanelStandard_MoveAndAdjust->Expand();
    } else if (!CategoryPanelStandard_FavoriteDrumPitch->Collapsed() ||
               !CategoryPanelStandard_MoveAndAdjust->Collapsed()) {
        Notes->SetClientHeight(NotesPanelCompactHeight());
    } else {
        Notes->SetClientHeight(NotesPanelFullHeight());
    }
}

// Makes the three symbol panels exclusive: opening one closes the other two. The adjustment panel
// is not in the list and keeps its state.
void TVek4FormFloatTool::ExtendPanelExpanded(TVek4CategoryPanel *APanel) {
    for (TVek4CategoryPanel *P :
         {CategoryPanelExtend_CoreSymbols, CategoryPanelExtend_Externals, CategoryPanelExtend_FavoriteKeys})
        if (P != APanel) P->Collapse();
}

void TVek4FormFloatTool::ShowPageOfEditMode(int32_t AEditMode) {
    // An index outside the tabs is ignored and the current page stays.
    if (AEditMode < 0 || AEditMode >= PageControlEditMode->count()) return;
    // currentChanged is emitted inside setCurrentIndex, so the flag is up exactly while it runs.
    // Without it a page change ordered by the program would be posted to the main window as if the
    // user had made it.
    FbTabChangeByProgram = true;
    PageControlEditMode->setCurrentIndex(AEditMode);
    FbTabChangeByProgram = false;
}

void TVek4FormFloatTool::ShowFavoriteDrumPitchPanel() {
    ShowPageOfEditMode(0);
    CategoryPanelStandard_Notes->Expand();
    // Sets the same compact height that a click on the drum-pitch caption would lead to, so that
    // panel has room below the notes.
    CategoryPanelStandard_Notes->SetClientHeight(NotesPanelCompactHeight());
    CategoryPanelStandard_FavoriteDrumPitch->Expand();
}

// Brings up the favourite symbols and leaves the tab as a click on their caption would, with the
// other two symbol panels closed. The adjustment panel is opened as well.
void TVek4FormFloatTool::ShowFavoriteKeysPanel() {
    ShowPageOfEditMode(1);
    CategoryPanelExtend_Change->Expand();
    CategoryPanelExtend_CoreSymbols->Collapse();
    CategoryPanelExtend_Externals->Collapse();
    CategoryPanelExtend_FavoriteKeys->Expand();
}

// ---- Favourite panels

TVek4ButtonGroup *TVek4FormFloatTool::DrumPitchButtons() const {
    return FDrumPitchButtons;
}

TVek4ButtonGroup *TVek4FormFloatTool::FavoriteKeysButtons() const {
    return FFavoriteKeysButtons;
}

// Redraws all 36 pictures of one favourite panel, and builds the button group only when there is
// none or the button size has changed. Small buttons are 36 wide and fit 208 / 36 = 5 to a row,
// giving 8 rows; large ones are 44 wide, 4 to a row in 9 rows. Both are taller than the group, so
// it scrolls. Call it after a change to the favourites, as the pictures are not drawn on demand.
void TVek4FormFloatTool::UpdateFavoriteButtons(TVek4CategoryPanel *APanel, bool bSmall, bool bDrumPitch) {
    const QSize ButtonSize = bSmall ? QSize(36, 32) : QSize(44, 48);
    const QSize PictureSize = bSmall ? QSize(28, 24) : QSize(36, 40);
    const float Scale = bSmall ? 1.0f : 1.5f;
    std::vector<QImage> &Images = bDrumPitch ? ImageList_StandardSymbols_DrumPitch : ImageList_ExtendSymbols_FavoriteKeys;
    Images.clear();
    Images.reserve(SlotCount);
    for (int32_t i = 0; i < SlotCount; ++i) {
        QImage Cell(PictureSize, QImage::Format_ARGB32_Premultiplied);
        Cell.fill(Qt::white);
        if (FFavorites) {
            if (bDrumPitch) {
                FFavorites->FavoriteDrumPitch_DrawSymbol_FromItemIndex(i, Cell, Scale);
            } else {
                {
                    // The extra braces end this painter before Cell is passed to the drawing call
                    // below, because an image can have only one active painter at a time. The key
                    // name is drawn first and so lies beneath the symbol.
                    QPainter P(&Cell);
                    QFont F = font();
                    F.setPixelSize(10);
                    P.setFont(F);
                    P.setPen(Qt::blue);
                    P.drawText(QRect(QPoint(0, 0), PictureSize), Qt::AlignLeft | Qt::AlignTop,
                               FFavorites->FavoriteKey_GetKeyNameFromItemIndex(i));
                }
                FFavorites->FavoriteKey_DrawSymbol_FromItemIndex(i, Cell, Scale);
            }
        }
        Images.push_back(Cell);
    }
    TVek4ButtonGroup *Group = bDrumPitch ? DrumPitchButtons() : FavoriteKeysButtons();
    QToolButton *Operation = bDrumPitch ? sbtnFavoriteDrumPitchOperation : sbtnFavoriteKeysOperation;
    QToolButton *Help = bDrumPitch ? sbtnHelpForFavoriteDrumPitch : sbtnHelpForFavoriteKeys;
    if (!Group || Group->ButtonSize() != ButtonSize) {
        // On the first call Group is null and the delete does nothing. Otherwise the old buttons
        // go with the group, so pointers to them must not be kept across a size change.
        delete Group;
        const int32_t Height = bDrumPitch ? 100 : 200;
        Group = new TVek4ButtonGroup(APanel->Client(),
                                     bDrumPitch ? QStringLiteral("ButtonGroupFavoriteDrumPitch")
                                                : QStringLiteral("ButtonGroupFavoriteKeys"),
                                     ButtonSize, 0, SlotCount, PanelWidth / ButtonSize.width());
        // The 16 pixels beyond the panel width leave room for the vertical scroll bar beside the
        // buttons.
        Group->setGeometry(0, 0, PanelWidth + 16, Height);
        // A child widget created after its parent has been shown stays hidden until it is shown
        // itself, which is the case when the size is switched later.
        Group->show();
        const uint32_t Msg = bDrumPitch ? WM_FloatToolPageStandard_ButtonClick_FavoriteDrumPitch
                                        : WM_FloatToolPageExtend_ExtendSymbols_ButtonClick_FavoriteKeys;
        // Captures only the message number, not the group or the palette. The slot travels as the
        // second parameter and the first is 0, the same as recorded by SetSends below.
        Group->OnButtonClicked = [Msg](int32_t AIndex) { WindowMessage_PostToMainWindow(Msg, 0, AIndex); };
        for (int32_t i = 0; i < SlotCount; ++i)
            SetSends(Group->Button(i), Msg, 0, i);
        (bDrumPitch ? FDrumPitchButtons : FFavoriteKeysButtons) = Group;
        // The group's height depends on the panel and not on the button size, so these positions
        // come out the same after a size change.
        Operation->setGeometry(4, Height + 4, 60, 24);
        Help->setGeometry(70, Height + 4, 60, 24);
    }
    Group->SetImages(Images);
    if (FFavorites)
        for (int32_t i = 0; i < SlotCount; ++i)
            Group->Button(i)->setToolTip(bDrumPitch ? FFavorites->FavoriteDrumPitch_GetHint(i)
                                                    : FFavorites->FavoriteKey_GetHint(i));
    // For drum pitches the buttons start at 104 and are 24 high, so the client becomes 128 + 5 =
    // 133 high; for favourite symbols it is 228 + 5 = 233.
    APanel->SetClientHeight(Operation->geometry().bottom() + 1 + 5);
}

void TVek4FormFloatTool::UpdateStandardSymbolButtons_DrumPitch() {
    UpdateFavoriteButtons(CategoryPanelStandard_FavoriteDrumPitch, FbSmallSizeButton_ForFavoriteDrumPitch, true);
}

void TVek4FormFloatTool::UpdateExtendSymbolButtons_FavoriteKeys() {
    UpdateFavoriteButtons(CategoryPanelExtend_FavoriteKeys, FbSmallSizeButton_ForFavoriteKeys, false);
}

// Switches the size, brings the menu's check mark into line and rebuilds the buttons. An unchanged
// value returns early and saves the redrawing.
void TVek4FormFloatTool::SetSmallSizeButton_ForFavoriteDrumPitch(bool NewValue) {
    if (NewValue == FbSmallSizeButton_ForFavoriteDrumPitch) return;
    FbSmallSizeButton_ForFavoriteDrumPitch = NewValue;
    // The menu item posts on triggered, which setChecked does not emit, so setting the mark here
    // cannot send the message again.
    mnuFavoriteDrumPitch_SmallSizeButton->setChecked(NewValue);
    UpdateStandardSymbolButtons_DrumPitch();
}

void TVek4FormFloatTool::SetSmallSizeButton_ForFavoriteKeys(bool NewValue) {
    if (NewValue == FbSmallSizeButton_ForFavoriteKeys) return;
    FbSmallSizeButton_ForFavoriteKeys = NewValue;
    // As with drum pitches, the mark follows the stored flag whether the change came from the menu
    // or from code.
    mnuFavoriteKeys_SmallSizeButton->setChecked(NewValue);
    UpdateExtendSymbolButtons_FavoriteKeys();
}

void TVek4FormFloatTool::ToggleSmallSizeButton_ForFavoriteDrumPitch() {
    SetSmallSizeButton_ForFavoriteDrumPitch(!FbSmallSizeButton_ForFavoriteDrumPitch);
}

void TVek4FormFloatTool::ToggleSmallSizeButton_ForFavoriteKeys() {
    SetSmallSizeButton_ForFavoriteKeys(!FbSmallSizeButton_ForFavoriteKeys);
}

// ---- External-font pages

void TVek4FormFloatTool::UpdateExtendSymbolButtons_External() {
    std::vector<QImage> &Images = ImageList_ExtendSymbols_External;
    Images.clear();
    Images.reserve(2 * ExternalCharCount);
    for (TVek4FontUsage Usage : {fuAttachText3, fuAttachText4}) {
        const float Scale = HMI_SymbolCell_Scale(Usage);
        for (int32_t c = ExternalCharFirst; c < ExternalCharFirst + ExternalCharCount; ++c)
            Images.push_back(HMI_SymbolCell_Draw(Usage, QChar(c), Scale));
    }
    // The first group serves as the sign that both exist, since they are created together below.
    if (FExternalButtons[0]) {
        for (int32_t p = 0; p < 2; ++p)
            FExternalButtons[size_t(p)]->SetImages(Images, p * ExternalCharCount);
        return;
    }
    for (int32_t p = 0; p < 2; ++p) {
        auto *G = new TVek4ButtonGroup(PageControlExtendExternalSymbols,
                                       QStringLiteral("ButtonGroupExternal%1").arg(p), QSize(40, 40), p,
                                       ExternalCharCount, PanelWidth / 40);
        G->SetImages(Images, p * ExternalCharCount);
        for (int32_t i = 0; i < ExternalCharCount; ++i) {
            const int32_t Code = ExternalCharFirst + i;
            // Button 32 has code 33 + 32 = 65, so Hex is "41" and its hint reads "A (ASCII = 65
            // (x41))".
            const QString Hex = QStringLiteral("%1").arg(Code, 2, 16, QLatin1Char('0')).toUpper();
            G->Button(i)->setToolTip(
                QStringLiteral("%1 (ASCII = %2 (x%3))").arg(QChar(Code)).arg(Code).arg(Hex));
        }
        for (int32_t i = 0; i < ExternalCharCount; ++i)
            SetSends(G->Button(i), WM_FloatToolPageExtend_ExtendSymbols_ButtonClick_External, p, i);
        const intptr_t Page = p;
        // The message carries the page and the button's index on it, not the character. The
        // receiver gets the code by adding 33 to the index.
        G->OnButtonClicked = [Page](int32_t AIndex) {
            WindowMessage_PostToMainWindow(WM_FloatToolPageExtend_ExtendSymbols_ButtonClick_External, Page, AIndex);
        };
        // The pages are numbered 3 and 4 to match the font usages fuAttachText3 and fuAttachText4
        // they are drawn with.
        PageControlExtendExternalSymbols->addTab(G, QStringLiteral("特殊文字%1").arg(p + 3));
        FExternalButtons[size_t(p)] = G;
    }
}

// ---- Keys and hiding

bool TVek4FormFloatTool::eventFilter(QObject *AObject, QEvent *AEvent) {
    const QEvent::Type Type = AEvent->type();
    if (Type != QEvent::KeyPress && Type != QEvent::ShortcutOverride)
        return TVek4ModalDialog::eventFilter(AObject, AEvent);
    auto *Widget = qobject_cast<QWidget *>(AObject);
    if (!Widget || Widget->window() != this) return TVek4ModalDialog::eventFilter(AObject, AEvent);
    // Every key typed here acts on the main window.
    AEvent->accept();
    if (Type == QEvent::KeyPress) {
        const auto *Key = static_cast<QKeyEvent *>(AEvent);
        // A key without a virtual key code gives 0 and is not sent.
        if (const uint16_t Code = QtKeyEventToVirtualKey(*Key))
            if (OnSendKey) OnSendKey(Code, ShiftStateFromQt(Key->modifiers()));
    }
    // The event stops here even when nothing was sent, so the palette's own widgets do not react
    // to keys, for instance by changing tabs with the arrows.
    return true;
}

void TVek4FormFloatTool::hideEvent(QHideEvent *AEvent) {
    TVek4ModalDialog::hideEvent(AEvent);
    // Posted whenever the palette is hidden, whether the user closed it or the program hid it, so
    // the receiver should not take it as a sign of the user's action.
    WindowMessage_PostToMainWindow(WM_FloatToolFormHide, 0, 0);
}

// ---- Help texts

QString TVek4FormFloatTool::HelpText_FavoriteDrumPitch() {
    return JoinLines({"====== 锣鼓经收藏夹功能 ======", "", "点击某个按钮，就在光标处插入了相应的锣鼓经.", "",
                      "也可针对选区操作.", "",
                      "注意：锣鼓经跟音符一样，也可以进行音值组合、修改时值、复制粘贴等操作."});
}

QString TVek4FormFloatTool::HelpText_FavoriteKeys() {
    return JoinLines(
        {"====== 符号收藏夹(动态复制粘贴)功能 ======", "", "1. 如果高亮的是音符：",
         "  (a)点击某个符号按钮(或者按下符号按钮对应的快捷键)，就给这个音符添加了相应的符号.", "",
         "2. 如果高亮的是符号：",
         "  (a)直接点击某个符号按钮(或者按下符号按钮对应的快捷键)，就给高亮符号的关联音符的下一个音符添加了相应的符号.",
         "  (b)按住Ctrl点击某个符号按钮，就给高亮符号的上方添加了相应的符号.",
         "  (c)按住Alt点击某个符号按钮，就将高亮符号替换成了相应的符号.",
         "  (d)按住Ctrl和Alt点击某个符号按钮(或者按下Shift和符号按钮对应的快捷键)，就将该符号按钮对应的符号替换成了高亮符号.",
         "  (e)按住Alt和Shift点击某个符号按钮，就将该符号按钮对应的符号清空."});
}

QString TVek4FormFloatTool::HelpText_AddFavoriteKey() {
    return JoinLines(
        {"====== 怎样给符号收藏夹添加符号 ======", "",
         "(1) 扩展模式，点击某个符号(令其高亮)，按Ctrl+R，就将此符号添加到了符号收藏夹当中(见缝插针方式).", "",
         "(2) 扩展模式，点击某个符号(令其高亮)，按下Shift以及相应的快捷键，就将该快捷键对应的符号按钮的对应符号替换成了高亮的符号.",
         "  (a) 比如：点击mp符号令其高亮，按下Shift+A，就将A键对应的符号按钮的对应符号替换成了mp符号.", "",
         "(3) 扩展模式，点击某个符号(令其高亮)，按住Ctrl和Alt点击收藏夹内的某个符号按钮，就将该符号按钮对应的符号替换成了高亮的符号.",
         "", "(4) 点击“从文件加载”，可以将正在打开的乐谱文档当中的所有符号逐个添加到符号收藏夹.", ""});
}

// ---- Listing

std::vector<TVek4CategoryPanel *> TVek4FormFloatTool::PanelsOfTab(int32_t ATab) const {
    // Gives the panels from top to bottom, as the constructor adds them. A new panel must be
    // entered here too or the listing will leave it out; an unknown tab gives an empty list.
    switch (ATab) {
    case 0:
        return {CategoryPanelStandard_Notes, CategoryPanelStandard_FavoriteDrumPitch,
                CategoryPanelStandard_MoveAndAdjust};
    case 1:
        return {CategoryPanelExtend_Change, CategoryPanelExtend_CoreSymbols, CategoryPanelExtend_Externals,
                CategoryPanelExtend_FavoriteKeys};
    case 2:
        return {CategoryPanelPage_Change};
    case 3:
        return {CategoryPanelLayout_Change};
    default:
        return {};
    }
}

namespace {

// Reads back the properties set when the controls were built and puts them into one short text.
// The tests use isValid because 0 is a proper parameter value, while a property that was never set
// is invalid. The standard up arrow, for example, gives "-> key 38".
QString SendsText(const QObject *AControl) {
    if (AControl->property("SendsMsg").isValid())
        return QStringLiteral("-> %1 %2 %3")
            .arg(AControl->property("SendsMsg").toUInt())
            .arg(AControl->property("SendsWParam").toLongLong())
            .arg(AControl->property("SendsLParam").toLongLong());
    if (AControl->property("SendsKey").isValid())
        return QStringLiteral("-> key %1").arg(AControl->property("SendsKey").toUInt());
    if (AControl->property("OpensMenu").isValid())
        return QStringLiteral("-> menu ") + AControl->property("OpensMenu").toString();
    if (AControl->property("ShowsHelp").isValid()) return QStringLiteral("-> help");
    return QStringLiteral("-> none");
}

QString OneLine(QString AText) {
    return AText.replace(QStringLiteral("\r\n"), QStringLiteral(" / "));
}

} // namespace

// Lists a tab as text: a line for each panel, then one for each button with its identity, hint and
// effect, and after a button that opens a menu the items of that menu. It relies entirely on the
// recorded properties and object names and changes nothing.
QStringList TVek4FormFloatTool::DescribeTab(int32_t ATab) const {
    QStringList Lines;
    for (const TVek4CategoryPanel *P : PanelsOfTab(ATab)) {
        Lines << QStringLiteral("panel %1 \"%2\"").arg(P->objectName(), P->CaptionButton()->text());
        // The core-symbol pages are summed up in one line each, with the form of the message
        // parameters in place of single buttons. %1 stands twice in the pattern and the first arg
        // fills both.
        if (P == CategoryPanelExtend_CoreSymbols) {
            for (int32_t g = 0; g < FPageControlExtendCoreSymbols->count(); ++g)
                Lines << QStringLiteral("page %1 \"%2\" -> %3 %1 (INDEX shl 16) or CODE")
                             .arg(g)
                             .arg(FPageControlExtendCoreSymbols->tabText(g))
                             .arg(WM_FloatToolPageExtend_ExtendSymbols_ButtonClick_Core);
            continue;
        }
        // The search also goes through nested children, so it reaches the buttons inside the
        // scrolling groups and both external pages, even while the panel is collapsed.
        for (const QToolButton *B : P->Client()->findChildren<QToolButton *>()) {
            // Only the palette's own buttons (a tab bar's scroll arrows are not).
            if (SendsText(B) == QStringLiteral("-> none")) continue;
            const QVariant Tag = B->property("Tag");
            const QVariant Slot = B->property("SendsLParam");
            // A tag identifies a button best, then the slot or index it sends as second parameter,
            // then its object name. Favourite slot 5 is listed as 5, while the operation buttons,
            // having neither, appear by name.
            const QString Id = Tag.isValid() ? Tag.toString()
                               : Slot.isValid() ? Slot.toString()
                                                : B->objectName();
            Lines << QStringLiteral("button %1 \"%2\" %3").arg(Id, OneLine(B->toolTip()), SendsText(B));
            if (B->property("OpensMenu").isValid())
                if (const QMenu *M = findChild<QMenu *>(B->property("OpensMenu").toString()))
                    for (const QAction *A : M->actions())
                        if (!A->isSeparator())
                            Lines << QStringLiteral("item %1 \"%2\" %3")
                                         .arg(A->objectName(), A->text(),
                                              A->property("SendsMsg").isValid() ? SendsText(A)
                                                                                : QStringLiteral("-> call"));
        }
    }
    return Lines;
}
