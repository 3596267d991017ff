// The attach buffer seen from outside: what each attach symbol is, what it hangs on, where it stands,
// which ".Attachments" line it came from, and what an attached text stands for.

#include "EngineQueryTest.h"

#include "Vek4.ABC.Buffer.h"
#include "Vek4.ABC.SectionAttachments.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class AttachItemsTest : public EngineQueryTest {
protected:
    void SetUp() override {
        EngineQueryTest::SetUp();
        s = Build("attach_items.vekabc");
        M = s->Model.get();
    }
    std::unique_ptr<TBuiltScore> s;
    TVek4SimpleBuffer *M = nullptr;
};

} // namespace

// ---------------------------------------------------------------------------------------------------
// What each attach symbol is and hangs on

TEST_F(AttachItemsTest, EachAttachSymbolKnowsItsBasicSymbolAndItsLine) {
    // attach index, basic index, built from an ".Attachments" line, that line's index (-1 none)
    struct Row {
        int32_t Attach, Basic;
        bool bAttachments;
        int32_t Line;
    };
    const Row rows[] = {
        {0, 0, false, -1}, {1, 1, false, -1}, // articulations
        {2, 0, false, -1}, {5, 3, false, -1}, // lyrics
        {6, 0, true, 0},   {7, 1, true, 1},
        {8, 2, true, 2},   {9, 3, true, 4}, // the line at @9,1 made no symbol
        {10, 5, true, 5},  {11, 5, true, 6},
        {15, 6, true, 10}, {16, 0, true, 11},
    };
    ASSERT_EQ(M->Attach_GetCount(), 17);
    const auto &Lines = s->Text->Section_Attachments.Buffer;
    for (const Row &r : rows) {
        SCOPED_TRACE(r.Attach);
        EXPECT_EQ(M->Attach_GetBasicIndex(r.Attach), r.Basic);
        EXPECT_EQ(M->Attach_IsAttachments(r.Attach), r.bAttachments);
        const TrecVek4SectiontItemWithParseInfo_Attachments *P =
            M->Attachments_GetItemPtr_FromAttachIndex(r.Attach);
        EXPECT_EQ(P ? int32_t(P - Lines.data()) : -1, r.Line);
    }
    for (int32_t Bad : {-1, 17}) {
        EXPECT_EQ(M->Attach_GetBasicIndex(Bad), -1);
        EXPECT_FALSE(M->Attach_IsAttachments(Bad));
        EXPECT_EQ(M->Attachments_GetItemPtr_FromAttachIndex(Bad), nullptr);
    }
}
