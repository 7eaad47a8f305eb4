// Benchmark, not a test: what one editing command costs the main window, and how often it makes
// what shows the page again, on pages of 10, 40, 100 and 1,000 objects (two of every kind a page
// stores, in turn) and on the full page of the sample model with the largest object memory, with
// the inspector and the page tree shown as the shipped layout has them; and what the commands on
// the whole project cost, on each of those pages alone and on the most pages of 20 objects the
// model holds (pages: one of every kind and a second static text each).
//
//   arrow key        one object selected alone, Right (Left every second run)
//   resize key       Shift+Right (Shift+Left every second run) on that object, which resizes
//                    nothing where its kind or the page's edge holds its width
//   drag             the same object dragged: a press, ten moves and the release
//   step button      the position tool bar's step right (left every second run)
//   align            two objects selected, aligned at their left edges
//   to the front     the object to the top of the z-order (to the bottom every second run)
//   cut              the object cut to the clipboard (an undo, not counted, puts it back)
//   paste            the object copied (not counted) and pasted (an undo, not counted, takes
//                    the copy away)
//   undo             a move taken back (the move is not counted)
//   select           a click on another object
//   page add         a page added at the end
//   copy dialog      the Multiple Copy dialog opened, shown and cancelled, the object selected
//   paste, no room   on the full page: every object copied (not counted) and pasted, which
//                    the object memory refuses
// and, on the project, each after the object was moved by Right or Left (not counted):
//   compile          Compile
//   save             Save, to a folder of its own (saved there once before)
//   page switch      the next page chosen in the page tree (an empty page added to a project of
//                    one page; the way back is not counted)
//
// A command's figure takes in what it leaves to the event loop: the window painted again where
// it changed. For each: the median time, how often the command state was made, the page's part
// of it, the inspector's rows read and built anew, the page tree built anew, and how many items
// of the main window were set (an item shows another state). A command whose effect is not seen (an object
// moved, stacked, cut, a page added) fails the run.
//
//   bench_commands [--runs N] [--instructions] [--page 10|40|100|1000|full|pages]
// --instructions counts the instructions of each command instead of its time: the program runs
// itself under valgrind's callgrind, counting only while a command runs (a figure is the median
// of the runs' counts, in millions). --page measures that page alone.
//
//   bench_commands --against <another build's bench_commands> [--rounds N] [--instructions] [--page P]
// runs both builds in turn, round after round, and shows their figures side by side.
#include "app/editor/pagecanvas.h"
#include "app/editor/pageeditor.h"
#include "app/editor/thmpage.h"
#include "app/inspector/tdlgprop.h"
#include "app/project/prjio.h"
#include "app/shell/startup.h"
#include "app/shell/tframetreeview.h"
#include "app/shell/tkhm.h"
#include "app/ui/prompt.h"
#include "benchproject.h"
#include "benchsupport.h"
#include "platform/codepage.h"
#include "platform/fileio.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <QTreeWidget>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_ZERO_STATS
#define CALLGRIND_DUMP_STATS_AT(name)
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#endif

#include <algorithm>
#include <climits>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <regex>

using namespace kes;
using namespace kes::bench;

namespace {

// Room kept free on the full page for the cut's and the page's own steps.
constexpr std::int64_t kRoom = 8 * 1024;

bool g_figures = false; // print "figure" lines for a comparison
bool g_counted = false; // running under callgrind: dump the instructions of each command
std::string g_page;     // the one page measured (--page), empty for all

// What shows the page, counted before and after a command.
struct Counts {
    int states = 0;
    int pageParts = 0;
    int rowReads = 0;
    int rowBuilds = 0;
    int treeBuilds = 0;
    int itemsSet = 0;
};

Counts CountsOf(TKhm& k)
{
    Counts c;
    c.states = k.CommandStateRefreshes();
    c.itemsSet = k.ItemsSet();
    // Every open page's part: a page added becomes the current one.
    for (const THmPage* page : k.PageEd()->Pages())
        c.pageParts += page->StateRefreshes();
    if (TDlgProp* inspector = k.Inspector()) {
        c.rowReads = inspector->RowReads();
        c.rowBuilds = inspector->Builds();
    }
    if (TFrameTreeView* tree = k.PageTree())
        c.treeBuilds = tree->Rebuilds();
    return c;
}

// Runs the event loop until what was posted is done: a layout or paint can post more (a bar
// laid out lays out its window), and what one command leaves must not count in the next.
void Settle()
{
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
}

class Bench {
public:
    Bench(TKhm& k, ScriptedPrompt& prompt) : k_(k), prompt_(prompt) {}

    THmPage& Page() const { return *k_.PageEd()->Current(); }
    QWidget* Canvas() const { return Page().Canvas(); }

    void Key(int key, Qt::KeyboardModifiers mods = {})
    {
        QKeyEvent press(QEvent::KeyPress, key, mods);
        QCoreApplication::sendEvent(Canvas(), &press);
        QKeyEvent release(QEvent::KeyRelease, key, mods);
        QCoreApplication::sendEvent(Canvas(), &release);
    }
    void Mouse(QEvent::Type type, QPoint at, Qt::MouseButtons held)
    {
        QMouseEvent e(type, QPointF(at), Canvas()->mapToGlobal(QPointF(at)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
        QCoreApplication::sendEvent(Canvas(), &e);
    }
    void Click(QPoint at, Qt::KeyboardModifiers mods = {})
    {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), Canvas()->mapToGlobal(QPointF(at)), Qt::LeftButton,
                          Qt::LeftButton, mods);
        QCoreApplication::sendEvent(Canvas(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), Canvas()->mapToGlobal(QPointF(at)), Qt::LeftButton,
                            Qt::NoButton, mods);
        QCoreApplication::sendEvent(Canvas(), &release);
    }
    static QPoint Middle(const TLxObj& o) { return QPoint(o.Left + o.Width / 2, o.Top + o.Height / 2); }
    // The objects the commands work on: the topmost two, selected by a click on the first.
    TLxObj& First() const { return *Page().Data().ObjList.back(); }
    TLxObj& Second() const { return *Page().Data().ObjList[Page().Data().ObjList.size() - 2]; }
    void SelectFirst()
    {
        // A click beside every object first, so that the click selects the first alone.
        Click(QPoint(Page().ClientWidth() - 1, Page().ClientHeight() - 1));
        Click(Middle(First()));
    }
    void Trigger(const char* item) { k_.Action(item)->trigger(); }

    // Runs set-up, then the command measured with the events it posts (its time, or its
    // instructions under callgrind), then restore; `runs` times. did tells whether the command
    // did what it does, from what set-up returned. The counts are those of the last run.
    void Measure(const std::string& name, int runs, const std::function<std::string(int)>& setUp,
                 const std::function<void(int)>& command, const std::function<bool(const std::string&)>& did,
                 const std::function<void(int)>& restore)
    {
        Counts delta;
        int run = 0;
        const Timing t = Repeat(runs, [&] {
            const std::string was = setUp(run);
            Settle();
            const Counts before = CountsOf(k_);
            double s = 0;
            if (g_counted) {
                CALLGRIND_ZERO_STATS;
                CALLGRIND_START_INSTRUMENTATION;
                command(run);
                Settle();
                CALLGRIND_STOP_INSTRUMENTATION;
                CALLGRIND_DUMP_STATS_AT(name.c_str());
            } else {
                const double start = Now();
                command(run);
                Settle();
                s = Now() - start;
            }
            if (!did(was)) {
                std::fprintf(stderr, "%s did nothing\n", name.c_str());
                failed_ = true;
            }
            const Counts after = CountsOf(k_);
            delta = {after.states - before.states,         after.pageParts - before.pageParts,
                     after.rowReads - before.rowReads,     after.rowBuilds - before.rowBuilds,
                     after.treeBuilds - before.treeBuilds, after.itemsSet - before.itemsSet};
            restore(run);
            ++run;
            return s;
        });
        if (g_figures) {
            if (!g_counted)
                PrintFigure(name, t.median);
            return;
        }
        std::printf("%-28s %12s %7d %7d %7d %7d %7d %7d\n", name.c_str(), g_counted ? "-" : Ms(t.median).c_str(),
                    delta.states, delta.pageParts, delta.rowReads, delta.rowBuilds, delta.treeBuilds, delta.itemsSet);
    }

    // What the commands change, to see that they did: the first object's place and stacking,
    // the objects, the pages.
    std::string Where() const
    {
        const TLxObj& o = First();
        return std::to_string(o.Left) + "," + std::to_string(o.Top) + " " +
               std::to_string(Page().Data().ObjList.size()) + " " + std::to_string(k_.Doc().PgDataList.size());
    }

    void Commands(const std::string& page, int runs)
    {
        const auto nothing = [](int) {};
        const auto changed = [this](const std::string& was) { return Where() != was; };
        const auto select = [this](int) {
            SelectFirst();
            return Where();
        };
        Measure(
            page + " arrow key", runs, select, [this](int i) { Key(i % 2 ? Qt::Key_Left : Qt::Key_Right); }, changed,
            nothing);
        Measure(
            page + " resize key", runs, select,
            [this](int i) { Key(i % 2 ? Qt::Key_Left : Qt::Key_Right, Qt::ShiftModifier); },
            [](const std::string&) { return true; }, nothing);
        Measure(
            page + " drag", runs, select,
            [this](int i) {
                const QPoint from = Middle(First());
                const int dir = i % 2 ? -1 : 1;
                const int step = Page().Step().X();
                Mouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
                for (int m = 1; m <= 10; ++m)
                    Mouse(QEvent::MouseMove, from + QPoint(dir * step * m, 0), Qt::LeftButton);
                Mouse(QEvent::MouseButtonRelease, from + QPoint(dir * step * 10, 0), Qt::NoButton);
            },
            changed, nothing);
        Measure(
            page + " step button", runs, select, [this](int i) { Trigger(i % 2 ? "TbStepLeft" : "TbStepRight"); },
            changed, nothing);
        // The second object moves to the first's left edge and back again in turn.
        Measure(
            page + " align", runs,
            [this](int i) {
                SelectFirst();
                if (i % 2)
                    Key(Qt::Key_Right);
                Click(Middle(Second()), Qt::ShiftModifier);
                return std::to_string(Second().Left);
            },
            [this](int) { Trigger("TbSideLeft"); },
            [this](const std::string&) { return Second().Left == First().Left; }, nothing);
        Measure(
            page + " to the front", runs,
            [this](int) {
                SelectFirst();
                Trigger("MmMovbutton");
                return Where();
            },
            [this](int) { Trigger("MmMovTop"); },
            [this](const std::string&) { return Page().Data().SelList.front() == &First(); }, nothing);
        Measure(
            page + " cut", runs, select, [this](int) { Trigger("MmCut"); }, changed,
            [this](int) { Trigger("MmUndo"); });
        Measure(
            page + " paste", runs,
            [this](int) {
                SelectFirst();
                Trigger("MmCopy");
                return Where();
            },
            [this](int) { Trigger("MmPaste"); }, changed, [this](int) { Trigger("MmUndo"); });
        Measure(
            page + " undo", runs,
            [this](int) {
                SelectFirst();
                Key(Qt::Key_Right);
                return Where();
            },
            [this](int) { Trigger("MmUndo"); }, changed, nothing);
        Measure(
            page + " select", runs, select, [this](int) { Click(Middle(Second())); },
            [this](const std::string&) {
                return Page().Data().SelList.size() == 1 && Page().Data().SelList.front() == &Second();
            },
            nothing);
        Measure(
            page + " page add", runs, [this](int) { return Where(); }, [this](int) { Trigger("TbAddPg"); },
            [this](const std::string& was) {
                return std::to_string(k_.Doc().PgDataList.size()) != was.substr(was.rfind(' ') + 1);
            },
            [this](int) { k_.PageEd()->LoadPageWindow(0); });
        // The dialog stands on the screen as a user sees it, laid out and painted, and is then
        // cancelled: cancelled at once, what its layout and paint cost would not count.
        prompt_.onExec = [](QDialog& dialog) {
            Settle();
            dialog.reject();
        };
        Measure(
            page + " copy dialog", runs,
            [this](int) {
                SelectFirst();
                return std::to_string(prompt_.execCount);
            },
            [this](int) { Trigger("MmMultiCopy"); },
            [this](const std::string& was) { return std::to_string(prompt_.execCount) != was; }, nothing);
        prompt_.onExec = nullptr;
        // The whole page does not fit beside itself on the full page: the paste is refused. Last,
        // as every object stays selected.
        if (page == "full")
            Measure(
                page + " paste, no room", runs,
                [this](int) {
                    Trigger("MmSelAll");
                    Trigger("MmCopy");
                    return Where();
                },
                [this](int) { Trigger("MmPaste"); }, [this](const std::string& was) { return Where() == was; },
                nothing);
    }

    // The commands on the whole project, each after a move of the first object; the page switch
    // goes from the first page to the second.
    void ProjectCommands(const std::string& page, int runs)
    {
        const auto nothing = [](int) {};
        // Away from the page's edge where it stands at one.
        const auto moved = [this](int i) {
            SelectFirst();
            const std::string was = Where();
            Key(i % 2 ? Qt::Key_Left : Qt::Key_Right);
            if (Where() == was)
                Key(i % 2 ? Qt::Key_Right : Qt::Key_Left);
            return Where();
        };
        Measure(
            page + " compile", runs,
            [&](int i) {
                const std::string was = moved(i);
                return k_.Doc().Compiled ? std::string() : was;
            },
            [this](int) { Trigger("MmTranslate"); },
            [this](const std::string& was) { return !was.empty() && k_.Doc().Compiled != 0; }, nothing);
        Measure(
            page + " save", runs, moved, [this](int) { Trigger("TbSave"); },
            [this](const std::string&) { return k_.Doc().Modified == 0; }, nothing);
        TFrameTreeView* tree = k_.PageTree();
        Measure(
            page + " page switch", runs,
            [&](int i) {
                k_.PageEd()->LoadPageWindow(0);
                return moved(i);
            },
            [tree](int) { tree->TreeViewPage->setCurrentItem(tree->PageRoot()->child(1)); },
            [this](const std::string&) { return Page().Data().PgIndex == 1; }, nothing);
    }

    bool Failed() const { return failed_; }

private:
    TKhm& k_;
    ScriptedPrompt& prompt_;
    bool failed_ = false;
};

// The commands on the page of records, in the started program.
bool MeasurePage(int model, const Bytes& records, const std::string& name, int runs)
{
    ScriptedPrompt prompt;
    ProjectDoc doc;
    TKhm& k = StartOnModel(doc, prompt, model, {records});
    k.resize(1366, 768);
    k.show();
    k.PageEd()->LoadPageWindow(0);
    k.LoadLayout();
    THmPage* page = k.PageEd()->OpenPageOf(0);
    bool ok = page && page->Data().ObjList.size() >= 2 && k.Inspector() && k.PageTree();
    if (ok) {
        Bench b(k, prompt);
        b.Commands(name, runs);
        ok = !b.Failed();
    } else {
        std::fprintf(stderr, "%s: no page window with its inspector and page tree\n", name.c_str());
    }
    doc.Modified = 0;
    ShutDown(&k);
    return ok;
}

// The commands on the whole project of pages, in the started program, saved into a folder of
// its own and opened from there; a project of one page gets an empty second page for the page
// switch.
bool MeasureProject(int model, const std::vector<Bytes>& pages, const std::string& name, int runs)
{
    ScriptedPrompt prompt;
    ProjectDoc doc;
    TKhm& k = StartOnModel(doc, prompt, model, pages);
    k.resize(1366, 768);
    k.show();
    k.PageEd()->LoadPageWindow(0);
    k.LoadLayout();
    QTemporaryDir folder;
    doc.PrjName = "bench";
    k.OpenDlg().InitialDir = folder.path().toStdString();
    k.OpenDlg().FileName = JoinPath(k.OpenDlg().InitialDir, std::string("bench") + kPrjExt);
    if (pages.size() < 2) {
        k.Action("TbAddPg")->trigger();
        k.PageEd()->LoadPageWindow(0);
    }
    // Saved once and opened again from its files, as a user opens a project: the files are the
    // project's own, as at every save after the first.
    k.Action("TbSave")->trigger();
    const bool opened = k.ReadProjectFiles();
    // The close took the page tree and the inspector away with the project's windows.
    k.LoadLayout();
    Settle();
    THmPage* page = k.PageEd()->OpenPageOf(0);
    bool ok = opened && page && page->Data().ObjList.size() >= 2 && k.Inspector() && k.PageTree() &&
              doc.PgDataList.size() >= 2 && doc.Modified == 0;
    if (ok) {
        Bench b(k, prompt);
        b.ProjectCommands(name, runs);
        ok = !b.Failed();
    } else {
        std::fprintf(stderr, "%s: no project of two pages saved, opened, with its inspector and page tree\n",
                     name.c_str());
    }
    doc.Modified = 0;
    ShutDown(&k);
    return ok;
}

int Measure(int argc, char** argv)
{
    const int runs = IntOption(argc, argv, "--runs", 9);
    QTemporaryDir dir;
    if (!CopyProgramFolder(KES_BIN_DIR, dir))
        return 1;
    const std::string appDir = dir.path().toStdString() + "/";
    const int model = BenchProject::LargestModel(appDir);
    BenchProject p(model, 0, 3, appDir);
    if (!g_figures) {
        std::printf("editing commands on %s; median of %d runs\n", p.ModelName().c_str(), runs);
        std::printf("%-28s %12s %7s %7s %7s %7s %7s %7s\n", "", "time", "states", "page", "rows", "built", "tree",
                    "items");
    }
    std::vector<ObjKind> twice;
    for (ObjKind kind : StoredKinds()) {
        twice.push_back(kind);
        twice.push_back(kind);
    }
    bool ok = true;
    for (const auto& [name, count] : std::vector<std::pair<std::string, int>>{
             {"10", 10}, {"40", 40}, {"100", 100}, {"1000", 1000}, {"full", INT_MAX}}) {
        if (!g_page.empty() && g_page != name)
            continue;
        SetAppDir(appDir);
        int placed = 0;
        const Bytes records = p.Page(twice, count, p.PageRoom() - kRoom, &placed);
        if (count != INT_MAX && placed < count) {
            std::fprintf(stderr, "the page of %d objects holds %d\n", count, placed);
            ok = false;
        }
        ok = MeasurePage(model, records, name, runs) && ok;
        SetAppDir(appDir);
        ok = MeasureProject(model, {records}, name, runs) && ok;
    }
    if (g_page.empty() || g_page == "pages") {
        // As many typical pages as the object memory and the page table hold.
        SetAppDir(appDir);
        const Bytes typical = p.TypicalPage();
        const std::int64_t tableEntries = (std::int64_t(p.doc.ObjPageEnd) - p.doc.ObjPageAddr) / 4 - 1;
        const std::int64_t most =
            std::min<std::int64_t>((p.PageRoom() - kRoom) / static_cast<std::int64_t>(typical.size()), tableEntries);
        if (!g_figures)
            std::printf("a project of %lld pages of 20 objects\n", static_cast<long long>(most));
        ok = MeasureProject(model, std::vector<Bytes>(static_cast<std::size_t>(most), typical), "pages", runs) && ok;
    }
    return ok ? 0 : 1;
}

// The instructions of each command's runs, from the dumps callgrind wrote into folder: the
// median per command.
std::map<std::string, double> Instructions(const QString& folder)
{
    std::map<std::string, std::vector<double>> runs;
    const std::regex trigger(R"(^desc: Trigger: Client Request: (.*)$)");
    const std::regex summary(R"(^(summary|totals): (\d+))");
    for (const QString& file : QDir(folder).entryList(QDir::Files)) {
        std::ifstream in(QDir(folder).filePath(file).toStdString());
        std::string line;
        std::string name;
        double count = -1;
        while (std::getline(in, line)) {
            std::smatch m;
            if (std::regex_match(line, m, trigger))
                name = m[1];
            else if (std::regex_search(line, m, summary))
                count = std::stod(m[2]);
        }
        if (!name.empty() && count >= 0)
            runs[name].push_back(count);
    }
    std::map<std::string, double> medians;
    for (auto& [name, counts] : runs) {
        std::sort(counts.begin(), counts.end());
        medians[name] = counts[counts.size() / 2];
    }
    return medians;
}

// This program run again under callgrind, counting only the commands: the instructions of each.
std::map<std::string, double> CountInstructions(const QString& program, int runs)
{
    QTemporaryDir out;
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QStringLiteral("valgrind"),
                {QStringLiteral("--tool=callgrind"), QStringLiteral("--instr-atstart=no"),
                 QStringLiteral("--callgrind-out-file=") + out.filePath(QStringLiteral("cg.%p")), program,
                 QStringLiteral("--counted"), QStringLiteral("--figures"), QStringLiteral("--runs"),
                 QString::number(runs), QStringLiteral("--page"), QString::fromStdString(g_page)});
    if (!child.waitForFinished(-1) || child.exitCode() != 0) {
        std::fprintf(stderr, "%s under callgrind failed\n", program.toStdString().c_str());
        return {};
    }
    return Instructions(out.path());
}

std::string Millions(double n) { return std::to_string(n / 1e6).substr(0, 7) + " M"; }

int Counted(int argc, char** argv)
{
    const int runs = IntOption(argc, argv, "--runs", 5);
    const std::map<std::string, double> counts = CountInstructions(QCoreApplication::applicationFilePath(), runs);
    std::printf("instructions of each command (median of %d runs, callgrind)\n", runs);
    for (const auto& [name, n] : counts)
        std::printf("%-28s %14s\n", name.c_str(), Millions(n).c_str());
    return counts.empty() ? 1 : 0;
}

int Compare(int argc, char** argv, const std::string& other)
{
    const int rounds = IntOption(argc, argv, "--rounds", 3);
    const bool instructions = Flag(argc, argv, "--instructions");
    const QString runs = QString::number(IntOption(argc, argv, "--runs", instructions ? 3 : 9));
    const QString programs[2] = {QCoreApplication::applicationFilePath(), QString::fromStdString(other)};
    Comparison c;
    bool failed = false;
    Comparison::Alternate(instructions ? 1 : rounds, [&](bool isOther) {
        const QString program = programs[isOther ? 1 : 0];
        if (instructions) {
            const std::map<std::string, double> counts = CountInstructions(program, runs.toInt());
            failed = failed || counts.empty();
            for (const auto& [name, n] : counts)
                c.Add(isOther, name, n);
            return;
        }
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(program, {QStringLiteral("--figures"), QStringLiteral("--runs"), runs, QStringLiteral("--page"),
                              QString::fromStdString(g_page)});
        if (!child.waitForFinished(-1) || child.exitCode() != 0)
            failed = true;
        c.AddPrinted(isOther, child.readAllStandardOutput().toStdString());
    });
    c.Print(other, instructions ? std::function<std::string(double)>(Millions) : nullptr);
    return failed ? 1 : 0;
}

} // namespace

int main(int argc, char** argv)
{
    DefaultToOffscreen();
    InitAnsiCodePage();
    QApplication app(argc, argv);
    g_page = TextOption(argc, argv, "--page");
    const std::string other = TextOption(argc, argv, "--against");
    if (!other.empty())
        return Compare(argc, argv, other);
    g_figures = Flag(argc, argv, "--figures");
    g_counted = Flag(argc, argv, "--counted");
    if (Flag(argc, argv, "--instructions"))
        return Counted(argc, argv);
    return Measure(argc, argv);
}
