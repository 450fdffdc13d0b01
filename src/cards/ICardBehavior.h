#pragma once
// What every card behaviour shows: the values beside the card's two topics.

#include <string>
#include <vector>

namespace game {

class ICardBehavior {
public:
    virtual ~ICardBehavior() = default;

    // [0] beside CardInfoTopic1, [1] beside CardInfoTopic2 when the card has a second value.
    virtual std::vector<std::string> GetValue() = 0;
    virtual int Value1() { return 0; }
    virtual int Value2() { return 0; }

protected:
    ICardBehavior() = default;
    ICardBehavior(const ICardBehavior&) = default;
    ICardBehavior& operator=(const ICardBehavior&) = default;
};

// Marks the card behaviour family; carries nothing.
class IBehaviorBase {
public:
    virtual ~IBehaviorBase() = default;
};

}  // namespace game
