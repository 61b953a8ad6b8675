/*
 * Looks up a control's key in the current language, fills in its values and hands the text to
 * showLocalised(), on each change of key or locale.
 */
#include "tessel/controls/Localised.h"

#include "core/LanguageManager.h"

#include <QRegularExpression>

namespace tavio {

Localised::Localised(Watch owner)
{
    LanguageManager::instance->onLocale.add(std::move(owner), [this] { updateLocalization(); });
}

void Localised::set_localeId(const std::optional<QString>& key)
{
    _localeId = key;
    updateLocalization();
}

void Localised::updateLocalization()
{
    if (_localeId)
        showLocalised(fillPlaceholders(LanguageManager::instance->get(*_localeId), localeVars));
}

QString fillPlaceholders(const QString& text, const LocaleVars& values)
{
    if (values.empty())
        return text;

    static const QRegularExpression placeholder(R"(\{\{([^\}]*)\}\})");
    QString filled;
    // Marks how much of the source is already in the result. With "{{a}} of {{b}}" and only b = 5,
    // the first match copies nothing, and the second copies the nine characters before it, "{{a}}
    // of ", and then "5".
    qsizetype copied = 0;
    for (const QRegularExpressionMatch& match : placeholder.globalMatch(text)) {
        if (const auto value = values.find(match.captured(1)); value != values.end()) {
            filled += text.mid(copied, match.capturedStart() - copied) + value->second;
            copied = match.capturedEnd();
        }
    }
    return filled + text.mid(copied);
}

Setting<Localised> props::localeId(const QString& key)
{
    return [key](Localised& control) { control.set_localeId(key); };
}

} // namespace tavio
