#pragma once

#include "ui/NinePNGBaseDialog.h"

class MySprite;

// Asks a player in the consent region to accept the terms of use and the privacy policy before the
// first game; it has no close button, only the accept button (which runs the confirm callback). The
// two links open the pages and leave the dialog open.
class TermsAcceptDialog : public NinePNGBaseDialog {
public:
    static TermsAcceptDialog* create();
    TermsAcceptDialog();
    ~TermsAcceptDialog() override;

    // True when the device is in the consent region and the player has not accepted yet.
    static bool isNeedShow();

    void initView() override;
    void onTermsUseClick(engine::Ref* sender);
    void onPrivacyPolicyClick(engine::Ref* sender);

    MySprite* getTermsUseLink() const { return _termsUseLink; }
    MySprite* getPrivacyPolicyLink() const { return _privacyPolicyLink; }
    MySprite* getAcceptButton() const { return _acceptButton; }

private:
    MySprite* addLink(const char* textKey, float x, void (TermsAcceptDialog::*onClick)(engine::Ref*));

    MySprite* _termsUseLink = nullptr;
    MySprite* _privacyPolicyLink = nullptr;
    MySprite* _acceptButton = nullptr;
};
