#pragma once
// How an open waits, in sight, for another run's save of the project it is to read: the busy
// cursor at once and, past a second, a message with Cancel, which goes by itself once the save
// is over. A save takes a few syncs of the disk; one that takes longer (a slow or stopped run, a
// network folder) is the user's to wait for or not.
#include "platform/fileio.h"

#include <QElapsedTimer>
#include <QString>

class QWidget;

namespace kes {

class Prompt;

class ShownSaveWait : public SaveWait {
public:
    // project: the file the open reads, which the message names; owner: the window over which
    // it shows.
    ShownSaveWait(Prompt& ask, QWidget* owner, QString project);
    bool Wait(const std::string& intent) override;
    // The user gave up the wait: the open opens nothing and says nothing more.
    bool Cancelled() const { return cancelled_; }

    // Till the message shows, the wait is seen only in the cursor.
    static constexpr int kUnseenMillis = 1000;

private:
    Prompt& ask_;
    QWidget* owner_;
    QString project_;
    QElapsedTimer since_;
    bool cancelled_ = false;
};

} // namespace kes
