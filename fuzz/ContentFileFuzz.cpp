// Reads the input as a scene or template file, the way the game reads its content.
// Whatever the input, the reader gives a loaded file or problems, never a crash or a
// sanitizer report, and within the fuzzer's memory limit however the input repeats
// itself through aliases.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/ContentLibrary.h"
#include "platform/log/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    cid::Log::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    cid::ContentLibrary library;
    const std::vector<cid::ContentProblem> problems = library.LoadString(text, "fuzz.yaml");
    for (const cid::ContentProblem& p : problems)
        if (p.file != "fuzz.yaml") {
            std::fprintf(stderr, "a problem names another file: %s\n", p.ToString().c_str());
            std::abort();
        }
    cid::Log::Clear();
    return 0;
}
