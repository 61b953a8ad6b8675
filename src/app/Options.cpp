/*
 * Turns the command line into Options, or throws std::invalid_argument with a message to show.
 * QCommandLineParser sorts options from positional arguments, and sizeOf and dpiOf then check the
 * values.
 */
#include "app/Options.h"

#include <QCommandLineParser>

#include <stdexcept>

namespace tavio {

namespace {

constexpr int MAX_SIDE = 16384;
constexpr double MAX_DPI = 2000;

QSize sizeOf(const QString& text)
{
    // toInt gives 0 for text that is no number and for a missing side, and isEmpty refuses any
    // side below 1: "1280x" becomes 1280 by 0 and throws. The count catches "1x2x3".
    const QStringList sides = text.split(u'x');
    const QSize size(sides.value(0).toInt(), sides.value(1).toInt());
    if (sides.size() != 2 || size.isEmpty() || size.width() > MAX_SIDE || size.height() > MAX_SIDE)
        throw std::invalid_argument("--size takes a width and a height in pixels, such as 1280x720.");
    return size;
}

double dpiOf(const QString& text)
{
    const double dpi = text.toDouble();
    // Text that is no number converts to 0 and fails the first test.
    if (dpi > 0 && dpi <= MAX_DPI)
        return dpi;
    throw std::invalid_argument("--dpi takes a number of dots per inch, such as 160.");
}

} // namespace

const char* const Options::USAGE = R"(Usage: tavio [--size WxH] [--dpi N] [URL]
A touch client for video-surveillance servers.

  --size WxH   the window's size in pixels
  --dpi N      the screen's density, which sets the size of the controls
  --help       show this text
  --version    show the version
  URL          the address with which a browser returns from Dropbox
)";

Options Options::parse(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.addOptions({{"size", "", "WxH"}, {"dpi", "", "N"}, {{"h", "help"}, ""}, {"version", ""}});
    // The parser skips the first entry as the program's name, so one is put back. Unlike
    // process(), parse() returns on an error instead of ending the program.
    if (!parser.parse(QStringList{"tavio"} + arguments))
        throw std::invalid_argument(parser.errorText().toStdString());
    if (parser.positionalArguments().size() > 1)
        throw std::invalid_argument("There can be only one URL.");

    // The values are checked even beside --help, so a bad size throws there too.
    return {.showsHelp = parser.isSet("help"),
            .showsVersion = parser.isSet("version"),
            .size = parser.isSet("size") ? std::optional(sizeOf(parser.value("size"))) : std::nullopt,
            .dpi = parser.isSet("dpi") ? std::optional(dpiOf(parser.value("dpi"))) : std::nullopt,
            .urls = parser.positionalArguments()};
}

} // namespace tavio
