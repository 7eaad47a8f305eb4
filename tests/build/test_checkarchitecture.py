#!/usr/bin/env python3
# tools/check-architecture fails on each kind of claim a tree breaks, and only then: a small
# tree that keeps every claim passes (its declarations include the look-alikes of state and of
# data members that are none: constants, functions, a function pointer parameter, brace
# initializers), and each case below breaks one claim of it and must be named in the output.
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
| 7 UI base | `app/ui/` | `U` | | |
| 9 shell | `app/shell/` | `S` | | |

## Process-wide state
| file | variables | what |
|---|---|---|
| `platform/codepage.cpp` | `g_codePage`, `cache` | |
| `app/ui/msgtable.cpp` | `table` | |
"""

LAYERS = "platform|MODEL|\napp/ui|WIDGETS|platform\napp/shell|WIDGETS|app/ui platform\n"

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
}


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
    ("a second start of a program", add("app/shell/sim.cpp", "#include <QProcess>\nvoid Sim() { QProcess::startDetached(\"sim\", {}); }\n"),
     "QProcess::startDetached occurs at app/shell/sim.cpp:2, app/ui/fileopener.cpp:3"),
    ("a program started outside the opener", add("app/shell/run.cpp", "#include <QProcess>\nvoid Run() { QProcess p; p.start(\"x\"); }\n"),
     "app/shell/run.cpp:2 starts a program"),
    ("a process forked", add("app/shell/spawn.cpp", "#include <unistd.h>\nint Spawn() { return fork(); }\n"),
     "app/shell/spawn.cpp:2 starts a program"),
    ("a second awaited start in the opener", add("app/ui/fileopener.cpp", "void Again(QProcess& p) { p.start(QString()); }\n"),
     "QProcess::start (the desktop's opener) occurs at app/ui/fileopener.cpp:4, app/ui/fileopener.cpp:5"),
    ("QDesktopServices", add("app/shell/help.cpp", "#include <QDesktopServices>\nvoid Help() { QDesktopServices::openUrl({}); }\n"),
     "app/shell/help.cpp uses QDesktopServices"),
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
