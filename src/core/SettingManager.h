#pragma once

#include "core/DateFormat.h"
#include "stream/CameraStreamQuality.h"

#include <QCborMap>
#include <QCborValue>
#include <QString>
#include <QStringList>

#include <map>
#include <vector>

namespace tavio {

class Losses;

struct CameraStreamSettings {
    double fps = 24;
    CameraStreamQuality quality = CameraStreamQuality::FULL_HD;

    bool operator==(const CameraStreamSettings&) const = default;
};

/// The user's settings, and the choices that the pickers offer. It only holds them: whoever assigns one also
/// applies it and saves.
class SettingManager {
public:
    SettingManager();

    void defaults();

    QCborMap save() const;

    /// A malformed field leaves its setting as it is, and so does a record that is not there.
    void load(const QCborValue& stored, Losses& losses);

    CameraStreamSettings live;
    CameraStreamSettings archive;
    bool ptz;
    DateFormat dateFormat;
    bool time24;
    QString language;

    /// 0.5, then 1 to 30.
    const std::vector<double> fpsLimitOptions;

    /// From a token's shown name ("DD") to the token ("%d"), and back.
    const std::map<QString, QString> formatMapper;

    const QStringList dateFormatOptions{"MM", "DD", "YY", "YYYY"};
    const QStringList monthFormatOptions{"YYYY", "MM", "DD", "YY"};
    const QStringList yearFormatOptions{"DD", "YY", "YYYY", "MM"};

private:
    void loadStream(const QCborValue& stored, CameraStreamSettings& stream, Losses& losses) const;
    void loadDateFormat(const QCborValue& stored, Losses& losses);
};

} // namespace tavio
