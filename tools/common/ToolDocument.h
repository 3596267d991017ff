#pragma once
// A score document read and built into a page model as the program builds it: the music font made first
// (the document options measure with it), a measuring surface in millimetres current, and the program-wide
// state starting from its defaults, for as long as the object lives.

#include "MyUtils.GDIPlus.Surface.h"
#include "Vek4.ABC.Buffer.h"
#include "Vek4.ABC.DocumentFile.h"
#include "Vek4.Basic.DocumentScope.h"
#include "Vek4.Basic.MusicFont.h"
#include "Vek4.Buffer.SimpleBuffer.h"

#include <QString>
#include <QTextStream>

#include <memory>
#include <optional>

class TToolDocument {
public:
    TToolDocument() { MusicFont_Create(); }
    ~TToolDocument() {
        FModel.reset();
        FBuffer.reset();
        FScope.reset();
        MusicFont_Free();
    }
    TToolDocument(const TToolDocument &) = delete;
    TToolDocument &operator=(const TToolDocument &) = delete;

    // Reads and builds the document; False, with a line on stderr, when it is no score document.
    bool Load(const QString &AFileName) {
        QString text;
        int32_t version = 0;
        if (ABC_Document_LoadFromFile(AFileName, text, version) != dlrOK) {
            QTextStream(stderr) << "cannot read " << AFileName << " as a score document\n";
            return false;
        }
        FMeasure.SetPageUnit(UnitMillimeter);
        FScope.emplace(&FMeasure, TVek4DocumentScope::dssDefaults);
        FBuffer = std::make_unique<TVek4ABCBuffer>(text);
        FModel = std::make_unique<TVek4SimpleBuffer>(*FBuffer);
        return true;
    }
    TVek4SimpleBuffer &Model() { return *FModel; }

private:
    TKtGraphics FMeasure;
    std::optional<TVek4DocumentScope> FScope;
    std::unique_ptr<TVek4ABCBuffer> FBuffer;
    std::unique_ptr<TVek4SimpleBuffer> FModel;
};
