#include "Vek4.Application.h"

#include "Vek4.Edit.Host.h"
#include "Vek4.Form.Main.h"

#include <QImageReader>
#include <QLibraryInfo>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTimer>
#include <QTranslator>

#include <csignal>
#include <exception>
#include <initializer_list>
#include <memory>

namespace {

// The pictures of the extension buttons (the menu bar's and every toolbar's, made with the main window)
// read by the toolkit's own PNG reader. The style reads them by file name, which first asks every
// image-format plug-in whether it reads PNG and so loads all of them, and their libraries, before the
// first page; the pictures are the same.
class TVek4ExtensionPicturesStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap AIcon, const QStyleOption *AOption,
                       const QWidget *AWidget) const override {
        const bool bRightToLeft =
            AOption ? AOption->direction == Qt::RightToLeft : QGuiApplication::isRightToLeft();
        QIcon Icon;
        if (AIcon == SP_ToolBarHorizontalExtensionButton)
            Icon = bRightToLeft
                       ? FromPictures({"toolbar-ext-h-rtl-8", "toolbar-ext-h-rtl-16", "toolbar-ext-h-rtl-32"})
                       : FromPictures({"toolbar-ext-h-8", "toolbar-ext-h-16", "toolbar-ext-h-32"});
        else if (AIcon == SP_ToolBarVerticalExtensionButton)
            Icon = FromPictures({"toolbar-ext-v-5", "toolbar-ext-v-10", "toolbar-ext-v-20"});
        return Icon.isNull() ? QProxyStyle::standardIcon(AIcon, AOption, AWidget) : Icon;
    }

private:
    // Null when one of the pictures cannot be read: the style's own way is taken then.
    static QIcon FromPictures(std::initializer_list<const char *> ANames) {
        QIcon Icon;
        for (const char *Name : ANames) {
            QImageReader Reader(
                QStringLiteral(":/qt-project.org/styles/commonstyle/images/%1.png").arg(QLatin1String(Name)),
                "png");
            Reader.setAutoDetectImageFormat(false);
            const QImage Picture = Reader.read();
            if (Picture.isNull()) return QIcon();
            Icon.addPixmap(QPixmap::fromImage(Picture));
        }
        return Icon;
    }
};

} // namespace

TVek4Application::TVek4Application(int &argc, char **argv) : QApplication(argc, argv) {}

void Application_InstallStyle() {
    // A new instance of the platform's style underneath, which the proxy owns.
    if (QStyle *Base = QStyleFactory::create(QApplication::style()->name()))
        QApplication::setStyle(new TVek4ExtensionPicturesStyle(Base));
}

TVek4Application *TVek4Application::Instance() {
    return dynamic_cast<TVek4Application *>(QCoreApplication::instance());
}

void TVek4Application::SetExceptionHandler(QObject *AOwner, TExceptionHandler AHandler) {
    FExceptionHandlerOwner = AOwner;
    FExceptionHandler = std::move(AHandler);
}

void TVek4Application::ClearExceptionHandler(const QObject *AOwner) {
    if (FExceptionHandlerOwner != AOwner) return;
    FExceptionHandlerOwner = nullptr;
    FExceptionHandler = nullptr;
}

bool TVek4Application::notify(QObject *AReceiver, QEvent *AEvent) {
    try {
        return QApplication::notify(AReceiver, AEvent);
    } catch (const std::exception &E) {
        HandleException(QString::fromUtf8(E.what()));
    } catch (...) {
        HandleException(QStringLiteral("Unknown exception"));
    }
    return false;
}

void TVek4Application::HandleException(const QString &AMessage) {
    // The owner may be gone already (an exception while the window is destroyed).
    if (FExceptionHandlerOwner && FExceptionHandler) {
        // A copy: the handler may replace itself while it runs (a nested event loop of its message).
        const TExceptionHandler handler = FExceptionHandler;
        try {
            handler(AMessage);
        } catch (...) {
            // Nothing may leave notify(): Qt cannot unwind through its event delivery.
            qCritical("Exception in the exception handler, after: %s", qPrintable(AMessage));
        }
        return;
    }
    qCritical("Exception in an event handler: %s", qPrintable(AMessage));
}

QTranslator *Application_InstallQtTranslation() {
    static QPointer<QTranslator> installed;
    if (installed) return installed;
    QCoreApplication *app = QCoreApplication::instance();
    if (!app) return nullptr;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral("qtbase_zh_CN"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator.get()))
        return nullptr;
    translator->setParent(app);
    installed = translator.release();
    return installed;
}

bool Application_ArmTestCrash(TFormVek4Main &AForm, const QStringList &AArguments) {
    if (!AArguments.contains(Application_TestCrashSwitch)) return false;
    // Once the first activation has loaded the document. A start-up message may still be open then (a
    // second running copy, say); its event loop runs this timer too, so the crash never waits for a user.
    auto *timer = new QTimer(&AForm);
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, &AForm, [&AForm, timer] {
        TVek4MainABCSynRichEdit *E = AForm.GetABCSynRichEdit();
        if (!E || !AForm.GetSimpleBuffer()) return;
        timer->stop();
        TrecVek4ABCTextReplaceItem item;
        item.InitializeForInsert(static_cast<int32_t>(E->GetLinesText().size()),
                                 QStringLiteral("\r// 未保存的修改"));
        AForm.EditorHost().ReplaceText(item);
        AForm.Redraw(false);
        AForm.UndoRedo_AddItem();
        std::raise(SIGSEGV);
    });
    timer->start();
    return true;
}
