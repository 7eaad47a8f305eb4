// The document's operations are the one way the windows change it: an operation that changes
// what is saved marks the project modified and not compiled, and the listeners hear of each
// command once, with every kind of change it made, however many operations it ran.
#include "app/project/docops.h"
#include "app/project/pagedata.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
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

// A close leaves no project: its pages, records and link go, it is neither open nor modified (a
// close asks no more to save it), and every part that shows a project hears of it. A new
// project's defaults make an open project not yet saved.
TEST(DocOps, ACloseLeavesNoProjectAndANewOneIsOpenAndEdited)
{
    ProjectDoc doc;
    DocOps ops(doc);
    Heard heard;
    ops.Listen(heard);
    doc.PgDataList.push_back(std::make_unique<PgDataStr>());
    doc.ImagePgDataList.push_back(std::make_unique<PgDataStr>());
    doc.StartScreenData->Data = {1, 2};
    doc.MachineId = 3;
    doc.LinkIndex = 1;
    std::tie(doc.Opened, doc.Modified, doc.Compiled) = std::tuple(1, 1, 0);
    ops.CloseProject();
    EXPECT_TRUE(doc.PgDataList.empty());
    EXPECT_TRUE(doc.ImagePgDataList.empty());
    EXPECT_TRUE(doc.StartScreenData->Data.empty());
    EXPECT_EQ(std::tuple(doc.MachineId, doc.LinkIndex), std::tuple(87, 0));
    EXPECT_EQ(std::tuple(doc.Opened, doc.Modified), std::tuple(0, 0));
    ASSERT_EQ(heard.told.size(), 1u);
    EXPECT_TRUE(heard.told[0].HasAny(DocChange::Pages) && heard.told[0].HasAny(DocChange::Flags));

    doc.PrjVersion = 100;
    ops.TakeNewProjectDefaults();
    EXPECT_EQ(std::tuple(doc.Opened, doc.Modified, doc.Compiled), std::tuple(1, 1, 0));
    EXPECT_EQ(doc.PrjVersion, doc.DataVersion);
    EXPECT_EQ(heard.told.size(), 2u);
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

// What the system dialogs hand back: each operation stores its record and marks the project
// edited, telling the settings changed, only when the record differs from the one held.
TEST(DocOps, ASystemRecordHandedBackMarksTheProjectOnlyWhenItChanged)
{
    struct Case {
        const char* what;
        std::function<void(DocOps&)> hand;           // hands back a record that differs
        std::function<bool(const ProjectDoc&)> took; // the document holds it
    };
    DevRefHead dev;
    dev.DevAddrCode = 0x1005;
    const Case cases[] = {
        {"function keys",
         [](DocOps& ops) {
             auto keys = ops.Doc().SysFunKeys;
             auto used = ops.Doc().SysFunKeyUsed;
             keys[3].ButtonType = BtnType::SetOn;
             used[3] = 1;
             ops.SetSysFunKeys(keys, used);
         },
         [](const ProjectDoc& d) { return d.SysFunKeys[3].ButtonType == BtnType::SetOn && d.SysFunKeyUsed[3] == 1; }},
        {"function keys used alone",
         [](DocOps& ops) {
             auto used = ops.Doc().SysFunKeyUsed;
             used[13] = 1;
             ops.SetSysFunKeys(ops.Doc().SysFunKeys, used);
         },
         [](const ProjectDoc& d) { return d.SysFunKeyUsed[13] == 1; }},
        {"page changes", [dev](DocOps& ops) { ops.SetSysPgJumps({PgJmpRec{dev}}); },
         [](const ProjectDoc& d) { return d.SysPgJumps.size() == 1 && d.SysPgJumps[0].Ref.DevAddrCode == 0x1005; }},
        {"buzzer", [dev](DocOps& ops) { ops.SetSysBuzzer(PgSysRec{dev}); },
         [](const ProjectDoc& d) {
             return d.SysBuzzer.Ref.DevAddrCode == 0x1005 && d.SysAlarmLamp.Ref.DevAddrCode == -1;
         }},
        {"alarm lamp", [dev](DocOps& ops) { ops.SetSysAlarmLamp(PgSysRec{dev}); },
         [](const ProjectDoc& d) {
             return d.SysAlarmLamp.Ref.DevAddrCode == 0x1005 && d.SysBuzzer.Ref.DevAddrCode == -1;
         }},
        {"power-on macro",
         [](DocOps& ops) {
             MacPowerOnRec m = ops.Doc().PowerOnMacro;
             m.IntervalIndex = 3;
             ops.SetPowerOnMacro(m);
         },
         [](const ProjectDoc& d) { return d.PowerOnMacro.IntervalIndex == 3; }},
        {"passwords",
         [](DocOps& ops) {
             auto p = ops.Doc().UserPasswords;
             p[9] = PassWordRec{"123456", 4};
             ops.SetUserPasswords(p);
         },
         [](const ProjectDoc& d) {
             return d.UserPasswords[9] == PassWordRec{"123456", 4};
         }},
        {"clock write", [dev](DocOps& ops) { ops.SetClockWrite(PLCValSetRec{dev}); },
         [](const ProjectDoc& d) { return d.SysClockWrite.Ref.DevAddrCode == 0x1005; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectDoc doc;
        DocOps ops(doc);
        Heard heard;
        ops.Listen(heard);
        doc.Compiled = 1;
        c.hand(ops);
        EXPECT_TRUE(c.took(doc));
        EXPECT_EQ(std::tuple(doc.Modified, doc.Compiled), std::tuple(1, 0));
        ASSERT_EQ(heard.told.size(), 1u);
        EXPECT_EQ(heard.told[0], DocChange::Settings | DocChange::Flags);

        // The same record again: as held, nothing changes and nothing is told.
        ops.MarkCompiled();
        ops.MarkUnmodified();
        heard.told.clear();
        c.hand(ops);
        EXPECT_TRUE(c.took(doc));
        EXPECT_EQ(std::tuple(doc.Modified, doc.Compiled), std::tuple(0, 1));
        EXPECT_TRUE(heard.told.empty());
    }

    // Clearing the power-on macro clears what is there, and tells only that.
    ProjectDoc doc;
    DocOps ops(doc);
    ops.ClearPowerOnMacro();
    EXPECT_FALSE(doc.Modified) << "none was there";
    MacPowerOnRec m = doc.PowerOnMacro;
    m.Ref.DevAddrCode = 0x1005;
    m.Value = 7;
    ops.SetPowerOnMacro(m);
    ops.MarkUnmodified();
    ops.ClearPowerOnMacro();
    EXPECT_EQ(doc.PowerOnMacro.Ref.DevAddrCode, -1);
    EXPECT_EQ(doc.PowerOnMacro.Value, 0);
    EXPECT_TRUE(doc.Modified);
}

// A parameter register changes the pages itself: once defined, no page-change condition is
// left anywhere, and the page windows are told with the settings.
TEST(DocOps, AParameterRegisterTakesEveryPageChangeAway)
{
    PgJmpRec jump;
    jump.Ref.DevAddrCode = 0x3001;
    struct Case {
        const char* what;
        std::int32_t address; // the register's, -1: none
        bool held;            // the document holds that register already
        int jumpsLeft;        // of the system's, the open page's
        bool told;
    } cases[] = {
        {"a register", 0x1028, false, 0, true},
        {"the same register again", 0x1028, true, 0, true},
        {"none where one was", -1, true, 2, true},
        {"none where none was", -1, false, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectDoc doc;
        DocOps ops(doc);
        PageData open;
        doc.SysPgJumps.assign(1, jump);
        open.PgJmpList.assign(1, jump);
        ParaDataSetRec rec = doc.ParaDataSet;
        rec.Ref.DevAddrCode = c.address;
        if (c.held)
            doc.ParaDataSet.Ref.DevAddrCode = c.address == -1 ? 0x1000 : c.address;
        Heard heard;
        ops.Listen(heard);
        ops.SetParameterRegister(rec, &open);
        EXPECT_EQ(doc.ParaDataSet, rec);
        EXPECT_EQ(int(doc.SysPgJumps.size() + open.PgJmpList.size()), c.jumpsLeft);
        EXPECT_EQ(doc.Modified, c.told ? 1 : 0);
        EXPECT_EQ(heard.told.size(), c.told ? 1u : 0u);
        if (c.told && !heard.told.empty()) {
            EXPECT_TRUE(heard.told[0].Has(DocChange::Settings));
            EXPECT_TRUE(heard.told[0].Has(DocChange::PageRecords));
        }
    }
}

} // namespace
} // namespace kes
