#pragma once
// How an open or a save the user started waits, in sight, for another run's save of the files it
// is to read or replace: the busy cursor at once and, past a second, a message with Cancel, which
// goes by itself once the other save is over. A save takes a few syncs of the disk; one that
// takes longer (a slow or stopped run, a network folder) is the user's to wait for or not. What
// the program writes by itself waits for no one.
#include "platform/fileio.h"

#include <QElapsedTimer>
#include <QString>

#include <cstdint>

class QWidget;

namespace kes {

class Prompt;

class ShownSaveWait : public SaveWait {
public:
    // What waits: an open of the project (Cancel opens nothing) or a save of it (Cancel leaves
    // the files and the project as they were, not saved).
    enum class For : std::uint8_t { Open, Save };
    // project: the file the open reads or the save writes, which the message names; owner: the
    // window over which it shows.
    ShownSaveWait(Prompt& ask, QWidget* owner, For what, QString project);
    bool Wait(const std::string& intent) override;
    // The user gave up the wait: an open opens nothing and says nothing more; a save is said as
    // not done (FileFault::InUse), as one whose wait found the other save still under way.
    bool Cancelled() const { return cancelled_; }

    // Till the message shows, the wait is seen only in the cursor.
    static constexpr int kUnseenMillis = 1000;

private:
    Prompt& ask_;
    QWidget* owner_;
    For what_;
    QString project_;
    QElapsedTimer since_;
    bool cancelled_ = false;
};

// The working copy, written by a timer while the user works: it never stops the program, nor
// shows anything, for another run's save of its files. It gives up at once (FileFault::InUse),
// and the next working copy tries again.
class NoSaveWait : public SaveWait {
public:
    bool Wait(const std::string&) override { return false; }
};

} // namespace kes
