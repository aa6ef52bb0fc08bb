#pragma once

#include <string>

namespace engine {
class InProcessJava;
}

// The desktop stand-in for the app's FunctionLibrary: alerts become engine alerts, store pages,
// web pages, e-mail, sharing and vibration are printed to the log, pictures are copied into a
// "photos" folder of the writable path, and the queries answer what a desktop can tell. Its older
// ad path is served by DesktopAdNetwork.
class DesktopFunctionLibrary {
public:
    static void registerMethods(engine::InProcessJava& java);
    // Where copyToPhoto puts pictures.
    static std::string photoFolder();
};
