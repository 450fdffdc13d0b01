/*
 * Moves reflected fields between C++ values and JSON through the shared Fields interface. A
 * reflect function names its fields to a JsonReader, which fills the values, or to a JsonWriter,
 * which emits them; both keep a stack of the open objects and lists, so begin and end calls must
 * pair up. Text goes through ParseJson first, which bounds its size and nesting. Bad input becomes
 * a ContentProblem with a field path, and the value concerned stays as it was. CopyFieldsErased
 * joins the two halves: it writes one object to a temporary tree and reads that into another, with
 * a PointerResolver carrying the references across.
 */
#include "engine/assets/JsonFields.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>

#include <fmt/format.h>

namespace engine {
namespace {

const Json& EmptyObject() {
    static const Json empty = Json::object();
    return empty;
}

// The shortest decimal that reads back as the same float, so saves show 0.1 rather than
// 0.10000000149011612 and still round-trip exactly.
double FloatForJson(float v) {
    // The digits are chosen for a float but parsed as a double: 0.1f gives the text "0.1" and then
    // the double 0.1, which narrows to the same 0.1f when read.
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    if (ec != std::errc()) return double(v);
    double d = 0;
    std::from_chars(buf, end, d);
    return d;
}

// JSON has no infinity or NaN, so they are written as null. JsonReader::Float takes null as a
// mismatch, so the target then keeps its value.
Json FloatJson(float v) {
    return std::isfinite(v) ? Json(FloatForJson(v)) : Json(nullptr);
}

// Depth of the deepest object or list, stopping as soon as it passes `limit` (strings skipped).
bool DepthWithin(std::string_view text, int limit, size_t& where) {
    // This runs on the raw text before any tree is built, so deep nesting is refused without the
    // parser descending into it. With limit 2, "[[[" stops at byte 2. Whether brackets match in
    // kind is left to the parser.
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) {
                where = i;
                return false;
            }
        } else if (c == ']' || c == '}') {
            // A stray closer can take the depth below zero; no check is needed here, as the parser
            // stops at that closer.
            --depth;
        }
    }
    return true;
}

// The library puts a tag such as "[json.exception.parse_error.101] " before its messages. It is
// cut off for content authors; a message of another shape is kept whole. The rfind from position 0
// is a starts-with test.
std::string ParseErrorText(const char* what) {
    std::string s = what;
    if (const size_t close = s.find("] "); s.rfind("[json.exception", 0) == 0 && close != std::string::npos)
        s = s.substr(close + 2);
    return "not valid JSON: " + s;
}

}  // namespace

namespace detail {
std::string Describe(double value) {
    return fmt::format("{}", value);
}
std::string Describe(float value) {
    return fmt::format("{}", value);
}
std::string Describe(const Within& rule) {
    // An upper bound of 1e300 or more counts as no bound, so only the lower one is named; lo 0.5
    // and hi 1.5 give "0.5 to 1.5".
    if (rule.hi >= 1e300) return fmt::format("{} or more", rule.lo);
    return fmt::format("{} to {}", rule.lo, rule.hi);
}
}  // namespace detail

// The cheap checks come first, and `out` is assigned only after a full parse, so on failure it
// keeps its old value and `error` says why.
bool ParseJson(std::string_view text, Json& out, std::string& error) {
    if (text.size() > kMaxJsonBytes) {
        error = fmt::format("the file is larger than {} MiB", kMaxJsonBytes >> 20);
        return false;
    }
    size_t where = 0;
    if (!DepthWithin(text, kMaxJsonDepth, where)) {
        error = fmt::format("lists and objects nested deeper than {} levels (at byte {})", kMaxJsonDepth, where);
        return false;
    }
    try {
        out = Json::parse(text);
    } catch (const Json::exception& e) {
        error = ParseErrorText(e.what());
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Reader

JsonReader::JsonReader(const Json& object, std::vector<ContentProblem>& problems, ContentProblem where,
                       ReadOptions options)
    : Fields(Mode::Read),
      problems_(problems),
      firstProblem_(problems.size()),
      where_(std::move(where)),
      options_(options) {
    stack_.reserve(8);
    asked_.reserve(16);
    // A null root counts as an object with no fields, without a problem. Any other non-object is
    // reported, then read as empty too, so reflect functions can still run and every field keeps
    // its value. Problem runs here while the stack is empty, which PathTo has to allow for.
    if (object.is_object()) {
        stack_.push_back(Frame{&object, false});
    } else {
        if (!object.is_null()) Problem(nullptr, "expected an object of fields");
        stack_.push_back(Frame{&EmptyObject(), false});
    }
}

// Builds the path from the open frames, leaving out the root, which has no name. A field "count"
// in the second record of the list "waves" gives "waves[1].count": the list frame has a name, the
// record frame has only its index. With no name inside a list, the last element looked up is
// meant.
std::string JsonReader::PathTo(const char* name) const {
    std::string path;
    for (size_t i = 1; i < stack_.size(); ++i) {
        const Frame& f = stack_[i];
        if (f.name) {
            if (!path.empty()) path += '.';
            path += f.name;
        } else {
            path += fmt::format("[{}]", f.index);
        }
    }
    if (name) {
        if (!path.empty()) path += '.';
        path += name;
    } else if (!stack_.empty() && stack_.back().list) {
        path += fmt::format("[{}]", leafIndex_);
    }
    return path;
}

// Copies where_, so each problem keeps the file and object the reader was made for and differs
// only in field and message.
void JsonReader::Problem(const char* name, std::string message) {
    ContentProblem p = where_;
    p.field = PathTo(name);
    p.message = std::move(message);
    problems_.push_back(std::move(p));
}

void JsonReader::Reject(const char* name, std::string_view message) {
    if (!options_.skipMismatched) Problem(name, std::string(message));
}

// Reports even when mismatches are skipped, unlike Reject. If a list is open, PathTo ends in an
// element index, which is cut: "waves[2]" becomes "waves".
void JsonReader::Fail(std::string_view message) {
    ContentProblem p = where_;
    p.field = PathTo(nullptr);
    if (!stack_.empty() && stack_.back().list && !p.field.empty()) {
        // Fail is about the record being read, not about a list element.
        p.field = p.field.substr(0, p.field.rfind('['));
    }
    p.message = std::string(message);
    problems_.push_back(std::move(p));
}

// The one place where input is consumed. In a list the name is ignored and each call takes the
// next element, so elements must be read in order; past the end it gives null. In an object a
// found name is noted for CheckUnknown. Callers treat null as "not given" and leave their value
// alone.
const Json* JsonReader::Lookup(const char* name) {
    Frame& f = stack_.back();
    if (f.list) {
        leafIndex_ = f.next;
        if (f.next >= f.node->size()) return nullptr;
        return &(*f.node)[f.next++];
    }
    if (!name) return nullptr;
    auto it = f.node->find(name);
    if (it == f.node->end()) return nullptr;
    ++f.found;
    asked_.push_back(name);
    return &it.value();
}

// The names from askedBegin on belong to this frame, because EndRecord drops those of nested
// records. The count of found fields is compared first, so the search through the names is skipped
// when it reaches the object's size.
void JsonReader::CheckUnknown(const Frame& f) {
    if (!options_.unknownFieldsAreErrors || f.list || f.found >= f.node->size()) return;
    for (auto it = f.node->begin(); it != f.node->end(); ++it) {
        bool known = false;
        for (size_t i = f.askedBegin; i < asked_.size() && !known; ++i) known = it.key() == asked_[i];
        if (!known) Problem(it.key().c_str(), "unknown field (not declared by this class)");
    }
}

// Returns from the method that uses it, so it fits only void methods; BeginRecord and BeginList
// write the check out. `what` must be a string literal, as it is joined to "expected ". The
// do-while makes it one statement after an unbraced if.
#define OVERHAWK_MISMATCH(name, what)                                  \
    do {                                                               \
        if (!options_.skipMismatched) Problem(name, "expected " what); \
        return;                                                        \
    } while (0)

void JsonReader::Bool(const char* name, bool& v) {
    const Json* j = Lookup(name);
    if (!j) return;
    if (!j->is_boolean()) OVERHAWK_MISMATCH(name, "true or false");
    v = j->get<bool>();
}

// Takes any JSON number with a whole value: 3.0 reads as 3, while 3.5 is a mismatch. `v` changes
// only after all checks pass.
void JsonReader::Int(const char* name, int64_t& v, int64_t lo, int64_t hi) {
    const Json* j = Lookup(name);
    if (!j) return;
    int64_t value = 0;
    // The library's is_number_integer is true for unsigned numbers as well, so this test has to
    // come first.
    if (j->is_number_unsigned()) {
        const uint64_t u = j->get<uint64_t>();
        // Compared as unsigned before the cast; a value such as 2^63 would otherwise turn
        // negative.
        if (u > uint64_t(hi)) {
            Problem(name, fmt::format("{} is out of range ({} to {})", u, lo, hi));
            return;
        }
        value = int64_t(u);
    } else if (j->is_number_integer()) {
        value = j->get<int64_t>();
    } else if (j->is_number_float()) {
        const double d = j->get<double>();
        if (!std::isfinite(d) || d != std::trunc(d)) OVERHAWK_MISMATCH(name, "a whole number");
        // 2^63 is about 9.223e18. Staying below it keeps the cast to int64_t defined; the field's
        // own range is checked afterwards.
        if (d < -9.2e18 || d > 9.2e18) {
            Problem(name, fmt::format("{} is out of range ({} to {})", d, lo, hi));
            return;
        }
        value = int64_t(d);
    } else {
        OVERHAWK_MISMATCH(name, "a whole number");
    }
    if (value < lo || value > hi) {
        Problem(name, fmt::format("{} is out of range ({} to {})", value, lo, hi));
        return;
    }
    v = value;
}

void JsonReader::UInt(const char* name, uint64_t& v, uint64_t hi) {
    const Json* j = Lookup(name);
    if (!j) return;
    uint64_t value = 0;
    if (j->is_number_unsigned()) {
        value = j->get<uint64_t>();
    } else if (j->is_number_integer()) {
        Problem(name, fmt::format("{} is out of range (0 to {})", j->get<int64_t>(), hi));
        return;
    } else if (j->is_number_float()) {
        const double d = j->get<double>();
        if (!std::isfinite(d) || d != std::trunc(d)) OVERHAWK_MISMATCH(name, "a whole number");
        // Just under 2^64, about 1.845e19, so the cast below is defined.
        if (d < 0 || d > 1.8e19) {
            Problem(name, fmt::format("{} is out of range (0 to {})", d, hi));
            return;
        }
        value = uint64_t(d);
    } else {
        OVERHAWK_MISMATCH(name, "a whole number");
    }
    if (value > hi) {
        Problem(name, fmt::format("{} is out of range (0 to {})", value, hi));
        return;
    }
    v = value;
}

void JsonReader::Float(const char* name, float& v) {
    const Json* j = Lookup(name);
    if (!j) return;
    if (!j->is_number()) OVERHAWK_MISMATCH(name, "a number");
    const double d = j->get<double>();
    // Written as a negated "<=" so that NaN, which fails every comparison, is refused too.
    if (!(std::fabs(d) <= double(std::numeric_limits<float>::max()))) {
        Problem(name, fmt::format("{} is out of range for a float", d));
        return;
    }
    v = float(d);
}

void JsonReader::Double(const char* name, double& v) {
    const Json* j = Lookup(name);
    if (!j) return;
    if (!j->is_number()) OVERHAWK_MISMATCH(name, "a number");
    if (!std::isfinite(j->get<double>())) {
        Problem(name, fmt::format("{} is not a finite number", j->get<double>()));
        return;
    }
    v = j->get<double>();
}

void JsonReader::String(const char* name, std::string& v) {
    const Json* j = Lookup(name);
    if (!j) return;
    if (!j->is_string()) OVERHAWK_MISMATCH(name, "a string");
    v = j->get_ref<const std::string&>();
}

void JsonReader::Floats(const char* name, float* v, int count) {
    const Json* j = Lookup(name);
    if (!j) return;
    bool ok = j->is_array() && j->size() == size_t(count);
    for (size_t i = 0; ok && i < size_t(count); ++i) ok = (*j)[i].is_number();
    if (!ok) {
        if (!options_.skipMismatched) Problem(name, fmt::format("expected a list of {} numbers", count));
        return;
    }
    // Elements are gathered here first, so a bad third element does not leave the first two
    // changed in `v`. The buffer limits `count` to 4.
    float read[4];
    for (size_t i = 0; i < size_t(count); ++i) {
        const double d = (*j)[i].get<double>();
        if (!(std::fabs(d) <= kMaxVectorElement)) {
            if (!options_.skipMismatched)
                Problem(name, fmt::format("element {} ({}) is out of range (-{} to {})", i, d, kMaxVectorElement,
                                          kMaxVectorElement));
            return;
        }
        read[i] = float(d);
    }
    std::copy(read, read + count, v);
}

// The length of the list picks the form: three numbers are Euler degrees, four are a quaternion.
void JsonReader::Rotation(const char* name, Quat& q) {
    const Json* j = Lookup(name);
    if (!j) return;
    bool ok = j->is_array() && (j->size() == 3 || j->size() == 4);
    for (size_t i = 0; ok && i < j->size(); ++i) ok = (*j)[i].is_number();
    if (!ok) OVERHAWK_MISMATCH(name, "Euler degrees [x, y, z] (or a quaternion [x, y, z, w])");
    for (size_t i = 0; i < j->size(); ++i)
        if (const double d = (*j)[i].get<double>(); !(std::fabs(d) <= kMaxVectorElement)) {
            if (!options_.skipMismatched)
                Problem(name, fmt::format("element {} ({}) is out of range (-{} to {})", i, d, kMaxVectorElement,
                                          kMaxVectorElement));
            return;
        }
    auto at = [j](size_t i) { return float((*j)[i].get<double>()); };
    if (j->size() == 3) {
        q = math::Euler(at(0), at(1), at(2));
        return;
    }
    // The constructor takes w first while the file puts it last, hence at(3) in front.
    const Quat raw(at(3), at(0), at(1), at(2));
    const float len = glm::length(raw);
    // A length near zero cannot be divided by. Other lengths are scaled to one: [0, 0, 0, 2]
    // becomes [0, 0, 0, 1].
    if (!(len > 1e-6f)) {
        Problem(name, "a quaternion of length zero is not a rotation");
        return;
    }
    q = raw / len;
}

void JsonReader::Value(const char* name, Scalar& v) {
    const Json* j = Lookup(name);
    if (!j) return;
    if (j->is_null()) {
        v = Scalar{};
    } else if (j->is_boolean()) {
        v = Scalar::Of(j->get<bool>());
    } else if (j->is_number_unsigned() && j->get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max())) {
        v = Scalar::Of(j->get<double>());
    } else if (j->is_number_integer()) {
        v = Scalar::Of(j->get<int64_t>());
    } else if (j->is_number_float()) {
        v = Scalar::Of(j->get<double>());
    } else if (j->is_string()) {
        v = Scalar::Of(j->get<std::string>());
    } else {
        OVERHAWK_MISMATCH(name, "null, true, false, a number or a string");
    }
}

// A missing field keeps the target, while an explicit null clears it. The target is set only after
// the resolver succeeds; success with a null object also clears it, as when PointerResolver's
// handle no longer leads to an object.
void JsonReader::Reference(const char* name, Object*& target, RefKind kind, Accepts accepts) {
    const Json* j = Lookup(name);
    if (!j) return;
    if (j->is_null()) {
        target = nullptr;
        return;
    }
    if (!j->is_string() || j->get_ref<const std::string&>().empty())
        OVERHAWK_MISMATCH(name, "a reference (\"@id\", \"@id/Type\" or \"$address\") or null");
    const std::string& text = j->get_ref<const std::string&>();
    if (!options_.resolver) {
        if (!options_.skipMismatched) Problem(name, fmt::format("reference '{}' cannot be resolved here", text));
        return;
    }
    Object* out = nullptr;
    std::string error;
    if (!options_.resolver->Resolve(text, kind, accepts, out, error)) {
        if (!options_.skipMismatched) Problem(name, error);
        return;
    }
    target = out;
}

void JsonReader::Address(const char* name, std::string& address, bool asset) {
    const Json* j = Lookup(name);
    if (!j) return;
    if (j->is_null()) {
        address.clear();
        return;
    }
    // The size test refuses a lone "$". The address is kept without its sign: "$Humvee" is stored
    // as "Humvee".
    if (!j->is_string() || j->get_ref<const std::string&>().size() < 2 || j->get_ref<const std::string&>()[0] != '$')
        OVERHAWK_MISMATCH(name, "\"$address\" or null");
    std::string_view text = j->get_ref<const std::string&>();
    text.remove_prefix(1);
    std::string error;
    // Without a resolver the address is taken unchecked.
    if (options_.resolver && !options_.resolver->CheckAddress(text, asset, error)) {
        if (!options_.skipMismatched) Problem(name, error);
        return;
    }
    address = std::string(text);
}

// Pushes a frame only when it returns true, so EndRecord may be called only then.
bool JsonReader::BeginRecord(const char* name) {
    const Json* j = Lookup(name);
    if (!j) return false;
    if (!j->is_object()) {
        if (!options_.skipMismatched) Problem(name, "expected an object of fields");
        return false;
    }
    // Read before the push, which changes stack_.back(). The element index is copied into the
    // frame because reads further down overwrite leafIndex_.
    const bool inList = stack_.back().list;
    stack_.push_back(Frame{j, false, 0, 0, inList ? nullptr : name, inList ? leafIndex_ : 0, asked_.size()});
    return true;
}

// The order matters: the check needs this record's names, and cutting them needs the frame's
// askedBegin, so the pop comes last.
void JsonReader::EndRecord() {
    CheckUnknown(stack_.back());
    asked_.resize(stack_.back().askedBegin);
    stack_.pop_back();
}

bool JsonReader::BeginList(const char* name, size_t& count) {
    const Json* j = Lookup(name);
    if (!j) return false;
    if (!j->is_array()) {
        if (!options_.skipMismatched) Problem(name, "expected a list");
        return false;
    }
    const bool inList = stack_.back().list;
    // Set only on success; for a missing field or a wrong type the caller's count stays.
    count = j->size();
    stack_.push_back(Frame{j, true, 0, 0, inList ? nullptr : name, inList ? leafIndex_ : 0, asked_.size()});
    return true;
}

// Elements left unread are not reported, and there are no names to drop, since Lookup records none
// for lists.
void JsonReader::EndList() {
    stack_.pop_back();
}

// The root has no EndRecord, so its unknown fields are reported here. Call it after the reflect
// function has closed all it opened; with frames still open it does nothing.
void JsonReader::Finish() {
    if (stack_.size() == 1) CheckUnknown(stack_[0]);
}

#undef OVERHAWK_MISMATCH

// ---------------------------------------------------------------------------------------------
// Writer

JsonWriter::JsonWriter(Json& out, const ReferenceResolver* resolver, bool exactRotations, bool inPlace)
    : Fields(Mode::Write), resolver_(resolver), exactRotations_(exactRotations) {
    // In place, the earlier tree is kept so that Slot can write over its nodes; otherwise writing
    // starts from an empty object.
    if (!inPlace || !out.is_object()) out = Json::object();
    stack_.push_back({&out, 0});
}

// Closes the root along with anything still open. After an in-place write, leftover root fields go
// only here, so use `out` once the writer is gone.
JsonWriter::~JsonWriter() {
    while (!stack_.empty()) Close();
}

// Past the fields written, what an earlier write left goes: the result is what a fresh write gives.
void JsonWriter::Close() {
    OpenNode& o = stack_.back();
    if (o.node->is_array()) {
        Json::array_t& items = o.node->get_ref<Json::array_t&>();
        if (items.size() > o.written) items.resize(o.written);
    } else {
        Json::object_t& fields = o.node->get_ref<Json::object_t&>();
        while (fields.size() > o.written) fields.pop_back();
    }
    stack_.pop_back();
}

// Gives the node for the next value. Only the innermost open node can grow, so the pointers in
// stack_ to its ancestors and to itself stay valid. The returned reference does not survive growth
// of the same node, so callers fill it at once.
Json& JsonWriter::Slot(const char* name) {
    OpenNode& o = stack_.back();
    Json& top = *o.node;
    if (top.is_array()) {
        Json::array_t& items = top.get_ref<Json::array_t&>();
        if (o.written < items.size()) return items[o.written++];
        ++o.written;
        items.emplace_back(nullptr);
        return items.back();
    }
    if (!name) name = "";
    Json::object_t& fields = top.get_ref<Json::object_t&>();
    // Written again over an earlier write: the same field in the same place.
    if (o.written < fields.size()) {
        // Reuse works only while names come in the earlier order. If the last write gave a, b, c
        // and this one gives a, c, then c meets b, so b and the old c are dropped and c is added
        // anew.
        auto& field = *(fields.begin() + std::ptrdiff_t(o.written));
        if (field.first == name) {
            ++o.written;
            return field.second;
        }
        while (fields.size() > o.written) fields.pop_back();
    }
    // An ordered object's entries have a const key, so a growing vector would copy every
    // earlier value, whole subtrees included; grow it here by moving the values instead.
    if (fields.size() == fields.capacity()) {
        Json::object_t grown;
        grown.reserve(std::max<size_t>(8, fields.capacity() * 2));
        for (auto& [key, value] : fields) grown.emplace_back(key, std::move(value));
        fields.swap(grown);
    }
    const size_t before = fields.size();
    Json& slot = top[name];
    if (fields.size() > before) ++o.written;  // a name written twice keeps its first place
    return slot;
}

void JsonWriter::Bool(const char* name, bool& v) {
    Slot(name) = v;
}
// Limits are ignored on writing; the reader enforces them.
void JsonWriter::Int(const char* name, int64_t& v, int64_t, int64_t) {
    Slot(name) = v;
}
void JsonWriter::UInt(const char* name, uint64_t& v, uint64_t) {
    Slot(name) = v;
}
void JsonWriter::Float(const char* name, float& v) {
    Slot(name) = FloatJson(v);
}
void JsonWriter::Double(const char* name, double& v) {
    Slot(name) = std::isfinite(v) ? Json(v) : Json(nullptr);
}
void JsonWriter::String(const char* name, std::string& v) {
    Json& s = Slot(name);
    if (s.is_string())
        s.get_ref<std::string&>() = v;  // keeps the text's buffer
    else
        s = v;
}

void JsonWriter::Floats(const char* name, float* v, int count) {
    Json a = Json::array();
    for (int i = 0; i < count; ++i) a.push_back(FloatJson(v[i]));
    Slot(name) = std::move(a);
}

void JsonWriter::Rotation(const char* name, Quat& q) {
    // Going through Euler angles can change the components, so exact mode writes all four; the
    // reader tells the forms apart by length.
    if (exactRotations_) {
        Slot(name) = Json::array({FloatJson(q.x), FloatJson(q.y), FloatJson(q.z), FloatJson(q.w)});
        return;
    }
    const Vec3 e = math::EulerAngles(q);
    Slot(name) = Json::array({FloatJson(e.x), FloatJson(e.y), FloatJson(e.z)});
}

void JsonWriter::Value(const char* name, Scalar& v) {
    Json& s = Slot(name);
    switch (v.kind) {
        case Scalar::Kind::None:
            s = nullptr;
            break;
        case Scalar::Kind::Bool:
            s = v.b;
            break;
        case Scalar::Kind::Int:
            s = v.i;
            break;
        case Scalar::Kind::Float:
            // A non-finite number becomes null, which the reader turns into an empty Scalar{}.
            s = std::isfinite(v.f) ? Json(v.f) : Json(nullptr);
            break;
        case Scalar::Kind::String:
            s = v.s;
            break;
    }
}

void JsonWriter::Reference(const char* name, Object*& target, RefKind, Accepts) {
    std::string text;
    // Without a resolver, or for a target it cannot describe, null is written, and reading that
    // back clears the reference.
    if (target && resolver_ && resolver_->Describe(target, text))
        Slot(name) = text;
    else
        Slot(name) = nullptr;
}

void JsonWriter::Address(const char* name, std::string& address, bool) {
    if (address.empty())
        Slot(name) = nullptr;
    else
        Slot(name) = "$" + address;
}

bool JsonWriter::BeginRecord(const char* name) {
    Json& s = Slot(name);
    // An object from an earlier write is kept so its fields can be reused; Close later removes
    // those not written again.
    if (!s.is_object()) s = Json::object();
    stack_.push_back({&s, 0});
    return true;
}

void JsonWriter::EndRecord() {
    Close();
}

// The count is not used: the list's length follows from how many elements are written before
// EndList.
bool JsonWriter::BeginList(const char* name, size_t&) {
    Json& s = Slot(name);
    if (!s.is_array()) s = Json::array();
    stack_.push_back({&s, 0});
    return true;
}

void JsonWriter::EndList() {
    Close();
}

// ---------------------------------------------------------------------------------------------

bool PointerResolver::Resolve(std::string_view text, Fields::RefKind, Fields::Accepts accepts, Object*& out,
                              std::string& error) const {
    // The text is "&" and an index into targets_, as made by Describe, so "&0" is the first
    // reference written. It means something only to the resolver instance that wrote it.
    size_t index = 0;
    if (text.size() < 2 || text[0] != '&' ||
        std::from_chars(text.data() + 1, text.data() + text.size(), index).ec != std::errc() ||
        index >= targets_.size()) {
        error = fmt::format("'{}' is not a reference made by this copy", text);
        return false;
    }
    Object* o = targets_[index].Resolve();
    if (o && accepts && !accepts(o)) {
        error = "the referenced object does not fit this field";
        return false;
    }
    out = o;
    return true;
}

// Adds an entry per call, so an object referenced twice gets two indices. `target` must not be
// null; JsonWriter::Reference checks that before calling.
bool PointerResolver::Describe(Object* target, std::string& text) const {
    text = fmt::format("&{}", targets_.size());
    targets_.push_back(target->Handle());
    return true;
}

std::string WriteJsonText(const ReflectFn& reflect, int indent, const ReferenceResolver* resolver) {
    Json out;
    JsonWriter w(out, resolver);
    reflect(w);
    return out.dump(indent);
}

bool ReadJsonText(std::string_view text, const ReflectFn& reflect, std::vector<ContentProblem>& problems,
                  const std::string& file, ReadOptions options) {
    Json root;
    std::string error;
    // A root of null is refused here, although JsonReader itself would accept it. The reflect
    // function does not run in this case, so no value changes.
    if (!ParseJson(text, root, error) || !root.is_object()) {
        problems.push_back(ContentProblem{file, {}, {}, error.empty() ? "expected an object" : error});
        return false;
    }
    JsonReader r(root, problems, ContentProblem{file, {}, {}, {}}, options);
    reflect(r);
    // Must come before the count, as it can add problems of its own. A false result does not undo
    // fields already read.
    r.Finish();
    return r.ProblemCount() == 0;
}

void CopyFieldsErased(const ReflectFn& from, const ReflectFn& to) {
    PointerResolver refs;
    Json tmp;
    {
        // The inner scope ends the writer, and so closes its nodes, before the tree is read.
        // Rotations are written exactly, so the copy does not pass through Euler angles.
        JsonWriter w(tmp, &refs, true);
        from(w);
    }
    std::vector<ContentProblem> ignored;
    ReadOptions o;
    o.resolver = &refs;
    // The two sides may declare different fields: those only the source has are ignored, those
    // only the target has keep their values, and ones of another type are skipped. Finish is
    // therefore not needed.
    o.unknownFieldsAreErrors = false;
    o.skipMismatched = true;
    JsonReader r(tmp, ignored, {}, o);
    to(r);
}

}  // namespace engine
