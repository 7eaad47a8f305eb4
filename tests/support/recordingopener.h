#pragma once
// An opener that records what the program asks it to open or start, instead of starting a
// program; starts says whether it reports the start as done (a file not shown is said at once,
// with why).
#include "app/ui/fileopener.h"

#include <QStringList>

#include <vector>

namespace kes::test {

class RecordingOpener : public FileOpener {
public:
    void Open(const QString& path, NotShown notShown) override
    {
        opened.push_back(path);
        if (!starts && notShown)
            notShown(why);
    }
    bool Start(const QString& program, const QStringList& args) override
    {
        started.push_back(QStringList{program} + args);
        return starts;
    }
    std::vector<QString> opened;
    // Each program started, then its arguments.
    std::vector<QStringList> started;
    bool starts = true;
    // Why a file was not shown, when it is not.
    QString why = QStringLiteral("no viewer here");
};

} // namespace kes::test
