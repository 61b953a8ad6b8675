#pragma once

#include <QString>

#include <array>
#include <optional>

namespace tavio {

/// A video server's software version, such as 2.4.0.11577.
class ServerVersion {
public:
    explicit ServerVersion(const std::optional<QString>& text = std::nullopt);

    int get_major() const { return _numbers[0]; }
    int get_minor() const { return _numbers[1]; }
    int get_patch() const { return _numbers[2]; }
    int get_build() const { return _numbers[3]; }
    const std::optional<QString>& get_string() const { return _string; }

    /// A piece that is missing or is no number counts as 0. Without a text the numbers stay as they are.
    void set_string(const std::optional<QString>& text);

    /// 1 when this version is the later one, 0 when they are equal, -1 otherwise.
    int compare(const ServerVersion& other) const;

private:
    std::array<int, 4> _numbers{};
    std::optional<QString> _string;
};

} // namespace tavio
