#pragma once
// How the pack loaders name a record in their errors: by its own name field
// when it has one ("skill 'rod_1'"), else by its position ("skill #3").
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"

inline std::string RecordContext(const nlohmann::json& record, std::string_view kind, const char* nameField, int index,
                                 bool emptyNameCounts = true) {
    if (record.is_object()) {
        auto name = record.find(nameField);
        if (name != record.end() && name->is_string()) {
            const std::string& text = name->get_ref<const std::string&>();
            if (emptyNameCounts || !text.empty()) return std::string(kind) + " '" + text + "'";
        }
    }
    return std::string(kind) + " #" + std::to_string(index);
}

// False, with the error logged, for a record that is not a JSON object.
inline bool IsObjectRecord(const nlohmann::json& record, std::string_view file, std::string_view context) {
    if (record.is_object()) return true;
    engine::Log::Error("[Content] " + std::string(file) + ": " + std::string(context) + ": must be an object");
    return false;
}

// Every value 0..count-1 of an enumeration with the name content spells it by,
// as RecordReader::Enum takes them.
template <class E, class NameOf>
std::vector<std::pair<std::string_view, E>> EnumNames(int count, NameOf nameOf) {
    std::vector<std::pair<std::string_view, E>> names;
    names.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) names.emplace_back(nameOf(static_cast<E>(i)), static_cast<E>(i));
    return names;
}
