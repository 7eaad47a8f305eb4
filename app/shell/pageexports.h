#pragma once
// The page picture exports of the Edit and File menus: the page (or the screen being edited)
// as a picture on the clipboard, the page in a BMP file, and its bytes as lists of
// hexadecimal constants (the band format of the panel, or packed rows), each written where
// the user chooses.
#include "app/shell/shelleditors.h"

#include <string>

class TEditPage;
class QImage;

namespace kes {

class FileOpener;
struct TFileDlg;

// An editor's picture at its zoom and window size, one colour per pixel (black on white).
QImage PageWindowPicture(TEditPage& page);

// Where the exports' save dialogs start: the folder the last one saved into, while the project
// it was saved for is open; else the project's folder. The shipped sample pictures are no place
// for a file the user makes.
struct ExportFolder {
    std::string Folder;  // the folder of the last file saved
    std::string Project; // the project open then: its folder and name
};

// What the exports work on: the editors, the project's open dialog (its folder is the
// project's), where they last saved and the opener of the written list.
struct PageExportParts {
    ShellEditors Editors;
    const TFileDlg& ProjectDlg;
    ExportFolder& Saved;
    FileOpener& Opener;
};

void MmImageToClipBrdClick(const PageExportParts& p);
void MmImageToFileClick(const PageExportParts& p);
// The current object's picture bytes ("aa.txt" offered).
void MmObjBmpSaveClick(const PageExportParts& p);
// The page's picture bytes in bands ("Page.txt" offered).
void MmPageSaveClick(const PageExportParts& p);
// The page's picture as packed rows ("Page1.txt" offered), then opened in the desktop's
// program for it.
void MmPage1SaveClick(const PageExportParts& p);

void InstallPageExports(const PageExportParts& p);

} // namespace kes
