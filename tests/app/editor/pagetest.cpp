/*
 * Builds a standalone page editor over the build's model data and drives it without the main
 * window. SetUp points the app folder at the build's program folder, and TearDown restores it
 * after freeing the editor. NewProject rebuilds the model and document, then opens page 0. Choose
 * and Draw pick a tool and draw with PageDriver, and the host's PointerTool puts the page back on
 * the pointer.
 */
#include "pagetest.h"

#include "app/project/memimage.h"
#include "objects/tgeom.h"
#include "platform/fileio.h"

namespace kes::test {

void TestPageHost::PointerTool()
{
    // Without an editor or open page there is no tool to reset.
    THmPage* page = editor ? editor->Current() : nullptr;
    if (!page)
        return;
    // Pending polyline points are dropped before tool 0 is chosen.
    page->PolyPointsCancel();
    page->ChooseTool(0, 0);
}

void PageTest::SetUp()
{
    // The model data and the decoder library are read from the build's program folder.
    savedAppDir_ = AppDir();
    SetAppDir(std::string(KES_BIN_DIR) + "/");
    host.doc.AppDir = AppDir();
}

void PageTest::TearDown()
{
    // The host's pointer is cleared before the editor is freed, so the host never points at a
    // freed editor.
    host.editor = nullptr;
    editor.reset();
    SetAppDir(savedAppDir_);
}

void PageTest::NewProject(int model, int machine)
{
    host.editor = nullptr;
    editor.reset();
    host.doc.PgDataList.clear();
    // Model and machine lists load before the ids are set. SelectMachine and LoadModelData then
    // read them.
    host.model = std::make_unique<LxTypeCore>(host.doc);
    host.model->LoadModelList();
    host.model->LoadMachineList();
    host.doc.MachineId = static_cast<std::int16_t>(machine);
    host.doc.PanelModelIndex = static_cast<std::int16_t>(model);
    host.model->SelectMachine();
    host.model->LoadModelData();
    host.doc.ResetSystemRecords();
    // System records and the memory image are reset before the editor is made over this document.
    ResetMemoryImage(host.doc);
    host.SetEditMode(kes::Editing::Pages);
    // One empty page record is added for LoadPageWindow(0) to open.
    host.doc.PgDataList.push_back(std::make_unique<PgDataStr>());
    editor = std::make_unique<PageEditor>(host, nullptr);
    host.editor = editor.get();
    editor->LoadPageWindow(0);
    ASSERT_NE(editor->OpenPageOf(0), nullptr);
    ASSERT_EQ(editor->Current(), editor->Pages().front());
}

void PageTest::Choose(ObjKind kind, int figure)
{
    Page().PolyPointsCancel();
    Page().ChooseTool(static_cast<std::int16_t>(KindCode(kind)), figure);
}

TLxObj* PageTest::Draw(ObjKind kind, QPoint from, QPoint to, int figure)
{
    Choose(kind, figure);
    // Only the geometry's polyline figure is drawn by clicks.
    return DrawChosen(from, to, kind == ObjKind::Geom && figure == GeomPoly);
}

} // namespace kes::test
