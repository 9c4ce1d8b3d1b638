/*
 * Checks text lookup by table and key with its fallback to English, the choice of a locale with
 * its event, and how that choice is remembered. The fixture writes a small content pack into a
 * temporary folder, and Make builds a ContentStore with a Localization on top of it. A test that
 * needs other files writes them before it calls Make. A remembered locale travels through a
 * PreferencesStore that outlives one Localization, and it is applied by the first Tick of the
 * next.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/ContentStore.h"
#include "engine/locale/Localization.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferencesStore.h"
#include "tests/support/SceneFixture.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

// The pack is uneven on purpose of the lookups: French lacks the key net and the whole Menu table,
// and German is listed in locales.json but has no folder.
class LocaleTest : public ::testing::Test {
protected:
    void SetUp() override {
        Write("strings/locales.json",
              R"([{"code": "en", "nativeName": "English"}, {"code": "fr", "nativeName": "Français"},
                  {"code": "de", "nativeName": "Deutsch"}])");
        Write("strings/en/Skills.json", R"({"rod": "Rod", "net": "Net"})");
        Write("strings/fr/Skills.json", R"({"rod": "Canne"})");
        Write("strings/en/Menu.json", R"({"play": "Play"})");
    }
    void Write(const std::string& relative, const std::string& text) {
        fs::path p = dir_ / relative;
        fs::create_directories(p.parent_path());
        // The temporary stream closes at the end of this statement, so the file is complete before
        // anything reads it.
        std::ofstream(p, std::ios::binary) << text;
    }
    // Each call destroys the objects of the call before, so a reference kept from an earlier Make
    // must not be used afterwards.
    Localization& Make(PreferencesStore* prefs = nullptr) {
        content_ = std::make_unique<ContentStore>(dir_.string());
        locale_ = std::make_unique<Localization>(*content_, prefs);
        return *locale_;
    }

    // The order of these members matters. dir_ is initialised from tmp_, and destruction runs
    // backwards, so the Localization goes before the ContentStore it was built on.
    TempDir tmp_;
    fs::path dir_{tmp_.Path()};
    std::unique_ptr<ContentStore> content_;
    std::unique_ptr<Localization> locale_;
};

TEST_F(LocaleTest, LookupFallsBackToEnglishThenToEmpty) {
    Localization& loc = Make();
    struct Case {
        const char* locale;
        const char* table;
        const char* key;
        const char* expected;
    };
    const Case cases[] = {
        {"en", "Skills", "rod", "Rod"},
        {"fr", "Skills", "rod", "Canne"},
        {"fr", "Skills", "net", "Net"},   // missing in French
        {"fr", "Menu", "play", "Play"},   // no French table at all
        {"de", "Skills", "rod", "Rod"},   // no German folder at all
        {"fr", "Skills", "reel", ""},     // missing everywhere
        {"en", "Nowhere", "rod", ""},     // no such table
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.table + "/" + c.key);
        ASSERT_TRUE(loc.SetSelectedLocale(c.locale));
        EXPECT_EQ(loc.GetString(c.table, c.key), c.expected);
        // HasString counts the fallback as well: fr Skills/net is true because English has it, and
        // only the two empty cases are false.
        EXPECT_EQ(loc.HasString(c.table, c.key), std::string(c.expected) != "");
    }
}

TEST_F(LocaleTest, MissingTextIsEmptyAndReportedOnce) {
    Localization& loc = Make();
    // The capture starts after Make, so the counts below cover the lookups alone.
    LogCapture cap;
    EXPECT_EQ(loc.GetString("Skills", "reel"), "");
    EXPECT_EQ(loc.GetString("Skills", "reel"), "");
    EXPECT_FALSE(loc.HasString("Skills", "reel"));
    // Three queries for the same missing key, two GetString and one HasString, leave one warning.
    EXPECT_EQ(cap.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(cap.Contains(LogLevel::Warning, "Skills/reel"));
    EXPECT_EQ(cap.Count(LogLevel::Error), 0);  // a partial locale is normal, not an error
}

TEST_F(LocaleTest, AvailableLocalesCarryCodesAndNativeNames) {
    Localization& loc = Make();
    std::vector<std::string> listed;
    for (const LocaleInfo& l : loc.AvailableLocales()) listed.push_back(l.code + "=" + l.nativeName);
    EXPECT_EQ(listed, (std::vector<std::string>{"en=English", "fr=Français", "de=Deutsch"}));
    EXPECT_EQ(loc.SelectedLocale(), "en");
}

TEST_F(LocaleTest, EnglishIsAlwaysAvailable) {
    Write("strings/locales.json", R"([{"code": "fr", "nativeName": "Français"}])");
    // The list on disk names only French, yet English is added and comes first.
    EXPECT_EQ(Make().AvailableLocales().front().code, "en");

    fs::remove(dir_ / "strings/locales.json");
    // The capture must be in place before Make, or a warning raised during construction would be
    // missed.
    LogCapture cap;
    Localization& loc = Make();
    ASSERT_EQ(loc.AvailableLocales().size(), 1u);
    EXPECT_EQ(loc.AvailableLocales()[0].code, "en");
    EXPECT_TRUE(cap.Contains(LogLevel::Warning, "locales.json"));
}

TEST_F(LocaleTest, ChangingTheLocaleRaisesTheEventOnce) {
    Localization& loc = Make();
    std::vector<std::string> seen;
    // The subscription is declared after the vector its handler writes to, so it is destroyed
    // first.
    Subscription sub = loc.OnSelectedLocaleChanged.Add([&](const std::string& code) { seen.push_back(code); });

    EXPECT_TRUE(loc.SetSelectedLocale("fr"));
    EXPECT_TRUE(loc.SetSelectedLocale("fr"));  // already selected: no second event
    EXPECT_EQ(loc.GetString("Skills", "rod"), "Canne");
    EXPECT_TRUE(loc.SetSelectedLocale("en"));
    EXPECT_EQ(seen, (std::vector<std::string>{"fr", "en"}));
}

TEST_F(LocaleTest, UnknownLocaleIsRefusedWithoutChange) {
    Localization& loc = Make();
    // Starting from French makes a refusal that quietly went back to English show up in the check
    // of SelectedLocale.
    ASSERT_TRUE(loc.SetSelectedLocale("fr"));
    int events = 0;
    Subscription sub = loc.OnSelectedLocaleChanged.Add([&](const std::string&) { ++events; });

    LogCapture cap;
    EXPECT_FALSE(loc.SetSelectedLocale("xx"));
    EXPECT_FALSE(loc.SetSelectedLocale(""));
    EXPECT_EQ(loc.SelectedLocale(), "fr");
    EXPECT_EQ(events, 0);
    EXPECT_TRUE(cap.Contains(LogLevel::Warning, "unknown locale 'xx'"));
}

TEST_F(LocaleTest, InitialisationCompletesOnTheFirstTick) {
    Localization& loc = Make();
    int initialised = 0;
    Subscription sub = loc.OnInitialized.Add([&] { ++initialised; });

    EXPECT_FALSE(loc.IsInitialized());
    EXPECT_EQ(loc.GetString("Skills", "rod"), "Rod");  // lookups need not wait
    EXPECT_FALSE(loc.IsInitialized());
    loc.Tick();
    EXPECT_TRUE(loc.IsInitialized());
    // A second Tick must not raise OnInitialized again, hence the count of one.
    loc.Tick();
    EXPECT_EQ(initialised, 1);
}

TEST_F(LocaleTest, TheSelectionIsRememberedAndComesBackAtTheNextInitialisation) {
    PreferencesStore prefs((dir_ / "prefs.json").string());
    {
        Localization& loc = Make(&prefs);
        // Initialisation is finished first, so the selection below is an ordinary change and not
        // part of the start.
        loc.Tick();
        ASSERT_TRUE(loc.SetSelectedLocale("fr"));
        EXPECT_EQ(prefs.GetString(Localization::kSelectedLocaleKey), "fr");
        // Selecting the current locale again after the store lost it writes it back.
        prefs.DeleteAll();
        ASSERT_TRUE(loc.SetSelectedLocale("fr"));
        EXPECT_EQ(prefs.GetString(Localization::kSelectedLocaleKey), "fr");
    }
    // This Make destroys the first Localization, so the locale can only come back through prefs.
    Localization& again = Make(&prefs);
    std::vector<std::string> seen;
    Subscription sub = again.OnSelectedLocaleChanged.Add([&](const std::string& code) { seen.push_back(code); });
    EXPECT_EQ(again.SelectedLocale(), "en");  // until initialisation completes
    again.Tick();
    EXPECT_EQ(again.SelectedLocale(), "fr");
    // Restoring the stored locale raises the change event, once, just as a selection by hand does.
    EXPECT_EQ(seen, std::vector<std::string>{"fr"});

    // A stored locale the pack no longer offers is reported and English stays.
    prefs.SetString(Localization::kSelectedLocaleKey, "xx");
    LogCapture cap;
    // From here on the reference again is dead, since Make has replaced its object.
    Localization& gone = Make(&prefs);
    gone.Tick();
    EXPECT_EQ(gone.SelectedLocale(), "en");
    EXPECT_TRUE(cap.Contains(LogLevel::Warning, "the stored locale 'xx'"));
}

TEST_F(LocaleTest, BrokenTablesAreReportedAndTheirGoodTextsKept) {
    // One value of the wrong type costs only its own key: net falls back to English while rod
    // stays French.
    Write("strings/fr/Skills.json", R"({"rod": "Canne", "net": 5})");
    // An array at the root leaves no usable table, so it is logged as an error and each lookup in
    // it falls back to English.
    Write("strings/fr/Menu.json", R"(["play"])");
    Localization& loc = Make();
    ASSERT_TRUE(loc.SetSelectedLocale("fr"));

    // The capture starts after the locale was selected and still sees both reports, so the tables
    // are read at lookup and not at selection.
    LogCapture cap;
    EXPECT_EQ(loc.GetString("Skills", "rod"), "Canne");
    EXPECT_EQ(loc.GetString("Skills", "net"), "Net");
    EXPECT_EQ(loc.GetString("Menu", "play"), "Play");
    EXPECT_TRUE(cap.Contains(LogLevel::Warning, "strings/fr/Skills.json: the text for 'net' is not a string"));
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "strings/fr/Menu.json"));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A table may be a folder of files instead of a single one. Their keys are merged, and for a key
// in both files the text from a_zones.json wins over the one from b_skills.json.
TEST_F(LocaleTest, TableSplitAcrossAFolderIsMerged) {
    Write("strings/en/Hub/a_zones.json", R"({"zone": "Pond", "shared": "first"})");
    Write("strings/en/Hub/b_skills.json", R"({"skill": "Rod", "shared": "second"})");
    Localization& loc = Make();
    EXPECT_EQ(loc.GetString("Hub", "zone"), "Pond");
    EXPECT_EQ(loc.GetString("Hub", "skill"), "Rod");
    EXPECT_EQ(loc.GetString("Hub", "shared"), "first");
}

}  // namespace
}  // namespace engine
