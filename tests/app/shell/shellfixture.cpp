/*
 * Gives each test a program folder of its own. SetUp copies the build's shipped data files and its
 * HMI folder into a temporary folder, makes DocFiles there, and swaps AppDir to that folder.
 * TearDown puts the saved AppDir back. StartedShell starts the main window only after that setup,
 * and shuts it down before the folder is handed back.
 */
#include "shellfixture.h"

#include "fileerrorout.h"

#include "app/shell/startup.h"
#include "platform/fileio.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace kes::test {

void ShellFixture::SetUp()
{
    ASSERT_TRUE(temp_.isValid());
    // The trailing '/' lets Path and the copies below join names by plain concatenation.
    dir_ = temp_.path().toStdString() + "/";
    // The program folder of the build holds the shipped data files.
    const QDir bin(QStringLiteral(KES_BIN_DIR));
    for (const QString& name :
         {QStringLiteral("DATAEnu.Lan"), QStringLiteral("DATACht.Lan"), QStringLiteral("DATAChs.Lan"),
          QStringLiteral("MultiLanEng.txt"), QStringLiteral("MultiLanCht.txt"), QStringLiteral("MultiLanChs.txt"),
          QStringLiteral("Loc.ini"), QStringLiteral("Kestro.ico"), QStringLiteral("SplashPageZQ.jpg")})
        QFile::copy(bin.filePath(name), QString::fromStdString(dir_) + name);
    QDir().mkpath(QString::fromStdString(dir_ + "HMI"));
    QDirIterator it(bin.filePath(QStringLiteral("HMI")), QDir::Files);
    while (it.hasNext()) {
        it.next();
        QFile::copy(it.filePath(), QString::fromStdString(dir_ + "HMI/") + it.fileName());
    }
    QDir().mkpath(QString::fromStdString(dir_ + "DocFiles"));
    // Kept so TearDown can restore the folder the process had before this test.
    savedAppDir_ = AppDir();
    SetAppDir(dir_);
}

void ShellFixture::TearDown() { SetAppDir(savedAppDir_); }

void ShellFixture::WriteFile(const std::string& name, const std::string& bytes) const
{
    FileError error;
    ASSERT_TRUE(WriteFileAtomic(Path(name), bytes, &error)) << error;
}

ProjectDoc& ShellFixture::NewDoc()
{
    // Replacing doc_ destroys the previous document, so Restart shuts the old window down before
    // calling this.
    doc_ = std::make_unique<ProjectDoc>();
    return *doc_;
}

StartupOptions ShellFixture::Options(QStringList arguments)
{
    StartupOptions o;
    o.arguments = std::move(arguments);
    o.splashMillis = 0;
    o.prompt = &prompt;
    o.screen = &screen;
    return o;
}

std::string ShellFixture::ReadFile(const std::string& name) const
{
    std::string text;
    // Reads at most 1 << 30 bytes, and passes no error out.
    ReadFileText(Path(name), 1u << 30, text, nullptr);
    return text;
}

void StartedShell::SetUp()
{
    ShellFixture::SetUp();
    StartWindow();
}

void StartedShell::Restart()
{
    ShutDownMain();
    StartWindow();
}

void StartedShell::StartWindow()
{
    StartupOptions o = Options();
    // Replaces Options' prompt with asks, so a test can hand in another Prompt before SetUp.
    o.prompt = asks;
    o.dialogs = dialogs;
    StartMain(NewDoc(), o);
}

void StartedShell::TearDown()
{
    // The window goes first, while AppDir still names this test's folder.
    ShutDownMain();
    ShellFixture::TearDown();
}

} // namespace kes::test
