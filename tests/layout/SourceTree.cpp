/*
 * Reads the include lines of a source tree once, in the constructor, and keeps them as a graph
 * from each file to the tree files and library headers it names. Both queries work on that stored
 * graph without opening files again. The cycle search first reduces files to folders and walks
 * those depth first, while the library search walks the files themselves breadth first. Sorted
 * maps keep the order of edges and starting files the same from run to run.
 */
#include "layout/SourceTree.h"

#include <fstream>
#include <functional>
#include <regex>

namespace cid::layout {

SourceTree::SourceTree(const std::filesystem::path& root) {
    // Group 1 is the opening delimiter and group 2 the path between the delimiters; the
    // constructor needs both to sort the include.
    static const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        File file;
        std::ifstream in(entry.path());
        std::smatch m;
        for (std::string line; std::getline(in, line);) {
            if (!std::regex_search(line, m, kInclude)) continue;
            // Quotes alone do not make an include the tree's own: the path must also exist under
            // the root. A quoted "pugixml.hpp" that is not in the tree therefore counts as a
            // library header and is still checked.
            const bool own = m[1] == "\"" && std::filesystem::exists(root / m[2].str());
            (own ? file.own : file.library).push_back(m[2].str());
        }
        // Relative to the root and with forward slashes on every platform, the key has the same
        // form as the include text, which is how the queries look one up from the other.
        files_.emplace(entry.path().lexically_relative(root).generic_string(), std::move(file));
    }
}

// Keeps at most two levels: "game/zones/Zone.cpp" gives "game/zones" and "platform/World.h" gives
// "platform". A name without a slash is returned whole.
std::string SourceTree::FolderOf(const std::string& file) {
    const auto first = file.find('/');
    if (first == std::string::npos) return file;
    const std::string top = file.substr(0, first);
    if (top == "app") return top;
    const auto second = file.find('/', first + 1);
    return second == std::string::npos ? top : file.substr(0, second);
}

std::vector<std::string> SourceTree::FolderCycle() const {
    // Folder edges, each with the first include line that makes it.
    std::map<std::string, std::map<std::string, std::string>> edges;
    for (const auto& [path, file] : files_)
        for (const std::string& inc : file.own) {
            const std::string from = FolderOf(path), to = FolderOf(inc);
            // Includes within one folder are no edge, or every folder would form a loop with
            // itself. `emplace` keeps the reason already stored when the same edge turns up again.
            if (from != to) edges[from].emplace(to, path + " includes " + inc);
        }
    std::map<std::string, int> state;  // 1 on the path, 2 done
    std::vector<std::string> path;
    std::vector<std::string> cycle;
    // Returns true as soon as a loop is found and leaves `path` as it is, since the search ends
    // there. `edges[folder]` adds an empty entry for a folder that includes nothing; inserting
    // into a std::map keeps iterators valid, so the loops running over `edges` are not disturbed.
    std::function<bool(const std::string&)> visit = [&](const std::string& folder) {
        state[folder] = 1;
        path.push_back(folder);
        for (const auto& [to, why] : edges[folder]) {
            if (state[to] == 1) {
                // The loop is the part of the path from `to` onwards, closed by the step back to
                // it. With path a, b, c and an edge from c to b, the steps are b -> c and c -> b,
                // and a is left out.
                auto it = std::find(path.begin(), path.end(), to);
                for (; it != path.end(); ++it) {
                    const std::string& next = it + 1 == path.end() ? to : *(it + 1);
                    cycle.push_back(*it + " -> " + next + " (" + edges[*it][next] + ")");
                }
                return true;
            }
            if (state[to] == 0 && visit(to)) return true;
        }
        path.pop_back();
        state[folder] = 2;
        return false;
    };
    for (const auto& [folder, _] : edges)
        if (state[folder] == 0 && visit(folder)) break;
    return cycle;
}

std::vector<std::string> SourceTree::ReachedHeaders(const std::string& folder,
                                                    const std::vector<std::string>& forbidden) const {
    std::vector<std::string> found;
    for (const auto& [start, _] : files_) {
        // The added slash makes this a match on the whole folder name, so "game" does not take in
        // "gamepad/".
        if (start.rfind(folder + "/", 0) != 0) continue;
        // Breadth first, remembering where each file was reached from.
        std::map<std::string, std::string> from{{start, ""}};
        std::vector<std::string> queue{start};
        // Goes by index because the body appends to `queue`, which may move its elements.
        for (std::size_t i = 0; i < queue.size(); ++i) {
            const File& file = files_.at(queue[i]);
            for (const std::string& lib : file.library)
                for (const std::string& prefix : forbidden)
                    if (lib.rfind(prefix, 0) == 0) {
                        std::string chain = "<" + lib + ">";
                        // Walks back through `from` to the starting file, whose empty parent ends
                        // the loop, and puts each file in front of the chain.
                        for (std::string at = queue[i]; !at.empty(); at = from[at]) chain = at + " -> " + chain;
                        found.push_back(chain);
                    }
            // A failed `emplace` means the file was reached before, so include loops end and each
            // file keeps its first, shortest route. The `files_` check leaves out own includes
            // that were not read, such as those with another extension, for which `at` would
            // throw.
            for (const std::string& inc : file.own)
                if (files_.count(inc) && from.emplace(inc, queue[i]).second) queue.push_back(inc);
        }
    }
    return found;
}

}  // namespace cid::layout
