/*
 * Adds three commands to the driver: one sets up and reports the autoplay player, one reads out
 * the state of play, and one starts a song. Bad input comes back as an error text with a false
 * return. The driver keeps the handlers, so the autoplay object captured by reference must outlive
 * their use.
 */
#include "desktop/GameplayCommands.h"

#include "desktop/AutomationDriver.h"
#include "desktop/Autoplay.h"
#include "desktop/PlayStarter.h"
#include "engine/base/Director.h"
#include "engine/base/JsonWriter.h"
#include "gameplay/GameScene.h"
#include "gameplay/TilesView.h"
#include "progression/GameOverDataManager.h"
#include "song/SongData.h"

void registerGameplayCommands(AutomationDriver& driver, Autoplay& autoplay)
{
    driver.registerCommand("autoplay", [&autoplay](const DriverArgs& a, engine::JsonWriter& reply, std::string& error) {
        // Both numbers are checked before either is stored, so a bad wrong_at does not leave a new
        // miss_at behind.
        for (const char* key : {"miss_at", "wrong_at"}) {
            if (a.has(key) && (!a.isNumber(key) || a.getNumber(key) < 0)) {
                error = std::string("autoplay needs a tile number from 0 for ") + key;
                return false;
            }
        }
        if (a.has("miss_at"))
            autoplay.setMissAt(static_cast<int>(a.getNumber("miss_at")));
        if (a.has("wrong_at"))
            autoplay.setWrongAt(static_cast<int>(a.getNumber("wrong_at")));
        // Comes after the two row numbers, so they are in place when the player starts. A field
        // left out keeps its setting, and a call with none just reports.
        if (a.has("on"))
            autoplay.setEnabled(a.getBool("on"));
        reply.field("on", autoplay.isEnabled());
        reply.field("miss_at", autoplay.getMissAt());
        reply.field("wrong_at", autoplay.getWrongAt());
        return true;
    });
    driver.registerCommand("game", [](const DriverArgs&, engine::JsonWriter& reply, std::string&) {
        // The cast gives null for another kind of scene; the answer then has playing false and no
        // run fields, but still the last result.
        auto* scene = dynamic_cast<GameScene*>(engine::Director::getInstance()->getRunningScene());
        reply.field("playing", scene != nullptr);
        if (scene) {
            reply.field("score", scene->getScore());
            reply.field("tiles", scene->getTiles());
            reply.field("revives", scene->getReliveTimes());
            reply.field("over", scene->isRunOver());
            if (TilesView* field = scene->getTilesView())
                reply.field("started", field->getIsGameStarted());
        }
        GameOverDataManager* last = GameOverDataManager::getInstance();
        reply.key("last").startObject();
        reply.field("song", last->getRecord() ? last->getRecord()->getID() : 0);
        reply.field("score", last->getScore());
        reply.field("tiles", last->getTiles());
        reply.field("stars", last->getStarsNum());
        reply.field("finished", last->getIsSongFinished());
        reply.endObject();
        return true;
    });
    driver.registerCommand("play", [](const DriverArgs& a, engine::JsonWriter&, std::string& error) {
        // 0 is let through: startPlayOfSong takes it as the first song of the catalogue.
        if (!a.isNumber("id") || a.getNumber("id") < 0) {
            error = "play needs a song id";
            return false;
        }
        if (!startPlayOfSong(static_cast<int>(a.getNumber("id")))) {
            error = "no playable song with that id";
            return false;
        }
        return true;
    });
}
