// A project opened, compiled, drawn on, saved and closed again and again holds no more memory
// after many rounds than after the first few: what a round makes goes with the project. (The
// tool windows made at every open once left their title buttons' pictures in Qt's pixmap
// cache, some 4 KB a round.)
#include "e2efixture.h"

#include "heapinuse.h"

#include <QApplication>

namespace kes::test {
namespace {

class ProjectCycles : public E2ETest {};

TEST_F(ProjectCycles, RoundsOfOpenCompileDrawSaveAndCloseHoldNoMoreMemory)
{
    NewProjectNamed("Cycle");
    const std::string file = Path("work/Cycle.zqf");
    RunWithDialog("MmSaveAs", AnswerFile(file, "cycle-save"));
    Trigger("MmClosePrj");
    // Each round replaces the object the round before drew: the project keeps its size.
    const auto round = [&] {
        RunWithDialog("MmOpen", AnswerFile(file, "cycle-open"));
        ASSERT_NE(CurPage(), nullptr);
        Trigger("MmCompile");
        if (!Page().Data().ObjList.empty()) {
            Page().PopSelAllClick();
            Trigger("MmDel");
        }
        ASSERT_NE(DrawWith("TbStTxt", At(2, 2), At(20, 10)), nullptr);
        QApplication::processEvents();
        Trigger("MmSave");
        Trigger("MmClosePrj");
        // What the program's event loop does between two commands: windows closed with the
        // project are deleted.
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    // The first rounds fill what is kept for later (glyphs, the file dialog's folder); without
    // the sanitizer the allocator's per-thread caches count as in use until they are full.
    constexpr int kWarm = kHeapCountsLiveBytesOnly ? 3 : 20;
    // A round held 4 KB when the icons stayed behind; a busy machine's late timers and events
    // hold some once, not every round, hence the slack.
    constexpr int kRounds = 20;
    constexpr std::size_t kOnce = 32 * 1024;
    for (int i = 0; i < kWarm; ++i)
        ASSERT_NO_FATAL_FAILURE(round());
    const std::size_t before = HeapInUse();
    for (int i = 0; i < kRounds; ++i)
        ASSERT_NO_FATAL_FAILURE(round());
    EXPECT_LE(HeapInUse(), before + kOnce + kRounds * 1024) << "bytes held before the rounds: " << before;
}

} // namespace
} // namespace kes::test
