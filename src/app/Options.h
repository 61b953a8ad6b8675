#pragma once

#include <QSize>
#include <QStringList>

#include <optional>

namespace tavio {

/// What the command line asks for.
struct Options {
    static const char* const USAGE;

    /// Takes the arguments after the program's name. Throws std::invalid_argument, with one line for the
    /// user, when they make no sense.
    static Options parse(const QStringList& arguments);

    bool showsHelp = false;
    bool showsVersion = false;
    std::optional<QSize> size;
    std::optional<double> dpi;

    /// The URL that the app is invoked with, if any.
    QStringList urls;
};

} // namespace tavio
