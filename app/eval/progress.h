// The progress line of a long run, on a terminal's standard error: requests
// answered, their rate and the share of the input read when its size is
// known, redrawn in place and removed at the end.
#pragma once

#include <chrono>
#include <cstdint>
#include <iosfwd>

namespace h2oprops::batch {

class Progress {
  public:
    using Clock = std::chrono::steady_clock;

    /// `err` must be a terminal; `inputSize` is the size of the whole input in
    /// bytes, 0 when it is not known (a pipe).
    Progress(std::ostream& err, std::uintmax_t inputSize);
    ~Progress() { clear(); }

    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    /// One more request line read, of `bytes` bytes. The line appears once
    /// the run has taken a second and is redrawn a few times a second.
    void step(std::uintmax_t bytes) {
        ++requests_;
        bytes_ += bytes;
        if (++sinceCheck_ >= checkEvery) check();
    }
    /// Bytes read that held no request (blank and comment lines).
    void skipped(std::uintmax_t bytes) { bytes_ += bytes; }

    /// Removes the line, if it is shown (before an error line, at the end).
    void clear();

  private:
    static constexpr int checkEvery = 256;  // requests between looks at the clock
    void check();

    std::ostream& err_;
    std::uintmax_t inputSize_;
    Clock::time_point start_ = Clock::now();
    Clock::time_point drawn_{};
    std::uintmax_t requests_ = 0;
    std::uintmax_t bytes_ = 0;
    int sinceCheck_ = 0;
    bool shown_ = false;
};

}  // namespace h2oprops::batch
