/*
 * Shrinks a character to scale 0 at creation, so the carousel's first scale animation grows it
 * from nothing.
 */
#include "frontend/character_property.h"

#include "platform/schema.h"

namespace orbivore {

void CharacterProperty::describe(Schema<CharacterProperty>& schema) {
    schema.field("nameObj", &CharacterProperty::nameObj).field("price", &CharacterProperty::price);
}

void CharacterProperty::onCreate() {
    transform().setLocalScale({0, 0, 0});
}

}  // namespace orbivore
