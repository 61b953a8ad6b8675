#pragma once

#include "base/Lifetime.h"
#include "base/Signal.h"

#include <QString>
#include <QStringList>

#include <concepts>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace tavio {

/// The texts of every language, by localisation key. Placeholders are left for the controls to fill.
class LanguageManager {
public:
    using TextMap = std::map<QString, QString>;

    static constexpr auto ENGLISH = "en";

    /// The service that was built last, or null once that one is gone.
    static inline LanguageManager* instance = nullptr;

    LanguageManager();
    ~LanguageManager();

    /// Enters the built-in English texts and makes English the current language.
    void initializeDefault();

    /// Merges a translation file, if there is an asset of that path.
    void load(const QString& path);

    /// Adds the language when it is new.
    TextMap& getMap(const QString& language);

    void setLanguage(const QString& language);
    const std::optional<QString>& getLanguage() const { return _language; }
    QStringList getLanguages() const;

    /// Enters a text in the current language.
    void set(const QString& key, const QString& text);
    void setString(const QString& language, const QString& key, const QString& text);

    /// The text in the current language, else in English, else the empty text.
    QString get(const QString& key) const;

    /// Sets the object's text now and at every `updateSlots`, for as long as the owner lives.
    template <typename Object>
    void register_(Watch owner, Object* object, const QString& key)
    {
        addSlot({std::move(owner), object, key, [object](const QString& text) { object->set_text(text); }});
    }

    /// The same for an object that is an owner itself.
    template <std::derived_from<Owner> Object>
    void register_(Object* object, const QString& key)
    {
        register_(object, object, key);
    }

    /// Takes the very pointer that was registered.
    void unregister(const void* object);

    void updateSlots();

    Signal<QString> onLocale;

private:
    struct TextSlot {
        Watch owner;
        const void* object;
        QString stringId;
        std::function<void(const QString&)> setText;
    };

    void addSlot(TextSlot slot);
    const QString* find(const QString& language, const QString& key) const;

    std::map<QString, TextMap> _library;
    std::optional<QString> _language;
    std::vector<TextSlot> _slots;
};

} // namespace tavio
