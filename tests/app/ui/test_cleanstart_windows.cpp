// Each test of a program of windows starts from what its run began with (ARCHITECTURE.md,
// "Process-wide state"): a caption file that lacks a form's text is noted as such at the first
// translation of each test, as at the first of a run, even where the test before translated from
// the very same file. Both tests do the same; the second, run after the first unless the order
// is shuffled, finds the note as the first did.
#include "app/ui/msgtable.h"
#include "app/ui/translate.h"
#include "platform/fileio.h"

#include <QDir>
#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

namespace kes {
namespace {

// What the translation of a form with a label from a caption file that lacks the label's text,
// in a folder of the same name in every test, noted of that file.
std::vector<QString> NotedOfACaptionFileThatLacksAText()
{
    const QString folder = QDir::tempPath() + QStringLiteral("/kes-cleanstart-%1").arg(::getpid());
    EXPECT_TRUE(QDir().mkpath(folder));
    const std::string dir = folder.toStdString() + "/";
    std::ofstream(dir + CaptionFileName(LangEng)) << "[TPlantForm]\nTPlantForm.Caption=Plant\n";
    SetAppDir(dir);
    QWidget form;
    form.setObjectName(QStringLiteral("TPlantForm"));
    MarkForm(&form);
    auto* label = new QLabel(&form);
    label->setObjectName(QStringLiteral("Label1"));
    TranslateForm(&form, LangEng);
    std::vector<QString> noted;
    for (const NotedProblem& p : TakeFileProblems())
        if (p.File == dir + CaptionFileName(LangEng))
            noted.push_back(p.Text);
    QDir(folder).removeRecursively();
    return noted;
}

TEST(CleanStartWindows, ACaptionFileThatLacksATextIsNoted)
{
    EXPECT_EQ(NotedOfACaptionFileThatLacksAText().size(), 1u);
}

TEST(CleanStartWindows, AndNotedAgainInTheNextTest) { EXPECT_EQ(NotedOfACaptionFileThatLacksAText().size(), 1u); }

} // namespace
} // namespace kes
