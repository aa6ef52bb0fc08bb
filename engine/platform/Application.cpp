/*
 * Holds the process-wide application pointer, derives language and country codes from overrides or
 * the environment's locale, and turns background and foreground signals into one callback per
 * actual change.
 */
#include "engine/platform/Application.h"

#include <cctype>
#include <cstdlib>

namespace engine {

namespace {
Application* g_application = nullptr;
std::string g_languageOverride;
std::string g_countryOverride;

// The first locale variable that is set and meaningful, e.g. "pt_BR.UTF-8".
std::string localeName() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        // "C" and "POSIX" name no language, so the search moves on to the next variable.
        if (value && *value && std::string(value) != "C" && std::string(value) != "POSIX") return value;
    }
    return "";
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}
}  // namespace

Application::Application() { g_application = this; }

Application::~Application() {
    // An older instance destroyed after a newer one was created must not clear the newer one's
    // registration.
    if (g_application == this) g_application = nullptr;
}

Application* Application::getInstance() { return g_application; }

void Application::setLanguageOverride(const std::string& code) { g_languageOverride = code; }
void Application::setCountryOverride(const std::string& code) { g_countryOverride = code; }

std::string Application::getCurrentLanguageCode() const {
    if (!g_languageOverride.empty()) return lower(g_languageOverride);
    std::string locale = localeName();
    size_t end = locale.find_first_of("_.@-");
    std::string lang = lower(locale.substr(0, end));
    // Codes outside two or three letters fall back to English. This covers an unset locale, and
    // also "C.UTF-8", which yields "c".
    if (lang.size() < 2 || lang.size() > 3) return "en";
    return lang;
}

std::string Application::getCurrentCountryCode() const {
    if (!g_countryOverride.empty()) return upper(g_countryOverride);
    std::string locale = localeName();
    size_t sep = locale.find_first_of("_-");
    if (sep == std::string::npos) return "";
    size_t end = locale.find_first_of(".@", sep + 1);
    std::string country = locale.substr(sep + 1, end == std::string::npos ? std::string::npos : end - sep - 1);
    // Also rejects a dash found in the encoding: "de.UTF-8" has no country and leaves "8" here.
    if (country.size() != 2) return "";
    return upper(country);
}

void Application::enterBackground() {
    // Repeated signals are ignored. The flag changes before the callback, so a nested call from
    // inside it returns at once.
    if (_inBackground) return;
    _inBackground = true;
    applicationDidEnterBackground();
}

void Application::enterForeground() {
    if (!_inBackground) return;
    _inBackground = false;
    applicationWillEnterForeground();
}

}  // namespace engine
