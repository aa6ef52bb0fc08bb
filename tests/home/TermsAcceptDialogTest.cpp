/*
 * Runs the terms dialog inside a scene and checks when a device is asked, what the two links do,
 * how the dialog closes and where its parts sit. openDialog adds it to the scene under the name
 * "terms" and waits until it has settled, tapOn turns a node into a screen tap, and
 * takeOpenedPages reads the recorded Java calls to learn which pages went to the browser. The
 * recorded calls are shared by the whole test, so they have to be taken once before the taps that
 * matter.
 */
#include "home/TermsAcceptDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/UserDefault.h"
#include "engine/java/JavaCall.h"
#include "engine/scene/Scene.h"
#include "platform/GDPRChecker.h"
#include "tests/support/GameAssets.h"
#include "tests/support/StartUpHarness.h"
#include "ui/MySprite.h"

using namespace engine;

namespace {

const char kFunctionLibrary[] = "com/ombrelune/game/FunctionLibrary";

class TermsAcceptDialogTest : public StartUpTest {
protected:
    void SetUp() override {
        StartUpTest::SetUp();
        enginetest::useGamePictures({"ui/home_common.plist"});
    }

    // The callback keeps the pointer itself, so the caller's counter has to live for as long as
    // the dialog can still be tapped.
    TermsAcceptDialog* openDialog(int* confirms) {
        Scene* scene = runScene();
        TermsAcceptDialog* dialog = TermsAcceptDialog::create();
        dialog->setConfirmCallback([confirms](Ref*) { ++*confirms; });
        scene->addChild(dialog, 101, "terms");
        step(30);  // past the pop-in
        return dialog;
    }

    // Aims at the middle of the node in its own space and lets the node convert that to world
    // space, so parent offsets are accounted for. A 250 by 70 link is hit at its local point (125,
    // 35).
    void tapOn(Node* node) {
        const Size& size = node->getContentSize();
        const Vec2 at = node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
        tap(at.x, at.y);
        step(2);  // a shrinking button calls back 0.01 s after the release
    }

    // The addresses handed to the browser since the last take.
    std::vector<std::string> takeOpenedPages() {
        std::vector<std::string> pages;
        // Taking the calls empties the record, so calls to other methods are dropped here too and
        // a second take starts from nothing.
        for (const JavaCall& call : java.takeCalls()) {
            if (call.classPath == kFunctionLibrary && call.method == "openWebUrl" && call.args.size() == 1) {
                pages.push_back(call.args[0].asString());
            }
        }
        return pages;
    }
};

TEST_F(TermsAcceptDialogTest, OnlyAnUnacceptedDeviceInTheConsentRegionIsAsked) {
    struct Case {
        const char* country;
        bool accepted;
        bool asked;
    };
    // The country is compared with its case: "de" is asked but "DE" is not. An accepted device in
    // "de" is not asked again.
    for (const Case& c : {Case{"de", false, true}, Case{"fr", false, true}, Case{"de", true, false},
                          Case{"us", false, false}, Case{"", false, false}, Case{"DE", false, false}}) {
        // Gives the case a new checker instead of one that has already worked with the previous
        // country.
        GDPRChecker::destroyInstance();
        UserDefault::getInstance()->setBoolForKey("gdpr_accept", c.accepted);
        setCountry(c.country);
        EXPECT_EQ(TermsAcceptDialog::isNeedShow(), c.asked) << c.country << (c.accepted ? " accepted" : "");
    }
}

TEST_F(TermsAcceptDialogTest, TheLinksOpenThePagesAndKeepTheDialog) {
    int confirms = 0;
    TermsAcceptDialog* dialog = openDialog(&confirms);
    ASSERT_NE(dialog->getTermsUseLink(), nullptr);
    ASSERT_NE(dialog->getPrivacyPolicyLink(), nullptr);
    // Drops what opening the dialog may have recorded, so the comparison below sees the taps
    // alone.
    java.takeCalls();

    tapOn(dialog->getTermsUseLink());
    tapOn(dialog->getPrivacyPolicyLink());
    // Compares the whole list, which proves one page for one tap and the order terms, then
    // privacy.
    EXPECT_EQ(takeOpenedPages(), (std::vector<std::string>{OMBRELUNE_TERMS_URL, OMBRELUNE_PRIVACY_URL}));
    EXPECT_EQ(confirms, 0);
    EXPECT_NE(dialog->getParent(), nullptr) << "a link leaves the dialog open";
}

TEST_F(TermsAcceptDialogTest, OnlyTheAcceptButtonClosesIt) {
    int confirms = 0;
    TermsAcceptDialog* dialog = openDialog(&confirms);
    // Fetched while the dialog is still in the scene. After the accept tap the test looks the
    // dialog up by name and no longer touches its pointer.
    Scene* scene = dialog->getScene();
    ASSERT_NE(dialog->getCloseButton(), nullptr);
    EXPECT_FALSE(dialog->getCloseButton()->isVisible());

    // Where the close button would be, and outside the panel: the dialog swallows both.
    const Size& close = dialog->getCloseButton()->getContentSize();
    const Vec2 corner = dialog->getCloseButton()->convertToWorldSpace(Vec2(close.width / 2, close.height / 2));
    tap(corner.x, corner.y);
    tap(20, 20);
    // Leaves time for a wrongly started closing to finish, so the checks below would notice it.
    step(30);
    EXPECT_EQ(scene->getChildByName("terms"), dialog);
    EXPECT_EQ(confirms, 0);

    ASSERT_NE(dialog->getAcceptButton(), nullptr);
    tapOn(dialog->getAcceptButton());
    EXPECT_EQ(confirms, 1);
    EXPECT_EQ(scene->getChildByName("terms"), nullptr);
}

TEST_F(TermsAcceptDialogTest, TheLayoutFollowsThe660By700Panel) {
    int confirms = 0;
    TermsAcceptDialog* dialog = openDialog(&confirms);
    EXPECT_EQ(dialog->getBgSize(), Size(660, 700));
    // 330 is half the panel's width, so the links stand at x 185 and 475, mirrored around the
    // middle. Their 290 spacing leaves 40 between two links 250 wide.
    EXPECT_EQ(dialog->getTermsUseLink()->getPosition(), Vec2(330 - 145, 220));
    EXPECT_EQ(dialog->getPrivacyPolicyLink()->getPosition(), Vec2(330 + 145, 220));
    EXPECT_EQ(dialog->getTermsUseLink()->getContentSize(), Size(250, 70));
    EXPECT_EQ(dialog->getAcceptButton()->getPosition(), Vec2(330, 82));
    EXPECT_EQ(dialog->getAcceptButton()->getParent(), dialog->getContainer());
}

}  // namespace
