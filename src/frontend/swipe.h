#pragma once
// A step asked of a carousel in one frame. The skin shop's selector uses None, Left and Right.

namespace orbivore {

enum class Swipe { None = 0, Up = 1, Down = 2, Left = 3, Right = 4, Click = 5 };

}  // namespace orbivore
