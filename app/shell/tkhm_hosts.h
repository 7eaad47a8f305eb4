#pragma once
// The main window as the host of what it holds: its page windows and the project document.
#include "app/editor/pagehost.h"
#include "app/print/reportcontext.h"
#include "app/project/dochost.h"
#include "app/projectui/prjhost.h"
#include "app/shell/shellwindows.h"
#include "app/ui/fileopener.h"

#include <memory>

class TKhm;

namespace kes {

// The context of the running program: the main window's project, the new-project form's codec,
// the given page, and the menu and tool bar states as they are now.
DialogContext MainDialogContext(TKhm& k, PageData* page);
// The reports' context: the main window's project, the new-project form, the captions of its menu items
// in the language in force, the project's folder, its opener and screens.
ReportContext MainReportContext(TKhm& k);

// The window's opener, which its commands hold: the desktop's, unless another was put in (a
// test's, which records what would be opened).
class MainFileOpener : public FileOpener {
public:
    void Open(const QString& path, NotShown notShown) override
    {
        other_ ? other_->Open(path, std::move(notShown)) : desktop_.Open(path, std::move(notShown));
    }
    bool Start(const QString& program, const QStringList& args) override
    {
        return other_ ? other_->Start(program, args) : desktop_.Start(program, args);
    }
    void Use(std::unique_ptr<FileOpener> other) { other_ = std::move(other); }

private:
    DesktopFileOpener desktop_;
    std::unique_ptr<FileOpener> other_;
};

class MainPageHost : public PageHost {
public:
    explicit MainPageHost(TKhm& khm) : khm_(khm) {}

    const ProjectDoc& Doc() override;
    DocOps& Ops() override;
    const ViewState& View() override;
    void SetEditMode(Editing mode) override;
    LxTypeCore* Model() const override;
    CommandPanel& Commands() override;
    const FormRunner& Forms() const override;
    QWidget* Window() override;
    Prompt& Ask() override;
    QFont MainFont() const override;
    DialogContext DialogContextFor(PageData* page) override;
    std::string* PictureFolder() override;
    bool LinkBusy() const override;
    QWidget* StartScreenWindow() const override;
    PageEditor* PageEd() const override;
    TImagePage* StartScreenEditor() const override;
    TDlgProp* Inspector() const override;
    void PointerTool() override;
    void EnableObjToolBar(bool enable) override;
    void SetObjEditTools(bool enable) override;
    void ShowToolsForObj(const TLxObj* obj) override;
    int LineWidth() const override;
    TPenStyle LinePattern() const override;
    void TakeLineStyle(int width, TPenStyle pattern) override;
    TextOrPicture ChosenTextOrPicture() const override;
    void TakeTextOrPicture(TextOrPicture tool) override;
    void ShowZoomState(int zoom) override;
    void SetStatusText(int panel, const QString& text) override;
    void SaveLayout() override;
    void LoadLayout() override;
    void HideClick() override;
    void PageNumWriteClick() override;

private:
    TKhm& khm_;
};

class MainProjectHost : public ProjectCommandsHost {
public:
    explicit MainProjectHost(TKhm& khm);

    LxTypeCore* Model() const override;
    CommandPanel& Commands() override;
    PageWindows& Pages() override;
    QWidget* Window() override;
    FileOpener& Opener() override;
    void CloseProject() override;
    bool CloseProjectQuery() override;
    void LoadLayout() override;
    void StartAutoSave() override;
    void AddRecentFile(const std::string& path) override;
    void RefreshRecentFileItems() override;
    void SetEditMode(Editing mode) override;
    void MmAddPgClick() override;
    void MmClosePrjClick() override;
    void ShowOpenedProject(int portNumber) override;
    std::uint8_t PortNumber() const override;
    std::uint32_t Baud() const override;
    void ShowKeySettings() override;
    bool StoreKeySettings() override;
    void ShowCheckResult(const CheckResult& check) override;

private:
    TKhm& khm_;
};

class MainDocHost : public DocHost {
public:
    explicit MainDocHost(TKhm& khm) : khm_(khm) {}

    bool StoreActivePage() override;
    bool StoreStartScreen() override;
    bool StoreOpenWindows(StoreTelling telling) override;
    void TakePendingEdit() override;
    void ShowMsg(int n) override;
    Editing EditMode() const override;
    void SetEditMode(Editing m) override;

private:
    TKhm& khm_;
};

// The main window's own makers of other subsystems' windows: the page tree and the inspector
// (tkhm_toolwindows.cpp), the key settings (tkhm_commwin.cpp).
class MainShellWindows : public ShellWindows {
public:
    explicit MainShellWindows(TKhm& khm) : khm_(khm) {}

    QWidget* CreatePageTree() override;
    QWidget* CreateObjInspector() override;
    QWidget* CreateKeySetting() override;

private:
    TKhm& khm_;
};

} // namespace kes
