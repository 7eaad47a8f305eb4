// The desktop's opener is started on a file and its verdict awaited without holding the caller:
// Open returns at once, and when the opener ends saying the file was not shown (no program for
// its kind, the program failed, no such file, stopped, or no opener at all) the caller hears
// why, in the language in force, once; a file shown is heard of no more. An opener still
// running when the program ends is let go without a word. A stand-in xdg-open on PATH plays
// the desktop's.
#include "app/ui/errortext.h"
#include "app/ui/fileopener.h"
#include "app/ui/msgtable.h"
#include "platform/fileio.h"
#include "shippedtables.h"
#include "tests/support/standinopener.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>

#include <cerrno>
#include <optional>
#include <vector>

namespace kes {
namespace {

using test::StandInOpener;

class FileOpenerTest : public test::ShippedTablesTest {
protected:
    FileOpenerTest() { LoadMessageTable(LangCht); }
};

TEST_F(FileOpenerTest, TheDesktopsOpenerIsAwaitedAndAFileItDidNotShowIsSaidWithWhy)
{
    const QString opener = QStringLiteral("xdg-open");
    const struct {
        const char* name;
        std::optional<QString> standIn; // how it ends; none: no opener on PATH
        QString why;                    // empty: shown
    } cases[] = {
        {"shown", QStringLiteral("exit 0"), {}},
        {"no program for its kind", QStringLiteral("exit 3"), Msg(1102).arg(opener).arg(3)},
        {"the program failed", QStringLiteral("exit 4"), Msg(1103).arg(opener).arg(4)},
        {"no such file", QStringLiteral("exit 2"),
         FileFaultText(FileError{FileOp::Read, FileFault::System, {}, ENOENT})},
        {"a wrong call", QStringLiteral("exit 1"), Msg(1104).arg(opener).arg(1)},
        {"stopped", QStringLiteral("kill -9 $$"), Msg(1105).arg(opener)},
        {"a slow verdict", QStringLiteral("sleep 1; exit 3"), Msg(1102).arg(opener).arg(3)},
        {"no opener", std::nullopt, Msg(1101).arg(opener)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.why.contains(QLatin1String("%"))) << c.why.toStdString();
        const StandInOpener standIn(c.standIn);
        DesktopFileOpener desktop;
        std::vector<QString> said;
        const QString file = QStringLiteral("/tmp/plant/頁面 1.txt");
        QElapsedTimer took;
        took.start();
        desktop.Open(file, [&said](const QString& why) { said.push_back(why); });
        EXPECT_LT(took.elapsed(), 1000) << "Open waited for the opener";
        if (c.standIn && c.standIn->startsWith(QLatin1String("sleep"))) {
            EXPECT_TRUE(said.empty()) << "said before the opener ended";
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return desktop.Waiting() == 0; }, 30000)) << "no verdict";
        EXPECT_EQ(said, c.why.isEmpty() ? std::vector<QString>{} : std::vector<QString>{c.why});
        if (c.standIn) {
            EXPECT_EQ(standIn.Arguments(), QStringList{file}) << "the opener is given the file alone";
        }
        // Nothing more is said later.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
        EXPECT_EQ(said.size(), c.why.isEmpty() ? 0u : 1u);
    }
}

// An opener that waits for the program it started when ours ends is let go at once, without a
// word; openers of several files are awaited each on its own.
TEST_F(FileOpenerTest, OpenersStillRunningAreLetGoWithoutAWord)
{
    const StandInOpener standIn(QStringLiteral("case \"$1\" in *late*) exec sleep 60 ;; *) exit 3 ;; esac"));
    std::vector<QString> said;
    QElapsedTimer took;
    {
        DesktopFileOpener desktop;
        desktop.Open(QStringLiteral("/tmp/late.txt"),
                     [&said](const QString& why) { said.push_back(QStringLiteral("late: ") + why); });
        desktop.Open(QStringLiteral("/tmp/now.txt"),
                     [&said](const QString& why) { said.push_back(QStringLiteral("now: ") + why); });
        ASSERT_TRUE(QTest::qWaitFor([&] { return desktop.Waiting() == 1; }, 30000));
        EXPECT_EQ(said,
                  std::vector<QString>{QStringLiteral("now: ") + Msg(1102).arg(QStringLiteral("xdg-open")).arg(3)});
        took.start();
    }
    EXPECT_LT(took.elapsed(), 5000);
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    EXPECT_EQ(said.size(), 1u);
}

} // namespace
} // namespace kes
