#pragma once
// The main window's editors as its command modules are handed them: the host of its page windows
// (the project, the view and its edit mode, the prompt, the items, the dialogs, the drawing tools,
// the inspector), the page editor and the start-up screen and user-menu screen editor. A command
// goes to the editor the edit mode names.
class THmPage;

namespace kes {

class PageEditor;
class PageHost;
class ScreenEditor;

struct ShellEditors {
    PageHost& Host;
    PageEditor& Pages;
    ScreenEditor& Screens;
};

// The current page window while pages are edited and it holds its objects; null otherwise.
THmPage* LivePage(PageHost& host);

} // namespace kes
