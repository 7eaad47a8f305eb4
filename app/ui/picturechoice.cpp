/*
 * Runs the open-picture dialog for every picture choice. It starts in the kept folder when that is
 * still a folder, else in the shipped pictures' folder, else in the program folder, and it offers
 * the current picture when the picture lies there. A chosen path that the code page can not name
 * is refused; otherwise the file and its folder go back to the caller.
 */
#include "app/ui/picturechoice.h"

#include "app/ui/codepageguard.h"
#include "app/ui/msgtable.h"
#include "app/ui/prompt.h"
#include "platform/codepage.h"
#include "platform/fileio.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace kes {

std::string ShippedPictureFolder() { return AppDir() + kShippedPictures; }

std::string PictureStartFolder(const std::string& folder)
{
    if (!folder.empty() && WhatLiesAt(folder) == PathKind::Folder)
        return folder;
    const std::string shipped = ShippedPictureFolder();
    return WhatLiesAt(shipped) == PathKind::Folder ? shipped : AppDir();
}

bool ChooseBitmapFile(Prompt& prompt, QWidget* parent, std::string* folder, QString& file, const QString& dialogName)
{
    QFileDialog dlg(parent);
    dlg.setObjectName(dialogName);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setFileMode(QFileDialog::ExistingFile);
    constexpr int kMsgBitmapFiles = 781; // "Bitmaps (*.bmp)"
    dlg.setNameFilter(Msg(kMsgBitmapFiles));
    dlg.setDefaultSuffix(QStringLiteral("bmp"));
    // A null folder passes an empty text, which PictureStartFolder passes over in favour of the
    // shipped pictures.
    const QString start = AnsiToQString(PictureStartFolder(folder ? *folder : std::string()));
    dlg.setDirectory(start);
    // The picture at hand (the object's, the last one chosen) is offered where it lies there.
    if (!file.isEmpty() && QFileInfo(file).isFile() && QFileInfo(file).absolutePath() == QDir(start).absolutePath())
        dlg.selectFile(file);
    if (ExecModal(prompt, &dlg) != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return false;
    const QString chosen = dlg.selectedFiles().front();
    // On a refusal, file and *folder keep the values they had.
    if (!PathFitsCodePage(chosen, prompt, parent))
        return false;
    file = chosen;
    if (folder)
        *folder = QStringToAnsi(QFileInfo(file).absolutePath());
    return true;
}

} // namespace kes
