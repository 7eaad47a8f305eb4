// Every error the layers below return (a file that could not be read, written or removed and
// why, a project file that can not be used, a page record walk that stopped, a problem of the
// model data, a part left out of a file) is worded from the message table of the language in
// force, with its paths and numbers as arguments: its text holds the messages it is made of,
// names a file once, and in Chinese holds no Latin letter but those of the arguments.
#include "app/ui/errortext.h"
#include "app/ui/msgtable.h"
#include "platform/fileio.h"
#include "platform/sqlitedb.h"
#include "shippedtables.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

namespace kes {
namespace {

// The path every file error below names; it starts with '/', so the test checks it appears exactly
// once in each text.
const std::string kPath = "/tmp/plant/p.zqf";

// Builds a failed operation on kPath; the four faults that carry a bound get 4096 as it, which is
// why their cases expect the argument "4096", while every other fault gets 0.
FileError Failed(FileOp op, FileFault fault, int err = 0)
{
    const bool bound = fault == FileFault::TooLarge || fault == FileFault::TooManySections ||
                       fault == FileFault::TooManyLines || fault == FileFault::Incomplete;
    return FileError{op, fault, kPath, err, bound ? 4096u : 0u};
}

// One error to word; text is a function, not a string, so it is worded anew from whatever table is
// loaded when the test calls it, once per language.
struct Case {
    std::string name;
    std::function<QString()> text;
    // Every piece of each message's wording outside its %n placeholders must appear in the text.
    std::vector<int> messages; // the messages the text is made of
    // Arguments starting with '/' must appear exactly once; all non-empty ones are removed before
    // the Chinese text is searched for Latin letters, and empty ones are skipped.
    QStringList args;          // what the text names: paths, numbers, what a file holds
};

// Builds every case in a fixed order, so a case's index also indexes the English text saved for it
// in the test.
std::vector<Case> Cases()
{
    std::vector<Case> cases;
    const QString path = QString::fromStdString(kPath);
    // What was done and why, each with each: the why's message and its argument.
    const struct {
        const char* name;
        FileFault fault;
        int err;
        int message;
        QString arg;
    } faults[] = {
        {"a folder", FileFault::Folder, 0, 963, {}},
        {"no plain file", FileFault::NoPlainFile, 0, 964, {}},
        {"too large", FileFault::TooLarge, 0, 965, QStringLiteral("4096")},
        {"too many sections", FileFault::TooManySections, 0, 1006, QStringLiteral("4096")},
        {"too many lines", FileFault::TooManyLines, 0, 1007, QStringLiteral("4096")},
        {"left incomplete by its writer", FileFault::Incomplete, 0, 1106, QStringLiteral("4096")},
        {"read-only", FileFault::ReadOnly, EACCES, 967, {}},
        {"missing", FileFault::System, ENOENT, 966, {}},
        {"a missing folder on the way", FileFault::System, ENOTDIR, 966, {}},
        {"a folder in the way", FileFault::System, EISDIR, 963, {}},
        {"no access", FileFault::System, EACCES, 967, {}},
        {"not permitted", FileFault::System, EPERM, 967, {}},
        {"a read-only file system", FileFault::System, EROFS, 967, {}},
        {"a full disk", FileFault::System, ENOSPC, 968, {}},
        {"over quota", FileFault::System, EDQUOT, 968, {}},
        {"an input error", FileFault::System, EIO, 969, QStringLiteral("EIO (5)")},
        {"another run saving it", FileFault::InUse, 0, 1193, {}},
    };
    const struct {
        const char* name;
        FileOp op;
        int message;
    } ops[] = {{"read", FileOp::Read, 960}, {"written", FileOp::Write, 961}, {"removed", FileOp::Remove, 962}};
    // Every operation is paired with every fault, giving 3 × 17 = 51 cases; for example, read and
    // too large expects messages 960 and 965 and the arguments kPath and "4096".
    for (const auto& o : ops)
        for (const auto& f : faults)
            cases.push_back({std::string("file not ") + o.name + ": " + f.name,
                             [o, f] { return FileErrorText(Failed(o.op, f.fault, f.err)); },
                             {o.message, f.message},
                             {path, f.arg}});

    // A write through a link names the link and where it leads.
    const std::string to = "/home/user/dotfiles/p.zqf";
    const struct {
        const char* name;
        FileFault fault;
        int message;
        std::uint64_t limit;
    } links[] = {
        {"a link to nothing", FileFault::LinkToNothing, 1001, 0},
        {"a link to a folder", FileFault::LinkToFolder, 1002, 0},
        {"a link to no plain file", FileFault::LinkToNoPlainFile, 1003, 0},
        {"a link to a read-only file", FileFault::ReadOnly, 1004, 0},
        {"a link in a loop", FileFault::LinkLoop, 1005, 40},
    };
    for (const auto& l : links)
        cases.push_back({std::string("file not written: ") + l.name,
                         [l, to] {
                             // The link's target follows the limit; only the loop carries a limit,
                             // 40, which becomes the argument "40", while the others leave an
                             // empty argument.
                             return FileErrorText(FileError{FileOp::Write, l.fault, kPath, 0, l.limit, to});
                         },
                         {961, l.message},
                         {path, QString::fromStdString(to), l.limit ? QString::number(l.limit) : QString()}});

    // Why a project file can not be used; a failed read or write says what the system met.
    const struct {
        ProjectError error;
        FileError file;
        int message;
        QString arg;
    } projects[] = {
        {ProjectError::Damaged, {}, 970, {}},
        {ProjectError::TooShort, {}, 970, {}},
        {ProjectError::ScreenDamaged, {}, 970, {}},
        {ProjectError::TooLarge, {}, 970, {}},
        {ProjectError::TooLarge, Failed(FileOp::Read, FileFault::TooLarge), 965, QStringLiteral("4096")},
        {ProjectError::OutOfImage, {}, 971, {}},
        {ProjectError::NoModel, {}, 971, {}},
        {ProjectError::TooManyPages, {}, 971, {}},
        {ProjectError::TooManyScreens, {}, 971, {}},
        {ProjectError::UnknownModel, {}, 972, {}},
        {ProjectError::BadName, {}, 472, {}},
        {ProjectError::NoSpace, {}, 968, {}},
        {ProjectError::Inconsistent, {}, 26, {}},
        {ProjectError::CannotRead, Failed(FileOp::Read, FileFault::NoPlainFile), 964, {}},
        {ProjectError::CannotWrite, Failed(FileOp::Write, FileFault::System, ENOSPC), 968, {}},
    };
    // A project case's text is expected to hold only its one message and argument; the name gains
    // ", read" whenever a file error is attached.
    for (const auto& p : projects)
        cases.push_back({std::string("project: ") + ProjectErrorName(p.error) + (p.file.Failed() ? ", read" : ""),
                         [p] { return ProjectErrorText(p.error, p.file); },
                         {p.message},
                         {p.arg}});

    // Why a walk over page records stopped.
    const struct {
        DecodeError error;
        int message;
    } decodes[] = {
        {DecodeError::LibraryMissing, 973}, {DecodeError::ExportMissing, 973}, {DecodeError::BadRange, 970},
        {DecodeError::ShortHead, 970},      {DecodeError::ZeroLength, 970},    {DecodeError::LengthPastEnd, 970},
        {DecodeError::UnknownKind, 974},    {DecodeError::Truncated, 970},     {DecodeError::KeyIndexRange, 970},
        {DecodeError::SlotRange, 970},      {DecodeError::BadContent, 970},    {DecodeError::NoProgress, 970},
        {DecodeError::Internal, 970},
    };
    // Record walk errors take no argument, so their Chinese text must hold no Latin letter at all.
    for (const auto& d : decodes)
        cases.push_back({std::string("records: ") + DecodeErrorName(d.error),
                         [d] { return DecodeErrorText(d.error); },
                         {d.message},
                         {}});

    // A problem of a model data file names the file once, and what it holds as it holds it.
    const std::string hmi = "/opt/kestrova/HMI/HMI.hmi";
    const struct {
        ModelWarning warning;
        std::vector<int> messages;
        QStringList args;
    } models[] = {
        {{ModelError::FileMissing, hmi, 0, {}, {}}, {960, 966}, {}},
        {{ModelError::Unreadable, hmi, 0, {}, {FileOp::Read, FileFault::TooLarge, hmi, 0, 16777216}},
         {960, 965},
         {QStringLiteral("16777216")}},
        {{ModelError::BadValue, hmi, 0, "[LX-04] Width=9999", {}}, {975}, {QStringLiteral("[LX-04] Width=9999")}},
        {{ModelError::MissingEntry, hmi, 0, "[HMI_TYPE] Count", {}}, {975}, {QStringLiteral("[HMI_TYPE] Count")}},
        {{ModelError::Inconsistent, hmi, 0, "[FactoryType] TotalMachine=7", {}},
         {975},
         {QStringLiteral("[FactoryType] TotalMachine=7")}},
        {{ModelError::TableDamaged, hmi, 12, "Step=0", {}}, {970}, {QStringLiteral(":12"), QStringLiteral("Step=0")}},
    };
    for (const auto& m : models) {
        QStringList args = m.args;
        // The model file's path leads each case's arguments, so it must appear once; for example,
        // TableDamaged expects the path, ":12" and "Step=0".
        args.prepend(QString::fromStdString(hmi));
        cases.push_back({std::string("model data: ") + ModelErrorName(m.warning.Code),
                         [w = m.warning] { return ModelWarningText(w); }, m.messages, args});
    }

    // Parts left out of a file that read only in part.
    LeftOutPart tail;
    tail.Path = kPath;
    tail.Bytes = 8388608;
    // Each variant copies tail to keep its path and 8388608 bytes and changes only the kind.
    LeftOutPart past = tail;
    past.What = LeftOutPart::Kind::PastTitles;
    LeftOutPart pastChunks = tail;
    pastChunks.What = LeftOutPart::Kind::PastChunks;
    LeftOutPart earlierChunks = tail;
    earlierChunks.What = LeftOutPart::Kind::EarlierChunks;
    LeftOutPart cutRecords = tail;
    cutRecords.What = LeftOutPart::Kind::CutRecords;
    // Starts from a default part, so only the kind and path are set and no number is expected.
    LeftOutPart keptUntilChanged;
    keptUntilChanged.What = LeftOutPart::Kind::KeptUntilChanged;
    keptUntilChanged.Path = kPath;
    LeftOutPart cut;
    cut.What = LeftOutPart::Kind::TitlesCut;
    cut.Path = kPath;
    // Three titles cut at a limit of 65534; the text must name the limit, and "3" is listed only
    // so it is removed before the letter check.
    cut.Count = 3;
    cut.Limit = 65534;
    LeftOutPart unread;
    unread.What = LeftOutPart::Kind::TitlesUnread;
    // Only the failed read is set: reading kPath found a folder, worded by messages 960 and 963.
    unread.File = Failed(FileOp::Read, FileFault::Folder);
    const struct {
        LeftOutPart part;
        std::vector<int> messages;
        QString number;
    } parts[] = {{tail, {976}, QStringLiteral("8388608")},        {past, {976}, QStringLiteral("8388608")},
                 {pastChunks, {976}, QStringLiteral("8388608")},  {earlierChunks, {1320}, QStringLiteral("8388608")},
                 {cutRecords, {1321}, QStringLiteral("8388608")}, {keptUntilChanged, {1323}, {}},
                 {cut, {977}, QStringLiteral("65534")},           {unread, {960, 963}, {}}};
    // The case name uses the kind's integer value; every part lists kPath, its number and "3" as
    // arguments.
    for (const auto& p : parts)
        cases.push_back({"left out: " + std::to_string(static_cast<int>(p.part.What)),
                         [part = p.part] { return LeftOutText(part); },
                         p.messages,
                         {path, p.number, QStringLiteral("3")}});

    // Entries a language file lacks, and a database file that could not be written.
    cases.push_back({"language file gaps",
                     [] { return MissingEntriesText("MultiLanCht.txt", "M960", 20); },
                     {975},
                     {QStringLiteral("MultiLanCht.txt"), QStringLiteral("M960"), QStringLiteral("19")}});
    cases.push_back({"database file",
                     [] {
                         DbError e;
                         // A write to kPath that met a folder, so messages 961 and 963 are
                         // expected.
                         e.File = Failed(FileOp::Write, FileFault::Folder);
                         return DbErrorText(e);
                     },
                     {961, 963},
                     {path}});
    // A database's refusals, with the bound each met.
    const struct {
        const char* name;
        DbRefusal refusal;
        int message;
    } refusals[] = {
        {"a value too long", DbRefusal::ValueTooLong, 530},
        {"a read too slow", DbRefusal::TooSlow, 531},
        {"too many rows", DbRefusal::TooManyRows, 986},
    };
    for (const auto& r : refusals)
        cases.push_back({r.name,
                         [refusal = r.refusal] {
                             DbError e;
                             e.Refusal = refusal;
                             // Both bounds are set for every refusal, but only the one matching it
                             // is expected: 1024 for a value too long, 256 for too many rows, none
                             // for a slow read.
                             e.MaxValueBytes = 1024;
                             e.MaxRows = 256;
                             return DbErrorText(e);
                         },
                         {r.message},
                         {r.refusal == DbRefusal::ValueTooLong  ? QStringLiteral("1024")
                          : r.refusal == DbRefusal::TooManyRows ? QStringLiteral("256")
                                                                : QString()}});
    return cases;
}

// Makes the build's folder the program folder so the shipped tables load, and brings back the
// English table and the earlier folder after the test.
class ErrorText : public test::ShippedTablesTest {};

TEST_F(ErrorText, EachKindIsWordedFromTheTableOfEachLanguage)
{
    // The cases are built once, before any table is loaded; their texts are worded only when
    // called inside the loop.
    const std::vector<Case> cases = Cases();
    std::vector<QString> english(cases.size());
    // English comes first so english[i] holds each case's English text before the Chinese tables
    // are compared with it.
    for (const int lang : {LangEng, LangCht, LangChs}) {
        LoadMessageTable(lang);
        // Drops anything noted while loading the table, so the final check covers only what
        // wording the errors noted.
        TakeFileProblems();
        for (std::size_t i = 0; i < cases.size(); ++i) {
            const Case& c = cases[i];
            SCOPED_TRACE(c.name + ", language " + std::to_string(lang));
            // Worded from the table just loaded; an empty text stops this case for this language.
            const QString text = c.text();
            ASSERT_FALSE(text.isEmpty());
            // A file is named once.
            for (const QString& arg : c.args) {
                // Only arguments starting with '/' count as paths; numbers and entry texts may
                // legitimately repeat.
                if (arg.startsWith(QLatin1Char('/'))) {
                    EXPECT_EQ(text.count(arg), 1) << text.toStdString();
                }
            }
            // Each message's own words, around its arguments, are in the text.
            for (const int n : c.messages) {
                // Msg(n) reads the table now loaded, so the pieces checked are those of the same
                // language as the text.
                ASSERT_FALSE(Msg(n).isEmpty()) << n;
                // Splitting on the placeholders drops them; for example, "a %1 b %2" gives "a "
                // and " b ", each trimmed before it is looked up in the text.
                for (const QString& words :
                     Msg(n).split(QRegularExpression(QStringLiteral("%\\d")), Qt::SkipEmptyParts))
                    EXPECT_TRUE(text.contains(words.trimmed())) << n << ": " << text.toStdString();
            }
            // The English text is only kept; no comparison or letter check is made for it.
            if (lang == LangEng) {
                english[i] = text;
                continue;
            }
            // A Chinese text equal to the English one would show the message was not taken from
            // the loaded table.
            EXPECT_NE(text, english[i]);
            // Arguments such as paths and entry texts may hold Latin letters, so each non-empty
            // one is removed before the rest is searched.
            QString rest = text;
            for (const QString& arg : c.args)
                if (!arg.isEmpty())
                    rest.remove(arg);
            EXPECT_FALSE(rest.contains(QRegularExpression(QStringLiteral("[A-Za-z]")))) << text.toStdString();
        }
    }
    // A message missing from any table would have been noted while wording, so this is empty only
    // if all three tables hold every message used.
    EXPECT_TRUE(TakeFileProblems().empty()) << "the shipped message files lack none of these";
}

} // namespace
} // namespace kes
