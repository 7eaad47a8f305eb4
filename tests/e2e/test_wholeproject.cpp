// The commands that read or write the whole project (save, save as, the close's and the quit's
// Yes, compile, download, the simulator's file, print, the object table) first store every open
// window: a page window current or not, the start-up screen's. While one can not be stored
// (it would not read back whole) each refuses and names it, writes and builds nothing, opens no
// dialog, and the project stays modified; once the window can be stored, a save takes the edit.
// The user menu's commands (its save, save as, the close's and quit's Yes, its download) do the
// same with its screens' windows. The commands that rewrite every stored page (the address map,
// the panel protocol, the Up and Down keys, a parameter register) take the same step, and then
// every open page window shows its rewritten record; the page list, which previews the records
// and rewrites none, names such a window and opens. One action names such a window once,
// however many of its steps try to leave or store it; the working copy, which runs unasked,
// names it once until it stores whole again and holds its last whole record meanwhile.
// What is built for the panel (a compile, a download whether compiled or not, the simulator's
// file) is refused while a stored page does not read back whole, the page named; changed, the
// page stores as it shows and builds.
#include "e2efixture.h"

#include "app/commui/tfrmhmiproto.h"
#include "app/dialogs/tfrmparaset.h"
#include "app/editor/screeneditor.h"
#include "app/editor/timagepage.h"
#include "app/project/prjfile.h"
#include "app/project/usermenu.h"
#include "app/projectui/prjcommands.h"
#include "app/projectui/tfrmplcaddrmap.h"
#include "app/projectui/tlxtype.h"
#include "app/projectui/tpglistfrm.h"
#include "app/shell/tkhm.h"
#include "app/shell/tkhm_hosts.h"
#include "app/ui/msgtable.h"
#include "objects/tlxval.h"
#include "platform/bytes.h"
#include "platform/fileio.h"
#include "tests/decoder/recbuild.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QSpinBox>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace kes::test {
namespace {

constexpr int kMsgCompiled = 63;
constexpr int kMsgTransferAsk = 80;
constexpr int kMsgStoreNotWhole = 1305;
constexpr int kMsgPagesNotWhole = 1306;

// Where the window that can not be stored stands when the command runs.
enum class Where { CurrentPage, PageLeft, StartScreen, StartScreenLeft };

class WholeProject : public E2ETest {
protected:
    void TearDown() override
    {
        Drive(nullptr);
        E2ETest::TearDown();
    }

    // The project file at path with its start-up screen file beside it, as they stand.
    Bytes FilesNow(const std::string& path) const
    {
        Bytes all;
        for (const std::string& file : {path, path.substr(0, path.size() - 4) + ".Sta"}) {
            Bytes b;
            ReadFileLimited(file, 1u << 24, b, nullptr, nullptr);
            all.insert(all.end(), b.begin(), b.end());
            all.push_back(0xA5);
        }
        return all;
    }
    // A file's bytes; none when it is not there.
    static Bytes FileBytes(const std::string& path)
    {
        Bytes b;
        ReadFileLimited(path, 1u << 24, b, nullptr, nullptr);
        return b;
    }
    // Every message shown, for a failure's text.
    std::string Shown() const
    {
        std::string all;
        for (const QString& m : prompt.shown)
            all += m.toStdString() + " | ";
        return all;
    }
    std::string SimFile() const { return Main()->Doc().WriteDir() + Main()->Doc().PrjName + ".sim"; }
    // Whether a message shown begins with text; how many do.
    bool Said(const QString& text) const { return TimesSaid(text) > 0; }
    int TimesSaid(const QString& text) const
    {
        return static_cast<int>(std::count_if(prompt.shown.begin(), prompt.shown.end(),
                                              [&](const QString& m) { return m.startsWith(text); }));
    }
    // How many messages named the window that can not be stored.
    int TimesNamed() const { return TimesSaid(Msg(kMsgStoreNotWhole).arg(name_)); }
    void ShowComMenu() { emit Main()->findChild<QMenu*>(QStringLiteral("MmCom_menu"))->aboutToShow(); }

    // A saved project with an edit since on a window that can not be stored: a static picture
    // one panel pixel wider than its picture (as a fault of the program once left one) does not
    // read back whole. The window is then left as where says. The project holds pages pages,
    // page 0's window the current one, and what before made on page 0 as saved.
    void Prepare(Where where, int pages = 1, const std::function<void()>& before = {})
    {
        NewProject();
        for (int i = 1; i < pages; ++i)
            Trigger("TbAddPg");
        Editor()->LoadPageWindow(0);
        if (before) {
            ASSERT_NO_FATAL_FAILURE(before());
        }
        // The files of the case before are replaced.
        prompt.answers = {Answer::Yes};
        Trigger("MmSave");
        prompt.answers.clear();
        ASSERT_EQ(Main()->Doc().Modified, 0);
        const bool screen = where == Where::StartScreen || where == Where::StartScreenLeft;
        window_ = CurPage();
        if (screen) {
            Trigger("MmStartPg");
            window_ = Main()->Screens()->FirstPage();
            ASSERT_NE(window_, nullptr);
        }
        Drive(window_);
        QApplication::processEvents();
        picture_ = DrawWith("TbStBmp", At(10, 10), At(30, 30));
        ASSERT_NE(picture_, nullptr);
        ASSERT_NE(DrawWith("TbStTxt", At(40, 4), At(60, 12)), nullptr);
        Trigger("tbPointTo");
        step_ = StepX();
        Widen(step_);
        Drive(nullptr);
        if (where == Where::PageLeft) {
            Trigger("TbAddPg");
            ASSERT_NE(CurPage(), window_);
            ASSERT_TRUE(static_cast<THmPage*>(window_)->Live()) << "the page left was not kept live";
        } else if (where == Where::StartScreenLeft) {
            Editor()->LoadPageWindow(0);
            ASSERT_EQ(Main()->View().EditMode(), Editing::Pages);
            ASSERT_EQ(Main()->Screens()->FirstPage(), window_);
        }
        ASSERT_EQ(Main()->Doc().Modified, 1);
        name_ = window_->windowTitle();
    }
    void Widen(int by)
    {
        // A window read again from its record holds other objects: this one is gone.
        const std::vector<TLxObj*>& objects = window_->Data().ObjList;
        ASSERT_NE(std::find(objects.begin(), objects.end(), picture_), objects.end()) << "the window lost its edits";
        picture_->Width += by;
        picture_->OWidth = picture_->Width;
        picture_->RecordSelRgn();
    }

    // The address map's dialog answered: the controller of machine id target chosen (a
    // question it asks answered as prompt.answers say), then OK.
    static std::function<void(QDialog&)> MapTo(int target)
    {
        return [target](QDialog& d) {
            auto& map = dynamic_cast<TFrmPLCAddrMap&>(d);
            map.FormShow();
            map.CB_PLCType->setCurrentIndex(Main()->LxType()->MachineIndexOf(target));
            map.BtnOKClick();
        };
    }
    // A numeric display of the sample controller's word D0 on the current page.
    void DrawDisplay()
    {
        ASSERT_NE(DrawWith("TbVal", At(2, 40), At(30, 50)), nullptr);
        Trigger("tbPointTo");
    }
    // Every stored page's record as it stands.
    std::vector<Bytes> Records() const
    {
        std::vector<Bytes> all;
        for (const auto& page : Main()->Doc().PgDataList)
            all.push_back(page->Data);
        return all;
    }

    TEditPage* window_ = nullptr;
    TLxObj* picture_ = nullptr;
    int step_ = 0;
    QString name_;
};

// The window that can not be stored, by where it stands.
struct Window {
    const char* name;
    Where where;
};

void PrintTo(const Window& w, std::ostream* out) { *out << w.name; }

class OpenWindows : public WholeProject, public ::testing::WithParamInterface<Window> {};

TEST_P(OpenWindows, EveryCommandOnTheWholeProjectRefusesWhileOneCanNotBeStored)
{
    const Where where = GetParam().where;
    const std::string other = Path("Other.zqf");
    const auto answerFile = [&](QDialog& d) {
        static_cast<QFileDialog&>(d).selectFile(QString::fromStdString(other));
        d.done(QDialog::Accepted);
    };
    // Where a command is offered: anywhere, not while the start-up screen is at work, or only then.
    enum Offered { Anywhere, NotOnStartScreen, OnStartScreen };
    const struct {
        const char* name;
        Offered offered;
        std::function<void()> run;
    } commands[] = {
        {"save", Anywhere, [&] { Trigger("MmSave"); }},
        {"save as", Anywhere,
         [&] {
             prompt.onExec = answerFile;
             Trigger("MmSaveAs");
         }},
        {"close, Yes", Anywhere,
         [&] {
             prompt.answers = {Answer::Yes};
             Trigger("MmClosePrj");
         }},
        {"compile", NotOnStartScreen, [&] { Trigger("MmTranslate"); }},
        // Compiled on the question, the transfer declined.
        {"download", NotOnStartScreen,
         [&] {
             ShowComMenu();
             prompt.answers = {Answer::Yes, Answer::No};
             Trigger("MmComWrt");
         }},
        // The transfer declined.
        {"send the start-up screen", OnStartScreen,
         [&] {
             ShowComMenu();
             prompt.answers = {Answer::No};
             Trigger("MmUserStart");
         }},
        {"simulator file", Anywhere, [&] { MmSimClick(Main()->ProjectHost(), false); }},
        {"print", Anywhere, [&] { Trigger("MmPrintmmPg"); }},
        {"print the start-up screen", Anywhere, [&] { Trigger("MmPrintStartPg"); }},
        {"object table", Anywhere, [&] { Trigger("MmPgDataSave"); }},
        // Another controller chosen and OK pressed, once its dialog opens.
        {"address map", NotOnStartScreen,
         [&] {
             prompt.onExec = MapTo(3);
             Trigger("MmPLCSet");
         }},
        {"quit, Yes", Anywhere,
         [&] {
             prompt.answers = {Answer::Yes};
             EXPECT_FALSE(Main()->FormClose());
         }},
    };
    for (const auto& c : commands) {
        if ((c.offered == NotOnStartScreen && where == Where::StartScreen) ||
            (c.offered == OnStartScreen && where != Where::StartScreen))
            continue;
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(Prepare(where));
        const std::string saved = Main()->SaveDlg().FileName;
        const Bytes file = FilesNow(saved);
        ASSERT_GT(file.size(), 2u);
        std::remove(SimFile().c_str());
        prompt.shown.clear();
        const int dialogs = prompt.execCount;

        c.run();
        QApplication::processEvents();
        prompt.onExec = nullptr;
        prompt.answers.clear();

        EXPECT_EQ(TimesNamed(), 1) << "the window was not named once";
        EXPECT_EQ(prompt.execCount, dialogs) << "a dialog opened";
        EXPECT_FALSE(Said(Msg(kMsgCompiled)));
        EXPECT_FALSE(Said(Msg(kMsgTransferAsk)));
        EXPECT_EQ(Main()->Doc().Modified, 1);
        EXPECT_EQ(Main()->Doc().Compiled, 0);
        EXPECT_TRUE(FilesNow(saved) == file) << "the project's files were written";
        EXPECT_FALSE(QFile::exists(QString::fromStdString(other)));
        EXPECT_FALSE(QFile::exists(QString::fromStdString(SimFile())));
        const bool open = !Main()->Doc().PgDataList.empty();
        EXPECT_TRUE(open) << "the project closed";
        if (!open)
            continue;

        // Stored once it reads back whole: the save goes through.
        Widen(-step_);
        prompt.shown.clear();
        Trigger("MmSave");
        EXPECT_FALSE(Said(Msg(kMsgStoreNotWhole).arg(name_)));
        EXPECT_EQ(Main()->Doc().Modified, 0);
        EXPECT_FALSE(FilesNow(saved) == file) << "the edit was not saved";
    }
}

INSTANTIATE_TEST_SUITE_P(Where, OpenWindows,
                         ::testing::Values(Window{"CurrentPage", Where::CurrentPage},
                                           Window{"PageLeftForAnother", Where::PageLeft},
                                           Window{"StartScreen", Where::StartScreen},
                                           Window{"StartScreenLeftForAPage", Where::StartScreenLeft}),
                         [](const ::testing::TestParamInfo<Window>& info) { return std::string(info.param.name); });

// The address map reads and rewrites every stored page's references, so it takes the same
// first step: while an open window can not be stored nothing is converted, the window named and
// left with its edits as they stand, where the current page was reloaded from the record the
// map converted (its edits lost) and a page left for another kept its objects at the old
// addresses, to store them over its converted record later. Once every window stores, each
// open page window shows its objects at the new addresses, and a save keeps them.
TEST_F(WholeProject, TheAddressMapReachesEveryOpenWindowAndNeverOneThatCanNotBeStored)
{
    constexpr std::uint16_t kTagDisplay = 2;
    constexpr std::int32_t kNewCode = 0x300000; // the sample controller's D0 on controller 3: T0
    // The device address page 0's numeric display holds: in its window and in its record.
    const auto windowCode = [&]() -> std::int32_t {
        THmPage* page = Editor()->OpenPageOf(0);
        if (!page || !page->Live())
            return -1;
        for (TLxObj* obj : page->Data().ObjList)
            if (const auto* display = dynamic_cast<const TLxVal*>(obj))
                return display->DevAddrCode;
        return -1;
    };
    const auto recordCode = [&]() -> std::int32_t {
        const Bytes& data = Main()->Doc().PgDataList[0]->Data;
        const std::optional<std::size_t> at = FindRecord(data, kTagDisplay);
        return at ? static_cast<std::int32_t>(GetU32be(data, *at + 14).value_or(0)) : -1;
    };
    for (const Window w : {Window{"current page", Where::CurrentPage}, Window{"page left", Where::PageLeft},
                           Window{"start-up screen left", Where::StartScreenLeft}}) {
        SCOPED_TRACE(w.name);
        ASSERT_NO_FATAL_FAILURE(Prepare(w.where, 1, [&] { DrawDisplay(); }));
        const std::vector<Bytes> records = Records();
        const std::size_t objects = window_->Data().ObjList.size();
        const int width = picture_->Width;
        const int dialogs = prompt.execCount;
        prompt.shown.clear();

        prompt.onExec = MapTo(3);
        Trigger("MmPLCSet");
        EXPECT_EQ(TimesNamed(), 1) << Shown();
        EXPECT_EQ(prompt.execCount, dialogs) << "the map opened";
        EXPECT_EQ(Main()->Doc().MachineId, 87);
        EXPECT_TRUE(Records() == records) << "a record was converted";
        ASSERT_EQ(window_->Data().ObjList.size(), objects) << "the window lost its edits";
        EXPECT_EQ(picture_->Width, width);
        EXPECT_EQ(Main()->Doc().Modified, 1);

        // Stored whole, every open page window takes the conversion.
        Widen(-step_);
        prompt.shown.clear();
        Trigger("MmPLCSet");
        prompt.onExec = nullptr;
        EXPECT_EQ(TimesNamed(), 0) << Shown();
        EXPECT_EQ(Main()->Doc().MachineId, 3);
        EXPECT_EQ(windowCode(), kNewCode);
        EXPECT_EQ(window_->Data().ObjList.size(), objects) << "the window lost its edits";
        Trigger("MmSave");
        EXPECT_EQ(Main()->Doc().Modified, 0);
        EXPECT_EQ(recordCode(), kNewCode);
        EXPECT_EQ(windowCode(), kNewCode);
    }
}

// The other commands that rewrite what every stored page holds (the panel protocol's default
// station, the Up and Down keys made function keys, which show every page, a parameter register,
// which takes every page jump away) take the first step too: while an open window can not be
// stored each refuses, the window named, its dialog not opened, nothing rewritten and the window
// left with its edits, where they rewrote the records and the current page's objects only. Once
// it stores, a page left for another shows the rewrite, where it kept what it held and stored it
// back over its rewritten record.
TEST_F(WholeProject, EveryCommandThatRewritesEveryPageReachesEveryOpenWindowAndNeverOneThatCanNotBeStored)
{
    const auto showMenu = [](const char* menu) {
        emit Main()->findChild<QMenu*>(QString::fromLatin1(menu) + QStringLiteral("_menu"))->aboutToShow();
    };
    const struct {
        const char* name;
        std::function<void()> before; // what the command rewrites, made on page 0
        std::function<void()> run;    // the command, its dialog and question answered
        std::function<bool(const PageData&)> rewritten;
    } commands[] = {
        {"the panel protocol's default station", [&] { DrawDisplay(); },
         [&] {
             prompt.onExec = [](QDialog& d) {
                 auto& form = dynamic_cast<TFrmHMIProto&>(d);
                 form.FormShow();
                 form.ChkBox_UID->setChecked(true);
                 form.UD_UID->setValue(5);
                 form.Ok_BtnClick();
             };
             Trigger("MmHMIProto");
         },
         [](const PageData& page) {
             return std::any_of(page.ObjList.begin(), page.ObjList.end(), [](const TLxObj* obj) {
                 const auto* display = dynamic_cast<const TLxVal*>(obj);
                 return display && display->RefStation == 5;
             });
         }},
        {"the Up and Down keys",
         [&] {
             // A new project keeps the switch as the project before left it.
             if (Main()->Doc().EnableUpDown) {
                 showMenu("MmGlobalSet");
                 Trigger("MmEnableUD");
             }
             showMenu("MmPageSet");
             Trigger("MmHide");
             ASSERT_EQ(CurPage()->Data().PgHide.Hide, 1);
         },
         [&] {
             showMenu("MmGlobalSet");
             prompt.answers = {Answer::Yes};
             Trigger("MmEnableUD");
         },
         [](const PageData& page) { return page.PgHide.Hide == 0; }},
        {"a parameter register",
         [&] {
             showMenu("MmPageSet");
             RunWithDialog("MmPgJump", [](QDialog& d) {
                 Control<QRadioButton>(d, "Bit_Rdo").click();
                 Control<QRadioButton>(d, "DevCond_1").click();
                 Choose(Control<QComboBox>(d, "PgChg_Box"), QStringLiteral("0"));
                 PushButton(d, "AddInBtn");
                 PushButton(d, "CloseBtn");
             });
             ASSERT_EQ(CurPage()->Data().PgJmpList.size(), 1u);
         },
         [&] {
             prompt.onExec = [](QDialog& d) {
                 auto& para = dynamic_cast<TFrmParaSet&>(d);
                 para.DevRefTxt->setText(QStringLiteral("D300"));
                 para.BtnOKClick();
             };
             prompt.answers = {Answer::Yes};
             Trigger("MmParaset");
         },
         [](const PageData& page) { return page.PgJmpList.empty(); }},
    };
    for (const auto& c : commands)
        for (const Window w : {Window{"current page", Where::CurrentPage}, Window{"page left", Where::PageLeft}}) {
            SCOPED_TRACE(std::string(c.name) + ", " + w.name);
            ASSERT_NO_FATAL_FAILURE(Prepare(w.where, 1, c.before));
            const std::vector<Bytes> records = Records();
            const std::size_t objects = window_->Data().ObjList.size();
            const int dialogs = prompt.execCount;
            prompt.shown.clear();

            c.run();
            EXPECT_EQ(TimesNamed(), 1) << Shown();
            EXPECT_EQ(prompt.execCount, dialogs) << "its dialog opened";
            EXPECT_TRUE(Records() == records) << "a record was rewritten";
            ASSERT_EQ(window_->Data().ObjList.size(), objects) << "the window lost its edits";
            EXPECT_FALSE(c.rewritten(window_->Data()));

            // Stored whole, every open page window takes the rewrite, and a save keeps it.
            Widen(-step_);
            prompt.shown.clear();
            c.run();
            prompt.onExec = nullptr;
            prompt.answers.clear();
            EXPECT_EQ(TimesNamed(), 0) << Shown();
            THmPage* page = Editor()->OpenPageOf(0);
            ASSERT_TRUE(page && page->Live());
            EXPECT_TRUE(c.rewritten(page->Data()));
            EXPECT_EQ(page->Data().ObjList.size(), objects) << "the window lost its edits";
            Trigger("MmSave");
            EXPECT_EQ(Main()->Doc().Modified, 0);
            Editor()->LoadPageWindow(0);
            EXPECT_TRUE(c.rewritten(CurPage()->Data())) << "the save put back what the page held";
        }
}

// A page window frozen to its picture shows what its record holds after the map rewrote it:
// the objects a controller without bit devices can not take are gone from every open page, the
// frozen one's picture as well as the current page, where the frozen picture kept them.
TEST_F(WholeProject, TheAddressMapsDropOfBitObjectsLeavesNoOpenWindowShowingThem)
{
    NewProject();
    ASSERT_NE(DrawWith("TbBit", At(10, 10), At(30, 30)), nullptr);
    Trigger("tbPointTo");
    Trigger("TbAddPg");
    ASSERT_NE(DrawWith("TbBit", At(10, 10), At(30, 30)), nullptr);
    Trigger("tbPointTo");
    THmPage* left = Editor()->OpenPageOf(0);
    ASSERT_NE(left, nullptr);
    ASSERT_FALSE(left->Live());
    const QImage withLamp = left->Rendered();

    prompt.answers = {Answer::Yes}; // the objects go
    prompt.onExec = MapTo(4);
    Trigger("MmPLCSet");
    prompt.onExec = nullptr;
    prompt.answers.clear();
    ASSERT_EQ(Main()->Doc().MachineId, 4);
    EXPECT_TRUE(CurPage()->Data().ObjList.empty());
    ASSERT_FALSE(left->Live());
    const QImage shown = left->Rendered();
    EXPECT_FALSE(shown == withLamp) << "the frozen page still shows the object dropped";
    // What the page shows once it is opened from its record and left again.
    Editor()->LoadPageWindow(0);
    EXPECT_TRUE(left->Data().ObjList.empty());
    Editor()->LoadPageWindow(1);
    ASSERT_FALSE(left->Live());
    EXPECT_TRUE(left->Rendered() == shown);
}

// The page list shows the stored pages and previews them from their records, so it takes the
// first step too; as it changes no page's record it still opens. A window that can not be stored
// is named once as the list opens, where a page left for another was previewed from its last
// whole record without a word, and the window keeps its edits; once it stores, the preview of
// its page shows them, where the list showed the page as last stored.
TEST_F(WholeProject, ThePageListNamesAWindowThatCanNotBeStoredOnceAndPreviewsWhatTheWindowsHold)
{
    // The list opened on page 0 (its preview taken) and closed.
    const auto preview = [&] {
        QImage shown;
        prompt.onExec = [&](QDialog& d) {
            auto& list = dynamic_cast<TPgListFrm&>(d);
            list.FormShow();
            list.PgListBx->setCurrentRow(0);
            list.PgListBxClick();
            shown = list.ImgPage->pixmap().toImage();
            d.reject();
        };
        const int dialogs = prompt.execCount;
        Trigger("TbViewPg");
        prompt.onExec = nullptr;
        EXPECT_EQ(prompt.execCount, dialogs + 1) << "the page list did not open";
        return shown;
    };
    const auto blank = [](const QImage& picture) {
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (picture.pixelColor(x, y) != Qt::white)
                    return false;
        return true;
    };
    for (const Window w : {Window{"current page", Where::CurrentPage}, Window{"page left", Where::PageLeft},
                           Window{"start-up screen left", Where::StartScreenLeft}}) {
        SCOPED_TRACE(w.name);
        ASSERT_NO_FATAL_FAILURE(Prepare(w.where));
        const std::size_t objects = window_->Data().ObjList.size();
        prompt.shown.clear();
        const QImage stale = preview();
        EXPECT_EQ(TimesNamed(), 1) << Shown();
        EXPECT_EQ(window_->Data().ObjList.size(), objects) << "the window lost its edits";
        EXPECT_EQ(Main()->Doc().Modified, 1);
        EXPECT_TRUE(blank(stale)) << "page 0 as saved is empty";

        Widen(-step_);
        prompt.shown.clear();
        const QImage stored = preview();
        EXPECT_EQ(TimesNamed(), 0) << Shown();
        // The start-up screen's edits are not on page 0.
        EXPECT_EQ(blank(stored), w.where == Where::StartScreenLeft) << "the preview is not of the window";
    }
}

// Every command that leaves a page window or stores it, however many of its steps try, names a
// window that can not be stored once: Add Page measured the room, left the page and had the new
// page's activation leave it again, three messages for one click.
TEST_F(WholeProject, OneActionNamesAWindowThatCanNotBeStoredOnce)
{
    const struct {
        const char* name;
        Where where;
        int pages;
        std::function<void()> run;
    } actions[] = {
        {"add a page", Where::CurrentPage, 1, [&] { Trigger("TbAddPg"); }},
        {"the next page", Where::CurrentPage, 2, [&] { Trigger("TbNextPg"); }},
        // What the page tree and the page list do with a page chosen that has no window yet.
        {"another page opened", Where::CurrentPage, 1,
         [&] {
             Main()->Ops().AddPage();
             Editor()->LoadPageWindow(1);
         }},
        {"the start-up screen opened", Where::CurrentPage, 1, [&] { Trigger("MmStartPg"); }},
        {"compile", Where::CurrentPage, 1, [&] { Trigger("MmTranslate"); }},
        {"save after the page was left", Where::PageLeft, 1, [&] { Trigger("MmSave"); }},
        {"save on the start-up screen", Where::StartScreen, 1, [&] { Trigger("MmSave"); }},
    };
    for (const auto& a : actions) {
        SCOPED_TRACE(a.name);
        ASSERT_NO_FATAL_FAILURE(Prepare(a.where, a.pages));
        prompt.shown.clear();
        a.run();
        QApplication::processEvents();
        EXPECT_EQ(TimesNamed(), 1) << Shown();
        EXPECT_EQ(Main()->Doc().Modified, 1);
        // Each action is told on its own.
        prompt.shown.clear();
        Trigger("MmSave");
        EXPECT_EQ(TimesNamed(), 1);
        Widen(-step_);
        Trigger("MmSave");
        ASSERT_EQ(Main()->Doc().Modified, 0);
    }
}

// The working copy, written unasked at each interval, opens no message box at each: a window
// that can not be stored is named once, until it stores whole again (a command names it each
// time it runs, and one that did stands for the copy's). The copy holds what stores whole: the
// window's last whole record, its edit once it stores, never a record cut or a page lost.
TEST_P(OpenWindows, TheWorkingCopyNamesAWindowThatCanNotBeStoredOnceAndHoldsItsLastWholeRecord)
{
    const Where where = GetParam().where;
    ASSERT_NO_FATAL_FAILURE(Prepare(where));
    const bool screen = where == Where::StartScreen || where == Where::StartScreenLeft;
    // What the window's record held when it was last stored whole: the save's.
    const auto record = [&]() -> const Bytes& {
        return screen ? Main()->Doc().StartScreenData->Data : Main()->Doc().PgDataList[0]->Data;
    };
    const Bytes saved = record();
    // The working copy's record of the window, as its files hold it.
    const auto copied = [&] {
        const std::string base = Main()->Ops().Hold().HeldWorkingCopy();
        EXPECT_FALSE(base.empty());
        Bytes out;
        if (screen) {
            const Bytes file = FileBytes(base + ".Sta");
            if (file.size() >= 520)
                out.assign(file.begin() + 520, file.end());
            return out;
        }
        const Bytes file = FileBytes(base + ".zqf");
        ParsedProjectFile parsed;
        EXPECT_EQ(ParseProjectFile(file, parsed), ProjectError::None);
        EXPECT_EQ(parsed.Chunks.size(), Main()->Doc().PgDataList.size() + 1) << "a page was lost";
        if (parsed.Chunks.size() > 1)
            out.assign(parsed.Chunks[1].Bytes.begin(), parsed.Chunks[1].Bytes.end());
        return out;
    };
    // A page left for another was named as it was left.
    const int first = where == Where::PageLeft ? 0 : 1;
    const struct {
        const char* name;
        std::function<void()> run;
        int named;         // times the window is named
        bool holdsTheEdit; // the copy holds the window's edit, else its last whole record
    } steps[] = {
        {"a working copy", [&] { Main()->AutoSaveTick(); }, first, false},
        {"the next", [&] { Main()->AutoSaveTick(); }, 0, false},
        {"and the next", [&] { Main()->AutoSaveTick(); }, 0, false},
        {"a save names it", [&] { Trigger("MmSave"); }, 1, false},
        {"a working copy after it", [&] { Main()->AutoSaveTick(); }, 0, false},
        {"stored whole",
         [&] {
             Widen(-step_);
             Main()->AutoSaveTick();
         },
         0, true},
        {"not again",
         [&] {
             Widen(step_);
             Main()->AutoSaveTick();
         },
         1, true},
        {"the next", [&] { Main()->AutoSaveTick(); }, 0, true},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        prompt.shown.clear();
        s.run();
        EXPECT_EQ(TimesNamed(), s.named);
        EXPECT_EQ(prompt.shown.size(), static_cast<std::size_t>(s.named)) << Shown();
        EXPECT_EQ(Main()->Doc().Modified, 1);
        if (s.name == std::string("a save names it"))
            continue;
        const Bytes copy = copied();
        EXPECT_TRUE(copy == record()) << "the copy is not the window's record";
        EXPECT_EQ(copy == saved, !s.holdsTheEdit);
    }
}

// A user-menu screen's window that can not be stored stops every command that writes the user
// menu or sends it, named, as a project's window stops a save: the file is left as it was, the
// user menu stays open and modified; once the window stores whole, the save writes it.
TEST_F(WholeProject, EveryCommandOnTheUserMenuRefusesWhileAScreenCanNotBeStored)
{
    // The menu's first screen holds a static picture, drawn as the start-up screen is drawn.
    NewProject();
    Trigger("MmStartPg");
    Drive(Main()->Screens()->FirstPage());
    ASSERT_NE(DrawWith("TbStBmp", At(10, 10), At(30, 30)), nullptr);
    Trigger("tbPointTo");
    ASSERT_GT(Main()->Screens()->FirstPage()->PgDataSave(), 0);
    const Bytes menu = UserMenuFileOf({Main()->Doc().StartScreenData->Data, {}});
    Drive(nullptr);
    const std::string path = UserMenuWritePath(Main()->Doc(), 0);
    const auto fileNow = [&] { return FileBytes(path); };

    const struct {
        const char* name;
        std::function<void()> run;
    } commands[] = {
        {"save",
         [&] {
             prompt.answers = {Answer::Yes};
             Trigger("MmSave");
         }},
        {"save as",
         [&] {
             prompt.answers = {Answer::Yes};
             MmSaveAsClick(Main()->ProjectHost());
         }},
        {"close, Yes",
         [&] {
             prompt.answers = {Answer::Yes};
             Trigger("MmClosePrj");
         }},
        // The transfer declined.
        {"send the user menu",
         [&] {
             ShowComMenu();
             prompt.answers = {Answer::No};
             Trigger("MmUserMenu");
         }},
        {"quit, Yes",
         [&] {
             prompt.answers = {Answer::Yes};
             EXPECT_FALSE(Main()->FormClose());
         }},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.name);
        QDir().mkpath(QString::fromStdString(path.substr(0, path.rfind('/'))));
        ASSERT_TRUE(WriteFileAtomic(path, std::string(menu.begin(), menu.end()), nullptr));
        // Whatever was open is closed without a save.
        prompt.answers = {Answer::No};
        Trigger("LX041");
        QApplication::processEvents();
        prompt.answers.clear();
        ASSERT_EQ(Main()->View().EditMode(), Editing::UserMenu);
        ASSERT_EQ(Main()->Screens()->MenuWindows().size(), 2u);
        auto* window = dynamic_cast<TImagePage*>(Main()->Screens()->MenuWindows()[0]);
        ASSERT_NE(window, nullptr);
        ASSERT_EQ(window->Data().ObjList.size(), 1u);
        window_ = window;
        picture_ = window->Data().ObjList[0];
        Drive(window);
        step_ = StepX();
        Drive(nullptr);
        Widen(step_);
        Main()->Ops().MarkEdited(DocChange::PageRecords);
        name_ = window->windowTitle();
        const Bytes before = fileNow();
        prompt.shown.clear();

        c.run();
        QApplication::processEvents();
        prompt.answers.clear();

        EXPECT_EQ(TimesNamed(), 1) << "the window was not named once";
        EXPECT_FALSE(Said(Msg(kMsgTransferAsk)));
        const bool open = Main()->View().EditMode() == Editing::UserMenu && !Main()->Screens()->MenuWindows().empty();
        EXPECT_TRUE(open) << "the user menu closed";
        EXPECT_EQ(Main()->Doc().Modified, 1);
        EXPECT_TRUE(fileNow() == before) << "the user menu's file was written";
        if (!open)
            continue;

        // Stored once it reads back whole: the save goes through.
        Widen(-step_);
        prompt.shown.clear();
        prompt.answers = {Answer::Yes};
        Trigger("MmSave");
        prompt.answers.clear();
        EXPECT_EQ(TimesNamed(), 0);
        EXPECT_EQ(Main()->Doc().Modified, 0);
    }
}

TEST_F(WholeProject, NothingIsBuiltForThePanelFromAPageThatDoesNotReadBackWhole)
{
    // Page 1 holds a numeric display whose record frames but is cut in its body.
    NewProject();
    ASSERT_NE(DrawWith("TbStTxt", At(4, 4), At(30, 12)), nullptr);
    Trigger("TbAddPg");
    ASSERT_NE(DrawWith("TbStTxt", At(4, 20), At(30, 28)), nullptr);
    Trigger("tbPointTo");
    Editor()->LoadPageWindow(0);
    Bytes forged = Main()->Doc().PgDataList[1]->Data;
    const Bytes cut = RecBuild(2).Head(40, 40, 47, 47).Ref(1).Done();
    forged.insert(forged.end(), cut.begin(), cut.end());
    Main()->Ops().StorePage(1, forged);
    const std::string file = Path("work/Forged.zqf");
    RunWithDialog("MmSaveAs", AnswerFile(file, nullptr));
    Trigger("MmClosePrj");
    RunWithDialog("MmOpen", AnswerFile(file, nullptr));
    ASSERT_EQ(Main()->Doc().PgDataList.size(), 2u);
    ASSERT_TRUE(Main()->Doc().PgDataList[1]->Data == forged);
    ASSERT_EQ(Main()->Doc().Compiled, 1) << "compiled as the file says";

    const QString refused = Msg(kMsgPagesNotWhole).arg(QStringLiteral("1"));
    const auto refuses = [&](const char* name, const std::function<void()>& run) {
        SCOPED_TRACE(name);
        std::remove(SimFile().c_str());
        const int compiled = Main()->Doc().Compiled;
        prompt.shown.clear();
        prompt.answers = {Answer::Yes, Answer::No};
        run();
        prompt.answers.clear();
        ASSERT_EQ(prompt.shown.size(), 1u) << (prompt.shown.empty() ? "" : prompt.shown.back().toStdString());
        EXPECT_TRUE(prompt.shown[0].startsWith(refused)) << prompt.shown[0].toStdString();
        EXPECT_TRUE(prompt.shown[0].contains(QStringLiteral("\n%1: 1").arg(Msg(kMsgPageNumber))));
        EXPECT_EQ(Main()->Doc().Compiled, compiled);
        EXPECT_FALSE(QFile::exists(QString::fromStdString(SimFile())));
    };
    const auto download = [&] {
        ShowComMenu();
        Trigger("MmComWrt");
    };
    const auto simulate = [&] { MmSimClick(Main()->ProjectHost(), false); };
    refuses("compile", [&] { Trigger("MmTranslate"); });
    refuses("download, compiled as opened", download);
    refuses("simulator file", simulate);
    // An edit on another page: the download asks to compile first.
    ASSERT_NE(DrawWith("TbStTxt", At(4, 40), At(30, 48)), nullptr);
    Trigger("tbPointTo");
    ASSERT_EQ(Main()->Doc().Compiled, 0);
    refuses("download after an edit", download);
    refuses("simulator file after an edit", simulate);

    // Changed, the page stores as it shows, and it all goes on.
    Editor()->LoadPageWindow(1);
    ASSERT_EQ(CurPage()->Data().PgIndex, 1);
    ASSERT_NE(DrawWith("TbStTxt", At(40, 4), At(60, 12)), nullptr);
    Trigger("tbPointTo");
    prompt.shown.clear();
    Trigger("MmTranslate");
    EXPECT_TRUE(Said(Msg(kMsgCompiled))) << (prompt.shown.empty() ? "" : prompt.shown.back().toStdString());
    EXPECT_FALSE(Said(refused));
    prompt.shown.clear();
    simulate();
    EXPECT_TRUE(QFile::exists(QString::fromStdString(SimFile())));
    EXPECT_FALSE(Said(refused));
    prompt.shown.clear();
    download();
    EXPECT_TRUE(Said(Msg(kMsgTransferAsk)));
    EXPECT_FALSE(Said(refused));
}

} // namespace
} // namespace kes::test
