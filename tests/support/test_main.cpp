// Test entry point: every test binary gets a Qt application object (fonts and images
// need one), on the offscreen platform unless the caller chose another. Each test starts as
// the first of the run did (cleanstart.h): the clipboard empty, and the settings the platform
// layer keeps as at the start (the program folder, the code page), then those of each layer
// above that the binary links, as the step that layer's test support registers sets them. So
// the tests pass in any order, shuffled too.
#include KES_TEST_APP_HEADER
#include "cleanstart.h"
#include "platform/codepage.h"
#include "platform/fileio.h"

#include <QClipboard>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kes::test {
namespace {

// The steps of the layers above, in the order they were registered.
std::vector<void (*)()>& Steps()
{
    static std::vector<void (*)()> steps;
    return steps;
}

class CleanStart : public ::testing::EmptyTestEventListener {
public:
    CleanStart() : appDir_(kes::AppDir()), codePage_(kes::AnsiCodePage()) {}
    void OnTestStart(const ::testing::TestInfo&) override
    {
        QGuiApplication::clipboard()->clear();
        kes::SetAppDir(appDir_);
        kes::SetAnsiCodePage(codePage_);
        for (void (*reset)() : Steps())
            reset();
    }

private:
    std::string appDir_;
    int codePage_;
};

} // namespace

CleanStartStep::CleanStartStep(void (*reset)()) { Steps().push_back(reset); }

} // namespace kes::test

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    KES_TEST_APP app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new kes::test::CleanStart);
    return RUN_ALL_TESTS();
}
