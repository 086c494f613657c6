#pragma once
// Runs the cidadela executable for a test, with its settings and saves kept in a
// directory of the test's own, and standard error folded into the output. A run may
// have a window: it then plays on a virtual display of its own (xvfb-run), never on
// the desktop the tests were started from.

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <fmt/format.h>

namespace cid::test {

struct AppRun {
    int status = -1;
    std::string out;

    // The window could not open: no OpenGL 3.3 on the virtual display.
    bool NoWindow() const { return out.find("no window") != std::string::npos; }
};

struct AppDisplay {
    // "WIDTHxHEIGHT" of a virtual screen to play on; empty: no display at all.
    std::string size;
    // More of the run's environment, "NAME='value' ...".
    std::string env;
};

inline bool HasVirtualDisplay() { return std::system("command -v xvfb-run > /dev/null 2>&1") == 0; }

inline AppRun RunApp(const std::filesystem::path& home, const std::string& args, const AppDisplay& display = {}) {
    std::string launcher;
    if (!display.size.empty()) {
        const char* asan = std::getenv("ASAN_OPTIONS");
        // No leak check in the child: the display and GL drivers keep blocks of their own.
        launcher = fmt::format("env -u DISPLAY -u WAYLAND_DISPLAY ASAN_OPTIONS='{}:detect_leaks=0' xvfb-run -a -s "
                               "'-screen 0 {}x24' ",
                               asan ? asan : "", display.size);
    }
    const std::string command = fmt::format("XDG_CONFIG_HOME='{0}' XDG_DATA_HOME='{0}' {1} {2}'{3}' {4} 2>&1",
                                            home.string(), display.env, launcher, CID_APP_PATH, args);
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
