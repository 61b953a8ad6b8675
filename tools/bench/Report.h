#pragma once

#include "bench/Measuring.h"

#include <QString>

#include <optional>

namespace tavio::bench {

/// What a figure must reach.
struct Target {
    static Target atLeast(double limit) { return {limit, false}; }
    static Target atMost(double limit) { return {limit, true}; }

    double limit;
    bool isCeiling;
};

/// One row of the table.
struct Figure {
    QString name;
    double value;
    QString unit;
    std::optional<Target> target;

    /// What it was measured against, or is made of.
    QString detail;
};

void printHeading(const QString& heading);
void print(const Figure& figure);

/// With three significant digits.
QString format(double number);
QString format(Milliseconds time);

} // namespace tavio::bench
