#pragma once
// Shared by the end-to-end tests that send to a panel: a fake panel of the sample controller
// with firmware 100 on a pseudo-terminal, and the communication menu's transfer commands run
// as a user runs them, to their end.
#include "e2efixture.h"

#include "app/project/usermenu.h"
#include "app/shell/tkhm_comm.h"
#include "commtestsupport.h"
#include "platform/fileio.h"

#include <QMenu>

#include <string>
#include <vector>

namespace kes::test {

class PanelTest : public E2ETest {
protected:
    void SetUp() override
    {
        E2ETest::SetUp();
        ASSERT_TRUE(panel.Ok());
        panel.identity.firmwareVersion = 100;
        panel.identity.machineId = 87;
    }

    // Opens the communication menu, as a user does before choosing from it.
    void ShowComMenu() { emit Main()->findChild<QMenu*>(QStringLiteral("MmCom_menu"))->aboutToShow(); }

    // A transfer command of the communication menu, its first `questions` questions answered
    // Yes, to its end (one that ends before asking them all ends there): the messages shown.
    std::vector<std::string> Send(const char* command, std::size_t questions = 1)
    {
        ShowComMenu();
        prompt.shown.clear();
        prompt.answers.assign(questions, Answer::Yes);
        Trigger(command);
        MainCommLink& link = *Main()->Link();
        // Nothing under way once the command returned: it ended there.
        if (link.Engine().Busy() || link.Preparer().Busy()) {
            EXPECT_TRUE(RunUntil(
                [&] { return prompt.shown.size() > questions && !link.Engine().Busy() && !link.Preparer().Busy(); }));
        }
        prompt.answers.clear();
        std::vector<std::string> shown;
        for (const QString& text : prompt.shown)
            shown.push_back(text.toStdString());
        return shown;
    }

    Bytes FileBytes(const std::string& path) const
    {
        Bytes b;
        EXPECT_TRUE(ReadFileLimited(path, kMaxUserMenuFileBytes, b, nullptr, nullptr)) << path;
        return b;
    }

    FakePanel panel;
};

} // namespace kes::test
