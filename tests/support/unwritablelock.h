#pragma once
// The program's own lock file beside a file, made so that a run held back by permissions
// (InChildAsUser) can not write it: read-only in a read-only folder, or with no access at all.
#include "platform/fileio.h"

#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace kes::test {

struct UnwritableLock {
    const char* name;
    const char* folder; // its folder's name in the test's folder
    mode_t file;        // the lock file's permissions
    mode_t folderMode;  // its folder's

    // Makes the lock file lock, a record's worth of zero bytes, in folder.
    bool Make(const std::string& folder, const std::string& lock) const
    {
        std::filesystem::create_directories(folder);
        return WriteFileAtomic(lock, std::string(512, '\0'), nullptr) && ::chmod(lock.c_str(), file) == 0 &&
               ::chmod(folder.c_str(), folderMode) == 0;
    }
    // Its folder open again, for the test to look and clean up.
    static void Open(const std::string& folder) { ::chmod(folder.c_str(), 0755); }
};

inline constexpr UnwritableLock kUnwritableLocks[] = {
    {"read-only in a read-only folder", "shut", 0444, 0555},
    {"with no access", "open", 0000, 0755},
};

} // namespace kes::test
