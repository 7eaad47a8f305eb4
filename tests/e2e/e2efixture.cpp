/*
 * Helpers that drive the editor's windows the way a user would in end-to-end tests, and the
 * E2ETest fixture built on them. The free functions pick combo items, type into edits, click
 * buttons and radio items, find a tagged record in a page's bytes, and list caption keys missing
 * from the language files. E2ETest runs a menu command or a double click with a callback installed
 * on the prompt's onExec, so the callback answers the dialog that opens and a counter checks that
 * exactly one dialog opened. Dialogs registered with AnswerNested get their own answer and are not
 * counted. Screenshots are saved only when KES_E2E_SHOTS names a folder.
 */
#include "e2efixture.h"

#include "app/project/usermenu.h"
#include "app/projectui/tlxtype.h"
#include "app/ui/msgtable.h"
#include "app/ui/translate.h"
#include "platform/inifile.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

namespace kes::test {

void Choose(QComboBox& box, const QString& text)
{
    // ASSERT in a void function returns from Choose on failure, and the caller carries on.
    const int i = box.findText(text);
    ASSERT_GE(i, 0) << box.objectName().toStdString() << " has no item " << text.toStdString();
    box.setCurrentIndex(i);
    // setCurrentIndex does not emit activated, which Qt sends only for a user's choice. It is
    // emitted here so that handlers connected to activated run as they would for a user.
    Q_EMIT box.activated(i);
}

void TypeInto(QLineEdit& edit, const QString& text)
{
    // The old text is selected and deleted with a key event, so the new text replaces it through
    // the same key handling a user's typing gets.
    edit.setFocus();
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClicks(&edit, text);
}

void PushButton(QWidget& form, const char* button)
{
    QTest::mouseClick(&Control<QPushButton>(form, button), Qt::LeftButton);
}

void ClickItem(QWidget& form, const char* group, int i)
{
    const QList<QRadioButton*> items =
        Control<QGroupBox>(form, group).findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
    // This throws rather than asserting, so inside a dialog callback Counted reports it and
    // rejects the dialog.
    if (i < 0 || i >= items.size())
        throw std::runtime_error(std::string(group) + " has no item " + std::to_string(i));
    // On its circle and text, where a user clicks: an item stretched with its dialog (a title
    // wider in the desktop's font) reaches past its text, and a click in its middle chooses nothing.
    QRadioButton& item = *items[i];
    QStyleOptionButton option;
    option.initFrom(&item);
    option.text = item.text();
    option.icon = item.icon();
    option.iconSize = item.iconSize();
    const QRect clickable = item.style()->subElementRect(QStyle::SE_RadioButtonClickRect, &option, &item);
    QTest::mouseClick(&item, Qt::LeftButton, {}, clickable.center());
}

// Records are laid out one after another: a big-endian 16-bit tag, then a 16-bit length covering
// the whole record. For lengths 8 then 6, a tag in the second record is found at offset 8. The
// first match is returned.
std::optional<std::size_t> FindRecord(ByteSpan page, std::uint16_t tag)
{
    std::size_t at = 0;
    while (at + 4 <= page.size()) {
        const auto t = GetU16be(page, at);
        const auto len = GetU16be(page, at + 2);
        // A length below 4 would not step past the record's own tag and length (0 would loop
        // forever), so the scan gives up.
        if (!t || !len || *len < 4)
            return std::nullopt;
        if (*t == tag)
            return at;
        at += *len;
    }
    return std::nullopt;
}

std::vector<std::string> MissingCaptions(QWidget& form, const std::string& dir)
{
    std::vector<std::string> missing;
    for (int lang : {LangCht, LangChs, LangEng}) {
        TIniFile ini(dir + CaptionFileName(lang));
        for (const CaptionKey& key : FormCaptionKeys(&form)) {
            // Keys ending in ".Hint" are not required in any caption file.
            const bool hint = key.key.size() > 5 && key.key.compare(key.key.size() - 5, 5, ".Hint") == 0;
            if (!hint && !ini.ValueExists(key.section, key.key))
                missing.push_back(CaptionFileName(lang) + ": " + key.key);
        }
    }
    return missing;
}

void E2ETest::SetUp()
{
    EditorTest::SetUp();
    // When the variable is unset or empty, Shot does nothing.
    shots_ = qEnvironmentVariable("KES_E2E_SHOTS");
    QDir().mkpath(QString::fromStdString(Path("work")));
}

void E2ETest::Shot(QWidget& w, const char* name)
{
    if (shots_.isEmpty())
        return;
    w.grab().save(QDir(shots_).filePath(QString::fromLatin1(name) + QStringLiteral(".png")));
}

std::function<void(QDialog&)> E2ETest::Counted(const std::function<void(QDialog&)>& fill, int& runs)
{
    // The returned function holds fill and runs by reference. It must not be called after the
    // caller's locals are gone, which is why both callers clear onExec before returning.
    return [this, &fill, &runs](QDialog& d) {
        const auto nested = nested_.find(d.objectName());
        // Dialogs registered through AnswerNested are answered by their own function and not
        // counted, so a command that opens one inside its main dialog still counts as one run.
        if (nested == nested_.end())
            ++runs;
        try {
            (nested == nested_.end() ? fill : nested->second)(d);
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
            // Rejecting closes the dialog, so the command's modal loop ends instead of waiting on
            // the failed answer.
            d.reject();
        }
    };
}

void E2ETest::AnswerNested(const QString& form, std::function<void(QDialog&)> fill) { nested_[form] = std::move(fill); }

void E2ETest::RunWithDialog(const char* command, const std::function<void(QDialog&)>& fill)
{
    int runs = 0;
    prompt.onExec = Counted(fill, runs);
    Trigger(command);
    prompt.onExec = nullptr;
    // A count of 0 means that no dialog opened. A count above 1 means that more than one dialog
    // went through the fill.
    EXPECT_EQ(runs, 1) << command << " opened no dialog";
}

void E2ETest::ChoosePort(const std::string& path, const char* shot)
{
    RunWithDialog("MmComNum", [&](QDialog& d) {
        Control<QComboBox>(d, "ComPort_Box").setEditText(QString::fromStdString(path));
        Choose(Control<QComboBox>(d, "BaudRate_Box"), QStringLiteral("115200"));
        if (shot)
            Shot(d, shot);
        PushButton(d, "Ok_Btn");
    });
}

std::function<void(QDialog&)> E2ETest::AnswerFile(const std::string& path, const char* shot)
{
    return [this, path, shot](QDialog& d) {
        // dynamic_cast on a reference throws std::bad_cast for any other dialog, and Counted turns
        // that into a test failure.
        auto& files = dynamic_cast<QFileDialog&>(d);
        files.selectFile(QString::fromStdString(path));
        Shot(files, shot);
        static_cast<QDialog&>(files).accept();
    };
}

void E2ETest::DoubleClickOn(QPoint p, const std::function<void(QDialog&)>& fill)
{
    int runs = 0;
    prompt.onExec = Counted(fill, runs);
    // A single click comes first, as a user's double click starts with a press. The double click
    // is then expected to open exactly one settings dialog.
    QTest::mouseClick(Canvas(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(Canvas(), Qt::LeftButton, {}, p);
    prompt.onExec = nullptr;
    EXPECT_EQ(runs, 1) << "the double click opened no settings";
}

void E2ETest::NewProjectNamed(const QString& name, const QString& model)
{
    RunWithDialog("MmNew", [&](QDialog& d) {
        EXPECT_EQ(&d, Main()->LxType());
        EXPECT_EQ(Control<QComboBox>(d, "Factory_Box").currentText(), QStringLiteral("Sample"));
        EXPECT_EQ(Control<QComboBox>(d, "PLCType_Box").currentText(), QStringLiteral("Sample PLC"));
        Choose(Control<QComboBox>(d, "MMIType_Box"), model);
        TypeInto(Control<QLineEdit>(d, "FileName_Txt"), name);
        Shot(d, "02-new-project");
        PushButton(d, "OkBtn");
    });
}

void E2ETest::InstallShippedMenus()
{
    for (int model : {0, 1}) {
        const std::string to = UserMenuPath(Dir(), model);
        // QFile::copy does not create folders, so the target's folder is made first. The copy also
        // fails when the target file already exists.
        QDir().mkpath(QString::fromStdString(to.substr(0, to.rfind('/'))));
        ASSERT_TRUE(QFile::copy(QString::fromStdString(UserMenuPath(KES_BIN_DIR, model)), QString::fromStdString(to)));
    }
}

void E2ETest::SaveCloseAndReopen(const std::string& name, const char* saveShot, const char* openShot)
{
    const std::string file = Path("work/" + name + ".zqf");
    RunWithDialog("MmSaveAs", AnswerFile(file, saveShot));
    ASSERT_TRUE(QFile::exists(QString::fromStdString(file)));
    // The count of prompts shown before closing is kept, so any question asked while closing shows
    // up as a change in that count.
    const std::size_t shownBeforeClose = prompt.shown.size();
    Trigger("MmClosePrj");
    EXPECT_EQ(prompt.shown.size(), shownBeforeClose) << "a saved project closes without a question";
    EXPECT_EQ(CurPage(), nullptr);
    EXPECT_TRUE(Main()->Doc().PgDataList.empty());
    RunWithDialog("MmOpen", AnswerFile(file, openShot));
}

} // namespace kes::test
