/*
 * Draws the status line over itself and erases it. step() reaches check() once in 256 requests,
 * and check() then decides by the clock whether to draw; shown_ tells clear() whether there is a
 * line to erase.
 */
#include "app/eval/progress.h"

#include <ostream>
#include <string>

namespace h2oprops::batch {

Progress::Progress(std::ostream& err, std::uintmax_t inputSize)
    : err_(err), inputSize_(inputSize) {}

void Progress::check() {
    sinceCheck_ = 0;
    const Clock::time_point now = Clock::now();
    using std::chrono::milliseconds;
    // Waiting a full second also keeps the divisor of the rate at 1 or more.
    if (now - start_ < milliseconds(1000) || now - drawn_ < milliseconds(200)) return;
    drawn_ = now;
    const double seconds = std::chrono::duration<double>(now - start_).count();
    std::string line = "h2oprops-eval: " + std::to_string(requests_) + " requests, " +
                       std::to_string(static_cast<std::uintmax_t>(requests_ / seconds)) + "/s";
    if (inputSize_ > 0) {
        // Capped at 100 when more bytes were read than inputSize_; 50 of 200 bytes gives 25.
        const std::uintmax_t percent = bytes_ >= inputSize_ ? 100 : bytes_ * 100 / inputSize_;
        line += ", " + std::to_string(percent) + " % of the input";
    }
    // Back to the start of the line, the new text, the rest of the old erased.
    err_ << '\r' << line << "\x1b[K" << std::flush;
    shown_ = true;
}

void Progress::clear() {
    if (!shown_) return;
    err_ << "\r\x1b[K" << std::flush;
    shown_ = false;
}

}  // namespace h2oprops::batch
