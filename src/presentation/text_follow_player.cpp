#include "presentation/text_follow_player.h"

#include "arena/catalogue.h"
#include "platform/scene.h"
#include "platform/schema.h"

namespace orbivore {

void TextFollowPlayer::describe(Schema<TextFollowPlayer>& schema) {
    // `target` is found at the creation step, so a scene value would be overwritten anyway.
    schema.field("speed", &TextFollowPlayer::speed);
}

void TextFollowPlayer::onCreate() {
    target = scene().find(tags::Player);
}

void TextFollowPlayer::followTarget() {
    const SceneObject* followed = target.get();
    if (!followed) return;
    const Vec3 here = transform().position();
    const Vec3 there = followed->transform().position();
    const Vec2 next =
        moveToward(Vec2(here.x, here.y), Vec2(there.x, there.y), speed * time().smoothFrameTime());
    transform().setPosition({next.x, next.y, 0});
}

}  // namespace orbivore
