/*
 * Keeps the table of real system calls and an atomic pointer to the table in use, which starts at
 * the real one. A Scope swaps that pointer and puts it back when it ends.
 */
#include "platform/io/FileCalls.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <atomic>

namespace cid {
namespace {

const FileCalls kSystem{
    [](const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); },
    [](int fd, const void* data, std::size_t size) { return ::write(fd, data, size); },
    [](int fd) { return ::fsync(fd); },
    [](int fd) { return ::close(fd); },
    [](const char* from, const char* to) { return ::rename(from, to); },
};

std::atomic<const FileCalls*>& InUse() {
    static std::atomic<const FileCalls*> calls{&kSystem};
    return calls;
}

}  // namespace

const FileCalls& FileCalls::System() { return kSystem; }

const FileCalls& FileCalls::Current() { return *InUse().load(); }

// The replaced table is remembered, so nested scopes must end in reverse order; the table passed
// in must outlive the scope.
FileCalls::Scope::Scope(const FileCalls& calls) : previous_(InUse().exchange(&calls)) {}

FileCalls::Scope::~Scope() { InUse().store(previous_); }

}  // namespace cid
