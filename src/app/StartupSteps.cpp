#include "app/StartupSteps.h"

#include <ctime>
#include <fstream>
#include <sstream>

#include <fmt/format.h>
#include <unistd.h>

namespace cid {
namespace {

// Seconds since the system made this process, or 0 where it does not say.
double SecondsSinceProcessMade() {
    std::ifstream stat("/proc/self/stat");
    std::string line;
    if (!std::getline(stat, line)) return 0;
    // The command name may hold spaces; the fields after it are plain numbers.
    const auto close = line.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(line.substr(close + 2));
    std::string field;
    // The start time is the 22nd field, the 20th after the name (the 2nd).
    for (int i = 0; i < 19; ++i) fields >> field;
    unsigned long long ticks = 0;
    const long perSecond = sysconf(_SC_CLK_TCK);
    timespec boot{};
    if (!(fields >> ticks) || perSecond <= 0 || clock_gettime(CLOCK_BOOTTIME, &boot) != 0) return 0;
    const double now = static_cast<double>(boot.tv_sec) + static_cast<double>(boot.tv_nsec) * 1e-9;
    const double made = static_cast<double>(ticks) / static_cast<double>(perSecond);
    return now > made ? now - made : 0;
}

}  // namespace

StartupSteps::StartupSteps() {
    const double loaded = SecondsSinceProcessMade();
    made_ = std::chrono::steady_clock::now() -
            std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(loaded));
    steps_.push_back({"program loaded, options read", loaded});
}

void StartupSteps::Mark(std::string step) {
    steps_.push_back({std::move(step), std::chrono::duration<double>(std::chrono::steady_clock::now() - made_).count()});
}

void StartupSteps::Print(std::ostream& out) const {
    out << "Start-up, from the process being made to the first frame drawn:\n";
    double previous = 0;
    for (const Step& s : steps_) {
        out << fmt::format("  {:<34} {:7.1f} ms  (at {:.1f} ms)\n", s.name, (s.end - previous) * 1000, s.end * 1000);
        previous = s.end;
    }
}

}  // namespace cid
