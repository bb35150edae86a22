// Arguments from Python as float32 or int32 arrays, NumPy's broadcasting of
// several of them, and columns of texts returned as NumPy string arrays.
#pragma once

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "h2oprops/correlations/message_line.h"

namespace h2oprops::python {

namespace py = pybind11;

/// One numeric argument: a scalar (a Python or NumPy number) or an array of
/// any shape, held contiguous. Every value is checked when it is read: a text,
/// a non-number or a value that is not finite raises an error naming `name`.
template <class T>
struct Argument {
    std::string name;
    bool scalar = true;
    std::vector<py::ssize_t> shape;  // empty for a scalar
    py::array_t<T, py::array::c_style> values;

    const T* data() const { return values.data(); }
};

using FloatArgument = Argument<float>;
using IntegerArgument = Argument<std::int32_t>;

/// A real number or an array of them, rounded to float32 (int, float and
/// NumPy integer and floating types; a float32 array is taken as it is).
FloatArgument floatArgument(py::handle value, const std::string& name);

/// An integer or an array of integers within the range of int32.
IntegerArgument integerArgument(py::handle value, const std::string& name);

/// One integer (a Python or NumPy integer, not a bool and not a float).
std::int32_t integerScalar(py::handle value, const std::string& name);

/// The common shape of arguments under NumPy's broadcasting rules, and a walk
/// over it that gives, for each element, the position of that element in each
/// argument.
class Broadcast {
  public:
    struct Input {
        const std::string* name;
        const std::vector<py::ssize_t>* shape;
    };

    /// Raises ValueError naming the arguments whose shapes do not broadcast.
    explicit Broadcast(std::span<const Input> inputs);

    const std::vector<py::ssize_t>& shape() const { return shape_; }
    std::size_t size() const { return size_; }

    /// Calls visit(element, offsets) for every element in C order; offsets[k]
    /// is the element's position in input k. Needs no Python object, so it
    /// runs with the interpreter lock released.
    template <class Visit>
    void forEach(Visit&& visit) const;

    /// The same for the elements first to last - 1 only.
    template <class Visit>
    void forRange(std::size_t first, std::size_t last, Visit&& visit) const;

  private:
    std::vector<py::ssize_t> shape_;
    std::size_t size_ = 1;
    std::vector<std::vector<py::ssize_t>> steps_;  // per input, per axis
};

/// How many elements a long loop computes between two looks for a signal
/// (Ctrl-C), each with the interpreter lock taken back briefly.
inline constexpr std::size_t signalPeriod = 4096;

/// visit(element, offsets) over every element of the broadcast, without the
/// interpreter lock; between runs of signalPeriod elements the lock is taken
/// back and a pending signal raises its exception (KeyboardInterrupt).
template <class Visit>
void forEachReleased(const Broadcast& broadcast, Visit&& visit) {
    for (std::size_t first = 0; first < broadcast.size(); first += signalPeriod) {
        const std::size_t last = std::min(broadcast.size(), first + signalPeriod);
        {
            py::gil_scoped_release released;
            broadcast.forRange(first, last, visit);
        }
        if (PyErr_CheckSignals() != 0) throw py::error_already_set();
    }
}

/// For a calculation's interruption: takes the interpreter lock back, runs
/// the handlers of pending signals, and tells whether one raised (its
/// exception is then pending, for error_already_set once the lock is held).
struct SignalCheck {
    bool raised = false;
    static bool stop(void* context);
};

/// Memory for a column of values, filled without the interpreter lock and
/// left uninitialised until then.
struct ColumnMemory {
    std::size_t bytes = 0;
    void operator()(void* data) const;
};
void* allocateColumn(std::size_t bytes);

template <class T>
using ColumnData = std::unique_ptr<T[], ColumnMemory>;

template <class T>
ColumnData<T> columnData(std::size_t size) {
    const std::size_t bytes = size * sizeof(T);
    return ColumnData<T>(static_cast<T*>(allocateColumn(bytes)), ColumnMemory{bytes});
}

/// An array that owns a column's memory (no copy is made).
template <class T>
py::array ownedArray(ColumnData<T> data, const std::vector<py::ssize_t>& shape) {
    auto* held = new ColumnData<T>(std::move(data));
    const py::capsule owner(held, [](void* p) { delete static_cast<ColumnData<T>*>(p); });
    return py::array_t<T>(shape, held->get(), owner);
}

/// An array of the shape with every element `value`, held once: a read-only
/// view of one value.
py::array filledView(py::object value, py::dtype dtype, const std::vector<py::ssize_t>& shape);

/// One value per element, held as one value for as long as every element
/// has the same one, and as a whole array from the first that differs.
/// Elements are set in order, from 0.
template <class T>
class Column {
  public:
    explicit Column(std::size_t size) : size_(size) {}

    void set(std::size_t element, T value) {
        if (data_) {
            data_[element] = value;
        } else if (element == 0 || !same(value, first_)) {
            setFirstOrSpread(element, value);
        }
    }

    /// The elements first to first + count - 1, element first + j set to
    /// value(j), called once for each j in turn: while every value is the
    /// first one, only compared.
    template <class Value>
    void setRun(std::size_t first, std::size_t count, Value&& value) {
        std::size_t j = 0;
        if (!data_) {
            for (; j < count; ++j) {
                const T v = value(j);
                if ((first + j == 0) || !same(v, first_)) {
                    setFirstOrSpread(first + j, v);
                    if (data_) {
                        ++j;
                        break;
                    }
                }
            }
        }
        if (!data_) return;
        T* out = data_.get() + first;
        for (; j < count; ++j) out[j] = value(j);
    }

    /// The value of an element set before.
    T at(std::size_t element) const { return data_ ? data_[element] : first_; }

    /// The column as an array of the shape: its own memory once elements
    /// differed, else a read-only view of the one value.
    py::array toArray(const std::vector<py::ssize_t>& shape) {
        if (data_) return ownedArray(std::move(data_), shape);
        if (size_ == 0) return py::array_t<T>(shape);
        return filledView(py::cast(first_), py::dtype::of<T>(), shape);
    }

  private:
    /// The first element's value, or the first that differs from it: the
    /// column is then made whole. Kept out of line, so that set() is small.
    [[gnu::noinline]] void setFirstOrSpread(std::size_t element, T value) {
        if (element == 0) {
            first_ = value;
            return;
        }
        data_ = columnData<T>(size_);
        std::fill_n(data_.get(), element, first_);
        data_[element] = value;
    }

    static bool same(T a, T b) {
        if constexpr (std::is_same_v<T, float>) {
            return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
        } else {
            return a == b;
        }
    }

    std::size_t size_;
    T first_{};
    ColumnData<T> data_;
};

/// Texts of many elements as small integer codes into the table of the
/// distinct texts (code 0 is the empty text); filled without the interpreter
/// lock.
class TextCodes {
  public:
    explicit TextCodes(std::size_t size) : codes_(size) {}

    void set(std::size_t element, std::string_view text) { codes_.set(element, textCode(text)); }

    /// The code of a text, added to the texts when new.
    std::uint16_t textCode(std::string_view text) {
        if (text != distinct_[last_]) last_ = codeOf(text);
        return last_;
    }

    /// A list of texts held by the caller (the fits' warnings, which live as
    /// long as the program), as one text joined by `separator`. A list is
    /// known by where its texts are, so a list seen before is neither joined
    /// nor searched for again.
    void setList(std::size_t element, std::span<const std::string_view> list,
                 std::string_view separator);

    /// The code of such a list, and an element given a code found so.
    std::uint16_t listCode(std::span<const std::string_view> list, std::string_view separator);
    void setCode(std::size_t element, std::uint16_t code) { codes_.set(element, code); }

    // A run of elements, first to first + count - 1: element first + j is
    // given what value(j) gives, called once for each j in turn.

    /// Texts that live as long as the program (names from a table), in a
    /// column set by this alone: the one set just before is known by where
    /// it is, without comparing the characters.
    template <class Value>
    void setStaticRun(std::size_t first, std::size_t count, Value&& value) {
        codes_.setRun(first, count, [&](std::size_t j) {
            const std::string_view text = value(j);
            if (text.data() != lastStatic_.data() || text.size() != lastStatic_.size()) {
                newStatic(text);
            }
            return last_;
        });
    }

    /// Message lines as they are held, blank-padded: each the text without
    /// its leading and trailing blanks. A line seen before, as it is held,
    /// has its code: it is neither stripped nor searched for again. (The
    /// line held at first is blank, whose code is 0, the empty text's.)
    template <class Value>
    void setLineRun(std::size_t first, std::size_t count, Value&& value) {
        codes_.setRun(first, count, [&](std::size_t j) {
            const MessageLine& line = value(j);
            if (!sameLine(line, lastLine_)) {
                lastLine_ = line;
                last_ = lineCode(line);
            }
            return last_;
        });
    }

    /// Codes found by the caller (textCode, listCode; 0 the empty text).
    template <class Value>
    void setCodeRun(std::size_t first, std::size_t count, Value&& value) {
        codes_.setRun(first, count, value);
    }

    /// The codes (uint16, of the shape) and the texts as a tuple of str.
    py::array codes(const std::vector<py::ssize_t>& shape) { return codes_.toArray(shape); }
    py::tuple texts() const;

  private:
    void newStatic(std::string_view text);
    std::uint16_t codeOf(std::string_view text);
    std::uint16_t lineCode(const MessageLine& line);

    /// Two lines compared a word at a time, inline, to the first word that
    /// differs: most elements of a call hold the line of the one before, and
    /// the others mostly differ from a line in its first words.
    static bool sameLine(const MessageLine& a, const MessageLine& b) {
        const char* x = a.view().data();
        const char* y = b.view().data();
        constexpr std::size_t word = sizeof(std::uint64_t);
        for (std::size_t i = 0; i + word <= MessageLine::width; i += word) {
            std::uint64_t u = 0;
            std::uint64_t v = 0;
            std::memcpy(&u, x + i, word);
            std::memcpy(&v, y + i, word);
            if (u != v) return false;
        }
        // The last word ends at the line's end, over the one before.
        std::uint64_t u = 0;
        std::uint64_t v = 0;
        std::memcpy(&u, x + MessageLine::width - word, word);
        std::memcpy(&v, y + MessageLine::width - word, word);
        return u == v;
    }

    std::vector<std::string> distinct_{std::string()};
    std::vector<std::pair<std::vector<std::string_view>, std::uint16_t>> lists_;
    std::uint16_t last_ = 0;
    std::string_view lastStatic_;
    MessageLine lastLine_;
    std::vector<std::pair<MessageLine, std::uint16_t>> lines_;
    Column<std::uint16_t> codes_;
};

/// The str array of codes into texts, as wide as the longest text.
py::array textsOf(const py::array& codes, const py::tuple& texts);

/// Texts of many elements, most of them empty: the distinct texts once and an
/// index per element. Filled without the interpreter lock, returned as a NumPy
/// array of str as wide as the longest text.
class TextColumn {
  public:
    explicit TextColumn(std::size_t size) : index_(size, 0) {}

    void set(std::size_t element, std::string_view text);
    std::string_view at(std::size_t element) const { return distinct_[index_[element]]; }

    py::array toArray(const std::vector<py::ssize_t>& shape) const;

  private:
    std::vector<std::string> distinct_{std::string()};
    std::vector<std::uint32_t> index_;
};

/// A docstring with its paragraphs wrapped at 76 columns; lines that start
/// with a blank (argument lists, examples) are kept as they are.
std::string wrapped(std::string_view text);

/// A float as a NumPy float32 scalar, whose repr is the shortest decimal that
/// reads back to it.
py::object float32Scalar(float x);

template <class Visit>
void Broadcast::forEach(Visit&& visit) const {
    forRange(0, size_, visit);
}

template <class Visit>
void Broadcast::forRange(std::size_t first, std::size_t last, Visit&& visit) const {
    if (first >= last) return;
    const std::size_t axes = shape_.size();
    std::vector<py::ssize_t> counters(axes, 0);
    std::vector<py::ssize_t> offsets(steps_.size(), 0);
    // The counters and offsets of the first element.
    auto rest = static_cast<py::ssize_t>(first);
    for (std::size_t axis = axes; axis-- > 0;) {
        counters[axis] = rest % shape_[axis];
        rest /= shape_[axis];
        for (std::size_t k = 0; k < steps_.size(); ++k) {
            offsets[k] += counters[axis] * steps_[k][axis];
        }
    }
    for (std::size_t element = first; element < last; ++element) {
        visit(element, std::span<const py::ssize_t>(offsets));
        // The next element in C order: the last axis moves first.
        for (std::size_t axis = axes; axis-- > 0;) {
            ++counters[axis];
            for (std::size_t k = 0; k < steps_.size(); ++k) offsets[k] += steps_[k][axis];
            if (counters[axis] < shape_[axis]) break;
            for (std::size_t k = 0; k < steps_.size(); ++k) {
                offsets[k] -= steps_[k][axis] * shape_[axis];
            }
            counters[axis] = 0;
        }
    }
}

}  // namespace h2oprops::python
