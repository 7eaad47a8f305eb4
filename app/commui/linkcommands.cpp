/*
 * Prepares the port and runs the transfer commands without blocking. LinkPreparer closes the port,
 * waits, then runs ModemProbe once per run. The probe writes ATZ and gathers replies through the
 * port's ready-read callback until its timer fires; both ends go through Finish, which reports one
 * code per Start. TransferCommands refuses while the engine or preparer is busy, asks its
 * questions and starts the engine from the preparer's callback.
 */
#include "app/commui/linkcommands.h"

#include "app/ui/msgtable.h"
#include "app/ui/prompt.h"

#include <utility>

namespace kes {

namespace {

// The probe waits tickMs times 55: 55 ms ticks give 3025 ms.
constexpr int kProbeTicks = 55;
constexpr int kCloseWaitMs = 30;
constexpr int kMsgPortUsed = 78;
constexpr int kMsgTransfer = 80;
constexpr int kMsgRecompile = 81;
constexpr int kMsgOldImage = 128;
constexpr int kMsgCompileFail = 27;
constexpr int kMsgModem1 = 297;
constexpr int kMsgModem2 = 298;

// Only Yes counts; any other answer gives false.
bool AskYes(Prompt& prompt, int message) { return ShowMessage(prompt, Msg(message), Buttons::YesNo) == Answer::Yes; }

} // namespace

bool OpenLink(Prompt& prompt, LinkPort& port)
{
    if (port.IsOpen())
        return true;
    if (port.Open())
        return true;
    // A failed open is followed by Close so the port is left closed.
    port.Close();
    ShowError(prompt, Msg(kMsgPortUsed) + QStringLiteral("(COM ") + QString::fromStdString(port.Settings().name) +
                          QStringLiteral(")"));
    return false;
}

ModemProbe::ModemProbe(LinkPort& port, int tickMs) : port_(port), tickMs_(tickMs)
{
    timer_.setSingleShot(true);
    // At the timeout the echo or OK alone is enough; while reading, both are needed to finish
    // early.
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        const bool echo = text_.find("ATZ") != std::string::npos;
        const bool ok = text_.find("OK") != std::string::npos;
        Finish(echo || ok ? 1 : 0);
    });
}

ModemProbe::~ModemProbe()
{
    // Mid-probe, the callback capturing this is removed before the object goes.
    if (running_)
        port_.SetReadyRead({});
}

void ModemProbe::Start(std::function<void(int)> done)
{
    // done_ is stored before any early Finish, so an immediate result still reaches the caller.
    done_ = std::move(done);
    running_ = true;
    text_.clear();
    if (port_.Settings().name.empty()) {
        Finish(3);
        return;
    }
    if (!port_.IsOpen() && !port_.Open()) {
        port_.Close();
        Finish(0);
        return;
    }
    // A carrier ends the probe with 2 before anything is written.
    if (port_.CarrierDetect()) {
        Finish(2);
        return;
    }
    port_.SetReadyRead([this] {
        text_ += port_.ReadAll();
        if (text_.find("ATZ") != std::string::npos && text_.find("OK") != std::string::npos)
            Finish(1);
    });
    port_.Write("ATZ\r");
    timer_.start(tickMs_ * kProbeTicks);
}

void ModemProbe::Finish(int code)
{
    // The timer and the ready-read callback can both reach here; the second finds running_ false
    // and does nothing.
    if (!running_)
        return;
    running_ = false;
    timer_.stop();
    port_.SetReadyRead({});
    if (done_)
        std::exchange(done_, {})(code);
}

LinkPreparer::LinkPreparer(LinkPort& port, Prompt& prompt, int tickMs)
    : port_(port), prompt_(prompt), probe_(port, tickMs)
{}

void LinkPreparer::PrepareLink(std::function<void(bool)> done)
{
    if (busy_) {
        done(false);
        return;
    }
    if (modemChecked_) {
        done(OpenLink(prompt_, port_));
        return;
    }
    // Marked before the probe runs, so a refused or failed check is not repeated in this run.
    modemChecked_ = true;
    busy_ = true;
    port_.Close();
    // Tying the wait to context_ drops it if the preparer is destroyed first.
    QTimer::singleShot(kCloseWaitMs, &context_, [this, done = std::move(done)]() mutable {
        probe_.Start([this, done = std::move(done)](int code) {
            busy_ = false;
            // Codes 1 and 3 refuse the link; 0 and 2 go on to OpenLink.
            if (ModemReady(code)) {
                port_.Close();
                ShowError(prompt_, Msg(kMsgModem1) + QStringLiteral("\n") + Msg(kMsgModem2));
                done(false);
                return;
            }
            done(OpenLink(prompt_, port_));
        });
    });
}

ComMenuEnabled ComMenuState(std::int16_t machineId, Editing editMode, std::size_t pageCount)
{
    ComMenuEnabled e;
    // These two controller numbers leave the enabling to the main window and enable nothing here.
    if (machineId == 95 || machineId == 99) {
        e.byMainWindow = true;
        return e;
    }
    switch (editMode) {
    case Editing::StartScreen:
        e.userStart = true;
        break;
    case Editing::UserMenu:
        e.userMenu = true;
        break;
    case Editing::Pages:
        // A download needs at least one page; upload is offered in page editing and in every mode
        // not listed.
        e.comWrt = pageCount > 0;
        e.comRead = true;
        break;
    default:
        e.comRead = true;
        break;
    }
    return e;
}

TransferCommands::TransferCommands(DocOps& ops, Prompt& prompt, LinkPreparer& preparer, LinkEngine& engine,
                                   TransferCommandSteps steps, std::function<int()> configuredBaud)
    : ops_(ops), prompt_(prompt), preparer_(preparer), engine_(engine), steps_(std::move(steps)),
      configuredBaud_(std::move(configuredBaud))
{}

void TransferCommands::Begin(TransferKind kind)
{
    // shutDown_ is tested again in the callback, since the program may close while the preparer
    // waits.
    if (engine_.Busy() || preparer_.Busy() || shutDown_)
        return;
    preparer_.PrepareLink([this, kind](bool ready) {
        if (!ready || shutDown_)
            return;
        if (steps_.showProgress)
            steps_.showProgress();
        engine_.SetStation(ops_.Doc().HmiUnitAddr);
        // When the engine does not start, the progress window just shown is closed.
        if (!engine_.Start(kind, configuredBaud_()) && steps_.closeProgress)
            steps_.closeProgress();
    });
}

bool TransferCommands::ConfirmDownload()
{
    if (ops_.Doc().IsKeypadType()) {
        if (steps_.storeKeySettings && !steps_.storeKeySettings())
            return false;
        // For keypad types a failed build does not stop the download; only a failed key-setting
        // store does.
        if (steps_.buildImage && steps_.buildImage())
            ops_.MarkCompiled();
    }
    if (steps_.takeOpenEdits && !steps_.takeOpenEdits())
        return false;
    if (steps_.pagesWhole && !steps_.pagesWhole())
        return false;
    // An image already compiled only asks to transfer. Otherwise declining the rebuild asks
    // whether to send the old image, and accepting builds, marks compiled and asks again.
    if (ops_.Doc().Compiled)
        return AskYes(prompt_, kMsgTransfer);
    if (!AskYes(prompt_, kMsgRecompile))
        return AskYes(prompt_, kMsgOldImage);
    if (!BuildPageImageOrWarn())
        return false;
    ops_.MarkCompiled();
    return AskYes(prompt_, kMsgTransfer);
}

bool TransferCommands::BuildPageImageOrWarn()
{
    // A missing buildImage step counts as a failed build.
    if (steps_.buildImage && steps_.buildImage())
        return true;
    ShowMsg(prompt_, kMsgCompileFail);
    return false;
}

void TransferCommands::MmComWrtClick()
{
    // Checked here as well, so no question is asked when Begin would refuse anyway.
    if (engine_.Busy() || preparer_.Busy())
        return;
    if (ConfirmDownload())
        Begin(TransferKind::Download);
}

void TransferCommands::MmComReadClick()
{
    if (engine_.Busy() || preparer_.Busy())
        return;
    Begin(TransferKind::Upload);
}

void TransferCommands::StartScreenTransfer(TransferKind kind)
{
    // Other kinds are ignored.
    if (kind == TransferKind::StartScreen || kind == TransferKind::UserMenu)
        Begin(kind);
}

} // namespace kes
