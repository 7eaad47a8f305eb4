/*
 * Shared fixture code for the main-window editor tests. UserMenuFileOf encodes a project holding
 * given screen records into a user menu file. SetUp copies the decoder library and property tables
 * into the fixture's folder, then shows the main window. NewProject answers the project-type
 * dialog through the scripted prompt, while Trigger and DrawWith run actions and tools. StoredPage
 * saves the current page before returning its record.
 */
#include "editortest.h"

#include "app/project/pgread.h"
#include "app/project/usermenu.h"
#include "app/projectui/tlxtype.h"
#include "platform/fileio.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>

namespace kes::test {

// Each screen becomes one image page record, in the order given.
Bytes UserMenuFileOf(const std::vector<Bytes>& screens, int model)
{
    ProjectDoc doc;
    doc.MachineId = 87;
    doc.PanelModelIndex = static_cast<std::int16_t>(model);
    for (const Bytes& screen : screens) {
        doc.ImagePgDataList.push_back(std::make_unique<PgDataStr>());
        doc.ImagePgDataList.back()->Data = screen;
    }
    return EncodeUserMenuFile(doc, UserMenuPort{});
}

void EditorTest::SetUp()
{
    StartedShell::SetUp();
    // The decoder library and the inspector's property tables are read from the program folder.
    for (const char* name : {"libMorvik.so", "objenu.mdb", "objins.mdb", "objchs.mdb"})
        QFile::copy(QStringLiteral(KES_BIN_DIR "/") + QLatin1String(name), QString::fromStdString(Dir() + name));
    Main()->resize(1200, 900);
    Main()->show();
}

void EditorTest::TearDown()
{
    if (Main()) {
        // Clearing Modified before FormClose leaves the close no unsaved changes to act on.
        MainDoc().Modified = 0;
        Main()->FormClose();
    }
    StartedShell::TearDown();
}

void EditorTest::NewProject(int model, int machine)
{
    // Other dialogs opened during MmNewClick are ignored by this handler. It is cleared afterwards
    // so later dialogs go unanswered by it.
    prompt.onExec = [model, machine](QDialog& d) {
        if (&d != Main()->LxType())
            return;
        Main()->LxType()->SelectMachineInBoxes(machine);
        Main()->LxType()->MMIType_Box->setCurrentIndex(model);
        Main()->LxType()->FileName_Txt->setText(QStringLiteral("Test"));
        Main()->LxType()->OkBtnClick();
    };
    Main()->MmNewClick();
    prompt.onExec = nullptr;
    ASSERT_NE(CurPage(), nullptr) << "the new project's first page is open";
    QApplication::processEvents();
}

void EditorTest::Trigger(const char* name)
{
    QAction* a = Main()->Action(name);
    ASSERT_NE(a, nullptr) << name;
    // QAction::trigger does nothing on a disabled action, so this assertion catches a silent
    // no-op.
    ASSERT_TRUE(a->isEnabled()) << name << " is not enabled";
    a->trigger();
}

TLxObj* EditorTest::DrawWith(const char* tool, QPoint from, QPoint to)
{
    Main()->Action(tool)->trigger();
    // Only "TbPoly" draws by clicks; every other tool draws by a drag.
    return DrawChosen(from, to, std::string(tool) == "TbPoly");
}

Bytes EditorTest::StoredPage()
{
    // PgDataSave writes the page into the document's list first, so the bytes read reflect its
    // current objects.
    CurPage()->PgDataSave();
    return Main()->Doc().PgDataList[static_cast<std::size_t>(CurPage()->Data().PgIndex)]->Data;
}

} // namespace kes::test
