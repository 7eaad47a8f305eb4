// Damaged side files met as a user meets them, in Traditional Chinese: a start-up screen file
// that reads not at all, a title file that is none, a picture cut short (a BMP at half, a
// progressive JPEG at a third). Each is said in the language in force, and nothing of the
// user's file is lost: the side files stay byte for byte through saves until the user changes
// what they hold, and a cut picture changes neither its object nor the project. (A settings file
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
    EXPECT_EQ(ReadFile("work/Plant.Til"), "[Title]\r\nMain\r\n");
    EXPECT_FALSE(ReadFile("work/Plant.Sta") == staNoise);
    Trigger("MmClosePrj");
    RunWithDialog("MmOpen", AnswerFile(base + ".zqf", "open"));
    EXPECT_TRUE(Said().isEmpty());
    EXPECT_EQ(Main()->Doc().PgDataList.front()->Title, "Main");
    EXPECT_FALSE(Main()->Doc().StartScreenData->Data.empty());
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
