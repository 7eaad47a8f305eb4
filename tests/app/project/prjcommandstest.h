#pragma once
// The main window started on a program folder of its own, with projects written beside it
// through a project of their own: the fixture of the project commands' tests.
#include "../shell/shellfixture.h"

#include "app/model/lxtypecore.h"
#include "app/project/memimage.h"
#include "app/project/prjio.h"
#include "app/shell/startup.h"
#include "app/shell/tkhm.h"
#include "app/ui/msgtable.h"
#include "platform/bytes.h"

#include <QAction>
#include <QStringList>

#include <functional>
#include <string>

namespace kes::test {

class PrjCommandsTest : public ShellFixture {
protected:
    void Start(QStringList args = {}) { StartMain(NewDoc(), Options(std::move(args))); }
    void TearDown() override
    {
        if (Main())
            Close();
        ShellFixture::TearDown();
    }
    // The program left, its project let go unsaved.
    void Close()
    {
        MainDoc().Modified = 0;
        Main()->FormClose();
        ShutDownMain();
    }
    // Opens the project file at path as the recent-file item does.
    void OpenRecent(const std::string& path)
    {
        MainDoc().RecentFiles = {path};
        Main()->RefreshRecentFileItems();
        Main()->Action("MmFile1")->trigger();
    }
    // Opens a project of one page, plant.zqf, whose system function key 2 has a user level the
    // project check refuses.
    void OpenWithAKeyFinding()
    {
        WriteProject(Dir() + "plant", 1);
        Start();
        Main()->OpenDlg().FileName = Dir() + "plant.zqf";
        ASSERT_TRUE(Main()->ReadProjectFiles());
        MainDoc().SysFunKeyUsed[2] = 1;
        MainDoc().SysFunKeys[2].UserLevel = 3;
    }
    // Writes a project of n pages (titles P0, P1, ...) at base, through a project of its own,
    // which adjust may change first.
    void WriteProject(const std::string& base, int pages, std::size_t pageBytes = 10, const Bytes& firstPageTail = {},
                      const std::function<void(ProjectDoc&, const LxTypeCore&)>& adjust = {})
    {
        ProjectDoc doc;
        doc.AppDir = Dir();
        LxTypeCore core(doc);
        core.LoadModelList();
        core.LoadMachineList();
        doc.MachineId = 3;
        core.SelectMachine();
        core.LoadModelData();
        for (int i = 0; i < pages; ++i) {
            doc.PgDataList.push_back(std::make_unique<PgDataStr>());
            doc.PgDataList.back()->Title = "P" + std::to_string(i);
            // One record of a tag the reader steps over, so that every page reads whole.
            Bytes& data = doc.PgDataList.back()->Data;
            data.assign(pageBytes, static_cast<std::uint8_t>(i + 1));
            PutU16be(data, 0, 2000);
            PutU16be(data, 2, static_cast<std::uint16_t>(pageBytes));
            if (i == 0)
                data.insert(data.end(), firstPageTail.begin(), firstPageTail.end());
        }
        if (adjust)
            adjust(doc, core);
        ResetMemoryImage(doc);
        ASSERT_TRUE(BuildPageImage(doc));
        // A name beginning with "~" is a working copy, of the project named by the rest.
        const std::string name = FileNamePart(base);
        const bool copy = !name.empty() && name.front() == '~';
        doc.PrjName = copy ? name.substr(1) : name;
        const CopyKind kind = copy ? CopyKind::WorkingCopy : CopyKind::Project;
        ASSERT_EQ(WriteProjectFiles(doc, base, extras, kind).Error, ProjectError::None);
    }
    ProjectFileExtras extras; // what WriteProject stores beside the project
    bool Shown(int msg) const
    {
        for (const QString& s : prompt.shown)
            if (s.startsWith(Msg(msg)))
                return true;
        return false;
    }
};

} // namespace kes::test
