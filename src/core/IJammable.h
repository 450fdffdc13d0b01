#pragma once
// A unit a jammer's field disturbs; the jamming effect tells every such unit when it starts
// and stops.

namespace game {

class IJammable {
public:
    virtual void JammingInterference(bool isJamming) = 0;

protected:
    ~IJammable() = default;
};

}  // namespace game
