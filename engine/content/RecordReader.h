#pragma once
// A checked reader over one content record (a JSON object). Every complaint
// names the file, the record and the field, is logged once as an error, and
// the read returns the default, so loaders read straight through and ask Ok()
// at the end:
//
//   RecordReader r(json, "Skills.json", "skill 'rod_1'");
//   std::string id = r.String("ID");              // required
//   int maxLevel  = r.Int("MaxLevel", 1);         // optional: missing -> 1
//   auto type = r.Enum("bonusType", {{"Speed", Bonus::Speed}}, Bonus::None);
//   for (RecordReader cost : r.Objects("Costs")) cost.Double("Base");
//   if (!r.Ok()) ...skip the record...
//
//   -> "[Content] Skills.json: skill 'rod_1': field 'MaxLevel' must be an integer"
//
// A call without a default (or without Optional) makes the field required: a
// missing field is an error and the read gives the type's empty value. With a
// default the field may be absent; a present field of the wrong type is always
// an error. JSON null counts as absent. Nested readers (Object, Objects) name
// their fields as "Cost.Base" or "Costs[2].Base" and share one error count with
// the reader they came from. A reader over a missing or malformed nested object
// reads defaults silently, since that object was already reported.
//
// The reader points at the JSON it was given; keep that alive while reading.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class RecordReader {
public:
    struct OptionalField {
        explicit constexpr OptionalField() = default;
    };
    static constexpr OptionalField Optional{};

    RecordReader(const nlohmann::json& record, std::string file, std::string context = "");

    bool Ok() const { return shared_->errors == 0; }
    int ErrorCount() const { return shared_->errors; }
    bool Has(std::string_view field) const;
    const nlohmann::json& Json() const { return *json_; }
    const std::string& File() const { return shared_->file; }
    const std::string& Context() const { return shared_->context; }

    std::string String(std::string_view field);
    std::string String(std::string_view field, std::string def);
    int Int(std::string_view field);
    int Int(std::string_view field, int def);
    std::int64_t Int64(std::string_view field);
    std::int64_t Int64(std::string_view field, std::int64_t def);
    float Float(std::string_view field);
    float Float(std::string_view field, float def);
    double Double(std::string_view field);
    double Double(std::string_view field, double def);
    bool Bool(std::string_view field);
    bool Bool(std::string_view field, bool def);
    // Elements that are not strings are reported and left out.
    std::vector<std::string> StringArray(std::string_view field);
    std::vector<std::string> StringArray(std::string_view field, OptionalField);

    RecordReader Object(std::string_view field);
    RecordReader Object(std::string_view field, OptionalField);
    // An array of objects; elements that are not objects are reported and left out.
    std::vector<RecordReader> Objects(std::string_view field);
    std::vector<RecordReader> Objects(std::string_view field, OptionalField);
    // The raw array (an empty one when missing or not an array).
    const nlohmann::json& Array(std::string_view field);
    const nlohmann::json& Array(std::string_view field, OptionalField);

    // A string naming one of `names`; missing gives `def` quietly, an unknown name
    // is reported with the accepted ones.
    template <class E>
    E Enum(std::string_view field, std::span<const std::pair<std::string_view, std::type_identity_t<E>>> names,
           E def);
    template <class E>
    E Enum(std::string_view field, std::initializer_list<std::pair<std::string_view, std::type_identity_t<E>>> names,
           E def) {
        return Enum<E>(field, std::span(names.begin(), names.size()), def);
    }

    // Reports a problem the loader found itself, in the same form:
    // r.Error("MaxLevel", "must be at least 1").
    void Error(std::string_view field, std::string_view problem);
    // A problem with the record as a whole.
    void Error(std::string_view problem);

private:
    struct Shared {
        std::string file;
        std::string context;
        int errors = 0;
    };

    RecordReader(const nlohmann::json* json, std::shared_ptr<Shared> shared, std::string prefix, bool silent);

    const nlohmann::json* json_;
    std::shared_ptr<Shared> shared_;
    std::string prefix_;  // "Cost." for a nested reader
    bool silent_ = false;

    // The field's value, or null when absent; reports a missing required field.
    const nlohmann::json* Field(std::string_view field, bool required);
    int EnumIndex(std::string_view field, std::span<const std::string_view> names);
    template <class T, class Read>
    T Read(std::string_view field, bool required, T def, Read read);
    std::vector<RecordReader> ReadObjects(std::string_view field, bool required);
    std::vector<std::string> ReadStrings(std::string_view field, bool required);
};

template <class E>
E RecordReader::Enum(std::string_view field,
                     std::span<const std::pair<std::string_view, std::type_identity_t<E>>> names, E def) {
    std::vector<std::string_view> labels;
    labels.reserve(names.size());
    for (const auto& n : names) labels.push_back(n.first);
    int index = EnumIndex(field, labels);
    return index < 0 ? def : names[static_cast<std::size_t>(index)].second;
}

}  // namespace engine
