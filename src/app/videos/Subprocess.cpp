/*
 * Starts programs with posix_spawnp, either running them to their end or feeding them through a
 * pipe. For a piped program the constructor starts it, Write sends data, and Finish closes the
 * pipe and collects the exit status.
 */
#include "app/videos/Subprocess.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

extern char** environ;

namespace cid {
namespace {

// The pointers lead into the strings of `args`, which must stay unchanged while the result is in
// use. The null at the end marks where the list stops.
std::vector<char*> Argv(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    return argv;
}

// A signal arriving here only interrupts the wait, so it is tried again. A program ended by a
// signal has no exit status and gives -1.
int Wait(int pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

int Subprocess::Run(const std::vector<std::string>& args) {
    if (args.empty()) return -1;
    std::vector<char*> argv = Argv(args);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    return Wait(pid);
}

Subprocess::Subprocess(const std::vector<std::string>& args) {
    if (args.empty()) return;
    int fds[2];
    if (pipe(fds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
    // Without this the program would hold a writing end of its own input and never see that input
    // end.
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    std::vector<char*> argv = Argv(args);
    pid_t pid = 0;
    const int started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // Only the program should hold the reading end, so that writes fail once it stops reading
    // instead of filling a pipe nobody empties.
    close(fds[0]);
    if (started != 0) {
        close(fds[1]);
        return;
    }
    // A program that stops reading must not kill the maker: its writes fail instead.
    std::signal(SIGPIPE, SIG_IGN);
    pid_ = pid;
    input_ = fds[1];
}

// Waits for the program, so destroying a running one can block until it exits.
Subprocess::~Subprocess() { Finish(); }

bool Subprocess::Write(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0 && input_ >= 0) {
        // A pipe may take only part of the data, so the loop goes on from the first byte not yet
        // written.
        const ssize_t n = write(input_, bytes, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
    return input_ >= 0;
}

int Subprocess::Finish() {
    // Closed before waiting: a program that reads to the end of its input would otherwise never
    // exit. A second call finds no process and returns -1.
    if (input_ >= 0) close(input_);
    input_ = -1;
    if (pid_ <= 0) return -1;
    const int status = Wait(pid_);
    pid_ = -1;
    return status;
}

}  // namespace cid
