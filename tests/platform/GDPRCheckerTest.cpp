/*
 * Checks when a player has to accept the terms: the country code from Java is cut to two
 * characters and looked up in a list, and an earlier acceptance, kept in UserDefault, lifts the
 * demand. The fixture sets Java's answer with country() and combines both conditions in
 * mustAccept(). Two further queries about ad consent are passed on to a separate Java class.
 */
#include "platform/GDPRChecker.h"

#include "engine/io/UserDefault.h"
#include "platform/JavaClasses.h"
#include "tests/platform/PlatformTest.h"

namespace {

class GDPRCheckerTest : public PlatformTest {
protected:
    void country(const char* code)
    {
        // Defining the method again replaces the old answer. The loops below change country with
        // the same checker alive, so it must ask Java each time and not remember the first code.
        define(java_classes::kEngineHelper, "getCurrentCountry", "()Ljava/lang/String;", engine::JavaValue(code));
    }
    // Whether the terms must be accepted before playing.
    bool mustAccept()
    {
        GDPRChecker* checker = GDPRChecker::getInstance();
        // Acceptance is tested first, so once it is given the country is no longer asked for.
        return !checker->hasAccept() && checker->isGDPRCountry();
    }
};

}  // namespace

TEST_F(GDPRCheckerTest, OnlyLowerCaseCodesOfTheConsentRegionMatch)
{
    struct Case {
        const char* code;
        bool region;
    };
    // The comparison is case-sensitive, so "DE" fails where "de" matches. "deu" is shortened to
    // "de" and matches, while "d" and the empty code match nothing.
    const Case cases[] = {
        {"de", true}, {"fr", true}, {"hr", true}, {"bg", true}, {"deu", true},  // only the first two count
        {"gb", false}, {"us", false}, {"ch", false}, {"no", false},
        {"DE", false}, {"De", false}, {"", false}, {"d", false},
    };
    for (const Case& c : cases) {
        country(c.code);
        EXPECT_EQ(GDPRChecker::getInstance()->isGDPRCountry(), c.region) << '"' << c.code << '"';
    }
    // Pins the length of the list, so adding or losing a country fails here even when none of the
    // codes above is affected.
    EXPECT_EQ(GDPRChecker::getInstance()->getCountryList().size(), 27u);
}

TEST_F(GDPRCheckerTest, TheCountryCodeIsCutToTwoCharactersAndEmptyWithoutJava)
{
    // With no Java method the code is empty, which belongs to no region, so in that case no
    // acceptance is demanded.
    EXPECT_EQ(GDPRChecker::getInstance()->getCurrentContryCode(), "");
    EXPECT_FALSE(GDPRChecker::getInstance()->isGDPRCountry());
    country("deu");
    EXPECT_EQ(GDPRChecker::getInstance()->getCurrentContryCode(), "de");
}

TEST_F(GDPRCheckerTest, AcceptanceIsRequiredOnceInTheRegionAndSurvivesARestart)
{
    country("de");
    EXPECT_TRUE(mustAccept());
    GDPRChecker::getInstance()->accept();
    EXPECT_FALSE(mustAccept());
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("gdpr_accept", false));

    // Both singletons have to go: with UserDefault still alive, the value could come from memory
    // and the test would not prove that it was saved.
    GDPRChecker::destroyInstance();
    engine::UserDefault::destroyInstance();  // read back from the file, as after a restart
    EXPECT_TRUE(GDPRChecker::getInstance()->hasAccept());
    EXPECT_FALSE(mustAccept());
}

TEST_F(GDPRCheckerTest, OutsideTheRegionNothingIsRequired)
{
    for (const char* code : {"gb", "us", "ch"}) {
        country(code);
        EXPECT_FALSE(mustAccept()) << code;
    }
}

TEST_F(GDPRCheckerTest, AdNetworkConsentQueriesAskJavaAndAreFalseWhenMissing)
{
    GDPRChecker* checker = GDPRChecker::getInstance();
    // Nothing is defined yet, so both answers are false. Callers cannot tell a missing Java class
    // from a real "no".
    EXPECT_FALSE(checker->isAdmobConstentInfoReceived());
    EXPECT_FALSE(checker->isAdmobLocationInEeaOrUnknown());
    define(java_classes::kAdmobConsentLibrary, "isConsentInfoReceived", "()Z", engine::JavaValue(true));
    define(java_classes::kAdmobConsentLibrary, "isLocationInEeaOrUnknown", "()Z", engine::JavaValue(true));
    EXPECT_TRUE(checker->isAdmobConstentInfoReceived());
    EXPECT_TRUE(checker->isAdmobLocationInEeaOrUnknown());
}
