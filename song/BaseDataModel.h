/*
 * Gives list row models a reference-counted base with a kind tag, which a subclass passes to the
 * constructor as SongData does, so code holding only a base pointer can tell the kinds apart.
 */
#pragma once

#include "engine/base/Ref.h"

#include <cstdint>

// Kinds of row model shown by the song list.
enum DATA_MODEL_TYPE : std::int32_t {
    DATA_MODEL_TYPE_NONE = 0,
    DATA_MODEL_TYPE_SONG = 1,
    DATA_MODEL_TYPE_STAR_GROUP = 2,
    DATA_MODEL_TYPE_TOP_ITEM = 3,
};

class BaseDataModel : public engine::Ref {
public:
    BaseDataModel() = default;
    explicit BaseDataModel(DATA_MODEL_TYPE type) : _modelType(type) {}
    ~BaseDataModel() override = default;

    virtual DATA_MODEL_TYPE getModelType() const { return _modelType; }
    virtual void setModelType(DATA_MODEL_TYPE type) { _modelType = type; }

private:
    DATA_MODEL_TYPE _modelType = DATA_MODEL_TYPE_NONE;
};
