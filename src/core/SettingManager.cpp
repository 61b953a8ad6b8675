#include "core/SettingManager.h"

#include "core/store/Fields.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace tavio {

namespace {

/// By the index of each CameraStreamQuality.
constexpr std::array QUALITY_NAMES{"FULL_HD", "ORIGINAL", "CIF4", "CIF", "CIFQ", "AUTO"};

std::vector<double> makeFpsLimitOptions()
{
    constexpr int HIGHEST = 30;
    std::vector options{0.5};
    for (int fps = 1; fps <= HIGHEST; ++fps)
        options.push_back(fps);
    return options;
}

std::map<QString, QString> makeFormatMapper()
{
    const std::map<QString, QString> tokens{{"DD", "%d"}, {"MM", "%m"}, {"YY", "%y"}, {"YYYY", "%Y"}};
    auto mapper = tokens;
    for (const auto& [name, token] : tokens)
        mapper[token] = name;
    return mapper;
}

QCborMap saveStream(const CameraStreamSettings& stream)
{
    return {{"fps", stream.fps}, {"quality", QUALITY_NAMES.at(static_cast<std::size_t>(stream.quality))}};
}

} // namespace

SettingManager::SettingManager()
    : fpsLimitOptions(makeFpsLimitOptions())
    , formatMapper(makeFormatMapper())
{
    defaults();
}

void SettingManager::defaults()
{
    live = archive = {3, CameraStreamQuality::AUTO};
    ptz = true;
    dateFormat = {"%d", "%m", "%Y"};
    time24 = true;
    language = "en";
}

QCborMap SettingManager::save() const
{
    return {
        {"live", saveStream(live)},
        {"archive", saveStream(archive)},
        {"ptz", ptz},
        {"language", language},
        {"dateFormat",
         QCborMap{{"date", dateFormat.date}, {"month", dateFormat.month}, {"year", dateFormat.year}}},
        {"time24", time24},
    };
}

void SettingManager::load(const QCborMap& record)
{
    loadStream(record["live"], live);
    loadStream(record["archive"], archive);
    ptz = record["ptz"].toBool(ptz);
    language = record["language"].toString(language);
    if (language == "en-US")
        language = "en";
    loadDateFormat(record["dateFormat"]);
    time24 = !isNone(record["time24"]) && record["time24"].toBool(time24);
}

void SettingManager::loadStream(const QCborValue& record, CameraStreamSettings& stream) const
{
    const auto fps = std::ranges::find(fpsLimitOptions, record["fps"].toDouble());
    if (fps != fpsLimitOptions.end())
        stream.fps = *fps;

    const auto name = std::find(QUALITY_NAMES.begin(), QUALITY_NAMES.end(), record["quality"].toString());
    if (name != QUALITY_NAMES.end())
        stream.quality = static_cast<CameraStreamQuality>(name - QUALITY_NAMES.begin());
}

void SettingManager::loadDateFormat(const QCborValue& record)
{
    const auto isToken = [this](const QString& text) {
        return text.startsWith(u'%') && formatMapper.contains(text);
    };
    const DateFormat stored{record["date"].toString(), record["month"].toString(), record["year"].toString()};
    if (isToken(stored.date) && isToken(stored.month) && isToken(stored.year))
        dateFormat = stored;
}

} // namespace tavio
