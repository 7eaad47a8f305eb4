/*
 * Implements the shared timing, event loop, command line and comparison helpers. Repeat and
 * Comparison collect seconds per run and report medians. A comparison can take figures directly
 * through Add, or read them from child output that PrintFigure wrote, through AddPrinted.
 */
#include "benchsupport.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <QtGlobal>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

namespace kes::bench {

// Seconds since the steady clock's own epoch; only differences between two calls mean anything.
double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

Timing Repeat(int runs, const std::function<double()>& once)
{
    std::vector<double> t;
    // Runs at least once even when runs ≤ 0, so front() is always valid.
    for (int i = 0; i < std::max(runs, 1); ++i)
        t.push_back(once());
    std::sort(t.begin(), t.end());
    const std::size_t n = t.size();
    Timing r;
    r.runs = static_cast<int>(n);
    r.best = t.front();
    // With an even count the two middle values are averaged; for example, sorted [1,2,3,9] gives
    // 2.5.
    r.median = n % 2 ? t[n / 2] : (t[n / 2 - 1] + t[n / 2]) / 2;
    return r;
}

bool RunEventsUntil(const std::function<bool()>& done, int deadlineMs)
{
    // Returns at once, without entering the loop, when done already holds.
    if (done())
        return true;
    QEventLoop loop;
    QElapsedTimer clock;
    clock.start();
    QTimer look;
    // Checks every 5 ms. The final done() call makes a deadline that passes without done holding
    // return false.
    QObject::connect(&look, &QTimer::timeout, [&] {
        if (done() || clock.elapsed() > deadlineMs)
            loop.quit();
    });
    look.start(5);
    loop.exec();
    return done();
}

int IntOption(int argc, char** argv, const char* name, int fallback)
{
    // A name given as the last argument, with no value after it, is ignored; a value that is not a
    // number gives 0.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0)
            return std::atoi(argv[i + 1]);
    return fallback;
}

bool Flag(int argc, char** argv, const char* name)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], name) == 0)
            return true;
    return false;
}

void DefaultToOffscreen()
{
    // Sets the platform only when the variable is unset or empty.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

std::string Ms(double seconds)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f ms", seconds * 1e3);
    return buf;
}

std::string Us(double seconds)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f us", seconds * 1e6);
    return buf;
}

std::string TextOption(int argc, char** argv, const char* name)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0)
            return argv[i + 1];
    return {};
}

namespace {

double Median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace

void Comparison::Alternate(int rounds, const std::function<void(bool other)>& once)
{
    for (int r = 0; r < std::max(rounds, 1); ++r) {
        // Even rounds run this build first and odd rounds run the other build first.
        const bool otherFirst = r % 2 == 1;
        once(otherFirst);
        once(!otherFirst);
    }
}

void Comparison::Add(bool other, const std::string& name, double seconds)
{
    // order_ keeps names in the order first seen, which becomes the table's row order.
    if (std::find(order_.begin(), order_.end(), name) == order_.end())
        order_.push_back(name);
    samples_[other ? 1 : 0][name].push_back(seconds);
}

std::vector<std::string> Comparison::AddPrinted(bool other, const std::string& output)
{
    std::vector<std::string> rest;
    std::size_t at = 0;
    while (at < output.size()) {
        std::size_t end = output.find('\n', at);
        if (end == std::string::npos)
            end = output.size();
        const std::string line = output.substr(at, end - at);
        at = end + 1;
        constexpr const char* kTag = "figure ";
        const std::size_t value = line.rfind(' ');
        // The last space splits the name from the value, so a name may contain spaces: "figure
        // start up 0.5" gives name "start up" and 0.5. A line "figure x", with no later space,
        // goes to rest.
        if (line.rfind(kTag, 0) == 0 && value > std::strlen(kTag))
            Add(other, line.substr(std::strlen(kTag), value - std::strlen(kTag)), std::atof(line.c_str() + value + 1));
        else if (!line.empty())
            rest.push_back(line);
    }
    return rest;
}

void Comparison::Print(const std::string& otherName, const std::function<std::string(double)>& words) const
{
    std::printf("before: %s\nafter:  this build\nmedians of the runs of each (before and after in turn, "
                "round after round)\n",
                otherName.c_str());
    std::printf("%-34s %14s %14s %8s\n", "", "before", "after", "ratio");
    for (const std::string& name : order_) {
        auto get = [&](int side) {
            const auto it = samples_[side].find(name);
            // A name measured only on one side gives an empty list there, which prints as "-".
            return it == samples_[side].end() ? std::vector<double>{} : it->second;
        };
        const std::vector<double> after = get(0);
        const std::vector<double> before = get(1);
        const double a = Median(after);
        const double b = Median(before);
        // Figures below a millisecond (the time per object) in microseconds.
        const auto shown = [&](double v) { return words ? words(v) : std::max(a, b) < 1e-3 ? Us(v) : Ms(v); };
        std::printf("%-34s %14s %14s %8s\n", name.c_str(), before.empty() ? "-" : shown(b).c_str(),
                    after.empty() ? "-" : shown(a).c_str(),
                    before.empty() || after.empty() || b <= 0 ? "-" : (std::to_string(a / b).substr(0, 5)).c_str());
    }
}

void PrintFigure(const std::string& name, double seconds) { std::printf("figure %s %.9f\n", name.c_str(), seconds); }

bool CopyProgramFolder(const std::string& from, QTemporaryDir& dir)
{
    std::error_code ec;
    // Copies recursively, overwriting files; a failure is reported through ec instead of an
    // exception.
    std::filesystem::copy(from, dir.path().toStdString(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing,
                          ec);
    // A temporary folder that could not be made also counts as a failure.
    if (!dir.isValid() || ec) {
        std::fprintf(stderr, "no copy of the program folder %s: %s\n", from.c_str(), ec.message().c_str());
        return false;
    }
    return true;
}

} // namespace kes::bench
