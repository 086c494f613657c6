// Reads the input as a dialogue database. Whatever the input, the reader gives a database
// or problems with their lines, never a crash or a sanitizer report, and within the
// fuzzer's memory limit however the input repeats itself through aliases. A database
// that loads is validated (every chunk compiled, scanned and tried out in the sandbox),
// and the state it starts with writes and applies again as a save string.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialogue/DialogueDatabase.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/dialogue/DialogueValidator.h"
#include "platform/log/Log.h"

namespace {

void Fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "%s\n%s\n", what, detail.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    cid::Log::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view yaml(reinterpret_cast<const char*>(data), size);
    std::vector<cid::ContentProblem> problems;
    std::optional<cid::DialogueDatabase> db = cid::DialogueDatabase::LoadString(yaml, "fuzz.yaml", problems);
    if (!db) {
        if (problems.empty()) Fail("a database was refused without a problem:", std::string(yaml));
        return 0;
    }
    if (!problems.empty()) Fail("a database loaded with problems:", problems.front().ToString());
    (void)cid::DialogueValidator::Database(*db);
    cid::DialogueSystem system(std::make_shared<const cid::DialogueDatabase>(std::move(*db)));
    const std::optional<std::string> saved = system.SaveString();
    if (saved && !system.ApplySaveString(*saved)) Fail("the starting state does not apply again:", *saved);
    cid::Log::Clear();
    return 0;
}
