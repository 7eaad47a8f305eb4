// The document's operations are the one way the windows change it: an operation that changes
// what is saved marks the project modified and not compiled, and the listeners hear of each
// command once, with every kind of change it made, however many operations it ran.
#include "app/project/docops.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace kes {
namespace {

struct Heard : DocListener {
    std::vector<DocChanges> told;
    void DocChanged(DocChanges what) override { told.push_back(what); }
};

TEST(DocOps, AnEditMarksModifiedAndNotCompiledAndTellsOnceABatch)
{
    ProjectDoc doc;
    DocOps ops(doc);
    Heard heard;
    ops.Listen(heard);
    ops.Listen(heard); // once is enough

    doc.Compiled = 1;
    ops.MarkEdited(DocChange::PageRecords);
    EXPECT_TRUE(doc.Modified);
    EXPECT_FALSE(doc.Compiled);
    ASSERT_EQ(heard.told.size(), 1u);
    EXPECT_EQ(heard.told[0], DocChange::PageRecords | DocChange::Flags) << "the flags changed with it";

    // Flags already as an edit leaves them: only the page is told.
    ops.MarkEdited(DocChange::PageRecords);
    ASSERT_EQ(heard.told.size(), 2u);
    EXPECT_EQ(heard.told[1], DocChanges(DocChange::PageRecords));

    // Several operations of one command, batches nested: one announcement at the outermost end.
    {
        const DocOps::Batch outer(ops);
        ops.AddPage();
        {
            const DocOps::Batch inner(ops);
            ops.MarkEdited(DocChange::PageRecords);
        }
        EXPECT_EQ(heard.told.size(), 2u) << "nothing while the command runs";
        ops.MarkCompiled();
    }
    ASSERT_EQ(heard.told.size(), 3u);
    EXPECT_EQ(heard.told[2], DocChange::Pages | DocChange::PageRecords | DocChange::Flags);
    EXPECT_EQ(doc.PgDataList.size(), 1u);
    EXPECT_TRUE(doc.Compiled);
    EXPECT_EQ(ops.Announcements(), 3);

    // A batch in which nothing changed tells nothing; a compile of a compiled project neither.
    {
        const DocOps::Batch nothing(ops);
    }
    ops.MarkCompiled();
    EXPECT_EQ(heard.told.size(), 3u);
}

TEST(DocOps, OpenAndSaveSetTheFlagsAndTellThemOnlyWhenTheyChange)
{
    ProjectDoc doc;
    DocOps ops(doc);
    Heard heard;
    ops.Listen(heard);
    doc.Modified = 1;
    ops.MarkUnmodified();
    ops.MarkOpened();
    EXPECT_EQ(std::tuple(doc.Modified, doc.Opened, doc.Compiled), std::tuple(0, 1, 1));
    EXPECT_EQ(heard.told.size(), 2u);
    ops.MarkUnmodified();
    ops.MarkOpened();
    EXPECT_EQ(heard.told.size(), 2u) << "as they were: nothing told";
    // Taken as opened: all three flags at once, told once; as they were, nothing told.
    doc.Modified = 1;
    doc.Opened = 0;
    doc.Compiled = 0;
    ops.TakeAsOpened();
    EXPECT_EQ(std::tuple(doc.Modified, doc.Opened, doc.Compiled), std::tuple(0, 1, 1));
    EXPECT_EQ(heard.told.size(), 3u);
    ops.TakeAsOpened();
    EXPECT_EQ(heard.told.size(), 3u);

    // The recent files: the newest first, each once, at most as many as asked.
    for (const char* f : {"a", "b", "c", "b", "d"})
        ops.AddRecentFile(f, 3);
    EXPECT_EQ(doc.RecentFiles, (std::vector<std::string>{"d", "b", "c"}));
}

TEST(DocOps, AListenerMayGoOrComeWhileTheOthersAreTold)
{
    ProjectDoc doc;
    DocOps ops(doc);
    Heard last;
    struct Leaving : DocListener {
        DocOps* ops;
        DocListener* also;
        int told = 0;
        void DocChanged(DocChanges) override
        {
            ++told;
            ops->Unlisten(*this);
            ops->Unlisten(*also);
        }
    } leaving;
    Heard first;
    leaving.ops = &ops;
    leaving.also = &first;
    ops.Listen(leaving);
    ops.Listen(first);
    ops.Listen(last);

    ops.Announce(DocChange::Titles);
    ops.Announce(DocChange::Language);
    EXPECT_EQ(leaving.told, 1);
    EXPECT_TRUE(first.told.empty()) << "taken off before its turn";
    EXPECT_EQ(last.told.size(), 2u);
}

} // namespace
} // namespace kes
