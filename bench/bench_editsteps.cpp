// Benchmark, not a test: what a page window's recorded edits cost against the size of the page,
// through the main window, on the sample panel model with the largest object memory. Pages of
// 20, 200 and 800 objects of every kind in turn, and a full one (as many as the object memory
// holds with room left for the copies). Every figure is the median of repeated runs.
//
//   multiple copy   5 by 5 copies of a static text (24 copies), the room for them measured
//   arrow key       one object moved: the undo step it records holds the whole page
//   undo            that step taken back: the page's objects made anew from it
//   step            the bytes one undo step holds
//   kept            how many such steps the history keeps under its memory bound (64 MB); where
//                   that is at most 1,000, arrow keys pressed past it show the steps the undo
//                   list holds then and the bytes of the history
#include "app/editor/editorder.h"
#include "app/editor/pagecanvas.h"
#include "app/editor/pageeditor.h"
#include "app/editor/thmpage.h"
#include "app/shell/startup.h"
#include "app/shell/tkhm.h"
#include "app/ui/prompt.h"
#include "benchproject.h"
#include "benchsupport.h"
#include "platform/codepage.h"
#include "platform/fileio.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <algorithm>
#include <climits>
#include <cstdio>

using namespace kes;
using namespace kes::bench;

namespace {

// Room kept free on the full page: 24 copies of a static text, with some to spare.
constexpr std::int64_t kCopiesRoom = 24 * 1024;

struct Figures {
    int objects = 0;
    std::size_t pageBytes = 0;
    int copies = 0;
    Timing multiCopy;
    Timing key;
    Timing undo;
    std::size_t stepBytes = 0;
    std::size_t kept = 0;      // the steps the memory bound keeps, by the step's size
    std::size_t heldSteps = 0; // pressed past that bound: the steps held, and their bytes
    std::size_t heldBytes = 0;
};

// Beyond this many steps the bound is shown by its arithmetic alone (the keys take too long).
constexpr std::size_t kPressedSteps = 1000;

// The first static text of the page, selected alone and current; null when there is none.
TLxObj* SelectText(THmPage& page)
{
    PageData& data = page.Data();
    for (TLxObj* o : data.SelList)
        o->SetSelected(false);
    data.SelList.clear();
    const auto text =
        std::find_if(data.ObjList.begin(), data.ObjList.end(), [](TLxObj* o) { return IsKind(*o, ObjKind::StTxt); });
    if (text == data.ObjList.end())
        return nullptr;
    (*text)->SetSelected(true);
    (*text)->RecordSelRgn();
    data.SelList.push_back(*text);
    data.CurObj = *text;
    return *text;
}

void ArrowKey(THmPage& page, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(page.Canvas(), &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(page.Canvas(), &release);
}

// The page of records opened in the main window, and its edits measured.
bool Measure(int model, const Bytes& records, int runs, Figures& f)
{
    ScriptedPrompt prompt;
    ProjectDoc doc;
    TKhm& k = StartOnModel(doc, prompt, model, {records});
    k.show();
    k.FormActivate();
    k.PageEd()->LoadPageWindow(0);
    THmPage* page = k.PageEd()->OpenPageOf(0);
    bool ok = page != nullptr && SelectText(*page) != nullptr;
    if (ok) {
        f.objects = static_cast<int>(page->Data().ObjList.size());
        f.pageBytes = records.size();
        MultiCopyPlan plan;
        plan.Columns = 5;
        plan.Rows = 5;
        f.multiCopy = Repeat(runs, [&] {
            SelectText(*page);
            const double start = Now();
            f.copies = page->MultiCopy(plan);
            const double s = Now() - start;
            page->PopUndoClick();
            return s;
        });
        // Right and left in turn keep the object where it was; every press records a step.
        int press = 0;
        f.key = Repeat(runs, [&] {
            SelectText(*page);
            const double start = Now();
            ArrowKey(*page, press++ % 2 ? Qt::Key_Left : Qt::Key_Right);
            return Now() - start;
        });
        f.stepBytes = page->UndoList().empty() ? 0 : static_cast<std::size_t>(page->UndoList().back().Size());
        f.undo = Repeat(runs, [&] {
            SelectText(*page);
            ArrowKey(*page, Qt::Key_Right);
            const double start = Now();
            page->PopUndoClick();
            return Now() - start;
        });
        if (f.stepBytes > 0) {
            f.kept = EditUndo::kMaxHistoryBytes / f.stepBytes;
            if (f.kept <= kPressedSteps) {
                SelectText(*page);
                for (std::size_t i = 0; i < f.kept + 10; ++i)
                    ArrowKey(*page, i % 2 ? Qt::Key_Left : Qt::Key_Right);
                f.heldSteps = page->UndoList().size();
                for (const UndoSnap& s : page->UndoList())
                    f.heldBytes += s.Data.size();
                for (const UndoSnap& s : page->RedoList())
                    f.heldBytes += s.Data.size();
                ok = f.heldBytes <= EditUndo::kMaxHistoryBytes;
            }
        }
        ok = ok && f.copies == 24;
    }
    doc.Modified = 0;
    ShutDown(&k);
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    DefaultToOffscreen();
    InitAnsiCodePage();
    QApplication app(argc, argv);
    const int runs = IntOption(argc, argv, "--runs", 7);

    // The main window writes its settings: a program folder of its own.
    QTemporaryDir dir;
    if (!CopyProgramFolder(KES_BIN_DIR, dir))
        return 1;
    const std::string appDir = dir.path().toStdString() + "/";
    const int model = BenchProject::LargestModel(appDir);
    BenchProject p(model, 0, 3, appDir);
    const std::int64_t room = p.PageRoom() - kCopiesRoom;
    std::printf("page edits: %s, %lld bytes of object memory; median of %d runs\n", p.ModelName().c_str(),
                static_cast<long long>(p.ObjectArea()), runs);
    std::printf("%8s %10s  %16s %12s %12s %10s %7s  %s\n", "objects", "page", "multiple copy", "arrow key", "undo",
                "step", "kept", "held past the bound");
    bool ok = true;
    for (const int count : {20, 200, 800, INT_MAX}) {
        const Bytes records = p.Page(StoredKinds(), count, room);
        SetAppDir(appDir);
        Figures f;
        if (!Measure(model, records, runs, f)) {
            std::fprintf(stderr, "the page of %d objects did not measure (%d copies)\n", f.objects, f.copies);
            ok = false;
            continue;
        }
        char held[64] = "-";
        if (f.heldSteps > 0)
            std::snprintf(held, sizeof held, "%zu steps, %.1f MB", f.heldSteps, f.heldBytes / 1048576.0);
        std::printf("%8d %8zu B  %16s %12s %12s %8zu B %7zu  %s\n", f.objects, f.pageBytes,
                    Ms(f.multiCopy.median).c_str(), Ms(f.key.median).c_str(), Ms(f.undo.median).c_str(), f.stepBytes,
                    f.kept, held);
    }
    return ok ? 0 : 1;
}
