/*
 * Object-table dialog with three tabs: page or system, start-up screen, and all. Each tab has its
 * own grid, but all three grids share one QStandardItemModel. The tab, the radio group and the
 * page list together pick an ObjDataView. SelectObjDataView fills the working database with that
 * view's rows (except for All), queries it into shown_, and rebuilds the shared model from the
 * result. Page pictures are drawn with TPrntmp and enlarged by an integer scale. Export first
 * fills every page's rows under a progress window, then switches to the All tab and runs
 * TSaveAsDlg, which reads shown_ through Shown().
 */
#include "app/print/tshowpagepropdlg.h"

#include "app/dialogs/settingsdialog.h"
#include "app/model/lxtypecore.h"
#include "app/print/objdataexport.h"
#include "app/print/tsaveasdlg.h"
#include "app/project/projectdoc.h"
#include "app/project/tprntmp.h"
#include "app/ui/msgtable.h"
#include "app/ui/prompt.h"
#include "app/ui/translate.h"
#include "platform/codepage.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace kes {
namespace {

constexpr int kMsgObjDataNotOpened = 523;      // the table could not be filled
constexpr int kMsgObjDataCopyNotWritten = 524; // the table is filled, its copy for other programs not written

// The grid is read-only and selects whole rows. Its row height is the font height plus 4 pixels.
// The model passed in is the dialog's shared one, so changing it changes every grid.
QTableView* NewGrid(QWidget* parent, const char* name, QStandardItemModel* model)
{
    auto* grid = new QTableView(parent);
    grid->setObjectName(QLatin1String(name));
    // Column titles come from the message table, not from the caption file.
    SetComponentClass(grid, "");
    grid->setModel(model);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 4);
    return grid;
}

// A picture over its "[None]" label, which shows while the picture is empty.
QWidget* PictureArea(QWidget* parent, QLabel*& label, const char* labelName, QLabel*& picture, const char* name)
{
    // The label and the picture share cell 0,0 of the grid layout. The picture is added second, so
    // it lies over the label. The minimum height of 140 keeps the area from collapsing while no
    // picture is shown.
    auto* area = new QWidget(parent);
    auto* grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);
    label = new QLabel(QStringLiteral("[None]"), area);
    label->setObjectName(QLatin1String(labelName));
    label->setAlignment(Qt::AlignCenter);
    picture = new QLabel(area);
    picture->setObjectName(QLatin1String(name));
    SetComponentClass(picture, "");
    picture->setAlignment(Qt::AlignCenter);
    grid->addWidget(label, 0, 0);
    grid->addWidget(picture, 0, 0);
    area->setMinimumHeight(140);
    return area;
}

// A null image sets an empty pixmap, which clears any picture shown before.
void ShowPicture(QLabel* label, const QImage& image)
{
    label->setPixmap(image.isNull() ? QPixmap() : QPixmap::fromImage(image));
}

} // namespace

// An index of -1 means the start-up screen, and only when that screen has data. An index outside
// the page list, or a scale of 0 or less, gives a null image. The start-up screen is rendered with
// RenderPgIndex 0. The page is enlarged by the whole factor without smoothing: a 320×240 page at
// scale 2 becomes 640×480.
QImage ObjDataPagePicture(const ReportContext& ctx, int index, int scale)
{
    const ProjectDoc& doc = ctx.Doc;
    const PgDataStr* rec = nullptr;
    if (index < 0)
        rec = doc.StartScreenData && !doc.StartScreenData->Data.empty() ? doc.StartScreenData.get() : nullptr;
    else if (static_cast<std::size_t>(index) < doc.PgDataList.size())
        rec = doc.PgDataList[static_cast<std::size_t>(index)].get();
    if (!rec || scale <= 0)
        return {};
    TPrntmp renderer(doc, ctx.Lx);
    renderer.RenderPgIndex = std::max(index, 0);
    renderer.ParsePageRecords(rec->Data, 0, rec->Data.size());
    renderer.RenderPageBitmap();
    const QImage& page = renderer.PageBmp.Image();
    return page.scaled(page.width() * scale, page.height() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

} // namespace kes

// All widgets are built and laid out first. The All tab is then hidden and the working database
// opened. The signals are connected last, so building the tabs triggers none of the handlers.
TShowPagePropDlg::TShowPagePropDlg(kes::ReportContext& ctx, QWidget* owner) : QDialog(owner), ctx_(ctx)
{
    setObjectName(QStringLiteral("ShowPagePropDlg"));
    setWindowTitle(QStringLiteral("Object Table"));
    model_ = new QStandardItemModel(this);
    PgCtrlDB = new QTabWidget(this);
    PgCtrlDB->setObjectName(QStringLiteral("PgCtrlDB"));

    TabSheetPage = new QWidget;
    TabSheetPage->setObjectName(QStringLiteral("TabSheetPage"));
    RG_SetDisp = kes::NewRadioGroup(TabSheetPage, "RG_SetDisp", QStringLiteral("Show"),
                                    {QStringLiteral("Page"), QStringLiteral("System")}, "RG_SetDisp");
    LsbPageSelect = new QListWidget(TabSheetPage);
    LsbPageSelect->setObjectName(QStringLiteral("LsbPageSelect"));
    kes::SetComponentClass(LsbPageSelect, "");
    QWidget* pageArea = kes::PictureArea(TabSheetPage, Label1, "Label1", ImgPage, "ImgPage");
    DBGridPage = kes::NewGrid(TabSheetPage, "DBGridPage", model_);
    auto* pageTop = new QHBoxLayout;
    auto* choice = new QVBoxLayout;
    choice->addWidget(RG_SetDisp);
    choice->addWidget(LsbPageSelect);
    LsbPageSelect->setMaximumWidth(220);
    pageTop->addLayout(choice);
    pageTop->addWidget(pageArea, 1);
    auto* pageLay = new QVBoxLayout(TabSheetPage);
    pageLay->addLayout(pageTop);
    pageLay->addWidget(DBGridPage, 1);

    TabSheetStartPage = new QWidget;
    TabSheetStartPage->setObjectName(QStringLiteral("TabSheetStartPage"));
    QWidget* startArea = kes::PictureArea(TabSheetStartPage, Label2, "Label2", ImgStartPage, "ImgStartPage");
    DBGridStartPage = kes::NewGrid(TabSheetStartPage, "DBGridStartPage", model_);
    auto* startLay = new QVBoxLayout(TabSheetStartPage);
    startLay->addWidget(startArea);
    startLay->addWidget(DBGridStartPage, 1);

    TabSheetAll = new QWidget;
    TabSheetAll->setObjectName(QStringLiteral("TabSheetAll"));
    DBGridAll = kes::NewGrid(TabSheetAll, "DBGridAll", model_);
    (new QVBoxLayout(TabSheetAll))->addWidget(DBGridAll);

    PgCtrlDB->addTab(TabSheetPage, QStringLiteral("Page and System"));
    PgCtrlDB->addTab(TabSheetStartPage, QStringLiteral("Start-up Screen"));
    PgCtrlDB->addTab(TabSheetAll, QStringLiteral("All"));

    OKBtn = new QPushButton(QStringLiteral("Close"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    BtnSaveAs = new QPushButton(QStringLiteral("Export..."), this);
    BtnSaveAs->setObjectName(QStringLiteral("BtnSaveAs"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnSaveAs);
    buttons->addWidget(OKBtn);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(PgCtrlDB, 1);
    lay->addLayout(buttons);
    resize(760, 560);

    // FormCreate: the page and start-up screen tabs, the export, and the table.
    PgCtrlDB->setTabVisible(2, false);
    PgCtrlDB->setCurrentIndex(0);
    BtnSaveAs->setEnabled(true);
    kes::DbError error;
    // The context's database path is used when it is set; otherwise the path is derived from the
    // document. A failure is reported, but the dialog is still built, and later fills report their
    // own errors.
    if (!db_.Open(ctx_.ObjDataDb.empty() ? kes::ObjDataDbPath(ctx_.Doc) : ctx_.ObjDataDb, error))
        kes::ShowError(ctx_.Ask, kes::Msg(kes::kMsgObjDataNotOpened) + QLatin1Char('\n') + kes::DbErrorText(error));

    // A tab change runs FormShow again. A radio click or a click on a page line runs
    // RG_SetDispClick.
    QObject::connect(PgCtrlDB, &QTabWidget::currentChanged, this, [this] { FormShow(); });
    for (QRadioButton* r : RG_SetDisp->findChildren<QRadioButton*>())
        QObject::connect(r, &QRadioButton::clicked, this, [this] { RG_SetDispClick(); });
    QObject::connect(LsbPageSelect, &QListWidget::itemClicked, this, [this] { RG_SetDispClick(); });
    QObject::connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    QObject::connect(BtnSaveAs, &QPushButton::clicked, this, [this] { BtnSaveAsClick(); });
}

TShowPagePropDlg::~TShowPagePropDlg() = default;

// FormShow runs on the first show only. Later refreshes arrive through the tab signal and the
// handlers.
void TShowPagePropDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!shown_once_) {
        shown_once_ = true;
        FormShow();
    }
}

int TShowPagePropDlg::PictureScale() const
{
    // The larger panel models show their page at half the scale of the smaller ones; never
    // below one screen pixel a panel pixel, or a page would show no picture at all.
    const int zoom = ctx_.Doc.DefaultZoom;
    // Low nibble 2 or more gives zoom/4, otherwise zoom/2, and never less than 1. With zoom 4,
    // model 0x12 has low nibble 2 and gives 1, while model 0x01 gives 2. With zoom 2 and model
    // 0x12 the division gives 0, which is raised to 1.
    return std::max((ctx_.Doc.PanelModelIndex & 0x0F) >= 2 ? zoom / 4 : zoom / 2, 1);
}

// On the page tab a radio index of 1 gives System. Any other index, including -1 when nothing is
// checked, gives Page.
kes::ObjDataView TShowPagePropDlg::CurrentView() const
{
    if (PgCtrlDB->currentWidget() == TabSheetAll)
        return kes::ObjDataView::All;
    if (PgCtrlDB->currentWidget() == TabSheetStartPage)
        return kes::ObjDataView::StartScreen;
    return kes::RadioGroupIndex(RG_SetDisp) == 1 ? kes::ObjDataView::System : kes::ObjDataView::Page;
}

QTableView* TShowPagePropDlg::CurrentGrid() const
{
    if (PgCtrlDB->currentWidget() == TabSheetAll)
        return DBGridAll;
    return PgCtrlDB->currentWidget() == TabSheetStartPage ? DBGridStartPage : DBGridPage;
}

// The filling_ guard turns the calls made by the tab signal into no-ops while BtnSaveAsClick
// switches tabs. The page tab rebuilds the page list from the document each time. It keeps the
// selected row if that row still exists, otherwise it selects row 0: row 5 with three pages left
// becomes row 0.
void TShowPagePropDlg::FormShow()
{
    if (filling_)
        return;
    TranslateForm(this, ctx_.Doc.LangIndex);
    QWidget* tab = PgCtrlDB->currentWidget();
    if (tab == TabSheetPage) {
        LsbPageSelect->setEnabled(true);
        if (kes::RadioGroupIndex(RG_SetDisp) < 0)
            kes::SetRadioGroupIndex(RG_SetDisp, 0);
        const int selected = LsbPageSelect->currentRow();
        LsbPageSelect->clear();
        for (std::size_t i = 0; i < ctx_.Doc.PgDataList.size(); ++i)
            LsbPageSelect->addItem(QString::number(i) + QStringLiteral(": ") +
                                   kes::AnsiToQString(ctx_.Doc.PgDataList[i]->Title));
        if (LsbPageSelect->count() > 0)
            LsbPageSelect->setCurrentRow(selected >= 0 && selected < LsbPageSelect->count() ? selected : 0);
        // RG_SetDispClick then shows the picture and the table for that selection.
        RG_SetDispClick();
    } else if (tab == TabSheetStartPage) {
        kes::ShowPicture(ImgStartPage, kes::ObjDataPagePicture(ctx_, -1, PictureScale()));
        SelectObjDataView();
    } else {
        SelectObjDataView();
    }
}

// The Page choice enables the page list and draws the selected page. The System choice disables
// the list and clears the picture. Either way the table follows.
void TShowPagePropDlg::RG_SetDispClick()
{
    if (kes::RadioGroupIndex(RG_SetDisp) == 0) {
        LsbPageSelect->setEnabled(true);
        // Without pages there is no line to show: an empty picture and no rows.
        const int row = LsbPageSelect->currentRow();
        kes::ShowPicture(ImgPage, row < 0 ? QImage() : kes::ObjDataPagePicture(ctx_, row, PictureScale()));
    } else {
        LsbPageSelect->setEnabled(false);
        kes::ShowPicture(ImgPage, QImage());
    }
    SelectObjDataView();
}

// The All view is not refilled here. It queries what FillObjDataAllPages last wrote to the
// database.
void TShowPagePropDlg::SelectObjDataView()
{
    const kes::ObjDataView view = CurrentView();
    const int page = LsbPageSelect->currentRow();
    const int pages = static_cast<int>(ctx_.Doc.PgDataList.size());
    if (view != kes::ObjDataView::All)
        FillTable(kes::ObjDataRows(ctx_.Doc, ctx_.Lx, ctx_.ObjData, view, page));
    // Page numbers in the query are one-based, and the start-up screen is numbered after the last
    // page. With 3 pages, list row 0 gives 1 and the start-up screen gives 4. With no row selected
    // the number is 0.
    const int pageNum = view == kes::ObjDataView::StartScreen ? pages + 1 : page + 1;
    kes::DbError error;
    // The model is rebuilt from shown_ as it stands after the query, whether or not the query
    // succeeded.
    if (!db_.Query(kes::ObjDataViewSql(view, pageNum), shown_, error))
        kes::ShowError(ctx_.Ask, kes::Msg(kes::kMsgObjDataNotOpened) + QLatin1Char('\n') + kes::DbErrorText(error));
    // clear() also drops the header titles, so they are set again after the rows are added.
    model_->clear();
    model_->setColumnCount(static_cast<int>(shown_.Columns.size()));
    for (const std::vector<std::string>& row : shown_.Rows) {
        QList<QStandardItem*> items;
        for (const std::string& text : row)
            items.push_back(new QStandardItem(QString::fromStdString(text)));
        model_->appendRow(items);
    }
    SetObjDataTitles(CurrentGrid());
}

// Column titles come from the message table, one per column id of shown_. Only the grid of the
// current tab is resized to its contents.
void TShowPagePropDlg::SetObjDataTitles(QTableView* grid)
{
    const std::vector<std::string> labels =
        kes::ObjDataLabels(shown_.Columns, [](int n) { return kes::Msg(n).toStdString(); });
    for (std::size_t c = 0; c < labels.size(); ++c)
        model_->setHeaderData(static_cast<int>(c), Qt::Horizontal, QString::fromStdString(labels[c]));
    grid->resizeColumnsToContents();
}

// When the fill fails, the working file is not saved. saveFailed_ limits the save error to one
// report for the life of the dialog.
void TShowPagePropDlg::FillTable(const std::vector<kes::ObjDataRow>& rows)
{
    kes::DbError error;
    if (!db_.Fill(rows, error)) {
        kes::ShowError(ctx_.Ask, kes::Msg(kes::kMsgObjDataNotOpened) + QLatin1Char('\n') + kes::DbErrorText(error));
        return;
    }
    // The rows show and export all the same: a working file that can not be written is said
    // once as what it is, not at every page chosen, and never as a table left unfilled.
    if (!db_.Save(error) && !saveFailed_) {
        saveFailed_ = true;
        kes::ShowError(ctx_.Ask,
                       kes::Msg(kes::kMsgObjDataCopyNotWritten) + QLatin1Char('\n') + kes::DbErrorText(error));
    }
}

// The progress window is a local object, shown only while every page's rows are read. The callback
// advances it page by page.
void TShowPagePropDlg::FillObjDataAllPages()
{
    TFrmSaveTo progress(this, ctx_.Doc.LangIndex);
    progress.show();
    const std::vector<kes::ObjDataRow> rows =
        kes::ObjDataRows(ctx_.Doc, ctx_.Lx, ctx_.ObjData, kes::ObjDataView::All, -1,
                         [&progress](int done, int total) { progress.Step(done, total); });
    FillTable(rows);
    progress.hide();
}

// The order matters here. All rows are filled first. Then, with filling_ set, the tab changes fire
// FormShow calls that return at once. The single FormShow that follows queries the All view into
// shown_. Only after that does the export dialog read shown_. The page and start-up tabs stay
// hidden afterwards.
void TShowPagePropDlg::BtnSaveAsClick()
{
    FillObjDataAllPages();
    // From now on the dialog shows every row, as they are exported.
    filling_ = true;
    PgCtrlDB->setTabVisible(0, false);
    PgCtrlDB->setTabVisible(1, false);
    PgCtrlDB->setTabVisible(2, true);
    PgCtrlDB->setCurrentWidget(TabSheetAll);
    filling_ = false;
    FormShow();
    TSaveAsDlg dlg(ctx_, *this, this);
    kes::ExecModal(ctx_.Ask, &dlg);
    FormShow();
}
