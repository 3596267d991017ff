/*
 * Carries a dialog from filling through keys, checks and previews to a result code. The form is
 * filled with signals blocked, then Execute runs either Qt's modal loop or the next queued script,
 * and OK, Cancel, Remove and CloseWith all end in done, which stores the result Execute returns.
 * Pending scripts, message records and question answers are shared by all dialogs of the process
 * and have no lock, so they belong to the GUI thread like the widgets.
 */
#include "Vek4.HMI.ModalDialog.h"

#include <QPointer>

#include "Vek4.HMI.Common.h"
#include "Vek4.HMI.Controls.h"
#include "Vek4.HMI.DialogDriver.h"

#include <QApplication>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>

#include <deque>

namespace {

// Built at the first call, so it is ready even for code that runs during static initialisation
// elsewhere.
std::deque<TVek4DialogScript> &Scripts() {
    static std::deque<TVek4DialogScript> scripts;
    return scripts;
}

// Used as a stack of borrowed pointers: whoever pushes a list must pop it before the list dies.
std::vector<QStringList *> &MessageRecords() {
    static std::vector<QStringList *> records;
    return records;
}

// Answers belong to no particular dialog; unused ones wait for the next watched question until
// they are cleared.
std::deque<bool> &QuestionAnswers() {
    static std::deque<bool> answers;
    return answers;
}

bool IsEnter(int AKey) {
    return AKey == Qt::Key_Return || AKey == Qt::Key_Enter;
}

} // namespace

TVek4ModalDialog::TVek4ModalDialog() : QDialog(nullptr) {
    TVek4HMICommon::GeneralSetupForCreatingModalForm(this);
    // The dialog reads keys before its controls: through the application, so that controls added later
    // and shortcut overrides are seen too.
    qApp->installEventFilter(this);
}

TVek4ModalDialog::~TVek4ModalDialog() {
    qApp->removeEventFilter(this);
}

// ---- Edit type

void TVek4ModalDialog::SetEditType(TVek4SymbolEditType AEditType) {
    FEditType = AEditType;
    ApplyEditType();
}

void TVek4ModalDialog::SetEditCaptions(const QString &AAdd, const QString &AChange, const QString &ARemove) {
    FCaptions[setAdd] = AAdd;
    FCaptions[setChange] = AChange;
    FCaptions[setRemove] = ARemove;
    ApplyEditType();
}

void TVek4ModalDialog::ApplyEditType() {
    // The bound keeps an edit type beyond setRemove from indexing past the captions. An empty
    // caption leaves the window title as it is.
    if (FEditType <= setRemove && !FCaptions[FEditType].isEmpty()) setWindowTitle(FCaptions[FEditType]);
    if (btnRemove) btnRemove->setEnabled(FEditType != setAdd);
}

// ---- Buttons

QHBoxLayout *TVek4ModalDialog::CreateButtons(bool bRemove, bool bPreview) {
    // The row has no parent yet, so the caller must add it to a layout. The object names given
    // below are the ones the driver looks up.
    auto *row = new QHBoxLayout();
    if (bPreview) {
        btnPreview = HMI_CreateButton(this, QStringLiteral("btnPreview"), QStringLiteral("预览"));
        QObject::connect(btnPreview, &QPushButton::clicked, this, [this] { RedrawPreview(); });
        row->addWidget(btnPreview);
    }
    row->addStretch(1);
    btnOK = HMI_CreateButton(this, QStringLiteral("btnOK"), QStringLiteral("确定"));
    btnCancel = HMI_CreateButton(this, QStringLiteral("btnCancel"), QStringLiteral("取消"));
    QObject::connect(btnOK, &QPushButton::clicked, this, [this] { OK(); });
    QObject::connect(btnCancel, &QPushButton::clicked, this, [this] { Cancel(); });
    row->addWidget(btnOK);
    row->addWidget(btnCancel);
    if (bRemove) {
        btnRemove = HMI_CreateButton(this, QStringLiteral("btnRemove"), QStringLiteral("删除"));
        QObject::connect(btnRemove, &QPushButton::clicked, this, [this] { Remove(); });
        row->addWidget(btnRemove);
    }
    // An edit type set before the buttons existed could not reach btnRemove, so it is applied
    // again here.
    ApplyEditType();
    return row;
}

// ---- Check

bool TVek4ModalDialog::Check(bool bShowMessage) {
    // Runs first and ends the check on failure, so the user sees the dialog's own message and not
    // the general one as well.
    if (!Check_Main(bShowMessage)) return false;
    if (!Check_Others()) {
        if (bShowMessage) ShowMessage(QStringLiteral("存在非法数值！"));
        return false;
    }
    return true;
}

bool TVek4ModalDialog::Check_Others() {
    return TVek4HMICommon::CheckAllLabledEditsOfForm(this, FNumericEdits);
}

void TVek4ModalDialog::AddNumericEdit(QLineEdit *AEdit) {
    // Null and repeated edits are skipped. The pointers are not owned, so a registered edit must
    // stay alive as long as checks can run.
    if (AEdit && std::find(FNumericEdits.begin(), FNumericEdits.end(), AEdit) == FNumericEdits.end())
        FNumericEdits.push_back(AEdit);
}

std::function<void(bool bUp)> TVek4ModalDialog::CheckedStep(QLineEdit *AEdit, int32_t ADecimals, double AStep,
                                                            double AMin, double AMax) {
    // The arguments are captured by value because the handler runs long after this call returns;
    // AEdit and the dialog must outlive it. Check_Others looks at the registered edits together,
    // so a bad number in another field also stops the step, without a message.
    return [=, this](bool bUp) {
        if (!Check_Others()) return;
        HMI_UpDown_Adjust(AEdit, ADecimals, AStep, bUp, AMin, AMax);
        RedrawPreview();
    };
}

// ---- Closing

void TVek4ModalDialog::OK() {
    if (!Check(true)) return;
    done(mrOK);
}

void TVek4ModalDialog::Cancel() {
    done(mrCancel);
}

void TVek4ModalDialog::Remove() {
    // Set before closing because HMI_RunDialog copies the form's edit type into the record on
    // result 1.
    FEditType = setRemove;
    done(mrOK);
}

// Zero is no usable result: it means "open", and Execute would turn it into a cancel.
void TVek4ModalDialog::CloseWith(int32_t AResult) {
    done(AResult);
}

void TVek4ModalDialog::done(int AResult) {
    // Stored before the base call, so slots of the signals QDialog sends on closing already read
    // the final result.
    FModalResult = AResult;
    QDialog::done(AResult);
}

// ---- Keys

void TVek4ModalDialog::AddKey(int AKey, Qt::KeyboardModifiers AModifiers, std::function<void()> AAction) {
    FKeys.push_back({AKey, AModifiers, std::move(AAction)});
}

std::function<void()> TVek4ModalDialog::ActionOf(const QKeyEvent *AEvent) {
    // The keypad's Enter arrives with the keypad flag, which would otherwise defeat the exact
    // match below.
    const Qt::KeyboardModifiers mods = AEvent->modifiers() & ~Qt::KeypadModifier;
    const int key = AEvent->key();
    // Bound keys come before the built-in Enter and Esc, so a dialog can rebind those. If a key is
    // bound twice, the first binding wins.
    for (const TKey &k : FKeys)
        if (k.Key == key && k.Modifiers == mods) return k.Action;
    if (IsEnter(key)) {
        // Normally Enter is OK with any modifiers, Shift included. When Ctrl is required, Enter
        // without it yields no action and reaches the control.
        const bool ctrl = mods.testFlag(Qt::ControlModifier);
        if (ctrl || !FbOKNeedsCtrlEnter) return [this] { OK(); };
        return nullptr;
    }
    if (key == Qt::Key_Escape && mods == Qt::NoModifier) return [this] { Cancel(); };
    return nullptr;
}

bool TVek4ModalDialog::eventFilter(QObject *AObject, QEvent *AEvent) {
    const QEvent::Type type = AEvent->type();
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride) return false;
    auto *widget = qobject_cast<QWidget *>(AObject);
    // Keys of this dialog's own window only: a message box or a sub-dialog over it keeps its keys.
    if (!widget || widget->window() != this) return false;
    auto *key = static_cast<QKeyEvent *>(AEvent);
    // A copy, so an action that binds further keys cannot destroy the function while it runs.
    const std::function<void()> action = ActionOf(key);
    if (!action) return false;
    AEvent->accept();
    // A shortcut override taken here lets the key arrive as a key press instead of a shortcut.
    if (type == QEvent::KeyPress) action();
    // Stops the event here: neither the focused control nor QDialog's own Enter and Esc handling
    // sees it.
    return true;
}

// ---- Preview

void TVek4ModalDialog::RedrawPreview() {
    // Reset on every draw, so LastPreviewFailed speaks of the latest one only.
    FbPreviewFailed = false;
    try {
        UpdatePreview();
    } catch (...) {
        // Control events must not carry an exception into the toolkit; the guards of the drawing have
        // already put back what it switched.
        FbPreviewFailed = true;
        // Whitens every picture, including those finished before the failure, so no half-updated
        // set is shown.
        for (TVek4HMIImage *image : PreviewImages())
            image->Bitmap().fill(Qt::white);
    }
    for (TVek4HMIImage *image : PreviewImages())
        image->update();
}

std::vector<TVek4HMIImage *> TVek4ModalDialog::PreviewImages() const {
    // The kit's controls have no meta-object of their own, so they are told apart by their C++ type.
    std::vector<TVek4HMIImage *> images;
    for (QWidget *child : findChildren<QWidget *>())
        if (auto *image = dynamic_cast<TVek4HMIImage *>(child)) images.push_back(image);
    return images;
}

// ---- Showing

void TVek4ModalDialog::Fill(const std::function<void()> &ASet) {
    {
        // Filling may delete helper objects of a control (a memo's text frames when its text is replaced):
        // only those still alive get their signals back.
        std::vector<std::pair<QPointer<QObject>, bool>> blocked;
        // The former state is kept for each object, so one that was already blocked stays blocked
        // afterwards. Children that ASet itself creates are not in this list and do send signals.
        blocked.emplace_back(this, blockSignals(true));
        for (QObject *child : findChildren<QObject *>())
            blocked.emplace_back(child, child->blockSignals(true));
        ASet();
        for (auto &[object, bWasBlocked] : blocked)
            if (object) object->blockSignals(bWasBlocked);
    }
    // The change handlers were silent during filling, so the title, btnRemove and the preview are
    // brought up to date here.
    ApplyEditType();
    RedrawPreview();
}

int32_t TVek4ModalDialog::Execute() {
    // Clears the result of an earlier showing.
    FModalResult = mrNone;
    if (Scripts().empty()) {
        exec();
        return FModalResult == mrNone ? mrCancel : FModalResult;
    }
    // Taken off the queue before it runs: with scripts A and B queued, a sub-dialog opened during
    // A takes B, not A again.
    const TVek4DialogScript script = std::move(Scripts().front());
    Scripts().pop_front();
    {
        // The driver and its messages end with this block, so a script must read Messages() before
        // it returns.
        TVek4DialogDriver driver(*this);
        script(driver);
    }
    if (FModalResult == mrNone) done(mrCancel);
    return FModalResult;
}

void TVek4ModalDialog::showEvent(QShowEvent *AEvent) {
    if (layout()) layout()->setSizeConstraint(QLayout::SetFixedSize);
    QDialog::showEvent(AEvent);
    if (FCentreOn) {
        // Settles the size first, since the move depends on it: centred on (500, 400), a 300 by
        // 200 dialog goes to (350, 300).
        adjustSize();
        move(FCentreOn->frameGeometry().center() - QPoint(width() / 2, height() / 2));
    }
}

void TVek4ModalDialog::ShowMessage(const QString &AText) {
    // Any record on the stack counts, not just one for this dialog. A message box here would wait
    // for a user and hold up the script.
    if (!MessageRecords().empty()) {
        *MessageRecords().back() << AText;
        return;
    }
    QMessageBox::information(this, windowTitle(), AText);
}

bool TVek4ModalDialog::AskYesNo(const QString &AText, const QString &ACaption) {
    if (!MessageRecords().empty()) {
        *MessageRecords().back() << AText;
        // Without a prepared answer the question counts as No, though its text is still recorded.
        if (QuestionAnswers().empty()) return false;
        const bool bYes = QuestionAnswers().front();
        QuestionAnswers().pop_front();
        return bYes;
    }
    return QMessageBox::question(this, ACaption, AText, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

// ---------------------------------------------------------------------------------------------------

void HMI_ScriptNextDialog(TVek4DialogScript AScript) {
    Scripts().push_back(std::move(AScript));
}

int32_t HMI_PendingDialogScripts() {
    // A count above zero after a run means fewer dialogs were shown than scripted.
    return int32_t(Scripts().size());
}

void HMI_ClearDialogScripts() {
    Scripts().clear();
}

void HMI_PushMessageRecord(QStringList *ARecord) {
    MessageRecords().push_back(ARecord);
}

void HMI_AnswerNextQuestion(bool bYes) {
    QuestionAnswers().push_back(bYes);
}

void HMI_ClearQuestionAnswers() {
    QuestionAnswers().clear();
}

void HMI_PopMessageRecord(QStringList *ARecord) {
    auto &records = MessageRecords();
    // Searches from the newest entry and removes only that one, so drivers may end in any order;
    // an unknown pointer changes nothing.
    const auto it = std::find(records.rbegin(), records.rend(), ARecord);
    // erase needs a forward iterator: for b in {a, b, c}, the next reverse step is at a, and its
    // base() points at b.
    if (it != records.rend()) records.erase(std::next(it).base());
}
