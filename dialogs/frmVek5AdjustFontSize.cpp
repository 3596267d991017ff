/*
 * Shows three font sizes above six buttons and turns each click into a message posted to the main
 * window. The form alters no size itself; UpdateHMI reads the sizes in force and rewrites the
 * labels. ShowDialog_AdjustFontSize keeps the form on its stack and publishes it through
 * FormHolder while the modal loop runs, so that AdjustFontSize_Form can reach it.
 */
#include "frmVek5AdjustFontSize.h"

#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Basic.MusicFont.h"
#include "Vek4.HMI.Controls.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QToolButton>

namespace {

// Returned by reference so that callers can both read and set it. The QPointer does not own the
// form, and it turns null by itself if the form is destroyed.
QPointer<TFormVek5AdjustFontSize> &FormHolder() {
    static QPointer<TFormVek5AdjustFontSize> Form;
    return Form;
}

} // namespace

TFormVek5AdjustFontSize::TFormVek5AdjustFontSize() {
    setObjectName(QStringLiteral("TFormVek5AdjustFontSize"));
    setWindowTitle(QStringLiteral("调整字体大小"));
    static const char *const Names[] = {"sbtnNoteSizeIncrease",  "sbtnNoteSizeDecrease",
                                        "sbtnLyricSizeIncrease", "sbtnLyricSizeDecrease",
                                        "sbtnTitleSizeIncrease", "sbtnTitleSizeDecrease"};
    static const char16_t *const Captions[] = {u"增大音符", u"减小音符", u"增大歌词",
                                               u"减小歌词", u"增大标题", u"减小标题"};
    auto *grid = new QGridLayout;
    lblNoteSize = new QLabel(this);
    lblLyricSize = new QLabel(this);
    lblTitleSize = new QLabel(this);
    lblNoteSize->setObjectName(QStringLiteral("lblNoteSize"));
    lblLyricSize->setObjectName(QStringLiteral("lblLyricSize"));
    lblTitleSize->setObjectName(QStringLiteral("lblTitleSize"));
    const std::array<QLabel *, 3> Labels{lblNoteSize, lblLyricSize, lblTitleSize};
    // The index fixes the name, caption, grid cell and message parameter together, so the arrays
    // must keep the same order.
    for (int32_t i = 0; i < 6; ++i) {
        auto *B = new QToolButton(this);
        B->setObjectName(QLatin1String(Names[i]));
        B->setText(QString::fromUtf16(Captions[i]));
        B->setMinimumSize(90, 32);
        // A click does not move the keyboard focus to the button.
        B->setFocusPolicy(Qt::NoFocus);
        SizeButtons[size_t(i)] = B;
        // Row 0 is left for the labels. Even indexes go to row 1 and odd ones to row 2, with a
        // column for each pair: i = 3 lands in row 2, column 1, under the lyric size.
        grid->addWidget(B, 1 + i % 2, i / 2);
        // The lambda reads cbLockNotePos when the click happens, not when it is connected, so the
        // check box may be created further down.
        connect(B, &QToolButton::clicked, this, [this, i] {
            WindowMessage_PostToMainWindow(WM_AdjustFontSize_ButtonClick, i,
                                           cbLockNotePos->isChecked() ? 1 : 0);
        });
    }
    for (int32_t c = 0; c < 3; ++c)
        grid->addWidget(Labels[size_t(c)], 0, c);
    cbLockNotePos =
        HMI_CreateCheckBox(this, QStringLiteral("cbLockNotePos"), QStringLiteral("调整音符大小时锁定位置"));
    cbSemiTransparent =
        HMI_CreateCheckBox(this, QStringLiteral("cbSemiTransparent"), QStringLiteral("半透明"));
    connect(cbSemiTransparent, &QCheckBox::toggled, this,
            [this](bool bOn) { setWindowOpacity(bOn ? 128 / 255.0 : 1.0); });
    auto *checks = new QHBoxLayout;
    checks->addWidget(cbLockNotePos);
    checks->addStretch(1);
    checks->addWidget(cbSemiTransparent);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(checks);
    resize(330, 192);
    // Esc closes like Enter: every change is made already, there is nothing to take back.
    AddKey(Qt::Key_Escape, Qt::NoModifier, [this] { CloseWith(mrOK); });
}

void TFormVek5AdjustFontSize::SetHMIFromInfo(const TrecVek5FormInfo_AdjustFontSize &AInfo) {
    cbLockNotePos->setChecked(AInfo.bLockNotePos);
    cbSemiTransparent->setChecked(AInfo.bSemiTransparent);
    // Set directly as well, because toggled is emitted only when the state changes: passing false
    // to a box that is already clear would not reach the handler.
    setWindowOpacity(AInfo.bSemiTransparent ? 128 / 255.0 : 1.0);
    UpdateHMI();
}

void TFormVek5AdjustFontSize::GetInfoFromHMI(TrecVek5FormInfo_AdjustFontSize &AInfo) const {
    AInfo.bLockNotePos = cbLockNotePos->isChecked();
    AInfo.bSemiTransparent = cbSemiTransparent->isChecked();
}

void TFormVek5AdjustFontSize::UpdateHMI() {
    // Without a music font the lyric and title labels show 0.00; the note size comes from the
    // document options and does not need the font.
    const TVek4MusicFont *F = MusicFont();
    lblNoteSize->setText(QString::asprintf("音符大小：%.2f", double(DocOptions().Param_MainDigit.Height)));
    lblLyricSize->setText(QString::asprintf("歌词大小：%.2f", F ? double(F->GetFontSize_Lyric()) : 0.0));
    lblTitleSize->setText(QString::asprintf("标题大小：%.2f", F ? double(F->GetFontSize_TitleTitle()) : 0.0));
}

// A rejection ends with the same result as Esc, since the requests already posted cannot be
// cancelled here.
void TFormVek5AdjustFontSize::reject() {
    CloseWith(mrOK);
}

TFormVek5AdjustFontSize *AdjustFontSize_Form() {
    return FormHolder();
}

void ShowDialog_AdjustFontSize(QWidget *ACentreOn) {
    TFormVek5AdjustFontSize Form;
    Form.CentreOn(ACentreOn);
    // Filled from a default record, so each showing starts with both check boxes clear and the
    // window opaque.
    Form.Fill([&] { Form.SetHMIFromInfo(TrecVek5FormInfo_AdjustFontSize()); });
    // Declared after Form, so it is destroyed first: the shared pointer is cleared while the form
    // still exists. It is set only after Fill has finished.
    struct TReference {
        explicit TReference(TFormVek5AdjustFontSize *AForm) { FormHolder() = AForm; }
        ~TReference() { FormHolder() = nullptr; }
    } Reference(&Form);
    Form.Execute();
}
