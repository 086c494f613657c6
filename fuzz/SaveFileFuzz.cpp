// Reads the input as a save file. Whatever reads must write again and read back as the
// same record; anything else (a crash, a sanitizer report, a different record) aborts.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "game/save/SaveDataFile.h"
#include "platform/log/Log.h"
#include "platform/xml/XMLOp.h"

namespace {

void Fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "%s\n%s\n", what, detail.c_str());
    std::abort();
}

void FuzzSaveFile(std::string_view bytes) {
    std::string error;
    const std::optional<cid::SaveDataFile> first = cid::XMLOp::FromXml<cid::SaveDataFile>(bytes, error);
    if (!first) return;
    const std::string written = cid::XMLOp::ToXml(*first);
    const std::optional<cid::SaveDataFile> second = cid::XMLOp::FromXml<cid::SaveDataFile>(written, error);
    if (!second) Fail("a written record does not read back:", error + "\n" + written);
    if (!cid::XmlRecord::Equal(*first, *second)) Fail("a written record reads back different:", written);
    if (cid::XMLOp::ToXml(*second) != written) Fail("writing is not stable:", written);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    cid::Log::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    FuzzSaveFile(bytes);
    return 0;
}
