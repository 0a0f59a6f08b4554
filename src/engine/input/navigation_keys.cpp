/*
 * Reads directions, confirm and Tab from the current input, with one table naming the three keys
 * of each direction. Steering sums all held keys and the stick into a vector, while the other
 * queries settle on a single direction. Nothing is remembered between calls.
 */
#include "engine/input/navigation_keys.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace orbivore::engine {

namespace {

struct DirectionKeys {
    Direction direction;
    std::array<int, 3> codes;
};
// directionPressed takes the first match, so reordering these rows changes which of two keys
// pressed together wins.
constexpr std::array<DirectionKeys, 4> kDirectionKeys{{
    {Direction::Up, {keys::UpArrow, keys::W, keys::GamepadUp}},
    {Direction::Down, {keys::DownArrow, keys::S, keys::GamepadDown}},
    {Direction::Left, {keys::LeftArrow, keys::A, keys::GamepadLeft}},
    {Direction::Right, {keys::RightArrow, keys::D, keys::GamepadRight}},
}};
constexpr float kStickPush = 0.5f;  // how far the stick goes before it counts as a direction

template <class Test>
bool anyOf(const std::array<int, 3>& codes, Test test) {
    for (int code : codes)
        if (test(code)) return true;
    return false;
}

bool heldByKeys(const Input& input, Direction direction) {
    for (const DirectionKeys& keys : kDirectionKeys)
        if (keys.direction == direction) return anyOf(keys.codes, [&](int code) { return input.key(code); });
    return false;
}

}  // namespace

Vec2 toVector(Direction direction) {
    switch (direction) {
        case Direction::Up:
            return {0, 1};
        case Direction::Down:
            return {0, -1};
        case Direction::Left:
            return {-1, 0};
        case Direction::Right:
            return {1, 0};
        case Direction::None:
            break;
    }
    return {0, 0};
}

Vec2 heldSteering(const Input& input) {
    Vec2 sum{0, 0};
    for (const DirectionKeys& keys : kDirectionKeys)
        if (heldByKeys(input, keys.direction)) sum += toVector(keys.direction);
    sum += input.stick();
    const float length = glm::length(sum);
    // Up and right give (1, 1), about 1.41 long, cut to about (0.71, 0.71) so that diagonals are
    // no faster. Shorter sums stay as they are, which keeps a light push light and avoids dividing
    // by zero.
    return length > 1 ? sum / length : sum;
}

Direction directionPressed(const Input& input) {
    for (const DirectionKeys& keys : kDirectionKeys)
        if (anyOf(keys.codes, [&](int code) { return input.keyDown(code); })) return keys.direction;
    return Direction::None;
}

Direction stickDirection(Vec2 stick) {
    // Each axis is measured alone: (0.4, 0.4) is none although it is about 0.57 long.
    if (std::max(std::abs(stick.x), std::abs(stick.y)) < kStickPush) return Direction::None;
    // On a tie the vertical axis wins, so (0.6, 0.6) is Up.
    if (std::abs(stick.x) > std::abs(stick.y)) return stick.x > 0 ? Direction::Right : Direction::Left;
    return stick.y > 0 ? Direction::Up : Direction::Down;
}

bool isHeld(const Input& input, Direction direction) {
    // None is ruled out first, since a resting stick also yields None and would count as held.
    return direction != Direction::None &&
           (heldByKeys(input, direction) || stickDirection(input.stick()) == direction);
}

bool confirmPressed(const Input& input) {
    return input.keyDown(keys::Return) || input.keyDown(keys::KeypadEnter) || input.keyDown(keys::Space) ||
           input.keyDown(keys::GamepadA);
}

int tabPressed(const Input& input) {
    if (!input.keyDown(keys::Tab)) return 0;
    // Either Shift key turns the step back, however long it has been held.
    return input.key(keys::LeftShift) || input.key(keys::RightShift) ? -1 : 1;
}

}  // namespace orbivore::engine
