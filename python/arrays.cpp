/*
 * Turns Python values into checked, contiguous float32 or int32 arguments, works out how several
 * of them broadcast, and builds the arrays and texts that go back to Python. A value passes
 * through NumPy's asarray, then its dtype kind is tested, then its elements are checked and
 * narrowed one by one, so that an error can name the argument and the element. Broadcast turns the
 * shapes into steps counted in elements, which fit the arguments because their values are held in
 * C order without gaps. Texts are stored once in a table whose entry 0 is the empty text, and each
 * element holds only an index into it. Whatever calls NumPy or makes Python objects needs the
 * interpreter lock; filling the text tables and allocating columns does not, and SignalCheck::stop
 * takes the lock itself.
 */
#include "python/arrays.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <new>
#include <optional>
#include <stdexcept>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#include "h2oprops/correlations/message_line.h"

namespace h2oprops::python {
namespace {

py::module_ numpy() {
    return py::module_::import("numpy");
}

std::string typeName(py::handle value) {
    return py::str(py::type::of(value).attr("__name__"));
}

/// What the caller passed, for an error text: "str", or "an array of <U3".
std::string described(py::handle value, const py::array& array) {
    if (py::isinstance<py::array>(value) || py::isinstance<py::list>(value) ||
        py::isinstance<py::tuple>(value)) {
        return "an array of " + std::string(py::str(array.dtype()));
    }
    return typeName(value);
}

// None is refused by name first, since NumPy would wrap it in an object array without complaint.
// An error that asarray raises (a ragged list, for example) comes out as a ValueError that carries
// NumPy's own text.
py::array asArray(py::handle value, const std::string& name) {
    if (value.is_none()) throw py::type_error(name + " must be a number, not None");
    try {
        py::array array = numpy().attr("asarray")(value);
        // An array read from a buffer (a pickle, a file) may start at any
        // byte; its values are read from an aligned copy.
        if (!py::bool_(array.attr("flags").attr("aligned"))) {
            array = numpy().attr("array")(array);
        }
        return array;
    } catch (py::error_already_set& error) {
        throw py::value_error(name + " is not a number or an array of numbers (" +
                              std::string(py::str(error.value())) + ")");
    }
}

/// A Python or NumPy number gives a scalar result; an array of any shape,
/// even of no axes, and a list give an array.
bool isScalar(py::handle value, const py::array& array) {
    // A NumPy number such as np.float32(3) has no axes but is not an ndarray, so it counts as a
    // scalar; np.array(3) is an ndarray and does not.
    return array.ndim() == 0 && !py::isinstance<py::array>(value);
}

std::vector<py::ssize_t> shapeOf(const py::array& array) {
    return std::vector<py::ssize_t>(array.shape(), array.shape() + array.ndim());
}

/// The index of an element in an array of that shape: "[2]", "[1, 0]", or
/// nothing for a scalar.
std::string position(const std::vector<py::ssize_t>& shape, std::size_t element) {
    if (shape.empty()) return {};
    std::vector<py::ssize_t> index(shape.size(), 0);
    auto rest = static_cast<py::ssize_t>(element);
    // The last axis varies fastest, so the indices are peeled off from the back: in shape (2, 3),
    // element 5 gives 5 % 3 = 2, then 5 / 3 = 1 and 1 % 2 = 1, hence "[1, 2]". The element must
    // exist, which also rules out an axis of length 0 and a division by it.
    for (std::size_t axis = shape.size(); axis-- > 0;) {
        index[axis] = rest % shape[axis];
        rest /= shape[axis];
    }
    std::string text = "[";
    for (std::size_t axis = 0; axis < index.size(); ++axis) {
        if (axis > 0) text += ", ";
        text += std::to_string(index[axis]);
    }
    return text + "]";
}

std::string shown(double x) {
    return py::str(py::float_(x));
}

// Written as Python prints a tuple: "()", "(3,)" with its trailing comma, "(2, 3)".
std::string shapeText(const std::vector<py::ssize_t>& shape) {
    std::string text = "(";
    for (std::size_t axis = 0; axis < shape.size(); ++axis) {
        if (axis > 0) text += ", ";
        text += std::to_string(shape[axis]);
    }
    if (shape.size() == 1) text += ",";
    return text + ")";
}

// Fills in all but `values`, which the caller must set; the integer path and the rounding path of
// the floats then allocate from `shape`.
template <class T>
Argument<T> emptyArgument(py::handle value, const py::array& array, const std::string& name) {
    Argument<T> argument;
    argument.name = name;
    argument.scalar = isScalar(value, array);
    argument.shape = shapeOf(array);
    return argument;
}

}  // namespace

/// Python ints too large for NumPy's integer types make an array of objects;
/// an int is a number all the same, read as the nearest double (10**30 as
/// 1e30). Nothing for an array that holds anything but ints and floats.
std::optional<py::array> realsOfObjects(py::handle value, const py::array& array,
                                        const std::string& name) {
    if (array.dtype().kind() != 'O') return std::nullopt;
    // Flattened, because iterating over an array of several axes would give its rows and not its
    // items.
    const py::object flat = array.attr("ravel")();
    for (const py::handle item : flat) {
        const bool real =
            (PyLong_Check(item.ptr()) || PyFloat_Check(item.ptr())) && !PyBool_Check(item.ptr());
        if (!real) return std::nullopt;
    }
    try {
        // Float64 is asked for explicitly, as the default conversion is what gave objects. An int
        // too large for a double raises here, and only the first 40 characters of its text go into
        // the message.
        return numpy().attr("asarray")(value, "float64");
    } catch (py::error_already_set&) {
        // An int beyond the range of a double.
        throw py::value_error(
            name + " is beyond the range of float32: " + std::string(py::str(value)).substr(0, 40));
    }
}

FloatArgument floatArgument(py::handle value, const std::string& name) {
    py::array array = asArray(value, name);
    // Must come before the test of the kind, which refuses objects ('O') along with bools, texts
    // and complex numbers.
    if (std::optional<py::array> reals = realsOfObjects(value, array, name)) array = *reals;
    const char kind = array.dtype().kind();
    if (kind != 'f' && kind != 'i' && kind != 'u') {
        throw py::type_error(name + " must be a real number or an array of real numbers, not " +
                             described(value, array));
    }
    FloatArgument argument = emptyArgument<float>(value, array, name);
    const auto size = static_cast<std::size_t>(array.size());
    if (array.dtype().is(py::dtype::of<float>())) {
        // An array that is already contiguous is not copied, so `values` may share the caller's
        // memory and is only to be read.
        argument.values =
            py::array_t<float, py::array::c_style | py::array::forcecast>::ensure(array);
        const float* x = argument.data();
        for (std::size_t i = 0; i < size; ++i) {
            if (!std::isfinite(x[i])) {
                throw py::value_error(name + position(argument.shape, i) +
                                      " is not finite: " + shown(x[i]));
            }
        }
        return argument;
    }
    // Any other real type is read as a double and rounded to the nearest float.
    const auto wide = py::array_t<double, py::array::c_style | py::array::forcecast>::ensure(array);
    argument.values = py::array_t<float, py::array::c_style>(argument.shape);
    const double* x = wide.data();
    float* out = argument.values.mutable_data();
    for (std::size_t i = 0; i < size; ++i) {
        // Tested before the cast and again after it, to tell two errors apart: an infinity or NaN
        // was passed as such, while 1e39 is finite as a double and becomes infinite only as a
        // float.
        if (!std::isfinite(x[i])) {
            throw py::value_error(name + position(argument.shape, i) +
                                  " is not finite: " + shown(x[i]));
        }
        out[i] = static_cast<float>(x[i]);
        if (!std::isfinite(out[i])) {
            throw py::value_error(name + position(argument.shape, i) +
                                  " is beyond the range of float32: " + shown(x[i]));
        }
    }
    return argument;
}

IntegerArgument integerArgument(py::handle value, const std::string& name) {
    if (py::isinstance<py::bool_>(value)) {
        throw py::type_error(name + " must be an integer or an array of integers, not bool");
    }
    if (PyLong_Check(value.ptr()) != 0) {
        // An int beyond int64 is out of range, not of another type.
        int overflow = 0;
        // Only the overflow flag matters here. Without this test 2**70 would become an array of
        // objects and be reported as a wrong type; 2**40 passes and is refused by the range check
        // further down.
        PyLong_AsLongLongAndOverflow(value.ptr(), &overflow);
        if (overflow != 0) {
            throw py::value_error(name +
                                  " is out of range: " + std::string(py::str(value)).substr(0, 40));
        }
    }
    const py::array array = asArray(value, name);
    const char kind = array.dtype().kind();
    // The kind decides, not the value: 2.0 is refused although it is whole.
    if (kind != 'i' && kind != 'u') {
        throw py::type_error(name + " must be an integer or an array of integers, not " +
                             described(value, array));
    }
    IntegerArgument argument = emptyArgument<std::int32_t>(value, array, name);
    const auto size = static_cast<std::size_t>(array.size());
    argument.values = py::array_t<std::int32_t, py::array::c_style>(argument.shape);
    std::int32_t* out = argument.values.mutable_data();
    // Unsigned 64-bit values beyond the signed range are refused as well.
    if (kind == 'u' && array.dtype().itemsize() == 8) {
        // Read as int64, 2**64 - 1 would wrap to -1 and pass the range check below, so these
        // values are compared while still unsigned.
        const auto wide =
            py::array_t<std::uint64_t, py::array::c_style | py::array::forcecast>::ensure(array);
        for (std::size_t i = 0; i < size; ++i) {
            if (wide.data()[i] > static_cast<std::uint64_t>(INT32_MAX)) {
                throw py::value_error(name + position(argument.shape, i) +
                                      " is out of range: " + std::to_string(wide.data()[i]));
            }
            out[i] = static_cast<std::int32_t>(wide.data()[i]);
        }
        return argument;
    }
    // Every integer type left at this point, uint32 included, fits in int64 without a change of
    // value.
    const auto wide =
        py::array_t<std::int64_t, py::array::c_style | py::array::forcecast>::ensure(array);
    for (std::size_t i = 0; i < size; ++i) {
        const std::int64_t n = wide.data()[i];
        if (n < INT32_MIN || n > INT32_MAX) {
            throw py::value_error(name + position(argument.shape, i) +
                                  " is out of range: " + std::to_string(n));
        }
        out[i] = static_cast<std::int32_t>(n);
    }
    return argument;
}

std::int32_t integerScalar(py::handle value, const std::string& name) {
    // NumPy's bool is a type of its own, not a subclass of Python's, so both are tested.
    const bool isBool =
        py::isinstance<py::bool_>(value) || py::isinstance(value, numpy().attr("bool_"));
    if (isBool || PyIndex_Check(value.ptr()) == 0) {
        throw py::type_error(name + " must be an integer, not " + typeName(value));
    }
    // PyNumber_Index returns a new reference, hence the steal, and turns a NumPy integer into a
    // Python int. It is null when the object's __index__ raised, and that error is passed on.
    const py::object index = py::reinterpret_steal<py::object>(PyNumber_Index(value.ptr()));
    if (!index) throw py::error_already_set();
    int overflow = 0;
    const long long n = PyLong_AsLongLongAndOverflow(index.ptr(), &overflow);
    // On overflow n is -1, which lies within the range, so the flag has to be tested as well.
    if (overflow != 0 || n < INT32_MIN || n > INT32_MAX) {
        throw py::value_error(name + " is out of range: " + std::string(py::str(index)));
    }
    return static_cast<std::int32_t>(n);
}

Broadcast::Broadcast(std::span<const Input> inputs) {
    std::size_t axes = 0;
    for (const Input& input : inputs) axes = std::max(axes, input.shape->size());
    shape_.assign(axes, 1);
    // The name of the input that set each axis, to name both sides of a clash.
    std::vector<const Input*> owner(axes, nullptr);
    for (const Input& input : inputs) {
        // Shapes are aligned at their last axes: beside (2, 3), an input of shape (3,) has lead 1
        // and its only axis meets the 3.
        const std::size_t lead = axes - input.shape->size();
        for (std::size_t i = 0; i < input.shape->size(); ++i) {
            const py::ssize_t n = (*input.shape)[i];
            py::ssize_t& common = shape_[lead + i];
            if (n == common || n == 1) continue;
            // An axis leaves 1 only together with its owner being set, so the owner is not null
            // here. A length of 0 replaces 1 like any other length, but clashes with 3.
            if (common != 1) {
                throw py::value_error("the shapes of " + *owner[lead + i]->name + " " +
                                      shapeText(*owner[lead + i]->shape) + " and " + *input.name +
                                      " " + shapeText(*input.shape) + " do not broadcast together");
            }
            common = n;
            owner[lead + i] = &input;
        }
    }
    // With no axes the size stays 1, one element for scalars; an axis of length 0 makes it 0.
    for (const py::ssize_t n : shape_) size_ *= static_cast<std::size_t>(n);

    for (const Input& input : inputs) {
        std::vector<py::ssize_t> steps(axes, 0);
        const std::size_t lead = axes - input.shape->size();
        py::ssize_t stride = 1;
        for (std::size_t i = input.shape->size(); i-- > 0;) {
            const py::ssize_t n = (*input.shape)[i];
            // An axis of length 1 keeps step 0, as do the missing leading axes, so the walk reads
            // the same value all along it. Shape (2, 1, 3) gives the steps 3, 0, 1, in elements
            // and not in bytes.
            if (n != 1) steps[lead + i] = stride;
            stride *= n;
        }
        steps_.push_back(std::move(steps));
    }
}

void TextColumn::set(std::size_t element, std::string_view text) {
    if (text.empty()) {
        index_[element] = 0;
        return;
    }
    const auto found = std::find(distinct_.begin(), distinct_.end(), text);
    // For a new text `found` is the end, so the index equals the place emplace_back is about to
    // fill. It must be computed first, because adding to the vector invalidates the iterator.
    index_[element] = static_cast<std::uint32_t>(found - distinct_.begin());
    if (found == distinct_.end()) distinct_.emplace_back(text);
}

py::array TextColumn::toArray(const std::vector<py::ssize_t>& shape) const {
    // At least 1, so that a column of empty texts still has room for one character per element.
    std::size_t width = 1;
    for (const std::string& text : distinct_) width = std::max(width, text.size());
    py::array array(py::dtype("<U" + std::to_string(width)), shape);
    // NumPy's str arrays hold UCS-4 code points padded with zeros; the texts
    // are ASCII.
    auto* out = static_cast<std::uint32_t*>(array.mutable_data());
    // The shape must hold exactly index_.size() elements, as this and the loop below write that
    // many. Zeroing first supplies the padding: with width 5, element 2 starts at 10, and a text
    // of 3 characters leaves 13 and 14 zero.
    std::memset(out, 0, index_.size() * width * sizeof(std::uint32_t));
    for (std::size_t i = 0; i < index_.size(); ++i) {
        const std::string& text = distinct_[index_[i]];
        for (std::size_t c = 0; c < text.size(); ++c) {
            out[i * width + c] = static_cast<unsigned char>(text[c]);
        }
    }
    return array;
}

#if defined(__linux__) && defined(MAP_POPULATE)
namespace {

// A column of a megabyte or more (a quarter of a million states) is mapped
// on its own with all its pages at once: a call writes each column once, and
// the page faults of those first writes, one per 4 KiB, are much of the time
// a call adds to the calculation; one call of the kernel maps them instead.
constexpr std::size_t mappedFrom = std::size_t{1} << 20;

}  // namespace

void* allocateColumn(std::size_t bytes) {
    // The size alone tells which way the memory was obtained, so ColumnMemory must test the same
    // threshold on the same byte count to release it the matching way.
    if (bytes < mappedFrom) return ::operator new(bytes == 0 ? 1 : bytes);
    void* data = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (data == MAP_FAILED) throw std::bad_alloc();
    return data;
}

void ColumnMemory::operator()(void* data) const {
    if (bytes < mappedFrom) {
        ::operator delete(data);
    } else {
        ::munmap(data, bytes);
    }
}
#else
void* allocateColumn(std::size_t bytes) {
    return ::operator new(bytes == 0 ? 1 : bytes);
}

void ColumnMemory::operator()(void* data) const {
    ::operator delete(data);
}
#endif

bool SignalCheck::stop(void* context) {
    auto* check = static_cast<SignalCheck*>(context);
    const py::gil_scoped_acquire held;
    // Each call overwrites `raised`. The exception stays pending in the interpreter after the lock
    // is given back on return.
    check->raised = PyErr_CheckSignals() != 0;
    return check->raised;
}

py::array filledView(py::object value, py::dtype dtype, const std::vector<py::ssize_t>& shape) {
    const py::module_ np = numpy();
    const py::object one = np.attr("array")(value, dtype);
    py::tuple axes(shape.size());
    for (std::size_t i = 0; i < shape.size(); ++i) axes[i] = py::int_(shape[i]);
    // The view repeats the single value with strides of 0, so its memory does not grow with the
    // shape, and it keeps `one` alive as its base.
    return np.attr("broadcast_to")(one, axes);
}

// A code is the text's position in the table, and texts are only ever appended, so codes given out
// stay valid. The last one is 65535: once the table holds 65536 texts, a known text is still found
// but a new one throws.
std::uint16_t TextCodes::codeOf(std::string_view text) {
    const auto found = std::find(distinct_.begin(), distinct_.end(), text);
    if (found != distinct_.end()) return static_cast<std::uint16_t>(found - distinct_.begin());
    // The texts are the fits' warnings, the solver's messages and a few
    // lists of names: far fewer than the codes can number.
    if (distinct_.size() > UINT16_MAX) throw std::length_error("h2oprops: too many texts");
    distinct_.emplace_back(text);
    return static_cast<std::uint16_t>(distinct_.size() - 1);
}

void TextCodes::newStatic(std::string_view text) {
    // Only the view is kept, not the characters, so the text must outlive this object.
    // setStaticRun returns last_ whenever the same view comes again, which is why a column filled
    // that way must not have last_ changed by the other setters.
    lastStatic_ = text;
    // The same characters may sit at another address; the current code is then kept without a
    // search.
    if (text != distinct_[last_]) last_ = codeOf(text);
}

std::uint16_t TextCodes::lineCode(const MessageLine& line) {
    for (const auto& [known, code] : lines_) {
        if (sameLine(known, line)) return code;
    }
    // Lines that differ only in their outer blanks are separate entries in lines_, but codeOf
    // gives them the same code.
    const std::uint16_t code = codeOf(withoutBlanks(line.view()));
    lines_.emplace_back(line, code);
    return code;
}

void TextCodes::setList(std::size_t element, std::span<const std::string_view> list,
                        std::string_view separator) {
    codes_.set(element, listCode(list, separator));
}

std::uint16_t TextCodes::listCode(std::span<const std::string_view> list,
                                  std::string_view separator) {
    if (list.empty()) return 0;
    const auto sameTexts = [&list](const std::vector<std::string_view>& known) {
        return std::equal(known.begin(), known.end(), list.begin(), list.end(),
                          [](std::string_view a, std::string_view b) {
                              // Comparing addresses is quick and cannot split a text in two: equal
                              // texts held elsewhere are joined again, and codeOf finds the code
                              // they already have. It does require that the characters at a known
                              // address never change.
                              return a.data() == b.data() && a.size() == b.size();
                          });
    };
    const auto found = std::find_if(lists_.begin(), lists_.end(),
                                    [&](const auto& known) { return sameTexts(known.first); });
    if (found != lists_.end()) return found->second;
    std::string joined;
    for (const std::string_view text : list) {
        // No separator is written while the result is empty, so empty texts at the front leave no
        // trace, whereas one further on still gets its separator.
        if (!joined.empty()) joined += separator;
        joined += text;
    }
    const std::uint16_t code = codeOf(joined);
    lists_.emplace_back(std::vector<std::string_view>(list.begin(), list.end()), code);
    return code;
}

py::tuple TextCodes::texts() const {
    // Entry i is the text of code i, the order textsOf relies on when it indexes by code.
    py::tuple texts(distinct_.size());
    for (std::size_t i = 0; i < distinct_.size(); ++i) texts[i] = py::str(distinct_[i]);
    return texts;
}

py::array textsOf(const py::array& codes, const py::tuple& texts) {
    const py::module_ np = numpy();
    const py::object table = np.attr("array")(py::list(texts), "str");
    // Flattened first, since indexing with an array of no axes would give a single str instead of
    // an array; the shape is put back afterwards.
    const py::object flat = codes.attr("reshape")(-1);
    return table[flat].attr("reshape")(codes.attr("shape"));
}

// Lines are split but not joined, so each paragraph must come as one long line. Empty lines
// between paragraphs stay, and newlines at the very end are dropped.
std::string wrapped(std::string_view text) {
    constexpr std::size_t width = 76;
    std::string out;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.front() == ' ') {
            out.append(line).push_back('\n');
            continue;
        }
        while (line.size() > width) {
            // The search starts at index 76, so a blank there still leaves a full line of 76
            // characters before it.
            std::size_t cut = line.rfind(' ', width);
            if (cut == std::string_view::npos || cut == 0) cut = line.find(' ');
            // A word longer than the width is not broken: the cut moves to the first blank after
            // it, and with no blank left the rest goes out whole.
            if (cut == std::string_view::npos) break;
            out.append(line.substr(0, cut)).push_back('\n');
            line = line.substr(cut + 1);
        }
        out.append(line).push_back('\n');
    }
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

py::object float32Scalar(float x) {
    // Every float is exact as a double, so NumPy's rounding back to float32 returns the same
    // value.
    return numpy().attr("float32")(static_cast<double>(x));
}

}  // namespace h2oprops::python
