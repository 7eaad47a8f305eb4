// The main window's page commands: opening and adding page windows, the zoom of one page or
// of all, the page list, the page settings dialogs, moving between open pages, arranging the
// MDI children and the switch between the start-up screen and the pages; and the wiring of the
// page, zoom, drawing-tool, undo and navigation commands to their routes to the editors.
#include "app/dialogs/formrunner.h"
#include "app/editor/pageeditor.h"
#include "app/editor/screeneditor.h"
#include "app/editor/thmpage.h"
#include "app/editor/timagepage.h"
#include "app/inspector/inspectorkinds.h"
#include "app/inspector/tdlgprop.h"
#include "app/project/memimage.h"
#include "app/project/prjcheck.h"
#include "app/projectui/prjcommands.h"
#include "app/projectui/tlxtype.h"
#include "app/projectui/tpglistfrm.h"
#include "app/shell/formatcommands.h"
#include "app/shell/tkhm.h"
#include "app/shell/tkhm_hosts.h"
#include "app/ui/areafit.h"
#include "app/ui/errortext.h"
#include "app/ui/fileopener.h"
#include "app/ui/msgtable.h"
#include "app/ui/prompt.h"
#include "platform/codepage.h"
#include "platform/fileio.h"

#include <QAction>
#include <QActionGroup>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QToolBar>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace {

constexpr int kMsgPageNotAdded = 293;
constexpr int kMsgTooManyLinked = 302;

// The previous (-1) or next (1) open window: a page is stored and frozen on the way; the
// user-menu screens are only shown, and the button that reached the end is disabled.
void StepPageWindow(TKhm& k, int step)
{
    if (k.View().EditMode() == kes::Editing::Pages) {
        k.PageEd()->StepPageWindow(step);
    } else if (k.View().EditMode() == kes::Editing::UserMenu) {
        const int count = static_cast<int>(k.Screens()->MenuWindows().size());
        const int to = k.IndexOfImageForm(k.Screens()->CurrentWindow()) + step;
        if (to < 0 || to >= count)
            return;
        k.Screens()->MakeCurrent(k.Screens()->MenuWindows()[static_cast<std::size_t>(to)]);
    }
}

} // namespace

int TKhm::IndexOfImageForm(const QWidget* page) const
{
    const std::vector<QWidget*>& screens = screens_->MenuWindows();
    const auto it = std::find(screens.begin(), screens.end(), page);
    return static_cast<int>(it - screens.begin());
}

void TKhm::LoadPageWindow(int index) { pageEd_->LoadPageWindow(index); }

void TKhm::MmAddPgClick()
{
    if (ops_.WouldOverflow(0))
        return;
    try {
        pageEd_->AddPage();
    } catch (const std::exception&) {
        kes::ShowMsg(Ask(), kMsgPageNotAdded);
    }
}

void TKhm::ShowZoomState(int zoom)
{
    const std::pair<const char*, int> items[] = {
        {"MmPgSize100", 1}, {"MmPgSize200", 2}, {"MmPgSize400", 4}, {"Mm800", 8}, {"Mm1600", 16}};
    for (const auto& [name, z] : items)
        SetItemChecked(name, z == zoom);
    SetItemEnabled("TbZoomIn", zoom != 16);
    SetItemEnabled("TbZoomOut", zoom != 1);
}

void TKhm::MmPgSizeAllClick(int zoom)
{
    ops_.SetDefaultZoom(zoom);
    if (view_.EditMode() != kes::Editing::Pages && view_.EditMode() != kes::Editing::StartScreen)
        return;
    for (THmPage* page : pageEd_->Pages())
        pageEd_->SetPageZoom(page, zoom);
    screens_->SetZoom(zoom);
}

void TKhm::MmPgSizeClick(int zoom)
{
    if (view_.EditMode() == kes::Editing::Pages)
        pageEd_->SetPageZoom(pageEd_->Current(), zoom);
    else
        screens_->SetZoom(zoom);
}

void TKhm::MmPageSizeClick()
{
    if (const THmPage* page = pageEd_->Current(); view_.EditMode() == kes::Editing::Pages && page)
        ShowZoomState(page->Data().Zoom);
    else if (view_.EditMode() != kes::Editing::Pages)
        ShowZoomState(screens_->Zoom());
}

void TKhm::TbZoomInClick()
{
    if (view_.EditMode() == kes::Editing::Pages) {
        if (THmPage* page = pageEd_->Current())
            pageEd_->SetPageZoom(page, kes::NextZoom(page->Data().Zoom, 1));
    } else {
        screens_->SetZoom(kes::NextZoom(screens_->Zoom(), 1));
    }
}

void TKhm::TbZoomOutClick()
{
    if (view_.EditMode() == kes::Editing::Pages) {
        if (THmPage* page = pageEd_->Current())
            pageEd_->SetPageZoom(page, kes::NextZoom(page->Data().Zoom, -1));
    } else {
        screens_->SetZoom(kes::NextZoom(screens_->Zoom(), -1));
    }
}

void TKhm::MmViewPgClick()
{
    // The list previews the stored records: every open window goes into its own first. One that
    // can not be stored is named and previewed as last stored; the list opens all the same, as
    // nothing in it rewrites a page's record.
    static_cast<void>(doc_.TakeOpenEdits());
    TPgListFrm list(*projectHost_, *pageEd_);
    list.GpView->setFixedSize(340, 120);
    list.ImgPage->setFixedSize(320, 96);
    list.ImgPage->setStyleSheet(QStringLiteral("background: white"));
    list.resize(list.width(), list.GpView->geometry().top() + list.GpView->height() + 6);
    kes::ExecModal(Ask(), &list);
}

void TKhm::MmPgJumpClick()
{
    if (kes::CountLinkedRecords(doc_, pageEd_->CurrentPage()) > kes::kMaxLinkedRecords) {
        kes::ShowMsg(Ask(), kMsgTooManyLinked);
        return;
    }
    ops_.SetEditScope(0);
    forms_.Run(Ask(), "TPgJump", this);
}

void TKhm::MmFunKeyEtClick()
{
    ops_.SetEditScope(0);
    forms_.Run(Ask(), "TFunKeySet", this);
}

void TKhm::TbPrePgClick() { StepPageWindow(*this, -1); }

void TKhm::TbNextPgClick() { StepPageWindow(*this, 1); }

void TKhm::MmHorzClick() { kes::TileWindows(*mdiArea_, true); }

void TKhm::MmVertClick() { kes::TileWindows(*mdiArea_, false); }

void TKhm::MmCascadeClick() { kes::CascadeWindows(*mdiArea_); }

void TKhm::LxeHelpClick()
{
    const std::string help = doc_.AppDir + kes::HelpFileOf(doc_.LangIndex);
    const QString guide = kes::AnsiToQString(help);
    // Worded when it is said, in the language in force then.
    const auto notShown = [this, guide](const QString& why) {
        kes::ShowError(Ask(), kes::Msg(kes::kMsgHelpNotShown) + QLatin1Char('\n') + guide + QLatin1Char('\n') + why);
    };
    if (!kes::FileExists(help))
        notShown(kes::FileFaultText({kes::FileOp::Read, kes::FileFault::System, help, ENOENT}));
    else
        FileOpen().Open(guide, notShown);
}

void TKhm::MmStartPgClick()
{
    if (!doc_.Opened)
        return;
    // It switches the edit mode, which the command state follows (TKhm::DocChanged).
    startScreenWin_ = screens_->OpenStartScreen();
}

void TKhm::MmLxeClick()
{
    if (!pageEd_->Pages().empty()) {
        SetEditMode(kes::Editing::Pages);
        THmPage* page = pageEd_->Current() ? pageEd_->Current() : pageEd_->Pages().front();
        pageEd_->ShowPage(page);
    } else if (!doc_.PgDataList.empty()) {
        SetEditMode(kes::Editing::Pages);
        pageEd_->LoadPageWindow(0);
    } else {
        // No page at all: the page list, to add one.
        MmViewPgClick();
    }
    // Made here too when the mode was the page windows' already, which announces nothing: the
    // items that follow the open page windows take the window just opened or shown.
    FormActivate();
}

void TKhm::WireEditorCommands()
{
    // Runs handler with the action that was triggered.
    const auto withSender = [this](const char* name, void (TKhm::*handler)(QAction*)) {
        QAction* a = Action(name);
        if (a)
            Wire(name, [this, a, handler] { (this->*handler)(a); });
    };
    Wire("MmAddPg", [this] { MmAddPgClick(); });
    Wire("TbAddPg", [this] { MmAddPgClick(); });
    Wire("MmViewPg", [this] { MmViewPgClick(); });
    Wire("TbViewPg", [this] { MmViewPgClick(); });
    Wire("MmPgData", [this] { MmViewPgClick(); });
    Wire("MmPgJump", [this] { MmPgJumpClick(); });
    Wire("MmFunKeyEt", [this] { MmFunKeyEtClick(); });
    kes::SetCommandForm(Action("MmPgJump"), "TPgJump");
    kes::SetCommandForm(Action("MmFunKeyEt"), "TFunKeySet");
    const std::pair<const char*, void (TKhm::*)()> zooms[] = {
        {"MmPgSize100", &TKhm::MmPgSize100Click},
        {"MmPgSize200", &TKhm::MmPgSize200Click},
        {"MmPgSize400", &TKhm::MmPgSize400Click},
        {"Mm800", &TKhm::Mm800Click},
        {"Mm1600", &TKhm::Mm1600Click},
        {"MmPgSize100All", &TKhm::MmPgSize100AllClick},
        {"MmPgSize200All", &TKhm::MmPgSize200AllClick},
        {"MmPgSize400All", &TKhm::MmPgSize400AllClick},
        {"Mm800All", &TKhm::Mm800AllClick},
        {"Mm1600All", &TKhm::Mm1600AllClick},
    };
    for (const auto& [n, handler] : zooms)
        Wire(n, [this, handler = handler] { (this->*handler)(); });
    Wire("TbZoomIn", [this] { TbZoomInClick(); });
    Wire("TbZoomOut", [this] { TbZoomOutClick(); });
    Wire("TbPrePg", [this] { TbPrePgClick(); });
    Wire("TbNextPg", [this] { TbNextPgClick(); });
    Wire("MmHorz", [this] { MmHorzClick(); });
    Wire("MmVert", [this] { MmVertClick(); });
    Wire("MmCascade", [this] { MmCascadeClick(); });
    Wire("LxeHelp", [this] { LxeHelpClick(); });
    Wire("MmUndo", [this] { TbUndoClick(); });
    Wire("TbUndo", [this] { TbUndoClick(); });
    Wire("MmRedo", [this] { TbRedoClick(); });
    Wire("TbRedo", [this] { TbRedoClick(); });
    Wire("MmSelAll", [this] { MmSelAllClick(); });

    // Drawing tools: the pointer, an object kind per button and menu item (its Tag), the
    // figures (Tag = figure) and the line styles.
    Wire("tbPointTo", [this] { tbPointToClick(); });
    for (QAction* a : objToolBar_->actions())
        if (!a->isSeparator() && a->objectName() != QStringLiteral("tbPointTo"))
            withSender(a->objectName().toLatin1().constData(), &TKhm::TbStTxtClick);
    if (auto* ele = findChild<QMenu*>(QStringLiteral("MmEle_menu")))
        for (QAction* a : ele->actions())
            if (!a->isSeparator() && !a->menu())
                withSender(a->objectName().toLatin1().constData(), &TKhm::MmStTxtClick);
    for (const char* n : {"MmCirMeter", "MmRectMeter"})
        withSender(n, &TKhm::MmStTxtClick);
    for (const char* n : {"TbLine", "TbRect", "TbRectF", "TbCir", "TbCirF", "TbCurve", "TbChord", "TbChordF", "TbPie",
                          "TbPieF", "TbPoly"})
        withSender(n, &TKhm::TbPolyClick);
    if (auto* geom = findChild<QMenu*>(QStringLiteral("MmGeom_menu")))
        for (QAction* a : geom->actions())
            withSender(a->objectName().toLatin1().constData(), &TKhm::MmPolyClick);
    for (const char* n : {"TbSLine", "TbDLine", "TbTLine", "TbDot"})
        withSender(n, &TKhm::TbSLineClick);

    // The grid's two items are one choice; the page shows the dots in the colour it gives.
    auto* grid = new QActionGroup(this);
    for (const auto& [n, on] : {std::pair{"MmPtEnable", true}, std::pair{"MmPtDisable", false}}) {
        grid->addAction(Action(n));
        Wire(n, [this, on = on] {
            view_.GridDotsOn = on;
            ShowStateChecks();
            if (THmPage* page = pageEd_->Current())
                page->Canvas()->update();
        });
    }
    // Items that only carry their own check mark.
    for (const char* n : {"MmUserStartSet", "MmUserMenuSet"})
        Wire(n, [] {});
    // The page menu's items show which of the page's settings are in use.
    for (const char* n : {"MmFunKeyEt", "MmPgJump", "MmBuzzerSet", "MmLedSet", "MmPgPageWriteSet"})
        Action(n)->setCheckable(true);

    kes::InstallFormatCommands({Editors(), bmpDlg_});

    OnMenuShow("Mmfile", [this] { MmfileClick(); });
    OnMenuShow("MmEdit", [this] { MmEditClick(); });
    OnMenuShow("MmPageSize", [this] { MmPageSizeClick(); });
    // Its items are the window's own: opening it makes the state.
    OnMenuShow("MmSetting", [] {});

    Wire("MmStartPg", [this] { MmStartPgClick(); });
    Wire("MmLxe", [this] { MmLxeClick(); });
}
