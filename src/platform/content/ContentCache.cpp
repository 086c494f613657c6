/*
 * Keeps snapshots as files in one folder shared by the whole process, and makes the key from the
 * build id in the program's own ELF notes. A file is named by its slot, and its modification time
 * records its last use: Read refreshes the time, and Write removes the files with the oldest ones.
 * Failures are not reported, since a snapshot that is lost only costs a new reading.
 */
#include "platform/content/ContentCache.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#ifndef __EMSCRIPTEN__
#include <link.h>
#endif

#include "platform/content/ContentHash.h"
#include "platform/io/AtomicFile.h"

namespace cid {
namespace fs = std::filesystem;
namespace {

std::filesystem::path& Directory() {
    static std::filesystem::path dir;
    return dir;
}

#ifndef __EMSCRIPTEN__
// The linker's build identity of the program (its GNU build-id note).
int FindBuildId(dl_phdr_info* info, size_t, void* out) {
    auto& id = *static_cast<std::string*>(out);
    for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        if (ph.p_type != PT_NOTE) continue;
        const char* p = reinterpret_cast<const char*>(info->dlpi_addr + ph.p_vaddr);
        const char* end = p + ph.p_memsz;
        while (p + sizeof(ElfW(Nhdr)) <= end) {
            ElfW(Nhdr) note;
            std::memcpy(&note, p, sizeof note);
            const char* name = p + sizeof note;
            // Name and description are each padded to a multiple of four: a size of 5 takes (5 +
            // 3) & ~3 = 8 bytes.
            const char* desc = name + ((note.n_namesz + 3) & ~3u);
            if (note.n_type == NT_GNU_BUILD_ID && note.n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0 &&
                desc + note.n_descsz <= end) {
                id.assign(desc, note.n_descsz);
                return 1;
            }
            p = desc + ((note.n_descsz + 3) & ~3u);
        }
    }
    // A nonzero result stops dl_iterate_phdr, here even when no id was found, which leaves the
    // string empty.
    return 1;  // only the program itself, which comes first
}

#endif

// The browser's build keeps nothing between visits.
std::string MakeStartKey() {
    std::string id;
#ifndef __EMSCRIPTEN__
    dl_iterate_phdr(FindBuildId, &id);
#endif
    if (id.empty()) return {};
    ContentHash hash;
    hash.Add("cidadela content");
    hash.Add(id);
    return hash.Hex();
}

}  // namespace

void ContentCache::SetDirectory(std::filesystem::path dir) { Directory() = std::move(dir); }

const std::filesystem::path& ContentCache::directory() { return Directory(); }

const std::string& ContentCache::StartKey() {
    static const std::string key = MakeStartKey();
    return key;
}

std::optional<std::string> ContentCache::Read(std::string_view slot) {
    std::error_code error;
    const fs::path path = directory() / (std::string(slot) + kExtension);
    if (!fs::exists(path, error)) return std::nullopt;
    std::string problem;
    // A file that cannot be read counts as a miss, and the reason is dropped.
    std::optional<std::string> bytes = AtomicFile::Read(path, kMaxBytes, problem);
    if (bytes) fs::last_write_time(path, fs::file_time_type::clock::now(), error);
    return bytes;
}

void ContentCache::Write(std::string_view slot, std::string_view bytes) {
    if (bytes.size() > kMaxBytes || !AtomicFile::Write(directory() / (std::string(slot) + kExtension), bytes).written)
        return;
    std::error_code error;
    std::vector<std::pair<fs::file_time_type, fs::path>> snapshots;
    for (auto it = fs::directory_iterator(directory(), error); !error && it != fs::directory_iterator();
         it.increment(error)) {
        std::error_code ignored;
        // A time that cannot be read comes back as the earliest possible one, so that file is
        // among the first to go.
        if (it->path().extension() == kExtension) snapshots.emplace_back(it->last_write_time(ignored), it->path());
    }
    if (snapshots.size() <= kMaxSnapshots) return;
    std::sort(snapshots.begin(), snapshots.end());
    // Oldest first: with 66 snapshots and a limit of 64, indexes 0 and 1 are removed.
    for (std::size_t i = 0; i + kMaxSnapshots < snapshots.size(); ++i) fs::remove(snapshots[i].second, error);
}

}  // namespace cid
