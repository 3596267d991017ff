#pragma once
// The built core font as the tests read it: QRawFont from memory at pixel size 1000, so that one pixel
// is one font unit.

#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QRawFont>

inline QByteArray CoreFontTest_Data() {
    static int argc = 1;
    static char name[] = "test_resources";
    static char *argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv); // fonts need the GUI application
    static const QByteArray data = [] {
        QFile f(QStringLiteral(VEKARN_CORE_FONT_FILE));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    return data;
}

inline const QRawFont &CoreFontTest_Font() {
    static const QRawFont font(CoreFontTest_Data(), 1000, QFont::PreferNoHinting);
    return font;
}

// 0 (the missing-glyph box) for a code point the font lacks.
inline quint32 CoreFontTest_GlyphIndex(char32_t code) {
    const QChar ch(static_cast<char16_t>(code));
    quint32 index = 0;
    int count = 1;
    CoreFontTest_Font().glyphIndexesForChars(&ch, 1, &index, &count);
    return index;
}
