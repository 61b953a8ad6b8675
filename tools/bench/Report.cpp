/*
 * Prints figures as rows of a table, flushed at once so that they show while the next measurement
 * runs.
 */
#include "bench/Report.h"

#include <cmath>
#include <iostream>

namespace tavio::bench {

void printHeading(const QString& heading)
{
    std::cout << '\n' << heading.toStdString() << '\n' << std::flush;
}

void print(const Figure& figure)
{
    QString goal;
    QString verdict;
    if (const auto& target = figure.target) {
        goal = (target->isCeiling ? "<= " : ">= ") + format(target->limit);
        // Compares the unrounded values: 16.68 against a ceiling of 16.67 is missed, though both
        // print as 16.7.
        const bool isMet = target->isCeiling ? figure.value <= target->limit : figure.value >= target->limit;
        verdict = isMet ? "ok" : "MISSED";
    }
    const QString row = "  " + figure.name.leftJustified(42) + format(figure.value).rightJustified(6) + u' '
                        + figure.unit.leftJustified(4) + goal.leftJustified(9) + verdict.leftJustified(8)
                        + figure.detail;
    std::cout << row.toStdString() << '\n' << std::flush;
}

QString format(double number)
{
    // From 100 on, three digits in the 'g' format would turn 1234 into 1.23e+03, so whole numbers
    // are printed instead.
    return number < 100 ? QString::number(number, 'g', 3) : QString::number(std::lround(number));
}

QString format(Milliseconds time)
{
    return format(time.count()) + " ms";
}

} // namespace tavio::bench
