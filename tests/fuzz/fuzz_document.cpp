// Feeds any bytes to the program as a score file: the file reader, the score-text buffer, the page-model
// build and layout, then every page drawn to the recording surface (with the screen's aids) and to a small
// image. Crashes, sanitizer findings and time-outs are the faults; what a page looks like is not checked.
#include "FuzzSupport.h"

#include "MyUtils.GDIPlus.Surface.h"
#include "Vek4.Basic.DocumentScope.h"
#include "Vek4.ABC.Buffer.h"
#include "Vek4.ABC.DocumentFile.h"
#include "Vek4.Buffer.SimpleBuffer.h"

#include <QImage>
#include <QStringList>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

// Enough pixels to reach every drawing call, few enough to keep an input fast.
constexpr float kPixelsPerMm = 0.25f;
// Later pages draw the same kinds of symbols as the first ones; a long input is not made slow by them.
constexpr int32_t kMaxPagesDrawn = 8;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
    Fuzz_StartGuiApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size) {
    const QByteArray Bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(Data), qsizetype(Size));
    QString Text;
    int32_t Version = 0;
    const TrecVek4DocumentLoadError Error = ABC_Document_ReadBytes(Bytes, Text, Version);
    Fuzz_Check(Error.Result == dlrOK || (Text.isEmpty() && !Error.ReasonText().isEmpty()));
    if (Error.Result != dlrOK) return 0;
    // A sound document holds whole characters only, and once its characters the editor cannot hold are
    // escaped, none is left.
    Fuzz_Check(Text.isValidUtf16());
    QString Escaped = Text;
    ABC_Document_EscapeUneditableChars(Escaped);
    Fuzz_Check(std::none_of(Escaped.cbegin(), Escaped.cend(), ABC_Document_IsUneditableChar));

    TVek4ABCBuffer Buffer(Text);
    TKtGraphics Measure;
    Measure.SetPageUnit(UnitMillimeter);
    // Every input starts from the default program-wide state and leaves it as it found it, so an input
    // reads the same alone as after any other.
    const TVek4DocumentScope Scope(&Measure, TVek4DocumentScope::dssDefaults);
    TVek4SimpleBuffer Model(Buffer);
    const int32_t Pages = std::min(Model.GetPagesCount(), kMaxPagesDrawn);
    for (int32_t p = 0; p < Pages; ++p) {
        QStringList Calls;
        TKtGraphics Recorder;
        Recorder.SetPageUnit(UnitMillimeter);
        Recorder.SetRecorder(&Calls);
        TrecVek4DrawOptions Options;
        Options.SetToDefault();
        Model.Draw_AllSymbolsToPage_3(&Recorder, p, Options);
        Model.Draw_AuxInfo_3(&Recorder, p);
        (void)Model.Draw_PageToImage(p, kPixelsPerMm);
    }
    return 0;
}
