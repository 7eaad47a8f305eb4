// The main window's side of the panel link: what the transfer engine and the transfer
// commands take from the window, the communication menu and the end of an upload.
#include "app/shell/tkhm_comm.h"
#include "app/shell/tkhm_hosts.h"

#include "app/comm/portnames.h"
#include "app/comm/projectlink.h"
#include "app/comm/qtlinkport.h"
#include "app/commui/linkmessage.h"
#include "app/commui/tcomprogbar.h"
#include "app/commui/tcomset.h"
#include "app/commui/tfrmhmiproto.h"
#include "app/editor/pageeditor.h"
#include "app/editor/screeneditor.h"
#include "app/editor/thmpage.h"
#include "app/inspector/tdlgprop.h"
#include "app/project/headerlib.h"
#include "app/project/linkrewrite.h"
#include "app/project/memimage.h"
#include "app/project/prjcheck.h"
#include "app/projectui/prjcommands.h"
#include "app/projectui/tfrmmsgshow.h"
#include "app/projectui/tlxtype.h"
#include "app/shell/tkhm.h"
#include "app/ui/errortext.h"
#include "app/ui/msgtable.h"
#include "app/ui/prompt.h"
#include "platform/codepage.h"
#include "platform/gdi.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QToolBar>

#include <algorithm>

namespace kes {

namespace {

constexpr int kMsgOverMemory = 26;
constexpr int kMsgTransfer = 80;

LinkOptions OptionsOf(const TKhm& khm)
{
    LinkOptions o;
    o.timeOutTicks = khm.Doc().ReplyTimeoutTicks;
    o.timeOutEnabled = khm.Doc().ReplyTimeOutOn;
    return o;
}

bool AskTransfer(Prompt& prompt) { return ShowMessage(prompt, Msg(kMsgTransfer), Buttons::YesNo) == Answer::Yes; }

// What the start-up screen and user-menu editor of the window draws.
class EditorPictures : public ScreenPictures {
public:
    explicit EditorPictures(TKhm& khm) : khm_(khm) {}
    ScreenSend StartScreenPicture() override { return Sent(khm_.Screens()->StartScreenPicture()); }
    ScreenSend UserMenuPictures() override { return Sent(khm_.Screens()->UserMenuPictures()); }

private:
    static ScreenSend Sent(ScreenEditor::ScreenPicture p)
    {
        using Content = ScreenEditor::ScreenPicture::Content;
        using Refusal = ScreenSend::Refusal;
        const Refusal why = p.What == Content::Whole   ? Refusal::None
                            : p.What == Content::Empty ? Refusal::Empty
                                                       : Refusal::ReadInPart;
        return {why, why == Refusal::None ? std::move(p.Picture) : Bytes{}};
    }

    TKhm& khm_;
};

} // namespace

MainCommLink::MainCommLink(TKhm& khm)
    : khm_(khm), port_(std::make_unique<QtLinkPort>()), editorPictures_(std::make_unique<EditorPictures>(khm)),
      pictures_(editorPictures_.get()), host_(khm.Ops(), khm.Ask(), Parts()), engine_(*port_, host_, OptionsOf(khm)),
      preparer_(*port_, khm.Ask()),
      commands_(khm.Ops(), khm.Ask(), preparer_, engine_, Steps(), [this] { return port_->Settings().baud; }),
      dialer_(*port_, [this] { return OpenLink(khm_.Ask(), *port_); })
{
    dialer_.CallUp = [this] { preparer_.MarkModemChecked(); };
}

void MainCommLink::SetTickMs(int ms)
{
    engine_.Options().tickMs = ms;
    preparer_.SetTickMs(ms);
}

void MainCommLink::Stop()
{
    commands_.Shutdown();
    engine_.Abort();
    dialer_.Shutdown();
    port_->Close();
}

PageData* MainCommLink::ActivePage() { return khm_.Going() ? nullptr : khm_.PageEd()->CurrentPageForEdit(); }

bool MainCommLink::InspectorShown() const { return khm_.View().ObjInspectorOn && khm_.Inspector(); }

MainLinkParts MainCommLink::Parts()
{
    MainLinkParts p;
    p.loadModelData = [this](std::uint8_t variant) {
        if (!khm_.LxType())
            return;
        khm_.LxType()->MemMapVariant = variant;
        khm_.LxType()->LoadModelData();
    };
    // An upload reads its panel apart from the open project, which goes only once the upload
    // reads as a project and the user lets it go.
    p.uploadMemoryMap = [this](std::uint8_t model, std::uint8_t variant) {
        uploadChecker_ = std::make_unique<UploadChecker>(khm_.Doc().AppDir);
        return uploadChecker_->MemoryMapOf(model, variant);
    };
    p.checkUpload = [this](const UploadResult& r) {
        if (!uploadChecker_)
            uploadChecker_ = std::make_unique<UploadChecker>(khm_.Doc().AppDir);
        const UploadProblem problem = uploadChecker_->Check(r);
        uploadChecker_.reset();
        return problem;
    };
    p.closeProjectForUpload = [this] {
        if (!khm_.Doc().IsKeypadType() && !khm_.CloseProjectQuery())
            return false;
        khm_.Ops().ClearPageOffsets();
        khm_.CloseProject();
        return true;
    };
    p.downloadImage = [this] { return DownloadImageOf(khm_.Ops()); };
    p.pageCount = [this] { return khm_.Doc().PgDataList.size(); };
    p.enableUpDown = [this] { return khm_.Doc().EnableUpDown; };
    // Its check mark follows (TKhm::DocChanged).
    p.setEnableUpDown = [this](bool on) { khm_.Ops().TakeUploadedUpDown(on); };
    // What was refused sends nothing: the engine ends such a transfer before it writes.
    p.screenImage = [this](TransferKind kind) { return pictures_ ? ScreenToSend(kind).Pictures : Bytes{}; };
    p.selectMachine = [this] {
        if (!khm_.LxType())
            return;
        // What the device table and model data of the uploaded controller lack is shown once
        // the upload has made its project.
        NoteModelWarnings(khm_.LxType()->SelectMachine());
        khm_.LxType()->SelectMachineInBoxes(khm_.Doc().MachineId);
        NoteModelWarnings(khm_.LxType()->LoadModelData());
    };
    p.rebuildProject = [this](UploadResult& r) {
        RebuildUploadedProject(r);
        QTimer::singleShot(0, &khm_, [this] { ReportFileProblems(khm_.Ask()); });
    };
    p.status = [this](int panel, const QString& text) { khm_.SetStatusText(panel, text); };
    p.formActivate = [this] { khm_.FormActivate(); };
    p.modelName = [this](int index) {
        const TLxType* model = khm_.LxType();
        return model && index >= 0 && static_cast<std::size_t>(index) < model->ModelNames.size()
                   ? AnsiToQString(model->ModelNames[static_cast<std::size_t>(index)])
                   : QString::number(index);
    };
    return p;
}

TransferCommandSteps MainCommLink::Steps()
{
    TransferCommandSteps st;
    st.storeKeySettings = [this] { return khm_.StoreKeySettings(); };
    st.buildImage = [this] { return khm_.Ops().RebuildImage(); };
    st.takeOpenEdits = [this] { return TakeOpenEdits(); };
    st.pagesWhole = [this] { return !RefuseUnreadPages(khm_.ProjectHost()); };
    st.showProgress = [this] { ShowProgressWindow(); };
    st.closeProgress = [this] {
        if (host_.ProgressWindow)
            host_.ProgressWindow->close();
        host_.ProgressWindow = nullptr;
    };
    return st;
}

void MainCommLink::ShowProgressWindow()
{
    if (host_.ProgressWindow)
        host_.ProgressWindow->close();
    TComProgBarLock lock;
    for (const char* name :
         {"Mmfile", "MmEdit", "MmCompile", "MmEle", "MmView", "MmCom", "MmPageSet", "MmGlobalSet", "MmTool"})
        lock.menus.emplace_back(khm_.Action(name));
    for (QToolBar* bar :
         {khm_.EditToolBar(), khm_.PosTooBar(), khm_.ObjToolBar(), khm_.GeomToolBar(), khm_.PostSetToolBar()})
        lock.toolBars.emplace_back(bar);
    host_.ProgressWindow = new TComProgBar(&khm_, std::move(lock), khm_.Doc().LangIndex);
    host_.ProgressWindow->show();
}

// The inspector's pending edit goes into the object and every open window into its record
// before the image is sent; the object is then let go, so that nothing edits it while the
// transfer runs.
bool MainCommLink::TakeOpenEdits()
{
    if (!khm_.Doc().TakeOpenEdits())
        return false;
    if (!InspectorShown())
        return true;
    PageData* page = ActivePage();
    if (page && page->CurObj && page->CurObj->Selected) {
        TLxObj* obj = page->CurObj;
        obj->SetSelected(false);
        std::erase(page->SelList, obj);
        page->CurObj = nullptr;
        // The window tells of the object no more: the status bar's object panel, the edit tools.
        if (THmPage* window = khm_.PageEd()->Current())
            window->EditStateRefresh();
    }
    khm_.Inspector()->FormShow();
    return true;
}

void MainCommLink::RebuildUploadedProject(UploadResult& r)
{
    const HeaderLib lib;
    // The engine has checked the offsets against the image and the area; what it let through
    // always fits.
    if (!TakeUploadedProject(khm_.Ops(), r, lib.Decoders()))
        return;
    // A new name: saving must never put the panel's project over the files of the one closed.
    khm_.MakeNewPrjName();
    khm_.SaveDlg().FileName.clear();
    khm_.setWindowTitle(AnsiToQString(khm_.Doc().WindowCaption(khm_.OpenDlg().FileName)));
    if (khm_.Doc().IsKeypadType()) {
        khm_.ShowKeySettings();
    } else {
        if (!khm_.Doc().PgDataList.empty())
            khm_.PageEd()->LoadPageWindow(0);
        khm_.LoadLayout();
        const CheckResult c = CheckWithCaptions(khm_.Doc(), khm_);
        khm_.ProjectHost().ShowCheckResult(c);
        khm_.Ops().BuildImage();
        // The open project now, as a new one: the close before the upload stopped the timer.
        khm_.StartWorkingCopies();
    }
    // The command state follows once the upload's batch ends (MainLinkHost::ApplyUpload).
    khm_.ShowModelStatus();
}

void MainCommLink::MmComClick()
{
    const ComMenuEnabled e = ComMenuState(khm_.Doc().MachineId, khm_.View().EditMode(), khm_.Doc().PgDataList.size());
    if (e.byMainWindow) {
        khm_.SetMainToolsEnabled();
        return;
    }
    for (const char* n : {"MmComWrt", "TbComWrt"})
        khm_.SetItemEnabled(n, e.comWrt);
    for (const char* n : {"MmComRead", "TbComRead"})
        khm_.SetItemEnabled(n, e.comRead);
    khm_.SetItemEnabled("MmUserStart", e.userStart && pictures_);
    khm_.SetItemEnabled("MmUserMenu", e.userMenu && pictures_);
}

ScreenSend MainCommLink::ScreenToSend(TransferKind kind)
{
    return kind == TransferKind::UserMenu ? pictures_->UserMenuPictures() : pictures_->StartScreenPicture();
}

bool MainCommLink::ScreenSendable(TransferKind kind)
{
    // What is sent is what the screens' records read back: every open window is stored first,
    // as for a download of the pages, and nothing is sent while one can not be.
    if (!khm_.Doc().TakeOpenEdits())
        return false;
    const ScreenSend::Refusal why = ScreenToSend(kind).Why;
    if (why == ScreenSend::Refusal::None)
        return true;
    ShowError(khm_.Ask(), ScreenRefusalText(kind, why));
    return false;
}

void MainCommLink::MmUserStartClick()
{
    if (engine_.Busy() || !pictures_ || !ScreenSendable(TransferKind::StartScreen) || !AskTransfer(khm_.Ask()))
        return;
    commands_.StartScreenTransfer(TransferKind::StartScreen);
}

void MainCommLink::MmUserMenuClick()
{
    if (engine_.Busy() || !pictures_ || !ScreenSendable(TransferKind::UserMenu) || !AskTransfer(khm_.Ask()))
        return;
    // Each page is a picture of the whole panel at a bit per dot; the area's end is exclusive.
    const std::int64_t w = khm_.LxType() ? khm_.LxType()->PanelWidth : 0;
    const std::int64_t h = khm_.LxType() ? khm_.LxType()->PanelHeight : 0;
    const std::int64_t size = static_cast<std::int64_t>(khm_.Doc().ImagePgDataList.size()) * w * h / 8;
    if (size > std::int64_t(khm_.Doc().MainMenuEnd) - khm_.Doc().MainMenuAddr) {
        ShowMsg(khm_.Ask(), kMsgOverMemory);
        return;
    }
    commands_.StartScreenTransfer(TransferKind::UserMenu);
}

void MainCommLink::MmComNumClick()
{
    if (PortInUse())
        return;
    port_->Close();
    TComSet form(&khm_, khm_.Ask(), port_->Settings(), khm_.Ops());
    if (ExecModal(khm_.Ask(), &form) == QDialog::Accepted)
        portNumber_ = static_cast<std::uint16_t>(PortNumberOf(port_->Settings().name, SerialPortNames()));
}

void MainCommLink::MmHMIProtoClick()
{
    // OK rewrites the references of every stored page: every open window goes into its record
    // first, and the dialog does not open while one can not be stored (the window named).
    if (!khm_.Doc().TakeOpenEdits())
        return;
    HmiProtoHooks hooks;
    hooks.rewriteLivePage = [this](const LinkRewrite& rw) {
        THmPage* window = nullptr;
        if (PageData* page = ActivePage(); page && khm_.View().EditMode() == Editing::Pages) {
            RewriteLivePageLinks(*page, rw);
            window = khm_.PageEd()->Current();
        }
        // The other open page windows show their records as rewritten.
        khm_.PageEd()->ReloadOpenPages(PageEditor::Rewritten::Objects, window);
    };
    hooks.refreshInspector = [this] {
        const PageData* page = ActivePage();
        if (InspectorShown() && page && page->CurObj) {
            khm_.Inspector()->ObjToProp();
            khm_.Inspector()->AdvStrGrid->GridInitial();
        }
    };
    TFrmHMIProto form(&khm_, khm_.Ops(), std::move(hooks));
    ExecModal(khm_.Ask(), &form);
}

} // namespace kes

void TKhm::InstallCommLink()
{
    link_ = std::make_shared<kes::MainCommLink>(*this);
    kes::MainCommLink* link = link_.get();
    for (const char* n : {"MmComWrt", "TbComWrt"})
        Wire(n, [link] {
            if (!link->Dialer().Busy())
                link->Commands().MmComWrtClick();
        });
    for (const char* n : {"MmComRead", "TbComRead"})
        Wire(n, [link] {
            if (!link->Dialer().Busy())
                link->Commands().MmComReadClick();
        });
    Wire("MmUserStart", [link] {
        if (!link->Dialer().Busy())
            link->MmUserStartClick();
    });
    Wire("MmUserMenu", [link] {
        if (!link->Dialer().Busy())
            link->MmUserMenuClick();
    });
    Wire("MmPLCMoni", [link] { link->Preparer().PrepareLink([](bool) {}); });
    Wire("MmComNum", [link] { link->MmComNumClick(); });
    Wire("MmHMIProto", [link] { link->MmHMIProtoClick(); });
    OnMenuShow("MmCom", [link] { link->MmComClick(); });
    Wire("MmTimeOut", [this, link] {
        ops_.SetReplyTimeOut(!doc_.ReplyTimeOutOn);
        link->Engine().Options().timeOutEnabled = doc_.ReplyTimeOutOn;
    });
    kes::InstallCommWindows(*this, *link);
}

void TKhm::StopLink()
{
    if (link_)
        link_->Stop();
}
