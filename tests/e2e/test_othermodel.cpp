// What is written to a panel is written for the model it was made for: a user menu or a
// start-up screen sent to a panel of another model is refused as a download is (message 95),
// and nothing of the open menu or project changes: its model stays, it is not marked changed,
// no other family's user menu file is written, and the project saved afterwards reopens at its
// own panel's size. The same transfers to a panel of their own model go through.
#include "panelfixture.h"

#include "app/editor/screeneditor.h"
#include "app/editor/timagepage.h"
#include "app/projectui/tlxtype.h"
#include "app/ui/msgtable.h"

namespace kes::test {
namespace {

constexpr int kMsgTransferAsk = 80;
constexpr int kMsgTransferDone = 68;
constexpr int kMsgMachineType = 95;
constexpr std::uint8_t kLx04 = 0;
constexpr std::uint8_t kLx02 = 1;

using OtherModel = PanelTest;

// What a transfer says: its question, then the panel's refusal or its end.
std::vector<std::string> Said(int question, int end) { return {Msg(question).toStdString(), Msg(end).toStdString()}; }
std::vector<std::string> Refused() { return Said(kMsgTransferAsk, kMsgMachineType); }
std::vector<std::string> Done() { return Said(kMsgTransferAsk, kMsgTransferDone); }

TEST_F(OtherModel, AUserMenuGoesOnlyToAPanelOfItsFamily)
{
    InstallShippedMenus();
    const std::string lx04 = UserMenuWritePath(Main()->Doc(), kLx04);
    const std::string lx02 = UserMenuWritePath(Main()->Doc(), kLx02);
    const Bytes lx04File = FileBytes(lx04), lx02File = FileBytes(lx02);
    ChoosePort(panel.SlavePath());
    Trigger("LX041");
    ASSERT_EQ(Main()->View().EditMode(), kes::Editing::UserMenu);
    ASSERT_FALSE(Main()->Screens()->MenuWindows().empty());

    panel.identity.modelIndex = kLx02;
    EXPECT_EQ(Send("MmUserMenu"), Refused());
    EXPECT_EQ(Main()->Doc().PanelModelIndex, kLx04);
    EXPECT_EQ(Main()->Doc().Modified, 0);
    EXPECT_EQ(panel.memory[static_cast<std::size_t>(Main()->Doc().MainMenuAddr)], 0xFF) << "nothing was written";

    // Closed without a question, it leaves both families' files as they were.
    prompt.shown.clear();
    Trigger("MmClosePrj");
    EXPECT_TRUE(prompt.shown.empty()) << prompt.shown.front().toStdString();
    EXPECT_EQ(FileBytes(lx02), lx02File);
    EXPECT_EQ(FileBytes(lx04), lx04File);

    // To a panel of its own family it goes.
    Trigger("LX041");
    panel.identity.modelIndex = kLx04;
    EXPECT_EQ(Send("MmUserMenu"), Done());
    EXPECT_EQ(Main()->Doc().PanelModelIndex, kLx04);
}

TEST_F(OtherModel, AStartUpScreenGoesOnlyToAPanelOfTheProjectsModel)
{
    NewProjectNamed("Screen", QStringLiteral("LX-04"));
    const int width = Main()->LxType()->PanelWidth;
    Trigger("MmStartPg");
    Drive(Main()->Screens()->FirstPage());
    ASSERT_NE(DrawWith("TbRect", At(2, 2), At(120, 40)), nullptr);
    Drive(nullptr);
    ChoosePort(panel.SlavePath());

    panel.identity.modelIndex = kLx02;
    EXPECT_EQ(Send("MmUserStart"), Refused());
    EXPECT_EQ(Main()->Doc().PanelModelIndex, kLx04);
    EXPECT_EQ(Main()->LxType()->PanelWidth, width);
    EXPECT_EQ(panel.memory[static_cast<std::size_t>(Main()->Doc().StartCanvas)], 0xFF) << "nothing was written";
    // Nor does the project go there as a download, compiled first.
    Trigger("MmLxe");
    EXPECT_EQ(Send("MmComWrt", 2).back(), Refused().back());

    // Saved and opened again, it is the LX-04 project it was, its start-up screen whole.
    SaveCloseAndReopen("Screen", "othermodel-save-as", "othermodel-open");
    EXPECT_EQ(Main()->Doc().PanelModelIndex, kLx04);
    EXPECT_EQ(Main()->LxType()->PanelWidth, width);
    ASSERT_NE(Main()->Doc().StartScreenData, nullptr);
    EXPECT_FALSE(Main()->Doc().StartScreenData->Data.empty());

    // To a panel of its model it goes.
    Trigger("MmStartPg");
    panel.identity.modelIndex = kLx04;
    EXPECT_EQ(Send("MmUserStart"), Done());
}

} // namespace
} // namespace kes::test
