/*
 * Runs a program on a pseudo-terminal and works out why it ended. The child sets its own processor
 * limit and sanitizer options before it becomes the program, while the parent passes bytes both
 * ways in one poll loop and counts the output. When the terminal closes, the parent reaps the
 * child, joins the kept head and tail of the output, and judges the end from its own stop flag,
 * the wait status and that text, in this order.
 */
#include "run/supervisor.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace velnor {

namespace {

// Of the output, the head and the tail are kept for reading the sanitizer's report: it follows
// whatever the program printed before it.
constexpr qsizetype KeptHead = 256 * 1024;
constexpr qsizetype KeptTail = 256 * 1024;

// write may take fewer bytes than it is given, so the rest is offered again until none is left or
// an error other than EINTR comes.
bool writeAll(int fd, const char* data, ssize_t size) {
    while (size > 0) {
        const ssize_t written = write(fd, data, static_cast<size_t>(size));
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

// This process's terminal in raw mode while the program runs, so that the program's own
// terminal does the echo and the line editing; restored at the end.
class RawTerminal {
public:
    // When fd is a pipe or a file, m_raw stays false and nothing is changed or restored. In raw
    // mode Ctrl+C arrives as a byte, which the relay passes on, and the program's terminal turns
    // it into SIGINT there.
    explicit RawTerminal(int fd) : m_fd(fd) {
        m_raw = isatty(m_fd) && tcgetattr(m_fd, &m_saved) == 0;
        if (m_raw) {
            termios raw = m_saved;
            cfmakeraw(&raw);
            // Output keeps its line endings: the program's terminal already turns "\n" into "\r\n".
            tcsetattr(m_fd, TCSANOW, &raw);
        }
    }
    ~RawTerminal() { restore(); }
    RawTerminal(const RawTerminal&) = delete;
    RawTerminal& operator=(const RawTerminal&) = delete;
    // Clearing m_raw lets the destructor follow an explicit call without setting the terminal
    // twice.
    void restore() {
        if (m_raw) {
            tcsetattr(m_fd, TCSANOW, &m_saved);
            m_raw = false;
        }
    }
    const termios* saved() const { return m_raw ? &m_saved : nullptr; }

private:
    int m_fd;
    termios m_saved = {};
    bool m_raw = false;
};

// Fills output up to KeptHead, then puts the rest in tail. With room for 144 bytes, a piece of
// 1000 gives 144 to the head and 856 to the tail.
void keep(QByteArray* output, QByteArray* tail, const char* data, ssize_t size) {
    const qsizetype room = KeptHead - output->size();
    if (room > 0) {
        output->append(data, qMin<qsizetype>(room, size));
    }
    if (size > room) {
        tail->append(data + qMax<qsizetype>(room, 0), size - qMax<qsizetype>(room, 0));
        // The tail may grow to twice KeptTail before it is cut, so that bytes are not moved at
        // each read.
        if (tail->size() > 2 * KeptTail) {
            tail->remove(0, tail->size() - KeptTail);
        }
    }
}

} // namespace

RunEnd superviseProgram(const QByteArray& program, const RunLimits& limits, int input, int shown, QByteArray* output) {
    winsize size = {};
    const bool sized = ioctl(shown, TIOCGWINSZ, &size) == 0;
    RawTerminal terminal(input);
    int master = -1;
    // The sanitizer's runtime watches the memory itself; a limit on address space would not do, as
    // AddressSanitizer reserves a huge range of it. Colour is off so that no escape codes break up
    // the text findSanitizerReport matches.
    const QByteArray asanOptions = "hard_rss_limit_mb=" + QByteArray::number(limits.memoryMiB) +
                                   ":detect_leaks=1:allocator_may_return_null=0:color=never";
    // The child's terminal gets the settings saved before raw mode, so it echoes and edits lines
    // as usual.
    const pid_t child = forkpty(&master, nullptr, terminal.saved(), sized ? &size : nullptr);
    if (child < 0) {
        return {RunEnd::How::NotStarted, errno};
    }
    if (child == 0) {
        // With 10 seconds, SIGXCPU comes at 10 and SIGKILL at 11 if the program has survived the
        // first.
        const rlimit cpu = {static_cast<rlim_t>(limits.cpuSeconds), static_cast<rlim_t>(limits.cpuSeconds + 1)};
        setrlimit(RLIMIT_CPU, &cpu);
        setenv("ASAN_OPTIONS", asanOptions.constData(), 1);
        setenv("UBSAN_OPTIONS", "print_stacktrace=1:color=never", 1);
        signal(SIGPIPE, SIG_DFL);
        char* argv[] = {const_cast<char*>(program.constData()), nullptr};
        execv(program.constData(), argv);
        // _exit skips the exit handlers and the flushing of stdio buffers copied from the parent.
        _exit(127);
    }

    const qint64 outputLimit = qint64(limits.outputMiB) * 1024 * 1024;
    qint64 written = 0;
    bool outputStopped = false;
    bool inputOpen = true;
    QByteArray tail;
    char buffer[16384];
    for (;;) {
        pollfd fds[2] = {{master, POLLIN, 0}, {input, POLLIN, 0}};
        // Once the input has ended it is no longer polled, since it would be ready each time and
        // the loop would spin.
        if (poll(fds, inputOpen ? 2 : 1, -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            break;
        }
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            const ssize_t got = read(master, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got <= 0) {
                break; // EIO: the program and all that shared its terminal have gone
            }
            // Cuts the piece that crosses the limit. Afterwards this is 0, and the loop just
            // drains the terminal until it closes.
            const ssize_t kept = static_cast<ssize_t>(qMin<qint64>(got, outputLimit - written));
            writeAll(shown, buffer, kept);
            keep(output, &tail, buffer, kept);
            written += kept;
            if (written >= outputLimit && !outputStopped) {
                outputStopped = true;
                kill(child, SIGKILL);
            }
        }
        if (inputOpen && (fds[1].revents & (POLLIN | POLLHUP | POLLERR))) {
            const ssize_t got = read(input, buffer, sizeof buffer);
            if (got <= 0) {
                // The end of the input reaches the program as an end of file.
                inputOpen = false;
                // Byte 4 is Ctrl+D, which a terminal in line mode takes as the end of the input.
                const char endOfFile = 4;
                writeAll(master, &endOfFile, 1);
            } else {
                writeAll(master, buffer, got);
            }
        }
    }
    // Closing before the wait hangs up the terminal, so a program still there after a poll error
    // gets SIGHUP.
    close(master);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    terminal.restore();
    output->append(tail);

    // Asked first, because the kill above would otherwise look like a SIGKILL from elsewhere.
    if (outputStopped) {
        return {RunEnd::How::OutputLimit, limits.outputMiB};
    }
    if (WIFSIGNALED(status)) {
        const int signal = WTERMSIG(status);
        if (signal == SIGXCPU || signal == SIGKILL) {
            rusage usage = {};
            // RUSAGE_CHILDREN counts children already waited for, so this must follow waitpid. A
            // SIGKILL after 7 seconds of user and 3 of system time counts as the limit of 10.
            getrusage(RUSAGE_CHILDREN, &usage);
            if (signal == SIGXCPU || usage.ru_utime.tv_sec + usage.ru_stime.tv_sec >= limits.cpuSeconds) {
                return {RunEnd::How::CpuLimit, limits.cpuSeconds};
            }
        }
        return {RunEnd::How::Signalled, signal};
    }
    // The runtime ends the program by an exit, not a signal, so its message is what tells this
    // case from an ordinary exit.
    if (output->contains("hard rss limit exhausted")) {
        return {RunEnd::How::MemoryLimit, limits.memoryMiB};
    }
    return {RunEnd::How::Exited, WEXITSTATUS(status)};
}

} // namespace velnor
