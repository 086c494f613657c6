#pragma once
// A program the video maker runs (espeak-ng, ffmpeg), started without a shell so that
// no text of a script is ever read as a command.

#include <cstddef>
#include <string>
#include <vector>

namespace cid {

class Subprocess {
public:
    // Runs `args` (args[0] looked up on the PATH) to its end: its exit status, or -1
    // when it cannot be started or does not end normally.
    static int Run(const std::vector<std::string>& args);

    // Starts `args` with a pipe to its standard input; running() is false when it could not start.
    explicit Subprocess(const std::vector<std::string>& args);
    ~Subprocess();
    Subprocess(const Subprocess&) = delete;
    Subprocess& operator=(const Subprocess&) = delete;

    bool running() const { return pid_ > 0; }
    // False once the program has stopped reading.
    bool Write(const void* data, std::size_t size);
    // Closes its input and waits: its exit status, or -1.
    int Finish();

private:
    int pid_ = -1;
    int input_ = -1;
};

}  // namespace cid
