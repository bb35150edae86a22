// A small model of an ANSI terminal of 80 columns by 25 rows, for reading what
// the program's output leaves on the screen.
//
// It behaves like the terminals the program is used on (ECMA-48): ESC[2J
// clears the screen but leaves the cursor where it is, ESC[r;cf and ESC[H move
// it, CR and LF move it, UTF-8 characters take one column each. A line feed on
// the last row scrolls, and writing past column 80 wraps; both are counted,
// because a screen that scrolls or wraps has lost its layout.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace h2oprops::testing {

class Terminal {
  public:
    static constexpr int rows = 25;
    static constexpr int columns = 80;

    Terminal() { clear(); }

    void feed(std::string_view bytes) {
        std::size_t i = 0;
        while (i < bytes.size()) {
            const unsigned char c = static_cast<unsigned char>(bytes[i]);
            if (c == 0x1b) {
                i = escape(bytes, i);
            } else if (c == '\r') {
                column_ = 1;
                ++i;
            } else if (c == '\n') {
                lineFeed();
                ++i;
            } else {
                std::size_t n = 1;  // length of the UTF-8 sequence
                if (c >= 0xf0) {
                    n = 4;
                } else if (c >= 0xe0) {
                    n = 3;
                } else if (c >= 0xc0) {
                    n = 2;
                }
                put(std::string(bytes.substr(i, n)));
                i += n;
            }
        }
    }

    /// The n characters from row r, column c (UTF-8).
    std::string text(int row, int column, int n) const {
        std::string s;
        for (int k = 0; k < n && column + k <= columns; ++k) s += cell(row, column + k);
        return s;
    }

    /// The whole row, 80 characters.
    std::string row(int r) const { return text(r, 1, columns); }

    const std::string& cell(int row, int column) const {
        return grid_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
    }

    int cursorRow() const { return row_; }
    int cursorColumn() const { return column_; }
    int scrolls() const { return scrolls_; }
    int wraps() const { return wraps_; }
    int clears() const { return clears_; }

  private:
    void clear() {
        for (auto& line : grid_) line.fill(" ");
    }

    void lineFeed() {
        if (row_ < rows) {
            ++row_;
            return;
        }
        ++scrolls_;
        for (int r = 0; r + 1 < rows; ++r) grid_[static_cast<std::size_t>(r)] = grid_[r + 1];
        grid_[rows - 1].fill(" ");
    }

    void put(std::string glyph) {
        if (column_ > columns) {
            ++wraps_;
            column_ = 1;
            lineFeed();
        }
        grid_[static_cast<std::size_t>(row_ - 1)][static_cast<std::size_t>(column_ - 1)] =
            std::move(glyph);
        ++column_;
    }

    // Interprets the control sequence at bytes[i] and returns the index after it.
    std::size_t escape(std::string_view bytes, std::size_t i) {
        if (i + 1 >= bytes.size() || bytes[i + 1] != '[') return i + 1;
        std::size_t j = i + 2;
        std::array<int, 2> params{0, 0};
        int count = 0;
        while (j < bytes.size() && (bytes[j] == ';' || (bytes[j] >= '0' && bytes[j] <= '9'))) {
            if (bytes[j] == ';') {
                if (count < 2) ++count;
            } else if (count < 2) {
                params[static_cast<std::size_t>(count)] =
                    params[static_cast<std::size_t>(count)] * 10 + (bytes[j] - '0');
            }
            ++j;
        }
        if (j >= bytes.size()) return j;
        const char final = bytes[j];
        if (final == 'f' || final == 'H') {
            row_ = params[0] == 0 ? 1 : params[0];
            column_ = params[1] == 0 ? 1 : params[1];
        } else if (final == 'J' && params[0] == 2) {
            ++clears_;
            clear();  // the cursor stays where it is
        }
        // 'm' (renditions) changes nothing on the grid.
        return j + 1;
    }

    std::array<std::array<std::string, columns>, rows> grid_;
    int row_ = 1;
    int column_ = 1;
    int scrolls_ = 0;
    int wraps_ = 0;
    int clears_ = 0;
};

}  // namespace h2oprops::testing
