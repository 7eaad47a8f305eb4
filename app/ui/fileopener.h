#pragma once
// Opening a file (or a web page) in the program the desktop associates with it, and starting a
// program of ours with its arguments: every outside program the tool starts goes through one.
// Commands are given a FileOpener, so tests see what would be opened or started without
// starting anything.
#include <QString>
#include <QStringList>

namespace kes {

class FileOpener {
public:
    virtual ~FileOpener() = default;
    // path is a file's path or a web address. False when no program could be started for it.
    virtual bool Open(const QString& path) = 0;
    // Starts program with args. False when it could not be started.
    virtual bool Start(const QString& program, const QStringList& args) = 0;
};

// Starts the desktop's opener (xdg-open) on the file, and a program as it is named; waits for
// neither.
class DesktopFileOpener final : public FileOpener {
public:
    bool Open(const QString& path) override;
    bool Start(const QString& program, const QStringList& args) override;
};

} // namespace kes
