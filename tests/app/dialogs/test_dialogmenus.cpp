// The dialogs as the running program opens them: the main window's password command edits
// the project's slots, and the context the dialogs get reflects the main window's menus,
// tool bars and project as they are at that moment.
#include "../shell/shellfixture.h"

#include "app/dialogs/dialogcontext.h"
#include "app/dialogs/tfrmuserlevel.h"
#include "app/shell/tkhm.h"
#include "app/shell/tkhm_hosts.h"
#include "tests/support/formfinder.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>

namespace kes::test {
namespace {

// A fixture with the main window already started.
class DialogMenus : public StartedShell {};

TEST_F(DialogMenus, PasswordCommandEditsTheProjectsSlots)
{
    // The password command is found by its object name and must be connected to a handler.
    QAction* item = Main()->Action("MmUserLevel");
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(Main()->IsWired(item));
    auto passwords = Main()->Doc().UserPasswords;
    // Slot 0 is preset through Ops, and the project is marked unmodified, so the later checks see
    // only what this command changed.
    passwords[0] = PassWordRec{"111111", 0};
    Main()->Ops().SetUserPasswords(passwords);
    Main()->Ops().MarkUnmodified();
    // This runs when the dialog is executed. "4321" is stored as "432100", because the places not
    // typed become zeros.
    prompt.onExec = [](QDialog& d) {
        auto& dlg = static_cast<TFrmUserLevel&>(d);
        EXPECT_EQ(dlg.objectName(), "FrmUserLevel");
        EXPECT_EQ(dlg.EditPW[0]->text(), "111111");
        dlg.EditPW[0]->setText("4321");
        dlg.ComboBox_level[0]->setCurrentIndex(2);
        dlg.BtnOKClick();
    };
    // A disabled QAction does nothing when triggered, so it is enabled first.
    item->setEnabled(true);
    item->trigger();
    EXPECT_EQ(prompt.execCount, 1);
    EXPECT_EQ(Main()->Doc().UserPasswords[0].Password, "432100");
    EXPECT_EQ(Main()->Doc().UserPasswords[0].Level, 2);
    EXPECT_EQ(Main()->Doc().Modified, 1);
    // After the command, no form of that name is left open.
    EXPECT_EQ(FindForm(QStringLiteral("FrmUserLevel")), nullptr);
}

TEST_F(DialogMenus, TheContextFollowsTheMainWindow)
{
    // MainDialogContext reads the main window when it is called, so the settings made before it
    // must show in the context.
    MainDoc().EnableUpDown = true;
    Main()->BmpDlg().InitialDir = "/pictures";
    DialogContext ctx = MainDialogContext(*Main(), nullptr);
    EXPECT_TRUE(ctx.UpDownKeysEnabled);
    EXPECT_EQ(ctx.BtnMenuCaption, Main()->Action("MmBtn")->text());
    EXPECT_EQ(ctx.ToolHintOf(ObjKind::LxBtn), Main()->Action("TbBtn")->toolTip());
    EXPECT_FALSE(ctx.ToolHintOf(ObjKind::LxBtn).isEmpty());
    ASSERT_NE(ctx.BmpFolder, nullptr);
    EXPECT_EQ(*ctx.BmpFolder, "/pictures");
    EXPECT_EQ(ctx.PageCount, static_cast<int>(Main()->Doc().PgDataList.size()));
    // State and Ops are compared by address: the context refers to the main window's own document
    // and operations, not copies.
    EXPECT_EQ(&ctx.State, static_cast<const ProjectState*>(&Main()->Doc()));
    EXPECT_EQ(&ctx.Ops, &Main()->Ops());
}

} // namespace
} // namespace kes::test
