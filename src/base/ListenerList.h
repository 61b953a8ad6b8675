#pragma once

#include "base/Lifetime.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

namespace tavio {

/// What tells one listener from another: an owner with one of its member functions, or a handle that a
/// signal gave out for a lambda.
class ListenerId {
public:
    /// Names no listener.
    ListenerId() = default;

    template <typename Method>
    ListenerId(const Owner* owner, Method method)
        : _owner(owner)
    {
        static_assert(std::is_member_function_pointer_v<Method> && sizeof method <= sizeof _key);
        std::memcpy(_key.data(), &method, sizeof method);
    }

    static ListenerId unique();

    bool isHandle() const { return _owner == nullptr; }
    bool operator==(const ListenerId&) const = default;

private:
    const Owner* _owner = nullptr;
    std::array<std::uintptr_t, 2> _key{};
};

/// The bookkeeping of a Signal, which is the same whatever the signal carries.
class ListenerList {
public:
    struct Entry {
        ListenerId id;
        Watch owner;
        bool isOneShot = false;
        bool isSpent = false;

        bool isLive() const { return !isSpent && owner.isAlive(); }
    };
    using Entries = std::vector<std::shared_ptr<Entry>>;

    void add(std::shared_ptr<Entry> entry);
    bool remove(const ListenerId& id);
    void clear() { _entries.reset(); }
    std::size_t size() const;

    /// The entries of this moment, oldest first, or null. Later changes to the list do not reach them.
    std::shared_ptr<const Entries> snapshot() const { return _entries; }

private:
    Entry* find(const ListenerId& id) const;
    Entries& unshared();

    std::shared_ptr<Entries> _entries;
};

} // namespace tavio
