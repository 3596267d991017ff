#pragma once
// Score texts of tests/fixtures/engine built into page models. Each fixture says at its top what
// correct output is.

#include "Vek4.ABC.Buffer.h"
#include "Vek4.ABC.DocumentFile.h"
#include "Vek4.Buffer.SimpleBuffer.h"

#include <QString>

#include <memory>

inline QString EngineFixtureText(const char *Name) {
    QString text;
    int32_t version = 0;
    const QString path = QStringLiteral(VEKARN_FIXTURES "/engine/") + QString::fromLatin1(Name);
    return ABC_Document_LoadFromFile(path, text, version) == dlrOK ? text : QString();
}

// A parsed text and the page model built from it, replaced only together, as the editor does.
struct TBuiltScore {
    std::unique_ptr<TVek4ABCBuffer> Text;
    std::unique_ptr<TVek4SimpleBuffer> Model;

    explicit TBuiltScore(const QString &AText, TVek4SimpleBuffer::TRequestHMIDocOptionsHandler AHandler = {})
        : Text(std::make_unique<TVek4ABCBuffer>(AText)),
          Model(std::make_unique<TVek4SimpleBuffer>(*Text, std::move(AHandler))) {}
};
