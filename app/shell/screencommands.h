#pragma once
// The main window's user-menu and full-screen commands: opening a panel family's user menu in
// the screen editor, and the full-screen view of the page or the start-up screen.

class QAction;

namespace kes {

class PageEditor;
class ProjectCommandsHost;
class ScreenEditor;

// The commands act on the host's project (closing it first), the page editor's current page and
// the screen editor.
void InstallScreenCommands(ProjectCommandsHost& host, PageEditor& pages, ScreenEditor& screens);

// File > User Menu > one panel family: the open project is closed (when the user agrees),
// then that family's user-menu file is read and its screens are shown, read only.
void OpenUserMenu(ProjectCommandsHost& host, ScreenEditor& screens, int panelModelIndex);
// View > Full Screen (sender's Tag 1: with the device addresses).
void MmFullScreenClick(ProjectCommandsHost& host, PageEditor& pages, ScreenEditor& screens, const QAction* sender);
// The main window's title and the user-menu screens' titles (screens: null, none), which name the
// user menu as its menu item reads in the language in force.
void TitleUserMenu(ProjectCommandsHost& host, ScreenEditor* screens);

} // namespace kes
