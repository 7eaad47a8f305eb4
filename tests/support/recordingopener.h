#pragma once
// An opener that records what the program asks it to open or start, instead of starting a
// program; starts says whether it reports the start as done.
#include "app/ui/fileopener.h"

#include <QStringList>

#include <vector>

namespace kes::test {

class RecordingOpener : public FileOpener {
public:
    bool Open(const QString& path) override
    {
        opened.push_back(path);
        return starts;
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
};

} // namespace kes::test
