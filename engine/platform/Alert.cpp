/*
 * Logs and records each alert, then passes it to the installed handler if there is one. The list
 * and the handler are process-wide and created on first use.
 */
#include "engine/platform/Alert.h"

#include "engine/base/Log.h"

namespace engine {

namespace {
std::vector<AlertRecord>& records() {
    static std::vector<AlertRecord> list;
    return list;
}
std::function<void(const std::string&, const std::string&)>& handler() {
    static std::function<void(const std::string&, const std::string&)> h;
    return h;
}
}  // namespace

void showAlert(const std::string& message, const std::string& title) {
    log("alert: [%s] %s", title.c_str(), message.c_str());
    records().push_back(AlertRecord{title, message});
    // The alert is already recorded at this point, so a handler that reads the record finds it
    // there.
    if (handler()) handler()(message, title);
}

const std::vector<AlertRecord>& getRecordedAlerts() { return records(); }
void clearRecordedAlerts() { records().clear(); }

void setAlertHandler(std::function<void(const std::string&, const std::string&)> h) { handler() = std::move(h); }

}  // namespace engine
