// The program's answers leave in large blocks: a stream buffer in front of
// standard output that gathers what is written and passes it on a block at a
// time, rather than one write to the system per answer.
#pragma once

#include <cstddef>
#include <memory>
#include <ostream>
#include <streambuf>

namespace h2oprops::batch {

/// Gathers what is written in a block of `blockSize` bytes and passes the
/// block on to `next` when it is full; a flush passes on what is gathered and
/// flushes `next`. The program flushes wherever the order or the timing of
/// its output shows (before it writes to standard error, before a read that
/// may wait, at the end), so a block changes only how many writes the
/// output takes.
///
/// Until `next` is known to have written something, every call is passed on
/// as it comes: an output that cannot be written at all (a full disk, a
/// closed descriptor, a pipe with no reader) then fails at the same request
/// and after the same lines on standard error as without the block. A write
/// is known to have happened when a flush of passed-on bytes succeeds, or a
/// piece of at least `writeThrough` bytes is taken whole (the standard file
/// buffer writes such a piece, with what it holds, at once).
class OutputBlocks : public std::streambuf {
  public:
    static constexpr std::size_t blockSize = std::size_t{64} * 1024;
    static constexpr std::streamsize writeThrough = 1024;

    explicit OutputBlocks(std::streambuf& next);

    OutputBlocks(const OutputBlocks&) = delete;
    OutputBlocks& operator=(const OutputBlocks&) = delete;

  protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;

  private:
    /// From passing every call on to gathering in the block.
    void startGathering();
    /// The gathered bytes to `next`; false when not all were taken (the rest
    /// stays gathered).
    bool passOn();

    std::streambuf& next_;
    std::unique_ptr<char[]> block_;
    bool gathering_ = false;
    std::streamsize passed_ = 0;  // bytes passed on since a write was last known
};

/// The block in front of `out` for as long as it lives. At its end what is
/// gathered is flushed (unless the stream has failed, when nothing more is
/// tried, as a failed standard stream tries nothing more) and `out` gets its
/// own buffer back, its state as it was.
class BlockedOutput {
  public:
    explicit BlockedOutput(std::ostream& out);
    ~BlockedOutput();

    BlockedOutput(const BlockedOutput&) = delete;
    BlockedOutput& operator=(const BlockedOutput&) = delete;

  private:
    std::ostream& out_;
    std::streambuf* own_;
    OutputBlocks blocks_;
};

}  // namespace h2oprops::batch
