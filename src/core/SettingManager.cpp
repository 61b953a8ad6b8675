/*
 * Holds the user's settings, and converts them to and from a CBOR map. The constructor sets the
 * defaults, so `load` always has a value to keep where a stored field is unusable. Frame rates and
 * date tokens are accepted only if they are among the choices built here, and what is refused is
 * added to the losses.
 */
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
    // The 0.5 makes this a vector of doubles, and the whole numbers are converted as they are
    // added.
    std::vector options{0.5};
    for (int fps = 1; fps <= HIGHEST; ++fps)
        options.push_back(fps);
    return options;
}

std::map<QString, QString> makeFormatMapper()
{
    const std::map<QString, QString> tokens{{"DD", "%d"}, {"MM", "%m"}, {"YY", "%y"}, {"YYYY", "%Y"}};
    auto mapper = tokens;
    // Walks the original while the copy grows: "DD" to "%d" also gives "%d" to "DD", so four names
    // make eight entries.
    for (const auto& [name, token] : tokens)
        mapper[token] = name;
    return mapper;
}

QCborMap saveStream(const CameraStreamSettings& stream)
{
    // The name is found by the enum's value, so a quality without an entry in the table makes `at`
    // throw.
    return {{"fps", stream.fps}, {"quality", QUALITY_NAMES.at(static_cast<std::size_t>(stream.quality))}};
}

} // namespace

SettingManager::SettingManager()
    : fpsLimitOptions(makeFpsLimitOptions())
    , formatMapper(makeFormatMapper())
{
    // `ptz` and `time24` have no initial value of their own, so this must run before they are
    // read.
    defaults();
}

void SettingManager::defaults()
{
    // Both streams start at 3 frames and AUTO, not at the struct's own 24 and FULL_HD.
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

void SettingManager::load(const QCborValue& stored, Losses& losses)
{
    StoredRecord record(stored, losses);
    if (!record.isMap())
        return;
    loadStream(record["live"], live, losses);
    loadStream(record["archive"], archive, losses);
    ptz = readBoolean(record["ptz"], losses).value_or(ptz);
    language = readText(record["language"], losses).value_or(language);
    // The English texts are kept under "en", so this variant is mapped to it.
    if (language == "en-US")
        language = "en";
    loadDateFormat(record["dateFormat"], losses);
    const QCborValue storedTime24 = record["time24"];
    // Unlike the other fields, one that is none turns the setting off instead of keeping it; a
    // malformed one keeps it.
    time24 = !isNone(storedTime24) && readBoolean(storedTime24, losses).value_or(time24);
}

void SettingManager::loadStream(const QCborValue& stored, CameraStreamSettings& stream, Losses& losses) const
{
    StoredRecord record(stored, losses);
    const QCborValue storedFps = record["fps"];
    // Exact comparison works, as 0.5 and whole numbers have exact doubles: 24 is found, 2.5 and 31
    // are not. A value that is no number reads as 0, which is no option either.
    const auto fps = std::ranges::find(fpsLimitOptions, storedFps.toDouble());
    if (fps != fpsLimitOptions.end())
        stream.fps = *fps;
    else
        losses.add(storedFps);

    const QCborValue storedQuality = record["quality"];
    const auto name = std::find(QUALITY_NAMES.begin(), QUALITY_NAMES.end(), storedQuality.toString());
    if (name != QUALITY_NAMES.end())
        stream.quality = static_cast<CameraStreamQuality>(name - QUALITY_NAMES.begin());
    else
        losses.add(storedQuality);
}

void SettingManager::loadDateFormat(const QCborValue& stored, Losses& losses)
{
    const auto isToken = [this](const QString& text) {
        // The percent sign is tested because the mapper also has the shown names as keys: "DD" is
        // contained, but is no token.
        return text.startsWith(u'%') && formatMapper.contains(text);
    };
    StoredRecord record(stored, losses);
    const DateFormat format{record["date"].toString(), record["month"].toString(), record["year"].toString()};
    // A format is taken whole or not at all.
    if (isToken(format.date) && isToken(format.month) && isToken(format.year))
        dateFormat = format;
    else if (record.isMap())
        losses.add(stored);
}

} // namespace tavio
