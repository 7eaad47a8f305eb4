#include "app/projectui/savewait.h"

#include "app/ui/msgtable.h"
#include "app/ui/prompt.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <chrono>
#include <thread>

namespace kes {
namespace {

constexpr int kMsgWaitingToOpen = 1233; // "Another run of the program is saving %1. The project opens once ..."
constexpr int kMsgWaitingToSave = 1234; // "Another run of the program is saving %1. This save goes on once ..."

// The override cursor for as long as it lives.
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace

ShownSaveWait::ShownSaveWait(Prompt& ask, QWidget* owner, For what, QString project)
    : ask_(ask), owner_(owner), what_(what), project_(std::move(project))
{}

bool ShownSaveWait::Wait(const std::string& intent)
{
    if (cancelled_)
        return false;
    const BusyCursor busy;
    if (!since_.isValid())
        since_.start();
    constexpr auto kPoll = std::chrono::milliseconds(10);
    // Past the first second of the command's waits, the message comes at once.
    while (since_.elapsed() < kUnseenMillis) {
        // The cursor shows, and the windows keep painting; the keys and the mouse wait.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        std::this_thread::sleep_for(kPoll);
        if (!SaveUnderWay(intent))
            return true;
    }
    if (!SaveUnderWay(intent))
        return true;

    const int said = what_ == For::Open ? kMsgWaitingToOpen : kMsgWaitingToSave;
    QMessageBox box(QMessageBox::Information, QApplication::applicationName(), Msg(said).arg(project_),
                    QMessageBox::Cancel, owner_);
    box.setObjectName(QStringLiteral("SaveWaitBox"));
    FitTitle(box);
    QTimer poll(&box);
    QObject::connect(&poll, &QTimer::timeout, &box, [&] {
        if (!SaveUnderWay(intent))
            box.done(QDialog::Accepted);
    });
    poll.start(static_cast<int>(kPoll.count()) * 2);
    // Over the message the pointer chooses again; it still says the program is at work.
    QApplication::changeOverrideCursor(Qt::BusyCursor);
    if (ExecModal(ask_, &box) == QDialog::Accepted)
        return true;
    cancelled_ = true;
    return false;
}

} // namespace kes
