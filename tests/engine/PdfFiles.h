#pragma once
// Reading back the PDF files the export writes: its pages, and the page contents inflated.

#include <QByteArray>

#include <cstdint>

inline int32_t CountPdfPages(const QByteArray &APdf) {
    return int32_t(APdf.count("/Type /Page\n") + APdf.count("/Type /Page ") + APdf.count("/Type /Page/") +
                   APdf.count("/Type /Page>"));
}

// Every stream inflated (the writer compresses them with zlib); a stream that does not inflate as it is.
inline QByteArray PdfContent(const QByteArray &APdf) {
    QByteArray content;
    qsizetype at = 0;
    while ((at = APdf.indexOf("stream\n", at)) >= 0) {
        const qsizetype begin = at + 7, end = APdf.indexOf("endstream", begin);
        if (end < 0) break;
        const QByteArray raw = APdf.mid(begin, end - begin);
        QByteArray sized(4, '\0');
        sized[0] = char(0x04);
        const QByteArray inflated = qUncompress(sized + raw);
        content += inflated.isEmpty() ? raw : inflated;
        at = end + 9; // past "endstream", which itself ends in "stream"
    }
    return content;
}
