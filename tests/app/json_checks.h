// Reading an answer of h2oprops-eval in a test: one JSON value per line, and
// members that must be there.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "app/json_reader.h"

namespace h2oprops::testing {

inline JsonValue parsed(const std::string& line) {
    const std::optional<JsonValue> value = JsonReader::parse(line);
    EXPECT_TRUE(value.has_value()) << "not one JSON value: " << line;
    return value.value_or(JsonValue{});
}

inline const JsonValue& member(const JsonValue& object, std::string_view key) {
    static const JsonValue missing;
    const JsonValue* found = object.find(key);
    EXPECT_NE(found, nullptr) << "no member " << key;
    return found != nullptr ? *found : missing;
}

}  // namespace h2oprops::testing
