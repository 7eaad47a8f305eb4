#pragma once
// The main window's page and system settings commands: the dialogs they open (registered
// here by their form names in the window's FormRunner, so that the page popup opens them too
// through its host), the limit of
// device-linked records each checks first, the check marks of the two settings menus, and the
// redefinition of the Up and Down keys.

namespace kes {

class FormRunner;
class PageHost;

// The commands act on the host's project and current page, the dialogs they open are registered
// in forms (the host's page windows run them through it too).
void InstallSettingCommands(PageHost& host, FormRunner& forms);

// The menus as they open: which items can be chosen and which carry a check mark.
void MmPageSetClick(PageHost& host);
void MmGlobalSetClick(PageHost& host);

// MmEnableUD: switching on asks first and shows every hidden page; switching off frees the
// Up and Down keys everywhere.
void MmEnableUDClick(PageHost& host);

} // namespace kes
