#pragma once
// Opening a file (or a web page) in the program the desktop associates with it, and starting a
// program of ours with its arguments: every outside program the tool starts goes through one.
// Commands are given a FileOpener, so tests see what would be opened or started without
// starting anything.
#include <QString>
#include <QStringList>

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

class QProcess;

namespace kes {

// Said when what was opened could not be shown, with why in the language in force: at once, or
// later, when the desktop's opener ended saying so; on the UI thread, once, and never after the
// opener is gone.
using NotShown = std::function<void(const QString& why)>;

class FileOpener {
public:
    virtual ~FileOpener() = default;
    // path is a file's path or a web address. Returns at once; notShown follows when it was not
    // shown.
    virtual void Open(const QString& path, NotShown notShown) = 0;
    // Starts program with args, to live on its own. False when it could not be started.
    virtual bool Start(const QString& program, const QStringList& args) = 0;
};

// Starts the desktop's opener (xdg-open) on the file and waits for how it ends without holding
// the window: it ends at once where the desktop hands the file on, and once the program it
// started for the file ends where it runs that itself; any other end than a clean one says the
// file was not shown. A program is started on its own and not waited for.
class DesktopFileOpener final : public FileOpener {
public:
    DesktopFileOpener();
    ~DesktopFileOpener() override;
    DesktopFileOpener(const DesktopFileOpener&) = delete;
    DesktopFileOpener& operator=(const DesktopFileOpener&) = delete;
    void Open(const QString& path, NotShown notShown) override;
    bool Start(const QString& program, const QStringList& args) override;
    // The desktop's openers still running, whose verdict is awaited.
    std::size_t Waiting() const { return waiting_.size(); }

private:
    // The verdict on process, said once; notShown is a copy, as its connection goes first.
    void Ended(QProcess* process, NotShown notShown, const QString& why);

    std::vector<std::unique_ptr<QProcess>> waiting_;
};

} // namespace kes
