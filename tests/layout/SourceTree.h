#pragma once
// The include lines of a source tree, for checks of its layering: which folder includes
// which (platform/<folder>, platform/backends, game/<folder>, app), and which library
// headers a file reaches through the project's own headers.

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace cid::layout {

class SourceTree {
public:
    // Reads every .h and .cpp file under `root` (the src/ folder).
    explicit SourceTree(const std::filesystem::path& root);

    // A cycle of folders as "a -> b (a/X.h includes b/Y.h)" steps; empty when there is none.
    std::vector<std::string> FolderCycle() const;

    // Library headers (angle includes) that a file under `folder` reaches, directly or
    // through the tree's own headers, whose name starts with one of `forbidden`; each
    // as "the chain of files -> <header>".
    std::vector<std::string> ReachedHeaders(const std::string& folder, const std::vector<std::string>& forbidden) const;

    // "platform/core" for "platform/core/World.h", "app" for "app/Main.cpp".
    static std::string FolderOf(const std::string& file);

private:
    struct File {
        std::vector<std::string> own;      // the tree's files it includes
        std::vector<std::string> library;  // <...> includes
    };
    std::map<std::string, File> files_;  // by path relative to the root
};

}  // namespace cid::layout
