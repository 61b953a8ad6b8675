/*
 * Checks how a LanguageManager looks texts up, switches language and updates registered labels.
 * The fixture loads the built-in English texts and then the translation file. Setting a language
 * tells the listeners, but labels change only with updateSlots().
 */
#include "core/LanguageManager.h"

#include "core/EnglishTexts.h"
#include "support/Testing.h"

#include <QRegularExpression>

namespace tavio {
namespace {

constexpr auto TRANSLATIONS = "translation_out/_monitor.localized";

class LanguageManagerTest : public testing::Test {
protected:
    LanguageManagerTest()
    {
        texts.initializeDefault();
        // A file that does not exist must neither throw nor disturb the load that follows.
        texts.load("no/such.file");
        texts.load(TRANSLATIONS);
    }

    LanguageManager texts;
};

TEST_F(LanguageManagerTest, OnlyAMissingTextFallsBackToEnglishAndThenToNothing)
{
    texts.setLanguage("xx");
    // An empty text is still a text, so it hides the English one. A key that "xx" lacks falls
    // back.
    texts.set("UI_BTN_DONE", "");
    EXPECT_EQ(texts.get("UI_BTN_DONE"), "");
    EXPECT_EQ(texts.get("UI_TXT_NO_ARCHIVE_AT"), "No Archive at {{time}}");
    EXPECT_EQ(texts.get("UI_TXT_UNKNOWN"), "");
    EXPECT_EQ(texts.getLanguages(), (QStringList{"en", "nl", "xx"}));
}

TEST_F(LanguageManagerTest, TheFileAgreesWithTheBuiltInTextsAndHasThemAllInDutch)
{
    const auto placeholders = [](const QString& text) {
        QStringList names;
        for (const auto& match : QRegularExpression(R"(\{\{\w+\}\})").globalMatch(text))
            names.append(match.captured());
        names.sort();
        return names;
    };
    // Equal sizes, and at() throwing for any English key that Dutch lacks, together prove that
    // both have the same keys.
    ASSERT_EQ(texts.getMap("nl").size(), englishTexts().size());
    for (const auto& [key, english] : englishTexts()) {
        EXPECT_EQ(texts.get(key), english);
        EXPECT_EQ(placeholders(texts.getMap("nl").at(key)), placeholders(english));
    }
}

TEST_F(LanguageManagerTest, SlotsFollowOnUpdateUntilUnregisteredOrGone)
{
    struct Label : Owner {
        void set_text(const QString& given) { text = given; }
        QString text;
    } stays, leaves;
    auto dies = std::make_unique<Label>();
    // leaves is registered twice, and a single unregister() must remove both entries.
    for (Label* label : {&stays, &leaves, &leaves, dies.get()})
        texts.register_(label, "UI_BTN_CANCEL");
    texts.unregister(&leaves);
    // The label is gone before the update, which must not reach it through its old pointer.
    dies.reset();

    QString heard;
    texts.onLocale.add(&stays, [&] { heard = texts.get("UI_BTN_CANCEL"); });
    texts.setLanguage("nl");
    EXPECT_EQ(heard, "Annuleren");
    EXPECT_EQ(stays.text, "Cancel");
    texts.updateSlots();
    EXPECT_EQ(stays.text, "Annuleren");
    EXPECT_EQ(leaves.text, "Cancel");
}

TEST(LanguageManagerInstanceTest, IsTheNewestServiceAndNeverDangles)
{
    auto service = std::make_unique<LanguageManager>();
    // The new service is built before the assignment destroys the old one, so the old destructor
    // must not clear an instance that is no longer its own.
    service = std::make_unique<LanguageManager>();
    EXPECT_EQ(LanguageManager::instance, service.get());
    service.reset();
    EXPECT_EQ(LanguageManager::instance, nullptr);
}

} // namespace
} // namespace tavio
