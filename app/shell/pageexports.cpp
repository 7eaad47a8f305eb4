#include "app/shell/pageexports.h"

#include "app/editor/pagehost.h"
#include "app/editor/screeneditor.h"
#include "app/editor/thmpage.h"
#include "app/editor/timagepage.h"
#include "app/project/pageexport.h"
#include "app/project/prjio.h"
#include "app/project/projectdoc.h"
#include "app/projectui/prjhost.h"
#include "app/ui/codepageguard.h"
#include "app/ui/commandpanel.h"
#include "app/ui/errortext.h"
#include "app/ui/fileopener.h"
#include "app/ui/msgtable.h"
#include "app/ui/prompt.h"
#include "objects/tlxobj.h"
#include "platform/codepage.h"
#include "platform/fileio.h"

#include <QBuffer>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>

#include <vector>

namespace kes {

namespace {

constexpr int kMsgWriteFailed = 475;
constexpr int kMsgNotOpened = 720; // written, but it could not be shown
constexpr int kMsgTextFiles = 782; // "Text file (*.txt)": the file dialog's filter
constexpr int kMsgBmpFiles = 783;  // "BMP file (*.BMP)"
constexpr int kMsgNoBmp = 1173;    // "The picture could not be made into a BMP file; nothing was written:"

// The page the exports read: the current page window while it holds its objects.
THmPage* CurrentPage(const PageExportParts& p) { return LivePage(p.Editors.Host); }

// The open project: its folder and name.
std::string ProjectOf(const PageExportParts& p)
{
    return JoinPath(p.ProjectDlg.InitialDir, p.Editors.Host.Doc().PrjName);
}

// Where the save dialogs start: where the last export of this project went, else the project's
// folder (the program's own as the last resort, as the reports have it).
QString StartFolder(const PageExportParts& p)
{
    const std::string& last = p.Saved.Project == ProjectOf(p) ? p.Saved.Folder : p.ProjectDlg.InitialDir;
    for (const std::string& dir : {last, p.ProjectDlg.InitialDir, p.Editors.Host.Doc().AppDir})
        if (!dir.empty() && QFileInfo(AnsiToQString(dir)).isDir())
            return AnsiToQString(dir);
    return {};
}

// The save dialog, through the window's prompt (tests choose the file); empty when cancelled. A
// name typed without an extension takes suffix.
std::string AskSaveFile(const PageExportParts& p, const char* name, const QString& filter, const QString& suffix,
                        const std::string& suggested)
{
    PageHost& host = p.Editors.Host;
    QFileDialog dlg(host.Window());
    dlg.setObjectName(QLatin1String(name));
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    dlg.setNameFilter(filter);
    dlg.setDefaultSuffix(suffix);
    dlg.setDirectory(StartFolder(p));
    dlg.selectFile(AnsiToQString(suggested));
    if (ExecModal(host.Ask(), &dlg) != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return {};
    const QString chosen = dlg.selectedFiles().front();
    if (!PathFitsCodePage(chosen, host.Ask(), host.Window()))
        return {};
    return QStringToAnsi(chosen);
}

// A file written: the next export of this project starts in its folder.
void Saved(const PageExportParts& p, const std::string& path)
{
    p.Saved.Folder = FolderPart(path);
    p.Saved.Project = ProjectOf(p);
}

bool WriteReported(const PageExportParts& p, const std::string& path, std::string_view bytes)
{
    FileError error;
    if (WriteFileAtomic(path, bytes, &error)) {
        Saved(p, path);
        return true;
    }
    ShowError(p.Editors.Host.Ask(), Msg(kMsgWriteFailed) + QStringLiteral("\n") + FileErrorText(error));
    return false;
}

// The path written, empty when the dialog was cancelled or the write failed (and was said).
std::string SaveText(const PageExportParts& p, const char* dialog, const std::string& suggested,
                     const std::string& text)
{
    const std::string path = AskSaveFile(p, dialog, Msg(kMsgTextFiles), QStringLiteral("txt"), suggested);
    return !path.empty() && WriteReported(p, path, text) ? path : std::string();
}

// The page's picture at panel resolution (its own grid).
TBitmap PanelPictureOf(THmPage& page)
{
    page.DrawPageSnapshot();
    return PanelPicture(page.SnapBmp(), page.Data().GridWidth, page.Data().GridHeight);
}

} // namespace

QImage PageWindowPicture(TEditPage& page)
{
    page.DrawPageSnapshot();
    const QImage& snap = page.SnapBmp().Image();
    if (snap.isNull())
        return {};
    // Each picture pixel becomes a zoom x zoom block: the page as its window shows it.
    return snap.scaled(page.ClientWidth(), page.ClientHeight(), Qt::IgnoreAspectRatio, Qt::FastTransformation)
        .convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
}

void MmImageToClipBrdClick(const PageExportParts& p)
{
    // The screen being edited: the current page, the start-up screen or a user-menu screen.
    TEditPage* page = CurrentPage(p);
    if (const Editing mode = p.Editors.Host.View().EditMode(); mode != kes::Editing::Pages)
        page = p.Editors.Screens.Editor(mode);
    if (page)
        QGuiApplication::clipboard()->setImage(PageWindowPicture(*page));
}

void MmImageToFileClick(const PageExportParts& p)
{
    THmPage* page = CurrentPage(p);
    if (!page)
        return;
    const std::string path = AskSaveFile(p, "SaveBmp", Msg(kMsgBmpFiles), QStringLiteral("bmp"), {});
    if (path.empty())
        return;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // A picture Qt's writer does not make into a BMP is said and nothing is written: an empty file
    // would replace the one chosen.
    if (!buffer.open(QIODevice::WriteOnly) || !PageWindowPicture(*page).save(&buffer, "BMP") || bytes.isEmpty()) {
        ShowError(p.Editors.Host.Ask(), Msg(kMsgNoBmp) + QStringLiteral("\n") + AnsiToQString(path));
        return;
    }
    WriteReported(p, path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

void MmObjBmpSaveClick(const PageExportParts& p)
{
    THmPage* page = CurrentPage(p);
    if (!page || !page->Data().CurObj)
        return;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(std::max(page->Data().CurObj->BmpSizeGet(), 0)));
    page->Data().CurObj->BmpDataGet(bytes);
    SaveText(p, "SaveTxt", "aa.txt", HexList(bytes, true));
}

void MmPageSaveClick(const PageExportParts& p)
{
    if (THmPage* page = CurrentPage(p))
        SaveText(p, "SaveTxt", "Page.txt", HexList(PageBands(PanelPictureOf(*page)), true));
}

void MmPage1SaveClick(const PageExportParts& p)
{
    THmPage* page = CurrentPage(p);
    if (!page)
        return;
    const std::string path = SaveText(p, "SaveTxt", "Page1.txt", HexList(PackedRows(PanelPictureOf(*page)), false));
    if (path.empty())
        return;
    const QString file = AnsiToQString(path);
    p.Opener.Open(file, [&ask = p.Editors.Host.Ask(), file](const QString& why) {
        ShowError(ask, Msg(kMsgNotOpened) + QLatin1Char('\n') + file + QLatin1Char('\n') + why);
    });
}

void InstallPageExports(const PageExportParts& p)
{
    CommandPanel& items = p.Editors.Host.Commands();
    // Built now, so offered.
    items.SetItemVisible("MmBmpSave", true);
    items.Wire("MmImageToClipBrd", [p] { MmImageToClipBrdClick(p); });
    items.Wire("MmImageToFile", [p] { MmImageToFileClick(p); });
    items.Wire("MmObjBmpSave", [p] { MmObjBmpSaveClick(p); });
    items.Wire("MmPageSave", [p] { MmPageSaveClick(p); });
    items.Wire("MmPage1Save", [p] { MmPage1SaveClick(p); });
}

} // namespace kes
