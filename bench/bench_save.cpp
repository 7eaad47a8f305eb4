// Benchmark, not a test: saving a project, as the Save command writes it (project file, title
// file and start-up screen file replaced as one set, with its record), for projects of typical
// 20-object pages from one page up to as many as the sample panel model with the largest object
// memory holds: the save's CPU time (the program's work, encoding the files and their checksums,
// and the system's for the calls that write and sync them) and the time it takes on the clock
// (which adds the waits for the disk), against the bytes written. Each run saves a number of
// times in a row (--saves N, 20 unless given) and takes the time of one; figures are medians of repeated runs.
#include "app/project/memimage.h"
#include "app/project/prjio.h"
#include "benchproject.h"
#include "benchsupport.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>

using namespace kes;
using namespace kes::bench;

namespace {

// Seconds of CPU time this process has spent.
double CpuNow()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    DefaultToOffscreen();
    QGuiApplication app(argc, argv);
    const int runs = IntOption(argc, argv, "--runs", 11);
    const int saves = std::max(1, IntOption(argc, argv, "--saves", 20));

    BenchProject p(BenchProject::LargestModel(), 0);
    const Bytes page = p.TypicalPage();
    const std::int64_t tableEntries = (std::int64_t(p.doc.ObjPageEnd) - p.doc.ObjPageAddr) / 4 - 1;
    const std::int64_t most =
        std::min<std::int64_t>(p.PageRoom() / static_cast<std::int64_t>(page.size()), tableEntries);
    p.doc.StartScreenData->Data.assign(2000, 0x5A);
    QTemporaryDir dir;
    const std::string base = dir.filePath(QStringLiteral("bench")).toStdString();

    std::printf("save: %s, pages of %zu bytes (20 objects each); CPU time and clock time per save\n",
                p.ModelName().c_str(), page.size());
    std::printf("%8s %12s %12s %12s %14s\n", "pages", "bytes", "CPU", "clock", "CPU per MB");
    bool ok = true;
    for (const std::int64_t pages : {std::int64_t(1), std::int64_t(10), std::int64_t(40), most / 2, most}) {
        p.doc.PgDataList.clear();
        for (std::int64_t i = 0; i < pages; ++i) {
            auto rec = std::make_unique<PgDataStr>();
            rec->Title = "Page " + std::to_string(i);
            rec->Data = page;
            p.doc.PgDataList.push_back(std::move(rec));
        }
        ResetMemoryImage(p.doc);
        ok = BuildPageImage(p.doc) && ok;
        std::vector<double> clock;
        const Timing cpu = Repeat(runs, [&] {
            const double c0 = CpuNow();
            const double w0 = Now();
            for (int i = 0; i < saves; ++i)
                ok = WriteProjectFiles(p.doc, base, ProjectFileExtras{}).Error == ProjectError::None && ok;
            clock.push_back((Now() - w0) / saves);
            return (CpuNow() - c0) / saves;
        });
        std::uintmax_t bytes = 0;
        for (const char* ext : {".zqf", ".Til", ".Sta"})
            bytes += std::filesystem::file_size(base + ext);
        std::printf("%8lld %12ju %12s %12s %14s\n", static_cast<long long>(pages), bytes, Ms(cpu.median).c_str(),
                    Ms(Median(clock)).c_str(), Ms(cpu.median / (static_cast<double>(bytes) / 1e6)).c_str());
    }
    if (!ok)
        std::printf("A SAVE FAILED\n");
    return ok ? 0 : 1;
}
