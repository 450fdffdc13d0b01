#pragma once
// Reflected objects to and from JSON. The reader and writer know nothing of scenes: references
// ("@id", "@id/Type", "$address") go through a ReferenceResolver that the scene or template
// loader plugs in, so the same classes read content and save files.
//
// Reading: absent fields keep their values; a JSON value of the wrong type, a number out of the
// field's range or (by default) a key the record does not declare is a problem, recorded with
// its file, object and field path; the other fields are still read.
// Writing: fields in declaration order, enums as integers, floats in their shortest exact form.

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/ContentProblem.h"
#include "engine/assets/Reflect.h"

namespace engine {

using Json = nlohmann::ordered_json;

// Limits every reader of outside text holds to (content, saves, settings): checked before any
// recursion, so a hostile file is refused instead of exhausting the stack or memory.
inline constexpr int kMaxJsonDepth = 64;                   // nested objects and lists
inline constexpr size_t kMaxJsonBytes = size_t(16) << 20;  // one file
// Any element of a stored vector, rotation or colour: a world of a thousand kilometres.
inline constexpr double kMaxVectorElement = 1e6;

// Parses `text` after checking its size and nesting depth; false with the reason in `error`
// ("not valid JSON: ...", "nested deeper than 64 levels", "larger than ...").
bool ParseJson(std::string_view text, Json& out, std::string& error);

class ReferenceResolver {
public:
    virtual ~ReferenceResolver() = default;
    // Reading: `text` is "@id", "@id/Type" or "$address". Sets `out` or explains in `error`.
    virtual bool Resolve(std::string_view text, Fields::RefKind kind, Fields::Accepts accepts, Object*& out,
                         std::string& error) const = 0;
    // Reading an address field: whether `address` names a template (asset false) or a data asset.
    virtual bool CheckAddress(std::string_view address, bool asset, std::string& error) const {
        (void)address, (void)asset, (void)error;
        return true;
    }
    // Writing: the text for a reference to `target`; false writes null.
    virtual bool Describe(Object* target, std::string& text) const {
        (void)target, (void)text;
        return false;
    }
};

struct ReadOptions {
    const ReferenceResolver* resolver = nullptr;  // none: any reference but null is a problem
    bool unknownFieldsAreErrors = true;           // off for save files written by older versions
    bool skipMismatched = false;                  // silently skip values of the wrong type (CopyFields)
};

class JsonReader final : public Fields {
public:
    // `where` gives the file and object of every problem recorded.
    JsonReader(const Json& object, std::vector<ContentProblem>& problems, ContentProblem where,
               ReadOptions options = {});
    // Reports keys of the top record that were never asked for. Call after Reflect.
    void Finish();
    size_t ProblemCount() const { return problems_.size() - firstProblem_; }

    void Fail(std::string_view message) override;
    void Reject(const char* name, std::string_view message) override;

protected:
    void Bool(const char* name, bool& v) override;
    void Int(const char* name, int64_t& v, int64_t lo, int64_t hi) override;
    void UInt(const char* name, uint64_t& v, uint64_t hi) override;
    void Float(const char* name, float& v) override;
    void Double(const char* name, double& v) override;
    void String(const char* name, std::string& v) override;
    void Floats(const char* name, float* v, int count) override;
    void Rotation(const char* name, Quat& q) override;
    void Value(const char* name, Scalar& v) override;
    void Reference(const char* name, Object*& target, RefKind kind, Accepts accepts) override;
    void Address(const char* name, std::string& address, bool asset) override;
    bool BeginRecord(const char* name) override;
    void EndRecord() override;
    bool BeginList(const char* name, size_t& count) override;
    void EndList() override;

private:
    struct Frame {
        const Json* node;
        bool list;
        size_t next = 0;             // next list element
        size_t found = 0;            // record keys looked up and present
        const char* name = nullptr;  // how the parent calls this frame (null: list element)
        size_t index = 0;            // ... or its index in the parent list
        size_t askedBegin = 0;       // this record's names in asked_
    };
    // The value for this leaf, or null when absent (and the path segment for messages).
    const Json* Lookup(const char* name);
    void Problem(const char* name, std::string message);
    std::string PathTo(const char* name) const;
    void CheckUnknown(const Frame& f);

    std::vector<Frame> stack_;
    std::vector<const char*> asked_;  // record keys found, for the unknown-field check
    std::vector<ContentProblem>& problems_;
    size_t firstProblem_;
    ContentProblem where_;
    ReadOptions options_;
    size_t leafIndex_ = 0;  // index of the list element being read as a leaf
};

class JsonWriter final : public Fields {
public:
    // Writes into `out`, which becomes an object. `exactRotations` writes quaternions as
    // [x, y, z, w] instead of Euler degrees (copies of live objects). `inPlace` writes over what
    // `out` already holds, field by field, and ends with what a fresh write gives: a record
    // written again and again (a save) then allocates and frees almost nothing.
    explicit JsonWriter(Json& out, const ReferenceResolver* resolver = nullptr, bool exactRotations = false,
                        bool inPlace = false);
    ~JsonWriter() override;

protected:
    void Bool(const char* name, bool& v) override;
    void Int(const char* name, int64_t& v, int64_t lo, int64_t hi) override;
    void UInt(const char* name, uint64_t& v, uint64_t hi) override;
    void Float(const char* name, float& v) override;
    void Double(const char* name, double& v) override;
    void String(const char* name, std::string& v) override;
    void Floats(const char* name, float* v, int count) override;
    void Rotation(const char* name, Quat& q) override;
    void Value(const char* name, Scalar& v) override;
    void Reference(const char* name, Object*& target, RefKind kind, Accepts accepts) override;
    void Address(const char* name, std::string& address, bool asset) override;
    bool BeginRecord(const char* name) override;
    void EndRecord() override;
    bool BeginList(const char* name, size_t& count) override;
    void EndList() override;

private:
    Json& Slot(const char* name);
    void Close();
    struct OpenNode {
        Json* node;
        size_t written;  // fields or elements written so far
    };
    std::vector<OpenNode> stack_;
    const ReferenceResolver* resolver_;
    bool exactRotations_;
};

// References that stay pointers, for copies made in memory: writing records the target in a
// table and reading hands it back.
class PointerResolver : public ReferenceResolver {
public:
    bool Resolve(std::string_view text, Fields::RefKind kind, Fields::Accepts accepts, Object*& out,
                 std::string& error) const override;
    bool Describe(Object* target, std::string& text) const override;

private:
    mutable std::vector<ObjectHandle> targets_;
};

using ReflectFn = std::function<void(Fields&)>;

// Text forms, for save files and tools (indent < 0: one line).
std::string WriteJsonText(const ReflectFn& reflect, int indent = -1, const ReferenceResolver* resolver = nullptr);
// False when the text is not a JSON object or any field had a problem (`problems` says which).
bool ReadJsonText(std::string_view text, const ReflectFn& reflect, std::vector<ContentProblem>& problems,
                  const std::string& file = {}, ReadOptions options = {});
// Copies every field `to` declares from the field of the same name in `from`, when the stored
// forms agree; others keep their values.
void CopyFieldsErased(const ReflectFn& from, const ReflectFn& to);

template <class T>
std::string ToJsonText(T& record, int indent = -1) {
    return WriteJsonText([&record](Fields& f) { record.Reflect(f); }, indent);
}
template <class T>
bool FromJsonText(std::string_view text, T& record, std::vector<ContentProblem>& problems, const std::string& file = {},
                  ReadOptions options = {}) {
    return ReadJsonText(
        text, [&record](Fields& f) { record.Reflect(f); }, problems, file, options);
}
template <class A, class B>
void CopyFields(A& from, B& to) {
    CopyFieldsErased([&from](Fields& f) { from.Reflect(f); }, [&to](Fields& f) { to.Reflect(f); });
}

}  // namespace engine
