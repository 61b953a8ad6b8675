/*
 * Keeps listeners in a shared vector that is copied before a change while a snapshot still holds
 * it, so a dispatch can walk its entries undisturbed.
 */
#include "base/ListenerList.h"

#include <algorithm>
#include <stdexcept>

namespace tavio {

ListenerId ListenerId::unique()
{
    // Counting from 1 keeps handles apart from the default id, whose key is zero.
    static std::uintptr_t count = 0;
    ListenerId id;
    id._key[0] = ++count;
    return id;
}

void ListenerList::add(std::shared_ptr<Entry> entry)
{
    if (const Entry* known = entry->id.isHandle() ? nullptr : find(entry->id)) {
        if (known->isOneShot != entry->isOneShot)
            throw std::logic_error("A listener cannot be both lasting and one-shot");
        return;
    }

    // Dead entries are swept out when their room is needed, so adding stays cheap on a crowded signal.
    Entries& entries = unshared();
    if (entries.size() == entries.capacity())
        std::erase_if(entries, [](const auto& other) { return !other->isLive(); });
    entries.push_back(std::move(entry));
}

bool ListenerList::remove(const ListenerId& id)
{
    const Entry* entry = find(id);
    // This may copy the vector, but the copy shares the same entries, so the pointer found above
    // still matches.
    if (entry)
        std::erase_if(unshared(), [entry](const auto& other) { return other.get() == entry; });
    return entry != nullptr;
}

std::size_t ListenerList::size() const
{
    return _entries ? std::ranges::count_if(*_entries, &Entry::isLive) : 0;
}

ListenerList::Entry* ListenerList::find(const ListenerId& id) const
{
    if (!_entries)
        return nullptr;
    // Spent entries and those without an owner do not count, so the same member function can be
    // added again after a one-shot has run.
    const auto found = std::ranges::find_if(
        *_entries, [&](const auto& entry) { return entry->id == id && entry->isLive(); });
    return found == _entries->end() ? nullptr : found->get();
}

ListenerList::Entries& ListenerList::unshared()
{
    if (!_entries)
        _entries = std::make_shared<Entries>();
    else if (_entries.use_count() > 1)
        _entries = std::make_shared<Entries>(*_entries);
    return *_entries;
}

} // namespace tavio
