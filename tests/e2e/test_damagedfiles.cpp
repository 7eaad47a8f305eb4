// Damaged side files met as a user meets them, in Traditional Chinese: a start-up screen file
// that reads not at all, a title file that is none, a picture cut short (a BMP at half, a
// progressive JPEG at a third); and start-up screen files that read in part. Each is said in the
// language in force, and nothing of the user's file is lost: the side files stay byte for byte
// through saves until the user changes what they hold, a save that then drops what was left out
// says so first and writes no record cut, and a cut picture changes neither its object nor the
// project. (A settings file
// past its bound: tests/app/shell/test_startup.cpp.)
#include "e2efixture.h"

#include "app/editor/screeneditor.h"
#include "app/editor/timagepage.h"
#include "app/projectui/prjcommands.h"
#include "app/ui/msgtable.h"
#include "objects/tactbmp.h"
#include "platform/fileio.h"
#include "platform/gdi.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QImageWriter>

#include <random>

namespace kes::test {
namespace {

constexpr int kMsgPictureUnread = 944;
constexpr int kMsgKeptStartScreenGoes = 1322; // the save of a changed start-up screen: its kept file goes

std::string Noise(std::size_t n, unsigned seed)
{
    std::mt19937 random(seed);
    std::string bytes(n, '\0');
    for (char& b : bytes)
        b = static_cast<char>(random() & 0xFF);
    return bytes;
}

class DamagedFiles : public E2ETest {
protected:
    // The messages shown since the last call.
    QStringList Said()
    {
        QStringList said;
        for (std::size_t i = seen_; i < prompt.shown.size(); ++i)
            said << prompt.shown[i];
        seen_ = prompt.shown.size();
        return said;
    }
    static bool Holds(const QStringList& said, int message)
    {
        return std::any_of(said.begin(), said.end(), [&](const QString& s) { return s.startsWith(Msg(message)); });
    }

private:
    std::size_t seen_ = 0;
};

TEST_F(DamagedFiles, ASideFileThatDoesNotReadIsSaidAndKeptUntilWhatItHoldsChanges)
{
    NewProjectNamed("Plant");
    const std::string base = Path("work/Plant");
    RunWithDialog("MmSaveAs", AnswerFile(base + ".zqf", "save"));
    Trigger("MmClosePrj");
    const std::string titles = ReadFile("work/Plant.Til");
    ASSERT_EQ(titles.rfind("[Title]", 0), 0u);
    Trigger("MmLangCht");
    ASSERT_EQ(Main()->Doc().LangIndex, LangCht);

    const std::string staNoise = Noise(700, 1), tilNoise = Noise(5000, 2);
    const struct {
        const char* name;
        const std::string* sta; // null: none
        const std::string& til;
        std::vector<int> said;
    } cases[] = {
        {"a start-up screen file of 700 random bytes", &staNoise, titles, {kMsgStartScreenLost}},
        {"a title file of 5,000 random bytes", nullptr, tilNoise, {kMsgNoTitleFile}},
        {"both", &staNoise, tilNoise, {kMsgStartScreenLost, kMsgNoTitleFile}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::remove(Path("work/Plant.Sta").c_str());
        if (c.sta)
            WriteFile("work/Plant.Sta", *c.sta);
        WriteFile("work/Plant.Til", c.til);
        Said();
        RunWithDialog("MmOpen", AnswerFile(base + ".zqf", "open"));
        ASSERT_EQ(Main()->Doc().Opened, 1);
        const QStringList said = Said();
        for (int m : c.said)
            EXPECT_TRUE(Holds(said, m)) << m << ": " << said.join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(said.size(), static_cast<qsizetype>(c.said.size())) << said.join(QStringLiteral(" | ")).toStdString();
        // The start-up screen opened and left as it is changes nothing.
        Trigger("MmStartPg");
        Trigger("MmLxe");
        Trigger("MmSave");
        EXPECT_TRUE(Said().isEmpty());
        EXPECT_TRUE(ReadFile("work/Plant.Til") == c.til) << "the title file kept byte for byte";
        EXPECT_EQ(FileExists(Path("work/Plant.Sta")), c.sta != nullptr);
        if (c.sta) {
            EXPECT_TRUE(ReadFile("work/Plant.Sta") == *c.sta) << "the start-up screen file kept byte for byte";
        }
        Trigger("MmClosePrj");
    }

    // Changed, they are written anew: a title given, a figure drawn on the start-up screen.
    Said();
    RunWithDialog("MmOpen", AnswerFile(base + ".zqf", "open"));
    EXPECT_EQ(Said().size(), 2);
    Main()->Doc().PgDataList.front()->Title = "Main";
    Trigger("MmStartPg");
    Drive(Main()->Screens()->FirstPage());
    QApplication::processEvents();
    ASSERT_NE(DrawWith("TbRect", At(2, 2), At(20, 12)), nullptr);
    Trigger("tbPointTo");
    Drive(nullptr);
    Trigger("MmLxe");
    Trigger("MmSave");
    EXPECT_EQ(Said(), QStringList{Msg(kMsgKeptStartScreenGoes)}) << "the save says the kept file goes";
    EXPECT_EQ(ReadFile("work/Plant.Til"), "[Title]\r\nMain\r\n");
    EXPECT_FALSE(ReadFile("work/Plant.Sta") == staNoise);
    Trigger("MmClosePrj");
    RunWithDialog("MmOpen", AnswerFile(base + ".zqf", "open"));
    EXPECT_TRUE(Said().isEmpty());
    EXPECT_EQ(Main()->Doc().PgDataList.front()->Title, "Main");
    EXPECT_FALSE(Main()->Doc().StartScreenData->Data.empty());
}

// The ends of the records of a start-up screen's record stream, each by its stored length, as
// far as they frame.
std::vector<std::size_t> RecordEnds(const std::string& records)
{
    std::vector<std::size_t> ends;
    std::size_t at = 0;
    while (at + 4 <= records.size()) {
        const std::size_t len =
            (static_cast<unsigned char>(records[at + 2]) << 8) | static_cast<unsigned char>(records[at + 3]);
        if (len < 4 || len > records.size() - at)
            break;
        at += len;
        ends.push_back(at);
    }
    return ends;
}

// A chunk head: start 0, end.
std::string ChunkHead(std::size_t end)
{
    std::string head(8, '\0');
    for (int i = 0; i < 4; ++i)
        head[4 + static_cast<std::size_t>(i)] = static_cast<char>((end >> (8 * i)) & 0xFF);
    return head;
}

// A start-up screen file read in part keeps its whole records only. Whatever its chunks leave out
// (bytes past them, the screen's bytes after an empty chunk, an end that cuts the last record in
// its head or its body, an earlier chunk before one that cuts its last record) is said at every
// open and stays on disk byte for byte through saves until the screen is changed; the screen is
// not sent while a record of it is left out. The save of a changed screen says first that the
// file goes, and writes whole records only, which open again without a word.
TEST_F(DamagedFiles, AStartScreenReadInPartKeepsWholeRecordsAndItsFileUntilTheScreenChanges)
{
    constexpr int kMsgBytesLeftOut = 976, kMsgEarlierChunks = 1320, kMsgCutRecords = 1321, kMsgKeptUntilChanged = 1323;
    using Content = ScreenEditor::ScreenPicture::Content;
    NewProjectNamed("Boot");
    Trigger("MmStartPg");
    Drive(Main()->Screens()->FirstPage());
    QApplication::processEvents();
    ASSERT_NE(DrawWith("TbStTxt", At(4, 20), At(60, 30)), nullptr);
    ASSERT_NE(DrawWith("TbRect", At(2, 2), At(20, 12)), nullptr);
    ASSERT_NE(DrawWith("TbRect", At(30, 2), At(50, 12)), nullptr);
    Trigger("tbPointTo");
    Drive(nullptr);
    Trigger("MmLxe");
    const std::string base = Path("work/Boot");
    RunWithDialog("MmSaveAs", AnswerFile(base + ".zqf", "save"));
    Trigger("MmClosePrj");
    const std::string written = ReadFile("work/Boot.Sta");
    const std::string head(0x200, '\0'), records = written.substr(0x208);
    ASSERT_EQ(written, head + ChunkHead(records.size()) + records);
    const std::vector<std::size_t> ends = RecordEnds(records);
    ASSERT_EQ(ends.size(), 3u);
    ASSERT_EQ(ends.back(), records.size());
    const std::size_t lastLen = ends[2] - ends[1];
    ASSERT_GT(lastLen, 8u);
    // The whole records of the first n bytes.
    const auto wholeOf = [&](std::size_t n) {
        std::size_t whole = 0;
        for (std::size_t e : ends)
            if (e <= n)
                whole = e;
        return records.substr(0, whole);
    };

    struct Form {
        std::string name, file, screen;
        std::size_t earlier = 0, cut = 0, past = 0; // bytes left out: chunks before, records cut, bytes after
    };
    std::vector<Form> forms = {
        {"three stray bytes after the chunk", written + "ABC", records, 0, 0, 3},
        {"the screen's bytes after an empty chunk", head + ChunkHead(0) + records, "", 0, 0, records.size()},
    };
    // The last record cut in its body, just after its head, in its head; its start; the record
    // before it cut in its body. (Every end short: ProjectFiles in test_prjfile.)
    for (const std::size_t k : {std::size_t{1}, lastLen / 2, lastLen - 4, lastLen - 2, lastLen, lastLen + 2}) {
        const std::size_t end = records.size() - k;
        const std::string screen = wholeOf(end);
        forms.push_back({"an end " + std::to_string(k) + " bytes short", head + ChunkHead(end) + records, screen, 0,
                         end - screen.size(), k});
    }
    // A second chunk, the file's last bytes, that cuts the body of its second record.
    const std::size_t cutAt = ends[1] + 6;
    forms.push_back({"a second chunk that cuts its record", written + ChunkHead(cutAt) + records.substr(0, cutAt),
                     records.substr(0, ends[1]), 8 + records.size(), 6, 0});

    for (const Form& f : forms) {
        SCOPED_TRACE(f.name);
        WriteFile("work/Boot.Sta", f.file);
        const QString path = QString::fromStdString(Path("work/Boot.Sta")) + QStringLiteral(": ");
        QString leftOut = Msg(kMsgLeftOut);
        for (const auto& [bytes, message] : {std::pair{f.earlier, kMsgEarlierChunks}, std::pair{f.cut, kMsgCutRecords},
                                             std::pair{f.past, kMsgBytesLeftOut}})
            if (bytes > 0)
                leftOut += QStringLiteral("\n") + path + Msg(message).arg(bytes);
        leftOut += QStringLiteral("\n") + path + Msg(kMsgKeptUntilChanged);
        const Content shown = f.cut > 0 ? Content::ReadInPart : f.screen.empty() ? Content::Empty : Content::Whole;
        Said();

        // Opened twice, saved as it is each time: said each time, the file left as it lies.
        for (int round = 0; round < 2; ++round) {
            RunWithDialog("MmOpen", AnswerFile(base + ".zqf", "open"));
            ASSERT_EQ(Main()->Doc().Opened, 1);
            EXPECT_EQ(Said(), QStringList{leftOut}) << "open " << round;
            EXPECT_TRUE(Main()->Doc().StartScreenData->Data == Bytes(f.screen.begin(), f.screen.end()));
            EXPECT_EQ(Main()->Screens()->StartScreenPicture().What, shown);
            Trigger("MmStartPg");
            EXPECT_EQ(Main()->Screens()->StartScreenPicture().What, shown) << "in its window";
            Trigger("MmLxe");
            Trigger("MmSave");
            EXPECT_TRUE(Said().isEmpty());
            EXPECT_TRUE(ReadFile("work/Boot.Sta") == f.file) << "the file kept byte for byte";
            Trigger("MmClosePrj");
        }

        // A figure drawn on the screen: the save says the file goes and writes whole records.
        RunWithDialog("MmOpen", AnswerFile(base + ".zqf", "open"));
        Said();
        Trigger("MmStartPg");
        Drive(Main()->Screens()->FirstPage());
        QApplication::processEvents();
        ASSERT_NE(DrawWith("TbRect", At(60, 40), At(70, 50)), nullptr);
        Trigger("tbPointTo");
        Drive(nullptr);
        Trigger("MmLxe");
        Trigger("MmSave");
        EXPECT_EQ(Said(), QStringList{Msg(kMsgKeptStartScreenGoes)});
        const std::string saved = ReadFile("work/Boot.Sta");
        ASSERT_GE(saved.size(), 0x208u);
        const std::string stored = saved.substr(0x208);
        EXPECT_EQ(saved, head + ChunkHead(stored.size()) + stored);
        const std::vector<std::size_t> storedEnds = RecordEnds(stored);
        EXPECT_EQ(storedEnds.size(), RecordEnds(f.screen).size() + 1);
        EXPECT_EQ(storedEnds.empty() ? 0 : storedEnds.back(), stored.size()) << "no record cut";
        Trigger("MmClosePrj");
        RunWithDialog("MmOpen", AnswerFile(base + ".zqf", "open"));
        EXPECT_TRUE(Said().isEmpty());
        EXPECT_TRUE(Main()->Doc().StartScreenData->Data == Bytes(stored.begin(), stored.end()));
        EXPECT_EQ(Main()->Screens()->StartScreenPicture().What, Content::Whole);
        Trigger("MmClosePrj");
    }
}

TEST_F(DamagedFiles, APictureCutShortIsSaidAndChangesNeitherObjectNorProject)
{
    NewProjectNamed("Pictures");
    auto* act = dynamic_cast<TActBmp*>(DrawWith("TbActBmp", At(2, 2), At(30, 20)));
    ASSERT_NE(act, nullptr);
    Trigger("tbPointTo");
    Click(At(4, 4));
    RunWithDialog("MmSaveAs", AnswerFile(Path("work/Pictures.zqf"), "save"));
    ASSERT_EQ(Main()->Doc().Modified, 0);
    Trigger("MmLangCht");

    QImage picture(200, 200, QImage::Format_RGB888);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            picture.setPixel(x, y, (x / 10 + y / 10) % 2 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    const auto written = [&](const char* format, bool progressive) {
        QByteArray data;
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, format);
        writer.setProgressiveScanWrite(progressive);
        EXPECT_TRUE(writer.write(picture));
        return data.toStdString();
    };
    const std::string bmp = written("bmp", false), jpeg = written("jpeg", true);
    ASSERT_EQ(bmp.size(), 120054u);
    const struct {
        const char* name;
        const char* file;
        std::string bytes;
    } cases[] = {
        {"a BMP cut at 60,000 of its 120,054 bytes", "cut.bmp", bmp.substr(0, 60000)},
        {"a progressive JPEG cut to a third", "cut.jpg", jpeg.substr(0, jpeg.size() / 3)},
    };
    auto* box = qobject_cast<QComboBox*>(Main()->ToolWidget("TbState_Box"));
    ASSERT_NE(box, nullptr);
    box->setCurrentIndex(1);
    Main()->Action("TbBmpRead")->setEnabled(true);
    const std::string before = PictureToText(*act->StateBmp(1));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(c.file, c.bytes);
        Said();
        RunWithDialog("TbBmpRead", AnswerFile(Path(c.file), "picture"));
        EXPECT_EQ(Said(),
                  QStringList{Msg(kMsgPictureUnread) + QStringLiteral("\n") + QString::fromStdString(Path(c.file))});
        EXPECT_EQ(PictureToText(*act->StateBmp(1)), before);
        EXPECT_EQ(Main()->Doc().Modified, 0) << "the project is as it was saved";
    }
}

} // namespace
} // namespace kes::test
