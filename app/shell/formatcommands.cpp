// The main window's commands on the selected objects: they route to the editor EditMode
// names (3 the current page, 1 the start-up screen, 2 the current user-menu page), which
// moves, aligns and re-stacks them and sets the current object's text position, font and
// picture.
#include "app/shell/formatcommands.h"

#include "app/dialogs/formrunner.h"
#include "app/editor/editorder.h"
#include "app/editor/pageeditor.h"
#include "app/editor/pagehost.h"
#include "app/editor/screeneditor.h"
#include "app/editor/thmpage.h"
#include "app/editor/timagepage.h"
#include "app/inspector/inspectordialogs.h"
#include "app/project/docops.h"
#include "app/project/prjcheck.h"
#include "app/projectui/prjhost.h"
#include "app/ui/codepageguard.h"
#include "app/ui/commandpanel.h"
#include "app/ui/prompt.h"
#include "platform/codepage.h"

#include <QAction>
#include <QDialog>
#include <QKeySequence>

namespace kes {

namespace {

constexpr int kMsgLinkedRecordsFull = 299;
constexpr int kPgNumWriteMode = 1006; // the page-number write record, not the clock write

Editing Mode(const FormatParts& f) { return f.Editors.Host.View().EditMode(); }

// The current page when pages are edited, holding its objects.
THmPage* LivePage(const FormatParts& f) { return kes::LivePage(f.Editors.Host); }

// A page command in page editing, else the command of the start-up screen or the current
// user-menu page.
void Route(const FormatParts& f, void (THmPage::*pageCommand)(), ImageCommand imageCommand)
{
    if (Mode(f) == Editing::Pages) {
        if (THmPage* page = LivePage(f))
            (page->*pageCommand)();
    } else if (Mode(f) == kes::Editing::StartScreen || Mode(f) == kes::Editing::UserMenu) {
        f.Editors.Screens.Command(Mode(f), imageCommand);
    }
}

// The step and edge buttons: the page, or the start-up screen; nothing on user-menu pages.
void RouteStep(const FormatParts& f, void (THmPage::*pageCommand)(int),
               void (ScreenEditor::*imageCommand)(Editing, int), int arg)
{
    if (Mode(f) == Editing::Pages) {
        if (THmPage* page = LivePage(f))
            (page->*pageCommand)(arg);
    } else if (Mode(f) == kes::Editing::StartScreen) {
        (f.Editors.Screens.*imageCommand)(kes::Editing::StartScreen, arg);
    }
}

// ---- Position tool bar: the selection one panel pixel up, down, left or right, and its tops,
// bottoms, lefts or rights to the outermost of them.

void TbStepUpClick(const FormatParts& f) { RouteStep(f, &THmPage::StepSelObjs, &ScreenEditor::StepSelObjs, kStepUp); }
void TbStepDownClick(const FormatParts& f)
{
    RouteStep(f, &THmPage::StepSelObjs, &ScreenEditor::StepSelObjs, kStepDown);
}
void TbStepLeftClick(const FormatParts& f)
{
    RouteStep(f, &THmPage::StepSelObjs, &ScreenEditor::StepSelObjs, kStepLeft);
}
void TbStepRightClick(const FormatParts& f)
{
    RouteStep(f, &THmPage::StepSelObjs, &ScreenEditor::StepSelObjs, kStepRight);
}
void TbSideUpClick(const FormatParts& f)
{
    RouteStep(f, &THmPage::AlignSelObjs, &ScreenEditor::AlignSelObjs, kAlignTops);
}
void TbSideDownClick(const FormatParts& f)
{
    RouteStep(f, &THmPage::AlignSelObjs, &ScreenEditor::AlignSelObjs, kAlignBottoms);
}
void TbSideLeftClick(const FormatParts& f)
{
    RouteStep(f, &THmPage::AlignSelObjs, &ScreenEditor::AlignSelObjs, kAlignLefts);
}
void TbSideRightClick(const FormatParts& f)
{
    RouteStep(f, &THmPage::AlignSelObjs, &ScreenEditor::AlignSelObjs, kAlignRights);
}

// ---- Z-order of the selection (Edit menu)

void MmMovTopClick(const FormatParts& f) { Route(f, &THmPage::MmMovTopClick, ImageCommand::MoveTop); }
void MmMovbuttonClick(const FormatParts& f) { Route(f, &THmPage::MmMovbuttonClick, ImageCommand::MoveBottom); }
void MmMultiCopyClick(const FormatParts& f) { Route(f, &THmPage::MmMultiCopyClick, ImageCommand::MultiCopy); }
void MmMoveUpClick(const FormatParts& f) { Route(f, &THmPage::MmMoveUpClick, ImageCommand::MoveUp); }
void MmMovDnClick(const FormatParts& f) { Route(f, &THmPage::MmMoveDnClick, ImageCommand::MoveDown); }

// The editor of that mode, whose commands act on its current object.
TEditPage* ObjEditor(const FormatParts& f, Editing editMode)
{
    if (editMode == Editing::Pages)
        return LivePage(f);
    return f.Editors.Screens.Editor(editMode);
}

// ---- Text position of the current object: horizontal 0 left, 1 right, 2 centre; vertical
// 0 top, 1 bottom, 2 middle. Pages take it while no page is open too: the project is marked
// modified all the same.

void SetTextPosition(const FormatParts& f, bool vertical, std::uint8_t code)
{
    f.Editors.Host.PointerTool();
    if (Mode(f) == Editing::StartScreen) {
        if (TEditPage* screen = ObjEditor(f, Editing::StartScreen))
            screen->SetTextPosition(vertical, code);
        return;
    }
    if (THmPage* page = f.Editors.Pages.Current())
        page->SetTextPosition(vertical, code);
    else
        f.Editors.Host.Ops().MarkEdited(DocChange::ObjectSettings);
}

void TbLeftSideClick(const FormatParts& f) { SetTextPosition(f, false, 0); }
void TbHMidClick(const FormatParts& f) { SetTextPosition(f, false, 2); }
void TbRightSideClick(const FormatParts& f) { SetTextPosition(f, false, 1); }
void TbTopSideClick(const FormatParts& f) { SetTextPosition(f, true, 0); }
void TbVMidClick(const FormatParts& f) { SetTextPosition(f, true, 2); }
void TbBottomSideClick(const FormatParts& f) { SetTextPosition(f, true, 1); }

// ---- Text and picture mode of the tool bar

// The tools follow the choice with the command state the command ends with.
void TbTextClick(const FormatParts& f)
{
    f.Editors.Host.PointerTool();
    f.Editors.Host.TakeTextOrPicture(TextOrPicture::Text);
}

void TbBmpClick(const FormatParts& f)
{
    f.Editors.Host.PointerTool();
    f.Editors.Host.TakeTextOrPicture(TextOrPicture::Picture);
}

// ---- Font and picture of the current object

void TbFontTypeClick(const FormatParts& f)
{
    f.Editors.Host.PointerTool();
    if (TEditPage* editor =
            ObjEditor(f, Mode(f) == Editing::Pages || Mode(f) == Editing::UserMenu ? Mode(f) : Editing::StartScreen))
        editor->ChooseObjFont();
}

// The file is chosen in the main window's picture dialog, which keeps the last one chosen.
void TbBmpReadClick(const FormatParts& f)
{
    PageHost& host = f.Editors.Host;
    host.PointerTool();
    if (Mode(f) == Editing::UserMenu)
        return;
    QString file = AnsiToQString(f.PictureDlg.FileName);
    if (!ChooseBitmapFile(host.Ask(), host.Window(), &f.PictureDlg.InitialDir, file))
        return;
    f.PictureDlg.FileName = QStringToAnsi(file);
    if (TEditPage* editor = ObjEditor(f, Mode(f) == Editing::StartScreen ? Editing::StartScreen : Editing::Pages))
        editor->LoadObjPicture(QStringToAnsi(file));
}

void MmHideFormat(const FormatParts& f) { MmHideClick(f.Editors.Host); }
void MmPgPageWriteSetFormat(const FormatParts& f) { MmPgPageWriteSetClick(f.Editors.Host); }

} // namespace

void MmHideClick(PageHost& host)
{
    THmPage* page = LivePage(host);
    if (!page)
        return;
    // From the page's own flag: a checkable item has already flipped its mark when it runs.
    const bool hide = page->Data().PgHide.Hide == 0;
    page->Data().PgHide.Hide = hide ? 1 : 0;
    // Its check marks follow the change.
    page->MarkModified();
}

void MmPgPageWriteSetClick(PageHost& host)
{
    THmPage* page = LivePage(host);
    if (!page)
        return;
    const ProjectDoc& doc = host.Doc();
    if (CountLinkedRecords(doc, &page->Data()) > kMaxLinkedRecords) {
        ShowMsg(host.Ask(), kMsgLinkedRecordsFull);
        return;
    }
    if (page->Data().PgNumWrite.Ref.DevAddrCode == -1)
        doc.InitDevRef(page->Data().PgNumWrite.Ref);
    // The dialog edits the clock write unless told the page-number write's record mode.
    host.Forms().Run(host.Ask(), "TFrmPLCValAddrSet", host.Window(), nullptr,
                     [](QDialog& d) { d.setProperty("RecordMode", kPgNumWriteMode); });
}

void InstallFormatCommands(const FormatParts& f)
{
    CommandPanel& items = f.Editors.Host.Commands();
    const std::pair<const char*, std::pair<void (THmPage::*)(), ImageCommand>> clipboard[] = {
        {"MmDel", {&THmPage::PopDelClick, ImageCommand::Delete}},
        {"TbDel", {&THmPage::PopDelClick, ImageCommand::Delete}},
        {"MmCut", {&THmPage::PopCutClick, ImageCommand::Cut}},
        {"TbCut", {&THmPage::PopCutClick, ImageCommand::Cut}},
        {"MmCopy", {&THmPage::PopCopyClick, ImageCommand::Copy}},
        {"TbCopy", {&THmPage::PopCopyClick, ImageCommand::Copy}},
        {"MmPaste", {&THmPage::PopPasteClick, ImageCommand::Paste}},
        {"TbPaste", {&THmPage::PopPasteClick, ImageCommand::Paste}},
    };
    for (const auto& item : clipboard) {
        const auto cmd = item.second;
        items.Wire(item.first, [f, cmd] { Route(f, cmd.first, cmd.second); });
    }

    items.Wire("MmCopyAll", [f] {
        if (THmPage* page = LivePage(f))
            page->MmCopyAllClick();
    });
    items.Wire("MmPasteAll", [f] {
        if (THmPage* page = LivePage(f))
            page->MmPasteAllClick();
    });
    items.Action("MmCopyAll")->setShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+C")));
    items.Action("MmPasteAll")->setShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+V")));

    const std::pair<const char*, void (*)(const FormatParts&)> commands[] = {
        {"MmMovTop", MmMovTopClick},
        {"MmMovbutton", MmMovbuttonClick},
        {"MmMultiCopy", MmMultiCopyClick},
        {"MmMoveUp", MmMoveUpClick},
        {"MmMovDn", MmMovDnClick},
        {"TbStepUp", TbStepUpClick},
        {"TbStepDown", TbStepDownClick},
        {"TbStepLeft", TbStepLeftClick},
        {"TbStepRight", TbStepRightClick},
        {"TbSideUp", TbSideUpClick},
        {"TbSideDown", TbSideDownClick},
        {"TbSideLeft", TbSideLeftClick},
        {"TbSideRight", TbSideRightClick},
        {"TbLeftSide", TbLeftSideClick},
        {"TbHMid", TbHMidClick},
        {"TbRightSide", TbRightSideClick},
        {"TbTopSide", TbTopSideClick},
        {"TbVMid", TbVMidClick},
        {"TbBottomSide", TbBottomSideClick},
        {"TbText", TbTextClick},
        {"TbBmp", TbBmpClick},
        {"TbFontType", TbFontTypeClick},
        {"TbBmpRead", TbBmpReadClick},
        {"MmHide", MmHideFormat},
        {"MmPgPageWriteSet", MmPgPageWriteSetFormat},
    };
    for (const auto& [name, handler] : commands)
        items.Wire(name, [f, handler = handler] { handler(f); });
    SetCommandForm(items.Action("MmPgPageWriteSet"), "TFrmPLCValAddrSet");
}

} // namespace kes
