#pragma once
// What the text tests add to the symbol tests: the roles of plain text, attached text and the default role
// in DejaVu Sans 4 mm, and the music font made afresh afterwards, so that no other test meets these fonts.

#include "SymbolTestSupport.h"

#include "Vek4.Basic.FontInfo.h"

class TextSymbolTest : public SymbolTest {
protected:
    void SetUp() override {
        SymbolTest::SetUp();
        for (TVek4FontUsage role : {fuDefault, fuText, fuAttachText1})
            FontInfo_Set(role, QStringLiteral("DejaVu Sans"), FontInfoStyle_Regular, 4.0f);
    }
    void TearDown() override {
        MusicFont_Create();
        SymbolTest::TearDown();
    }
};
