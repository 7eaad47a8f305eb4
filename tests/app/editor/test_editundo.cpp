// The history of a page window is bounded by memory, not by a count of moves: once the steps of
// both lists hold more than kMaxHistoryBytes the oldest go, the undo list's first, the newest
// step always stays, and a step taken back (DropLastStep) puts back whatever it pushed out.
#include "app/editor/editundo.h"

#include <gtest/gtest.h>

namespace kes::test {
namespace {

// A window whose every state encodes to `size` bytes of a state number.
class BigPage : public UndoPage {
public:
    std::size_t size = EditUndo::kMaxHistoryBytes / 5;
    std::uint8_t state = 0;
    Bytes EncodeAllObjs(std::size_t& leftOut) override
    {
        leftOut = 0;
        return Bytes(size, state);
    }
    bool RestoreObjs(ByteSpan records) override
    {
        state = records.empty() ? 0 : records[0];
        return true;
    }
    void MarkModified(DocChanges) override {}
    void UndoStateRefresh() override {}
};

class EditUndoTest : public ::testing::Test {
protected:
    EditUndoTest() { data.AppendObj(std::make_unique<TLxObj>()); }
    // The state numbers the undo list holds, oldest first.
    std::vector<int> Undo() const
    {
        std::vector<int> held;
        for (const UndoSnap& s : history.UndoList())
            held.push_back(s.Data.front());
        return held;
    }

    BigPage page;
    PageData data;
    EditUndo history{page, data};
};

TEST_F(EditUndoTest, TheOldestStepsGoOncePastTheMemoryBound)
{
    // Moves (appended, no count bound) of five states' worth each fill the bound.
    for (int i = 1; i <= 8; ++i) {
        page.state = static_cast<std::uint8_t>(i);
        ASSERT_TRUE(history.UndoAppend());
        EXPECT_LE(history.HistoryBytes(), EditUndo::kMaxHistoryBytes);
    }
    EXPECT_EQ(Undo(), (std::vector<int>{4, 5, 6, 7, 8}));
    // Undos fill the redo list from the same bound: the undo list's oldest go first (4 for the
    // first undo's state 9; 8 and 7 are restored).
    page.state = 9;
    history.UndoStep();
    history.UndoStep();
    EXPECT_EQ(Undo(), (std::vector<int>{5, 6}));
    EXPECT_EQ(history.RedoList().size(), 2u);
    EXPECT_LE(history.HistoryBytes(), EditUndo::kMaxHistoryBytes);
}

TEST_F(EditUndoTest, AStepTakenBackPutsBackWhatItPushedOut)
{
    for (int i = 1; i <= 5; ++i) {
        page.state = static_cast<std::uint8_t>(i);
        history.UndoAppend();
    }
    page.size *= 2; // the next step holds two of the others: two go
    page.state = 6;
    history.UndoAppend();
    ASSERT_EQ(Undo(), (std::vector<int>{3, 4, 5, 6}));
    history.DropLastStep();
    EXPECT_EQ(Undo(), (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(EditUndoTest, APushKeepsTenStepsAndOneStepLargerThanTheBoundStays)
{
    page.size = 16;
    for (int i = 1; i <= 12; ++i) {
        page.state = static_cast<std::uint8_t>(i);
        history.UndoPush();
    }
    EXPECT_EQ(Undo(), (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    page.size = EditUndo::kMaxHistoryBytes + 1;
    page.state = 13;
    history.UndoAppend();
    EXPECT_EQ(Undo(), (std::vector<int>{13}));
}

} // namespace
} // namespace kes::test
