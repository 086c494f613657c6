#pragma once
// A shared library opened while the program runs, so that what only some runs need
// (the window, drawing, sound, video and speech) is not loaded by the others. All its
// symbols are bound when it opens: a missing one is an error then, not a crash later.

#include <filesystem>
#include <memory>
#include <string>

namespace cid {

class SharedLibrary {
public:
    // The library stays loaded: see Open.
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // Nothing, with what went wrong in `error`, when the library cannot be opened.
    static std::unique_ptr<SharedLibrary> Open(const std::filesystem::path& file, std::string& error);

    // The function of that (C) name, or nullptr with what went wrong in `error`.
    template <typename Function>
    Function* Find(const char* name, std::string& error) const {
        return reinterpret_cast<Function*>(FindSymbol(name, error));
    }

private:
    explicit SharedLibrary(void* handle) : handle_(handle) {}
    void* FindSymbol(const char* name, std::string& error) const;

    void* handle_;
};

}  // namespace cid
