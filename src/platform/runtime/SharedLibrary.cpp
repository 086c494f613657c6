#include "platform/runtime/SharedLibrary.h"

#include <dlfcn.h>

namespace cid {

SharedLibrary::~SharedLibrary() { dlclose(handle_); }

std::unique_ptr<SharedLibrary> SharedLibrary::Open(const std::filesystem::path& file, std::string& error) {
    // Never unmapped: what it made (a sound backend, a voice) may live in the program's
    // own objects until the process ends.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!handle) {
        const char* why = dlerror();
        error = why ? why : file.string() + ": cannot open";
        return nullptr;
    }
    return std::unique_ptr<SharedLibrary>(new SharedLibrary(handle));
}

void* SharedLibrary::FindSymbol(const char* name, std::string& error) const {
    dlerror();
    void* symbol = dlsym(handle_, name);
    if (!symbol) {
        const char* why = dlerror();
        error = why ? why : std::string("no symbol ") + name;
    }
    return symbol;
}

}  // namespace cid
