#pragma once
// The page tree: a tool window, docked in the main window's side panel by default, that shows
// the project's pages (one node each, "index:title") under a page root and the start-up
// screen as a second root. Choosing a node opens that page or the start-up screen editor.
// The tree is rebuilt, with its change handler held off, whenever the pages or the current
// page change. Floating, a maximise request docks it at the top of the side panel and a move
// to the main window's left edge below what the panel holds (PanelToolWindow).
#include "app/project/doclistener.h"
#include "app/ui/paneltoolwindow.h"

#include <functional>

class QLabel;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace kes {
class PageHost;
} // namespace kes

class TFrameTreeView : public kes::PanelToolWindow, public kes::DocListener {
public:
    // The tree shows the host's project and opens its pages in the host's page editor.
    TFrameTreeView(QWidget* owner, kes::PageHost& host);
    ~TFrameTreeView() override;

    // Closed by its own button (its place is written with "Visible" false, as when the View
    // item closes it), and going: what its creator connects.
    std::function<void(TFrameTreeView&)> WriteLayout;
    std::function<void(TFrameTreeView&)> Destroying;

    QTreeWidget* TreeViewPage = nullptr;
    QWidget* Panel1 = nullptr; // hidden title bar
    QLabel* TxtTitle = nullptr;
    QLineEdit* EditTitle = nullptr;

    // Rebuilds the tree from the page list (nothing while the View item is unchecked).
    void RefreshPageTree();
    // How often the tree was built anew (RefreshPageTree).
    int Rebuilds() const { return rebuilds_; }
    // The node of the page at work (the start-up screen's while it is edited) is the current one.
    void ShowCurrentPage();
    void ClearTree();
    void FormShow();
    void TreeViewPageChange(QTreeWidgetItem* node);
    void TreeViewPageClick();

    QTreeWidgetItem* PageRoot() const;
    QTreeWidgetItem* StartRoot() const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    // Pages added, removed, moved or retitled, or the mode changed: the tree is rebuilt. Its
    // creator registers it (DocOps::Listen) and takes it off as it goes.
    void DocChanged(kes::DocChanges what) override;

private:
    kes::PageHost& host_;
    int rebuilds_ = 0;
};
