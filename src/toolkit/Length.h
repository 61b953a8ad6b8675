#pragma once

namespace tavio {

/// A size or a distance: in units, as a share of the room, or left to the layout.
class Length {
public:
    enum class Kind { UNITS, PERCENT, CONTENT, REST };

    constexpr Length(double units)
        : Length(Kind::UNITS, units)
    {
    }

    static constexpr Length percent(double percent) { return {Kind::PERCENT, percent}; }

    /// As much as the widget's content needs.
    static constexpr Length content() { return {Kind::CONTENT, 0}; }

    /// What the other children of a box leave over.
    static constexpr Length rest() { return {Kind::REST, 0}; }

    constexpr bool is(Kind kind) const { return _kind == kind; }

    /// The length in units. Those that are left to the layout give 0.
    constexpr double in(double room) const { return is(Kind::PERCENT) ? room * _value / 100 : _value; }

    constexpr bool operator==(const Length&) const = default;

private:
    constexpr Length(Kind kind, double value)
        : _kind(kind)
        , _value(value)
    {
    }

    Kind _kind;
    double _value;
};

constexpr Length operator""_pct(unsigned long long percent)
{
    return Length::percent(static_cast<double>(percent));
}

} // namespace tavio
