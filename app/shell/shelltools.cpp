#include "app/shell/shelltools.h"

#include "app/editor/pageeditor.h"
#include "app/editor/pagehost.h"
#include "app/editor/thmpage.h"
#include "app/inspector/tdlgprop.h"
#include "app/model/lxtypecore.h"
#include "app/project/projectdoc.h"
#include "app/projectui/tfrmplcaddrmap.h"
#include "app/shell/shelleditors.h"
#include "app/ui/commandpanel.h"
#include "app/ui/errortext.h"
#include "app/ui/msgtable.h"
#include "app/ui/prompt.h"
#include "app/ui/translate.h"
#include "platform/codepage.h"
#include "platform/fileio.h"

#include <algorithm>

namespace kes {

namespace {
constexpr int kMsgDeviceNotSupported = 700;
constexpr int kNoAddressMapId = 97;
constexpr int kMsgWriteFailed = 475;
constexpr int kMsgDeviceType = 603; // "Device Type: " of the status bar
constexpr int kMsgPanelType = 604;  // "ZQ Type: " of the status bar
} // namespace

void MmPLCSetClick(PageHost& host)
{
    const ProjectDoc& doc = host.Doc();
    if (doc.MachineId == kNoAddressMapId) {
        ShowMsg(host.Ask(), kMsgDeviceNotSupported);
        return;
    }
    LxTypeCore* model = host.Model();
    if (!model)
        return;
    // The map reads and rewrites the references of every stored page, at its OK and as it drops
    // what a controller without bit devices can not take: every open window goes into its record
    // first, and the map does not open while one can not be stored (the window named), where
    // the conversion left that window's objects at the old addresses, to be stored over the
    // converted record.
    if (!doc.TakeOpenEdits())
        return;
    TFrmPLCAddrMap dlg(host.Window(), host.Ask(), host.Ops(), *model, doc.LangIndex);
    dlg.OpenPage = [&host] {
        const THmPage* page = LivePage(host);
        return page ? page->Data().PgIndex : -1;
    };
    dlg.ReloadOpenWindows = [&host] {
        if (PageEditor* pages = host.PageEd())
            pages->ReloadOpenPages(PageEditor::Rewritten::Pictures);
    };
    const std::int16_t source = doc.MachineId;
    ExecModal(host.Ask(), &dlg);
    if (dlg.Applied) {
        // The project's table is now the new model's; the open windows' address texts follow it.
        // The same model keeps the table it has, and the project its ports as they are.
        if (doc.MachineId != source)
            model->SelectChangedMachine();
        dlg.ReloadOpenWindows();
    }
    ShowModelStatus(host);
    if (host.Inspector() && host.Inspector()->isVisible())
        host.Inspector()->FormShow();
}

void ShowModelStatus(PageHost& host)
{
    const LxTypeCore* model = host.Model();
    if (!model)
        return;
    const ProjectDoc& doc = host.Doc();
    host.SetStatusText(3, Msg(kMsgDeviceType) + AnsiToQString(model->MachineCaptionOf(doc.MachineId)));
    const std::size_t index = static_cast<std::size_t>(std::max<int>(doc.PanelModelIndex, 0));
    host.SetStatusText(4, Msg(kMsgPanelType) +
                              (index < model->ModelNames.size() ? AnsiToQString(model->ModelNames[index]) : QString()));
}

std::string CaptionListPath(const QWidget& form)
{
    static const char* const kExt[] = {".CHT", ".CHS", ".ENU"};
    const int lang = std::clamp(form.property("Tag").toInt(), 0, 2);
    return UserDir(UserFolder::Data) + "Lan/" + form.objectName().toStdString() + kExt[lang];
}

std::string CaptionListText(QWidget& form)
{
    // In the code page of the form's language, as the caption files are.
    ScopedCodePage cp(LangCodePage(std::clamp(form.property("Tag").toInt(), 0, 2)));
    std::string text;
    for (const CaptionLine& line : FormCaptionLines(&form))
        text += line.key + "=" + QStringToAnsi(line.text) + "\n";
    return text;
}

bool WriteLanguageFiles(Prompt& prompt, QWidget& form)
{
    const std::string path = CaptionListPath(form);
    FileError error;
    if (WriteFileAtomic(path, CaptionListText(form), &error))
        return true;
    ShowError(prompt, Msg(kMsgWriteFailed) + QStringLiteral("\n") + FileErrorText(error));
    return false;
}

void InstallShellTools(PageHost& host)
{
    CommandPanel& items = host.Commands();
    // Items the design keeps without behaviour: the message window's item, the PLC range item
    // (shown for the second panel model only), and the hidden characters, range test and file
    // check items.
    for (const char* n : {"MmMsgShow", "MmPLCRangeSet", "MmChar", "MmTestPLCRange", "MmChkFile"})
        items.Wire(n, [] {});
    items.Wire("MmWriteLan", [&host] {
        QWidget& window = *host.Window();
        window.setProperty("Tag", host.Doc().LangIndex);
        WriteLanguageFiles(host.Ask(), window);
    });
    items.Wire("MmPLCSet", [&host] { MmPLCSetClick(host); });
}

} // namespace kes
