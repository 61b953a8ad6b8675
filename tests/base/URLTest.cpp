/*
 * Checks URL building, escaping and splitting. The helpers are held to fixed examples. The parser
 * is compared with a regular expression on short random texts, then given one long path that would
 * be costly for that expression.
 */
#include "base/URLHelper.h"
#include "base/URLParser.h"
#include "support/Testing.h"

#include <QRegularExpression>

#include <random>

namespace tavio {
namespace {

TEST(URLHelper, StartsOrContinuesTheQuery)
{
    EXPECT_EQ(URLHelper::addVar(URLHelper::addVar("login.dyn", "u", "a b"), "p", "&"), "login.dyn?u=a b&p=&");
}

TEST(URLHelper, EncodesAllButTheUnreservedCharacters)
{
    EXPECT_EQ(URLHelper::encodeComponent("aZ9-_.!~*'() +@/%é"), "aZ9-_.!~*'()%20%2B%40%2F%25%C3%A9");
}

TEST(URLHelper, TakesAnEscapeThatDoesNotDecodeLiterally)
{
    // Bytes that form no valid UTF-8 stay as written: in %C3%41 the first byte lacks its
    // continuation, so %C3 stays and %41 becomes A. Decoding goes over the text once, so %2541
    // gives %41, not A.
    const std::vector<std::pair<QString, QString>> cases{
        {"a%20b+c", "a b+c"}, {"%c3%A9%F0%9F%98%80", "é😀"}, {"100%", "100%"},   {"%4", "%4"},
        {"%zz%41", "%zzA"},   {"%FF%41", "%FFA"},           {"%C3%41", "%C3A"}, {"%2541é", "%41é"},
    };
    for (const auto& [encoded, plain] : cases)
        EXPECT_EQ(URLHelper::decodeComponent(encoded), plain);
}

TEST(URLParser, ListsThePartsOfAURL)
{
    EXPECT_EQ(URLParser::parse("app://jo@host:8080/dir/file.ext?a=1#top").toString(),
              "For Url -> app://jo@host:8080/dir/file.ext?a=1#top\n"
              "source: app://jo@host:8080/dir/file.ext?a=1#top\nprotocol: app\nauthority: jo@host:8080\n"
              "userInfo: jo\nuser: jo\npassword: null\nhost: host\nport: 8080\n"
              "relative: /dir/file.ext?a=1#top\npath: /dir/file.ext\ndirectory: /dir/\nfile: file.ext\n"
              "query: a=1\nanchor: top");
}

TEST(URLParser, AgreesWithTheExpressionThatDefinesItsGrammar)
{
    const QRegularExpression grammar(
        R"(^(?:(?![^:@]+:[^:@/]*@)([^:/?#.]+):)?(?://)?((?:(([^:@]*)(?::([^:@]*))?)?@)?([^:/?#]*)(?::(\d*))?))"
        R"((((/(?:[^?#](?![^?#/]*\.[^?#/.]+(?:[?#]|$)))*/?)?([^?#/]*))(?:\?([^#]*))?(?:#(.*))?))");
    // Repeated separators make them likelier; the newline matters because a dot in the expression
    // does not match it.
    const QString alphabet = "aa1::///..@?#\n";
    std::mt19937 random(1);
    for (int round = 0; round < 20'000; ++round) {
        QString text;
        for (auto length = random() % 14; length > 0; --length)
            text += alphabet[random() % alphabet.size()];

        const QRegularExpressionMatch match = grammar.match(text);
        const URLParser url(text);
        int group = 0;
        // These must stand in the order of the capture groups, from 0 for the whole match to 13
        // for the anchor.
        for (const auto& part :
             {url.source, url.protocol, url.authority, url.userInfo, url.user, url.password, url.host,
              url.port, url.relative, url.path, url.directory, url.file, url.query, url.anchor}) {
            // An absent part is null, and a present but empty one is not.
            const auto expected =
                match.hasCaptured(group) ? std::optional(match.captured(group)) : std::nullopt;
            ASSERT_EQ(part, expected) << "group " << group << " of " << text.toStdString();
            ++group;
        }
    }
}

TEST(URLParser, CopesWithAPathOnWhichThatExpressionWouldBacktrack)
{
    // One segment of 200,000 characters, where the expression's lookahead would rescan the rest at
    // each character.
    const QString path = u'/' + QString("a.").repeated(100'000) + u'/';
    EXPECT_TRUE(URLParser("app://host" + path).directory == path);
}

} // namespace
} // namespace tavio
