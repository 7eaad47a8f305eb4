#pragma once
// A socket's name at a path: what a bound socket leaves in its folder, for tests of what lies in
// a file's place and is no plain file.
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace kes::test {

inline bool BindSocket(const std::string& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    if (fd < 0 || path.size() >= sizeof addr.sun_path)
        return false;
    path.copy(addr.sun_path, path.size());
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0;
    ::close(fd);
    return bound;
}

} // namespace kes::test
