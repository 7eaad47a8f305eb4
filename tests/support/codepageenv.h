#pragma once
// The environment the program chooses its code page from (kes::CodePageFromEnvironment), set
// for a scope: a locale that names none, and KESTROVA_CODEPAGE when a code page is given. A
// main window started within it runs in that code page, as a program started so would.
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kes::test {

class ScopedCodePageEnvironment {
public:
    explicit ScopedCodePageEnvironment(const char* codePage)
    {
        for (const char* name : {"KESTROVA_CODEPAGE", "LC_ALL", "LC_CTYPE", "LANG"}) {
            const char* v = std::getenv(name);
            saved_.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
            unsetenv(name);
        }
        setenv("LANG", "C.UTF-8", 1);
        if (codePage)
            setenv("KESTROVA_CODEPAGE", codePage, 1);
    }
    ~ScopedCodePageEnvironment()
    {
        for (const auto& [name, value] : saved_) {
            if (value)
                setenv(name, value->c_str(), 1);
            else
                unsetenv(name);
        }
    }
    ScopedCodePageEnvironment(const ScopedCodePageEnvironment&) = delete;
    ScopedCodePageEnvironment& operator=(const ScopedCodePageEnvironment&) = delete;

private:
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

} // namespace kes::test
