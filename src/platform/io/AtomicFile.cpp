#include "platform/io/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <random>
#include <set>
#include <system_error>

#include <fmt/format.h>

#include "platform/io/FileCalls.h"

namespace cid {
namespace {

constexpr std::string_view kTemporarySuffix = ".tmp";
// Names tried before giving up when each one is taken.
constexpr int kNameAttempts = 16;

std::string Describe(std::string_view what, const std::filesystem::path& path, int err) {
    return fmt::format("{} {}: {}", what, path.string(), std::strerror(err));
}

// Closes on every early exit; Close() is for the one place where its result matters.
class Descriptor {
public:
    Descriptor(int fd, const FileCalls& calls) : fd_(fd), calls_(calls) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) calls_.close(fd_);
    }
    int Get() const { return fd_; }
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return calls_.close(fd) == 0;
    }

private:
    int fd_;
    const FileCalls& calls_;
};

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = FileCalls::Current().write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Process id, a counter and a random part: unique in this process, and unlikely to meet
// another's, which the exclusive create then settles.
std::filesystem::path TemporaryName(const std::filesystem::path& path) {
    static std::atomic<unsigned> counter{0};
    static const unsigned salt = std::random_device{}();
    thread_local std::minstd_rand random(salt ^ static_cast<unsigned>(::gettid()));
    std::filesystem::path tmp = path;
    tmp.replace_filename(fmt::format(".{}.{}-{}-{:08x}{}", path.filename().string(), ::getpid(), counter++,
                                     static_cast<unsigned>(random()), kTemporarySuffix));
    return tmp;
}

// The first write of this process to a directory removes what earlier ones left there.
// The memory of those directories is never destroyed: the background writer may still
// write while the process ends, after statics made later than it are gone.
void RemoveStaleTemporaries(const std::filesystem::path& dir) {
    static std::mutex& mutex = *new std::mutex;
    static std::set<std::filesystem::path>& cleaned = *new std::set<std::filesystem::path>;
    const std::lock_guard lock(mutex);
    const std::filesystem::path key = dir.empty() ? std::filesystem::path(".") : dir;
    if (!cleaned.insert(key).second) return;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(key, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code type;
        if (AtomicFile::IsTemporaryName(name) && it->is_regular_file(type)) std::filesystem::remove(it->path(), type);
    }
}

// Without this the rename itself may be lost on power failure.
std::string SyncDirectory(const std::filesystem::path& dir) {
    const std::filesystem::path name = dir.empty() ? std::filesystem::path(".") : dir;
    const FileCalls& calls = FileCalls::Current();
    const int fd = calls.open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0) return Describe("cannot open the directory", name, errno);
    Descriptor descriptor(fd, calls);
    if (calls.fsync(fd) != 0) return Describe("cannot flush the directory", name, errno);
    return {};
}

}  // namespace

bool AtomicFile::IsTemporaryName(std::string_view name) {
    if (name.size() < 2 + kTemporarySuffix.size() || name[0] != '.' || !name.ends_with(kTemporarySuffix))
        return false;
    name.remove_suffix(kTemporarySuffix.size());
    const std::size_t dot = name.rfind('.');
    if (dot == 0 || dot == std::string_view::npos) return false;
    // The token: process id, counter and (from this version on) a random part in hex.
    std::string_view token = name.substr(dot + 1);
    const auto take = [&token](bool hex) {
        std::size_t n = 0;
        while (n < token.size() && (std::isdigit(static_cast<unsigned char>(token[n])) ||
                                    (hex && token[n] >= 'a' && token[n] <= 'f')))
            ++n;
        token.remove_prefix(n);
        return n > 0;
    };
    const auto dash = [&token] {
        if (token.empty() || token[0] != '-') return false;
        token.remove_prefix(1);
        return true;
    };
    if (!take(false) || !dash() || !take(false)) return false;
    return token.empty() || (dash() && take(true) && token.empty());
}

FileWrite AtomicFile::Write(const std::filesystem::path& path, std::string_view bytes) {
    FileWrite result;
    const std::filesystem::path dir = path.parent_path();
    if (!dir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        if (ec) {
            result.problem = fmt::format("cannot create directory {}: {}", dir.string(), ec.message());
            return result;
        }
    }
    RemoveStaleTemporaries(dir);
    const FileCalls& calls = FileCalls::Current();
    std::filesystem::path tmp;
    int fd = -1;
    for (int attempt = 0; attempt < kNameAttempts && fd < 0; ++attempt) {
        tmp = TemporaryName(path);
        fd = calls.open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        result.problem = Describe("cannot create", tmp, errno);
        return result;
    }
    Descriptor descriptor(fd, calls);
    const auto fail = [&](std::string_view what, const std::filesystem::path& subject) {
        result.problem = Describe(what, subject, errno);
        ::unlink(tmp.c_str());
        return result;
    };
    if (!WriteAll(fd, bytes)) return fail("cannot write", tmp);
    if (calls.fsync(fd) != 0) return fail("cannot flush", tmp);
    if (!descriptor.Close()) return fail("cannot close", tmp);
    if (calls.rename(tmp.c_str(), path.c_str()) != 0) return fail("cannot replace", path);
    result.written = true;
    result.problem = SyncDirectory(dir);
    result.durable = result.problem.empty();
    return result;
}

std::optional<std::string> AtomicFile::Read(const std::filesystem::path& path, std::size_t maxBytes,
                                            std::string& error) {
    // Non-blocking, so that a pipe without a writer cannot hold the open; only a regular
    // file goes on to be read.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC), FileCalls::System());
    if (fd.Get() < 0) {
        error = Describe("cannot open", path, errno);
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(fd.Get(), &st) != 0) {
        error = Describe("cannot read", path, errno);
        return std::nullopt;
    }
    if (!S_ISREG(st.st_mode)) {
        error = fmt::format("{} is not a regular file", path.string());
        return std::nullopt;
    }
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        error = fmt::format("{} is too large ({} bytes, at most {} allowed)", path.string(), st.st_size, maxBytes);
        return std::nullopt;
    }
    std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t done = 0;
    // The file may change size under us; never read past the cap.
    while (done < bytes.size()) {
        const ssize_t n = ::read(fd.Get(), bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = Describe("cannot read", path, errno);
            return std::nullopt;
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    bytes.resize(done);
    return bytes;
}

}  // namespace cid
