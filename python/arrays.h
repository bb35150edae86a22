// Arguments from Python as float32 or int32 arrays, NumPy's broadcasting of
// several of them, and columns of texts returned as NumPy string arrays.
#pragma once

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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

  private:
    std::vector<py::ssize_t> shape_;
    std::size_t size_ = 1;
    std::vector<std::vector<py::ssize_t>> steps_;  // per input, per axis
};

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

/// A text without its leading and trailing blanks.
std::string_view stripped(std::string_view text);

/// A docstring with its paragraphs wrapped at 76 columns; lines that start
/// with a blank (argument lists, examples) are kept as they are.
std::string wrapped(std::string_view text);

/// A float as a NumPy float32 scalar, whose repr is the shortest decimal that
/// reads back to it.
py::object float32Scalar(float x);

template <class Visit>
void Broadcast::forEach(Visit&& visit) const {
    if (size_ == 0) return;
    const std::size_t axes = shape_.size();
    std::vector<py::ssize_t> counters(axes, 0);
    std::vector<py::ssize_t> offsets(steps_.size(), 0);
    for (std::size_t element = 0; element < size_; ++element) {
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
