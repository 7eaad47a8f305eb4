/*
 * Runs the serial test display. On the first show it closes the main window's port and opens a
 * port of its own, set from the project's ComSetByte for the chosen panel port, and listens for
 * incoming data. Send builds a request from the edit's lines, the font item and, on a multidrop
 * panel, the station and mode; it writes the request and starts a single-shot time-out. Incoming
 * bytes go through the receiver, which starts on the project's start character. A complete reply
 * stops the time-out and is shown, while an overflow stops it with a message. Closing or
 * destruction runs FormDestroy once, which closes the own port and reopens the main port if it was
 * open.
 */
#include "app/commui/tdlgmondisp.h"

#include "app/comm/qtlinkport.h"
#include "app/commui/formparts.h"
#include "app/commui/linkcommands.h"
#include "app/ui/fontchoice.h"
#include "app/ui/msgtable.h"
#include "app/ui/prompt.h"
#include "app/ui/translate.h"
#include "platform/codepage.h"

#include <QComboBox>
#include <QFontDialog>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int kMsgOverRange = 29;
constexpr int kMsgPortUsed = 78;
constexpr std::int16_t kMultidropType = 99; // panels on a shared line: requests carry the station

} // namespace

TDlgMonDisp::TDlgMonDisp(QWidget* owner, kes::Prompt& prompt, const kes::ProjectState& state, kes::LinkPort& mainPort,
                         TestDisplayEnv env)
    : QDialog(owner), prompt_(prompt), state_(state), mainPort_(mainPort), env_(std::move(env))
{
    setObjectName(QStringLiteral("DlgMonDisp"));
    setWindowTitle(QStringLiteral("Test Display"));
    // One Send arms one wait, and a reply, an overflow or the timeout stops it; WaitingForReply
    // reports whether it is still running.
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] { OnTimeOut(); });

    PanelDisp = kes::Component(new QFrame(this), QStringLiteral("PanelDisp"));
    kes::SetComponentClass(PanelDisp, "TPanel");
    PanelDisp->setFrameShape(QFrame::Panel);
    PanelDisp->setFrameShadow(QFrame::Sunken);
    MemEdit = kes::Component(new QPlainTextEdit(PanelDisp), QStringLiteral("MemEdit"));
    MemEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The filter swallows key presses once the text reaches the panel's line limit (see
    // eventFilter).
    MemEdit->installEventFilter(this);
    QPalette pal = MemEdit->palette();
    pal.setColor(QPalette::Text, Qt::blue);
    MemEdit->setPalette(pal);
    (new QVBoxLayout(PanelDisp))->addWidget(MemEdit);

    BtnSend = kes::Component(new QPushButton(QStringLiteral("Send"), this), QStringLiteral("BtnSend"));
    BtnClose = kes::Component(new QPushButton(QStringLiteral("Close"), this), QStringLiteral("BtnClose"));
    BtnFont = kes::Component(new QPushButton(QStringLiteral("Font Setting"), this), QStringLiteral("BtnFont"));
    BtnFont->hide();
    gbType = kes::Component(new QGroupBox(this), QStringLiteral("gbType"));
    cbType = kes::Component(new QComboBox(gbType), QStringLiteral("cbType"));
    cbType->addItems({QStringLiteral("Text"), QStringLiteral("Key")});
    (new QVBoxLayout(gbType))->addWidget(cbType);
    gbType->hide();
    gbFont = kes::Component(new QGroupBox(QStringLiteral("Font"), this), QStringLiteral("gbFont"));
    cbFont = kes::Component(new QComboBox(gbFont), QStringLiteral("cbFont"));
    cbFont->addItems({QStringLiteral("5x8"), QStringLiteral("8x8"), QStringLiteral("7x13 Bold"), QStringLiteral("8x12"),
                      QStringLiteral("8x16"), QStringLiteral("8x16 Bold")});
    // Item 1 is the starting font. The combo's index also goes into the request as fontItem and
    // selects the line limit.
    cbFont->setCurrentIndex(1);
    (new QVBoxLayout(gbFont))->addWidget(cbFont);
    LabRec = kes::Component(new QLabel(QStringLiteral("Recieve String :"), this), QStringLiteral("LabRec"));
    edtRec = kes::Component(new QLineEdit(this), QStringLiteral("edtRec"));
    edtRec->setReadOnly(true);
    RgMultidrop = kes::Component(new QGroupBox(QStringLiteral("Multi drop mode"), this), QStringLiteral("RgMultidrop"));
    kes::SetComponentClass(RgMultidrop, "TRadioGroup");
    keyScan = new QRadioButton(QStringLiteral("Key Scan"), RgMultidrop);
    sendString = new QRadioButton(QStringLiteral("Send String"), RgMultidrop);
    // Send String starts checked. Request reads Key Scan only for a multidrop panel, which is also
    // the only case where the group is enabled.
    sendString->setChecked(true);
    auto* modes = new QVBoxLayout(RgMultidrop);
    modes->addWidget(keyScan);
    modes->addWidget(sendString);

    auto* side = new QVBoxLayout;
    side->addWidget(gbType);
    side->addWidget(gbFont);
    side->addWidget(RgMultidrop);
    side->addStretch();
    side->addWidget(BtnFont);
    side->addWidget(BtnSend);
    side->addWidget(BtnClose);
    auto* upper = new QHBoxLayout;
    upper->addWidget(PanelDisp, 1);
    upper->addLayout(side);
    auto* reply = new QHBoxLayout;
    reply->addWidget(LabRec);
    reply->addWidget(edtRec, 1);
    auto* top = new QVBoxLayout(this);
    top->addLayout(upper);
    top->addLayout(reply);

    connect(BtnSend, &QPushButton::clicked, this, [this] { BtnSendClick(); });
    connect(BtnClose, &QPushButton::clicked, this, [this] { reject(); });
    connect(BtnFont, &QPushButton::clicked, this, [this] { BtnFontClick(); });
    connect(cbFont, &QComboBox::currentIndexChanged, this, [this] { cbFontChange(); });
    connect(MemEdit, &QPlainTextEdit::textChanged, this, [this] { MemEditChange(); });
    FormCreate();
}

TDlgMonDisp::~TDlgMonDisp() { FormDestroy(); }

void TDlgMonDisp::FormCreate()
{
    startChar_ = state_.KeySetRec.StartChar;
    terminator_ = state_.KeySetRec.EndChar;
    // The receiver is rebuilt with the project's start character; the member defaults only hold
    // until here.
    rx_ = kes::TestDisplayReceiver(startChar_);
}

void TDlgMonDisp::showEvent(QShowEvent* e)
{
    // A dialog can be shown again after a hide. The port is opened only on the first show, which
    // matches the single run of FormDestroy.
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
    QDialog::showEvent(e);
}

void TDlgMonDisp::FormShow()
{
    TranslateForm(this, state_.LangIndex);
    // Only panel models 0 and 1 get a fixed frame size. With 128 px width, grid width 2 and zoom
    // 2, the width is 128*2*2/2+24 = 280.
    if (state_.PanelModelIndex == 0 || state_.PanelModelIndex == 1) {
        const int zoom = state_.DefaultZoom;
        PanelDisp->setFixedSize(env_.panelWidth * state_.GridWidth * zoom / 2 + 24,
                                env_.panelHeight * state_.GridHeight * zoom / 2 + 24);
    }
    // Recorded before the Close below, so that FormDestroy knows whether to reopen the main port.
    mainWasOpen_ = mainPort_.IsOpen();
    cbFontChange();
    MemEdit->clear();

    // The main port stays closed even if the own port then fails to open; FormDestroy still
    // reopens it when it had been open.
    mainPort_.Close();
    // Port 0 uses ComSetByte[0]; any other port value uses the second entry.
    const std::uint8_t comSet = state_.ComSetByte[state_.KeySetRec.Port == 0 ? 0 : 1];
    RgMultidrop->setEnabled(state_.MachineId == kMultidropType);
    port_ = env_.makePort ? env_.makePort() : std::make_unique<kes::QtLinkPort>();
    port_->Settings() = kes::TestDisplayPortSettings(comSet, mainPort_.Settings().name);
    // On failure no ready-read handler is attached, so PortOpen stays false and Send only arms the
    // time-out.
    if (!port_->Open()) {
        port_->Close();
        kes::ShowError(prompt_, kes::Msg(kMsgPortUsed) + QStringLiteral("(COM ") +
                                    QString::fromStdString(port_->Settings().name) + QStringLiteral(")"));
        return;
    }
    port_->SetReadyRead([this] { ApdPortTrigger(); });
}

int TDlgMonDisp::LineLimit() const
{
    // An empty combo gives -1, so the index is raised to 0 before the lookup.
    return kes::TestDisplayLineLimit(std::max(cbFont->currentIndex(), 0), state_.PanelModelIndex);
}

kes::Bytes TDlgMonDisp::Request() const
{
    kes::TestDisplayRequest r;
    r.multidrop = state_.MachineId == kMultidropType;
    // Key scan is requested only on a multidrop panel, whatever the radio button shows.
    r.keyScan = r.multidrop && keyScan->isChecked();
    r.station = state_.KeySetRec.CommAddr;
    r.terminator = terminator_;
    r.fontItem = static_cast<std::uint8_t>(std::max(cbFont->currentIndex(), 0));
    r.lines = kes::TextLines(kes::QStringToAnsi(MemEdit->toPlainText()));
    r.lineLimit = LineLimit();
    return kes::BuildTestDisplayRequest(r);
}

void TDlgMonDisp::BtnSendClick()
{
    edtRec->clear();
    const kes::Bytes request = Request();
    // With no open port nothing is written, but the time-out still starts.
    if (PortOpen())
        port_->Write(std::string_view(reinterpret_cast<const char*>(request.data()), request.size()));
    // With the default environment this waits 55 ms * 36 = 1980 ms.
    timer_.start(env_.tickMs * env_.timeOutTicks);
}

void TDlgMonDisp::ApdPortTrigger()
{
    // One read may hold part of a frame or more than one. Feed is called until every byte is used,
    // and each call reports how many bytes it took. Bytes that follow a reply or an overflow in
    // the same read are not fed.
    const std::string data = port_->ReadAll();
    std::string_view rest(data);
    while (!rest.empty()) {
        const auto r = rx_.Feed(rest);
        rest.remove_prefix(r.consumed);
        if (r.event == kes::TestDisplayReceiver::Event::Reply) {
            timer_.stop();
            edtRec->setText(QString::fromLatin1(kes::TestDisplayReplyText(rx_.Reply())));
            // Clearing readies the receiver for the next reply.
            rx_.Clear();
            return;
        }
        if (r.event == kes::TestDisplayReceiver::Event::Overflow) {
            timer_.stop();
            rx_.Clear();
            kes::ShowMsg(prompt_, kMsgOverRange);
            return;
        }
    }
}

// No reply: the wait ends without a word.
void TDlgMonDisp::OnTimeOut() { timer_.stop(); }

void TDlgMonDisp::cbFontChange()
{
    // Point size for each font item, and items 2 and 5 are bold. For example, item 3 gives 14 pt,
    // not bold.
    static constexpr int kSizes[] = {8, 10, 12, 14, 18, 18};
    // A -1 index from an empty combo becomes item 0.
    const int item = std::clamp(cbFont->currentIndex(), 0, 5);
    QFont f = kes::FaceFont("MS Sans Serif", kSizes[item]);
    f.setBold(item == 2 || item == 5);
    MemEdit->setFont(f);
}

// A text longer than the panel shows is cut to the lines it shows.
void TDlgMonDisp::MemEditChange()
{
    // setPlainText below raises textChanged again; this flag stops that call from re-entering.
    if (trimming_)
        return;
    const QStringList lines = MemEdit->toPlainText().split(QLatin1Char('\n'));
    const int count = static_cast<int>(kes::TextLines(kes::QStringToAnsi(MemEdit->toPlainText())).size());
    const int limit = LineLimit();
    // Two lines or fewer are never cut, even when the limit is lower. With limit 4 and 6 lines,
    // the first 4 are kept.
    if (count <= 2 || count <= limit)
        return;
    trimming_ = true;
    MemEdit->setPlainText(lines.mid(0, limit).join(QLatin1Char('\n')));
    // Puts the caret at the end of the cut text.
    MemEdit->moveCursor(QTextCursor::End);
    trimming_ = false;
}

bool TDlgMonDisp::eventFilter(QObject* watched, QEvent* event)
{
    // A key is swallowed once the text has more lines than the limit, or when it has exactly the
    // limit and the key is Return or Enter. Other keys still pass at the limit.
    if (watched == MemEdit && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const int count = static_cast<int>(kes::TextLines(kes::QStringToAnsi(MemEdit->toPlainText())).size());
        const int limit = LineLimit();
        const bool newLine = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (count > limit || (count == limit && newLine))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TDlgMonDisp::BtnFontClick()
{
    QFontDialog dlg(kes::InListedStyle(MemEdit->font()), this);
    dlg.setObjectName(QStringLiteral("FontDlg"));
    if (kes::ExecModal(prompt_, &dlg) == QDialog::Accepted)
        MemEdit->setFont(dlg.selectedFont());
}

void TDlgMonDisp::done(int r)
{
    // done runs for Close and for any accept or reject, so the ports are settled when the dialog
    // closes. The destroyed_ flag turns the destructor's later call into nothing.
    FormDestroy();
    QDialog::done(r);
}

void TDlgMonDisp::FormDestroy()
{
    if (destroyed_)
        return;
    destroyed_ = true;
    timer_.stop();
    if (port_) {
        // The handler is removed before closing, so a late ready-read no longer reaches
        // ApdPortTrigger.
        port_->SetReadyRead({});
        port_->Close();
    }
    // The main port was open before: it opens again, or says why it cannot.
    if (mainWasOpen_)
        kes::OpenLink(prompt_, mainPort_);
}
