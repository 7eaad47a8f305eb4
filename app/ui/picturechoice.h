#pragma once
// The open-picture dialog every picture choice runs: the inspector's picture rows, the main
// window's picture command and the settings dialogs' picture buttons. They share the main
// window's picture folder (kept in Lxe.ini): each starts there and leaves there the folder of
// the picture chosen. It runs through the prompt seam under its component name, so tests answer it.
#include <QString>

#include <string>

class QWidget;

namespace kes {

class Prompt;

// The folder of the pictures the program ships, below the program folder; a new Lxe.ini names it
// as the picture folder.
inline constexpr char kShippedPictures[] = "BmpGroup/darrow";
// That folder in this run's program folder.
std::string ShippedPictureFolder();
// Where a picture dialog starts: folder when it is one, else the shipped pictures' folder when
// that is there, else the program folder. A folder kept from another run, or another machine,
// may be gone.
std::string PictureStartFolder(const std::string& folder);

// The open-picture dialog ("Bitmaps (*.bmp)") named dialogName, run through prompt. It starts in
// PictureStartFolder(*folder) (the shipped pictures when folder is null), with file selected
// when it lies there; on OK file is the chosen file and *folder takes its folder. False, after
// saying so, for a file whose path the code page in use can not name (parent: the window whose
// language menu the message names).
bool ChooseBitmapFile(Prompt& prompt, QWidget* parent, std::string* folder, QString& file,
                      const QString& dialogName = QStringLiteral("OpenBmpDlg"));

} // namespace kes
