/*
 * Reads typed values from a JSON object and records which keys were asked for, so that leftover
 * keys can be reported. The Read overloads go through Take, which notes the key in the scope
 * watching that object; a missing key gives false and leaves the output alone, a wrong kind throws
 * FieldError. Scopes form a stack per thread and are matched by the object's address, not its
 * content, so a reader on a copy is not recorded.
 */
#include "platform/scene/FieldReader.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace hl {
namespace {
// The innermost open scope of this thread; while it is null, noting a key does nothing.
thread_local FieldUseScope* t_scope = nullptr;

[[noreturn]] void wrongType(std::string_view key, const char* want, const nlohmann::json& got) {
    throw FieldError("field \"" + std::string(key) + "\" must be " + want + ", not " + got.dump());
}

float number(std::string_view key, const nlohmann::json& v) {
    if (!v.is_number()) wrongType(key, "a number", v);
    const double d = v.get<double>();
    // Checked as a double before narrowing: 1e39 is a fine double but lies beyond the float
    // maximum of about 3.4e38.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) wrongType(key, "a float", v);
    return static_cast<float>(d);
}

template <std::size_t N>
void numbers(std::string_view key, const nlohmann::json& v, float (&out)[N]) {
    // The wording covers only 2 and 3, the sizes used below; another N would need its own text.
    static const char* const want = N == 2 ? "an array of 2 numbers" : "an array of 3 numbers";
    if (!v.is_array() || v.size() != N) wrongType(key, want, v);
    for (std::size_t i = 0; i < N; ++i) {
        if (!v[i].is_number()) wrongType(key, want, v);
        out[i] = number(key, v[i]);
    }
}
}  // namespace

FieldReader::FieldReader(const nlohmann::json& fields) : fields_(fields) {
    // Null passes as having no fields: Take then finds nothing and each Read returns false.
    if (!fields_.is_object() && !fields_.is_null()) throw FieldError("fields must be an object, not " + fields_.dump());
    // Marks the scope even if no key is ever read, so Unknown can then report all of them.
    if (FieldUseScope* s = FieldUseScope::watching(fields_)) s->readerUsed_ = true;
}

const nlohmann::json* FieldReader::Take(std::string_view key) {
    if (!fields_.is_object()) return nullptr;
    auto it = fields_.find(key);
    if (it == fields_.end()) return nullptr;
    // Noted before the caller checks the kind, so a key with a wrong value still counts as read.
    // Keys that are absent are not noted.
    FieldUseScope::Note(fields_, key);
    return &*it;
}

bool FieldReader::Read(std::string_view key, float& out) {
    const nlohmann::json* v = Take(key);
    if (!v) return false;
    out = number(key, *v);
    return true;
}

bool FieldReader::Read(std::string_view key, int& out) {
    const nlohmann::json* v = Take(key);
    if (!v) return false;
    // A number written as 3.0 is stored as floating point and is refused here.
    if (!v->is_number_integer()) wrongType(key, "a whole number", *v);
    const auto n = v->get<std::int64_t>();
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) wrongType(key, "an int", *v);
    out = static_cast<int>(n);
    return true;
}

bool FieldReader::Read(std::string_view key, bool& out) {
    const nlohmann::json* v = Take(key);
    if (!v) return false;
    if (!v->is_boolean()) wrongType(key, "true or false", *v);
    out = v->get<bool>();
    return true;
}

bool FieldReader::Read(std::string_view key, std::string& out) {
    const nlohmann::json* v = Take(key);
    if (!v) return false;
    if (!v->is_string()) wrongType(key, "a text", *v);
    out = v->get<std::string>();
    return true;
}

bool FieldReader::Read(std::string_view key, Vector2& out) {
    const nlohmann::json* v = Take(key);
    if (!v) return false;
    float xy[2];
    // Fills a local array first, so a bad second element cannot leave the output half changed.
    numbers(key, *v, xy);
    out = {xy[0], xy[1]};
    return true;
}

bool FieldReader::Read(std::string_view key, Vector3& out) {
    const nlohmann::json* v = Take(key);
    if (!v) return false;
    float xyz[3];
    numbers(key, *v, xyz);
    out = {xyz[0], xyz[1], xyz[2]};
    return true;
}

// The previous scope is saved before this one takes its place, and the destructor puts it back.
// Scopes must therefore end in reverse order on the thread that opened them, as local variables
// do.
FieldUseScope::FieldUseScope(const nlohmann::json& fields) : fields_(fields), outer_(t_scope) { t_scope = this; }

FieldUseScope::~FieldUseScope() { t_scope = outer_; }

FieldUseScope* FieldUseScope::watching(const nlohmann::json& fields) {
    // Searches outwards, so a reader on an outer object is still recorded while a scope for a
    // nested one is open.
    for (FieldUseScope* s = t_scope; s; s = s->outer_)
        if (&s->fields_ == &fields) return s;
    return nullptr;
}

void FieldUseScope::Note(const nlohmann::json& fields, std::string_view key) {
    if (FieldUseScope* s = watching(fields))
        if (std::find(s->read_.begin(), s->read_.end(), key) == s->read_.end()) s->read_.emplace_back(key);
}

void FieldUseScope::NoteNoFields(const nlohmann::json& fields) {
    if (FieldUseScope* s = watching(fields)) s->noFields_ = true;
}

std::vector<std::string> FieldUseScope::Unknown() const {
    // With neither a reader nor a NoteNoFields call, nothing tells which keys were used, so none
    // is reported. Unread lists them regardless.
    if (!noFields_ && !readerUsed_) return {};
    return Unread();
}

std::vector<std::string> FieldUseScope::Unread() const {
    std::vector<std::string> out;
    if (!fields_.is_object()) return out;
    // If the object holds "size" and "colour" and only "size" was read, the result is "colour".
    for (const auto& [key, value] : fields_.items())
        if (std::find(read_.begin(), read_.end(), key) == read_.end()) out.push_back(key);
    return out;
}

}  // namespace hl
