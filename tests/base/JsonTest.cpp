/*
 * Checks which byte sequences parse as one JSON value, and that text in a broken encoding still
 * comes through.
 */
#include "base/Json.h"

#include "support/Testing.h"

namespace tavio {
namespace {

TEST(Json, ParsesAnyOneValue)
{
    EXPECT_TRUE(parseJson(" 12.5\n") == QJsonValue(12.5));
    EXPECT_TRUE(parseJson("null") == QJsonValue(QJsonValue::Null));
    EXPECT_TRUE(parseJson(R"({"reply": 19})").value()[u"reply"] == QJsonValue(19));
    EXPECT_TRUE(parseJson("\r\n [1]").value()[0] == QJsonValue(1));
    EXPECT_TRUE(parseJson("\xEF\xBB\xBF{\"a\": 2}").value()[u"a"] == QJsonValue(2));
    // The literal is split because \xBF3 would be read as one longer hex escape.
    EXPECT_TRUE(parseJson("\xEF\xBB\xBF"
                          "3")
                == QJsonValue(3));
    // A second value after the first spoils the whole text, and so does very deep nesting.
    for (const QByteArray& bytes :
         QByteArrayList{"", "1, 2", "1,", "1], [2", "<html>", QByteArray(100'000, '[')})
        EXPECT_FALSE(parseJson(bytes).has_value()) << bytes.left(20).toStdString();
}

TEST(Json, KeepsATextWhoseEncodingIsBroken)
{
    // A lone \xE9 is no valid UTF-8, so U+FFFD takes its place.
    EXPECT_EQ(jsonText(parseJson("\"Caf\xE9 door\"").value()), "Caf\uFFFD door");
    EXPECT_EQ(jsonText(parseJson("{\"t\": \"Caf\xE9\"}").value()[u"t"]), "Caf\uFFFD");
}

} // namespace
} // namespace tavio
