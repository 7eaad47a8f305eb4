#include "app/shell/screencommands.h"

#include "app/editor/pageeditor.h"
#include "app/editor/screeneditor.h"
#include "app/editor/tformfullscreen.h"
#include "app/editor/thmpage.h"
#include "app/editor/timagepage.h"
#include "app/model/lxtypecore.h"
#include "app/project/prjio.h"
#include "app/project/usermenu.h"
#include "app/projectui/prjcommands.h"
#include "app/projectui/prjhost.h"
#include "app/ui/commandpanel.h"
#include "app/ui/errortext.h"
#include "app/ui/msgtable.h"
#include "app/ui/prompt.h"
#include "app/ui/translate.h"
#include "app/ui/viewstate.h"
#include "platform/codepage.h"
#include "platform/fileio.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>

namespace kes {

namespace {

constexpr int kMsgUserMenuClosed = 131;  // "User Menu Mode can not be opened."
constexpr int kMsgUserMenuLost = 86;     // "File 'UserMenu.men' was lost, ..."
constexpr int kMsgUserMenuDamaged = 484; // "The user menu file is damaged and was not opened:"

// The user menu's name: its menu item's caption.
QString UserMenuName(ProjectCommandsHost& host)
{
    const QAction* item = host.Commands().Action("MmMenuSet");
    return item ? CaptionText(item->text()) : QString();
}

// The screens of a parsed file into the project and their windows, in file order; the first
// window, or null.
TImagePage* OpenScreens(ProjectCommandsHost& host, ScreenEditor& screens, const ParsedUserMenu& m)
{
    const QString name = UserMenuName(host);
    TImagePage* first = nullptr;
    for (std::size_t n = 0; n < m.Screens.size(); ++n) {
        host.Ops.AddMenuScreen(m.Screens[n], m.Ranges[n].first);
        TImagePage* page = screens.AddMenuScreen(static_cast<int>(n), name + QStringLiteral("-") + QString::number(n));
        first = first ? first : page;
    }
    host.Ops.EndMenuScreens(m.Ranges.empty() ? 0 : m.Ranges.back().second);
    return first;
}

// A family's file as its open takes it: where it is read (empty when the family has none or
// it is not there) and what it holds.
struct MenuFile {
    std::string Path;
    UserMenuRead Read;
};

MenuFile ReadMenuFile(const ProjectState& doc, int panelModelIndex, int memMapVariant)
{
    MenuFile f;
    f.Path = UserMenuReadPath(doc, panelModelIndex);
    if (f.Path.empty() || !FileExists(f.Path))
        f.Path.clear();
    else
        f.Read = ReadUserMenu(f.Path, panelModelIndex, doc.AppDir, memMapVariant);
    return f;
}

// True when the file opens whole; else says why not.
bool Opens(ProjectCommandsHost& host, const MenuFile& f)
{
    if (f.Path.empty()) {
        ShowError(host.Ask, Msg(kMsgUserMenuClosed) + QStringLiteral("\n\n") + Msg(kMsgUserMenuLost));
        return false;
    }
    const UserMenuRead& r = f.Read;
    if (r.Error == ProjectError::None)
        return true;
    QString detail;
    if (r.Error == ProjectError::ScreenDamaged)
        detail =
            QStringLiteral(": %1 %2").arg(Msg(kMsgScreenNumber)).arg(r.Unread.Screen) + PageReadProblems(r.Unread.Read);
    ShowError(host.Ask, Msg(kMsgUserMenuDamaged) + QStringLiteral("\n") + AnsiToQString(f.Path) + QStringLiteral("\n") +
                            ProjectErrorText(r.Error, r.File) + detail);
    return false;
}

// An open that fails once the project closed leaves none at work, no menu without its screens
// and nothing held.
void OpenNoMenu(ProjectCommandsHost& host)
{
    host.Ops.Hold().Release();
    host.Ops.TakeNoProject();
    host.SetEditMode(kes::Editing::Pages);
}

} // namespace

void OpenUserMenu(ProjectCommandsHost& host, ScreenEditor& screens, int panelModelIndex)
{
    const ProjectDoc& doc = host.Doc;
    LxTypeCore* model = host.Model();
    const int variant = model ? model->MemMapVariant : 0;
    // A file that would not open whole is said before anything closes: the window keeps what it
    // shows.
    if (!Opens(host, ReadMenuFile(doc, panelModelIndex, variant)))
        return;
    if (!host.CloseProjectQuery())
        return;
    host.CloseProject();
    // The file its save writes, which another run may be editing too.
    const std::string own = UserMenuWritePath(doc, panelModelIndex);
    if (!TakeFileToOpen(host, own)) {
        OpenNoMenu(host);
        return;
    }
    host.Ops.Hold().Stamp(own);
    // Read again: the close may have saved the menu that was open over this very file.
    MenuFile f = ReadMenuFile(doc, panelModelIndex, variant);
    if (!Opens(host, f)) {
        OpenNoMenu(host);
        return;
    }
    // The model is the file's, applied only now that the project is closed.
    host.SetEditMode(kes::Editing::UserMenu);
    host.Ops.SetUserMenuModel(static_cast<std::int16_t>(panelModelIndex));
    f.Read.Error = host.Ops.TakeUserMenuHead(f.Read.Menu, model);
    if (!Opens(host, f)) {
        OpenNoMenu(host);
        return;
    }
    TImagePage* first = OpenScreens(host, screens, f.Read.Menu);
    if (const UserMenuRead& r = f.Read; r.Menu.TailAt < r.Size)
        ShowError(host.Ask, Msg(kMsgLeftOut) + QStringLiteral("\n") +
                                LeftOutText(ZeroTail(f.Path, r.Size - r.Menu.TailAt, r.Size == r.ReadLen)));
    TitleUserMenu(host, &screens);
    // The first screen is current, after the main window's state.
    if (first) {
        screens.Show(first);
        first->FormActivate();
    }
}

void TitleUserMenu(ProjectCommandsHost& host, ScreenEditor* screens)
{
    const QString name = UserMenuName(host);
    host.Window()->setWindowTitle(AnsiToQString(host.Doc.CaptionPrefix) + name);
    if (screens)
        screens->TitleMenuScreens(name);
}

void MmFullScreenClick(ProjectCommandsHost& host, PageEditor& pages, ScreenEditor& screens, const QAction* sender)
{
    const ViewState& view = host.View;
    TEditPage* page = nullptr;
    if (THmPage* current = pages.Current(); view.EditMode() == kes::Editing::Pages && current && current->Live()) {
        page = current;
    } else if (view.EditMode() == kes::Editing::StartScreen) {
        // The start-up screen shows its own objects: the window's, else its stored ones.
        screens.StoreStartScreen();
        page = screens.FirstPage();
    }
    if (!page)
        return;
    TFormFullScreen form(host.Window());
    form.setProperty("Tag", sender ? sender->property("Tag").toInt() : 0);
    form.SetPicture(PagePicture(*page));
    if (view.EditMode() == kes::Editing::Pages)
        form.DrawIoPoints(*page);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        form.setGeometry(screen->geometry());
    ExecModal(host.Ask, &form);
}

void InstallScreenCommands(ProjectCommandsHost& host, PageEditor& pages, ScreenEditor& screens)
{
    CommandPanel& items = host.Commands();
    items.Wire("LX041", [&host, &screens] { OpenUserMenu(host, screens, 0); });
    items.Wire("LX021", [&host, &screens] { OpenUserMenu(host, screens, 1); });
    for (const char* name : {"MmFullScreen", "MmFullScrnNpoint"}) {
        const QAction* item = items.Action(name);
        items.Wire(name, [&host, &pages, &screens, item] { MmFullScreenClick(host, pages, screens, item); });
    }
}

} // namespace kes
