#!/usr/bin/env python3
# tools/check-architecture fails on each kind of claim a tree breaks, and only then: a small
# tree that keeps every claim passes (its declarations include the look-alikes of state and of
# data members that are none: constants, functions, a function pointer parameter, brace
# initializers; and of writes of the document that are none: reads, comparisons, const views,
# operations, another struct's fields of the same names, also under a name a header's parameter
# of the document has, the model's own writes), and each case below breaks one claim of it and
# must be named in the output.
import os
import subprocess
import sys
import tempfile

SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CHECKER = os.path.join(SOURCE, "tools", "check-architecture")

ARCHITECTURE = """# Map
| layer | folder | target | also sees | what |
|---|---|---|---|---|
| 1 platform | `platform/` | `P` | | |
| 4 model | `app/model/` | `M` | | |
| 5 project | `app/project/` | `J` | | |
| 7 UI base | `app/ui/` | `U` | | |
| 8 windows | `app/editor/` | `E` | | |
| 9 shell | `app/shell/` | `S` | | |

## Process-wide state
| file | variables | what |
|---|---|---|
| `platform/codepage.cpp` | `g_codePage`, `cache` | |
| `app/ui/msgtable.cpp` | `table` | |
"""

LAYERS = """platform|MODEL|
app/model|MODEL|platform
app/project|MODEL|app/model platform
app/ui|WIDGETS|app/project app/model platform
app/editor|WIDGETS|app/ui app/project app/model platform
app/shell|WIDGETS|app/editor app/ui app/project app/model platform
"""

TREE = {
    "ARCHITECTURE.md": ARCHITECTURE,
    "platform/codepage.h": "#pragma once\nint CodePage();\nconst char* const kNames[] = {\"a\"};\n",
    "platform/codepage.cpp": """#include "platform/codepage.h"
#include <map>
namespace {
int g_codePage = 1252;
constexpr int kDefault = 1252;
const std::map<int, int> kPages{{950, 1}};
int Twice(int a, int b);
}
int CodePage()
{
    thread_local std::map<int, int> cache;
    static const int kFirst = 1;
    for (int i = 0; i < 3; ++i) {
        if (i == kFirst) {
            return g_codePage + cache[i] + kDefault;
        }
    }
    return Twice(1, 2);
}
""",
    "app/ui/msgtable.cpp": """#include "platform/codepage.h"
#include <string>
struct Table { std::string text; };
Table& Current()
{
    static Table table;
    return table;
}
bool Walk(bool (*makes)(int), int n);
""",
    "app/ui/fileopener.cpp": """#include <QProcess>
// QDesktopServices is left alone: "startDetached" in a text or a comment starts nothing.
bool Start() { return QProcess::startDetached(QString(), {}); }
void Open(QProcess* p) { p->start(QString(), {}); }
""",
    "app/shell/tkhm.h": """#pragma once
#include "app/ui/msgtable.h"
#include <functional>
#include <memory>
class TKhm {
    int hidden_ = 0;
public:
    TKhm(int a, int b = 0);
    static constexpr int kLimit = 3;
    using Handler = std::function<void()>;
    enum class Mode { A, B };
    int Value() const { return hidden_; }
    void Wire(const char* name, std::function<void()> handler);
    bool operator==(const TKhm& other) const = default;
private:
    std::unique_ptr<int> owned_{};
    int count_ = 0;
};
""",
    "app/ui/msgtable.h": "#pragma once\n",
    "app/shell/tkhm_pages.cpp": '#include "app/shell/tkhm.h"\nvoid Route(TKhm& k);\n',
    "app/shell/startup.h": "#pragma once\nclass TKhm;\nstruct Started { TKhm* window = nullptr; };\nvoid ShutDown(TKhm* window);\n",
    # The document, and the model's writes of it.
    "app/model/projectstate.h": """#pragma once
#include <string>
#include <vector>
namespace kes {
class ProjectState {
public:
    static constexpr int kMaxRecent = 5;
    std::string PrjName;
    std::vector<std::string> RecentFiles;
    unsigned char Modified = 0;
    unsigned char Compiled = 0;
    void MarkModified() { Modified = 1; Compiled = 0; }
    bool Open() const;
};
class LxTypeCore {
public:
    ProjectState& State() const;
};
}
""",
    "app/project/projectdoc.h": """#pragma once
#include "app/model/projectstate.h"
#include <memory>
namespace kes {
struct PgData { std::string Title; };
class ProjectDoc : public ProjectState {
public:
    std::vector<std::unique_ptr<PgData>> PgDataList;
    void AddPage() { PgDataList.push_back(std::make_unique<PgData>()); MarkModified(); }
private:
    int pages_ = 0;
};
void Reset(ProjectDoc& doc) { doc.Modified = 0; ++doc.Compiled; doc.RecentFiles.clear(); }
void Load(ProjectState& s, int version = 0);
}
""",
    # Settings of the window's own with fields of the document's names, under a name a header's
    # parameter of the document has.
    "app/shell/settings.cpp": """#include "app/project/projectdoc.h"
struct Settings { std::vector<std::string> RecentFiles; int Modified = 0; };
void Read(Settings& s) { s.RecentFiles.clear(); s.Modified = 1; }
""",
    "app/ui/viewstate.h": "#pragma once\nnamespace kes {\nstruct ViewState { bool GridDotsOn = true; };\n}\n",
    # The window reads the document, and changes it through its operations alone.
    "app/ui/docview.h": """#pragma once
#include "app/project/projectdoc.h"
#include "app/ui/viewstate.h"
#include <functional>
struct Stamp { int Modified = 0; std::string PrjName; };
class DocView {
public:
    DocView(kes::ProjectDoc& doc, kes::ViewState& view) : doc_(doc), view_(view) {}
    const kes::ProjectDoc& Doc() const { return doc_; }
    kes::ProjectDoc const* DocAt() const { return &doc_; }
    const kes::ViewState& View() const { return view_; }
    std::function<const kes::ProjectState&()> State;
    void Touch(const kes::LxTypeCore& model);
private:
    kes::ProjectDoc& doc_;
    kes::ViewState& view_;
};
""",
    "app/ui/docview.cpp": """#include "app/ui/docview.h"
void DocView::Touch(const kes::LxTypeCore& model)
{
    Stamp stamp;
    stamp.Modified = doc_.Modified == 1 ? 2 : 0;
    stamp.PrjName = model.State().PrjName;
    const auto& recent = doc_.RecentFiles;
    const std::string* name = &doc_.PrjName;
    const kes::ProjectDoc& doc = doc_;
    if (doc.Compiled <= 1 && doc_.Modified != 0 && !recent.empty() && name->size() >= doc_.PgDataList.size())
        doc_.AddPage();
    doc_.MarkModified();
    view_.GridDotsOn = !View().GridDotsOn;
}
""",
    # The editing engine, a friend of none, and a collaborator that names it in a comment alone.
    "app/editor/teditpage.h": """#pragma once
#include "app/editor/editmouse.h"
class TEditPage : private kes::MousePage {
public:
    void Redraw() override;
private:
    kes::EditMouse mouse_{*this};
};
""",
    "app/editor/editmouse.h": """#pragma once
// The window (TEditPage, "THmPage") holds it and is asked through MousePage.
namespace kes {
class MousePage {
public:
    virtual void Redraw() = 0;
};
class EditMouse {
public:
    explicit EditMouse(MousePage& page);
};
}
""",
    "app/editor/editmouse.cpp": '#include "app/editor/editmouse.h"\nkes::EditMouse::EditMouse(MousePage& page) { page.Redraw(); }\n',
}
for name in ("editundo", "editclip", "editorder", "pagecanvas"):
    TREE[f"app/editor/{name}.h"] = "#pragma once\n"


def replace(path, old, new):
    def change(tree):
        assert old in tree[path], (path, old)
        tree[path] = tree[path].replace(old, new)
    return change


def add(path, text):
    def change(tree):
        tree[path] = tree.get(path, "") + text
    return change


# (what breaks, the change, what the output names)
CASES = [
    ("a public data member of TKhm", replace("app/shell/tkhm.h", "    static constexpr", "    int Pen = 1;\n    static constexpr"),
     "Pen is a public data member of TKhm"),
    ("a public pointer to a function in TKhm", replace("app/shell/tkhm.h", "private:", "    void (*OnClose)(int);\nprivate:"),
     "OnClose is a public data member of TKhm"),
    ("TKhm& outside the window's files", add("app/ui/pagehost.cpp", "struct TKhm;\nvoid Use(const TKhm &k);\n"),
     "app/ui/pagehost.cpp:2: takes TKhm&"),
    ("a TKhm* parameter outside the window's files", add("app/ui/pagehost.cpp", "class TKhm;\nvoid Use(TKhm* k);\n"),
     "app/ui/pagehost.cpp:2: takes TKhm*"),
    ("a member pointing at the window", add("app/ui/pagehost.h", "class TKhm;\nstruct Host {\n    const TKhm *window_ = nullptr;\n};\n"),
     "app/ui/pagehost.h:3: takes TKhm*"),
    ("a guarded pointer to the window", add("app/ui/pagehost.cpp", "#include <QPointer>\nclass TKhm;\nQPointer<TKhm> Window();\n"),
     "app/ui/pagehost.cpp:3: takes QPointer<TKhm>"),
    ("a second start of a program", add("app/shell/sim.cpp", "#include <QProcess>\nvoid Sim() { QProcess::startDetached(\"sim\", {}); }\n"),
     "QProcess::startDetached occurs at app/shell/sim.cpp:2, app/ui/fileopener.cpp:3"),
    ("a program started outside the opener", add("app/shell/run.cpp", "#include <QProcess>\nvoid Run() { QProcess p; p.start(\"x\"); }\n"),
     "app/shell/run.cpp:2 starts a program"),
    ("a process forked", add("app/shell/spawn.cpp", "#include <unistd.h>\nint Spawn() { return fork(); }\n"),
     "app/shell/spawn.cpp:2 starts a program"),
    ("a second awaited start in the opener", add("app/ui/fileopener.cpp", "void Again(QProcess& p) { p.start(QString()); }\n"),
     "QProcess::start (the desktop's opener) occurs at app/ui/fileopener.cpp:4, app/ui/fileopener.cpp:5"),
    ("a program started by the C library", add("app/shell/run.cpp", "#include <cstdlib>\nint Run() { return std::system(\"sim\"); }\n"),
     "app/shell/run.cpp:2 starts a program"),
    ("a program executed", add("app/shell/run.cpp", "#include <unistd.h>\nvoid Run(char** argv) { execvp(argv[0], argv); }\n"),
     "app/shell/run.cpp:2 starts a program"),
    ("a program spawned", add("app/ui/run.cpp", "#include <spawn.h>\nint Run(pid_t* p, char** a) { return ::posix_spawnp(p, a[0], 0, 0, a, 0); }\n"),
     "app/ui/run.cpp:2 starts a program"),
    ("a program run to its end by QProcess", add("app/ui/run.h", "#include <QProcess>\ninline int Run() { return QProcess::execute(\"sim\", {}); }\n"),
     "app/ui/run.h:2 starts a program"),
    ("QDesktopServices", add("app/shell/help.cpp", "#include <QDesktopServices>\nvoid Help() { QDesktopServices::openUrl({}); }\n"),
     "app/shell/help.cpp uses QDesktopServices"),
    ("the document handed out writable", replace("app/ui/docview.h", "const kes::ProjectDoc& Doc() const", "kes::ProjectDoc& Doc() const"),
     "app/ui/docview.h:9: Doc() hands out a writable ProjectDoc"),
    ("a pointer to the document handed out", replace("app/ui/docview.h", "kes::ProjectDoc const* DocAt()", "kes::ProjectDoc* const DocAt()"),
     "app/ui/docview.h:10: DocAt() hands out a writable ProjectDoc"),
    ("the view state handed out writable", add("app/ui/docview.cpp", "kes::ViewState& ViewOf(DocView& v);\n"),
     "app/ui/docview.cpp:15: ViewOf() hands out a writable ViewState"),
    ("a callable handing out the project state", replace("app/ui/docview.h", "std::function<const kes::ProjectState&()>", "std::function<kes::ProjectState&()>"),
     "app/ui/docview.h:12: a callable hands out a writable ProjectState"),
    ("a lambda handing out the document", add("app/shell/tkhm_doc.cpp", '#include "app/ui/docview.h"\nvoid Use()\n{\n    auto of = [](kes::ProjectDoc* d) -> kes::ProjectDoc& { return *d; };\n}\n'),
     "app/shell/tkhm_doc.cpp:4: a function returns a writable ProjectDoc"),
    ("a public member holding the document", add("app/ui/context.h", '#include "app/project/projectdoc.h"\nstruct Context {\n    kes::ProjectState& State;\n};\n'),
     "app/ui/context.h:3: the public member State hands out a writable ProjectState"),
    ("the window's flag written", replace("app/ui/docview.cpp", "    doc_.MarkModified();", "    doc_.Modified = 1;"),
     "app/ui/docview.cpp:12: assigns Modified of the document"),
    ("a flag stepped", replace("app/ui/docview.cpp", "    doc_.MarkModified();", "    doc_.Compiled++;"),
     "app/ui/docview.cpp:12: steps Compiled of the document"),
    ("a flag stepped before", replace("app/ui/docview.cpp", "    doc_.MarkModified();", "    --doc_.Compiled;"),
     "app/ui/docview.cpp:12: steps Compiled of the document"),
    ("a field written through the model's state", replace("app/ui/docview.cpp", "    doc_.MarkModified();", "    model.State().PrjName += \"x\";"),
     "app/ui/docview.cpp:12: assigns PrjName of the document"),
    ("a list of the document changed", replace("app/ui/docview.cpp", "    doc_.MarkModified();", "    doc_.RecentFiles.insert(doc_.RecentFiles.begin(), \"a\");"),
     "app/ui/docview.cpp:12: changes RecentFiles of the document"),
    ("a page's field written through the list", replace("app/ui/docview.cpp", "    doc_.MarkModified();", "    doc_.PgDataList.at(0)->Title = \"x\";"),
     "app/ui/docview.cpp:12: assigns PgDataList of the document"),
    ("a field written through a parameter", add("app/shell/tkhm_doc.cpp", '#include "app/ui/docview.h"\nvoid Clear(kes::ProjectState* s) { s->RecentFiles = {}; }\n'),
     "app/shell/tkhm_doc.cpp:2: assigns RecentFiles of the document"),
    ("a field written through a parameter of the document's of another file's name", replace("app/shell/settings.cpp", "void Read(Settings& s)", "void Read(kes::ProjectState& s)"),
     "app/shell/settings.cpp:3: changes RecentFiles of the document"),
    ("a field written through a name bound to the document", add("app/shell/tkhm_doc.cpp", '#include "app/ui/docview.h"\nvoid Clear(const kes::LxTypeCore& m)\n{\n    auto& s = m.State();\n    s.Modified = 2;\n}\n'),
     "app/shell/tkhm_doc.cpp:5: assigns Modified of the document"),
    ("a writable reference to a field", replace("app/ui/docview.cpp", "const auto& recent", "auto& recent"),
     "app/ui/docview.cpp:7: binds a writable reference to RecentFiles of the document"),
    ("a field's address taken", replace("app/ui/docview.cpp", "const std::string* name", "std::string* name"),
     "app/ui/docview.cpp:8: takes the address of PrjName of the document"),
    ("a field swapped", replace("app/ui/docview.cpp", "    doc_.MarkModified();", "    std::swap(stamp.PrjName, doc_.PrjName);"),
     "app/ui/docview.cpp:12: swaps or moves PrjName of the document"),
    ("the document's class gone", replace("app/project/projectdoc.h", "class ProjectDoc :", "class ProjectFile :"),
     "app/project/projectdoc.h declares no class ProjectDoc"),
    ("a function's static not listed", replace("app/ui/msgtable.cpp", "    static Table table;", "    static Table table;\n    static int calls = 0;\n    ++calls;"),
     "app/ui/msgtable.cpp:7: calls is process-wide"),
    ("a global in an unnamed namespace", replace("platform/codepage.cpp", "constexpr int kDefault", "int g_lastPage = 0;\nconstexpr int kDefault"),
     "platform/codepage.cpp:5: g_lastPage is process-wide"),
    ("a pointer to a mutable object, itself const", replace("app/ui/msgtable.cpp", "    return table;", "    static Table* const spare = new Table;\n    return *spare;"),
     "spare is process-wide"),
    ("a listed variable that is gone", replace("app/ui/msgtable.cpp", "    static Table table;\n    return table;", "    return *new Table;"),
     "ARCHITECTURE.md lists table in app/ui/msgtable.cpp, which holds no such state"),
    ("a folder inside a layer's folder", add("app/ui/sub/x.cpp", "int X();\n"),
     "app/ui/sub/x.cpp lies in app/ui/sub/, which is no layer's folder"),
    ("a layer the map leaves out", replace("ARCHITECTURE.md", "| 7 UI base | `app/ui/` | `U` | | |\n", ""),
     "app/ui is a layer in cmake/KesLayers.cmake only"),
    ("a layer the build does not have", replace("ARCHITECTURE.md", "| 9 shell", "| 8 other | `app/other/` | `O` | | |\n| 9 shell"),
     "app/other is a layer in ARCHITECTURE.md's layer table only"),
    ("a neighbour seen that the map does not name", replace("ARCHITECTURE.md", "| 7 UI base", "| 9 UI base"),
     "app/shell sees app/ui in cmake/KesLayers.cmake, which ARCHITECTURE.md does not say"),
    ("a layer the map calls a model layer", replace("ARCHITECTURE.md", "| 7 UI base", "| 6 UI base"),
     "app/ui (layer 6) is WIDGETS in cmake/KesLayers.cmake: layers 1-6 are MODEL"),
    ("an include going up", add("app/ui/up.cpp", '#include "app/shell/tkhm.h"\n'),
     "app/ui/up.cpp: includes app/shell/tkhm.h, but app/ui may not see app/shell"),
    ("a friend of the editing engine", replace("app/editor/teditpage.h", "private:\n", "private:\n    friend class kes::EditMouse;\n"),
     "app/editor/teditpage.h:7: a friend of the editing engine"),
    ("a collaborator that includes the window", add("app/editor/editclip.h", '#include "app/editor/thmpage.h"\n'),
     "app/editor/editclip.h:2: includes app/editor/thmpage.h"),
    ("a collaborator that names the window", replace("app/editor/editmouse.h", "explicit EditMouse(MousePage& page);", "explicit EditMouse(TEditPage& page);"),
     "app/editor/editmouse.h:10: names TEditPage"),
    ("a collaborator gone", lambda tree: tree.pop("app/editor/editorder.h"),
     "app/editor/editorder.h, a collaborator of the editing engine, is gone"),
]


def run(tree, build):
    with tempfile.TemporaryDirectory() as root:
        for path, text in tree.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as f:
                f.write(text)
        done = subprocess.run([sys.executable, CHECKER, "--root", root, build], capture_output=True, text=True)
    return done.returncode, done.stdout + done.stderr


def main():
    cmake = sys.argv[1] if len(sys.argv) > 1 else "cmake"
    failures = []
    with tempfile.TemporaryDirectory() as build:
        for name, text in (("kes-layers.txt", LAYERS), ("kes-layer-widgets.txt", ""),
                           ("CMakeCache.txt", f"CMAKE_COMMAND:INTERNAL={cmake}\n")):
            with open(os.path.join(build, name), "w", encoding="utf-8") as f:
                f.write(text)
        code, out = run(TREE, build)
        if code != 0:
            failures.append(f"the tree that keeps every claim fails:\n{out}")
        for what, change, expected in CASES:
            tree = dict(TREE)
            change(tree)
            code, out = run(tree, build)
            if code == 0 or expected not in out:
                failures.append(f"{what}: exit {code}, expected {expected!r} in:\n{out}")
    for f in failures:
        print(f)
    print(f"{len(CASES) + 1 - len(failures)} of {len(CASES) + 1} cases hold")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
