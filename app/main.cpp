// Program entry: the toolkit's own texts in Chinese, the splash, the main window, the document named on the
// command line (or the practice song on the first run), the player, the message loop. Exceptions that escape
// an event handler and fatal signals end in the crash report.
#include "MyUtils.BlockArena.h"
#include "MyUtils.Melody.h"
#include "Vek4.Application.h"
#include "Vek4.CrashReport.h"
#include "Vek4.DataModule.ImageList.h"
#include "Vek4.Form.About.h"
#include "Vek4.Form.Main.h"
#include "Vek4.Platform.TimeSource.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QTimer>

#include <cmath>

int main(int argc, char *argv[]) {
    KtBlockArena::TuneHeap();
    // More than start-up takes from the heap before the first page is drawn (about 20 MB).
    KtBlockArena::GrowHeapInHugePages(size_t(30) << 20);
    QElapsedTimer SinceMain;
    SinceMain.start();
    TVek4Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vekarn"));
    Application_InstallQtTranslation();
    Application_InstallStyle();
    CrashSignal_InstallHandlers();
    // The pictures of the buttons, shared by the main window and the palette: their files are read on a
    // thread of their own while the splash and the window are made, and before the toolkit goes.
    DataModule_ImageList_Create();
    DataModule_ImageList().PrepareButtonsInBackground();
    const auto PicturesRead = qScopeGuard([] { DataModule_ImageList().WaitForPreparedButtons(); });
    // Up at once and never waited for: the window is built and the first page drawn behind it.
    About_ShowSplash(true);
    TFormVek4Main form;
    // The window has said why it cannot run from this folder.
    if (form.FormCreateFailed()) return 1;
    // The one player of the program; the window sounds entered notes through it. Made here rather than
    // by the window, so that windows made without a sound device (tests) stay silent. Opening the
    // synthesizer and its soundfont takes a third of a second, so it waits until the first page is on
    // the screen (or, should the score never be shown, a few seconds).
    const auto StartPlayer = [&form] {
        if (!GlobalVek4Melody()) GlobalVek4Melody() = std::make_unique<TVek4Melody>(form.PlayerConfig());
    };
    form.OnFirstPageDrawn = [&SinceMain, &form, StartPlayer] {
        double Ms = Process_MsSinceStart();
        if (Ms < 0) Ms = double(SinceMain.elapsed());
        qInfo().noquote() << QStringLiteral("startup: first page drawn after %1 ms").arg(std::lround(Ms));
        KtBlockArena::EndHeapHugePages();
        About_CloseSplash();
        StartPlayer();
        // The palette comes after the first page, so that start-up keeps its time.
        form.FloatTool_Create();
    };
    QTimer::singleShot(5000, &form, [StartPlayer] {
        KtBlockArena::EndHeapHugePages();
        About_CloseSplash();
        StartPlayer();
    });
    const QStringList arguments = QApplication::arguments().mid(1);
    form.SetCommandLine(arguments);
    Application_ArmTestCrash(form, arguments);
    form.StartInstanceChannel();
    form.show();
    About_RaiseSplash();
    const int result = app.exec();
    GlobalVek4Melody().reset();
    return result;
}
