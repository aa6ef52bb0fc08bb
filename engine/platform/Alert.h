#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// A native message box. Every alert is logged and recorded (tests and the automation driver read the
// record); a backend with a window also shows it through the handler it installs.
void showAlert(const std::string& message, const std::string& title);

struct AlertRecord {
    std::string title;
    std::string message;
};
const std::vector<AlertRecord>& getRecordedAlerts();
void clearRecordedAlerts();
void setAlertHandler(std::function<void(const std::string& message, const std::string& title)> handler);

}  // namespace engine
