// What goes to a panel is what was opened whole or drawn. A user menu that does not open whole
// (another family's file in the slot, a file cut short, a file that is not there) leaves the
// window as it was, whatever it showed: its mode, model, pages, screens and title, and what the
// communication menu offers. A user menu with nothing drawn on any screen, a start-up screen with
// nothing drawn and one read only in part (unchanged since) are refused with a message of their
// own before the transfer's question; drawn on, that start-up screen goes. Through all of it the
// panel's memory stays byte for byte what it held.
#include "panelfixture.h"

#include "app/editor/screeneditor.h"
#include "app/editor/timagepage.h"
#include "app/ui/msgtable.h"

#include <QApplication>

#include <functional>
#include <sstream>

namespace kes::test {
namespace {

constexpr int kMsgTransferAsk = 80;
constexpr int kMsgTransferDone = 68;
constexpr int kMsgMachineType = 95;
constexpr int kMsgUserMenuLost = 86;
constexpr int kMsgUserMenuDamaged = 484;
constexpr int kMsgStartScreenPartly = 942;
constexpr int kMsgStartScreenEmpty = 1210;
constexpr int kMsgUserMenuEmpty = 1211;
constexpr int kMsgStartScreenInPart = 1212;

std::string Text(int message) { return Msg(message).toStdString(); }

// What the window shows and offers, as far as an open of a user menu could change it.
struct WindowState {
    Editing mode;
    int model;
    std::size_t pages, pageWindows, screens;
    QString title;
    bool sendsMenu, sendsStartScreen, downloads;
    bool operator==(const WindowState&) const = default;
};

std::ostream& operator<<(std::ostream& out, const WindowState& w)
{
    return out << "mode " << static_cast<int>(w.mode) << ", model " << w.model << ", " << w.pages << " pages in "
               << w.pageWindows << " windows, " << w.screens << " screens, \"" << w.title.toStdString() << "\", offers"
               << (w.sendsMenu ? " the user menu" : "") << (w.sendsStartScreen ? " the start-up screen" : "")
               << (w.downloads ? " a download" : "");
}

class WholeSends : public PanelTest {
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        // The panel holds a menu, a start-up screen and a project of its own: any byte written
        // shows.
        for (std::size_t i = 0; i < panel.memory.size(); ++i)
            panel.memory[i] = static_cast<std::uint8_t>(i * 31 + i / 251);
        InstallShippedMenus();
        ChoosePort(panel.SlavePath());
    }

    WindowState Now()
    {
        ShowComMenu();
        return {Main()->View().EditMode(),
                Main()->Doc().PanelModelIndex,
                Main()->Doc().PgDataList.size(),
                Main()->PageEd()->Pages().size(),
                Main()->Screens()->MenuWindows().size(),
                Main()->windowTitle(),
                Main()->Action("MmUserMenu")->isEnabled(),
                Main()->Action("MmUserStart")->isEnabled(),
                Main()->Action("MmComWrt")->isEnabled()};
    }

    void Put(const std::string& path, const Bytes& bytes)
    {
        ASSERT_TRUE(WriteFileAtomic(path, std::string(bytes.begin(), bytes.end()), nullptr)) << path;
    }

    // Draws on the start-up screen of the open project.
    void DrawOnStartScreen(QPoint from, QPoint to)
    {
        Trigger("MmStartPg");
        Drive(Main()->Screens()->FirstPage());
        QApplication::processEvents();
        ASSERT_NE(DrawWith("TbRect", from, to), nullptr);
        Trigger("tbPointTo");
        Drive(nullptr);
    }
};

TEST_F(WholeSends, AUserMenuThatDoesNotOpenWholeLeavesTheWindowAsItWas)
{
    const std::string lx04 = UserMenuWritePath(Main()->Doc(), 0);
    const std::string lx02 = UserMenuWritePath(Main()->Doc(), 1);
    const Bytes lx04File = FileBytes(lx04), lx02File = FileBytes(lx02);
    const struct {
        const char* name;
        std::function<void()> spoil;
        int said;
    } files[] = {
        {"the LX-02 family's file in the LX-04 slot", [&] { Put(lx04, lx02File); }, kMsgUserMenuDamaged},
        {"the LX-04 file cut to 600 bytes", [&] { Put(lx04, Bytes(lx04File.begin(), lx04File.begin() + 600)); },
         kMsgUserMenuDamaged},
        {"no file", [&] { std::remove(lx04.c_str()); }, kMsgUserMenuLost},
    };
    const struct {
        const char* name;
        std::function<void()> open;
    } windows[] = {
        {"an LX-04 project", [&] { NewProject(0); }},
        {"the LX-02 user menu", [&] { Trigger("LX021"); }},
    };
    for (const auto& window : windows) {
        for (const auto& file : files) {
            SCOPED_TRACE(std::string(window.name) + ", " + file.name);
            Put(lx04, lx04File);
            window.open();
            MainDoc().Modified = 0;
            file.spoil();
            const WindowState before = Now();
            const Bytes memory = panel.memory;

            prompt.shown.clear();
            Trigger("LX041");
            const QString said = QStringList(prompt.shown.begin(), prompt.shown.end()).join(QStringLiteral(" | "));
            EXPECT_EQ(prompt.shown.size(), 1u) << said.toStdString();
            EXPECT_TRUE(said.contains(Msg(file.said))) << said.toStdString();
            EXPECT_EQ(Now(), before);
            EXPECT_EQ(FileBytes(lx02), lx02File);

            // What it offers to send goes to the panel as it would have before: the LX-02 menu
            // is refused by the LX-04 panel, and nothing is written.
            if (Now().sendsMenu) {
                EXPECT_EQ(Send("MmUserMenu"), (std::vector<std::string>{Text(kMsgTransferAsk), Text(kMsgMachineType)}));
            }
            EXPECT_TRUE(panel.memory == memory) << "the panel's memory was written";
        }
    }
}

TEST_F(WholeSends, AScreenWithNothingWholeOnItIsNotSent)
{
    const std::string lx04 = UserMenuWritePath(Main()->Doc(), 0);
    const struct {
        const char* name;
        std::function<void()> open;
        const char* command;
        int said;
    } cases[] = {
        {"a user menu of no screens",
         [&] {
             Put(lx04, UserMenuFileOf({}));
             Trigger("LX041");
         },
         "MmUserMenu", kMsgUserMenuEmpty},
        {"a user menu of blank screens",
         [&] {
             Put(lx04, UserMenuFileOf({{}, {}}));
             Trigger("LX041");
         },
         "MmUserMenu", kMsgUserMenuEmpty},
        {"a start-up screen with nothing drawn",
         [&] {
             NewProject(0);
             Trigger("MmStartPg");
         },
         "MmUserStart", kMsgStartScreenEmpty},
        {"a start-up screen read only in part",
         [&] {
             NewProject(0);
             DrawOnStartScreen(At(2, 2), At(20, 20));
             DrawOnStartScreen(At(30, 2), At(50, 20));
             Main()->Screens()->StoreStartScreen();
             Bytes stored = MainDoc().StartScreenData->Data;
             delete Main()->Screens()->FirstPage();
             // The second record cut: its head says more bytes than the screen holds.
             stored.resize(stored.size() - 10);
             MainDoc().StartScreenData->Data = stored;
             prompt.shown.clear();
             Trigger("MmStartPg");
             ASSERT_EQ(prompt.shown.size(), 1u);
             EXPECT_TRUE(prompt.shown[0].startsWith(Msg(kMsgStartScreenPartly))) << prompt.shown[0].toStdString();
         },
         "MmUserStart", kMsgStartScreenInPart},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        MainDoc().Modified = 0;
        const Bytes memory = panel.memory;
        EXPECT_EQ(Send(c.command), std::vector<std::string>{Text(c.said)});
        EXPECT_FALSE(Main()->Link()->Port().IsOpen());
        EXPECT_TRUE(panel.memory == memory) << "the panel's memory was written";
    }

    // Drawn on, the screen read in part is the screen the window shows, and it goes.
    const std::uint32_t start = static_cast<std::uint32_t>(Main()->Doc().StartCanvas);
    const Bytes canvas(panel.memory.begin() + start, panel.memory.begin() + start + 64);
    DrawOnStartScreen(At(60, 2), At(70, 20));
    EXPECT_EQ(Send("MmUserStart"), (std::vector<std::string>{Text(kMsgTransferAsk), Text(kMsgTransferDone)}));
    EXPECT_FALSE(std::equal(canvas.begin(), canvas.end(), panel.memory.begin() + start));
}

} // namespace
} // namespace kes::test
