/*
 * Shows the project's pages as a numbered list, with the selected page's title and a rendered
 * preview, and turns the buttons, clicks, drags and title edits into page operations. Changes go
 * through host_.Ops, and their results are handed to pages_.PagesRenumbered so the open page
 * windows follow. After each change the list is refilled from host_.Doc.PgDataList and a row is
 * selected again, because refilling drops the selection. DragFromIndex keeps the row that a click
 * or drag started from, which is also the row the Renumber button goes back to.
 */
#include "app/projectui/tpglistfrm.h"

#include "app/model/lxtypecore.h"
#include "app/project/docops.h"
#include "app/project/pagewindows.h"
#include "app/project/tprntmp.h"
#include "app/projectui/prjhost.h"
#include "app/ui/msgtable.h"
#include "app/ui/prompt.h"
#include "app/ui/translate.h"
#include "platform/codepage.h"

#include <QDropEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kMsgAskDelete = 72;
constexpr int kMsgAskMove = 304;

// The list box reports where a drag ended and leaves the moving to the form.
class PageListBox : public QListWidget {
public:
    // InternalMove is set only so that Qt offers row dragging. The rows themselves are never moved
    // by the widget, as dropEvent below shows.
    explicit PageListBox(TPgListFrm& form) : QListWidget(&form), form_(form)
    {
        setDragDropMode(QAbstractItemView::InternalMove);
        setDefaultDropAction(Qt::MoveAction);
    }

protected:
    void startDrag(Qt::DropActions actions) override
    {
        form_.PgListBxStartDrag();
        QListWidget::startDrag(actions);
    }
    void dropEvent(QDropEvent* event) override
    {
        QListWidgetItem* at = itemAt(event->position().toPoint());
        // A drop below the last item counts as the last row. With an empty list this gives -1, and
        // PgListBxEndDrag ignores that value.
        const int drop = at ? row(at) : count() - 1;
        // Accepting the event with IgnoreAction keeps QListWidget from moving the item itself. The
        // form moves the page in the document and then rebuilds every row.
        event->setDropAction(Qt::IgnoreAction);
        event->accept();
        form_.PgListBxEndDrag(drop);
    }

private:
    TPgListFrm& form_;
};

} // namespace

TPgListFrm::TPgListFrm(kes::ProjectCommandsHost& host, kes::PageWindows& pages)
    : QDialog(host.Window()), host_(host), pages_(pages)
{
    setObjectName(QStringLiteral("PgListFrm"));
    setWindowTitle(QStringLiteral("Page List"));
    PgListBx = new PageListBox(*this);
    PgListBx->setObjectName(QStringLiteral("PgListBx"));
    PgTitle_Lab = new QLabel(QStringLiteral("Title"), this);
    PgTitle_Lab->setObjectName(QStringLiteral("PgTitle_Lab"));
    PgTitleTxt = new QLineEdit(this);
    PgTitleTxt->setObjectName(QStringLiteral("PgTitleTxt"));
    const auto button = [this](QPushButton*& b, const char* name, const char* text) {
        b = new QPushButton(QString::fromLatin1(text), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
    };
    button(AddBtn, "AddBtn", "&Add");
    button(InsBtn, "InsBtn", "&Insert");
    button(DelBtn, "DelBtn", "&Delete");
    button(ReOrgBtn, "ReOrgBtn", "&Renumber");
    button(AllOpenBtn, "AllOpenBtn", "Open A&ll");
    button(PgOK, "PgOK", "OK");
    button(PgBxClose, "PgBxClose", "&Close");
    GpView = new QGroupBox(QStringLiteral("Preview"), this);
    GpView->setObjectName(QStringLiteral("GpView"));
    ImgPage = new QLabel(GpView);
    ImgPage->setObjectName(QStringLiteral("ImgPage"));
    auto* view = new QVBoxLayout(GpView);
    view->addWidget(ImgPage);

    // The list fills rows 0 to 7 of column 0, and the seven buttons fill rows 0 to 6 of column 1.
    // The title and the preview sit below them.
    auto* grid = new QGridLayout(this);
    grid->addWidget(PgListBx, 0, 0, 8, 1);
    int r = 0;
    for (QPushButton* b : {AddBtn, InsBtn, DelBtn, ReOrgBtn, AllOpenBtn, PgOK, PgBxClose})
        grid->addWidget(b, r++, 1);
    grid->addWidget(PgTitle_Lab, 8, 0);
    grid->addWidget(PgTitleTxt, 9, 0, 1, 2);
    grid->addWidget(GpView, 10, 0, 1, 2);

    connect(PgListBx, &QListWidget::itemClicked, this, [this] { PgListBxClick(); });
    connect(PgListBx, &QListWidget::itemDoubleClicked, this, [this] { PgListBxDblClick(); });
    connect(AddBtn, &QPushButton::clicked, this, [this] { AddBtnClick(); });
    connect(InsBtn, &QPushButton::clicked, this, [this] { InsBtnClick(); });
    connect(DelBtn, &QPushButton::clicked, this, [this] { DelBtnClick(); });
    connect(ReOrgBtn, &QPushButton::clicked, this, [this] { ReOrgBtnClick(); });
    connect(AllOpenBtn, &QPushButton::clicked, this, [this] { AllOpenBtnClick(); });
    connect(PgOK, &QPushButton::clicked, this, [this] { PgOKClick(); });
    connect(PgBxClose, &QPushButton::clicked, this, [this] { PgBxCloseClick(); });
    // textEdited fires only when the user types, not when setText runs. ShowTitle therefore
    // refreshes the box without retitling the page.
    connect(PgTitleTxt, &QLineEdit::textEdited, this, [this] { PgTitleTxtKeyUp(); });
}

void TPgListFrm::showEvent(QShowEvent* event)
{
    // The list and the preview are rebuilt before the dialog becomes visible, so each showing
    // reflects the document as it is at that moment.
    FormShow();
    QDialog::showEvent(event);
}

void TPgListFrm::FillPageList()
{
    // clear() also drops the current row. Every caller picks a row again afterwards.
    PgListBx->clear();
    for (std::size_t i = 0; i < host_.Doc.PgDataList.size(); ++i)
        PgListBx->addItem(kes::AnsiToQString(kes::PageItemText(static_cast<int>(i), host_.Doc.PgDataList[i]->Title)));
}

void TPgListFrm::FormShow()
{
    TranslateForm(this, host_.Doc.LangIndex);
    FillPageList();
    const bool pages = !host_.Doc.PgDataList.empty();
    GpView->setVisible(pages);
    if (!pages)
        return;
    const kes::LxTypeCore* model = host_.Model();
    // The preview's pixel size is one panel's size times the grid. For example, a 320 by 240 panel
    // on a 2 by 1 grid gives 640 by 240. Without a model the size is clamped to 1 by 1.
    const int w = model ? model->PanelWidth * host_.Doc.GridWidth : 0;
    const int h = model ? model->PanelHeight * host_.Doc.GridHeight : 0;
    ImgPage->setFixedSize(std::max(w, 1), std::max(h, 1));
    const int current = pages_.CurrentPageIndex();
    // The page the page windows mark as current is selected when it exists in the list. Otherwise
    // row 0 is selected.
    SelectRow(current >= 0 && current < PgListBx->count() ? current : 0);
    DragFromIndex = PgListBx->currentRow();
    ShowTitle(PgListBx->currentRow());
    DrawPagePreview(PgListBx->currentRow());
}

void TPgListFrm::SelectRow(int row)
{
    if (row >= 0 && row < PgListBx->count())
        PgListBx->setCurrentRow(row);
    else
        PgListBx->setCurrentRow(-1);
}

void TPgListFrm::ShowTitle(int row)
{
    if (row < 0 || row >= static_cast<int>(host_.Doc.PgDataList.size())) {
        PgTitleTxt->clear();
        return;
    }
    PgTitleTxt->setText(kes::AnsiToQString(host_.Doc.PgDataList[static_cast<std::size_t>(row)]->Title));
}

void TPgListFrm::DrawPagePreview(int index)
{
    const QSize size = ImgPage->size();
    QImage picture;
    if (index >= 0 && host_.Model())
        picture = kes::RenderStoredPage(host_.Doc, *host_.Model(), index);
    // A blank white image stands in whenever there is no model, the index is -1, or the render
    // returns a null image. The label always gets a picture of its own size.
    if (picture.isNull()) {
        picture = QImage(size, QImage::Format_RGB32);
        picture.fill(Qt::white);
    }
    ImgPage->setPixmap(QPixmap::fromImage(picture.scaled(size)));
}

void TPgListFrm::PgListBxClick()
{
    const int row = PgListBx->currentRow();
    if (row >= 0) {
        PgTitleTxt->setEnabled(true);
        DragFromIndex = row;
        DrawPagePreview(row);
        ShowTitle(row);
    } else {
        DrawPagePreview(-1);
        PgTitleTxt->clear();
        PgTitleTxt->setEnabled(false);
    }
}

void TPgListFrm::PgListBxDblClick()
{
    if (const int row = PgListBx->currentRow(); row >= 0)
        OpenPageWindow(row);
}

void TPgListFrm::OpenPageWindow(int index) { pages_.LoadPageWindow(index); }

void TPgListFrm::OpenAllPagesFrom(int first)
{
    for (int i = first; i < PgListBx->count(); ++i) {
        SelectRow(i);
        DrawPagePreview(i);
        OpenPageWindow(i);
    }
}

void TPgListFrm::PgListBxStartDrag() { DragFromIndex = PgListBx->currentRow(); }

void TPgListFrm::PgListBxEndDrag(int drop)
{
    // Nothing happens if the drop is off the list, lands on the starting row, or no row was
    // current when the drag began.
    if (drop < 0 || drop == DragFromIndex || DragFromIndex < 0)
        return;
    if (kes::ShowMessage(host_.Ask, kes::Msg(kMsgAskMove), kes::Buttons::YesNo) != kes::Answer::Yes) {
        // When the move is declined, the row the drag started from is selected again.
        SelectRow(DragFromIndex);
        return;
    }
    pages_.PagesRenumbered(host_.Ops.MovePage(DragFromIndex, drop));
    FillPageList();
    SelectRow(drop);
    DragFromIndex = drop;
    ShowTitle(drop);
    DrawPagePreview(drop);
    // PgListBxDblClick reads currentRow, which is now drop, so the moved page's window is opened.
    PgListBxDblClick();
}

void TPgListFrm::AddBtnClick()
{
    const bool selected = PgListBx->currentRow() >= 0;
    host_.MmAddPgClick();
    pages_.LoadPageWindow(static_cast<int>(host_.Doc.PgDataList.size()) - 1);
    FillPageList();
    // When a row was selected, the new last row (the added page) is selected. When none was
    // selected, row 0 is.
    SelectRow(selected ? PgListBx->count() - 1 : 0);
    DrawPagePreview(PgListBx->currentRow());
    PgTitleTxt->clear();
}

void TPgListFrm::InsBtnClick()
{
    int at = PgListBx->currentRow();
    if (at < 0)
        at = 0;
    if (host_.Ops.WouldOverflow(0))
        return;
    pages_.PagesRenumbered(host_.Ops.InsertPage(at));
    pages_.LoadPageWindow(at);
    // FormShow refills the list and selects the pages_ current page. SelectRow then moves the
    // selection to the inserted page.
    FormShow();
    SelectRow(at);
    PgTitleTxt->clear();
}

void TPgListFrm::DelBtnClick()
{
    const int row = PgListBx->currentRow();
    if (row < 0) {
        PgTitleTxt->setEnabled(false);
        return;
    }
    if (kes::ShowMessage(host_.Ask, kes::Msg(kMsgAskDelete), kes::Buttons::YesNo) != kes::Answer::Yes)
        return;
    pages_.PagesRenumbered(host_.Ops.DeletePage(row));
    FillPageList();
    if (PgListBx->count() == 0) {
        SelectRow(-1);
        PgTitleTxt->clear();
        PgTitleTxt->setEnabled(false);
        DrawPagePreview(-1);
        return;
    }
    // The row that took the deleted page's place is selected, or the new last row if the last page
    // was removed. For example, deleting row 4 of 5 leaves rows 0 to 3, so row 3 is selected.
    const int next = std::min(row, PgListBx->count() - 1);
    SelectRow(next);
    ShowTitle(next);
    DrawPagePreview(next);
}

void TPgListFrm::ReOrgBtnClick()
{
    FillPageList();
    // With an empty list this is SelectRow(-1), which clears the selection.
    SelectRow(std::min(DragFromIndex, PgListBx->count() - 1));
}

void TPgListFrm::AllOpenBtnClick()
{
    if (PgListBx->currentRow() < 0)
        return;
    OpenAllPagesFrom(0);
    host_.Ops.BuildImage();
    close();
}

void TPgListFrm::PgOKClick()
{
    if (PgListBx->currentRow() >= 0 && !host_.Doc.PgDataList.empty()) {
        PgListBxDblClick();
        host_.Ops.BuildImage();
    }
    close();
}

void TPgListFrm::PgBxCloseClick()
{
    // Closing with no pages left also closes the project. Otherwise the image is built from the
    // pages first.
    if (!host_.Doc.PgDataList.empty())
        host_.Ops.BuildImage();
    else
        host_.MmClosePrjClick();
    close();
}

void TPgListFrm::PgTitleTxtKeyUp()
{
    const int row = PgListBx->currentRow();
    if (row < 0)
        return;
    const std::string title = kes::QStringToAnsi(PgTitleTxt->text());
    // The open page's caption and the page tree follow the retitle as it is typed
    // (DocChange::Titles), not when the list closes.
    host_.Ops.RetitlePage(row, title);
    host_.Ops.TellNow();
    // Only this row's text is replaced, with no refill, so the selection and the cursor in the
    // title box stay where they are.
    PgListBx->item(row)->setText(kes::AnsiToQString(kes::PageItemText(row, title)));
}
