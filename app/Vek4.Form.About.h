#pragma once
// The about window, which is also the start-up splash: a 600 x 400 picture of our own with the product
// label at the top right. As the splash it never blocks: it is shown at once, the program starts behind
// it, and it goes once it has been up for the splash time and the caller has said it may go.

#include <QDialog>
#include <QImage>

#include <cstdint>

class QLabel;

class TForm_KtReg_About : public QDialog {
public:
    explicit TForm_KtReg_About(QWidget *AParent = nullptr);
    QLabel *imgCover = nullptr;
    QLabel *lblProduct = nullptr;
    QLabel *lblInfo = nullptr;
    // The monotonic millisecond count at which the window was first shown; -1 before.
    int64_t GetShownAtMs() const { return FShownAtMs; }

protected:
    void showEvent(QShowEvent *AEvent) override;
    void mousePressEvent(QMouseEvent *AEvent) override;
    void keyPressEvent(QKeyEvent *AEvent) override;

private:
    int64_t FShownAtMs = -1;
};

// The picture of the window, drawn by the program.
QImage About_CoverImage();

// The least time the splash stays up, in milliseconds: 3000, or the environment's VEKARN_SPLASH_MS (0
// turns the splash off, as tests do).
int32_t About_SplashMinimumMs();
// Shows the splash without blocking and paints it at once (nothing when the splash time is 0). With
// ADelayFlag the splash keeps its minimum time when closed. A window that waits for an answer (a message
// box, a modal dialog) shown while the splash is up closes the splash at once, so it is never covered.
void About_ShowSplash(bool ADelayFlag);
// The splash goes: at once, or (with the delay flag) once its minimum time is over. Never blocks.
void About_CloseSplash();
bool About_SplashIsShowing();
// Puts the splash back in front (of the main window shown after it), where no window manager keeps it there.
void About_RaiseSplash();
// The about command: the window, modal.
void About_ShowModal(QWidget *AParent);
