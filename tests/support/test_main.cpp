// Test entry point: every test binary gets a Qt application object (fonts and images
// need one), on the offscreen platform unless the caller chose another. Each test starts as
// the first of the run did, whatever the tests before it in the process left: the clipboard
// empty, and the settings the process keeps as at the start (the program folder, the code
// page; in a binary of windows, Qt's texts and the message table in English and no file
// problem waiting for a start-up report). So the tests pass in any order, shuffled too.
#include KES_TEST_APP_HEADER
#include "platform/codepage.h"
#include "platform/fileio.h"
#ifdef KES_TEST_WINDOWS
#include "app/ui/msgtable.h"
#include "app/ui/qtlanguage.h"
#endif

#include <QClipboard>
#include <gtest/gtest.h>

#include <string>

namespace {

class CleanStart : public ::testing::EmptyTestEventListener {
public:
    CleanStart() : appDir_(kes::AppDir()), codePage_(kes::AnsiCodePage()) {}
    void OnTestStart(const ::testing::TestInfo&) override
    {
        QGuiApplication::clipboard()->clear();
        kes::SetAppDir(appDir_);
        kes::SetAnsiCodePage(codePage_);
#ifdef KES_TEST_WINDOWS
        kes::UseQtLanguage(kes::LangEng);
        // The program folder of a test binary holds no message file: the built-in texts, as a
        // program finds them in such a folder, and what the load noted is no test's.
        kes::LoadMessageTable(kes::LangEng);
        kes::TakeFileProblems();
#endif
    }

private:
    std::string appDir_;
    int codePage_;
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    KES_TEST_APP app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new CleanStart);
    return RUN_ALL_TESTS();
}
