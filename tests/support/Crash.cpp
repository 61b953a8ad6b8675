/*
 * Runs work in forked children where certain system calls fail, or which are killed at a chosen
 * call. A child puts seccomp filters on itself, because a filter cannot be taken off again and
 * would otherwise bind the test process. The parent learns the outcome from the exit status, or
 * follows the child from one system call to the next with ptrace.
 */
#include "support/Crash.h"

#include <QFileInfo>

#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <optional>
#include <string>

namespace tavio {

namespace {

/// Where each kind of rename has its new path.
std::optional<int> newPathArgument(unsigned long long call)
{
    // Counted from 0: rename(old, new) has it at 1, and renameat(oldFolder, old, newFolder, new)
    // at 3.
    switch (call) {
#ifdef SYS_rename
    case SYS_rename:
        return 1;
#endif
    case SYS_renameat:
    case SYS_renameat2:
        return 3;
    default:
        return std::nullopt;
    }
}

// Copies the child's memory word by word up to the terminating zero. If a word cannot be read, the
// text ends with what came before it.
std::string textAt(pid_t child, unsigned long long address)
{
    std::string text;
    for (;; address += sizeof(long)) {
        // The word comes back as the result, so -1 may be plain data. Only `errno`, cleared
        // beforehand, tells a failure.
        errno = 0;
        const long word = ptrace(PTRACE_PEEKDATA, child, address, nullptr);
        if (errno != 0)
            return text;
        for (std::size_t i = 0; i < sizeof word; ++i) {
            const char c = reinterpret_cast<const char*>(&word)[i];
            if (c == '\0')
                return text;
            text += c;
        }
    }
}

bool isRenameOver(pid_t child, const std::string& path)
{
    __ptrace_syscall_info info{};
    // Each call stops the child on entry and again on exit. Only the entry counts, since at the
    // exit the file would already be replaced.
    if (ptrace(PTRACE_GET_SYSCALL_INFO, child, sizeof info, &info) <= 0
        || info.op != PTRACE_SYSCALL_INFO_ENTRY)
        return false;
    const auto argument = newPathArgument(info.entry.nr);
    // Compares the text just as the child passed it, so a relative path to the same file does not
    // match.
    return argument && textAt(child, info.entry.args[*argument]) == path;
}

void applyFilter(sock_filter* filter, std::size_t size)
{
    const sock_fprog program{static_cast<unsigned short>(size), filter};
    // Without this flag, the kernel refuses a filter from a process that lacks privileges.
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0
        || prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0)
        _exit(2);
}

/// Has link() and linkat() fail as where a file system has no hard links.
void failHardLinks()
{
    // Jumps count the instructions to skip. A match on link skips the linkat test and lands on
    // EPERM, and a miss on linkat skips EPERM and lands on ALLOW.
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
#ifdef SYS_link
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_link, 1, 0),
#endif
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_linkat, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EPERM),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    applyFilter(filter, std::size(filter));
}

/// Has links fail as above, and openat() of a file for reading as where the user may not read it. Folders
/// still open.
void failLinksAndReads()
{
    // The flags are the third argument of openat: the arguments start at byte 16 and take 8 bytes
    // each, so 16 + 2 × 8 = 32.
    constexpr auto FLAGS = offsetof(seccomp_data, args) + 2 * sizeof(seccomp_data::args[0]);
    // O_RDONLY is 0, so a plain read has none of the bits tested last and gets EACCES. Opening to
    // write, or with O_DIRECTORY, sets one and skips to ALLOW. Any call but openat skips 3, also
    // to ALLOW.
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_linkat, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EPERM),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_openat, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, FLAGS),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, O_ACCMODE | O_DIRECTORY, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EACCES),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    applyFilter(filter, std::size(filter));
}

} // namespace

bool isTrueAmongForeignFiles(const std::function<bool()>& work)
{
    const pid_t child = fork();
    if (child == 0) {
        failLinksAndReads();
        // `_exit` leaves out the exit handlers and buffered output that the child inherited from
        // the test process.
        _exit(work() ? 0 : 1);
    }
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool isKilledAtRenameOver(const QString& path, HardLinks hardLinks, const std::function<void()>& work)
{
    const pid_t child = fork();
    if (child == 0) {
        if (hardLinks == HardLinks::FAIL)
            failHardLinks();
        if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0)
            _exit(2);
        // Stops the child until the parent has set its options, so that no call of the work goes
        // by unseen.
        raise(SIGSTOP);
        work();
        _exit(0);
    }

    const std::string target = QFileInfo(path).absoluteFilePath().toStdString();
    // Kills and also reaps the child, so that none is left behind as a zombie.
    const auto ends = [child](bool isKilled) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        return isKilled;
    };
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFSTOPPED(status)
        || ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL) != 0)
        return ends(false);
    for (int pending = 0;;) {
        if (ptrace(PTRACE_SYSCALL, child, nullptr, pending) != 0 || waitpid(child, &status, 0) != child)
            return ends(false);
        // The child has ended and is already reaped, without a rename over the target.
        if (!WIFSTOPPED(status))
            return false;
        // PTRACE_O_TRACESYSGOOD adds 0x80 to stops at system calls, which tells them from a real
        // SIGTRAP. Any other signal is handed on at the next resume, or the child would never get
        // it.
        const bool isSyscall = WSTOPSIG(status) == (SIGTRAP | 0x80);
        pending = isSyscall ? 0 : WSTOPSIG(status);
        if (isSyscall && isRenameOver(child, target))
            return ends(true);
    }
}

} // namespace tavio
