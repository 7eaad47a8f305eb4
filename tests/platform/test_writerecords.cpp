// The start's sweep removes only what is provably a leftover of the program's own writes: what a
// record in a real folder of the user's (never one reached through a link) names, reached from
// the root without following a link, and of that only a plain file named as a temporary or a
// scratch folder its write made, with the library's parts in it. Whatever else a record names,
// and wherever else a record lies, stays as the user left it. A scratch folder whose removal
// fails stays recorded until a sweep removes it.
#include "platform/fileio.h"

#include "inchild.h"
#include "ownsettings.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace kes::test {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& p)
{
    std::string text;
    ReadFileText(p.string(), 1u << 20, text, nullptr);
    return text;
}

void Put(const fs::path& p, const std::string& text) { ASSERT_TRUE(WriteFileAtomic(p.string(), text, nullptr)) << p; }

// A record as a write makes it: its head, then each entry's kind (T a temporary file, D a scratch
// folder) and path, each ended by a NUL.
std::string Record(const std::vector<std::pair<char, fs::path>>& entries)
{
    std::string record("KESTROVA WRITING 1", 19);
    for (const auto& [kind, path] : entries) {
        record += kind + path.string();
        record += '\0';
    }
    return record;
}

// A folder of the user's own alone, whatever the umask.
void MakePrivateFolder(const fs::path& p)
{
    fs::create_directories(p);
    fs::permissions(p, fs::perms::owner_all, fs::perm_options::replace);
}

// A part as the workbook library names those it makes in a scratch folder.
constexpr const char* kPart = "tmp.AbCdEfGhIj";

// Each case lays out the user's files and what a record names, in dir; records is the records'
// folder of the settings folder (not there yet).
struct Case {
    const char* name;
    std::function<void(const fs::path& dir, const fs::path& records)> arrange;
    std::vector<std::string> kept; // files under dir that stay as they were
    std::vector<std::string> gone; // what a killed write left, under dir
    bool recordGoes = true;
};

TEST(FileIo, TheSweepRemovesOnlyWhatAWriteOfTheProgramLeaves)
{
    const Case cases[] = {
        // A folder of the user's named as a temporary keeps what it holds, whichever way it is
        // named; a link named as one stays, and what it leads to.
        {"a forged record naming folders and a link of the user's among a killed write's leftovers",
         [](const fs::path& dir, const fs::path& records) {
             const fs::path photos = dir / "Photos.tmp2024ab", album = dir / "Album.tmp2024cd";
             const fs::path link = dir / "Notes.tmpLINK01", left = dir / "p.zqf.tmpDEAD01";
             const fs::path scratch = dir / "book.tmpDEAD02";
             for (const fs::path& f : {photos, album})
                 fs::create_directory(f);
             Put(photos / "1.jpg", "a photo");
             Put(album / "2.jpg", "another");
             Put(dir / "precious", "kept");
             fs::create_symlink(dir / "precious", link);
             Put(left, "left by a killed save");
             MakePrivateFolder(scratch);
             Put(scratch / kPart, "left by a killed export");
             fs::create_directories(records);
             Put(records / "write.FORGED", Record({{'T', photos},
                                                   {'D', photos},
                                                   {'D', album},
                                                   {'T', link},
                                                   {'D', link},
                                                   {'T', left},
                                                   {'D', scratch}}));
         },
         {"Photos.tmp2024ab/1.jpg", "Album.tmp2024cd/2.jpg", "precious"},
         {"p.zqf.tmpDEAD01", "book.tmpDEAD02"}},
        {"the records' folder a link to a folder of the user's",
         [](const fs::path& dir, const fs::path& records) {
             const fs::path letters = dir / "Letters";
             fs::create_directory(letters);
             fs::create_symlink(letters, records);
             Put(letters / "Letter.odt.tmpABCDEF", "a draft");
             Put(letters / "write.AbC123", Record({{'T', letters / "Letter.odt.tmpABCDEF"}}));
         },
         {"Letters/Letter.odt.tmpABCDEF", "Letters/write.AbC123"},
         {},
         false},
        {"a record naming a private temporary-named folder of the user's",
         [](const fs::path& dir, const fs::path& records) {
             const fs::path backup = dir / "Backup.tmp2024ab";
             MakePrivateFolder(backup / "sub");
             Put(backup / "a.jpg", "a");
             Put(backup / "sub" / "c.jpg", "c");
             fs::permissions(backup, fs::perms::owner_all, fs::perm_options::replace);
             fs::create_directories(records);
             Put(records / "write.FORGED", Record({{'D', backup}}));
         },
         {"Backup.tmp2024ab/a.jpg", "Backup.tmp2024ab/sub/c.jpg"},
         {}},
        {"a record whose paths run through a link",
         [](const fs::path& dir, const fs::path& records) {
             const fs::path real = dir / "real", via = dir / "via";
             fs::create_directory(real);
             Put(real / "p.zqf.tmpDEAD01", "behind the link");
             MakePrivateFolder(real / "book.tmpDEAD02");
             Put(real / "book.tmpDEAD02" / kPart, "behind the link too");
             fs::create_symlink(real, via);
             fs::create_directories(records);
             Put(records / "write.FORGED", Record({{'T', via / "p.zqf.tmpDEAD01"}, {'D', via / "book.tmpDEAD02"}}));
         },
         {"real/p.zqf.tmpDEAD01", std::string("real/book.tmpDEAD02/") + kPart},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const OwnSettingsFolder settings;
        QTemporaryDir temp;
        const fs::path dir = temp.path().toStdString();
        const fs::path records = fs::path(UserDir(UserFolder::Config)) / "Writing";
        c.arrange(dir, records);
        std::vector<std::string> was;
        for (const std::string& file : c.kept)
            was.push_back(Read(dir / file));

        RemoveStaleTemporaries();
        for (std::size_t i = 0; i < c.kept.size(); ++i) {
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir / c.kept[i]))) << c.kept[i];
            EXPECT_EQ(Read(dir / c.kept[i]), was[i]) << c.kept[i];
        }
        for (const std::string& file : c.gone)
            EXPECT_FALSE(fs::exists(fs::symlink_status(dir / file))) << file;
        if (c.recordGoes) {
            EXPECT_TRUE(fs::is_empty(records));
        }
        // A write goes on as before, and leaves nothing behind.
        const auto entries = [&] {
            std::size_t n = 0;
            for (auto e = fs::recursive_directory_iterator(dir); e != fs::recursive_directory_iterator(); ++e)
                ++n;
            return n;
        };
        const std::size_t before = entries();
        ASSERT_TRUE(WriteFileAtomic((dir / "after").string(), "written", nullptr));
        EXPECT_EQ(entries(), before + 1);
        EXPECT_EQ(Read(dir / "after"), "written");
    }
}

// A scratch folder that can not be removed when its write ends (its folder turned read-only
// meanwhile) stays recorded, and so does it through a sweep that can not remove it either: the
// first sweep that can removes it, and its record with it. Run as a user whom permissions hold
// back.
TEST(FileIo, AScratchFolderThatCanNotBeRemovedStaysRecordedUntilItGoes)
{
    const OwnSettingsFolder settings;
    QTemporaryDir temp;
    const fs::path dir = temp.path().toStdString(), shut = dir / "shut";
    fs::create_directory(shut);
    const fs::path records = fs::path(settings.Path()) / "Writing";
    const std::string said = InChildAsUser([&] {
        std::string scratch;
        const auto state = [&] {
            const bool recorded = fs::exists(records) && !fs::is_empty(records);
            return std::string(fs::exists(scratch) ? "there" : "gone") + (recorded ? ", recorded" : ", unrecorded");
        };
        {
            ScratchFolder s((shut / "book.xlsx").string());
            FileError error;
            if (!s.Make(&error))
                return std::string("not made");
            scratch = s.Path();
            if (!WriteFileAtomic(scratch + "/" + kPart, "a part", nullptr))
                return std::string("no part");
            ::chmod(shut.c_str(), 0555);
        }
        std::string out = state();
        RemoveStaleTemporaries();
        out += " | " + state();
        ::chmod(shut.c_str(), 0755);
        RemoveStaleTemporaries();
        return out + " | " + state();
    });
    EXPECT_EQ(said, "there, recorded | there, recorded | gone, unrecorded");
}

} // namespace
} // namespace kes::test
