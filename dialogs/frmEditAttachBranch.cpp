/*
 * Edits a temporary voice attached to a symbol: its melody and lyrics as ABC text, starting meter
 * and beat, note style, colour, offset and scale. SetHMIFromInfo spreads a record over the
 * controls, and ReadBranch collects them again for both GetInfoFromHMI and the preview. Text,
 * meter, beat, style and colour changes go through RedrawPreview to UpdatePreview, which draws a
 * temporary record. The form can also close with a request to go on editing in place; that request
 * travels to the caller in the record read by GetInfoFromHMI.
 */
#include "frmEditAttachBranch.h"

#include "Vek4.ABC.Common.h"
#include "Vek4.Basic.Meter.h"
#include "Vek4.HMI.Common.h"
#include "Vek4.HMI.Controls.h"
#include "Vek4.Symbol.AttachBranch.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QPushButton>
#include <QSpinBox>

namespace {

// Two decimals match the precision of the up-down steps. A finer value is rounded on display, so
// 0.333 shows as 0.33 and is read back as 0.33.
QString Fixed2(double AValue) {
    return QString::number(AValue, 'f', 2);
}

// Bits of the sides a voice takes room on when "占位" is ticked.
constexpr TVek4AttachmentsOcupyTypes VoiceOcupy = (1u << atotUp) | (1u << atotDown);

// The list is built at the first call and kept until the program ends, so the returned reference
// stays valid. The empty strings become blank lines between the sections when ShowHelp joins the
// list.
const QStringList &HelpLines() {
    static const QStringList Lines = {
        QStringLiteral("临时声部的编辑要点："),
        QStringLiteral("--------------------"),
        QStringLiteral("(1) (标准模式以及扩展模式下)鼠标双击临时声部即可弹出“修改临时声部”对话框进行编辑。"),
        QStringLiteral(
            "(2) 勾选了“自动对齐主声部”之后，临时声部的内部间距将受控于主声部，只能通过调整相应主声部"
            "的音符间隔来间接的调整内部音符间隔。"),
        QStringLiteral(
            "(3) 扩展模式下，可以用上下左右方向键或者鼠标拖动来调整临时声部的位置。注意：如果勾选了“自"
            "动对齐主声部”，那么将无法调整水平位置。"),
        QStringLiteral("(4) 临时声部不支持强弱记号等Attachments符号，如果需要请另行添加到主声部上面。"),
        QString(),
        QString(),
        QStringLiteral("临时声部的旋律的ABC代码要点："),
        QStringLiteral("--------------------"),
        QStringLiteral("(1) 5d_  --> 代表8分音符的低音5"),
        QStringLiteral("(2) 3g.  --> 代表4分附点的高音3"),
        QStringLiteral("(3) 4._  --> 代表8分附点的中音4"),
        QStringLiteral("(4) #4-- --> 代表3拍的#4"),
        QStringLiteral("(5) 6d_2__3__  --> 代表8分音符的低音6，16分音符的中音2和16分音符的中音3"),
        QStringLiteral("(6) [5d7d2]_  --> 代表8分的和弦，由低音5、低音7、中音2组成"),
        QStringLiteral("(7) |  --> 代表小节线(|的两侧尽量有空格)"),
        QStringLiteral("(8) (和)  --> 代表弧线(圆括号的两侧没有空格)"),
        QStringLiteral("(9) (和)  --> 代表伴奏用的圆括号(圆括号的两侧必须有空格)"),
        QStringLiteral("(10) (2_3_)6d  --> 代表、8分的中音2、8分的中音3、4分的低音6。前两个音之间有连线"),
        QStringLiteral(
            "(11) ( 3- | 2- )  --> 伴奏用左圆括号、2拍的中音3、小节线、2拍的中音2、伴奏用的右圆括号"),
        QStringLiteral("(12) {3}5_  --> 代表8分音符的中音5，带有一个中音3的前倚音"),
        QString(),
        QString(),
        QStringLiteral("临时声部的歌词的ABC代码要点："),
        QStringLiteral("--------------------"),
        QStringLiteral("(1) 歌词之间使用定位符/来代表跳过一个音符。"),
        QStringLiteral(
            "(2) 第一个歌词如果不是对应第一个音符，那么请在第一个歌词之前用若干定位符/或者全角空格补上。"),
    };
    return Lines;
}

} // namespace

// Sets the default choices before the handlers are connected, so building the form does not ask
// for a redraw for them. The layouts come last and are owned, through Main, by the form.
TVek4FormEditAttachBranch::TVek4FormEditAttachBranch() {
    setObjectName(QStringLiteral("TVek4FormEditAttachBranch"));
    setWindowTitle(QStringLiteral("编辑临时声部"));
    SetEditCaptions(QStringLiteral("添加临时声部"), QStringLiteral("修改临时声部"),
                    QStringLiteral("删除临时声部"));
    ledABCText_Voice =
        new TVek4HMILabeledEdit(this, QStringLiteral("ledABCText_Voice"), QStringLiteral("ABC代码-旋律："));
    ledABCText_Lyrics =
        new TVek4HMILabeledEdit(this, QStringLiteral("ledABCText_Lyrics"), QStringLiteral("ABC代码-歌词："));
    // Meters are exchanged by index: this list has to keep the order that IndexOf and FromIndex
    // use, or a record would come back with another meter.
    cbbInitMeter = HMI_CreateComboBox(this, QStringLiteral("cbbInitMeter"), TrecVek4Meter::AllMetersList());
    cbbInitMeter->setCurrentIndex(0);
    // The spin box clamps to this range, so a record with a start beyond 50 eighths shows 50 and
    // is read back as 50.
    sedInitBeatPos_8thCount = HMI_CreateSpinEdit(this, QStringLiteral("sedInitBeatPos_8thCount"), 0, 50);
    cbAutoAlign = HMI_CreateCheckBox(this, QStringLiteral("cbAutoAlign"), QStringLiteral("自动对齐主声部"));
    cbOcupy = HMI_CreateCheckBox(this, QStringLiteral("cbOcupy"), QStringLiteral("占位"));
    // The first item means that no style is forced. The others follow the order of
    // TVek4NoteSubStyle shifted by one, so a new style must take the same place in both.
    cbbSubStyleToForceUse = HMI_CreateComboBox(
        this, QStringLiteral("cbbSubStyleToForceUse"),
        {QStringLiteral("自动"), QStringLiteral("普通"), QStringLiteral("压扁"), QStringLiteral("缩小"),
         QStringLiteral("倚音"), QStringLiteral("普通+倾斜"), QStringLiteral("压扁+倾斜"),
         QStringLiteral("缩小+倾斜"), QStringLiteral("倚音+倾斜")});
    cbbSubStyleToForceUse->setCurrentIndex(0);
    ColorBox = new TVek4HMIColorBox(this, QStringLiteral("ColorBox"));
    ledOffsetCoefX =
        new TVek4HMILabeledEdit(this, QStringLiteral("ledOffsetCoefX"), QStringLiteral("偏移X："));
    ledOffsetCoefY =
        new TVek4HMILabeledEdit(this, QStringLiteral("ledOffsetCoefY"), QStringLiteral("偏移Y："));
    ledScaleX = new TVek4HMILabeledEdit(this, QStringLiteral("ledScaleX"), QStringLiteral("比例X："));
    ledScaleY = new TVek4HMILabeledEdit(this, QStringLiteral("ledScaleY"), QStringLiteral("比例Y："));
    imgPreview = new TVek4HMIImage(this, QStringLiteral("imgPreview"), QSize(420, 110));
    btnHelp = HMI_CreateButton(this, QStringLiteral("btnHelp"), QStringLiteral("帮助"));
    btnWithinSymbolEdit =
        HMI_CreateButton(this, QStringLiteral("btnWithinSymbolEdit"), QStringLiteral("在线编辑"));
    btnSample = HMI_CreateButton(this, QStringLiteral("btnSample"), QStringLiteral("示范填写"));

    // The order is relied on elsewhere: the names below run parallel to it, the loop takes entries
    // from 2 on as scales, and UpdateOffsetXEnabled expects the X offset at 0.
    const std::array<TVek4HMILabeledEdit *, 4> Edits = {ledOffsetCoefX, ledOffsetCoefY, ledScaleX, ledScaleY};
    const char *const UpDownNames[] = {"UpDownOffsetX", "UpDownOffsetY", "UpDownScaleX", "UpDownScaleY"};
    auto *NumberGrid = new QGridLayout;
    for (size_t i = 0; i < Edits.size(); ++i) {
        AddNumericEdit(Edits[i]);
        UpDowns[i] = new TVek4HMIUpDown(this, QLatin1String(UpDownNames[i]));
        const bool bScale = i >= 2;
        // A step runs only while every number reads; a scale step that would go below 0.1 is not taken.
        UpDowns[i]->OnClick = [this, Edit = Edits[i], bScale](bool bUp) {
            if (!Check_Others()) return;
            // Both kinds move by 0.05, so a scale of 1.00 goes to 1.05 or 0.95. At 0.10 a step
            // down would give 0.05, and the edit keeps 0.10. Offsets may be negative and are
            // practically unbounded.
            if (bScale)
                HMI_UpDown_Adjust(Edit, 2, 0.05, bUp, 0.1, 1e9, hurKeepWhenOutside);
            else
                HMI_UpDown_Adjust(Edit, 2, 0.05, bUp, -1e9, 1e9);
            RedrawPreview();
        };
        HMI_AddEditRow(NumberGrid, int(i), Edits[i], UpDowns[i]);
        // What an unfilled form reads: no offset, the plain scale.
        Edits[i]->setText(Fixed2(bScale ? 1.0 : 0.0));
    }

    const auto Redraw = [this] { RedrawPreview(); };
    connect(ledABCText_Voice, &QLineEdit::textChanged, this, Redraw);
    connect(ledABCText_Lyrics, &QLineEdit::textChanged, this, Redraw);
    connect(cbbInitMeter, &QComboBox::currentIndexChanged, this, Redraw);
    connect(sedInitBeatPos_8thCount, &QSpinBox::valueChanged, this, Redraw);
    connect(cbbSubStyleToForceUse, &QComboBox::currentIndexChanged, this, Redraw);
    ColorBox->OnChange = Redraw;
    // Aligning changes which controls may be used, not the drawn notes, so it asks for no redraw.
    connect(cbAutoAlign, &QCheckBox::toggled, this, [this] { UpdateOffsetXEnabled(); });
    connect(btnHelp, &QPushButton::clicked, this, [this] { ShowHelp(); });
    connect(btnWithinSymbolEdit, &QPushButton::clicked, this, [this] { WithinSymbolEdit(); });
    connect(btnSample, &QPushButton::clicked, this, [this] { FillSample(); });

    auto *TextGrid = new QGridLayout;
    HMI_AddEditRow(TextGrid, 0, ledABCText_Voice);
    HMI_AddEditRow(TextGrid, 1, ledABCText_Lyrics);
    ledABCText_Voice->setMinimumWidth(340);
    auto *StartGrid = new QGridLayout;
    StartGrid->addWidget(HMI_CreateLabel(this, QStringLiteral("初始拍号：")), 0, 0);
    StartGrid->addWidget(cbbInitMeter, 0, 1);
    StartGrid->addWidget(HMI_CreateLabel(this, QStringLiteral("初始节拍位置(8分音符为单位)：")), 1, 0);
    StartGrid->addWidget(sedInitBeatPos_8thCount, 1, 1);
    StartGrid->addWidget(HMI_CreateLabel(this, QStringLiteral("音符风格：")), 2, 0);
    StartGrid->addWidget(cbbSubStyleToForceUse, 2, 1);
    StartGrid->addWidget(HMI_CreateLabel(this, QStringLiteral("颜色：")), 3, 0);
    StartGrid->addWidget(ColorBox, 3, 1);
    StartGrid->addWidget(cbAutoAlign, 4, 0, 1, 2);
    StartGrid->addWidget(cbOcupy, 5, 0, 1, 2);
    auto *Middle = new QHBoxLayout;
    Middle->addLayout(StartGrid);
    Middle->addSpacing(12);
    Middle->addLayout(NumberGrid);
    auto *Tools = new QHBoxLayout;
    Tools->addWidget(btnSample);
    Tools->addWidget(btnHelp);
    Tools->addStretch(1);
    Tools->addWidget(btnWithinSymbolEdit);
    auto *Main = new QVBoxLayout(this);
    Main->addLayout(TextGrid);
    Main->addLayout(Middle);
    Main->addWidget(imgPreview);
    Main->addLayout(Tools);
    Main->addLayout(CreateButtons(true, true));
}

// A voice aligned to the main voice cannot be moved sideways, so its X offset is locked. The
// number itself stays in the edit and ReadBranch still stores it.
void TVek4FormEditAttachBranch::UpdateOffsetXEnabled() {
    const bool bEnabled = !cbAutoAlign->isChecked();
    ledOffsetCoefX->setEnabled(bEnabled);
    UpDowns[0]->setEnabled(bEnabled);
}

// The handlers are already connected here, so setters that change a value can ask for a redraw
// while other controls still hold old values; the last changes bring the preview up to date.
void TVek4FormEditAttachBranch::SetHMIFromInfo(const TrecVek4FormInfo_EditAttachments &AInfo) {
    if (!AInfo.Value.IsBranch()) return;
    const TrecVek4SymbolAttachBranch &B = AInfo.Value.Branch;
    cbbInitMeter->setCurrentIndex(B.InitMeter.IndexOf());
    sedInitBeatPos_8thCount->setValue(B.InitBeatPos_8thCount);
    ledABCText_Voice->setText(B.AttachBranchRec_GetVoiceText());
    // Lyrics that begin after the first note are stored with leading full-width spaces, which are
    // hard to see and count in an edit. They are shown as slashes, and ReadBranch turns them back.
    ledABCText_Lyrics->setText(ABC_LeadingIdeoSpacesToSlashes(B.ABCText_Lyrics));
    ledOffsetCoefX->setText(Fixed2(AInfo.Value.Header.OffsetCoef.x()));
    ledOffsetCoefY->setText(Fixed2(AInfo.Value.Header.OffsetCoef.y()));
    ledScaleX->setText(Fixed2(B.Transform.Sx));
    ledScaleY->setText(Fixed2(B.Transform.Sy));
    // One bit is enough for the tick, since ReadBranch writes the up and down bits together.
    cbOcupy->setChecked((B.Ocupy & (1u << atotUp)) != 0);
    cbAutoAlign->setChecked(B.bAutoAlign);
    UpdateOffsetXEnabled();
    // Without a forced style item 0 is chosen, whatever SubStyleToForceUse holds. A forced style
    // with the value 2 selects item 3, and ReadBranch subtracts the 1 again.
    cbbSubStyleToForceUse->setCurrentIndex(B.bForceUseSubStyle ? int(B.SubStyleToForceUse) + 1 : 0);
    ColorBox->SetColor(B.Color, B.bAutoColor);
}

// Fills AValue from the controls without testing its kind, so the caller must pass a branch
// record. Nothing is refused here: texts are stored as typed, and Check_Main is where unusable
// input is turned down.
void TVek4FormEditAttachBranch::ReadBranch(TrecVek4SectionItem_Attachments &AValue) const {
    TrecVek4SymbolAttachBranch &B = AValue.Branch;
    const int32_t SubStyle = cbbSubStyleToForceUse->currentIndex();
    B.bForceUseSubStyle = SubStyle > 0;
    // With the automatic item, or no item at all, the style is set to nssNormal, so a style forced
    // earlier does not linger in the record.
    B.SubStyleToForceUse = SubStyle > 0 ? TVek4NoteSubStyle(SubStyle - 1) : nssNormal;
    B.InitMeter = TrecVek4Meter::FromIndex(cbbInitMeter->currentIndex());
    B.InitBeatPos_8thCount = sedInitBeatPos_8thCount->value();
    B.AttachBranchRec_SetVoiceText(ledABCText_Voice->text());
    B.SetABCText_Lyrics(ABC_LeadingSlashesToIdeoSpaces(ledABCText_Lyrics->text()));
    // While the user types, a number that does not read yet draws as no offset and the plain scale.
    AValue.Header.OffsetCoef =
        QPointF(HMI_EditNumberOr(ledOffsetCoefX, 0), HMI_EditNumberOr(ledOffsetCoefY, 0));
    B.Transform.Sx = float(HMI_EditNumberOr(ledScaleX, 1.0));
    B.Transform.Sy = float(HMI_EditNumberOr(ledScaleY, 1.0));
    // The tick replaces the whole set of sides: both up and down, or none.
    B.Ocupy = cbOcupy->isChecked() ? VoiceOcupy : TVek4AttachmentsOcupyTypes();
    B.bAutoAlign = cbAutoAlign->isChecked();
    ColorBox->GetColor(B.Color, B.bAutoColor);
}

// A record of another kind is left as it is, the in-place flag included.
void TVek4FormEditAttachBranch::GetInfoFromHMI(TrecVek4FormInfo_EditAttachments &AInfo) const {
    if (!AInfo.Value.IsBranch()) return;
    ReadBranch(AInfo.Value);
    AInfo.bWithinSymbolEdit = FbWithinSymbolEdit;
}

// Tests the numbers before the melody, so the user sees one message at a time. With bShowMessage
// false the answer is the same but silent.
bool TVek4FormEditAttachBranch::Check_Main(bool bShowMessage) {
    if (!Check_Others()) {
        if (bShowMessage) ShowMessage(QStringLiteral("存在非法数值！"));
        return false;
    }
    // An empty melody, or one that yields no symbols, is refused. The lyrics are not tested, since
    // a voice may have none.
    if (!AttachBranch_TextHasSymbols(ledABCText_Voice->text())) {
        if (bShowMessage) ShowMessage(QStringLiteral("ABC代码不正确!"));
        return false;
    }
    return true;
}

// Closes the form as if OK had been pressed, with the flag telling the caller to go on in the
// score itself.
void TVek4FormEditAttachBranch::WithinSymbolEdit() {
    // In-place editing needs something to stand on: an empty pair of accompaniment brackets.
    if (ledABCText_Voice->text().trimmed().isEmpty()) {
        // The form is about to close, so the filled-in text need not redraw the preview.
        const QSignalBlocker B(ledABCText_Voice);
        ledABCText_Voice->setText(QStringLiteral("(  )"));
    }
    // Set before closing, because GetInfoFromHMI copies it into the record.
    FbWithinSymbolEdit = true;
    CloseWith(mrOK);
}

// Replaces only the two texts; meter, scale, colour and the other settings stay as they are.
void TVek4FormEditAttachBranch::FillSample() {
    {
        const QSignalBlocker B1(ledABCText_Voice), B2(ledABCText_Lyrics);
        // Two bars of two quarter beats each. With _ as an eighth and __ as a sixteenth, the first
        // bar has three eighths and two sixteenths, the second two slurred eighths and a quarter.
        ledABCText_Voice->setText(QStringLiteral("3_5_ 6_6__5__ | (6_3_) 2 | "));
        // The leading slash skips the first note, so the words begin on the second.
        ledABCText_Lyrics->setText(QStringLiteral("/跑马溜//溜的山上，"));
    }
    // With both signals blocked above, this single redraw shows the new melody with its own
    // lyrics, never with the old ones.
    RedrawPreview();
}

void TVek4FormEditAttachBranch::ShowHelp() {
    ShowMessage(HelpLines().join(u'\n'));
}

// Starts from the default record, so fields without a control have usable values. Only the Branch
// part is drawn: the offset in the header has no effect on this picture, while the scale is handed
// over with the branch.
void TVek4FormEditAttachBranch::UpdatePreview() {
    TrecVek4FormInfo_EditAttachments Info;
    Info.SetToDefaultForAddBranch();
    ReadBranch(Info.Value);
    HMI_DrawSymbolListToImage(imgPreview->Bitmap(), Info.Value.Branch, false);
    imgPreview->update();
}
