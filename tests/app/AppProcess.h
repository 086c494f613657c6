#pragma once
// Runs the cidadela executable for a test, with its settings and saves kept in a
// directory of the test's own, and standard error folded into the output.

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <fmt/format.h>

namespace cid::test {

struct AppRun {
    int status = -1;
    std::string out;
};

inline AppRun RunApp(const std::filesystem::path& home, const std::string& args) {
    const std::string command = fmt::format("XDG_CONFIG_HOME='{0}' XDG_DATA_HOME='{0}' '{1}' {2} 2>&1", home.string(),
                                            CID_APP_PATH, args);
    AppRun r;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf{};
    while (std::fgets(buf.data(), buf.size(), pipe)) r.out += buf.data();
    const int raw = pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

inline std::string Slurp(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace cid::test
