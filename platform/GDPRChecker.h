#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

// Whether the player must accept the terms of use and privacy policy before playing: a device in
// the consent region (the 27 EU member states) whose player has not accepted yet. The acceptance
// is stored under "gdpr_accept".
class GDPRChecker : public engine::Ref {
public:
    using ConsentCallback = std::function<void(engine::Ref* sender)>;

    static GDPRChecker* _instance;
    // Created and initialised on first use.
    static GDPRChecker* getInstance();
    // For tests of a restart: the next getInstance() reads the store again.
    static void destroyInstance();

    bool init();
    // Byte-wise, case-sensitive: the list is lower case, so "DE" does not match.
    bool isGDPRCountry();
    // The device's country code, at most two characters, from the engine's Java helper.
    std::string getCurrentContryCode();
    bool hasAccept() const { return m_accepted; }
    void accept();

    void requestAdmobConsentInfo() {}
    bool isAdmobConstentInfoReceived();
    bool isAdmobLocationInEeaOrUnknown();

    bool getIsAdmobConsentInfoReceived() const { return m_isAdmobConsentInfoReceived; }
    void setIsAdmobConsentInfoReceived(bool value) { m_isAdmobConsentInfoReceived = value; }
    bool getIsAdmobRequestLocationInEeaOrUnknown() const { return m_isAdmobRequestLocationInEeaOrUnknown; }
    void setIsAdmobRequestLocationInEeaOrUnknown(bool value) { m_isAdmobRequestLocationInEeaOrUnknown = value; }
    const ConsentCallback& getAdmobConsentUpdatedCallback() const { return m_admobConsentUpdatedCallback; }
    void setAdmobConsentUpdatedCallback(const ConsentCallback& cb) { m_admobConsentUpdatedCallback = cb; }

    const std::vector<std::string>& getCountryList() const { return m_countries; }

private:
    GDPRChecker() = default;

    bool m_isAdmobConsentInfoReceived = false;
    bool m_isAdmobRequestLocationInEeaOrUnknown = false;
    ConsentCallback m_admobConsentUpdatedCallback;
    std::vector<std::string> m_countries;
    bool m_accepted = false;
};
