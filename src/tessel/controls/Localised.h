#pragma once

#include "base/Lifetime.h"
#include "core/LocaleVars.h"
#include "toolkit/Theme.h"

#include <QString>

#include <optional>

namespace tavio {

/// What the localised controls share: a key, whose text they show in whichever language is current.
class Localised {
public:
    virtual ~Localised() = default;

    /// None leaves the text as it is.
    const std::optional<QString>& get_localeId() const { return _localeId; }
    void set_localeId(const std::optional<QString>& key);

    /// Fills the text again, after a change of `localeVars`.
    void updateLocalization();

    LocaleVars localeVars;

protected:
    /// It follows the language for as long as that owner lives.
    explicit Localised(Watch owner);

    virtual void showLocalised(const QString& text) = 0;

private:
    std::optional<QString> _localeId;
};

/// Replaces each "{{name}}" that has a value. The others stay as written, and values are not scanned again.
QString fillPlaceholders(const QString& text, const LocaleVars& values);

namespace props {

Setting<Localised> localeId(const QString& key);

} // namespace props

} // namespace tavio
