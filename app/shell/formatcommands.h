#pragma once
// The main window's commands that act on the selected objects of the editor EditMode names:
// delete, cut, copy and paste, whole-page copy and paste, z-order, the position step and
// edge buttons, the text position buttons, the text and picture modes, the object's font and
// picture file, and the page's hide and page-number write items.

#include "app/shell/shelleditors.h"

namespace kes {

struct TFileDlg;

// What the commands work on: the editors, and the picture dialog, which keeps the file last chosen.
struct FormatParts {
    ShellEditors Editors;
    TFileDlg& PictureDlg;
};

void InstallFormatCommands(const FormatParts& f);

// The current page's hidden flag toggled, with the check marks of both hide items.
void MmHideClick(PageHost& host);
// The current page's page-number write record in its dialog.
void MmPgPageWriteSetClick(PageHost& host);

} // namespace kes
