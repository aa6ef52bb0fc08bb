/*
 * Answers two separate questions, whether the device's country is on a fixed list and whether the
 * player has accepted, and leaves combining them to the caller. The acceptance is read from the
 * store once and then kept in memory, while the country and consent queries go to Java each time.
 */
#include "platform/GDPRChecker.h"

#include <cstring>

#include "engine/io/UserDefault.h"
#include "platform/JavaClasses.h"
#include "platform/JavaStaticCall.h"

GDPRChecker* GDPRChecker::_instance = nullptr;

namespace {

const char kAcceptKey[] = "gdpr_accept";
const char* const kConsentRegion[] = {"fr", "de", "it", "nl", "lu", "be", "dk", "ie", "gr", "pt", "es", "at", "se", "fi",
                                      "mt", "cy", "pl", "hu", "sk", "cz", "si", "ee", "lv", "lt", "ro", "bg", "hr"};

}  // namespace

GDPRChecker* GDPRChecker::getInstance()
{
    if (!_instance) {
        _instance = new GDPRChecker();
        _instance->init();
    }
    return _instance;
}

void GDPRChecker::destroyInstance()
{
    if (_instance)
        _instance->release();
    _instance = nullptr;
}

// Appends to the list without clearing it, so a second call would double the entries;
// getInstance() calls it once per object.
bool GDPRChecker::init()
{
    m_accepted = engine::UserDefault::getInstance()->getBoolForKey(kAcceptKey, false);
    for (const char* code : kConsentRegion)
        m_countries.emplace_back(code);
    return true;
}

std::string GDPRChecker::getCurrentContryCode()
{
    std::string code = java_call::callString(java_classes::kEngineHelper, "getCurrentCountry", java_sig::kStringVoid);
    // An empty answer stays empty, since substr(0, 2) is valid on an empty string.
    return code.substr(0, 2);
}

bool GDPRChecker::isGDPRCountry()
{
    const std::string code = getCurrentContryCode();
    // An unknown country counts as outside the region.
    if (code.empty())
        return false;
    for (const std::string& entry : m_countries) {
        if (std::strncmp(code.c_str(), entry.c_str(), 2) == 0)
            return true;
    }
    return false;
}

void GDPRChecker::accept()
{
    // Memory and store change together, so hasAccept() is true at once and after a restart.
    m_accepted = true;
    engine::UserDefault::getInstance()->setBoolForKey(kAcceptKey, true);
}

// Asks Java directly and does not update m_isAdmobConsentInfoReceived.
bool GDPRChecker::isAdmobConstentInfoReceived()
{
    return java_call::callBool(java_classes::kAdmobConsentLibrary, "isConsentInfoReceived", java_sig::kBoolVoid);
}

bool GDPRChecker::isAdmobLocationInEeaOrUnknown()
{
    return java_call::callBool(java_classes::kAdmobConsentLibrary, "isLocationInEeaOrUnknown", java_sig::kBoolVoid);
}
