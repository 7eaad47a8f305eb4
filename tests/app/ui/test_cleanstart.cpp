// Each test starts from what its run began with, whatever the test before it changed of what the
// process keeps (ARCHITECTURE.md, "Process-wide state"), also in a test program that links the
// window libraries but starts without widgets, as the link engine's tests do: the program
// folder and the code page, the message table and Qt's texts in English, no file problem noted,
// the printer set up for reports as the program makes it. The first test changes them all; the
// next, which runs after it unless the order is shuffled, finds them as the run began.
#include "app/print/tprnset.h"
#include "app/ui/msgtable.h"
#include "app/ui/qtlanguage.h"
#include "platform/codepage.h"
#include "platform/fileio.h"

#include <QCoreApplication>
#include <QDir>
#include <QPageLayout>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>

namespace kes {
namespace {

const QString kFirstMessage = QStringLiteral("Max. Value Setting Error!!");
const QString kCancel = QStringLiteral("Cancel");

QString QtsCancel() { return QCoreApplication::translate("QPlatformTheme", "Cancel"); }

TEST(CleanStart, ATestChangesWhatTheProcessKeeps)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string dir = folder.path().toStdString() + "/";
    std::filesystem::copy_file(std::string(KES_SOURCE_DIR) + "/data/MultiLanCht.txt", dir + "MultiLanCht.txt");
    SetAppDir(dir);
    SetAnsiCodePage(950);
    LoadMessageTable(LangCht);
    ASSERT_NE(Msg(0), kFirstMessage);
    if (UseQtLanguage(LangCht)) {
        EXPECT_NE(QtsCancel(), kCancel);
    }
    NoteFileProblem(dir + "Lxe.ini", QStringLiteral("a problem"));
    QPrinter& printer = ReportPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath(QStringLiteral("report.pdf")));
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(2, 3);
}

TEST(CleanStart, TheNextFindsItAsTheRunBegan)
{
    EXPECT_FALSE(QDir(QString::fromStdString(AppDir())).exists(QStringLiteral("MultiLanCht.txt")));
    EXPECT_EQ(AnsiCodePage(), 1252);
    EXPECT_EQ(MessageLanguage(), LangEng);
    EXPECT_EQ(Msg(0), kFirstMessage);
    EXPECT_EQ(QtsCancel(), kCancel);
    EXPECT_TRUE(TakeFileProblems().empty());
    const QPrinter& printer = ReportPrinter();
    EXPECT_TRUE(printer.outputFileName().isEmpty()) << printer.outputFileName().toStdString();
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
    EXPECT_EQ(printer.printRange(), QPrinter::AllPages);
    EXPECT_EQ(printer.fromPage(), 0);
}

} // namespace
} // namespace kes
