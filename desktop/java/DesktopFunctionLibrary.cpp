/*
 * Answers the game's static FunctionLibrary calls on a desktop. Some do real work, such as showing
 * an alert, copying a picture or reading memory and disk sizes; the others return fixed values or
 * are only logged. registerMethods() binds them through two local helpers, one that takes a body
 * and one that just prints the call. No state is kept between calls.
 */
#include "desktop/java/DesktopFunctionLibrary.h"

#include <sys/statvfs.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/java/InProcessJava.h"
#include "engine/platform/Alert.h"
#include "platform/JavaClasses.h"

using engine::JavaArgs;
using engine::JavaValue;

namespace {

// Counts 1024 x 1024 bytes to the megabyte and drops the fraction: 8589934592 bytes give "8192
// MB".
std::string megabytes(double bytes)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.0f MB", bytes / (1024.0 * 1024.0));
    return text;
}

// Multiplies the page count selected by pagesName by the page size. sysconf() returns -1 for a
// value it cannot tell, and the answer is then empty. The product is taken in double because it
// could overflow a 32-bit long.
std::string memory(int pagesName)
{
    const long pages = sysconf(pagesName);
    const long pageSize = sysconf(_SC_PAGESIZE);
    return pages > 0 && pageSize > 0 ? megabytes(static_cast<double>(pages) * static_cast<double>(pageSize)) : "";
}

std::string diskSpace()
{
    struct statvfs info {};
    if (statvfs(engine::FileUtils::getInstance()->getWritablePath().c_str(), &info) != 0)
        return "";
    // f_blocks is counted in units of f_frsize, not f_bsize. This is the size of the whole file
    // system, not its free space.
    return megabytes(static_cast<double>(info.f_blocks) * static_cast<double>(info.f_frsize));
}

}  // namespace

std::string DesktopFunctionLibrary::photoFolder()
{
    return engine::FileUtils::getInstance()->getWritablePath() + "photos";
}

void DesktopFunctionLibrary::registerMethods(engine::InProcessJava& java)
{
    const std::string lib = java_classes::kFunctionLibrary;
    auto answer = [&java, &lib](const char* name, const char* sig, std::function<JavaValue(const JavaArgs&)> body) {
        java.registerStatic(lib, name, sig, std::move(body));
    };
    // Services a desktop has no equivalent for: the call is printed so that it can be seen.
    auto printed = [&java, &lib](const char* name, const char* sig) {
        // The stored closure needs its own copy, as it runs after registerMethods() has returned.
        std::string method = name;
        java.registerStatic(lib, name, sig, [method](const JavaArgs& args) {
            std::string line = "FunctionLibrary." + method + "(";
            // The separator precedes each argument but the first, so a call without arguments
            // prints as "FunctionLibrary.doRate()".
            for (size_t i = 0; i < args.size(); ++i)
                line += (i ? ", " : "") + args[i].describe();
            engine::log("%s)", line.c_str());
            return JavaValue();
        });
    };

    for (const char* name : {"doEventByName", "doEventPageStart", "doEventPageEnd", "crashlyticsLog", "doOpenStoreUrl",
                             "doOpenStoreUrlForMarlune", "doListDeveloperApps", "openWebUrl", "doShareText"})
        printed(name, java_sig::kVoidString);
    printed("doEventVaule", java_sig::kVoidStringInt);
    printed("doShareImage", java_sig::kVoidString3);
    for (const char* name : {"setPlayerLevel", "doShake", "vibrate", "setHorizontalAlignment"})
        printed(name, java_sig::kVoidInt);
    for (const char* name : {"doRate", "doSendEmail", "cancelVibrate", "showAppWall"})
        printed(name, java_sig::kVoidVoid);
    for (const char* name : {"setBannerVisible", "setHalfBannerAdVisiable", "setBannerIsTop"})
        printed(name, java_sig::kVoidBool);

    answer("alert", java_sig::kVoidString, [](const JavaArgs& args) {
        engine::showAlert(args[0].asString(), "");
        return JavaValue();
    });
    // File system failures arrive in the error code, so the game gets false instead of an
    // exception.
    answer("copyToPhoto", java_sig::kBoolString2, [](const JavaArgs& args) {
        namespace fs = std::filesystem;
        std::error_code error;
        const fs::path source = args[0].asString();
        // Only the file name of the second argument is used, so it cannot point outside the folder.
        fs::path name = fs::path(args[1].asString()).filename();
        // A second argument that is empty or ends in a slash has no file name, so the source's
        // name is used; "album/a.png" gives "a.png".
        if (name.empty())
            name = source.filename();
        const fs::path folder = photoFolder();
        fs::create_directories(folder, error);
        // Each step runs only if the one before succeeded: no copy is tried without the folder or
        // a regular source file. An existing picture of the same name is replaced.
        const bool copied = !error && fs::is_regular_file(source, error) &&
                            fs::copy_file(source, folder / name, fs::copy_options::overwrite_existing, error);
        engine::log("FunctionLibrary.copyToPhoto: %s", copied ? (folder / name).c_str() : "failed");
        return JavaValue(copied);
    });
    answer("getCurVersionName", java_sig::kStringVoid, [](const JavaArgs&) { return JavaValue("1.0 desktop"); });
    answer("getCurVersionCode", java_sig::kIntVoid, [](const JavaArgs&) { return JavaValue(1); });
    answer("GetReleaseVersion", java_sig::kStringVoid, [](const JavaArgs&) { return JavaValue("1.0"); });
    answer("GetDeviceIdentify", java_sig::kStringVoid, [](const JavaArgs&) { return JavaValue("desktop"); });
    // The requested parameter name is ignored; the answer is empty for each one.
    answer("GetOnlineParam", java_sig::kStringString, [](const JavaArgs&) { return JavaValue(""); });
    answer("GetInstallApps", java_sig::kStringVoid, [](const JavaArgs&) { return JavaValue(""); });
    answer("getTotalMemory", java_sig::kStringVoid, [](const JavaArgs&) { return JavaValue(memory(_SC_PHYS_PAGES)); });
    answer("getMemoryFree", java_sig::kStringVoid, [](const JavaArgs&) { return JavaValue(memory(_SC_AVPHYS_PAGES)); });
    answer("getInternalToatalSpace", java_sig::kStringVoid, [](const JavaArgs&) { return JavaValue(diskSpace()); });
    answer("getBannerHeight", java_sig::kFloatVoid, [](const JavaArgs&) { return JavaValue(0.0f); });
}
