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

} // namespace

void OpenUserMenu(ProjectCommandsHost& host, ScreenEditor& screens, int panelModelIndex)
{
    const ProjectDoc& doc = host.Doc;
    if (!host.CloseProjectQuery())
        return;
    const std::string path = UserMenuReadPath(doc, panelModelIndex);
    host.CloseProject();
    if (path.empty() || !FileExists(path)) {
        ShowError(host.Ask, Msg(kMsgUserMenuClosed) + QStringLiteral("\n\n") + Msg(kMsgUserMenuLost));
        return;
    }
    // The file its save writes, which another run may be editing too.
    const std::string own = UserMenuWritePath(doc, panelModelIndex);
    if (!TakeFileToOpen(host, own))
        return;
    host.Ops.Hold().Stamp(own);
    // The model is the file's, applied only now that the project is closed.
    host.SetEditMode(kes::Editing::UserMenu);
    host.Ops.SetUserMenuModel(static_cast<std::int16_t>(panelModelIndex));
    Bytes file;
    std::uint64_t size = 0;
    ParsedUserMenu m;
    FileError read;
    ProjectError e = ReadFileLimited(path, kMaxUserMenuFileBytes, file, &size, &read) ? ParseUserMenuFile(file, m)
                                                                                      : ProjectError::CannotRead;
    // Bytes past what was read are a tail only when zeros ran up to there.
    if (e == ProjectError::None && size > file.size() && m.TailAt == file.size()) {
        e = ProjectError::TooLarge;
        read = {FileOp::Read, FileFault::TooLarge, path, 0, kMaxUserMenuFileBytes};
    }
    if (e == ProjectError::None && m.PanelModelIndex != panelModelIndex)
        e = ProjectError::Damaged;
    // Junk in the head would open as a blank controller, and a keypad type draws no screens.
    LxTypeCore* model = host.Model();
    if (e == ProjectError::None && model && !model->MachineIds.empty() && !UserMenuMachine(*model, m.MachineId))
        e = ProjectError::UnknownModel;
    QString detail;
    if (e == ProjectError::None)
        e = host.Ops.TakeUserMenuHead(m, model);
    // A screen that does not read would show as an empty one.
    if (e == ProjectError::None && model) {
        const ScreenRead r = FirstUnreadScreen(m, PageEnv(doc, *model));
        if (r.Screen < m.Screens.size()) {
            e = ProjectError::ScreenDamaged;
            detail = QStringLiteral(": %1 %2, %3 (%4)")
                         .arg(Msg(kMsgScreenNumber))
                         .arg(r.Screen)
                         .arg(r.Read.Position)
                         .arg(DecodeErrorText(r.Read.Error));
        }
    }
    TImagePage* first = e == ProjectError::None ? OpenScreens(host, screens, m) : nullptr;
    if (e != ProjectError::None)
        ShowError(host.Ask, Msg(kMsgUserMenuDamaged) + QStringLiteral("\n") + AnsiToQString(path) +
                                QStringLiteral("\n") + ProjectErrorText(e, read) + detail);
    else if (m.TailAt < size)
        ShowError(host.Ask, Msg(kMsgLeftOut) + QStringLiteral("\n") +
                                LeftOutText(ZeroTail(path, size - m.TailAt, size == file.size())));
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
