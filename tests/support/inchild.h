#pragma once
// For the kill harnesses: a body run in a forked child, which a test may kill at any moment.
#include <csignal>
#include <linux/capability.h>
#include <string>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kes::test {

// Runs body in a child process; its wait status.
template <class Body> int InChild(Body body)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        body();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

// Another run of the program in a forked child: it holds none of this process's descriptors (and
// so none of their locks), runs body and stays alive with what body took until the test kills it,
// as a crash would, or it goes with this object.
class LiveChild {
public:
    // Ok() once body returned true in the child.
    template <class Body> explicit LiveChild(Body body)
    {
        int fds[2];
        if (::pipe(fds) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            for (int fd = 3; fd < 1024; ++fd)
                if (fd != fds[1])
                    ::close(fd);
            const char done = body() ? 'y' : 'n';
            if (::write(fds[1], &done, 1) != 1)
                ::_exit(1);
            for (;;)
                ::pause();
        }
        ::close(fds[1]);
        char done = 0;
        ok_ = pid_ > 0 && ::read(fds[0], &done, 1) == 1 && done == 'y';
        ::close(fds[0]);
    }
    ~LiveChild() { Kill(); }
    LiveChild(const LiveChild&) = delete;
    LiveChild& operator=(const LiveChild&) = delete;

    bool Ok() const { return ok_; }
    pid_t Pid() const { return pid_; }
    // Gone at once, as in a crash: what it wrote and left stays as it is.
    void Kill()
    {
        if (pid_ <= 0)
            return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    bool ok_ = false;
};

// Runs body(hold) in a child process that stays where body calls hold(), as a write another run
// is still making, until it is killed (or a minute passes); its pid once it holds there, or -1
// when body ended without holding (the child is gone then).
template <class Body> pid_t HeldInChild(Body body)
{
    int ready[2];
    if (::pipe(ready) != 0)
        return -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(ready[0]);
        ::alarm(60);
        body([&] {
            const char c = 1;
            if (::write(ready[1], &c, 1) == 1)
                for (;;)
                    ::pause();
        });
        ::_exit(1);
    }
    ::close(ready[1]);
    char c = 0;
    const bool held = ::read(ready[0], &c, 1) == 1;
    ::close(ready[0]);
    if (!held) {
        ::waitpid(pid, nullptr, 0);
        return -1;
    }
    return pid;
}

// Kills a child HeldInChild made and waits for it.
inline void KillChild(pid_t pid)
{
    if (pid <= 0)
        return;
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

// Gives up the superuser's powers to pass over permissions (to write, read and search whatever
// the bits say, to act as any file's owner): the process is held back by them as its user is.
inline bool DropPermissionPowers()
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
    if (::syscall(SYS_capget, &header, data) != 0)
        return false;
    for (const unsigned cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
        const unsigned bit = 1u << (cap % 32);
        data[cap / 32].effective &= ~bit;
        data[cap / 32].permitted &= ~bit;
        data[cap / 32].inheritable &= ~bit;
    }
    return ::syscall(SYS_capset, &header, data) == 0;
}

// Runs body in a child process whom permissions hold back: the superuser's child stays the same
// user, the owner of the build and of the test's folders, and gives up its powers over
// permissions (as another user, nobody, it could not reach a build under a private home folder).
// What body returns comes back; "-" when the child could not give them up.
template <class Body> std::string InChildAsUser(Body body)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return "-";
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        std::string said = "-";
        if (::geteuid() != 0 || DropPermissionPowers())
            said = body();
        std::size_t done = 0;
        while (done < said.size()) {
            const ssize_t n = ::write(fds[1], said.data() + done, said.size() - done);
            if (n <= 0)
                break;
            done += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string said;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, static_cast<std::size_t>(n));
    ::close(fds[0]);
    ::waitpid(pid, nullptr, 0);
    return said;
}

} // namespace kes::test
