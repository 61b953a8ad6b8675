/*
 * Finds interface texts by language and key, and pushes them into registered objects.
 * `initializeDefault` and `load` fill the library, and `get` reads it with English behind the
 * current language. `setLanguage` only switches and dispatches `onLocale`; the registered objects
 * are rewritten by `updateSlots`.
 */
#include "core/LanguageManager.h"

#include "core/Assets.h"
#include "core/EnglishTexts.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace tavio {

LanguageManager::LanguageManager()
{
    instance = this;
}

LanguageManager::~LanguageManager()
{
    if (instance == this)
        instance = nullptr;
}

void LanguageManager::initializeDefault()
{
    // `set` writes into the current language, so English must be current before the loop.
    setLanguage(ENGLISH);
    for (const auto& [key, text] : englishTexts())
        set(key, text);
    // The first call dispatched `onLocale` before the texts were entered, so the change is
    // announced again now that they can be read.
    setLanguage(ENGLISH);
}

void LanguageManager::load(const QString& path)
{
    if (!Assets::exists(path))
        return;
    // Malformed JSON gives an empty object, so the loop then enters nothing.
    const QJsonObject sections = QJsonDocument::fromJson(Assets::getBytes(path)).object();
    for (const QString& language : sections.keys()) {
        const QJsonObject texts = sections[language].toObject();
        // A value that is not a string is entered as the empty text, and an entry that is there
        // keeps `get` from falling back to English.
        for (const QString& key : texts.keys())
            setString(language, key, texts[key].toString());
    }
}

LanguageManager::TextMap& LanguageManager::getMap(const QString& language)
{
    return _library[language];
}

void LanguageManager::setLanguage(const QString& language)
{
    _library.try_emplace(language);
    _language = language;
    onLocale.dispatch(language);
}

QStringList LanguageManager::getLanguages() const
{
    QStringList languages;
    for (const auto& [language, texts] : _library)
        languages.append(language);
    return languages;
}

void LanguageManager::set(const QString& key, const QString& text)
{
    setString(_language.value_or(ENGLISH), key, text);
}

void LanguageManager::setString(const QString& language, const QString& key, const QString& text)
{
    getMap(language)[key] = text;
}

QString LanguageManager::get(const QString& key) const
{
    const QString* text = _language ? find(*_language, key) : nullptr;
    if (!text)
        text = find(ENGLISH, key);
    return text ? *text : QString();
}

void LanguageManager::unregister(const void* object)
{
    std::erase_if(_slots, [object](const TextSlot& slot) { return slot.object == object; });
}

void LanguageManager::updateSlots()
{
    // A copy, because an object may register or free others when its text changes.
    for (const TextSlot& slot : std::vector(_slots)) {
        // Checked right before each call, since an earlier object's change may have ended this
        // owner.
        if (slot.owner.isAlive())
            slot.setText(get(slot.stringId));
    }
}

void LanguageManager::addSlot(TextSlot slot)
{
    // Slots of owners that are gone are cleared at each registration, so they do not pile up.
    std::erase_if(_slots, [](const TextSlot& other) { return !other.owner.isAlive(); });
    slot.setText(get(slot.stringId));
    _slots.push_back(std::move(slot));
}

const QString* LanguageManager::find(const QString& language, const QString& key) const
{
    const auto texts = _library.find(language);
    if (texts == _library.end())
        return nullptr;
    const auto entry = texts->second.find(key);
    return entry == texts->second.end() ? nullptr : &entry->second;
}

} // namespace tavio
