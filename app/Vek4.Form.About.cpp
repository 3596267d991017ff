/*
 * Draws one picture window and runs it in two roles: a modal about box, and a splash that stays up
 * while the program starts. A single shared pointer and a delay flag hold the splash state, and
 * the free functions work through them. Showing the splash also starts an application-wide event
 * filter that closes it when a modal window appears. Closing works out how much of the minimum
 * time is left and either closes now or leaves that to a timer.
 */
#include "Vek4.Form.About.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QFont>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTimer>

namespace {

constexpr int32_t kWidth = 600;
constexpr int32_t kHeight = 400;
constexpr int32_t kSplashMs = 3000;

// The splash deletes itself on close, and the QPointer then turns null by itself. The null tests
// in the other functions rely on this, so a plain pointer would dangle here.
QPointer<TForm_KtReg_About> &Splash() {
    static QPointer<TForm_KtReg_About> splash;
    return splash;
}
bool &SplashDelayFlag() {
    static bool bDelay = false;
    return bDelay;
}

// Stays on the look-out while the splash is up. The splash stands on top of every window, so a message or
// dialog that waits for an answer during it (the first-run message, the warning about a second running
// copy) would sit hidden behind it: the first such window sends the splash away at once.
class TSplashGuard : public QObject {
public:
    explicit TSplashGuard(TForm_KtReg_About *ASplash) : QObject(ASplash), FSplash(ASplash) {
        // The guard is a child of the splash, so it is destroyed with it and Qt then drops it from
        // the application's filters.
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override {
        if (AEvent->type() != QEvent::Show || !AWatched->isWidgetType()) return false;
        const auto *W = static_cast<QWidget *>(AWatched);
        // The splash's own Show event passes through here too, hence the comparison with FSplash.
        // A non-modal window such as the main window leaves the splash up.
        if (W->isWindow() && W != FSplash && W->windowModality() != Qt::NonModal && FSplash->isVisible())
            FSplash->close();
        return false;
    }

private:
    TForm_KtReg_About *FSplash;
};

} // namespace

QImage About_CoverImage() {
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, kHeight);
    sky.setColorAt(0, QColor(0x1d, 0x3c, 0x6e));
    sky.setColorAt(1, QColor(0x5a, 0x8f, 0xc8));
    p.fillRect(image.rect(), sky);
    // A line of numbered notation across the picture: the program's own subject.
    QFont digits(QStringLiteral("DejaVu Sans"));
    digits.setPixelSize(28);
    p.setFont(digits);
    p.setPen(QColor(255, 255, 255, 70));
    const QString line = QStringLiteral("1 2 3 1 | 1 2 3 1 | 3 4 5 - | 3 4 5 -");
    p.drawText(QRect(0, 250, kWidth, 60), Qt::AlignCenter, line);
    QFont title(QStringLiteral("DejaVu Sans"));
    title.setPixelSize(72);
    title.setBold(true);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 110, kWidth, 100), Qt::AlignCenter, QStringLiteral("Vekarn"));
    QFont sub(QStringLiteral("WenQuanYi Zen Hei"));
    sub.setPixelSize(22);
    p.setFont(sub);
    p.drawText(QRect(0, 200, kWidth, 40), Qt::AlignCenter, QStringLiteral("简谱编辑"));
    return image;
}

TForm_KtReg_About::TForm_KtReg_About(QWidget *AParent) : QDialog(AParent) {
    setObjectName(QStringLiteral("Form_KtReg_About"));
    setWindowTitle(QStringLiteral("关于"));
    setFixedSize(kWidth, kHeight);
    imgCover = new QLabel(this);
    imgCover->setPixmap(QPixmap::fromImage(About_CoverImage()));
    imgCover->setGeometry(0, 0, kWidth, kHeight);
    QFont small(QStringLiteral("Tahoma"));
    small.setPointSize(11);
    lblProduct = new QLabel(QStringLiteral("Vekarn 简谱编辑"), this);
    lblProduct->setFont(small);
    lblProduct->setStyleSheet(QStringLiteral("color: grey"));
    lblProduct->adjustSize();
    // The label's width is only right after adjustSize, so the order matters for the ten-pixel
    // right margin.
    lblProduct->move(kWidth - 10 - lblProduct->width(), 3);
    lblInfo = new QLabel(QStringLiteral("版本信息"), this);
    lblInfo->setFont(small);
    lblInfo->setStyleSheet(QStringLiteral("color: grey"));
    lblInfo->adjustSize();
    lblInfo->move(kWidth - 10 - lblInfo->width(), kHeight - 6 - lblInfo->height());
}

void TForm_KtReg_About::showEvent(QShowEvent *AEvent) {
    QDialog::showEvent(AEvent);
    // Only the first show sets the time, so hiding and showing the window again does not restart
    // the minimum time.
    if (FShownAtMs < 0) FShownAtMs = QDeadlineTimer::current().deadline();
}

void TForm_KtReg_About::mousePressEvent(QMouseEvent *) {
    accept();
}

void TForm_KtReg_About::keyPressEvent(QKeyEvent *AEvent) {
    switch (AEvent->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Escape:
        accept();
        return;
    default:
        QDialog::keyPressEvent(AEvent);
    }
}

int32_t About_SplashMinimumMs() {
    bool bOk = false;
    const int32_t ms = qEnvironmentVariableIntValue("VEKARN_SPLASH_MS", &bOk);
    // An unset, unreadable or negative value falls back to 3000, while 0 is kept and means no
    // splash.
    return bOk && ms >= 0 ? ms : kSplashMs;
}

void About_ShowSplash(bool ADelayFlag) {
    if (About_SplashMinimumMs() == 0) return;
    if (!Splash()) {
        Splash() = new TForm_KtReg_About;
        Splash()->setAttribute(Qt::WA_DeleteOnClose);
        Splash()->setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        new TSplashGuard(Splash());
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            Splash()->move(screen->geometry().center() - QPoint(kWidth / 2, kHeight / 2));
    }
    // Set outside the creation branch, so a second call while the splash is up still changes how
    // it will close.
    SplashDelayFlag() = ADelayFlag;
    Splash()->show();
    Splash()->raise();
    // Paints synchronously, because the event loop may not run for a while during start-up.
    Splash()->repaint();
}

void About_CloseSplash() {
    if (!Splash()) return;
    int64_t left = 0;
    // Shown at 10000 with a minimum of 3000 and closed at 11200, the splash has 10000 + 3000 -
    // 11200 = 1800 ms left. Without the delay flag left stays 0 and it closes at once.
    if (SplashDelayFlag() && Splash()->GetShownAtMs() >= 0)
        left = Splash()->GetShownAtMs() + About_SplashMinimumMs() - QDeadlineTimer::current().deadline();
    QPointer<TForm_KtReg_About> splash = Splash();
    if (left <= 0) {
        splash->close();
        return;
    }
    // With the splash as context object the timer call is dropped if the window is destroyed
    // earlier, for instance after the guard closed it.
    QTimer::singleShot(int(left), splash, [splash] {
        if (splash) splash->close();
    });
}

bool About_SplashIsShowing() {
    return Splash() && Splash()->isVisible();
}

void About_RaiseSplash() {
    if (About_SplashIsShowing()) Splash()->raise();
}

void About_ShowModal(QWidget *AParent) {
    TForm_KtReg_About about(AParent);
    about.exec();
}
