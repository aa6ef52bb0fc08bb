/*
 * Builds the dialog that asks players in GDPR countries to accept the terms before they play.
 * isNeedShow tells whether it's needed, create builds it, and initView lays out the title, the
 * text panel, two links and the accept button inside the container of the base dialog. The links
 * open web pages and leave the dialog as it is, while the accept button leads to onConfirmClick.
 * Positions are fixed numbers that belong to kDialogSize, so a new size means checking them all.
 */
#include "home/TermsAcceptDialog.h"

#include "engine/label/Label.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "i18n/CStrinCfg.h"
#include "i18n/MultiLanguageManager.h"
#include "platform/CPlatformDelegate.h"
#include "platform/GDPRChecker.h"
#include "ui/MySprite.h"
#include "ui/SpriteHelpers.h"

using namespace engine;

namespace {

const Size kDialogSize(660, 700);
const Size kLinkSize(250, 70);
const Color4B kTipsColor(153, 72, 253, 255);
const Color4B kLinkColor(26, 175, 120, 255);

// Makes a one-line label in the font of the current language. The result can be null, so callers
// check it before use.
Label* languageLabel(const char* key, float size) {
    return Label::createWithTTF(getLocalString(key), MultiLanguageManager::getInstance()->getLanguageFont(), size);
}

}  // namespace

TermsAcceptDialog* TermsAcceptDialog::create() {
    auto* dialog = new TermsAcceptDialog();
    if (dialog->init()) {
        dialog->autorelease();
        return dialog;
    }
    delete dialog;
    return nullptr;
}

TermsAcceptDialog::TermsAcceptDialog() {
    // Set before create() runs init(), so that initView can take its layout from _bgSize.
    setBgSize(kDialogSize);
    CPlatformDelegate::getInstance()->crashlyticsLog("TermsAcceptDialog");
}

TermsAcceptDialog::~TermsAcceptDialog() { CPlatformDelegate::getInstance()->crashlyticsLog("~TermsAcceptDialog"); }

// An earlier acceptance settles the question in any country; the country is asked about only
// without one.
bool TermsAcceptDialog::isNeedShow() {
    GDPRChecker* checker = GDPRChecker::getInstance();
    if (checker->hasAccept()) return false;
    return checker->isGDPRCountry();
}

void TermsAcceptDialog::initView() {
    // The base class has to go first: the container and the close button used below are its
    // members. Without a container nothing more is built.
    NinePNGBaseDialog::initView();
    if (!_container) return;
    // Leaving without an answer is not offered: the game starts only after acceptance.
    if (_closeButton) _closeButton->setVisible(false);
    const float w = _bgSize.width;
    const float h = _bgSize.height;

    Sprite* top = qev_CreateSprite("dialog_top_a.png");
    top->setAnchorPoint(Vec2::ANCHOR_MIDDLE_TOP);
    top->setPosition(w / 2, h);
    // Stretches the picture to one point more than the dialog, 661 for a width of 660. The check
    // avoids dividing by zero when the picture has no width.
    if (top->getContentSize().width > 0) top->setScaleX((w + 1) / top->getContentSize().width);
    _container->addChild(top);

    if (Label* title = languageLabel("terms_dialog_title", 50)) {
        title->setTextColor(Color4B::WHITE);
        title->setPosition(w / 2, h - 62);
        _container->addChild(title, 1);
    }

    // The rectangle marks the 10 by 10 middle that stretches; the borders around it keep their
    // size, so the corners aren't distorted at 620 by 366.
    if (Scale9Sprite* panel = Scale9Sprite::createWithSpriteFrameName("terms_accept/txt_bg.png", Rect(60, 60, 10, 10))) {
        panel->setPreferredSize(Size(620, 366));
        panel->setPosition(w / 2, 350);
        _container->addChild(panel);
    }

    // The text box is 500 wide, 60 less than the panel on each side, and long translations wrap
    // inside it. Being centred on y = 400 keeps short texts above the separator at 280.
    if (Label* tips = Label::createWithTTF(getLocalString("terms_dialog_tips"),
                                           MultiLanguageManager::getInstance()->getLanguageFont(), 32,
                                           Size(620 - 120, 366 - 50), TextHAlignment::CENTER, TextVAlignment::CENTER)) {
        tips->setTextColor(kTipsColor);
        tips->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        tips->setPosition(w / 2, 400);
        _container->addChild(tips, 1);
    }

    Sprite* separator = qev_CreateSprite("terms_accept/tips_line.jpg");
    if (separator->getContentSize().width > 0) separator->setScaleX(520 / separator->getContentSize().width);
    separator->setPosition(w / 2, 280);
    _container->addChild(separator, 1);

    // The links stand 290 apart, so two areas 250 wide leave a gap of 40 and their taps don't
    // overlap.
    _termsUseLink = addLink("terms_dialog_terms_of_use", w / 2 - 145, &TermsAcceptDialog::onTermsUseClick);
    _privacyPolicyLink = addLink("terms_dialog_privacy_policy", w / 2 + 145, &TermsAcceptDialog::onPrivacyPolicyClick);
    // Names for the automation driver's tap_node.
    if (_termsUseLink) _termsUseLink->setName("terms_of_use");
    if (_privacyPolicyLink) _privacyPolicyLink->setName("privacy_policy");

    _acceptButton = MySprite::createWithSpriteFrameName(
        "rateus/btn_yes.png", [this](Ref* sender) { onConfirmClick(sender); }, kClickEffectShrink);
    if (_acceptButton) {
        _acceptButton->setName("terms_accept");
        _acceptButton->setPosition(w / 2, 82);
        _container->addChild(_acceptButton, 1);
        // The caption is a child of the button, so it follows the button's click effect.
        if (Label* accept = languageLabel("terms_dialog_accept", 40)) {
            const Size& button = _acceptButton->getContentSize();
            accept->setPosition(button.width / 2, button.height / 2);
            _acceptButton->addChild(accept);
        }
    }
}

// Makes a tappable area without a picture of its own, then adds text and underline as children, so
// the whole 250 by 70 area reacts and not just the letters. onClick is a pointer to a member,
// which lets both links share this code. Returns null only when the area itself can't be made;
// without a label the link still works.
MySprite* TermsAcceptDialog::addLink(const char* textKey, float x, void (TermsAcceptDialog::*onClick)(Ref*)) {
    MySprite* link = MySprite::createEmpty(kLinkSize, [this, onClick](Ref* sender) { (this->*onClick)(sender); },
                                           kClickEffectShrink);
    if (!link) return nullptr;
    link->setPosition(x, 220);
    _container->addChild(link, 1);
    Label* label = languageLabel(textKey, 30);
    if (!label) return link;
    label->setTextColor(kLinkColor);
    label->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    label->setPosition(kLinkSize.width / 2, 50);
    link->addChild(label);
    Sprite* underline = qev_CreateSprite("terms_accept/terms_line.jpg");
    underline->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    underline->setPosition(kLinkSize.width / 2, 20);
    if (underline->getContentSize().width > 0) {
        // Fits the line to the translated text with 5 points to spare on each side: a label 180
        // wide and a picture 95 wide give a scale of 2.
        underline->setScaleX((label->getContentSize().width + 10) / underline->getContentSize().width);
    }
    link->addChild(underline);
    return link;
}

void TermsAcceptDialog::onTermsUseClick(Ref*) { CPlatformDelegate::getInstance()->openWebUrl(OMBRELUNE_TERMS_URL); }

void TermsAcceptDialog::onPrivacyPolicyClick(Ref*) {
    CPlatformDelegate::getInstance()->openWebUrl(OMBRELUNE_PRIVACY_URL);
}
