/*
 * Turns project-check result lines back into the page and object they name, and shows those lines
 * in a list window held by a dock. ShowCheckResult reuses the window the dock already holds or
 * makes one, and gives it the lines together with the CheckWords they were written with. A double
 * click runs ParseCheckLine on the clicked line with those stored words; if the page index is
 * within the project's pages, PageWindows loads that page and selects the object at the parsed
 * place. The window keeps a reference to the ProjectDoc, so the document must outlive it.
 */
#include "app/projectui/tfrmmsgshow.h"

#include "app/project/pagewindows.h"
#include "app/project/projectdoc.h"
#include "app/ui/msgtable.h"
#include "app/ui/translate.h"
#include "platform/codepage.h"

#include <QDockWidget>
#include <QListWidget>
#include <QVBoxLayout>

#include <charconv>

namespace kes {

namespace {

// Parses the whole text, trimmed of spaces at both ends, as one decimal int. Examples: "  12 "
// gives 12 and "-3" gives -3; "12a" or "1 2" gives nothing, because from_chars stops before the
// end. An empty or all-space string also gives nothing, as does a value out of int range.
std::optional<int> IntIn(const std::string& s)
{
    std::size_t b = s.find_first_not_of(' ');
    std::size_t e = s.find_last_not_of(' ');
    if (b == std::string::npos)
        return std::nullopt;
    int v = 0;
    const auto r = std::from_chars(s.data() + b, s.data() + e + 1, v);
    if (r.ec != std::errc() || r.ptr != s.data() + e + 1)
        return std::nullopt;
    return v;
}

} // namespace

std::optional<CheckLineTarget> ParseCheckLine(const std::string& line, const CheckWords& words)
{
    CheckLineTarget t;
    const std::string page = " (" + words.PageWord + " ";
    // With no page word the line is tested only for the system word.
    const std::size_t at = words.PageWord.empty() ? std::string::npos : line.find(page);
    if (at == std::string::npos) {
        if (words.SystemWord.empty() || line.find(words.SystemWord) == std::string::npos)
            return std::nullopt;
        t.System = true;
        t.Page = 0;
        return t;
    }
    // The page number runs from just past "(<page word> " to the next ')'. For example, with the
    // page word "Page", the line "[Error]Lamp [3,4] (Page 2) : ..." yields "2".
    const std::size_t s = at + page.size();
    const std::size_t close = line.find(')', s);
    if (close == std::string::npos)
        return std::nullopt;
    const auto number = IntIn(line.substr(s, close - s));
    if (!number)
        return std::nullopt;
    t.Page = *number;
    // "[Error]", a kind's name, " [x,y]": the name is known, so a "[" of its own misleads nothing.
    static const std::string kError = "[Error]";
    // Only error lines name an object; any other line with a page marker just opens its page.
    if (line.compare(0, kError.size(), kError) != 0)
        return t;
    // r holds the text between "[Error]" and the page marker, e.g. "Lamp [3,4]". Each " [" is
    // tried in turn as the split between name and place, and the first split whose prefix names
    // kinds and whose brackets hold two ints wins. For "Lamp [3,4]": open=4, comma=7, end=9, which
    // gives x "3" and y "4".
    const std::string r = line.substr(kError.size(), at - kError.size());
    for (std::size_t open = r.find(" ["); open != std::string::npos; open = r.find(" [", open + 1)) {
        std::vector<ObjKind> kinds = KindsNamed(words.Names, r.substr(0, open));
        const std::size_t comma = r.find(',', open);
        const std::size_t end = comma == std::string::npos ? comma : r.find(']', comma);
        if (kinds.empty() || end == std::string::npos)
            continue;
        const auto x = IntIn(r.substr(open + 2, comma - open - 2));
        const auto y = IntIn(r.substr(comma + 1, end - comma - 1));
        if (!x || !y)
            continue;
        t.HasObject = true;
        t.Kinds = std::move(kinds);
        t.X = *x;
        t.Y = *y;
        break;
    }
    return t;
}

TFrmMsgShow* ShowCheckResult(QWidget* owner, QDockWidget* dock, const ProjectDoc& doc, PageWindows& pages,
                             const CheckResult& check)
{
    // A dock widget of any other type is not reused; a new window takes its place.
    auto* win = dynamic_cast<TFrmMsgShow*>(dock->widget());
    if (check.Lines.empty()) {
        // The findings of an earlier check no longer hold: a window that shows them is emptied.
        if (win)
            win->SetLines({}, check.Words);
        return nullptr;
    }
    if (!win)
        win = new TFrmMsgShow(owner, doc, pages);
    win->setWindowTitle(Msg(47));
    win->SetLines(check.Lines, check.Words);
    // One window, floating or docked: the dock's own buttons move it between the two.
    dock->setWidget(win);
    // Nonzero MsgWinFloat floats the window; zero docks it.
    dock->setFloating(doc.MsgWinFloat != 0);
    dock->show();
    win->show();
    return win;
}

} // namespace kes

TFrmMsgShow::TFrmMsgShow(QWidget* owner, const kes::ProjectDoc& doc, kes::PageWindows& pages)
    : QWidget(owner), Pages(&pages), doc_(doc)
{
    setObjectName(QStringLiteral("FrmMsgShow"));
    // Closing the window deletes it.
    setAttribute(Qt::WA_DeleteOnClose);
    lsbChk = new QListWidget(this);
    lsbChk->setObjectName(QStringLiteral("lsbChk"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lsbChk);
    QObject::connect(lsbChk, &QListWidget::itemDoubleClicked, this, [this] { lsbChkDblClick(); });
}

void TFrmMsgShow::SetLines(const std::vector<std::string>& lines, const kes::CheckWords& words)
{
    // Kept with the lines so that each double click parses with the words of the check that
    // produced them.
    words_ = words;
    lsbChk->clear();
    for (const std::string& l : lines)
        lsbChk->addItem(kes::AnsiToQString(l));
}

void TFrmMsgShow::FormShow() { TranslateForm(this, doc_.LangIndex); }

void TFrmMsgShow::showEvent(QShowEvent* event)
{
    FormShow();
    QWidget::showEvent(event);
}

void TFrmMsgShow::lsbChkDblClick()
{
    QListWidgetItem* item = lsbChk->currentItem();
    if (!item)
        return;
    // Read with the words of the check that wrote it: the language may have changed since.
    const auto target = kes::ParseCheckLine(kes::QStringToAnsi(item->text()), words_);
    if (!target)
        return;
    // A page index outside the project's page list opens nothing. A system line's page 0 passes
    // only when the project has at least one page.
    if (target->Page < 0 || target->Page >= static_cast<int>(doc_.PgDataList.size()))
        return;
    Pages->LoadPageWindow(target->Page);
    if (target->HasObject)
        Pages->SelectOnCurrentPage(target->Kinds, target->X, target->Y);
}
