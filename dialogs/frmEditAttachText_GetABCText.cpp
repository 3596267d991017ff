/*
 * Keeps a table of preset captions and codes and builds from it a tabbed dialog with one radio
 * group per page. Choosing a page or a preset looks up its code by page and item index and writes
 * it into ledFinalText, whose text is the result; typing there, or accepting the lines-and-curves
 * editor, changes the same text. A change of that text redraws the preview from the record
 * GetInfoFromHMI would hand out. Page numbers tie the parts together: the table, the tabs and
 * rdgPages have to stay in the same order.
 */
#include "frmEditAttachText_GetABCText.h"

#include "Vek4.HMI.Common.h"
#include "Vek4.HMI.Controls.h"
#include "frmEditLinesAndCurves.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {
// One radio button. Both members point to string literals, so a copy of the struct owns nothing
// and needs no clean-up.
struct TPreset {
    const char16_t *Caption;
    const char16_t *Code; // nullptr: the caption itself
};
// One tab. GroupName becomes the object name of the radio group and passes through QLatin1String,
// so it has to stay plain ASCII, while the captions are UTF-16.
struct TPresetPage {
    const char16_t *Caption;
    const char *GroupName;
    // The position in this list is the index of the radio button, by which PresetCode finds the
    // item again.
    std::vector<TPreset> Items;
};

// Backslashes in the codes are those of the score text's escapes (a line break, a character by its code).
const std::vector<TPresetPage> &Pages() {
    // Built at the first call and then kept, so references into it stay valid. In the frame codes
    // the last number runs in sixes: plain 0 to 5, dashed 6 to 11, reversed 12 to 17; the figure
    // page reuses them, so its small rounded rectangle has 2, 8 and 14. The lac codes hold pairs
    // of numbers and then six flags: three pairs give the two segments of the first preset, and
    // the fourth flag is True just where the caption names an arrow. Adjacent literals join
    // without a separator, so "-3." and "04" read -3.04.
    static const std::vector<TPresetPage> P = {
        {u"常用短语",
         "rdgOftenPhrase",
         {{u"渐强", nullptr},
          {u"渐弱", nullptr},
          {u"渐快", nullptr},
          {u"渐慢", nullptr},
          {u"稍快", nullptr},
          {u"稍慢", nullptr},
          {u"原速", nullptr},
          {u"间奏略", nullptr},
          {u"(男)", nullptr},
          {u"(女)", nullptr},
          {u"(合)", nullptr},
          {u"(独)", nullptr},
          {u"男高", nullptr},
          {u"男低", nullptr},
          {u"女高", nullptr},
          {u"女低", nullptr},
          {u"领唱", nullptr},
          {u"伴唱", nullptr},
          {u"每分钟100拍", nullptr}}},
        {u"转调变速",
         "rdgKeyAndTempo",
         {{u"转1=D", u"转{1=D}"},
          {u"转1=bE (前3=后5)", u"转{1=bE} (前{3}=后{5})"},
          {u"1=bB", u"{1=bB}"},
          {u"3/4", u"{3/4}"},
          {u"2/4 3/4", u"{2/4,3/4}"},
          {u"1=D 2/4 3/4", u"{1=D,2/4,3/4}"},
          {u"1=D 或 E", u"{1=D} 或 {E}"},
          {u"1=D 或 E 3/4", u"{1=D} 或 {E}  {3/4}"},
          {u"1=D 或 E 3/4 4/4", u"{1=D} 或 {E}  {3/4,4/4}"},
          {u"每分钟60拍(4th)", u"{J=60}"},
          {u"每分钟60拍(8th)", u"{J_=60}"},
          {u"每分钟60拍(4thDot)", u"{J.=60}"}}},
        {u"倚音和弦",
         "rdgGraceAndChord",
         {{u"单个音符-中音b3,时值4分", u"{b3}"},
          {u"单个音符-高音2,时值4分附点", u"{2g.}"},
          {u"单个音符-低音#6,时值8分", u"{#6d_}"},
          {u"单个音符-中音6,时值8分附点", u"{6_.}"},
          {u"和弦-低音6中音1中音3", u"{[6d13]}"},
          {u"和弦-低音6中音3 (压扁)", u"{[6d3],SubStyleZip}"},
          {u"和弦-低音6中音3 (缩小)", u"{[6d3],SubStyleSmallSize}"},
          {u"和弦-低音6中音3 (普通)", u"{[6d3],SubStyleNormal}"},
          {u"前倚音-中音3,时值16分", u"{qyy:3}"},
          {u"前倚音-低音7中音2,时值16分", u"{qyy:7d2}"},
          {u"前倚音-中音3,时值8分", u"{qyy:3,true}"},
          {u"前倚音-低音7中音2,时值8分", u"{qyy:7d2,true}"},
          {u"后倚音-中音3,时值16分", u"{hyy:3}"},
          {u"后倚音-低音7中音2,时值16分", u"{hyy:7d2}"},
          {u"后倚音-中音3,时值8分", u"{hyy:3,true}"},
          {u"后倚音-低音7中音2,时值8分", u"{hyy:7d2,true}"}}},
        {u"和弦名称",
         "rdgChordName",
         {{u"带圈数字2", u"{cnn:[o2]}"},
          {u"带圈数字3m", u"{cnn:[o3]m}"},
          {u"带圈数字5 (上标7)", u"{cnn:[o5][7]}"},
          {u"带圈数字5 (下标7)", u"{cnn:[o5][,7]}"},
          {u"#Am7", u"{cnn:#Am7}"},
          {u"#Am7 (带框)", u"{cnn:[frame0]#Am7}"},
          {u"bBm (带框)", u"{cnn:[frame1]bBm}"},
          {u"Bb7 (带框)", u"{cnn:[frame2]Bb7}"},
          {u"bB7 (标准效果,上标)", u"{cnn:bB[7]}"},
          {u"B#7 (标准效果,下标)", u"{cnn:B#[,7]}"},
          {u"Cm7--5(标准效果)", u"{cnn:C[-5,m7]}"},
          {u"V7", u"{cnn:V7}"},
          {u"IV7(上标)", u"{cnn:[R4][7]}"},
          {u"III7(下标)", u"{cnn:[R3][,7]}"},
          {u"IV46(上下标)", u"{cnn:[R4][6,4]}"}}},
        {u"通用线条",
         "rdgGeneralLine",
         {{u"直线", u"{glh:0,20.0}"},
          {u"虚线", u"{glh:1,20.0}"},
          {u"点线", u"{glh:2,20.0}"},
          {u"波浪线", u"{glh:3,20.0}"},
          {u"直线-带箭头", u"{glh:4,20.0}"},
          {u"虚线-带箭头", u"{glh:5,20.0}"},
          {u"波浪线-带箭头", u"{glh:6,20.0}"},
          {u"直线-带单侧箭头", u"{glh:7,20.0}"},
          {u"波浪线-带tr", u"{glh:8,20.0}"},
          {u"波浪线-带圆圈", u"{glh:9,20.0}"},
          {u"虚线房子-完整", u"{glh:10,20.0}"},
          {u"虚线房子-左半边", u"{glh:11,20.0}"},
          {u"虚线房子-右半边", u"{glh:12,20.0}"},
          {u"实线房子-完整", u"{glh:13,20.0,1.,1}"},
          {u"实线房子-左半边", u"{glh:14,20.0,2.,2}"},
          {u"实线房子-右半边", u"{glh:15,20.0}"},
          {u"无定次反复(眼镜)", u"{glh:16,20.0}"},
          {u"大括号", u"{glh:17,20.0}"}}},
        {u"带框文字",
         "rdgTextWithFrame",
         {{u"矩形", u"{bny:045文字,0}"},
          {u"矩形-微圆角", u"{bny:045文字,1}"},
          {u"矩形-小圆角", u"{bny:045文字,2}"},
          {u"矩形-大圆角", u"{bny:045文字,3}"},
          {u"椭圆", u"{bny:045文字,4}"},
          {u"圆", u"{bny:A,5}"},
          {u"矩形-虚线", u"{bny:045文字,6}"},
          {u"矩形-微圆角-虚线", u"{bny:045文字,7}"},
          {u"矩形-小圆角-虚线", u"{bny:045文字,8}"},
          {u"矩形-大圆角-虚线", u"{bny:045文字,9}"},
          {u"椭圆-虚线", u"{bny:045文字,10}"},
          {u"圆-虚线", u"{bny:A,11}"},
          {u"矩形-反白", u"{bny:045文字,12}"},
          {u"矩形-微圆角-反白", u"{bny:045文字,13}"},
          {u"矩形-小圆角-反白", u"{bny:045文字,14}"},
          {u"矩形-大圆角-反白", u"{bny:045文字,15}"},
          {u"椭圆-反白", u"{bny:045文字,16}"},
          {u"圆-反白", u"{bny:A,17}"}}},
        {u"圆圈音符",
         "rdgNoteWithCircle",
         {{u"椭圆，中音5", u"{nwc:5,0}"},
          {u"椭圆，高音5", u"{nwc:5g,0}"},
          {u"椭圆，低音5", u"{nwc:5d,0}"},
          {u"椭圆，倍高音#5", u"{nwc:#5gg,0}"},
          {u"圆形，中音5", u"{nwc:5,1}"},
          {u"圆形，高音5", u"{nwc:5g,1}"},
          {u"圆形，低音5", u"{nwc:5d,1}"},
          {u"圆形，倍高音#5", u"{nwc:#5gg,1}"},
          {u"括号，中音5", u"{nwc:5,2}"},
          {u"括号，高音5", u"{nwc:5g,2}"},
          {u"括号，低音5", u"{nwc:5d,2}"},
          {u"括号，倍高音#5", u"{nwc:#5gg,2}"}}},
        {u"图形",
         "rdgFigure",
         {{u"矩形-实线", u"{rct:12.5,4.5,false}"},
          {u"矩形-虚线", u"{rct:12.5,4.5,true}"},
          {u"矩形-填充", u"{rct:12.5,4.5,false,true}"},
          {u"椭圆-实线", u"{els:8.5,4.5,false}"},
          {u"椭圆-虚线", u"{els:8.5,4.5,true}"},
          {u"椭圆-填充", u"{els:8.5,4.5,false,true}"},
          {u"微圆角矩形-实线", u"{bny:{14.5,4.8},1}"},
          {u"微圆角矩形-虚线", u"{bny:{14.5,4.8},7}"},
          {u"微圆角矩形-填充", u"{bny:{14.5,4.8},13}"},
          {u"小圆角矩形-实线", u"{bny:{14.5,4.8},2}"},
          {u"小圆角矩形-虚线", u"{bny:{14.5,4.8},8}"},
          {u"小圆角矩形-填充", u"{bny:{14.5,4.8},14}"},
          {u"大圆角矩形-实线", u"{bny:{14.5,4.8},3}"},
          {u"大圆角矩形-虚线", u"{bny:{14.5,4.8},9}"},
          {u"大圆角矩形-填充", u"{bny:{14.5,4.8},15}"}}},
        {u"弧线",
         "rdgArcs",
         {{u"圆顶尖头", u"{arc:12.5,0}"},
          {u"圆顶尖头-箭头", u"{arc:12.5,1}"},
          {u"圆顶尖头-圆点", u"{arc:12.5,2}"},
          {u"圆顶尖头-箭头-圆点", u"{arc:12.5,3}"},
          {u"圆顶尖头-横线", u"{arc:12.5,4}"},
          {u"平顶尖头", u"{arc:12.5,5}"},
          {u"平顶尖头-箭头", u"{arc:12.5,6}"},
          {u"平顶尖头-圆点", u"{arc:12.5,7}"},
          {u"平顶尖头-箭头-圆点", u"{arc:12.5,8}"},
          {u"平顶尖头-横线", u"{arc:12.5,9}"}}},
        {u"折线曲线",
         "rdgLinesAndCurves",
         {{u"折线-2段-有箭头", u"{lac:-2.40,-1.47,0.00,2.50,2.07,-1.00,False,False,False,True,False,False}"},
          {u"折线-5段", u"{lac:-13.50,3.00,-8.00,-3.00,-2.50,3.00,3.00,-3.00,8.50,3.50,14.00,-3.00,False,"
                        u"False,False,False,False,False}"},
          {u"折线-5段-有箭头", u"{lac:-13.50,3.00,-8.00,-3.00,-2.50,3.00,3.00,-3.00,8.50,3.50,14.00,-2.00,"
                               u"False,False,False,True,False,False}"},
          {u"曲线-5段", u"{lac:-13.50,3.00,-8.00,-3.00,-2.50,3.00,3.00,-3.00,8.50,3.50,13.50,-2.50,True,"
                        u"False,False,False,False,False}"},
          {u"曲线-5段-有箭头", u"{lac:-13.50,3.00,-8.00,-3.00,-2.50,3.00,3.00,-3.00,8.50,3.50,13.50,-2.50,"
                               u"True,False,False,True,False,False}"},
          {u"曲线-7段-有箭头-渐高", u"{lac:-12.00,0.50,-9.00,-1.50,-5.50,1.50,-1.98,-1.98,2.00,2.00,6.09,-3."
                                    u"04,10.00,3.50,13.50,-3.50,True,False,False,True,False,False}"},
          {u"弧线1", u"{lac:-9.50,3.00,-5.50,-3.00,5.50,-3.00,10.00,2.50,True,False,False,False,False,True}"},
          {u"弧线2",
           u"{lac:-9.50,1.50,-3.50,-10.00,3.50,10.00,9.50,-1.50,True,False,False,False,False,True}"}}},
        {u"其他",
         "rdgOthers",
         {{u"多行文字-左对齐", u"第一行\\n还有第二行"},
          {u"多行文字-右对齐", u"{第一行\\n还有第二行}"},
          {u"分散对齐文字-单行", u"{sct:32.5,分散对齐的文字}"},
          {u"分散对齐文字-多行", u"{sct:32.5,分散对齐第一行;哈哈还有分散对齐第二行文字}"},
          {u"横线", u"{slh:12.5}"},
          {u"竖线", u"{slv:6.5}"},
          {u"横波浪线", u"{wlh:12.5}"},
          {u"竖波浪线", u"{wlv:12.5}"},
          {u"长休止", u"{ims:0,20,4}"},
          {u"间隔", u"Text1{gap:3.2}Text2"},
          {u"Unicode", u"\\x0034\\x0043"},
          {u"1=G 4/4 定弦 56125612", u"{1=G,4/4} ( 定弦 {5dd} {6dd} {1d} {2d} {5} {6} {1g} {2g})"}}},

    };
    return P;
}

// Zero-based position of "折线曲线" in Pages(). It is not derived from the table: a page inserted
// before that one has to raise it, or the edit button lands on another tab.
constexpr int32_t LinesAndCurvesPage = 9;
} // namespace

int32_t TFormVek4GetABCTextOfAttachText::LinesAndCurvesPageIndex() {
    return LinesAndCurvesPage;
}

int32_t TFormVek4GetABCTextOfAttachText::PageCount() {
    return int32_t(Pages().size());
}

// An index outside the table, such as the -1 of a group with nothing chosen, gives an empty
// string; both checks come before the casts to size_t, which would turn a negative index into a
// huge one. PresetCode(1, 2) gives "{1=bB}", while PresetCode(0, 0) finds no code and returns its
// caption "渐强".
QString TFormVek4GetABCTextOfAttachText::PresetCode(int32_t APage, int32_t AItem) {
    if (APage < 0 || APage >= PageCount()) return {};
    const std::vector<TPreset> &Items = Pages()[size_t(APage)].Items;
    if (AItem < 0 || AItem >= int32_t(Items.size())) return {};
    const TPreset &P = Items[size_t(AItem)];
    return QString::fromUtf16(P.Code ? P.Code : P.Caption);
}

// Builds the tabs first, then the edit, the remark and the preview, and connects the tab and edit
// signals last. The widgets belong to their Qt parents, so the plain pointers kept here are not
// deleted by hand.
TFormVek4GetABCTextOfAttachText::TFormVek4GetABCTextOfAttachText() {
    setObjectName(QStringLiteral("TFormVek4GetABCTextOfAttachText"));
    setWindowTitle(QStringLiteral("设置特殊文字"));
    pgcPages = new QTabWidget(this);
    pgcPages->setObjectName(QStringLiteral("pgcPages"));
    for (int32_t Page = 0; Page < PageCount(); ++Page) {
        const TPresetPage &P = Pages()[size_t(Page)];
        QStringList Captions;
        for (const TPreset &Item : P.Items)
            Captions << QString::fromUtf16(Item.Caption);
        auto *Tab = new QWidget(pgcPages);
        // More than twelve presets are set in two columns to limit the height: the 19 phrases get
        // two, the 12 circled notes still fit in one.
        auto *Group = new TVek4HMIRadioGroup(Tab, QLatin1String(P.GroupName), QString(), Captions,
                                             Captions.size() > 12 ? 2 : 1);
        Group->SetItemIndex(0);
        // Page is captured by value because the loop variable is gone when the click comes. A
        // click replaces the whole final code, including what was typed over an earlier preset.
        Group->OnClick = [this, Page] { TakePresetOfPage(Page); };
        auto *TabLayout = new QVBoxLayout(Tab);
        TabLayout->addWidget(Group);
        if (Page == LinesAndCurvesPage) {
            btnEditLinesAndCurves =
                HMI_CreateButton(Tab, QStringLiteral("btnEditLinesAndCurves"), QStringLiteral("编辑…"));
            // Qt makes push buttons in a dialog auto-default, so without this the Enter key could
            // open the curve editor instead of accepting the dialog.
            btnEditLinesAndCurves->setAutoDefault(false);
            connect(btnEditLinesAndCurves, &QPushButton::clicked, this, [this] { EditLinesAndCurves(); });
            TabLayout->addWidget(btnEditLinesAndCurves);
        }
        // The group goes in at the index of its page, which is how TakePresetOfPage finds it.
        rdgPages.push_back(Group);
        pgcPages->addTab(Tab, QString::fromUtf16(P.Caption));
    }
    ledFinalText = new TVek4HMILabeledEdit(this, QStringLiteral("ledFinalText"), QStringLiteral("ABC代码："));
    memRemark = HMI_CreateMemo(this, QStringLiteral("memRemark"));
    memRemark->setReadOnly(true);
    memRemark->setPlainText(QStringLiteral("添加之后，可在扩展模式下双击此特殊文字进行修改."));
    memRemark->setMaximumHeight(50);
    auto *gbPreview = new QGroupBox(QStringLiteral("预览"), this);
    imgPreview = new TVek4HMIImage(gbPreview, QStringLiteral("imgPreview"), QSize(360, 120));
    auto *PreviewLayout = new QVBoxLayout(gbPreview);
    PreviewLayout->addWidget(imgPreview);

    // Connected only now because adding the first tab already emits currentChanged(0). Handled at
    // that moment, it would find the first group in rdgPages and write to ledFinalText before that
    // edit exists.
    connect(pgcPages, &QTabWidget::currentChanged, this, [this](int APage) { TakePresetOfPage(APage); });
    // Covers typing as well as setText from code, which is why EditLinesAndCurves needs no redraw
    // of its own. The handler draws into imgPreview, so the image has to be created before this
    // line.
    connect(ledFinalText, &QLineEdit::textChanged, this, [this] { UpdatePreview(); });

    auto *FinalRow = new QHBoxLayout;
    FinalRow->addWidget(ledFinalText->EditLabel());
    FinalRow->addWidget(ledFinalText);
    auto *Main = new QVBoxLayout(this);
    Main->addWidget(pgcPages);
    Main->addLayout(FinalRow);
    Main->addWidget(gbPreview);
    Main->addWidget(memRemark);
    Main->addLayout(CreateButtons(false, true));
    // btnPreview is not created by the lines above, so this connection has to stay behind the call
    // of CreateButtons.
    connect(btnPreview, &QPushButton::clicked, this, [this] { UpdatePreview(); });
}

void TFormVek4GetABCTextOfAttachText::SetHMIFromInfo(const TrecVek4FormInfo_GetABCTextOfAttachText &AInfo) {
    setWindowTitle(QStringLiteral("设置特殊文字"));
    memRemark->setVisible(AInfo.bForExternalUsage);
    // A page index outside the table, such as -1 or 11, opens the first page.
    const int32_t Page =
        AInfo.InitPageIndex >= 0 && AInfo.InitPageIndex < PageCount() ? AInfo.InitPageIndex : 0;
    {
        // Keeps the page change from running TakePresetOfPage through currentChanged. That signal
        // would not come anyway if the page is already the current one, so the preset is taken by
        // the direct call after this block, once in either case.
        const QSignalBlocker B(pgcPages);
        pgcPages->setCurrentIndex(Page);
    }
    TakePresetOfPage(Page);
}

// The reset comes first so that it cannot overwrite the code. Whatever the caller had in the
// record, the start page included, is not carried over. UpdatePreview uses this method too, so the
// preview shows what the caller would receive.
void TFormVek4GetABCTextOfAttachText::GetInfoFromHMI(TrecVek4FormInfo_GetABCTextOfAttachText &AInfo) const {
    AInfo.SetToDefaultForInternalUsage();
    AInfo.ABCText = ledFinalText->text();
}

// The range check also catches the -1 that QTabWidget reports when it has no current page.
void TFormVek4GetABCTextOfAttachText::TakePresetOfPage(int32_t APage) {
    if (APage < 0 || APage >= int32_t(rdgPages.size())) return;
    ledFinalText->setText(PresetCode(APage, rdgPages[size_t(APage)]->ItemIndex()));
    // Setting a text equal to the present one emits no textChanged, so the preview is redrawn here
    // regardless.
    UpdatePreview();
}

// Starts the editor from whatever the edit holds, typed text included. The code is written back
// only when the dialog is accepted; cancelling leaves it untouched.
void TFormVek4GetABCTextOfAttachText::EditLinesAndCurves() {
    TrecVek5FormInfo_EditLinesAndCurves Info;
    Info.InitializeFromABCText(ledFinalText->text());
    if (HMI_RunDialog<TVek5FormEditLinesAndCurves>(Info, this)) ledFinalText->setText(Info.ToABCText());
}

void TFormVek4GetABCTextOfAttachText::UpdatePreview() {
    // The bitmap persists between redraws, so without the fill the new drawing would lie on top of
    // the previous one.
    imgPreview->Bitmap().fill(Qt::white);
    TrecVek4FormInfo_GetABCTextOfAttachText Info;
    GetInfoFromHMI(Info);
    HMI_DrawAttachTextCenteredToImage(imgPreview->Bitmap(), Info.ToRecVek4SymbolAttachText(), 0.9f, false);
    // The drawing above changes only the bitmap; this asks Qt to repaint the widget that shows it.
    imgPreview->update();
}
