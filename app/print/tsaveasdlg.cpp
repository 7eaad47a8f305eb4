/*
 * An export dialog and a small progress window. TSaveAsDlg lets the user pick text or spreadsheet,
 * asks for a path in a Qt save dialog, and writes the rows that TShowPagePropDlg currently holds
 * (Shown()) through the matching writer. Failures are reported through the context's prompt. After
 * a successful text export the file is handed to the context's opener. TFrmSaveTo is a tool window
 * whose bar the caller advances through Step while pages are read.
 */
#include "app/print/tsaveasdlg.h"

#include "app/dialogs/settingsdialog.h"
#include "app/print/objdataexport.h"
#include "app/print/tshowpagepropdlg.h"
#include "app/project/projectdoc.h"
#include "app/ui/codepageguard.h"
#include "app/ui/errortext.h"
#include "app/ui/fileopener.h"
#include "app/ui/msgtable.h"
#include "app/ui/prompt.h"
#include "app/ui/translate.h"
#include "platform/codepage.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace kes {
namespace {

constexpr int kMsgFileNotWritten = 475;
constexpr int kMsgTextFiles = 782;  // "Text file (*.txt)": the file dialog's filters
constexpr int kMsgSheetFiles = 784; // "Excel file (*.xlsx)"
constexpr int kMsgNotShown = 720;   // "The file was written, but it could not be shown:"

} // namespace

// Returns the chosen path, or an empty string when the dialog is cancelled or nothing is selected.
// Callers take an empty result as "stop". QFileDialog appends the default suffix only when the
// typed name has none.
QString AskSaveFile(Prompt& prompt, QWidget* parent, const QString& dir, const QString& name, const QString& filter,
                    const QString& suffix)
{
    QFileDialog dlg(parent);
    dlg.setObjectName(QStringLiteral("SaveDlg"));
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    dlg.setNameFilter(filter);
    dlg.setDefaultSuffix(suffix);
    dlg.setDirectory(dir);
    dlg.selectFile(name);
    if (ExecModal(prompt, &dlg) != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return {};
    return dlg.selectedFiles().front();
}

} // namespace kes

TSaveAsDlg::TSaveAsDlg(kes::ReportContext& ctx, TShowPagePropDlg& table, QWidget* owner)
    : QDialog(owner), ctx_(ctx), table_(table)
{
    setObjectName(QStringLiteral("SaveAsDlg"));
    setWindowTitle(QStringLiteral("Export"));
    RG_SaveAs = kes::NewRadioGroup(this, "RG_SaveAs", QStringLiteral("Save as"),
                                   {QStringLiteral("Text file"), QStringLiteral("Spreadsheet file")}, "RG_SaveAs");
    kes::SetRadioGroupIndex(RG_SaveAs, 0);
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(RG_SaveAs);
    lay->addLayout(buttons);
    QObject::connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    QObject::connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TSaveAsDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TSaveAsDlg::FormShow() { TranslateForm(this, ctx_.Doc.LangIndex); }

// The dialog is accepted (closed) first, and only then is the file asked for and written. The
// result is true only when the file was written. The proposed name is the project name plus the
// format's extension, in the document's folder: a project "Plant" with Spreadsheet chosen gives
// "Plant.xlsx", with the spreadsheet filter and suffix "xlsx".
bool TSaveAsDlg::OKBtnClick()
{
    accept();
    const bool sheet = kes::RadioGroupIndex(RG_SaveAs) == 1;
    const QString name =
        kes::AnsiToQString(ctx_.Doc.PrjName) + (sheet ? QStringLiteral(".xlsx") : QStringLiteral(".txt"));
    const QString path = kes::AskSaveFile(ctx_.Ask, this, kes::AnsiToQString(ctx_.DocDir), name,
                                          kes::Msg(sheet ? kes::kMsgSheetFiles : kes::kMsgTextFiles),
                                          sheet ? QStringLiteral("xlsx") : QStringLiteral("txt"));
    // Nothing is written when the user cancels or when the path fails PathFitsCodePage. The path
    // is converted to the ANSI code page further down.
    if (path.isEmpty() || !kes::PathFitsCodePage(path, ctx_.Ask, nullptr))
        return false;
    // These are the rows of the table dialog's last query. BtnSaveAsClick refills it with every
    // page just before opening this dialog.
    const kes::ObjDataResult& rows = table_.Shown();
    const std::vector<std::string> labels =
        kes::ObjDataLabels(rows.Columns, [](int n) { return kes::Msg(n).toStdString(); });
    kes::ExportError error;
    const std::string file = kes::QStringToAnsi(QDir::toNativeSeparators(path));
    const bool written =
        sheet ? kes::WriteObjDataXlsx(file, labels, rows, error) : kes::WriteObjDataText(file, labels, rows, error);
    if (!written) {
        constexpr int kMsgNoWorkbookLibrary = 979; // "The spreadsheet library %1 could not be loaded..."
        constexpr int kMsgNoWorkbook = 1107;       // "The spreadsheet library %1 could not make the workbook:"
        const QString library = QString::fromStdString(error.Library);
        // A file error is reported on its own. Otherwise the path is followed by either the
        // library-not-loaded message or the workbook-not-made message, each naming error.Library.
        QString why = error.File.Failed() ? kes::FileErrorText(error.File)
                      : error.Missing     ? path + QLatin1Char('\n') + kes::Msg(kMsgNoWorkbookLibrary).arg(library)
                                          : path + QLatin1Char('\n') + kes::Msg(kMsgNoWorkbook).arg(library);
        // The library's own words are added only for library failures, never after a file error.
        if (!error.File.Failed() && !error.LibraryWords.empty())
            why += QLatin1Char('\n') + QString::fromStdString(error.LibraryWords);
        kes::ShowError(ctx_.Ask, kes::Msg(kes::kMsgFileNotWritten) + QLatin1Char('\n') + why);
        return false;
    }
    // The text file is shown once it is whole; the workbook is left for the user to open.
    if (!sheet && ctx_.Opener)
        ctx_.Opener->Open(path, [&ask = ctx_.Ask, path](const QString& why) {
            kes::ShowError(ask, kes::Msg(kes::kMsgNotShown) + QLatin1Char('\n') + path + QLatin1Char('\n') + why);
        });
    return true;
}

TFrmSaveTo::TFrmSaveTo(QWidget* owner, int langIndex)
    : QWidget(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), langIndex_(langIndex)
{
    setObjectName(QStringLiteral("FrmSaveTo"));
    kes::MarkForm(this);
    setWindowTitle(QStringLiteral("Reading the pages"));
    ProgBar = new QProgressBar(this);
    ProgBar->setObjectName(QStringLiteral("ProgBar"));
    ProgBar->setMinimum(0);
    ProgBar->setTextVisible(false);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(ProgBar);
    resize(320, 50);
}

void TFrmSaveTo::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    TranslateForm(this, langIndex_);
}

// The maximum is kept at least 1: with total 0 the range would be 0..0, which QProgressBar shows
// as a busy indicator. Events are pumped so the bar repaints during a long read, but user input is
// held back so no click reaches the dialogs meanwhile.
void TFrmSaveTo::Step(int done, int total)
{
    ProgBar->setMaximum(std::max(total, 1));
    ProgBar->setValue(done);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
