/*
 * Gates sound effects on the GameData switch, which is read anew at each call.
 */
#include "progression/EffectSound.h"

#include "engine/audio/AudioEngine.h"
#include "progression/GameData.h"

int playGameEffect(const std::string& file) {
    if (!GameData::getInstance()->getIsVoiceEnable()) {
        return engine::AudioEngine::INVALID_AUDIO_ID;
    }
    return engine::AudioEngine::play2d(file);
}
