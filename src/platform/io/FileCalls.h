#pragma once
// The system calls a file replacement goes through. Tests put others in their place to
// make any one step fail as a real disk would (full, read-only, gone, failing to flush),
// which cannot be staged on a working file system.

#include <sys/types.h>

#include <cstddef>

namespace cid {

struct FileCalls {
    int (*open)(const char* path, int flags, mode_t mode);
    ssize_t (*write)(int fd, const void* data, std::size_t size);
    int (*fsync)(int fd);
    int (*close)(int fd);
    int (*rename)(const char* from, const char* to);

    static const FileCalls& System();
    // The calls in use: the system's unless a test replaced them.
    static const FileCalls& Current();

    // Replaces the calls while it lives; for tests.
    class Scope {
    public:
        explicit Scope(const FileCalls& calls);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        const FileCalls* previous_;
    };
};

}  // namespace cid
