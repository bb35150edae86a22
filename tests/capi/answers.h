// The table of keyword requests every door answers, h2oprops-eval's answers to
// them, and the comparison of a door's printed answer ("name value" lines)
// with those, bit for bit.
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/eval_support.h"
#include "app/json_reader.h"

namespace h2oprops::testing {

/// The requests of tests/capi/requests.txt, without comments.
inline std::vector<std::string> tableRequests() {
    std::ifstream file(H2O_SOURCE_DIR "/tests/capi/requests.txt");
    std::vector<std::string> requests;
    for (std::string line; std::getline(file, line);) {
        if (!line.empty() && line[0] != '#') requests.push_back(line);
    }
    return requests;
}

/// h2oprops-eval's JSON answer to each request as a state request, in order.
inline std::vector<JsonValue> evalAnswers(const std::vector<std::string>& requests) {
    std::string input;
    for (const std::string& request : requests) input += "state " + request + "\n";
    const ProgramRun run = runEval(input);
    std::vector<JsonValue> answers;
    for (const std::string& line : run.lines) {
        std::optional<JsonValue> value = JsonReader::parse(line);
        EXPECT_TRUE(value) << line;
        if (value) answers.push_back(*value);
    }
    EXPECT_EQ(answers.size(), requests.size()) << run.error;
    return answers;
}

/// A door's answer: the value text of each field by name.
using PrintedFields = std::map<std::string, std::string>;

inline std::uint32_t floatBits(const std::string& text) {
    return std::bit_cast<std::uint32_t>(std::strtof(text.c_str(), nullptr));
}

/// The text a door prints for a list of names: joined by blanks.
inline std::string joinedItems(const JsonValue& array, std::string_view separator = " ") {
    std::string out;
    for (const JsonValue& item : array.items) {
        if (!out.empty()) out += separator;
        out += item.text;
    }
    return out;
}

/// Every field of h2oprops-eval's answer printed alike by the door: numbers as
/// the same float (9 significant digits hold a float exactly), booleans as 1
/// or 0, texts as written, lists of names joined by blanks. Extra fields of
/// the door are not looked at.
inline void expectSameAnswer(const JsonValue& eval, const PrintedFields& printed,
                             const std::string& what) {
    SCOPED_TRACE(what);
    auto compare = [&](const std::string& name, const JsonValue& value) {
        const auto at = printed.find(name);
        if (at == printed.end()) {
            ADD_FAILURE() << name << " is missing";
            return;
        }
        const std::string& got = at->second;
        switch (value.kind) {
            case JsonValue::Kind::Number:
                EXPECT_EQ(floatBits(got), floatBits(value.text))
                    << name << ": " << got << " against " << value.text;
                break;
            case JsonValue::Kind::Null:  // JSON has no NaN or infinity
                EXPECT_FALSE(std::isfinite(std::strtof(got.c_str(), nullptr)))
                    << name << ": " << got;
                break;
            case JsonValue::Kind::Boolean:
                EXPECT_EQ(floatBits(got), floatBits(value.boolean ? "1" : "0"))
                    << name << ": " << got;
                break;
            case JsonValue::Kind::String:
                EXPECT_EQ(got, value.text) << name;
                break;
            case JsonValue::Kind::Array:
                // The range warnings hold blanks of their own.
                EXPECT_EQ(got, joinedItems(value, name == "warnings" ? "; " : " ")) << name;
                break;
            default:
                ADD_FAILURE() << name << " has an unexpected kind";
        }
    };
    for (const JsonMember& member : eval.members) {
        // The JSON form's own list of the values it wrote as null, and the
        // place of the request in the input, which belongs to the batch run.
        if (member.name == "nonFinite" || member.name == "line" || member.name == "file") continue;
        if (member.value.kind == JsonValue::Kind::Object) {
            for (const JsonMember& inner : member.value.members) {
                if (inner.name != "nonFinite") compare(inner.name, inner.value);
            }
        } else {
            compare(member.name, member.value);
        }
    }
}

/// "name value" lines as printed fields (the value is the rest of the line).
inline PrintedFields printedFields(const std::vector<std::string>& lines) {
    PrintedFields fields;
    for (const std::string& line : lines) {
        const std::size_t blank = line.find(' ');
        if (blank == std::string::npos) {
            fields[line] = "";
        } else {
            fields[line.substr(0, blank)] = line.substr(blank + 1);
        }
    }
    return fields;
}

/// A batched door's output, "request TEXT" before each answer and "refused
/// REASON" for a refusal, compared with h2oprops-eval request by request.
inline void expectSameAnswers(const std::vector<std::string>& lines, const std::string& door) {
    const std::vector<std::string> requests = tableRequests();
    const std::vector<JsonValue> answers = evalAnswers(requests);
    std::vector<std::vector<std::string>> blocks;
    std::vector<std::string> seen;
    for (const std::string& line : lines) {
        if (line.rfind("request ", 0) == 0) {
            seen.push_back(line.substr(8));
            blocks.emplace_back();
        } else if (!blocks.empty()) {
            blocks.back().push_back(line);
        }
    }
    ASSERT_EQ(seen, requests) << door;
    for (std::size_t i = 0; i < answers.size() && i < blocks.size(); ++i) {
        const std::string what = door + ": " + requests[i];
        if (const JsonValue* error = answers[i].find("error")) {
            ASSERT_EQ(blocks[i].size(), 1u) << what;
            EXPECT_EQ(blocks[i][0], "refused " + error->text) << what;
        } else {
            expectSameAnswer(answers[i], printedFields(blocks[i]), what);
        }
    }
}

}  // namespace h2oprops::testing
