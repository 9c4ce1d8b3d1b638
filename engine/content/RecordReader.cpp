/*
 * Turns the fields of a JSON object into typed values, giving a default and logging a complaint
 * where a value is absent or wrong. The scalar getters go through Read, which finds the value with
 * Field, hands it to a small converter such as ReadInt and reports what that returns. Nested
 * readers carry a longer name prefix but share one Shared block, so an error deep in a record also
 * makes the outer reader's Ok() false. Types are tested before a value is taken out, because the
 * library's conversions throw on a wrong type.
 */
#include "engine/content/RecordReader.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/log/Log.h"

namespace engine {
using nlohmann::json;

namespace {

// Static because readers keep its address after the call that needed it has returned.
const json& EmptyObject() {
    static const json value = json::object();
    return value;
}

const json& EmptyArray() {
    static const json value = json::array();
    return value;
}

// The unsigned test must come first, since is_number_integer is true for unsigned values too:
// 18446744073709551615 read as a signed 64-bit value would become -1 and pass. That branch does
// not look at lo, so lo must not be above zero.
bool FitsInt(const json& v, std::int64_t lo, std::int64_t hi) {
    if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= static_cast<std::uint64_t>(hi);
    if (v.is_number_integer()) return v.get<std::int64_t>() >= lo && v.get<std::int64_t>() <= hi;
    return false;
}

}  // namespace

RecordReader::RecordReader(const json& record, std::string file, std::string context)
    : json_(&record), shared_(std::make_shared<Shared>(Shared{std::move(file), std::move(context), 0})) {
    if (!record.is_object()) {
        Error(fmt::format("must be an object, not {}", record.type_name()));
        // With the empty object and silent_ set, later required reads give their defaults without
        // one more complaint per field.
        json_ = &EmptyObject();
        silent_ = true;
    }
}

// For nested readers. A silent reader always sits on the empty object, so silence hides missing
// fields only, never a value of the wrong type.
RecordReader::RecordReader(const json* json, std::shared_ptr<Shared> shared, std::string prefix, bool silent)
    : json_(json), shared_(std::move(shared)), prefix_(std::move(prefix)), silent_(silent) {}

// Does not look at silent_, so a problem the loader reports itself is logged and counted even on a
// silent reader.
void RecordReader::Error(std::string_view problem) {
    ++shared_->errors;
    if (shared_->context.empty())
        Log::Error(fmt::format("[Content] {}: {}", shared_->file, problem));
    else
        Log::Error(fmt::format("[Content] {}: {}: {}", shared_->file, shared_->context, problem));
}

// On a nested reader with prefix_ "Cost.", the field "Base" is reported as 'Cost.Base'.
void RecordReader::Error(std::string_view field, std::string_view problem) {
    Error(fmt::format("field '{}{}' {}", prefix_, field, problem));
}

bool RecordReader::Has(std::string_view field) const {
    auto it = json_->find(field);
    return it != json_->end() && !it->is_null();
}

// The result points into the caller's JSON, so it is good only while that stays alive and
// unchanged.
const json* RecordReader::Field(std::string_view field, bool required) {
    auto it = json_->find(field);
    if (it != json_->end() && !it->is_null()) return &*it;
    if (required && !silent_) Error(field, "is missing");
    return nullptr;
}

// An absent optional field gives def and leaves the error count alone; a present but bad one gives
// def and raises it. With Int("MaxLevel", 1) and the JSON value "5", ReadInt complains about the
// string, 1 comes back and Ok() turns false.
template <class T, class ReadFn>
T RecordReader::Read(std::string_view field, bool required, T def, ReadFn read) {
    const json* v = Field(field, required);
    if (!v) return def;
    T out{};
    if (const char* problem = read(*v, out)) {
        Error(field, problem);
        return def;
    }
    return out;
}

namespace {

// Each returns the complaint, or null when the value was read.
const char* ReadString(const json& v, std::string& out) {
    if (!v.is_string()) return "must be a string";
    out = v.get<std::string>();
    return nullptr;
}
// A number written as 3.0 is stored as floating point and is refused here, even though its value
// is whole.
const char* ReadInt(const json& v, int& out) {
    if (!v.is_number_integer()) return "must be an integer";
    if (!FitsInt(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()))
        return "is out of range for a 32-bit integer";
    out = v.get<int>();
    return nullptr;
}
// Only an unsigned value above 9223372036854775807 can fail the range test, as every signed one
// fits.
const char* ReadInt64(const json& v, std::int64_t& out) {
    if (!v.is_number_integer()) return "must be an integer";
    if (!FitsInt(v, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()))
        return "is out of range for a 64-bit integer";
    out = v.get<std::int64_t>();
    return nullptr;
}
// Integers are accepted too; those beyond 2^53 may be rounded.
const char* ReadDouble(const json& v, double& out) {
    if (!v.is_number()) return "must be a number";
    out = v.get<double>();
    return nullptr;
}
const char* ReadFloat(const json& v, float& out) {
    if (!v.is_number()) return "must be a number";
    // Compared as a double before narrowing, because converting a value outside float's range is
    // undefined. 1e39 is refused here.
    if (std::fabs(v.get<double>()) > std::numeric_limits<float>::max()) return "is out of range for a float";
    out = static_cast<float>(v.get<double>());
    return nullptr;
}
const char* ReadBool(const json& v, bool& out) {
    if (!v.is_boolean()) return "must be true or false";
    out = v.get<bool>();
    return nullptr;
}

}  // namespace

std::string RecordReader::String(std::string_view field) {
    return Read<std::string>(field, true, "", ReadString);
}
std::string RecordReader::String(std::string_view field, std::string def) {
    return Read<std::string>(field, false, std::move(def), ReadString);
}
int RecordReader::Int(std::string_view field) { return Read<int>(field, true, 0, ReadInt); }
int RecordReader::Int(std::string_view field, int def) { return Read<int>(field, false, def, ReadInt); }
std::int64_t RecordReader::Int64(std::string_view field) {
    return Read<std::int64_t>(field, true, 0, ReadInt64);
}
std::int64_t RecordReader::Int64(std::string_view field, std::int64_t def) {
    return Read<std::int64_t>(field, false, def, ReadInt64);
}
float RecordReader::Float(std::string_view field) {
    return Read<float>(field, true, 0.0f, ReadFloat);
}
float RecordReader::Float(std::string_view field, float def) {
    return Read<float>(field, false, def, ReadFloat);
}
double RecordReader::Double(std::string_view field) {
    return Read<double>(field, true, 0.0, ReadDouble);
}
double RecordReader::Double(std::string_view field, double def) {
    return Read<double>(field, false, def, ReadDouble);
}
bool RecordReader::Bool(std::string_view field) {
    return Read<bool>(field, true, false, ReadBool);
}
bool RecordReader::Bool(std::string_view field, bool def) {
    return Read<bool>(field, false, def, ReadBool);
}

// Bad elements are dropped but still counted as errors: ["a", 3, "b"] under "Tags" gives a and b,
// with a complaint about 'Tags[1]'. The index is the position in the JSON, not in the result.
std::vector<std::string> RecordReader::ReadStrings(std::string_view field, bool required) {
    std::vector<std::string> out;
    const json* v = Field(field, required);
    if (!v) return out;
    if (!v->is_array()) {
        Error(field, "must be an array of strings");
        return out;
    }
    for (std::size_t i = 0; i < v->size(); ++i) {
        const json& element = (*v)[i];
        if (element.is_string())
            out.push_back(element.get<std::string>());
        else
            Error(fmt::format("{}[{}]", field, i), "must be a string");
    }
    return out;
}

std::vector<std::string> RecordReader::StringArray(std::string_view field) { return ReadStrings(field, true); }
std::vector<std::string> RecordReader::StringArray(std::string_view field, OptionalField) {
    return ReadStrings(field, false);
}

// A missing or mistyped object costs one error; the reader returned for it is silent, so its own
// required fields add none.
RecordReader RecordReader::Object(std::string_view field) {
    const json* v = Field(field, true);
    if (v && !v->is_object()) {
        Error(field, "must be an object");
        v = nullptr;
    }
    std::string prefix = fmt::format("{}{}.", prefix_, field);
    return v ? RecordReader(v, shared_, std::move(prefix), silent_)
             : RecordReader(&EmptyObject(), shared_, std::move(prefix), true);
}

RecordReader RecordReader::Object(std::string_view field, OptionalField) {
    const json* v = Field(field, false);
    if (v && !v->is_object()) {
        Error(field, "must be an object");
        v = nullptr;
    }
    std::string prefix = fmt::format("{}{}.", prefix_, field);
    // An absent optional object means "all defaults": reading it reports nothing.
    return RecordReader(v ? v : &EmptyObject(), shared_, std::move(prefix), silent_ || v == nullptr);
}

// The readers point at elements inside the array and share ownership of the error block, so they
// may outlive this reader but not the JSON.
std::vector<RecordReader> RecordReader::ReadObjects(std::string_view field, bool required) {
    std::vector<RecordReader> out;
    const json* v = Field(field, required);
    if (!v) return out;
    if (!v->is_array()) {
        Error(field, "must be an array of objects");
        return out;
    }
    for (std::size_t i = 0; i < v->size(); ++i) {
        std::string name = fmt::format("{}[{}]", field, i);
        if ((*v)[i].is_object())
            out.push_back(RecordReader(&(*v)[i], shared_, fmt::format("{}{}.", prefix_, name), silent_));
        else
            Error(name, "must be an object");
    }
    return out;
}

std::vector<RecordReader> RecordReader::Objects(std::string_view field) { return ReadObjects(field, true); }
std::vector<RecordReader> RecordReader::Objects(std::string_view field, OptionalField) {
    return ReadObjects(field, false);
}

// Only the array itself is checked; the caller must test each element's type before converting it.
const json& RecordReader::Array(std::string_view field) {
    const json* v = Field(field, true);
    if (v && !v->is_array()) {
        Error(field, "must be an array");
        v = nullptr;
    }
    // Both sides are lvalues of the same type, so this binds to the real array and not to a
    // temporary copy.
    return v ? *v : EmptyArray();
}

const json& RecordReader::Array(std::string_view field, OptionalField) {
    const json* v = Field(field, false);
    if (v && !v->is_array()) {
        Error(field, "must be an array");
        v = nullptr;
    }
    return v ? *v : EmptyArray();
}

// Gives -1 when the field is absent, not a string or unknown, which Enum turns into its default;
// only the last two are errors. Matching is exact, including case, and the first of two equal
// names wins.
int RecordReader::EnumIndex(std::string_view field, std::span<const std::string_view> names) {
    const json* v = Field(field, false);
    if (!v) return -1;
    if (!v->is_string()) {
        Error(field, "must be a string naming a value");
        return -1;
    }
    // get_ref throws on any other type, so the string test above has to stay ahead of it.
    const std::string& text = v->get_ref<const std::string&>();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == text) return static_cast<int>(i);
    Error(field, fmt::format("has the unknown value '{}' (expected one of: {})", text, fmt::join(names, ", ")));
    return -1;
}

}  // namespace engine
