/*
 * Checks that Options::parse reads well-formed arguments and throws on malformed ones with a
 * message that names the culprit.
 */
#include "app/Options.h"

#include "support/Testing.h"

#include <stdexcept>

namespace tavio {
namespace {

TEST(Options, TakesSizeDensityAndUrlInAnyOrder)
{
    // Covers both ways to give a value, after an equals sign and as the next argument. The URL
    // keeps its own equals sign.
    const Options options = Options::parse({"--dpi=240.5", "app://host?a=1&b", "--size", "320x480"});
    EXPECT_EQ(options.size, QSize(320, 480));
    EXPECT_EQ(options.dpi, 240.5);
    EXPECT_EQ(options.urls, QStringList{"app://host?a=1&b"});
    EXPECT_FALSE(options.showsHelp || options.showsVersion);

    const Options none = Options::parse({});
    EXPECT_FALSE(none.size || none.dpi || !none.urls.isEmpty());
    EXPECT_TRUE(Options::parse({"-h"}).showsHelp);
    EXPECT_TRUE(Options::parse({"--version"}).showsVersion);
}

TEST(Options, RefusesWhatMakesNoSenseInOneLineThatNamesIt)
{
    const std::vector<std::pair<QString, const char*>> cases{
        {"--frobnicate", "frobnicate"}, {"--size", "size"},         {"--size 640", "size"},
        {"--size 640x", "size"},        {"--size 0x480", "size"},   {"--size 640x-1", "size"},
        {"--size 1x2x3", "size"},       {"--size 99999x1", "size"}, {"--dpi 0", "dpi"},
        {"--dpi dense", "dpi"},         {"--dpi nan", "dpi"},       {"--dpi inf", "dpi"},
        {"app://a app://b", "URL"},
    };
    using namespace testing;
    for (const auto& [line, culprit] : cases) {
        // Each word becomes one argument, so "--size 640" arrives as two, and "--size" alone lacks
        // its value.
        const QStringList arguments = line.split(u' ');
        // ThrowsMessage calls what it is given and inspects the exception, hence the lambda around
        // parse.
        EXPECT_THAT([&] { Options::parse(arguments); },
                    ThrowsMessage<std::invalid_argument>(AllOf(HasSubstr(culprit), Not(HasSubstr("\n")))))
            << qPrintable(line);
    }
}

} // namespace
} // namespace tavio
