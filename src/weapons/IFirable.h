#pragma once
// Anything the out-of-ammunition check asks whether it is spent: the weapons and the supports.

namespace game {

class IFirable {
public:
    virtual ~IFirable() = default;
    virtual bool IsEmpty() = 0;

protected:
    IFirable() = default;
    IFirable(const IFirable&) = default;
    IFirable& operator=(const IFirable&) = default;
};

}  // namespace game
