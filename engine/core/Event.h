#pragma once
// Multicast event with the semantics the game's scripts assume:
// - handlers run in subscription order;
// - a raise calls the list as it stood when the raise began: a handler removed (or the whole
//   list cleared) during the raise still gets this call, one added during it does not;
// - member handlers are removed by identity (object + member), the last matching one first;
//   lambda handlers return a token;
// - handlers whose owner object was destroyed are skipped;
// - raising with no live handler does nothing.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/MemberKey.h"
#include "engine/core/Object.h"

namespace engine {

using EventToken = uint64_t;

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // `member` may belong to a base class of T (`Add(this, &Force::GetTarget)` in a subclass).
    template <class T, class U>
    requires std::is_base_of_v<U, T>
    void Add(T* object, void (U::*member)(Args...)) {
        U* target = object;
        auto e =
            MakeEntry([target, member](Args... a) { (target->*member)(std::forward<Args>(a)...); }, OwnerOf(object));
        e->key = MemberKey::Of(target, member);
        Push(std::move(e));
    }

    // Removes the last live subscription of this object's member; false if there is none.
    template <class T, class U>
    requires std::is_base_of_v<U, T>
    bool Remove(T* object, void (U::*member)(Args...)) {
        const MemberKey key = MemberKey::Of(static_cast<U*>(object), member);
        for (size_t i = entries_.size(); i-- > 0;) {
            Entry& e = *entries_[i];
            // A destroyed owner's entry may carry the same address as a new object's.
            if (!e.removedAt && e.OwnerAlive() && e.key == key) {
                MarkRemoved(i);
                return true;
            }
        }
        return false;
    }

    // A handler tied to an owner is skipped once the owner is destroyed.
    EventToken Add(Handler fn, const Object* owner = nullptr) {
        auto e = MakeEntry(std::move(fn), owner ? owner->Handle() : ObjectHandle{});
        EventToken t = e->token;
        Push(std::move(e));
        return t;
    }

    bool Remove(EventToken token) {
        for (size_t i = 0; i < entries_.size(); ++i)
            if (!entries_[i]->removedAt && entries_[i]->token == token) {
                MarkRemoved(i);
                return true;
            }
        return false;
    }

    // "Set to none".
    void Clear() {
        // Marked first, compacted once: compacting inside the loop would skip entries.
        for (const auto& e : entries_)
            if (!e->removedAt) e->removedAt = epoch_++;
        if (raising_ == 0) Compact();
    }

    bool HasSubscribers() const {
        for (const auto& e : entries_)
            if (!e->removedAt && e->OwnerAlive()) return true;
        return false;
    }
    size_t Count() const {
        size_t n = 0;
        for (const auto& e : entries_)
            if (!e->removedAt && e->OwnerAlive()) ++n;
        return n;
    }

    void Raise(Args... args) {
        if (entries_.empty()) return;
        const uint64_t start = epoch_++;
        const size_t count = entries_.size();
        ++raising_;
        struct Done {
            Event* ev;
            ~Done() {
                if (--ev->raising_ == 0) ev->Compact();
            }
        } done{this};
        for (size_t i = 0; i < count; ++i) {
            Entry& e = *entries_[i];  // entries are heap nodes: stable while the list grows
            if (e.removedAt && e.removedAt <= start) continue;
            if (!e.OwnerAlive()) continue;
            e.fn(args...);
        }
    }

private:
    struct Entry {
        Handler fn;
        ObjectHandle owner;
        MemberKey key;
        EventToken token = 0;
        uint64_t removedAt = 0;  // epoch of removal, 0 while subscribed
        bool OwnerAlive() const { return owner.slot == 0 || owner.Alive(); }
    };

    template <class T>
    static ObjectHandle OwnerOf(T* object) {
        if constexpr (std::is_base_of_v<Object, T>)
            return object ? static_cast<const Object*>(object)->Handle() : ObjectHandle{};
        else
            return {};
    }

    std::unique_ptr<Entry> MakeEntry(Handler fn, ObjectHandle owner) {
        auto e = std::make_unique<Entry>();
        e->fn = std::move(fn);
        e->owner = owner;
        e->token = ++nextToken_;
        return e;
    }

    void Push(std::unique_ptr<Entry> e) {
        // Handlers of destroyed owners are dropped after each raise; an event that is seldom
        // raised drops them here, now and then, so its list does not grow without bound.
        if (raising_ == 0 && entries_.size() >= compactAt_) {
            Compact();
            compactAt_ = std::max<size_t>(16, 2 * entries_.size());
        }
        entries_.push_back(std::move(e));
    }

    void MarkRemoved(size_t i) {
        entries_[i]->removedAt = epoch_++;
        if (raising_ == 0) Compact();
    }

    void Compact() {
        std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->removedAt != 0 || !e->OwnerAlive(); });
    }

    std::vector<std::unique_ptr<Entry>> entries_;
    uint64_t epoch_ = 1;
    EventToken nextToken_ = 0;
    int raising_ = 0;
    size_t compactAt_ = 16;
};

}  // namespace engine
