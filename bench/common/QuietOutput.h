#pragma once
// Set-up code of the viewer prints a line per entity and per link; the benchmark's own
// report is on stdout too. Sends stdout (and stderr when asked) to /dev/null for the
// object's lifetime.

#include <unistd.h>

#include <cstdio>

namespace bench {

class QuietOutput {
public:
    explicit QuietOutput(bool alsoStderr = false) : count_(alsoStderr ? 2 : 1)
    {
        std::fflush(nullptr);
        for (int i = 0; i < count_; ++i) {
            saved_[i] = dup(kFds[i]);
            if (std::FILE* null = std::fopen("/dev/null", "w")) {
                dup2(fileno(null), kFds[i]);
                std::fclose(null);
            }
        }
    }
    ~QuietOutput()
    {
        std::fflush(nullptr);
        for (int i = 0; i < count_; ++i)
            if (saved_[i] >= 0) {
                dup2(saved_[i], kFds[i]);
                close(saved_[i]);
            }
    }
    QuietOutput(const QuietOutput&) = delete;
    QuietOutput& operator=(const QuietOutput&) = delete;

private:
    static constexpr int kFds[2] = {1, 2};
    int count_;
    int saved_[2] = {-1, -1};
};

}  // namespace bench
