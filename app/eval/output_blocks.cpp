/*
 * Writes pass through in two stages. At first no put area is set, so single characters reach
 * overflow() and pieces reach xsputn(), and both hand them straight to next_. Once a write is
 * known to have succeeded, startGathering() sets the block as the put area, and passOn() empties
 * it when it fills or is flushed. BlockedOutput puts this buffer into a stream and takes it out
 * again.
 */
#include "app/eval/output_blocks.h"

#include <cstring>

namespace h2oprops::batch {

OutputBlocks::OutputBlocks(std::streambuf& next)
    : next_(next), block_(std::make_unique<char[]>(blockSize)) {}

void OutputBlocks::startGathering() {
    gathering_ = true;
    setp(block_.get(), block_.get() + blockSize);
}

bool OutputBlocks::passOn() {
    const std::streamsize size = pptr() - pbase();
    if (size == 0) return true;
    const std::streamsize taken = next_.sputn(pbase(), size);
    const std::streamsize left = size - (taken > 0 ? taken : 0);
    // The untaken tail moves to the front, so a later call resumes at the first unsent byte: of
    // 100 bytes with 60 taken, the last 40 stay.
    if (left > 0)
        std::memmove(block_.get(), pbase() + (size - left), static_cast<std::size_t>(left));
    setp(block_.get(), block_.get() + blockSize);
    // setp() puts the cursor back at the start, so it must step past the kept bytes.
    pbump(static_cast<int>(left));
    return left == 0;
}

OutputBlocks::int_type OutputBlocks::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    if (!gathering_) {
        if (traits_type::eq_int_type(next_.sputc(traits_type::to_char_type(c)),
                                     traits_type::eof())) {
            return traits_type::eof();
        }
        ++passed_;
        return c;
    }
    // The block is full: on, then c starts the next one.
    if (!passOn()) return traits_type::eof();
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
}

std::streamsize OutputBlocks::xsputn(const char* s, std::streamsize n) {
    if (!gathering_) {
        const std::streamsize taken = next_.sputn(s, n);
        if (taken == n && n >= writeThrough) {
            startGathering();
        } else if (taken > 0) {
            passed_ += taken;
        }
        return taken;
    }
    if (n > epptr() - pptr()) {
        if (!passOn()) return 0;
        // A piece as large as a block goes on as it is.
        if (n >= static_cast<std::streamsize>(blockSize)) return next_.sputn(s, n);
    }
    std::memcpy(pptr(), s, static_cast<std::size_t>(n));
    pbump(static_cast<int>(n));
    return n;
}

int OutputBlocks::sync() {
    if (!gathering_) {
        const int result = next_.pubsync();
        // A flush that succeeds with nothing passed on proves no write, so gathering waits.
        if (result == 0 && passed_ > 0) startGathering();
        return result;
    }
    if (!passOn()) return -1;
    return next_.pubsync();
}

BlockedOutput::BlockedOutput(std::ostream& out) : out_(out), own_(out.rdbuf()), blocks_(*own_) {
    out_.rdbuf(&blocks_);
}

BlockedOutput::~BlockedOutput() {
    // Flush while blocks_ is still installed, as its gathered bytes go with it.
    out_.flush();
    // rdbuf() clears the state; a failed stream stays failed.
    const std::ios_base::iostate state = out_.rdstate();
    out_.rdbuf(own_);
    out_.clear(state);
}

}  // namespace h2oprops::batch
