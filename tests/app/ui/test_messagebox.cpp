// A message box of the program is readable on an 800 x 600 screen in each language: its title
// has the room a title bar needs beside the frame's icon and buttons (a short text such as
// "Transmission finished!!" made a box so narrow that the frame cut the title to "K..."), the
// box stays within the screen, and its text shows whole, a long path included (and so does
// every label of the box).
#include "app/ui/msgtable.h"
#include "app/ui/prompt.h"
#include "platform/codepage.h"
#include "platform/fileio.h"
#include "shippedtables.h"
#include "wholetext.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace kes {
namespace {

struct Seen {
    QString title;
    QSize box;
    QSize label;
    int labelNeeds = 0; // the height the text takes at the label's width
    int titleWidth = 0; // the title in a title bar's bold font
    int lineHeight = 0;
    std::vector<std::string> cut; // labels that show their text in part
};

// Shows text through the program's prompt and notes the box as it stands on the screen.
Seen Show(const QString& text)
{
    Seen seen;
    QTimer::singleShot(0, [&seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seen.title = box->windowTitle();
        seen.box = box->frameGeometry().size();
        QFont bold = box->font();
        bold.setBold(true);
        seen.titleWidth = QFontMetrics(bold).horizontalAdvance(seen.title);
        seen.lineHeight = QFontMetrics(bold).height();
        for (QLabel* label : box->findChildren<QLabel*>())
            if (label->text() == box->text()) {
                seen.label = label->size();
                seen.labelNeeds =
                    label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height();
            }
        seen.cut = test::CutLabels(*box);
        box->accept();
    });
    WidgetPrompt prompt(nullptr);
    ShowMessage(prompt, text);
    return seen;
}

class MessageBoxTest : public test::ShippedTablesTest {};

TEST_F(MessageBoxTest, TitleAndTextAreReadableOnASmallScreen)
{
    QApplication::setApplicationName(QStringLiteral("Kestrova"));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_LE(screen.width(), 800) << "the test stands for a small screen";
    const QString path = QStringLiteral("/home/user/projects/plant/line-2/") + QString(60, QLatin1Char('x')) +
                         QStringLiteral("/Plant.zqf");
    for (const int lang : {LangEng, LangCht, LangChs}) {
        ScopedCodePage cp(LangCodePage(lang));
        LoadMessageTable(lang);
        const QString texts[] = {
            Msg(68), // the shortest: "Transmission finished!!"
            Msg(63) + QStringLiteral("\n\n") + Msg(84) + QStringLiteral("3%"), // the compile report
            Msg(998).arg(QStringLiteral("X"), QStringLiteral("950")) + QStringLiteral("\n") + path,
            Msg(980) + QStringLiteral("\n") + path + QStringLiteral("\n") + Msg(983),
        };
        for (const QString& text : texts) {
            SCOPED_TRACE(std::to_string(lang) + ": " + text.toStdString());
            const Seen seen = Show(text);
            EXPECT_EQ(seen.title, QStringLiteral("Kestrova"));
            // A frame's icon and three buttons take some six lines' height beside the title.
            EXPECT_GE(seen.box.width(), seen.titleWidth + 6 * seen.lineHeight);
            EXPECT_LE(seen.box.width(), screen.width());
            EXPECT_LE(seen.box.height(), screen.height());
            ASSERT_GT(seen.label.width(), 0) << "the box shows the text";
            EXPECT_GE(seen.label.height(), seen.labelNeeds) << "the text is cut";
            EXPECT_EQ(seen.cut, std::vector<std::string>{});
        }
    }
}

// A message asked while a tool window of the window is at work (the key settings) goes over
// that tool window, which has the focus back when the box closes; else over the window.
TEST(MessageBoxOwner, TheMessageGoesOverTheWindowAtWork)
{
    QWidget main;
    main.resize(400, 300);
    main.show();
    QWidget tool(&main, Qt::Tool);
    tool.resize(200, 150);
    tool.show();
    QWidget stranger;
    stranger.show();
    const struct {
        const char* name;
        QWidget* active;
        QWidget* over;
    } cases[] = {
        {"tool window", &tool, &tool}, {"window", &main, &main}, {"another program's window", &stranger, &main}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.active->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(c.active));
        QWidget* parent = nullptr;
        QTimer::singleShot(0, [&parent] {
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_NE(box, nullptr);
            parent = box->parentWidget();
            qobject_cast<QMessageBox*>(box)->accept();
        });
        WidgetPrompt prompt(&main);
        ShowMessage(prompt, QStringLiteral("Setting Error!!"));
        EXPECT_EQ(parent, c.over);
    }
}

} // namespace
} // namespace kes
