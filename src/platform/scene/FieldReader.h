#pragma once
// Reads a component's fields from its scene or prefab entry. When a component reads its fields
// through a FieldReader, the loader reports every field no reader took as unknown, so a mistyped
// name in a layout file is an error instead of a value silently ignored. A component that takes
// no fields at all (the default Deserialize) has every field given to it reported; one that reads
// the json itself checks its own.
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Vector3.h"

namespace hl {

// A field of the wrong type or value. The loader puts the file and object in front of the text.
class FieldError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class FieldReader {
public:
    explicit FieldReader(const nlohmann::json& fields);

    // Each Read leaves `out` as it was when the field is absent and tells whether it was there.
    bool Read(std::string_view key, float& out);
    bool Read(std::string_view key, int& out);
    bool Read(std::string_view key, bool& out);
    bool Read(std::string_view key, std::string& out);
    bool Read(std::string_view key, Vector2& out);  // [x, y]
    bool Read(std::string_view key, Vector3& out);  // [x, y, z]

    // One of the given names, stored as its value.
    template <class E>
    bool ReadEnum(std::string_view key, E& out, std::initializer_list<std::pair<std::string_view, E>> names) {
        std::string text;
        if (!Read(key, text)) return false;
        std::string known;
        for (const auto& [name, value] : names) {
            if (name == text) {
                out = value;
                return true;
            }
            known += (known.empty() ? "" : ", ") + std::string(name);
        }
        throw FieldError("field \"" + std::string(key) + "\" is \"" + text + "\", not one of " + known);
    }

    // The raw value, counted as read; null when absent. For shapes the Reads do not cover.
    const nlohmann::json* Take(std::string_view key);

private:
    const nlohmann::json& fields_;
};

// Watches how one entry's fields are read; the loader opens one around Deserialize. Readers over
// any other json object are not watched.
class FieldUseScope {
public:
    explicit FieldUseScope(const nlohmann::json& fields);
    ~FieldUseScope();
    FieldUseScope(const FieldUseScope&) = delete;
    FieldUseScope& operator=(const FieldUseScope&) = delete;

    // The keys that are unknown: those no FieldReader took when one was used, all of them when
    // the component takes no fields, none when it read the json itself. In the entry's order.
    std::vector<std::string> Unknown() const;
    // Same, ignoring how the fields were read: the keys no FieldReader took.
    std::vector<std::string> Unread() const;

    // Component's default Deserialize says it takes no fields.
    static void NoteNoFields(const nlohmann::json& fields);

private:
    friend class FieldReader;
    static FieldUseScope* watching(const nlohmann::json& fields);
    static void Note(const nlohmann::json& fields, std::string_view key);

    const nlohmann::json& fields_;
    std::vector<std::string> read_;
    bool readerUsed_ = false;
    bool noFields_ = false;
    FieldUseScope* outer_;
};

}  // namespace hl
