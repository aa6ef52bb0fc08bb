/*
 * Joins the simulated Java classes into one bridge for the engine. The constructor only creates
 * the parts; install() registers their methods, sets up the native callbacks and the bridge, and
 * then starts the note samples.
 */
#include "desktop/java/DesktopJavaSide.h"

#include <cctype>

#include "desktop/java/DesktopAdNetwork.h"
#include "desktop/java/DesktopFunctionLibrary.h"
#include "desktop/java/DesktopSoundNotePlayer.h"
#include "engine/audio/AudioEngine.h"
#include "engine/java/JavaBridge.h"
#include "engine/platform/Application.h"
#include "platform/JavaClasses.h"
#include "platform/JavaNatives.h"

using engine::JavaArgs;
using engine::JavaValue;

namespace {

bool loadSample(const std::string& file)
{
    return engine::AudioEngine::preload(file);
}

}  // namespace

DesktopJavaSide::DesktopJavaSide(const DesktopJavaOptions& options)
    : m_ads(std::make_unique<DesktopAdNetwork>(options)), m_notes(std::make_unique<DesktopSoundNotePlayer>(&loadSample))
{
}

DesktopJavaSide::~DesktopJavaSide()
{
    // Takes the bridge down only if it is still this one, so a bridge installed later by other
    // code stays in place.
    if (m_installed && engine::JavaBridge::getInstance() == &m_java)
        engine::JavaBridge::setInstance(nullptr);
}

void DesktopJavaSide::install()
{
    DesktopFunctionLibrary::registerMethods(m_java);
    m_ads->registerMethods(m_java);
    m_notes->registerMethods(m_java);

    m_java.registerStatic(java_classes::kAdmobConsentLibrary, "isConsentInfoReceived", java_sig::kBoolVoid,
                          [](const JavaArgs&) { return JavaValue(true); });
    m_java.registerStatic(java_classes::kAdmobConsentLibrary, "isLocationInEeaOrUnknown", java_sig::kBoolVoid,
                          [](const JavaArgs&) { return JavaValue(false); });
    // The game compares lower-case codes; the engine reports the locale's region in upper case.
    m_java.registerStatic(java_classes::kEngineHelper, "getCurrentCountry", java_sig::kStringVoid, [](const JavaArgs&) {
        engine::Application* app = engine::Application::getInstance();
        // Without an application the code is empty.
        std::string code = app ? app->getCurrentCountryCode() : std::string();
        // "US" becomes "us". The cast matters because tolower() is undefined for negative char
        // values.
        for (char& c : code)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return JavaValue(code);
    });

    // The callbacks come before the preload, whose end is reported through one of them.
    JavaNatives::registerAll();
    engine::JavaBridge::setInstance(&m_java);
    m_installed = true;
    m_notes->startPreload();
}
