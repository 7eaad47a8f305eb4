#include "app/ui/fileopener.h"

#include "app/ui/errortext.h"
#include "app/ui/msgtable.h"

#include <QProcess>

#include <algorithm>
#include <cerrno>

namespace kes {
namespace {

const QString kOpener = QStringLiteral("xdg-open");

constexpr int kMsgOpenerNotStarted = 1101; // "the desktop's opener %1 could not be started"
constexpr int kMsgNoProgram = 1102;        // "no program that shows files of this kind was found (%1 ended with %2)"
constexpr int kMsgProgramFailed = 1103;    // "the program chosen to show it could not be started or ended with ..."
constexpr int kMsgOpenerEnded = 1104;      // "%1 ended with %2"
constexpr int kMsgOpenerStopped = 1105;    // "%1 ended abnormally"

// Why the desktop's opener did not show the file, by how it ended (its exit codes: 1 a wrong
// call, 2 no such file, 3 no program for it, 4 the program failed); empty when it was shown.
QString WhyNotShown(int code, QProcess::ExitStatus status)
{
    if (status == QProcess::CrashExit)
        return Msg(kMsgOpenerStopped).arg(kOpener);
    switch (code) {
    case 0:
        return {};
    case 2:
        return FileFaultText(FileError{FileOp::Read, FileFault::System, {}, ENOENT});
    case 3:
        return Msg(kMsgNoProgram).arg(kOpener).arg(code);
    case 4:
        return Msg(kMsgProgramFailed).arg(kOpener).arg(code);
    default:
        return Msg(kMsgOpenerEnded).arg(kOpener).arg(code);
    }
}

} // namespace

DesktopFileOpener::DesktopFileOpener() = default;

DesktopFileOpener::~DesktopFileOpener()
{
    // An opener still running waits for the program it started, which lives on without it.
    for (const std::unique_ptr<QProcess>& p : waiting_) {
        QObject::disconnect(p.get(), nullptr, nullptr, nullptr);
        p->kill();
        p->waitForFinished(1000);
    }
}

void DesktopFileOpener::Open(const QString& path, NotShown notShown)
{
    auto process = std::make_unique<QProcess>();
    QProcess* p = process.get();
    // What it starts for the file may outlive the program: it reads nothing of ours and writes
    // where we do, never into a pipe that closes with us.
    p->setProcessChannelMode(QProcess::ForwardedChannels);
    p->setStandardInputFile(QProcess::nullDevice());
    QObject::connect(p, &QProcess::errorOccurred, p, [this, p, notShown](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            Ended(p, notShown, Msg(kMsgOpenerNotStarted).arg(kOpener));
    });
    QObject::connect(p, &QProcess::finished, p, [this, p, notShown](int code, QProcess::ExitStatus status) {
        Ended(p, notShown, WhyNotShown(code, status));
    });
    waiting_.push_back(std::move(process));
    p->start(kOpener, QStringList{path});
}

void DesktopFileOpener::Ended(QProcess* process, NotShown notShown, const QString& why)
{
    const auto it =
        std::find_if(waiting_.begin(), waiting_.end(), [process](const auto& p) { return p.get() == process; });
    if (it == waiting_.end())
        return;
    // Let go before the message, whose own event loop may see others end.
    QObject::disconnect(process, nullptr, nullptr, nullptr);
    it->release()->deleteLater();
    waiting_.erase(it);
    if (!why.isEmpty() && notShown)
        notShown(why);
}

bool DesktopFileOpener::Start(const QString& program, const QStringList& args)
{
    // Detached: the program lives on its own, also after ours ends.
    return QProcess::startDetached(program, args);
}

} // namespace kes
