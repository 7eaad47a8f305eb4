// File > User Menu reads the file whole before anything closes; one that opens closes the open
// project first and only then takes the panel family of the file; it opens one read-only window
// per screen, numbered from 0. A missing file says so; a file whose chunks lie outside the user
// menu's image, are not one after the other or name no panel family is refused whole, with
// nothing read past it, and either leaves open what was open. However many screens are open,
// every command that closes the project closes them all, and so does the main window's end.
// The tool bars the user-menu mode hides are the mode's doing, not the user's layout: closing
// the user menu leaves their lines in Loc.ini as they were, and the next project shows them.
#include "cputime.h"
#include "editortest.h"
#include "fileerrorout.h"

#include "app/editor/screeneditor.h"
#include "app/editor/timagepage.h"
#include "app/project/usermenu.h"
#include "app/projectui/tlxtype.h"
#include "app/shell/startup.h"
#include "app/ui/errortext.h"
#include "app/ui/msgtable.h"
#include "objects/tsttxt.h"
#include "platform/fileio.h"
#include "platform/inifile.h"
#include "tests/support/commandstate.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QToolBar>

#include <chrono>
#include <cstdlib>

namespace kes::test {
namespace {

class UserMenuTest : public EditorTest {
protected:
    // Two screens of the family: a rectangle, then nothing.
    Bytes MenuFile(int model = 0)
    {
        Trigger("MmStartPg");
        Drive(Main()->Screens()->FirstPage());
        EXPECT_NE(DrawWith("TbRect", At(2, 2), At(20, 20)), nullptr);
        Main()->Screens()->FirstPage()->PgDataSave();
        Drive(nullptr);
        ProjectDoc doc;
        doc.MachineId = Main()->Doc().MachineId;
        doc.PanelModelIndex = static_cast<std::int16_t>(model);
        doc.ImagePgDataList.push_back(std::make_unique<PgDataStr>());
        doc.ImagePgDataList.back()->Data = Main()->Doc().StartScreenData->Data;
        doc.ImagePgDataList.push_back(std::make_unique<PgDataStr>());
        return EncodeUserMenuFile(doc, UserMenuPort{});
    }
    void Install(const Bytes& file, int model = 0)
    {
        const std::string path = UserMenuPath(Main()->Doc().AppDir, model);
        QDir().mkpath(QString::fromStdString(path.substr(0, path.rfind('/'))));
        ASSERT_TRUE(WriteFileAtomic(path, std::string(file.begin(), file.end()), nullptr));
    }
    // A file of count empty screens of panel model 0.
    Bytes EmptyScreens(std::size_t count) { return Screens(std::vector<Bytes>(count)); }
    // A file of these screens of panel model 0.
    Bytes Screens(const std::vector<Bytes>& screens) { return UserMenuFileOf(screens); }
    void Open(const char* item)
    {
        MainDoc().Modified = 0;
        Trigger(item);
        QApplication::processEvents();
    }
};

TEST_F(UserMenuTest, TheScreensOpenReadOnlyAndNumberedFromZero)
{
    NewProject();
    const Bytes file = MenuFile();
    Install(file);
    Open("LX041");
    EXPECT_EQ(Main()->View().EditMode(), kes::Editing::UserMenu);
    EXPECT_EQ(Main()->Doc().PanelModelIndex, 0);
    EXPECT_TRUE(Main()->Doc().PgDataList.empty()) << "the project was closed";
    ASSERT_EQ(Main()->Screens()->MenuWindows().size(), 2u);
    ASSERT_EQ(Main()->Doc().ImagePgDataList.size(), 2u);
    const auto* first = dynamic_cast<TImagePage*>(Main()->Screens()->MenuWindows()[0]);
    const auto* second = dynamic_cast<TImagePage*>(Main()->Screens()->MenuWindows()[1]);
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->windowTitle().endsWith(QStringLiteral("-0"))) << first->windowTitle().toStdString();
    EXPECT_TRUE(second->windowTitle().endsWith(QStringLiteral("-1")));
    EXPECT_EQ(first->Data().ObjList.size(), 1u);
    EXPECT_TRUE(second->Data().ObjList.empty());
    EXPECT_EQ(Main()->Doc().UserMenuOffsetList.size(), 3u);

    // Paged through both ways: each step sets both buttons.
    EXPECT_EQ(Main()->Screens()->ImagePage(), first);
    EXPECT_TRUE(Main()->Action("TbNextPg")->isEnabled());
    EXPECT_FALSE(Main()->Action("TbPrePg")->isEnabled());
    Trigger("TbNextPg");
    EXPECT_EQ(Main()->Screens()->ImagePage(), second);
    EXPECT_FALSE(Main()->Action("TbNextPg")->isEnabled());
    Trigger("TbPrePg");
    EXPECT_EQ(Main()->Screens()->ImagePage(), first);
    EXPECT_TRUE(Main()->Action("TbNextPg")->isEnabled());

    // The Edit menu is off without the project's pages, and with it its page picture.
    EXPECT_FALSE(Main()->Action("MmEdit")->isEnabled());
    EXPECT_FALSE(Main()->Action("MmImageToClipBrd")->isEnabled());

    // Written back, the file is the same.
    EXPECT_EQ(EncodeUserMenuFile(MainDoc(), UserMenuPort{}), file);

    // Back to page editing with no page at all: the page list, to add one.
    bool listed = false;
    prompt.onExec = [&](QDialog& d) {
        listed = d.objectName() == QStringLiteral("PgListFrm");
        d.reject();
    };
    Main()->Action("MmLxe")->trigger();
    prompt.onExec = nullptr;
    EXPECT_TRUE(listed);
}

// Each screen window leaves the list of open screens as it is deleted: closing them must not
// walk that list while it shrinks (three screens were enough to crash).
TEST_F(UserMenuTest, EveryCloseCommandClosesAnyNumberOfScreens)
{
    struct Close {
        const char* item;
        bool exits;
    };
    const Close closes[] = {{"MmClosePrj", false}, {"MmNew", false}, {"MmOpen", false}, {"MmExit", true}};
    for (const std::size_t count : {1u, 2u, 3u, 18u}) {
        for (const Close& c : closes) {
            SCOPED_TRACE(std::to_string(count) + " screens, " + c.item);
            Install(EmptyScreens(count));
            Open("LX041");
            ASSERT_EQ(Main()->Screens()->MenuWindows().size(), count);
            const std::string lxe = Main()->Doc().SettingsDir() + "Lxe.ini";
            std::remove(lxe.c_str());
            // New: its form is cancelled; Open: a file is chosen (one that is not there).
            prompt.onExec = [this](QDialog& d) {
                if (auto* files = qobject_cast<QFileDialog*>(&d)) {
                    files->selectFile(QString::fromStdString(Path("none.zqf")));
                    d.done(QDialog::Accepted);
                } else {
                    d.reject();
                }
            };
            Trigger(c.item);
            prompt.onExec = nullptr;
            QApplication::processEvents();
            EXPECT_TRUE(Main()->Screens()->MenuWindows().empty());
            EXPECT_TRUE(Main()->Doc().ImagePgDataList.empty());
            EXPECT_EQ(Main()->Screens()->ImagePage(), nullptr);
            EXPECT_TRUE(FileExists(lxe)) << "the settings are written as the project closes";
            if (c.exits)
                Restart();
        }
    }
}

TEST_F(UserMenuTest, ClosingItKeepsTheUsersToolBars)
{
    NewProject();
    // The user's own layout: every tool bar shown but the position settings.
    Trigger("PostTBarSet");
    QToolBar* const bars[] = {Main()->EditToolBar(), Main()->ObjToolBar(), Main()->GeomToolBar(), Main()->PosTooBar(),
                              Main()->PostSetToolBar()};
    const auto shown = [&] {
        std::vector<bool> v;
        for (QToolBar* bar : bars)
            v.push_back(!bar->isHidden());
        return v;
    };
    const std::vector<bool> users = shown();
    ASSERT_EQ(users, (std::vector<bool>{true, true, true, true, false}));
    const auto sections = [] {
        const TIniFile ini(Main()->LocIniPath());
        std::vector<std::string> lines;
        // The four the mode hides; the edit tool bar stays the user's to move.
        for (const char* section : {"ToolBar2", "ToolBar3", "ToolBar4", "ToolBar5"})
            for (const char* key : {"Visible", "Location", "Left", "Top", "Width", "Height"})
                lines.push_back(std::string(section) + "/" + key + "=" + ini.ReadString(section, key, "-"));
        return lines;
    };
    Install(MenuFile());
    Open("LX041"); // the project closes and writes the user's layout
    ASSERT_EQ(Main()->View().EditMode(), Editing::UserMenu);
    const std::vector<std::string> written = sections();
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false, false, false})) << "the mode hides the edit bars";

    Trigger("MmClosePrj");
    EXPECT_EQ(sections(), written);
    NewProject();
    EXPECT_EQ(shown(), users);
}

// With nothing open, before a user menu and after it closes, every item inside a menu that is
// off is off too: Compile, the Objects items, Edit > Page Picture > To File.
TEST_F(UserMenuTest, ClosedWithNothingOpenNoItemIsOfferedInsideAMenuThatIsOff)
{
    EXPECT_EQ(OffMenuDifferences(*Main()), "") << "at the start";
    Install(EmptyScreens(2));
    Open("LX041");
    ASSERT_EQ(Main()->View().EditMode(), Editing::UserMenu);
    EXPECT_EQ(OffMenuDifferences(*Main()), "") << "the user menu";
    Trigger("MmClosePrj");
    QApplication::processEvents();
    ASSERT_TRUE(Main()->Doc().PgDataList.empty());
    EXPECT_EQ(OffMenuDifferences(*Main()), "") << "the user menu closed";
    for (const char* n : {"MmTranslate", "MmImageToFile", "MmStTxt", "MmGeomRect"})
        EXPECT_FALSE(Main()->Action(n)->isEnabled()) << n;
}

// The main window ending with screens open (no close command before) deletes them once.
TEST_F(UserMenuTest, TheMainWindowEndsWithItsScreensOpen)
{
    Install(EmptyScreens(3));
    Open("LX041");
    ASSERT_EQ(Main()->Screens()->MenuWindows().size(), 3u);
    Restart();
    EXPECT_TRUE(Main()->Screens()->MenuWindows().empty());
}

TEST_F(UserMenuTest, EachFamilysFileReadsAndWritesBackTheSame)
{
    const std::pair<int, const char*> families[] = {{0, "LX041"}, {1, "LX021"}};
    for (const auto& [model, item] : families) {
        NewProject(model);
        const Bytes file = MenuFile(model);
        Install(file, model);
        Open(item);
        EXPECT_EQ(Main()->Doc().PanelModelIndex, model) << item;
        EXPECT_EQ(Main()->Screens()->MenuWindows().size(), 2u) << item;
        EXPECT_EQ(EncodeUserMenuFile(MainDoc(), UserMenuPort{}), file) << item;
    }
}

// Screens of every kind a screen holds open as they were drawn and write back to the same
// file, for both families. KES_USERMENU_SEED=<folder> keeps the files (the user menu fuzz
// target's seeds).
TEST_F(UserMenuTest, ScreensOfEveryKindOpenAndWriteBackTheSame)
{
    const char* seeds = std::getenv("KES_USERMENU_SEED");
    for (const auto& [model, item] : {std::pair{0, "LX041"}, std::pair{1, "LX021"}}) {
        NewProject(model);
        Trigger("MmStartPg");
        Drive(Main()->Screens()->FirstPage());
        ASSERT_NE(DrawWith("TbStTxt", At(2, 2), At(30, 12)), nullptr);
        ASSERT_NE(DrawWith("TbStBmp", At(40, 2), At(42, 3)), nullptr);
        ASSERT_NE(DrawWith("TbRect", At(2, 30), At(30, 50)), nullptr);
        ASSERT_NE(DrawWith("TbCir", At(40, 30), At(60, 50)), nullptr);
        ASSERT_NE(DrawWith("TbPoly", At(70, 30), At(90, 55)), nullptr);
        Main()->Screens()->FirstPage()->PgDataSave();
        const Bytes every = Main()->Doc().StartScreenData->Data;
        Drive(nullptr);
        const auto file = [&, family = model](const std::vector<Bytes>& screens) {
            return UserMenuFileOf(screens, family);
        };
        const std::pair<const char*, Bytes> files[] = {
            {"every_kind", file({every, {}, every})},
            {"empty_screens", file(std::vector<Bytes>(3))},
            {"no_screens", file({})},
        };
        for (const auto& [name, bytes] : files) {
            Install(bytes, model);
            Open(item);
            EXPECT_EQ(Main()->Doc().PanelModelIndex, model) << name;
            EXPECT_EQ(Main()->Screens()->MenuWindows().size(), Main()->Doc().ImagePgDataList.size()) << name;
            EXPECT_EQ(EncodeUserMenuFile(MainDoc(), UserMenuPort{}), bytes) << name;
            if (seeds)
                WriteFileAtomic(std::string(seeds) + "/" + name + "_" + std::to_string(model),
                                std::string(bytes.begin(), bytes.end()), nullptr);
        }
        Install(file({every, {}, every}), model);
        Open(item);
        ASSERT_EQ(Main()->Screens()->MenuWindows().size(), 3u);
        EXPECT_EQ(dynamic_cast<TImagePage*>(Main()->Screens()->MenuWindows()[0])->Data().ObjList.size(), 5u);
        EXPECT_TRUE(dynamic_cast<TImagePage*>(Main()->Screens()->MenuWindows()[1])->Data().ObjList.empty());
    }
}

// The user menus the program ships show what the mode is for: screens of the panel's own menu,
// each of texts laid out at its family's panel size (a framed title across the top, lines
// below it, together filling the panel), stored as the program stores them: each screen's
// window stores the same records and the file writes back to the same bytes.
TEST_F(UserMenuTest, TheShippedMenusHoldScreensOfTextsAtTheirPanelsSize)
{
    const struct {
        int model;
        const char* item;
        QSize panel;
    } families[] = {{0, "LX041", {192, 64}}, {1, "LX021", {128, 64}}};
    for (const auto& f : families) {
        SCOPED_TRACE(f.item);
        Bytes shipped;
        FileError error;
        ASSERT_TRUE(ReadFileBytes(UserMenuPath(KES_BIN_DIR, f.model), kMaxUserMenuFileBytes, shipped, &error)) << error;
        NewProject(f.model);
        Install(shipped, f.model);
        Open(f.item);
        ASSERT_EQ(Main()->View().EditMode(), kes::Editing::UserMenu);
        EXPECT_EQ(QSize(Main()->LxType()->PanelWidth, Main()->LxType()->PanelHeight), f.panel);
        const auto& windows = Main()->Screens()->MenuWindows();
        EXPECT_GE(windows.size(), 3u) << "screens to page through";
        for (std::size_t i = 0; i < windows.size(); ++i) {
            SCOPED_TRACE("screen " + std::to_string(i));
            auto* screen = dynamic_cast<TImagePage*>(windows[i]);
            ASSERT_NE(screen, nullptr);
            const auto& objs = screen->Data().ObjList;
            ASSERT_GE(objs.size(), 2u) << "a title and a line at least";
            QRect covered;
            for (TLxObj* obj : objs) {
                const auto* text = dynamic_cast<TStTxt*>(obj);
                ASSERT_NE(text, nullptr) << "a text";
                ASSERT_FALSE(text->Lines.empty());
                EXPECT_FALSE(text->Lines.front().empty());
                const QRect box(obj->Left / screen->Step().X(), obj->Top / screen->Step().Y(),
                                obj->Width / screen->Step().X(), obj->Height / screen->Step().Y());
                EXPECT_TRUE(QRect(QPoint(), f.panel).contains(box)) << "on the panel";
                covered |= box;
            }
            EXPECT_EQ(covered, QRect(QPoint(), f.panel)) << "laid out for this panel";
            EXPECT_EQ(objs.front()->ObjFrame, 1) << "the title framed";
            EXPECT_EQ(objs.front()->Top, 0) << "the title on top";
            EXPECT_EQ(screen->PgDataSave(), static_cast<int>(Main()->Doc().ImagePgDataList[i]->Length()));
        }
        EXPECT_EQ(EncodeUserMenuFile(MainDoc(), UserMenuPort{}), shipped) << "the bytes the program writes";
    }
}

TEST_F(UserMenuTest, AMissingFileIsSaidAndTheProjectStaysOpen)
{
    NewProject();
    prompt.shown.clear();
    Open("LX021");
    ASSERT_FALSE(prompt.shown.empty());
    EXPECT_TRUE(prompt.shown.back().contains(Msg(86)));
    EXPECT_TRUE(prompt.shown.back().startsWith(Msg(131)));
    EXPECT_EQ(Main()->View().EditMode(), kes::Editing::Pages);
    EXPECT_TRUE(Main()->Screens()->MenuWindows().empty());
    EXPECT_EQ(Main()->Doc().PgDataList.size(), 1u);
    EXPECT_NE(CurPage(), nullptr);
}

TEST_F(UserMenuTest, AHostileFileIsRefusedWhole)
{
    NewProject();
    const Bytes good = MenuFile();
    const std::size_t chunk = kUserMenuHeadSize + 8; // the first screen's start and end
    struct Case {
        const char* name;
        std::function<void(Bytes&)> damage;
    };
    const Case cases[] = {
        {"end past the image", [&](Bytes& f) { PutU32le(f, chunk + 4, 0x7FFFFFF0); }},
        {"a gap before the first screen", [&](Bytes& f) { PutU32le(f, chunk, 4); }},
        {"no panel family", [](Bytes& f) { PutU16le(f, 2, 2); }},
        {"cut inside a screen", [](Bytes& f) { f.resize(f.size() - 3 - 8); }},
        {"head only half", [](Bytes& f) { f.resize(300); }},
    };
    for (const Case& c : cases) {
        Bytes file = good;
        c.damage(file);
        Install(file);
        prompt.shown.clear();
        Open("LX041");
        EXPECT_TRUE(Main()->Screens()->MenuWindows().empty()) << c.name;
        EXPECT_TRUE(Main()->Doc().ImagePgDataList.empty()) << c.name;
        ASSERT_FALSE(prompt.shown.empty()) << c.name;
        EXPECT_TRUE(prompt.shown.back().startsWith(Msg(484))) << c.name;
    }
}

// Counts, lengths, records and controllers no real user menu has: each file is refused with
// a message naming it and what was wrong, within a second; zeros that grew a file are left
// out and said.
TEST_F(UserMenuTest, HostileFilesEndInAMessageWithinASecond)
{
    NewProject();
    const Bytes good = MenuFile();
    Bytes rect = Main()->Doc().StartScreenData->Data;
    rect.resize(rect.size() - 3);
    const auto machine = [&](std::uint16_t id) {
        Bytes f = good;
        PutU16le(f, 0, id);
        return f;
    };
    const auto grown = [](Bytes f, std::size_t zeros) {
        f.resize(f.size() + zeros, 0);
        return f;
    };
    struct Case {
        const char* name;
        Bytes file;
        ProjectError error;  // None: it opens
        std::size_t screens; // when it opens
    };
    const Case cases[] = {
        {"an unknown controller", machine(32767), ProjectError::UnknownModel, 0},
        {"a keypad controller", machine(95), ProjectError::UnknownModel, 0},
        {"19 screens, one more than the area holds", EmptyScreens(19), ProjectError::TooManyScreens, 0},
        {"10,000 empty screens", EmptyScreens(10000), ProjectError::TooManyScreens, 0},
        {"200,000 empty chunks", grown(EmptyScreens(0), 8 * 200000), ProjectError::TooManyScreens, 0},
        {"a record of length zero", Screens({{}, Bytes{0x00, 0x01, 0x00, 0x00, 0x00, 0x00}}),
         ProjectError::ScreenDamaged, 0},
        {"a record cut short", Screens({rect}), ProjectError::ScreenDamaged, 0},
        {"bytes that are no record", Screens({Bytes{0x00, 0x01, 0x7F, 0xFF, 0x01, 0x02}}), ProjectError::ScreenDamaged,
         0},
        {"no screens at all", Screens({}), ProjectError::None, 0},
        {"8 MB of zeros after the screens", grown(good, 8u << 20), ProjectError::None, 2},
    };
    for (const Case& c : cases) {
        // The good menu open first: a file refused leaves it open as it was.
        Install(good);
        Open("LX041");
        ASSERT_EQ(Main()->Screens()->MenuWindows().size(), 2u) << c.name;
        Install(c.file);
        prompt.shown.clear();
        const test::CpuStopwatch cpu;
        Open("LX041");
        EXPECT_LT(cpu.Elapsed(), std::chrono::seconds(1)) << c.name;
        const std::size_t screens = c.error == ProjectError::None ? c.screens : 2;
        EXPECT_EQ(Main()->Screens()->MenuWindows().size(), screens) << c.name;
        EXPECT_EQ(Main()->Doc().ImagePgDataList.size(), screens) << c.name;
        if (c.error == ProjectError::None && c.screens == 0) {
            EXPECT_TRUE(prompt.shown.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(prompt.shown.size(), 1u) << c.name << ": " << prompt.shown.front().toStdString();
        const QString& said = prompt.shown.back();
        EXPECT_TRUE(said.contains(QStringLiteral("UserMenu.Men"))) << c.name;
        if (c.error != ProjectError::None) {
            EXPECT_TRUE(said.startsWith(Msg(484))) << c.name;
            EXPECT_TRUE(said.contains(ProjectErrorText(c.error))) << c.name << ": " << said.toStdString();
        } else {
            EXPECT_TRUE(said.startsWith(Msg(940))) << c.name;
        }
    }
}

// The main window's title, the screens' titles and the question whether to save name the user
// menu as its menu item reads, without the item's access key, in each language.
TEST_F(UserMenuTest, ItsNameIsShownWithoutTheMenuItemsAccessKey)
{
    const std::pair<const char*, QString> languages[] = {{"MmLangEng", QStringLiteral("User Menu")},
                                                         {"MmLangCht", QString::fromUtf8("使用者選單")}};
    for (const auto& [language, name] : languages) {
        SCOPED_TRACE(language);
        Trigger(language);
        Install(EmptyScreens(1));
        Open("LX041");
        ASSERT_EQ(Main()->Screens()->MenuWindows().size(), 1u);
        EXPECT_TRUE(Main()->windowTitle().endsWith(QStringLiteral(" - ") + name))
            << Main()->windowTitle().toStdString();
        EXPECT_EQ(Main()->Screens()->MenuWindows()[0]->windowTitle(), name + QStringLiteral("-0"));
        MainDoc().Modified = 1;
        prompt.shown.clear();
        prompt.answers = {Answer::No};
        Trigger("MmClosePrj");
        ASSERT_EQ(prompt.shown.size(), 1u);
        EXPECT_TRUE(prompt.shown.front().endsWith(name + QStringLiteral("?"))) << prompt.shown.front().toStdString();
        EXPECT_TRUE(Main()->Screens()->MenuWindows().empty());
    }
    Trigger("MmLangEng");
}

// A language switch while the user menu is open names it anew: in the main window's title
// and in every screen's.
TEST_F(UserMenuTest, ItsTitlesFollowALanguageSwitch)
{
    Trigger("MmLangEng");
    Install(EmptyScreens(2));
    Open("LX041");
    ASSERT_EQ(Main()->Screens()->MenuWindows().size(), 2u);
    const std::pair<const char*, QString> languages[] = {{"MmLangCht", QString::fromUtf8("使用者選單")},
                                                         {"MmLangChs", QString::fromUtf8("用户菜单")},
                                                         {"MmLangEng", QStringLiteral("User Menu")}};
    for (const auto& [language, name] : languages) {
        SCOPED_TRACE(language);
        Trigger(language);
        EXPECT_TRUE(Main()->windowTitle().endsWith(QStringLiteral(" - ") + name))
            << Main()->windowTitle().toStdString();
        for (std::size_t i = 0; i < Main()->Screens()->MenuWindows().size(); ++i)
            EXPECT_EQ(Main()->Screens()->MenuWindows()[i]->windowTitle().toStdString(),
                      (name + QStringLiteral("-%1").arg(i)).toStdString());
    }
}

TEST_F(UserMenuTest, ACancelledCloseKeepsTheProjectAndItsModel)
{
    NewProject(1);
    Install(MenuFile());
    MainDoc().Modified = 1;
    prompt.answers = {Answer::Cancel};
    Trigger("LX041");
    EXPECT_EQ(Main()->Doc().PanelModelIndex, 1);
    EXPECT_NE(Main()->View().EditMode(), kes::Editing::UserMenu);
    EXPECT_FALSE(Main()->Doc().PgDataList.empty());
    EXPECT_TRUE(Main()->Screens()->MenuWindows().empty());
}

} // namespace
} // namespace kes::test
