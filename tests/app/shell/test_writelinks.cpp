// A file the program saves may be a symbolic link (dotfile managers make the settings so, users
// keep projects in other folders): every save goes through the link to the file it leads to,
// in that file's own folder, and keeps the link; a link that leads to nothing, to a folder or
// to a FIFO is refused with a message naming the link and what it leads to, and changes
// nothing. Either way nothing is left beside the link or its target. Each kind of file is
// saved by the program's own command: the project's three files, the settings, the layout and
// a user menu. The project file and the user menu are the program's own work, which another put
// a link in the place of: the save asks first, naming the file the link leads to.
#include "shellfixture.h"

#include "app/project/usermenu.h"
#include "app/projectui/prjcommands.h"
#include "app/projectui/tlxtype.h"
#include "app/shell/tkhm.h"
#include "app/shell/tkhm_hosts.h"
#include "app/ui/msgtable.h"
#include "platform/fileio.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sys/stat.h>

namespace kes::test {
namespace {

namespace fs = std::filesystem;

// What lies in a save's way: the link, the chain or the thing it leads to.
enum class Shape { LinkElsewhere, ChainOfTwo, LinkToNothing, LinkToFolder, LinkToFifo };

struct ShapeCase {
    const char* name;
    Shape shape;
    bool saves; // the save goes through
};
constexpr ShapeCase kShapes[] = {
    {"a link to a file in another folder", Shape::LinkElsewhere, true},
    {"a chain of two links", Shape::ChainOfTwo, true},
    {"a link to nothing", Shape::LinkToNothing, false},
    {"a link to a folder", Shape::LinkToFolder, false},
    {"a link to a FIFO", Shape::LinkToFifo, false},
};

// Everything named as a temporary or a save record in a folder.
std::vector<std::string> Leftovers(const fs::path& folder)
{
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string n = e.path().filename().string();
        if (n.find(".tmp") != std::string::npos || n.find(".saving") != std::string::npos)
            left.push_back(n);
    }
    return left;
}

// The errors the prompt showed, questions left out.
std::vector<QString> Errors(const ScriptedPrompt& prompt)
{
    std::vector<QString> errors;
    for (std::size_t i = 0; i < prompt.shown.size(); ++i)
        if (prompt.kinds[i] == MsgKind::Error)
            errors.push_back(prompt.shown[i]);
    return errors;
}

std::string Contents(const fs::path& path)
{
    std::string text;
    ReadFileText(path.string(), 1u << 30, text, nullptr);
    return text;
}

class WriteLinksTest : public StartedShell {
protected:
    // A file the program saves, a change that makes its next bytes differ, and the command
    // that saves it.
    struct Kind {
        const char* name;
        std::string path;
        std::function<void(int round)> change;
        std::function<void()> save;
        // The file is one the program read or wrote as the project or user menu it works on: the
        // save asks before it replaces what another put in its place.
        bool asked = false;
    };

    // Puts the shape in path's place: path's old bytes (when the link leads to a file) moved
    // to the file it leads to. Returns that file, or what the link leads to.
    fs::path MakeShape(const fs::path& path, Shape shape, const std::string& old)
    {
        const fs::path elsewhere = Dir() + "elsewhere";
        const fs::path hops = Dir() + "hops";
        fs::create_directories(elsewhere);
        fs::create_directories(hops);
        fs::remove(path);
        const std::string name = path.filename().string();
        const fs::path target = elsewhere / (name + ".real");
        fs::remove_all(target);
        switch (shape) {
        case Shape::LinkElsewhere:
            EXPECT_TRUE(WriteFileAtomic(target.string(), old, nullptr));
            fs::create_symlink(target, path);
            break;
        case Shape::ChainOfTwo:
            // The second link's text is relative to its own folder.
            EXPECT_TRUE(WriteFileAtomic(target.string(), old, nullptr));
            fs::remove(hops / name);
            fs::create_symlink(fs::path("..") / "elsewhere" / target.filename(), hops / name);
            fs::create_symlink(hops / name, path);
            break;
        case Shape::LinkToNothing:
            fs::create_symlink(target, path);
            break;
        case Shape::LinkToFolder:
            fs::create_directory(target);
            fs::create_symlink(target, path);
            break;
        case Shape::LinkToFifo:
            EXPECT_EQ(::mkfifo(target.c_str(), 0600), 0);
            fs::create_symlink(target, path);
            break;
        }
        return target;
    }

    // Answers the new-project form and makes a project of one page in folder "prj", saved once.
    void NewProject()
    {
        fs::create_directories(Dir() + "prj");
        Main()->OpenDlg().InitialDir = Dir() + "prj";
        prompt.onExec = [](QDialog& d) {
            auto& f = static_cast<TLxType&>(d);
            f.FileName_Txt->setText(QStringLiteral("P"));
            f.OkBtn->click();
        };
        Main()->MmNewClick();
        prompt.onExec = nullptr;
        ASSERT_EQ(Main()->Doc().PrjName, "P");
        ASSERT_FALSE(Main()->Doc().PgDataList.empty());
        Main()->Doc().StartScreenData->Data = {1, 2, 3};
        ASSERT_EQ(TbSaveClick(Main()->ProjectHost()), 1);
    }

    // Opens a user menu of one screen for editing, from a plain file.
    void OpenUserMenu(const std::string& path)
    {
        ProjectDoc doc;
        doc.MachineId = Main()->Doc().MachineId;
        doc.ImagePgDataList.push_back(std::make_unique<PgDataStr>());
        const Bytes file = EncodeUserMenuFile(doc, UserMenuPort{});
        fs::create_directories(fs::path(path).parent_path());
        ASSERT_TRUE(WriteFileAtomic(path, std::string(file.begin(), file.end()), nullptr));
        MainDoc().Modified = 0;
        prompt.answers = {Answer::No};
        Main()->Action("LX041")->trigger();
        QApplication::processEvents();
        ASSERT_EQ(Main()->View().EditMode(), Editing::UserMenu);
    }

    std::vector<Kind> Kinds()
    {
        const std::string base = Dir() + "prj/P";
        const auto saveProject = [] { TbSaveClick(Main()->ProjectHost()); };
        // Each round a save holds other page data, titles and start-up screen. The project file
        // the rounds before put in its place is replaced when the save asks.
        const auto changeProject = [this](int round) {
            Main()->Doc().PgDataList[0]->Title = "round " + std::to_string(round);
            Main()->Doc().StartScreenData->Data.assign(3 + static_cast<std::size_t>(round), 7);
            MainDoc().Modified = 1;
            prompt.answers = {Answer::Yes};
        };
        const std::string menu = UserMenuWritePath(Main()->Doc(), 0);
        return {
            {"project file", base + ".zqf", changeProject, saveProject, true},
            {"title file", base + ".Til", changeProject, saveProject},
            {"start-up screen file", base + ".Sta", changeProject, saveProject},
            {"settings", Path("Lxe.ini"),
             [this](int round) { MainDoc().RecentFiles = {Dir() + "r" + std::to_string(round) + ".zqf"}; },
             [] { Main()->WriteLxeIni(); }},
            {"layout", Path("Loc.ini"), [](int) {}, [] { Main()->SaveEditToolBar(); }},
            {"user menu", menu,
             [this](int round) {
                 Main()->Doc().ImagePgDataList[0]->Data.assign(static_cast<std::size_t>(round), 0);
                 MainDoc().Modified = 1;
                 prompt.answers = {Answer::Yes, Answer::Yes};
             },
             [] { Main()->SaveUserMenu(); }, true},
        };
    }
};

TEST_F(WriteLinksTest, ASaveGoesThroughALinkToAFileAndIsRefusedWithBothNamesOtherwise)
{
    NewProject();
    int round = 0;
    for (const Kind& k : Kinds()) {
        if (std::string(k.name) == "user menu")
            OpenUserMenu(k.path);
        for (const ShapeCase& c : kShapes) {
            SCOPED_TRACE(std::string(k.name) + ", " + c.name);
            ++round;
            const std::string old = "old bytes of round " + std::to_string(round);
            const fs::path target = MakeShape(k.path, c.shape, old);
            const fs::path linkText = fs::read_symlink(k.path);
            k.change(round);
            prompt.shown.clear();
            prompt.kinds.clear();
            k.save();
            const std::vector<QString> errors = Errors(prompt);
            // The question names the file the save writes: where the links lead, when a file is there.
            if (k.asked) {
                const QString named =
                    QString::fromStdString(k.path) +
                    (c.saves ? QStringLiteral(" \u2192 ") + QString::fromStdString(WriteTargetOf(k.path)) : QString());
                EXPECT_EQ(
                    std::count(prompt.shown.begin(), prompt.shown.end(), Msg(1043) + QStringLiteral("\n") + named), 1);
            }
            EXPECT_TRUE(fs::is_symlink(k.path));
            EXPECT_EQ(fs::read_symlink(k.path), linkText);
            if (c.saves) {
                EXPECT_TRUE(errors.empty()) << errors.front().toStdString();
                EXPECT_TRUE(fs::is_regular_file(target));
                EXPECT_NE(Contents(target), old);
                EXPECT_FALSE(Contents(target).empty());
                EXPECT_EQ(Contents(k.path), Contents(target));
            } else {
                ASSERT_EQ(errors.size(), 1u);
                const QString& said = errors[0];
                EXPECT_TRUE(said.contains(QString::fromStdString(k.path))) << said.toStdString();
                EXPECT_TRUE(said.contains(QString::fromStdString(target.string()))) << said.toStdString();
                EXPECT_EQ(fs::exists(target), c.shape != Shape::LinkToNothing);
                EXPECT_EQ(fs::is_directory(target), c.shape == Shape::LinkToFolder);
                EXPECT_EQ(fs::is_fifo(target), c.shape == Shape::LinkToFifo);
            }
            for (const fs::path& folder : {fs::path(k.path).parent_path(), fs::path(Dir() + "elsewhere")})
                EXPECT_TRUE(Leftovers(folder).empty()) << folder << ": " << Leftovers(folder).front();
            // A plain file again for the next case.
            fs::remove(k.path);
            fs::remove_all(target);
            ASSERT_TRUE(WriteFileAtomic(k.path, old, nullptr));
        }
    }
    MainDoc().Modified = 0;
}

} // namespace
} // namespace kes::test
