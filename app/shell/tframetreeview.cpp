/*
 * A dockable tool window holds a tree with two top-level roots and keeps it in step with the
 * host's page editor. The page root has one child per entry of the project's page list, and the
 * start-up screen root comes second. DocChanged chooses between a full rebuild (RefreshPageTree)
 * and only moving the selection (ShowCurrentPage). Both block the tree's signals, so their
 * selection changes never reach TreeViewPageChange. A user's choice goes to TreeViewPageChange,
 * which loads that page window or fires the start-page command and records the shown page index on
 * the page root. TreeViewPageClick reads that index back to reopen the page.
 */
#include "app/shell/tframetreeview.h"

#include "app/editor/pageeditor.h"
#include "app/editor/pagehost.h"
#include "app/editor/thmpage.h"
#include "app/inspector/tdlgprop.h"
#include "app/project/projectdoc.h"
#include "app/ui/commandpanel.h"
#include "app/ui/msgtable.h"
#include "app/ui/prompt.h"
#include "app/ui/translate.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// Message-table ids for the two root captions and for the notice shown when a chosen page gets no
// window.
constexpr int kMsgPagesRoot = 269;
constexpr int kMsgStartRoot = 270;
constexpr int kMsgNoPageWindow = 292;
// The page root keeps the index of the page last shown through the tree.
constexpr int kShownIndexRole = Qt::UserRole;
} // namespace

TFrameTreeView::TFrameTreeView(QWidget* owner, kes::PageHost& host) : kes::PanelToolWindow(owner), host_(host)
{
    setObjectName(QStringLiteral("FrameTreeView"));
    kes::MarkForm(this);
    setWindowTitle(QStringLiteral("Page Tree"));
    // Closing deletes the window, so closeEvent's WriteLayout is followed by the destructor's
    // Destroying.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* body = new QWidget(this);
    setWidget(body);
    TreeViewPage = new QTreeWidget(body);
    TreeViewPage->setObjectName(QStringLiteral("TreeViewPage"));
    TreeViewPage->setHeaderHidden(true);
    TreeViewPage->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TreeViewPage->setMouseTracking(true);
    Panel1 = new QWidget(body);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    TxtTitle = new QLabel(Panel1);
    TxtTitle->setObjectName(QStringLiteral("TxtTitle"));
    EditTitle = new QLineEdit(Panel1);
    EditTitle->setObjectName(QStringLiteral("EditTitle"));
    EditTitle->setReadOnly(true);
    kes::SetComponentClass(EditTitle, "");
    kes::SetComponentClass(TxtTitle, "");
    auto* title = new QHBoxLayout(Panel1);
    title->addWidget(TxtTitle);
    title->addWidget(EditTitle);
    Panel1->hide();
    auto* lay = new QVBoxLayout(body);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(Panel1);
    lay->addWidget(TreeViewPage);
    resize(160, 300);

    // Only the new current node is passed on; the previous one is ignored.
    QObject::connect(TreeViewPage, &QTreeWidget::currentItemChanged, this,
                     [this](QTreeWidgetItem* node) { TreeViewPageChange(node); });
    // A click on the node that is already current fires no currentItemChanged, but it still
    // reaches TreeViewPageClick.
    QObject::connect(TreeViewPage, &QTreeWidget::itemClicked, this, [this] { TreeViewPageClick(); });
    // Becoming the window part at work ends any drawing tool: the next press on a page selects.
    QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        // Fires only when focus enters from outside the window, not when it moves between the
        // window's own children.
        if (now && isAncestorOf(now) && !(old && isAncestorOf(old)))
            host_.PointerTool();
    });
}

TFrameTreeView::~TFrameTreeView()
{
    if (Destroying)
        Destroying(*this);
}

void TFrameTreeView::showEvent(QShowEvent* event)
{
    kes::PanelToolWindow::showEvent(event);
    FormShow();
}

void TFrameTreeView::closeEvent(QCloseEvent* event)
{
    if (WriteLayout)
        WriteLayout(*this);
    kes::PanelToolWindow::closeEvent(event);
}

// The roots are found by position, which matches the order RefreshPageTree creates them in; both
// are null while the tree is empty.
QTreeWidgetItem* TFrameTreeView::PageRoot() const { return TreeViewPage->topLevelItem(0); }

QTreeWidgetItem* TFrameTreeView::StartRoot() const { return TreeViewPage->topLevelItem(1); }

void TFrameTreeView::FormShow()
{
    // The root captions come from the message table in the current language, so they are set again
    // on every show if the roots exist.
    TranslateForm(this, host_.Doc().LangIndex);
    if (PageRoot())
        PageRoot()->setText(0, kes::Msg(kMsgPagesRoot));
    if (StartRoot())
        StartRoot()->setText(0, kes::Msg(kMsgStartRoot));
}

void TFrameTreeView::ClearTree() { TreeViewPage->clear(); }

void TFrameTreeView::DocChanged(kes::DocChanges what)
{
    using kes::DocChange;
    // A language change both retranslates the form and rebuilds the tree. A selection change alone
    // only moves the selection, because a rebuild already ends in ShowCurrentPage.
    if (what.Has(DocChange::Language))
        FormShow();
    if (what.HasAny(DocChange::Pages | DocChange::Titles | DocChange::EditMode | DocChange::Language))
        RefreshPageTree();
    else if (what.Has(DocChange::Selection))
        ShowCurrentPage();
}

void TFrameTreeView::RefreshPageTree()
{
    const kes::ViewState& view = host_.View();
    // With the page tree off, the old nodes are left as they are.
    if (!view.PageTreeOn)
        return;
    // Counts only real rebuilds, after the PageTreeOn check.
    ++rebuilds_;
    // Rebuilding moves the selection: that is not the user choosing a node.
    const QSignalBlocker block(TreeViewPage);
    ClearTree();
    // Created first so it is top-level item 0 (PageRoot); the start root becomes item 1.
    auto* pages = new QTreeWidgetItem(TreeViewPage, QStringList(kes::Msg(kMsgPagesRoot)));
    new QTreeWidgetItem(TreeViewPage, QStringList(kes::Msg(kMsgStartRoot)));
    const kes::PgDataVector& list = host_.Doc().PgDataList;
    for (std::size_t i = 0; i < list.size(); ++i)
        new QTreeWidgetItem(pages, QStringList(kes::PageCaption(static_cast<int>(i), list[i]->Title)));
    if (view.EditMode() == kes::Editing::Pages)
        pages->setExpanded(true);
    ShowCurrentPage();
}

void TFrameTreeView::ShowCurrentPage()
{
    const kes::ViewState& view = host_.View();
    QTreeWidgetItem* pages = PageRoot();
    if (!view.PageTreeOn || !pages)
        return;
    const QSignalBlocker block(TreeViewPage);
    // In page mode, the current page's node is selected and its index is stored on the root. If no
    // page window is open, the root itself is selected. An open page whose index has no node
    // leaves the selection alone.
    if (view.EditMode() == kes::Editing::Pages) {
        const kes::PageEditor* editor = host_.PageEd();
        const bool open = editor && !editor->Pages().empty();
        const THmPage* current = open ? editor->Current() : nullptr;
        if (current && current->Data().PgIndex >= 0 && current->Data().PgIndex < pages->childCount()) {
            if (TreeViewPage->currentItem() != pages->child(current->Data().PgIndex))
                TreeViewPage->setCurrentItem(pages->child(current->Data().PgIndex));
            pages->setData(0, kShownIndexRole, current->Data().PgIndex);
        } else if (!open && TreeViewPage->currentItem() != pages) {
            TreeViewPage->setCurrentItem(pages);
        }
    } else if (QTreeWidgetItem* start = StartRoot();
               view.EditMode() == kes::Editing::StartScreen && start && TreeViewPage->currentItem() != start) {
        TreeViewPage->setCurrentItem(start);
    }
}

void TFrameTreeView::TreeViewPageChange(QTreeWidgetItem* node)
{
    // Ignores a cleared selection and changes made while the window is hidden.
    if (!node || !isVisible())
        return;
    const kes::ViewState& view = host_.View();
    TDlgProp* inspector = host_.Inspector();
    kes::PageEditor& editor = *host_.PageEd();
    // Before switching, the inspector runs EdtTxtExit if it shows the current page's object, else
    // it is refreshed with FormShow.
    if (inspector && view.ObjInspectorOn && view.EditMode() == kes::Editing::Pages) {
        if (const THmPage* current = editor.Current(); current && inspector->Shows(current->Data().CurObj))
            inspector->EdtTxtExit();
        else
            inspector->FormShow();
    }
    QTreeWidgetItem* pages = PageRoot();
    if (node->parent() == pages) {
        const int index = pages->indexOfChild(node);
        // With no page window open, the layout is loaded before the page is opened.
        if (editor.Pages().empty())
            host_.LoadLayout();
        const auto showsIndex = [&editor, index] {
            const THmPage* current = editor.Current();
            return current && current->Data().PgIndex == index;
        };
        if (!host_.Doc().PgDataList.empty() && !showsIndex())
            editor.LoadPageWindow(index);
        // If the page still is not shown, the selection is cleared with signals blocked, so this
        // handler is not re-entered, and the notice appears.
        if (!showsIndex()) {
            const QSignalBlocker block(TreeViewPage);
            TreeViewPage->setCurrentItem(nullptr);
            kes::ShowMsg(host_.Ask(), kMsgNoPageWindow);
            return;
        }
        // The caption is refreshed from the open page's own title.
        node->setText(0, kes::PageCaption(index, editor.Current()->Data().PgTitle));
        pages->setData(0, kShownIndexRole, index);
        return;
    }
    if (node == StartRoot()) {
        // Triggers the start-page command only if it exists and has a handler.
        if (QAction* a = host_.Commands().Action("MmStartPg"); a && host_.Commands().IsWired("MmStartPg"))
            a->trigger();
        return;
    }
    THmPage* current = editor.Current();
    // Choosing the page root itself selects its first child, but stores and reloads the current
    // page's index with no current object.
    if (node == pages && pages->childCount() > 0 && current) {
        const QSignalBlocker block(TreeViewPage);
        TreeViewPage->setCurrentItem(pages->child(0));
        pages->setData(0, kShownIndexRole, current->Data().PgIndex);
        current->Data().CurObj = nullptr;
        editor.LoadPageWindow(current->Data().PgIndex);
    }
}

void TFrameTreeView::TreeViewPageClick()
{
    QTreeWidgetItem* pages = PageRoot();
    kes::PageEditor& editor = *host_.PageEd();
    const THmPage* current = editor.Current();
    if (!current || !pages)
        return;
    // An unset role reads as 0. If OpenPageOf(shown) fails, the current page is loaded again
    // instead: with role 2, page 2 is tried first.
    const int shown = pages->data(0, kShownIndexRole).toInt();
    if (!editor.OpenPageOf(shown))
        editor.LoadPageWindow(current->Data().PgIndex);
}
