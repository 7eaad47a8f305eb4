/*
 * Passes each ProjectFiles step to the matching project command on the host.
 */
#include "app/projectui/prjfiles.h"

#include "app/projectui/prjcommands.h"

namespace kes {

// TbSaveClick's 1 means saved; its 2, stopped, becomes false.
bool HostProjectFiles::SaveProject() { return TbSaveClick(host_) == 1; }

bool HostProjectFiles::WriteWorkingCopy() { return kes::WriteWorkingCopy(host_); }

bool HostProjectFiles::ReadProjectFiles() { return OpenProjectFromDlg(host_); }

int HostProjectFiles::SaveUserMenu() { return kes::SaveUserMenu(host_); }

} // namespace kes
